// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/file_services.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/error.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::FileHolder;
using testing::ReadBytes;
using testing::SetModifiedTime;
using testing::TempDir;
using testing::WriteBytes;

TEST(IsFileLockedTest, NoFileAndAFolderAreNotLocked) {
  TempDir dir;
  EXPECT_FALSE(IsFileLocked(dir / "missing.txt"));
  EXPECT_FALSE(IsFileLocked(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing.txt"));
}

TEST(IsFileLockedTest, FileOpenInAnotherProcessIsLockedUntilItIsClosed) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  WriteBytes(path, "line\r\n");
  EXPECT_FALSE(IsFileLocked(path));
  {
    FileHolder holder(path);
    EXPECT_TRUE(IsFileLocked(path));
    EXPECT_TRUE(IsFileLocked(path)) << "the test itself must not leave a lease behind";
  }
  EXPECT_FALSE(IsFileLocked(path));
  EXPECT_EQ(ReadBytes(path), "line\r\n");
}

// A write-protected file cannot be opened for writing by anyone, root included: the read-only
// case.
TEST(IsFileLockedTest, FileThatCannotBeOpenedForWritingIsLocked) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  WriteBytes(path, "line\r\n");
  if (!testing::SetWriteProtected(path, true)) GTEST_SKIP() << testing::kNoWriteProtection;
  EXPECT_TRUE(IsFileLocked(path));
  testing::SetWriteProtected(path, false);
  EXPECT_FALSE(IsFileLocked(path));
}

#ifndef _WIN32
// A backup or indexing tool, or a fast writer, opens the file as fast as it can while the lock
// test runs over and over. Each open in the instant of a lease makes the kernel signal this
// process; whatever signals the program itself handles, that signal must never end it nor
// reach its handlers, and once the other program stops, the file tests free again.
struct SignalsInUse {
  const char* name;
  std::vector<int> handled;  // signals that the program handles itself
  bool sees_readers;         // the lease is taken, so a file held open by a reader is locked
};

void PrintTo(const SignalsInUse& in_use, std::ostream* out) { *out << in_use.name; }

class LeaseSignalTest : public ::testing::TestWithParam<SignalsInUse> {};

volatile std::sig_atomic_t handled_signals = 0;

TEST_P(LeaseSignalTest, OpenerAsFastAsItCanNeverEndsTheProgram) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  WriteBytes(path, "line\r\n");
  const std::string outcome = testing::InChildProcess([&] {
    for (const int signal : GetParam().handled) {
      struct sigaction action {};
      action.sa_handler = [](int) { handled_signals = handled_signals + 1; };
      ::sigaction(signal, &action, nullptr);
    }
    const pid_t opener = ::fork();
    if (opener == 0) {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
      while (std::chrono::steady_clock::now() < until) ::close(::open(path.c_str(), O_RDONLY));
      ::_exit(0);
    }
    while (::waitpid(opener, nullptr, WNOHANG) == 0) IsFileLocked(path);
    std::string seen = IsFileLocked(path) ? "locked" : "free";
    {
      FileHolder reader(path);
      seen += IsFileLocked(path) ? ", held locked" : ", held free";
    }
    return seen + ", handlers ran " + std::to_string(handled_signals) + " times";
  });
  EXPECT_EQ(outcome, std::string("free, held ") + (GetParam().sees_readers ? "locked" : "free") +
                         ", handlers ran 0 times");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaseSignalTest,
    ::testing::Values(SignalsInUse{"None", {}, true}, SignalsInUse{"Sigurg", {SIGURG}, true},
                      SignalsInUse{"SigurgAndSigwinch", {SIGURG, SIGWINCH}, false},
                      SignalsInUse{"Sigio", {SIGIO}, true}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

TEST(FileTimeTest, LocalTimeCutToAnEvenSecond) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "");
  const std::time_t even = 1'700'000'000;  // an even number of seconds
  SetModifiedTime(path, even);
  const FileTime at_even = GetFileTime(path);
  EXPECT_EQ(at_even.local_seconds, testing::FileLocalSeconds(even));
  SetModifiedTime(path, even + 1);
  EXPECT_EQ(GetFileTime(path), at_even) << "same two-second step";
  SetModifiedTime(path, even + 2);
  EXPECT_EQ(GetFileTime(path).local_seconds, at_even.local_seconds + 2);
}

TEST(FileTimeTest, NoFileIsAnError) {
  TempDir dir;
  EXPECT_THROW(
      {
        try {
          GetFileTime(dir / "revall.txt");
        } catch (const Error& error) {
          EXPECT_STREQ(error.what(), "Invalid argument to date encode");
          throw;
        }
      },
      Error);
  EXPECT_THROW(GetFileTime(dir.path()), Error);
}

