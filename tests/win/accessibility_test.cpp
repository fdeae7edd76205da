// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window as a screen reader meets it, read from another process as one does.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "accessibility_client.h"
#include "core/accessible_texts.h"
#include "form_fixture.h"
#include "records/cell_meaning.h"
#include "win/accessible_object.h"
#include "win/listing_grid.h"
#include "win/message_loop.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

// The window in its design state, shown.
class ControlsAccessibilityTest : public FormTest {
 protected:
  // The window exists and is shown before a test body runs, so the client process finds live
  // handles. No start-up has run, which is why the tests below expect design values such as "-10
  // dB".
  ControlsAccessibilityTest() : form_(MakeForm()) { ShowUnstarted(*form_); }
  std::unique_ptr<TForm1> form_;
};

TEST_F(ControlsAccessibilityTest, EveryControlIsReadWithItsOwnNameAndItsHint) {
  std::vector<HWND> windows;
  for (const ControlTexts& row : ControlTextTable()) {
    windows.push_back(form_->Control(row.control));
    ASSERT_NE(windows.back(), nullptr) << row.control;
  }
  // One client run reads all the windows, and its results come back in the order given, so
  // objects[k] belongs to windows[k] and to row k of the table. With the default depth of 0 the
  // record wanted is the control's own, under the key "".
  const auto objects = ReadFromAnotherProcess(windows);
  std::set<std::string> names;
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const ControlTexts& row = ControlTextTable()[k];
    SCOPED_TRACE(std::string(row.control));
    // Checked first because at("") throws when the client could not read the object.
    ASSERT_EQ(objects[k].count(""), 1u);
    const AccessibleRecord& object = objects[k].at("");
    EXPECT_EQ(object.name, row.name);
    EXPECT_EQ(object.description, row.description);
    // The set lives across the whole loop: insert() gives false in second when an earlier control
    // already had this name, and a listener could not tell the two apart.
    EXPECT_TRUE(names.insert(object.name).second) << "a second control named " << object.name;
  }
}

// One control with what the client must read for it: the MSAA role, and the value as the text a
// user would hear, so a level carries its unit.
struct ControlCase {
  const char* control;
  const char* name;
  LONG role;
  const char* value;
};

TEST_F(ControlsAccessibilityTest, TheControlsHaveTheRolesAndValuesOfWhatTheyAre) {
  const ControlCase cases[] = {
      {"Edit1", "Own call", ROLE_SYSTEM_TEXT, "ZL1"},
      {"Edit2", "Search list", ROLE_SYSTEM_TEXT, "*"},
      {"CheckBox2", "Own call active", ROLE_SYSTEM_CHECKBUTTON, ""},
      {"CheckBox3", "Search list active", ROLE_SYSTEM_CHECKBUTTON, ""},
      {"Button4", "Snapshot", ROLE_SYSTEM_PUSHBUTTON, ""},
      {"ComboBox1", "WSJT-X configuration", ROLE_SYSTEM_COMBOBOX, ""},
      {"ScrollBar1", "Low threshold in dB", ROLE_SYSTEM_SLIDER, "-10 dB"},
      {"ScrollBar2", "High threshold in dB", ROLE_SYSTEM_SLIDER, "6 dB"},
      {"UpDown1", "Listing font size", ROLE_SYSTEM_SPINBUTTON, "8"},
      {"Shape1", "Activity", ROLE_SYSTEM_GRAPHIC, "Idle"},
      {"Label6", "Second of the minute", ROLE_SYSTEM_STATICTEXT, ".."},
      {"NiceGrid1", "Listing", ROLE_SYSTEM_TABLE, ""},
  };
  std::vector<HWND> windows;
  for (const ControlCase& c : cases) windows.push_back(form_->Control(c.control));
  const auto objects = ReadFromAnotherProcess(windows);
  for (std::size_t k = 0; k < windows.size(); ++k) {
    const ControlCase& c = cases[k];
    SCOPED_TRACE(c.control);
    ASSERT_EQ(objects[k].count(""), 1u);
    const AccessibleRecord& object = objects[k].at("");
    EXPECT_EQ(object.name, c.name);
    EXPECT_EQ(object.role, c.role);
    EXPECT_EQ(object.value, c.value);
  }
}

TEST_F(ControlsAccessibilityTest, TheValuesFollowTheControlsAndTickedBoxesAreChecked) {
  // A scroll bar reports to its parent with its own handle in lParam, so this stands for one click
  // on the right arrow. SendMessageA returns after the form has handled it, so the client then
  // reads -9 dB instead of the design's -10 dB.
  SendMessageA(form_->Handle(), WM_HSCROLL, SB_LINERIGHT,
               reinterpret_cast<LPARAM>(form_->Control("ScrollBar1")));
  form_->SetListingFontSize(11);
  const std::vector<HWND> windows = {form_->Control("ScrollBar1"), form_->Control("UpDown1"),
                                     form_->Control("CheckBox9"), form_->Control("CheckBox10")};
  const auto objects = ReadFromAnotherProcess(windows);
  ASSERT_EQ(objects[0].count(""), 1u);
  EXPECT_EQ(objects[0].at("").value, "-9 dB");
  EXPECT_EQ(objects[1].at("").value, "11");
  // The state is a set of bits, so the checked bit is masked out and other bits, such as
  // focusable, do not matter.
  EXPECT_NE(objects[2].at("").state & STATE_SYSTEM_CHECKED, 0) << "AF is ticked at design";
  EXPECT_EQ(objects[3].at("").state & STATE_SYSTEM_CHECKED, 0) << "DT is not";
}

