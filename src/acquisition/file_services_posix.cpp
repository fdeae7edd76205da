// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "acquisition/error.h"
#include "acquisition/file_services.h"

namespace merrowin {
namespace {

static_assert(sizeof(off_t) == 8,
              "logs beyond 2 GB need 64-bit file offsets (_FILE_OFFSET_BITS=64)");

bool StatRegularFile(const std::filesystem::path& path, struct stat& status) {
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian calendar).
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}

// The local wall-clock time of `utc`, counted in seconds as if it were UTC.
std::int64_t LocalSeconds(std::time_t utc) {
  std::tm local{};
  if (::localtime_r(&utc, &local) == nullptr) throw InvalidDateEncode();
  return DaysFromCivil(local.tm_year + 1900LL, static_cast<unsigned>(local.tm_mon + 1),
                       static_cast<unsigned>(local.tm_mday)) *
             86400 +
         local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // False when the system reports that written bytes were lost.
  bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether the file open as `fd` holds a beginning of `bytes` and nothing else.
bool HoldsOnlyBeginningOf(int fd, std::string_view bytes) {
  // One byte more than `bytes` tells a longer file.
  std::string held(bytes.size() + 1, '\0');
  std::size_t done = 0;
  while (done < held.size()) {
    const ssize_t got =
        ::pread(fd, held.data() + done, held.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  held.resize(done);
  return bytes.starts_with(held);
}

// Copies bytes of `in` from `offset` on to `out` at its file position: `length` bytes, or up to
// the end of `in` when no length is given. Gives the number of bytes copied; after each piece,
// `written` (when given) is told how many so far.
// Throws Error: Stream read error, Stream write error
std::uint64_t CopyBytes(int in, off_t offset, int out, std::optional<std::uint64_t> length,
                        const std::function<void(std::uint64_t)>& written = {}) {
  // Pieces small enough that whoever follows the copy need not wait long for the next one.
  const std::uint64_t at_once = written ? std::uint64_t{8} << 20 : std::uint64_t{1} << 30;
  const auto left = [&] { return length ? std::min(*length, at_once) : at_once; };
  std::uint64_t done = 0;
  const auto advance = [&](std::uint64_t bytes) {
    if (length) *length -= bytes;
    done += bytes;
    if (written) written(done);
  };
  // The kernel copies without a trip through user space where it can. Where it cannot, or
  // fails, plain reads and writes go on from the same place and tell which side failed.
  while (!length || *length > 0) {
    const ssize_t copied =
        ::copy_file_range(in, &offset, out, nullptr, static_cast<std::size_t>(left()), 0);
    if (copied > 0) {
      advance(static_cast<std::uint64_t>(copied));
      continue;
    }
    // Some file systems give 0 for "not here" rather than an error: the reads below make sure.
    if (copied == 0 || errno != EINTR) break;
  }
  char buffer[1 << 16];
  while (!length || *length > 0) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(left(), sizeof buffer));
    const ssize_t got = ::pread(in, buffer, want, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || (got == 0 && length)) throw StreamReadError();
    if (got == 0) break;
    if (!WriteAll(out, buffer, static_cast<std::size_t>(got))) throw StreamWriteError();
    offset += got;
    advance(static_cast<std::uint64_t>(got));
  }
  return done;
}

// Directs the break signal of a lease taken on `fd` to a signal that does nothing here: one
// that the program leaves ignored (the default action of both candidates) and that the calling
// thread does not block. False when there is none. Reads the dispositions, changes nothing.
bool DirectLeaseBreakToAnIgnoredSignal(int fd) {
  sigset_t blocked;
  if (::pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0) return false;
  for (const int candidate : {SIGURG, SIGWINCH}) {
    struct sigaction action {};
    if (::sigaction(candidate, nullptr, &action) != 0 || (action.sa_flags & SA_SIGINFO) ||
        (action.sa_handler != SIG_DFL && action.sa_handler != SIG_IGN) ||
        ::sigismember(&blocked, candidate)) {
      continue;
    }
    return ::fcntl(fd, F_SETSIG, candidate) == 0;
  }
  return false;
}

}  // namespace

bool FileExists(const std::filesystem::path& path) {
  struct stat status {};
  return StatRegularFile(path, status);
}

bool IsFileLocked(const std::filesystem::path& path) {
  if (!FileExists(path)) return false;
  Descriptor file(::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (file.get() < 0) return true;
  // POSIX has no share modes: a write lease is refused while anyone else has the file open.
  // Another program that opens the file while the lease is held waits until it is given back,
  // so it is given back at once; closing the file would give it back too. The break signal
  // that such an open sends is directed first, so that it can never end this program. Where no
  // lease can be had (no lease support, another user's file, no quiet signal), the open test
  // above is all there is.
  if (!DirectLeaseBreakToAnIgnoredSignal(file.get())) return false;
  if (::fcntl(file.get(), F_SETLEASE, F_WRLCK) != 0) return errno == EAGAIN;
  ::fcntl(file.get(), F_SETLEASE, F_UNLCK);
  return false;
}

FileTime GetFileTime(const std::filesystem::path& path) {
  struct stat status {};
  if (!StatRegularFile(path, status)) throw InvalidDateEncode();
  return ToFileTime(LocalSeconds(status.st_mtime));
}

FileTime CurrentLocalTime() { return FileTime{LocalSeconds(std::time(nullptr))}; }

std::optional<FileStamp> GetFileStamp(const std::filesystem::path& path) noexcept {
  struct stat status {};
  if (!StatRegularFile(path, status)) return std::nullopt;
  return FileStamp{
      {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
      static_cast<std::uint64_t>(status.st_size),
      static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

std::string SystemErrorText(int system_error) { return std::strerror(system_error); }

// POSIX files have no share modes: a file being written opens like any other.
InputFile::InputFile(const std::filesystem::path& path, WhileWritten) : InputFile(path) {}
InputFile::InputFile(const std::filesystem::path& path, WrittenByAnother) : InputFile(path) {}

InputFile::InputFile(const std::filesystem::path& path)
    : handle_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY)) {
  if (handle_ < 0) throw CannotOpenFile(path, errno);
  struct stat status {};
  if (::fstat(static_cast<int>(handle_), &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(static_cast<int>(handle_));
    throw CannotOpenFile(path, EISDIR);
  }
  ::posix_fadvise(static_cast<int>(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
}

InputFile::~InputFile() { ::close(static_cast<int>(handle_)); }

std::size_t InputFile::ReadAt(std::uint64_t offset, char* buffer, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(static_cast<int>(handle_), buffer + done, size - done,
                                static_cast<off_t>(offset + done));
    if (got < 0) {
      if (errno == EINTR) continue;
      throw StreamReadError();
    }
    if (got == 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

OutputFile::OutputFile(const std::filesystem::path& path, const std::filesystem::path& shown_as)
    : path_(path),
      handle_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666)) {
  if (handle_ < 0) throw CannotCreateFile(shown_as, errno);
}

bool WriteNewFile(const std::filesystem::path& path, std::string_view bytes) {
  // Appended, never written at an offset: another program (WSJT-X) may append to the file from
  // the moment it exists, and none of its lines may be overwritten.
  Descriptor file(
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC | O_NOCTTY, 0666));
  if (file.get() < 0) {
    const int reason = errno;
    if (reason == EEXIST && FileExists(path)) return false;
    throw CannotCreateFile(path, reason);
  }
  struct stat created {};
  if (::fstat(file.get(), &created) == 0 && WriteAll(file.get(), bytes.data(), bytes.size()) &&
      file.Close()) {
    return true;
  }
  // The file the failed write leaves is taken back only while it is the one created here and
  // holds nothing but a beginning of what was written: a line another program has appended keeps
  // it. Reopened by its name when the failure was the closing.
  Descriptor reopened(file.get() < 0 ? ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY) : -1);
  const int held = file.get() >= 0 ? file.get() : reopened.get();
  struct stat now {};
  if (held < 0 || ::fstat(held, &now) != 0 || !SameFile(now, created) ||
      !HoldsOnlyBeginningOf(held, bytes) || ::stat(path.c_str(), &now) != 0 ||
      !SameFile(now, created)) {
    throw NewFileWriteError(path, NewFileFate::kKept);
  }
  if (::unlink(path.c_str()) != 0) throw NewFileWriteError(path, NewFileFate::kNotRemoved, errno);
  throw NewFileWriteError(path, NewFileFate::kRemoved);
}

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

void OutputFile::Write(std::string_view bytes) {
  if (!WriteAll(static_cast<int>(handle_), bytes.data(), bytes.size())) throw StreamWriteError();
}

std::uint64_t OutputFile::WriteContentOf(const std::filesystem::path& from,
                                         const std::function<void(std::uint64_t)>& written) {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (source.get() < 0) throw CannotOpenFile(from, errno);
  return CopyBytes(source.get(), 0, static_cast<int>(handle_), std::nullopt, written);
}

void OutputFile::Close() {
  if (::close(static_cast<int>(std::exchange(handle_, -1))) != 0) throw StreamWriteError();
}

// ext4 writes out at once a file renamed over another (its guard for programs that never flush),
// which for a large log costs about as much as the copy itself. Exchanging the two names and then
// removing the old file does not set it off. The working copies need no such guard: they are made
// again at every start.
std::error_code MoveFileOver(const std::filesystem::path& from,
                             const std::filesystem::path& to) noexcept {
  struct stat status {};
  if (::lstat(to.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
      ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_EXCHANGE) == 0) {
    ::unlink(from.c_str());
    return {};
  }
  // No file to exchange with, or a file system that cannot exchange names.
  if (::rename(from.c_str(), to.c_str()) != 0) return {errno, std::generic_category()};
  return {};
}

bool AppendFileRange(const std::filesystem::path& from, std::uint64_t offset, std::uint64_t length,
                     const std::filesystem::path& to) noexcept {
  Descriptor source(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  Descriptor target(::open(to.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (source.get() < 0 || target.get() < 0) return false;
  const off_t old_end = ::lseek(target.get(), 0, SEEK_END);
  if (old_end < 0) return false;
  try {
    CopyBytes(source.get(), static_cast<off_t>(offset), target.get(), length);
    if (target.Close()) return true;
  } catch (...) {
  }
  // Never leave a copy that is only partly brought up to date.
  [[maybe_unused]] const int cut =
      target.get() >= 0 ? ::ftruncate(target.get(), old_end) : ::truncate(to.c_str(), old_end);
  return false;
}

}  // namespace merrowin
