// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/refresh_schedule.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <functional>

#include "acquisition/error.h"
#include "acquisition/log_source.h"
#include "acquisition/reversed_copy.h"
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

// File times are compared in two-second steps. From an even start, kMinute + 2 and kMinute + 3
// share a step, while kMinute + 4 begins the next one.
constexpr std::time_t kMinute = 1'700'000'040;  // a whole minute (UTC), an even second

void SetModified(const std::filesystem::path& path, std::time_t seconds) {
  testing::SetModifiedTime(path, seconds);
}

// Pads to the form shown in Label6: 3 gives "03" and 48 gives "48". Meant for seconds from 0 to
// 59.
std::string TwoDigits(int second) { return (second < 10 ? "0" : "") + std::to_string(second); }

// Sets up a log of five lines and an already loaded revall.txt, then drives the schedule one
// second at a time through Tick. Nothing waits for the real clock: the second is passed in, and
// the file time that the reload slot looks at is set by hand.
class RefreshScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::MakeWorkspace(dir_);
    log_ = workspace_.log_dir + "/ALL.TXT";
    WriteBytes(log_, NumberedLog(5));
    WriteBytes(workspace_.AllTxtPath(), "");
    WriteBytes(workspace_.RevAllPath(), "seeded\r\n");
    // A minute before the test minute, so a copy stamped at one of its seconds is newer.
    SetModified(workspace_.RevAllPath(), kMinute - 60);
    // Equal to the file's own time, meaning that the present revall.txt counts as loaded. Without
    // this a reload slot would find it new although no copy was made.
    workspace_.work_copy_time = GetFileTime(workspace_.RevAllPath());
    workspace_.records = {"seeded"};
  }

  // One tick at `second` of the test minute; revall.txt gets that moment as its file time
  // whenever the tick rewrites it, as the clock would give it.
  Calls Tick(int second) {
    window_.calls.clear();
    // The stamps before and after show whether the tick rewrote the file. An untouched file must
    // keep its time, or the next reload slot would take it for a new copy. If the tick throws,
    // nothing below runs, and the test reads window_.calls itself.
    const auto before = GetFileStamp(workspace_.RevAllPath());
    TickRefreshSchedule(workspace_, window_, second);
    const auto after = GetFileStamp(workspace_.RevAllPath());
    // `after` is empty when revall.txt does not exist, and then there is no file to stamp.
    if (after && after != before) {
      SetModified(workspace_.RevAllPath(), kMinute + second);
    }
    return window_.calls;
  }

  TempDir dir_;
  Workspace workspace_;
  std::filesystem::path log_;
  RecordingWindow window_;
};

// The window calls of one complete copy, in order. Copy(5, 100, 4) gives Edit4=5, Edit3=100,
// Edit5=4 and then Edit5=5, between the change to green and the return to white.
Calls Copy(int lines, int depth, int older) {
  return {"Shape1=green",
          "Edit4=" + std::to_string(lines),
          "Edit3=" + std::to_string(depth),
          "Edit5=" + std::to_string(older),
          "Edit5=" + std::to_string(older + 1),
          "Shape1=white"};
}

