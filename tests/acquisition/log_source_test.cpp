// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/log_source.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "acquisition/error.h"
#include "acquisition/log_file.h"
#include "acquisition/workspace.h"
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

// The placeholder lines spelled out with their CR LF ends, so that the seeding tests compare bytes
// without relying on PlaceholderLines. The lines differ only in the number, 1234 to 1239.
constexpr char kSeeded[] =
    "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00\r\n"
    "220912_221230    14.074 Rx FT8    -24  0.0 1235 CQ NODATA AA00\r\n"
    "220912_221230    14.074 Rx FT8    -24  0.0 1236 CQ NODATA AA00\r\n"
    "220912_221230    14.074 Rx FT8    -24  0.0 1237 CQ NODATA AA00\r\n"
    "220912_221230    14.074 Rx FT8    -24  0.0 1238 CQ NODATA AA00\r\n"
    "220912_221230    14.074 Rx FT8    -24  0.0 1239 CQ NODATA AA00\r\n";

using ScopedEnv = testing::ScopedEnvVar;

// The count is asserted first, because the loop alone would pass on an empty list.
TEST(PlaceholderLinesTest, SixLinesOf62Characters) {
  ASSERT_EQ(PlaceholderLines().size(), 6u);
  for (const auto& line : PlaceholderLines()) EXPECT_EQ(line.size(), 62u) << line;
}

// An unset variable reads as an empty string, so a caller cannot tell unset from empty by the
// result.
TEST(GetEnvVarTest, ValueOrEmpty) {
  ScopedEnv set("MERROWIN_TEST_VAR", "a value");
  EXPECT_EQ(GetEnvVar("MERROWIN_TEST_VAR"), "a value");
  // nullopt removes the variable for this scope, while `set` is still alive. The two objects are
  // destroyed in reverse order, this one first.
  ScopedEnv unset("MERROWIN_TEST_VAR", std::nullopt);
  EXPECT_EQ(GetEnvVar("MERROWIN_TEST_VAR"), "");
}

// POSIX folders and names; log_source_windows_test.cpp has the Windows side.
#ifndef _WIN32
struct DefaultDirCase {
  friend void PrintTo(const DefaultDirCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::optional<std::string> local_app_data;
  std::optional<std::string> xdg_data_home;
  std::string expected;
};

// Each case fixes the three variables the folder can come from, so the machine's own environment
// does not affect the result.
class DefaultLogDirTest : public ::testing::TestWithParam<DefaultDirCase> {};

TEST_P(DefaultLogDirTest, FollowsThePlatformsDataFolder) {
  ScopedEnv home("HOME", "/home/op");
  ScopedEnv local("LOCALAPPDATA", GetParam().local_app_data);
  ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdg_data_home);
  EXPECT_EQ(DefaultLogDir(), GetParam().expected);
}

// The cases give the order of choice: LOCALAPPDATA, then XDG_DATA_HOME if it is an absolute path,
// then .local/share under HOME. A relative "xdg" is passed over as if it were unset. The expected
// folders end in a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultLogDirTest,
    ::testing::Values(
        DefaultDirCase{"LocalAppDataWins", "/data/local", "/xdg", "/data/local/WSJT-X/"},
        DefaultDirCase{"XdgDataHome", std::nullopt, "/xdg", "/xdg/WSJT-X/"},
        DefaultDirCase{"HomeLocalShare", std::nullopt, std::nullopt,
                       "/home/op/.local/share/WSJT-X/"},
        DefaultDirCase{"RelativeXdgIgnored", std::nullopt, "xdg", "/home/op/.local/share/WSJT-X/"}),
    [](const auto& info) { return std::string(info.param.name); });

