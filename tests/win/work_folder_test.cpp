// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "win/win32.h"

namespace merrowin::testing {
namespace {

// Checks, on real folders and the real environment, that the working folder is created with its
// parents and left intact on a second call, and where the local application data folder is looked
// up. The tests clean up the temporary folder and put back the variable they change.
TEST(WorkFolderTest, TheWorkingFolderIsMadeWhenMissingAndKeptWhenThere) {
  const auto local = std::filesystem::temp_directory_path() /
                     ("merrowin-local-" + std::to_string(GetCurrentProcessId()));
  std::filesystem::remove_all(local);
  // Neither the folder nor its parent exists yet.
  const std::filesystem::path folder = PrepareWorkFolder(local / "AppData");
  EXPECT_EQ(folder, local / "AppData" / "Merrowin");
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // This file would be lost if the second call made the folder anew.
  std::ofstream(folder / "rigs.txt") << "Default\r\n";
  EXPECT_EQ(PrepareWorkFolder(local / "AppData"), folder);
  EXPECT_TRUE(std::filesystem::exists(folder / "rigs.txt"));
  std::filesystem::remove_all(local);
}

TEST(WorkFolderTest, TheLocalApplicationDataFolderComesFromLocalAppData) {
  const auto local = std::filesystem::temp_directory_path() / "merrowin-local";
  // Stays empty when the variable is not set.
  const std::wstring saved = [] {
    wchar_t value[MAX_PATH] = {};
    GetEnvironmentVariableW(L"LOCALAPPDATA", value, MAX_PATH);
    return std::wstring(value);
  }();
  SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
  EXPECT_EQ(LocalAppDataFolder(), local);
  SetEnvironmentVariableW(L"LOCALAPPDATA", nullptr);
  // Without the variable the shell still knows the folder.
  EXPECT_FALSE(LocalAppDataFolder().empty());
  // A null value removes the variable, so an unset one is unset again for later tests.
  SetEnvironmentVariableW(L"LOCALAPPDATA", saved.empty() ? nullptr : saved.c_str());
}

}  // namespace
}  // namespace merrowin::testing
