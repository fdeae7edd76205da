// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_news.h"

#include <optional>
#include <string_view>
#include <unordered_set>

#include "core/same_row.h"
#include "records/highlight.h"

namespace merrowin {
namespace {

// New decodes are picked out of a rebuilt listing and put into words to be spoken. NewRows checks
// each row's line against the slice held before and gives row numbers, which AnnouncementText
// looks up in the listing, so both must be given the same rebuild. Rows with the own call are read
// out through DecodeWords, and otherwise a count is given. ListedCountText stands apart and counts
// every line listed, new or not.
std::string Counted(std::size_t count, const std::string& what) {
  return std::to_string(count) + " new " + what + (count == 1 ? "" : "s");
}

}  // namespace

std::vector<int> NewRows(const LogSlice& before, const RowDecodes& after) {
  // Lines are told by their place; by their bytes where a place is not known.
  bool by_bytes = !before.PlacesKnown();
  // One line without a place switches the whole comparison to bytes, so the two ways are never
  // mixed in one call.
  for (const std::optional<ListedDecode>& decode : after) {
    if (decode && decode->line.place < 0) by_bytes = true;
  }
  // These are views into the records of `before`, which outlive this set.
  std::unordered_set<std::string_view> held_bytes;
  if (by_bytes) held_bytes.insert(before.Records().begin(), before.Records().end());
  std::unordered_set<LineKey, LineKeyHash> told;
  std::vector<int> rows;
  for (std::size_t r = 1; r < after.size(); ++r) {
    if (!after[r]) continue;
    const LogLine& line = after[r]->line;
    const bool held = by_bytes ? held_bytes.contains(line.bytes) : before.HoldsAtPlace(line);
    // The insert succeeds only for the first row of a line, so a line listed twice gives its upper
    // row alone.
    if (!held && told.insert({line.place, line.bytes}).second) {
      rows.push_back(static_cast<int>(r));
    }
  }
  return rows;
}

std::string ListedCountText(const RowDecodes& decodes) {
  std::unordered_set<LineKey, LineKeyHash> listed;
  for (const std::optional<ListedDecode>& decode : decodes) {
    if (decode) listed.insert({decode->line.place, decode->line.bytes});
  }
  if (listed.empty()) return "No decodes listed";
  return std::to_string(listed.size()) + (listed.size() == 1 ? " decode" : " decodes") + " listed";
}

std::string DecodeWords(const Listing::Row& row) {
  std::string words;
  for (int column = Listing::kCall1Column; column <= Listing::kGridColumn; ++column) {
    const std::string& cell = row[static_cast<std::size_t>(column)];
    if (cell.empty()) continue;
    // The space goes in only between filled cells, so an empty Call 2 leaves no double gap.
    if (!words.empty()) words += ' ';
    words += cell;
  }
  std::string_view level = row[Listing::kLevelColumn];
  if (level.empty()) return words;
  std::string spoken;
  // The sign is turned into a word or dropped: "-12" is spoken as "minus 12" and "+05" as "05".
  if (level.front() == '-') {
    spoken = "minus ";
    level.remove_prefix(1);
  } else if (level.front() == '+') {
    level.remove_prefix(1);
  }
  spoken.append(level);
  return words + ", " + spoken + " dB";
}

std::string AnnouncementText(const Listing& after, const std::vector<int>& new_rows,
                             const std::string& own_call) {
  if (new_rows.empty()) return "";
  std::vector<const Listing::Row*> calling;
  for (const int r : new_rows) {
    const Listing::Row& row = after.RowAt(r);
    // A transmitted row is not read out even if it holds the own call, but it still counts among
    // the new decodes when no received row qualifies.
    if (row[Listing::kTrxColumn] == "Rx" && OwnCallRule(row, own_call) != BackgroundRule::kNone) {
      calling.push_back(&row);
    }
  }
  if (calling.empty()) return Counted(new_rows.size(), "decode");
  // Three such rows are read out in full; a fourth turns the text into "4 new decodes with the own
  // call".
  if (calling.size() > static_cast<std::size_t>(kMostDecodesReadOut)) {
    return Counted(calling.size(), "decode") + " with the own call";
  }
  std::string text;
  for (const Listing::Row* row : calling) {
    if (!text.empty()) text += ". ";
    text += DecodeWords(*row);
  }
  return text;
}

}  // namespace merrowin
