#include "win/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace merrowin::testing {
namespace {

std::string Dotted(const FileVersion& parts) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

TEST(FileVersionTest, TheProgramFileCarriesTheProjectVersion) {
  const auto version = ReadFileVersion(MERROWIN_PROGRAM_FILE);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(Dotted(*version), MERROWIN_VERSION_DOTS);
}

TEST(FileVersionTest, GetVersionStringReadsTheRunningProgramsOwnRecord) {
  // This test program carries the same version record as merrowin.exe.
  EXPECT_EQ(GetVersionString(), MERROWIN_VERSION_DOTS);
  EXPECT_EQ(Dotted(GetFileVersion()), MERROWIN_VERSION_DOTS);
}

TEST(FileVersionTest, AFileWithoutAVersionRecordHasNone) {
  const auto path = std::filesystem::temp_directory_path() / "merrowin-no-version.exe";
  std::ofstream(path, std::ios::binary) << "MZ not a program";
  EXPECT_FALSE(ReadFileVersion(path).has_value());
  EXPECT_FALSE(ReadFileVersion(path.parent_path() / "merrowin-missing.exe").has_value());
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace merrowin::testing
