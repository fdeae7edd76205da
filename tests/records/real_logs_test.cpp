// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Checks over two real ALL.TXT logs. The expected counts were taken from the files with grep and
// awk, independently of this code.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "records/decode_line.h"
#include "records/filter.h"
#include "records/listing.h"

namespace merrowin {
namespace {

// Runs DecodeLine and FillListing over two fixture logs and compares what they give with fixed
// counts and rows. One parameterised suite takes each log as a whole: it splits the lines in file
// order, then lists the reversed records under the CQ-only rule. Two plain tests check search
// terms and the own call, and a second parameterised suite passes FillListing one chosen line and
// compares the complete row. Row 0 of a listing stands for no record, so row counts subtract one
// and loops start at 1.
constexpr const char* kFt8Log = "all-ft8-2021-2022.txt";
constexpr const char* kFt4Log = "all-ft4-2024.txt";

// The lines of a fixture in file order (oldest first).
std::vector<std::string> ReadLines(const std::string& name) {
  const std::string path = std::string(MERROWIN_FIXTURES_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  // ADD_FAILURE does not leave the function. A file that cannot be opened therefore yields no
  // lines, and the callers' own count checks fail as well.
  if (!file) ADD_FAILURE() << "cannot open " << path;
  std::stringstream content;
  content << file.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  for (std::istringstream in(content.str()); std::getline(in, line);) {
    // Binary mode keeps the CR of a CR LF ending and getline drops only the LF. Empty lines are
    // kept, so index i stays line i + 1 of the file.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// As the viewer holds them: newest first.
std::vector<std::string> ReadRecords(const std::string& name) {
  std::vector<std::string> lines = ReadLines(name);
  std::reverse(lines.begin(), lines.end());
  return lines;
}

bool IsDigits(std::string_view text) {
  // all_of is true for an empty range, so without this test an empty field would pass as a number.
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

struct LogCase {
  const char* name;
  const char* file;
  // Expected twice: as the number of lines read and as the return value of FillListing.
  std::size_t line_count;
  const char* mode;
  int cq_rows;  // lines with "CQ" in field 8 that the CQ-only rule lists
};

// googletest finds this by argument-dependent lookup and prints the name in place of the struct's
// raw bytes.
void PrintTo(const LogCase& c, std::ostream* os) { *os << c.name; }

class RealLogTest : public testing::TestWithParam<LogCase> {};

TEST_P(RealLogTest, EveryLineSplitsIntoDecodeFields) {
  const std::vector<std::string> lines = ReadLines(GetParam().file);
  ASSERT_EQ(lines.size(), GetParam().line_count);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    const DecodeLine line(lines[i]);
    const std::string& date_time = line.Field(1);
    // Has to stop the test on failure, because the next check indexes position 6 and cuts at 7:
    // "240503_201052" is six digits, "_" at index 6 and six digits more.
    ASSERT_EQ(date_time.size(), 13u);
    EXPECT_TRUE(IsDigits(date_time.substr(0, 6)) && date_time[6] == '_' &&
                IsDigits(date_time.substr(7)));
    EXPECT_TRUE(line.Field(3) == "Rx" || line.Field(3) == "Tx");
    EXPECT_EQ(line.Field(4), GetParam().mode);
    const std::string& level = line.Field(5);
    // Only a minus is taken off. A positive level must come without a sign here, although the
    // listing shows one, as in the "+15" of the PositiveLevel case below.
    EXPECT_TRUE(IsDigits(level.starts_with('-') ? level.substr(1) : level));
    EXPECT_TRUE(IsDigits(line.Field(7)));
    EXPECT_EQ(line.Normalised().find("  "), std::string::npos);
    // WSJT-X puts its decoder markers ("a1", "? a2") past the 80th byte, so they are never read.
    if (lines[i].size() > 80) {
      EXPECT_EQ(line.Field(11), "");
    }
  }
}

TEST_P(RealLogTest, CqOnlyListsEveryPlainCqAndEveryCqWithModifier) {
  FilterChoices choices;
  choices.cq_only = true;
  Listing listing;
  const std::vector<std::string> records = ReadRecords(GetParam().file);

  // The return value counts the records gone through, not the rows listed: 1212 for the FT8 log,
  // of which 266 become rows.
  EXPECT_EQ(FillListing(records, choices, listing), GetParam().line_count);

  EXPECT_EQ(listing.RowCount() - 1, GetParam().cq_rows);
  for (int r = 1; r < listing.RowCount(); ++r) {
    EXPECT_EQ(listing.Cell(0, r), "CQ");
    // A prefix check, since a CQ with a modifier keeps it in this cell ("CQ DX") while column 0
    // holds plain "CQ".
    EXPECT_TRUE(listing.Cell(8, r).starts_with("CQ")) << listing.Cell(8, r);
  }
}

INSTANTIATE_TEST_SUITE_P(Logs, RealLogTest,
                         testing::Values(LogCase{"Ft8", kFt8Log, 1212, "FT8", 266},
                                         LogCase{"Ft4", kFt4Log, 16201, "FT4", 4913}),
                         [](const testing::TestParamInfo<LogCase>& info) {
                           return std::string(info.param.name);
                         });

int RowsFor(const std::vector<std::string>& records, const FilterChoices& choices) {
  Listing listing;
  FillListing(records, choices, listing);
  return listing.RowCount() - 1;
}

TEST(RealLogSearch, CallCountsOnlyWhereAFieldBeginsWithIt) {
  const std::vector<std::string> records = ReadRecords(kFt4Log);
  FilterChoices search;
  search.search_active = true;
  search.search_list = "SP6JIU";
  // The own-call rule also lists the line with "<SP6JIU>", which the search passes over because
  // that field begins with "<".
  FilterChoices own_call;
  own_call.own_call_active = true;
  own_call.own_call = "SP6JIU";

  // 120 lines hold the call; in one of them it is written "<SP6JIU>".
  EXPECT_EQ(RowsFor(records, search), 119);
  EXPECT_EQ(RowsFor(records, own_call), 120);
}

TEST(RealLogSearch, EveryTermGetsItsOwnRows) {
  FilterChoices search;
  search.search_active = true;
  search.search_list = "OK1ASG,M0JUE";
  Listing listing;
  FillListing(ReadRecords(kFt8Log), search, listing);

  int ok1asg = 0;
  int m0jue = 0;
  for (int r = 1; r < listing.RowCount(); ++r) {
    if (listing.Cell(0, r) == "OK1ASG") ++ok1asg;
    if (listing.Cell(0, r) == "M0JUE") ++m0jue;
  }
  EXPECT_EQ(ok1asg, 8);
  EXPECT_EQ(m0jue, 52);
  // 8 + 52 = 60, so no row carries a label other than the two terms.
  EXPECT_EQ(listing.RowCount() - 1, 60);
  // Comparing as text gives time order because the date and time have a fixed width with the
  // largest unit first.
  EXPECT_GT(listing.Cell(1, 1), listing.Cell(1, listing.RowCount() - 1)) << "newest first";
}

std::string JoinCells(const Listing::Row& row) {
  // Needs at least one cell. An empty last cell still leaves its comma, as in "CQ,ON75LGE,".
  std::string text = row[0];
  for (std::size_t c = 1; c < row.size(); ++c) text += "," + row[c];
  return text;
}

struct RealLineCase {
  const char* name;
  const char* file;
  std::size_t line_number;  // from 1, in the file
  std::string search_list;
  std::string expected_row;
};

void PrintTo(const RealLineCase& c, std::ostream* os) { *os << c.name; }

class RealLineRowTest : public testing::TestWithParam<RealLineCase> {};

TEST_P(RealLineRowTest, LandsInTheRowFormOfItsKind) {
  const RealLineCase& c = GetParam();
  const std::vector<std::string> lines = ReadLines(c.file);
  // Guards the index below, which turns the line number counted from 1 into a position counted
  // from 0.
  ASSERT_GE(lines.size(), c.line_number);
  FilterChoices choices;
  choices.search_active = true;
  choices.search_list = c.search_list;
  Listing listing;

  FillListing({lines[c.line_number - 1]}, choices, listing);

  // Two rows are row 0 and the single match; stopping here keeps RowAt(1) from being asked for a
  // row that is not there.
  ASSERT_EQ(listing.RowCount(), 2);
  EXPECT_EQ(JoinCells(listing.RowAt(1)), c.expected_row);
}

// In each case the expected row begins with the search term, "*" included. The last three cells
// show how the message is divided: "CQ DX" fills one cell, a CQ without a grid leaves the last one
// empty, and the five-word exchange keeps just "TU;", "JD2AYN" and "ZA4LYJ".
INSTANTIATE_TEST_SUITE_P(
    Lines, RealLineRowTest,
    testing::Values(
        RealLineCase{"MarkerAfterReport", kFt4Log, 301, "*",
                     "*,240503_201052,14.080,Rx,FT4,-20,0.2,650,IK4LZH,SP6JIU,R-05"},
        RealLineCase{"MarkerAfterCqGrid", kFt4Log, 592, "*",
                     "*,240503_201922,14.080,Rx,FT4,-12,0.2,408,CQ,W2GLH,FM29"},
        RealLineCase{"MarkerA1AfterCqGrid", kFt4Log, 444, "F6ARS",
                     "F6ARS,240503_201437,14.080,Rx,FT4,-15,-0.1,1566,CQ,F6ARS,JN38"},
        RealLineCase{"CqDx", kFt4Log, 375, "KC3AK",
                     "KC3AK,240503_201237,14.080,Rx,FT4,-10,-0.0,1809,CQ DX,KC3AK,FN10"},
        RealLineCase{"PositiveLevel", kFt4Log, 3, "GJ0KYZ",
                     "GJ0KYZ,240503_200330,14.080,Rx,FT4,+15,-0.1,1326,YI3WHR,GJ0KYZ,IN89"},
        RealLineCase{"CqWithoutGrid", kFt8Log, 18, "ON75LGE",
                     "ON75LGE,220206_064345,0.000,Rx,FT8,-12,0.3,1084,CQ,ON75LGE,"},
        RealLineCase{"FourWordsRoverReport", kFt4Log, 3297, "EP3ZAZ",
                     "EP3ZAZ,240503_212937,14.080,Rx,FT4,-9,-0.1,1287,TL6ISF/P,EP3ZAZ,R"},
        RealLineCase{"FiveWordsContestExchange", kFt8Log, 468, "ZA4LYJ",
                     "ZA4LYJ,220206_085815,14.074,Rx,FT8,-23,-0.2,966,TU;,JD2AYN,ZA4LYJ"}),
    [](const testing::TestParamInfo<RealLineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin
