// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/error_report.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace merrowin {
namespace {

// Checks how an error's text is finished for display and when a repeated error opens another box.
// The text cases call the formatting function alone; the box test sends errors through ReportError
// to a display that remembers which boxes are open and which were ever opened.
struct TextCase {
  friend void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::string error;
  std::string shown;
};

class ErrorReportTextTest : public ::testing::TestWithParam<TextCase> {};

// The last character is compared by its code with the full stop, 46. A slash, 47, gets a full
// stop; a hyphen, 45, a closing bracket, 41, and a quote, 39, do not. Byte 0xE9 must count as 233,
// not as a negative char. Empty text stays empty.
TEST_P(ErrorReportTextTest, AddsAFullStopAfterACharacterBeyondIt) {
  EXPECT_EQ(ErrorReportText(GetParam().error), GetParam().shown);
}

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

// Boxes that stay open until the test closes them.
class Boxes : public ErrorBoxDisplay {
 public:
  // A box is known by its text alone; the title plays no part.
  bool ErrorBoxOpen(const std::string& text) const override { return open.count(text) > 0; }
  void OpenErrorBox(const std::string& title, const std::string& text) override {
    opened.push_back(title + ": " + text);
    open.insert(text);
  }
  std::set<std::string> open;
  // Keeps every opening in order, also after a box has been closed.
  std::vector<std::string> opened;
};

TEST(ErrorReportTest, ARepeatWhileTheBoxIsOpenOpensNoSecondBox) {
  Boxes boxes;
  ReportError(boxes, "Stream write error");
  ReportError(boxes, "Stream write error");
  ReportError(boxes, "Invalid argument to date encode");
  // The full stop is part of the text that is compared.
  ReportError(boxes, "Stream write error.");
  EXPECT_EQ(boxes.opened,
            (std::vector<std::string>{
                "Merrowin -WSJTX band activity viewer: Stream write error.",
                "Merrowin -WSJTX band activity viewer: Invalid argument to date encode.",
            }));
  // The key is the text as shown, with its full stop. Erasing it closes the box, so the same error
  // opens a third one.
  boxes.open.erase("Stream write error.");
  ReportError(boxes, "Stream write error");
  EXPECT_EQ(boxes.opened.size(), 3u);
}

}  // namespace
}  // namespace merrowin
