// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/reversed_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "acquisition/error.h"
#include "acquisition/log_source.h"
#include "acquisition/text_file.h"
#include "nul_runs.h"
#include "test_support.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
using testing::ErrorText;
using testing::NulRunCase;
using testing::NumberedLine;
using testing::NumberedLog;
using testing::ReadBytes;
using testing::RecordingWindow;
using testing::TempDir;
using testing::WriteBytes;
using Calls = std::vector<std::string>;

// Gives each test its own temporary tree, with a workspace in it and `log_` naming ALL.TXT in the
// log folder. SetUp does not create the log, so a test that writes none takes the missing-log
// path. `dir_` is declared first and so destroyed last, after the members that use it.
class ReversedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::MakeWorkspace(dir_);
    log_ = workspace_.log_dir + "/ALL.TXT";
  }
  void Run() { MakeReversedCopy(workspace_, window_); }

  TempDir dir_;
  Workspace workspace_;
  std::filesystem::path log_;
  RecordingWindow window_;
};

// Neighbouring counts straddle each step: 100 still gives 100 percent and 101 gives 50, 99001
// gives 5 and 99002 gives 0. Counts of 0 and 1 also give 0, so the depth does not simply fall as
// the log grows.
TEST(DepthPercentageTest, BoundsOfTheDepthTable) {
  const std::pair<std::uint64_t, int> table[] = {
      {0, 0},    {1, 0},     {2, 100},   {100, 100},  {101, 50},
      {200, 50}, {201, 25},  {500, 25},  {501, 15},   {2000, 15},
      {2001, 5}, {99001, 5}, {99002, 0}, {150000, 0}, {1ULL << 40, 0}};
  for (const auto& [count, depth] : table) EXPECT_EQ(DepthPercentage(count), depth) << count;
}

// One log size with the depth and slice expected for it. The rows below all fit older = (count -
// 1) * depth / 100 rounded down: 200 lines at 50 percent give 199 * 50 / 100 = 99, so 100 lines
// are written.
struct WorkedValue {
  // GoogleTest finds this friend through argument-dependent lookup and shows the case by it;
  // without it a failure would print the struct's raw bytes.
  friend void PrintTo(const WorkedValue& c, std::ostream* out) { *out << "Lines" << c.count; }
  int count;
  int depth;
  int older;  // N: the lines written are N + 1, from index count - 1 down to count - 1 - N
};

class WorkedValuesTest : public ReversedCopyTest,
                         public ::testing::WithParamInterface<WorkedValue> {};

TEST_P(WorkedValuesTest, WritesTheNewestSliceNewestFirst) {
  const auto [count, depth, older] = GetParam();
  WriteBytes(log_, NumberedLog(count));
  Run();
  std::string expected;
  // With 101 lines and `older` at 50 this runs from index 100 down to 50 inclusive, which is 51
  // lines.
  for (int i = count - 1; i >= count - 1 - older; --i) (expected += NumberedLine(i)) += "\r\n";
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), expected);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), ReadBytes(log_));
  // The order matters as well as the values: green comes before the figures and white comes last.
  // Edit5 is set twice, first to N and then to the number of lines written, N + 1.
  EXPECT_EQ(window_.calls,
            (Calls{"Shape1=green", "Edit4=" + std::to_string(count),
                   "Edit3=" + std::to_string(depth), "Edit5=" + std::to_string(older),
                   "Edit5=" + std::to_string(older + 1), "Shape1=white"}));
  EXPECT_TRUE(workspace_.copy_done);
}

// The sizes sit at both ends of the depth bands. From 99002 lines on, depth 0 still gives one
// line, the newest.
INSTANTIATE_TEST_SUITE_P(Table, WorkedValuesTest,
                         ::testing::Values(WorkedValue{1, 0, 0}, WorkedValue{2, 100, 1},
                                           WorkedValue{100, 100, 99}, WorkedValue{101, 50, 50},
                                           WorkedValue{200, 50, 99}, WorkedValue{201, 25, 50},
                                           WorkedValue{500, 25, 124}, WorkedValue{501, 15, 75},
                                           WorkedValue{2000, 15, 299}, WorkedValue{2001, 5, 100},
                                           WorkedValue{99001, 5, 4950}, WorkedValue{99002, 0, 0},
                                           WorkedValue{150000, 0, 0}),
                         [](const auto& info) {
                           return "Lines" + std::to_string(info.param.count);
                         });

struct OddLog {
  friend void PrintTo(const OddLog& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string log;
  std::string revall;
  int count;
};

class OddLogTest : public ReversedCopyTest, public ::testing::WithParamInterface<OddLog> {};

TEST_P(OddLogTest, FollowsTheTextRules) {
  WriteBytes(log_, GetParam().log);
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), GetParam().revall);
  EXPECT_EQ(window_.calls.at(1), "Edit4=" + std::to_string(GetParam().count));
}

