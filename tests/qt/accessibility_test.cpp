// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleTableCellInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "accessible_events.h"
#include "core/accessible_texts.h"
#include "form_fixture.h"
#include "qt/announcer.h"
#include "qt/listing_grid.h"
#include "qt/qt_colour.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

// Checks what a screen reader and the keyboard get from the form: names, roles, values and hints,
// the listing as a table, what is announced, and where focus and current cell end up. Each test
// starts a form on a prepared log, acts on its widgets or drives refresh ticks, then queries the
// Qt accessibility interfaces or reads the log of accessibility events. That event log is one list
// shared by the whole process, so a test clears it just before the step it measures. Tests end by
// closing the form they started.
QAccessibleInterface* AccessibleOf(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

// The name a screen reader gives a control: its label's, where a label names it (as for a
// combo box on Linux, whose own name is its current entry), else its own.
QString SpokenName(QAccessibleInterface* accessible) {
  // Each relation is a pair whose first half is the related interface, here the label. With
  // several labels the first one names the control.
  const auto labels = accessible->relations(QAccessible::Label);
  if (!labels.isEmpty()) return labels.front().first->text(QAccessible::Name);
  return accessible->text(QAccessible::Name);
}

// The log of these tests, oldest first: one line per colour rule. The own call is TARVEK; the
// thresholds are -10 and 6.
const std::vector<std::string> kLog = {
    "210115_163115    14.074 Rx FT8    -20  0.3  851 CQ K1ABC FN42",
    "210115_163145    14.074 Rx FT8    -20  0.3  852 TARVEK K1ABC FN42",
    "210115_163215    14.074 Rx FT8    -20  0.3  853 CQ TARVEK JO62",
    "210115_163245    14.074 Rx FT8     -5  0.3  854 W1AW K1ABC FN42",
    "210115_163315    14.074 Rx FT8      9  0.3  855 W1AW K1ABC FN42",
    "210115_163330    14.074 Rx FT8    -20  0.3  856 W1AW K1ABC FN42",
};

// The base of the tests here: it starts a form with a known own call and log, drives refreshes,
// and picks the announcements out of the recorded events.
class AccessibilityTest : public FormTest {
 protected:
  // The settings and the log must be written before the form starts, since the expected own call,
  // line count and rows come from them. The events are cleared last, so that those raised while
  // starting up do not count in a test.
  std::unique_ptr<TForm1> Start() {
    WriteStore({{Setting::kMycall, "TARVEK"}});
    WriteLines(LogFile(), kLog);
    auto form = StartForm();
    AccessibleEvents().clear();
    return form;
  }

  // The first row of the listing whose "Date_Time" is `time`; -1 when none.
  static int RowAt(const TForm1& form, const std::string& time) {
    // Row 0 holds the headers, so the search begins at 1. Cell() takes the column first and then
    // the row, the opposite of the model's index(row, column) and the table's cellAt(row, column).
    const Listing& listing = form.ListingTable();
    for (int row = 1; row < listing.RowCount(); ++row) {
      if (listing.Cell(1, row) == time) return row;
    }
    return -1;
  }

  // WSJT-X appends `newer` to its log, and a refresh with Auto ticked follows it: a copy slot,
  // then a reload slot that finds revall.txt newer than what it loaded last.
  void Refresh(TForm1& form, const std::vector<std::string>& newer) {
    Find<QCheckBox>(form, "CheckBox1")->setChecked(true);
    if (refreshes_++ == 0) form.TickAt(4);  // takes the start-up's copy
    // The new lines must be in the log before the copy slot at tick 3, or the reload at tick 4
    // would not list them.
    AppendLines(LogFile(), newer);
    form.TickAt(3);
    // The file time is pushed ahead by 10 seconds for each refresh so far: the first refresh sets
    // now + 10 s, the second now + 20 s. Two refreshes in quick succession thus still give rising
    // times, and the reload does not depend on how finely the file system keeps them.
    std::filesystem::last_write_time(
        work_dir_ / "revall.txt",
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10 * refreshes_));
    form.TickAt(4);
  }
  // Counts the refreshes of one test. Zero marks the first, which has the start-up's copy to take,
  // and the count also scales the file time set on revall.txt.
  int refreshes_ = 0;

  // The names the announcer was given and shown with, in order.
  static std::vector<QString> Announcements() {
    // Reads the events without clearing them, so a second call returns the earlier announcements
    // again unless the test clears the log between. The cast looks into the recorded object, so
    // call this while the form is still alive.
    std::vector<QString> texts;
    for (const AccessibleEventRecord& event : AccessibleEvents()) {
      if (event.type == QAccessible::ObjectShow &&
          qobject_cast<const Announcer*>(event.object) != nullptr) {
        texts.push_back(event.name);
      }
    }
    return texts;
  }
};

