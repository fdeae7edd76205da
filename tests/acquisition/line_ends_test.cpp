// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "nul_runs.h"

namespace merrowin {
namespace {

using namespace std::string_literals;
using testing::NulRunCase;
using testing::NulRunCases;

// The vector path is the one each processor of the builds has: a build that silently falls back
// to the byte loop would still pass every count.
TEST(LineEndsTest, TakesTheVectorPathOfThisProcessor) {
#if defined(__x86_64__) || defined(_M_X64)
  EXPECT_EQ(LineEndVectorPath(), "SSE2");
#elif defined(__aarch64__) || defined(__arm__)
  // Every 64-bit ARM processor and every ARMv7 Raspberry Pi (2 and later) has NEON.
  EXPECT_EQ(LineEndVectorPath(), "NEON");
#else
  EXPECT_EQ(LineEndVectorPath(), "none");
#endif
}

struct Texts {
  std::string name;
  std::vector<std::string> texts;
};

void PrintTo(const Texts& texts, std::ostream* out) { *out << texts.name; }

// Random bytes of every value: mostly text, line ends of every kind, NULs, bytes of 0x80 and
// above (GBK, Latin-1, UTF-8 logs) that a signed comparison would take for something else.
Texts RandomTexts(std::string name, int dense, unsigned seed) {
  std::mt19937 random(seed);
  Texts result{std::move(name), {}};
  for (int t = 0; t < 300; ++t) {
    std::string text(std::uniform_int_distribution<std::size_t>(0, 1500)(random), '\0');
    for (char& c : text) {
      const int pick = std::uniform_int_distribution<int>(0, dense + 3)(random);
      c = pick == 0   ? '\n'
          : pick == 1 ? '\r'
          : pick == 2 ? '\0'
          : pick == 3 ? static_cast<char>(std::uniform_int_distribution<int>(0x80, 0xFF)(random))
                      : static_cast<char>(std::uniform_int_distribution<int>(0, 0xFF)(random));
    }
    result.texts.push_back(std::move(text));
  }
  return result;
}

// Runs long enough that the byte-wide tallies of the vector paths must be summed before they
// wrap (255 steps of 16 bytes), with every kind of line end, and line ends that meet at the
// border of a step.
Texts LongRuns() {
  Texts result{"LongRuns", {}};
  for (const std::string& unit :
       {"\n"s, "\r"s, "\r\n"s, "\n\r"s, "\xff\r"s, "\x8d\n"s, "a\r\r\n"s, "a\0"s, "\r\0\n"s}) {
    std::string text;
    while (text.size() < 16 * 255 * 3 + 40) text += unit;
    result.texts.push_back(text);
  }
  std::string border(16 * 300, 'x');
  for (std::size_t i = 15; i < border.size(); i += 16) border[i] = i % 32 == 15 ? '\r' : '\n';
  for (std::size_t i = 16; i < border.size(); i += 48) border[i] = '\n';
  result.texts.push_back(border);
  return result;
}

class LineEndsTest : public ::testing::TestWithParam<Texts> {};

// Every text at every alignment of its first byte and with every length of tail, so that each
// byte falls once on every lane of a step and the bytes the vector path leaves over vary.
TEST_P(LineEndsTest, VectorPathCountsAsTheByteLoop) {
  for (const std::string& text : GetParam().texts) {
    for (std::size_t shift = 0; shift < 16; ++shift) {
      const std::string buffer = std::string(shift, '\n') + text;
      const char* data = buffer.data() + shift;
      for (const std::size_t cut : {std::size_t{0}, std::size_t{1}, std::size_t{17}}) {
        if (cut > text.size()) continue;
        const std::size_t size = text.size() - cut;
        ASSERT_EQ(CountLineEnds(data, size), CountLineEndsScalar(data, size))
            << "text of " << text.size() << " bytes shifted by " << shift << ", cut by " << cut;
      }
    }
  }
}

TEST(LineEndsScalarTest, CountsEveryLfAndEveryCrWithoutAnLfAfterIt) {
  const std::string text = "a\rb\nc\r\nd\n\re\r\r\n\xff\x8d\r";
  EXPECT_EQ(CountLineEndsScalar(text.data(), text.size()), 8u);
  EXPECT_EQ(CountLineEndsScalar(text.data(), 2), 1u) << "a CR at the very end counts";
}

// Each path against the lines each case reads as, with the case on every lane of a step: after
// a line of `shift` bytes, and followed by NULs so that the vector path takes all of it (NULs
// after the end add no line).
TEST(LineEndsNulRunTest, EveryPathCountsTheLinesARunOfNulsLeaves) {
  for (const NulRunCase& c : NulRunCases("ab", "cd")) {
    SCOPED_TRACE(c.name);
    for (std::size_t shift = 0; shift < 32; ++shift) {
      const std::string text = std::string(shift, 'p') + "\n" + c.bytes + std::string(32, '\0');
      const std::uint64_t lines = c.lines.size() + 1;
      ASSERT_EQ(CountLineEndsScalar(text.data(), text.size()), lines) << "after " << shift;
      ASSERT_EQ(CountLineEnds(text.data(), text.size()), lines)
          << LineEndVectorPath() << " after " << shift;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LineEndsTest,
                         ::testing::Values(RandomTexts("Sparse", 40, 19),
                                           RandomTexts("Dense", 2, 7), LongRuns()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace merrowin
