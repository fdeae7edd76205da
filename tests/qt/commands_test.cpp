// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <optional>
#include <ostream>
#include <regex>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "form_fixture.h"
#include "qt/listing_grid.h"
#include "qt/qt_settings_store.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

using CommandsTest = FormTest;

// One press of an arrow button: `stored` is the size text put into the settings file before the
// start, `expected` both the size shown after the press and the size found in the file after the
// close. PrintTo makes a failure print the case's name instead of its bytes.
struct FontCase {
  friend void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;
  TUDBtnType arrow;
  int expected;
};

class FontArrowTest : public FormTest, public ::testing::WithParamInterface<FontCase> {};

// Starts the window from a prepared settings file, clicks one arrow and compares three places: the
// grid's own FontSize(), the font it really draws with, and the file after the close. A size that
// changed in only one of them fails here.
TEST_P(FontArrowTest, OnePressStepsAndKeepsTheSizeWithin7And11) {
  WriteStore({{Setting::kSize, GetParam().stored}});
  auto form = StartForm();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  auto* arrows = Find<UpDownButtons>(*form, "UpDown1");
  (GetParam().arrow == TUDBtnType::btNext ? arrows->UpArrow() : arrows->DownArrow())->click();
  EXPECT_EQ(grid->FontSize(), GetParam().expected);
  EXPECT_EQ(grid->font().pointSize(), GetParam().expected);
  // The row height does not depend on the font size, so it must be the same constant at 7 and at
  // 11.
  EXPECT_EQ(grid->rowHeight(1), ListingGrid::kRowHeight);
  // The window is closed before the file is read, so the comparison is with what a later start
  // would find.
  CloseForm(*form);
  EXPECT_EQ(Stored(Setting::kSize), std::to_string(GetParam().expected));
}

