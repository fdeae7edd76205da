// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "acquisition/window_port.h"
#include "core/error_report.h"
#include "core/listing_edits.h"
#include "core/placement.h"
#include "core/window_design.h"
#include "records/filter.h"

namespace merrowin {

// How long the program waits for the desktop to frame a shown window before it starts up all
// the same: a desktop without a window manager never frames one.
inline constexpr int kFrameWaitMilliseconds = 1500;

// The two threshold sliders: ScrollBar1 (low) and ScrollBar2 (high).
enum class Threshold { kLow, kHigh };

// The entry ComboBox1 shows: its text and its index in the list, -1 when none is selected.
struct ConfigurationChoice {
  std::string name;
  int index = -1;
};

// The current cell of the listing grid, and whether the grid has the keyboard focus.
struct ListingCursor {
  int row = 0;
  int column = 0;
  bool focused = false;
};

// The main window as the program core drives it: every window of the program implements it (the
// Qt window in src/qt and the Win32 window in src/win), and the
// core's tests use a recording fake.
//
// The contract:
// - A Set or Show call changes what the control shows and nothing else; it runs none of the
//   window's handlers. What a change sets off (a slider's handler, the CQ box's rule) the core
//   runs itself, and only when the value really changes.
// - Only the window's own events call the core's handlers (Program): the operator's changes, the
//   timer, what happens to the window (shown, minimised, framed ...), close. A change of size is an
//   event of the window whoever makes it, so SetBounds leads to Program::WindowResized as a dragged
//   frame does.
// - Texts are bytes, shown one byte per character; numbers are shown in decimal.
// - Everything runs on the window's thread, one handler at a time.
class ProgramWindow : public ErrorBoxDisplay {
 public:
  // Caption and status fields.
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void SetActivity(Activity activity) = 0;        // Shape1 (ActivityColour), at once
  virtual void SetLogLineCount(std::uint64_t count) = 0;  // Edit4
  virtual void SetDepth(int percent) = 0;                 // Edit3 (hidden)
  virtual void SetCheckCount(std::uint64_t count) = 0;    // Edit5
  virtual void SetSecond(int second) = 0;                 // Label6, two digits
  virtual void ShowThreshold(int decibels) = 0;           // Edit6
  // Shape2 in kKnownCallsFill and Label7 with `count`, both made visible.
  virtual void ShowKnownCalls(std::size_t count) = 0;

  // Placement, outer (title bar and borders included).
  virtual WindowBounds Bounds() const = 0;
  virtual void SetBounds(const WindowBounds& outer) = 0;
  // The available areas of the screens (the desktop less task bars), the primary one first, in
  // the pixels of Bounds. None when the window cannot tell: its placements are then kept as set.
  virtual std::vector<WindowBounds> ScreenAreas() const { return {}; }
  virtual void SetListingHeight(int height) = 0;  // NiceGrid1's height

  // The controls the operator sets.
  virtual FilterChoices ReadFilterChoices() const = 0;  // Edit1, Edit2, CheckBox2, 3, 5 to 15
  virtual std::string OwnCall() const = 0;              // Edit1 alone, read at every cell drawn
  virtual void SetFilterChoices(const FilterChoices& choices) = 0;
  virtual bool AutoTicked() const = 0;  // CheckBox1
  virtual void SetAutoTicked(bool ticked) = 0;
  virtual int SliderPosition(Threshold slider) const = 0;
  virtual void SetSliderPosition(Threshold slider, int position) = 0;
  virtual ConfigurationChoice ChosenConfiguration() const = 0;  // ComboBox1
  // Empties ComboBox1's list, adds the names in order and selects the first.
  virtual void SetConfigurationNames(const std::vector<std::string>& names) = 0;
  virtual void SelectConfiguration(int index) = 0;

  // The listing grid, NiceGrid1. It shows Program::ListingTable() and colours each cell by
  // HighlightCell with Program::Highlighting() at drawing time.
  virtual int ListingFontSize() const = 0;  // as set, which may lie outside what can be drawn
  virtual void SetListingFontSize(int points) = 0;
  virtual void SetListingFontName(const std::string& name) = 0;
  virtual void SetColumnWidths(const ColumnWidths& widths) = 0;
  // Around every change of the Listing: the grid is laid out and drawn again once at the end.
  // `edits` say which rows of `before` (the Listing as the grid showed it, alive until the call
  // returns) were removed and which rows of the Listing inserted; the others are kept rows.
  virtual void BeginListingChange() = 0;
  virtual void EndListingChange(const Listing& before, const ListingEdits& edits) = 0;
  // The current cell; the program keeps it on its decode line across a rebuild.
  virtual ListingCursor ListingCurrentCell() const { return {}; }
  // Makes (row, column) the current cell, selected, and scrolls it into view. With `tell`,
  // assistive technology hears of it as of a move by the operator; without, it hears nothing
  // (the cell shows the decode it showed before the rebuild).
  virtual void SetListingCurrentCell(int /*row*/, int /*column*/, bool /*tell*/) {}
  // Scrolls to the top (the header and the newest lines); (row, 0) becomes the current cell,
  // unselected, where the keyboard starts, and assistive technology hears nothing.
  virtual void ShowListingTop(int /*row*/) {}

  // One polite announcement for assistive technology: a screen reader speaks `text` when it has
  // finished what it is saying, without moving the focus.
  virtual void Announce(const std::string& /*text*/) {}

  // A single-shot wait of kFrameWaitMilliseconds, at whose end the window calls
  // Program::FrameWaitOver. The program asks for it once, when the shown window is not framed.
  virtual void StartFrameWait() = 0;

  // Timer1, which calls Program::Tick once a second while it runs.
  virtual void StartTimer() = 0;  // no effect while it runs
  virtual void StopTimer() = 0;
};

}  // namespace merrowin
