// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/snapshot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

#include "acquisition/error.h"
#include "records/listing.h"
#include "test_support.h"

namespace merrowin::testing {
namespace {

// Checks the stamp, the lines and the file that a snapshot of a listing consists of. Two tables of
// cases feed SnapshotStamp and SnapshotLines directly, with no file involved. The last two tests
// run SaveSnapshot on a temporary folder, which ties both together: the stamp becomes the file's
// name and the lines, each ended by CR LF, its bytes. A fixed moment built by LocalTime makes that
// name predictable, and the folder is searched for .csv files to see that exactly one is left.
std::vector<std::filesystem::path> Snapshots(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".csv") found.push_back(entry.path());
  }
  return found;
}

// A local date and time as the clock gives it.
FileTime LocalTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
  using namespace std::chrono;
  const sys_days date{std::chrono::year{year} / month / day};
  // The sum is a duration in seconds, and dividing it by one second leaves the plain count since
  // 1970-01-01 00:00:00. No time zone is applied, so 1970-01-02 00:00:01 would give 86401.
  return FileTime{(date.time_since_epoch() + hours{hour} + minutes{minute} + seconds{second}) /
                  seconds{1}};
}

struct StampCase {
  friend void PrintTo(const StampCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  FileTime local;
  const char* stamp;
};

class SnapshotStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(SnapshotStampTest, IsTheLocalDateAndTimeWithLeadingZeros) {
  EXPECT_EQ(SnapshotStamp(GetParam().local), GetParam().stamp);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotStampTest,
    ::testing::Values(StampCase{"Evening", LocalTime(2022, 9, 12, 22, 12, 30), "20220912_221230"},
                      StampCase{"EarlyMorning", LocalTime(2024, 1, 2, 3, 4, 5), "20240102_030405"},
                      StampCase{"LeapDay", LocalTime(2024, 2, 29, 0, 0, 0), "20240229_000000"},
                      StampCase{"LastSecondOfAYear", LocalTime(1999, 12, 31, 23, 59, 59),
                                "19991231_235959"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LinesCase {
  friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Listing::Row> rows = {};  // rows after row 0; empty: the design listing
  bool header = false;
  std::vector<std::string> expected = {};
};

class SnapshotLinesTest : public ::testing::TestWithParam<LinesCase> {};

// A fresh listing already has row 0 with empty cells, so it gives one line of eleven commas. The
// case's rows are appended below it, and row 0 is filled with header texts just when the case asks
// for them.
TEST_P(SnapshotLinesTest, EveryCellIsFollowedByAComma) {
  Listing listing;
  if (GetParam().header) {
    for (int column = 0; column < 11; ++column) {
      listing.SetCell(column, 0, Listing::HeaderTexts()[static_cast<std::size_t>(column)]);
    }
  }
  for (const auto& cells : GetParam().rows) {
    const int row = listing.AppendRow();
    for (int column = 0; column < 11; ++column) {
      listing.SetCell(column, row, cells[static_cast<std::size_t>(column)]);
    }
  }
  EXPECT_EQ(SnapshotLines(listing), GetParam().expected);
}

// The comma ends a cell instead of parting two, so eleven cells give at least eleven commas. In
// "BytesUnchanged" the cell "K1,AB" adds a twelfth, which a reader of the line cannot tell from
// the others.
INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotLinesTest,
    ::testing::Values(
        LinesCase{.name = "DesignListing", .expected = {",,,,,,,,,,,"}},
        LinesCase{
            .name = "HeaderOnly",
            .header = true,
            .expected = {"Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,"}},
        LinesCase{
            .name = "PartlyEmptyRow",
            .rows = {{"*", "220912_221230", "", "Rx", "", "+", "", "", "CQ", "", ""}},
            .header = true,
            .expected = {"Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,",
                         "*,220912_221230,,Rx,,+,,,CQ,,,"}},
        // Bytes go out as the cells hold them: no quoting of a comma, no re-encoding.
        LinesCase{.name = "BytesUnchanged",
                  .rows = {{"K1,AB", "\xE9t\xE9", "\"x\"", "", "", "", "", "", "", "", " "}},
                  .expected = {",,,,,,,,,,,", "K1,AB,\xE9t\xE9,\"x\",,,,,,,, ,"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotTest, ASnapshotOfTheSameNameIsReplacedWhole) {
  const TempDir work_dir;
  const Listing listing;
  const FileTime moment = LocalTime(2022, 9, 12, 22, 12, 30);
  const auto path = work_dir / "20220912_221230.csv";
  std::string earlier;
  // The earlier file has to be longer than the new one: 50 lines of 29 bytes against 13 bytes. Old
  // text left behind the new line would then show up when the file is read back.
  for (int line = 0; line < 50; ++line) earlier += "an earlier, longer snapshot\r\n";
  WriteBytes(path, earlier);
  EXPECT_EQ(SaveSnapshot(work_dir.path(), listing, moment), path);
  EXPECT_EQ(ReadBytes(path), ",,,,,,,,,,,\r\n");
  EXPECT_EQ(Snapshots(work_dir.path()).size(), 1u);
}

// The folder is expected to be still absent afterwards, so saving must not create it on the way to
// the error.
TEST(SnapshotTest, AMissingFolderIsReportedAsCannotCreateFileAndWritesNothing) {
  const TempDir work_dir;
  const Listing listing;
  const auto missing = work_dir / "gone";
  const std::string error =
      ErrorText([&] { SaveSnapshot(missing, listing, LocalTime(2022, 9, 12, 22, 12, 30)); });
  EXPECT_TRUE(error.starts_with("Cannot create file \"")) << error;
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace merrowin::testing
