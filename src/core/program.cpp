// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/program.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <utility>
#include <vector>

#include "acquisition/file_services.h"
#include "acquisition/known_calls.h"
#include "acquisition/log_source.h"
#include "acquisition/refresh_schedule.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "core/error_report.h"
#include "core/listing_news.h"
#include "core/listing_place.h"
#include "core/settings_store.h"
#include "core/snapshot.h"
#include "core/version.h"
#include "records/filter.h"

namespace merrowin {
namespace {

// Where the start-up puts the low slider before the stored settings move it: the settings are
// applied as moves of the controls, so a stored -10 still reaches Edit6.
constexpr int kStartUpLowPosition = 5;

const SliderRange& RangeOf(Threshold slider) {
  return slider == Threshold::kLow ? kLowSliderRange : kHighSliderRange;
}

// CQ works only with both Active boxes off: they follow the CQ box, opposite to it.
void FollowCqBox(FilterChoices& choices) {
  choices.own_call_active = !choices.cq_only;
  choices.search_active = !choices.cq_only;
}

// Tells the window once around a change of the Listing, also when the change fails: any row may
// then have changed.
class ListingChange {
 public:
  explicit ListingChange(ProgramWindow& window) : window_(window) { window_.BeginListingChange(); }
  ~ListingChange() { window_.EndListingChange(edits_); }
  ListingChange(const ListingChange&) = delete;
  ListingChange& operator=(const ListingChange&) = delete;

  void Finish(const RowDecodes& shown, const RowDecodes& now) { edits_ = RowEdits(shown, now); }

 private:
  ProgramWindow& window_;
  ListingEdits edits_;
};

}  // namespace

Program::Program(ProgramWindow& window, SettingsStore& store) : window_(window), store_(store) {}

void Program::Guarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& error) {
    ShowCheckCount();
    ReportError(error.what());
  } catch (...) {
    ShowCheckCount();
    ReportError("Unknown error");
  }
  ShowCheckCount();
}

void Program::SetCheckCount(std::uint64_t count) { check_count_ = count; }

void Program::ShowCheckCount() {
  if (!check_count_) return;
  const std::uint64_t count = *check_count_;
  check_count_.reset();
  window_.SetCheckCount(count);
}

void Program::ReportError(std::string_view text) { merrowin::ReportError(window_, text); }

// ---- Start-up and shutdown ----

void Program::WindowShown() {
  shown_ = true;
  ConsiderStartUp();
}

void Program::WindowMinimised() { minimised_ = true; }

void Program::WindowRestored() {
  minimised_ = false;
  ConsiderStartUp();
}

void Program::WindowActivated() {
  shown_ = true;
  minimised_ = false;
  ConsiderStartUp();
}

void Program::WindowFramed() {
  framed_ = true;
  if (unframed_placement_) {
    const WindowBounds placement = *std::exchange(unframed_placement_, std::nullopt);
    Guarded([this, &placement] { PlaceWindow(placement); });
  }
  ConsiderStartUp();
}

void Program::FrameWaitOver() {
  frame_wait_over_ = true;
  ConsiderStartUp();
}

void Program::ConsiderStartUp() {
  if (started_ || !shown_ || minimised_) return;
  if (!framed_ && !frame_wait_over_) {
    if (!frame_wait_asked_) {
      frame_wait_asked_ = true;
      window_.StartFrameWait();
    }
    return;
  }
  started_ = true;
  Guarded([this] { StartUp(false); });
}

// Process takes up a failed start-up without restoring the stored settings: restored later,
// they would undo what the operator has set since, and until they are restored closing leaves
// the store alone. Records, Timer1 and the Listing are then Process's own work.
void Program::StartUp(bool by_process) {
  for (; next_stage_ != StartUpStage::kDone;
       next_stage_ = static_cast<StartUpStage>(static_cast<int>(next_stage_) + 1)) {
    if (by_process &&
        (next_stage_ == StartUpStage::kSettings || next_stage_ == StartUpStage::kRecords ||
         next_stage_ == StartUpStage::kListing)) {
      continue;
    }
    RunStartUpStage(next_stage_);
  }
}

