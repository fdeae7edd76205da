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

}  // namespace

Program::Program(ProgramWindow& window, SettingsStore& store)
    : window_(window), store_(store), follow_up_(window) {}

void Program::Guarded(const std::function<void()>& work) {
  if (gate_.Closed()) return;
  try {
    work();
  } catch (const std::exception& error) {
    follow_up_.EndHandler();
    ReportError(error.what());
  } catch (...) {
    follow_up_.EndHandler();
    ReportError("Unknown error");
  }
  follow_up_.EndHandler();
}

void Program::ReportError(std::string_view text) { merrowin::ReportError(window_, text); }

// ---- Start-up and shutdown ----

void Program::WindowShown() { FollowGate(gate_.Shown()); }

void Program::WindowMinimised() { gate_.Minimised(); }

void Program::WindowRestored() { FollowGate(gate_.Restored()); }

void Program::WindowFramed() {
  const StartUpGate::Step step = gate_.Framed();
  if (const std::optional<WindowBounds> placement = gate_.TakeUnframedPlacement()) {
    Guarded([this, &placement] { PlaceWindow(*placement); });
  }
  FollowGate(step);
}

void Program::FrameWaitOver() { FollowGate(gate_.FrameWaitOver()); }

void Program::FollowGate(StartUpGate::Step step) {
  switch (step) {
    case StartUpGate::Step::kNothing:
      break;
    case StartUpGate::Step::kAskFrameWait:
      window_.StartFrameWait();
      break;
    case StartUpGate::Step::kStartUp:
      Guarded([this] { StartUp(false); });
      break;
  }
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
  gate_.Close();
}

// The settings are written before the lines are let go: freeing a large log's lines takes time,
// and a program slow to close may be ended by the desktop before it has written them.
void Program::ShutDown() {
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
    if (gate_.Started()) StartUp(true);
    ProcessNow(workspace_, *this);
    window_.Announce(follow_up_.ListedCount());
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
      const auto path = SaveSnapshot(workspace_.work_dir, follow_up_.Table(), CurrentLocalTime());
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
  follow_up_.Rebuild(workspace_.records, workspace_.records_log_lines, window_.ReadFilterChoices(),
                     refreshing_);
}

void Program::EmptyListing() { follow_up_.Empty(); }

}  // namespace merrowin
