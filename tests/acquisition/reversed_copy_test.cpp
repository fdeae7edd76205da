#include "acquisition/reversed_copy.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "acquisition/error.h"
#include "acquisition/log_source.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
using testing::ErrorText;
using testing::NumberedLine;
using testing::NumberedLog;
using testing::ReadBytes;
using testing::RecordingWindow;
using testing::TempDir;
using testing::WriteBytes;
using Calls = std::vector<std::string>;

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

TEST(DepthPercentageTest, BoundsOfTheDepthTable) {
  const std::pair<std::uint64_t, int> table[] = {
      {0, 0},    {1, 0},     {2, 100},   {100, 100},  {101, 50},
      {200, 50}, {201, 25},  {500, 25},  {501, 15},   {2000, 15},
      {2001, 5}, {99001, 5}, {99002, 0}, {150000, 0}, {1ULL << 40, 0}};
  for (const auto& [count, depth] : table) EXPECT_EQ(DepthPercentage(count), depth) << count;
}

struct WorkedValue {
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
  for (int i = count - 1; i >= count - 1 - older; --i) (expected += NumberedLine(i)) += "\r\n";
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), expected);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), ReadBytes(log_));
  EXPECT_EQ(window_.calls,
            (Calls{"Shape1=green", "Edit4=" + std::to_string(count),
                   "Edit3=" + std::to_string(depth), "Edit5=" + std::to_string(older),
                   "Edit5=" + std::to_string(older + 1), "Shape1=white"}));
  EXPECT_TRUE(workspace_.copy_done);
}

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

INSTANTIATE_TEST_SUITE_P(
    Cases, OddLogTest,
    ::testing::Values(OddLog{"LastLineWithoutEnd", "a\r\nb", "b\r\na\r\n", 2},
                      OddLog{"RepeatedLinesKeptUnsorted", "b\nb\na\n", "a\r\nb\r\nb\r\n", 3},
                      OddLog{"LoneCrAndLf", "a\rb\nc", "c\r\nb\r\na\r\n", 3},
                      OddLog{"NulEndsTheText", "a\r\nb\r\ncd\0ef\r\ng\r\n"s, "cd\r\nb\r\na\r\n", 3},
                      OddLog{"EmptyLines", "\r\n\r\n", "\r\n\r\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Clearing ALL.TXT is a normal thing to do: an empty log gives an empty slice, not an error.
TEST_F(ReversedCopyTest, EmptyLogGivesAnEmptySliceAndCompletes) {
  WriteBytes(log_, "");
  WriteBytes(workspace_.RevAllPath(), "old\r\n");
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "");
  EXPECT_EQ(window_.calls,
            (Calls{"Shape1=green", "Edit4=0", "Edit3=0", "Edit5=0", "Edit5=0", "Shape1=white"}));
  EXPECT_TRUE(workspace_.copy_done);
}

TEST_F(ReversedCopyTest, LockedLogChangesNothingNotEvenTheIndicator) {
  WriteBytes(log_, NumberedLog(5));
  WriteBytes(workspace_.AllTxtPath(), "old all\r\n");
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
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
  EXPECT_EQ(window_.calls, Calls{"Shape1=green"});
  EXPECT_FALSE(workspace_.copy_done);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), "old all\r\n");
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
}

TEST_F(ReversedCopyTest, CopyThatFailsGoesOnWithThePreviousAllTxt) {
  WriteBytes(log_, NumberedLog(2));
  Run();
  testing::AppendBytes(log_, NumberedLog(3));
  if (!testing::SetWriteProtected(workspace_.AllTxtPath(), true))
    GTEST_SKIP() << testing::kNoWriteProtection;
  window_.calls.clear();
  Run();
  testing::SetWriteProtected(workspace_.AllTxtPath(), false);
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), NumberedLog(2));
  EXPECT_EQ(window_.calls.at(1), "Edit4=2");
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()),
            NumberedLine(1) + "\r\n" + NumberedLine(0) + "\r\n");
  // Once all.txt can be written again, the next run brings it up to date.
  Run();
  EXPECT_EQ(ReadBytes(workspace_.AllTxtPath()), ReadBytes(log_));
}

TEST_F(ReversedCopyTest, AllTxtThatCannotBeOpenedKeepsRevall) {
  WriteBytes(log_, NumberedLog(5));
  std::filesystem::create_directory(workspace_.AllTxtPath());
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  EXPECT_EQ(ErrorText([&] { Run(); }), "Cannot open file \"" + workspace_.AllTxtPath().string() +
                                           "\". " + testing::kFolderInTheWay);
  EXPECT_EQ(window_.calls, Calls{"Shape1=green"});
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), "old revall\r\n");
}

TEST_F(ReversedCopyTest, RevallThatCannotBeCreatedKeepsItsContent) {
  WriteBytes(log_, NumberedLog(5));
  WriteBytes(workspace_.RevAllPath(), "old revall\r\n");
  // The replacement is written beside revall.txt first; a folder in its place blocks it.
  std::filesystem::create_directory(workspace_.work_dir / "revall.txt.tmp");
  EXPECT_EQ(ErrorText([&] { Run(); }), "Cannot create file \"" + workspace_.RevAllPath().string() +
                                           "\". " + testing::kFolderInTheWay);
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
  ASSERT_EQ(lines.size(), 16201u);
  std::string expected;
  for (std::size_t i = lines.size(); i-- > lines.size() - 811;) (expected += lines[i]) += "\r\n";
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()), expected);
  EXPECT_EQ(window_.calls, (Calls{"Shape1=green", "Edit4=16201", "Edit3=5", "Edit5=810",
                                  "Edit5=811", "Shape1=white"}));
}

TEST_F(ReversedCopyTest, FolderWrittenWithOrWithoutClosingSeparatorNamesTheSameLog) {
  WriteBytes(log_, NumberedLog(3));
  workspace_.log_dir += "/";
  Run();
  EXPECT_EQ(ReadBytes(workspace_.RevAllPath()),
            NumberedLine(2) + "\r\n" + NumberedLine(1) + "\r\n" + NumberedLine(0) + "\r\n");
}

}  // namespace
}  // namespace merrowin
