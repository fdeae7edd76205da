// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "core/listed_decodes.h"
#include "core/listing_edits.h"
#include "records/filter.h"
#include "records/listing.h"

namespace merrowin {

// The Listing as a window shows it, and the decode of each of its rows. Each change is told to
// the window as the edits from the rows it showed, with the listing it showed alive for the call.
class ShownListing {
 public:
  using Tell = std::function<void(const Listing& before, const ListingEdits& edits)>;

  struct Rebuilt {
    std::size_t count = 0;  // the records' lines (FillListing)
    std::vector<int> kept;  // MatchRows of the rows before and after
    RowDecodes before;      // the decodes of the rows before
  };

  const Listing& Table() const { return listing_; }
  const RowDecodes& Decodes() const { return decodes_; }

  // Rebuilds the listing from the records of `slice` under `choices`; without records it stays
  // as it was, though none of its rows is a decode of them. `hold` is the row before whose run
  // of kept rows stays (RowEdits), -1 for none.
  Rebuilt Rebuild(const LogSlice& slice, const FilterChoices& choices, int hold, const Tell& tell);
  // Empties every cell, the rows kept.
  void Empty(const Tell& tell);

 private:
  RowDecodes Show(Listing next, RowDecodes decodes, const std::vector<int>& kept, int hold,
                  const Tell& tell);

  Listing listing_;
  RowDecodes decodes_ = RowDecodes(1);
};

}  // namespace merrowin
