// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fake_window.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

namespace merrowin::testing {
namespace {

// Stands in for the real window: it keeps the state the program sets and records the calls as
// short strings that tests compare in order. Listing events, meaning cursor moves, scrolling to a
// row and announcements, go into a list of their own, apart from the other calls. Tests also write
// the state fields directly to play the operator, which records nothing. Taking either list
// empties it.
std::string Ticked(bool ticked) { return ticked ? "on" : "off"; }

// The check box of each field selector, field 1 first.
constexpr std::array<const char*, 10> kSelectorBoxes = {
    "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13", "CheckBox14",
    "CheckBox15", "CheckBox9",  "CheckBox6",  "CheckBox7",  "CheckBox8"};

}  // namespace

void FakeWindow::SetCaption(const std::string& text) {
  caption = text;
  calls.push_back("Caption=" + text);
}

void FakeWindow::SetActivity(Activity activity) {
  // Indexed by the enumerator's value, so the order must follow that of Activity.
  const char* names[] = {"idle", "copying", "reading"};
  calls.push_back(std::string("Shape1=") + names[static_cast<int>(activity)]);
}

void FakeWindow::SetLogLineCount(std::uint64_t count) {
  calls.push_back("Edit4=" + std::to_string(count));
}

void FakeWindow::SetDepth(int percent) { calls.push_back("Edit3=" + std::to_string(percent)); }

void FakeWindow::SetCheckCount(std::uint64_t count) {
  calls.push_back("Edit5=" + std::to_string(count));
}

void FakeWindow::SetSecond(int second) { calls.push_back("Label6=" + std::to_string(second)); }

void FakeWindow::ShowThreshold(int decibels) {
  calls.push_back("Edit6=" + std::to_string(decibels));
}

void FakeWindow::ShowKnownCalls(std::size_t count) {
  calls.push_back("Label7=" + std::to_string(count));
}

// Bounds that WithinReach would alter fail the test, but the call still goes on.
void FakeWindow::SetBounds(const WindowBounds& outer) {
  // A window computes its edges from what it is given: a raw stored value could overflow them.
  EXPECT_EQ(outer, WithinReach(outer))
      << outer.left << ',' << outer.top << ' ' << outer.width << 'x' << outer.height;
  const WindowBounds before = bounds;
  // Stored before the program is told below, because it works out the listing's height from these
  // bounds.
  bounds = LimitSize(outer);
  calls.push_back("Bounds=" + std::to_string(bounds.left) + "," + std::to_string(bounds.top) + " " +
                  std::to_string(bounds.width) + "x" + std::to_string(bounds.height));
  // Compares the limited size with the old one: a mere move, or a request cut back to the present
  // size, is no resize. The program is called from inside this method, so what it does is recorded
  // after the Bounds entry.
  const bool resized = bounds.width != before.width || bounds.height != before.height;
  if (resized && program != nullptr) program->WindowResized();
}

void FakeWindow::SetListingHeight(int height) {
  listing_height = height;
  calls.push_back("ListingHeight=" + std::to_string(height));
}

// Records only the choices that differ from the present ones; setting equal choices leaves no
// trace.
void FakeWindow::SetFilterChoices(const FilterChoices& choices) {
  const auto text = [this](const char* name, const std::string& before, const std::string& after) {
    if (before != after) calls.push_back(std::string(name) + "=" + after);
  };
  const auto tick = [this](const char* name, bool before, bool after) {
    if (before != after) calls.push_back(std::string(name) + "=" + Ticked(after));
  };
  text("Edit1", filter.own_call, choices.own_call);
  tick("CheckBox2", filter.own_call_active, choices.own_call_active);
  text("Edit2", filter.search_list, choices.search_list);
  tick("CheckBox3", filter.search_active, choices.search_active);
  tick("CheckBox5", filter.cq_only, choices.cq_only);
  // Selectors and boxes share the index, but the box numbers do not run in order: index 0 is
  // CheckBox10 and index 6 is CheckBox9.
  for (std::size_t k = 0; k < kSelectorBoxes.size(); ++k) {
    tick(kSelectorBoxes[k], filter.selectors[k], choices.selectors[k]);
  }
  // Must come last, since the comparisons above need the old choices.
  filter = choices;
}

void FakeWindow::SetAutoTicked(bool ticked) {
  auto_ticked = ticked;
  calls.push_back("CheckBox1=" + Ticked(ticked));
}

int FakeWindow::SliderPosition(Threshold slider) const {
  return slider == Threshold::kLow ? low_slider : high_slider;
}

void FakeWindow::SetSliderPosition(Threshold slider, int position) {
  (slider == Threshold::kLow ? low_slider : high_slider) = position;
  calls.push_back(std::string(slider == Threshold::kLow ? "ScrollBar1=" : "ScrollBar2=") +
                  std::to_string(position));
}

ConfigurationChoice FakeWindow::ChosenConfiguration() const {
  // With two configurations, 0 and 1 are valid; -1 (nothing chosen) or 2 gives a default choice
  // instead of reading outside the list.
  if (selected < 0 || static_cast<std::size_t>(selected) >= configurations.size()) return {};
  return {configurations[static_cast<std::size_t>(selected)], selected};
}

void FakeWindow::SetConfigurationNames(const std::vector<std::string>& names) {
  configurations = names;
  // A new list selects its first entry, or nothing when empty, without recording a ComboBox1.index
  // call.
  selected = names.empty() ? -1 : 0;
  std::string joined;
  for (const auto& name : names) joined += "[" + name + "]";
  calls.push_back("ComboBox1=" + joined);
}

void FakeWindow::SelectConfiguration(int index) {
  selected = index;
  calls.push_back("ComboBox1.index=" + std::to_string(index));
}

void FakeWindow::SetListingFontSize(int points) {
  font_size = points;
  calls.push_back("FontSize=" + std::to_string(points));
}

void FakeWindow::SetListingFontName(const std::string& name) {
  calls.push_back("FontName=" + name);
}

void FakeWindow::SetColumnWidths(const ColumnWidths& widths) {
  std::string joined;
  // The comma goes before each width but the first, giving "50,100,60".
  for (const int width : widths) joined += (joined.empty() ? "" : ",") + std::to_string(width);
  calls.push_back("ColumnWidths=" + joined);
}

void FakeWindow::BeginListingChange() {
  // Counts changes begun and not yet ended, so it is back at 0 once each Begin has met its End.
  ++listing_changes_open;
  calls.emplace_back("BeginListingChange");
}

void FakeWindow::EndListingChange(const ListingEdits& edits) {
  --listing_changes_open;
  listing_edits.push_back(edits);
  calls.emplace_back("EndListingChange");
}

void FakeWindow::StartFrameWait() { calls.emplace_back("FrameWait"); }

void FakeWindow::StartTimer() {
  timer_running = true;
  calls.emplace_back("StartTimer");
}

void FakeWindow::StopTimer() {
  timer_running = false;
  calls.emplace_back("StopTimer");
}

void FakeWindow::OpenErrorBox(const std::string& title, const std::string& text) {
  // A set of texts: a box stays open until a test removes its text, while titles and calls keep
  // one entry for each opening.
  open_boxes.insert(text);
  box_titles.push_back(title);
  calls.push_back("ErrorBox=" + text);
}

// The row comes first in the event, so row 3, column 9 reads "Cursor=3,9", with ",told" added when
// tell is set.
void FakeWindow::SetListingCurrentCell(int row, int column, bool tell) {
  cursor.row = row;
  cursor.column = column;
  listing_events.push_back("Cursor=" + std::to_string(row) + "," + std::to_string(column) +
                           (tell ? ",told" : ""));
}

void FakeWindow::ShowListingTop(int row) {
  // Moves the current cell to the row's first column and carries the focus over, which the new
  // value would otherwise lose.
  cursor = {.row = row, .column = 0, .focused = cursor.focused};
  listing_events.push_back("ListingTop=" + std::to_string(row));
}

void FakeWindow::Announce(const std::string& text) { listing_events.push_back("Announce=" + text); }

std::vector<std::string> FakeWindow::TakeListingEvents() {
  // Hands the events over and leaves the list empty in one step; the calls are not touched.
  return std::exchange(listing_events, {});
}

std::vector<std::string> FakeWindow::TakeCalls() { return std::exchange(calls, {}); }

}  // namespace merrowin::testing