// `files` are created in an empty folder, and `expected` is the name alone; the test puts the
// folder in front.
struct LogNameCase {
  friend void PrintTo(const LogNameCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<std::string> files;
  std::string expected;
};

class LogPathTest : public ::testing::TestWithParam<LogNameCase> {};

TEST_P(LogPathTest, FindsTheLogWhateverTheCaseOfItsName) {
  TempDir dir;
  Workspace workspace;
  // Set without a final slash, so the separator in the expected path is the one LogPath adds.
  workspace.log_dir = dir.path().string();
  for (const auto& file : GetParam().files) WriteBytes(dir / file, "x");
  EXPECT_EQ(LogPath(workspace), dir.path().string() + "/" + GetParam().expected);
}

// With no log yet, the result is the upper-case name, which is also the one seeding creates. In
// UpperPreferred the three spellings are three separate files on a case-sensitive file system, and
// ALL.TXT is chosen although All.Txt is written after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogPathTest,
    ::testing::Values(LogNameCase{"NoneYet", {}, "ALL.TXT"},
                      LogNameCase{"Upper", {"ALL.TXT"}, "ALL.TXT"},
                      LogNameCase{"Lower", {"all.txt"}, "all.txt"},
                      LogNameCase{"Mixed", {"All.txt"}, "All.txt"},
                      LogNameCase{"UpperPreferred", {"all.txt", "ALL.TXT", "All.Txt"}, "ALL.TXT"},
                      LogNameCase{"OtherFilesIgnored", {"ALL.TXT.bak", "all.txt"}, "all.txt"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

// An absent file and an empty one are different cases: nullopt writes no rigs.txt, while "" writes
// one of zero bytes.
struct RigsCase {
  friend void PrintTo(const RigsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::optional<std::string> rigs_txt;  // none: no rigs.txt
  std::string combo;                    // ComboBox1's entries
  // The lines as stored in the workspace, without their line ends but otherwise unchanged.
  std::vector<std::string> rigs;
};

class LoadRigsTest : public ::testing::TestWithParam<RigsCase> {};

TEST_P(LoadRigsTest, ReadsLinesAndFillsTheChooser) {
  TempDir dir;
  Workspace workspace;
  workspace.work_dir = dir.path();
  if (GetParam().rigs_txt) WriteBytes(dir / "rigs.txt", *GetParam().rigs_txt);
  RecordingWindow window;
  LoadRigs(workspace, window);
  EXPECT_EQ(workspace.rigs, GetParam().rigs);
  // The chooser is filled in one call holding the entries in file order, and nothing else in the
  // window is touched.
  EXPECT_EQ(window.calls, Calls{"ComboBox1=" + GetParam().combo});
}

// The chooser shows the part before the first comma with blanks trimmed, while the workspace keeps
// the whole line: " Rig5\t, /d/rig5" is shown as [Rig5] but stored as it is. A final line end adds
// no entry, so "Rig4\r\n\r\n" gives two lines, "Rig4" and an empty one. An empty file and a lone
// "\n" both give one empty entry; only a missing file gives the built-in Default.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRigsTest,
    ::testing::Values(
        RigsCase{"NoFile", std::nullopt, "[Default]", {"Default"}},
        RigsCase{"EmptyFile", "", "[]", {""}},
        RigsCase{"CrLf",
                 "Default\r\nRig2,/data/rig2/\r\n",
                 "[Default][Rig2]",
                 {"Default", "Rig2,/data/rig2/"}},
        RigsCase{"LfAndNoFinalEnd",
                 "Default\nRig3,/d/rig3,wsjt-x.ini",
                 "[Default][Rig3]",
                 {"Default", "Rig3,/d/rig3,wsjt-x.ini"}},
        RigsCase{"TrailingEmptyLine", "Rig4\r\n\r\n", "[Rig4][]", {"Rig4", ""}},
        RigsCase{"OnlyALineEnd", "\n", "[]", {""}},
        RigsCase{"BlanksAroundName", " Rig5\t, /d/rig5\r\n", "[Rig5]", {" Rig5\t, /d/rig5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// `index` is the position in the workspace's rigs, with -1 for no selection, and combo_text is the
// text in the chooser. The two are separate inputs, as the text can be typed without choosing an
// entry.
struct SelectCase {
  friend void PrintTo(const SelectCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string combo_text;
  int index;
  std::string log_dir;  // "<default>" for the default folder
};

class SelectLogDirTest : public ::testing::TestWithParam<SelectCase> {};

TEST_P(SelectLogDirTest, TakesTheFolderAsWritten) {
  // Fixed so that DefaultLogDir, called both by the code under test and by the expectation,
  // depends on a known value.
  ScopedEnv local("LOCALAPPDATA", "/local");
  Workspace workspace;
  // The order matters: the cases refer to these entries by index, 0 to 4.
  workspace.rigs = {"Default,/ignored", "Rig2,/data/rig2/", "Rig6, /data/rig6", "Rig4",
                    "default,/small"};
  // A different value beforehand shows that choosing a folder resets the log's file name.
  workspace.log_file_name = "changed";
  SelectLogDir(workspace, GetParam().combo_text, GetParam().index);
  // The marker is resolved here rather than in the case table, because the default folder depends
  // on the environment set above and on the platform.
  EXPECT_EQ(workspace.log_dir,
            GetParam().log_dir == "<default>" ? DefaultLogDir() : GetParam().log_dir);
  EXPECT_EQ(workspace.log_file_name, "all.txt");
}

// The exact text "Default" leads to the default folder whatever the entry's own folder field says,
// and even with index -1. Other texts take the field after the comma of the indexed entry, with
// its leading blank kept, or an empty folder when there is no comma. The match respects case, so
// "default" takes "/small" from its entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectLogDirTest,
    ::testing::Values(SelectCase{"DefaultWithFolderField", "Default", 0, "<default>"},
                      SelectCase{"DefaultWithoutSelection", "Default", -1, "<default>"},
                      SelectCase{"Folder", "Rig2", 1, "/data/rig2/"},
                      SelectCase{"BlankAfterCommaKept", "Rig6", 2, " /data/rig6"},
                      SelectCase{"NoFolderField", "Rig4", 3, ""},
                      SelectCase{"SmallLettersAreNotDefault", "default", 4, "/small"}),
    [](const auto& info) { return std::string(info.param.name); });

// Text other than "Default" needs a valid index. The error comes before the folder is assigned, so
// the earlier choice stays in force.
TEST(SelectLogDirErrorTest, NoSelectionKeepsTheFolder) {
  Workspace workspace;
  workspace.rigs = {"Default"};
  workspace.log_dir = "/before";
  EXPECT_EQ(ErrorText([&] { SelectLogDir(workspace, "typed", -1); }),
            "List index out of bounds (-1)");
  EXPECT_EQ(workspace.log_dir, "/before");
}

// An empty set-up gets three files with the same content: the two working files and the log
// itself.
TEST(SeedMissingFilesTest, SeedsTheMissingFilesByteForByte) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  SeedMissingFiles(workspace);
  EXPECT_EQ(ReadBytes(workspace.RevAllPath()), kSeeded);
  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), kSeeded);
  EXPECT_EQ(ReadBytes(workspace.log_dir + "/ALL.TXT"), kSeeded);
}

// One-byte contents that differ per file would show both a rewrite and a mix-up between files. The
// log has a lower-case name to check that it is recognised as present.
TEST(SeedMissingFilesTest, ExistingFilesAreNotRewritten) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  WriteBytes(workspace.RevAllPath(), "r");
  WriteBytes(workspace.AllTxtPath(), "a");
  WriteBytes(workspace.log_dir + "/all.txt", "l");
  SeedMissingFiles(workspace);
  EXPECT_EQ(ReadBytes(workspace.RevAllPath()), "r");
  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), "a");
  EXPECT_EQ(ReadBytes(workspace.log_dir + "/all.txt"), "l");
#ifndef _WIN32
  // Checked only where case matters; on Windows both spellings name the same file, which does
  // exist.
  EXPECT_FALSE(std::filesystem::exists(workspace.log_dir + "/ALL.TXT"));
#endif
}

#ifndef _WIN32
// Seeding does not create the log folder. The working files come first, so they are complete by
// the time the log fails.
TEST(SeedMissingFilesTest, MissingWsjtxFolderFailsAfterTheWorkingFiles) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  workspace.log_dir = (dir / "no-wsjtx").string();
  EXPECT_EQ(ErrorText([&] { SeedMissingFiles(workspace); }),
            "Cannot create file \"" + workspace.log_dir + "/ALL.TXT\". No such file or directory");
  EXPECT_EQ(ReadBytes(workspace.RevAllPath()), kSeeded);
  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), kSeeded);
}
#endif

