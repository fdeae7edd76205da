// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "acquisition/window_port.h"
#include "records/colour.h"
#include "records/filter.h"
#include "records/listing.h"

namespace merrowin {

// What every window of the program shows as designed; each window maps these to its toolkit.

// The caption at creation; the start-up appends "  V" and the version.
inline constexpr char kDesignedCaption[] =
    "Merrowin : Reverse order WSJTX band activity viewer, with filtering options..  de TARVEK ";

// The font of the window's controls.
inline constexpr char kWindowFontName[] = "MS Sans Serif";
inline constexpr int kDesignedWindowFontSize = 8;

// The range of a threshold slider's positions, in dB.
struct SliderRange {
  int minimum;
  int maximum;
};
inline constexpr SliderRange kLowSliderRange{.minimum = -30, .maximum = 40};  // ScrollBar1
inline constexpr SliderRange kHighSliderRange{.minimum = 0, .maximum = 40};   // ScrollBar2

// The listing grid: its columns as designed, then as the start-up sets them, in pixels.
using ColumnWidths = std::array<int, Listing::kColumnCount>;
inline constexpr ColumnWidths kDesignedColumnWidths = {57, 57, 56, 56, 56, 56, 57, 56, 56, 69, 69};
inline constexpr ColumnWidths kColumnWidths = {50, 100, 60, 30, 40, 40, 40, 60, 80, 80, 60};
inline constexpr int kListingRowHeight = 15;  // whatever the font size
inline constexpr char kListingFontName[] = "Courier New";
inline constexpr int kDesignedFontSize = 8;
// The font-size arrows keep the size within these.
inline constexpr int kSmallestFontSize = 7;
inline constexpr int kLargestFontSize = 11;

// The fill of Shape1 for what the working copy is doing.
constexpr Colour ActivityColour(Activity activity) {
  switch (activity) {
    case Activity::kCopying:
      return kSpringGreen;
    case Activity::kReading:
      return kClYellow;
    case Activity::kIdle:
      break;
  }
  return kClWhite;
}

// Shape2 as designed (hidden), and once the known-calls list has lines.
inline constexpr Colour kKnownCallsDesignedFill = kKnownCallsYellow;
inline constexpr Colour kKnownCallsFill = kClGreen;

// What a control is; each window maps a kind to its toolkit's control.
enum class ControlKind {
  kEdit,          // a one-line text box
  kCapitalsEdit,  // a one-line text box that types letters as capitals
  kCheckBox,
  kButton,
  kLabel,       // sizes itself to its caption from its designed corner
  kSlider,      // a horizontal scroll bar used as a slider
  kChooser,     // a drop-down list; the caption shows while nothing is chosen
  kShape,       // a filled rectangle
  kFontArrows,  // up and down arrows that step the listing's font size
  kListing,     // the grid that shows the Listing
  kTextBox,     // a multi-line text box; Memo1 holds the placeholder lines (log_source.h)
};

// Left, top, width and height in pixels at 96 dots per inch, in the parent's client area. A
// label's width and height are 0: it takes its caption's size.
struct DesignedPlace {
  int left;
  int top;
  int width;
  int height;
};

// One control as designed, before the start-up runs. Its hint and accessible name live in the
// table of accessible texts (accessible_texts.h), under the same name.
struct ControlDesign {
  std::string_view name;  // the designer's name: "Edit1", "CheckBox6"
  ControlKind kind;
  std::string_view caption = {};  // caption or initial text
  DesignedPlace place;
  bool shown = true;
  bool ticked = false;  // a check box's
  bool enabled = true;
  int value = 0;            // a slider's position, the font arrows' size
  SliderRange range{0, 0};  // a slider's
  std::optional<Colour> colour =
      std::nullopt;              // a label's text, a shape's fill; none: the desktop's
  bool bold = false;             // a label's font
  std::string_view parent = {};  // an earlier row's control; empty: the window
};

// One search-list field and the check box that selects it (FilterChoices::selectors[field - 1]).
struct FieldSelector {
  int field;  // 1 to 10
  std::string_view control;
};

// The choice of `choices` that `selector` ticks.
bool& ChoiceOf(FilterChoices& choices, const FieldSelector& selector);
bool ChoiceOf(const FilterChoices& choices, const FieldSelector& selector);

// Every control of the window in the order the windows create them: a parent before its
// children.
std::span<const ControlDesign> WindowDesign();
// The row of `control`; throws std::out_of_range for a name the design does not hold.
const ControlDesign& DesignOf(std::string_view control);
// The order in which Tab visits the controls, the first first.
std::span<const std::string_view> TabOrder();
// The search-list field selectors, field 1 first.
std::span<const FieldSelector> FieldSelectors();
// The hint the control shows; "" where the design gives it none.
std::string_view HintOf(std::string_view control);
// Whether a control of that kind is a Tab stop. The text box only holds lines, never shown.
constexpr bool TakesFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kLabel:
    case ControlKind::kShape:
    case ControlKind::kTextBox:
      return false;
    default:
      return true;
  }
}

}  // namespace merrowin
