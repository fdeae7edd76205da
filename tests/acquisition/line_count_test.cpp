// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <utility>

#include "acquisition/text_file.h"
#include "nul_runs.h"
#include "test_support.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
using testing::NulRunCase;
using testing::NulRunCases;
using testing::TempDir;
using testing::WriteBytes;

struct TrickyBytes {
  friend void PrintTo(const TrickyBytes& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string bytes;
};

// Line ends and NULs in every position that a piece boundary or a backward read can split.
const TrickyBytes kTricky[] = {
    {"Empty", ""},
    {"OneLf", "\n"},
    {"OneCr", "\r"},
    {"OneCrLf", "\r\n"},
    {"LfCr", "\n\r"},
    {"CrCrLf", "\r\r\n"},
    {"CrLfLf", "\r\n\n"},
    {"NoEndAtAll", "abc"},
    {"LastLineWithoutEnd", "a\r\nb\r\nc"},
    {"MixedEnds", "a\rb\nc\r\nd\n\re\r\r\n"},
    {"EmptyLinesBetween", "a\r\n\r\n\r\nb\r\n"},
    {"NulMidLine", "a\r\nbc\0de\r\nf\r\n"s},
    {"NulAfterCr", "a\r\0\nb"s},
    {"NulFirst", "\0abc\r\n"s},
    {"TwoNuls", "a\0b\0c"s},
    {"BlanksAndTabs", " a \t\r\n \r\n"},
};

class LineCountTest : public ::testing::TestWithParam<TrickyBytes> {};

TEST_P(LineCountTest, CountsAsTheWholeFileReaderSplitsWhereverThePiecesBreak) {
  const std::string& bytes = GetParam().bytes;
  const auto expected = SplitTextLines(bytes).size();
  for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
    LineCounter counter;
    counter.Feed(std::string_view(bytes).substr(0, cut));
    counter.Feed(std::string_view(bytes).substr(cut));
    EXPECT_EQ(counter.Lines(), expected) << "cut at " << cut;
  }
  LineCounter byte_by_byte;
  for (char c : bytes) byte_by_byte.Feed(std::string_view(&c, 1));
  EXPECT_EQ(byte_by_byte.Lines(), expected);
  EXPECT_EQ(byte_by_byte.TextBytes(), bytes.size());
}

TEST_P(LineCountTest, ReadsTheLastLinesFromTheEndAsTheWholeFileReaderSplits) {
  TempDir dir;
  const auto path = dir / "all.txt";
  WriteBytes(path, GetParam().bytes);
  const auto all = SplitTextLines(GetParam().bytes);
  InputFile file(path);
  LineCounter counter;
  CountLines(file, 0, counter);
  ASSERT_EQ(counter.Lines(), all.size());
  for (std::size_t k = 0; k <= all.size(); ++k) {
    const std::vector<std::string> expected(all.rbegin(), all.rbegin() + static_cast<long>(k));
    EXPECT_EQ(ReadLastLines(file, counter.TextBytes(), k), expected) << k << " lines";
  }
}

INSTANTIATE_TEST_SUITE_P(Tricky, LineCountTest, ::testing::ValuesIn(kTricky),
                         [](const auto& info) { return std::string(info.param.name); });

class LineCountNulRunTest : public ::testing::TestWithParam<NulRunCase> {};

// Fed in two pieces cut anywhere (in random pieces when the case is long), read from a file in
// its read steps, counted beside the writer and read back from the end: every path finds the
// lines that the case reads as.
TEST_P(LineCountNulRunTest, EveryPathFindsTheLinesAfterARunOfNuls) {
  const std::string& bytes = GetParam().bytes;
  const std::vector<std::string>& all = GetParam().lines;
  if (bytes.size() < 10000) {
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
      LineCounter counter;
      counter.Feed(std::string_view(bytes).substr(0, cut));
      counter.Feed(std::string_view(bytes).substr(cut));
      EXPECT_EQ(counter.Lines(), all.size()) << "cut at " << cut;
    }
  } else {
    std::mt19937 random(4096);
    LineCounter counter;
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 70000)(random);
      counter.Feed(std::string_view(bytes).substr(at, length));
      at += length;
    }
    EXPECT_EQ(counter.Lines(), all.size()) << "random pieces";
  }

  TempDir dir;
  OutputFile written(dir / "all.txt.tmp", dir / "all.txt");
  ConcurrentLineCount counting(written.Path());
  for (std::size_t at = 0; at < bytes.size(); at += 4093) {
    written.Write(std::string_view(bytes).substr(at, 4093));
    counting.Written(std::min(at + 4093, bytes.size()));
  }
  EXPECT_EQ(counting.Finish(bytes.size()).Lines(), all.size()) << "counted beside the writer";
  written.Close();

  InputFile file(written.Path());
  LineCounter counter;
  CountLines(file, 0, counter);
  ASSERT_EQ(counter.Lines(), all.size());
  EXPECT_EQ(counter.TextBytes(), bytes.size());
  for (std::size_t k = 0; k <= all.size(); ++k) {
    const std::vector<std::string> expected(all.rbegin(), all.rbegin() + static_cast<long>(k));
    EXPECT_EQ(ReadLastLines(file, counter.TextBytes(), k), expected) << k << " lines";
  }
}

