// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What QSettings' own INI reader makes of a settings file: the reference the settings harnesses
// hold the program's reader against.

#pragma once

#include <QSettings>
#include <QString>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace merrowin::fuzz {

struct QtValue {
  enum class Kind {
    kMissing,
    kText,
    kList,   // a list of texts (an unquoted value with commas)
    kOther,  // a value of another type ("@Point(1 2)")
  };
  Kind kind = Kind::kMissing;
  std::string utf8;     // kText: the text in UTF-8
  bool latin1 = false;  // kText: every character fits in one byte
  std::string bytes;    // kText and latin1: one byte per character
};

// An INI file as QSettings reads it.
class QtFile {
 public:
  // Writes `bytes` to a new file in `folder`, removed again with this object.
  QtFile(const std::filesystem::path& folder, std::string_view bytes);
  ~QtFile();
  QtFile(const QtFile&) = delete;
  QtFile& operator=(const QtFile&) = delete;

  // The value of `name` in `section`. `twins` tells whether QSettings sees another section or
  // name equal to these but for letter case, where it and a reader that ignores case must part.
  QtValue Read(std::string_view section, std::string_view name, bool& twins);

 private:
  QString path_;
  std::unique_ptr<QSettings> settings_;
};

// Whether QSettings and a plain reader may read the names of this file differently: a name or a
// section with "%", "\" or "/" in it (QSettings decodes them), or any backslash at all (QSettings
// reads escapes that the program reads as written when they were written by hand).
bool NamesQtDecodes(std::string_view bytes);

// Whether a quote of this file stands within a value rather than around it (`A=x"y"`,
// `A="x"y`): QSettings drops every quote of a value, the program only the surrounding ones, and
// reads the rest as written.
bool QuoteWithinAValue(std::string_view bytes);

// Whether `bytes` are valid UTF-8.
bool IsUtf8(std::string_view bytes);

// Whether QSettings gives a value with this text back as it stands: valid UTF-8 without a
// byte-order mark, which QSettings drops wherever a piece of a value that it decodes starts (the
// value's start, or after a control character), from its own writing too.
bool QtKeepsText(std::string_view text);

}  // namespace merrowin::fuzz
