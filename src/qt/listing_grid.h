#pragma once

#include <QTableView>

#include "core/window_design.h"
#include "records/colour.h"

namespace merrowin {

// NiceGrid1: the Listing as a read-only grid without header bands, every row 15 pixels high
// whatever the font. Text that does not fit is cut at the cell's edge.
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

  explicit ListingGrid(QWidget* parent = nullptr);

  // "Courier New" where it exists, otherwise the system's fixed-pitch font.
  void SetFontName(const QString& family);
  // The font size in points as the program holds it; the drawn font is at least 1 point.
  int FontSize() const { return font_size_; }
  void SetFontSize(int points);

  void SetColumnWidths(const ColumnWidths& widths);

 private:
  int font_size_ = kDesignedFontSize;
};

}  // namespace merrowin
