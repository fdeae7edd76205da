// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Another program using a file, for the Windows tests (share modes bind across processes):
//   merrowin_file_user hold PATH          opens PATH for reading, sharing only reading, says
//                                         "held" and keeps it open until its input closes
//   merrowin_file_user append PATH COUNT  appends COUNT lines as WSJT-X does (open sharing
//                                         reading and writing, write one line, close), as fast
//                                         as it can, and says "appended A failed F error E"
//                                         (E: the system's error number of the first failure)
//   merrowin_file_user follow PATH COUNT  says "ready", waits until PATH exists and then appends
//                                         as "append" does
#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

int Hold(const wchar_t* path) {
  const HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
  std::printf(file == INVALID_HANDLE_VALUE ? "failed\n" : "held\n");
  std::fflush(stdout);
  char ignored;
  while (std::fread(&ignored, 1, 1, stdin) == 1) {
  }
  return file == INVALID_HANDLE_VALUE ? 1 : 0;
}

int Append(const wchar_t* path, long count) {
  long appended = 0, failed = 0;
  DWORD first_error = 0;
  for (long i = 0; i < count; ++i) {
    const HANDLE file = ::CreateFileW(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      if (failed++ == 0) first_error = ::GetLastError();
      continue;
    }
    const std::string line = "251217_130000    14.074 Rx FT8    -12  0.2 1234 CQ K1ABC FN42 " +
                             std::to_string(i) + "\r\n";
    DWORD written = 0;
    if (::SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER &&
        ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr) &&
        written == line.size()) {
      ++appended;
    } else if (failed++ == 0) {
      first_error = ::GetLastError();
    }
    ::CloseHandle(file);
  }
  std::printf("appended %ld failed %ld error %lu\n", appended, failed, first_error);
  return 0;
}

int Follow(const wchar_t* path, long count) {
  std::printf("ready\n");
  std::fflush(stdout);
  const DWORD give_up = ::GetTickCount() + 10000;
  while (::GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) {
    if (static_cast<LONG>(::GetTickCount() - give_up) > 0) return 1;
  }
  return Append(path, count);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wcscmp(argv[1], L"hold") == 0) return Hold(argv[2]);
  if (argc == 4 && std::wcscmp(argv[1], L"append") == 0) {
    return Append(argv[2], std::wcstol(argv[3], nullptr, 10));
  }
  if (argc == 4 && std::wcscmp(argv[1], L"follow") == 0) {
    return Follow(argv[2], std::wcstol(argv[3], nullptr, 10));
  }
  std::fprintf(stderr,
               "usage: merrowin_file_user hold PATH | append PATH COUNT | follow PATH COUNT\n");
  return 2;
}
