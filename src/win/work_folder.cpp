// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/work_folder.h"

#include <shlobj.h>

#include <vector>

#include "win/win32.h"

namespace merrowin {

// Finds the user's local application-data folder and makes the program's folder in it.
// LocalAppDataFolder supplies the path that PrepareWorkFolder extends; a folder that already
// exists is no error there.
std::filesystem::path PrepareWorkFolder(const std::filesystem::path& local_app_data) {
  const std::filesystem::path folder = local_app_data / "Merrowin";
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path LocalAppDataFolder() {
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", nullptr, 0);
  // The length counts the terminating null, so 0 means missing and 1 means empty; both go on to
  // the shell's folder.
  if (length > 1) {
    std::vector<wchar_t> value(length);
    GetEnvironmentVariableW(L"LOCALAPPDATA", value.data(), length);
    return std::filesystem::path(value.data());
  }
  wchar_t folder[MAX_PATH] = {};
  SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder);
  return std::filesystem::path(folder);
}

}  // namespace merrowin
