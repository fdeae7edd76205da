// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1 as assistive technology meets it: the controls' names, descriptions and values, the
// listing's current cell, the announcements.
#include <string>

#include "core/accessible_texts.h"
#include "records/cell_meaning.h"
#include "win/control_accessible.h"
#include "win/workall.h"

namespace merrowin {

// A value in words where the control's own would say little or nothing.
std::function<std::string()> TForm1::ValueOf(HWND control) {
  if (control == ScrollBar1 || control == ScrollBar2) {
    return [control] { return ThresholdValueText(GetScrollPos(control, SB_CTL)); };
  }
  if (control == UpDown1) return [this] { return std::to_string(grid_->FontSize()); };
  if (control == Shape1) return [this] { return ActivityWords(activity_); };
  if (control == Shape2) return [this] { return KnownCallsWords(known_calls_); };
  if (control == ComboBox1) return [this] { return ChosenConfiguration().name; };
  const LONG role = RoleOfKind(control);
  if (role == ROLE_SYSTEM_TEXT || role == ROLE_SYSTEM_STATICTEXT) {
    return [control] { return WindowText(control); };
  }
  return {};
}

void TForm1::AnnotateControls() {
  for (const ControlTexts& row : ControlTextTable()) {
    const HWND control = Control(row.control);
    if (control == nullptr) continue;
    if (control == NiceGrid1) {
      grid_->SetAccessibleTexts(std::string(row.name), std::string(row.description));
      continue;
    }
    AnnotateControl(control, {std::string(row.name), std::string(row.description),
                              RoleOfKind(control), ValueOf(control)});
  }
  grid_->SetDescriptionRule([this](const Listing& listing, int column, int row) {
    return CellMeaning(listing, column, row, program_->Highlighting());
  });
}

void TForm1::ValueChanged(HWND control) const {
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, control, OBJID_CLIENT, CHILDID_SELF);
}

ListingCursor TForm1::ListingCurrentCell() const {
  ListingCursor cursor;
  if (const auto cell = grid_->Selected()) {
    cursor.row = cell->row;
    cursor.column = cell->column;
  }
  cursor.focused = GetFocus() == NiceGrid1;
  return cursor;
}

void TForm1::SetListingCurrentCell(int row, int column, bool tell) {
  // MSAA names a cell by its place: a decode that moved to another row is another object, and
  // the screen reader must hear which one has the focus now.
  const ListingGrid::Cell cell{column, row};
  grid_->MakeCurrent(cell, tell || grid_->Selected() != cell);
}

void TForm1::ShowListingTop(int row) { grid_->ShowTop(row); }

void TForm1::Announce(const std::string& text) {
  if (announcer_ != nullptr) announcer_->Announce(text);
}

}  // namespace merrowin