// Copy slots fall at 3, 18, 33 and 48, and reload slots at 4, 19, 34 and 49. In the other seconds
// only Label6 may change, which the exact comparison of the calls enforces.
TEST_F(RefreshScheduleTest, WholeMinuteCopiesAtThreeAndReloadsAtFourOfEveryQuarter) {
  int lines = 5;
  for (int second = 0; second < 60; ++second) {
    Calls expected{"Label6=" + TwoDigits(second)};
    if (second % 15 == 3) {
      // The log grows by one line at 10, 25, 40 and 55, so the four copies see 5, 6, 7 and 8
      // lines.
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
    // The reload ends the cycle: it clears copy_done so that the next copy slot may work, and it
    // remembers the file's time so that the same copy is not loaded twice.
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

// A timer can fire twice within one second. The second copy is held off by copy_done, and the
// second reload finds a file time it has already loaded.
TEST_F(RefreshScheduleTest, SecondTickInTheSameSlotDoesNothingMore) {
  Tick(3);
  EXPECT_EQ(Tick(3), Calls{"Label6=03"});
  Tick(4);
  EXPECT_EQ(Tick(4), Calls{"Label6=04"});
  EXPECT_FALSE(workspace_.copy_done);
}

// Process loads the existing revall.txt and sets copy_done without copying. The slot at 18 is
// therefore skipped, the reload slot at 19 finds nothing new but still clears the flag, and
// copying resumes at 33.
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

// The records and the remembered time move on as usual; only RebuildListing is missing from the
// calls.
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
  // Overrides the time Tick gave the new copy. The one loaded at 04 was stamped at 03, which
  // belongs to the step from 02, so the two times compare equal.
  SetModified(workspace_.RevAllPath(), kMinute + 2);  // the step of the copy loaded at 04
  EXPECT_EQ(Tick(19), Calls{"Label6=19"});
  // The log and revall.txt have six lines by now, but the records still hold the five loaded
  // earlier.
  EXPECT_EQ(workspace_.records.size(), 5u);
}

// Failure rows of the schedule.
TEST_F(RefreshScheduleTest, NoLogAtACopySlot) {
  // Label6 is updated before the log is looked at, so it is the only call made before the error.
  std::filesystem::remove(log_);
  EXPECT_EQ(ErrorText([&] { Tick(48); }), "Invalid argument to date encode");
  EXPECT_EQ(window_.calls, Calls{"Label6=48"});
  EXPECT_FALSE(workspace_.copy_done);
}

// The error is reported, and CopyDone is cleared so that the next copy slot makes revall.txt
// anew (see RemovedRevallTest).
TEST_F(RefreshScheduleTest, RevallMissingAtAReloadSlot) {
  const auto time_before = workspace_.work_copy_time;
  // Set by hand, so that the check at the end shows the failing reload clearing it.
  workspace_.copy_done = true;
  std::filesystem::remove(workspace_.RevAllPath());
  EXPECT_EQ(ErrorText([&] { Tick(34); }), "Invalid argument to date encode");
  EXPECT_EQ(window_.calls, Calls{"Label6=34"});
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"seeded"});
  EXPECT_EQ(workspace_.work_copy_time, time_before);
  EXPECT_FALSE(workspace_.copy_done);
}

TEST_F(RefreshScheduleTest, RevallLockedAtAReloadSlot) {
  const auto time_before = workspace_.work_copy_time;
  workspace_.copy_done = true;
  // Makes the file newer than the remembered time, so the slot does try to load it and meets the
  // lock.
  SetModified(workspace_.RevAllPath(), kMinute);
  testing::FileHolder other(workspace_.RevAllPath());
  EXPECT_EQ(Tick(49), (Calls{"Label6=49", "Shape1=white"}));
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"seeded"});
  // Keeping the old time means this copy still counts as not loaded. The flag is cleared
  // nevertheless, so the next copy slot is not held up by the lock.
  EXPECT_EQ(workspace_.work_copy_time, time_before);
  EXPECT_FALSE(workspace_.copy_done);
}

