#include "acquisition/refresh_schedule.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <functional>

#include "acquisition/error.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ErrorText;
using testing::NumberedLog;
using testing::ReadBytes;
using testing::RecordingWindow;
using testing::TempDir;
using testing::WriteBytes;
using Calls = std::vector<std::string>;

constexpr std::time_t kMinute = 1'700'000'040;  // a whole minute (UTC), an even second

void SetModified(const std::filesystem::path& path, std::time_t seconds) {
  testing::SetModifiedTime(path, seconds);
}

std::string TwoDigits(int second) { return (second < 10 ? "0" : "") + std::to_string(second); }

class RefreshScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::MakeWorkspace(dir_);
    log_ = workspace_.log_dir + "/ALL.TXT";
    WriteBytes(log_, NumberedLog(5));
    WriteBytes(workspace_.AllTxtPath(), "");
    WriteBytes(workspace_.RevAllPath(), "seeded\r\n");
    SetModified(workspace_.RevAllPath(), kMinute - 60);
    workspace_.work_copy_time = GetFileTime(workspace_.RevAllPath());
    workspace_.records = {"seeded"};
  }

  // One tick at `second` of the test minute; revall.txt gets that moment as its file time
  // whenever the tick rewrites it, as the clock would give it.
  Calls Tick(int second) {
    window_.calls.clear();
    FileStamp before, after;
    GetFileStamp(workspace_.RevAllPath(), before);
    TickRefreshSchedule(workspace_, window_, second);
    if (GetFileStamp(workspace_.RevAllPath(), after) && !(after == before)) {
      SetModified(workspace_.RevAllPath(), kMinute + second);
    }
    return window_.calls;
  }

  TempDir dir_;
  Workspace workspace_;
  std::filesystem::path log_;
  RecordingWindow window_;
};

Calls Copy(int lines, int depth, int older) {
  return {"Shape1=green",
          "Edit4=" + std::to_string(lines),
          "Edit3=" + std::to_string(depth),
          "Edit5=" + std::to_string(older),
          "Edit5=" + std::to_string(older + 1),
          "Shape1=white"};
}

TEST_F(RefreshScheduleTest, WholeMinuteCopiesAtThreeAndReloadsAtFourOfEveryQuarter) {
  int lines = 5;
  for (int second = 0; second < 60; ++second) {
    Calls expected{"Label6=" + TwoDigits(second)};
    if (second % 15 == 3) {
      const auto copy = Copy(lines, 100, lines - 1);
      expected.insert(expected.end(), copy.begin(), copy.end());
    }
    if (second % 15 == 4) {
      expected.insert(expected.end(), {"Shape1=yellow", "RebuildListing", "Shape1=white"});
    }
    EXPECT_EQ(Tick(second), expected) << "second " << second;
    if (second % 15 == 3) {
      EXPECT_TRUE(workspace_.copy_done) << second;
    }
    if (second % 15 == 4) {
      EXPECT_FALSE(workspace_.copy_done) << second;
      EXPECT_EQ(workspace_.records, LoadTextFile(workspace_.RevAllPath())) << second;
      EXPECT_EQ(workspace_.records.front(), testing::NumberedLine(lines - 1)) << second;
      EXPECT_EQ(workspace_.work_copy_time, GetFileTime(workspace_.RevAllPath())) << second;
    }
    if (second % 15 == 10) {
      // WSJT-X decodes a line in the middle of the cycle.
      testing::AppendBytes(log_, testing::NumberedLine(lines) + "\r\n");
      ++lines;
    }
  }
}

TEST_F(RefreshScheduleTest, SecondTickInTheSameSlotDoesNothingMore) {
  Tick(3);
  EXPECT_EQ(Tick(3), Calls{"Label6=03"});
  Tick(4);
  EXPECT_EQ(Tick(4), Calls{"Label6=04"});
  EXPECT_FALSE(workspace_.copy_done);
}

