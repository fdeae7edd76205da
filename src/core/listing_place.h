#pragma once

#include "records/listing.h"

namespace merrowin {

// Where the current cell goes when the Listing is rebuilt under it: the row of `after` that
// shows the decode line that row `row` of `before` showed (a line listed twice keeps its
// place among its equals, counted from the top), else the nearest row of `after`, never the
// header unless the cell was on the header or `after` has no other row.
int KeptRow(const Listing& before, int row, const Listing& after);

// The first decode row of `listing`, the header row when it has none.
int FirstDecodeRow(const Listing& listing);

}  // namespace merrowin
