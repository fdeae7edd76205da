/*
 * Gives the acquisition tests a throwaway workspace, byte-exact file access, numbered log text and
 * a window that records its calls as strings. A test makes a TempDir first, passes it to
 * MakeWorkspace for the two folders, and must keep it alive while it uses them. FileHolder and
 * SetImmutable put obstacles in a run's way: one holds a file open from another process, the other
 * sets the inode's immutable flag, which TempDir clears again before deleting the tree.
 */
#include "test_support.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "acquisition/error.h"
#include "records/colour.h"

namespace merrowin::testing {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "merrowin-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so `pattern` holds the real folder name
  // afterwards.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Immutable files left by a failed test would stop the removal.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_regular_file(ignored)) SetImmutable(it->path(), false);
  }
  std::filesystem::remove_all(path_, ignored);
}

std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // One check covers opening, writing and flushing, because a stream that failed to open stays in
  // its failed state.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

void AppendBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot append to " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string NumberedLine(int index) {
  // The fixed text takes 55 characters and an int at most 11, twice, so 96 bytes cannot overflow.
  char line[96];
  std::snprintf(line, sizeof line, "240503_200330    14.080 Rx FT4    -14  0.3 %d CQ K%dAB FN42",
                index, index);
  return line;
}

std::string NumberedLog(int count) {
  std::string log;
  log.reserve(static_cast<std::size_t>(count) * 64);
  for (int i = 0; i < count; ++i) (log += NumberedLine(i)) += "\r\n";
  return log;
}

void RecordingWindow::SetIndicator(Colour fill) {
  switch (fill) {
    case kSpringGreen:
      calls.push_back("Shape1=green");
      break;
    case kClWhite:
      calls.push_back("Shape1=white");
      break;
    case kClYellow:
      calls.push_back("Shape1=yellow");
      break;
    default:
      calls.push_back("Shape1=" + std::to_string(fill));
  }
}

void RecordingWindow::SetConfigurationNames(const std::vector<std::string>& names) {
  std::string joined;
  // Brackets keep empty names visible: "a" and "" give "[a][]".
  for (const auto& name : names) joined += "[" + name + "]";
  calls.push_back("ComboBox1=" + joined);
}

Workspace MakeWorkspace(const TempDir& root) {
  Workspace workspace;
  workspace.work_dir = root / "work";
  std::filesystem::create_directory(workspace.work_dir);
  std::filesystem::create_directory(root / "wsjtx");
  workspace.log_dir = (root / "wsjtx").string();
  return workspace;
}

FileHolder::FileHolder(const std::filesystem::path& path) {
  int ready[2];
  if (::pipe(ready) != 0) throw std::runtime_error("pipe failed");
  child_ = ::fork();
  if (child_ == 0) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    const char state = fd >= 0 ? 'y' : 'n';
    if (::write(ready[1], &state, 1) != 1) ::_exit(1);
    // The child must never return into the test program, so it waits here until it is killed.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char state = 'n';
  // The parent has closed its write end, so if the child dies before reporting, this read meets
  // end of file instead of blocking.
  const bool told = ::read(ready[0], &state, 1) == 1;
  ::close(ready[0]);
  if (child_ < 0 || !told || state != 'y') throw std::runtime_error("holder could not open file");
}

FileHolder::~FileHolder() {
  // A pid of -1 passed to kill would signal every process it may reach.
  if (child_ <= 0) return;
  ::kill(child_, SIGKILL);
  ::waitpid(child_, nullptr, 0);
}

bool SetImmutable(const std::filesystem::path& path, bool immutable) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // Starts from the flags just read so that the file's other attributes are kept.
    flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return done;
}

}  // namespace merrowin::testing
