// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/ini_text.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "test_support.h"

namespace merrowin::testing {
namespace {

// Checks how IniText reads and changes INI text, first against tables of exact byte strings and
// then against QSettings. A table row becomes a test of its own: the read tests parse the row's
// text and ask for one value, and the write tests set one value, compare the whole text that
// results and parse the expected text again. The later tests pass bytes through a file in a
// temporary folder, so that one reader sees what the other wrote, or both see the same bytes.
// There the order matters: the file must be fully written before the other side opens it. The
// tests share no state.
struct ReadCase {
  // GoogleTest finds this friend by the type of its argument and calls it to print the parameter,
  // so a failure shows the row's name and not the bytes of the struct.
  friend void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }
  // The name also becomes the end of the test's name through the lambda at the foot of the table,
  // so it must be unique within the table and hold only letters, digits and underscores.
  const char* name;
  // A std::string, since a file may hold zero bytes: the Utf16 row gives its length, 20, because a
  // plain literal would be cut at the first zero.
  std::string file;
  // nullopt means that the name is not found in the section, while "" means that it is there with
  // nothing after the equals sign. NoFile expects the first, Empty the second.
  std::optional<std::string> value;  // of QelvaneSearch in [TARVEK]
};

// Has no setup of its own and only ties the parameter type to the test below.
class IniReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadTest, ReadsTheValueAsWritten) {
  // The comparison is between optionals, so a missing value and an empty one are not taken for
  // each other.
  EXPECT_EQ(IniText(GetParam().file).Value("TARVEK", "QelvaneSearch"), GetParam().value);
}