void Program::RunStartUpStage(StartUpStage stage) {
  switch (stage) {
    case StartUpStage::kCaption:
      window_.SetCaption(std::string(kDesignedCaption) + "  V" + GetVersionString());
      window_.SetActivity(Activity::kIdle);
      low_threshold_ = kLowThresholdDefault;
      high_threshold_ = kHighThresholdDefault;
      break;
    case StartUpStage::kWorkFolder:
      workspace_.work_dir = std::filesystem::current_path();
      workspace_.work_copy_time = StartUpCopyTime(CurrentLocalTime());
      workspace_.log_file_name = "all.txt";
      workspace_.records.clear();
      known_calls_.clear();
      break;
    case StartUpStage::kKnownCalls: {
      SettingsValues companion;
      ReadSetting(store_, Setting::kPellandraLocation, companion);
      known_calls_ = LoadKnownCalls(workspace_.work_dir, companion.pellandra_location);
      if (!known_calls_.empty()) window_.ShowKnownCalls(known_calls_.size());
      break;
    }
    case StartUpStage::kConfigurations:
      LoadRigs(workspace_, *this);
      workspace_.copy_done = false;
      break;
    case StartUpStage::kSettings:
      MoveSlider(Threshold::kLow, kStartUpLowPosition);
      LoadSettings();
      settings_restored_ = true;
      break;
    case StartUpStage::kLogFolder: {
      const ConfigurationChoice chosen = window_.ChosenConfiguration();
      SelectLogDir(workspace_, chosen.name, chosen.index);
      SeedMissingFiles(workspace_);
      break;
    }
    case StartUpStage::kCopy:
      MakeReversedCopy(workspace_, *this);
      break;
    case StartUpStage::kRecords:
      if (FileExists(workspace_.RevAllPath())) {
        LoadRecords(workspace_);
        window_.StartTimer();
      }
      break;
    case StartUpStage::kGrid:
      window_.SetListingFontName(kListingFontName);
      window_.SetColumnWidths(kColumnWidths);
      break;
    case StartUpStage::kListing:
      RebuildListing();
      break;
    case StartUpStage::kDone:
      break;
  }
}

void Program::Close() {
  Guarded([this] { ShutDown(); });
}

// The settings are written before the lines are let go: freeing a large log's lines takes time,
// and a program slow to close may be ended by the desktop before it has written them.
void Program::ShutDown() {
  unframed_placement_.reset();
  window_.StopTimer();
  const auto release = [this] {
    workspace_.records.clear();
    known_calls_.clear();
  };
  try {
    if (settings_restored_) SaveSettings();
  } catch (...) {
    release();
    throw;
  }
  release();
}

// ---- Controls set by the program ----

void Program::PlaceWindow(const WindowBounds& outer) { window_.SetBounds(LimitSize(outer)); }

void Program::MoveSlider(Threshold slider, int position) {
  const SliderRange& range = RangeOf(slider);
  const int clamped = std::clamp(position, range.minimum, range.maximum);
  if (clamped == window_.SliderPosition(slider)) return;
  window_.SetSliderPosition(slider, clamped);
  FollowSlider(slider, clamped);
}

void Program::FollowSlider(Threshold slider, int position) {
  window_.ShowThreshold(position);
  (slider == Threshold::kLow ? low_threshold_ : high_threshold_) = position;
}

void Program::SetCqBox(bool ticked, FilterChoices& choices) {
  if (choices.cq_only == ticked) return;
  choices.cq_only = ticked;
  FollowCqBox(choices);
  window_.SetFilterChoices(choices);
}

// ---- Handlers ----

void Program::WindowResized() {
  Guarded([this] { window_.SetListingHeight(ListingHeight(window_.Bounds().height)); });
}

void Program::SliderMoved(Threshold slider, int position) {
  Guarded([this, slider, position] { FollowSlider(slider, position); });
}

void Program::StepFontSize(FontStep step) {
  Guarded([this, step] {
    // Wider than int: a stored size may lie at either end of its range.
    const std::int64_t size =
        std::int64_t{window_.ListingFontSize()} + (step == FontStep::kLarger ? 1 : -1);
    window_.SetListingFontSize(
        static_cast<int>(std::clamp<std::int64_t>(size, kSmallestFontSize, kLargestFontSize)));
  });
}

