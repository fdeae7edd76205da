// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "accessibility_client.h"
#include "core/error_report.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "records/colour.h"
#include "records/highlight.h"
#include "records/listing.h"
#include "win/accessible_object.h"
#include "win/listing_accessible.h"
#include "win/listing_grid.h"
#include "win/message_loop.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

// Draws a grid over a hand-filled Listing and checks its pixels, scrolling, keys and accessible
// objects. The base fixture builds the window and grid, and its Show fills the Listing and then
// tells the grid; later fixtures add a long Listing or an accessible one. Drawing tests take a
// Picture of the grid and compare chosen points in it, with places from CellRect. Accessibility
// tests call the objects in this process or through a second one, also after rows or windows have
// gone. Row 0 is the header throughout, so decode rows start at 1.
constexpr std::array<int, 11> kStartUpWidths = {50, 100, 60, 30, 40, 40, 40, 60, 80, 80, 60};

// One row of the Listing as FillListing writes it.
Listing::Row Decode(const char* match, const char* date_time, const char* trx, const char* mode,
                    const char* level, const char* call1, const char* call2, const char* grid) {
  // The order is that of the columns: 0 Match, 1 Date_Time, 2 Freq, 3 TRx, 4 Mode, 5 Rcvd, 6 DT, 7
  // AudFreq, 8 Call 1, 9 Call 2, 10 Grid/Rpt. Columns 2, 6 and 7 get the same text in each row,
  // which the tests rely on when they expect names such as "1349, AudFreq".
  return {match, date_time, "14.074", trx, mode, level, "0.3", "1349", call1, call2, grid};
}