// ---- Controls ----

struct ControlCase {
  // GoogleTest finds this friend by argument-dependent lookup and prints the control's name when a
  // case fails, instead of the raw bytes of the struct.
  friend void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.control; }
  const char* control;
  const char* name;
  QAccessible::Role role;
  const char* value;  // nullptr: not compared
  const char* description;
};

class ControlAccessibilityTest : public AccessibilityTest,
                                 public ::testing::WithParamInterface<ControlCase> {};

// The name is taken through SpokenName(), so a control named by its label passes as well as one
// that carries its own name. The description is compared in every case, the value just where the
// case gives one.
TEST_P(ControlAccessibilityTest, TellsItsNameRoleValueAndHint) {
  const ControlCase& c = GetParam();
  auto form = Start();
  auto* control = Find<QWidget>(*form, c.control);
  QAccessibleInterface* accessible = AccessibleOf(control);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(SpokenName(accessible), QString::fromLatin1(c.name));
  EXPECT_EQ(accessible->role(), c.role);
  if (c.value != nullptr) {
    EXPECT_EQ(accessible->text(QAccessible::Value), QString::fromLatin1(c.value));
  }
  EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromLatin1(c.description));
  CloseForm(*form);
}

// Some values follow from Start(): Edit1 shows the stored own call, and Edit4 shows 6 because the
// log has six lines. The control's name becomes the test's suffix, so it must be unique in the
// list and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Controls, ControlAccessibilityTest,
    ::testing::Values(
        ControlCase{"Edit1", "Own call", QAccessible::EditableText, "TARVEK",
                    "Enter your call to select any entries matching your call"},
        ControlCase{"CheckBox2", "Own call active", QAccessible::CheckBox, nullptr, ""},
        ControlCase{"CheckBox3", "Search list active", QAccessible::CheckBox, nullptr, ""},
        ControlCase{"Edit2", "Search list", QAccessible::EditableText, "*",
                    "Will Match text in columns Call1, Call2 and Grid/Report, comma separated"},
        ControlCase{"Edit4", "Lines in the log", QAccessible::EditableText, "6",
                    "Number of records in ALL.TXT"},
        ControlCase{"Button4", "Snapshot", QAccessible::Button, nullptr,
                    "Snapshot button : saves current screen listings to file based on "
                    "YYYYMMDD_HHMMSS.TXT into the application folder"},
        ControlCase{"ScrollBar1", "Low threshold in dB", QAccessible::Slider, "-10 dB",
                    "Slider adjusts compare level for highlight"},
        ControlCase{"ScrollBar2", "High threshold in dB", QAccessible::Slider, "6 dB",
                    "High sig level threshhold for highlighting"},
        ControlCase{"UpDown1", "Listing font size", QAccessible::SpinBox, "8",
                    "Increase/decrease font size (within limits) of listing data"},
        ControlCase{"Shape1", "Activity: Idle", QAccessible::StaticText, nullptr,
                    "Shows a green or yellow flash when updating data"},
        ControlCase{"ComboBox1", "WSJT-X configuration", QAccessible::ComboBox, "Default",
                    "Select desired WSJT-X configuration from rigs.txt file"},
        ControlCase{"NiceGrid1", "Listing", QAccessible::Table, nullptr,
                    "Display of entries matching MYCall ++OR++ Search List data"}),
    [](const auto& info) { return std::string(info.param.control); });