// ---- The listing across a rebuild, and its announcements ----

constexpr char kCallsMe[] = "210115_163215    14.074 Rx FT8    -12  0.3  900 TARVEK DL1ABC JO62";

class ListingFollowTest : public FormTest {
 protected:
  // The log is written before the start so that the listing already holds the sample decodes.
  // Edit1 then gets the call that kCallsMe contains, which makes that later line an own-call
  // decode.
  ListingFollowTest() {
    WriteLines(LogFile(), SampleDecodes());
    form_ = StartForm();
    SetText(*form_, "Edit1", "TARVEK");
  }
  ~ListingFollowTest() override {
    // The window is closed here, while the form and the base fixture still exist; a null handle
    // means there is no window left to close.
    if (form_->Handle() != nullptr) CloseForm(*form_);
  }
  // A line appended to the log and brought in by the Auto refresh: the reload slot asks for a
  // copy, the copy slot makes it, the next reload slot rebuilds the listing. The focus stays
  // where it is, as a click on Process would move it.
  void NewLineComesIn(const std::string& line) {
    // The ticks follow a cycle of 15: reload slots at 4, 19 and 34, copy slots at 18 and 33. The
    // line must be in the log before the copy slot at 18, or the rebuild at 19 would not contain
    // it.
    Tick(*form_, "CheckBox1", true);
    AppendLines(LogFile(), {line});
    form_->TickAt(4);
    form_->TickAt(18);
    StampRevall(work_dir_ / "revall.txt", std::chrono::hours(1));
    form_->TickAt(19);
  }
  ListingGrid& Grid() { return form_->Grid(); }

  std::unique_ptr<TForm1> form_;
};

// The client has to be following before the line comes in, since events raised before its
// construction are not met. A second full cycle, at 33 and 34, then rebuilds from the same
// decodes.
TEST_F(ListingFollowTest, ANewOwnCallDecodeIsAnnouncedOnceInALiveRegion) {
  EventsInAnotherProcess client;
  NewLineComesIn(kCallsMe);
  // Nothing new: nothing said.
  form_->TickAt(33);
  // Two hours here against one in NewLineComesIn gives this copy a stamp of its own, although its
  // lines are the same.
  StampRevall(work_dir_ / "revall.txt", std::chrono::hours(2));
  form_->TickAt(34);
  std::vector<AccessibleEvent> spoken;
  for (const AccessibleEvent& event : client.Events()) {
    if (event.event == "live region") spoken.push_back(event);
  }
  // Exactly one covers both halves of the test: the new decode was announced, and the second
  // refresh did not repeat it. It also guards the spoken[0] reads below.
  ASSERT_EQ(spoken.size(), 1u);
  EXPECT_EQ(spoken[0].window, form_->Announcements());
  EXPECT_EQ(spoken[0].object.name, "TARVEK DL1ABC JO62, minus 12 dB");
  EXPECT_EQ(spoken[0].object.role, ROLE_SYSTEM_STATICTEXT);
  EXPECT_FALSE(IsWindowVisible(form_->Announcements())) << "the window's design stays as it is";
}

// Both changes start from the values after start-up, 8 and 6 dB, and move one step. Comparing the
// whole vector also checks the order and that no further value event was raised.
TEST_F(ListingFollowTest, AChangedValueIsTold) {
  EventsInAnotherProcess client;
  SetFocus(form_->Control("UpDown1"));
  PressKey(form_->Control("UpDown1"), VK_UP);
  SendMessageA(form_->Handle(), WM_HSCROLL, SB_LINERIGHT,
               reinterpret_cast<LPARAM>(form_->Control("ScrollBar2")));
  std::vector<std::string> values;
  for (const AccessibleEvent& event : client.Events()) {
    if (event.event == "value") values.push_back(event.object.name + ": " + event.object.value);
  }
  EXPECT_EQ(values,
            (std::vector<std::string>{"Listing font size: 9", "High threshold in dB: 7 dB"}));
}

