// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "records/highlight.h"
#include "records/listing.h"
#include "win/accessible_object.h"
#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {

// NiceGrid1: draws a Listing in 11 columns of 15-pixel rows, without header bands, on white
// cells with black text and light grey grid lines. Each cell takes its colours from the colour
// rule when it is drawn; a selected cell starts from the selection colour. Only the rows in
// view are drawn, so a Listing of thousands of rows scrolls as fast as a short one. A vertical
// scroll bar, the mouse wheel and the arrow and page keys scroll; a click selects a cell, the
// current cell, which a frame marks while the grid has the keyboard focus.
//
// Assistive technology reads the grid as a table (listing_accessible.h): it answers WM_GETOBJECT
// with its own accessibility object, and tells when the current cell moves (EVENT_OBJECT_FOCUS,
// EVENT_OBJECT_SELECTION) and when the Listing changes (EVENT_OBJECT_REORDER). A client in
// another process reaches the object only when COM is initialised on the window's thread, which
// the program entry does.
class ListingGrid {
 public:
  static constexpr int kRowHeight = 15;
  static constexpr int kColumnCount = Listing::kColumnCount;
  static constexpr COLORREF kCellColour = RGB(255, 255, 255);
  static constexpr COLORREF kTextColour = RGB(0, 0, 0);
  static constexpr COLORREF kGridLineColour = RGB(240, 240, 240);

  using ColourRule = std::function<CellColours(const Listing&, int column, int row)>;
  using ErrorSink = std::function<void(const std::string&)>;
  using DescriptionRule = std::function<std::string(const Listing&, int column, int row)>;
  static constexpr COLORREF kFocusFrameColour = RGB(0, 0, 0);

  struct Cell {
    int column;
    int row;
    bool operator==(const Cell&) const = default;
  };

  ListingGrid(HWND parent, int id, const Listing& listing);
  ListingGrid(const ListingGrid&) = delete;
  ListingGrid& operator=(const ListingGrid&) = delete;
  ~ListingGrid();

  HWND Handle() const { return window_; }

  // The cells' colours. An error of the rule leaves the cell in the grid's own colours and goes
  // to `sink` once per text until the Listing changes, not at every repaint.
  void SetColourRule(ColourRule rule) { colour_rule_ = std::move(rule); }
  void SetErrorSink(ErrorSink sink) { error_sink_ = std::move(sink); }

  // What assistive technology reads: the table's name and description, and each cell's
  // description (what its colours mean).
  void SetAccessibleTexts(std::string name, std::string description) {
    accessible_name_ = std::move(name);
    accessible_description_ = std::move(description);
  }
  void SetDescriptionRule(DescriptionRule rule) { description_rule_ = std::move(rule); }
  const std::string& AccessibleName() const { return accessible_name_; }
  const std::string& AccessibleDescription() const { return accessible_description_; }
  std::string CellDescription(Cell cell) const;
  // The table object, a new reference.
  IAccessible* Accessible();
  const Listing& ListingTable() const { return listing_; }

  // Widths in pixels at 96 dots per inch.
  void SetColumnWidths(const std::array<int, kColumnCount>& widths);
  const std::array<int, kColumnCount>& ColumnWidths() const { return widths_; }

  void SetFontName(const std::string& face);
  const std::string& FontName() const { return font_name_; }
  // The size in points as the program holds it; the drawn font is at least 1 point.
  void SetFontSize(int points);
  int FontSize() const { return font_size_; }

  void SetDpi(int dpi);

  // After every change of the Listing: scroll range, selection and picture follow it.
  void ListingChanged();

  int TopRow() const { return top_row_; }
  void ScrollToRow(int row);
  // Whole rows the grid shows at once.
  int VisibleRows() const;

  // The current cell. Select moves it and scrolls it into view, telling assistive technology
  // when it moved; MakeCurrent does so, telling it only with `tell`. A cell outside the Listing
  // is ignored.
  std::optional<Cell> Selected() const { return selected_; }
  void Select(Cell cell);
  void MakeCurrent(Cell cell, bool tell);
  // The top of the Listing in view, the current cell on `row` in column 0 (none for the header
  // row), untold: the keyboard starts there.
  void ShowTop(int row);
  std::optional<Cell> CellAt(POINT point) const;

  // Where a cell is drawn now, in client coordinates (rows above the view lie above 0).
  RECT CellRect(Cell cell) const;

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);
  void Paint(HDC target, const RECT& update);
  void PaintCell(HDC dc, Cell cell, const RECT& area);
  void UpdateScrollBar();
  void ScrollRequest(int request);
  void Wheel(int delta);
  void Key(WPARAM key);
  void FocusChanged();
  void NotifyCurrentCell(DWORD event) const;
  void MakeFont();
  int RowHeight() const;
  int LastTopRow() const;

  HWND window_ = nullptr;
  const Listing& listing_;
  ColourRule colour_rule_;
  ErrorSink error_sink_;
  std::set<std::string> reported_;
  std::array<int, kColumnCount> widths_{};
  std::string font_name_ = "Courier New";
  int font_size_ = 8;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  GdiObject<HFONT> font_;
  int top_row_ = 0;
  int wheel_remainder_ = 0;
  std::optional<Cell> selected_;
  std::string accessible_name_;
  std::string accessible_description_;
  DescriptionRule description_rule_;
  // What the accessibility objects reach the grid through; emptied when the grid goes.
  std::shared_ptr<ListingGrid*> link_ = std::make_shared<ListingGrid*>(this);
  IAccessible* accessible_ = nullptr;
};

}  // namespace merrowin
