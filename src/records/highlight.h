// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>

#include "records/colour.h"
#include "records/listing.h"

namespace merrowin {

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

// The rule that decides a cell's background, from the weakest to the strongest; a stronger rule
// that applies wins over a weaker one.
enum class BackgroundRule {
  kNone,            // the grid's own background
  kCq,              // "Call 1" begins with "CQ": spring green
  kOwnCallInCall1,  // salmon red
  kOwnCallInCall2,  // yellow
  kOwnCallInGrid,   // "Grid/Rpt" begins with the own call: salmon red
  kLevelAtLow,      // the level cell of a received row, at or above the low threshold: aqua
  kLevelAtHigh,     // ... at or above the high threshold: light magenta
  kHeader,          // row 0: pale yellow
};

// The rules that decide how a cell is drawn: its background and whether its text is blue.
struct CellRules {
  BackgroundRule background = BackgroundRule::kNone;
  bool first_period = false;  // the row's time stamp starts a transmit period: blue text

  bool operator==(const CellRules&) const = default;
};

// Which rules decide cell (column, row) of `listing`; none for a cell outside the listing.
CellRules ApplyingRules(const Listing& listing, int column, int row,
                        const HighlightSettings& settings);

// The strongest own-call rule that a row meets (Call 1, Call 2, Grid/Rpt beginning with the own
// call), kNone when none does or the own call is empty.
BackgroundRule OwnCallRule(const Listing::Row& cells, const std::string& own_call);

// The colours of cell (column, row) of `listing` as the grid is about to draw it: first-period
// rows in blue text, CQ rows spring green, own-call rows salmon red or yellow, the level cell of
// a received row aqua or light magenta against the thresholds, the header row pale yellow.
CellColours HighlightCell(const Listing& listing, int column, int row,
                          const HighlightSettings& settings);

}  // namespace merrowin
