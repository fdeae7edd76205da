// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listed_decodes.h"

#include <utility>

namespace merrowin {

// Rows of a listing are traced back to lines of the log: a row gives its record's index, and the
// slice turns that into a place and the bytes. LineOf and HoldsAtPlace apply the same formula in
// opposite directions, so they must change together.
LogSlice::LogSlice(std::vector<std::string> records, std::uint64_t log_lines)
    : records_(std::move(records)), log_lines_(log_lines) {}

LogLine LogSlice::LineOf(std::size_t record) const {
  // With 100 log lines, record 0 is place 99 and record 2 is place 97.
  const std::int64_t place =
      PlacesKnown() ? static_cast<std::int64_t>(log_lines_ - 1 - record) : -1;
  return {place, records_[record]};
}

bool LogSlice::HoldsAtPlace(const LogLine& line) const {
  if (line.place < 0) return false;
  const auto place = static_cast<std::uint64_t>(line.place);
  // Keeps the unsigned subtraction below from wrapping round.
  if (place >= log_lines_) return false;
  const std::uint64_t record = log_lines_ - 1 - place;
  // A line older than the slice reaches gives an index past its end and counts as not held.
  return record < records_.size() && records_[static_cast<std::size_t>(record)] == line.bytes;
}

RowDecodes ListedDecodes(const Listing& listing, const LogSlice& slice) {
  RowDecodes decodes(static_cast<std::size_t>(listing.RowCount()));
  // Row 0 is the header, so its entry stays empty.
  for (int row = 1; row < listing.RowCount(); ++row) {
    const std::size_t record = listing.RecordOf(row);
    // A listing left as it was by a rebuild without records holds none of this slice's.
    if (record >= slice.RecordCount()) continue;
    decodes[static_cast<std::size_t>(row)] = ListedDecode{
        slice.LineOf(record), listing.Cell(Listing::kMatchColumn, row), listing.RuleOf(row)};
  }
  return decodes;
}

}  // namespace merrowin
