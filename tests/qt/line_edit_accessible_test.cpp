// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/line_edit_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <ostream>

#include "qt/accessibility.h"

namespace merrowin {
namespace {

// Puts a QLineEdit holding a known text behind Qt's accessibility interface and compares what it
// answers about pieces of that text. A TextCase names the question through Ask, and the test body
// turns it into one call on the text interface, then checks the returned string and both range
// ends. The factory has to be installed before an edit is first queried, because Qt keeps the
// interface it once made for an object. A separate test covers the role, the value and the
// read-only state.
enum class Ask { kAt, kBefore, kAfter, kAttributes };

struct TextCase {
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* text;
  Ask ask;
  QAccessible::TextBoundaryType boundary;
  int offset;
  const char* expected;
  // The range is half open: LastWord expects 7 to 11 for the four characters of W1AW. Where there
  // is no such piece, both ends are -1.
  int start;
  int end;
};

class LineEditTextTest : public ::testing::TestWithParam<TextCase> {};

// What a screen reader reads of an edit box: the caret of a box tabbed into stands after the
// last character, and the attribute run decides how much of the line is spoken.
TEST_P(LineEditTextTest, ReadsTheTextWhole) {
  const TextCase& c = GetParam();
  InstallAccessibleFactory();
  QLineEdit edit(QString::fromLatin1(c.text));
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(accessible, nullptr);
  QAccessibleTextInterface* text = accessible->textInterface();
  ASSERT_NE(text, nullptr);
  // No case expects -9, so a call that leaves its outputs unset fails the comparison.
  int start = -9;
  int end = -9;
  QString got;
  switch (c.ask) {
    case Ask::kAt:
      got = text->textAtOffset(c.offset, c.boundary, &start, &end);
      break;
    case Ask::kBefore:
      got = text->textBeforeOffset(c.offset, c.boundary, &start, &end);
      break;
    case Ask::kAfter:
      got = text->textAfterOffset(c.offset, c.boundary, &start, &end);
      break;
    case Ask::kAttributes:
      // This question takes no boundary, so the one in the case is ignored; what counts is the
      // range, which must span the whole text.
      got = text->attributes(c.offset, &start, &end);
      break;
  }
  EXPECT_EQ(got, QString::fromLatin1(c.expected));
  EXPECT_EQ(start, c.start);
  EXPECT_EQ(end, c.end);
}

constexpr auto kChar = QAccessible::CharBoundary;
constexpr auto kWord = QAccessible::WordBoundary;
constexpr auto kLine = QAccessible::LineBoundary;
constexpr auto kSentence = QAccessible::SentenceBoundary;

// In "K1ABC, W1AW" the comma is at 5, the space at 6 and the second word at 7 to 10, so offset 6
// still belongs to the first word, which ends at 7. An offset equal to the length, such as 5 in
// "EA8GP", is valid: it yields the line or the last word, but an empty character at that point.
// One further, 6, is outside and gives -1 for both ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEditTextTest,
    ::testing::Values(
        TextCase{"LineAtTheCaretAfterTheEnd", "EA8GP", Ask::kAt, kLine, 5, "EA8GP", 0, 5},
        TextCase{"LineAtTheStart", "EA8GP", Ask::kAt, kLine, 0, "EA8GP", 0, 5},
        TextCase{"OneCharacterLine", "6", Ask::kAt, kLine, 1, "6", 0, 1},
        TextCase{"SentenceIsTheLine", "1212", Ask::kAt, kSentence, 2, "1212", 0, 4},
        TextCase{"EmptyLine", "", Ask::kAt, kLine, 0, "", 0, 0},
        TextCase{"Character", "6", Ask::kAt, kChar, 0, "6", 0, 1},
        TextCase{"NoCharacterAfterTheEnd", "6", Ask::kAt, kChar, 1, "", 1, 1},
        TextCase{"WordAtTheEnd", "EA8GP", Ask::kAt, kWord, 5, "EA8GP", 0, 5},
        TextCase{"FirstWordWithItsSpaces", "K1ABC, W1AW", Ask::kAt, kWord, 0, "K1ABC, ", 0, 7},
        TextCase{"OnTheSpaces", "K1ABC, W1AW", Ask::kAt, kWord, 6, "K1ABC, ", 0, 7},
        TextCase{"LastWord", "K1ABC, W1AW", Ask::kAt, kWord, 11, "W1AW", 7, 11},
        TextCase{"OutsideTheText", "EA8GP", Ask::kAt, kLine, 6, "", -1, -1},
        TextCase{"CharacterBefore", "EA8GP", Ask::kBefore, kChar, 5, "P", 4, 5},
        TextCase{"WordBefore", "K1ABC, W1AW", Ask::kBefore, kWord, 9, "K1ABC, ", 0, 7},
        TextCase{"NoLineBefore", "EA8GP", Ask::kBefore, kLine, 3, "", -1, -1},
        TextCase{"CharacterAfter", "EA8GP", Ask::kAfter, kChar, 3, "P", 4, 5},
        TextCase{"WordAfter", "K1ABC, W1AW", Ask::kAfter, kWord, 0, "W1AW", 7, 11},
        TextCase{"NoLineAfter", "EA8GP", Ask::kAfter, kLine, 0, "", -1, -1},
        TextCase{"OneAttributeRunOverTheText", "EA8GP", Ask::kAttributes, kChar, 4, "", 0, 5},
        TextCase{"OneAttributeRunAtTheEnd", "6", Ask::kAttributes, kChar, 1, "", 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineEditAccessible, TellsItsValueAndWhetherItCanBeEdited) {
  InstallAccessibleFactory();
  QLineEdit edit(QStringLiteral("1212"));
  // Being read-only changes the state flags and not the role, which stays EditableText.
  edit.setReadOnly(true);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&edit);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::EditableText);
  EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("1212"));
  EXPECT_TRUE(accessible->state().readOnly);
  EXPECT_FALSE(accessible->state().editable);
  EXPECT_EQ(accessible->textInterface()->characterCount(), 4);
  // An end of -1 stands for the end of the text.
  EXPECT_EQ(accessible->textInterface()->text(0, -1), QStringLiteral("1212"));
}

}  // namespace
}  // namespace merrowin