// Logs this short are copied whole, since 2 to 100 lines have depth 100, so `revall` holds every
// line in reverse. The `s` suffix keeps the bytes after the first NUL, which a plain literal
// converted to std::string would lose. That case counts cd and ef as separate lines, hence 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, OddLogTest,
    ::testing::Values(OddLog{"LastLineWithoutEnd", "a\r\nb", "b\r\na\r\n", 2},
                      OddLog{"RepeatedLinesKeptUnsorted", "b\nb\na\n", "a\r\nb\r\nb\r\n", 3},
                      OddLog{"LoneCrAndLf", "a\rb\nc", "c\r\nb\r\na\r\n", 3},
                      OddLog{"NulRunEndsItsLine", "a\r\nb\r\ncd\0\0ef\r\ng\r\n"s,
                             "g\r\nef\r\ncd\r\nb\r\na\r\n", 5},
                      OddLog{"EmptyLines", "\r\n\r\n", "\r\n\r\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

class NulRunCopyTest : public ReversedCopyTest, public ::testing::WithParamInterface<NulRunCase> {
 protected:
  // The slice of a log of a few lines holds them all, newest first.
  static std::string Reversed(const std::vector<std::string>& lines) {
    std::string revall;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) (revall += *line) += "\r\n";
    return revall;
  }
};

// The lines after a run of NULs are counted and copied, and so are the lines WSJT-X appends
// after it, by the run that appends to all.txt.
TEST_P(NulRunCopyTest, TheLinesAfterARunOfNulsAreCountedAndCopied) {
  std::vector<std::string> lines = GetParam().lines;
  WriteBytes(log_, GetParam().bytes);
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), Reversed(lines));
  EXPECT_EQ(window_.calls.at(1), "Edit4=" + std::to_string(lines.size()));

  testing::AppendBytes(log_, "ef\r\n");
  lines.emplace_back("ef");
  // Without this, index 1 would still be the count from the first run.
  window_.calls.clear();
  Run();
  // Shows that the second run took the append path; a fresh copy of the whole log should give the
  // same slice and count.
  EXPECT_TRUE(workspace_.copy_trail.appended);
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), Reversed(lines));
  EXPECT_EQ(window_.calls.at(1), "Edit4=" + std::to_string(lines.size()));
}

INSTANTIATE_TEST_SUITE_P(NulRuns, NulRunCopyTest,
                         ::testing::ValuesIn(testing::NulRunCases("ab", "cd")),
                         [](const auto& info) { return info.param.name; });

// Clearing ALL.TXT is a normal thing to do: an empty log gives an empty slice, not an error.
TEST_F(ReversedCopyTest, EmptyLogGivesAnEmptySliceAndCompletes) {
  WriteBytes(log_, "");
  WriteBytes(workspace_.RevAllPath(), "old\r\n");
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "");
  // With nothing to write, both Edit5 values are 0; the N + 1 of the other cases would claim a
  // line that does not exist.
  EXPECT_EQ(window_.calls,
            (Calls{"Shape1=green", "Edit4=0", "Edit3=0", "Edit5=0", "Edit5=0", "Shape1=white"}));
  EXPECT_TRUE(workspace_.copy_done);
}

TEST_F(ReversedCopyTest, LockedLogChangesNothingNotEvenTheIndicator) {
  WriteBytes(log_, NumberedLog(5));
  WriteBytes(workspace_.AllTxtPath(), "old all\r\n");
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  // The child process has to hold the log open while Run is called, so this object must be alive
  // then. The run returns without an error, before its first window call.
  testing::FileHolder wsjtx(log_);
  Run();
  EXPECT_TRUE(window_.calls.empty());
  EXPECT_FALSE(workspace_.copy_done);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), "old all\r\n");
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
}

TEST_F(ReversedCopyTest, ReadOnlyLogIsNeverCopied) {
  WriteBytes(log_, NumberedLog(5));
  WriteBytes(workspace_.AllTxtPath(), "old all\r\n");
  if (!testing::SetWriteProtected(log_, true)) GTEST_SKIP() << testing::kNoWriteProtection;
  Run();
  Run();
  EXPECT_TRUE(window_.calls.empty());
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), "old all\r\n");
}

TEST_F(ReversedCopyTest, MissingLogStopsAfterTheIndicatorAndKeepsBothFiles) {
  WriteBytes(workspace_.AllTxtPath(), "old all\r\n");
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  EXPECT_EQ(ErrorText([&] { Run(); }), "Invalid argument to date encode");
  // The error leaves the indicator green, since no later call turns it white.
  EXPECT_EQ(window_.calls, Calls{"Shape1=green"});
  EXPECT_FALSE(workspace_.copy_done);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), "old all\r\n");
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
}

