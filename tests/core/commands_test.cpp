// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "core/snapshot.h"
#include "program_fixture.h"

namespace merrowin::testing {
namespace {

using Calls = std::vector<std::string>;
using ProgramCommandsTest = ProgramTest;

// Drives the program through the methods that stand for the operator's actions and the timer's
// ticks, and checks what it does to the fake window, its listing and its files. A test sets the
// fake window's fields directly, calls the program, then compares the recorded calls, in order,
// with strings such as "Edit6=12". Taking the calls empties the record, so each check sees only
// what came since the last one. Tests that need decodes write the sample log before StartUp, which
// also leaves no start-up calls behind.
struct FontCase {
  friend void PrintTo(const FontCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  int size;
  FontStep step;
  int expected;
};

// ProgramTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class FontStepTest : public ProgramTest, public ::testing::WithParamInterface<FontCase> {};

// The result is as if the step came first and the limits after it: 20 made smaller is 19, which is
// cut to 11. Limiting first would give 11 and then 10. In the same way 3 made larger ends at 7,
// not 8.
TEST_P(FontStepTest, OnePressStepsAndKeepsTheSizeWithin7And11) {
  window_.font_size = GetParam().size;
  program_.StepFontSize(GetParam().step);
  EXPECT_EQ(window_.TakeCalls(), Calls{"FontSize=" + std::to_string(GetParam().expected)});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FontStepTest,
    ::testing::Values(FontCase{"DefaultSmaller", 8, FontStep::kSmaller, 7},
                      FontCase{"DefaultLarger", 8, FontStep::kLarger, 9},
                      FontCase{"TopLarger", 11, FontStep::kLarger, 11},
                      FontCase{"BottomSmaller", 7, FontStep::kSmaller, 7},
                      // A stored size outside the limits goes to the nearer one.
                      FontCase{"TwentySmaller", 20, FontStep::kSmaller, 11},
                      FontCase{"TwentyLarger", 20, FontStep::kLarger, 11},
                      FontCase{"ThreeLarger", 3, FontStep::kLarger, 7},
                      FontCase{"ThreeSmaller", 3, FontStep::kSmaller, 7},
                      // Either end of int, as a stored size may be: no overflow.
                      FontCase{"IntMaxLarger", INT_MAX, FontStep::kLarger, 11},
                      FontCase{"IntMaxSmaller", INT_MAX, FontStep::kSmaller, 11},
                      FontCase{"IntMinLarger", INT_MIN, FontStep::kLarger, 7},
                      FontCase{"IntMinSmaller", INT_MIN, FontStep::kSmaller, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Both sliders write to the same Edit6, which therefore shows the one moved last, while the two
// thresholds are kept apart.
TEST_F(ProgramCommandsTest, EachSliderShowsItsPositionInEdit6AndSetsItsThreshold) {
  program_.SliderMoved(Threshold::kLow, 12);
  program_.SliderMoved(Threshold::kHigh, 30);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(window_.TakeCalls(), (Calls{"Edit6=12", "Edit6=30"}));
  EXPECT_EQ(program_.LowThreshold(), 12);
  EXPECT_EQ(program_.HighThreshold(), 30);
  EXPECT_EQ(program_.Highlighting().low_threshold, 12);
  EXPECT_EQ(program_.Highlighting().high_threshold, 30);
}

TEST_F(ProgramCommandsTest, CqTicksBothActiveBoxesTheOtherWay) {
  // The fields are set as they stand after the click. CheckBox3 is already off, and the fake
  // records only boxes that change, so CheckBox2 alone appears.
  window_.filter.own_call_active = true;
  window_.filter.search_active = false;
  window_.filter.cq_only = true;
  program_.CqBoxClicked();
  EXPECT_EQ(window_.TakeCalls(), Calls{"CheckBox2=off"});

  // Both boxes are off by now, so unticking CQ turns both on and both are recorded.
  window_.filter.cq_only = false;
  program_.CqBoxClicked();
  EXPECT_EQ(window_.TakeCalls(), (Calls{"CheckBox2=on", "CheckBox3=on"}));
}

struct KeyCase {
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  char key;
  bool rebuilds;
};

class SearchListKeyTest : public ProgramTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SearchListKeyTest, OnlyACommaOrEnterRebuilds) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  // Changing the field tells the program nothing; the listing keeps its old matches until a key
  // asks for a rebuild.
  window_.filter.search_list = "K1ABC";
  program_.SearchListKey(GetParam().key);
  // Edit5 counts the decodes checked, not those listed: all 4 are checked although only 2 match
  // K1ABC.
  const Calls rebuild = {"BeginListingChange", "EndListingChange", "Edit5=4"};
  EXPECT_EQ(window_.TakeCalls(), GetParam().rebuilds ? rebuild : Calls{});
  const Calls rebuilt = {"K1ABC", "K1ABC"};
  EXPECT_EQ(MatchColumn(program_.ListingTable()), GetParam().rebuilds ? rebuilt : Calls(4, "*"));
}

// Enter counts only as a carriage return; a line feed does nothing, like a letter.
INSTANTIATE_TEST_SUITE_P(Cases, SearchListKeyTest,
                         ::testing::Values(KeyCase{"Comma", ',', true},
                                           KeyCase{"Enter", '\r', true},
                                           KeyCase{"LineFeed", '\n', false},
                                           KeyCase{"Letter", 'A', false},
                                           KeyCase{"Blank", ' ', false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramCommandsTest, ResetWildPutsTheStarBackAndRebuildsAlsoWhenItIsThere) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  window_.filter.search_list = "W1AW";
  program_.ResetWild();
  EXPECT_EQ(window_.TakeCalls(),
            (Calls{"Edit2=*", "BeginListingChange", "EndListingChange", "Edit5=4"}));
  EXPECT_EQ(MatchColumn(program_.ListingTable()), Calls(4, "*"));
  // The search list already holds the star, so the fake records no Edit2 call, yet the listing is
  // still rebuilt.
  program_.ResetWild();
  EXPECT_EQ(window_.TakeCalls(), (Calls{"BeginListingChange", "EndListingChange", "Edit5=4"}));
}

// The listing stays 131 below the window's height: 250 gives 119 and 670 gives 539. The bounds are
// assigned directly, which notifies nobody, so the test reports each resize itself.
TEST_F(ProgramCommandsTest, TheListingFollowsTheWindowsHeight) {
  window_.bounds.height = 250;
  program_.WindowResized();
  window_.bounds.height = 670;
  program_.WindowResized();
  EXPECT_EQ(window_.TakeCalls(), (Calls{"ListingHeight=119", "ListingHeight=539"}));
}

TEST_F(ProgramCommandsTest, ProcessStartsTheTimerReloadsAndRebuildsAlsoWithoutAuto) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  window_.StopTimer();
  window_.auto_ticked = false;
  // A copy made behind the program's back: Process picks it up at once.
  WriteBytes(work_dir_ / "revall.txt", SampleDecodes()[1] + "\r\n");
  // Drops the StopTimer recorded above, so that the list begins with what Process does.
  window_.calls.clear();
  program_.Process();
  EXPECT_EQ(window_.TakeCalls(), (Calls{"StartTimer", "BeginListingChange", "EndListingChange",
                                        "BeginListingChange", "EndListingChange", "Edit5=1"}));
  // Row 0 is the header, so one decode makes two rows. ASSERT stops here if the row read next is
  // not there.
  ASSERT_EQ(program_.ListingTable().RowCount(), 2);
  // Cell takes the column first, then the row: column 9 of the first decode.
  EXPECT_EQ(program_.ListingTable().Cell(9, 1), "K1ABC");
  EXPECT_TRUE(program_.State().copy_done);
}

TEST_F(ProgramCommandsTest, ChoosingAConfigurationFollowsItsLog) {
  const auto rig_dir = root_ / "rig2";
  std::filesystem::create_directories(rig_dir);
  const std::string folder = rig_dir.string() + kPathSeparator;
  WriteBytes(LogFile(), SampleLog());
  // The blanks around Rig2 must not reach the chooser, which is expected to hold the bare name.
  WriteBytes(work_dir_ / "rigs.txt", "Default\r\n Rig2 ," + folder + "\r\n");
  StartUp();
  ASSERT_EQ(window_.configurations, (std::vector<std::string>{"Default", "Rig2"}));
  WriteBytes(rig_dir / "ALL.TXT",
             "210115_170000    7.074 Rx FT8    -3  0.1  900 CQ DL1XYZ JO62\r\n");

  // Drops the start-up's listing events, so the last check sees only those of the switch.
  window_.TakeListingEvents();
  window_.selected = 1;
  program_.ConfigurationChosen();
  EXPECT_TRUE(window_.open_boxes.empty());
  EXPECT_EQ(program_.State().log_dir, folder);
  ASSERT_EQ(program_.ListingTable().RowCount(), 2);
  EXPECT_EQ(program_.ListingTable().Cell(9, 1), "DL1XYZ");
  // Another log is nothing new in the log followed so far: only the chooser's new value is said.
  EXPECT_EQ(window_.TakeListingEvents(),
            (std::vector<std::string>{"ListingTop=1", "Announce=Rig2"}));
}

// The chooser's new value is said only once the switch is done: a switch that fails shows its
// error box and says nothing.
TEST_F(ProgramCommandsTest, AConfigurationWithoutALogIsReportedAndNotSaid) {
  const auto rig_dir = root_ / "rig3";
  std::filesystem::create_directories(rig_dir);
  WriteBytes(LogFile(), SampleLog());
  WriteBytes(work_dir_ / "rigs.txt",
             "Default\r\nRig3," + rig_dir.string() + kPathSeparator + "\r\n");
  StartUp();
  // remove does not fail on an absent file, so the folder is without a log here whether or not the
  // start-up made one.
  std::filesystem::remove(rig_dir / "ALL.TXT");
  window_.TakeListingEvents();
  window_.selected = 1;
  program_.ConfigurationChosen();
  EXPECT_EQ(window_.open_boxes.size(), 1u);
  EXPECT_EQ(window_.TakeListingEvents(), std::vector<std::string>{});
}

TEST_F(ProgramCommandsTest, ATickShowsItsSecondAndReportsAnErrorOnceWhileItsBoxIsOpen) {
  StartUp();
  // Without the working copy, the ticks at 4, 19 and 34 each run into the same error.
  std::filesystem::remove(work_dir_ / "revall.txt");
  program_.TickAt(4);
  program_.TickAt(19);
  EXPECT_EQ(window_.TakeCalls(),
            (Calls{"Label6=4", "ErrorBox=Invalid argument to date encode.", "Label6=19"}));
  EXPECT_EQ(window_.box_titles, std::vector<std::string>{kApplicationTitle});
  EXPECT_TRUE(window_.timer_running);

  // Stands for the operator closing the box. The next failing tick may then open it again, whereas
  // the one at 19 could not.
  window_.open_boxes.clear();
  program_.TickAt(34);
  EXPECT_EQ(window_.TakeCalls(), (Calls{"Label6=34", "ErrorBox=Invalid argument to date encode."}));
}

TEST_F(ProgramCommandsTest, TheSnapshotButtonWritesTheListingUnderTheClicksTime) {
  StartUp();  // no WSJT-X log yet: the placeholder lines are listed
  const FileTime before = CurrentLocalTime();
  program_.TakeSnapshot();
  const FileTime after = CurrentLocalTime();
  ASSERT_TRUE(window_.open_boxes.empty());

  std::vector<std::filesystem::path> written;
  for (const auto& entry : std::filesystem::directory_iterator(work_dir_)) {
    if (entry.path().extension() == ".csv") written.push_back(entry.path());
  }
  // Must stop the test on failure, since front() below needs an element.
  ASSERT_EQ(written.size(), 1u);
  // Named after a second between the two looks at the clock.
  std::vector<std::string> names;
  // The click may fall on either side of a change of second. If the clock went from 10 to 11
  // between the two looks, both stamps are accepted.
  for (std::int64_t second = before.local_seconds; second <= after.local_seconds; ++second) {
    names.push_back(SnapshotStamp(FileTime{second}) + ".csv");
  }
  EXPECT_THAT(names, ::testing::Contains(written.front().filename().string()));
  EXPECT_EQ(ReadBytes(written.front()), PlaceholderSnapshot());
}

}  // namespace
}  // namespace merrowin::testing