// Another program (WSJT-X starting its log) creates a file between the test that finds it
// missing and its seeding: its bytes stay as written, the other files are seeded.
TEST(SeedMissingFilesTest, AFileCreatedAtThatMomentIsLeftAsItIs) {
  // `created` selects which of the three missing files the other program writes first, so each
  // position in the seeding order is tried once.
  for (const int created : {0, 1, 2}) {
    SCOPED_TRACE(created);
    TempDir dir;
    Workspace workspace = testing::MakeWorkspace(dir);
    std::vector<std::filesystem::path> seen;
    SeedMissingFiles(workspace, [&](const std::filesystem::path& path) {
      // The callback runs after a file is found missing and before it is created. Before the push,
      // seen.size() is the index of the current file: with `created` 1, the second call finds one
      // entry and writes.
      if (static_cast<int>(seen.size()) == created) WriteBytes(path, "written meanwhile\r\n");
      seen.push_back(path);
    });
    // Stops here if a callback is missing, since the loop below indexes three entries.
    ASSERT_EQ(seen.size(), 3U);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(ReadBytes(seen[static_cast<std::size_t>(i)]),
                i == created ? "written meanwhile\r\n" : kSeeded);
    }
  }
}

// With an empty folder the log's path would become "/ALL.TXT", in the root of the file system. The
// working files are still seeded.
TEST(SeedMissingFilesTest, EmptyFolderSeedsNoLog) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  workspace.log_dir.clear();
  SeedMissingFiles(workspace);
  EXPECT_TRUE(std::filesystem::exists(workspace.AllTxtPath()));
  EXPECT_FALSE(std::filesystem::exists("/ALL.TXT"));
}