// What can stop all.txt from being replaced. The error is reported, all.txt and revall.txt stay
// byte for byte as they were, no temporary file is left behind, and once the cause is gone the
// next run brings both up to date.
struct BlockedCopy {
  const char* name;
  // Puts the obstacle in place; false where this system cannot (the case is skipped).
  std::function<bool(const Workspace&)> block;
  std::function<void(const Workspace&)> unblock;
  std::function<std::string(const Workspace&)> error;
  bool append;             // the run starts by appending to all.txt
  bool disk_full = false;  // the run is made in a child process whose files cannot grow much
};

void PrintTo(const BlockedCopy& blocked, std::ostream* out) { *out << blocked.name; }

class BlockedCopyTest : public ReversedCopyTest, public ::testing::WithParamInterface<BlockedCopy> {
 protected:
  // The outcome of one run: the error, the window's calls and CopyDone.
  std::string Attempt() {
    // Both are reset so that the outcome describes this run alone. It is returned as one string
    // because a disk-full run happens in a child process, whose changes to `window_` and
    // `workspace_` do not reach the parent.
    window_.calls.clear();
    workspace_.copy_done = false;
    std::string outcome = ErrorText([&] { Run(); });
    for (const auto& call : window_.calls) outcome += " | " + call;
    return outcome + (workspace_.copy_done ? " | CopyDone" : "");
  }
};

std::string NewestFirst(int newest, int oldest) {
  std::string lines;
  for (int i = newest; i >= oldest; --i) (lines += NumberedLine(i)) += "\r\n";
  return lines;
}

TEST_P(BlockedCopyTest, ReportsAndLeavesBothFilesAsTheyWere) {
  const BlockedCopy& blocked = GetParam();
  // This first run leaves a complete all.txt and a valid copy trail, the starting point for the
  // append cases.
  WriteBytes(log_, NumberedLog(300));
  Run();
  const std::string all_before = ReadBytes(workspace_.AllTxtPath());
  const std::string revall_before = ReadBytes(workspace_.RevAllPath());
  std::string decoded;
  for (int i = 300; i < 500; ++i) (decoded += NumberedLine(i)) += "\r\n";
  testing::AppendBytes(log_, decoded);
  // Dropping the trail makes the run copy the whole log instead of appending. The assertion after
  // it also catches a first run that left no valid trail.
  if (!blocked.append) workspace_.copy_trail = CopyTrail{};
  ASSERT_EQ(workspace_.copy_trail.valid, blocked.append);
  if (!blocked.block(workspace_)) GTEST_SKIP() << testing::kNoWriteProtection;

#ifdef _WIN32
  const std::string outcome = Attempt();
#else
  // A file size limit between the old and the new length of all.txt fails the writes part-way.
  const std::string outcome =
      blocked.disk_full
          ? testing::WithFileSizeLimit(all_before.size() + 4096, [&] { return Attempt(); })
          : Attempt();
#endif
  blocked.unblock(workspace_);
  EXPECT_EQ(outcome, blocked.error(workspace_) + " | Shape1=green");
  // Compared with == inside EXPECT_TRUE so that a failure prints a short message instead of two
  // whole files.
  EXPECT_TRUE(ReadBytes(workspace_.AllTxtPath()) == all_before) << "all.txt changed";
  EXPECT_TRUE(ReadBytes(workspace_.RevAllPath()) == revall_before) << "revall.txt changed";
  EXPECT_FALSE(std::filesystem::is_regular_file(workspace_.work_dir / "all.txt.tmp"));

  // The retry sees 500 lines: depth 25 gives 499 * 25 / 100 = 124, so 125 lines are written, index
  // 499 down to 375.
  EXPECT_EQ(Attempt(),
            "(no error) | Shape1=green | Edit4=500 | Edit3=25 | Edit5=124 | "
            "Edit5=125 | Shape1=white | CopyDone");
  EXPECT_TRUE(ReadBytes(workspace_.AllTxtPath()) == ReadBytes(log_)) << "all.txt is no copy";
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), NewestFirst(499, 375));
}

// The message names all.txt even when the obstacle sits at the temporary name all.txt.tmp.
std::string CannotCreateAllTxt(const Workspace& workspace, const std::string& reason) {
  return "Cannot create file \"" + workspace.AllTxtPath().string() + "\". " + reason;
}

