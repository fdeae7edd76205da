// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The WSJT-X folder and its log as a Windows program finds them: backslashes, a file system that
// ignores the case of names, and LOCALAPPDATA or the current drive's root.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "acquisition/file_services.h"
#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// nullopt stands for LOCALAPPDATA not being set at all.
struct DefaultDirCase {
  friend void PrintTo(const DefaultDirCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::optional<std::string> local_app_data;
  std::string expected;
};

class DefaultLogDirTest : public ::testing::TestWithParam<DefaultDirCase> {};

// Only LOCALAPPDATA is varied, since it alone decides between the two expected folders.
TEST_P(DefaultLogDirTest, LocalAppDataOrTheCurrentDrive) {
  testing::ScopedEnvVar local("LOCALAPPDATA", GetParam().local_app_data);
  EXPECT_EQ(DefaultLogDir(), GetParam().expected);
}

// Without the variable the path starts with a backslash and has no drive letter, which Windows
// resolves against the current drive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultLogDirTest,
    ::testing::Values(DefaultDirCase{"LocalAppData", "C:\\Users\\op\\AppData\\Local",
                                     "C:\\Users\\op\\AppData\\Local\\WSJT-X\\"},
                      DefaultDirCase{"NoLocalAppData", std::nullopt, "\\WSJT-X\\"}),
    [](const auto& info) { return std::string(info.param.name); });

// LogPath gives a lower-case name while the folder is still empty. Once ALL.TXT exists, the path
// must open that file, which the test checks by reading it rather than by comparing spellings.
TEST(LogPathTest, AllTxtInTheFolderFindsTheLogWhateverTheCaseOfItsName) {
  TempDir dir;
  Workspace workspace;
  workspace.log_dir = dir.path().string();
  EXPECT_EQ(LogPath(workspace), dir.path().string() + "\\all.txt");
  WriteBytes(dir / "ALL.TXT", "decodes");
  EXPECT_TRUE(FileExists(LogPath(workspace)));
  EXPECT_EQ(ReadBytes(LogPath(workspace)), "decodes");
}

// The existing log is found in spite of its upper-case name, so seeding leaves its content alone.
TEST(SeedMissingFilesTest, WritesIntoTheLogWhateverTheCaseOfItsName) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  WriteBytes(workspace.log_dir + "\\ALL.TXT", "decodes");
  SeedMissingFiles(workspace);
  EXPECT_EQ(ReadBytes(workspace.log_dir + "\\ALL.TXT"), "decodes");
}

TEST(SeedMissingFilesTest, MissingWsjtxFolderFailsAfterTheWorkingFiles) {
  TempDir dir;
  Workspace workspace = testing::MakeWorkspace(dir);
  workspace.log_dir = (dir / "no-wsjtx").string();
  // The message carries the lower-case name that LogPath gives for a missing log, followed by the
  // system's own text for a missing folder.
  EXPECT_EQ(
      testing::ErrorText([&] { SeedMissingFiles(workspace); }),
      "Cannot create file \"" + workspace.log_dir + "\\all.txt\". " + testing::NoSuchFolder());
  // The two working files are created before the log is tried, so they hold the full placeholder
  // text despite the error.
  std::string seeded;
  for (const auto& line : PlaceholderLines()) seeded += line + "\r\n";
  EXPECT_EQ(ReadBytes(workspace.RevAllPath()), seeded);
  EXPECT_EQ(ReadBytes(workspace.AllTxtPath()), seeded);
}

}  // namespace
}  // namespace merrowin
