// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A log that a power cut has left with runs of NUL bytes: the decodes after a run are listed,
// saved in the snapshot and announced as any others.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "nul_runs.h"
#include "program_fixture.h"

namespace merrowin::testing {
namespace {

class NulRunLogTest : public ProgramTest {
 protected:
  // Starts on `log` with every decode listed by the search list "*" and Auto ticked, so that the
  // refresh schedule follows the log. Returns the start-up's calls.
  std::vector<std::string> StartWith(const std::string& log) {
    WriteBytes(LogFile(), log);
    std::vector<std::string> calls = StartUp();
    window_.auto_ticked = true;
    window_.filter.search_active = true;
    window_.filter.search_list = "*";
    program_.ResetWild();
    program_.TickAt(4);
    window_.TakeListingEvents();
    return calls;
  }

  // A copy slot, then a reload slot that finds revall.txt newer than what it loaded last.
  void Refresh() {
    program_.TickAt(3);
    std::filesystem::last_write_time(
        work_dir_ / "revall.txt",
        std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10 * ++refreshes_));
    program_.TickAt(4);
  }

  // What the snapshot button writes; the file is removed again.
  std::string Snapshot() {
    program_.TakeSnapshot();
    for (const auto& entry : std::filesystem::directory_iterator(work_dir_)) {
      if (entry.path().extension() != ".csv") continue;
      std::string bytes = ReadBytes(entry.path());
      std::filesystem::remove(entry.path());
      return bytes;
    }
    ADD_FAILURE() << "no snapshot written";
    return {};
  }

  int refreshes_ = 0;
};

class NulRunSnapshotTest : public NulRunLogTest,
                           public ::testing::WithParamInterface<NulRunCase> {};

// The listing and its snapshot are those of a log that holds the same lines without the NULs.
TEST_P(NulRunSnapshotTest, ListsWhatALogOfTheSameLinesWithoutNulsLists) {
  StartWith(GetParam().bytes);
  const std::string with_nuls = Snapshot();

  std::string clean;
  for (const std::string& line : GetParam().lines) clean += line + "\r\n";
  WriteBytes(LogFile(), clean);
  Refresh();
  EXPECT_EQ(with_nuls, Snapshot());

  const std::vector<std::string>& lines = GetParam().lines;
  const bool second_read = std::find(lines.begin(), lines.end(), SampleDecodes()[1]) != lines.end();
  EXPECT_EQ(with_nuls.find(",CQ,K1ABC,FN42,") != std::string::npos, second_read);
}

INSTANTIATE_TEST_SUITE_P(NulRuns, NulRunSnapshotTest,
                         ::testing::ValuesIn(NulRunCases(SampleDecodes()[0], SampleDecodes()[1])),
                         [](const auto& info) { return info.param.name; });

// The log of the report: 50 lines, a block of 4096 NULs, 50 more. Then the power goes again,
// leaving a block at the end, and WSJT-X appends after it.
TEST_F(NulRunLogTest, TheDecodesAfterANulBlockAreListedAndTheNewOnesAnnounced) {
  std::string log = NumberedLog(50) + std::string(4096, '\0');
  for (int i = 50; i < 100; ++i) log += NumberedLine(i) + "\r\n";
  const std::vector<std::string> calls = StartWith(log);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "Edit4=100"), 1);
  ASSERT_EQ(program_.ListingTable().RowCount(), 101);  // the header row and every decode
  EXPECT_EQ(program_.ListingTable().Cell(7, 1), "99");
  EXPECT_EQ(program_.ListingTable().Cell(7, 100), "0");

  AppendBytes(LogFile(), std::string(4096, '\0'));
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), std::vector<std::string>{"ListingTop=1"});
  AppendBytes(LogFile(), NumberedLine(100) + "\r\n");
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(),
            (std::vector<std::string>{"ListingTop=1", "Announce=1 new decode"}));
  EXPECT_EQ(program_.ListingTable().Cell(7, 1), "100");
}

}  // namespace
}  // namespace merrowin::testing
