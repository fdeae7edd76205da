#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/listing_news.h"
#include "core/listing_place.h"
#include "program_fixture.h"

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
const Decode kD{"DL1ABC", "OK1UU", "JO62"};
const Decode kNew{"F4XYZ", "G0ABC", "IO91"};

struct KeptRowCase {
  friend void PrintTo(const KeptRowCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Decode> before;
  int row;
  std::vector<Decode> after;
  int expected;
};

class KeptRowTest : public ::testing::TestWithParam<KeptRowCase> {};

TEST_P(KeptRowTest, FindsTheDecodeOrTheNearestRow) {
  const KeptRowCase& c = GetParam();
  EXPECT_EQ(KeptRow(ListingOf(c.before), c.row, ListingOf(c.after)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptRowTest,
    ::testing::Values(KeptRowCase{"Unchanged", {kA, kB, kC}, 2, {kA, kB, kC}, 2},
                      KeptRowCase{
                          "NewLinesAbovePushItDown", {kA, kB, kC}, 2, {kNew, kD, kA, kB, kC}, 4},
                      KeptRowCase{"LinesAboveFilteredOut", {kA, kB, kC}, 3, {kC}, 1},
                      KeptRowCase{"GoneTakesTheSameRow", {kA, kB, kC}, 2, {kA, kC, kD}, 2},
                      KeptRowCase{"GoneBelowTheEndTakesTheLastRow", {kA, kB, kC}, 3, {kA}, 1},
                      KeptRowCase{"EmptiedTakesTheHeader", {kA, kB}, 2, {}, 0},
                      KeptRowCase{"HeaderStaysOnTheHeader", {kA, kB}, 0, {kNew, kA, kB}, 0},
                      KeptRowCase{"SecondOfTwoEqualLines", {kA, kA, kB}, 2, {kNew, kA, kA, kB}, 3},
                      KeptRowCase{"RowBeyondTheOldListing", {kA}, 5, {kA, kB, kC}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FirstDecodeRow, IsRowOneUnlessOnlyTheHeaderIsListed) {
  EXPECT_EQ(FirstDecodeRow(ListingOf({kA, kB})), 1);
  EXPECT_EQ(FirstDecodeRow(ListingOf({})), 0);
}

struct NewRowsCase {
  friend void PrintTo(const NewRowsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Decode> before;
  std::vector<Decode> after;
  std::vector<int> expected;
};

class NewRowsTest : public ::testing::TestWithParam<NewRowsCase> {};

TEST_P(NewRowsTest, FindsTheRowsNotListedBefore) {
  const NewRowsCase& c = GetParam();
  EXPECT_EQ(NewRows(ListingOf(c.before), ListingOf(c.after)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewRowsTest,
    ::testing::Values(
        NewRowsCase{"NothingNew", {kA, kB}, {kA, kB}, {}},
        NewRowsCase{"NewOnTop", {kA, kB}, {kNew, kD, kA, kB}, {1, 2}},
        NewRowsCase{"OnlyRowsDropped", {kA, kB, kC}, {kB}, {}},
        NewRowsCase{"FromAnEmptyListing", {}, {kA, kB}, {1, 2}},
        NewRowsCase{"ALineListedTwiceIsOneDecode", {}, {kA, kB, kA}, {1, 2}},
        NewRowsCase{"ListedAgainByAnotherRuleIsNoNews",
                    {kA},
                    {Decode{.call1 = "CQ", .call2 = "K1ABC", .grid = "FN42", .match = "K1ABC"}, kA},
                    {}},
        NewRowsCase{"HeaderIsNeverNew", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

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
  // Starts with the sample decodes listed by the search list "*", newest first.
  void SetUp() override {
    WriteBytes(LogFile(), SampleLog());
    StartUp();
    window_.filter.search_active = true;
    window_.filter.search_list = "*";
    window_.filter.own_call = "K1ABC";
    program_.ResetWild();
    window_.TakeListingEvents();
  }

  // revall.txt as a copy would leave it: `lines` newest first.
  void WriteReversed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    WriteBytes(work_dir_ / "revall.txt", text);
  }

  std::vector<std::string> ReversedSample() const {
    std::vector<std::string> lines = SampleDecodes();
    return {lines.rbegin(), lines.rend()};
  }
};

TEST_F(ProgramTest, TheStartUpShowsTheTopOfItsFirstListingAndAnnouncesNothing) {
  WriteBytes(LogFile(), SampleLog());
  StartUp();
  EXPECT_EQ(window_.TakeListingEvents(), Events{"ListingTop"});
}

TEST_F(ListingFollowTest, WithoutTheFocusARebuildShowsTheTop) {
  window_.cursor = {.row = 3, .column = 8, .focused = false};
  program_.Process();
  EXPECT_EQ(window_.TakeListingEvents(), Events{"ListingTop"});
}

TEST_F(ListingFollowTest, WithTheFocusTheCurrentCellStaysOnItsDecodeAndNewsIsAnnounced) {
  const std::string row_before = program_.ListingTable().Cell(9, 3);
  window_.cursor = {.row = 3, .column = 9, .focused = true};
  std::vector<std::string> lines = ReversedSample();
  lines.insert(lines.begin(), "210115_163215    14.074 Rx FT8    -17  0.1 1200 F4XYZ G0ABC IO91");
  WriteReversed(lines);
  program_.Process();
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"Cursor=4,9", "Announce=1 new decode"}));
  EXPECT_EQ(program_.ListingTable().Cell(9, 4), row_before);
}

TEST_F(ListingFollowTest, ANewDecodeWithTheOwnCallIsReadOutOnce) {
  std::vector<std::string> lines = ReversedSample();
  lines.insert(lines.begin(), "210115_163215    14.074 Rx FT8    -17  0.1 1200 F4XYZ G0ABC IO91");
  lines.insert(lines.begin(), "210115_163230    14.074 Rx FT8     -9  0.1 1500 K1ABC F4XYZ -07");
  WriteReversed(lines);
  program_.Process();
  EXPECT_EQ(window_.TakeListingEvents(),
            (Events{"ListingTop", "Announce=K1ABC F4XYZ -07, minus 9 dB"}));
}

TEST_F(ListingFollowTest, NothingNewIsNotAnnounced) {
  WriteReversed(ReversedSample());
  program_.Process();
  program_.SearchListKey(',');
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop", "ListingTop"}));
}

TEST_F(ListingFollowTest, AnAutoRefreshAnnouncesWhatItListed) {
  window_.auto_ticked = true;
  std::vector<std::string> lines = ReversedSample();
  lines.insert(lines.begin(), "210115_163215    14.074 Rx FT8    -17  0.1 1200 F4XYZ G0ABC IO91");
  lines.insert(lines.begin(), "210115_163230    14.074 Rx FT8     -9  0.1 1500 G0ABC F4XYZ -07");
  WriteReversed(lines);
  // A later file time than the copy the start-up loaded.
  std::filesystem::last_write_time(
      work_dir_ / "revall.txt",
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10));
  program_.TickAt(4);
  EXPECT_EQ(window_.TakeListingEvents(), (Events{"ListingTop", "Announce=2 new decodes"}));
}

}  // namespace
}  // namespace merrowin::testing