const BlockedCopy kBlockedCopies[] = {
    {"FolderAtTheTemporaryName",
     [](const Workspace& w) {
       return std::filesystem::create_directory(w.work_dir / "all.txt.tmp");
     },
     [](const Workspace& w) { std::filesystem::remove(w.work_dir / "all.txt.tmp"); },
     [](const Workspace& w) { return CannotCreateAllTxt(w, testing::FolderInTheWay()); }, false},
    {"WriteProtectedAllTxt",
     [](const Workspace& w) { return testing::SetWriteProtected(w.AllTxtPath(), true); },
     [](const Workspace& w) { testing::SetWriteProtected(w.AllTxtPath(), false); },
     [](const Workspace& w) { return CannotCreateAllTxt(w, testing::WriteProtectedReason()); },
     true},
#ifndef _WIN32  // Windows has no file size limit
    {"DiskFullWhileAppending", [](const Workspace&) { return true; }, [](const Workspace&) {},
     [](const Workspace&) { return std::string("Stream write error"); }, true, true},
    {"DiskFullWhileCopyingTheWholeLog", [](const Workspace&) { return true; },
     [](const Workspace&) {}, [](const Workspace&) { return std::string("Stream write error"); },
     false, true},
#endif
};

INSTANTIATE_TEST_SUITE_P(Cases, BlockedCopyTest, ::testing::ValuesIn(kBlockedCopies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReversedCopyTest, AllTxtThatCannotBeReplacedKeepsRevall) {
  WriteBytes(log_, NumberedLog(5));
  // A file cannot be renamed over a folder, so the temporary copy cannot be moved into place. The
  // run replaces all.txt before it touches revall.txt, which is why the old slice survives.
  std::filesystem::create_directory(workspace_.AllTxtPath());
  WriteBytes(workspace_.AllTxtPath() / "inside", "kept");
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  EXPECT_EQ(ErrorText([&] { Run(); }), "Cannot create file \"" + workspace_.AllTxtPath().string() +
                                           "\". " + testing::FolderReplaced());
  EXPECT_EQ(window_.calls, Calls{"Shape1=green"});
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath() / "inside"), "kept");
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
  EXPECT_FALSE(std::filesystem::exists(workspace_.work_dir / "all.txt.tmp"));
}

TEST_F(ReversedCopyTest, RevallThatCannotBeCreatedKeepsItsContent) {
  WriteBytes(log_, NumberedLog(5));
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  // The replacement is written beside revall.txt first; a folder in its place blocks it.
  std::filesystem::create_directory(workspace_.work_dir / "revall.txt.tmp");
  EXPECT_EQ(ErrorText([&] { Run(); }), "Cannot create file \"" + workspace_.RevAllPath().string() +
                                           "\". " + testing::FolderInTheWay());
  // The failure comes after the count, depth and N are shown but before N + 1 and white, which
  // follow the writing of revall.txt. By then all.txt has already been replaced, so it is new
  // while revall.txt is old.
  EXPECT_EQ(window_.calls, (Calls{"Shape1=green", "Edit4=5", "Edit3=100", "Edit5=4"}));
  EXPECT_FALSE(workspace_.copy_done);
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), NumberedLog(5));
}

// A real WSJT-X log: LF line ends, decoder markers after long runs of blanks.
TEST_F(ReversedCopyTest, RealLogGivesItsNewestLinesNewestFirst) {
  const std::string log =
      ReadBytes(std::filesystem::path(MERROWIN_FIXTURES_DIR) / "all-ft4-2024.txt");
  WriteBytes(log_, log);
  Run();
  const auto lines = SplitTextLines(log);
  // A mismatch must end the test here: with fewer than 811 lines the unsigned subtraction below
  // would wrap round.
  ASSERT_EQ(lines.size(), 16201u);
  std::string expected;
  // 16201 lines at depth 5 give N = 16200 * 5 / 100 = 810, so 811 lines. The condition compares
  // before it decrements, so the body sees indices 16200 down to 15390.
  for (std::size_t i = lines.size(); i-- > lines.size() - 811;) (expected += lines[i]) += "\r\n";
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), expected);
  EXPECT_EQ(window_.calls, (Calls{"Shape1=green", "Edit4=16201", "Edit3=5", "Edit5=810",
                                  "Edit5=811", "Shape1=white"}));
}

TEST_F(ReversedCopyTest, FolderWrittenWithOrWithoutClosingSeparatorNamesTheSameLog) {
  WriteBytes(log_, NumberedLog(3));
  // `log_` was built in SetUp without the extra separator, so both spellings have to reach the
  // file written above.
  workspace_.log_dir += "/";
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()),
            NumberedLine(2) + "\r\n" + NumberedLine(1) + "\r\n" + NumberedLine(0) + "\r\n");
}

}  // namespace
}  // namespace merrowin