#ifndef _WIN32
// Root reads every file, so the unreadable revall.txt is met by an unprivileged child.
TEST_F(RefreshScheduleTest, ProcessWithAnUnreadableRevallLeavesRecordsAndListingEmpty) {
  // The child gives up its rights to these folders, so they must be open to everyone for it to
  // reach revall.txt. Otherwise it would fail on the folder and not on the file.
  std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
  std::filesystem::permissions(workspace_.work_dir, std::filesystem::perms::all);
  ::chmod(workspace_.RevAllPath().c_str(), 0);
  const std::string expected =
      "Cannot open file \"" + workspace_.RevAllPath().string() + "\". Permission denied";
  // Dropping privileges cannot be undone within a process, so it is done in a child. The child
  // leaves through _exit, which skips the destructors and exit handlers that belong to the parent,
  // and reports its result as an exit code.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    // Code 10 also covers a run that was not started as root, where these calls fail.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(10);
    const std::string text = ErrorText([&] { ProcessNow(workspace_, window_); });
    if (text != expected) ::_exit(11);
    // The records are emptied before the file is opened, so a failed load leaves none of the old
    // ones.
    if (!workspace_.records.empty()) ::_exit(12);
    if (window_.calls != Calls{"StartTimer", "EmptyListing"}) ::_exit(13);
    // Nothing was loaded: the next copy slot must make revall.txt anew.
    ::_exit(workspace_.copy_done ? 14 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // An exit code can be read only from a child that ended normally, not from one killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 10) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "11 text, 12 records, 13 window calls, 14 CopyDone set";
}
#endif

// revall.txt removed (by a cleaner, or the operator) at each point where the program used to
// be stuck: the error is reported once at most, the next copy slot makes revall.txt anew and
// the reload slot after it lists it, with no operator action.
class RemovedRevallTest;

// `before` points to a member function of the fixture declared above, which is why that class
// needs its forward declaration.
struct RemovedRevall {
  const char* name;
  int second;                           // revall.txt goes just before the tick of this second
  void (RemovedRevallTest::*before)();  // what happens just before it goes, if anything
  bool process_after;                   // Process is pressed just after
  std::vector<std::string> events;      // from the removal on; REVALL stands for its path
};

void PrintTo(const RemovedRevall& removed, std::ostream* out) { *out << removed.name; }

// The base fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base. The three actions are public so that the case
// table can take their addresses.
class RemovedRevallTest : public RefreshScheduleTest,
                          public ::testing::WithParamInterface<RemovedRevall> {
 public:
  void Process() { ProcessNow(workspace_, window_); }
  // The second configuration points to the same folder, so the copies after the switch still come
  // from the log that the test extends.
  void ChooseConfiguration() {
    workspace_.rigs = {"Default", "Rig2," + workspace_.log_dir};
    SwitchConfiguration(workspace_, window_, "Rig2", 1);
    // The copy was made outside Tick, so its time is set here to match second 10 of the test
    // minute.
    SetModified(workspace_.RevAllPath(), kMinute + 10);
  }
  // Does what start-up does before the timer runs: copies, then loads. The copy leaves copy_done
  // set, so the slot at 3 is skipped and the first reload slot is the one at 4.
  void StartUp() {
    MakeReversedCopy(workspace_, window_);
    workspace_.records = LoadTextFile(workspace_.RevAllPath());
  }

 protected:
  // What a tick or a command did, as "18 copy", "19 listed" or "04 " and the error's text.
  std::string Event(const std::string& label, const std::function<void()>& action) {
    window_.calls.clear();
    const std::string error = ErrorText(action);
    if (error != "(no error)") return label + " " + error;
    const auto& calls = window_.calls;
    const auto has = [&](const char* call) {
      return std::find(calls.begin(), calls.end(), call) != calls.end();
    };
    if (has("RebuildListing")) {
      // A listing counts as fresh only if the records match the file and their first entry is the
      // last line written to the log. This catches a reload of an outdated copy.
      const bool fresh = workspace_.records == LoadTextFile(workspace_.RevAllPath()) &&
                         workspace_.records.front() == testing::NumberedLine(lines_ - 1);
      return label + (fresh ? " listed" : " listed an old copy");
    }
    // Both colours are needed to recognise a copy: a reload without a listing also ends in white,
    // but starts with yellow.
    return has("Shape1=white") && has("Shape1=green") ? label + " copy" : "";
  }

  // The number of lines in the log, and so also the number of the next line to append. It starts
  // at the five that SetUp writes.
  int lines_ = 5;
};

TEST_P(RemovedRevallTest, NextCopySlotMakesItAndTheReloadSlotAfterListsIt) {
  const RemovedRevall& removed = GetParam();
  std::vector<std::string> events;
  bool gone = false;
  for (int second = 0; second < 60; ++second) {
    // Appended before the tick, so each later copy has a newer first line than the one before it.
    if (second % 15 == 10) {
      testing::AppendBytes(log_, testing::NumberedLine(lines_++) + "\r\n");
    }
    // The removal comes before this second's tick, so a removal at 4 falls between the copy at 3
    // and its reload.
    if (second == removed.second) {
      if (removed.before) (this->*removed.before)();
      std::filesystem::remove(workspace_.RevAllPath());
      gone = true;
      if (removed.process_after)
        events.push_back(Event(TwoDigits(second) + " Process:", [&] { Process(); }));
    }
    const std::string event = Event(TwoDigits(second), [&] { Tick(second); });
    // Events before the removal are left out, so the expected lists start at the moment the file
    // goes.
    if (gone && !event.empty()) events.push_back(event);
  }
  std::vector<std::string> expected = removed.events;
  for (auto& event : expected) {
    // The temporary folder's path is not known when the case table is written, so it is put in
    // here for the six letters of the marker.
    if (const auto at = event.find("REVALL"); at != std::string::npos) {
      event.replace(at, 6, workspace_.RevAllPath().string());
    }
  }
  EXPECT_EQ(events, expected);
}

// The rest of the minute when the slot at 18 is free to copy.
const std::vector<std::string> kListedFrom18 = {"18 copy",   "19 listed", "33 copy",
                                                "34 listed", "48 copy",   "49 listed"};
// The same when copy_done is still set at 18: that slot is skipped, and copying starts at 33.
const std::vector<std::string> kListedFrom33 = {"33 copy", "34 listed", "48 copy", "49 listed"};

std::vector<std::string> After(const std::string& first, const std::vector<std::string>& rest) {
  std::vector<std::string> events{first};
  events.insert(events.end(), rest.begin(), rest.end());
  return events;
}

// Where copy_done is clear at 18, the copy there restores the file. After Process or a change of
// configuration the flag is set, so 18 is skipped, the reload slot at 19 reports the missing file
// and clears the flag, and 33 copies. ThenProcess fails without setting the flag, so 18 still
// works. In BeforeACopySlot the file is made again before anything looks for it, so no error
// appears.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemovedRevallTest,
    ::testing::Values(
        RemovedRevall{"BetweenCopySlotAndReloadSlot", 4, nullptr, false,
                      After("04 Invalid argument to date encode", kListedFrom18)},
        RemovedRevall{"AfterStartUp", 0, &RemovedRevallTest::StartUp, false,
                      After("04 Invalid argument to date encode", kListedFrom18)},
        RemovedRevall{"ThenProcess", 10, nullptr, true,
                      After("10 Process: Cannot open file \"REVALL\". " + testing::NoSuchFile(),
                            kListedFrom18)},
        RemovedRevall{"AfterProcess", 10, &RemovedRevallTest::Process, false,
                      After("19 Invalid argument to date encode", kListedFrom33)},
        RemovedRevall{"AfterChoosingAConfiguration", 10, &RemovedRevallTest::ChooseConfiguration,
                      false, After("19 Invalid argument to date encode", kListedFrom33)},
        RemovedRevall{"BeforeACopySlot", 10, nullptr, false, kListedFrom18}),
    [](const auto& info) { return std::string(info.param.name); });

