// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace merrowin {
namespace {

// Checks the conversions between setting texts and values: strict parsing of whole numbers,
// decoding with a fallback, and encoding. A text that the parser rejects gives nullopt, whereas
// the decoders answer a missing or unreadable text with the default their caller passes. The
// parser is run over a table of cases, the others through direct calls.
struct NumberCase {
  friend void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* text;
  std::optional<int> value;
};

class ParseWholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ParseWholeNumberTest, AcceptsASignAndDigitsOnly) {
  EXPECT_EQ(ParseWholeNumber(GetParam().text), GetParam().value);
}

// The whole text must be a number: "12abc" gives nullopt, not 12, and a leading blank is refused
// rather than skipped. One sign is allowed, but a digit must follow it. Both ends of the int range
// are accepted, while 2147483648, one past the largest, gives nullopt instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Cases, ParseWholeNumberTest,
                         ::testing::Values(NumberCase{"Plain", "695", 695},
                                           NumberCase{"Negative", "-10", -10},
                                           NumberCase{"Plus", "+5", 5}, NumberCase{"Zero", "0", 0},
                                           NumberCase{"LeadingZeros", "007", 7},
                                           NumberCase{"Largest", "2147483647", INT_MAX},
                                           NumberCase{"Smallest", "-2147483648", INT_MIN},
                                           NumberCase{"TooLarge", "2147483648", std::nullopt},
                                           NumberCase{"LettersAfterDigits", "12abc", std::nullopt},
                                           NumberCase{"Word", "yes", std::nullopt},
                                           NumberCase{"Empty", "", std::nullopt},
                                           NumberCase{"SignAlone", "-", std::nullopt},
                                           NumberCase{"TwoSigns", "+-1", std::nullopt},
                                           NumberCase{"Blank", " 5", std::nullopt},
                                           NumberCase{"Fraction", "1.5", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsValuesTest, MissingOrUnreadableValuesGiveTheDefault) {
  EXPECT_EQ(DecodeInteger(std::nullopt, 50), 50);
  EXPECT_EQ(DecodeInteger("x", 50), 50);
  EXPECT_EQ(DecodeInteger("-3", 50), -3);
  EXPECT_TRUE(DecodeBoolean(std::nullopt, true));
  // The same word is tried with both defaults, which shows that the result follows the default and
  // is not a fixed answer.
  EXPECT_TRUE(DecodeBoolean("word", true));
  EXPECT_FALSE(DecodeBoolean("word", false));
  // Here the default is the opposite of the expected result, so the check passes only if the
  // number itself decides.
  EXPECT_TRUE(DecodeBoolean("2", false));
  EXPECT_TRUE(DecodeBoolean("-1", false));
  EXPECT_FALSE(DecodeBoolean("0", true));
}

TEST(SettingsValuesTest, EncodesIntegersInDecimalAndBooleansAsOneAndZero) {
  EXPECT_EQ(EncodeInteger(-10), "-10");
  EXPECT_EQ(EncodeInteger(700), "700");
  // Booleans are written as digits because DecodeBoolean would take a word for unreadable and
  // return the default.
  EXPECT_EQ(EncodeBoolean(true), "1");
  EXPECT_EQ(EncodeBoolean(false), "0");
}

}  // namespace
}  // namespace merrowin
