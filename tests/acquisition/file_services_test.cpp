#include "acquisition/file_services.h"

#include <gtest/gtest.h>

#include <ctime>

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

}  // namespace
}  // namespace merrowin