// The chooser's value is its text too, where Orca reads it; its list is its child only while
// open, so that a closed list's items, which keep the states they had, are not met.
TEST_F(AccessibilityTest, TheChooserTellsItsValueAndShowsItsListOnlyWhileOpen) {
  // Written before the form starts, to give the chooser a second entry for the Down key to reach.
  // Rig2 points at the folder of the same log.
  WriteLines(work_dir_ / "rigs.txt", {"Default", "Rig2," + LogFile().parent_path().string()});
  auto form = Start();
  auto* chooser = Find<QComboBox>(*form, "ComboBox1");
  QAccessibleInterface* accessible = AccessibleOf(chooser);
  ASSERT_NE(accessible, nullptr);
  ASSERT_NE(accessible->textInterface(), nullptr);
  // Fetches the text interface and its length anew on each call, so the same lambda reads the
  // entry shown at the start and the one chosen later.
  const auto text = [accessible] {
    QAccessibleTextInterface* read = accessible->textInterface();
    return read->text(0, read->characterCount());
  };
  EXPECT_EQ(text(), "Default");
  EXPECT_EQ(accessible->childCount(), 0);
  EXPECT_TRUE(accessible->state().collapsed);

  chooser->showPopup();
  // A popup window is not on screen as soon as showPopup() returns. Waiting until it is exposed
  // keeps the checks of the open state from running too early.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(chooser->view()->window()));
  EXPECT_EQ(accessible->childCount(), 1);
  ASSERT_NE(accessible->child(0), nullptr);
  EXPECT_EQ(accessible->child(0)->object(), chooser->view());
  EXPECT_TRUE(accessible->state().expanded);
  chooser->hidePopup();
  EXPECT_EQ(accessible->childCount(), 0);

  // Drops the events of opening and closing the list, so that the announcement checked below can
  // come from the key press alone.
  AccessibleEvents().clear();
  chooser->setFocus();
  // With the list closed, Down moves straight to the next entry, from Default to Rig2. The value,
  // the text and the announcement must all follow.
  QTest::keyClick(chooser, Qt::Key_Down);
  EXPECT_EQ(accessible->text(QAccessible::Value), "Rig2");
  EXPECT_EQ(text(), "Rig2");
  EXPECT_EQ(Announcements(), std::vector<QString>{"Rig2"});
  CloseForm(*form);
}

// Walks all widgets below the form, nested ones included, and gathers the spoken names in a set.
// insert() reports false in its second member for a name already there, which is how two stops
// with the same name are caught.
TEST_F(AccessibilityTest, EveryTabStopHasANameOfItsOwn) {
  auto form = Start();
  std::set<QString> names;
  for (QWidget* control : form->findChildren<QWidget*>()) {
    // The focus policy is a set of bits, and strong and wheel focus contain the tab bit too.
    // Testing the bit rather than comparing for equality keeps those controls in the check.
    if (!control->isVisible() || (control->focusPolicy() & Qt::TabFocus) == 0) continue;
    const QString name = SpokenName(AccessibleOf(control));
    EXPECT_FALSE(name.isEmpty()) << control->objectName().toStdString();
    EXPECT_TRUE(names.insert(name).second) << name.toStdString();
  }
  // A lower bound, so that the loop cannot pass by having skipped the controls, for instance
  // because the form was not visible.
  EXPECT_GE(names.size(), 27U);
  CloseForm(*form);
}

