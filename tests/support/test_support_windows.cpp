// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "acquisition/error.h"
#include "test_support.h"

namespace merrowin::testing {

// The system's own messages for the error numbers (FormatMessage: Windows and Wine word them
// differently). Windows refuses access to a folder opened as a file, or replaced by one.
std::string FolderInTheWay() { return SystemErrorText(ERROR_ACCESS_DENIED); }
std::string FolderReplaced() { return SystemErrorText(ERROR_ACCESS_DENIED); }
std::string NoSuchFile() { return SystemErrorText(ERROR_FILE_NOT_FOUND); }
std::string NoSuchFolder() { return SystemErrorText(ERROR_PATH_NOT_FOUND); }
const char kNoWriteProtection[] = "read-only files can be written here (Wine run as root)";
std::string WriteProtectedReason() { return SystemErrorText(ERROR_ACCESS_DENIED); }

// Windows turns file times into local time with the offset from UTC in effect now, not the one
// in effect at the file time.
std::int64_t FileLocalSeconds(std::time_t utc) {
  TIME_ZONE_INFORMATION zone;
  LONG bias_minutes = 0;
  switch (::GetTimeZoneInformation(&zone)) {
    case TIME_ZONE_ID_STANDARD:
      bias_minutes = zone.Bias + zone.StandardBias;
      break;
    case TIME_ZONE_ID_DAYLIGHT:
      bias_minutes = zone.Bias + zone.DaylightBias;
      break;
    default:
      bias_minutes = zone.Bias;
  }
  return static_cast<std::int64_t>(utc) - std::int64_t{bias_minutes} * 60;
}

// The C runtime cannot set a folder's time; a handle opened with backup semantics can.
void SetModifiedTime(const std::filesystem::path& path, std::time_t utc) {
  const HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // FILETIME counts 100 ns steps from 1601-01-01.
  ULARGE_INTEGER ticks;
  ticks.QuadPart = (static_cast<ULONGLONG>(utc) + 11'644'473'600ULL) * 10'000'000ULL;
  FILETIME time{ticks.LowPart, ticks.HighPart};
  const bool done =
      handle != INVALID_HANDLE_VALUE && ::SetFileTime(handle, nullptr, nullptr, &time);
  if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  if (!done) throw std::runtime_error("cannot set the time of " + path.string());
}

void SetEnvVar(const char* name, const std::string& value) { ::_putenv_s(name, value.c_str()); }

// An empty value removes the variable.
void UnsetEnvVar(const char* name) { ::_putenv_s(name, ""); }

FileHolder::FileHolder(const std::filesystem::path& path)
    : holder_(std::make_unique<FileUserProcess>(L"hold \"" + path.wstring() + L"\"")) {
  if (holder_->ReadLine() != "held") throw std::runtime_error("holder could not open file");
}

FileHolder::~FileHolder() = default;

FileUserProcess::FileUserProcess(const std::wstring& arguments) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE child_input = nullptr, input = nullptr, output = nullptr, child_output = nullptr;
  if (!::CreatePipe(&child_input, &input, &inherited, 0) ||
      !::CreatePipe(&output, &child_output, &inherited, 0)) {
    throw std::runtime_error("pipe failed");
  }
  ::SetHandleInformation(input, HANDLE_FLAG_INHERIT, 0);
  ::SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = child_input;
  startup.hStdOutput = child_output;
  startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  std::wstring command =
      L"\"" + std::filesystem::path(MERROWIN_FILE_USER_PROGRAM).wstring() + L"\" " + arguments;
  PROCESS_INFORMATION started{};
  const bool ok = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                   nullptr, &startup, &started);
  ::CloseHandle(child_input);
  ::CloseHandle(child_output);
  if (!ok) {
    ::CloseHandle(input);
    ::CloseHandle(output);
    throw std::runtime_error("cannot start merrowin_file_user");
  }
  ::CloseHandle(started.hThread);
  process_ = reinterpret_cast<std::intptr_t>(started.hProcess);
  input_ = reinterpret_cast<std::intptr_t>(input);
  output_ = reinterpret_cast<std::intptr_t>(output);
}

FileUserProcess::~FileUserProcess() {
  ::CloseHandle(reinterpret_cast<HANDLE>(input_));
  ::WaitForSingleObject(reinterpret_cast<HANDLE>(process_), INFINITE);
  ::CloseHandle(reinterpret_cast<HANDLE>(output_));
  ::CloseHandle(reinterpret_cast<HANDLE>(process_));
}

std::string FileUserProcess::ReadLine() {
  std::string line;
  char c;
  DWORD got = 0;
  while (::ReadFile(reinterpret_cast<HANDLE>(output_), &c, 1, &got, nullptr) && got == 1 &&
         c != '\n') {
    if (c != '\r') line += c;
  }
  return line;
}

bool FileUserProcess::Running() const {
  return ::WaitForSingleObject(reinterpret_cast<HANDLE>(process_), 0) == WAIT_TIMEOUT;
}

// Wine run as root sets the read-only attribute but lets root write all the same, so the
// protection is tried before it is reported.
bool SetWriteProtected(const std::filesystem::path& path, bool write_protected) {
  std::error_code error;
  std::filesystem::permissions(
      path, std::filesystem::perms::owner_write,
      write_protected ? std::filesystem::perm_options::remove : std::filesystem::perm_options::add,
      error);
  if (error || !write_protected) return !error;
  const HANDLE writer = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (writer == INVALID_HANDLE_VALUE) return true;
  ::CloseHandle(writer);
  SetWriteProtected(path, false);
  return false;
}

}  // namespace merrowin::testing
