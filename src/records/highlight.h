#pragma once

#include <optional>
#include <string>

#include "records/colour.h"

namespace merrowin {

class Listing;

// A cell's colours; an empty value means "the grid's default".
struct CellColours {
  std::optional<Colour> background;
  std::optional<Colour> text;

  bool operator==(const CellColours&) const = default;
};

// The level thresholds in dB as designed: the first positions of the two sliders.
inline constexpr int kLowThresholdDefault = -10;
inline constexpr int kHighThresholdDefault = 6;

// What the colour rules read besides the Listing, at the moment the grid draws.
struct HighlightSettings {
  std::string own_call;                        // the text of Edit1
  int low_threshold = kLowThresholdDefault;    // ScrollBar1
  int high_threshold = kHighThresholdDefault;  // ScrollBar2
};

// The colours of cell (column, row) of `listing` as the grid is about to draw it: first-period
// rows in blue text, CQ rows spring green, own-call rows salmon red or yellow, the level cell of
// a received row aqua or light magenta against the thresholds, the header row pale yellow.
CellColours HighlightCell(const Listing& listing, int column, int row,
                          const HighlightSettings& settings);

}  // namespace merrowin
