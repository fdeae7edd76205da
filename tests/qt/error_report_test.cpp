/*
 * Tests error reporting in three steps: the text alone, the boxes, and the running window.
 * ErrorReportText() is checked through a table of endings. ErrorReport is then driven with a plain
 * widget as owner, to show that a text has at most one open box and may open a new one once that
 * is closed. The last test lets the window's own ticks fail and expects the same rule there, with
 * Timer1 still running.
 */
#include "qt/error_report.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <ostream>

#include "form_fixture.h"

namespace merrowin::testing {
namespace {

struct TextCase {
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string error;
  std::string shown;
};

class ErrorReportTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ErrorReportTextTest, AddsAFullStopAfterACharacterBeyondIt) {
  EXPECT_EQ(ErrorReportText(GetParam().error), GetParam().shown);
}

// The last character is compared with the full stop by its code: the hyphen (2D), the bracket and
// the quote lie below 2E and get nothing, while the slash (2F), digits and letters lie above it.
// E9 must count as 233, not as a negative char. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorReportTextTest,
    ::testing::Values(TextCase{"Letter", "Stream write error", "Stream write error."},
                      TextCase{"FullStop", "Cell Index out of bound.", "Cell Index out of bound."},
                      TextCase{"ClosingBracket", "List index out of bounds (-1)",
                               "List index out of bounds (-1)"},
                      TextCase{"Quote", "Invalid data type for 'QelvaneLeft'",
                               "Invalid data type for 'QelvaneLeft'"},
                      TextCase{"Hyphen", "ends in -", "ends in -"},
                      TextCase{"Slash", "ends in /", "ends in /."},
                      TextCase{"Digit", "I/O error 5", "I/O error 5."},
                      TextCase{"ByteAbove127", "caf\xE9", "caf\xE9."}, TextCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ErrorReportTest, ARepeatWhileTheBoxIsOpenOpensNoSecondBox) {
  QWidget owner;
  ErrorReport report;
  report.Show("Stream write error", &owner);
  report.Show("Stream write error", &owner);
  ASSERT_EQ(report.OpenBoxes().size(), 1);
  QMessageBox* box = report.OpenBoxes().front();
  EXPECT_EQ(box->windowTitle(), "Merrowin -WSJTX band activity viewer");
  EXPECT_EQ(box->text(), "Stream write error.");
  EXPECT_EQ(box->icon(), QMessageBox::Critical);
  EXPECT_FALSE(box->isModal());

  // Repeats are told apart by text, so a different error opens its own box beside the first.
  report.Show("Invalid argument to date encode", &owner);
  EXPECT_EQ(report.OpenBoxes().size(), 2);

  box->close();
  EXPECT_EQ(report.OpenBoxes().size(), 1);
  report.Show("Stream write error", &owner);
  EXPECT_EQ(report.OpenBoxes().size(), 2);
  report.CloseAll();
  EXPECT_TRUE(report.OpenBoxes().isEmpty());
}

TEST_F(FormTest, AnErrorInATickIsReportedOnceWhileItsBoxIsOpenAndTheTimerGoesOn) {
  auto form = StartForm();
  // Without this file each tick below runs into an error.
  std::filesystem::remove(work_dir_ / "revall.txt");

  form->TickAt(4);
  form->TickAt(19);
  const auto boxes = form->Errors().OpenBoxes();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_EQ(boxes.front()->text(), "Invalid argument to date encode.");
  EXPECT_EQ(boxes.front()->windowTitle(), "Merrowin -WSJTX band activity viewer");
  EXPECT_TRUE(form->findChild<QTimer*>("Timer1")->isActive());

  // With the box closed, the next tick may report the same error again, so one box is open, not
  // none.
  boxes.front()->close();
  form->TickAt(34);
  EXPECT_EQ(form->Errors().OpenBoxes().size(), 1);
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
