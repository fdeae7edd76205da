// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace merrowin {

// The text of a settings file in INI form, as people and other programs write it: setting a value
// rewrites only that value's text, so comments, blank lines, other sections and their values stay
// byte for byte as they were. Texts are the file's bytes (UTF-8).
//
// The file is cut into lines, sections and values as QSettings' INI reader cuts it, so that both
// see the same values: a UTF-8 byte-order mark is skipped (and kept); lines end at LF, CR LF or a
// lone CR, but not inside double quotes (an unclosed quote runs to the end of the file) nor after
// a backslash; a ";" outside quotes begins a comment that runs to the line's end; a line that
// begins with "[" names a section up to its "]", or to its end when it has none; any other line
// with an "=" outside quotes is a value. A file in UTF-16 holds nothing readable, as for QSettings.
// Section and value names are found without regard to ASCII case; as in QSettings, the last
// occurrence of a name counts, a section written twice being one section.
//
// A value is what follows "=", blanks at both ends dropped, and double quotes around the whole
// dropped (an unclosed quote: all that follows it): commas and blanks inside it are part of it. A
// file QSettings wrote reads as QSettings reads it: when every backslash in a value begins an
// escape QSettings knows (\\, \", \t, \r, \n, \x1, octal ...), the escapes are read, quoted or not.
// A value with any other backslash was written by hand ("C:\Users\tom") and is taken as it stands,
// up to its line's end. A value QSettings marked with "@" is read as QSettings reads it ("@@x" is
// "@x", "@String(x)" is "x", "@Invalid()" is no value). Values are written so that both this reader
// and QSettings' INI reader give back the same text.
//
// Reading and writing take time in proportion to the file's size.
class IniText {
 public:
  explicit IniText(std::string_view text = {});

  // The value's text; nullopt when the section or the value is missing.
  // Throws Error: Invalid data type for 'NAME' (a QSettings value of another type: "@Point(1 2)").
  std::optional<std::string> Value(std::string_view section, std::string_view name) const;
  // Sets the value under the name already there in any case, and drops later occurrences of it in
  // the section; else adds it after the section's last value, making the section at the end of
  // the file when there is none. What would follow a last line whose quote runs to the end of
  // the file goes before it (new sections before its section's header), so that it reads as before.
  void SetValue(std::string_view section, std::string_view name, std::string_view text);

  std::string Text() const;

 private:
  // One line as QSettings reads it: a section's header or a value, or a line of neither kind.
  struct Line {
    std::size_t start = 0;  // where its first line of text starts, indentation included
    std::size_t begin = 0;  // its first character that is no blank
    std::size_t end = 0;    // where it stops: a line end outside quotes, a ";", the file's end
    std::size_t after = 0;  // past the line end at or after `end` (a comment may lie between)
    std::size_t equals = std::string::npos;  // its first "=" outside quotes
    bool header = false;
    // The section it lies in (the index of its header line), npos before the first header.
    std::size_t section = std::string::npos;
    std::string name;  // a header's section name, a value's name
    // A value's new text after "=": its index in written_.
    std::size_t replacement = std::string::npos;
    bool dropped = false;
    std::vector<std::size_t> added;  // the values added after this line: indices in written_
  };
  // A value set: its text, and as written into the file (after "=" in place of a value there,
  // or a whole new line).
  struct Written {
    std::string section;
    std::string name;
    std::string text;
    std::string line;
    bool whole_line = false;
  };

  bool InSection(const Line& line, std::string_view section) const;
  // The file's last line is left in quotes or after a backslash: what comes after it must first
  // close that, so that QSettings sees it as a line of its own.
  std::string Closing() const;

  std::string byte_order_mark_;
  std::string text_;  // the file's bytes after the byte-order mark
  std::string line_end_;
  std::vector<Line> lines_;
  bool ends_in_quotes_ = false;
  bool ends_in_escape_ = false;
  std::vector<Written> written_;  // the values set, in the order first set
  // Sections made at the end of the file, with the values added to each: indices in written_.
  std::vector<std::pair<std::string, std::vector<std::size_t>>> new_sections_;
};

// A value's text as IniText writes it after "=".
std::string EncodeIniValue(std::string_view text);

}  // namespace merrowin
