#pragma once

#include <QTableView>

#include "core/window_design.h"

namespace merrowin {

// NiceGrid1: the Listing as a read-only grid without header bands, every row 15 pixels high
// whatever the font, grid lines in the button-face colour, selected cells pale yellow.
class ListingGrid : public QTableView {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = kListingRowHeight;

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
