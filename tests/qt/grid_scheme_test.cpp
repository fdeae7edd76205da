// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <ostream>
#include <set>

#include "form_fixture.h"
#include "qt/listing_grid.h"
#include "qt/listing_model.h"
#include "qt/qt_colour.h"
#include "records/colour.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

// Contrast ratio of two colours as the WCAG defines it, from 1 (same) to 21 (black on white).
double Luminance(const QColor& colour) {
  const auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
         0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr Colour kBlack = 0x00000000;

struct RuleCell {
  const char* name;
  Listing::Row cells;
  int column;         // the cell looked at
  Colour background;  // as designed
  Colour text;        // as designed
};

// One row per colour rule, each without and with the blue text of a first period (seconds 30
// of FT8). The own call is K1ABC; the thresholds are -10 and 6. The first row is the header,
// row 0 of the Listing.
const RuleCell kRuleCells[] = {
    {"Header", Listing::HeaderTexts(), 8, kHeaderYellow, kBlack},
    {"Plain",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "-20", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     8,
     kClWhite,
     kBlack},
    {"PlainFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "-20", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     8,
     kClWhite,
     kClBlue},
    {"Cq",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "-20", "0.2", "1042", "CQ", "DL1XYZ", "JO62"},
     9,
     kSpringGreen,
     kBlack},
    {"CqFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "-20", "0.2", "1042", "CQ", "DL1XYZ", "JO62"},
     9,
     kSpringGreen,
     kClBlue},
    {"OwnCallFirst",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "-20", "0.1", "1500", "K1ABC", "W1AW", "-10"},
     9,
     kSalmonRed,
     kBlack},
    {"OwnCallFirstFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "-20", "0.1", "1500", "K1ABC", "W1AW", "-10"},
     9,
     kSalmonRed,
     kClBlue},
    {"OwnCallSecond",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "-20", "0.1", "1500", "W1AW", "K1ABC", "R-10"},
     8,
     kClYellow,
     kBlack},
    {"OwnCallSecondFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "-20", "0.1", "1500", "W1AW", "K1ABC", "R-10"},
     8,
     kClYellow,
     kClBlue},
    {"LowLevel",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "-10", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     5,
     kClAqua,
     kBlack},
    {"LowLevelFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "-10", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     5,
     kClAqua,
     kClBlue},
    {"HighLevel",
     {"*", "210115_163115", "14.074", "Rx", "FT8", "+7", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     5,
     kLightMagenta,
     kBlack},
    {"HighLevelFirstPeriod",
     {"*", "210115_163130", "14.074", "Rx", "FT8", "+7", "0.3", "851", "PD1JFB", "OK1UU", "+05"},
     5,
     kLightMagenta,
     kClBlue},
};

QPalette LightPalette() { return QApplication::style()->standardPalette(); }

// A dark scheme as dark Fusion themes and qt6ct's darker scheme set it.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(53, 53, 53);
  const QColor base(35, 35, 35);
  for (const auto role : {QPalette::Window, QPalette::Button}) dark.setColor(role, window);
  for (const auto role : {QPalette::Base, QPalette::AlternateBase}) dark.setColor(role, base);
  for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                          QPalette::BrightText, QPalette::HighlightedText}) {
    dark.setColor(role, Qt::white);
  }
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::Mid, QColor(80, 80, 80));
  return dark;
}

// Puts the application's palette back as it was when the guard was made.
class PaletteGuard {
 public:
  PaletteGuard() : previous_(QApplication::palette()) {}
  ~PaletteGuard() { QApplication::setPalette(previous_); }
  PaletteGuard(const PaletteGuard&) = delete;
  PaletteGuard& operator=(const PaletteGuard&) = delete;

 private:
  QPalette previous_;
};

struct SchemeCase {
  friend void PrintTo(const SchemeCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  QPalette (*desktop)();
  bool changed_after_start;  // the desktop's scheme changes while the grid is shown
};

class DesktopSchemeTest : public ::testing::TestWithParam<SchemeCase> {
 protected:
  void SetUp() override {
    if (!GetParam().changed_after_start) QApplication::setPalette(GetParam().desktop());
  }

  // The desktop's scheme, once the case has put it in place.
  void ApplyLateScheme() {
    if (GetParam().changed_after_start) QApplication::setPalette(GetParam().desktop());
    QApplication::processEvents();
  }

