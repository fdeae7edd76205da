// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/workall.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/placement.h"
#include "win/rectangle_shape.h"
#include "win/registry_store.h"
#include "win/win32.h"

namespace merrowin {
namespace {

// Connects the program core to the native controls in both directions. The handlers at the end
// pass events on to the Program, which works back on the window through the ProgramWindow
// overrides; these read the controls on demand or set them. Bounds, screen areas and the listing
// height cross this border in pixels at 96 dots per inch and are converted with dpi_. The
// constructor's order matters: the window comes first, its dpi next, then the controls, and last
// the fonts, the layout and the scaled size.
constexpr char kFormClass[] = "TForm1";

// The designed bounds as a Place, in pixels at 96 dots per inch.
const Place kDesignBounds{kDesignedBounds.left, kDesignedBounds.top, kDesignedBounds.width,
                          kDesignedBounds.height};

}  // namespace

TForm1::TForm1() : TForm1(std::make_unique<RegistryStore>()) {}

// Members are initialised in the order the class declares them, store_ before program_, so *store_
// is ready for the Program and is destroyed after it. The Program receives *this while no window
// exists yet.
TForm1::TForm1(std::unique_ptr<SettingsStore> store)
    : store_(std::move(store)), program_(std::make_unique<Program>(*this, *store_)) {
  // A class background may be a system colour index plus one in place of a brush; the one keeps
  // index 0 apart from a null brush.
  RegisterWindowClass(kFormClass, &TForm1::WindowProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                      0, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
  // `this` reaches the window procedure as lpCreateParams with WM_NCCREATE. The size is still the
  // unscaled design size, because the dpi can be asked only once the window is on a monitor.
  window_ = CreateWindowExA(WS_EX_CONTROLPARENT, kFormClass, kDesignedCaption,
                            WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, kDesignBounds.left,
                            kDesignBounds.top, kDesignBounds.width, kDesignBounds.height, nullptr,
                            nullptr, GetModuleHandleA(nullptr), this);
  dpi_ = WindowDpi(window_);
  face_brush_.Reset(CreateSolidBrush(GetSysColor(COLOR_BTNFACE)));
  hints_ = std::make_unique<Hints>(window_);
  BuildControls();
  BuildTabOrder();
  ApplyFonts();
  Layout();
  // Now that dpi_ is known, the outer size is scaled and the position left alone: a design width
  // of 700 becomes 1050 at 144 dpi.
  SetWindowPos(window_, nullptr, 0, 0, ScaleToWindow(kDesignBounds.width),
               ScaleToWindow(kDesignBounds.height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The action is cleared first, so that destroying the window here cannot call back into an owner
// that is itself being torn down. DestroyWindow sends its messages before it returns, so it has to
// run here, while the members those messages may use still exist.
TForm1::~TForm1() {
  on_destroyed_ = nullptr;
  errors_.CloseAll();
  if (window_ != nullptr) DestroyWindow(window_);
}

// ---- What the window shows ----

std::string TForm1::Caption() const { return WindowText(window_); }

std::string TForm1::Text(HWND control) const { return WindowText(control); }

bool TForm1::Ticked(HWND box) const { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// ---- ProgramWindow ----

void TForm1::SetCaption(const std::string& caption) { SetWindowTextBytes(window_, caption); }

void TForm1::SetActivity(Activity activity) {
  SetShapeFill(Shape1, ActivityColour(activity));
  // The fill is set on every call, but a change of value is reported only when the activity really
  // differs.
  if (activity == activity_) return;
  activity_ = activity;
  ValueChanged(Shape1);
}

void TForm1::SetLogLineCount(std::uint64_t count) {
  SetWindowTextBytes(Edit4, std::to_string(count));
}

void TForm1::SetDepth(int percent) { SetWindowTextBytes(Edit3, std::to_string(percent)); }

void TForm1::SetCheckCount(std::uint64_t count) {
  SetWindowTextBytes(Edit5, std::to_string(count));
}

void TForm1::SetSecond(int second) {
  char text[8];
  // Padded to two digits: 7 shows as 07.
  std::snprintf(text, sizeof text, "%02d", second);
  SetWindowTextBytes(Label6, text);
  SizeLabel(Label6);
}

void TForm1::ShowThreshold(int decibels) { SetWindowTextBytes(Edit6, std::to_string(decibels)); }

void TForm1::ShowKnownCalls(std::size_t count) {
  known_calls_ = count;
  ValueChanged(Shape2);
  SetShapeFill(Shape2, kKnownCallsFill);
  SetWindowTextBytes(Label7, std::to_string(count));
  SizeLabel(Label7);
  // SW_SHOWNA shows the control without activating it, so an update does not disturb the
  // operator's work.
  ShowWindow(Shape2, SW_SHOWNA);
  ShowWindow(Label7, SW_SHOWNA);
}

// The program places and limits the window in pixels at 96 dots per inch; the window converts
// at its monitor's scaling, so the stored placement means the same at 100 % and at 200 %.
// While the window is minimised, its placement is where it comes back to when restored.
WindowBounds TForm1::Bounds() const {
  RECT outer{};
  // GetWindowRect gives a minimised window's parked position, not a place worth storing, so the
  // normal placement is taken instead.
  if (IsIconic(window_)) {
    outer = RestoredRect(window_);
  } else {
    GetWindowRect(window_, &outer);
  }
  return ToDesignBounds(outer, dpi_);
}

void TForm1::SetBounds(const WindowBounds& outer) {
  // At 144 dpi a left of 100 and a width of 700 become screen edges 150 and 1200.
  const RECT screen = ToScreenRect(outer, dpi_);
  if (IsIconic(window_)) {
    SetRestoredRect(window_, screen);
    FormResize();  // no WM_SIZE comes for a minimised window
    return;
  }
  // WM_SIZE follows, and with it the resize handler.
  SetWindowPos(window_, nullptr, screen.left, screen.top, screen.right - screen.left,
               screen.bottom - screen.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The work areas of the monitors, the primary one first. They are converted with this window's
// dpi, not each monitor's own, so that they compare directly with what Bounds returns.
std::vector<WindowBounds> TForm1::ScreenAreas() const {
  // Each monitor's work area, with whether it is the primary one.
  using Monitors = std::vector<std::pair<bool, RECT>>;
  // The lambda captures nothing, as only then does it convert to the plain callback the system
  // expects; the list travels through the LPARAM instead.
  const auto add_monitor = [](HMONITOR monitor, HDC, RECT*, LPARAM found) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    // A monitor that cannot be queried is left out, and the enumeration goes on.
    if (GetMonitorInfoA(monitor, &info)) {
      reinterpret_cast<Monitors*>(found)->emplace_back((info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                                                       info.rcWork);
    }
    return TRUE;
  };
  Monitors monitors;
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
  // Stable, so the monitors after the primary one keep the order in which the system listed them.
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const auto& monitor) { return monitor.first; });
  std::vector<WindowBounds> areas;
  areas.reserve(monitors.size());
  for (const auto& [primary, work_area] : monitors)
    areas.push_back(ToDesignBounds(work_area, dpi_));
  return areas;
}

void TForm1::SetListingHeight(int height) {
  // Position and width come from the design each time; only the height is the caller's, in pixels
  // at 96 dots per inch.
  const Place design = Scale(DesignedPlaceOf(NiceGrid1), dpi_);
  SetWindowPos(NiceGrid1, nullptr, design.left, design.top, design.width, ScaleToWindow(height),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

HWND TForm1::Selector(const FieldSelector& selector) const { return Control(selector.control); }

FilterChoices TForm1::ReadFilterChoices() const {
  FilterChoices choices;
  choices.own_call = WindowText(Edit1);
  choices.own_call_active = Ticked(CheckBox2);
  choices.search_list = WindowText(Edit2);
  choices.search_active = Ticked(CheckBox3);
  choices.cq_only = Ticked(CheckBox5);
  // ChoiceOf gives access to the field of `choices` that belongs to the selector. SetFilterChoices
  // walks the same table, so both directions cover the same boxes.
  for (const FieldSelector& selector : FieldSelectors()) {
    ChoiceOf(choices, selector) = Ticked(Selector(selector));
  }
  return choices;
}

std::string TForm1::OwnCall() const { return WindowText(Edit1); }

namespace {

// Sets what a control shows without a notification that would run a handler.
void SetTicked(HWND box, bool ticked) {
  SendMessageA(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SetText(HWND edit, const std::string& text) {
  if (WindowText(edit) != text) SetWindowTextBytes(edit, text);
}

}  // namespace

// BM_SETCHECK sends no BN_CLICKED, so loading the choices does not act like the operator clicking
// the boxes.
void TForm1::SetFilterChoices(const FilterChoices& choices) {
  SetText(Edit1, choices.own_call);
  SetTicked(CheckBox2, choices.own_call_active);
  SetText(Edit2, choices.search_list);
  SetTicked(CheckBox3, choices.search_active);
  SetTicked(CheckBox5, choices.cq_only);
  for (const FieldSelector& selector : FieldSelectors()) {
    SetTicked(Selector(selector), ChoiceOf(choices, selector));
  }
}

bool TForm1::AutoTicked() const { return Ticked(CheckBox1); }

void TForm1::SetAutoTicked(bool ticked) { SetTicked(CheckBox1, ticked); }

int TForm1::SliderPosition(Threshold slider) const { return GetScrollPos(Slider(slider), SB_CTL); }

void TForm1::SetSliderPosition(Threshold slider, int position) {
  // The system limits the position to the bar's range and sends no scroll message, so setting it
  // from the program does not come back as a slider move.
  SetScrollPos(Slider(slider), SB_CTL, position, TRUE);
  ValueChanged(Slider(slider));
}

ConfigurationChoice TForm1::ChosenConfiguration() const {
  ConfigurationChoice chosen;
  chosen.index = static_cast<int>(SendMessageA(ComboBox1, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers -1 when nothing is selected; the name then stays as a new
  // ConfigurationChoice has it.
  if (chosen.index < 0) return chosen;
  const auto length = SendMessageA(ComboBox1, CB_GETLBTEXTLEN, chosen.index, 0);
  if (length == CB_ERR) return chosen;
  // CB_GETLBTEXTLEN leaves out the terminating null, but CB_GETLBTEXT writes it. A name of 4 bytes
  // therefore needs 5 here and is cut back to 4 below.
  chosen.name.assign(static_cast<std::size_t>(length) + 1, '\0');
  SendMessageA(ComboBox1, CB_GETLBTEXT, chosen.index, reinterpret_cast<LPARAM>(chosen.name.data()));
  chosen.name.resize(static_cast<std::size_t>(length));
  return chosen;
}

void TForm1::SetConfigurationNames(const std::vector<std::string>& names) {
  SendMessageA(ComboBox1, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : names) {
    SendMessageA(ComboBox1, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  // Selects the first name; with an empty list, -1 leaves the box without a selection.
  // CB_SETCURSEL sends no CBN_SELCHANGE, so filling the list does not count as a choice by the
  // operator.
  SendMessageA(ComboBox1, CB_SETCURSEL, names.empty() ? static_cast<WPARAM>(-1) : 0, 0);
}

void TForm1::SelectConfiguration(int index) {
  SendMessageA(ComboBox1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TForm1::ListingFontSize() const { return grid_->FontSize(); }

void TForm1::SetListingFontSize(int points) {
  grid_->SetFontSize(points);
  // The arrows' own position is kept in step with the size just given to the grid.
  SendMessageA(UpDown1, UDM_SETPOS32, 0, points);
  ValueChanged(UpDown1);
}

void TForm1::SetListingFontName(const std::string& name) { grid_->SetFontName(name); }

void TForm1::SetColumnWidths(const ColumnWidths& widths) { grid_->SetColumnWidths(widths); }

void TForm1::EndListingChange(const Listing& /*before*/, const ListingEdits& /*edits*/) {
  // The grid is told once for the whole change; neither the earlier listing nor the single edits
  // are used.
  grid_->ListingChanged();
}

void TForm1::StartTimer() {
  // Setting a running timer again would restart its interval, so repeated calls could keep putting
  // off the next tick.
  if (timer_running_) return;
  SetTimer(window_, kTimer1Id, kTimer1Interval, nullptr);
  timer_running_ = true;
}

// Unlike StartTimer this has no guard: calling it during a wait starts the full wait again.
void TForm1::StartFrameWait() { SetTimer(window_, kFrameWaitId, kFrameWaitMilliseconds, nullptr); }

void TForm1::StopTimer() {
  if (!timer_running_) return;
  KillTimer(window_, kTimer1Id);
  timer_running_ = false;
}

bool TForm1::ErrorBoxOpen(const std::string& text) const { return errors_.IsOpen(text); }

void TForm1::OpenErrorBox(const std::string& title, const std::string& text) {
  // A box of the shutdown has no owner: it stays when the window is gone.
  errors_.Open(title, text, closing_ ? nullptr : window_);
}

// ---- Handlers ----

// What has happened to the window, for the program to decide when it starts up. The system
// frames a window when it creates it.
void TForm1::ReportState() {
  program_->WindowFramed();
  // A window still hidden reports only its frame. A visible one tells whether it is minimised or
  // restored before WindowShown, so the program knows the state by the time it hears that the
  // window is shown.
  if (!IsWindowVisible(window_)) return;
  if (IsIconic(window_)) {
    program_->WindowMinimised();
  } else {
    program_->WindowRestored();
  }
  program_->WindowShown();
}

void TForm1::FormClose() { program_->Close(); }

void TForm1::FormResize() { program_->WindowResized(); }

// The position is read back from the control, so the program gets the value the bar really holds
// after the system has limited it to the range.
void TForm1::ScrollBar1Change() {
  program_->SliderMoved(Threshold::kLow, SliderPosition(Threshold::kLow));
}

void TForm1::ScrollBar2Change() {
  program_->SliderMoved(Threshold::kHigh, SliderPosition(Threshold::kHigh));
}

void TForm1::UpDown1Click(bool up) {
  program_->StepFontSize(up ? FontStep::kLarger : FontStep::kSmaller);
}

void TForm1::CheckBox5Click() { program_->CqBoxClicked(); }

// Runs before the key reaches Edit2, so a rebuild uses the list without the new comma.
void TForm1::Edit2KeyPress(char key) { program_->SearchListKey(key); }

void TForm1::Button1Click() { program_->Process(); }

void TForm1::Button2Click() { program_->ResetWild(); }

void TForm1::Button4Click() { program_->TakeSnapshot(); }

void TForm1::ComboBox1Change() { program_->ConfigurationChosen(); }

void TForm1::Timer1Timer() { program_->Tick(); }

}  // namespace merrowin
