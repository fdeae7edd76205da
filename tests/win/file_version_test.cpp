// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/file_version.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/version.h"
#include "test_support.h"

namespace merrowin::testing {
namespace {

// Compares the four-part version read from the built program file with the build's own number and
// with the text for the caption, using Dotted to join the parts as text, and checks that files
// without a version give none.
std::string Dotted(const FileVersion& parts) {
  return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
         std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

TEST(FileVersionTest, TheProgramFileCarriesTheVersionTheCaptionShows) {
  const auto version = ReadFileVersion(MERROWIN_PROGRAM_FILE);
  ASSERT_TRUE(version.has_value());
  EXPECT_EQ(Dotted(*version), MERROWIN_VERSION_DOTS);
  EXPECT_EQ(*version, GetFileVersion());
  EXPECT_EQ(Dotted(*version), GetVersionString());
}

TEST(FileVersionTest, AFileWithoutAVersionRecordHasNone) {
  const TempDir folder;
  // The unnamed stream closes the file at the end of this statement, before it is read.
  std::ofstream(folder / "no-version.exe", std::ios::binary) << "MZ not a program";
  EXPECT_FALSE(ReadFileVersion(folder / "no-version.exe").has_value());
  // A missing file gives the same empty result as one without a record.
  EXPECT_FALSE(ReadFileVersion(folder / "missing.exe").has_value());
}

}  // namespace
}  // namespace merrowin::testing
