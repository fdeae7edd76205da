// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/decode_line.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "records/listing.h"

namespace merrowin {
namespace {

// The runs of four spaces are deliberate input: tests that take this line raw also check that such
// runs shrink to one space and add no empty fields.
constexpr const char* kPlaceholder =
    "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00";

// Works for any case struct with a name member. The names must be unique within a suite and hold
// letters and digits, since they end up in the test names.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct NormaliseCase {
  const char* name;
  std::string stored;
  std::string expected;
};

// GoogleTest finds this overload through the argument's namespace, so it must stay beside the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const NormaliseCase& c, std::ostream* os) { *os << c.name; }

class NormaliseLineTest : public testing::TestWithParam<NormaliseCase> {};

// The cut to 80 bytes comes before the trim. Ten blanks and 75 letters make 85 bytes; the cut
// leaves ten blanks and 70 letters, and the trim leaves 70. Trimming first would have kept all 75.
TEST_P(NormaliseLineTest, GivesTheExpectedLine) {
  EXPECT_EQ(NormaliseLine(GetParam().stored), GetParam().expected);
}

// A run of n spaces inside the line becomes n / 8 rounded up: 8 gives 1, 9 gives 2 and 17 gives 3.
// Trimming removes spaces and control bytes at both ends but keeps bytes such as 0xB0 and 0xFF,
// which are negative where char is signed. The literals are split after \xb0 because the hex
// escape would otherwise take in the A that follows.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseLineTest,
    testing::Values(
        NormaliseCase{"Placeholder", kPlaceholder,
                      "220912_221230 14.074 Rx FT8 -24 0.0 1234 CQ NODATA AA00"},
        NormaliseCase{"Empty", "", ""}, NormaliseCase{"OnlyBlanksAndControls", " \t\r\n \x01 ", ""},
        NormaliseCase{"TrimsControlsAtBothEnds", "\x1f\t A B \r\n", "A B"},
        NormaliseCase{"KeepsHighBytesAtTheEnds",
                      "\xb0"
                      "A\xff",
                      "\xb0"
                      "A\xff"},
        NormaliseCase{"RunOfTwoBecomesOne", "A  B", "A B"},
        NormaliseCase{"RunOfThreeBecomesOne", "A   B", "A B"},
        NormaliseCase{"RunOfEightBecomesOne", "A        B", "A B"},
        NormaliseCase{"RunOfNineBecomesTwo", "A         B", "A  B"},
        NormaliseCase{"RunOfSixteenBecomesTwo", "A" + std::string(16, ' ') + "B", "A  B"},
        NormaliseCase{"RunOfSeventeenBecomesThree", "A" + std::string(17, ' ') + "B", "A   B"},
        NormaliseCase{"TabInsideStays", "A\tB  C", "A\tB C"},
        NormaliseCase{"CaseUnchanged", "cq  Dx", "cq Dx"},
        NormaliseCase{"CutAfterEightyBytes", std::string(78, 'x') + "ABCD",
                      std::string(78, 'x') + "AB"},
        NormaliseCase{"LeadingBlanksCostTheEnd", std::string(10, ' ') + std::string(75, 'y'),
                      std::string(70, 'y')},
        NormaliseCase{"CutBeforeTrim", std::string(79, 'z') + " " + "TAIL", std::string(79, 'z')}),
    CaseName<NormaliseCase>);

// The halving as an operator would do it by hand: three left-to-right passes, each turning every
// pair of adjacent spaces into one.
std::string HalveThreeTimes(std::string text) {
  // Each pass turns a run of n spaces into n / 2 rounded up, so three passes give n / 8 rounded
  // up. A run of 9 goes to 5, then 3, then 2.
  for (int pass = 0; pass < 3; ++pass) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      out += text[i];
      // Skipping the second space uses up the pair, so a third space starts a new one: three
      // spaces leave a pass as two, not one. The length check keeps a space at the very end from
      // reading past the text.
      if (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == ' ') ++i;
    }
    text = out;
  }
  return text;
}

// Every line holds two neighbouring run lengths, which also shows that one run does not affect the
// next. At run 38 the line has 1 + 38 + 1 + 39 + 1 = 80 bytes; one step further gives 82, and the
// cut would remove the C.
TEST(NormaliseLine, ShortensEveryRunLengthLikeThreeHalvingPasses) {
  for (std::size_t run = 1; run <= 38; ++run) {  // the line stays within 80 bytes
    const std::string stored = "A" + std::string(run, ' ') + "B" + std::string(run + 1, ' ') + "C";
    EXPECT_EQ(NormaliseLine(stored), HalveThreeTimes(stored)) << "run of " << run;
  }
}

