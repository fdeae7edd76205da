// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The listing's rebuilds as the program makes them, from the core's rebuild and edits to the Qt
// model in a table view: each against a model reset of the same rebuild.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <algorithm>
#include <string>
#include <vector>

#include "core/listed_decodes.h"
#include "core/listing_edits.h"
#include "core/shown_listing.h"
#include "fixture_lines.h"
#include "qt/listing_model.h"
#include "records/filter.h"
#include "records/listing.h"

namespace merrowin {
namespace {

// A log of `count` lines: the real logs, over and over.
std::vector<std::string> Log(std::size_t count) {
  static const std::vector<std::string> real = [] {
    std::vector<std::string> lines = ReadLines("all-ft8-2021-2022.txt");
    const std::vector<std::string> ft4 = ReadLines("all-ft4-2024.txt");
    lines.insert(lines.end(), ft4.begin(), ft4.end());
    return lines;
  }();
  std::vector<std::string> log;
  log.reserve(count);
  for (std::size_t n = 0; n < count; ++n) log.push_back(real[n % real.size()]);
  return log;
}

// Lines `first` to `last` - 1 of `log`, newest first, as the program loads them.
LogSlice SliceOf(const std::vector<std::string>& log, std::size_t first, std::size_t last) {
  return {{log.rbegin() + static_cast<std::ptrdiff_t>(log.size() - last),
           log.rbegin() + static_cast<std::ptrdiff_t>(log.size() - first)},
          last};
}

FilterChoices Search(const std::string& list) {
  FilterChoices choices;
  choices.search_active = true;
  choices.search_list = list;
  return choices;
}

// The listing, its model in a table view, and the program's rebuild of them.
class Rebuilds {
 public:
  Rebuilds()
      : model_(
            shown_.Table(),
            [] {
              return HighlightSettings{"K1ABC", -10, 10};
            },
            nullptr) {
    view_.setModel(&model_);
    view_.resize(900, 600);
    view_.show();
  }

  // With `whole`, the model is reset; else it takes the edits.
  void Rebuild(const LogSlice& slice, const FilterChoices& choices, bool whole) {
    const int hold = view_.currentIndex().isValid() ? view_.currentIndex().row() : -1;
    shown_.Rebuild(slice, choices, hold, whole ? reset_ : tell_);
    QApplication::processEvents();
  }

  void Empty(bool whole) {
    shown_.Empty(whole ? reset_ : tell_);
    QApplication::processEvents();
  }

  // The view's current cell on the middle row, as the operator's focus might be.
  void HoldMiddle() { view_.setCurrentIndex(model_.index(shown_.Table().RowCount() / 2, 8)); }

 private:
  ShownListing shown_;
  ListingModel model_;
  QTableView view_;
  ShownListing::Tell tell_ = [this](const Listing& before, const ListingEdits& edits) {
    model_.EndRebuild(before, edits);
  };
  ShownListing::Tell reset_ = [this](const Listing& before, const ListingEdits&) {
    model_.EndRebuild(before, ListingEdits{});
  };
};

// A step of the listing: from the `before` rebuild to the `after` one, which is timed.
struct Step {
  LogSlice before_slice;
  FilterChoices before;
  LogSlice after_slice;
  FilterChoices after;
  bool emptied_first = false;
};

void Run(benchmark::State& state, const Step& step, bool whole) {
  Rebuilds rebuilds;
  for (auto _ : state) {
    state.PauseTiming();
    rebuilds.Rebuild(step.before_slice, step.before, true);
    rebuilds.HoldMiddle();
    state.ResumeTiming();
    if (step.emptied_first) rebuilds.Empty(whole);
    rebuilds.Rebuild(step.after_slice, step.after, whole);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A refresh: a line appended, the oldest dropped; "*" lists every line once.
Step Refresh(std::size_t rows) {
  const std::vector<std::string> log = Log(rows + 1);
  return {SliceOf(log, 0, rows), Search("*"), SliceOf(log, 1, rows + 1), Search("*")};
}

// A term written twice, then once: every other row goes.
Step FilterChange(std::size_t rows) {
  const std::vector<std::string> log = Log(rows / 2);
  return {SliceOf(log, 0, rows / 2), Search("*,*"), SliceOf(log, 0, rows / 2), Search("*")};
}

// Process: the listing emptied, the log reloaded with a line more.
Step Process(std::size_t rows) {
  Step step = Refresh(rows);
  step.after_slice = SliceOf(Log(rows + 1), 0, rows + 1);
  step.emptied_first = true;
  return step;
}

void Bench(benchmark::State& state, Step (*make)(std::size_t), bool whole) {
  Run(state, make(static_cast<std::size_t>(state.range(0))), whole);
}

void RefreshEdits(benchmark::State& state) { Bench(state, Refresh, false); }
void RefreshReset(benchmark::State& state) { Bench(state, Refresh, true); }
void FilterChangeEdits(benchmark::State& state) { Bench(state, FilterChange, false); }
void FilterChangeReset(benchmark::State& state) { Bench(state, FilterChange, true); }
void ProcessEdits(benchmark::State& state) { Bench(state, Process, false); }
void ProcessReset(benchmark::State& state) { Bench(state, Process, true); }

// The rows of the listing before the step.
void Sizes(benchmark::internal::Benchmark* bench) {
  bench->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(RefreshEdits)->Apply(Sizes);
BENCHMARK(RefreshReset)->Apply(Sizes);
BENCHMARK(FilterChangeEdits)->Apply(Sizes);
BENCHMARK(FilterChangeReset)->Apply(Sizes);
BENCHMARK(ProcessEdits)->Apply(Sizes);
BENCHMARK(ProcessReset)->Apply(Sizes);

}  // namespace
}  // namespace merrowin

int main(int argc, char** argv) {
  // No display is needed: the view draws offscreen unless the caller chose a platform.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