// Goes from the table to the form, so a table entry without a widget fails here. A control that
// the table lacks goes unnoticed in this test.
TEST_F(AccessibilityTest, EveryControlOfTheTableIsNamedAndHintedFromIt) {
  auto form = Start();
  for (const ControlTexts& texts : ControlTextTable()) {
    const std::string control(texts.control);
    auto* widget = Find<QWidget>(*form, control.c_str());
    ASSERT_NE(widget, nullptr);
    // Converted with an explicit length, so the text needs no terminating null.
    const QString name = QString::fromLatin1(texts.name.data(), texts.name.size());
    const QString description =
        QString::fromLatin1(texts.description.data(), texts.description.size());
    // The squares and labels add their state to the name.
    EXPECT_TRUE(widget->accessibleName() == name ||
                widget->accessibleName().startsWith(name + ": "))
        << control;
    EXPECT_EQ(widget->accessibleDescription(), description) << control;
    // Sighted users and screen readers get the same hint: the tooltip and the accessible
    // description both come from the table's one text.
    EXPECT_EQ(widget->toolTip(), description) << control;
  }
  CloseForm(*form);
}

// Changes values both from the widget's side and through the accessibility interface, and checks
// that each side sees what the other did.
TEST_F(AccessibilityTest, ValuesFollowTheControls) {
  auto form = Start();
  QAccessibleInterface* low = AccessibleOf(Find<QScrollBar>(*form, "ScrollBar1"));
  Find<QScrollBar>(*form, "ScrollBar1")->setValue(12);
  EXPECT_EQ(low->valueInterface()->currentValue().toInt(), 12);
  EXPECT_EQ(low->valueInterface()->minimumValue().toInt(), -30);
  EXPECT_EQ(low->valueInterface()->maximumValue().toInt(), 40);
  EXPECT_EQ(low->text(QAccessible::Value), "12 dB");

  auto* arrows = Find<UpDownButtons>(*form, "UpDown1");
  QAccessibleInterface* font_size = AccessibleOf(arrows);
  // The size starts at 8, so one press gives 9.
  arrows->UpArrow()->click();
  EXPECT_EQ(font_size->valueInterface()->currentValue().toInt(), 9);
  EXPECT_EQ(font_size->text(QAccessible::Value), "9");
  // A screen reader setting the value presses the arrows, within the limits.
  font_size->valueInterface()->setCurrentValue(11);
  EXPECT_EQ(Find<ListingGrid>(*form, "NiceGrid1")->FontSize(), 11);
  // Asking for 3 stops at the lower limit: the arrows step 11, 10, 9, 8, 7 and the size stays at
  // 7.
  font_size->valueInterface()->setCurrentValue(3);
  EXPECT_EQ(Find<ListingGrid>(*form, "NiceGrid1")->FontSize(), 7);
  const auto value_changes =
      std::count_if(AccessibleEvents().begin(), AccessibleEvents().end(), [&](const auto& event) {
        return event.type == QAccessible::ValueChanged && event.object == arrows;
      });
  // One event per step that changed the size: 1 for 8 to 9, 2 for 9 to 11 and 4 for 11 to 7. A
  // request beyond the limit adds none for the sizes it could not reach.
  EXPECT_EQ(value_changes, 1 + 2 + 4);

  // The square shows its state by colour, so the state has to be in the name as well; it read
  // "Activity: Idle" after the start.
  form->SetActivity(Activity::kCopying);
  EXPECT_EQ(AccessibleOf(Find<QWidget>(*form, "Shape1"))->text(QAccessible::Name),
            "Activity: Copying the log");
  CloseForm(*form);
}

// ---- The listing ----

TEST_F(AccessibilityTest, TheListingIsATableWithTheHeaderTextsAsColumnHeaders) {
  auto form = Start();
  QAccessibleTableInterface* table =
      AccessibleOf(Find<ListingGrid>(*form, "NiceGrid1"))->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount(), Listing::kColumnCount);
  EXPECT_EQ(table->rowCount(), form->ListingTable().RowCount());
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    const QString header =
        QString::fromLatin1(Listing::HeaderTexts()[static_cast<std::size_t>(column)]);
    EXPECT_EQ(table->columnDescription(column), header);
    // Row 2 is a data row, as row 0 is the header row. A data cell must lead to the header of its
    // own column.
    const QList<QAccessibleInterface*> headers =
        table->cellAt(2, column)->tableCellInterface()->columnHeaderCells();
    // Must stop the test on a mismatch, since front() on an empty list is undefined.
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.front()->text(QAccessible::Name), header);
    // Qt makes these header cells afresh for each call and leaves them to the caller.
    for (QAccessibleInterface* cell : headers) {
      // Qt deletes an interface by its id. uniqueId() registers the interface if it has none yet,
      // so the call works for a freshly made one too.
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(cell));
    }
  }
  CloseForm(*form);
}