// Start-up makes the first copy and sets WorkCopyTime; the first reload slot must find that copy
// new, wherever in its two-second step start-up began and the copy ended.
struct StartUp {
  const char* name;
  int started;  // seconds of the test minute
  int copied;
};

void PrintTo(const StartUp& start_up, std::ostream* out) { *out << start_up.name; }

class StartUpTest : public RefreshScheduleTest, public ::testing::WithParamInterface<StartUp> {};

TEST_P(StartUpTest, FirstReloadSlotFindsTheFirstCopyNew) {
  const FileTime now{testing::FileLocalSeconds(kMinute + GetParam().started)};
  // Set from the moment of start-up, before the copy exists, as the reload slot later compares the
  // copy's time with it.
  workspace_.work_copy_time = StartUpCopyTime(now);
  MakeReversedCopy(workspace_, window_);
  // Replaces the real time of writing with the case's second, so the result does not depend on
  // when the test runs.
  SetModified(workspace_.RevAllPath(), kMinute + GetParam().copied);
  workspace_.records = LoadTextFile(workspace_.RevAllPath());
  EXPECT_EQ(Tick(18), Calls{"Label6=18"}) << "CopyDone is still set by the start-up copy";
  EXPECT_EQ(Tick(19), (Calls{"Label6=19", "Shape1=yellow", "RebuildListing", "Shape1=white"}));
  EXPECT_EQ(workspace_.work_copy_time, GetFileTime(workspace_.RevAllPath()));
}

// In each case start-up and the end of the copy lie in the same two-second step: 4 and 5 share
// one, as do 0 and 1. A remembered time rounded to its step would equal the copy's time, and the
// first reload would be missed.
INSTANTIATE_TEST_SUITE_P(Cases, StartUpTest,
                         ::testing::Values(StartUp{"InAnEvenSecond", 4, 4},
                                           StartUp{"InAnOddSecond", 5, 5},
                                           StartUp{"CopyEndsInTheNextSecond", 4, 5},
                                           StartUp{"InTheFirstSecondOfTheMinute", 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The result must differ from every rounded file time, yet lie in the step of the given moment.
// For second 4, whose step covers 4 and 5, that leaves only 5.
TEST(StartUpCopyTimeTest, NeverAFileTimeAndInTheStepOfTheStartUpMoment) {
  // Covers odd and even seconds on both sides of zero. Integer division in C++ rounds toward zero,
  // so negative seconds are where step arithmetic can go differently.
  for (std::int64_t second = -3; second <= 4; ++second) {
    SCOPED_TRACE(second);
    const FileTime first = StartUpCopyTime(FileTime{second});
    EXPECT_NE(ToFileTime(first.local_seconds), first);
    EXPECT_EQ(ToFileTime(first.local_seconds), ToFileTime(second));
  }
}

}  // namespace
}  // namespace merrowin