struct GetFieldCase {
  const char* name;
  std::string text;
  char delimiter;
  // Pieces count from 1. The type is eight bits wide, so a count of 256 is already 0 when it
  // reaches GetField, and piece 0 is empty.
  std::uint8_t n;
  std::string expected;
};

void PrintTo(const GetFieldCase& c, std::ostream* os) { *os << c.name; }

class GetFieldTest : public testing::TestWithParam<GetFieldCase> {};

// Each delimiter ends a piece, so two in a row enclose an empty one: in "one  two" piece 2 is
// empty and piece 3 is "two". A number out of range also gives an empty text, so callers cannot
// tell a missing piece from an empty one.
TEST_P(GetFieldTest, GivesTheExpectedPiece) {
  const GetFieldCase& c = GetParam();
  EXPECT_EQ(GetField(c.text, c.delimiter, c.n), c.expected);
}

// Piece k reads as the number k, which makes the expected text obvious. With a count of 256 there
// is still text behind piece 255, so that case ends at a delimiter and not at the end of the text.
std::string NumbersSeparatedByCommas(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i > 1 ? "," : "") + std::to_string(i);
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GetFieldTest,
    testing::Values(GetFieldCase{"ThirdOfThreeWords", "one two three", ' ', 3, "three"},
                    GetFieldCase{"FirstOfThreeWords", "one two three", ' ', 1, "one"},
                    GetFieldCase{"BeyondTheLastWord", "one two three", ' ', 4, ""},
                    GetFieldCase{"NumberZero", "one two three", ' ', 0, ""},
                    GetFieldCase{"TwoSpacesEncloseAnEmptyPiece", "one  two", ' ', 2, ""},
                    GetFieldCase{"WordAfterTwoSpaces", "one  two", ' ', 3, "two"},
                    GetFieldCase{"LeadingDelimiterEmptiesPieceOne", " one", ' ', 1, ""},
                    GetFieldCase{"LeadingDelimiterShiftsTheWord", " one", ' ', 2, "one"},
                    GetFieldCase{"TrailingCommaLastPieceEmpty", "A,B,", ',', 3, ""},
                    GetFieldCase{"TrailingCommaLaterPiecesEmpty", "A,B,", ',', 4, ""},
                    GetFieldCase{"EmptyTextFirst", "", ',', 1, ""},
                    GetFieldCase{"EmptyTextLast", "", ',', 255, ""},
                    GetFieldCase{"StarFirst", "*", ',', 1, "*"},
                    GetFieldCase{"StarSecond", "*", ',', 2, ""},
                    GetFieldCase{"NothingTrimmed", "A, B ,C", ',', 2, " B "},
                    GetFieldCase{"OnlyTheGivenDelimiter", "A B,C D", ',', 2, "C D"},
                    GetFieldCase{"PieceTwoHundredFiftyFive", NumbersSeparatedByCommas(256), ',',
                                 255, "255"},
                    GetFieldCase{"CountPastTheTopWrapsToZero", NumbersSeparatedByCommas(256), ',',
                                 static_cast<std::uint8_t>(256), ""}),
    CaseName<GetFieldCase>);

struct FieldsCase {
  const char* name;
  std::string stored;
  // Entries left out of an initialiser are empty strings, so a short list also asserts that the
  // remaining fields are empty.
  std::array<std::string, 11> fields;  // fields 1 to 11
};

void PrintTo(const FieldsCase& c, std::ostream* os) { *os << c.name; }

class DecodeLineFieldsTest : public testing::TestWithParam<FieldsCase> {};

// The line goes in as stored, so these cases cover normalising and splitting together. Fields
// count from 1 while the array counts from 0, and the numbers just outside the range, 0 and 12,
// must give an empty text.
TEST_P(DecodeLineFieldsTest, SplitsIntoFieldsOneToEleven) {
  const DecodeLine line(GetParam().stored);
  for (int k = 1; k <= 11; ++k) {
    EXPECT_EQ(line.Field(k), GetParam().fields[static_cast<std::size_t>(k - 1)]) << "field " << k;
  }
  EXPECT_EQ(line.Field(0), "");
  EXPECT_EQ(line.Field(12), "");
}