// One cell of the listing, found by its row's time and its column, with the text it must read out
// and the meaning its colour must be given in words.
struct CellCase {
  friend void PrintTo(const CellCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* time;  // the row's "Date_Time"; nullptr for the header row
  int column;
  const char* text;
  const char* meaning;
};

class CellAccessibilityTest : public AccessibilityTest,
                              public ::testing::WithParamInterface<CellCase> {};

// The meaning of the colours is expected in the cell's description, apart from the text in its
// name, so a reader can tell the two apart.
TEST_P(CellAccessibilityTest, ReadsTheTextAndWhatItsColoursMean) {
  const CellCase& c = GetParam();
  auto form = Start();
  // The header case goes straight to row 0. A time that is not listed gives -1, which the
  // assertion below stops before it is used as a row.
  const int row = c.time == nullptr ? 0 : RowAt(*form, c.time);
  ASSERT_GE(row, 0);
  QAccessibleInterface* cell =
      AccessibleOf(Find<ListingGrid>(*form, "NiceGrid1"))->tableInterface()->cellAt(row, c.column);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->role(), QAccessible::Cell);
  EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(c.text));
  EXPECT_EQ(cell->text(QAccessible::Description), QString::fromLatin1(c.meaning));
  CloseForm(*form);
}

// The two level cases lie on either side of the high threshold: -5 is at least -10 but below 6,
// and 9 is at least 6 and reads "+9". Column 4 of that second row is a case too, because the level
// rule belongs to the level cell, whereas the own call in Call 2 is told even by column 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, CellAccessibilityTest,
    ::testing::Values(
        CellCase{"Header", nullptr, 8, "Call 1", "column header"},
        CellCase{"Cq", "210115_163115", 8, "CQ", "CQ"},
        CellCase{"CallsTheOwnCall", "210115_163145", 9, "K1ABC", "calls the own call"},
        CellCase{"OwnCallInCall2", "210115_163215", 2, "14.074", "own call in Call 2"},
        CellCase{"LevelAtLow", "210115_163245", 5, "-5", "level at or above the low threshold"},
        CellCase{"LevelAtHigh", "210115_163315", 5, "+9", "level at or above the high threshold"},
        CellCase{"OnlyTheLevelCell", "210115_163315", 4, "FT8", ""},
        CellCase{"FirstTimeSlot", "210115_163330", 10, "FN42", "first time slot"}),
    [](const auto& info) { return std::string(info.param.name); });

// The focus is what makes the rebuild keep the operator's place; the test without the focus
// further down expects the opposite.
TEST_F(AccessibilityTest, WithTheFocusTheCurrentCellStaysOnItsDecodeAcrossARebuild) {
  auto form = Start();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  grid->setFocus();
  const int row = RowAt(*form, "210115_163245");
  grid->setCurrentIndex(grid->model()->index(row, 9));
  // Neither new line holds the own call, so the announcement is a count and not the text of a
  // decode.
  Refresh(*form, {"210115_163345    14.074 Rx FT8    -17  0.1 1200 F4XYZ G0ABC IO91",
                  "210115_163400    14.074 Rx FT8    -14  0.1 1210 G0ABC F4XYZ -07"});
  EXPECT_EQ(grid->currentIndex().row(), RowAt(*form, "210115_163245"));
  // The newest decodes come first, so two new ones push the old row down by two. The row number
  // must change for the cell to stay on the same decode.
  EXPECT_EQ(grid->currentIndex().row(), row + 2);
  EXPECT_EQ(grid->currentIndex().column(), 9);
  EXPECT_TRUE(grid->selectionModel()->isSelected(grid->currentIndex()));
  EXPECT_EQ(Announcements(), std::vector<QString>{"2 new decodes"});
  CloseForm(*form);
}

