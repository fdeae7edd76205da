// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/listing_edits.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>

namespace merrowin {
namespace {

// Rows kept together: `count` rows from `before` on, shown from `after` on.
struct KeptRun {
  int before = 0;
  int after = 0;
  int count = 0;
};

std::vector<KeptRun> RunsOf(const std::vector<int>& kept) {
  std::vector<KeptRun> runs;
  for (int row = 0; row < static_cast<int>(kept.size()); ++row) {
    const int after = kept[static_cast<std::size_t>(row)];
    if (after < 0) continue;
    if (!runs.empty() && runs.back().before + runs.back().count == row &&
        runs.back().after + runs.back().count == after) {
      ++runs.back().count;
    } else {
      runs.push_back({row, after, 1});
    }
  }
  return runs;
}

// The kMostKeptRuns runs that stay: the header's, the held row's and the longest others.
std::vector<KeptRun> Thinned(const std::vector<KeptRun>& runs, int hold) {
  const auto holds = [hold](const KeptRun& run) {
    return run.before == 0 || (hold >= run.before && hold < run.before + run.count);
  };
  std::vector<int> lengths;
  for (const KeptRun& run : runs) {
    if (!holds(run)) lengths.push_back(run.count);
  }
  const int held = static_cast<int>(runs.size() - lengths.size());
  const int others = std::max(0, kMostKeptRuns - held);
  // The length the shortest run that stays has, and how many runs of that length stay.
  int shortest = 0;
  int of_shortest = 0;
  if (others > 0 && !lengths.empty()) {
    const auto nth = lengths.begin() + std::min<std::ptrdiff_t>(others, std::ssize(lengths)) - 1;
    std::nth_element(lengths.begin(), nth, lengths.end(), std::greater<>());
    shortest = *nth;
    of_shortest = static_cast<int>(std::count(lengths.begin(), nth + 1, shortest));
  }
  std::vector<KeptRun> staying;
  for (const KeptRun& run : runs) {
    const bool longer = others > 0 && run.count > shortest;
    const bool as_long = run.count == shortest && of_shortest > 0;
    if (holds(run) || longer) {
      staying.push_back(run);
    } else if (as_long) {
      --of_shortest;
      staying.push_back(run);
    }
  }
  return staying;
}

}  // namespace

ListingEdits RowEdits(const std::vector<int>& kept, int after_rows, int hold) {
  std::vector<KeptRun> runs = RunsOf(kept);
  if (static_cast<int>(runs.size()) > kMostKeptRuns) runs = Thinned(runs, hold);
  ListingEdits edits{.whole = false, .steps = {}};
  // The gaps between the runs that stay, in the rows before, bottom up.
  int end = static_cast<int>(kept.size());
  for (std::size_t k = runs.size(); k-- > 0;) {
    const KeptRun& run = runs[k];
    const int first = run.before + run.count;
    if (end > first) edits.steps.push_back({RowEdit::Kind::kRemove, first, end - first});
    end = run.before;
  }
  if (end > 0) edits.steps.push_back({RowEdit::Kind::kRemove, 0, end});
  // Then the gaps in the rows after, top down.
  int next = 0;
  for (const KeptRun& run : runs) {
    if (run.after > next) edits.steps.push_back({RowEdit::Kind::kInsert, next, run.after - next});
    next = run.after + run.count;
  }
  if (after_rows > next) edits.steps.push_back({RowEdit::Kind::kInsert, next, after_rows - next});
  return edits;
}

int RowsAfter(int rows, const ListingEdits& edits) {
  for (const RowEdit& step : edits.steps) {
    if (step.count <= 0 || step.first < 0) return -1;
    if (step.kind == RowEdit::Kind::kRemove) {
      if (step.first + step.count > rows) return -1;
      rows -= step.count;
    } else {
      if (step.first > rows) return -1;
      rows += step.count;
    }
  }
  return rows;
}

}  // namespace merrowin
