// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <stdexcept>

#include "test_support.h"

namespace merrowin::testing {

// The C library's words.
std::string FolderInTheWay() { return "Is a directory"; }
// Renaming a file onto a folder fails with EISDIR, the same error as opening a folder for writing.
std::string FolderReplaced() { return "Is a directory"; }
std::string NoSuchFile() { return "No such file or directory"; }
// A missing file and a missing parent folder both give ENOENT, so the two texts are equal here.
std::string NoSuchFolder() { return "No such file or directory"; }
const char kNoWriteProtection[] =
    "no immutable files here (needs root and a file system with them)";
std::string WriteProtectedReason() { return "Operation not permitted"; }

// Breaks the time down in the local zone, then reads those fields back as UTC. Two hours east of
// UTC, a `utc` of 0 gives 7200.
std::int64_t FileLocalSeconds(std::time_t utc) {
  std::tm local{};
  ::localtime_r(&utc, &local);
  return static_cast<std::int64_t>(::timegm(&local));
}

// Sets the access time along with the modification time, both to a whole second.
void SetModifiedTime(const std::filesystem::path& path, std::time_t utc) {
  const timespec times[2] = {{utc, 0}, {utc, 0}};
  if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {
    throw std::runtime_error("cannot set the time of " + path.string());
  }
}

void SetEnvVar(const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); }

void UnsetEnvVar(const char* name) { ::unsetenv(name); }

// The child opens the file and reports one byte, 'y' or 'n', through the pipe, so the constructor
// returns only once the file is held open.
FileHolder::FileHolder(const std::filesystem::path& path) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const char state = fd >= 0 ? 'y' : 'n';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    // The child must not return into the caller's code; it sleeps with the file open until the
    // destructor kills it.
    for (;;) ::pause();
  }
  holder_ = child;
  ::close(ready[1]);
  char state = 'n';
  // This process has closed its own write end, so a child that dies before writing gives end of
  // file here instead of an endless wait.
  const bool told = ::read(ready[0], &state, 1) == 1;
  ::close(ready[0]);
  if (child < 0 || !told || state != 'y') throw std::runtime_error("holder could not open file");
}

FileHolder::~FileHolder() {
  // To kill(), 0 means the caller's process group and -1 every process it may signal, so such
  // values must not get through.
  if (holder_ <= 0) return;
  ::kill(static_cast<pid_t>(holder_), SIGKILL);
  ::waitpid(static_cast<pid_t>(holder_), nullptr, 0);
}

std::string InChildProcess(const std::function<std::string()>& body) {
  int result[2];
  if (::pipe(result) != 0) throw std::runtime_error("pipe failed");
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    ::close(result[0]);
    // An exception cannot cross to the parent process, so its message is sent as the result text.
    std::string text;
    try {
      text = body();
    } catch (const std::exception& error) {
      text = std::string("exception: ") + error.what();
    }
    const char* data = text.data();
    // A write to a pipe may take only part of the data, so the loop goes on from where the last
    // one stopped.
    for (std::size_t left = text.size(); left > 0;) {
      const ssize_t written = ::write(result[1], data, left);
      if (written <= 0) ::_exit(1);
      data += written;
      left -= static_cast<std::size_t>(written);
    }
    ::_exit(0);
  }
  ::close(result[1]);
  std::string text;
  char buffer[4096];
  // Reads to the end of file before waiting for the child: a child with more text than the pipe
  // holds would otherwise block in write while the parent blocks in waitpid.
  for (ssize_t got; (got = ::read(result[0], buffer, sizeof buffer)) != 0;) {
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(result[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // How the child ended counts before its text: after a signal or a nonzero exit code, whatever
  // was read is dropped.
  if (WIFSIGNALED(status)) {
    return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" +
           ::strsignal(WTERMSIG(status)) + ")";
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed";
  return text;
}

// The limit is set inside the child because a lowered hard limit would otherwise stay with the
// whole test process.
std::string WithFileSizeLimit(std::uint64_t max_bytes, const std::function<std::string()>& body) {
  return InChildProcess([&] {
    // Past the limit the system sends SIGXFSZ, which would end the child; ignored, the write
    // fails instead.
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(max_bytes), static_cast<rlim_t>(max_bytes)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no file size limit");
    return body();
  });
}

// Root may write to a file without write permission, but not to an immutable one.
bool SetWriteProtected(const std::filesystem::path& path, bool write_protected) {
  // Read access is enough for the flag calls, and an immutable file could not be opened for
  // writing. O_NONBLOCK keeps the open from waiting on a FIFO.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Changes the one bit in the flags just read, so the file's other attributes are written back
    // as they were.
    flags = write_protected ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace merrowin::testing
