// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The platform's file services, behind one small header: file_services.cpp holds what is the
// same everywhere, file_services_posix.cpp and file_services_windows.cpp the rest.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace merrowin {

// The separator the platform writes between folder names in the paths it shows.
#ifdef _WIN32
constexpr char kPathSeparator = '\\';
#else
constexpr char kPathSeparator = '/';
#endif

// A local date and time in whole seconds. File times are cut down to an even second (the
// two-second steps of the DOS date-and-time form), so two file times are equal when they fall
// in the same step.
struct FileTime {
  std::int64_t local_seconds = 0;
  auto operator<=>(const FileTime&) const = default;
};

// The file time of a file modified at `local_seconds`: the start of its two-second step.
FileTime ToFileTime(std::int64_t local_seconds);

// True when a regular file exists at the path (a folder counts as none).
bool FileExists(const std::filesystem::path& path);

// True when a file exists at the path and another program has it open, or it cannot be opened
// for reading and writing (a read-only file). Never creates a file, never throws.
//
// On Linux, where files have no share modes, the test also takes a write lease on the file
// (refused while any other process has it open) and gives it back at once. Another process
// that opens the file in that instant makes the kernel signal this process. That signal is
// SIGURG, or SIGWINCH when the program handles or blocks SIGURG: signals that the program
// leaves ignored (the default for both), so it does nothing. When the program handles or
// blocks both, no lease is taken and only the open is tested. The test reads the signal
// dispositions and the calling thread's signal mask and changes neither: it touches no
// process-wide state.
bool IsFileLocked(const std::filesystem::path& path);

// The file's last-modification time in local time, cut to an even second.
// Throws Error: Invalid argument to date encode (no file at the path).
FileTime GetFileTime(const std::filesystem::path& path);

// The current local date and time, to the second.
FileTime CurrentLocalTime();

// The file's identity (device and file number), to tell the same file from a replaced one.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t file = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Nothing when no file exists at the path.
std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path& path) noexcept;

// Identity, size and modification time to the nanosecond: enough to tell a file left alone from
// one that was written to, replaced or touched since.
struct FileStamp {
  FileIdentity identity;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  bool operator==(const FileStamp&) const = default;
};
// Nothing when no file exists at the path.
std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path) noexcept;

// A file opened for reading at any offset. Other programs may read it meanwhile; on Windows they
// may not write it, as text files are read there.
class InputFile {
 public:
  // Throws Error: Cannot open file "PATH". REASON
  explicit InputFile(const std::filesystem::path& path);
  // A file that this program is still writing through an OutputFile: reading it does not get in
  // the writer's way.
  struct WhileWritten {};
  InputFile(const std::filesystem::path& path, WhileWritten);
  // A file that another program may be writing meanwhile (WSJT-X's log): it is opened sharing
  // reading, writing and deletion, so that the writer is never refused while it is read.
  struct WrittenByAnother {};
  InputFile(const std::filesystem::path& path, WrittenByAnother);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `size` bytes at `offset`; fewer only at the end of the file.
  // Throws Error: Stream read error
  std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size);

 private:
  std::intptr_t handle_;
};

// A file created anew (replacing one of that name) and written from its start.
class OutputFile {
 public:
  // Errors name `shown_as`, the file the operator knows: `path` may be a temporary file that
  // is to take its place.
  // Throws Error: Cannot create file "SHOWN_AS". REASON
  OutputFile(const std::filesystem::path& path, const std::filesystem::path& shown_as);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Throws Error: Stream write error
  void Write(std::string_view bytes);
  // Writes the whole content of the file at `from`, up to its end as it is then, and gives the
  // number of bytes written. After each piece, `written` (when given) is told how many bytes the
  // file holds so far.
  // Throws Error: Cannot open file "FROM". REASON, Stream read error, Stream write error
  std::uint64_t WriteContentOf(const std::filesystem::path& from,
                               const std::function<void(std::uint64_t)>& written = {});
  // Throws Error: Stream write error (the system could not keep what was written).
  void Close();

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::intptr_t handle_;
};

// Creates the file at `path` holding `bytes`, only when no file of that name exists: the test and
// the creation are one step that no other program can come between. A file that exists is left
// exactly as it is, and the answer is false. The bytes are appended: what another program appends
// to the new file meanwhile is never overwritten. When the write fails, the new file is removed
// while it holds nothing but a beginning of `bytes`, and kept otherwise.
// Throws Error: Cannot create file "PATH". REASON; the texts of NewFileWriteError
bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes);

// Puts the file at `from` in the place of the file at `to`, in one step that no reader of `to`
// can see half done. Gives the system's error when it cannot.
std::error_code MoveFileOver(const std::filesystem::path& from,
                             const std::filesystem::path& to) noexcept;

// Makes a new version of the file at `path`: `write` fills a temporary file beside it
// (PATH.tmp), which is then moved over it (MoveFileOver). On any failure the temporary file is
// removed and the file at `path` stays exactly as it was. Throws what `write` throws, or Error:
// Cannot create file "PATH". REASON (the temporary file cannot be made, or cannot take the file's
// place).
void ReplaceFile(const std::filesystem::path& path, const std::function<void(OutputFile&)>& write);

// Copies `from` over `to` through ReplaceFile. The result is deliberately not reported: a
// failed copy leaves the previous copy in place.
void CopyFileOverwrite(const std::filesystem::path& from, const std::filesystem::path& to) noexcept;

// Appends the `length` bytes of `from` that start at `offset` to the end of `to`, which must
// exist. False on any failure; `to` is then cut back to its length before the call (unless the
// system refuses even that: `to` may then hold part of the bytes).
bool AppendFileRange(const std::filesystem::path& from, std::uint64_t offset, std::uint64_t length,
                     const std::filesystem::path& to) noexcept;

}  // namespace merrowin
