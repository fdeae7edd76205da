#pragma once

#include <array>

#include "acquisition/window_port.h"
#include "records/colour.h"
#include "records/listing.h"

namespace merrowin {

// What every window of the program shows as designed; each window maps these to its toolkit.

// The caption at creation; the start-up appends "  V" and the version.
inline constexpr char kDesignedCaption[] =
    "Merrowin : Reverse order WSJTX band activity viewer, with filtering options..  de TARVEK ";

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

}  // namespace merrowin
