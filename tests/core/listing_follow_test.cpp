// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/file_services.h"
#include "core/error_report.h"
#include "core/listed_decodes.h"
#include "core/listing_edits.h"
#include "core/listing_news.h"
#include "core/listing_place.h"
#include "core/same_row.h"
#include "core/snapshot.h"
#include "program_fixture.h"
#include "records/filter.h"

namespace merrowin::testing {
namespace {

using Events = std::vector<std::string>;

// A decode row with the texts that matter here: "Call 1", "Call 2", "Grid/Rpt", level, TRx.
struct Decode {
  std::string call1;
  std::string call2 = "";
  std::string grid = "";
  std::string rcvd = "-12";
  std::string trx = "Rx";
  std::string match = "*";  // what listed it
};

Listing::Row RowOf(const Decode& d) {
  return {d.match, "210115_163130", "14.074", d.trx,   "FT8", d.rcvd,
          "0.2",   "1042",          d.call1,  d.call2, d.grid};
}

// A Listing with its header row and one row per decode, in order.
Listing ListingOf(const std::vector<Decode>& decodes) {
  Listing listing;
  for (int c = 0; c < Listing::kColumnCount; ++c) {
    listing.SetCell(c, 0, Listing::HeaderTexts()[static_cast<std::size_t>(c)]);
  }
  for (const Decode& decode : decodes) {
    const int row = listing.AppendRow();
    const Listing::Row cells = RowOf(decode);
    for (int c = 0; c < Listing::kColumnCount; ++c) {
      listing.SetCell(c, row, cells[static_cast<std::size_t>(c)]);
    }
  }
  return listing;
}

const Decode kA{"CQ", "K1ABC", "FN42"};
const Decode kB{"W1AW", "K1ABC", "-10"};
const Decode kC{"PD1JFB", "OK1UU", "RR73"};

// ---- One rule for the same decode: a line of the log, by its place and bytes ----

const std::string kCq = "210115_163130    14.074 Rx FT8    -12  0.2 1042 CQ K1ABC FN42";
const std::string kReply = "210115_163145    14.074 Rx FT8    -10  0.1 1200 K1ABC W1AW -10";
const std::string kOther = "210115_163145    14.074 Rx FT8     -2  0.3  851 PD1JFB OK1UU RR73";
const std::string kToOwnCall = "210115_163200    14.074 Rx FT8     +7  0.1 1500 W1AW K1ABC FN31";
const std::string kNext = "210115_163215    14.074 Rx FT8    -17  0.1 1300 DL1ABC OK1UU JO62";
const std::string kNewMonth = "210201_000015    14.074 Rx FT8     -5  0.1  700 CQ DL1ABC JO62";

FilterChoices Search(const std::string& list) {
  FilterChoices choices;
  choices.search_active = true;
  choices.search_list = list;
  return choices;
}

// The own call K1ABC, also written as a search term.
FilterChoices OwnCallAndTerm(const std::string& term) {
  FilterChoices choices = Search(term);
  choices.own_call = term;
  choices.own_call_active = true;
  return choices;
}

FilterChoices OwnCallAndSearch(const std::string& list) {
  FilterChoices choices = Search(list);
  choices.own_call = "W1AW";
  choices.own_call_active = true;
  return choices;
}

// A log (oldest line first) as the program lists it: the whole log copied newest first.
struct Listed {
  // `log_lines` 0: the log's line count is not known.
  Listed(const std::vector<std::string>& log, const FilterChoices& choices)
      : Listed(log, choices, log.size()) {}
  Listed(const std::vector<std::string>& log, const FilterChoices& choices, std::uint64_t log_lines)
      : slice({log.rbegin(), log.rend()}, log_lines) {
    FillListing({log.rbegin(), log.rend()}, choices, listing);
    decodes = ListedDecodes(listing, slice);
  }
  LogSlice slice;
  Listing listing;
  RowDecodes decodes;
};

struct SameDecodeCase {
  friend void PrintTo(const SameDecodeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<std::string> log_before;
  FilterChoices choices_before;
  int row;  // the current cell's row before the rebuild, the grid focused
  std::vector<std::string> log_after;
  FilterChoices choices_after;
  int kept_row;
  bool told;  // the kept cell shows another decode
  std::vector<int> new_rows;
  std::vector<RowEdit> edits;  // what the window is told of the rows
  int column = 8;              // the current cell's column
};

RowEdit Remove(int first, int count) { return {RowEdit::Kind::kRemove, first, count}; }
RowEdit Insert(int first, int count) { return {RowEdit::Kind::kInsert, first, count}; }

// The rows `before` with `edits` applied, an inserted row taking what `after` shows there.
template <typename Rows>
Rows Applied(Rows rows, const Rows& after, const ListingEdits& edits) {
  for (const RowEdit& step : edits.steps) {
    const auto at = rows.begin() + step.first;
    if (step.kind == RowEdit::Kind::kRemove) {
      rows.erase(at, at + step.count);
    } else {
      rows.insert(at, after.begin() + step.first, after.begin() + step.first + step.count);
    }
  }
  return rows;
}

class SameDecodeTest : public ::testing::TestWithParam<SameDecodeCase> {};

TEST_P(SameDecodeTest, KeepsTheCellAndFindsTheNewsByTheLogLine) {
  const SameDecodeCase& c = GetParam();
  const Listed before(c.log_before, c.choices_before);
  const Listed after(c.log_after, c.choices_after);
  const std::vector<int> kept = MatchRows(before.decodes, after.decodes);
  const CellBefore cell{.cursor = {.row = c.row, .column = c.column, .focused = true},
                        .text = before.listing.Cell(c.column, c.row)};
  const ListingPlace place =
      PlaceAfterRebuild(before.decodes, cell, after.decodes, kept, after.listing);
  EXPECT_EQ(place,
            (ListingPlace{.row = c.kept_row, .column = c.column, .top = false, .tell = c.told}));
  EXPECT_EQ(NewRows(before.slice, after.decodes), c.new_rows);
  // Kept rows show what they showed, and the rows end as the rebuilt listing's.
  const ListingEdits edits = RowEdits(kept, after.listing.RowCount(), c.row);
  EXPECT_FALSE(edits.whole);
  EXPECT_EQ(edits.steps, c.edits);
  ASSERT_EQ(RowsAfter(static_cast<int>(before.decodes.size()), edits),
            static_cast<int>(after.decodes.size()));
  EXPECT_EQ(Applied(before.decodes, after.decodes, edits), after.decodes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SameDecodeTest,
    ::testing::Values(SameDecodeCase{"NothingChanged",
                                     {kCq, kReply, kOther},
                                     Search("*"),
                                     2,
                                     {kCq, kReply, kOther},
                                     Search("*"),
                                     2,
                                     false,
                                     {},
                                     {}},
                      SameDecodeCase{"NewLinesAbovePushItDown",
                                     {kCq, kReply},
                                     Search("*"),
                                     2,
                                     {kCq, kReply, kOther, kNext},
                                     Search("*"),
                                     4,
                                     false,
                                     {1, 2},
                                     {Insert(1, 2)}},
                      SameDecodeCase{"ReappearsAfterAFilterChange",
                                     {kCq, kReply, kOther},
                                     Search("PD1JFB"),
                                     1,
                                     {kCq, kReply, kOther},
                                     Search("*"),
                                     1,
                                     false,
                                     {},
                                     {Remove(1, 1), Insert(1, 3)}},
                      SameDecodeCase{"FilteredOutTakesTheNearestRow",
                                     {kCq, kReply, kOther},
                                     Search("*"),
                                     1,
                                     {kCq, kReply, kOther},
                                     Search("K1ABC"),
                                     1,
                                     true,
                                     {},
                                     {Remove(1, 3), Insert(1, 2)}},
                      // The own-call row shows the level unsigned, the search row with its sign.
                      SameDecodeCase{"ListedByTwoRulesIsOneDecode",
                                     {kCq},
                                     OwnCallAndSearch("*"),
                                     1,
                                     {kCq, kToOwnCall},
                                     OwnCallAndSearch("*"),
                                     3,
                                     false,
                                     {1},
                                     {Insert(1, 2)}},
                      SameDecodeCase{"KeepsTheRuleThatListedIt",
                                     {kCq, kToOwnCall},
                                     OwnCallAndSearch("*"),
                                     2,
                                     {kCq, kToOwnCall, kNext},
                                     OwnCallAndSearch("*"),
                                     3,
                                     false,
                                     {1},
                                     {Insert(1, 1)}},
                      SameDecodeCase{"LosesTheRuleButKeepsTheLine",
                                     {kCq, kToOwnCall},
                                     OwnCallAndSearch("*"),
                                     1,
                                     {kCq, kToOwnCall},
                                     Search("*"),
                                     1,
                                     false,
                                     {},
                                     {Remove(1, 1)}},
                      SameDecodeCase{"AppendedTwiceWithTheSameText",
                                     {kCq, kReply},
                                     Search("*"),
                                     1,
                                     {kCq, kReply, kReply},
                                     Search("*"),
                                     2,
                                     false,
                                     {1},
                                     {Insert(1, 1)}},
                      SameDecodeCase{"SecondOfTwoEqualLinesKeepsItsOwn",
                                     {kReply, kReply},
                                     Search("*"),
                                     2,
                                     {kReply, kReply, kNext},
                                     Search("*"),
                                     3,
                                     false,
                                     {1},
                                     {Insert(1, 1)}},
                      SameDecodeCase{"ANewMonthsLogIsAllNew",
                                     {kCq, kReply, kOther},
                                     Search("*"),
                                     2,
                                     {kNewMonth, kCq},
                                     Search("*"),
                                     2,
                                     true,
                                     {1, 2},
                                     {Remove(1, 3), Insert(1, 2)}},
                      SameDecodeCase{"EmptiedTakesTheHeader",
                                     {kCq, kReply},
                                     Search("*"),
                                     2,
                                     {kCq, kReply},
                                     Search("ZZ9"),
                                     0,
                                     true,
                                     {},
                                     {Remove(1, 2)}},
                      // Own call K1ABC and the term K1ABC list each line twice: "7" and "+7".
                      // Unticking the own call keeps the term's rows.
                      SameDecodeCase{"OwnCallUntickedKeepsTheTermsRows",
                                     {kCq, kToOwnCall},
                                     OwnCallAndTerm("K1ABC"),
                                     2,
                                     {kCq, kToOwnCall},
                                     Search("K1ABC"),
                                     1,
                                     false,
                                     {},
                                     {Remove(3, 1), Remove(1, 1)},
                                     5},
                      SameDecodeCase{"OwnCallRowGoneTheCellTellsItsNewLevel",
                                     {kCq, kToOwnCall},
                                     OwnCallAndTerm("K1ABC"),
                                     1,
                                     {kCq, kToOwnCall},
                                     Search("K1ABC"),
                                     1,
                                     true,
                                     {},
                                     {Remove(3, 1), Remove(1, 1)},
                                     5},
                      SameDecodeCase{"ATermWrittenTwiceKeepsBothRows",
                                     {kCq, kReply},
                                     Search("*,*"),
                                     2,
                                     {kCq, kReply, kOther},
                                     Search("*,*"),
                                     4,
                                     false,
                                     {1},
                                     {Insert(1, 2)}},
                      SameDecodeCase{"ATermWrittenAgainLeavesTheFirstWriting",
                                     {kCq, kReply},
                                     Search("*"),
                                     1,
                                     {kCq, kReply},
                                     Search("*,*"),
                                     1,
                                     false,
                                     {},
                                     {Insert(2, 1), Insert(4, 1)}}),
    [](const auto& info) { return std::string(info.param.name); });

ListingPlace PlaceOf(const Listed& before, const ListingCursor& cursor, const Listed& after) {
  return PlaceAfterRebuild(
      before.decodes, {.cursor = cursor, .text = before.listing.Cell(cursor.column, cursor.row)},
      after.decodes, MatchRows(before.decodes, after.decodes), after.listing);
}

TEST(PlaceAfterRebuild, WithoutTheFocusShowsTheTopOnTheFirstDecodeRow) {
  const Listed before({kCq, kReply}, Search("*"));
  const Listed after({kCq, kReply, kOther}, Search("*"));
  EXPECT_EQ(PlaceOf(before, {.row = 2, .column = 8}, after),
            (ListingPlace{.row = 1, .column = 0, .top = true, .tell = false}));
  const Listed empty({kCq}, Search("ZZ9"));
  EXPECT_EQ(PlaceOf(before, {.row = 2, .column = 8}, empty),
            (ListingPlace{.row = 0, .column = 0, .top = true, .tell = false}));
}

TEST(PlaceAfterRebuild, TheHeaderStaysOnTheHeaderUntold) {
  const Listed before({kCq, kReply}, Search("*"));
  const Listed after({kCq, kReply, kOther}, Search("*"));
  EXPECT_EQ(PlaceOf(before, {.row = 0, .column = 3, .focused = true}, after),
            (ListingPlace{.row = 0, .column = 3, .top = false, .tell = false}));
}

TEST(LogSlice, TellsLinesByPlaceAndBytes) {
  const LogSlice slice({kReply, kReply, kCq}, 10);  // lines 9, 8 and 7 of the log
  EXPECT_EQ(slice.LineOf(0), (LogLine{9, kReply}));
  EXPECT_EQ(slice.LineOf(2), (LogLine{7, kCq}));
  EXPECT_TRUE(slice.HoldsAtPlace({8, kReply}));
  EXPECT_FALSE(slice.HoldsAtPlace({10, kReply}));  // appended again later
  EXPECT_FALSE(slice.HoldsAtPlace({7, kReply}));
  EXPECT_FALSE(slice.HoldsAtPlace({6, kCq}));  // older than the slice
  EXPECT_FALSE(slice.HoldsAtPlace({-1, kCq}));
}

// After a start-up whose copy could not count the log's lines, lines are told by their bytes.
TEST(NewRows, WithoutTheLogsLineCountTellsLinesByTheirBytes) {
  const Listed unknown({kCq, kReply}, Search("*"), 0);
  EXPECT_EQ(unknown.slice.LineOf(1), (LogLine{-1, kCq}));
  EXPECT_EQ(NewRows(unknown.slice, Listed({kCq, kReply, kOther}, Search("*"), 0).decodes),
            std::vector<int>{1});
  EXPECT_EQ(NewRows(unknown.slice, Listed({kCq, kReply, kOther}, Search("*")).decodes),
            std::vector<int>{1});
  const Listed known({kCq, kReply}, Search("*"));
  EXPECT_EQ(NewRows(known.slice, Listed({kCq, kReply, kOther}, Search("*"), 0).decodes),
            std::vector<int>{1});
}

// Lines without places: equal lines are the same rows in their order.
TEST(MatchRows, EqualLinesWithoutPlacesAreTakenInOrder) {
  const Listed before({kReply, kReply}, Search("*"), 0);
  EXPECT_EQ(MatchRows(before.decodes, Listed({kReply, kReply, kOther}, Search("*"), 0).decodes),
            (std::vector<int>{0, 2, 3}));
  EXPECT_EQ(MatchRows(before.decodes, Listed({kReply}, Search("*"), 0).decodes),
            (std::vector<int>{0, 1, -1}));
}

// A filter that leaves every other row: the kept rows are cut to a few runs, so that a window
// spends a few steps whatever the rows; the row held (the focused one) is among them.
TEST(RowEdits, ScatteredRowsKeepAFewRunsWithTheHeldRow) {
  constexpr int kRows = 1001;
  constexpr int kHeld = 501;
  std::vector<int> before(kRows);
  std::vector<int> after{0};
  std::vector<int> kept(kRows, -1);
  kept[0] = 0;
  for (int row = 0; row < kRows; ++row) {
    before[static_cast<std::size_t>(row)] = row;
    if (row % 2 == 1) {
      kept[static_cast<std::size_t>(row)] = static_cast<int>(after.size());
      after.push_back(row);
    }
  }
  const ListingEdits edits = RowEdits(kept, static_cast<int>(after.size()), kHeld);
  EXPECT_LE(edits.steps.size(), static_cast<std::size_t>(2 * (kMostKeptRuns + 1)));
  EXPECT_EQ(Applied(before, after, edits), after);
  // The rows never removed, -1 for those inserted.
  const std::vector<int> stayed = Applied(before, std::vector<int>(after.size(), -1), edits);
  EXPECT_EQ(stayed[static_cast<std::size_t>(kept[kHeld])], kHeld);
  EXPECT_EQ(stayed[0], 0);
  EXPECT_EQ(std::count_if(stayed.begin(), stayed.end(), [](int row) { return row >= 0; }),
            static_cast<std::ptrdiff_t>(kMostKeptRuns + 1));  // the header's run holds row 1
}

TEST(ListedCountText, CountsEachDecodeOnce) {
  EXPECT_EQ(ListedCountText(Listed({kCq, kToOwnCall}, OwnCallAndSearch("*")).decodes),
            "2 decodes listed");
  EXPECT_EQ(ListedCountText(Listed({kCq, kReply}, Search("CQ")).decodes), "1 decode listed");
  EXPECT_EQ(ListedCountText(Listed({kCq}, Search("ZZ9")).decodes), "No decodes listed");
}

struct WordsCase {
  friend void PrintTo(const WordsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Decode decode;
  std::string expected;
};

class DecodeWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(DecodeWordsTest, ReadsTheMessageAndTheLevel) {
  EXPECT_EQ(DecodeWords(RowOf(GetParam().decode)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeWordsTest,
    ::testing::Values(
        WordsCase{"NegativeLevel",
                  {"TARVEK", "DL1ABC", "JO62", "-12"},
                  "TARVEK DL1ABC JO62, minus 12 dB"},
        WordsCase{
            "SignedPositiveLevel", {"TARVEK", "DL1ABC", "R-05", "+7"}, "TARVEK DL1ABC R-05, 7 dB"},
        WordsCase{"UnsignedLevel", {"TARVEK", "DL1ABC", "", "3"}, "TARVEK DL1ABC, 3 dB"},
        WordsCase{"NoLevel", {"CQ DX", "TARVEK", "JO62", ""}, "CQ DX TARVEK JO62"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnnouncementCase {
  friend void PrintTo(const AnnouncementCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Decode> after;
  std::vector<int> new_rows;
  std::string expected;
};

class AnnouncementTest : public ::testing::TestWithParam<AnnouncementCase> {};

TEST_P(AnnouncementTest, ReadsOutOwnCallDecodesOrCountsTheNewOnes) {
  const AnnouncementCase& c = GetParam();
  EXPECT_EQ(AnnouncementText(ListingOf(c.after), c.new_rows, "TARVEK"), c.expected);
}

const Decode kCallsMe{"TARVEK", "DL1ABC", "JO62", "-12"};
const Decode kMeInCall2{"CQ", "TARVEK", "", "-3"};
const Decode kMyTransmission{"DL1ABC", "TARVEK", "R-12", "", "Tx"};
const Decode kInsideAWord{"XTARVEK", "DL1ABC", "JO62"};

INSTANTIATE_TEST_SUITE_P(
    Cases, AnnouncementTest,
    ::testing::Values(
        AnnouncementCase{"NothingNew", {kA, kCallsMe}, {}, ""},
        AnnouncementCase{"OneNewDecode", {kA, kB}, {1}, "1 new decode"},
        AnnouncementCase{"NewDecodes", {kA, kB, kC}, {1, 2, 3}, "3 new decodes"},
        AnnouncementCase{
            "OwnCallReadOut", {kA, kCallsMe, kB}, {1, 2, 3}, "TARVEK DL1ABC JO62, minus 12 dB"},
        AnnouncementCase{"OwnCallAlreadyListedIsNoNews", {kA, kCallsMe}, {1}, "1 new decode"},
        AnnouncementCase{"TwoOwnCallDecodes",
                         {kCallsMe, kMeInCall2},
                         {1, 2},
                         "TARVEK DL1ABC JO62, minus 12 dB. CQ TARVEK, minus 3 dB"},
        AnnouncementCase{"OwnTransmissionIsCounted", {kMyTransmission}, {1}, "1 new decode"},
        AnnouncementCase{"OwnCallInsideAWordIsNotTheOwnCall", {kInsideAWord}, {1}, "1 new decode"},
        AnnouncementCase{"ManyOwnCallDecodesCounted",
                         {kCallsMe, kMeInCall2, kCallsMe, kMeInCall2},
                         {1, 2, 3, 4},
                         "4 new decodes with the own call"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The program around its rebuilds ----

class ListingFollowTest : public ProgramTest {
 protected:
  // Starts with the sample decodes listed by the search list "*", newest first, Auto ticked and
  // the start-up's copy loaded by its first reload slot.
  void SetUp() override {
    WriteBytes(LogFile(), SampleLog());
    StartUp();
    window_.auto_ticked = true;
    window_.filter.search_active = true;
    window_.filter.search_list = "*";
    window_.filter.own_call = "K1ABC";
    program_.ResetWild();
    program_.TickAt(4);
    window_.TakeListingEvents();
  }

  // WSJT-X appends `lines` to its log.
  void Append(const std::vector<std::string>& lines) {
    std::string text = ReadBytes(LogFile());
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(LogFile(), text);
  }
};

const std::string kLater = "210115_163215    14.074 Rx FT8    -17  0.1 1200 F4XYZ G0ABC IO91";

TEST_F(ProgramTest, TheStartUpShowsTheTopOfItsFirstListingAndAnnouncesNothing) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  EXPECT_EQ(window_.TakeListingEvents(), Events{"ListingTop=1"});
}

TEST_F(ListingFollowTest, WithoutTheFocusARefreshShowsTheTopAndAnnouncesTheNews) {
  window_.cursor = {.row = 3, .column = 8, .focused = false};
  Append({kLater});
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop=1", "Announce=1 new decode"}));
}

TEST_F(ListingFollowTest, WithTheFocusTheCurrentCellStaysOnItsDecodeUntold) {
  const std::string row_before = program_.ListingTable().Cell(9, 3);
  window_.cursor = {.row = 3, .column = 9, .focused = true};
  Append({kLater});
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"Cursor=4,9", "Announce=1 new decode"}));
  EXPECT_EQ(program_.ListingTable().Cell(9, 4), row_before);
  // The window hears of one row inserted at the top; the rest it keeps.
  ASSERT_FALSE(window_.listing_edits.empty());
  EXPECT_EQ(window_.listing_edits.back(), (ListingEdits{.whole = false, .steps = {Insert(1, 1)}}));
}

// A term written twice lists each line twice; a refresh inserts only the new line's rows.
TEST_F(ListingFollowTest, ATermWrittenTwiceKeepsItsRowsAcrossARefresh) {
  window_.filter.search_list = "*,*";
  program_.SearchListKey('\r');
  const std::string row_before = program_.ListingTable().Cell(9, 4);
  window_.cursor = {.row = 4, .column = 9, .focused = true};
  window_.TakeListingEvents();
  Append({kLater});
  Refresh();
  EXPECT_EQ(window_.listing_edits.back(), (ListingEdits{.whole = false, .steps = {Insert(1, 2)}}));
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"Cursor=6,9", "Announce=1 new decode"}));
  EXPECT_EQ(program_.ListingTable().Cell(9, 6), row_before);
}

TEST_F(ListingFollowTest, ProcessEmptiesTheListingAndFillsItAgain) {
  const int rows = program_.ListingTable().RowCount();
  window_.listing_edits.clear();
  program_.Process();
  EXPECT_EQ(window_.listing_edits,
            (std::vector<ListingEdits>{
                {.whole = false, .steps = {Remove(1, rows - 1), Insert(1, rows - 1)}},
                {.whole = false, .steps = {Remove(1, rows - 1), Insert(1, rows - 1)}}}));
}

struct RowsAfterCase {
  const char* name;
  int rows;
  std::vector<RowEdit> steps;
  int after;  // -1: the steps do not fit the rows
};

TEST(RowsAfter, CountsTheRowsAndRefusesStepsThatDoNotFit) {
  const RowsAfterCase cases[] = {
      {"Nothing", 3, {}, 3},
      {"RemovedThenInserted", 5, {Remove(3, 2), Remove(1, 1), Insert(1, 4)}, 6},
      {"InsertedAtTheEnd", 2, {Insert(2, 3)}, 5},
      {"RemovedPastTheEnd", 3, {Remove(2, 2)}, -1},
      {"InsertedPastTheEnd", 3, {Insert(4, 1)}, -1},
      {"NoRows", 3, {Insert(1, 0)}, -1},
      {"BeforeTheFirst", 3, {Remove(-1, 1)}, -1},
  };
  for (const RowsAfterCase& c : cases) {
    EXPECT_EQ(RowsAfter(c.rows, {.whole = false, .steps = c.steps}), c.after) << c.name;
  }
}

TEST_F(ListingFollowTest, AFocusedCellWhoseDecodeIsFilteredOutIsTold) {
  window_.cursor = {.row = 1, .column = 8, .focused = true};  // W1AW K1ABC, the newest
  window_.filter.search_list = "PD1JFB";
  program_.SearchListKey('\r');
  EXPECT_EQ(window_.TakeListingEvents(), Events{"Cursor=1,8,told"});
}

TEST_F(ListingFollowTest, ADecodeListedByTwoRulesIsReadOutOnce) {
  window_.filter.own_call_active = true;
  program_.SearchListKey(',');
  window_.TakeListingEvents();
  // The own-call row shows "7", the search row "+7".
  Append({kLater, "210115_163230    14.074 Rx FT8     +7  0.1 1500 K1ABC F4XYZ -07"});
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(),
            (Events{"ListingTop=1", "Announce=K1ABC F4XYZ -07, 7 dB"}));
}

TEST_F(ListingFollowTest, ARefreshAnnouncesEveryLineTheLogGainedEvenTwiceTheSameText) {
  Append({kLater, kLater});
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop=1", "Announce=2 new decodes"}));
}

TEST_F(ListingFollowTest, ARefreshWithNothingNewIsSilent) {
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), Events{"ListingTop=1"});
  Append({kLater});
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop=1", "Announce=1 new decode"}));
}

// What the operator does to the filter, or Process, shows what the log held already.
TEST_F(ListingFollowTest, FilterChangesAndProcessAnnounceNothingNew) {
  window_.filter.search_list = "PD1JFB";
  program_.SearchListKey(',');
  program_.ResetWild();
  window_.filter.own_call_active = true;
  program_.SearchListKey('\r');
  window_.filter.own_call_active = false;
  program_.SearchListKey('\r');
  EXPECT_EQ(window_.TakeListingEvents(),
            (Events{"ListingTop=1", "ListingTop=1", "ListingTop=1", "ListingTop=1"}));
  Append({kLater});
  program_.TickAt(3);  // revall.txt made, and then loaded by Process
  program_.Process();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop=1", "Announce=5 decodes listed"}));
  Refresh();
  EXPECT_EQ(window_.TakeListingEvents(), Events{"ListingTop=1"});
}

// A copy writes two counts into "Lines checked" and the rebuild a third: a screen reader on the
// box would read out every change, so each tick writes it once, with its last count.
TEST_F(ListingFollowTest, EachTickWritesLinesCheckedOnceWithItsLastCount) {
  const auto lines_checked = [this] {
    std::vector<std::string> written;
    for (const std::string& call : window_.TakeCalls()) {
      if (call.rfind("Edit5=", 0) == 0) written.push_back(call);
    }
    return written;
  };
  const auto revall_lines = [this] {
    const std::string revall = ReadBytes(work_dir_ / "revall.txt");
    return "Edit5=" + std::to_string(std::count(revall.begin(), revall.end(), '\n'));
  };
  Append({kLater, kNext});
  window_.TakeCalls();
  program_.TickAt(3);
  EXPECT_EQ(lines_checked(), Events{revall_lines()});
  std::filesystem::last_write_time(
      work_dir_ / "revall.txt",
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10));
  program_.TickAt(4);
  EXPECT_EQ(lines_checked(), Events{revall_lines()});
}

TEST_F(ListingFollowTest, ProcessSaysHowManyDecodesAreListed) {
  window_.filter.search_list = "PD1JFB";
  program_.SearchListKey(',');
  window_.TakeListingEvents();
  program_.Process();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop=1", "Announce=2 decodes listed"}));
}

TEST_F(ListingFollowTest, TheSnapshotSaysItsFileName) {
  program_.TakeSnapshot();
  std::string name;
  for (const auto& entry : std::filesystem::directory_iterator(work_dir_)) {
    if (entry.path().extension() == ".csv") name = entry.path().filename().string();
  }
  ASSERT_FALSE(name.empty());
  EXPECT_EQ(window_.TakeListingEvents(), Events{"Announce=Snapshot saved: " + name});
}

TEST_F(ListingFollowTest, TheSnapshotSaysItsError) {
  // A folder in the place of every file name the next seconds could give.
  const std::int64_t now = CurrentLocalTime().local_seconds;
  for (std::int64_t second = now; second < now + 30; ++second) {
    std::filesystem::create_directory(work_dir_ / (SnapshotStamp(FileTime{second}) + ".csv"));
  }
  program_.TakeSnapshot();
  const Events events = window_.TakeListingEvents();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(window_.open_boxes.size(), 1u);
  const std::string said = events.front().substr(std::string("Announce=").size());
  EXPECT_FALSE(said.empty());
  EXPECT_EQ(ErrorReportText(said), *window_.open_boxes.begin());
}

}  // namespace
}  // namespace merrowin::testing
