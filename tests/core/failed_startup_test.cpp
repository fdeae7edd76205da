// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Process after a start-up that stopped at an error: once the cause is gone, the window ends as a
// good start-up leaves it, the stored settings aside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/log_source.h"
#include "core/window_design.h"
#include "program_fixture.h"
#include "records/filter.h"

namespace merrowin::testing {
namespace {

using ::testing::Contains;
using ::testing::Not;
using Calls = std::vector<std::string>;

const std::string kWidthsCall = "ColumnWidths=50,100,60,30,40,40,40,60,80,80,60";
const std::string kFontCall = "FontName=Courier New";

// What stops the start-up; each is mended before Process.
enum class Cause {
  kWsjtxFolderMissing,        // WSJT-X has not run yet: no folder for the placeholder lines
  kWorkingCopyInTheWay,       // a folder at the working copy's temporary name
  kKnownCallsHeld,            // the companion holds its list, and no earlier copy is here
  kCompanionValueOtherType,   // PellandraLocation is no text
  kStoredPlacementOtherType,  // QelvaneLeft is no text
};

struct FailureCase {
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Cause cause;
  bool settings_restored;  // whether the start-up got past the stored settings
};

const FailureCase kFailures[] = {
    {"WsjtxFolderMissing", Cause::kWsjtxFolderMissing, true},
    {"WorkingCopyInTheWay", Cause::kWorkingCopyInTheWay, true},
    {"KnownCallsHeldWithoutCopy", Cause::kKnownCallsHeld, false},
    {"CompanionValueOfAnotherType", Cause::kCompanionValueOtherType, false},
    {"StoredPlacementOfAnotherType", Cause::kStoredPlacementOtherType, false},
};

class FailedStartUpTest : public ProgramTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  void Cause() {
    switch (GetParam().cause) {
      case Cause::kWsjtxFolderMissing:
        std::filesystem::remove_all(wsjtx_dir_);
        break;
      case Cause::kWorkingCopyInTheWay:
        std::filesystem::create_directory(work_dir_ / "all.txt.tmp");
        break;
      case Cause::kKnownCallsHeld: {
        const auto logbook = root_ / "logbook";
        std::filesystem::create_directories(logbook);
        WriteBytes(logbook / "calls_in_log.txt", "K1ABC\r\n");
        Store(Setting::kPellandraLocation, logbook.string() + kPathSeparator);
        holder_.emplace(logbook / "calls_in_log.txt");
        break;
      }
      case Cause::kCompanionValueOtherType:
        store_.PutOtherType(RowOf(Setting::kPellandraLocation).name);
        break;
      case Cause::kStoredPlacementOtherType:
        store_.PutOtherType(RowOf(Setting::kLeft).name);
        break;
    }
  }

  // The cause is gone, and WSJT-X has logged since.
  void Mend() {
    switch (GetParam().cause) {
      case Cause::kWsjtxFolderMissing:
        std::filesystem::create_directories(wsjtx_dir_);
        break;
      case Cause::kWorkingCopyInTheWay:
        std::filesystem::remove(work_dir_ / "all.txt.tmp");
        break;
      case Cause::kKnownCallsHeld:
        holder_.reset();
        break;
      case Cause::kCompanionValueOtherType:
        Store(Setting::kPellandraLocation, "");
        break;
      case Cause::kStoredPlacementOtherType:
        Store(Setting::kLeft, "50");
        break;
    }
    WriteBytes(LogFile(), SampleLog());
  }

 private:
  std::optional<FileHolder> holder_;
};

TEST_P(FailedStartUpTest, ProcessOnceTheCauseIsGoneGivesTheWindowOfAGoodStartUp) {
  Store(Setting::kMycall, "K1ABC");
  Cause();
  const Calls failed = StartUp();
  ASSERT_EQ(window_.open_boxes.size(), 1u);
  EXPECT_THAT(failed, Not(Contains(kWidthsCall)));
  EXPECT_FALSE(window_.timer_running);

  window_.open_boxes.clear();
  Mend();
  program_.Process();
  const Calls calls = window_.TakeCalls();
  EXPECT_TRUE(window_.open_boxes.empty()) << *window_.open_boxes.begin();
  EXPECT_THAT(calls, Contains(kFontCall));
  EXPECT_THAT(calls, Contains(kWidthsCall));
  EXPECT_TRUE(window_.timer_running);
  EXPECT_EQ(window_.configurations, std::vector<std::string>{"Default"});
  EXPECT_EQ(window_.selected, 0);
  EXPECT_EQ(program_.State().log_dir, DefaultLogDir());
  // The log was copied at once: Records hold it newest first, and the Listing is built on them.
  std::vector<std::string> newest_first = SampleDecodes();
  std::reverse(newest_first.begin(), newest_first.end());
  EXPECT_EQ(program_.State().records, newest_first);
  Listing expected;
  FillListing(newest_first, window_.filter, expected);
  EXPECT_EQ(program_.ListingTable().RowCount(), expected.RowCount());
  // The stored settings only where the start-up restored them.
  EXPECT_EQ(window_.filter.own_call,
            GetParam().settings_restored ? "K1ABC" : FilterChoices().own_call);

  // Now the start-up is complete: a second Process is Process alone.
  program_.Process();
  EXPECT_THAT(window_.TakeCalls(), Not(Contains(kWidthsCall)));

  program_.Close();
  EXPECT_EQ(store_.Writes().empty(), !GetParam().settings_restored);
}

INSTANTIATE_TEST_SUITE_P(Causes, FailedStartUpTest, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramTest, ProcessWhileTheCauseRemainsShowsTheErrorAgainAndTheNextOneFinishes) {
  std::filesystem::remove_all(wsjtx_dir_);
  StartUp();
  ASSERT_EQ(window_.open_boxes.size(), 1u);
  const std::string error = *window_.open_boxes.begin();
  window_.open_boxes.clear();

  program_.Process();
  EXPECT_EQ(window_.open_boxes, std::set<std::string>{error});
  EXPECT_THAT(window_.TakeCalls(), Not(Contains(kWidthsCall)));

  window_.open_boxes.clear();
  std::filesystem::create_directories(wsjtx_dir_);
  program_.Process();
  EXPECT_TRUE(window_.open_boxes.empty());
  EXPECT_THAT(window_.TakeCalls(), Contains(kWidthsCall));
  EXPECT_TRUE(std::filesystem::exists(LogFile()));
}

}  // namespace
}  // namespace merrowin::testing
