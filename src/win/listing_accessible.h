#pragma once

#include <memory>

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
LONG ListingRowId(int row);
LONG ListingCellId(ListingGrid::Cell cell);

// The table object over the grid that `link` points to (a new reference). Once the grid is gone
// (*link null), every call answers RPC_E_DISCONNECTED.
IAccessible* MakeListingAccessible(std::shared_ptr<ListingGrid*> link);

}  // namespace merrowin