 private:
  const PaletteGuard palette_;
};

// Every colour of a cell's inside (grid lines excluded), with how many pixels have it.
std::map<QRgb, int> CellColours(const QImage& shot, const ListingGrid& grid, int row, int column) {
  const QRect cell(grid.columnViewportPosition(column), grid.rowViewportPosition(row),
                   grid.columnWidth(column) - 1, grid.rowHeight(row) - 1);
  std::map<QRgb, int> counts;
  for (int y = cell.top(); y <= cell.bottom(); ++y) {
    for (int x = cell.left(); x <= cell.right(); ++x) ++counts[shot.pixel(x, y) & 0xFFFFFFu];
  }
  return counts;
}

TEST_P(DesktopSchemeTest, EveryRuleCellKeepsItsDesignedColoursAndReadableText) {
  Listing listing;
  for (std::size_t row = 0; row < std::size(kRuleCells); ++row) {
    if (row > 0) listing.AppendRow();
    for (int column = 0; column < Listing::kColumnCount; ++column) {
      listing.SetCell(column, static_cast<int>(row),
                      kRuleCells[row].cells[static_cast<std::size_t>(column)]);
    }
  }
  ListingModel model(
      listing, [] { return HighlightSettings{.own_call = "K1ABC"}; }, nullptr);
  QWidget window;
  ListingGrid& grid = *new ListingGrid(&window);
  grid.setModel(&model);
  grid.SetColumnWidths({57, 100, 56, 56, 56, 56, 57, 56, 70, 70, 69});
  // Without smoothing, every pixel of a letter has the text colour itself.
  QFont cells = grid.font();
  cells.setStyleStrategy(QFont::NoAntialias);
  grid.setFont(cells);
  grid.resize(720, 15 * static_cast<int>(std::size(kRuleCells)) + 20);
  window.resize(grid.size());
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ApplyLateScheme();
  const QImage shot = grid.viewport()->grab().toImage();

  for (std::size_t row = 0; row < std::size(kRuleCells); ++row) {
    const RuleCell& c = kRuleCells[row];
    SCOPED_TRACE(c.name);
    std::map<QRgb, int> colours = CellColours(shot, grid, static_cast<int>(row), c.column);
    // The background covers most of the cell; the letters are the rest.
    const auto background =
        std::max_element(colours.begin(), colours.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_EQ(QColor(background->first), ToQColor(c.background));
    const QColor fill(background->first);
    colours.erase(background);
    ASSERT_EQ(colours.size(), 1u) << "the letters are drawn in one colour";
    const QColor text(colours.begin()->first);
    EXPECT_EQ(text, ToQColor(c.text));

    // Readable: at least 4.5:1, or as much as the designed pair itself gives (blue on salmon
    // red and on light magenta give less).
    const double designed = Contrast(ToQColor(c.text), ToQColor(c.background));
    EXPECT_GE(Contrast(text, fill), std::min(4.5, designed) - 1e-9);
  }

  // The grid lines stay a light grey between the cells; the grid's scroll bars follow the
  // desktop.
  const int line_x = grid.columnViewportPosition(3) - 1;
  EXPECT_EQ(QColor(shot.pixel(line_x, grid.rowViewportPosition(1) + 7)),
            ToQColor(ListingGrid::kGridLineColour));
  EXPECT_EQ(grid.verticalScrollBar()->palette().color(QPalette::Button),
            QApplication::palette().color(QPalette::Button));
}

INSTANTIATE_TEST_SUITE_P(Desktops, DesktopSchemeTest,
                         ::testing::Values(SchemeCase{"Light", &LightPalette, false},
                                           SchemeCase{"Dark", &DarkPalette, false},
                                           SchemeCase{"DarkWhileShown", &DarkPalette, true}),
                         [](const auto& info) { return std::string(info.param.name); });

class DarkDesktopFormTest : public FormTest {
 protected:
  void SetUp() override {
    FormTest::SetUp();
    QApplication::setPalette(DarkPalette());
  }

 private:
  const PaletteGuard palette_;
};

TEST_F(DarkDesktopFormTest, TheWindowFollowsTheDesktopAndOnlyTheGridStaysLight) {
  auto form = StartForm();
  const QPalette dark = DarkPalette();
  EXPECT_EQ(form->palette().color(QPalette::Button), dark.color(QPalette::Button));
  auto* edit2 = Find<QLineEdit>(*form, "Edit2");
  EXPECT_EQ(edit2->palette().color(QPalette::Base), dark.color(QPalette::Base));
  EXPECT_EQ(edit2->palette().color(QPalette::Text), dark.color(QPalette::Text));
  auto* grid = Find<ListingGrid>(*form, "NiceGrid1");
  EXPECT_EQ(grid->palette().color(QPalette::Base), ToQColor(ListingGrid::kCellColour));
  EXPECT_EQ(grid->palette().color(QPalette::Text), ToQColor(ListingGrid::kTextColour));
  CloseForm(*form);
}

TEST(CellTextTest, TextThatDoesNotFitIsCutAtTheCellsEdgeNotShortened) {
  Listing listing;
  // The same long text in a narrow and in a wide cell of one row.
  const std::string stamp = "220206_131945";
  listing.AppendRow();
  listing.SetCell(1, 1, stamp);
  listing.SetCell(2, 1, stamp);
  ListingModel model(
      listing, [] { return HighlightSettings{}; }, nullptr);
  ListingGrid grid;
  grid.setModel(&model);
  grid.SetFontSize(9);
  grid.SetColumnWidths({20, 57, 200, 20, 20, 20, 20, 20, 20, 20, 20});
  grid.resize(500, 60);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  ASSERT_GT(QFontMetrics(grid.font()).horizontalAdvance(QString::fromStdString(stamp)),
            grid.columnWidth(1));

  // The narrow cell shows exactly the left part of what the wide cell shows, up to its
  // grid line.
  const QImage shot = grid.viewport()->grab().toImage();
  const int top = grid.rowViewportPosition(1);
  const int narrow = grid.columnViewportPosition(1);
  const int wide = grid.columnViewportPosition(2);
  int differing = 0;
  for (int y = top; y < top + grid.rowHeight(1) - 1; ++y) {
    for (int dx = 0; dx < grid.columnWidth(1) - 1; ++dx) {
      if (shot.pixel(narrow + dx, y) != shot.pixel(wide + dx, y)) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace merrowin::testing