// The step is taken from the stored size and the result is then held within 7 and 11. From 20, one
// step down would be 19, still too large, so 11 is expected; from 3, one step up would be 4, so 7
// is expected. At the limits themselves, 11 up and 7 down change nothing.
INSTANTIATE_TEST_SUITE_P(Cases, FontArrowTest,
                         ::testing::Values(FontCase{"DefaultDown", "8", TUDBtnType::btPrev, 7},
                                           FontCase{"DefaultUp", "8", TUDBtnType::btNext, 9},
                                           FontCase{"TopUp", "11", TUDBtnType::btNext, 11},
                                           FontCase{"BottomDown", "7", TUDBtnType::btPrev, 7},
                                           FontCase{"StoredTwentyDown", "20", TUDBtnType::btPrev,
                                                    11},
                                           FontCase{"StoredTwentyUp", "20", TUDBtnType::btNext, 11},
                                           FontCase{"StoredThreeUp", "3", TUDBtnType::btNext, 7},
                                           FontCase{"StoredThreeDown", "3", TUDBtnType::btPrev, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

// Like FontCase, but with a key in place of the arrow button.
struct FontKeyCase {
  friend void PrintTo(const FontKeyCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;
  Qt::Key key;
  int expected;
};

class FontKeyTest : public FormTest, public ::testing::WithParamInterface<FontKeyCase> {};

// The key goes to the UpDown1 control itself, not to one of its two buttons, so this covers the
// control's key handling and not the click path of the test above.
TEST_P(FontKeyTest, AKeyOnTheFocusedArrowsStepsLikeAClick) {
  WriteStore({{Setting::kSize, GetParam().stored}});
  auto form = StartForm();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  auto* arrows = Find<UpDownButtons>(*form, "UpDown1");
  QTest::keyClick(arrows, GetParam().key);
  EXPECT_EQ(grid->FontSize(), GetParam().expected);
  CloseForm(*form);
  EXPECT_EQ(Stored(Setting::kSize), std::to_string(GetParam().expected));
}

// The page keys move by one size just as the arrow keys do: PageUp takes 8 to 9. They stop at the
// same limits, and Left is not a step, so 8 stays 8.
INSTANTIATE_TEST_SUITE_P(Cases, FontKeyTest,
                         ::testing::Values(FontKeyCase{"Up", "8", Qt::Key_Up, 9},
                                           FontKeyCase{"PageUp", "8", Qt::Key_PageUp, 9},
                                           FontKeyCase{"Down", "8", Qt::Key_Down, 7},
                                           FontKeyCase{"PageDown", "8", Qt::Key_PageDown, 7},
                                           FontKeyCase{"PageUpAtTop", "11", Qt::Key_PageUp, 11},
                                           FontKeyCase{"DownAtBottom", "7", Qt::Key_Down, 7},
                                           FontKeyCase{"Left", "8", Qt::Key_Left, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The limits belong to the step, not to loading: 20 is used for the font as it was stored, and the
// first press brings it to 11 (see the StoredTwenty cases). Holding the size within the limits
// already at the start would break this test.
TEST_F(CommandsTest, AStoredSizeOutsideTheLimitsIsShownUntilAnArrowIsPressed) {
  WriteStore({{Setting::kSize, "20"}});
  auto form = StartForm();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  EXPECT_EQ(grid->font().pointSize(), 20);
  EXPECT_EQ(grid->rowHeight(1), ListingGrid::kRowHeight);
  CloseForm(*form);
}

// Follows the rebuilds through the match column, which shows the list entry a row was found by.
// Only the comma and Enter may change it; the text in Edit2 alone may run ahead of the listing.
TEST_F(CommandsTest, CommaAndEnterRebuildWithTheListAsItWasBeforeTheKey) {
  WriteLines(LogFile(), SampleDecodes());
  auto form = StartForm();
  auto* edit2 = Find<QLineEdit>(*form, "Edit2");
  edit2->setFocus();
  edit2->setText("K1ABC");
  // K1ABC is five characters long, so the cursor stands behind it and the comma is appended.
  edit2->setCursorPosition(5);

  // The edit already ends in a comma afterwards, but the rows are those of K1ABC alone.
  QTest::keyClick(edit2, ',');
  EXPECT_EQ(edit2->text(), "K1ABC,");
  EXPECT_EQ(MatchColumn(form->ListingTable()), (std::vector<std::string>{"K1ABC", "K1ABC"}));

  // Other keys do not rebuild; letters become capitals.
  QTest::keyClicks(edit2, "pd1");
  EXPECT_EQ(edit2->text(), "K1ABC,PD1");
  EXPECT_EQ(MatchColumn(form->ListingTable()), (std::vector<std::string>{"K1ABC", "K1ABC"}));

  // Enter adds no character, and now PD1, typed since the last rebuild, takes part as well.
  QTest::keyClick(edit2, Qt::Key_Return);
  EXPECT_EQ(edit2->text(), "K1ABC,PD1");
  // The matches alternate; they are not grouped by list entry, so the order of the rows is part of
  // what is checked.
  EXPECT_EQ(MatchColumn(form->ListingTable()),
            (std::vector<std::string>{"K1ABC", "PD1", "K1ABC", "PD1"}));
  CloseForm(*form);
}

// Edit1 has the same rule as Edit2: letters are raised as they are typed, while the digit and the
// slash pass unchanged.
TEST_F(CommandsTest, TypedLettersOfTheOwnCallBecomeCapitals) {
  auto form = StartForm();
  auto* edit1 = Find<QLineEdit>(*form, "Edit1");
  // Removes the text the start put there, so that only the typed keys are compared.
  edit1->clear();
  QTest::keyClicks(edit1, "zl1/p");
  EXPECT_EQ(edit1->text(), "ZL1/P");
  CloseForm(*form);
}

// The steps of a case run in the order of the fields, and one left out is skipped. For `set`,
// nullopt and an empty text differ: nullopt leaves the edit alone, while an empty text clears it.
// `shown` is expected in the edit and, after the close, in the settings store.
struct CapitalsCase {
  friend void PrintTo(const CapitalsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Setting setting;                      // Edit1 (kMycall) or Edit2 (kSearch)
  std::optional<std::string> stored;    // the text restored from the store
  std::optional<std::string> set = {};  // then a text the program sets
  std::string typed = {};               // then keys typed at the end of the text
  std::string composed = {};            // then a text an input method commits
  std::string shown;
};

class CapitalsTest : public CommandsTest, public ::testing::WithParamInterface<CapitalsCase> {};

// Capitals are made from the user's input only. Text that comes from the store or from setText()
// keeps its small letters, even when typed letters follow it.
TEST_P(CapitalsTest, OnlyTypedLettersBecomeCapitals) {
  const CapitalsCase& c = GetParam();
  if (c.stored) WriteStore({{c.setting, *c.stored}});
  auto form = StartForm();
  auto* edit = Find<QLineEdit>(*form, c.setting == Setting::kMycall ? "Edit1" : "Edit2");
  if (c.set) edit->setText(QString::fromLatin1(*c.set));
  edit->setFocus();
  // Puts the cursor at the end and drops any selection, so the keys append instead of replacing
  // the text: k1 followed by ab/p becomes k1AB/P.
  edit->end(false);
  QTest::keyClicks(edit, QString::fromLatin1(c.typed));
  if (!c.composed.empty()) {
    // An input method delivers its text as one event without key presses, so a handler that looked
    // at keys alone would miss it. sendEvent() handles the event before it returns.
    QInputMethodEvent compose;
    compose.setCommitString(QString::fromLatin1(c.composed));
    QApplication::sendEvent(edit, &compose);
  }
  // Compared as Latin-1, where a character is one byte as in the table; toStdString() on the
  // QString would give UTF-8 and two bytes for the accented letter.
  EXPECT_EQ(edit->text().toLatin1().toStdString(), c.shown);
  CloseForm(*form);
  // Written back as shown.
  EXPECT_EQ(QtSettingsStore().Read(RowOf(c.setting).name), c.shown);
}

// The last case stores a star and then sets an empty text, so that only the composed text is left.
// Its second byte, E9, must become C9, which shows that letters beyond ASCII are raised too.
INSTANTIATE_TEST_SUITE_P(Cases, CapitalsTest,
                         ::testing::Values(CapitalsCase{.name = "StoredCallAsStored",
                                                        .setting = Setting::kMycall,
                                                        .stored = "k1abc",
                                                        .shown = "k1abc"},
                                           CapitalsCase{.name = "StoredListAsStored",
                                                        .setting = Setting::kSearch,
                                                        .stored = "k1, w2 ,dl",
                                                        .shown = "k1, w2 ,dl"},
                                           CapitalsCase{.name = "SetCallAsSet",
                                                        .setting = Setting::kMycall,
                                                        .stored = std::nullopt,
                                                        .set = "zl1/p",
                                                        .shown = "zl1/p"},
                                           CapitalsCase{.name = "TypedAfterStored",
                                                        .setting = Setting::kMycall,
                                                        .stored = "k1",
                                                        .typed = "ab/p",
                                                        .shown = "k1AB/P"},
                                           CapitalsCase{.name = "TypedIntoTheList",
                                                        .setting = Setting::kSearch,
                                                        .stored = "w2",
                                                        .typed = "pd",
                                                        .shown = "w2PD"},
                                           CapitalsCase{.name = "ComposedByAnInputMethod",
                                                        .setting = Setting::kSearch,
                                                        .stored = "*",
                                                        .set = "",
                                                        .composed = "k\xe9",
                                                        .shown = "K\xC9"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both edits are first given other texts, so the values expected after the click must have been
// written by it. Four rows matching the star show that the listing was rebuilt as well.
TEST_F(CommandsTest, ResetWildPutsTheStarBackAndRebuilds) {
  WriteLines(LogFile(), SampleDecodes());
  auto form = StartForm();
  auto* edit2 = Find<QLineEdit>(*form, "Edit2");
  edit2->setText("W1AW");
  Find<QLineEdit>(*form, "Edit5")->setText("..");
  Find<QPushButton>(*form, "Button2")->click();
  EXPECT_EQ(edit2->text(), "*");
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit5")->text(), "4");
  EXPECT_EQ(MatchColumn(form->ListingTable()), (std::vector<std::string>(4, "*")));
  CloseForm(*form);
}

TEST_F(CommandsTest, CqUnticksBothActiveBoxesWithoutRebuildingAndUntickingTicksBoth) {
  WriteLines(LogFile(), SampleDecodes());
  auto form = StartForm();
  auto* cq = Find<QCheckBox>(*form, "CheckBox5");
  auto* call_active = Find<QCheckBox>(*form, "CheckBox2");
  auto* search_active = Find<QCheckBox>(*form, "CheckBox3");
  // A copy of its own, so the comparison below is with the rows from before the click and not with
  // the live table.
  const Listing before = form->ListingTable();

  cq->click();
  EXPECT_FALSE(call_active->isChecked());
  EXPECT_FALSE(search_active->isChecked());
  EXPECT_EQ(MatchColumn(form->ListingTable()), MatchColumn(before));

  // The second click sets both boxes again; they need not be ticked one by one.
  cq->click();
  EXPECT_TRUE(call_active->isChecked());
  EXPECT_TRUE(search_active->isChecked());
  CloseForm(*form);
}

// The two sliders share Edit6, so it shows the position of whichever moved last, while each
// threshold keeps its own value. setValue() runs the connected handler before it returns, so no
// waiting is needed.
TEST_F(CommandsTest, EachSliderWritesItsPositionIntoEdit6AndItsThreshold) {
  auto form = StartForm();
  auto* low = Find<QScrollBar>(*form, "ScrollBar1");
  auto* high = Find<QScrollBar>(*form, "ScrollBar2");
  auto* edit6 = Find<QLineEdit>(*form, "Edit6");

  low->setValue(12);
  EXPECT_EQ(edit6->text(), "12");
  EXPECT_EQ(form->LowThreshold(), 12);
  high->setValue(30);
  EXPECT_EQ(edit6->text(), "30");
  EXPECT_EQ(form->HighThreshold(), 30);

  // Setting a position the slider already has runs no handler.
  edit6->setText("typed");
  low->setValue(12);
  EXPECT_EQ(edit6->text(), "typed");
  CloseForm(*form);
}

// Both sizes include the window's frame: `asked` is requested through ResizeOuter(), `outer` is
// what the window must settle on.
struct ResizeCase {
  friend void PrintTo(const ResizeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  QSize asked;
  QSize outer;
};

class ResizeTest : public FormTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(ResizeTest, OnlyTheHeightChangesAndTheGridFollowsIt) {
  auto form = StartForm();
  ResizeOuter(*form, GetParam().asked);
  EXPECT_EQ(form->OuterSize(), GetParam().outer);
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  // The grid keeps its corner and width and takes the outer height less 131: 539 for a height of
  // 670, and 119 for the minimum of 250.
  EXPECT_EQ(grid->geometry(), QRect(8, 88, 665, GetParam().outer.height() - 131));
  CloseForm(*form);
}

// The width is fixed at 700 whether 900 or 400 is asked for, and a height of 120 is raised to 250.
// Heights from 250 up are taken as asked.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeTest,
                         ::testing::Values(ResizeCase{"Design", {700, 670}, {700, 670}},
                                           ResizeCase{"Minimum", {700, 250}, {700, 250}},
                                           ResizeCase{"BelowMinimum", {700, 120}, {700, 250}},
                                           ResizeCase{"Wider", {900, 500}, {700, 500}},
                                           ResizeCase{"Narrower", {400, 500}, {700, 500}}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first window makes the choice and the second must find it again. The inner block destroys
// the first window before the second is made, so the choice can only come from the settings file.
TEST_F(CommandsTest, ChoosingAConfigurationFollowsItsLogAndIsRestoredAtTheNextStart) {
  const auto rig_dir = root_ / "rig2";
  std::filesystem::create_directories(rig_dir);
  WriteLines(LogFile(), SampleDecodes());
  // A line holds a name and, after a comma, a log folder. The blanks around Rig2 are deliberate:
  // the combo box must show the name without them. Default has no folder.
  WriteLines(work_dir_ / "rigs.txt", {"Default", " Rig2 ," + rig_dir.string() + "/"});
  {
    auto form = StartForm();
    auto* combo = Find<QComboBox>(*form, "ComboBox1");
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(1), "Rig2");
    EXPECT_EQ(combo->currentIndex(), 0);

    Workspace rig;
    rig.log_dir = rig_dir.string() + "/";
    // Written before the choice is made, since the listing is checked straight after it without
    // waiting for a tick.
    WriteLines(LogPath(rig), {"210115_170000    7.074 Rx FT8    -3  0.1  900 CQ DL1XYZ JO62"});
    combo->setCurrentIndex(1);
    EXPECT_TRUE(form->Errors().OpenBoxes().isEmpty());
    EXPECT_EQ(form->State().log_dir, rig_dir.string() + "/");
    // The header is row 0, so one decode gives two rows. Cell() takes the column first: column 9
    // of row 1 holds the call that follows CQ.
    ASSERT_EQ(form->ListingTable().RowCount(), 2);
    EXPECT_EQ(form->ListingTable().Cell(9, 1), "DL1XYZ");
    CloseForm(*form);
  }
  // The position in the combo box is stored, counted from 0, not the name.
  EXPECT_EQ(Stored(Setting::kRig), "1");
  auto form = StartForm();
  EXPECT_EQ(Find<QComboBox>(*form, "ComboBox1")->currentIndex(), 1);
  EXPECT_EQ(form->State().log_dir, rig_dir.string() + "/");
  CloseForm(*form);
}

TEST_F(CommandsTest, ProcessReloadsAndRebuildsAlsoWithoutAuto) {
  WriteLines(LogFile(), SampleDecodes());
  auto form = StartForm();
  ASSERT_FALSE(Find<QCheckBox>(*form, "CheckBox1")->isChecked());
  // A copy made behind the window's back: Process picks it up at once.
  WriteLines(work_dir_ / "revall.txt", {SampleDecodes()[1]});
  Find<QPushButton>(*form, "Button1")->click();
  // The log still holds all the sample decodes, so the header and a single decode show that the
  // rows came from revall.txt as it stood.
  ASSERT_EQ(form->ListingTable().RowCount(), 2);
  EXPECT_EQ(form->ListingTable().Cell(9, 1), "K1ABC");
  EXPECT_TRUE(form->State().copy_done);
  CloseForm(*form);
}

// The file is named after the current time, so the test looks for it by its extension and checks
// the name against the times taken around the click.
TEST_F(CommandsTest, TheSnapshotButtonWritesEveryRowWithCrLfAfterEachLine) {
  auto form = StartForm();  // no WSJT-X log yet: the placeholder lines are listed
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  Find<QPushButton>(*form, "Button4")->click();
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  ASSERT_TRUE(form->Errors().OpenBoxes().isEmpty());

  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::directory_iterator(work_dir_)) {
    if (entry.path().extension() == ".csv") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1u);
  const std::string name = written.front().filename().string();
  ASSERT_TRUE(std::regex_match(name, std::regex(R"(\d{8}_\d{6}\.csv)"))) << name;
  // The first 15 characters are the eight digits of the date, the underscore and the six digits of
  // the time, without the extension.
  const QDateTime stamp =
      QDateTime::fromString(QString::fromStdString(name.substr(0, 15)), "yyyyMMdd_HHmmss");
  // The name holds whole seconds, so the lower bound is cut to a whole second too: a bound of
  // 12:00:04.700 becomes 12:00:04.000.
  EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
  EXPECT_LE(stamp, after);

  EXPECT_EQ(ReadBytes(written.front()), PlaceholderSnapshot());
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
