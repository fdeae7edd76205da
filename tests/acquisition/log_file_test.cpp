// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/log_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/log_source.h"
#include "acquisition/refresh_schedule.h"
#include "acquisition/text_file.h"
#include "acquisition/workspace.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::NumberedLine;
using testing::NumberedLog;
using testing::ReadBytes;
using testing::RecordingWindow;
using testing::TempDir;
using testing::WriteBytes;

// The undivided log's name as LogPath gives it.
#ifdef _WIN32
constexpr char kAllTxt[] = "all.txt";
#else
// LogPath's result is compared as a string, so the case of the name counts even where the file
// system ignores it.
constexpr char kAllTxt[] = "ALL.TXT";
#endif

// Gives the file the time `minutes_ago` minutes before now.
void SetAge(const std::filesystem::path& path, int minutes_ago) {
  // Counts back on the file system's own clock, so no conversion between clocks is needed. A
  // larger value makes an older file: 60 * 24 * 40 is 40 days.
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(minutes_ago));
}

// One entry to create in the log folder. With `folder` set, a directory gets the name instead of a
// file.
struct LogFile {
  std::string name;
  int minutes_ago = 0;
  bool folder = false;
};

// `expected` is the bare file name, as the test checks the parent folder separately. PrintTo makes
// a failing case show its name rather than its raw bytes.
struct FolderCase {
  friend void PrintTo(const FolderCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<LogFile> files;
  std::string expected;
};

class LogPathFolderTest : public ::testing::TestWithParam<FolderCase> {};

TEST_P(LogPathFolderTest, FollowsTheNewestLog) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  const std::filesystem::path folder = workspace.log_dir;
  const std::time_t now = std::time(nullptr);
  // The times are counted from the single `now` taken above, so two files with the same
  // minutes_ago get exactly equal times. EqualTimesLaterPeriod depends on that tie.
  for (const auto& file : GetParam().files) {
    if (file.folder) {
      std::filesystem::create_directory(folder / file.name);
    } else {
      WriteBytes(folder / file.name, "x");
    }
    // Set after the entry is created, since creating it stamps it with the current time. For
    // example, minutes_ago 5 gives now - 300 seconds.
    testing::SetModifiedTime(folder / file.name, now - 60 * file.minutes_ago);
  }
  const auto log = LogPath(workspace);
  EXPECT_EQ(log.parent_path(), folder);
  EXPECT_EQ(log.filename().string(), GetParam().expected);
}

// In LookAlikesIgnored each odd name is 5 minutes old against 600 for the real log, so accepting
// even one of them would change the result. The directory in FolderWithALogsNameIgnored is newer
// in the same way. When times are equal, the later period wins, and a dated name wins over the
// undivided log.
INSTANTIATE_TEST_SUITE_P(
    Folders, LogPathFolderTest,
    ::testing::Values(
        FolderCase{"Empty", {}, kAllTxt}, FolderCase{"OnlyAllTxt", {{kAllTxt, 0}}, kAllTxt},
        FolderCase{"OnlyMonthly", {{"2026-12-ALL.TXT", 0}}, "2026-12-ALL.TXT"},
        FolderCase{"OnlyYearly", {{"2026-ALL.TXT", 0}}, "2026-ALL.TXT"},
        FolderCase{
            "AllTxtOlderThanMonthly", {{kAllTxt, 600}, {"2026-12-ALL.TXT", 5}}, "2026-12-ALL.TXT"},
        FolderCase{"AllTxtNewerThanMonthly", {{kAllTxt, 5}, {"2026-11-ALL.TXT", 600}}, kAllTxt},
        FolderCase{"TwoMonthlyNewerFollowed",
                   {{"2026-11-ALL.TXT", 600}, {"2026-12-ALL.TXT", 5}},
                   "2026-12-ALL.TXT"},
        FolderCase{"TwoMonthlyTimeNotNameDecides",
                   {{"2026-11-ALL.TXT", 5}, {"2026-12-ALL.TXT", 600}},
                   "2026-11-ALL.TXT"},
        FolderCase{"YearlyOlderThanMonthly",
                   {{"2026-ALL.TXT", 600}, {"2026-12-ALL.TXT", 5}},
                   "2026-12-ALL.TXT"},
        FolderCase{"YearlyNewerThanMonthly",
                   {{"2027-ALL.TXT", 5}, {"2026-12-ALL.TXT", 600}},
                   "2027-ALL.TXT"},
        FolderCase{"NameCaseIgnored", {{kAllTxt, 600}, {"2026-12-all.txt", 5}}, "2026-12-all.txt"},
        FolderCase{"LookAlikesIgnored",
                   {{kAllTxt, 600},
                    {"2026-1-ALL.TXT", 5},
                    {"ALL.TXT.bak", 5},
                    {"x2026-12-ALL.TXT", 5},
                    {"2026-12-ALL.TXT.bak", 5},
                    {"20261-ALL.TXT", 5},
                    {"2026_12-ALL.TXT", 5},
                    {"2026-12-3-ALL.TXT", 5},
                    {"2026-12ALL.TXT", 5},
                    {"202a-ALL.TXT", 5}},
                   kAllTxt},
        FolderCase{
            "FolderWithALogsNameIgnored", {{kAllTxt, 600}, {"2026-12-ALL.TXT", 5, true}}, kAllTxt},
        FolderCase{"EqualTimesLaterPeriod",
                   {{kAllTxt, 5}, {"2026-11-ALL.TXT", 5}, {"2026-12-ALL.TXT", 5}},
                   "2026-12-ALL.TXT"}),
    [](const auto& info) { return std::string(info.param.name); });

