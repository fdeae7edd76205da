// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings store against QSettings over files that either could meet: both read the same
// values, and once the store has written its own, QSettings sees them and every other value as
// before.

#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "form_fixture.h"
#include "qt/qt_settings_store.h"

namespace merrowin::testing {
namespace {

// Runs the same file text through two readers, with QSettings as the reference. The fixture writes
// the text and takes a snapshot of what QSettings sees, QtSettingsStore then reads, writes and
// flushes, and a second snapshot shows the effect. Expected values come from the first snapshot
// and from the texts written, so a case consists of a name and a file text alone.
struct FileCase {
  friend void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  // A std::string and not a character pointer, because the UTF-16 text contains zero bytes that
  // would end a C string early.
  std::string file;
};

// "[TARVEK]\r\nQelvaneTop=120\r\n" in UTF-16, little-endian, after its byte-order mark.
std::string Utf16File() {
  std::string file = "\xFF\xFE";
  // Each character becomes its own byte followed by a zero, low byte first: '[' turns into 5B 00.
  // This holds only for ASCII text.
  for (const char c : std::string("[TARVEK]\r\nQelvaneTop=120\r\nQelvaneMycall=K1ABC\r\n")) {
    file += c;
    file += '\0';
  }
  return file;
}

class SettingsFileTest : public FormTest, public ::testing::WithParamInterface<FileCase> {
 protected:
  // Every value QSettings reads from the file, by key ("TARVEK/QelvaneTop").
  std::map<QString, QString> QSettingsValues() const {
    const QSettings settings(QString::fromStdString(StoreFile().string()), QSettings::IniFormat);
    std::map<QString, QString> values;
    for (const QString& key : settings.allKeys()) values[key] = settings.value(key).toString();
    return values;
  }

