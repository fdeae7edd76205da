// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/filter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "records/listing.h"

namespace merrowin {
namespace {

// Decode lines as WSJT-X pads them, newest first.
const std::string kPlaceholder = "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00";
// The level is a bare 5 without a sign. An own-call rule copies it as it stands, while a search
// term or the CQ rule lists it as +5, so this line has two expected rows below.
const std::string kPositiveLevel =
    "240503_200337    14.080 Rx FT4      5 -0.1 1231 IW1PPB ZL1ABC R-15";
// Four message words, CQ followed by the modifier DX. A search term joins the two into one cell,
// "CQ DX", which keeps KC3AK and FN10 in the columns for the second call and the grid.
const std::string kCqDx = "240503_201237    14.080 Rx FT4    -10 -0.0 1809 CQ DX KC3AK FN10";
// A transmitted line with level 0. Zero counts as unsigned too, so a search term lists it as +0.
const std::string kOwnCq = "240503_200400    14.080 Tx FT4      0  0.0  500 CQ IK4LZH JN54";
// Four words again, but the second is a call and no modifier, so nothing is joined and TEST, the
// eleventh field, is left off the row. The CqOnly case expects this line not to be listed.
const std::string kCqFourWords =
    "240503_201300    14.080 Rx FT4    -12  0.1  700 CQ KB5FGL EL98 TEST";
// The fourth message word, NY, is an eleventh field and does not reach the row.
const std::string kContest = "240503_201315    14.080 Rx FT4     -3  0.2  800 W1AW K1ABC 599 NY";
// The terms IK4LZH and W1AW must not list this line: a term is looked up in the line with its case
// kept.
const std::string kSmallLetters =
    "240503_201330    14.080 Rx FT4     -7  0.0  900 ik4lzh w1aw fn31";
// Four fields only, so the level and all columns after it have nothing to read.
const std::string kShort = "240503_201400 14.080 Rx FT4";
// Rows come out in the order of these records, not in the order of the search terms, so the
// expected lists below depend on this order.
const std::vector<std::string> kRecords = {kPlaceholder, kPositiveLevel, kCqDx,         kOwnCq,
                                           kCqFourWords, kContest,       kSmallLetters, kShort};

// Columns 1 to 10 of each line in the form a rule writes it.
const std::string kPlaceholderRow = "220912_221230,14.074,Rx,FT8,-24,0.0,1234,CQ,NODATA,AA00";
// Form written by search terms and by the CQ rule.
const std::string kPositiveSigned = "240503_200337,14.080,Rx,FT4,+5,-0.1,1231,IW1PPB,ZL1ABC,R-15";
// Form written by the own-call rule, with the level copied unsigned.
const std::string kPositiveUnsigned = "240503_200337,14.080,Rx,FT4,5,-0.1,1231,IW1PPB,ZL1ABC,R-15";
// With "CQ DX" as one cell, the eleven fields of the line fit into ten columns.
const std::string kCqDxModifierForm = "240503_201237,14.080,Rx,FT4,-10,-0.0,1809,CQ DX,KC3AK,FN10";
// The own-call rule takes the first ten fields as they are split at blanks: CQ and DX fill two
// columns, KC3AK moves into the last one and FN10 is dropped.
const std::string kCqDxTenFields = "240503_201237,14.080,Rx,FT4,-10,-0.0,1809,CQ,DX,KC3AK";
// The padded 0.0 and 500 keep their text; the level alone is rewritten.
const std::string kOwnCqSigned = "240503_200400,14.080,Tx,FT4,+0,0.0,500,CQ,IK4LZH,JN54";
const std::string kOwnCqUnsigned = "240503_200400,14.080,Tx,FT4,0,0.0,500,CQ,IK4LZH,JN54";
const std::string kCqFourWordsRow = "240503_201300,14.080,Rx,FT4,-12,0.1,700,CQ,KB5FGL,EL98";
const std::string kContestRow = "240503_201315,14.080,Rx,FT4,-3,0.2,800,W1AW,K1ABC,599";
const std::string kSmallLettersRow = "240503_201330,14.080,Rx,FT4,-7,0.0,900,ik4lzh,w1aw,fn31";
// The plus sign goes in front of an empty level as well, leaving a lone "+" followed by five empty
// cells.
const std::string kShortRow = "240503_201400,14.080,Rx,FT4,+,,,,,";

// Turns a row into one text so that a failed comparison is easy to read. The first cell is taken
// outside the loop, so the row must have at least one; that cell holds the call or term that
// listed the line. Commas inside a cell are not escaped.
std::string JoinCells(const Listing::Row& row) {
  std::string text = row[0];
  for (std::size_t c = 1; c < row.size(); ++c) text += "," + row[c];
  return text;
}

// Row 0 is the header and counts in RowCount, so a listing with nothing selected has a count of 1
// and gives an empty vector here.
std::vector<std::string> RowsBelowHeader(const Listing& listing) {
  std::vector<std::string> rows;
  for (int r = 1; r < listing.RowCount(); ++r) rows.push_back(JoinCells(listing.RowAt(r)));
  return rows;
}

// Fields are numbered from 1 as in the columns, selectors from 0: OnlyFields({5}) sets
// selectors[4], the level. The numbers must lie in 1 to 10, since 0 would turn into a huge index.
// An empty list leaves all ten off.
std::array<bool, 10> OnlyFields(std::initializer_list<int> fields) {
  std::array<bool, 10> selectors{};
  for (int field : fields) selectors[static_cast<std::size_t>(field - 1)] = true;
  return selectors;
}

// The call and its switch are separate choices; the switch stays on even for an empty call, which
// the cases with OwnCall("") rely on.
FilterChoices OwnCall(std::string call) {
  FilterChoices choices;
  choices.own_call = std::move(call);
  choices.own_call_active = true;
  return choices;
}

// The default selectors are read from a fresh FilterChoices, so cases that pass none follow
// whatever the program uses by default. Those defaults include the audio frequency, field 7, and
// leave out the date, field 1.
FilterChoices Search(std::string list, std::array<bool, 10> selectors = FilterChoices().selectors) {
  FilterChoices choices;
  choices.search_list = std::move(list);
  choices.search_active = true;
  choices.selectors = selectors;
  return choices;
}

// The search and own-call switches keep their defaults, which matters because either of them
// silences the CQ rule.
FilterChoices CqOnly() {
  FilterChoices choices;
  choices.cq_only = true;
  return choices;
}

// One run of FillListing. The name becomes part of the test's name, so it must be unique and hold
// only characters googletest accepts there.
struct FilterCase {
  const char* name;
  FilterChoices choices;
  std::vector<std::string> expected_rows;
  // Cases that need a special line, or fewer rows to compare, replace the whole set.
  std::vector<std::string> records = kRecords;
};

// googletest finds this through the type's namespace and prints the name instead of the bytes of
// the case.
void PrintTo(const FilterCase& c, std::ostream* os) { *os << c.name; }

class FillListingTest : public testing::TestWithParam<FilterCase> {};

TEST_P(FillListingTest, ListsTheSelectedRows) {
  const FilterCase& c = GetParam();
  Listing listing;
  // The result counts records read, not rows written: NoRuleOn expects 8 with no rows,
  // StarTwiceListsTwice expects 1 with two rows.
  EXPECT_EQ(FillListing(c.records, c.choices, listing), c.records.size());
  EXPECT_EQ(listing.RowAt(0), Listing::HeaderTexts());
  EXPECT_EQ(RowsBelowHeader(listing), c.expected_rows);
}

// A term must pass two tests: it occurs in the line with its case kept, and a selected field, put
// in capitals, begins with it. For "Tx,TX,T" on field 3, Tx is in the line but the field reads TX,
// TX is not in the line, and T passes both. "*" skips both tests. An empty term ends the list, so
// "KC3AK,,*" uses only KC3AK, and a blank after a comma stays part of the term.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillListingTest,
    testing::Values(
        FilterCase{"NoRuleOn", FilterChoices(), {}},
        FilterCase{"OwnCallInsideALongerCall", OwnCall("ZL1"), {"ZL1," + kPositiveUnsigned}},
        FilterCase{"OwnCallCaseSensitive", OwnCall("IK4LZH"), {"IK4LZH," + kOwnCqUnsigned}},
        FilterCase{"OwnCallAnywhereInTheLine", OwnCall("1234"), {"1234," + kPlaceholderRow}},
        FilterCase{"EmptyOwnCallSelectsNothing", OwnCall(""), {}},
        FilterCase{
            "OwnCallOnACqModifierLineUsesTenFields", OwnCall("KC3AK"), {"KC3AK," + kCqDxTenFields}},
        FilterCase{"StarListsEveryLineOnceWhateverTheSelectors",
                   Search("*", OnlyFields({})),
                   {"*," + kPlaceholderRow, "*," + kPositiveSigned, "*," + kCqDxModifierForm,
                    "*," + kOwnCqSigned, "*," + kCqFourWordsRow, "*," + kContestRow,
                    "*," + kSmallLettersRow, "*," + kShortRow}},
        FilterCase{"StarTwiceListsTwice",
                   Search("*,*"),
                   {"*," + kPlaceholderRow, "*," + kPlaceholderRow},
                   {kPlaceholder}},
        FilterCase{"ListBeginningWithACommaSelectsNothing", Search(",*"), {}},
        FilterCase{"TermsAfterTwoCommasUnused", Search("KC3AK,,*"), {"KC3AK," + kCqDxModifierForm}},
        FilterCase{"TermAfterCommaAndSpaceNeverMatches",
                   Search("KC3AK, IK4LZH"),
                   {"KC3AK," + kCqDxModifierForm}},
        FilterCase{"EmptyListSelectsNothing", Search(""), {}},
        FilterCase{"SearchOffSelectsNothing",
                   FilterChoices{.search_list = "*", .search_active = false},
                   {}},
        FilterCase{"LevelIsAPrefixTest",
                   Search("-1", OnlyFields({5})),
                   {"-1," + kCqDxModifierForm, "-1," + kCqFourWordsRow}},
        FilterCase{
            "LevelTestedWithoutItsSign", Search("+5,5", OnlyFields({5})), {"5," + kPositiveSigned}},
        FilterCase{"TermInsideACallDoesNotSelect",
                   Search("1AW,W1", OnlyFields({8})),
                   {"W1," + kContestRow}},
        FilterCase{"AudioFrequencyPrefix",
                   Search("12"),
                   {"12," + kPlaceholderRow, "12," + kPositiveSigned}},
        FilterCase{"DateNotSelectedByDefault", Search("220912"), {}},
        FilterCase{
            "DateSelected", Search("220912", OnlyFields({1})), {"220912," + kPlaceholderRow}},
        FilterCase{"CapitalsDoNotWidenTheLineSearch",
                   Search("IK4LZH,W1AW", OnlyFields({8, 9})),
                   {"IK4LZH," + kOwnCqSigned, "W1AW," + kContestRow}},
        FilterCase{"DirectionComparedInCapitals",
                   Search("Tx,TX,T", OnlyFields({3})),
                   {"T," + kOwnCqSigned}},
        FilterCase{"FieldInSmallLettersMatchesATermFoundElsewhere",
                   Search("K1ABC", OnlyFields({9})),
                   {"K1ABC,240503_201345,14.080,Rx,FT4,-9,0.0,950,W1AW,k1abc,K1ABC"},
                   {"240503_201345    14.080 Rx FT4     -9  0.0  950 W1AW k1abc K1ABC"}},
        // Bytes of 0x80 and above (a Latin-1 log): no letters to capitalise, and a term that
        // begins with one is looked up like any other, whether char is signed or not.
        FilterCase{"TermBeginningWithAByteAbove127",
                   Search("\xE4"
                          "1,\xC4"
                          "1",
                          OnlyFields({9})),
                   {"\xC4"
                    "1,240503_201345,14.080,Rx,FT4,-9,0.0,950,CQ,\xC4"
                    "1ABC,JO62"},
                   {"240503_201345    14.080 Rx FT4     -9  0.0  950 CQ \xC4"
                    "1ABC JO62"}},
        FilterCase{"FourthWordThatIsNoModifierListedInTenFields",
                   Search("W1AW,KB5FGL"),
                   {"KB5FGL," + kCqFourWordsRow, "W1AW," + kContestRow}},
        FilterCase{"CqOnly",
                   CqOnly(),
                   {"CQ," + kPlaceholderRow, "CQ," + kCqDxModifierForm, "CQ," + kOwnCqSigned}},
        FilterCase{"CqOnlySignsThePositiveLevel",
                   CqOnly(),
                   {"CQ,240503_200337,14.080,Rx,FT4,+5,-0.1,1231,CQ,ZL1ABC,RF73"},
                   {"240503_200337    14.080 Rx FT4      5 -0.1 1231 CQ ZL1ABC RF73"}},
        FilterCase{"CqOnlyIdleWhileOwnCallActive",
                   FilterChoices{.own_call = "ZL1", .own_call_active = true, .cq_only = true},
                   {"ZL1," + kPositiveUnsigned}},
        FilterCase{"CqOnlyIdleWhileSearchActive",
                   FilterChoices{.search_list = "KC3AK", .search_active = true, .cq_only = true},
                   {"KC3AK," + kCqDxModifierForm}},
        FilterCase{"CqOnlyIdleWhileOwnCallActiveWithEmptyCall",
                   FilterChoices{.own_call = "", .own_call_active = true, .cq_only = true},
                   {}},
        FilterCase{"OwnCallRowThenTermRowsNoneSuppressed",
                   FilterChoices{.own_call = "ZL1",
                                 .own_call_active = true,
                                 .search_list = "ZL1,*",
                                 .search_active = true},
                   {"ZL1," + kPositiveUnsigned, "ZL1," + kPositiveSigned, "*," + kPositiveSigned},
                   {kPositiveLevel}},
        FilterCase{"CqModifierLineByOwnCallAndByTerm",
                   FilterChoices{.own_call = "KC3AK",
                                 .own_call_active = true,
                                 .search_list = "KC3AK",
                                 .search_active = true},
                   {"KC3AK," + kCqDxTenFields, "KC3AK," + kCqDxModifierForm},
                   {kCqDx}}),
    [](const testing::TestParamInfo<FilterCase>& info) { return std::string(info.param.name); });

// Repeat("X", 3) gives "X,X,X". There is no comma at the end, because the callers append ",KC3AK"
// and a doubled comma would end the list early.
std::string Repeat(const std::string& term, int times) {
  std::string list;
  for (int i = 0; i < times; ++i) list += (i > 0 ? "," : "") + term;
  return list;
}

// KC3AK is term 256 here and would match this line, so an extra row or one beginning with KC3AK
// shows that the bound has moved.
TEST(FillListingTermBound, UsesAtMost255Terms) {
  Listing listing;
  FillListing({kCqDx}, Search(Repeat("*", 255) + ",KC3AK"), listing);
  const std::vector<std::string> rows = RowsBelowHeader(listing);
  ASSERT_EQ(rows.size(), 255u);
  for (const std::string& row : rows) EXPECT_EQ(row, "*," + kCqDxModifierForm);
}

// The other side of the bound. No field of the line begins with X, so 254 terms pass without a row
// and the last permitted one still has to list it. This also shows that terms are counted, not
// rows.
TEST(FillListingTermBound, UsesTheTwoHundredFiftyFifthTerm) {
  Listing listing;
  FillListing({kCqDx}, Search(Repeat("X", 254) + ",KC3AK"), listing);
  EXPECT_EQ(RowsBelowHeader(listing), std::vector<std::string>{"KC3AK," + kCqDxModifierForm});
}

TEST(FillListingEmptyRecords, KeepsTheListingAndReportsZero) {
  Listing listing;
  FillListing(kRecords, Search("KC3AK"), listing);
  const std::vector<std::string> before = RowsBelowHeader(listing);
  // Without a row to keep, the comparison at the end would hold for two empty lists and prove
  // nothing.
  ASSERT_EQ(before.size(), 1u);

  // The choices differ from those of the first call, so the old row can only remain if the listing
  // is left untouched.
  EXPECT_EQ(FillListing({}, CqOnly(), listing), 0u);

  EXPECT_EQ(listing.RowAt(0), Listing::HeaderTexts());
  EXPECT_EQ(RowsBelowHeader(listing), before);
}

// With no records even the header is not written: the single row a new listing starts with stays
// blank.
TEST(FillListingEmptyRecords, LeavesAFreshListingWithoutHeader) {
  Listing listing;
  EXPECT_EQ(FillListing({}, Search("*"), listing), 0u);
  EXPECT_EQ(listing.RowCount(), 1);
  EXPECT_EQ(listing.RowAt(0), Listing::Row{});
}

TEST(FillListingRebuild, ReplacesEveryRowOfThePreviousListing) {
  Listing listing;
  FillListing(kRecords, Search("*"), listing);
  // Eight records and the header.
  ASSERT_EQ(listing.RowCount(), 9);

  // The second result is shorter than the first, so rows left over from the first would show up.
  FillListing(kRecords, Search("KC3AK"), listing);

  EXPECT_EQ(RowsBelowHeader(listing), std::vector<std::string>{"KC3AK," + kCqDxModifierForm});
}

TEST(FillListingRecords, EachRowRemembersTheRecordAndTheRuleThatListedIt) {
  // The own call is also one of the terms and "*" stands twice, so rules that share a text have to
  // be told apart.
  FilterChoices choices = Search("KC3AK,*,IK4LZH,*");
  choices.own_call = "IK4LZH";
  choices.own_call_active = true;
  Listing listing;
  FillListing({kPlaceholder, kCqDx, kOwnCq}, choices, listing);
  std::vector<std::pair<std::size_t, int>> sources;
  sources.reserve(static_cast<std::size_t>(listing.RowCount()));
  // Starts at 0, unlike RowsBelowHeader, because the header's own values are checked too.
  for (int row = 0; row < listing.RowCount(); ++row) {
    sources.emplace_back(listing.RecordOf(row), listing.RuleOf(row));
  }
  // The header; the placeholder by both "*"; the CQ DX line by "KC3AK" and both "*"; the own CQ
  // by the own call, both "*" and the term that is the own call. The second "*" is a rule of its
  // own, and the own call's term is not the own-call rule.
  constexpr int kTerm = Listing::kFirstTermRule;
  // Records are indexes into the vector passed in. A term's rule number counts earlier occurrences
  // of the same text, not its place in the list: KC3AK, IK4LZH and the first "*" all give kTerm,
  // the second "*" gives kTerm + 1.
  EXPECT_EQ(sources,
            (std::vector<std::pair<std::size_t, int>>{{Listing::kNoRecord, Listing::kNoRule},
                                                      {0, kTerm},
                                                      {0, kTerm + 1},
                                                      {1, kTerm},
                                                      {1, kTerm},
                                                      {1, kTerm + 1},
                                                      {2, Listing::kOwnCallRule},
                                                      {2, kTerm},
                                                      {2, kTerm},
                                                      {2, kTerm + 1}}));

  // Row 3 belonged to record 1 before; clearing must drop that link along with the texts.
  listing.Clear();
  EXPECT_EQ(listing.RecordOf(3), Listing::kNoRecord);
  EXPECT_EQ(listing.RuleOf(3), Listing::kNoRule);
}

}  // namespace
}  // namespace merrowin
