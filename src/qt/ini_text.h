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
// Section and value names are found without regard to ASCII case; the first occurrence counts.
// A value is read as written after "=", blanks at both ends dropped: commas, semicolons,
// backslashes and blanks inside it are part of it. A value in double quotes as a whole is read with
// QSettings' escapes (\\, \", \t, \xHH ...), and a value QSettings marked with "@" is read as
// QSettings reads it ("@@x" is "@x", "@String(x)" is "x", "@Invalid()" is no value). Values are
// written so that both this reader and QSettings' INI reader give back the same text.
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
    std::string end;   // "\n", "\r\n", or empty for a last line without one
  };
  // The lines of `section`'s entries named `name`, in file order.
  std::vector<std::size_t> Entries(std::string_view section, std::string_view name) const;
  // Where a new entry of `section` goes: after its last entry; npos when there is no section.
  std::size_t EndOfSection(std::string_view section) const;
  std::string LineEnd() const;

  std::vector<Line> lines_;
};

// A value's text as IniText writes it after "=".
std::string EncodeIniValue(std::string_view text);

}  // namespace merrowin
