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

#include <chrono>
#include <csignal>
#include <ctime>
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