TEST(CopyFileTest, OverwritesAndAFailedCopyLeavesThePreviousCopy) {
  TempDir dir;
  WriteBytes(dir / "log", "new\r\n");
  WriteBytes(dir / "copy", "old old old\r\n");
  CopyFileOverwrite(dir / "log", dir / "copy");
  EXPECT_EQ(ReadBytes(dir / "copy"), "new\r\n");
  CopyFileOverwrite(dir / "missing", dir / "copy");
  EXPECT_EQ(ReadBytes(dir / "copy"), "new\r\n");
}

TEST(FileIdentityTest, StaysWhileAFileGrowsAndChangesWhenItIsReplaced) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  EXPECT_EQ(GetFileIdentity(path), std::nullopt);
  EXPECT_EQ(GetFileIdentity(dir.path()), std::nullopt);
  WriteBytes(path, "a\r\n");
  const auto first = GetFileIdentity(path);
  ASSERT_TRUE(first);
  testing::AppendBytes(path, "b\r\n");
  EXPECT_EQ(GetFileIdentity(path), first);
  WriteBytes(dir / "other", "a\r\n");
  std::filesystem::rename(dir / "other", path);
  const auto replaced = GetFileIdentity(path);
  ASSERT_TRUE(replaced);
  EXPECT_NE(replaced, first);
}

TEST(AppendFileRangeTest, AppendsJustTheRangeAndFailsWithoutTarget) {
  TempDir dir;
  WriteBytes(dir / "log", "0123456789");
  WriteBytes(dir / "copy", "ab");
  EXPECT_TRUE(AppendFileRange(dir / "log", 3, 4, dir / "copy"));
  EXPECT_EQ(ReadBytes(dir / "copy"), "ab3456");
  EXPECT_FALSE(AppendFileRange(dir / "log", 0, 1, dir / "missing"));
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// The temporary file takes the working file's place whatever stood there before, and a folder in
// the way is an error that leaves both as they were.
TEST(WriteNewFileTest, CreatesOnlyWhatIsMissingAndLeavesAFileThatExists) {
  struct Case {
    const char* name;
    const char* there;  // the file's bytes beforehand, or none
    bool written;
    const char* after;
  };
  for (const Case& c : {Case{"nothing there", nullptr, true, "seed\r\n"},
                        Case{"a log with decodes", "decodes\r\n", false, "decodes\r\n"},
                        Case{"an empty log", "", false, ""}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto path = dir / "ALL.TXT";
    if (c.there != nullptr) WriteBytes(path, c.there);
    EXPECT_EQ(WriteNewFile(path, "seed\r\n"), c.written);
    EXPECT_EQ(ReadBytes(path), c.after);
  }
}

TEST(WriteNewFileTest, MissingFolderAndAFolderOfThatNameAreErrors) {
  TempDir dir;
  EXPECT_THROW(WriteNewFile(dir / "no-folder" / "ALL.TXT", "seed"), Error);
  std::filesystem::create_directory(dir / "ALL.TXT");
  EXPECT_THROW(WriteNewFile(dir / "ALL.TXT", "seed"), Error);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "ALL.TXT"));
}

#ifndef _WIN32
// Six lines, as large as the placeholder lines.
const std::string kSeed = [] {
  std::string seed;
  for (int i = 0; i < 6; ++i) {
    seed += "220912_221230     14.074 Rx FT8    -24  0.0 123" + std::to_string(4 + i) +
            " CQ NODATA AA00\r\n";
  }
  return seed;
}();

// WSJT-X's way of writing its log: open to append (creating it when missing), one line, close.
bool AppendLikeWsjtx(const std::filesystem::path& path, std::string_view line) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  return ::close(fd) == 0 && written;
}

const std::string kWsjtxLine = "251217_130000    14.074 Rx FT8    -12  0.2 1234 CQ K1ABC FN42\r\n";

// The pipes to WSJT-X in another process, for the file size signal's handler: it has WSJT-X
// append its line at the moment a write of the seeding fails, and waits until it has.
int g_go = -1;
int g_appended = -1;

extern "C" void AppendAtTheFailure(int /*signal*/) {
  if (g_go < 0) return;
  char done = 0;
  if (::write(g_go, "a", 1) == 1) {
    while (::read(g_appended, &done, 1) < 0 && errno == EINTR) {
    }
  }
  g_go = -1;
}

