// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// merrowin-start.exe, what the Start-menu entry runs: it makes %LOCALAPPDATA%\Merrowin when it
// is missing and starts merrowin.exe (beside it) in that folder, where the program keeps its
// working files. The program itself works in whatever folder it is started from.
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "win/error_box.h"
#include "win/win32.h"
#include "win/work_folder.h"

namespace {

std::filesystem::path OwnFolder() {
  std::vector<wchar_t> path(MAX_PATH);
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size())
      return std::filesystem::path(path.data(), path.data() + length).parent_path();
    path.resize(path.size() * 2);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int show) {
  std::filesystem::path folder;
  try {
    folder = merrowin::PrepareWorkFolder(merrowin::LocalAppDataFolder());
  } catch (const std::exception& error) {
    MessageBoxA(nullptr, error.what(), merrowin::kApplicationTitle, MB_ICONERROR | MB_OK);
    return 1;
  }
  const std::filesystem::path program = OwnFolder() / "merrowin.exe";
  std::wstring command = L"\"" + program.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      folder.c_str(), &startup, &started)) {
    const std::string text = "Cannot start \"" + program.string() + "\"";
    MessageBoxA(nullptr, text.c_str(), merrowin::kApplicationTitle, MB_ICONERROR | MB_OK);
    return 1;
  }
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return 0;
}