// Tabbing into the listing reads out its current cell, the newest decode at first; the first
// Down goes to the next decode.
TEST_F(AccessibilityTest, EnteringTheListingTellsItsCurrentCell) {
  // The focus is first put on a button, so that moving it to the grid is a real change, and the
  // events up to then are dropped.
  auto form = Start();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  Find<QPushButton>(*form, "Button4")->setFocus();
  AccessibleEvents().clear();
  grid->setFocus(Qt::TabFocusReason);
  // Delivers the events still queued after the focus change, so that the log is complete when it
  // is read.
  QCoreApplication::processEvents();
  const QString newest = QString::fromLatin1(form->ListingTable().Cell(0, 1));
  std::vector<QString> told;
  for (const AccessibleEventRecord& event : AccessibleEvents()) {
    // The events of a cell carry the grid as their object and differ in the recorded name. That is
    // why filtering on the grid yields two entries, the table's name and then the cell's text.
    if (event.type == QAccessible::Focus && event.object == grid) told.push_back(event.name);
  }
  EXPECT_EQ(told, (std::vector<QString>{"Listing", newest}));
  // Row 1 is the newest decode, below the headers. The current cell must already be there on
  // entry, or the first Down would land on row 1 instead of row 2.
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 0));
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_EQ(grid->currentIndex(), grid->model()->index(2, 0));
  CloseForm(*form);
}

TEST_F(AccessibilityTest, WithoutTheFocusARebuildShowsTheTopOfTheListing) {
  auto form = Start();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  Find<QLineEdit>(*form, "Edit1")->setFocus();
  // The current cell and the scroll bar are both moved away from the top first; otherwise the
  // checks below would hold even if the rebuild reset nothing.
  grid->setCurrentIndex(grid->model()->index(RowAt(*form, "210115_163115"), 3));
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  // No line is added, but the newer time on revall.txt still makes the form reload and rebuild the
  // listing.
  Refresh(*form, {});
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(grid->currentIndex().column(), 0);
  EXPECT_FALSE(grid->selectionModel()->hasSelection());
  EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
  // The rebuild moves the current cell, yet must not draw the focus away from the field being
  // typed in.
  EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>(*form, "Edit1"));
  EXPECT_TRUE(Announcements().empty());
  CloseForm(*form);
}

// A decode that calls the own call is read out in full, with its level in words: -12 in the log
// becomes "minus 12 dB".
TEST_F(AccessibilityTest, ANewDecodeCallingTheOwnCallIsAnnouncedOnce) {
  auto form = Start();
  Refresh(*form, {"210115_163345    14.074 Rx FT8    -12  0.1 1200 TARVEK DL1ABC JO62"});
  EXPECT_EQ(Announcements(), std::vector<QString>{"TARVEK DL1ABC JO62, minus 12 dB"});
  // The announcer never takes the focus nor shows on screen.
  EXPECT_FALSE(Find<Announcer>(*form, "Announcer")->isVisible());
  EXPECT_EQ(AccessibleOf(Find<Announcer>(*form, "Announcer"))->role(), QAccessible::Notification);

  // The second refresh rebuilds a listing that still holds the same decode. Clearing the log first
  // shows that it is not told again.
  AccessibleEvents().clear();
  Refresh(*form, {});
  EXPECT_TRUE(Announcements().empty());
  CloseForm(*form);
}

// The first refresh lets the form settle, and the second, with the log unchanged, is the one
// measured.
TEST_F(AccessibilityTest, ARefreshThatChangesNoNumberTellsNoChange) {
  auto form = Start();
  Refresh(*form, {});
  AccessibleEvents().clear();
  Refresh(*form, {});
  // Edit5 shows the slice's older end for a moment at every copy, as the copy is made.
  const QObject* lines_in_the_log = Find<QLineEdit>(*form, "Edit4");
  for (const AccessibleEventRecord& event : AccessibleEvents()) {
    // Even setting the same text again would show up here if it raised an event for the field.
    EXPECT_NE(event.object, lines_in_the_log) << "event " << event.type;
  }
  Refresh(*form, {"210115_163345    14.074 Rx FT8    -12  0.1 1200 TARVEK DL1ABC JO62"});
  // Counterpart to the check above: with a line added the field must still follow, from 6 to 7.
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit4")->text(), QStringLiteral("7"));
  CloseForm(*form);
}

