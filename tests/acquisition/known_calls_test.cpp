// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/known_calls.h"

#include <gtest/gtest.h>

#include "acquisition/error.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// Runs LoadKnownCalls on real files in a temporary directory. Every test starts with an empty work
// folder and an empty source folder, writes calls_in_log.txt where its case needs it, and calls
// Load(), which passes location_ as it stands at that moment. The source is copied into the work
// folder, and an earlier copy there stands in when the source is locked, so what both folders hold
// decides the result.
class KnownCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(dir_ / "work");
    std::filesystem::create_directory(dir_ / "pellandra");
    location_ = (dir_ / "pellandra").string() + "/";
  }
  Lines Load() { return LoadKnownCalls(dir_ / "work", location_); }

  TempDir dir_;
  std::string location_;
};

TEST_F(KnownCallsTest, DistinctLinesSortedIgnoringCase) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "k1abc\r\nW9XYZ\r\nK1ABC\r\na1b\r\n");
  // Of two spellings that differ only in case, the one met first stays: k1abc precedes K1ABC in
  // the file.
  EXPECT_EQ(Load(), (Lines{"a1b", "k1abc", "W9XYZ"}));
  // The copy keeps the source's bytes, with its order and duplicates; sorting touches only the
  // returned lines.
  EXPECT_EQ(ReadBytes(dir_ / "work" / "calls_in_log.txt"), "k1abc\r\nW9XYZ\r\nK1ABC\r\na1b\r\n");
}

// Bytes of 0x80 and above sort after ASCII, as unsigned bytes, on every processor; they have no
// letter case here.
TEST_F(KnownCallsTest, BytesAbove127SortAfterAsciiAndKeepTheirCase) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "\xE4k1\r\nk1abc\r\n\xC4K1\r\nK1ABC\r\n");
  // Compared as signed chars, 0xC4 and 0xE4 would be negative and come before 'k'.
  EXPECT_EQ(Load(), (Lines{"k1abc", "\xC4K1", "\xE4k1"}));
}

TEST_F(KnownCallsTest, NothingWithoutLocationOrSource) {
  WriteBytes(dir_ / "work" / "calls_in_log.txt", "OLD1\r\n");
  EXPECT_TRUE(Load().empty()) << "an earlier copy is not loaded when the source is missing";
  location_.clear();
  EXPECT_TRUE(Load().empty());
}

TEST_F(KnownCallsTest, FolderWithoutClosingSeparatorNamesAnotherFile) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "K1ABC\r\n");
  location_.pop_back();
  EXPECT_TRUE(Load().empty());
  // The file name is appended to the location as plain text, so "pellandra" without its separator
  // gives this file beside the folder.
  WriteBytes(dir_ / "pellandracalls_in_log.txt", "W1AW\r\n");
  EXPECT_EQ(Load(), Lines{"W1AW"});
}

TEST_F(KnownCallsTest, LockedSourceLoadsTheEarlierCopy) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "NEW1\r\n");
  WriteBytes(dir_ / "work" / "calls_in_log.txt", "OLD1\r\nOLD2\r\n");
  testing::FileHolder pellandra(dir_ / "pellandra" / "calls_in_log.txt");
  EXPECT_EQ(Load(), (Lines{"OLD1", "OLD2"}));
}

TEST_F(KnownCallsTest, LockedSourceWithoutEarlierCopyIsAnError) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "NEW1\r\n");
  testing::FileHolder pellandra(dir_ / "pellandra" / "calls_in_log.txt");
  try {
    Load();
    FAIL() << "no error";
  } catch (const Error& error) {
    // The message names the missing work copy, not the locked source.
    EXPECT_EQ(std::string(error.what()), "Cannot open file \"" +
                                             (dir_ / "work" / "calls_in_log.txt").string() +
                                             "\". " + testing::NoSuchFile());
  }
}

TEST_F(KnownCallsTest, EmptyListHasNoLines) {
  WriteBytes(dir_ / "pellandra" / "calls_in_log.txt", "");
  EXPECT_TRUE(Load().empty());
}

}  // namespace
}  // namespace merrowin
