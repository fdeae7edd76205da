#define NOMINMAX
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdlib>
#include <ctime>
#include <stdexcept>

#include "test_support.h"

namespace merrowin::testing {

// Windows refuses access to a folder opened as a file.
const char kFolderInTheWay[] = "Permission denied";
const char kNoWriteProtection[] = "read-only files can be written here (Wine run as root)";
const char kWriteProtectedReason[] = "Permission denied";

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

// Share modes bind every handle, so a handle of this process stands for another program's.
FileHolder::FileHolder(const std::filesystem::path& path) {
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) throw std::runtime_error("holder could not open file");
  holder_ = reinterpret_cast<std::intptr_t>(handle);
}

FileHolder::~FileHolder() { ::CloseHandle(reinterpret_cast<HANDLE>(holder_)); }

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