// The appended line calls the own call, yet Process must not announce it as a new decode. The
// count stays at 6, as many lines as Start() wrote, although the log holds seven by then; no tick
// runs between the append and the click.
TEST_F(AccessibilityTest, ProcessSaysHowManyDecodesAreListedAndNothingNew) {
  auto form = Start();
  AppendLines(LogFile(), {"210115_163345    14.074 Rx FT8    -12  0.1 1200 TARVEK DL1ABC JO62"});
  Find<QPushButton>(*form, "Button1")->click();
  EXPECT_EQ(Announcements(), std::vector<QString>{"6 decodes listed"});
  CloseForm(*form);
}

// ---- Keyboard ----

struct EnterCase {
  friend void PrintTo(const EnterCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* button;
  Qt::Key key;
};

class EnterTest : public AccessibilityTest, public ::testing::WithParamInterface<EnterCase> {};

// The spy is attached before the key is sent. An exact count catches both a key that does nothing
// and one that is handled twice.
TEST_P(EnterTest, EnterPressesTheFocusedButtonOnce) {
  auto form = Start();
  auto* button = Find<QPushButton>(*form, GetParam().button);
  button->setFocus();
  QSignalSpy clicks(button, &QPushButton::clicked);
  QTest::keyClick(button, GetParam().key);
  EXPECT_EQ(clicks.count(), 1);
  CloseForm(*form);
}

// Key_Return is the main key and Key_Enter the one on the keypad. Qt reports them as different
// keys, so both are tried.
INSTANTIATE_TEST_SUITE_P(Buttons, EnterTest,
                         ::testing::Values(EnterCase{"ProcessReturn", "Button1", Qt::Key_Return},
                                           EnterCase{"ProcessEnter", "Button1", Qt::Key_Enter},
                                           EnterCase{"ResetWildReturn", "Button2", Qt::Key_Return},
                                           EnterCase{"SnapshotEnter", "Button4", Qt::Key_Enter}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares pixels of the drawn listing with and without the focus, on four cells whose backgrounds
// differ.
TEST_F(AccessibilityTest, TheFocusedCurrentCellHasAFrameOnEveryBackground) {
  auto form = Start();
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  const QColor frame = ToQColor(ListingGrid::kFocusFrameColour);
  // A plain cell, a CQ row, a calling row and a level cell.
  for (const auto& [time, column] :
       std::vector<std::pair<std::string, int>>{{"210115_163330", 2},
                                                {"210115_163115", 2},
                                                {"210115_163145", 2},
                                                {"210115_163315", 5}}) {
    SCOPED_TRACE(time);
    const QModelIndex cell = grid->model()->index(RowAt(*form, time), column);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    // The rectangle is in viewport coordinates, so it fits the image only because the viewport is
    // grabbed and not the whole grid with its frame.
    const QRect place = grid->visualRect(cell);
    QImage focused = grid->viewport()->grab().toImage();
    // Samples the middle of the left edge and of the bottom edge, away from the corners and the
    // text, so that a line on one side alone does not pass for a frame.
    EXPECT_EQ(focused.pixelColor(place.left(), place.center().y()), frame);
    EXPECT_EQ(focused.pixelColor(place.center().x(), place.bottom()), frame);
    Find<QLineEdit>(*form, "Edit1")->setFocus();
    QImage unfocused = grid->viewport()->grab().toImage();
    // The cell is still current and in the same place, so the change at this pixel comes from the
    // lost focus.
    EXPECT_NE(unfocused.pixelColor(place.left(), place.center().y()), frame);
  }
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
