// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window wired to the program: start-up, settings through the registry, the snapshot and
// Timer1's ticks, read back from the live window.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "core/placement.h"
#include "core/settings_table.h"
#include "core/version.h"
#include "core/window_design.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "records/colour.h"
#include "win/rectangle_shape.h"
#include "win/window_support.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

using ProgramTest = FormTest;

// Gives the name a setting is stored under, taken from the settings table, so the tests need not
// spell it out.
std::string Name(Setting setting) { return std::string(RowOf(setting).name); }

// Pairs each box with its state so that a mismatch names the box. The expected lists must keep
// this order, which goes from CheckBox3 straight to CheckBox5.
std::vector<std::string> CheckBoxStates(const TForm1& form) {
  std::vector<std::string> states;
  for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox5", "CheckBox6",
                           "CheckBox7", "CheckBox8", "CheckBox9", "CheckBox10", "CheckBox11",
                           "CheckBox12", "CheckBox13", "CheckBox14", "CheckBox15"}) {
    states.push_back(std::string(name) + (form.Ticked(form.Control(name)) ? "=on" : "=off"));
  }
  return states;
}

// Nothing is stored beforehand, so each value read from the window here comes from the program's
// defaults or from the placeholder lines.
TEST_F(ProgramTest, AnEmptyKeyGivesTheDefaultsSeedsTheFilesAndFillsTheListing) {
  auto form = StartForm();
  EXPECT_EQ(form->Caption(), std::string(kDesignedCaption) + "  V" + GetVersionString());
  EXPECT_EQ(Text(*form, "Edit1"), "TARVEK");
  EXPECT_EQ(Text(*form, "Edit2"), "*");
  EXPECT_EQ(CheckBoxStates(*form),
            (std::vector<std::string>{
                "CheckBox1=off", "CheckBox2=off", "CheckBox3=on", "CheckBox5=off", "CheckBox6=on",
                "CheckBox7=on", "CheckBox8=on", "CheckBox9=on", "CheckBox10=off", "CheckBox11=off",
                "CheckBox12=off", "CheckBox13=off", "CheckBox14=off", "CheckBox15=off"}));
  // The slider's thumb and the threshold held by the form are read separately, since one could be
  // restored without the other.
  EXPECT_EQ(form->SliderPosition(Threshold::kLow), -10);
  EXPECT_EQ(form->SliderPosition(Threshold::kHigh), 6);
  EXPECT_EQ(form->LowThreshold(), -10);
  EXPECT_EQ(form->HighThreshold(), 6);
  EXPECT_EQ(Text(*form, "Edit6"), "-10");
  EXPECT_EQ(form->ChosenConfiguration().name, "Default");
  EXPECT_EQ(form->ChosenConfiguration().index, 0);
  EXPECT_EQ(form->State().log_dir, DefaultLogDir());

  // The WSJT-X folder held no log: the log and both working files got the placeholder lines.
  for (const auto& path :
       {LogPath(form->State()), work_dir_ / "all.txt", work_dir_ / "revall.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
  const Listing& listing = form->ListingTable();
  // The header and the six placeholder lines. The assertion stops the test here if rows are
  // missing, before the cells of the last row are read.
  ASSERT_EQ(listing.RowCount(), 7);
  EXPECT_EQ(listing.RowAt(0), Listing::HeaderTexts());
  // Cell counts rows from 1 while RowAt counts from 0, so row 7 is the last of the seven.
  EXPECT_EQ(listing.Cell(7, 1), "1239");
  EXPECT_EQ(listing.Cell(7, 6), "1234");
  EXPECT_EQ(Text(*form, "Edit5"), "6");
  EXPECT_TRUE(form->TimerRunning());
  EXPECT_EQ(form->Grid().FontName(), kListingFontName);
  EXPECT_EQ(form->Grid().FontSize(), kDesignedFontSize);
  EXPECT_EQ(form->Grid().ColumnWidths(), kColumnWidths);
  EXPECT_FALSE(IsWindowVisible(form->Control("Shape2")));
  EXPECT_EQ(ShapeFill(form->Control("Shape1")), ActivityColour(Activity::kIdle));
  // The stored placement's defaults, not the designed place.
  EXPECT_EQ(form->Bounds(), (WindowBounds{.left = 50, .top = 50, .width = 700, .height = 475}));
  const RECT grid = PlaceInParent(form->Control("NiceGrid1"));
  // The listing follows the window's height less 131: at a height of 475 it is 344 high.
  EXPECT_EQ(grid.bottom - grid.top, 475 - 131);
  EXPECT_TRUE(form->Errors().Empty());
  CloseForm(*form);
}

// The first form lives in an inner block and is gone before the second start, so the second can
// know the changed values only from what closing stored.
TEST_F(ProgramTest, ClosingWritesEveryValueAndASecondStartRestoresThem) {
  {
    auto form = StartForm();
    // A scroll bar reports to its parent, with its own handle in the last parameter, so the test
    // sends the form what a user's drag would cause. SB_RIGHT goes to the end of the range, from
    // -10 to 40.
    SendMessageA(form->Handle(), WM_HSCROLL, SB_RIGHT,
                 reinterpret_cast<LPARAM>(form->Control("ScrollBar1")));
    // Three single steps to the right take the high threshold from its default 6 to 9.
    for (int i = 0; i < 3; ++i) {
      SendMessageA(form->Handle(), WM_HSCROLL, SB_LINERIGHT,
                   reinterpret_cast<LPARAM>(form->Control("ScrollBar2")));
    }
    // The four ticks reverse the defaults in both directions, so a box that was not saved would
    // come back in its old state.
    Tick(*form, "CheckBox1", true);
    Tick(*form, "CheckBox3", false);
    Tick(*form, "CheckBox6", false);
    Tick(*form, "CheckBox14", true);
    SetText(*form, "Edit1", "ZL1ABC");
    SetText(*form, "Edit2", "CQ, DX,K1");
    form->SetBounds({.left = 40, .top = 30, .width = 700, .height = 600});
    CloseForm(*form);
  }
  EXPECT_EQ(StoredCount(), static_cast<int>(kOwnSettingCount));
  struct Case {
    Setting setting;
    const char* text;
  };
  // Every value is compared as text: thresholds and placement in decimal, ticks as 1 or 0, and the
  // search text with its comma and space kept as typed.
  for (const Case& c :
       {Case{Setting::kLowThresh, "40"}, Case{Setting::kHighThresh, "9"}, Case{Setting::kAuto, "1"},
        Case{Setting::kMatch, "0"}, Case{Setting::kCall1, "0"}, Case{Setting::kLvl, "1"},
        Case{Setting::kMycall, "ZL1ABC"}, Case{Setting::kSearch, "CQ, DX,K1"},
        Case{Setting::kLeft, "40"}, Case{Setting::kTop, "30"}, Case{Setting::kHeight, "600"},
        Case{Setting::kRig, "0"}}) {
    SCOPED_TRACE(Name(c.setting));
    EXPECT_EQ(Stored(Name(c.setting)), c.text);
  }

  auto form = StartForm();
  EXPECT_EQ(form->LowThreshold(), 40);
  EXPECT_EQ(form->HighThreshold(), 9);
  EXPECT_EQ(CheckBoxStates(*form),
            (std::vector<std::string>{
                "CheckBox1=on", "CheckBox2=off", "CheckBox3=off", "CheckBox5=off", "CheckBox6=off",
                "CheckBox7=on", "CheckBox8=on", "CheckBox9=on", "CheckBox10=off", "CheckBox11=off",
                "CheckBox12=off", "CheckBox13=off", "CheckBox14=on", "CheckBox15=off"}));
  EXPECT_EQ(Text(*form, "Edit1"), "ZL1ABC");
  EXPECT_EQ(Text(*form, "Edit2"), "CQ, DX,K1");
  EXPECT_EQ(form->Bounds(), (WindowBounds{.left = 40, .top = 30, .width = 700, .height = 600}));
  CloseForm(*form);
}

// A placement stored while another monitor was attached comes back on this screen.
TEST_F(ProgramTest, AStoredPlacementOffEveryScreenComesBackOntoTheScreen) {
  // The position is stored before the start, because the form reads its placement while starting.
  // The width and height are left to their defaults.
  PutText(Name(Setting::kLeft), "5000");
  PutText(Name(Setting::kTop), "4000");
  auto form = StartForm();
  const std::vector<WindowBounds> areas = form->ScreenAreas();
  ASSERT_FALSE(areas.empty());
  RECT work_area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work_area, 0);
  // SPI_GETWORKAREA describes the primary monitor, so the first area must be that one. Windows
  // reports it in pixels, hence the conversion to design units at the window's own resolution.
  EXPECT_EQ(areas.front(), ToDesignBounds(work_area, WindowDpi(form->Handle())));
  const WindowBounds placed = form->Bounds();
  EXPECT_EQ(placed.width, 700);
  // Together these four comparisons require the whole window to lie within the first area, not
  // just its corner.
  EXPECT_GE(placed.left, areas.front().left);
  EXPECT_GE(placed.top, areas.front().top);
  EXPECT_LE(placed.left + placed.width, areas.front().left + areas.front().width);
  EXPECT_LE(placed.top + placed.height, areas.front().top + areas.front().height);
  CloseForm(*form);
}

struct ExtremeCase {
  friend void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;  // the text of the placement's four values and the font size
  int larger;          // the font size after the "larger" arrow
  int smaller;         // after the "smaller" arrow
};

// Holds no form, because the extreme values have to be stored before one is started.
class ExtremeSettingsTest : public FormTest, public ::testing::WithParamInterface<ExtremeCase> {};

// Stored numbers at the ends of int and beyond: the window gets the placement the core's rule
// gives, the font is as stored until an arrow brings it within 7 to 11, and closing saves what
// was shown.
TEST_P(ExtremeSettingsTest, NoStoredNumberOverflows) {
  const ExtremeCase& c = GetParam();
  // Each direction starts a new form, and the loop below stores the extreme text again because
  // closing the previous form replaced it with what was shown.
  for (const bool larger : {true, false}) {
    SCOPED_TRACE(larger ? "larger" : "smaller");
    // The same text also goes through the core's own ReadSetting from a store in memory, so the
    // expected values follow the rule for reading numbers and are not repeated in the test.
    MemorySettingsStore read_back;
    SettingsValues values;
    for (const Setting setting :
         {Setting::kLeft, Setting::kTop, Setting::kWidth, Setting::kHeight, Setting::kSize}) {
      PutText(Name(setting), c.stored);
      read_back.Put(RowOf(setting).name, c.stored);
      ReadSetting(read_back, setting, values);
    }
    auto form = StartForm();
    // The expected placement depends on the monitors of the machine, so it is worked out from the
    // areas the form reports and is not a fixed number.
    const WindowBounds shown = ShownPlacement(values.bounds, form->ScreenAreas());
    EXPECT_EQ(form->Bounds(), shown);
    EXPECT_EQ(form->Grid().FontSize(), values.font_size);
    const HWND arrows = form->Control("UpDown1");
    RECT area{};
    GetClientRect(arrows, &area);
    // The arrows stand one above the other, so a click a quarter of the way down hits the upper
    // one and three quarters down the lower one.
    Click(arrows, area.right / 2, larger ? area.bottom / 4 : area.bottom * 3 / 4);
    const int stepped = larger ? c.larger : c.smaller;
    EXPECT_EQ(form->Grid().FontSize(), stepped);
    CloseForm(*form);
    // Closing must store the placement as shown, which for an extreme position differs from the
    // text that was put in.
    EXPECT_EQ(Stored(Name(Setting::kLeft)), std::to_string(shown.left));
    EXPECT_EQ(Stored(Name(Setting::kTop)), std::to_string(shown.top));
    EXPECT_EQ(Stored(Name(Setting::kHeight)), std::to_string(shown.height));
    EXPECT_EQ(Stored(Name(Setting::kSize)), std::to_string(stepped));
  }
}

// A number that fits in int is stepped and then held within 7 to 11: 0 becomes 1 or -1 and ends at
// 7 both ways, and the largest int ends at 11 even when stepped down. Text beyond int leaves the
// default size 8, so the arrows give 9 and 7.
INSTANTIATE_TEST_SUITE_P(Cases, ExtremeSettingsTest,
                         ::testing::Values(ExtremeCase{"IntMax", "2147483647", 11, 11},
                                           ExtremeCase{"IntMin", "-2147483648", 7, 7},
                                           ExtremeCase{"TwoToThe31", "2147483648", 9, 7},
                                           ExtremeCase{"MinusTwoToThe31Less1", "-2147483649", 9, 7},
                                           ExtremeCase{"Zero", "0", 7, 7},
                                           ExtremeCase{"Negative", "-5", 7, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, AValueOfTheWrongTypeStopsTheStartUpThereWithItsError) {
  struct Case {
    Setting setting;
    // A threshold of 12 shows that the stored low threshold had been restored before the error; 5
    // is what the form holds when the start-up stops earlier, at kLeft.
    int low_threshold;  // where the restoring had got to
  };
  for (const Case& c :
       {Case{Setting::kLeft, 5}, Case{Setting::kHighThresh, 12}, Case{Setting::kMycall, 12}}) {
    SCOPED_TRACE(Name(c.setting));
    PutText(Name(Setting::kLowThresh), "12");
    // Stores a number where the program expects text. It is written after the low threshold so
    // that only the setting under test has the wrong type.
    PutNumber(Name(c.setting), 7);
    auto form = StartForm();
    const auto boxes = form->Errors().OpenBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(form->ErrorBoxOpen("Invalid data type for '" + Name(c.setting) + "'"));
    EXPECT_EQ(form->LowThreshold(), c.low_threshold);
    // The start-up ended at the error, before it reached the point where the timer is started.
    EXPECT_FALSE(form->TimerRunning());
    form->Errors().CloseAll();
    CloseForm(*form);
    // Removes the key so that the next round starts without the wrongly typed value, which could
    // otherwise stop it at the earlier setting.
    RegDeleteTreeA(HKEY_CURRENT_USER, subkey_.c_str());
  }
}

TEST_F(ProgramTest, TheSnapshotButtonWritesEveryRowWithCrLfAfterEachLine) {
  auto form = StartForm();  // no WSJT-X log yet: the placeholder lines are listed
  Press(*form, "Button4");
  ASSERT_TRUE(form->Errors().Empty());
  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::directory_iterator(work_dir_)) {
    if (entry.path().extension() == ".csv") written.push_back(entry.path());
  }
  ASSERT_EQ(written.size(), 1u);
  const std::string name = written.front().filename().string();
  // The file's name is made of digits that vary between runs, so only its form is checked: eight
  // digits, an underscore, six digits and the extension.
  EXPECT_TRUE(std::regex_match(name, std::regex(R"(\d{8}_\d{6}\.csv)"))) << name;
  // Compared byte for byte, so a missing carriage return or an absent line end after the last row
  // would show.
  EXPECT_EQ(ReadBytes(written.front()), PlaceholderSnapshot());
  CloseForm(*form);
}

// Gives revall.txt a file time of its own, as a copy made at another moment would.
TEST_F(ProgramTest, TheTicksFollowAGrowingLog) {
  struct Case {
    bool auto_ticked;
    int rows_after_reload;  // header included
  };
  // Both rounds load the same four decodes. With Auto the listing grows to the header and four
  // rows; without it the listing keeps the header and the first two, although the records are
  // loaded.
  for (const Case& c : {Case{true, 5}, Case{false, 3}}) {
    SCOPED_TRACE(c.auto_ticked ? "Auto" : "without Auto");
    const auto decodes = SampleDecodes();
    // Rewrites the log with two lines and removes both working files, so the second round does not
    // start from the four lines the first one left.
    WriteLines(LogFile(), {decodes[0], decodes[1]});
    std::filesystem::remove(work_dir_ / "all.txt");
    std::filesystem::remove(work_dir_ / "revall.txt");
    auto form = StartForm();
    Tick(*form, "CheckBox1", c.auto_ticked);
    const auto revall = work_dir_ / "revall.txt";
    ASSERT_EQ(form->ListingTable().RowCount(), 3);

    StampRevall(revall, std::chrono::hours(1));
    form->TickAt(4);
    // Confirms that no copy counts as done yet, so the true seen after second 18 must come from
    // the ticks in between.
    EXPECT_FALSE(form->State().copy_done);
    AppendLines(LogFile(), {decodes[2], decodes[3]});
    // Runs the seconds one at a time, as the timer would, and Label6 then shows the last one.
    for (int second = 5; second <= 17; ++second) form->TickAt(second);
    EXPECT_EQ(Text(*form, "Label6"), "17");
    form->TickAt(18);
    EXPECT_TRUE(form->State().copy_done);
    EXPECT_EQ(Text(*form, "Edit4"), "4");
    // The log already has four lines, yet two records are held: the copy at second 18 does not
    // load anything, and the reading follows at 19.
    EXPECT_EQ(form->State().records.size(), 2u);

    // Moves the file time on from the first stamp, so that the file read at second 19 does not
    // carry the time it had at the start of the round.
    StampRevall(revall, std::chrono::hours(2));
    form->TickAt(19);
    EXPECT_EQ(Text(*form, "Label6"), "19");
    EXPECT_EQ(form->State().records.size(), 4u);
    EXPECT_EQ(form->ListingTable().RowCount(), c.rows_after_reload);
    // The indicator has to be back at its idle colour once the reload is over.
    EXPECT_EQ(ShapeFill(form->Control("Shape1")), ActivityColour(Activity::kIdle));
    EXPECT_TRUE(form->Errors().Empty());
    CloseForm(*form);
  }
}

}  // namespace
}  // namespace merrowin::testing
