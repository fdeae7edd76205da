#pragma once

// The platform's file services, behind one small header (POSIX and Windows sides).

#include <compare>
#include <cstdint>
#include <filesystem>

namespace merrowin {

// A local date and time in whole seconds. File times are cut down to an even second (the
// two-second steps of the DOS date-and-time form), so two file times are equal when they fall
// in the same step.
struct FileTime {
  std::int64_t local_seconds = 0;
  auto operator<=>(const FileTime&) const = default;
};

// True when a regular file exists at the path (a folder counts as none).
bool FileExists(const std::filesystem::path& path);

// True when a file exists at the path and another program has it open, or it cannot be opened
// for reading and writing (a read-only file). Never creates a file, never throws.
bool IsFileLocked(const std::filesystem::path& path);

// The file's last-modification time in local time, cut to an even second.
// Throws Error: Invalid argument to date encode (no file at the path).
FileTime GetFileTime(const std::filesystem::path& path);

// The current local date and time, to the second.
FileTime CurrentLocalTime();

// Copies with overwrite. The result is deliberately not reported: a failed copy leaves the
// previous copy in place.
void CopyFileOverwrite(const std::filesystem::path& from, const std::filesystem::path& to) noexcept;

// The file's identity (device and file number), to tell the same file from a replaced one.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};
// False when no file exists at the path.
bool GetFileIdentity(const std::filesystem::path& path, FileIdentity& identity) noexcept;

}  // namespace merrowin