INSTANTIATE_TEST_SUITE_P(NulRuns, LineCountNulRunTest, ::testing::ValuesIn(NulRunCases("ab", "cd")),
                         [](const auto& info) { return info.param.name; });

// Lines longer than the read pieces, and a CR LF split across two pieces, in a large file.
TEST(LineCountLargeTest, LongLinesAndLineEndsAcrossReadPieces) {
  TempDir dir;
  const auto path = dir / "all.txt";
  std::string bytes;
  const std::size_t piece = std::size_t{1} << 20;
  bytes.append(piece - 1, 'a');
  bytes += "\r\n";                    // CR ends the first piece, LF starts the second
  bytes.append(3 * piece + 17, 'b');  // one line over three pieces
  bytes += "\r";
  for (int i = 0; i < 1000; ++i) bytes += "line " + std::to_string(i) + (i % 3 ? "\n" : "\r\n");
  bytes += "tail";
  WriteBytes(path, bytes);
  const auto all = SplitTextLines(bytes);
  InputFile file(path);
  LineCounter counter;
  CountLines(file, 0, counter);
  EXPECT_EQ(counter.Lines(), all.size());
  const auto last = ReadLastLines(file, counter.TextBytes(), all.size());
  EXPECT_TRUE(std::equal(last.begin(), last.end(), all.rbegin(), all.rend()));
}

// Long texts, where the counter takes many bytes a step: line ends at every offset within a
// step and across steps, runs long enough to fill its per-byte tallies, against the whole-file
// reader. Fed whole and in random pieces.
TEST(LineCountLongTextTest, CountsAsTheWholeFileReaderInWideSteps) {
  std::mt19937 random(1509);
  std::vector<std::pair<std::string, std::string>> texts = {
      {"only LF", std::string(100000, '\n')},
      {"only CR", std::string(100000, '\r')},
      {"LF then CR", std::string(50000, '\n') + std::string(50000, '\r')},
  };
  std::string crlf;
  for (int i = 0; i < 40000; ++i) crlf += "\r\n";
  texts.emplace_back("only CR LF", crlf);
  for (int t = 0; t < 200; ++t) {
    // Mostly text, with line ends of every kind; some texts dense with them.
    const char alphabet[] = {'a', 'Z', ' ', '\n', '\r'};
    const int dense = t % 3 == 0 ? 2 : 20;
    std::string text(std::uniform_int_distribution<std::size_t>(0, 9000)(random), 'x');
    for (char& c : text) {
      const int pick = std::uniform_int_distribution<int>(0, dense + 1)(random);
      c = pick < dense ? alphabet[pick % 3] : alphabet[3 + pick - dense];
    }
    texts.emplace_back("random " + std::to_string(t), text);
  }
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    const auto expected = SplitTextLines(text).size();
    LineCounter whole;
    whole.Feed(text);
    EXPECT_EQ(whole.Lines(), expected);
    LineCounter pieces;
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 700)(random);
      pieces.Feed(std::string_view(text).substr(at, length));
      at += length;
    }
    EXPECT_EQ(pieces.Lines(), expected);
    EXPECT_EQ(pieces, whole);
  }
}

// The count made beside the writer is the count of exactly the bytes written, however the
// writer's pieces fall, and a writer that gives up leaves no thread behind.
TEST(ConcurrentLineCountTest, CountsExactlyTheBytesWrittenWhileTheyAreWritten) {
  std::string text;
  for (const auto& tricky : kTricky) {
    if (tricky.bytes.find('\0') == std::string::npos) text += tricky.bytes;
  }
  for (int i = 0; i < 60000; ++i) text += i % 5 ? "a decode line\n" : "and one more\r\n";
  text += "\r";
  const std::string with_nul =
      text.substr(0, 500000) + std::string(4096, '\0') + text.substr(500000);
  for (const std::size_t piece : {std::size_t{1}, std::size_t{4093}, std::size_t{1} << 20}) {
    for (const std::string* bytes : {&std::as_const(text), &with_nul}) {
      SCOPED_TRACE("pieces of " + std::to_string(piece));
      TempDir dir;
      OutputFile file(dir / "all.txt.tmp", dir / "all.txt");
      ConcurrentLineCount counting(file.Path());
      std::size_t at = 0;
      // One-byte pieces only for the start: enough to split every kind of line end.
      for (; at < bytes->size() && (piece > 1 || at < 4000); at += piece) {
        file.Write(std::string_view(*bytes).substr(at, piece));
        counting.Written(std::min(at + piece, bytes->size()));
      }
      file.Write(std::string_view(*bytes).substr(std::min(at, bytes->size())));
      const LineCounter counted = counting.Finish(bytes->size());
      LineCounter expected;
      expected.Feed(*bytes);
      EXPECT_EQ(counted, expected);
      EXPECT_EQ(counted.Lines(), SplitTextLines(*bytes).size());
    }
  }
  TempDir dir;
  OutputFile file(dir / "all.txt.tmp", dir / "all.txt");
  {
    ConcurrentLineCount abandoned(file.Path());
    file.Write("half a copy\n");
    abandoned.Written(12);
  }
  ConcurrentLineCount counting(file.Path());
  EXPECT_EQ(counting.Finish(5).Lines(), 1u) << "only the bytes the writer names count";
}

}  // namespace
}  // namespace merrowin
