// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1's controls as the window design makes them: one native control for each row, placed at
// the monitor's scaling, and the Tab order.
#include <cstddef>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "acquisition/log_source.h"
#include "core/window_design.h"
#include "win/capitals_edit.h"
#include "win/rectangle_shape.h"
#include "win/up_down_keys.h"
#include "win/win32.h"
#include "win/workall.h"

namespace merrowin {
namespace {

// Turns the rows of the window design into native controls and gives them fonts, places and a Tab
// order. BuildControls makes each control hidden and without size and enters it in two maps, by
// name and by handle; BindControls then fills the named members that the later steps use.
// ApplyFonts and Layout walk the handle map and apply the current scaling. Fonts must be set
// before Layout, because labels are measured in the font they hold.
constexpr int kFirstControlId = 100;

// The combo box's list when it drops down, at 96 dots per inch.
constexpr int kComboDropHeight = 200;

// Size and place stay zero until Layout, and WS_VISIBLE is left out so that BuildControls decides
// what is shown.
HWND MakeWindow(const char* class_name, const std::string& text, DWORD style, DWORD ex_style,
                HWND parent, int id) {
  return CreateWindowExA(ex_style, class_name, text.empty() ? nullptr : text.c_str(),
                         WS_CHILD | style, 0, 0, 0, 0, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                         GetModuleHandleA(nullptr), nullptr);
}

HWND MakeSlider(const ControlDesign& row, HWND parent, int id) {
  HWND slider = MakeWindow("SCROLLBAR", {}, WS_TABSTOP | SBS_HORZ, 0, parent, id);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = row.range.minimum;
  info.nMax = row.range.maximum;
  // With a page of 0 the thumb can reach nMax itself; a page above 1 would stop it short of the
  // maximum.
  info.nPage = 0;
  info.nPos = row.value;
  SetScrollInfo(slider, SB_CTL, &info, TRUE);
  return slider;
}

HWND MakeFontArrows(const ControlDesign& row, HWND parent, int id) {
  HWND arrows = MakeWindow(UPDOWN_CLASSA, {}, WS_TABSTOP | UDS_ARROWKEYS, 0, parent, id);
  // Up is the larger value. The position is the listing's font size, which the program keeps
  // within its limits; the arrows' own range is far wider, so every press is a click.
  SendMessageA(arrows, UDM_SETRANGE32, static_cast<WPARAM>(UD_MINVAL), UD_MAXVAL);
  // Set after the range, because an up-down control holds its position within the range it has at
  // that moment.
  SendMessageA(arrows, UDM_SETPOS32, 0, row.value);
  return arrows;
}

// The placeholder lines, one text with Windows line ends.
std::string PlaceholderText() {
  std::string lines;
  for (const std::string& line : PlaceholderLines()) {
    // The break goes between lines and not after the last: "a" and "b" become "a\r\nb".
    if (!lines.empty()) lines += "\r\n";
    lines += line;
  }
  return lines;
}

}  // namespace

HWND TForm1::MakeControl(const ControlDesign& row, HWND parent) {
  // The id comes from the number of controls already entered, so the first gets 100 and the next
  // 101. This relies on BuildControls entering each control before it makes another.
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  const std::string caption(row.caption);
  switch (row.kind) {
    case ControlKind::kEdit:
      return MakeWindow("EDIT", caption, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id);
    case ControlKind::kCapitalsEdit: {
      HWND edit =
          MakeWindow("EDIT", caption, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, parent, id);
      // SetListKey works only on a box prepared this way: its message is understood by this
      // subclass alone.
      MakeCapitalsEdit(edit);
      return edit;
    }
    case ControlKind::kCheckBox: {
      HWND box = MakeWindow("BUTTON", caption, WS_TABSTOP | BS_AUTOCHECKBOX, 0, parent, id);
      SendMessageA(box, BM_SETCHECK, row.ticked ? BST_CHECKED : BST_UNCHECKED, 0);
      return box;
    }
    case ControlKind::kButton:
      return MakeWindow("BUTTON", caption, WS_TABSTOP | BS_PUSHBUTTON, 0, parent, id);
    case ControlKind::kLabel:
      return MakeWindow("STATIC", caption, SS_LEFT | SS_NOPREFIX, 0, parent, id);
    case ControlKind::kSlider:
      return MakeSlider(row, parent, id);
    case ControlKind::kChooser:
      // Owner-drawn: with nothing chosen it shows its caption (DrawComboItem).
      return MakeWindow(
          "COMBOBOX", {},
          WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0,
          parent, id);
    case ControlKind::kShape:
      return CreateRectangleShape(parent, id, row.colour.value_or(kClWhite));
    case ControlKind::kFontArrows:
      return MakeFontArrows(row, parent, id);
    case ControlKind::kListing:
      // The grid object makes the window itself; its handle is returned so that the listing sits
      // in the maps like the other controls. Code that uses grid_ needs this row to have been
      // made.
      grid_ = std::make_unique<ListingGrid>(parent, id, program_->ListingTable());
      grid_->SetColumnWidths(kDesignedColumnWidths);
      return grid_->Handle();
    case ControlKind::kTextBox:
      // Has no WS_TABSTOP, unlike the single-line edit boxes, so it is no stop for the Tab key in
      // dialog-style navigation.
      return MakeWindow("EDIT", caption, ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 0, parent,
                        id);
  }
  return nullptr;
}

void TForm1::BuildControls() {
  for (const ControlDesign& row : WindowDesign()) {
    // A parent is looked up among the controls made so far, so its row must stand before those of
    // its children; otherwise the lookup gives null and a child window cannot be made.
    const HWND parent = row.parent.empty() ? window_ : Control(row.parent);
    const HWND control = MakeControl(row, parent);
    controls_.emplace(row.name, control);
    // Keeps a pointer to the row, not a copy, so the design table must live as long as the map is
    // used.
    designs_.emplace(control, &row);
    if (const std::string hint(merrowin::HintOf(row.name)); !hint.empty())
      hints_->Add(control, hint.c_str());
    if (!row.enabled) EnableWindow(control, FALSE);
    // Shows the control without activating it, after it has been disabled where the design says
    // so.
    if (row.shown) ShowWindow(control, SW_SHOWNA);
  }
  // Must come before the rest: the steps below use Memo1, UpDown1 and Edit2, and AnnotateControls
  // chooses the values by comparing handles with these members.
  BindControls();

  // The colour rules read the own call and the thresholds as they are when a cell is drawn.
  grid_->SetColourRule([this](const Listing& listing, int column, int row) {
    return HighlightCell(listing, column, row, program_->Highlighting());
  });
  // The text is queued before the message is posted, so the handler finds it there.
  grid_->SetErrorSink([this](const std::string& text) {
    // Told after the drawing pass, not from inside it.
    pending_errors_.push_back(text);
    PostMessageA(window_, kDeferredError, 0, 0);
  });
  SetWindowTextBytes(Memo1, PlaceholderText());

  // Takes an id beyond those of the design: with 36 controls numbered 100 to 135, this is 100 + 36
  // + 1 = 137.
  announcer_ = std::make_unique<Announcer>(
      window_, kFirstControlId + static_cast<int>(controls_.size()) + 1);
  AnnotateControls();

  AddUpDownKeys(UpDown1, [this](bool up) { UpDown1Click(up); });
  SetListKey(Edit2, [this](char key) { Edit2KeyPress(key); });
}

void TForm1::BindControls() {
  // Every control of the design has its member, in the order of the design.
  static constexpr std::pair<std::string_view, HWND TForm1::*> kMembers[] = {
      {"Edit1", &TForm1::Edit1},           {"CheckBox2", &TForm1::CheckBox2},
      {"CheckBox5", &TForm1::CheckBox5},   {"Label2", &TForm1::Label2},
      {"Label3", &TForm1::Label3},         {"Edit2", &TForm1::Edit2},
      {"CheckBox3", &TForm1::CheckBox3},   {"Label6", &TForm1::Label6},
      {"Label7", &TForm1::Label7},         {"Shape2", &TForm1::Shape2},
      {"Edit3", &TForm1::Edit3},           {"CheckBox1", &TForm1::CheckBox1},
      {"Shape1", &TForm1::Shape1},         {"Edit4", &TForm1::Edit4},
      {"Edit5", &TForm1::Edit5},           {"Button4", &TForm1::Button4},
      {"ComboBox1", &TForm1::ComboBox1},   {"Edit6", &TForm1::Edit6},
      {"ScrollBar2", &TForm1::ScrollBar2}, {"ScrollBar1", &TForm1::ScrollBar1},
      {"Button2", &TForm1::Button2},       {"Button1", &TForm1::Button1},
      {"UpDown1", &TForm1::UpDown1},       {"Label1", &TForm1::Label1},
      {"CheckBox10", &TForm1::CheckBox10}, {"CheckBox11", &TForm1::CheckBox11},
      {"CheckBox12", &TForm1::CheckBox12}, {"CheckBox13", &TForm1::CheckBox13},
      {"CheckBox14", &TForm1::CheckBox14}, {"CheckBox15", &TForm1::CheckBox15},
      {"CheckBox9", &TForm1::CheckBox9},   {"CheckBox6", &TForm1::CheckBox6},
      {"CheckBox7", &TForm1::CheckBox7},   {"CheckBox8", &TForm1::CheckBox8},
      {"NiceGrid1", &TForm1::NiceGrid1},   {"Memo1", &TForm1::Memo1},
  };
  // The table and the design must agree in number, names and order. A control added to only one of
  // them stops the program here with a logic_error, rather than leaving a member null or bound to
  // the wrong window.
  const std::span<const ControlDesign> design = WindowDesign();
  if (design.size() != std::size(kMembers)) {
    throw std::logic_error("The window has another number of controls than its design");
  }
  for (std::size_t i = 0; i < design.size(); ++i) {
    const auto& [name, member] = kMembers[i];
    if (design[i].name != name) {
      throw std::logic_error("The window's member " + std::string(name) + " is out of step with " +
                             std::string(design[i].name));
    }
    // Writes through the pointer to member, so one loop fills all the handles.
    this->*member = Control(name);
  }
}

// The keyboard visits the controls in the order of the window's children.
void TForm1::BuildTabOrder() {
  // Each control is put directly behind the one before it in the window order, starting at the
  // top, so a list A, B, C is visited in that order.
  HWND previous = HWND_TOP;
  for (const std::string_view name : TabOrder()) {
    const HWND control = Control(name);
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
}

void TForm1::ApplyFonts() {
  // WM_SETFONT does not hand over ownership: these members keep the fonts alive, and the loop must
  // give each control the new font because Reset gives up the old one.
  font_.Reset(MakeFont(kWindowFontName, kDesignedWindowFontSize, dpi_));
  bold_font_.Reset(MakeFont(kWindowFontName, kDesignedWindowFontSize, dpi_, true));
  for (const auto& [control, row] : designs_) {
    // The listing gets no font message; it is told the scaling through SetDpi instead.
    if (row->kind == ControlKind::kListing) continue;
    const HFONT font = row->bold ? bold_font_.get() : font_.get();
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  grid_->SetDpi(dpi_);
}

// Fits the label to its present text in its present font and leaves the top left corner where it
// is, so it has to be called again after either changes.
void TForm1::SizeLabel(HWND label) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
  const SIZE extent = TextExtent(label, font, WindowText(label));
  SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

Place TForm1::DesignedPlaceOf(HWND control) const {
  // Throws std::out_of_range for a window that is not a control of the design.
  const DesignedPlace& place = designs_.at(control)->place;
  return {place.left, place.top, place.width, place.height};
}

void TForm1::Layout() {
  for (const auto& [control, row] : designs_) {
    const Place place = Scale(DesignedPlaceOf(control), dpi_);
    // For a combo box, the height given to SetWindowPos includes the dropped list; the closed part
    // is set further down through its item height.
    const int height =
        row->kind == ControlKind::kChooser ? ScaleToWindow(kComboDropHeight) : place.height;
    SetWindowPos(control, nullptr, place.left, place.top, place.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Replaces the designed size just set, so a label's width and height in the design do not
    // last.
    if (row->kind == ControlKind::kLabel) SizeLabel(control);
  }
  // The closed combo box is as high as designed, whatever its frame takes.
  const int designed_height = ScaleToWindow(DesignedPlaceOf(ComboBox1).height);
  // Index -1 means the closed field. Its height is first set 6 below the design, then the window
  // is measured and the difference taken off: for a designed 21 the field starts at 15, and if the
  // window measures 23, the field becomes 13.
  SendMessageA(ComboBox1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), designed_height - 6);
  RECT combo{};
  GetWindowRect(ComboBox1, &combo);
  const int extra = (combo.bottom - combo.top) - designed_height;
  if (extra != 0) {
    const auto field =
        static_cast<int>(SendMessageA(ComboBox1, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SendMessageA(ComboBox1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field - extra);
  }
  // In a fixed owner-drawn box all list items have one height, so setting it for index 0 covers
  // them all.
  SendMessageA(ComboBox1, CB_SETITEMHEIGHT, 0, ScaleToWindow(kComboItemHeight));
  // Runs last, when every control already has its designed place at the current scaling.
  FormResize();
}

// Gives null for an unknown name, which during BuildControls includes controls not made yet.
HWND TForm1::Control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

}  // namespace merrowin
