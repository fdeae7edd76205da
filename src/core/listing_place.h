// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/listed_decodes.h"
#include "core/program_window.h"

namespace merrowin {

// Where the current cell goes when the Listing is rebuilt under it: the row of `after` that
// shows the decode row `row` of `before` showed, listed by the same term when it still is, else
// by another; else the nearest row of `after`, never the header unless the cell was on the
// header or `after` has no other row.
int KeptRow(const RowDecodes& before, int row, const RowDecodes& after);

// The first decode row of a listing, the header row when it has none.
int FirstDecodeRow(const RowDecodes& decodes);

// What a rebuild does with the listing's current cell.
struct ListingPlace {
  int row = 0;
  int column = 0;
  // The listing shows its top and the cell is only where the keyboard starts (the grid had no
  // focus); else the cell is made current and scrolled into view.
  bool top = false;
  // Assistive technology hears of the cell, as when the operator moves it: it now shows
  // another line of the log. A cell left on its decode (whatever term lists it now) is not
  // read out again.
  bool tell = false;

  friend bool operator==(const ListingPlace&, const ListingPlace&) = default;
};

// The place of the current cell after a rebuild: on its decode while the grid has the focus,
// else on the first decode row of the top in view (column 0).
ListingPlace PlaceAfterRebuild(const RowDecodes& before, const ListingCursor& cursor,
                               const RowDecodes& after);

}  // namespace merrowin
