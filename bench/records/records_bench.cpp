// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Listing rebuild and the colour rules over the largest slice the viewer loads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fixture_lines.h"
#include "records/decode_line.h"
#include "records/filter.h"
#include "records/highlight.h"
#include "records/listing.h"

namespace merrowin {
namespace {

// Times the listing's filter and its cell colours over one fixed slice of real decode lines. The
// slice is built once, and the search terms are calling stations drawn from that same slice, so
// the filter looks for text its records do hold. Both benchmarks take the number of terms as their
// argument. The colour benchmark fills its listing before the timed loop, so the cost of filtering
// stays out of its figures.
constexpr std::size_t kSliceLines = 4951;

// The FT8 log followed by the FT4 log; the newest 4951 lines, newest first.
const std::vector<std::string>& Slice() {
  static const std::vector<std::string> slice = [] {
    std::vector<std::string> lines = ReadLines("all-ft8-2021-2022.txt");
    const std::vector<std::string> ft4 = ReadLines("all-ft4-2024.txt");
    lines.insert(lines.end(), ft4.begin(), ft4.end());
    // The start is counted back from the end unchecked, so the two logs must hold at least 4951
    // lines together.
    std::vector<std::string> newest(lines.end() - kSliceLines, lines.end());
    std::reverse(newest.begin(), newest.end());
    return newest;
  }();
  return slice;
}

// The calling stations of the slice in the order they first appear: real search terms.
std::string SearchList(std::size_t term_count) {
  std::set<std::string> seen;
  std::string list;
  for (const std::string& stored : Slice()) {
    const std::string call = DecodeLine(stored).Field(9);
    // The insert stands last in the condition, so a rejected call never enters the set and its
    // size equals the number of terms in the list. If the slice has fewer distinct calls than
    // asked for, the list is simply shorter.
    if (call.empty() || call.front() == '<' || !seen.insert(call).second) continue;
    list += (list.empty() ? "" : ",") + call;
    if (seen.size() == term_count) break;
  }
  return list;
}

FilterChoices AllSelectorsOn(std::size_t term_count) {
  FilterChoices choices;
  choices.search_active = true;
  choices.search_list = SearchList(term_count);
  choices.selectors.fill(true);
  return choices;
}

void BM_FillListing(benchmark::State& state) {
  const std::vector<std::string>& records = Slice();
  const FilterChoices choices = AllSelectorsOn(static_cast<std::size_t>(state.range(0)));
  Listing listing;
  for (auto _ : state) {
    FillListing(records, choices, listing);
    benchmark::DoNotOptimize(listing.RowCount());
  }
  // Lines are counted once however many terms are searched, so the rates for 1, 10 and 100 terms
  // compare directly.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * records.size()));
  // The header row is taken off here; BM_HighlightEveryCell colours it too and so counts it.
  state.counters["rows"] = listing.RowCount() - 1;
  state.SetLabel("lines/s");
}
BENCHMARK(BM_FillListing)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_HighlightEveryCell(benchmark::State& state) {
  Listing listing;
  FillListing(Slice(), AllSelectorsOn(static_cast<std::size_t>(state.range(0))), listing);
  const HighlightSettings settings{"IK4LZH", -10, 6};
  for (auto _ : state) {
    for (int row = 0; row < listing.RowCount(); ++row) {
      for (int column = 0; column < listing.ColumnCount(); ++column) {
        benchmark::DoNotOptimize(HighlightCell(listing, column, row, settings));
      }
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * listing.RowCount()));
  state.counters["rows"] = listing.RowCount();
  state.SetLabel("rows/s, 11 cells each");
}
BENCHMARK(BM_HighlightEveryCell)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace merrowin
