// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "core/listed_decodes.h"
#include "core/program_window.h"

namespace merrowin {

// The first decode row of a listing, the header row when it has none.
int FirstDecodeRow(const RowDecodes& decodes);

// The listing's current cell as it stood before a rebuild, and the text it showed.
struct CellBefore {
  ListingCursor cursor;
  std::string text;
};

// What a rebuild does with the listing's current cell.
struct ListingPlace {
  int row = 0;
  int column = 0;
  // The listing shows its top and the cell is only where the keyboard starts (the grid had no
  // focus); else the cell is made current and scrolled into view.
  bool top = false;
  // Assistive technology hears of the cell, as when the operator moves it: it now shows
  // another line of the log, or another text. A cell left on its line and its text (whatever
  // rule lists it now) is not read out again.
  bool tell = false;

  friend bool operator==(const ListingPlace&, const ListingPlace&) = default;
};

// The place of the current cell after a rebuild, `kept` telling the rows of `before` that are
// rows of `after` (MatchRows), `rebuilt` being the listing `after` describes. With the focus,
// the cell stays on its row; a row gone leaves it on the same line listed by another rule, else
// on the nearest row, never the header unless the cell was on the header or `after` has no other
// row. Without the focus, the place is the first decode row of the top in view (column 0).
ListingPlace PlaceAfterRebuild(const RowDecodes& before, const CellBefore& cell,
                               const RowDecodes& after, const std::vector<int>& kept,
                               const Listing& rebuilt);

}  // namespace merrowin
