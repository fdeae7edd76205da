// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/window_design.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "core/accessible_texts.h"
#include "records/highlight.h"

namespace merrowin {
namespace {

using K = ControlKind;

// The rows stand in creation order, so Memo1 has to come after its parent NiceGrid1. A row names
// only what differs from the defaults of ControlDesign, and its designated initializers must keep
// the order in which that struct declares its members. The other functions find a row by its name,
// so a name must be unique here and spelt the same in kTabOrder, kFieldSelectors and the table of
// accessible texts.
constexpr ControlDesign kDesign[] = {
    // Top rows: own call, CQ, search list.
    {.name = "Edit1", .kind = K::kCapitalsEdit, .caption = "ZL1", .place = {8, 0, 57, 21}},
    {.name = "CheckBox2", .kind = K::kCheckBox, .caption = "Active", .place = {24, 19, 57, 17}},
    {.name = "CheckBox5", .kind = K::kCheckBox, .caption = "CQ", .place = {72, 0, 33, 17}},
    {.name = "Label2", .kind = K::kLabel, .caption = "Search List:", .place = {112, 0, 0, 0}},
    {.name = "Label3",
     .kind = K::kLabel,
     .caption = "( Comma separated search terms : prefix, whole call, tone freq, grid, ...)",
     .place = {184, 0, 0, 0}},
    {.name = "Edit2", .kind = K::kCapitalsEdit, .caption = "*", .place = {112, 16, 465, 21}},
    {.name = "CheckBox3", .kind = K::kCheckBox, .caption = "Active", .place = {592, 16, 49, 17}},
    {.name = "Label6",
     .kind = K::kLabel,
     .caption = "..",
     .place = {600, 0, 0, 0},
     .colour = kClRed,
     .bold = true},
    {.name = "Label7",
     .kind = K::kLabel,
     .caption = "...",
     .place = {648, 0, 0, 0},
     .shown = false},
    {.name = "Shape2",
     .kind = K::kShape,
     .place = {656, 16, 17, 17},
     .shown = false,
     .colour = kKnownCallsDesignedFill},
    {.name = "Edit3", .kind = K::kEdit, .place = {288, -8, 41, 21}, .shown = false},

    // Second row: status, commands and thresholds.
    {.name = "CheckBox1", .kind = K::kCheckBox, .caption = "Auto", .place = {8, 40, 49, 17}},
    {.name = "Shape1",
     .kind = K::kShape,
     .place = {64, 40, 25, 17},
     .colour = ActivityColour(Activity::kIdle)},
    {.name = "Edit4", .kind = K::kEdit, .caption = "..", .place = {96, 40, 73, 21}},
    {.name = "Edit5", .kind = K::kEdit, .caption = "..", .place = {184, 40, 57, 21}},
    {.name = "Button4", .kind = K::kButton, .caption = "S", .place = {244, 41, 17, 17}},
    {.name = "ComboBox1", .kind = K::kChooser, .caption = "...", .place = {272, 40, 113, 21}},
    {.name = "Edit6", .kind = K::kEdit, .caption = "..", .place = {392, 40, 33, 21}},
    {.name = "ScrollBar2",
     .kind = K::kSlider,
     .place = {432, 40, 65, 9},
     .value = kHighThresholdDefault,
     .range = kHighSliderRange},
    {.name = "ScrollBar1",
     .kind = K::kSlider,
     .place = {432, 52, 65, 9},
     .value = kLowThresholdDefault,
     .range = kLowSliderRange},
    {.name = "Button2", .kind = K::kButton, .caption = "Reset Wild", .place = {512, 40, 65, 17}},
    {.name = "Button1", .kind = K::kButton, .caption = "Process", .place = {584, 40, 65, 17}},
    {.name = "UpDown1",
     .kind = K::kFontArrows,
     .place = {656, 40, 17, 25},
     .value = kDesignedFontSize},

    // Third row: the field selectors of the search list.
    {.name = "Label1", .kind = K::kLabel, .caption = "Search Fields ->", .place = {8, 67, 0, 0}},
    {.name = "CheckBox10", .kind = K::kCheckBox, .caption = "DT", .place = {92, 68, 49, 17}},
    {.name = "CheckBox11", .kind = K::kCheckBox, .caption = "Frq", .place = {160, 67, 33, 17}},
    {.name = "CheckBox12", .kind = K::kCheckBox, .caption = "TR", .place = {208, 67, 41, 17}},
    {.name = "CheckBox13", .kind = K::kCheckBox, .caption = "Md", .place = {248, 67, 41, 17}},
    {.name = "CheckBox14", .kind = K::kCheckBox, .caption = "Lvl", .place = {296, 67, 33, 17}},
    {.name = "CheckBox15", .kind = K::kCheckBox, .caption = "D", .place = {336, 67, 25, 17}},
    {.name = "CheckBox9",
     .kind = K::kCheckBox,
     .caption = "AF",
     .place = {370, 67, 49, 17},
     .ticked = true},
    {.name = "CheckBox6",
     .kind = K::kCheckBox,
     .caption = "Call1",
     .place = {432, 67, 41, 17},
     .ticked = true},
    {.name = "CheckBox7",
     .kind = K::kCheckBox,
     .caption = "Call2",
     .place = {512, 67, 49, 17},
     .ticked = true},
    {.name = "CheckBox8",
     .kind = K::kCheckBox,
     .caption = "Grid/Rpt",
     .place = {592, 67, 65, 17},
     .ticked = true},

    // The listing, and the box of placeholder lines inside it that is never shown.
    {.name = "NiceGrid1", .kind = K::kListing, .place = {8, 88, 665, 529}},
    {.name = "Memo1",
     .kind = K::kTextBox,
     .place = {320, 32, 321, 145},
     .shown = false,
     .parent = "NiceGrid1"},
};

// Tab order is separate from creation order: ScrollBar1 is third here but comes after ScrollBar2
// in kDesign. The list holds the controls of kDesign whose kind TakesFocus accepts, the hidden
// Edit3 among them, and leaves out labels, shapes and the text box. A focusable control added to
// kDesign needs its own entry here.
constexpr std::string_view kTabOrder[] = {
    "Edit1",      "Edit2",      "ScrollBar1", "Edit3",      "Edit4",      "Edit5",
    "Button1",    "CheckBox1",  "NiceGrid1",  "Button2",    "CheckBox2",  "CheckBox3",
    "Button4",    "UpDown1",    "CheckBox5",  "Edit6",      "ScrollBar2", "CheckBox6",
    "CheckBox7",  "CheckBox8",  "CheckBox9",  "CheckBox10", "CheckBox11", "CheckBox12",
    "CheckBox13", "CheckBox14", "CheckBox15", "ComboBox1"};

// The numbers of the check boxes do not follow the fields: fields 1 to 6 are CheckBox10 to
// CheckBox15, field 7 is CheckBox9, and fields 8 to 10 are CheckBox6 to CheckBox8. The rows follow
// the boxes from left to right in the window's third row.
constexpr FieldSelector kFieldSelectors[] = {
    {1, "CheckBox10"}, {2, "CheckBox11"}, {3, "CheckBox12"}, {4, "CheckBox13"}, {5, "CheckBox14"},
    {6, "CheckBox15"}, {7, "CheckBox9"},  {8, "CheckBox6"},  {9, "CheckBox7"},  {10, "CheckBox8"}};

// Field k is chosen at selectors[k - 1].
std::size_t ChoiceIndex(const FieldSelector& selector) {
  // Fields count from 1 and the choices from 0: CheckBox10, field 1, has index 0, and CheckBox8,
  // field 10, has index 9.
  return static_cast<std::size_t>(selector.field - 1);
}

}  // namespace

// The span is a view of the constant table, not a copy; it stays valid for the whole run, as do
// the spans of TabOrder and FieldSelectors.
std::span<const ControlDesign> WindowDesign() { return kDesign; }

// Searches the rows from the first for an exact, case-sensitive match. The reference returned
// points into the constant table, so a caller may keep it.
const ControlDesign& DesignOf(std::string_view control) {
  const auto* found =
      std::find_if(std::begin(kDesign), std::end(kDesign),
                   [control](const ControlDesign& row) { return row.name == control; });
  // The end of the array is not a row, so this test must come before the dereference below.
  if (found == std::end(kDesign)) {
    // The view is copied to a std::string because a literal and a string_view do not join with +.
    throw std::out_of_range("No design for " + std::string(control));
  }
  return *found;
}

std::span<const std::string_view> TabOrder() { return kTabOrder; }

std::span<const FieldSelector> FieldSelectors() { return kFieldSelectors; }

// Returns a reference into `choices`, so assigning to the result changes the choice itself; the
// reference must not outlive `choices`. Both overloads go through ChoiceIndex, so reading and
// writing meet the same element.
bool& ChoiceOf(FilterChoices& choices, const FieldSelector& selector) {
  return choices.selectors.at(ChoiceIndex(selector));
}

// The overload for constant choices gives the value alone, so a reader cannot change a choice
// through it.
bool ChoiceOf(const FilterChoices& choices, const FieldSelector& selector) {
  return choices.selectors.at(ChoiceIndex(selector));
}

// Looks in the table of accessible texts, not in kDesign. A name without a row gives an empty
// view, where DesignOf would throw, so a misspelt name goes unnoticed here.
std::string_view HintOf(std::string_view control) {
  for (const ControlTexts& row : ControlTextTable()) {
    if (row.control == control) return row.description;
  }
  return {};
}

}  // namespace merrowin
