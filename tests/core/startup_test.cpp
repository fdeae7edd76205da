// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "acquisition/file_services.h"
#include "acquisition/log_source.h"
#include "core/settings_values.h"
#include "core/version.h"
#include "core/window_design.h"
#include "program_fixture.h"

namespace merrowin::testing {
namespace {

using Calls = std::vector<std::string>;
using ProgramStartUpTest = ProgramTest;

// With nothing stored, each value shown comes from a default. The whole list of window calls is
// compared, so a step that is added, dropped or moved fails here even when the final state stays
// the same. A deliberate change to the order of the start-up has to be made in this list too.
TEST_F(ProgramStartUpTest, AnEmptyStoreRunsEveryStepInOrder) {
  const Calls expected = {
      "Caption=" + std::string(kDesignedCaption) + "  V" + GetVersionString(),
      "Shape1=idle",
      "ComboBox1=[Default]",
      // The low slider's design step, then the stored placement, given whole.
      "ScrollBar1=5",
      "Edit6=5",
      "Bounds=50,50 700x475",
      "ListingHeight=344",
      // The stored thresholds: the high one is already at its place.
      "ScrollBar1=-10",
      "Edit6=-10",
      "CheckBox1=off",
      "CheckBox3=on",
      "Edit1=TARVEK",
      "FontSize=8",
      // The first copy of the seeded log, the timer, the grid and the first rebuild.
      "Shape1=copying",
      "Edit4=6",
      "Edit3=100",
      "Shape1=idle",
      "StartTimer",
      "FontName=Courier New",
      "ColumnWidths=50,100,60,30,40,40,40,60,80,80,60",
      "BeginListingChange",
      "EndListingChange",
      "Edit5=6",
  };
  EXPECT_EQ(StartUp(), expected);
  EXPECT_EQ(program_.LowThreshold(), -10);
  EXPECT_EQ(program_.HighThreshold(), 6);
  // One row more than the 6 that Edit4 and Edit5 show, because row 0 holds the header texts.
  EXPECT_EQ(program_.ListingTable().RowCount(), 7);
  EXPECT_EQ(program_.ListingTable().RowAt(0), Listing::HeaderTexts());
  // Both sides are made canonical because two different spellings, for instance one through a
  // symbolic link, can name the same folder.
  EXPECT_EQ(std::filesystem::canonical(program_.State().work_dir),
            std::filesystem::canonical(work_dir_));
  for (const auto& path : {LogFile(), work_dir_ / "all.txt", work_dir_ / "revall.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
  }
}

// The second activation must make no window call at all; a repeated start-up would read the store
// again and overwrite what the user has changed since.
TEST_F(ProgramStartUpTest, OnlyTheFirstActivationStartsUp) {
  StartUp();
  EXPECT_EQ(StartUp(), Calls{});
}

// Three dots part the text into four fields, and any other character must be a digit. A suffix
// such as "-beta" would fail at its hyphen.
TEST_F(ProgramStartUpTest, TheVersionIsFourNumbers) {
  const std::string version = GetVersionString();
  int dots = 0;
  for (const char c : version) {
    if (c == '.') {
      ++dots;
    } else {
      EXPECT_TRUE(c >= '0' && c <= '9') << version;
    }
  }
  EXPECT_EQ(dots, 3) << version;
}

struct ThresholdCase {
  friend void PrintTo(const ThresholdCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  // Without a value the setting is left out of the store, which is a different case from a stored
  // text that cannot be read as a number.
  std::optional<std::string> low = std::nullopt;
  std::optional<std::string> high = std::nullopt;
  int slider1;
  int slider2;
  int edit6;  // what Edit6 shows last
};

class ProgramThresholdTest : public ProgramTest,
                             public ::testing::WithParamInterface<ThresholdCase> {};

// Each slider's handler writes Edit6 only when the slider moves, so Edit6 ends showing the high
// threshold when it differs from 6, else the low one.
TEST_P(ProgramThresholdTest, SlidersThresholdsAndEdit6FollowTheStartUpSteps) {
  const ThresholdCase& c = GetParam();
  if (c.low) Store(Setting::kLowThresh, *c.low);
  if (c.high) Store(Setting::kHighThresh, *c.high);
  std::string last_edit6;
  // Edit6 is written several times during a start-up, so each match replaces the one before and
  // the last one remains. "Edit6=" has six characters, hence substr(6) for the value.
  for (const std::string& call : StartUp()) {
    if (call.starts_with("Edit6=")) last_edit6 = call.substr(6);
  }
  EXPECT_EQ(window_.low_slider, c.slider1);
  EXPECT_EQ(window_.high_slider, c.slider2);
  // The program keeps its own thresholds beside the slider positions. Both must hold the same
  // clamped number, or the filter would work with a value other than the one on the screen.
  EXPECT_EQ(program_.LowThreshold(), c.slider1);
  EXPECT_EQ(program_.HighThreshold(), c.slider2);
  EXPECT_EQ(last_edit6, std::to_string(c.edit6));
}

// In "ClampedBelow" the stored -50 becomes -30 and -5 becomes 0. Both differ from the positions
// the sliders had, 5 and 6, so both handlers write Edit6 and the high one, coming last, leaves 0.
// In "NotWholeNumbers" the text "7dB" is refused as a whole rather than read as 7, so the default
// -10 applies.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramThresholdTest,
    ::testing::Values(
        ThresholdCase{.name = "Fresh", .slider1 = -10, .slider2 = 6, .edit6 = -10},
        // The design step puts the low slider at 5; a stored 5 does not move it again.
        ThresholdCase{.name = "LowFive", .low = "5", .slider1 = 5, .slider2 = 6, .edit6 = 5},
        ThresholdCase{.name = "HighTen",
                      .low = "-5",
                      .high = "10",
                      .slider1 = -5,
                      .slider2 = 10,
                      .edit6 = 10},
        ThresholdCase{.name = "HighAtItsDesignPosition",
                      .low = "-5",
                      .high = "6",
                      .slider1 = -5,
                      .slider2 = 6,
                      .edit6 = -5},
        ThresholdCase{
            .name = "ClampedAbove", .low = "100", .slider1 = 40, .slider2 = 6, .edit6 = 40},
        ThresholdCase{.name = "ClampedBelow",
                      .low = "-50",
                      .high = "-5",
                      .slider1 = -30,
                      .slider2 = 0,
                      .edit6 = 0},
        ThresholdCase{.name = "NotWholeNumbers",
                      .low = "7dB",
                      .high = "x",
                      .slider1 = -10,
                      .slider2 = 6,
                      .edit6 = -10}),
    [](const auto& info) { return std::string(info.param.name); });

struct CqCase {
  friend void PrintTo(const CqCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* cq;
  const char* call_active;
  const char* match;
  bool call_active_after;
  bool match_after;
};

class ProgramCqBoxTest : public ProgramTest, public ::testing::WithParamInterface<CqCase> {};

// The active boxes are restored before the CQ box, so a stored tick in them is in place for a
// moment. Ticking CQ then runs its rule, which clears both. With "1", "1", "1" stored, the window
// ends with CQ ticked alone.
TEST_P(ProgramCqBoxTest, ATickedCqBoxLeavesBothActiveBoxesUnticked) {
  const CqCase& c = GetParam();
  Store(Setting::kCqMatch, c.cq);
  Store(Setting::kCallActive, c.call_active);
  Store(Setting::kMatch, c.match);
  StartUp();
  EXPECT_EQ(window_.filter.cq_only, std::string(c.cq) == "1");
  EXPECT_EQ(window_.filter.own_call_active, c.call_active_after);
  EXPECT_EQ(window_.filter.search_active, c.match_after);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramCqBoxTest,
    ::testing::Values(CqCase{"CqWithBothActive", "1", "1", "1", false, false},
                      CqCase{"CqWithNeitherActive", "1", "0", "0", false, false},
                      CqCase{"CqWithOneActive", "1", "1", "0", false, false},
                      // Unticked CQ never moves: its rule does not run, the stored boxes stay.
                      CqCase{"NoCqOneActive", "0", "1", "0", true, false},
                      CqCase{"NoCqNeitherActive", "0", "0", "0", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct RigIndexCase {
  friend void PrintTo(const RigIndexCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;
  int selected;
};

class ProgramRigIndexTest : public ProgramTest,
                            public ::testing::WithParamInterface<RigIndexCase> {};

// The rigs.txt written here has three lines, so the valid indexes are 0 to 2. An index of 3 or a
// negative one is ignored and the first configuration stays selected, along with its default log
// folder.
TEST_P(ProgramRigIndexTest, TheIndexIsAppliedOnlyWithinTheList) {
  const auto rig_dir = root_ / "rig";
  std::filesystem::create_directories(rig_dir);
  const std::string folder = rig_dir.string() + kPathSeparator;
  // Both added configurations point to the same folder. The log folder therefore tells the default
  // from the others, while the selected index tells the two apart.
  WriteBytes(work_dir_ / "rigs.txt", "Default\r\nRig2," + folder + "\r\nRig3," + folder + "\r\n");
  Store(Setting::kRig, GetParam().stored);
  StartUp();
  EXPECT_EQ(window_.selected, GetParam().selected);
  EXPECT_EQ(program_.State().log_dir, GetParam().selected == 0 ? DefaultLogDir() : folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramRigIndexTest,
                         ::testing::Values(RigIndexCase{"Last", "2", 2},
                                           RigIndexCase{"PastTheEnd", "3", 0},
                                           RigIndexCase{"Negative", "-1", 0},
                                           RigIndexCase{"FarNegative", "-7", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stored texts that differ from every default (a rigs.txt of two lines assumed).
std::map<Setting, std::string> NonDefaultTexts(const std::filesystem::path& rig_folder) {
  return {
      {Setting::kLeft, "10"},      {Setting::kTop, "20"},
      {Setting::kWidth, "700"},    {Setting::kHeight, "500"},
      {Setting::kLowThresh, "12"}, {Setting::kHighThresh, "20"},
      {Setting::kAuto, "1"},       {Setting::kCallActive, "1"},
      {Setting::kMatch, "0"},      {Setting::kCqMatch, "0"},
      {Setting::kSize, "10"},      {Setting::kMycall, "K1ABC"},
      {Setting::kSearch, "W1,DL"}, {Setting::kDepth, "15"},
      {Setting::kCall1, "0"},      {Setting::kCall2, "0"},
      {Setting::kGrids, "0"},      {Setting::kToneF, "0"},
      {Setting::kDt, "1"},         {Setting::kFrq, "1"},
      {Setting::kTr, "1"},         {Setting::kMd, "1"},
      {Setting::kLvl, "1"},        {Setting::kDtVar, "1"},
      {Setting::kRig, "1"},        {Setting::kPellandraLocation, (rig_folder / "none").string()}};
}

// The window's state, field by field as the settings table names it.
SettingsValues WindowState(const FakeWindow& window) {
  // The search depth is not shown by the window, so it keeps the initial value of SettingsValues
  // here. That is why the comparison of the restored values has to leave it out.
  SettingsValues values;
  values.bounds = window.bounds;
  values.low_threshold = window.low_slider;
  values.high_threshold = window.high_slider;
  values.auto_refresh = window.auto_ticked;
  values.filter = window.filter;
  values.font_size = window.font_size;
  values.configuration = window.selected;
  return values;
}

// The text a value of `values` is stored as.
std::string TextOf(Setting setting, const SettingsValues& values) {
  // Writing all values to a store in memory and picking out one text lets settings of different
  // types be compared in the same way. A low threshold of 12, for example, comes back as "12". A
  // setting that was not written makes at() throw instead of comparing as empty.
  MemorySettingsStore store;
  WriteSettings(store, values);
  return store.Texts().at(std::string(RowOf(setting).name));
}

// The order in which the start-up restores the values.
const std::vector<Setting> kLoadOrder = {
    Setting::kLeft,      Setting::kTop,        Setting::kWidth, Setting::kHeight,
    Setting::kLowThresh, Setting::kHighThresh, Setting::kAuto,  Setting::kCallActive,
    Setting::kMatch,     Setting::kCqMatch,    Setting::kCall1, Setting::kCall2,
    Setting::kGrids,     Setting::kToneF,      Setting::kDt,    Setting::kFrq,
    Setting::kTr,        Setting::kMd,         Setting::kLvl,   Setting::kDtVar,
    Setting::kMycall,    Setting::kSearch,     Setting::kDepth, Setting::kSize,
    Setting::kRig};

class UnreadableValueTest : public ProgramTest, public ::testing::WithParamInterface<Setting> {};

// Every value before the unreadable one in the load order is in place, none after it; the
// error ends the start-up, and closing writes nothing back.
TEST_P(UnreadableValueTest, StopsTheRestoringAtThatValue) {
  const Setting bad = GetParam();
  const auto rig_dir = root_ / "rig";
  std::filesystem::create_directories(rig_dir);
  WriteBytes(work_dir_ / "rigs.txt", "Default\r\nRig2," + rig_dir.string() + "\r\n");
  const auto stored = NonDefaultTexts(rig_dir);
  for (const auto& [setting, text] : stored) Store(setting, text);
  // This has to follow the loop, which stores a readable text for the same setting and would
  // otherwise put it back.
  store_.PutOtherType(RowOf(bad).name);

  // The same texts go into a second store where all of them can be read. Reading the whole table
  // from it gives the state that an undisturbed start-up would reach.
  MemorySettingsStore read_back;
  for (const auto& [setting, text] : stored) read_back.Put(RowOf(setting).name, text);
  SettingsValues wanted;
  for (const SettingRow& row : SettingsTable()) ReadSetting(read_back, row.id, wanted);

  // The window as the start-up leaves it just before the restoring.
  SettingsValues before = WindowState(FakeWindow());
  // The low slider's design step puts it at 5 before anything is restored, so this is what remains
  // when the low threshold is not reached.
  before.low_threshold = 5;
  // The list of configurations is filled and its first entry selected before the stored values are
  // read.
  before.configuration = 0;

  StartUp();
  const SettingsValues state = WindowState(window_);
  bool restored = true;
  for (const Setting setting : kLoadOrder) {
    // The flag drops before the comparison, so the unreadable setting itself counts as not
    // restored. If kWidth is the bad one, kLeft and kTop must match the wanted values, and kWidth
    // and all that follow must match the window as it was.
    if (setting == bad) restored = false;
    if (setting == Setting::kDepth) continue;  // held by the program, not shown
    SCOPED_TRACE(RowOf(setting).name);
    EXPECT_EQ(TextOf(setting, state), TextOf(setting, restored ? wanted : before));
  }
  // Comparing the whole set shows that the one message names the bad setting and that no other box
  // is open beside it.
  EXPECT_EQ(window_.open_boxes,
            std::set<std::string>{"Invalid data type for '" + std::string(RowOf(bad).name) + "'"});
  EXPECT_FALSE(window_.timer_running);

  program_.Close();
  // After an incomplete restoring the window shows a mixture of stored and default values. Saving
  // that would destroy good settings behind the unreadable one.
  EXPECT_TRUE(store_.Writes().empty());
}

// Each entry of the load order becomes a test of its own, named by the settings table. GoogleTest
// accepts just letters, digits and underscores in such names, so a setting with any other
// character in its name would need converting here.
INSTANTIATE_TEST_SUITE_P(LoadOrder, UnreadableValueTest, ::testing::ValuesIn(kLoadOrder),
                         [](const auto& info) { return std::string(RowOf(info.param).name); });

// This location is read at an earlier stage than the values of the load order. The error box is
// therefore the last call, and the list of configurations is still empty.
TEST_F(ProgramStartUpTest, AnUnreadableCompanionValueStopsTheStartUpBeforeTheConfigurations) {
  store_.PutOtherType(RowOf(Setting::kPellandraLocation).name);
  const Calls calls = StartUp();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "ErrorBox=Invalid data type for 'PellandraLocation'");
  EXPECT_TRUE(window_.configurations.empty());
}

struct KnownCallsCase {
  friend void PrintTo(const KnownCallsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string lines;
  bool trailing_separator = false;
  // Without a number, the start-up must not write the indicator at all; showing 0 would be a
  // failure.
  std::optional<std::size_t> shown = std::nullopt;
};

class ProgramKnownCallsTest : public ProgramTest,
                              public ::testing::WithParamInterface<KnownCallsCase> {};

// The stored location and the file's name are joined as plain text. Whether it ends in a separator
// thus decides if the file in the folder is found.
TEST_P(ProgramKnownCallsTest, TheIndicatorShowsTheDistinctLines) {
  const KnownCallsCase& c = GetParam();
  const auto logbook = root_ / "logbook";
  std::filesystem::create_directories(logbook);
  WriteBytes(logbook / "calls_in_log.txt", c.lines);
  Store(Setting::kPellandraLocation,
        logbook.string() + (c.trailing_separator ? std::string(1, kPathSeparator) : ""));
  const Calls calls = StartUp();
  const auto shown = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
    return call.starts_with("Label7=");
  });
  if (c.shown) {
    // An assertion that ends the test is needed here, because the next line dereferences the
    // iterator.
    ASSERT_NE(shown, calls.end());
    EXPECT_EQ(*shown, "Label7=" + std::to_string(*c.shown));
    // Right after the caption and the indicator, before the configurations.
    EXPECT_EQ(shown - calls.begin(), 2);
  } else {
    EXPECT_EQ(shown, calls.end());
  }
  // Where the indicator stays untouched, the set of known calls must be empty as well, so the
  // screen and the program's own data agree.
  EXPECT_EQ(program_.KnownCalls().size(), c.shown.value_or(0));
}

// In "CaseDuplicates" the lines K1ABC and k1abc count as one call, so three lines give 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramKnownCallsTest,
    ::testing::Values(KnownCallsCase{.name = "CaseDuplicates",
                                     .lines = "K1ABC\r\nW1AW\r\nk1abc\r\n",
                                     .trailing_separator = true,
                                     .shown = 2},
                      KnownCallsCase{.name = "EmptyFile", .lines = "", .trailing_separator = true},
                      // Without the separator the file's name joins the folder's last name.
                      KnownCallsCase{.name = "NoTrailingSeparator", .lines = "K1ABC\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ScreenChangeCase {
  friend void PrintTo(const ScreenChangeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* left;
  Calls placements;  // the Bounds calls of the start-up
  const char* saved_left;
};

class ScreenChangeTest : public ProgramTest,
                         public ::testing::WithParamInterface<ScreenChangeCase> {};

// The stored placement is read whole; a placement that no screen shows is moved onto one before
// the window gets it, and the placement saved is the one shown.
TEST_P(ScreenChangeTest, APlacementNoScreenShowsIsMovedOntoTheNearestAndSavedAsShown) {
  window_.screens = {{.left = 0, .top = 0, .width = 1920, .height = 1040}};
  Store(Setting::kLeft, GetParam().left);
  Store(Setting::kTop, "100");
  Calls placements;
  for (const std::string& call : StartUp()) {
    if (call.starts_with("Bounds=")) placements.push_back(call);
  }
  // The full list is compared, not just the last entry, so the window must not be given the stored
  // placement first and the corrected one afterwards.
  EXPECT_EQ(placements, GetParam().placements);
  program_.Close();
  EXPECT_EQ(Stored(Setting::kLeft), GetParam().saved_left);
  EXPECT_EQ(Stored(Setting::kTop), "100");
}

// The window is 700 wide and the screen 1920, so the furthest left edge that shows it whole is
// 1920 - 700 = 1220. At -600 its right edge is at 100, which still leaves a part on the screen, so
// that placement is kept as stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenChangeTest,
    ::testing::Values(
        ScreenChangeCase{"Visible", "-600", {"Bounds=-600,100 700x475"}, "-600"},
        ScreenChangeCase{"MostNegative", "-2147483648", {"Bounds=0,100 700x475"}, "0"},
        ScreenChangeCase{"MostPositive", "2147483647", {"Bounds=1220,100 700x475"}, "1220"},
        ScreenChangeCase{"ScreenGone", "2500", {"Bounds=1220,100 700x475"}, "1220"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ExtremeCase {
  friend void PrintTo(const ExtremeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* stored;      // the text of the placement's four values and the font size
  const char* shown;       // the placement shown, and saved, on a 1920x1040 screen
  const char* unscreened;  // the placement shown when the desktop reports no screen
  int larger;              // the font size after the "larger" arrow
  int smaller;             // after the "smaller" arrow
};

class ExtremeSettingsTest : public ProgramTest, public ::testing::WithParamInterface<ExtremeCase> {
 protected:
  // The Bounds calls of a start-up with `text` stored in the placement and the font size.
  Calls Placements(const char* text) {
    for (const Setting setting :
         {Setting::kLeft, Setting::kTop, Setting::kWidth, Setting::kHeight, Setting::kSize}) {
      // One text serves all five settings, so the extremes meet in the same run. Position and size
      // are then both at their limit, which is where adding them as int would overflow.
      Store(setting, text);
    }
    Calls placements;
    for (const std::string& call : StartUp()) {
      if (call.starts_with("Bounds=")) placements.push_back(call);
    }
    return placements;
  }
};

// The fake window fails on any placement out of reach. The size is shown as stored, the arrows
// bring it within 7 to 11 from either end of int, and the values saved are those shown.
TEST_P(ExtremeSettingsTest, NoValueOverflowsAndTheWindowGetsOnlyWhatItCanShow) {
  const ExtremeCase& c = GetParam();
  window_.screens = {{.left = 0, .top = 0, .width = 1920, .height = 1040}};
  EXPECT_EQ(Placements(c.stored), Calls{std::string("Bounds=") + c.shown});
  // A text beyond the range of int gives no value, so the designed font size is expected in its
  // place.
  const auto parsed = ParseWholeNumber(c.stored);
  EXPECT_EQ(window_.font_size, parsed.value_or(kDesignedFontSize));

  const int stored_size = window_.font_size;
  program_.StepFontSize(FontStep::kLarger);
  EXPECT_EQ(window_.font_size, c.larger);
  // The stored size is put back so that the second arrow also starts from the extreme and not from
  // the result of the first.
  window_.font_size = stored_size;
  program_.StepFontSize(FontStep::kSmaller);
  EXPECT_EQ(window_.font_size, c.smaller);

  program_.Close();
  // The four stored texts are joined in the form of the Bounds call, for example "1220,0
  // 700x1040", so the saved placement can be compared with the one shown.
  EXPECT_EQ(Stored(Setting::kLeft) + "," + Stored(Setting::kTop) + " " + Stored(Setting::kWidth) +
                "x" + Stored(Setting::kHeight),
            c.shown);
  // The "smaller" arrow was the last to act, so its result is the size that must be saved.
  EXPECT_EQ(Stored(Setting::kSize), std::to_string(c.smaller));
}

TEST_P(ExtremeSettingsTest, WithoutScreensThePlacementIsStillWithinReach) {
  EXPECT_EQ(Placements(GetParam().stored), Calls{std::string("Bounds=") + GetParam().unscreened});
}

// For "IntMax" the height is cut to the screen's 1040, which leaves 0 as the top, and the left
// edge becomes 1920 - 700 = 1220. The width stays 700 whatever is stored, and the height does not
// go below 250. Without a screen there is nothing to fit to, so position and height stop at
// 16777216. "Negative" keeps -5,-5 because most of the window is still visible there.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtremeSettingsTest,
    ::testing::Values(
        ExtremeCase{"IntMax", "2147483647", "1220,0 700x1040", "16777216,16777216 700x16777216", 11,
                    11},
        ExtremeCase{"IntMin", "-2147483648", "0,0 700x250", "-16777216,-16777216 700x250", 7, 7},
        // Beyond int: no whole number of the store, so the defaults.
        ExtremeCase{"TwoToThe31", "2147483648", "50,50 700x475", "50,50 700x475", 9, 7},
        ExtremeCase{"MinusTwoToThe31Less1", "-2147483649", "50,50 700x475", "50,50 700x475", 9, 7},
        ExtremeCase{"Zero", "0", "0,0 700x250", "0,0 700x250", 7, 7},
        ExtremeCase{"Negative", "-5", "-5,-5 700x250", "-5,-5 700x250", 7, 7}),
    [](const auto& info) { return std::string(info.param.name); });

using ProgramShutDownTest = ProgramTest;

TEST_F(ProgramShutDownTest, StopsTheTimerThenWritesEveryValueInTheTablesOrder) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  // The test plays the user: the program is told of the move and the fake slider is set to the
  // same position, so both agree on 20 when the values are collected.
  program_.SliderMoved(Threshold::kHigh, 20);
  window_.high_slider = 20;
  window_.filter.own_call = "ZL1ABC";
  // Index 4 is the selector that is stored as kLvl, which is checked after closing.
  window_.filter.selectors[4] = true;
  window_.auto_ticked = true;
  window_.font_size = 9;
  window_.SetBounds({.left = 30, .top = 40, .width = 700, .height = 600});
  // The calls made so far are dropped, so the list compared below holds just those of closing.
  window_.calls.clear();

  program_.Close();
  EXPECT_EQ(window_.TakeCalls(), Calls{"StopTimer"});
  EXPECT_FALSE(window_.timer_running);
  EXPECT_TRUE(program_.State().records.empty());
  std::vector<std::string> names;
  // The first kOwnSettingCount rows of the table are the ones the program writes. Comparing names
  // in sequence checks both that none is missing and that the order is the table's.
  for (std::size_t i = 0; i < kOwnSettingCount; ++i) names.emplace_back(SettingsTable()[i].name);
  EXPECT_EQ(store_.Writes(), names);
  // One flush after all the writes is expected, not one for each value.
  EXPECT_EQ(store_.Flushes(), 1);
  EXPECT_EQ(Stored(Setting::kHighThresh), "20");
  EXPECT_EQ(Stored(Setting::kMycall), "ZL1ABC");
  EXPECT_EQ(Stored(Setting::kLvl), "1");
  EXPECT_EQ(Stored(Setting::kAuto), "1");
  EXPECT_EQ(Stored(Setting::kSize), "9");
  EXPECT_EQ(Stored(Setting::kLeft), "30");
  EXPECT_EQ(Stored(Setting::kHeight), "600");
  // The percentage the start-up's copy searched: 4 lines, all of them.
  EXPECT_EQ(Stored(Setting::kDepth), "100");
  EXPECT_EQ(Stored(Setting::kRig), "0");
}

// Letting go of a large log's lines takes time: the settings are in the store before.
TEST_F(ProgramShutDownTest, TheSettingsAreWrittenBeforeTheLinesAreLetGo) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  ASSERT_FALSE(program_.State().records.empty());
  // It stays without a value if the flush does not happen, so the comparison with 4 would fail in
  // that case too.
  std::optional<std::size_t> lines_at_flush;
  // The callback runs inside Close, at the moment of the flush, and counts the records still held
  // then.
  store_.OnFlush([&] { lines_at_flush = program_.State().records.size(); });
  program_.Close();
  EXPECT_EQ(lines_at_flush, 4u);
  EXPECT_TRUE(program_.State().records.empty());
}

// A failed flush must not cut the closing short: the timer is stopped first, the failure is shown
// in a box, and the records are let go all the same.
TEST_F(ProgramShutDownTest, AStoreThatCannotBeWrittenIsReported) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  store_.FailFlush();
  program_.Close();
  EXPECT_TRUE(program_.State().records.empty());
  EXPECT_EQ(window_.TakeCalls(),
            (Calls{"StopTimer", "ErrorBox=Failed to write the settings to \"memory\""}));
  EXPECT_EQ(window_.box_titles, std::vector<std::string>{kApplicationTitle});
}

TEST_F(ProgramShutDownTest, AStartUpThatFailedBeforeTheSettingsLeavesTheStoreAlone) {
  Store(Setting::kMycall, "KEEP");
  // kLeft comes first in the load order, so the restoring fails before any value is in place.
  store_.PutOtherType(RowOf(Setting::kLeft).name);
  StartUp();
  program_.Close();
  EXPECT_TRUE(store_.Writes().empty());
  EXPECT_EQ(Stored(Setting::kMycall), "KEEP");
}

TEST_F(ProgramShutDownTest, AStartUpThatFailedAfterTheSettingsStillWritesThem) {
  // With the folder gone, the first copy of the log fails. That step comes after the restoring, so
  // the settings are already complete when the error ends the start-up.
  std::filesystem::remove_all(wsjtx_dir_);
  const Calls calls = StartUp();
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.back().starts_with("ErrorBox=Cannot create file \"")) << calls.back();
  EXPECT_FALSE(window_.timer_running);
  program_.Close();
  // What decides about saving is whether the restoring was completed, not whether the start-up was
  // or the timer ran.
  EXPECT_EQ(store_.Writes().size(), kOwnSettingCount);
}

}  // namespace
}  // namespace merrowin::testing
