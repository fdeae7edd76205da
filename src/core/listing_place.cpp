#include "core/listing_place.h"

#include <algorithm>

namespace merrowin {

int KeptRow(const Listing& before, int row, const Listing& after) {
  const int last = after.RowCount() - 1;
  if (row <= 0) return 0;
  if (row >= before.RowCount()) return std::min(row, last);
  const Listing::Row& line = before.RowAt(row);
  int equals_above = 0;
  for (int r = 1; r < row; ++r) equals_above += before.RowAt(r) == line ? 1 : 0;
  for (int r = 1; r <= last; ++r) {
    if (after.RowAt(r) == line && equals_above-- == 0) return r;
  }
  return std::min(row, last);
}

int FirstDecodeRow(const Listing& listing) { return listing.RowCount() > 1 ? 1 : 0; }

}  // namespace merrowin
