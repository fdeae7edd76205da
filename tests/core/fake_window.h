// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <set>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/program_window.h"
#include "records/highlight.h"

namespace merrowin::testing {

// A window that holds its controls' states as plain values and records every change the program
// makes, in order: "Caption=...", "Shape1=copying", "Edit4=12", "CheckBox5=on", "Edit1=K1ABC",
// "Bounds=50,50 700x475", "ErrorBox=TEXT" ... Like a real window it keeps its size limits, and a
// change of size runs the program's resize handler when `program` is set.
class FakeWindow : public ProgramWindow {
 public:
  void SetCaption(const std::string& caption) override;
  void SetActivity(Activity activity) override;
  void SetLogLineCount(std::uint64_t count) override;
  void SetDepth(int percent) override;
  void SetCheckCount(std::uint64_t count) override;
  void SetSecond(int second) override;
  void ShowThreshold(int decibels) override;
  void ShowKnownCalls(std::size_t count) override;

  WindowBounds Bounds() const override { return bounds; }
  void SetBounds(const WindowBounds& outer) override;
  std::vector<WindowBounds> ScreenAreas() const override { return screens; }
  void SetListingHeight(int height) override;

  FilterChoices ReadFilterChoices() const override { return filter; }
  std::string OwnCall() const override { return filter.own_call; }
  void SetFilterChoices(const FilterChoices& choices) override;
  bool AutoTicked() const override { return auto_ticked; }
  void SetAutoTicked(bool ticked) override;
  int SliderPosition(Threshold slider) const override;
  void SetSliderPosition(Threshold slider, int position) override;
  ConfigurationChoice ChosenConfiguration() const override;
  void SetConfigurationNames(const std::vector<std::string>& names) override;
  void SelectConfiguration(int index) override;

  int ListingFontSize() const override { return font_size; }
  void SetListingFontSize(int points) override;
  void SetListingFontName(const std::string& name) override;
  void SetColumnWidths(const ColumnWidths& widths) override;
  void BeginListingChange() override;
  void EndListingChange(const Listing& before, const ListingEdits& edits) override;
  ListingCursor ListingCurrentCell() const override { return cursor; }
  void SetListingCurrentCell(int row, int column, bool tell) override;
  void ShowListingTop(int row) override;
  void Announce(const std::string& text) override;

  void StartFrameWait() override;
  void StartTimer() override;
  void StopTimer() override;

  bool ErrorBoxOpen(const std::string& text) const override { return open_boxes.count(text) > 0; }
  void OpenErrorBox(const std::string& title, const std::string& text) override;

  // The calls since the last look, which clears them.
  std::vector<std::string> TakeCalls();
  // The moves of the listing's current cell and the announcements since the last look, which
  // clears them: "Cursor=3,8" (",told" when assistive technology hears of it), "ListingTop=1",
  // "Announce=1 new decode".
  std::vector<std::string> TakeListingEvents();

  Program* program = nullptr;
  std::vector<std::string> calls;
  std::vector<std::string> listing_events;

  // The controls, as designed.
  std::string caption = kDesignedCaption;
  WindowBounds bounds = kDesignedBounds;
  int listing_height = ListingHeight(kDesignedBounds.height);
  std::vector<WindowBounds> screens;  // none: placements are kept as set
  FilterChoices filter;
  bool auto_ticked = false;
  int low_slider = kLowThresholdDefault;
  int high_slider = kHighThresholdDefault;
  std::vector<std::string> configurations;
  int selected = -1;
  int font_size = kDesignedFontSize;
  bool timer_running = false;
  int listing_changes_open = 0;
  std::vector<ListingEdits> listing_edits;  // what each change of the listing told, in order
  ListingCursor cursor;  // the listing's current cell, row 0 column 0 as a fresh grid has it
  std::set<std::string> open_boxes;
  std::vector<std::string> box_titles;
};

}  // namespace merrowin::testing
