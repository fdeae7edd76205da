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

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// "[NAME]": the name, blanks dropped.
std::optional<std::string_view> SectionOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (!trimmed.starts_with('[')) return std::nullopt;
  const std::size_t close = trimmed.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(trimmed.substr(1, close - 1));
}

struct Entry {
  std::string_view name;
  std::size_t value_begin;  // where the value's text starts in the line
  std::string_view value;   // blanks at both ends dropped
};

// "NAME=VALUE", not a comment (";" or "#") and not a section.
std::optional<Entry> EntryOf(std::string_view line) {
  const std::string_view trimmed = Trim(line);
  if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#' ||
      trimmed.front() == '[') {
    return std::nullopt;
  }
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::size_t value_begin =
      std::min(line.find_first_not_of(kBlanks, equals + 1), line.size());
  return Entry{.name = Trim(line.substr(0, equals)),
               .value_begin = value_begin,
               .value = Trim(line.substr(equals + 1))};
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

// QSettings' marks of a value that is no string.
constexpr std::array<std::string_view, 6> kOtherTypes{"@ByteArray(", "@Variant(", "@DateTime(",
                                                      "@Rect(",      "@Size(",    "@Point("};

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

std::optional<std::string> Decode(std::string_view name, std::string_view value) {
  if (value.size() >= 2 && value.front() == '"' && ClosingQuote(value) == value.size() - 1) {
    value = value.substr(1, value.size() - 2);
  }
  const std::string text = OnlyKnownEscapes(value) ? Unescape(value) : std::string(value);
  if (!text.starts_with('@')) return text;
  if (text.starts_with("@@")) return text.substr(1);
  if (text == "@Invalid()") return std::nullopt;
  if (text.starts_with("@String(") && text.ends_with(')')) {
    return text.substr(8, text.size() - 9);
  }
  for (const std::string_view type : kOtherTypes) {
    if (text.starts_with(type)) throw Error("Invalid data type for '" + std::string(name) + "'");
  }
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

IniText::IniText(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) {
    byte_order_mark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  while (!text.empty()) {
    const std::size_t stop = std::min(text.find_first_of("\r\n"), text.size());
    std::size_t end_length = 0;
    if (stop < text.size()) end_length = text.substr(stop).starts_with("\r\n") ? 2 : 1;
    lines_.push_back(
        {std::string(text.substr(0, stop)), std::string(text.substr(stop, end_length))});
    text.remove_prefix(stop + end_length);
  }
}

std::vector<std::size_t> IniText::Entries(std::string_view section, std::string_view name) const {
  std::vector<std::size_t> found;
  bool inside = false;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (const auto header = SectionOf(lines_[k].text)) {
      inside = EqualIgnoringCase(*header, section);
    } else if (const auto entry = EntryOf(lines_[k].text);
               inside && entry && EqualIgnoringCase(entry->name, name)) {
      found.push_back(k);
    }
  }
  return found;
}

std::size_t IniText::EndOfSection(std::string_view section) const {
  std::size_t end = std::string::npos;
  bool inside = false;
  for (std::size_t k = 0; k < lines_.size(); ++k) {
    if (const auto header = SectionOf(lines_[k].text)) {
      inside = EqualIgnoringCase(*header, section);
      if (inside) end = k + 1;
    } else if (inside && EntryOf(lines_[k].text)) {
      end = k + 1;
    }
  }
  return end;
}

std::string IniText::LineEnd() const {
  return !lines_.empty() && !lines_.front().end.empty() ? lines_.front().end : "\n";
}

std::optional<std::string> IniText::Value(std::string_view section, std::string_view name) const {
  const std::vector<std::size_t> entries = Entries(section, name);
  if (entries.empty()) return std::nullopt;
  return Decode(name, EntryOf(lines_[entries.back()].text)->value);
}

void IniText::SetValue(std::string_view section, std::string_view name, std::string_view text) {
  const std::vector<std::size_t> entries = Entries(section, name);
  if (!entries.empty()) {
    std::string& line = lines_[entries.front()].text;
    line = line.substr(0, EntryOf(line)->value_begin) + EncodeIniValue(text);
    for (auto k = entries.rbegin(); k + 1 != entries.rend(); ++k) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*k));
    }
    return;
  }
  const std::string end = LineEnd();
  Line line{std::string(name) + "=" + EncodeIniValue(text), end};
  std::size_t at = EndOfSection(section);
  if (at == std::string::npos) {
    if (!lines_.empty()) {
      if (lines_.back().end.empty()) lines_.back().end = end;
      if (!Trim(lines_.back().text).empty()) lines_.push_back({"", end});
    }
    lines_.push_back({"[" + std::string(section) + "]", end});
    at = lines_.size();
  } else if (at == lines_.size() && lines_.back().end.empty()) {
    lines_.back().end = end;
  }
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniText::Text() const {
  std::string text = byte_order_mark_;
  for (const Line& line : lines_) text += line.text + line.end;
  return text;
}

}  // namespace merrowin
