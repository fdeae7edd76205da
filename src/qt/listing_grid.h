// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTableView>

#include "core/window_design.h"
#include "records/colour.h"

namespace merrowin {

// NiceGrid1: the Listing as a read-only grid without header bands, every row 15 pixels high
// whatever the font. Text that does not fit is cut at the cell's edge.
//
// The current cell shows a frame in the text colour while the grid has the keyboard focus, on
// every background the colour rules give. For assistive technology it is a table (Qt's own
// accessibility of a table view) with the model's column headers and cell descriptions.
//
// The grid keeps the light scheme that the colour rules were chosen for, whatever the desktop's
// palette: white cells, black text, grid lines in a light button-face grey, selected cells pale
// yellow. On a dark desktop the rule colours would otherwise meet white text or dark cells.
class ListingGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = kListingRowHeight;
  static constexpr Colour kCellColour = kClWhite;
  static constexpr Colour kTextColour = 0x00000000;
  static constexpr Colour kGridLineColour = 0x00F0F0F0;
  static constexpr Colour kSelectionColour = kSelectionYellow;
  static constexpr Colour kFocusFrameColour = kTextColour;
  static constexpr int kFocusFrameWidth = 2;

  explicit ListingGrid(QWidget* parent = nullptr);

  // "Courier New" where it exists, otherwise the system's fixed-pitch font.
  void SetFontName(const QString& family);
  // The font size in points as the program holds it; the drawn font is at least 1 point.
  int FontSize() const { return font_size_; }
  void SetFontSize(int points);

  void SetColumnWidths(const ColumnWidths& widths);

  // Makes (row, column) the current cell and scrolls it into view. A screen reader hears of the
  // move only when `tell` is set and the grid has the focus: a cell kept in place across a
  // rebuild is not read out again, and a grid without the focus never takes it from another
  // control.
  void SetCurrentCell(int row, int column, bool tell);
  // Scrolls to the top; `row` in the first column becomes the current cell, unselected and
  // untold, as in a freshly filled grid.
  void ShowTop(int row);

 protected:
  // Entering the grid from the keyboard, the current cell is read out, as after a move: it is
  // where the arrow keys start.
  void focusInEvent(QFocusEvent* event) override;

 private:
  void TellCurrentCell();

  int font_size_ = kDesignedFontSize;
};

}  // namespace merrowin
