// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>
#include <optional>

#include "win/accessible_object.h"
#include "win/listing_grid.h"

namespace merrowin {

// The listing as assistive technology reads it (MSAA): a table whose children are the rows, row 0
// the column headers, and each row's children its 11 cells. A cell's name is its text and its
// column's header, its value the text, its description what its colours mean; the current cell is
// selected, and focused while the grid has the keyboard.
//
// Child ids of the table, as the grid's events name them: row r is r + 1, and a cell has an id of
// its own (ListingCellId), so that a client resolves an event's cell without walking the rows.
// Cell ids are negative, -1 - (row * 11 + column), so that the two ranges never meet, nor
// CHILDID_SELF, for any listing; a cell too deep for a LONG has none (its row names it).
LONG ListingRowId(int row);
std::optional<LONG> ListingCellId(ListingGrid::Cell cell);

// The table object over the grid that `link` points to (a new reference). Once the grid's window
// is destroyed (*link null), every call answers RPC_E_DISCONNECTED and touches no window; so does
// a call on a row or cell that a rebuild has taken away.
IAccessible* MakeListingAccessible(std::shared_ptr<ListingGrid*> link);

}  // namespace merrowin