void Program::CqBoxClicked() {
  Guarded([this] {
    FilterChoices choices = window_.ReadFilterChoices();
    FollowCqBox(choices);
    window_.SetFilterChoices(choices);
  });
}

void Program::SearchListKey(char key) {
  if (key != ',' && key != '\r') return;
  Guarded([this] { RebuildListing(); });
}

void Program::Process() {
  Guarded([this] {
    if (started_) StartUp(true);
    ProcessNow(workspace_, *this);
    window_.Announce(ListedCountText(ListedDecodes(listing_, listed_slice_)));
  });
}

void Program::ResetWild() {
  Guarded([this] {
    FilterChoices choices = window_.ReadFilterChoices();
    choices.search_list = "*";
    window_.SetFilterChoices(choices);
    RebuildListing();
  });
}

void Program::TakeSnapshot() {
  Guarded([this] {
    try {
      const auto path = SaveSnapshot(workspace_.work_dir, listing_, CurrentLocalTime());
      window_.Announce("Snapshot saved: " + path.filename().string());
    } catch (const std::exception& error) {
      window_.Announce(error.what());
      throw;
    }
  });
}

void Program::ConfigurationChosen() {
  Guarded([this] {
    const ConfigurationChoice chosen = window_.ChosenConfiguration();
    SwitchConfiguration(workspace_, *this, chosen.name, chosen.index);
    // The chooser's new value, said once the switch is done: arrows change it without opening
    // its list.
    window_.Announce(chosen.name);
  });
}

void Program::Tick() {
  Guarded([this] {
    const std::int64_t seconds = CurrentLocalTime().local_seconds;
    Refresh(static_cast<int>((seconds % 60 + 60) % 60));
  });
}

void Program::TickAt(int second) {
  Guarded([this, second] { Refresh(second); });
}

void Program::Refresh(int second) {
  refreshing_ = true;
  try {
    TickRefreshSchedule(workspace_, *this, second);
  } catch (...) {
    refreshing_ = false;
    throw;
  }
  refreshing_ = false;
}

HighlightSettings Program::Highlighting() const {
  return {window_.OwnCall(), low_threshold_, high_threshold_};
}

// ---- WindowPort ----

void Program::SetDepth(int percent) {
  depth_ = std::to_string(percent);
  window_.SetDepth(percent);
}

void Program::RebuildListing() {
  const FilterChoices choices = window_.ReadFilterChoices();
  NoteListingBefore();
  LogSlice slice(workspace_.records, workspace_.records_log_lines);
  std::size_t count = 0;
  RowDecodes after;
  {
    ListingChange change(window_);
    const RowDecodes shown = ListedDecodes(listing_, listed_slice_);
    count = FillListing(workspace_.records, choices, listing_);
    after = ListedDecodes(listing_, slice);
    change.Finish(shown, after);
  }
  SetCheckCount(count);
  FollowRebuild(std::move(slice), after);
}

void Program::EmptyListing() {
  NoteListingBefore();
  ListingChange change(window_);
  const RowDecodes shown = ListedDecodes(listing_, listed_slice_);
  listing_.Clear();
  change.Finish(shown, ListedDecodes(listing_, listed_slice_));
}

void Program::NoteListingBefore() {
  if (!before_rebuild_) {
    before_rebuild_ =
        ListingBefore{window_.ListingCurrentCell(), ListedDecodes(listing_, listed_slice_)};
  }
}

void Program::FollowRebuild(LogSlice slice, const RowDecodes& after) {
  const ListingBefore before = std::move(*before_rebuild_);
  before_rebuild_.reset();
  const ListingPlace place = PlaceAfterRebuild(before.decodes, before.cursor, after);
  if (place.top) {
    window_.ShowListingTop(place.row);
  } else {
    window_.SetListingCurrentCell(place.row, place.column, place.tell);
  }
  // Only a refresh brings news: the first listing after the start-up, a filter change, a
  // reload by Process or another configuration's log do not.
  const std::vector<int> news = NewRows(listed_slice_, after);
  listed_slice_ = std::move(slice);
  const bool announce = listed_ && refreshing_;
  listed_ = true;
  if (!announce) return;
  const std::string text = AnnouncementText(listing_, news, window_.OwnCall());
  if (!text.empty()) window_.Announce(text);
}

}  // namespace merrowin
