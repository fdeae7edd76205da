// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/text_file.h"

#include <gtest/gtest.h>

#include <ostream>

#include "acquisition/error.h"
#include "nul_runs.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ErrorText;
using testing::NulRunCase;
using testing::NulRunCases;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using Lines = std::vector<std::string>;

// One text and the lines it must split into. `bytes` is what the file would hold, line ends
// included; `lines` never contain them.
struct SplitCase {
  friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string bytes;
  Lines lines;
};

class SplitTextLinesTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitTextLinesTest, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines);
}

// CR LF counts as one line end, while a lone CR or LF is an end of its own. So "a\n\rb" has two
// ends and an empty line between them, and "\r\n\n\r" splits as CR LF, LF, CR into three empty
// lines. An end at the very end of the text adds no further line, and blanks and tabs are kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitTextLinesTest,
    ::testing::Values(SplitCase{"Empty", "", {}}, SplitCase{"CrLf", "a\r\nb\r\n", {"a", "b"}},
                      SplitCase{"LoneLf", "a\nb\n", {"a", "b"}},
                      SplitCase{"LoneCr", "a\rb\r", {"a", "b"}},
                      SplitCase{"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
                      SplitCase{"LfCrIsTwoEnds", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"CrCrLf", "a\r\r\nb", {"a", "", "b"}},
                      SplitCase{"OnlyLineEnds", "\r\n\n\r", {"", "", ""}},
                      SplitCase{"BlanksKept", "  a b  \r\n\t\r\n", {"  a b  ", "\t"}}),
    [](const auto& info) { return std::string(info.param.name); });

class NulRunSplitTest : public ::testing::TestWithParam<NulRunCase> {};

TEST_P(NulRunSplitTest, ARunOfNulsEndsTheLineItInterruptsAndHidesNothingAfterIt) {
  EXPECT_EQ(SplitTextLines(GetParam().bytes), GetParam().lines);
}

// NulRunCopyTest uses the same cases, so the splitter and the reversed copy are held to the same
// idea of a line.
INSTANTIATE_TEST_SUITE_P(NulRuns, NulRunSplitTest, ::testing::ValuesIn(NulRunCases("ab", "cd")),
                         [](const auto& info) { return info.param.name; });

TEST(TextFileTest, SaveWritesCrLfAfterEveryLineAndLoadReadsItBack) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  // The empty line and the blanks around "third" would be lost by a save or load that trimmed or
  // skipped lines.
  const Lines lines = {"first", "", " third "};
  SaveTextFile(path, lines);
  EXPECT_EQ(ReadBytes(path), "first\r\n\r\n third \r\n");
  EXPECT_EQ(LoadTextFile(path), lines);
}

TEST(TextFileTest, NoLinesGiveAnEmptyFileReplacingTheOldOne) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "old\r\n");
  // Saving no lines still has to write the file; skipping the write would leave the old content in
  // place.
  SaveTextFile(path, {});
  EXPECT_TRUE(std::filesystem::is_regular_file(path));
  EXPECT_EQ(ReadBytes(path), "");
}

TEST(TextFileTest, LoadingAMissingFileGivesTheExactText) {
  TempDir dir;
  const auto path = dir / "calls_in_log.txt";
  EXPECT_EQ(ErrorText([&] { LoadTextFile(path); }),
            "Cannot open file \"" + path.string() + "\". " + testing::NoSuchFile());
}

TEST(TextFileTest, SavingIntoAMissingFolderGivesTheExactText) {
  TempDir dir;
  // The parent folder does not exist, and saving must report that rather than create it.
  const auto path = dir / "missing" / "all.txt";
  EXPECT_EQ(ErrorText([&] { SaveTextFile(path, {"x"}); }),
            "Cannot create file \"" + path.string() + "\". " + testing::NoSuchFolder());
}

TEST(AtomicSaveTest, ReplacesTheFileAndLeavesNoTemporaryFile) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "old\r\n");
  SaveTextFileAtomically(path, {"new", "lines"});
  EXPECT_EQ(ReadBytes(path), "new\r\nlines\r\n");
  // The default-constructed iterator marks the end of the listing, so this counts the folder's
  // entries. One entry means that only revall.txt is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(AtomicSaveTest, TemporaryFileThatCannotBeMadeKeepsTheOldFile) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "old\r\n");
  // A folder at the temporary name stops the save before the old file is touched. The message
  // still names revall.txt, the file the caller asked for.
  std::filesystem::create_directory(dir / "revall.txt.tmp");
  EXPECT_EQ(ErrorText([&] { SaveTextFileAtomically(path, {"new"}); }),
            "Cannot create file \"" + path.string() + "\". " + testing::FolderInTheWay());
  EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST(AtomicSaveTest, RenameThatFailsKeepsTheOldEntryAndRemovesTheTemporaryFile) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  // Here the temporary file can be written and the rename is what fails, because a file cannot
  // take the place of a folder. The save then has to delete its temporary file itself.
  std::filesystem::create_directory(path);
  WriteBytes(path / "inside", "kept");
  EXPECT_EQ(ErrorText([&] { SaveTextFileAtomically(path, {"new"}); }),
            "Cannot create file \"" + path.string() + "\". " + testing::FolderReplaced());
  EXPECT_EQ(ReadBytes(path / "inside"), "kept");
  EXPECT_FALSE(std::filesystem::exists(dir / "revall.txt.tmp"));
}

#ifndef _WIN32
// A file size limit makes writes fail part-way, as a full disk does (POSIX only: Windows has no
// such limit).
TEST(AtomicSaveTest, WriteThatFailsPartWayKeepsTheOldFileWhole) {
  TempDir dir;
  const auto path = dir / "revall.txt";
  WriteBytes(path, "old\r\n");
  // The 1000 lines of 70 characters take 72000 bytes with their CR LF, far past the limit of 4096,
  // so the write fails after it has begun. ErrorText runs inside the limited call and hands the
  // message out as its result.
  EXPECT_EQ(testing::WithFileSizeLimit(4096,
                                       [&] {
                                         return ErrorText([&] {
                                           SaveTextFileAtomically(
                                               path, Lines(1000, std::string(70, 'x')));
                                         });
                                       }),
            "Stream write error");
  // The old content survives because the failed write went to the temporary file; writing straight
  // to revall.txt would have cut it short.
  EXPECT_EQ(ReadBytes(path), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "revall.txt.tmp"));
}
#endif

}  // namespace
}  // namespace merrowin
