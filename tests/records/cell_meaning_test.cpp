/*
 * Checks the text that CellMeaning gives for one cell of a listing under fixed highlight settings,
 * where an empty text means that the cell has nothing to explain. Each case starts from an
 * ordinary received row and overrides just the texts its rule depends on. ListingWithHeaderAnd
 * turns those texts into a listing with the header in row 0 and the data in row 1, and the test
 * asks for the meaning at the case's column and row. The cases also settle which rule wins when
 * several apply.
 */
#include "records/cell_meaning.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "records/listing.h"

namespace merrowin {
namespace {

// Zero-based column of the level, matching the place of texts.rcvd in the cells array below.
constexpr int kRcvd = 5;

// The defaults must trigger no rule, or the other cases would pick up extra meanings: -20 is below
// the low threshold of -10, neither call is CQ or holds ZL1, and the time ends in 31, whereas 30
// and 00 count as a first time slot.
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
  // The entries stand in column order, and the loop below reads kColumnCount of them, so a new
  // column needs a new entry here.
  const std::string cells[] = {"W1",        texts.date_time, "14.074",  texts.trx,
                               texts.mode,  texts.rcvd,      "0.1",     "1234",
                               texts.call1, texts.call2,     texts.grid};
  for (int c = 0; c < Listing::kColumnCount; ++c) listing.SetCell(c, row, cells[c]);
  return listing;
}

struct MeaningCase {
  friend void PrintTo(const MeaningCase& c, std::ostream* out) { *out << c.name; }
  const char* name = "";
  RowTexts texts = {};
  // Column 2 holds the plain "14.074", so a case that leaves the column alone sees the rules that
  // cover the whole row, not the one for the level cell.
  int column = 2;
  int row = 1;
  std::string expected;
};

class CellMeaningTest : public ::testing::TestWithParam<MeaningCase> {};

TEST_P(CellMeaningTest, SaysWhatTheColoursOfTheCellMean) {
  const MeaningCase& c = GetParam();
  // The own call is matched as a part of a longer one: ZL1 is found in ZL1ABC and ZL1XY. The level
  // "-10" equals the low threshold and counts, and "+7" lies above the high threshold of 6.
  const HighlightSettings settings{"ZL1", -10, 6};
  EXPECT_EQ(CellMeaning(ListingWithHeaderAnd(c.texts), c.column, c.row, settings), c.expected);
}

// The header text wins over everything in row 0, and the own call in Call 2 or Grid/Rpt wins over
// CQ in Call 1. The first time slot does not compete but is appended after a comma. Level texts
// need the level column and a received row, so a "Tx" level of 30 gives nothing. Designated
// initialisers must keep the order of the members.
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
