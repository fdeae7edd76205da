// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/ini_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "acquisition/error.h"
#include "records/ascii_case.h"

namespace merrowin {
namespace {

constexpr std::string_view kBlanks = " \t";
// Editors on Windows begin a UTF-8 file with it; QSettings skips it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text, std::string_view blanks = kBlanks) {
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view TrimEnd(std::string_view text) {
  const std::size_t last = text.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1);
}

// What QSettings skips between lines, and trims around names.
constexpr std::string_view kSpaces = " \t\n\r";
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The length of the line end at `at`: CR LF, or one CR or LF; 0 when none is there.
std::size_t LineEndLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsLineEnd(text[at])) return 0;
  return text.substr(at).starts_with("\r\n") ? 2 : 1;
}

// QSettings' escapes: the letter after the backslash and the character it stands for.
constexpr std::array<std::pair<char, char>, 11> kEscapes{{{'a', '\a'},
                                                          {'b', '\b'},
                                                          {'f', '\f'},
                                                          {'n', '\n'},
                                                          {'r', '\r'},
                                                          {'t', '\t'},
                                                          {'v', '\v'},
                                                          {'"', '"'},
                                                          {'?', '?'},
                                                          {'\'', '\''},
                                                          {'\\', '\\'}}};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// One UTF-16 code unit as UTF-8; a lone surrogate cannot be shown and becomes "?".
void AppendCodeUnit(std::string& out, unsigned unit) {
  unit &= 0xFFFF;
  if (unit < 0x80) {
    out += static_cast<char>(unit);
  } else if (unit < 0x800) {
    out += static_cast<char>(0xC0 | (unit >> 6));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  } else if (unit >= 0xD800 && unit <= 0xDFFF) {
    out += '?';
  } else {
    out += static_cast<char>(0xE0 | (unit >> 12));
    out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (unit & 0x3F));
  }
}

// The end of the quoted text that starts at `value`'s first character: the index of its closing
// quote, or npos.
std::size_t ClosingQuote(std::string_view value) {
  for (std::size_t k = 1; k < value.size(); ++k) {
    if (value[k] == '\\') {
      ++k;
    } else if (value[k] == '"') {
      return k;
    }
  }
  return std::string_view::npos;
}

std::string Unescape(std::string_view quoted) {
  std::string text;
  for (std::size_t k = 0; k < quoted.size();) {
    const char c = quoted[k++];
    if (c != '\\' || k == quoted.size()) {
      text += c;
      continue;
    }
    const char code = quoted[k++];
    unsigned unit = 0;
    if (code == 'x') {
      for (; k < quoted.size() && HexDigit(quoted[k]) >= 0; ++k)
        unit = unit * 16 + HexDigit(quoted[k]);
      AppendCodeUnit(text, unit);
    } else if (code >= '0' && code <= '7') {
      unit = code - '0';
      for (; k < quoted.size() && quoted[k] >= '0' && quoted[k] <= '7'; ++k)
        unit = unit * 8 + (quoted[k] - '0');
      AppendCodeUnit(text, unit);
    } else {
      const auto* escape = std::find_if(kEscapes.begin(), kEscapes.end(),
                                        [code](const auto& e) { return e.first == code; });
      text += escape != kEscapes.end() ? escape->second : code;
    }
  }
  return text;
}

// QSettings' marks of a value that is no string, with the number of figures the value needs
// between its parentheses (0: any).
struct OtherType {
  std::string_view mark;
  std::size_t figures;
};
constexpr std::array<OtherType, 6> kOtherTypes{{{"@ByteArray(", 0},
                                                {"@Variant(", 0},
                                                {"@DateTime(", 0},
                                                {"@Rect(", 4},
                                                {"@Size(", 2},
                                                {"@Point(", 2}}};

// Whether QSettings reads `text` as a value of another type: its mark, a closing parenthesis at
// the end, and as many figures as the type needs. The figures are counted as QSettings counts
// them: one for each blank and each closing parenthesis after the mark.
bool OfAnotherType(std::string_view text) {
  if (!text.ends_with(')')) return false;
  for (const OtherType& type : kOtherTypes) {
    if (!text.starts_with(type.mark)) continue;
    const std::string_view inside = text.substr(type.mark.size());
    const auto figures = static_cast<std::size_t>(std::count(inside.begin(), inside.end(), ' ') +
                                                  std::count(inside.begin(), inside.end(), ')'));
    return type.figures == 0 || figures == type.figures;
  }
  return false;
}

// True when every backslash in `text` begins an escape that QSettings reads: what QSettings
// wrote. Any other backslash ("C:\Users", one at the end) was written by hand.
bool OnlyKnownEscapes(std::string_view text) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '\\') continue;
    if (++k == text.size()) return false;
    const char code = text[k];
    const bool known = (code == 'x' && k + 1 < text.size() && HexDigit(text[k + 1]) >= 0) ||
                       (code >= '0' && code <= '7') ||
                       std::any_of(kEscapes.begin(), kEscapes.end(),
                                   [code](const auto& e) { return e.first == code; });
    if (!known) return false;
  }
  return true;
}

// A value's text from what follows its "=" up to where its line stops.
std::optional<std::string> Decode(std::string_view name, std::string_view raw) {
  std::string_view value = raw.substr(std::min(raw.find_first_not_of(kBlanks), raw.size()));
  if (value.starts_with('"')) {
    const std::size_t close = ClosingQuote(value);
    if (close == std::string_view::npos) {
      value.remove_prefix(1);  // an unclosed quote: all that follows it
    } else if (close + 1 == TrimEnd(value).size()) {
      value = value.substr(1, close - 1);
    } else {
      value = TrimEnd(value);
    }
  } else {
    value = TrimEnd(value);
  }
  // A value written by hand stops at its line's end: QSettings joins the next line to a line that
  // ends in a backslash.
  const bool hand_written = !OnlyKnownEscapes(value);
  if (hand_written)
    value = TrimEnd(value.substr(0, std::min(value.find_first_of("\r\n"), value.size())));
  const std::string text = hand_written ? std::string(value) : Unescape(value);
  if (!text.starts_with('@')) return text;
  if (text.starts_with("@@")) return text.substr(1);
  if (text == "@Invalid()") return std::nullopt;
  if (text.starts_with("@String(") && text.ends_with(')')) {
    return text.substr(8, text.size() - 9);
  }
  if (OfAnotherType(text)) throw Error("Invalid data type for '" + std::string(name) + "'");
  return text;
}

}  // namespace

std::string EncodeIniValue(std::string_view text) {
  const std::string source = text.starts_with('@') ? "@" + std::string(text) : std::string(text);
  bool quoted = !source.empty() && (kBlanks.find(source.front()) != std::string_view::npos ||
                                    kBlanks.find(source.back()) != std::string_view::npos);
  std::string body;
  bool escape_hex_digit = false;  // after \xH the next hex digit would be read into it
  for (const char c : source) {
    const auto byte = static_cast<unsigned char>(c);
    const auto escape = std::find_if(kEscapes.begin(), kEscapes.begin() + 7,
                                     [c](const auto& e) { return e.second == c; });
    if ((escape_hex_digit && HexDigit(c) >= 0) || byte < 0x20 || byte == 0x7F) {
      if (escape != kEscapes.begin() + 7) {
        body += '\\';
        body += escape->first;
        escape_hex_digit = false;
      } else {
        constexpr std::string_view kHex = "0123456789abcdef";
        body += "\\x";
        if (byte >= 0x10) body += kHex[byte >> 4];
        body += kHex[byte & 0x0F];
        escape_hex_digit = true;
      }
      quoted = true;
      continue;
    }
    escape_hex_digit = false;
    if (c == '"' || c == '\\') {
      body += '\\';
      quoted = true;
    } else if (c == ';' || c == ',' || c == '=') {
      quoted = true;
    }
    body += c;
  }
  return quoted ? '"' + body + '"' : body;
}

namespace {

// A section's or value's name as QSettings reads it: blanks around it dropped, "%XX" and "%UXXXX"
// read as the character they stand for, a backslash as "/".
std::string NameOf(std::string_view text) {
  text = Trim(text, kWhiteSpace);
  std::string name;
  for (std::size_t k = 0; k < text.size();) {
    const char c = text[k];
    if (c == '\\') {
      name += '/';
      ++k;
      continue;
    }
    const std::size_t first_digit = k + (text.substr(k).starts_with("%U") ? 2 : 1);
    const std::size_t digits = first_digit == k + 2 ? 4 : 2;
    unsigned unit = 0;
    bool escaped = c == '%' && first_digit + digits <= text.size();
    for (std::size_t d = first_digit; escaped && d < first_digit + digits; ++d) {
      escaped = HexDigit(text[d]) >= 0;
      unit = unit * 16 + static_cast<unsigned>(std::max(0, HexDigit(text[d])));
    }
    if (escaped) {
      AppendCodeUnit(name, unit);
      k = first_digit + digits;
    } else {
      name += c;
      ++k;
    }
  }
  return name;
}

// Past the line end at or after `from`, or the text's end.
std::size_t PastLineEnd(std::string_view text, std::size_t from) {
  const std::size_t at = std::min(text.find_first_of("\r\n", from), text.size());
  return at + LineEndLength(text, at);
}

// Ends `out` with a line end, unless it is empty (after `kept` bytes) or ends in one.
void EndLine(std::string& out, std::size_t kept, const std::string& line_end) {
  if (out.size() > kept && !IsLineEnd(out.back())) out += line_end;
}

// True when the last line of `out` (after `kept` bytes), which ends in a line end, holds blanks
// only.
bool EndsInBlankLine(std::string_view out, std::size_t kept) {
  out.remove_prefix(kept);
  if (out.empty()) return true;
  out.remove_suffix(out.ends_with("\r\n") ? 2 : 1);
  const std::size_t previous = out.find_last_of("\r\n");
  return Trim(previous == std::string_view::npos ? out : out.substr(previous + 1)).empty();
}

}  // namespace

