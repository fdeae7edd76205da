// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A log beyond 4 GiB: offsets, sizes and counts past 2^31 and 2^32 bytes, which a 32-bit build
// (armhf) gets wrong without 64-bit file offsets. The file is sparse: it costs no disk space and
// no time to write, and its hole reads as NUL bytes. POSIX only: NTFS would fill the hole.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/file_services.h"
#include "acquisition/line_count.h"
#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using testing::WriteBytesAt;

// The tail's lines cross the 4 GiB mark; the first line end parts them from the hole.
constexpr std::uint64_t kTailAt = (std::uint64_t{4} << 30) - 16;
const std::string kHead = "first line\r\n";
const std::string kTail =
    "\r\n241203_101500    14.074 Rx FT8    -12  0.2 1234 CQ DL1ABC JO62\r\n"
    "241203_101500    14.074 Rx FT8     -3  0.1  987 K1XYZ DL1ABC -09\r\n"
    "241203_101515    14.074 Rx FT8      5 -0.4 1561 CQ DX OH2ZZ KP20\r\n";

class LargeFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(log_, kHead);
    WriteBytesAt(log_, kTailAt, kTail);
  }

  TempDir dir_;
  const std::filesystem::path log_ = dir_ / "ALL.TXT";
  const std::uint64_t size_ = kTailAt + kTail.size();
};

TEST_F(LargeFileTest, SizeTimeAndPresenceAreThoseOfTheFile) {
  EXPECT_TRUE(FileExists(log_));
  const auto stamp = GetFileStamp(log_);
  ASSERT_TRUE(stamp.has_value());
  EXPECT_EQ(stamp->size, size_);
  constexpr std::time_t kModified = 1733220900;  // 2024-12-03 10:15:00 UTC
  testing::SetModifiedTime(log_, kModified);
  EXPECT_EQ(GetFileTime(log_), ToFileTime(testing::FileLocalSeconds(kModified)));
  EXPECT_FALSE(IsFileLocked(log_)) << "a large file opens like any other";
}

TEST_F(LargeFileTest, ReadsAndCountsTheBytesPastFourGibibytes) {
  InputFile file(log_);
  std::string tail(kTail.size(), '\0');
  ASSERT_EQ(file.ReadAt(kTailAt, tail.data(), tail.size()), kTail.size());
  EXPECT_EQ(tail, kTail);
  LineCounter counter;
  CountLines(file, kTailAt, counter);
  EXPECT_EQ(counter.Lines(), SplitTextLines(kTail).size());
  EXPECT_EQ(counter.TextBytes(), kTail.size());
  const std::vector<std::string> newest = {
      "241203_101515    14.074 Rx FT8      5 -0.4 1561 CQ DX OH2ZZ KP20",
      "241203_101500    14.074 Rx FT8     -3  0.1  987 K1XYZ DL1ABC -09",
      "241203_101500    14.074 Rx FT8    -12  0.2 1234 CQ DL1ABC JO62"};
  EXPECT_EQ(ReadLastLines(file, size_, 3), newest);
}

TEST_F(LargeFileTest, AppendsARangeThatStartsPastFourGibibytes) {
  const auto copy = dir_ / "all.txt";
  WriteBytes(copy, kHead);
  ASSERT_TRUE(AppendFileRange(log_, kTailAt, kTail.size(), copy));
  EXPECT_EQ(ReadBytes(copy), kHead + kTail);
}

}  // namespace
}  // namespace merrowin
