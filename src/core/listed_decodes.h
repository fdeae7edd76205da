// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/listing.h"

namespace merrowin {

// A decode: one line of the log, told by its place in the log and its bytes. The same text
// written twice is two decodes; a line at the same place in another log is another decode.
struct LogLine {
  std::int64_t place = -1;  // 0 for the log's first line, -1 when not known
  std::string bytes;

  friend bool operator==(const LogLine&, const LogLine&) = default;
};

// The Records as lines of the log. revall.txt holds the log's newest lines newest first, so
// record i is line log_lines - 1 - i of a log that had `log_lines` lines when it was made.
class LogSlice {
 public:
  LogSlice() = default;
  LogSlice(std::vector<std::string> records, std::uint64_t log_lines);

  std::size_t RecordCount() const { return records_.size(); }
  // `record` < RecordCount().
  LogLine LineOf(std::size_t record) const;
  const std::vector<std::string>& Records() const { return records_; }
  // The places are known when the log had at least as many lines as the slice holds.
  bool PlacesKnown() const { return log_lines_ >= records_.size(); }
  // Whether the slice holds the line at `line`'s place with its bytes; the places known.
  bool HoldsAtPlace(const LogLine& line) const;

 private:
  std::vector<std::string> records_;
  std::uint64_t log_lines_ = 0;
};

// What one row of the listing shows: the decode, and the rule that listed it (the Match
// column's text and Listing::RuleOf).
struct ListedDecode {
  LogLine line;
  std::string match;
  int rule = Listing::kNoRule;

  friend bool operator==(const ListedDecode&, const ListedDecode&) = default;
};

// One entry per row of a listing; none for the header and for rows made from no record.
using RowDecodes = std::vector<std::optional<ListedDecode>>;

// The decode each row of `listing` shows, `listing` having been built from the records of
// `slice`.
RowDecodes ListedDecodes(const Listing& listing, const LogSlice& slice);

}  // namespace merrowin
