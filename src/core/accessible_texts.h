// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "acquisition/window_port.h"

namespace merrowin {

// What assistive technology (a screen reader) is told about one control of the window: a short
// plain name, unique in the window, and a description, which is the control's designed hint
// ("" where the design gives it none). Both windows name their controls and show their hints
// from this table, so a caption that alone is ambiguous ("Active", "S") still gets a clear name
// while the caption on screen stays as designed.
struct ControlTexts {
  std::string_view control;  // the designer's name: "Edit1", "CheckBox2", "NiceGrid1"
  std::string_view name;
  std::string_view description;
};

// Every control a screen reader can meet: each Tab stop, the labels and shapes that show a
// state, and the listing, in tab order with the others after them.
std::span<const ControlTexts> ControlTextTable();
// The row of `control`; throws std::out_of_range for a control the table does not hold.
const ControlTexts& TextsOf(std::string_view control);

// The name of a control that shows a state (Shape1, Shape2, Label6, Label7) with that state:
// "Activity: Idle", "Second of the minute: 34".
std::string NameWithState(std::string_view control, std::string_view state);

// The activity square Shape1 in words: "Idle", "Copying the log", "Reading the decodes".
std::string ActivityWords(Activity activity);
// The known-calls square Shape2 in words: "No list of logged calls" before a list is loaded,
// then "12 logged calls" ("1 logged call").
std::string KnownCallsWords(std::optional<std::size_t> count);
// A threshold as a slider's value reads: "-10 dB", "6 dB".
std::string ThresholdValueText(int decibels);

}  // namespace merrowin