IniText::IniText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    byte_order_mark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  text_ = text;
  const std::size_t first_end = text_.find_first_of("\r\n");
  line_end_ = first_end == std::string::npos
                  ? "\n"
                  : text_.substr(first_end, LineEndLength(text_, first_end));

  // The lines as QSettings' reader cuts them.
  const std::size_t size = text_.size();
  lines_.reserve(static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n')) + 1);
  std::size_t section = std::string::npos;
  std::size_t position = 0;
  for (;;) {
    const std::size_t line_start = position;
    position = std::min(text_.find_first_not_of(kSpaces, position), size);
    if (position == size) break;
    if (text_[position] == ';') {  // a comment, to the line's end
      position = std::min(text_.find_first_of("\r\n", position), size);
      continue;
    }
    Line line;
    line.begin = position;
    line.start = line.begin;
    while (line.start > line_start && !IsLineEnd(text_[line.start - 1])) --line.start;
    bool quoted = false;
    bool escape_at_end = false;
    std::size_t k = line.begin;
    for (; k < size; ++k) {
      const char c = text_[k];
      if (c == '=') {
        if (!quoted && line.equals == std::string::npos) line.equals = k;
      } else if (IsLineEnd(c) || c == ';') {
        if (!quoted) break;
      } else if (c == '\\') {
        if (k + 1 == size) {
          escape_at_end = true;
        } else if (++k + 1 < size && IsLineEnd(text_[k]) && IsLineEnd(text_[k + 1]) &&
                   text_[k] != text_[k + 1]) {
          ++k;  // LF CR or CR LF after the backslash
        }
      } else if (c == '"') {
        quoted = !quoted;
      }
    }
    line.end = k;
    line.after = PastLineEnd(text_, line.end);
    ends_in_quotes_ = quoted;
    // A line end after a backslash at the end of the file joins what is added to this line.
    ends_in_escape_ = escape_at_end || (k == size && !quoted && IsLineEnd(text_[k - 1]));
    const std::string_view content = std::string_view(text_).substr(line.begin, k - line.begin);
    if (content.starts_with('[')) {
      line.header = true;
      section = lines_.size();
      line.name = NameOf(content.substr(1, std::min(content.find(']'), content.size()) - 1));
    } else if (line.equals != std::string::npos) {
      line.name = NameOf(content.substr(0, line.equals - line.begin));
    }
    line.section = section;
    lines_.push_back(std::move(line));
    position = k;
  }
}

bool IniText::InSection(const Line& line, std::string_view section) const {
  return line.section != std::string::npos && EqualIgnoringCase(lines_[line.section].name, section);
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view name) const {
  for (const Written& written : written_) {
    if (EqualIgnoringCase(written.section, section) && EqualIgnoringCase(written.name, name)) {
      return written.text;
    }
  }
  const Line* found = nullptr;
  for (const Line& line : lines_) {
    if (!line.header && line.equals != std::string::npos && InSection(line, section) &&
        EqualIgnoringCase(line.name, name)) {
      found = &line;
    }
  }
  if (found == nullptr) return std::nullopt;
  return Decode(name,
                std::string_view(text_).substr(found->equals + 1, found->end - found->equals - 1));
}

