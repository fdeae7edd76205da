#include "records/highlight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "records/listing.h"

namespace merrowin {

void PrintTo(const CellColours& colours, std::ostream* os) {
  const auto print = [os](const std::optional<Colour>& colour) {
    if (colour) {
      *os << "0x" << std::hex << *colour << std::dec;
    } else {
      *os << "default";
    }
  };
  *os << "{background ";
  print(colours.background);
  *os << ", text ";
  print(colours.text);
  *os << "}";
}

namespace {

constexpr int kRcvd = 5;

// The cells of a row that the colour rules read; the others hold plausible texts.
struct RowTexts {
  std::string date_time = "220912_221231";
  std::string trx = "Rx";
  std::string mode = "FT8";
  std::string rcvd = "-20";
  std::string call1 = "W1AW";
  std::string call2 = "K1ABC";
  std::string grid = "FN31";
};

Listing ListingWithHeaderAnd(const RowTexts& texts) {
  Listing listing;
  for (int c = 0; c < Listing::kColumnCount; ++c) {
    listing.SetCell(c, 0, Listing::HeaderTexts()[static_cast<std::size_t>(c)]);
  }
  const int row = listing.AppendRow();
  const std::string cells[] = {"W1",        texts.date_time, "14.074",  texts.trx,
                               texts.mode,  texts.rcvd,      "0.1",     "1234",
                               texts.call1, texts.call2,     texts.grid};
  for (int c = 0; c < Listing::kColumnCount; ++c) listing.SetCell(c, row, cells[c]);
  return listing;
}

RowTexts Row(const std::function<void(RowTexts&)>& change) {
  RowTexts texts;
  change(texts);
  return texts;
}

const CellColours kDefault{};
const CellColours kBlueText{std::nullopt, kClBlue};
CellColours Background(Colour colour) { return {colour, std::nullopt}; }
CellColours BlueOn(Colour colour) { return {colour, kClBlue}; }

struct HighlightCase {
  const char* name;
  RowTexts texts;
  int column;
  int row = 1;
  std::string own_call = "ZL1";
  int low_threshold = -10;
  int high_threshold = 6;
  CellColours expected;
};

void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class HighlightCellTest : public testing::TestWithParam<HighlightCase> {};

TEST_P(HighlightCellTest, ChoosesTheColours) {
  const HighlightCase& c = GetParam();
  const Listing listing = ListingWithHeaderAnd(c.texts);
  const HighlightSettings settings{c.own_call, c.low_threshold, c.high_threshold};
  EXPECT_EQ(HighlightCell(listing, c.column, c.row, settings), c.expected);
}

const RowTexts kCq = Row([](RowTexts& t) { t.call1 = "CQ"; });

INSTANTIATE_TEST_SUITE_P(
    Priorities, HighlightCellTest,
    testing::Values(
        HighlightCase{"PlainRow", {}, 8, 1, "ZL1", -10, 6, kDefault},
        HighlightCase{"HeaderRow", kCq, 8, 0, "ZL1", -10, 6, Background(kHeaderYellow)},
        HighlightCase{"HeaderRowWithOwnCallC", {}, 8, 0, "C", -10, 6, Background(kHeaderYellow)},
        HighlightCase{"HeaderLevelCellWithLowThresholds",
                      {},
                      kRcvd,
                      0,
                      "ZL1",
                      -30,
                      0,
                      Background(kHeaderYellow)},
        HighlightCase{"CqRow", kCq, 2, 1, "ZL1", -10, 6, Background(kSpringGreen)},
        HighlightCase{"CqModifierForm", Row([](RowTexts& t) { t.call1 = "CQ DX"; }), 2, 1, "ZL1",
                      -10, 6, Background(kSpringGreen)},
        HighlightCase{"SmallLettersCqIsNoCq", Row([](RowTexts& t) { t.call1 = "cq"; }), 2, 1, "ZL1",
                      -10, 6, kDefault},
        HighlightCase{"OwnCallInCall1", Row([](RowTexts& t) { t.call1 = "ZL1ABC"; }), 2, 1, "ZL1",
                      -10, 6, Background(kSalmonRed)},
        HighlightCase{"OwnCallOnlyInsideCall1", Row([](RowTexts& t) { t.call1 = "VK/ZL1ABC"; }), 2,
                      1, "ZL1", -10, 6, kDefault},
        HighlightCase{"CqAndOwnCallInCall2", Row([](RowTexts& t) {
                        t.call1 = "CQ";
                        t.call2 = "ZL1ABC";
                      }),
                      2, 1, "ZL1", -10, 6, Background(kClYellow)},
        HighlightCase{"CqDxWithOwnCallInGrid", Row([](RowTexts& t) {
                        t.call1 = "CQ";
                        t.call2 = "DX";
                        t.grid = "ZL1ABC";
                      }),
                      2, 1, "ZL1", -10, 6, Background(kSalmonRed)},
        HighlightCase{"OwnCallInCall1AndCall2", Row([](RowTexts& t) {
                        t.call1 = "ZL1ABC";
                        t.call2 = "ZL1XYZ";
                      }),
                      2, 1, "ZL1", -10, 6, Background(kClYellow)},
        HighlightCase{"EmptyOwnCallColoursNothing", {}, 2, 1, "", -10, 6, kDefault},
        HighlightCase{"LevelEqualToLow", Row([](RowTexts& t) { t.rcvd = "-10"; }), kRcvd, 1, "ZL1",
                      -10, 6, Background(kClAqua)},
        HighlightCase{"LevelBelowLow", Row([](RowTexts& t) { t.rcvd = "-11"; }), kRcvd, 1, "ZL1",
                      -10, 6, kDefault},
        HighlightCase{"LevelColourOnlyOnTheLevelCell", Row([](RowTexts& t) {
                        t.rcvd = "-10";
                        t.call1 = "CQ";
                      }),
                      4, 1, "ZL1", -10, 6, Background(kSpringGreen)},
        HighlightCase{"LevelBeatsOwnCall", Row([](RowTexts& t) {
                        t.rcvd = "-10";
                        t.grid = "ZL1ABC";
                      }),
                      kRcvd, 1, "ZL1", -10, 6, Background(kClAqua)},
        HighlightCase{"SignedLevelAtHigh", Row([](RowTexts& t) { t.rcvd = "+7"; }), kRcvd, 1, "ZL1",
                      -10, 6, Background(kLightMagenta)},
        HighlightCase{"EmptyLevelCountsAsLow", Row([](RowTexts& t) { t.rcvd = ""; }), kRcvd, 1,
                      "ZL1", -10, 6, Background(kClAqua)},
        HighlightCase{"EmptyLevelWithLowAtHigh", Row([](RowTexts& t) { t.rcvd = ""; }), kRcvd, 1,
                      "ZL1", 6, 6, Background(kLightMagenta)},
        HighlightCase{"TransmittedRowNoLevelColour", Row([](RowTexts& t) {
                        t.trx = "Tx";
                        t.rcvd = "30";
                      }),
                      kRcvd, 1, "ZL1", -10, 6, kDefault},
        HighlightCase{"DirectionExactlyRx", Row([](RowTexts& t) {
                        t.trx = "RX";
                        t.rcvd = "30";
                      }),
                      kRcvd, 1, "ZL1", -10, 6, kDefault}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

// A level cell that holds no integer only loses its level colour; the row's other rules stay.
INSTANTIATE_TEST_SUITE_P(
    LevelNotAnInteger, HighlightCellTest,
    testing::Values(
        HighlightCase{"LonePlusOnACqRow", Row([](RowTexts& t) {
                        t.rcvd = "+";
                        t.call1 = "CQ";
                        t.date_time = "220912_221230";
                      }),
                      kRcvd, 1, "ZL1", -30, -30, BlueOn(kSpringGreen)},
        HighlightCase{"Word", Row([](RowTexts& t) { t.rcvd = "abc"; }), kRcvd, 1, "ZL1", -30, -30,
                      kDefault},
        HighlightCase{"WordOnAnOwnCallRow", Row([](RowTexts& t) {
                        t.rcvd = "+abc";
                        t.call2 = "ZL1ABC";
                      }),
                      kRcvd, 1, "ZL1", -30, -30, Background(kClYellow)},
        HighlightCase{"LoneMinus", Row([](RowTexts& t) { t.rcvd = "-"; }), kRcvd, 1, "ZL1", -30,
                      -30, kDefault},
        HighlightCase{"TwoSigns", Row([](RowTexts& t) { t.rcvd = "+-5"; }), kRcvd, 1, "ZL1", -30,
                      -30, kDefault},
        HighlightCase{"LeadingBlank", Row([](RowTexts& t) { t.rcvd = " 5"; }), kRcvd, 1, "ZL1", -30,
                      -30, kDefault},
        HighlightCase{"TrailingBlank", Row([](RowTexts& t) { t.rcvd = "5 "; }), kRcvd, 1, "ZL1",
                      -30, -30, kDefault},
        HighlightCase{"Decimal", Row([](RowTexts& t) { t.rcvd = "5.0"; }), kRcvd, 1, "ZL1", -30,
                      -30, kDefault},
        HighlightCase{"Hexadecimal", Row([](RowTexts& t) { t.rcvd = "0x10"; }), kRcvd, 1, "ZL1",
                      -30, -30, kDefault},
        HighlightCase{"AboveThirtyTwoBits", Row([](RowTexts& t) { t.rcvd = "2147483648"; }), kRcvd,
                      1, "ZL1", -30, 6, kDefault},
        HighlightCase{"WouldWrapToOne", Row([](RowTexts& t) { t.rcvd = "4294967297"; }), kRcvd, 1,
                      "ZL1", -30, 6, kDefault},
        HighlightCase{"FarAboveSixtyFourBits",
                      Row([](RowTexts& t) { t.rcvd = "+99999999999999999999999"; }), kRcvd, 1,
                      "ZL1", -30, 6, kDefault},
        HighlightCase{"TopOfThirtyTwoBits", Row([](RowTexts& t) { t.rcvd = "+2147483647"; }), kRcvd,
                      1, "ZL1", -30, 6, Background(kLightMagenta)},
        HighlightCase{"BottomOfThirtyTwoBits", Row([](RowTexts& t) { t.rcvd = "-2147483648"; }),
                      kRcvd, 1, "ZL1", INT32_MIN, 6, Background(kClAqua)},
        HighlightCase{"LeadingZeros", Row([](RowTexts& t) { t.rcvd = "-007"; }), kRcvd, 1, "ZL1",
                      -7, 6, Background(kClAqua)}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

RowTexts At(std::string date_time, std::string mode) {
  RowTexts texts;
  texts.date_time = std::move(date_time);
  texts.mode = std::move(mode);
  return texts;
}

INSTANTIATE_TEST_SUITE_P(
    FirstPeriod, HighlightCellTest,
    testing::Values(
        HighlightCase{"Seconds30Ft8", At("220912_221230", "FT8"), 2, 1, "ZL1", -10, 6, kBlueText},
        HighlightCase{"Seconds30Ft4", At("220912_221230", "FT4"), 2, 1, "ZL1", -10, 6, kBlueText},
        HighlightCase{"Seconds30OtherMode", At("220912_221230", "JT65"), 2, 1, "ZL1", -10, 6,
                      kDefault},
        HighlightCase{"Seconds30SmallLettersMode", At("220912_221230", "ft8"), 2, 1, "ZL1", -10, 6,
                      kDefault},
        HighlightCase{"Seconds45Ft8", At("220912_221245", "FT8"), 2, 1, "ZL1", -10, 6, kDefault},
        HighlightCase{"Seconds45Ft4", At("220912_221245", "FT4"), 2, 1, "ZL1", -10, 6, kBlueText},
        HighlightCase{"Seconds15Ft8", At("220912_221215", "FT8"), 2, 1, "ZL1", -10, 6, kDefault},
        HighlightCase{"Seconds15Ft4", At("220912_221215", "FT4"), 2, 1, "ZL1", -10, 6, kBlueText},
        HighlightCase{"Seconds00AnyMode", At("220912_221200", "MSK144"), 2, 1, "ZL1", -10, 6,
                      kBlueText},
        HighlightCase{"Seconds00EmptyMode", At("220912_221200", ""), 0, 1, "ZL1", -10, 6,
                      kBlueText},
        HighlightCase{"Seconds03Ft4", At("220912_221203", "FT4"), 2, 1, "ZL1", -10, 6, kDefault},
        HighlightCase{"TwelveCharactersNeverBlue", At("220912_22120", "FT8"), 2, 1, "ZL1", -10, 6,
                      kDefault},
        HighlightCase{"LongerStampReadsCharacters12And13", At("220912_221230.5", "FT8"), 2, 1,
                      "ZL1", -10, 6, kBlueText},
        HighlightCase{"BlueOnOwnCall", Row([](RowTexts& t) {
                        t.date_time = "220912_221230";
                        t.call1 = "ZL1ABC";
                      }),
                      2, 1, "ZL1", -10, 6, BlueOn(kSalmonRed)},
        HighlightCase{"BlueOnLevelCell", Row([](RowTexts& t) {
                        t.date_time = "220912_221230";
                        t.rcvd = "+7";
                      }),
                      kRcvd, 1, "ZL1", -10, 6, BlueOn(kLightMagenta)}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

TEST(HighlightCell, CellOutsideTheListingKeepsTheDefaults) {
  const Listing listing = ListingWithHeaderAnd(kCq);
  const HighlightSettings settings{"ZL1", -10, 6};
  EXPECT_EQ(HighlightCell(listing, 11, 1, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, -1, 1, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, 2, 2, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, 2, -1, settings), kDefault);
}

TEST(HighlightCell, EmptyDesignRowIsPaleYellow) {
  const Listing listing;
  EXPECT_EQ(HighlightCell(listing, 5, 0, HighlightSettings{"ZL1", -30, 0}),
            Background(kHeaderYellow));
}

TEST(HighlightCell, ThresholdsAreReadAtEveryCall) {
  const Listing listing = ListingWithHeaderAnd(Row([](RowTexts& t) { t.rcvd = "+3"; }));
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {"ZL1", -10, 6}), Background(kClAqua));
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {"ZL1", -10, 3}), Background(kLightMagenta));
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {"ZL1", 4, 6}), kDefault);
}

}  // namespace
}  // namespace merrowin
