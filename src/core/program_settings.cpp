// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's settings: what closing writes and how the start-up restores the stored values.
#include <string>
#include <vector>

#include "core/placement.h"
#include "core/program.h"
#include "core/settings_store.h"
#include "core/settings_table.h"

namespace merrowin {

SettingsValues Program::CurrentSettings() const {
  SettingsValues values;
  values.bounds = window_.Bounds();
  values.low_threshold = window_.SliderPosition(Threshold::kLow);
  values.high_threshold = window_.SliderPosition(Threshold::kHigh);
  values.auto_refresh = window_.AutoTicked();
  values.filter = window_.ReadFilterChoices();
  values.font_size = window_.ListingFontSize();
  values.depth = depth_;
  values.configuration = window_.ChosenConfiguration().index;
  return values;
}

// Each value is applied as the program would set its control, right after it is read, so an
// unreadable value stops the restoring there with the values before it in place.
void Program::LoadSettings() {
  SettingsValues values = CurrentSettings();
  const auto read = [this, &values](Setting setting) { ReadSetting(store_, setting, values); };

  // The placement is read whole and given to the window once, brought within reach and onto a
  // screen (a monitor unplugged since, extreme values): no window ever holds a raw stored value.
  // A value that cannot be read leaves those read before it in place.
  std::size_t placement_read = 0;
  const auto place = [this, &values] {
    const WindowBounds shown = ShownPlacement(values.bounds, window_.ScreenAreas());
    PlaceWindow(shown);
    if (!framed_) unframed_placement_ = shown;
  };
  try {
    for (const Setting setting :
         {Setting::kLeft, Setting::kTop, Setting::kWidth, Setting::kHeight}) {
      read(setting);
      ++placement_read;
    }
  } catch (...) {
    if (placement_read > 0) place();
    throw;
  }
  place();

  read(Setting::kLowThresh);
  MoveSlider(Threshold::kLow, values.low_threshold);
  read(Setting::kHighThresh);
  MoveSlider(Threshold::kHigh, values.high_threshold);

  read(Setting::kAuto);
  window_.SetAutoTicked(values.auto_refresh);
  for (const Setting setting : {Setting::kCallActive, Setting::kMatch}) {
    read(setting);
    window_.SetFilterChoices(values.filter);
  }
  const bool cq_ticked = values.filter.cq_only;
  read(Setting::kCqMatch);
  const bool cq_stored = values.filter.cq_only;
  values.filter.cq_only = cq_ticked;
  SetCqBox(cq_stored, values.filter);

  for (const Setting setting :
       {Setting::kCall1, Setting::kCall2, Setting::kGrids, Setting::kToneF, Setting::kDt,
        Setting::kFrq, Setting::kTr, Setting::kMd, Setting::kLvl, Setting::kDtVar}) {
    read(setting);
    window_.SetFilterChoices(values.filter);
  }

  // CQ works only with both Active boxes off, whatever was stored for them.
  if (values.filter.cq_only) {
    values.filter.own_call_active = false;
    values.filter.search_active = false;
    window_.SetFilterChoices(values.filter);
  }

  for (const Setting setting : {Setting::kMycall, Setting::kSearch}) {
    read(setting);
    window_.SetFilterChoices(values.filter);
  }
  read(Setting::kDepth);
  depth_ = values.depth;

  read(Setting::kSize);
  window_.SetListingFontSize(values.font_size);

  read(Setting::kRig);
  if (values.configuration >= 0 &&
      static_cast<std::size_t>(values.configuration) < workspace_.rigs.size()) {
    window_.SelectConfiguration(values.configuration);
  }
}

void Program::SaveSettings() { WriteSettings(store_, CurrentSettings()); }

}  // namespace merrowin