void IniText::SetValue(std::string_view section, std::string_view name, std::string_view text) {
  const std::string encoded = EncodeIniValue(text);
  const auto set = std::find_if(written_.begin(), written_.end(), [&](const Written& w) {
    return EqualIgnoringCase(w.section, section) && EqualIgnoringCase(w.name, name);
  });
  if (set != written_.end()) {  // its line is there already
    set->text = text;
    set->line = set->whole_line ? set->name + "=" + encoded : encoded;
    return;
  }

  const std::size_t index = written_.size();
  Written value{.section = std::string(section),
                .name = std::string(name),
                .text = std::string(text),
                .line = encoded};
  Line* first = nullptr;
  Line* last = nullptr;  // the section's last header or value: new values follow it
  for (Line& line : lines_) {
    if ((!line.header && line.equals == std::string::npos) || !InSection(line, section)) continue;
    last = &line;
    if (line.header || !EqualIgnoringCase(line.name, name)) continue;
    if (first == nullptr) {
      first = &line;
    } else {
      line.dropped = true;
    }
  }
  if (first != nullptr) {
    first->replacement = index;
  } else {
    value.whole_line = true;
    value.line = value.name + "=" + encoded;
    if (last != nullptr) {
      last->added.push_back(index);
    } else {
      auto made = std::find_if(new_sections_.begin(), new_sections_.end(), [&](const auto& made) {
        return EqualIgnoringCase(made.first, section);
      });
      if (made == new_sections_.end())
        made = new_sections_.insert(made, {std::string(section), {}});
      made->second.push_back(index);
    }
  }
  written_.push_back(std::move(value));
}

std::string IniText::Closing() const {
  // A line end after the file's escaped one is the same character: CR after LF, or LF after CR,
  // would join it as one escaped line end, and the escape would take the added line too.
  std::string closing;
  if (ends_in_escape_) {
    closing = text_.ends_with('\\') ? line_end_ : std::string(1, text_.back());
  }
  if (ends_in_quotes_) {
    closing += '"';
  } else if (ends_in_escape_ && text_.ends_with('\\')) {
    closing += line_end_;  // the backslash takes the first line end
  }
  return closing;
}

std::string IniText::Text() const {
  std::string out = byte_order_mark_;
  const std::size_t kept = out.size();
  out.reserve(kept + text_.size() + written_.size() * 32);
  // A quote left open on the file's last line runs to the end of the file: closing it would
  // change what is read of that line, so what would follow it goes before it instead. A header
  // left open, or a line before any header followed by new sections, is closed.
  const Line* open_line = lines_.empty() ? nullptr : &lines_.back();
  const bool before_open = ends_in_quotes_ && !ends_in_escape_ && open_line != nullptr &&
                           !open_line->header && open_line->replacement == std::string::npos &&
                           !open_line->dropped;
  const bool sections_before_open =
      before_open && open_line->section != std::string::npos && !new_sections_.empty();
  // The file's last line left open: closed before anything is added after it.
  bool open = ends_in_quotes_ || ends_in_escape_;
  std::size_t copied = 0;  // the text before this is in `out`
  const auto close_at_end = [&] {
    if (open && copied == text_.size()) out += Closing();
    if (copied == text_.size()) open = false;
  };
  const auto add_lines = [&](const std::vector<std::size_t>& added) {
    close_at_end();
    EndLine(out, kept, line_end_);
    for (const std::size_t index : added) out += written_[index].line + line_end_;
  };
  const auto add_sections = [&] {
    for (const auto& [section, added] : new_sections_) {
      close_at_end();
      EndLine(out, kept, line_end_);
      if (!EndsInBlankLine(out, kept)) out += line_end_;
      out += "[" + section + "]" + line_end_;
      add_lines(added);
    }
  };
  for (const Line& line : lines_) {
    out.append(text_, copied, line.start - copied);
    if (sections_before_open && &line == &lines_[open_line->section]) {
      add_sections();
      out += line_end_;
    }
    if (before_open && &line == open_line && !line.added.empty()) add_lines(line.added);
    if (line.replacement != std::string::npos) {
      const std::string_view value =
          std::string_view(text_).substr(line.equals + 1, line.end - line.equals - 1);
      const std::size_t value_begin =
          line.equals + 1 + std::min(value.find_first_not_of(kBlanks), value.size());
      // Blanks before a comment on the line stay.
      const bool comment = line.end < text_.size() && text_[line.end] == ';';
      const std::size_t value_end =
          comment ? std::max(value_begin, line.equals + 1 + TrimEnd(value).size()) : line.end;
      out.append(text_, line.start, value_begin - line.start);
      out += written_[line.replacement].line;
      out.append(text_, value_end, line.after - value_end);
      // It ran to the end of the file in quotes: it ends in a line end as it did.
      if (line.after == text_.size() && ends_in_quotes_) EndLine(out, kept, line_end_);
    } else if (!line.dropped) {
      out.append(text_, line.start, line.after - line.start);
    }
    if (line.replacement != std::string::npos || line.dropped) {
      if (&line == &lines_.back()) open = false;
    }
    copied = line.after;
    if (!line.added.empty() && !(before_open && &line == open_line)) add_lines(line.added);
  }
  out.append(text_, copied);
  if (!sections_before_open) add_sections();
  return out;
}

}  // namespace merrowin
