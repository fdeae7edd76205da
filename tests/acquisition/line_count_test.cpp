#include "acquisition/line_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "acquisition/text_file.h"
#include "test_support.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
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
  EXPECT_EQ(byte_by_byte.TextBytes(), std::min(bytes.size(), bytes.find('\0')));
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

}  // namespace
}  // namespace merrowin
