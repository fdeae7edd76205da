#pragma once

#include <optional>
#include <string_view>

#include "records/colour.h"

namespace merrowin {

class Listing;

// A cell's colours; an empty value means "the grid's default".
struct CellColours {
  std::optional<Colour> background;
  std::optional<Colour> text;

  bool operator==(const CellColours&) const = default;
};

struct HighlightSettings {
  std::string_view own_call;  // the text of Edit1
  int low_threshold = -10;    // ScrollBar1
  int high_threshold = 6;     // ScrollBar2
};

// The colours of cell (column, row) of `listing` as the grid is about to draw it: first-period
// rows in blue text, CQ rows spring green, own-call rows salmon red or yellow, the level cell of
// a received row aqua or light magenta against the thresholds, the header row pale yellow.
CellColours HighlightCell(const Listing& listing, int column, int row,
                          const HighlightSettings& settings);

}  // namespace merrowin