// Cells are given as column, then row. The new line takes row 1, so PD1JFB goes from {8, 2} to {8,
// 3}. The grid gets the focus before the client starts, so that first focus event is not counted
// and the one expected comes from the refresh.
TEST_F(ListingFollowTest, TheFocusFollowsTheDecodeOnlyWhenARefreshMovesIt) {
  Grid().Select({8, 2});
  SetFocus(form_->Control("NiceGrid1"));
  ASSERT_EQ(form_->ListingTable().Cell(8, 2), "PD1JFB");
  EventsInAnotherProcess client;
  NewLineComesIn(kCallsMe);  // the decode moves down a row
  form_->TickAt(33);
  StampRevall(work_dir_ / "revall.txt", std::chrono::hours(2));
  form_->TickAt(34);  // nothing new: the cell stays where it is
  std::vector<std::string> focus;
  for (const AccessibleEvent& event : client.Events()) {
    // The name alone would be the same in row 2 and row 3, so the top edge on the screen is added
    // to tell which row the event pointed at.
    if (event.event == "focus" && event.window == form_->Control("NiceGrid1")) {
      focus.push_back(event.object.name + " in row " + std::to_string(event.object.location.top));
    }
  }
  // CellRect is relative to the grid while the client reports screen positions. MapWindowPoints
  // with a null target converts to the screen, taking the RECT as its two corner points.
  RECT row3 = Grid().CellRect({8, 3});
  MapWindowPoints(form_->Control("NiceGrid1"), nullptr, reinterpret_cast<POINT*>(&row3), 2);
  EXPECT_EQ(focus, std::vector<std::string>{"PD1JFB, Call 1 in row " + std::to_string(row3.top)});
}

// Depth 2 reaches the rows and their cells. The limit of 12 must not be below the number of rows
// or columns, or the at() calls in the last loop would find no record.
TEST_F(ListingFollowTest, EachCellOfTheListingTellsWhatItsColoursMean) {
  const auto objects = ReadFromAnotherProcess(form_->Control("NiceGrid1"), 2, 12);
  const Listing& listing = form_->ListingTable();
  // These pin the sample data the paths below rely on. Paths count from 1 and cells from 0, so
  // Cell(8, 3) is "r4.c9" and Cell(5, 1) is "r2.c6", whose +7 lies above the high threshold of 6
  // dB.
  ASSERT_EQ(listing.RowCount(), 5);
  ASSERT_EQ(listing.Cell(8, 3), "CQ");
  ASSERT_EQ(listing.Cell(5, 1), "+7");
  struct Case {
    const char* path;
    const char* meaning;  // a part of the description
  };
  const Case cases[] = {{"r1.c1", "column header"},
                        {"r4.c9", "CQ"},
                        {"r4.c1", "CQ"},
                        {"r2.c6", "level at or above the high threshold"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_EQ(objects.count(c.path), 1u);
    EXPECT_NE(objects.at(c.path).description.find(c.meaning), std::string::npos)
        << objects.at(c.path).description;
  }
  // Beyond the four picked cases, each cell's description must equal what CellMeaning gives in
  // this process for the same listing and highlighting, header row included.
  for (int row = 0; row < listing.RowCount(); ++row) {
    for (int column = 0; column < Listing::kColumnCount; ++column) {
      const std::string path = "r" + std::to_string(row + 1) + ".c" + std::to_string(column + 1);
      SCOPED_TRACE(path);
      EXPECT_EQ(objects.at(path).description,
                CellMeaning(listing, column, row, form_->Highlighting()));
    }
  }
}

struct FollowCase {
  friend void PrintTo(const FollowCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  bool focused;
  ListingGrid::Cell before;
  ListingGrid::Cell after;  // the new line comes in as row 1
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the one from ListingFollowTest.
class ListingFollowCaseTest : public ListingFollowTest,
                              public ::testing::WithParamInterface<FollowCase> {};

// With the focus on the grid, {9, 2} becomes {9, 3} as its decode moves down. With the focus in
// Edit2, {9, 3} gives way to {0, 1}, the row of the new decode.
TEST_P(ListingFollowCaseTest, TheCurrentCellStaysOnItsDecodeOnlyWhileTheListingHasTheFocus) {
  const FollowCase& c = GetParam();
  Grid().Select(c.before);
  SetFocus(c.focused ? form_->Control("NiceGrid1") : form_->Control("Edit2"));
  // Taken before the refresh, because afterwards the same row number holds a different decode.
  const std::string decode_before = form_->ListingTable().Cell(1, c.before.row);
  NewLineComesIn(kCallsMe);
  // Proves that the new line really is in row 1; without it the rows expected below would mean
  // nothing.
  ASSERT_EQ(form_->ListingTable().Cell(8, 1), "TARVEK");
  EXPECT_EQ(Grid().Selected(), c.after);
  if (c.focused) {
    EXPECT_EQ(form_->ListingTable().Cell(1, c.after.row), decode_before);
  }
  // Together these say the current row is in view: TopRow <= row < TopRow + VisibleRows.
  EXPECT_LE(Grid().TopRow(), c.after.row);
  EXPECT_GT(Grid().TopRow() + Grid().VisibleRows(), c.after.row);
}

INSTANTIATE_TEST_SUITE_P(
    Rebuilds, ListingFollowCaseTest,
    ::testing::Values(FollowCase{"FocusedStaysOnItsDecode", true, {9, 2}, {9, 3}},
                      FollowCase{"FocusedOnTheLastRow", true, {4, 4}, {4, 5}},
                      FollowCase{"WithoutFocusTheTopIsShown", false, {9, 3}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