TEST_F(RefreshScheduleTest, ProcessSkipsOneCopySlotOnly) {
  window_.auto_ticked = false;
  Tick(3);
  Tick(4);
  window_.calls.clear();
  ProcessNow(workspace_, window_);
  EXPECT_EQ(window_.calls, (Calls{"StartTimer", "EmptyListing", "RebuildListing"}));
  EXPECT_TRUE(workspace_.copy_done);
  EXPECT_EQ(Tick(18), Calls{"Label6=18"});
  EXPECT_EQ(Tick(19), Calls{"Label6=19"}) << "revall.txt unchanged since it was loaded";
  EXPECT_FALSE(workspace_.copy_done);
  EXPECT_EQ(Tick(33), (Calls{"Label6=33", "Shape1=green", "Edit4=5", "Edit3=100", "Edit5=4",
                             "Edit5=5", "Shape1=white"}));
}

TEST_F(RefreshScheduleTest, WithoutAutoRecordsAreReloadedButTheListingStays) {
  window_.auto_ticked = false;
  Tick(3);
  EXPECT_EQ(Tick(4), (Calls{"Label6=04", "Shape1=yellow", "Shape1=white"}));
  EXPECT_EQ(workspace_.records.size(), 5u);
  EXPECT_EQ(workspace_.work_copy_time, GetFileTime(workspace_.RevAllPath()));
}

TEST_F(RefreshScheduleTest, CopyInTheSameTwoSecondStepAsTheLastLoadGoesUnnoticed) {
  Tick(3);  // revall.txt written at 03, in the step that begins at 02
  Tick(4);
  testing::AppendBytes(log_, testing::NumberedLine(5) + "\r\n");
  Tick(18);
  SetModified(workspace_.RevAllPath(), kMinute + 2);  // the step of the copy loaded at 04
  EXPECT_EQ(Tick(19), Calls{"Label6=19"});
  EXPECT_EQ(workspace_.records.size(), 5u);
}

// Failure rows of the schedule.
TEST_F(RefreshScheduleTest, NoLogAtACopySlot) {
  std::filesystem::remove(log_);
  EXPECT_EQ(ErrorText([&] { Tick(48); }), "Invalid argument to date encode");
  EXPECT_EQ(window_.calls, Calls{"Label6=48"});
  EXPECT_FALSE(workspace_.copy_done);
}

TEST_F(RefreshScheduleTest, RevallMissingAtAReloadSlot) {
  const auto time_before = workspace_.work_copy_time;
  workspace_.copy_done = true;
  std::filesystem::remove(workspace_.RevAllPath());
  EXPECT_EQ(ErrorText([&] { Tick(34); }), "Invalid argument to date encode");
  EXPECT_EQ(window_.calls, Calls{"Label6=34"});
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"seeded"});
  EXPECT_EQ(workspace_.work_copy_time, time_before);
  EXPECT_TRUE(workspace_.copy_done);
}

TEST_F(RefreshScheduleTest, RevallLockedAtAReloadSlot) {
  const auto time_before = workspace_.work_copy_time;
  workspace_.copy_done = true;
  SetModified(workspace_.RevAllPath(), kMinute);
  testing::FileHolder other(workspace_.RevAllPath());
  EXPECT_EQ(Tick(49), (Calls{"Label6=49", "Shape1=white"}));
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"seeded"});
  EXPECT_EQ(workspace_.work_copy_time, time_before);
  EXPECT_FALSE(workspace_.copy_done);
}

#ifndef _WIN32
// Root reads every file, so the unreadable revall.txt is met by an unprivileged child.
TEST_F(RefreshScheduleTest, ProcessWithAnUnreadableRevallLeavesRecordsAndListingEmpty) {
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(workspace_.work_dir, std::filesystem::perms::all);
  ::chmod(workspace_.RevAllPath().c_str(), 0);
  const std::string expected =
      "Cannot open file \"" + workspace_.RevAllPath().string() + "\". Permission denied";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    const std::string text = ErrorText([&] { ProcessNow(workspace_, window_); });
    if (text != expected) ::_exit(11);
    if (!workspace_.records.empty()) ::_exit(12);
    if (window_.calls != Calls{"StartTimer", "EmptyListing"}) ::_exit(13);
    ::_exit(workspace_.copy_done ? 0 : 14);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11 text, 12 records, 13 window calls, 14 CopyDone";
}
#endif

}  // namespace
}  // namespace merrowin
