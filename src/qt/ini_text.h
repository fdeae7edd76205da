// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

// The text of a settings file in INI form, as people and other programs write it, kept line by
// line: setting a value rewrites only that value's line, so comments, blank lines, other sections
// and their values stay byte for byte as they were. Texts are the file's bytes (UTF-8).
//
// Lines end at LF, CR LF or a lone CR; a UTF-8 byte-order mark before the first line is skipped
// (and kept). Section and value names are found without regard to ASCII case; as in QSettings,
// the last occurrence of a name counts, a section written twice being one section.
//
// A value is what follows "=", blanks at both ends dropped, and double quotes around the whole
// dropped: commas, semicolons and blanks inside it are part of it. A file QSettings wrote reads as
// QSettings reads it: when every backslash in a value begins an escape QSettings knows (\\, \",
// \t, \r, \n, \x1, octal ...), the escapes are read, quoted or not. A value with any other
// backslash was written by hand ("C:\Users\tom") and is taken as it stands. A value QSettings
// marked with "@" is read as QSettings reads it ("@@x" is "@x", "@String(x)" is "x",
// "@Invalid()" is no value). Values are written so that both this reader and QSettings' INI
// reader give back the same text.
class IniText {
 public:
  explicit IniText(std::string_view text = {});

  // The value's text; nullopt when the section or the value is missing.
  // Throws Error: Invalid data type for 'NAME' (a QSettings value of another type: "@Point(1 2)").
  std::optional<std::string> Value(std::string_view section, std::string_view name) const;
  // Sets the value under the name already there in any case, and drops later occurrences of it in
  // the section; else adds it at the end of the section, making the section when it is missing.
  void SetValue(std::string_view section, std::string_view name, std::string_view text);

  std::string Text() const;

 private:
  struct Line {
    std::string text;  // without its line end
    std::string end;   // "\n", "\r\n", "\r", or empty for a last line without one
  };
  // The lines of `section`'s entries named `name`, in file order.
  std::vector<std::size_t> Entries(std::string_view section, std::string_view name) const;
  // Where a new entry of `section` goes: after its last entry; npos when there is no section.
  std::size_t EndOfSection(std::string_view section) const;
  std::string LineEnd() const;

  std::string byte_order_mark_;
  std::vector<Line> lines_;
};

// A value's text as IniText writes it after "=".
std::string EncodeIniValue(std::string_view text);

}  // namespace merrowin