struct FailedSeedCase {
  friend void PrintTo(const FailedSeedCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::uint64_t limit;  // the file size the seeding may write up to
  bool wsjtx_appends;   // WSJT-X appends its line when the seeding's write fails
  bool removed;
  std::string after;  // the file's bytes afterwards
};

class FailedSeedTest : public ::testing::TestWithParam<FailedSeedCase> {};

// A write that fails half-way or at once (a full disk) takes back the file it created, unless
// WSJT-X has appended to it meanwhile: then WSJT-X's line stays, whole.
TEST_P(FailedSeedTest, RemovesTheNewFileOnlyWhileItHoldsNothingElse) {
  TempDir dir;
  const auto path = dir / "ALL.TXT";
  int go[2];
  int appended[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(appended), 0);
  const pid_t wsjtx = ::fork();
  ASSERT_GE(wsjtx, 0);
  if (wsjtx == 0) {
    ::close(go[1]);
    char order = 0;
    if (::read(go[0], &order, 1) != 1) ::_exit(0);
    if (!AppendLikeWsjtx(path, kWsjtxLine)) ::_exit(1);
    ::_exit(::write(appended[1], "a", 1) == 1 ? 0 : 1);
  }
  ::close(go[0]);
  ::close(appended[1]);
  const std::string error = testing::WithFileSizeLimit(GetParam().limit, [&] {
    if (GetParam().wsjtx_appends) {
      g_go = go[1];
      g_appended = appended[0];
      struct sigaction action {};
      action.sa_handler = AppendAtTheFailure;
      ::sigaction(SIGXFSZ, &action, nullptr);
    }
    return testing::ErrorText([&] { WriteNewFile(path, kSeed); });
  });
  ::close(go[1]);
  ::close(appended[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(wsjtx, &status, 0), wsjtx);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  const std::string file = "Stream write error. The new file \"" + path.string() + "\"";
  EXPECT_EQ(error, file + (GetParam().removed ? " was removed."
                                              : " was kept: another program has written to it."));
  EXPECT_EQ(std::filesystem::exists(path), !GetParam().removed);
  if (!GetParam().removed) {
    EXPECT_EQ(ReadBytes(path), GetParam().after);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedSeedTest,
                         ::testing::Values(FailedSeedCase{"NothingWritten", 0, false, true, ""},
                                           FailedSeedCase{"PartWritten", 100, false, true, ""},
                                           FailedSeedCase{"WsjtxAppendsFirst", 0, true, false,
                                                          kWsjtxLine},
                                           FailedSeedCase{"WsjtxAppendsAfterPart", 100, true, false,
                                                          kSeed.substr(0, 100) + kWsjtxLine}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST(MoveFileOverTest, TakesThePlaceOfAFileOrOfNothingButNotOfAFolder) {
  struct Case {
    const char* name;
    bool file_there;
    bool folder_there;
  };
  for (const Case& c : {Case{"nothing there", false, false}, Case{"an older file", true, false},
                        Case{"a folder", false, true}}) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const auto from = dir / "all.txt.tmp";
    const auto to = dir / "all.txt";
    WriteBytes(from, "new\r\n");
    if (c.file_there) WriteBytes(to, "old, and longer\r\n");
    if (c.folder_there) std::filesystem::create_directory(to);
    const std::error_code error = MoveFileOver(from, to);
    if (c.folder_there) {
      EXPECT_TRUE(error);
      EXPECT_TRUE(std::filesystem::is_directory(to));
      EXPECT_EQ(ReadBytes(from), "new\r\n");
    } else {
      EXPECT_FALSE(error) << error.message();
      EXPECT_EQ(ReadBytes(to), "new\r\n");
      EXPECT_FALSE(std::filesystem::exists(from));
    }
  }
}

#ifndef _WIN32
// A program that has the old working file open goes on reading the old bytes.
TEST(MoveFileOverTest, AReaderOfTheOldFileKeepsItsBytes) {
  TempDir dir;
  WriteBytes(dir / "all.txt", "old\r\n");
  WriteBytes(dir / "all.txt.tmp", "new\r\n");
  InputFile reader(dir / "all.txt");
  ASSERT_FALSE(MoveFileOver(dir / "all.txt.tmp", dir / "all.txt"));
  char bytes[5] = {};
  EXPECT_EQ(reader.ReadAt(0, bytes, sizeof bytes), 5u);
  EXPECT_EQ(std::string(bytes, 5), "old\r\n");
  EXPECT_EQ(ReadBytes(dir / "all.txt"), "new\r\n");
}
#endif

}  // namespace
}  // namespace merrowin