// The window on screen with the Listing of the rows given, own call "EI5KG", thresholds -10
// and 6, the start-up's column widths.
// The grid is one of the window's class over a Listing of the test's own, at NiceGrid1's place
// in the window and coloured by the window's program, in place of the program's NiceGrid1.
class GridTest : public FormTest {
 protected:
  // The grid takes the exact rectangle of the hidden NiceGrid1, so the number of rows in view
  // follows the window's real layout. Tests therefore ask VisibleRows instead of assuming a count.
  GridTest() {
    ShowWindow(form_.Control("NiceGrid1"), SW_HIDE);
    const RECT place = PlaceInParent(form_.Control("NiceGrid1"));
    SetWindowPos(grid_.Handle(), nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The rule is given column before row, and it asks the form for its highlighting afresh at
    // each call. A change of own call or threshold thus shows at the next drawing, with no need to
    // set the rule again.
    grid_.SetColourRule([this](const Listing& listing, int column, int row) {
      return HighlightCell(listing, column, row, form_.Highlighting());
    });
    grid_.SetErrorSink([this](const std::string& text) { ReportError(form_, text); });
    ShowWithoutActivating(form_);
    // No start-up has run, because the window was shown without being activated, so the widths and
    // the own call are put in by hand here.
    grid_.SetColumnWidths(kStartUpWidths);
    SetWindowTextBytes(form_.Control("Edit1"), "EI5KG");
    PumpWaitingMessages();
  }
  // The body runs before any member is destroyed, so error boxes a test left open are closed, and
  // their messages handled, while the form still exists.
  ~GridTest() override {
    form_.Errors().CloseAll();
    PumpWaitingMessages();
  }

  // Replaces the whole Listing: cutting it to one row drops the old decodes, the header texts are
  // written again, and rows[i] lands in listing row i + 1. Show({}) therefore leaves the header
  // alone.
  void Show(const std::vector<Listing::Row>& rows) {
    Listing& listing = listing_;
    listing.SetRowCount(1);
    for (int column = 0; column < Listing::kColumnCount; ++column) {
      listing.SetCell(column, 0, Listing::HeaderTexts()[static_cast<std::size_t>(column)]);
    }
    for (const Listing::Row& row : rows) {
      const int index = listing.AppendRow();
      for (int column = 0; column < Listing::kColumnCount; ++column) {
        listing.SetCell(column, index, row[static_cast<std::size_t>(column)]);
      }
    }
    // Told once, after the last cell is written, so the grid takes up its row count, scroll range
    // and selection from a complete Listing.
    grid_.ListingChanged();
  }

  ListingGrid& grid() { return grid_; }
  HWND Grid() { return grid_.Handle(); }

  // A point of the cell's background: right of any short text, above the bottom grid line.
  static POINT BackgroundPoint(const RECT& cell) { return {cell.right - 3, cell.top + 2}; }

  // The order of these three members matters: the grid is made on the form's window and over the
  // Listing, so both must be declared before it. Destruction runs the other way, and the grid goes
  // while the two still exist.
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
  Listing listing_;
  ListingGrid grid_{form_.Handle(), 999, listing_};
};

// One decode row and the fill and text colours expected in one of its cells. PrintTo gives
// GoogleTest the name to print for a failing case in place of the struct's raw bytes.
struct ColourCase {
  friend void PrintTo(const ColourCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Listing::Row row;
  int column;
  COLORREF background;
  COLORREF text;
};

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);

// Several cases set two rules against each other. A CQ row that has the own call in Call 2 is
// yellow, not green; a Tx row of +7 keeps its row colour in the Rcvd column, where an Rx row of +7
// turns magenta. "EI5KGX" counts as the own call EI5KG, so a longer call that begins with it
// matches. Text turns blue for times ending in 30 or 00 and stays black for 15, independently of
// the fill.
const ColourCase kColourCases[] = {
    {"PlainRow", Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31"), 7,
     kWhite, kBlack},
    {"CqRowIsSpringGreen", Decode("*", "220912_221215", "Rx", "FT8", "-24", "CQ", "G4ABC", "IO91"),
     8, RGB(0, 255, 128), kBlack},
    {"OwnCallInCall1IsSalmon",
     Decode("*", "220912_221215", "Rx", "FT8", "-24", "EI5KGX", "G4ABC", "RR73"), 2,
     RGB(255, 114, 106), kBlack},
    {"OwnCallInCall2IsYellow",
     Decode("*", "220912_221215", "Rx", "FT8", "-24", "CQ", "EI5KG", "IO51"), 9, RGB(255, 255, 0),
     kBlack},
    {"LevelAtTheLowThresholdIsAqua",
     Decode("*", "220912_221215", "Rx", "FT8", "-10", "G4ABC", "DL1XY", "-05"), 5, RGB(0, 255, 255),
     kBlack},
    {"LevelAtTheHighThresholdIsMagenta",
     Decode("*", "220912_221215", "Rx", "FT8", "+7", "G4ABC", "DL1XY", "-05"), 5,
     RGB(255, 128, 255), kBlack},
    {"TransmittedLevelKeepsTheRowColour",
     Decode("*", "220912_221215", "Tx", "FT8", "+7", "CQ", "DL1XY", "-05"), 5, RGB(0, 255, 128),
     kBlack},
    {"FirstPeriodTextIsBlue",
     Decode("*", "220912_221230", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31"), 1, kWhite,
     RGB(0, 0, 255)},
    {"FirstPeriodOnAnOwnCallRow",
     Decode("*", "220912_221200", "Rx", "FT4", "-24", "EI5KG", "DL1XY", "JO31"), 8,
     RGB(255, 114, 106), RGB(0, 0, 255)},
};

// GridTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class GridColourTest : public GridTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(GridColourTest, CellsAreDrawnInTheColoursOfTheRules) {
  const ColourCase& c = GetParam();
  Show({c.row});
  const Picture picture(Grid());
  const RECT cell = grid().CellRect({c.column, 1});
  const POINT point = BackgroundPoint(cell);
  EXPECT_EQ(Rgb(picture.At(point.x, point.y)), Rgb(c.background));
  // The text colour is read as the pixel of the cell that differs most from its fill. Edge pixels
  // of the letters and the light grey grid lines lie nearer to the fill than the text itself, so
  // they don't win.
  EXPECT_EQ(Rgb(picture.MostDifferent(cell, c.background)), Rgb(c.text));
}

INSTANTIATE_TEST_SUITE_P(Rules, GridColourTest, ::testing::ValuesIn(kColourCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The program's own NiceGrid1 asks for "Courier New" of fixed pitch, so that where the face is
// missing (under Wine) the font drawn is monospaced all the same.
TEST_F(GridTest, TheListingFontIsOfFixedPitch) {
  // WM_GETFONT returns the handle the control draws with and leaves it with the control, so it is
  // not deleted here. Null would mean the system font, with no LOGFONT to compare.
  const auto font =
      reinterpret_cast<HFONT>(SendMessageA(form_.Control("NiceGrid1"), WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTA asked{};
  ASSERT_NE(GetObjectA(font, sizeof asked, &asked), 0);
  EXPECT_STREQ(asked.lfFaceName, "Courier New");
  EXPECT_EQ(asked.lfPitchAndFamily, FIXED_PITCH | FF_MODERN);
  HDC dc = GetDC(nullptr);
  const HGDIOBJ old_font = SelectObject(dc, font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SIZE narrow{}, wide{};
  GetTextExtentPoint32A(dc, "iiiii", 5, &narrow);
  GetTextExtentPoint32A(dc, "WWWWW", 5, &wide);
  // The earlier font goes back before the device context is released, so that NiceGrid1's font is
  // not left selected in it.
  SelectObject(dc, old_font);
  ReleaseDC(nullptr, dc);
  EXPECT_EQ(metrics.tmPitchAndFamily & TMPF_FIXED_PITCH, 0)
      << "the bit is set for a variable pitch";
  // The narrowest and the widest letters take equal room only in a monospaced font, so this checks
  // the face really drawn, whatever name was asked for.
  EXPECT_EQ(narrow.cx, wide.cx);
}

TEST_F(GridTest, TheHeaderRowIsPaleYellowWithBlackText) {
  Show({});
  const Picture picture(Grid());
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    SCOPED_TRACE(column);
    const RECT cell = grid().CellRect({column, 0});
    const POINT point = BackgroundPoint(cell);
    EXPECT_EQ(Rgb(picture.At(point.x, point.y)), Rgb(RGB(247, 243, 136)));
    EXPECT_EQ(Rgb(picture.MostDifferent(cell, RGB(247, 243, 136))), Rgb(kBlack));
  }
}

TEST_F(GridTest, RowsAre15PixelsHighBetweenLightGreyGridLines) {
  Show({Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31"),
        Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31")});
  const Picture picture(Grid());
  int right = 0;
  for (std::size_t column = 0; column < kStartUpWidths.size(); ++column) {
    SCOPED_TRACE(column);
    // The running sum is each column's right edge: 50, then 150, then 210, up to 640 for the
    // eleventh. It shows that columns adjoin without a gap, with the line inside the cell as its
    // last pixel column, at right - 1.
    right += kStartUpWidths[column];
    const RECT cell = grid().CellRect({static_cast<int>(column), 2});
    EXPECT_EQ(cell.right, right);
    EXPECT_EQ(cell.bottom - cell.top, ListingGrid::kRowHeight);
    // The vertical line at the cell's right edge, the horizontal one at its foot.
    EXPECT_EQ(Rgb(picture.At(right - 1, cell.top + 5)), Rgb(RGB(240, 240, 240)));
    EXPECT_EQ(Rgb(picture.At(cell.left + 3, cell.bottom - 1)), Rgb(RGB(240, 240, 240)));
  }
  // Rows are 15 pixels high and the view starts at the header, so row 2 begins at 2 * 15 = 30.
  EXPECT_EQ(grid().CellRect({0, 2}).top, 30);
}

TEST_F(GridTest, ASelectedCellTakesTheSelectionColourUnlessARuleColoursIt) {
  Show({Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31"),
        Decode("*", "220912_221215", "Rx", "FT8", "-24", "CQ", "G4ABC", "IO91")});
  struct Case {
    ListingGrid::Cell cell;
    COLORREF background;
  };
  // The order counts. Row 1 is clicked first, where no rule colours the cell and the pale
  // selection colour shows; then row 2, whose CQ green wins over the selection. The second click
  // also gives the check that row 1 loses its colour.
  for (const Case& c : {Case{{7, 1}, RGB(255, 255, 202)}, Case{{7, 2}, RGB(0, 255, 128)}}) {
    SCOPED_TRACE(c.cell.row);
    const RECT cell = grid().CellRect(c.cell);
    Click(Grid(), cell.left + 4, cell.top + 4);
    ASSERT_EQ(grid().Selected(), c.cell);
    EXPECT_EQ(GetFocus(), Grid());
    const Picture picture(Grid());
    const POINT point = BackgroundPoint(cell);
    EXPECT_EQ(Rgb(picture.At(point.x, point.y)), Rgb(c.background));
    // The cell selected before is white again.
    if (c.cell.row == 2) {
      const POINT before = BackgroundPoint(grid().CellRect({7, 1}));
      EXPECT_EQ(Rgb(picture.At(before.x, before.y)), Rgb(kWhite));
    }
  }
}

TEST_F(GridTest, ALongTextIsCutAtTheCellsEdge) {
  // The Match column is 50 pixels wide, too narrow for these 23 characters, and the date is left
  // empty so that any dark pixel in the next cell must have spilled over. Both areas checked leave
  // out the grid lines, which are not white.
  Show({Decode("EI5KG,G4ABC,DL1XY,F6ABC", "", "", "", "", "", "", "")});
  const Picture picture(Grid());
  const RECT match = grid().CellRect({0, 1});
  const RECT next = grid().CellRect({1, 1});
  // Text runs up to the edge of its own cell and not one pixel into the empty next cell.
  EXPECT_EQ(Rgb(picture.MostDifferent(
                {match.right - 8, match.top, match.right - 1, match.bottom - 1}, kWhite)),
            Rgb(kBlack));
  EXPECT_EQ(
      Rgb(picture.MostDifferent({next.left, next.top, next.right - 1, next.bottom - 1}, kWhite)),
      Rgb(kWhite));
}

// A Listing as long as the largest one the program meets.
class LongGridTest : public GridTest {
 protected:
  // Counts the header too: the loop starts at 1 and adds 4950 decode rows, so the last valid row
  // index is 4950.
  static constexpr int kRows = 4951;
  LongGridTest() {
    std::vector<Listing::Row> rows;
    for (int i = 1; i < kRows; ++i) {
      // Each row carries its own index as its Match text, and the even rows are CQ rows, so
      // neighbouring rows differ in colour under the form's rules.
      rows.push_back(Decode(std::to_string(i).c_str(), "220912_221215", "Rx", "FT8", "-24",
                            i % 2 == 0 ? "CQ" : "G4ABC", "DL1XY", "JO31"));
    }
    Show(rows);
  }
  // Reads the range, page and position from the window itself, so the tests compare what the
  // system holds with what the grid reports. GetScrollInfo needs cbSize set beforehand.
  SCROLLINFO ScrollBar() {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(Grid(), SB_VERT, &info);
    return info;
  }
};

TEST_F(LongGridTest, TheScrollBarCoversTheListingAndMovesTheRows) {
  const int visible = grid().VisibleRows();
  RECT client{};
  GetClientRect(Grid(), &client);
  // The division rounds down: a row cut off at the foot of the client area doesn't count as
  // visible.
  EXPECT_EQ(visible, client.bottom / ListingGrid::kRowHeight);
  SCROLLINFO info = ScrollBar();
  EXPECT_EQ(info.nMin, 0);
  EXPECT_EQ(info.nMax, kRows - 1);
  EXPECT_EQ(info.nPage, static_cast<UINT>(visible));

  struct Case {
    int request;
    int top;
  };
  // Each request starts from the top row the one before it left, so the order can't be changed.
  // With 20 rows visible the tops would be 1, 21, 20, 4931, 4931, 0 and 0. The repeated values
  // show that a line down at the end and a line up at the start go nowhere; the last top is kRows
  // - visible, which leaves the view full.
  const Case cases[] = {{SB_LINEDOWN, 1},
                        {SB_PAGEDOWN, 1 + visible},
                        {SB_LINEUP, visible},
                        {SB_BOTTOM, kRows - visible},
                        {SB_LINEDOWN, kRows - visible},
                        {SB_TOP, 0},
                        {SB_LINEUP, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    SendMessageA(Grid(), WM_VSCROLL, c.request, 0);
    EXPECT_EQ(grid().TopRow(), c.top);
    EXPECT_EQ(ScrollBar().nPos, c.top);
  }
}

TEST_F(LongGridTest, TheWheelScrollsBySystemLinesPerNotch) {
  UINT lines = 3;
  // The count per notch is a user setting, so it is read and not assumed; 3 stands if the query
  // leaves it unchanged.
  SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  POINT centre{20, 20};
  // WM_MOUSEWHEEL carries screen coordinates, unlike most mouse messages, so the client point is
  // converted first.
  ClientToScreen(Grid(), &centre);
  const LPARAM at = MAKELPARAM(centre.x, centre.y);
  // A negative delta scrolls down. The cast to WORD keeps the sign's bit pattern in the high half
  // of wparam. With 3 lines per notch the top row goes to 6, stays at 6 after half a notch back,
  // drops to 3 when the second half completes it, and ends at 0. The grid thus has to keep the
  // unused part of a notch between messages.
  SendMessageA(Grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-2 * WHEEL_DELTA)), at);
  EXPECT_EQ(grid().TopRow(), static_cast<int>(2 * lines));
  // Half notches add up to one.
  SendMessageA(Grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), at);
  EXPECT_EQ(grid().TopRow(), static_cast<int>(2 * lines));
  SendMessageA(Grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA / 2)), at);
  EXPECT_EQ(grid().TopRow(), static_cast<int>(lines));
  SendMessageA(Grid(), WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(WHEEL_DELTA)), at);
  EXPECT_EQ(grid().TopRow(), 0);
}

TEST_F(LongGridTest, OnlyTheRowsInViewAreDrawn) {
  std::vector<int> drawn;
  // Stands in for the form's rule and records the rows it is asked about, which are the rows the
  // grid draws. The empty CellColours leaves the grid's own white and black.
  grid().SetColourRule([&drawn](const Listing&, int, int row) {
    drawn.push_back(row);
    return CellColours{};
  });
  grid().ScrollToRow(2000);
  const Picture picture(Grid());
  ASSERT_FALSE(drawn.empty());
  // A lowest row of 2000 also shows that the header scrolls away with the rest and isn't pinned.
  // The upper limit allows one row more than VisibleRows, for the one that is cut off at the foot.
  EXPECT_EQ(*std::min_element(drawn.begin(), drawn.end()), 2000);
  EXPECT_LE(*std::max_element(drawn.begin(), drawn.end()), 2000 + grid().VisibleRows());
  // The first row in view is row 2000 (an even row: spring green when the rules draw it).
  EXPECT_EQ(Rgb(picture.MostDifferent(grid().CellRect({0, 2000}), kWhite)), Rgb(kBlack));
}

TEST_F(LongGridTest, TheKeysMoveTheSelectionAndKeepItInView) {
  SetFocus(Grid());
  grid().Select({3, 1});
  const int visible = grid().VisibleRows();
  struct Case {
    UINT key;
    ListingGrid::Cell selected;
  };
  // The keys build on one another from {3, 1}. Page Down moves by the number of whole rows in
  // view; End and Home change the row and keep column 4. The header row can be selected, and Up
  // stays there.
  const Case cases[] = {{VK_DOWN, {3, 2}},        {VK_RIGHT, {4, 2}}, {VK_NEXT, {4, 2 + visible}},
                        {VK_END, {4, kRows - 1}}, {VK_HOME, {4, 0}},  {VK_UP, {4, 0}},
                        {VK_LEFT, {3, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    PressKey(Grid(), c.key);
    EXPECT_EQ(grid().Selected(), c.selected);
    EXPECT_GE(c.selected.row, grid().TopRow());
    EXPECT_LT(c.selected.row, grid().TopRow() + visible);
  }
}

TEST_F(LongGridTest, ARebuildToAShorterListingBringsTheViewBack) {
  grid().ScrollToRow(4000);
  grid().Select({2, 4500});
  // The Listing shrinks from 4951 rows to 2 while both the top row and the selection lie far
  // beyond the new end. The view must be pulled back to row 0, and the selection dropped, not
  // moved to a row the user didn't choose.
  Show({Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31")});
  EXPECT_EQ(grid().TopRow(), 0);
  EXPECT_EQ(grid().Selected(), std::nullopt);
  EXPECT_EQ(ScrollBar().nMax, 1);
}

TEST_F(GridTest, AFailingColourRuleLeavesTheGridColoursAndIsToldOncePerListing) {
  Show({Decode("G", "220912_221215", "Rx", "FT8", "-24", "CQ", "DL1XY", "JO31")});
  // Throws for the decode row only, so the header is still drawn by the rule and the failure comes
  // up at each drawing of row 1.
  grid().SetColourRule([](const Listing&, int, int row) -> CellColours {
    if (row == 1) throw std::runtime_error("'+' is not a valid integer value");
    return {};
  });
  for (int i = 0; i < 3; ++i) {
    // Invalidating and then updating forces a real paint in each round. Three failing paints must
    // still leave one error box, as the exception may not escape the paint and may not be reported
    // anew while the Listing is the same.
    InvalidateRect(Grid(), nullptr, FALSE);
    UpdateWindow(Grid());
    PumpWaitingMessages();
  }
  const Picture picture(Grid());
  const POINT point = BackgroundPoint(grid().CellRect({8, 1}));
  EXPECT_EQ(Rgb(picture.At(point.x, point.y)), Rgb(kWhite));
  ASSERT_EQ(form_.Errors().OpenBoxes().size(), 1u);
  EXPECT_EQ(WindowText(form_.Errors().OpenBoxes().front()), kApplicationTitle);
}

TEST_F(GridTest, TheColoursFollowTheOwnCallAndThresholdsAtDrawingTime) {
  // The level +3 lies between the thresholds -10 and 6, hence aqua at first, and ZL1ABC isn't the
  // own call yet, hence a white row. Nothing calls Show again below, so the new colours can come
  // only from the rule being asked again.
  Show({Decode("*", "220912_221215", "Rx", "FT8", "+3", "ZL1ABC", "DL1XY", "JO31")});
  const POINT row = BackgroundPoint(grid().CellRect({8, 1}));
  const POINT level = BackgroundPoint(grid().CellRect({5, 1}));
  EXPECT_EQ(Rgb(Picture(Grid()).At(row.x, row.y)), Rgb(kWhite));
  EXPECT_EQ(Rgb(Picture(Grid()).At(level.x, level.y)), Rgb(RGB(0, 255, 255)));
  SetWindowTextBytes(form_.Control("Edit1"), "ZL1");
  // Going to the left end first gives a known starting point, so the three steps right reach the
  // same threshold whatever the bar showed before. The message goes to the parent with the bar's
  // handle in lparam, as Windows sends it for a scroll bar control. At the lower threshold +3
  // turns magenta.
  SendMessageA(form_.Handle(), WM_HSCROLL, SB_LEFT,
               reinterpret_cast<LPARAM>(form_.Control("ScrollBar2")));
  for (int i = 0; i < 3; ++i) {
    SendMessageA(form_.Handle(), WM_HSCROLL, SB_LINERIGHT,
                 reinterpret_cast<LPARAM>(form_.Control("ScrollBar2")));
  }
  EXPECT_EQ(Rgb(Picture(Grid()).At(row.x, row.y)), Rgb(RGB(255, 114, 106)));
  EXPECT_EQ(Rgb(Picture(Grid()).At(level.x, level.y)), Rgb(RGB(255, 128, 255)));
}

// ---- The grid as assistive technology reads it, from another process ----

class GridAccessibilityTest : public GridTest {
 protected:
  GridAccessibilityTest() {
    grid().SetAccessibleTexts("Listing", "Display of entries");
    // Words that name the cell, so that each cell's description shows it reached the client.
    grid().SetDescriptionRule([](const Listing& listing, int column, int row) {
      return row == 0                                      ? std::string("column header")
             : listing.Cell(8, row) == "CQ" && column == 8 ? "CQ"
                                                           : "";
    });
    // The second decode row has no Call 2, which lets the tests see how an empty cell is named and
    // how a row's name passes over it.
    Show({Decode("G", "220912_221215", "Rx", "FT8", "-24", "G4ABC", "DL1XY", "JO31"),
          Decode("*", "220912_221230", "Rx", "FT8", "-3", "CQ", "", "IO91")});
  }
  RECT OnScreen(ListingGrid::Cell cell) {
    RECT area = grid().CellRect(cell);
    // A RECT is laid out as two POINTs, so one call maps both corners. Accessible locations are in
    // screen coordinates, hence the null target window.
    MapWindowPoints(Grid(), nullptr, reinterpret_cast<POINT*>(&area), 2);
    return area;
  }
};

struct ElementCase {
  const char* path;  // "" the table, "r1" its first child (row 0), "r2.c9" that row's 9th cell
  LONG role;
  const char* name;
  const char* description;
  const char* value;
};

TEST_F(GridAccessibilityTest, TheListingIsATableOfRowsAndCellsNamedWithTheirHeaders) {
  // The map is keyed by the paths described at ElementCase, which count from 1 where the grid
  // counts from 0: "r3.c9" is cell {8, 2}.
  const auto objects = ReadFromAnotherProcess(Grid(), 2, 12);
  // A decode cell is named by its text and then its header, a header cell by its text alone, and
  // an empty cell by its header alone. A row's name joins the texts that aren't empty. Its
  // description holds the words of its cells without repeats: "column header" stands once for
  // eleven cells, and row 2 says "CQ" though only its Call 1 cell does.
  const ElementCase cases[] = {
      {"", ROLE_SYSTEM_TABLE, "Listing", "Display of entries", ""},
      {"r1", ROLE_SYSTEM_ROW,
       "Match Date_Time Freq TRx Mode Rcvd DT AudFreq Call 1 Call 2 Grid/Rpt", "column header", ""},
      {"r1.c1", ROLE_SYSTEM_COLUMNHEADER, "Match", "column header", "Match"},
      {"r1.c11", ROLE_SYSTEM_COLUMNHEADER, "Grid/Rpt", "column header", "Grid/Rpt"},
      {"r1.c9", ROLE_SYSTEM_COLUMNHEADER, "Call 1", "column header", "Call 1"},
      {"r2", ROLE_SYSTEM_ROW, "G 220912_221215 14.074 Rx FT8 -24 0.3 1349 G4ABC DL1XY JO31", "",
       ""},
      {"r2.c2", ROLE_SYSTEM_CELL, "220912_221215, Date_Time", "", "220912_221215"},
      {"r2.c9", ROLE_SYSTEM_CELL, "G4ABC, Call 1", "", "G4ABC"},
      {"r3", ROLE_SYSTEM_ROW, "* 220912_221230 14.074 Rx FT8 -3 0.3 1349 CQ IO91", "CQ", ""},
      {"r3.c9", ROLE_SYSTEM_CELL, "CQ, Call 1", "CQ", "CQ"},
      {"r3.c10", ROLE_SYSTEM_CELL, "Call 2", "", ""},
  };
  ASSERT_EQ(objects.size(), 1u + 3u * 12u) << "the table, its 3 rows and their 11 cells each";
  for (const ElementCase& c : cases) {
    SCOPED_TRACE(c.path);
    // Checked with an assertion that stops the test, because at() would throw on a path that is
    // not there.
    ASSERT_EQ(objects.count(c.path), 1u);
    const AccessibleRecord& object = objects.at(c.path);
    EXPECT_EQ(object.role, c.role);
    EXPECT_EQ(object.name, c.name);
    EXPECT_EQ(object.description, c.description);
    EXPECT_EQ(object.value, c.value);
  }
}

TEST_F(GridAccessibilityTest, TheCurrentCellIsSelectedAndFocusedWithTheGridAndCellsLieWhereDrawn) {
  grid().Select({8, 2});
  SetFocus(Grid());
  const auto objects = ReadFromAnotherProcess(Grid(), 2, 12);
  struct Case {
    const char* path;
    ListingGrid::Cell cell;
    LONG state;
  };
  const LONG cell = STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_SELECTABLE;
  // States are compared whole, so a stray bit fails as well as a missing one. Two of the other
  // cells share the row or the column of the current one, which catches a match on only one of the
  // two.
  const Case cases[] = {
      {"r3.c9", {8, 2}, cell | STATE_SYSTEM_SELECTED | STATE_SYSTEM_FOCUSED},
      {"r2.c9", {8, 1}, cell},
      {"r3.c1", {0, 2}, cell},
      {"r1.c5", {4, 0}, cell},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    ASSERT_EQ(objects.count(c.path), 1u);
    EXPECT_EQ(objects.at(c.path).state, c.state);
    const RECT expected = OnScreen(c.cell);
    const RECT& location = objects.at(c.path).location;
    EXPECT_TRUE(EqualRect(&location, &expected))
        << location.left << "," << location.top << " " << location.right << "," << location.bottom;
  }
  EXPECT_EQ(objects.at("").state & STATE_SYSTEM_FOCUSED, 0) << "the focus is on the cell";
  EXPECT_NE(objects.at("r3").state & STATE_SYSTEM_SELECTED, 0);
}

TEST_F(GridAccessibilityTest, EachMoveOfTheCurrentCellIsToldAsFocusAndSelection) {
  // Selected before the client starts listening, so that this first move is not among the events
  // it records.
  grid().Select({8, 1});
  EventsInAnotherProcess client;
  SetFocus(Grid());
  const UINT keys[] = {VK_DOWN, VK_RIGHT, VK_UP, VK_LEFT, VK_LEFT};
  for (const UINT key : keys) PressKey(Grid(), key);
  const std::vector<AccessibleEvent> events = client.Events();
  std::vector<std::string> focus;
  std::vector<std::string> selection;
  for (const AccessibleEvent& event : events) {
    if (event.window != Grid()) continue;
    if (event.event == "focus") focus.push_back(event.object.name);
    if (event.event == "selection") selection.push_back(event.object.name);
  }
  // The grid takes the focus on its current cell, then each key moves it.
  const std::vector<std::string> moves = {"G4ABC, Call 1", "CQ, Call 1",    "Call 2",
                                          "DL1XY, Call 2", "G4ABC, Call 1", "1349, AudFreq"};
  // The system's own focus event for the window itself names the table.
  focus.erase(std::remove(focus.begin(), focus.end(), "Listing"), focus.end());
  EXPECT_EQ(focus, moves);
  // One selection event fewer than focus events: taking the focus announces the current cell but
  // doesn't change the selection, so the first name has no selection event.
  EXPECT_EQ(selection, std::vector<std::string>(moves.begin() + 1, moves.end()));
}

TEST_F(GridAccessibilityTest, WithTheFocusTheCurrentCellHasAFrameOnEveryRowColour) {
  SetFocus(Grid());
  // The level cell shows the selection colour and the CQ cell the green of a rule, so the frame
  // has to be drawn over both. The points take in two pixels at the left edge and the pixels at
  // the right and the foot where grid lines otherwise lie.
  for (const ListingGrid::Cell cell : {ListingGrid::Cell{5, 1}, ListingGrid::Cell{8, 2}}) {
    SCOPED_TRACE(cell.row);
    grid().Select(cell);
    const Picture picture(Grid());
    const RECT area = grid().CellRect(cell);
    for (const POINT point : {POINT{area.left, area.top + 7}, POINT{area.left + 1, area.top + 7},
                              POINT{area.right - 1, area.top + 7}, POINT{area.left + 20, area.top},
                              POINT{area.left + 20, area.bottom - 1}}) {
      EXPECT_EQ(Rgb(picture.At(point.x, point.y)), Rgb(ListingGrid::kFocusFrameColour));
    }
  }
  // Without the focus, no frame.
  SetFocus(form_.Control("Edit1"));
  const RECT area = grid().CellRect({8, 2});
  EXPECT_EQ(Rgb(Picture(Grid()).At(area.left + 1, area.top + 7)), Rgb(RGB(0, 255, 128)));
}

// ---- Calls a client may send, however wrong ----

// The table's object as a client holds it; released at the end of the test.
class HeldObject {
 public:
  // Takes over the caller's reference without adding one, so the pointer handed in must already be
  // owned, as the one from the grid's Accessible is here.
  explicit HeldObject(IAccessible* object) : object_(object) {}
  // Trades the dispatch reference for an IAccessible one: the query adds a reference and the
  // Release gives the first back, so the caller must not use or release the pointer afterwards. If
  // the query fails the holder is empty, which the conversion to bool tells.
  HeldObject(IDispatch* dispatch) {  // NOLINT(google-explicit-constructor)
    if (dispatch != nullptr) {
      dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&object_));
      dispatch->Release();
    }
  }
  ~HeldObject() {
    if (object_ != nullptr) object_->Release();
  }
  HeldObject(const HeldObject&) = delete;
  HeldObject& operator=(const HeldObject&) = delete;
  IAccessible* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  IAccessible* object_ = nullptr;
};

VARIANT Id(LONG id) { return ChildVariant(id); }

VARIANT OfType(VARTYPE type) {
  VARIANT child;
  VariantInit(&child);
  child.vt = type;
  // The value 1 would be a valid row id, so when such a variant is refused it must be for its
  // type.
  child.lVal = 1;
  return child;
}

// The name a call gives for `child` of `object`, or the failure.
std::string NameOf(IAccessible* object, VARIANT child) {
  BSTR name = nullptr;
  const HRESULT result = object->get_accName(child, &name);
  // Anything but S_OK counts as a failure, S_FALSE included. A string that came with it is still
  // freed, since a returned BSTR belongs to the caller.
  if (result != S_OK) {
    if (name != nullptr) SysFreeString(name);
    return result == E_INVALIDARG         ? "E_INVALIDARG"
           : result == RPC_E_DISCONNECTED ? "RPC_E_DISCONNECTED"
                                          : "other failure";
  }
  std::string text(SysStringLen(name), '\0');
  WideCharToMultiByte(CP_ACP, 0, name, static_cast<int>(SysStringLen(name)), text.data(),
                      static_cast<int>(text.size()), nullptr, nullptr);
  SysFreeString(name);
  return text;
}

struct ChildIdCase {
  const char* what;
  VARIANT child;
  const char* name;
};

TEST_F(GridAccessibilityTest, EveryChildIdIsAnsweredOrRefusedWithoutOverlap) {
  const HeldObject table(grid().Accessible());
  // The listing: the header row and two decode rows, 33 cells.
  const ChildIdCase cases[] = {
      {"self", Id(CHILDID_SELF), "Listing"},
      {"first row", Id(1), "Match Date_Time Freq TRx Mode Rcvd DT AudFreq Call 1 Call 2 Grid/Rpt"},
      {"last row", Id(3), "* 220912_221230 14.074 Rx FT8 -3 0.3 1349 CQ IO91"},
      {"past the last row", Id(4), "E_INVALIDARG"},
      {"first cell", Id(-1), "Match"},
      {"a cell", Id(*ListingCellId({8, 1})), "G4ABC, Call 1"},
      {"last cell", Id(-33), "IO91, Grid/Rpt"},
      {"past the last cell", Id(-34), "E_INVALIDARG"},
      {"most negative", Id(std::numeric_limits<LONG>::min()), "E_INVALIDARG"},
      {"most positive", Id(std::numeric_limits<LONG>::max()), "E_INVALIDARG"},
      {"empty", OfType(VT_EMPTY), "E_INVALIDARG"},
      {"short", OfType(VT_I2), "E_INVALIDARG"},
      {"unsigned", OfType(VT_UI4), "E_INVALIDARG"},
  };
  for (const ChildIdCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NameOf(table.operator->(), c.child), c.name);
  }
  // A row's own children are its 11 cells; self on a cell is that cell.
  IDispatch* dispatch = nullptr;
  // Id 2 is listing row 1, the first decode. The holder takes over the reference, so the same
  // variable can receive the cell's object further down.
  ASSERT_EQ(table->get_accChild(Id(2), &dispatch), S_OK);
  const HeldObject row(dispatch);
  ASSERT_TRUE(row);
  EXPECT_EQ(NameOf(row.operator->(), Id(9)), "G4ABC, Call 1");
  // A row numbers its cells 1 to 11, so the table's cell id -1 means nothing here and 12 is one
  // too many. The 0L terms give all three values the type long, which the braced list needs.
  for (const LONG bad : {0L - 1, 12L, 0L + std::numeric_limits<LONG>::min()}) {
    EXPECT_EQ(NameOf(row.operator->(), Id(bad)), "E_INVALIDARG") << bad;
  }
  ASSERT_EQ(table->get_accChild(Id(*ListingCellId({8, 1})), &dispatch), S_OK);
  const HeldObject cell(dispatch);
  ASSERT_TRUE(cell);
  EXPECT_EQ(NameOf(cell.operator->(), Id(CHILDID_SELF)), "G4ABC, Call 1");
  EXPECT_EQ(NameOf(cell.operator->(), Id(1)), "E_INVALIDARG");
}

TEST(ListingIdsTest, RowAndCellIdsNeverMeetNorOverflow) {
  // One below the largest int, because a row's id is its index plus one: this row gets exactly the
  // largest LONG.
  constexpr int kLast = std::numeric_limits<int>::max() - 1;  // the last row of the largest listing
  EXPECT_EQ(ListingRowId(0), 1);
  EXPECT_EQ(ListingRowId(kLast), std::numeric_limits<LONG>::max());
  EXPECT_EQ(ListingCellId({0, 0}), -1);
  EXPECT_EQ(ListingCellId({10, 0x01000000}), -1 - (0x01000000L * 11 + 10));
  // Up to the deepest cell a LONG can name, then none: its row names it.
  const int deepest_row = std::numeric_limits<LONG>::max() / 11;
  EXPECT_EQ(ListingCellId({0, deepest_row}), -1 - deepest_row * 11);
  EXPECT_FALSE(ListingCellId({10, deepest_row + 1}).has_value());
  EXPECT_FALSE(ListingCellId({10, kLast}).has_value());
}

TEST_F(GridAccessibilityTest, AnObjectHeldAcrossAShrinkingRebuildNeitherAnswersNorActs) {
  const HeldObject table(grid().Accessible());
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(table->get_accChild(Id(*ListingCellId({8, 2})), &dispatch), S_OK);
  const HeldObject cell(dispatch);
  ASSERT_TRUE(cell);
  grid().Select({0, 1});
  // Only the header is left. The held cell's own row has gone, so it answers as disconnected,
  // whereas the table is still alive and merely refuses -12, the former cell {0, 1}, as a bad id.
  Show({});
  EXPECT_EQ(NameOf(cell.operator->(), Id(CHILDID_SELF)), "RPC_E_DISCONNECTED");
  EXPECT_EQ(cell->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, Id(CHILDID_SELF)),
            RPC_E_DISCONNECTED);
  EXPECT_NE(GetFocus(), Grid());
  EXPECT_EQ(NameOf(table.operator->(), Id(-12)), "E_INVALIDARG");
  EXPECT_EQ(NameOf(table.operator->(), Id(-1)), "Match");
}

TEST_F(GridAccessibilityTest, AfterTheGridsWindowIsGoneEveryCallIsRefusedAndTouchesNoWindow) {
  const HeldObject table(grid().Accessible());
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(table->get_accChild(Id(-1), &dispatch), S_OK);
  const HeldObject cell(dispatch);
  ASSERT_TRUE(cell);
  SetFocus(form_.Control("Edit1"));
  // Only the window goes: the grid object and the two held references remain, so the calls below
  // reach objects that have outlived their window.
  DestroyWindow(Grid());
  // Read after the window has gone, as the destruction itself may move the focus. The comparison
  // at the end then shows only what the calls did, accSelect above all.
  const HWND focus = GetFocus();
  for (IAccessible* object : {table.operator->(), cell.operator->()}) {
    const VARIANT self = Id(CHILDID_SELF);
    BSTR text = nullptr;
    VARIANT out;
    VariantInit(&out);
    LONG number = 0;
    IDispatch* other = nullptr;
    EXPECT_EQ(object->get_accName(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accValue(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accDescription(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accHelp(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accKeyboardShortcut(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accDefaultAction(self, &text), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accHelpTopic(&text, self, &number), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accRole(self, &out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accState(self, &out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accFocus(&out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accSelection(&out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accChildCount(&number), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accChild(Id(1), &other), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->get_accParent(&other), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, self),
              RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accLocation(&number, &number, &number, &number, self), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accNavigate(NAVDIR_NEXT, self, &out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accHitTest(10, 10, &out), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->accDoDefaultAction(self), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->put_accName(self, nullptr), RPC_E_DISCONNECTED);
    EXPECT_EQ(object->put_accValue(self, nullptr), RPC_E_DISCONNECTED);
    // The output pointers are shared by the calls above, so one check shows that no refused call
    // handed out a string or an object, which nobody would release.
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(other, nullptr);
  }
  EXPECT_EQ(GetFocus(), focus);
}

// ---- The same calls from another process ----

// A top-level window of this process beside the main window, which counts its repaints: a call
// that invalidated every window would repaint it too.
class PaintWitness {
 public:
  // Shown without activation so that the focus stays where the test put it, and without an owner
  // so that it survives the main window. The first paint is let through before the count is set to
  // 0.
  PaintWitness() {
    RegisterWindowClass(kClass, &PaintWitness::Proc, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), 0,
                        nullptr);
    window_ = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "witness", WS_POPUP | WS_BORDER, 0, 0, 90,
                              90, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ShowWindow(window_, SW_SHOWNOACTIVATE);
    UpdateWindow(window_);
    PumpWaitingMessages();
    Paints() = 0;
  }
  ~PaintWitness() { DestroyWindow(window_); }
  PaintWitness(const PaintWitness&) = delete;
  PaintWitness& operator=(const PaintWitness&) = delete;
  // One count for all witnesses, since the static window procedure has no object to reach. It
  // returns a reference, so a test can reset it by assignment.
  static int& Paints() {
    static int paints = 0;
    return paints;
  }

 private:
  static constexpr char kClass[] = "MerrowinPaintWitness";
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_PAINT) {
      ++Paints();
      PAINTSTRUCT paint;
      // Marks the window as painted. Without the BeginPaint and EndPaint pair, WM_PAINT would keep
      // coming and the count would grow by itself.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcA(window, message, wparam, lparam);
  }
  HWND window_ = nullptr;
};

std::string IdToken(LONG id) { return std::to_string(id); }

TEST_F(GridAccessibilityTest, EveryChildIdFromAnotherProcessIsAnsweredOrRefused) {
  // The ids travel to the other process as words: a number is a child id, while "empty", "bstr",
  // "i2" and "ui4" ask for a variant of another type. The expected answers match those of the test
  // within this process.
  const struct {
    std::string child;
    const char* name;
  } cases[] = {
      {"0", "Listing"},
      {"1", "Match Date_Time Freq TRx Mode Rcvd DT AudFreq Call 1 Call 2 Grid/Rpt"},
      {"3", "* 220912_221230 14.074 Rx FT8 -3 0.3 1349 CQ IO91"},
      {"4", "E_INVALIDARG"},
      {"-1", "Match"},
      {IdToken(*ListingCellId({8, 1})), "G4ABC, Call 1"},
      {"-33", "IO91, Grid/Rpt"},
      {"-34", "E_INVALIDARG"},
      {IdToken(std::numeric_limits<LONG>::min()), "E_INVALIDARG"},
      {IdToken(std::numeric_limits<LONG>::max()), "E_INVALIDARG"},
      {"empty", "E_INVALIDARG"},
      {"bstr", "E_INVALIDARG"},
      {"i2", "E_INVALIDARG"},
      {"ui4", "E_INVALIDARG"},
  };
  std::vector<std::string> children;
  std::vector<std::string> expected;
  for (const auto& c : cases) {
    children.push_back(c.child);
    expected.emplace_back(c.name);
  }
  // The names are read before and after the step passed last. It does nothing here, so both lists
  // must agree, and reading once must not alter what is read next.
  const HeldObjectCalls calls =
      CallsFromAnotherProcess(Grid(), children, *ListingCellId({8, 1}), [] {});
  EXPECT_TRUE(calls.finished);
  EXPECT_EQ(calls.before, expected);
  EXPECT_EQ(calls.after, expected);
  // Child id 0 on a cell is the cell itself.
  EXPECT_EQ(calls.calls.at("child accName"), "G4ABC, Call 1");
  EXPECT_EQ(calls.calls.at("child accChild"), "E_INVALIDARG");
}

TEST_F(GridAccessibilityTest,
       AnObjectHeldInAnotherProcessAcrossAShrinkingRebuildNeitherAnswersNorActs) {
  const PaintWitness witness;
  SetFocus(form_.Control("Edit1"));
  // Of the three ids only -1, a header cell, outlasts the rebuild; -12 is the first cell of row 1
  // and 2 is that row itself. The held child is cell {8, 2}, whose row goes too.
  const HeldObjectCalls calls =
      CallsFromAnotherProcess(Grid(), {"-1", "-12", "2"}, *ListingCellId({8, 2}), [this] {
        grid().Select({0, 1});
        Show({});
        PumpWaitingMessages();
        // Repaints caused by the rebuild itself are handled and then forgotten, so the count
        // covers only the calls made afterwards on the dead object.
        PaintWitness::Paints() = 0;
      });
  EXPECT_TRUE(calls.finished);
  EXPECT_EQ(calls.before, (std::vector<std::string>{
                              "Match", "G, Match",
                              "G 220912_221215 14.074 Rx FT8 -24 0.3 1349 G4ABC DL1XY JO31"}));
  EXPECT_EQ(calls.after, (std::vector<std::string>{"Match", "E_INVALIDARG", "E_INVALIDARG"}));
  for (const char* method : {"accName", "accSelect", "accLocation", "accNavigate", "accChild"}) {
    EXPECT_EQ(calls.calls.at(std::string("child ") + method), "RPC_E_DISCONNECTED") << method;
  }
  // Paint messages arrive only when messages are pumped, so a repaint the calls had asked for
  // would go uncounted without this.
  PumpWaitingMessages();
  EXPECT_EQ(GetFocus(), form_.Control("Edit1"));
  EXPECT_EQ(PaintWitness::Paints(), 0);
}

struct GoneCase {
  friend void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.what; }
  const char* what;
  bool main_window;  // the whole main window, or only the listing's
};

class GoneWindowTest : public GridAccessibilityTest,
                       public ::testing::WithParamInterface<GoneCase> {};

TEST_P(GoneWindowTest, ObjectsHeldInAnotherProcessAreRefusedAndTouchNoOtherWindow) {
  const PaintWitness witness;
  const HWND edit = form_.Control("Edit1");
  SetFocus(edit);
  HWND focus = nullptr;
  const HeldObjectCalls calls = CallsFromAnotherProcess(Grid(), {"0", "-1", "1"}, -1, [&] {
    DestroyWindow(GetParam().main_window ? form_.Handle() : Grid());
    PumpWaitingMessages();
    // Taken after the destruction and not assumed to be the edit field, which is destroyed along
    // with the main window in one of the two cases.
    focus = GetFocus();
    PaintWitness::Paints() = 0;
  });
  EXPECT_TRUE(calls.finished);
  EXPECT_EQ(calls.before,
            (std::vector<std::string>{
                "Listing", "Match",
                "Match Date_Time Freq TRx Mode Rcvd DT AudFreq Call 1 Call 2 Grid/Rpt"}));
  // Unlike after a rebuild, the table itself is gone, so even ids that were valid are answered as
  // disconnected and not as bad arguments.
  EXPECT_EQ(calls.after, (std::vector<std::string>(3, "RPC_E_DISCONNECTED")));
  // Without this an empty list of calls would let the loop pass with nothing checked.
  ASSERT_FALSE(calls.calls.empty());
  for (const auto& [call, result] : calls.calls) {
    EXPECT_EQ(result, "RPC_E_DISCONNECTED") << call;
  }
  PumpWaitingMessages();
  EXPECT_EQ(GetFocus(), focus);
  EXPECT_EQ(PaintWitness::Paints(), 0);
}

INSTANTIATE_TEST_SUITE_P(Gone, GoneWindowTest,
                         ::testing::Values(GoneCase{"TheListing", false},
                                           GoneCase{"TheMainWindow", true}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace merrowin::testing