  std::size_t SectionHeaders() const {
    const std::string file = ReadBytes(StoreFile());
    std::size_t count = 0;
    // The closing bracket is left out of the search so that a header lacking it counts too. This
    // is a plain byte search: it also finds a header swallowed by an open quote and misses
    // [TAR%56EK], which is why the test compares counts before and after.
    for (std::size_t at = 0; (at = file.find("[TARVEK", at)) != std::string::npos; ++at) ++count;
    return count;
  }
};

TEST_P(SettingsFileTest, TheStoreReadsWhatQSettingsReadsAndWritesWhatItSees) {
  WriteStoreFile(GetParam().file);
  // Both the values and the header count have to be taken before the store writes, as they are the
  // baseline for everything below.
  const std::map<QString, QString> before = QSettingsValues();
  const std::size_t headers = SectionHeaders();

  QtSettingsStore store;
  for (const SettingRow& row : SettingsTable()) {
    SCOPED_TRACE(row.name);
    const auto found = before.find("TARVEK/" + QString::fromLatin1(row.name));
    const std::optional<std::string> read = store.Read(row.name);
    // Presence must agree in both directions: a setting QSettings does not find has to come back
    // as no value, not as an empty one.
    ASSERT_EQ(read.has_value(), found != before.end());
    if (read) {
      EXPECT_EQ(QString::fromLatin1(*read), found->second);
    }
  }

  std::map<QString, QString> written;
  // Only the first kOwnSettingCount rows are written; whatever else the file held must survive and
  // is compared in the second loop.
  for (std::size_t k = 0; k < kOwnSettingCount; ++k) {
    const std::string_view name = SettingsTable()[k].name;
    // Even rows get a comma, as in "v0, with a comma", and odd ones plain text such as "v1".
    // QSettings splits an unquoted value at its commas into a list, so the even rows come back
    // whole only if the store quotes them.
    const std::string text = "v" + std::to_string(k) + (k % 2 == 0 ? ", with a comma" : "");
    store.Write(name, text);
    written["TARVEK/" + QString::fromLatin1(name)] = QString::fromStdString(text);
  }
  // The store is still alive when the file is read again, so the values must reach the disk
  // through this call and not through its destructor.
  store.Flush();

  const std::map<QString, QString> after = QSettingsValues();
  for (const auto& [key, text] : written) {
    SCOPED_TRACE(key.toStdString());
    const auto found = after.find(key);
    ASSERT_NE(found, after.end());
    EXPECT_EQ(found->second, text);
  }
  for (const auto& [key, text] : before) {
    // A key that was overwritten has its new text checked above, and its old one no longer
    // applies.
    if (written.contains(key)) continue;
    SCOPED_TRACE(key.toStdString());
    const auto found = after.find(key);
    ASSERT_NE(found, after.end());
    EXPECT_EQ(found->second, text);
  }
  // A section is added only when QSettings saw none.
  const bool had_section = std::any_of(before.begin(), before.end(), [](const auto& value) {
    return value.first.startsWith("TARVEK/");
  });
  // SectionTwice stays at 2 headers. UnclosedQuoteBeforeTheSection goes from 1 to 2, because its
  // open quote swallows the existing header and QSettings sees no such section.
  EXPECT_EQ(SectionHeaders(), headers + (had_section ? 0 : 1));
}

// The texts vary line ends, byte-order marks, quoting, escapes and repeated or damaged sections.
// Mind the C++ escapes when reading them: the UserPath line of the last case ends in a single
// backslash followed by the line end.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileTest,
    ::testing::Values(
        FileCase{"NoFile", ""},
        FileCase{"Plain", "[TARVEK]\nQelvaneTop=120\nQelvaneMycall=K1ABC\nPellandraActive=1\n"},
        FileCase{"HeaderWithoutBracket", "[TARVEK\nQelvaneTop=120\nPellandraActive=1\n"},
        FileCase{"HeaderWithoutBracketAfterAByteOrderMark",
                 "\xEF\xBB\xBF[TARVEK\r\nQelvaneTop=120\r\nQelvaneMycall=K1ABC\r\n"},
        FileCase{"ByteOrderMark", "\xEF\xBB\xBF[TARVEK]\nQelvaneTop=120\n"},
        FileCase{"CrOnlyLines", "[TARVEK]\rQelvaneTop=120\rQelvaneMycall=K1ABC\r[OTHER]\rA=1\r"},
        FileCase{"CrOnlyWithoutLastLineEnd", "[OTHER]\rA=1\r[TARVEK]\rQelvaneTop=120"},
        FileCase{"Utf16", Utf16File()},
        // An unclosed quote runs to the end of the file.
        FileCase{"UnclosedQuoteInAValueOfTheProgram",
                 "[TARVEK]\nQelvaneTop=120\nQelvaneRig=\"unclosed\nQelvaneLeft=300\n"
                 "PellandraActive=1\n"},
        FileCase{"UnclosedQuoteInTheCompanionsValue",
                 "[TARVEK]\nQelvaneTop=120\nPellandraLocation=\"/home/op\nQelvaneLeft=300\n"},
        FileCase{"UnclosedQuoteEndingInABackslash", "[OTHER]\nA=\"/home/op\\"},
        FileCase{"UnclosedQuoteInAnotherSection", "[OTHER]\nA=\"unclosed\nB=2\n"},
        // The store's new lines go before a line whose quote runs to the end of the file.
        FileCase{"PartlyQuotedValueLeftOpen",
                 "[TARVEK]\nQelvaneTop=120\nUserNote=\"K1, W2 ,\"DL\"\nX=@@K1\n"},
        FileCase{"LineWithoutEqualsLeftOpen", "[TARVEK]\nQelvaneTop=120\nL\"\n"},
        FileCase{"UnclosedQuoteInTheSectionAfterAnother", "[OTHER]\nA=1\n[TARVEK]\nB=a \"b, c\n"},
        FileCase{"UnclosedQuoteBeforeTheSection",
                 "[OTHER]\nA=\"unclosed\n[TARVEK]\nQelvaneTop=120\n"},
        FileCase{"QuotedValueOverTwoLines",
                 "[TARVEK]\nQelvaneMycall=\"K1\nABC\"\nQelvaneTop=120\n"},
        FileCase{"CommentAfterAValue",
                 "[TARVEK]\nQelvaneMycall=K1ABC ; my call\nQelvaneTop=120;\n; QelvaneLeft=5\n"},
        FileCase{"IndentedAndBlanksAroundTheEquals", "  [TARVEK]  \n  QelvaneTop = 120 \n"},
        FileCase{"EscapedSectionName", "[TAR%56EK]\nQelvaneTop=120\n"},
        FileCase{"SectionTwice",
                 "[TARVEK]\nQelvaneTop=120\n[OTHER]\nA=1\n[TARVEK]\nQelvaneLeft=300\n"},
        FileCase{"ValuesBeforeAnySection", "QelvaneTop=5\n[TARVEK]\nQelvaneLeft=300\n"},
        FileCase{"DuplicateNames", "[TARVEK]\nQelvaneTop=1\nQelvaneTop=2\nQelvaneTop=3\n"},
        FileCase{"LastLineEndsInABackslash", "[OTHER]\nA=1\\"},
        FileCase{"LastLineEndEscaped", "[TARVEK]\nQelvaneTop=120\nUserPath=C:\\\\Users\\op\\\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