// A yearly log counts as the log, so seeding must not put an undivided one beside it.
TEST(SeedMissingFilesTest, FolderWithASplitLogGetsNoAllTxt) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  const std::filesystem::path folder = workspace.log_dir;
  WriteBytes(folder / "2026-ALL.TXT", "yearly\r\n");
  SeedMissingFiles(workspace);
  // The default-constructed second iterator marks the end, so this compares the folder's whole
  // listing and a stray extra file would fail it.
  EXPECT_EQ(std::vector<std::filesystem::path>(std::filesystem::directory_iterator(folder), {}),
            std::vector<std::filesystem::path>{folder / "2026-ALL.TXT"});
  EXPECT_EQ(ReadBytes(folder / "2026-ALL.TXT"), "yearly\r\n");
  EXPECT_TRUE(std::filesystem::exists(workspace.AllTxtPath()));
}

// WSJT-X set to a log a month: at midnight on the first it starts the new month's file and leaves
// the old one. The next copy slot must follow the new file, copying it whole.
TEST(MonthTurnTest, NextCopySlotFollowsTheNewMonthsLog) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  const std::filesystem::path folder = workspace.log_dir;
  // The undivided log is left 40 days old, so November's file wins by time.
  WriteBytes(folder / kAllTxt, NumberedLog(3));
  SetAge(folder / kAllTxt, 60 * 24 * 40);
  const auto november = folder / "2026-11-ALL.TXT";
  WriteBytes(november, NumberedLog(150));
  SetAge(november, 2);
  RecordingWindow window;
  // Second 3 copies and second 4 reloads. The reload slot is needed as well, because it clears
  // copy_done; left set, it would make the copy slot at 18 skip its copy.
  for (const int second : {3, 4}) TickRefreshSchedule(workspace, window, second);
  ASSERT_EQ(ReadBytes(workspace.AllTxtPath()), ReadBytes(november));
  testing::AppendBytes(november, NumberedLine(150) + "\r\n");
  SetAge(november, 1);
  for (const int second : {18, 19}) TickRefreshSchedule(workspace, window, second);
  ASSERT_EQ(ReadBytes(workspace.AllTxtPath()), ReadBytes(november));

  std::string december_log;
  for (int i = 1000; i < 1040; ++i) december_log += NumberedLine(i) + "\r\n";
  // No SetAge here: the file keeps its time of writing, which is later than November's, set one
  // minute back.
  WriteBytes(folder / "2026-12-ALL.TXT", december_log);
  // Cleared so that "Edit4=40" below can come only from the tick at 33.
  window.calls.clear();
  TickRefreshSchedule(workspace, window, 33);

  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), december_log);
  EXPECT_NE(std::find(window.calls.begin(), window.calls.end(), "Edit4=40"), window.calls.end());
  // 40 lines: the whole log, newest first.
  const auto revall = LoadTextFile(workspace.RevAllPath());
  ASSERT_EQ(revall.size(), 40u);
  EXPECT_EQ(revall.front(), NumberedLine(1039));
  EXPECT_EQ(revall.back(), NumberedLine(1000));
}

}  // namespace
}  // namespace merrowin
