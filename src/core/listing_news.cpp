#include "core/listing_news.h"

#include <set>

#include "records/highlight.h"

namespace merrowin {
namespace {

// A decode line as the listing shows it, without the term that listed it.
Listing::Row DecodeOf(const Listing::Row& row) {
  Listing::Row decode = row;
  decode[Listing::kMatchColumn].clear();
  return decode;
}

std::string Counted(std::size_t count, const std::string& what) {
  return std::to_string(count) + " new " + what + (count == 1 ? "" : "s");
}

}  // namespace

std::vector<int> NewRows(const Listing& before, const Listing& after) {
  std::set<Listing::Row> listed;
  for (int r = 1; r < before.RowCount(); ++r) listed.insert(DecodeOf(before.RowAt(r)));
  std::vector<int> rows;
  for (int r = 1; r < after.RowCount(); ++r) {
    if (listed.insert(DecodeOf(after.RowAt(r))).second) rows.push_back(r);
  }
  return rows;
}

std::string DecodeWords(const Listing::Row& row) {
  std::string words;
  for (int column = Listing::kCall1Column; column <= Listing::kGridColumn; ++column) {
    const std::string& cell = row[static_cast<std::size_t>(column)];
    if (cell.empty()) continue;
    if (!words.empty()) words += ' ';
    words += cell;
  }
  std::string_view level = row[Listing::kLevelColumn];
  if (level.empty()) return words;
  std::string spoken;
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
    if (row[Listing::kTrxColumn] == "Rx" && OwnCallRule(row, own_call) != BackgroundRule::kNone) {
      calling.push_back(&row);
    }
  }
  if (calling.empty()) return Counted(new_rows.size(), "decode");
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