// Nine spaces shrink to two, and two enclose an empty field, so "B" lands in field 3. The last two
// cases sit on the 80-byte limit: 75 + 1 + 4 is exactly 80 and keeps WORD whole, while 77 + 1 + 4
// is 82 and leaves "WO". A tab survives normalising and does not separate fields.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeLineFieldsTest,
    testing::Values(FieldsCase{"Placeholder",
                               kPlaceholder,
                               {"220912_221230", "14.074", "Rx", "FT8", "-24", "0.0", "1234", "CQ",
                                "NODATA", "AA00", ""}},
                    FieldsCase{"CqWithModifier",
                               "240503_201237    14.080 Rx FT4    -10 -0.0 1809 CQ DX KC3AK FN10",
                               {"240503_201237", "14.080", "Rx", "FT4", "-10", "-0.0", "1809", "CQ",
                                "DX", "KC3AK", "FN10"}},
                    FieldsCase{"OnlyTheEleventhWordIsRead",
                               "1 2 3 4 5 6 7 8 9 10 11 12 13",
                               {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
                    FieldsCase{"ShortLine", "one two three", {"one", "two", "three"}},
                    FieldsCase{"EmptyLine", "", {}},
                    FieldsCase{
                        "RunOfNineSpacesAddsAnEmptyField", "A         B C", {"A", "", "B", "C"}},
                    FieldsCase{"TabDoesNotSeparate", "A\tB C", {"A\tB", "C"}},
                    FieldsCase{"WordEndingAtTheEightiethByte",
                               std::string(75, 'x') + " WORD",
                               {std::string(75, 'x'), "WORD"}},
                    FieldsCase{"WordStraddlingTheEightiethByte",
                               std::string(77, 'x') + " WORD",
                               {std::string(77, 'x'), "WO"}}),
    CaseName<FieldsCase>);

struct CqModifierCase {
  const char* name;
  std::string message;  // fields 8 on
  bool expected;
};

void PrintTo(const CqModifierCase& c, std::ostream* os) { *os << c.name; }

class CqModifierLineTest : public testing::TestWithParam<CqModifierCase> {};

TEST_P(CqModifierLineTest, RecognisesTheModifier) {
  // The fixed part fills fields 1 to 7, so the message starts at field 8 and its second word, the
  // possible modifier, is field 9.
  const DecodeLine line("240503_201237 14.080 Rx FT4 -10 -0.0 1809 " + GetParam().message);
  EXPECT_EQ(line.IsCqModifierLine(), GetParam().expected);
}

// Field 8 must be exactly "CQ" in capitals and field 11 must not be empty, which is why "CQ KC3AK
// FN10" fails. Field 9 passes with up to four characters, or when it contains DX at any length:
// POTA and VK2DXA pass, KB5FGL does not. The nine spaces in the last case become two, so field 9
// is empty, counts as short and passes.
INSTANTIATE_TEST_SUITE_P(
    Cases, CqModifierLineTest,
    testing::Values(CqModifierCase{"CqDx", "CQ DX KC3AK FN10", true},
                    CqModifierCase{"FourLetterModifier", "CQ POTA W1AW FN31", true},
                    CqModifierCase{"TwoLetterModifier", "CQ NA W1AW FN31", true},
                    CqModifierCase{"LongWordHoldingDx", "CQ DXPED W1AW FN31", true},
                    CqModifierCase{"DxInsideALongCall", "CQ VK2DXA W1AW FN31", true},
                    CqModifierCase{"FiveLettersWithoutDx", "CQ KB5FGL EL98 TEST", false},
                    CqModifierCase{"NoFourthWord", "CQ DX KC3AK", false},
                    CqModifierCase{"PlainCq", "CQ KC3AK FN10", false},
                    CqModifierCase{"SmallLettersCq", "cq DX KC3AK FN10", false},
                    CqModifierCase{"CqInsideALongerWord", "CQQ DX KC3AK FN10", false},
                    CqModifierCase{"NotACq", "W1AW K1ABC 599 NY", false},
                    CqModifierCase{"EmptyModifierPasses", "CQ         KC3AK FN10", true}),
    CaseName<CqModifierCase>);

struct LevelSignCase {
  const char* name;
  std::string level;
  std::string expected;
};

void PrintTo(const LevelSignCase& c, std::ostream* os) { *os << c.name; }

class LevelSignTest : public testing::TestWithParam<LevelSignCase> {};

// The level is handled as text, not as a number. A minus anywhere leaves it unchanged, as in
// "a-b", and everything else gets a plus in front, so even an empty level becomes "+".
TEST_P(LevelSignTest, SignsLevelsWithoutAMinus) {
  EXPECT_EQ(ApplyLevelSign(GetParam().level), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LevelSignTest,
                         testing::Values(LevelSignCase{"Negative", "-24", "-24"},
                                         LevelSignCase{"Positive", "5", "+5"},
                                         LevelSignCase{"Zero", "0", "+0"},
                                         LevelSignCase{"Empty", "", "+"},
                                         LevelSignCase{"Word", "abc", "+abc"},
                                         LevelSignCase{"MinusInside", "a-b", "a-b"}),
                         CaseName<LevelSignCase>);

struct RowFormCase {
  const char* name;
  std::string stored;
  // Selects which writer the test calls, and for the ten-field form whether the level gets its
  // sign.
  enum Form { kTenFieldUnsigned, kTenFieldSigned, kCqModifier } form;
  Listing::Row expected;  // column 0 stays empty
};

void PrintTo(const RowFormCase& c, std::ostream* os) { *os << c.name; }

class RowFormTest : public testing::TestWithParam<RowFormCase> {};

TEST_P(RowFormTest, FillsColumnsOneToTen) {
  const RowFormCase& c = GetParam();
  Listing listing;
  // A new listing already has row 0, so the appended row lies behind it and row 0 can serve to
  // detect stray writes.
  const int row = listing.AppendRow();
  const DecodeLine line(c.stored);
  switch (c.form) {
    case RowFormCase::kTenFieldUnsigned:
      WriteTenFieldForm(line, listing, row, false);
      break;
    case RowFormCase::kTenFieldSigned:
      WriteTenFieldForm(line, listing, row, true);
      break;
    case RowFormCase::kCqModifier:
      WriteCqModifierForm(line, listing, row);
      break;
  }
  // Whole rows are compared, so a write to column 0 or a value in a neighbouring column fails too.
  EXPECT_EQ(listing.RowAt(row), c.expected);
  // The writers must touch just the row they are given, so row 0 has to be as empty as a default
  // Row.
  EXPECT_EQ(listing.RowAt(0), Listing::Row{});
}

// In the ten-field form column k takes field k, and field 11 is dropped. The CQ form joins fields
// 8 and 9 with a space in column 8 and moves fields 10 and 11 to columns 9 and 10, so "CQ DX KC3AK
// FN10" fills three cells. It signs the level as well, turning 7 into "+7". An empty modifier
// leaves "CQ " with its trailing space, and a line without a level gets a lone "+" when signed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RowFormTest,
    testing::Values(
        RowFormCase{"PlaceholderSigned",
                    kPlaceholder,
                    RowFormCase::kTenFieldSigned,
                    {"", "220912_221230", "14.074", "Rx", "FT8", "-24", "0.0", "1234", "CQ",
                     "NODATA", "AA00"}},
        RowFormCase{"PositiveLevelSigned",
                    "240503_200337 14.080 Rx FT4 5 -0.1 1231 IW1PPB ZL1ABC R-15",
                    RowFormCase::kTenFieldSigned,
                    {"", "240503_200337", "14.080", "Rx", "FT4", "+5", "-0.1", "1231", "IW1PPB",
                     "ZL1ABC", "R-15"}},
        RowFormCase{"PositiveLevelUnsigned",
                    "240503_200337 14.080 Rx FT4 5 -0.1 1231 IW1PPB ZL1ABC R-15",
                    RowFormCase::kTenFieldUnsigned,
                    {"", "240503_200337", "14.080", "Rx", "FT4", "5", "-0.1", "1231", "IW1PPB",
                     "ZL1ABC", "R-15"}},
        RowFormCase{"TenFieldLeavesFieldElevenOut",
                    "240503_201237 14.080 Rx FT4 -10 -0.0 1809 CQ DX KC3AK FN10",
                    RowFormCase::kTenFieldUnsigned,
                    {"", "240503_201237", "14.080", "Rx", "FT4", "-10", "-0.0", "1809", "CQ", "DX",
                     "KC3AK"}},
        RowFormCase{"ShortLineSignedGetsALonePlus",
                    "240503_201400 14.080 Rx FT4",
                    RowFormCase::kTenFieldSigned,
                    {"", "240503_201400", "14.080", "Rx", "FT4", "+", "", "", "", "", ""}},
        RowFormCase{"ShortLineUnsignedLeavesCellsEmpty",
                    "240503_201400 14.080 Rx FT4",
                    RowFormCase::kTenFieldUnsigned,
                    {"", "240503_201400", "14.080", "Rx", "FT4", "", "", "", "", "", ""}},
        RowFormCase{"CqDx",
                    "240503_201237    14.080 Rx FT4      7 -0.0 1809 CQ DX KC3AK FN10",
                    RowFormCase::kCqModifier,
                    {"", "240503_201237", "14.080", "Rx", "FT4", "+7", "-0.0", "1809", "CQ DX",
                     "KC3AK", "FN10"}},
        RowFormCase{"CqWithEmptyModifier",
                    "240503_201237 14.080 Rx FT4 -3 -0.0 1809 CQ         KC3AK FN10",
                    RowFormCase::kCqModifier,
                    {"", "240503_201237", "14.080", "Rx", "FT4", "-3", "-0.0", "1809", "CQ ",
                     "KC3AK", "FN10"}}),
    CaseName<RowFormCase>);

}  // namespace
}  // namespace merrowin
