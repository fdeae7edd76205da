#include "win/workall.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>
#include <vector>

#include "acquisition/log_source.h"
#include "core/placement.h"
#include "win/capitals_edit.h"
#include "win/rectangle_shape.h"
#include "win/registry_store.h"
#include "win/up_down_keys.h"
#include "win/win32.h"

namespace merrowin {
namespace {

constexpr char kFormClass[] = "TForm1";
constexpr UINT_PTR kTimer1Id = 1;
constexpr UINT_PTR kFrameWaitId = 2;
constexpr int kFirstControlId = 100;
// An error of the colour rule, told after the drawing pass instead of inside it.
constexpr UINT kDeferredError = WM_APP + 1;
// The window was shown, minimised, restored or activated: the program is told once the message
// that did it is over. A start-up run inside a restore moves the window before the window manager
// has put it back, and the window manager's place wins.
constexpr UINT kReportState = WM_APP + 2;

// The combo box's list when it drops down, at 96 dots per inch.
constexpr int kComboDropHeight = 200;
constexpr int kComboItemHeight = 13;

const Place kDesignBounds{kDesignedBounds.left, kDesignedBounds.top, kDesignedBounds.width,
                          kDesignedBounds.height};

}  // namespace

TForm1::TForm1() : TForm1(std::make_unique<RegistryStore>()) {}

TForm1::TForm1(std::unique_ptr<SettingsStore> store)
    : store_(std::move(store)), program_(std::make_unique<Program>(*this, *store_)) {
  RegisterWindowClass(kFormClass, &TForm1::WindowProc, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
                      0, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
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
  SetWindowPos(window_, nullptr, 0, 0, ScaleToWindow(kDesignBounds.width),
               ScaleToWindow(kDesignBounds.height), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

TForm1::~TForm1() {
  on_destroyed_ = nullptr;
  errors_.CloseAll();
  if (window_ != nullptr) DestroyWindow(window_);
}

// ---- Controls ----

HWND TForm1::Make(const char* name, const char* class_name, const char* text, DWORD style,
                  DWORD ex_style, const Place& place) {
  const int id = kFirstControlId + static_cast<int>(controls_.size());
  HWND control = CreateWindowExA(ex_style, class_name, text, WS_CHILD | style, 0, 0, 0, 0, window_,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  controls_.emplace(name, control);
  places_.emplace(control, place);
  if (const std::string hint(HintOf(name)); !hint.empty()) hints_->Add(control, hint.c_str());
  return control;
}

HWND TForm1::MakeEdit(const char* name, const char* text, const Place& place) {
  return Make(name, "EDIT", text, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
              place);
}

HWND TForm1::MakeCheckBox(const char* name, const char* caption, const Place& place, bool ticked) {
  HWND box = Make(name, "BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, place);
  SendMessageA(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
  return box;
}

HWND TForm1::MakeButton(const char* name, const char* caption, const Place& place) {
  return Make(name, "BUTTON", caption, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, place);
}

// Labels size themselves to their text from the designed top-left corner.
HWND TForm1::MakeLabel(const char* name, const char* caption, POINT corner, HFONT font) {
  HWND label = Make(name, "STATIC", caption, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0,
                    {corner.x, corner.y, 0, 0});
  if (font != nullptr) SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return label;
}

HWND TForm1::MakeSlider(const char* name, const Place& place, SliderRange range, int position) {
  HWND slider = Make(name, "SCROLLBAR", nullptr, WS_VISIBLE | WS_TABSTOP | SBS_HORZ, 0, place);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = range.minimum;
  info.nMax = range.maximum;
  info.nPage = 0;
  info.nPos = position;
  SetScrollInfo(slider, SB_CTL, &info, TRUE);
  return slider;
}

void TForm1::BuildControls() {
  font_.Reset(MakeFont("MS Sans Serif", 8, dpi_));
  bold_font_.Reset(MakeFont("MS Sans Serif", 8, dpi_, true));

  // Top rows: own call, CQ, search list.
  Edit1 = MakeEdit("Edit1", "ZL1", {8, 0, 57, 21});
  CheckBox2 = MakeCheckBox("CheckBox2", "Active", {24, 19, 57, 17}, false);
  CheckBox5 = MakeCheckBox("CheckBox5", "CQ", {72, 0, 33, 17}, false);
  Label2 = MakeLabel("Label2", "Search List:", {112, 0}, nullptr);
  Label3 = MakeLabel("Label3",
                     "( Comma separated search terms : prefix, whole call, tone freq, grid, ...)",
                     {184, 0}, nullptr);
  Edit2 = MakeEdit("Edit2", "*", {112, 16, 465, 21});
  CheckBox3 = MakeCheckBox("CheckBox3", "Active", {592, 16, 49, 17}, false);
  Label6 = MakeLabel("Label6", "..", {600, 0}, nullptr);
  Label7 = MakeLabel("Label7", "...", {648, 0}, nullptr);
  ShowWindow(Label7, SW_HIDE);
  Shape2 = CreateRectangleShape(window_, kFirstControlId + static_cast<int>(controls_.size()),
                                kKnownCallsDesignedFill);
  controls_.emplace("Shape2", Shape2);
  places_.emplace(Shape2, Place{656, 16, 17, 17});
  Edit3 =
      Make("Edit3", "EDIT", "", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, {288, -8, 41, 21});

  // Second row: status, commands and thresholds.
  CheckBox1 = MakeCheckBox("CheckBox1", "Auto", {8, 40, 49, 17}, false);
  Shape1 =
      CreateRectangleShape(window_, kFirstControlId + static_cast<int>(controls_.size()), kClWhite);
  controls_.emplace("Shape1", Shape1);
  places_.emplace(Shape1, Place{64, 40, 25, 17});
  ShowWindow(Shape1, SW_SHOWNA);
  hints_->Add(Shape1, std::string(HintOf("Shape1")).c_str());
  Edit4 = MakeEdit("Edit4", "..", {96, 40, 73, 21});
  Edit5 = MakeEdit("Edit5", "..", {184, 40, 57, 21});
  Button4 = MakeButton("Button4", "S", {244, 41, 17, 17});
  ComboBox1 = Make(
      "ComboBox1", "COMBOBOX", nullptr,
      WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS,
      0, {272, 40, 113, 21});
  Edit6 = MakeEdit("Edit6", "..", {392, 40, 33, 21});
  ScrollBar2 = MakeSlider("ScrollBar2", {432, 40, 65, 9}, kHighSliderRange, kHighThresholdDefault);
  ScrollBar1 = MakeSlider("ScrollBar1", {432, 52, 65, 9}, kLowSliderRange, kLowThresholdDefault);
  Button2 = MakeButton("Button2", "Reset Wild", {512, 40, 65, 17});
  Button1 = MakeButton("Button1", "Process", {584, 40, 65, 17});
  UpDown1 = Make("UpDown1", UPDOWN_CLASSA, nullptr, WS_VISIBLE | WS_TABSTOP | UDS_ARROWKEYS, 0,
                 {656, 40, 17, 25});
  // Up is the larger value; the position stays in the middle, every press is a click.
  SendMessageA(UpDown1, UDM_SETRANGE32, 0, 100);
  SendMessageA(UpDown1, UDM_SETPOS32, 0, 50);

  // Third row: the field selectors of the search list.
  Label1 = MakeLabel("Label1", "Search Fields ->", {8, 67}, nullptr);
  CheckBox10 = MakeCheckBox("CheckBox10", "DT", {92, 68, 49, 17}, false);
  CheckBox11 = MakeCheckBox("CheckBox11", "Frq", {160, 67, 33, 17}, false);
  CheckBox12 = MakeCheckBox("CheckBox12", "TR", {208, 67, 41, 17}, false);
  CheckBox13 = MakeCheckBox("CheckBox13", "Md", {248, 67, 41, 17}, false);
  CheckBox14 = MakeCheckBox("CheckBox14", "Lvl", {296, 67, 33, 17}, false);
  CheckBox15 = MakeCheckBox("CheckBox15", "D", {336, 67, 25, 17}, false);
  CheckBox9 = MakeCheckBox("CheckBox9", "AF", {370, 67, 49, 17}, true);
  CheckBox6 = MakeCheckBox("CheckBox6", "Call1", {432, 67, 41, 17}, true);
  CheckBox7 = MakeCheckBox("CheckBox7", "Call2", {512, 67, 49, 17}, true);
  CheckBox8 = MakeCheckBox("CheckBox8", "Grid/Rpt", {592, 67, 65, 17}, true);

  // The listing.
  grid_ = std::make_unique<ListingGrid>(
      window_, kFirstControlId + static_cast<int>(controls_.size()), program_->ListingTable());
  NiceGrid1 = grid_->Handle();
  controls_.emplace("NiceGrid1", NiceGrid1);
  places_.emplace(NiceGrid1, Place{8, 88, 665, 529});
  hints_->Add(NiceGrid1, std::string(HintOf("NiceGrid1")).c_str());
  grid_->SetColumnWidths(kDesignedColumnWidths);
  // The colour rules read the own call and the thresholds as they are when a cell is drawn.
  grid_->SetColourRule([this](const Listing& listing, int column, int row) {
    return HighlightCell(listing, column, row, program_->Highlighting());
  });
  grid_->SetErrorSink([this](const std::string& text) {
    // Told after the drawing pass, not from inside it.
    pending_errors_.push_back(text);
    PostMessageA(window_, kDeferredError, 0, 0);
  });
  ShowWindow(NiceGrid1, SW_SHOWNA);

  // The placeholder lines, in a box inside the grid that is never shown.
  std::string lines;
  for (const std::string& line : PlaceholderLines()) {
    if (!lines.empty()) lines += "\r\n";
    lines += line;
  }
  Memo1 = CreateWindowExA(0, "EDIT", lines.c_str(),
                          WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL | ES_AUTOVSCROLL, 0, 0, 0, 0,
                          NiceGrid1, nullptr, GetModuleHandleA(nullptr), nullptr);
  controls_.emplace("Memo1", Memo1);
  places_.emplace(Memo1, Place{320, 32, 321, 145});

  announcer_ = std::make_unique<Announcer>(
      window_, kFirstControlId + static_cast<int>(controls_.size()) + 1);
  AnnotateControls();

  AddUpDownKeys(UpDown1, [this](bool up) { UpDown1Click(up); });
  MakeCapitalsEdit(Edit1);
  MakeCapitalsEdit(Edit2, [this](char key) { Edit2KeyPress(key); });
}

// The keyboard visits the controls in the order of the window's children.
void TForm1::BuildTabOrder() {
  const std::array order = {Edit1,      Edit2,      ScrollBar1, Edit3,      Edit4,      Edit5,
                            Button1,    CheckBox1,  NiceGrid1,  Button2,    CheckBox2,  CheckBox3,
                            Button4,    UpDown1,    CheckBox5,  Edit6,      ScrollBar2, CheckBox6,
                            CheckBox7,  CheckBox8,  CheckBox9,  CheckBox10, CheckBox11, CheckBox12,
                            CheckBox13, CheckBox14, CheckBox15, ComboBox1};
  HWND previous = HWND_TOP;
  for (HWND control : order) {
    SetWindowPos(control, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = control;
  }
}

void TForm1::ApplyFonts() {
  font_.Reset(MakeFont("MS Sans Serif", 8, dpi_));
  bold_font_.Reset(MakeFont("MS Sans Serif", 8, dpi_, true));
  for (const auto& [name, control] : controls_) {
    if (control == NiceGrid1) continue;
    const HFONT font = control == Label6 ? bold_font_.get() : font_.get();
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  grid_->SetDpi(dpi_);
}

void TForm1::SizeLabel(HWND label) {
  const auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
  const SIZE extent = TextExtent(label, font, WindowText(label));
  SetWindowPos(label, nullptr, 0, 0, extent.cx, extent.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(label, nullptr, TRUE);
}

void TForm1::Layout() {
  for (const auto& [control, design] : places_) {
    const Place place = Scale(design, dpi_);
    const int height = control == ComboBox1 ? ScaleToWindow(kComboDropHeight) : place.height;
    SetWindowPos(control, nullptr, place.left, place.top, place.width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HWND label : {Label1, Label2, Label3, Label6, Label7}) SizeLabel(label);
  // The closed combo box is as high as designed, whatever its frame takes.
  SendMessageA(ComboBox1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1),
               ScaleToWindow(places_.at(ComboBox1).height) - 6);
  RECT combo{};
  GetWindowRect(ComboBox1, &combo);
  const int extra = (combo.bottom - combo.top) - ScaleToWindow(places_.at(ComboBox1).height);
  if (extra != 0) {
    const auto field =
        static_cast<int>(SendMessageA(ComboBox1, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    SendMessageA(ComboBox1, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field - extra);
  }
  SendMessageA(ComboBox1, CB_SETITEMHEIGHT, 0, ScaleToWindow(kComboItemHeight));
  FormResize();
}

HWND TForm1::Control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

// ---- What the window shows ----

std::string TForm1::Caption() const { return WindowText(window_); }

std::string TForm1::Text(HWND control) const { return WindowText(control); }

bool TForm1::Ticked(HWND box) const { return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// ---- ProgramWindow ----

void TForm1::SetCaption(const std::string& caption) { SetWindowTextBytes(window_, caption); }

void TForm1::SetActivity(Activity activity) {
  SetShapeFill(Shape1, ActivityColour(activity));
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
  ShowWindow(Shape2, SW_SHOWNA);
  ShowWindow(Label7, SW_SHOWNA);
}

// The program places and limits the window in pixels at 96 dots per inch; the window converts
// at its monitor's scaling, so the stored placement means the same at 100 % and at 200 %.
// While the window is minimised, its placement is where it comes back to when restored.
WindowBounds TForm1::Bounds() const {
  RECT outer{};
  if (IsIconic(window_)) {
    outer = RestoredRect(window_);
  } else {
    GetWindowRect(window_, &outer);
  }
  return ToDesignBounds(outer, dpi_);
}

void TForm1::SetBounds(const WindowBounds& outer) {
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

std::vector<WindowBounds> TForm1::ScreenAreas() const {
  // Each monitor's work area, with whether it is the primary one.
  using Monitors = std::vector<std::pair<bool, RECT>>;
  const auto add_monitor = [](HMONITOR monitor, HDC, RECT*, LPARAM found) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoA(monitor, &info)) {
      reinterpret_cast<Monitors*>(found)->emplace_back((info.dwFlags & MONITORINFOF_PRIMARY) != 0,
                                                       info.rcWork);
    }
    return TRUE;
  };
  Monitors monitors;
  EnumDisplayMonitors(nullptr, nullptr, add_monitor, reinterpret_cast<LPARAM>(&monitors));
  std::stable_partition(monitors.begin(), monitors.end(),
                        [](const auto& monitor) { return monitor.first; });
  std::vector<WindowBounds> areas;
  areas.reserve(monitors.size());
  for (const auto& [primary, work_area] : monitors)
    areas.push_back(ToDesignBounds(work_area, dpi_));
  return areas;
}

void TForm1::SetListingHeight(int height) {
  const Place design = Scale(places_.at(NiceGrid1), dpi_);
  SetWindowPos(NiceGrid1, nullptr, design.left, design.top, design.width, ScaleToWindow(height),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

std::array<HWND, 10> TForm1::Selectors() const {
  return {CheckBox10, CheckBox11, CheckBox12, CheckBox13, CheckBox14,
          CheckBox15, CheckBox9,  CheckBox6,  CheckBox7,  CheckBox8};
}

FilterChoices TForm1::ReadFilterChoices() const {
  FilterChoices choices;
  choices.own_call = WindowText(Edit1);
  choices.own_call_active = Ticked(CheckBox2);
  choices.search_list = WindowText(Edit2);
  choices.search_active = Ticked(CheckBox3);
  choices.cq_only = Ticked(CheckBox5);
  for (std::size_t k = 0; k < choices.selectors.size(); ++k) {
    choices.selectors[k] = Ticked(Selectors()[k]);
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

void TForm1::SetFilterChoices(const FilterChoices& choices) {
  SetText(Edit1, choices.own_call);
  SetTicked(CheckBox2, choices.own_call_active);
  SetText(Edit2, choices.search_list);
  SetTicked(CheckBox3, choices.search_active);
  SetTicked(CheckBox5, choices.cq_only);
  for (std::size_t k = 0; k < choices.selectors.size(); ++k) {
    SetTicked(Selectors()[k], choices.selectors[k]);
  }
}

bool TForm1::AutoTicked() const { return Ticked(CheckBox1); }

void TForm1::SetAutoTicked(bool ticked) { SetTicked(CheckBox1, ticked); }

int TForm1::SliderPosition(Threshold slider) const { return GetScrollPos(Slider(slider), SB_CTL); }

void TForm1::SetSliderPosition(Threshold slider, int position) {
  SetScrollPos(Slider(slider), SB_CTL, position, TRUE);
  ValueChanged(Slider(slider));
}

ConfigurationChoice TForm1::ChosenConfiguration() const {
  ConfigurationChoice chosen;
  chosen.index = static_cast<int>(SendMessageA(ComboBox1, CB_GETCURSEL, 0, 0));
  if (chosen.index < 0) return chosen;
  const auto length = SendMessageA(ComboBox1, CB_GETLBTEXTLEN, chosen.index, 0);
  if (length == CB_ERR) return chosen;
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
  SendMessageA(ComboBox1, CB_SETCURSEL, names.empty() ? static_cast<WPARAM>(-1) : 0, 0);
}

void TForm1::SelectConfiguration(int index) {
  SendMessageA(ComboBox1, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

int TForm1::ListingFontSize() const { return grid_->FontSize(); }

void TForm1::SetListingFontSize(int points) {
  grid_->SetFontSize(points);
  ValueChanged(UpDown1);
}

void TForm1::SetListingFontName(const std::string& name) { grid_->SetFontName(name); }

void TForm1::SetColumnWidths(const ColumnWidths& widths) { grid_->SetColumnWidths(widths); }

void TForm1::EndListingChange(const ListingEdits& /*edits*/) { grid_->ListingChanged(); }

void TForm1::StartTimer() {
  if (timer_running_) return;
  SetTimer(window_, kTimer1Id, kTimer1Interval, nullptr);
  timer_running_ = true;
}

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

// ---- Messages ----

LRESULT CALLBACK TForm1::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return RouteToOwner(window, message, wparam, lparam, &TForm1::window_, &TForm1::HandleMessage);
}

LRESULT TForm1::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
        break;
      }
      if (HIWORD(wparam) != 0 || IsIconic(window_)) break;
      PostMessageA(window_, kReportState, 0, 0);
      RestoreFocus();
      return 0;
    case WM_SETFOCUS:
      if (IsIconic(window_)) break;
      RestoreFocus();
      return 0;
    case WM_WINDOWPOSCHANGED:
      // Shown, minimised or restored, activated or not, as some desktops do.
      PostMessageA(window_, kReportState, 0, 0);
      break;
    case kReportState:
      ReportState();
      return 0;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED && grid_ != nullptr) FormResize();
      return 0;
    case WM_GETMINMAXINFO: {
      auto* limits = reinterpret_cast<MINMAXINFO*>(lparam);
      limits->ptMinTrackSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMaxTrackSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMaxSize.x = ScaleToWindow(kFixedWidth);
      limits->ptMinTrackSize.y = ScaleToWindow(kMinimumHeight);
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // The size limits hold for sizes the program sets, not only for dragging.
      auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
      if (!(position->flags & SWP_NOSIZE) && !IsIconic(window_)) {
        position->cx = ScaleToWindow(kFixedWidth);
        position->cy = std::max(position->cy, ScaleToWindow(kMinimumHeight));
      }
      break;
    }
    case WM_DPICHANGED: {
      dpi_ = HIWORD(wparam);
      ApplyFonts();
      Layout();
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_COMMAND:
      if (lparam != 0) Command(reinterpret_cast<HWND>(lparam), HIWORD(wparam));
      return 0;
    case WM_HSCROLL:
      if (lparam != 0) {
        SliderScroll(reinterpret_cast<HWND>(lparam), LOWORD(wparam));
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lparam);
      if (header->hwndFrom == UpDown1 && header->code == UDN_DELTAPOS) {
        const int delta = reinterpret_cast<const NMUPDOWN*>(lparam)->iDelta;
        if (delta != 0) UpDown1Click(delta > 0);
        return TRUE;  // the position stays where it is
      }
      break;
    }
    case WM_TIMER:
      if (wparam == kTimer1Id) Timer1Timer();
      if (wparam == kFrameWaitId) {
        KillTimer(window_, kFrameWaitId);
        program_->FrameWaitOver();
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wparam);
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      if (reinterpret_cast<HWND>(lparam) == Label6) SetTextColor(dc, kClRed);
      return reinterpret_cast<LRESULT>(face_brush_.get());
    }
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lparam);
      if (item->CtlType != ODT_COMBOBOX) break;
      item->itemHeight = static_cast<UINT>(ScaleToWindow(kComboItemHeight));
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
      if (item->hwndItem != ComboBox1) break;
      DrawComboItem(*item);
      return TRUE;
    }
    case WM_MOUSEWHEEL: {
      // A wheel turned over the grid while another control has the keyboard.
      POINT point{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
      RECT grid{};
      GetWindowRect(NiceGrid1, &grid);
      if (PtInRect(&grid, point)) return SendMessageA(NiceGrid1, message, wparam, lparam);
      break;
    }
    case kDeferredError: {
      const std::vector<std::string> texts = std::move(pending_errors_);
      pending_errors_.clear();
      for (const std::string& text : texts) program_->ReportError(text);
      return 0;
    }
    case WM_CLOSE:
      closing_ = true;
      FormClose();
      DestroyWindow(window_);
      return 0;
    case WM_DESTROY:
      StopTimer();
      announcer_.reset();  // while its window is still there
      return 0;
    case WM_NCDESTROY:
      if (on_destroyed_) on_destroyed_();
      break;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

void TForm1::Command(HWND control, WORD notification) {
  if (notification == BN_CLICKED) {
    if (control == Button1) Button1Click();
    if (control == Button2) Button2Click();
    if (control == Button4) Button4Click();
    if (control == CheckBox5) CheckBox5Click();
  } else if (notification == CBN_SELCHANGE && control == ComboBox1) {
    ComboBox1Change();
  }
}

void TForm1::SliderScroll(HWND slider, int request) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  GetScrollInfo(slider, SB_CTL, &info);
  int position = info.nPos;
  switch (request) {
    case SB_LINELEFT:
    case SB_PAGELEFT:  // the page step is 1 too
      position -= 1;
      break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
      position += 1;
      break;
    case SB_LEFT:
      position = info.nMin;
      break;
    case SB_RIGHT:
      position = info.nMax;
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      position = info.nTrackPos;
      break;
    default:
      return;
  }
  position = std::clamp(position, info.nMin, info.nMax);
  if (position == info.nPos) return;
  SetScrollPos(slider, SB_CTL, position, TRUE);
  ValueChanged(slider);
  if (slider == ScrollBar1) ScrollBar1Change();
  if (slider == ScrollBar2) ScrollBar2Change();
}

void TForm1::DrawComboItem(const DRAWITEMSTRUCT& item) {
  // With no entry chosen the box shows its designed text.
  std::string text = "...";
  if (item.itemID != static_cast<UINT>(-1)) {
    const auto length = SendMessageA(ComboBox1, CB_GETLBTEXTLEN, item.itemID, 0);
    text.assign(length == CB_ERR ? 0 : static_cast<std::size_t>(length) + 1, '\0');
    if (!text.empty()) {
      SendMessageA(ComboBox1, CB_GETLBTEXT, item.itemID, reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<std::size_t>(length));
    }
  }
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  SetDCBrushColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  FillRect(item.hDC, &item.rcItem, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  RECT area = item.rcItem;
  area.left += ScaleToWindow(2);
  DrawTextA(item.hDC, text.c_str(), static_cast<int>(text.size()), &area,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) != 0) DrawFocusRect(item.hDC, &item.rcItem);
}

// ---- Handlers ----

void TForm1::RememberFocus() {
  HWND focus = GetFocus();
  if (focus != nullptr && IsChild(window_, focus)) focused_ = focus;
}

// To the control that had it, or to Edit1 the first time, as a dialog box does.
void TForm1::RestoreFocus() {
  const bool usable = focused_ != nullptr && IsWindow(focused_) && IsWindowVisible(focused_) &&
                      IsWindowEnabled(focused_);
  SetFocus(usable ? focused_ : Edit1);
}

// What has happened to the window, for the program to decide when it starts up. The system
// frames a window when it creates it.
void TForm1::ReportState() {
  program_->WindowFramed();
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