// Starts with a second configuration whose folder exists but holds no log, and with "old" in both
// revall.txt and the records. A test can then tell records that were left alone or reloaded from
// the old file from those made out of the new log.
class SwitchConfigurationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    workspace_ = testing::MakeWorkspace(dir_);
    std::filesystem::create_directory(dir_ / "rig2");
    workspace_.rigs = {"Default", "Rig2," + (dir_ / "rig2").string()};
    WriteBytes(workspace_.RevAllPath(), "old\r\n");
    workspace_.records = {"old"};
  }
  // Declared first, so it is built before the other members and destroyed after them.
  TempDir dir_;
  Workspace workspace_;
  RecordingWindow window_;
};

// The calls show the order: the copy, then emptying the listing, then rebuilding it. The listing
// is rebuilt even with auto off, unlike at a reload slot.
TEST_F(SwitchConfigurationTest, CopiesReloadsAndRebuildsInThisOrder) {
  WriteBytes(dir_ / "rig2" / "ALL.TXT", NumberedLog(2));
  window_.auto_ticked = false;
  SwitchConfiguration(workspace_, window_, "Rig2", 1);
  EXPECT_EQ(workspace_.log_dir, (dir_ / "rig2").string());
  EXPECT_EQ(window_.calls, (Calls{"Shape1=green", "Edit4=2", "Edit3=100", "Edit5=1", "Edit5=2",
                                  "Shape1=white", "EmptyListing", "RebuildListing"}));
  EXPECT_EQ(workspace_.records,
            (std::vector<std::string>{testing::NumberedLine(1), testing::NumberedLine(0)}));
  // Left set, so the next copy slot does not repeat the copy just made.
  EXPECT_TRUE(workspace_.copy_done);
}

// A log that another program holds is not an error. The copy is dropped without a window call, the
// records are read again from the existing revall.txt, and copy_done is set all the same.
TEST_F(SwitchConfigurationTest, LockedLogRebuildsFromTheExistingSlice) {
  WriteBytes(dir_ / "rig2" / "ALL.TXT", NumberedLog(2));
  testing::FileHolder wsjtx(dir_ / "rig2" / "ALL.TXT");
  SwitchConfiguration(workspace_, window_, "Rig2", 1);
  EXPECT_EQ(window_.calls, (Calls{"EmptyListing", "RebuildListing"}));
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"old"});
  EXPECT_TRUE(workspace_.copy_done);
}

// The selection is checked before any state changes, so the folder, records, window and copy_done
// stay as they were.
TEST_F(SwitchConfigurationTest, NoSelectionStopsBeforeAnything) {
  workspace_.log_dir = "/before";
  EXPECT_EQ(ErrorText([&] { SwitchConfiguration(workspace_, window_, "typed", -1); }),
            "List index out of bounds (-1)");
  EXPECT_EQ(workspace_.log_dir, "/before");
  EXPECT_TRUE(window_.calls.empty());
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"old"});
  EXPECT_FALSE(workspace_.copy_done);
}

// No log is written to rig2 here, so the copy fails. By then the folder is already switched, and
// it is not switched back; the records and copy_done are changed only after a successful copy.
TEST_F(SwitchConfigurationTest, FailedCopyLeavesRecordsButKeepsTheNewFolder) {
  EXPECT_EQ(ErrorText([&] { SwitchConfiguration(workspace_, window_, "Rig2", 1); }),
            "Invalid argument to date encode");
  EXPECT_EQ(workspace_.log_dir, (dir_ / "rig2").string());
  EXPECT_EQ(window_.calls, Calls{"Shape1=green"});
  EXPECT_EQ(workspace_.records, std::vector<std::string>{"old"});
  EXPECT_FALSE(workspace_.copy_done);
}

}  // namespace
}  // namespace merrowin
