// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/highlight.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "records/cell_meaning.h"
#include "records/listing.h"

namespace merrowin {

// Must stay outside the unnamed namespace: CellColours belongs to merrowin, and googletest looks
// for the printer in the namespace of the type.
void PrintTo(const CellColours& colours, std::ostream* os) {
  const auto print = [os](const std::optional<Colour>& colour) {
    // An empty optional means that the cell keeps its default colour, which is not the same as any
    // colour value, zero included. The stream is set back to decimal because the rest of the
    // failure message goes through it too.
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

// Columns count from 0 and column 0 holds the rule's text, so the level is at 5, matching its
// place in the array in ListingWithHeaderAnd.
constexpr int kRcvd = 5;

// The cells of a row that the colour rules read; the others hold plausible texts.
struct RowTexts {
  // The seconds are 31, which starts no time slot, so the text stays in the default colour unless
  // a case sets another time.
  std::string date_time = "220912_221231";
  // The level rule needs exactly "Rx"; with this default a case has to change only the level to
  // reach it.
  std::string trx = "Rx";
  std::string mode = "FT8";
  // Lies below the default low threshold, so the level cell has no colour of its own by default.
  std::string rcvd = "-20";
  // The calls and the grid begin neither with CQ nor with ZL1, the usual own call of the cases, so
  // an unchanged row is plain.
  std::string call1 = "W1AW";
  std::string call2 = "K1ABC";
  std::string grid = "FN31";
};

// Builds a listing of two rows, the header at 0 and one data row at 1. Cases that name row 0
// therefore test the header, and row 2 is the first one outside.
Listing ListingWithHeaderAnd(const RowTexts& texts) {
  Listing listing;
  for (int c = 0; c < Listing::kColumnCount; ++c) {
    // A new listing already has a blank row 0, so the header is written into it and nothing is
    // appended for it.
    listing.SetCell(c, 0, Listing::HeaderTexts()[static_cast<std::size_t>(c)]);
  }
  // Gives row 1, the default row of the cases. It has to come after the header is in place only
  // for readability of the result; the index is used for the cells below.
  const int row = listing.AppendRow();
  // One text for each column from 0 to 10, in column order. The loop below reads as many as
  // kColumnCount, so a new column needs an entry here at the matching place.
  const std::string cells[] = {"W1",        texts.date_time, "14.074",  texts.trx,
                               texts.mode,  texts.rcvd,      "0.1",     "1234",
                               texts.call1, texts.call2,     texts.grid};
  for (int c = 0; c < Listing::kColumnCount; ++c) listing.SetCell(c, row, cells[c]);
  return listing;
}

// Both colours empty: no rule applies to the cell.
const CellColours kDefault{};
// Background and text are chosen independently, so the time slot rule can colour the text of a row
// that has no background colour.
const CellColours kBlueText{std::nullopt, kClBlue};
// For rows outside a first time slot, where the text keeps its default.
CellColours Background(Colour colour) { return {colour, std::nullopt}; }
// For a background rule and the time slot rule at once.
CellColours BlueOn(Colour colour) { return {colour, kClBlue}; }

// Cases name just the members that differ from a plain data row. Designated initialisers must
// follow the order of declaration, so moving a member here means reordering the cases as well.
struct HighlightCase {
  const char* name = "";
  RowTexts texts = {};
  // The background rules for calls and CQ colour the whole row; most cases therefore look at a
  // column other than the one holding the call.
  int column = 0;
  int row = 1;
  // Used as the beginning of a call: ZL1ABC matches, VK/ZL1ABC does not. An empty one matches
  // nothing.
  std::string own_call = "ZL1";
  // Read from the program's constants, so cases that leave the thresholds out test its defaults:
  // -10 reaches the low one and -11 does not.
  int low_threshold = kLowThresholdDefault;
  int high_threshold = kHighThresholdDefault;
  // A case that leaves this out expects no colour at all.
  CellColours expected = {};
};

// Stands in the unnamed namespace like its type, where googletest's lookup finds it.
void PrintTo(const HighlightCase& c, std::ostream* os) { *os << c.name; }

class HighlightCellTest : public testing::TestWithParam<HighlightCase> {};

// Each case builds its own listing, so no case depends on another.
TEST_P(HighlightCellTest, ChoosesTheColours) {
  const HighlightCase& c = GetParam();
  const Listing listing = ListingWithHeaderAnd(c.texts);
  // Filled by position: own call, low, high. The two thresholds are both integers, so swapping
  // them would still compile.
  const HighlightSettings settings{c.own_call, c.low_threshold, c.high_threshold};
  EXPECT_EQ(HighlightCell(listing, c.column, c.row, settings), c.expected);
}

// A row that would be green inside the listing. In the test for cells outside it, default colours
// can then come only from the position.
const RowTexts kCq = {.call1 = "CQ"};

// The order the cases fix for the background: the header row first, then the level on its own
// cell, then the own call in Call 2 (yellow), then in Call 1 or the grid (red), then CQ (green).
// With CQ in Call 1 and ZL1ABC in Call 2 the row is yellow. Own call "C" would match the header
// text of column 8, yet the header colour stays. An empty level takes the value of the low
// threshold: with low at 6 it also reaches the high one and turns magenta.
INSTANTIATE_TEST_SUITE_P(
    Priorities, HighlightCellTest,
    testing::Values(HighlightCase{.name = "PlainRow", .column = 8, .expected = kDefault},
                    HighlightCase{.name = "HeaderRow",
                                  .texts = {.call1 = "CQ"},
                                  .column = 8,
                                  .row = 0,
                                  .expected = Background(kHeaderYellow)},
                    HighlightCase{.name = "HeaderRowWithOwnCallC",
                                  .column = 8,
                                  .row = 0,
                                  .own_call = "C",
                                  .expected = Background(kHeaderYellow)},
                    HighlightCase{.name = "HeaderLevelCellWithLowThresholds",
                                  .column = kRcvd,
                                  .row = 0,
                                  .low_threshold = -30,
                                  .high_threshold = 0,
                                  .expected = Background(kHeaderYellow)},
                    HighlightCase{.name = "CqRow",
                                  .texts = {.call1 = "CQ"},
                                  .column = 2,
                                  .expected = Background(kSpringGreen)},
                    HighlightCase{.name = "CqModifierForm",
                                  .texts = {.call1 = "CQ DX"},
                                  .column = 2,
                                  .expected = Background(kSpringGreen)},
                    HighlightCase{.name = "SmallLettersCqIsNoCq",
                                  .texts = {.call1 = "cq"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "OwnCallInCall1",
                                  .texts = {.call1 = "ZL1ABC"},
                                  .column = 2,
                                  .expected = Background(kSalmonRed)},
                    HighlightCase{.name = "OwnCallOnlyInsideCall1",
                                  .texts = {.call1 = "VK/ZL1ABC"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "CqAndOwnCallInCall2",
                                  .texts = {.call1 = "CQ", .call2 = "ZL1ABC"},
                                  .column = 2,
                                  .expected = Background(kClYellow)},
                    HighlightCase{.name = "CqDxWithOwnCallInGrid",
                                  .texts = {.call1 = "CQ", .call2 = "DX", .grid = "ZL1ABC"},
                                  .column = 2,
                                  .expected = Background(kSalmonRed)},
                    HighlightCase{.name = "OwnCallInCall1AndCall2",
                                  .texts = {.call1 = "ZL1ABC", .call2 = "ZL1XYZ"},
                                  .column = 2,
                                  .expected = Background(kClYellow)},
                    HighlightCase{.name = "EmptyOwnCallColoursNothing",
                                  .column = 2,
                                  .own_call = "",
                                  .expected = kDefault},
                    HighlightCase{.name = "LevelEqualToLow",
                                  .texts = {.rcvd = "-10"},
                                  .column = kRcvd,
                                  .expected = Background(kClAqua)},
                    HighlightCase{.name = "LevelBelowLow",
                                  .texts = {.rcvd = "-11"},
                                  .column = kRcvd,
                                  .expected = kDefault},
                    HighlightCase{.name = "LevelColourOnlyOnTheLevelCell",
                                  .texts = {.rcvd = "-10", .call1 = "CQ"},
                                  .column = 4,
                                  .expected = Background(kSpringGreen)},
                    HighlightCase{.name = "LevelBeatsOwnCall",
                                  .texts = {.rcvd = "-10", .grid = "ZL1ABC"},
                                  .column = kRcvd,
                                  .expected = Background(kClAqua)},
                    HighlightCase{.name = "SignedLevelAtHigh",
                                  .texts = {.rcvd = "+7"},
                                  .column = kRcvd,
                                  .expected = Background(kLightMagenta)},
                    HighlightCase{.name = "EmptyLevelCountsAsLow",
                                  .texts = {.rcvd = ""},
                                  .column = kRcvd,
                                  .expected = Background(kClAqua)},
                    HighlightCase{.name = "EmptyLevelWithLowAtHigh",
                                  .texts = {.rcvd = ""},
                                  .column = kRcvd,
                                  .low_threshold = 6,
                                  .expected = Background(kLightMagenta)},
                    HighlightCase{.name = "TransmittedRowNoLevelColour",
                                  .texts = {.trx = "Tx", .rcvd = "30"},
                                  .column = kRcvd,
                                  .expected = kDefault},
                    HighlightCase{.name = "DirectionExactlyRx",
                                  .texts = {.trx = "RX", .rcvd = "30"},
                                  .column = kRcvd,
                                  .expected = kDefault}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

// A level cell that holds no integer only loses its level colour; the row's other rules stay.
INSTANTIATE_TEST_SUITE_P(
    LevelNotAnInteger, HighlightCellTest,
    testing::Values(
        HighlightCase{.name = "LonePlusOnACqRow",
                      .texts = {.date_time = "220912_221230", .rcvd = "+", .call1 = "CQ"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = BlueOn(kSpringGreen)},
        HighlightCase{.name = "Word",
                      .texts = {.rcvd = "abc"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "WordOnAnOwnCallRow",
                      .texts = {.rcvd = "+abc", .call2 = "ZL1ABC"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = Background(kClYellow)},
        HighlightCase{.name = "LoneMinus",
                      .texts = {.rcvd = "-"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "TwoSigns",
                      .texts = {.rcvd = "+-5"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "LeadingBlank",
                      .texts = {.rcvd = " 5"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "TrailingBlank",
                      .texts = {.rcvd = "5 "},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "Decimal",
                      .texts = {.rcvd = "5.0"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "Hexadecimal",
                      .texts = {.rcvd = "0x10"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .high_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "AboveThirtyTwoBits",
                      .texts = {.rcvd = "2147483648"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "WouldWrapToOne",
                      .texts = {.rcvd = "4294967297"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "FarAboveSixtyFourBits",
                      .texts = {.rcvd = "+99999999999999999999999"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .expected = kDefault},
        HighlightCase{.name = "TopOfThirtyTwoBits",
                      .texts = {.rcvd = "+2147483647"},
                      .column = kRcvd,
                      .low_threshold = -30,
                      .expected = Background(kLightMagenta)},
        HighlightCase{.name = "BottomOfThirtyTwoBits",
                      .texts = {.rcvd = "-2147483648"},
                      .column = kRcvd,
                      .low_threshold = INT32_MIN,
                      .expected = Background(kClAqua)},
        HighlightCase{.name = "LeadingZeros",
                      .texts = {.rcvd = "-007"},
                      .column = kRcvd,
                      .low_threshold = -7,
                      .expected = Background(kClAqua)}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

// Characters 12 and 13 of the stamp are the seconds. 00 is blue in any mode, even an empty one; 30
// is blue in FT8 and FT4; 15 and 45 are blue in FT4 alone. FT8 periods last 15 seconds, so the
// first of each pair begins at 00 or 30; FT4 periods last 7.5, so it begins each quarter minute. A
// stamp of twelve characters has no complete seconds and stays default. The last two cases show
// that blue text leaves the background rules untouched.
INSTANTIATE_TEST_SUITE_P(
    FirstPeriod, HighlightCellTest,
    testing::Values(HighlightCase{.name = "Seconds30Ft8",
                                  .texts = {.date_time = "220912_221230", .mode = "FT8"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds30Ft4",
                                  .texts = {.date_time = "220912_221230", .mode = "FT4"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds30OtherMode",
                                  .texts = {.date_time = "220912_221230", .mode = "JT65"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "Seconds30SmallLettersMode",
                                  .texts = {.date_time = "220912_221230", .mode = "ft8"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "Seconds45Ft8",
                                  .texts = {.date_time = "220912_221245", .mode = "FT8"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "Seconds45Ft4",
                                  .texts = {.date_time = "220912_221245", .mode = "FT4"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds15Ft8",
                                  .texts = {.date_time = "220912_221215", .mode = "FT8"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "Seconds15Ft4",
                                  .texts = {.date_time = "220912_221215", .mode = "FT4"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds00AnyMode",
                                  .texts = {.date_time = "220912_221200", .mode = "MSK144"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds00EmptyMode",
                                  .texts = {.date_time = "220912_221200", .mode = ""},
                                  .column = 0,
                                  .expected = kBlueText},
                    HighlightCase{.name = "Seconds03Ft4",
                                  .texts = {.date_time = "220912_221203", .mode = "FT4"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "TwelveCharactersNeverBlue",
                                  .texts = {.date_time = "220912_22120", .mode = "FT8"},
                                  .column = 2,
                                  .expected = kDefault},
                    HighlightCase{.name = "LongerStampReadsCharacters12And13",
                                  .texts = {.date_time = "220912_221230.5", .mode = "FT8"},
                                  .column = 2,
                                  .expected = kBlueText},
                    HighlightCase{.name = "BlueOnOwnCall",
                                  .texts = {.date_time = "220912_221230", .call1 = "ZL1ABC"},
                                  .column = 2,
                                  .expected = BlueOn(kSalmonRed)},
                    HighlightCase{.name = "BlueOnLevelCell",
                                  .texts = {.date_time = "220912_221230", .rcvd = "+7"},
                                  .column = kRcvd,
                                  .expected = BlueOn(kLightMagenta)}),
    [](const testing::TestParamInfo<HighlightCase>& info) { return std::string(info.param.name); });

// Each call goes one step over one edge: columns run from 0 to 10 and rows from 0 to 1. These must
// give defaults and not the colour of the nearest cell or of the header.
TEST(HighlightCell, CellOutsideTheListingKeepsTheDefaults) {
  const Listing listing = ListingWithHeaderAnd(kCq);
  const HighlightSettings settings{.own_call = "ZL1"};
  EXPECT_EQ(HighlightCell(listing, 11, 1, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, -1, 1, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, 2, 2, settings), kDefault);
  EXPECT_EQ(HighlightCell(listing, 2, -1, settings), kDefault);
}

// The header colour depends on the row number, not on its texts. Column 5 is the hard case: its
// text is empty, and an empty level would count as the low threshold if the header did not come
// first.
TEST(HighlightCell, EmptyDesignRowIsPaleYellow) {
  const Listing listing;
  EXPECT_EQ(HighlightCell(
                listing, 5, 0,
                HighlightSettings{.own_call = "ZL1", .low_threshold = -30, .high_threshold = 0}),
            Background(kHeaderYellow));
}

// One listing, three settings: nothing about the thresholds may be kept in the listing or between
// calls.
TEST(HighlightCell, ThresholdsAreReadAtEveryCall) {
  const Listing listing = ListingWithHeaderAnd({.rcvd = "+3"});
  // 3 lies between the two default thresholds.
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {.own_call = "ZL1"}), Background(kClAqua));
  // A level equal to the high threshold already reaches it, so 3 against 3 moves from aqua to
  // magenta.
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {.own_call = "ZL1", .high_threshold = 3}),
            Background(kLightMagenta));
  // Now 3 is below the low threshold and the colour goes, although the high one is back at its
  // default.
  EXPECT_EQ(HighlightCell(listing, kRcvd, 1, {.own_call = "ZL1", .low_threshold = 4}), kDefault);
}

// ---- The same rules in words ----

struct MeaningCase {
  // Defined inside the class as a friend, it is found through the argument's type, which is how
  // googletest looks for it.
  friend void PrintTo(const MeaningCase& c, std::ostream* out) { *out << c.name; }
  const char* name = "";
  RowTexts texts = {};
  // Unlike the colour cases, which start at column 0, these default to a cell that shows the rules
  // for the whole row and not the level.
  int column = 2;
  int row = 1;
  // Empty means that there is nothing to say about the cell, which is the answer for a plain cell
  // and for one outside the listing.
  std::string expected;
};

class CellMeaningTest : public ::testing::TestWithParam<MeaningCase> {};

// The data row comes from the same builder as in the colour tests, so a case here can be compared
// directly with its counterpart there.
TEST_P(CellMeaningTest, SaysWhatTheColoursOfTheCellMean) {
  const MeaningCase& c = GetParam();
  // Fixed for all cases: own call, low, high. -10 is exactly at the low threshold and +7 is above
  // the high one.
  const HighlightSettings settings{"ZL1", -10, 6};
  EXPECT_EQ(CellMeaning(ListingWithHeaderAnd(c.texts), c.column, c.row, settings), c.expected);
}

// The words follow the same priorities as the colours, and one background rule is named at most:
// CQ with ZL1ABC in Call 2 gives "own call in Call 2" without "CQ". The time slot is separate and
// is added after a comma, or stands alone. The words say more than the colours in one place: the
// own call in Call 1 and in the grid share a red background but have different texts. A level is
// described on its own cell alone, and for received lines alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, CellMeaningTest,
    ::testing::Values(MeaningCase{.name = "PlainCell", .expected = ""},
                      MeaningCase{.name = "Header", .row = 0, .expected = "column header"},
                      MeaningCase{.name = "HeaderWithOwnCallC",
                                  .column = 8,
                                  .row = 0,
                                  .expected = "column header"},
                      MeaningCase{.name = "Cq", .texts = {.call1 = "CQ DX"}, .expected = "CQ"},
                      MeaningCase{.name = "CallsTheOwnCall",
                                  .texts = {.call1 = "ZL1ABC"},
                                  .expected = "calls the own call"},
                      MeaningCase{.name = "OwnCallInCall2BeatsCq",
                                  .texts = {.call1 = "CQ", .call2 = "ZL1ABC"},
                                  .expected = "own call in Call 2"},
                      MeaningCase{.name = "OwnCallInGrid",
                                  .texts = {.call1 = "CQ", .call2 = "DX", .grid = "ZL1ABC"},
                                  .expected = "own call in Grid/Rpt"},
                      MeaningCase{.name = "LevelAtLow",
                                  .texts = {.rcvd = "-10"},
                                  .column = kRcvd,
                                  .expected = "level at or above the low threshold"},
                      MeaningCase{.name = "LevelAtHigh",
                                  .texts = {.rcvd = "+7"},
                                  .column = kRcvd,
                                  .expected = "level at or above the high threshold"},
                      MeaningCase{.name = "LevelOnlyOnTheLevelCell",
                                  .texts = {.rcvd = "+7"},
                                  .column = 4,
                                  .expected = ""},
                      MeaningCase{.name = "TransmittedLevel",
                                  .texts = {.trx = "Tx", .rcvd = "30"},
                                  .column = kRcvd,
                                  .expected = ""},
                      MeaningCase{.name = "FirstTimeSlot",
                                  .texts = {.date_time = "220912_221230"},
                                  .expected = "first time slot"},
                      MeaningCase{.name = "FirstTimeSlotCallingTheOwnCall",
                                  .texts = {.date_time = "220912_221200", .call1 = "ZL1XY"},
                                  .expected = "calls the own call, first time slot"},
                      MeaningCase{.name = "OutsideTheListing", .row = 2, .expected = ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin
