/*
 * Checks how a listing becomes a CSV snapshot, from the file's name to its bytes. The small tests
 * take the stages singly: the time stamp, the text lines made from the cells, and the saving into
 * a folder. The button test runs them together through the window and compares the one file it
 * finds, byte for byte, with the placeholder rows. The last two tests call the saving directly,
 * with a fixed moment so that the name is known, to cover a name already in use and a folder that
 * does not exist.
 */
#include "qt/snapshot.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QMessageBox>
#include <QPushButton>
#include <ostream>
#include <regex>

#include "acquisition/error.h"
#include "form_fixture.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

using SnapshotTest = FormTest;

// Looks at the folder itself, not below it, and in no fixed order, so callers check the count
// before they rely on the first entry.
std::vector<std::filesystem::path> Snapshots(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == ".csv") found.push_back(entry.path());
  }
  return found;
}

TEST(SnapshotStampTest, IsTheLocalDateAndTimeWithLeadingZeros) {
  EXPECT_EQ(SnapshotStamp(QDateTime(QDate(2022, 9, 12), QTime(22, 12, 30))), "20220912_221230");
  EXPECT_EQ(SnapshotStamp(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5))), "20240102_030405");
}

struct LinesCase {
  friend void PrintTo(const LinesCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Listing::Row> rows;  // rows after row 0; empty: the design listing
  bool header;
  std::vector<std::string> expected;
};

class SnapshotLinesTest : public ::testing::TestWithParam<LinesCase> {};

// Eleven cells give eleven commas, the last one closing the line, so an empty row is a line of
// commas alone. Row 0 is filled only when the case asks for the header, yet it yields a line
// either way.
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

INSTANTIATE_TEST_SUITE_P(
    Cases, SnapshotLinesTest,
    ::testing::Values(
        LinesCase{"DesignListing", {}, false, {",,,,,,,,,,,"}},
        LinesCase{"HeaderOnly",
                  {},
                  true,
                  {"Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,"}},
        LinesCase{"PartlyEmptyRow",
                  {{"*", "220912_221230", "", "Rx", "", "+", "", "", "CQ", "", ""}},
                  true,
                  {"Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,",
                   "*,220912_221230,,Rx,,+,,,CQ,,,"}},
        // Bytes go out as the cells hold them: no quoting of a comma, no re-encoding.
        LinesCase{"BytesUnchanged",
                  {{"K1,AB", "\xE9t\xE9", "\"x\"", "", "", "", "", "", "", "", " "}},
                  false,
                  {",,,,,,,,,,,", "K1,AB,\xE9t\xE9,\"x\",,,,,,,, ,"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SnapshotTest, TheButtonWritesEveryRowWithCrLfAfterEachLine) {
  auto form = StartForm();  // no WSJT-X log yet: the placeholder lines are listed
  const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
  Find<QPushButton>(*form, "Button4")->click();
  const QDateTime after = QDateTime::currentDateTime().addSecs(1);
  ASSERT_TRUE(form->Errors().OpenBoxes().isEmpty());

  const auto written = Snapshots(work_dir_);
  ASSERT_EQ(written.size(), 1u);
  const std::string name = written.front().filename().string();
  ASSERT_TRUE(std::regex_match(name, std::regex(R"(\d{8}_\d{6}\.csv)"))) << name;
  const QDateTime stamp =
      QDateTime::fromString(QString::fromStdString(name.substr(0, 15)), "yyyyMMdd_HHmmss");
  // The name holds whole seconds, so the lower bound loses its milliseconds: with a click at
  // 22:12:30.400, before is 22:12:29.400 and is compared as 22:12:29.000.
  EXPECT_GE(stamp, before.addMSecs(-before.time().msec()));
  EXPECT_LE(stamp, after);

  std::string expected =
      "Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,\r\n";
  // The rows come out in the listing's order, audio frequency 1239 first and 1234 last.
  for (int audio = 1239; audio >= 1234; --audio) {
    expected +=
        "*,220912_221230,14.074,Rx,FT8,-24,0.0," + std::to_string(audio) + ",CQ,NODATA,AA00,\r\n";
  }
  EXPECT_EQ(ReadBytes(written.front()), expected);
  CloseForm(*form);
}

TEST_F(SnapshotTest, ASnapshotOfTheSameNameIsReplacedWhole) {
  Listing listing;
  const QDateTime moment(QDate(2022, 9, 12), QTime(22, 12, 30));
  const auto path = work_dir_ / "20220912_221230.csv";
  // Fifty lines are far longer than the new content, so a file that was overwritten without being
  // cut would show old text after the first line.
  WriteLines(path, std::vector<std::string>(50, "an earlier, longer snapshot"));
  EXPECT_EQ(SaveSnapshot(work_dir_, listing, moment), path);
  EXPECT_EQ(ReadBytes(path), ",,,,,,,,,,,\r\n");
  EXPECT_EQ(Snapshots(work_dir_).size(), 1u);
}

TEST_F(SnapshotTest, AMissingFolderIsReportedAsCannotCreateFileAndWritesNothing) {
  Listing listing;
  const auto missing = work_dir_ / "gone";
  // FAIL leaves the test at once, so the folder check below runs only after an error was caught.
  try {
    SaveSnapshot(missing, listing, QDateTime(QDate(2022, 9, 12), QTime(22, 12, 30)));
    FAIL() << "no error";
  } catch (const Error& error) {
    // rfind with position 0 can match only at the start, which makes this a prefix test; the rest
    // of the message is left open.
    EXPECT_EQ(std::string(error.what()).rfind("Cannot create file \"", 0), 0u) << error.what();
  }
  EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace merrowin::testing