// Several rows depend on where a value ends. An unclosed quote takes in the lines after it, so in
// "K1, X=2 the second line belongs to the value, and a QelvaneSearch line that follows X="open is
// not found. A backslash before a line end joins the next line in the same way, but at the end of
// the file it stays in the value without the line end. Escapes are read only if every backslash
// begins one: C:\Users\tom\Log keeps its \t as two characters because \U is no escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[TARVEK]\nQelvaneSearch=K1\n", "K1"},
        ReadCase{"CommasAndBlanksInside", "[TARVEK]\nQelvaneSearch=K1, W2 ,DL\n", "K1, W2 ,DL"},
        ReadCase{"BlanksAroundDropped", "[TARVEK]\n  QelvaneSearch \t=  K1 ,W2 \t\n", "K1 ,W2"},
        // As QSettings reads it: a semicolon begins a comment.
        ReadCase{"EqualsAndSemicolonInside", "[TARVEK]\nQelvaneSearch=a=b;c\n", "a=b"},
        ReadCase{"CommentAfterTheValue", "[TARVEK]\nQelvaneSearch=K1 ; mine\n", "K1"},
        ReadCase{"HeaderWithoutItsBracket", "[TARVEK\nQelvaneSearch=K1\n", "K1"},
        ReadCase{"HeaderWithoutItsBracketAfterAByteOrderMark",
                 "\xEF\xBB\xBF[ TARVEK \r\nQelvaneSearch=K1\r\n", "K1"},
        ReadCase{"EscapedNames", "[TAR%56EK]\nQelvane%53earch=K1\n", "K1"},
        ReadCase{"UnclosedQuoteRunsToTheEnd", "[TARVEK]\nQelvaneSearch=\"K1\nX=2\n", "K1\nX=2\n"},
        ReadCase{"QuotedOverTwoLines", "[TARVEK]\nQelvaneSearch=\"K1\nW2\"\nX=2\n", "K1\nW2"},
        ReadCase{"InsideAnotherValuesUnclosedQuote", "[TARVEK]\nX=\"open\nQelvaneSearch=K1\n",
                 std::nullopt},
        ReadCase{"JoinedToALineEndingInABackslash",
                 "[TARVEK]\nX=C:\\Log\\\nQelvaneSearch=K1\nY=1\n", std::nullopt},
        ReadCase{"HeaderInsideAQuote", "[OTHER]\nX=\"open\n[TARVEK]\nQelvaneSearch=K1\n",
                 std::nullopt},
        ReadCase{"Utf16", std::string("\xFF\xFE[\0T\0A\0R\0V\0E\0K\0]\0\n\0", 20), std::nullopt},
        ReadCase{"BackslashesAsWritten", "[TARVEK]\nQelvaneSearch=C:\\Users\\tom\\\n",
                 "C:\\Users\\tom\\"},
        ReadCase{"Empty", "[TARVEK]\nQelvaneSearch=\n", ""},
        ReadCase{"NameInOtherLetters", "[TARVEK]\nqelvanesearch=K1\n", "K1"},
        ReadCase{"SectionInOtherLetters", "[tarvek]\nQelvaneSearch=K1\n", "K1"},
        ReadCase{"LastOccurrenceCounts", "[TARVEK]\nQELVANESEARCH=A\nQelvaneSearch=B\n", "B"},
        ReadCase{"SectionTwiceLastValueCounts",
                 "[TARVEK]\nQelvaneSearch=A\n[TARVEK]\nQelvaneSearch=B\n", "B"},
        ReadCase{"ByteOrderMarkBeforeTheSection", "\xEF\xBB\xBF[TARVEK]\r\nQelvaneSearch=K1\r\n",
                 "K1"},
        ReadCase{"CrOnlyLines", "[OTHER]\rQelvaneSearch=X\r[TARVEK]\rQelvaneSearch=K1\r", "K1"},
        ReadCase{"LastLineEndsInALoneCr", "[TARVEK]\nQelvaneSearch=K1\r", "K1"},
        ReadCase{"SectionInTwoParts",
                 "[TARVEK]\nX=1\n[OTHER]\nQelvaneSearch=A\n[TARVEK]\n"
                 "QelvaneSearch=B\n",
                 "B"},
        ReadCase{"OtherSectionOnly", "[OTHER]\nQelvaneSearch=K1\n", std::nullopt},
        ReadCase{"BeforeAnySection", "QelvaneSearch=K1\n[TARVEK]\n", std::nullopt},
        ReadCase{"CommentedOut", "[TARVEK]\n;QelvaneSearch=K1\n#QelvaneSearch=K2\n", std::nullopt},
        ReadCase{"NoFile", "", std::nullopt},
        ReadCase{"CrLfLines", "[TARVEK]\r\nQelvaneSearch=K1, W2\r\n", "K1, W2"},
        ReadCase{"LastLineWithoutEnd", "[TARVEK]\nQelvaneSearch=K1", "K1"},
        // What QSettings writes: quoted values with its escapes, "@" doubled.
        ReadCase{"Quoted", "[TARVEK]\nQelvaneSearch=\"K1, W2 ,DL\"\n", "K1, W2 ,DL"},
        ReadCase{"QuotedBlanksKept", "[TARVEK]\nQelvaneSearch=\" K1 \"\n", " K1 "},
        ReadCase{"QuotedEscapes", "[TARVEK]\nQelvaneSearch=\"a\\\\b\\\"c\\td\\x41\\101\"\n",
                 "a\\b\"c\tdAA"},
        // QSettings escapes without quotes when nothing else needs them.
        ReadCase{"UnquotedEscapes", "[TARVEK]\nQelvaneSearch=C:\\\\Users\\\\tom\\\\\n",
                 "C:\\Users\\tom\\"},
        ReadCase{"UnquotedControlBytes", "[TARVEK]\nQelvaneSearch=a\\x1\\x32\\t\\r\\n\\\"b\n",
                 "a\0012\t\r\n\"b"},
        // A backslash that begins no escape was written by hand: the value stands as written.
        ReadCase{"HandWrittenPath", "[TARVEK]\nQelvaneSearch=C:\\Users\\tom\\Log\n",
                 "C:\\Users\\tom\\Log"},
        ReadCase{"QuotedCodeUnitAsUtf8", "[TARVEK]\nQelvaneSearch=\"\\xe9\"\n", "\xC3\xA9"},
        ReadCase{"QuotesNotAroundTheWhole", "[TARVEK]\nQelvaneSearch=\"a\", \"b\"\n",
                 "\"a\", \"b\""},
        ReadCase{"DoubledAt", "[TARVEK]\nQelvaneSearch=@@K1\n", "@K1"},
        ReadCase{"LoneAt", "[TARVEK]\nQelvaneSearch=@K1\n", "@K1"},
        ReadCase{"AtString", "[TARVEK]\nQelvaneSearch=@String(K1)\n", "K1"},
        ReadCase{"AtInvalid", "[TARVEK]\nQelvaneSearch=@Invalid()\n", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

// A mark of another type makes Value throw instead of giving the raw text. The marks @String(K1)
// and @Invalid() in the read table do not throw: they give K1 and no value.
TEST(IniTextTest, AValueOfAnotherTypeIsTheDataTypeError) {
  // What stands between the parentheses need not be valid for each type: @DateTime(x) counts as a
  // value of another type too. Marks that are left open or have too few figures, such as @Size(
  // and @Point(1), are text, as the table for both readers shows.
  for (const char* value : {"@Point(1 2)", "@ByteArray(ab)", "@Variant(\\0\\0)", "@Rect(1 2 3 4)",
                            "@Size(1 2)", "@DateTime(x)"}) {
    // Adds the value to any failure message in this pass of the loop, as the passes share the same
    // line of code.
    SCOPED_TRACE(value);
    // The name is in small letters here but is asked for as QelvaneLeft, so the test also fixes
    // which spelling the message uses.
    const IniText text("[TARVEK]\nqelvaneleft=" + std::string(value) + "\n");
    // The message must carry the name as the caller wrote it, QelvaneLeft, and not as the file has
    // it. The lambda delays the call so that ErrorText can run it and hand back the error's text.
    EXPECT_EQ(ErrorText([&] { text.Value("TARVEK", "QelvaneLeft"); }),
              "Invalid data type for 'QelvaneLeft'");
  }
}

// One change to a file: SetValue is applied to the text in file and must give file_after. An empty
// file stands for a start from nothing.
struct WriteCase {
  friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string file;
  std::string value;  // written as QelvaneSearch in [TARVEK]
  // The whole text, byte for byte, so line ends, blank lines, comments and the spelling of names
  // count as much as the new value.
  std::string file_after;
};

class IniWriteTest : public ::testing::TestWithParam<WriteCase> {};

// Checks a change in three ways: the text it gives, the value read from the changed object, and
// the values that a fresh parse finds before and after. The expectations do not stop the test, so
// one run can show which of them disagree.
TEST_P(IniWriteTest, ChangesOnlyTheValuesLine) {
  // Not const, as SetValue changes the object in place.
  IniText text(GetParam().file);
  text.SetValue("TARVEK", "QelvaneSearch", GetParam().value);
  EXPECT_EQ(text.Text(), GetParam().file_after);
  // Read from the same object without parsing again, so SetValue must leave what Value looks up in
  // step with what Text returns.
  EXPECT_EQ(text.Value("TARVEK", "QelvaneSearch"), GetParam().value);
  const IniText before(GetParam().file);
  // Parsed from the table's text and not from text.Text(), so the row itself is checked: an
  // expected file that would not read back as the value fails here even if SetValue produced it.
  const IniText after(GetParam().file_after);
  EXPECT_EQ(after.Value("TARVEK", "QelvaneSearch"), GetParam().value);
  // Other names that rows use, read in both sections. One that a file lacks gives nullopt before
  // and after, which also shows that the change did not bring it into being.
  for (const char* name : {"X", "PellandraLocation", "QelvaneMycall", "QelvaneRig"}) {
    SCOPED_TRACE(name);
    // This is what guards lines with open quotes. With X="open as the last line, a new line put
    // after it would become part of X's value; put before it, X reads the same as it did.
    EXPECT_EQ(after.Value("TARVEK", name), before.Value("TARVEK", name));
    // QelvaneSearch itself is not compared for this section; the row LaterOccurrencesDropped
    // covers it by expecting [OTHER]'s line in the text unchanged.
    EXPECT_EQ(after.Value("OTHER", name), before.Value("OTHER", name));
  }
}

// When read, the last occurrence counts, so a change puts the value in the first line of that name
// and drops later ones, even from a second [TARVEK]; a B left there would win over K1. A new line
// goes after the section's last value, ahead of blank lines. In the control character row, the 2
// after \x1 is written as \x32, since \x12 would read as one character. After a final backslash an
// extra line end is added, because the backslash takes the first one.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteTest,
    ::testing::Values(
        WriteCase{"NoFile", "", "K1", "[TARVEK]\nQelvaneSearch=K1\n"},
        WriteCase{"UnderTheNameThere", "[TARVEK]\nqelvanesearch=A\n", "K1",
                  "[TARVEK]\nqelvanesearch=K1\n"},
        WriteCase{"BlanksAroundTheNameKept", "[TARVEK]\n QelvaneSearch = A \n", "K1",
                  "[TARVEK]\n QelvaneSearch = K1\n"},
        WriteCase{"LaterOccurrencesDropped",
                  "[TARVEK]\nQELVANESEARCH=A\nX=1\nqelvanesearch=B\n[OTHER]\nQelvaneSearch=C\n",
                  "K1", "[TARVEK]\nQELVANESEARCH=K1\nX=1\n[OTHER]\nQelvaneSearch=C\n"},
        WriteCase{"CommentsAndOtherValuesKept",
                  "; the companion's\n[TARVEK]\nPellandraLocation=C:\\Log\\\n# mine\n"
                  "QelvaneSearch=A\nweird line\n",
                  "K1",
                  "; the companion's\n[TARVEK]\nPellandraLocation=C:\\Log\\\n# mine\n"
                  "QelvaneSearch=K1\nweird line\n"},
        WriteCase{"AddedAfterTheSectionsLastValue", "[TARVEK]\nPellandraActive=1\n\n[OTHER]\nA=1\n",
                  "K1", "[TARVEK]\nPellandraActive=1\nQelvaneSearch=K1\n\n[OTHER]\nA=1\n"},
        WriteCase{"AddedUnderAnEmptySection", "[TARVEK]\n[OTHER]\nA=1\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\n[OTHER]\nA=1\n"},
        WriteCase{"SectionAdded", "[OTHER]\nA=1", "K1",
                  "[OTHER]\nA=1\n\n[TARVEK]\nQelvaneSearch=K1\n"},
        WriteCase{"CrLfFileKeepsCrLf", "[TARVEK]\r\nA=1\r\n", "K1",
                  "[TARVEK]\r\nA=1\r\nQelvaneSearch=K1\r\n"},
        WriteCase{"LastLineWithoutEnd", "[TARVEK]\nA=1", "K1", "[TARVEK]\nA=1\nQelvaneSearch=K1\n"},
        WriteCase{"CommasQuoted", "", "K1, W2 ,DL", "[TARVEK]\nQelvaneSearch=\"K1, W2 ,DL\"\n"},
        WriteCase{"EndBlanksQuoted", "", " K1 ", "[TARVEK]\nQelvaneSearch=\" K1 \"\n"},
        WriteCase{"EscapesQuoted", "", "a\\b\"c", "[TARVEK]\nQelvaneSearch=\"a\\\\b\\\"c\"\n"},
        WriteCase{"ControlCharacterAndTheHexDigitAfterIt", "",
                  "a\x01"
                  "2\tb",
                  "[TARVEK]\nQelvaneSearch=\"a\\x1\\x32\\tb\"\n"},
        WriteCase{"AtDoubled", "", "@K1", "[TARVEK]\nQelvaneSearch=@@K1\n"},
        WriteCase{"Empty", "[TARVEK]\nQelvaneSearch=A\n", "", "[TARVEK]\nQelvaneSearch=\n"},
        WriteCase{"ByteOrderMarkKeptAndNoSecondSection", "\xEF\xBB\xBF[TARVEK]\r\nA=1\r\n", "K1",
                  "\xEF\xBB\xBF[TARVEK]\r\nA=1\r\nQelvaneSearch=K1\r\n"},
        WriteCase{"CrOnlyFileKeepsCr", "[TARVEK]\rQelvaneSearch=A\r[OTHER]\rB=2\r", "K1",
                  "[TARVEK]\rQelvaneSearch=K1\r[OTHER]\rB=2\r"},
        WriteCase{"LastLineEndingInALoneCr", "[TARVEK]\nA=1\r", "K1",
                  "[TARVEK]\nA=1\rQelvaneSearch=K1\n"},
        WriteCase{"SectionTwiceNoThirdAdded", "[TARVEK]\nA=1\n[OTHER]\nB=2\n[TARVEK]\nC=3\n", "K1",
                  "[TARVEK]\nA=1\n[OTHER]\nB=2\n[TARVEK]\nC=3\nQelvaneSearch=K1\n"},
        WriteCase{"HeaderWithoutItsBracketNoSecondSection", "[TARVEK\nA=1\n", "K1",
                  "[TARVEK\nA=1\nQelvaneSearch=K1\n"},
        WriteCase{"CommentAfterTheValueKept", "[TARVEK]\nQelvaneSearch=A ; mine\nB=2\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1 ; mine\nB=2\n"},
        // What QSettings read as the value, the unclosed quote's lines, is replaced.
        WriteCase{"UnclosedQuoteReplaced", "[TARVEK]\nQelvaneSearch=\"open\nB=2\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\n"},
        // Another line's unclosed quote runs to the end of the file: the new line goes before
        // it, as closing the quote would change what is read of it.
        WriteCase{"AddedBeforeAnUnclosedQuote", "[TARVEK]\nX=\"open\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\nX=\"open\n"},
        WriteCase{"AddedBeforeAPartlyQuotedValueLeftOpen",
                  "[TARVEK]\nPellandraLocation=\"K1, W2 ,\"DL\"\nQelvaneMycall=@@K1\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\nPellandraLocation=\"K1, W2 ,\"DL\"\n"
                  "QelvaneMycall=@@K1\n"},
        WriteCase{"AddedBeforeAnEscapedValueLeftOpen",
                  "[TARVEK]\nQelvaneMycall=@x=\"K1, C:\\\\Users]\nQelvaneRig=1\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\nQelvaneMycall=@x=\"K1, C:\\\\Users]\n"
                  "QelvaneRig=1\n"},
        WriteCase{"AddedBeforeALineWithoutEqualsLeftOpen", "[TARVEK]\nL\"\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\nL\"\n"},
        WriteCase{"AddedAfterABackslashAtTheEnd", "[TARVEK]\nX=\"open\\", "K1",
                  "[TARVEK]\nX=\"open\\\n\"\nQelvaneSearch=K1\n"},
        WriteCase{"AddedAfterABackslashAtTheEndOutsideQuotes", "[TARVEK]\rX=BC\\", "K1",
                  "[TARVEK]\rX=BC\\\r\rQelvaneSearch=K1\r"},
        WriteCase{"AddedAfterABackslashAndTheLastLineEnd", "[TARVEK]\nX=C:\\op\\\n", "K1",
                  "[TARVEK]\nX=C:\\op\\\n\nQelvaneSearch=K1\n"},
        // The file's lines end in CR, its escaped last one in LF: a CR after it would join it.
        WriteCase{"AddedAfterABackslashAndAnotherLastLineEnd", "[OTHER]\rX=C:\\op\\\n", "K1",
                  "[OTHER]\rX=C:\\op\\\n\n[TARVEK]\rQelvaneSearch=K1\r"},
        WriteCase{"SectionAddedBeforeTheSectionOfAnUnclosedQuote", "[A]\nB=1\n[OTHER]\nX=\"open",
                  "K1", "[A]\nB=1\n\n[TARVEK]\nQelvaneSearch=K1\n\n[OTHER]\nX=\"open"},
        // Before any section there is no place for it: the quote is closed.
        WriteCase{"SectionAddedAfterAnUnclosedQuoteBeforeAnySection", "X=\"open", "K1",
                  "X=\"open\"\n\n[TARVEK]\nQelvaneSearch=K1\n"},
        WriteCase{"NameInBothSections",
                  "[TARVEK]\nQelvaneSearch=A\n[OTHER]\nB=2\n[TARVEK]\nQelvaneSearch=B\n", "K1",
                  "[TARVEK]\nQelvaneSearch=K1\n[OTHER]\nB=2\n[TARVEK]\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// IniText's values read back unchanged by QSettings, which the companion program may use.
TEST(IniTextTest, QSettingsReadsWhatIniTextWrote) {
  const TempDir folder;
  const auto path = folder.path() / "shared.conf";
  // The list holds plain literals, and each pass makes a std::string from one. That does for these
  // texts, as none contains a zero byte.
  for (const std::string text : {"K1", "K1, W2 ,DL", " K1 ", "a;b=c", "C:\\Users\\tom\\",
                                 "say \"hi\"", "@K1", "@@K1", "@Point(1 2)", "tab\there",
                                 "a\0012",  // a control character, then a digit
                                 "", "\xC3\xA9t\xC3\xA9"}) {
    SCOPED_TRACE(text);
    // Starts empty, so SetValue has to make the section as well as the line.
    IniText written;
    written.SetValue("TARVEK", "QelvaneSearch", text);
    // Must come before the QSettings object below is made, which takes its values from this file.
    WriteBytes(path, written.Text());
    // IniFormat is named because the default format depends on the platform. The object is made
    // anew in each pass, after the file has changed.
    const QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
    // QSettings takes the section and the name as one key joined by a slash. An unquoted comma
    // would make the value a list, and toString gives "" for a list of two, so this also proves
    // the quoting. Likewise @Point(1 2) comes back as text only if its @ was doubled.
    EXPECT_EQ(settings.value("TARVEK/QelvaneSearch").toString(), QString::fromStdString(text));
  }
}

// Files the program wrote through QSettings still give their values, whatever QSettings
// escaped in them (a backslash, a double quote or a control character, with or without quotes).
TEST(IniTextTest, ReadsWhatQSettingsWrote) {
  // The other direction from the test above: QSettings writes, IniText reads.
  const TempDir folder;
  const auto path = folder.path() / "shared.conf";
  // The elements are std::string so that one can hold a zero byte: "nul\0009" is n, u, l, the
  // octal escape \000 and the digit 9, hence the length 5. In "a\0012" the escape likewise ends
  // after three octal digits, which leaves the 2 as a character of its own.
  for (const std::string& text : std::vector<std::string>{"K1",
                                                          "K1, W2 ,DL",
                                                          " K1 ",
                                                          "a;b=c",
                                                          "@K1",
                                                          "@@K1",
                                                          "@Point(1 2)",
                                                          "",
                                                          "*, W2",
                                                          "\xC3\xA9t\xC3\xA9",
                                                          "C:\\Users\\tom\\",
                                                          "\\\\server\\share",
                                                          "say \"hi\"",
                                                          "tab\there",
                                                          "two\r\nlines",
                                                          "cr\ronly",
                                                          "a\0012",
                                                          std::string("nul\0009", 5),
                                                          "bell\a\b\f\v\x1f\x7f",
                                                          " \\ ",
                                                          "\"quoted\"",
                                                          "x\\",
                                                          "C:\\temp\\new"}) {
    SCOPED_TRACE(text);
    // Each pass begins without a file, so nothing from the pass before can be read or merged in.
    // In the first pass there is none to remove, which is no error.
    std::filesystem::remove(path);
    // The QSettings object is a temporary on purpose: it is destroyed at the end of this
    // statement, and its destructor writes pending changes to the file. Held in a named variable,
    // it could still have the value only in memory when the file is read below.
    QSettings(QString::fromStdString(path.string()), QSettings::IniFormat)
        .setValue("TARVEK/QelvaneSearch", QString::fromStdString(text));
    // Value's result is compared with a string, so a missing value fails even for the empty text.
    EXPECT_EQ(IniText(ReadBytes(path)).Value("TARVEK", "QelvaneSearch"), text);
  }
}

// Both kinds of file, and what each reader makes of them: a file QSettings wrote reads the same
// through both; a value written by hand with backslashes that begin no escape is taken as it
// stands, where QSettings drops them and the character after them.
struct BothReadersCase {
  friend void PrintTo(const BothReadersCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string file;
  // Kept apart from the QSettings result because the two may differ for the same bytes: for
  // K1"ABC" x this one keeps the quotes, and the other is K1ABCx.
  std::optional<std::string> ini_text;  // IniText's value of QelvaneSearch in [TARVEK]
  // A plain string, since toString gives "" for a missing value and for a list of several items
  // alike.
  std::string qsettings;                // QSettings' value as a string
};

class BothReadersTest : public ::testing::TestWithParam<BothReadersCase> {};

// Gives the same bytes to both readers and holds each to its own column, so a change in either
// one's reading shows up, including where they are expected to differ.
TEST_P(BothReadersTest, ReadsTheFileAsTheTableSays) {
  const TempDir folder;
  const auto path = folder.path() / "TARVEK.conf";
  // Written before QSettings is made, as that reads the file, while IniText gets the same text
  // straight from the row.
  WriteBytes(path, GetParam().file);
  const QSettings settings(QString::fromStdString(path.string()), QSettings::IniFormat);
  // The result goes back to UTF-8 here, so the table can state both columns as bytes.
  EXPECT_EQ(settings.value("TARVEK/QelvaneSearch").toString().toStdString(), GetParam().qsettings);
  EXPECT_EQ(IniText(GetParam().file).Value("TARVEK", "QelvaneSearch"), GetParam().ini_text);
}

// In C:\Users\tom\Pellandra, QSettings drops \U and \P and reads \t as a tab, which gives C:sers,
// a tab and omellandra; IniText finds that \U is no escape and keeps the whole value. In
// C:\temp\new both \t and \n are escapes, so IniText decodes them too and the readers agree on a
// tab and a line feed. An unquoted K1, W2 is a list to QSettings, so its string is empty, while
// IniText gives the text.
INSTANTIATE_TEST_SUITE_P(
    Cases, BothReadersTest,
    ::testing::Values(
        // As QSettings writes them.
        BothReadersCase{"Backslashes", "[TARVEK]\nQelvaneSearch=C:\\\\Users\\\\tom\\\\\n",
                        "C:\\Users\\tom\\", "C:\\Users\\tom\\"},
        BothReadersCase{"TabAndLineBreak", "[TARVEK]\nQelvaneSearch=a\\tb\\r\\nc\n", "a\tb\r\nc",
                        "a\tb\r\nc"},
        BothReadersCase{"ControlByteThenHexDigit", "[TARVEK]\nQelvaneSearch=a\\x1\\x32\n", "a\0012",
                        "a\0012"},
        BothReadersCase{"Quotes", "[TARVEK]\nQelvaneSearch=say \\\"hi\\\"\n", "say \"hi\"",
                        "say \"hi\""},
        BothReadersCase{"QuotedList", "[TARVEK]\nQelvaneSearch=\"K1, W2 ,DL\"\n", "K1, W2 ,DL",
                        "K1, W2 ,DL"},
        BothReadersCase{"ByteOrderMark", "\xEF\xBB\xBF[TARVEK]\nQelvaneSearch=K1\n", "K1", "K1"},
        // A byte-order mark that starts a value is kept as stored; QSettings drops it.
        // Marks of another type that both read as text: no closing parenthesis, or not the
        // figures the type needs.
        BothReadersCase{"TypeMarkLeftOpen", "[TARVEK]\nQelvaneSearch=@Size(\n", "@Size(", "@Size("},
        BothReadersCase{"TypeMarkNotAtTheEnd", "[TARVEK]\nQelvaneSearch=@ByteArray(ab) x\n",
                        "@ByteArray(ab) x", "@ByteArray(ab) x"},
        BothReadersCase{"PointOfOneFigure", "[TARVEK]\nQelvaneSearch=@Point(1)\n", "@Point(1)",
                        "@Point(1)"},
        BothReadersCase{"RectOfThreeFigures", "[TARVEK]\nQelvaneSearch=@Rect(1 2 3)\n",
                        "@Rect(1 2 3)", "@Rect(1 2 3)"},
        // Quotes within a value are kept as written; QSettings drops every quote.
        BothReadersCase{"QuotesWithinAValue", "[TARVEK]\nQelvaneSearch=K1\"ABC\" x\n",
                        "K1\"ABC\" x", "K1ABCx"},
        BothReadersCase{"TextAfterTheClosingQuote", "[TARVEK]\nQelvaneSearch=\"K1\"ABC\n",
                        "\"K1\"ABC", "K1ABC"},
        BothReadersCase{"ByteOrderMarkStartingAValue", "[TARVEK]\nQelvaneSearch=\xEF\xBB\xBFK1\n",
                        "\xEF\xBB\xBFK1", "K1"},
        BothReadersCase{"CrOnly", "[TARVEK]\rQelvaneSearch=K1\rX=2\r", "K1", "K1"},
        BothReadersCase{"LoneCrAtTheEnd", "[TARVEK]\r\nQelvaneSearch=K1\r", "K1", "K1"},
        BothReadersCase{"NameTwice", "[TARVEK]\nQelvaneSearch=A\nQelvaneSearch=B\n", "B", "B"},
        BothReadersCase{"SectionTwice",
                        "[TARVEK]\nQelvaneSearch=A\n[OTHER]\nX=1\n[TARVEK]\nQelvaneSearch=B\n", "B",
                        "B"},
        // As people write them.
        BothReadersCase{"HandWrittenPath", "[TARVEK]\nQelvaneSearch=C:\\Users\\tom\\Pellandra\n",
                        "C:\\Users\\tom\\Pellandra", "C:sers\tomellandra"},
        BothReadersCase{"HandWrittenPathEndingInABackslash", "[TARVEK]\nQelvaneSearch=C:\\Log\\\n",
                        "C:\\Log\\", "C:og"},
        BothReadersCase{"HandWrittenPathOfEscapesOnly", "[TARVEK]\nQelvaneSearch=C:\\temp\\new\n",
                        "C:\temp\new", "C:\temp\new"},
        BothReadersCase{"HandWrittenDoubledBackslashes",
                        "[TARVEK]\nQelvaneSearch=C:\\\\temp\\\\new\n", "C:\\temp\\new",
                        "C:\\temp\\new"},
        BothReadersCase{"HandWrittenList", "[TARVEK]\nQelvaneSearch=K1, W2\n", "K1, W2", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
