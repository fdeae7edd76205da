// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/program.h"
#include "core/program_window.h"
#include "core/settings_store.h"
#include "core/window_design.h"
#include "win/announcer.h"
#include "win/error_box.h"
#include "win/hints.h"
#include "win/listing_grid.h"
#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {

// The main window Form1 in Win32: the filter controls, the status fields, the commands and
// NiceGrid1 as native controls at their designed places (scaled with the monitor's dots per
// inch), mapped onto the program core. Each handler passes its event to the Program; the window
// itself keeps no rule of the program. Controls keep the designer's names; Control("Edit1")
// finds one.
class TForm1 : public ProgramWindow {
 public:
  static constexpr UINT kTimer1Interval = 1000;

  // Creates the window in its design state, not yet shown, keeping its settings in `store`
  // (by default the registry's HKEY_CURRENT_USER\Software\TARVEK).
  TForm1();
  explicit TForm1(std::unique_ptr<SettingsStore> store);
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1() override;

  HWND Handle() const { return window_; }
  ErrorBoxes& Errors() { return errors_; }
  // The live region that speaks the announcements.
  HWND Announcements() const { return announcer_ != nullptr ? announcer_->Handle() : nullptr; }
  // Called once the window has been destroyed (the program entry ends its loop then).
  void OnDestroyed(std::function<void()> action) { on_destroyed_ = std::move(action); }

  // The control of that designed name; null for a name the window does not have.
  HWND Control(std::string_view name) const;
  // The hint a control shows, as the tooltip window holds it.
  std::string HintOf(HWND control) const { return hints_->HintOf(control); }
  std::string Caption() const;
  std::string Text(HWND control) const;
  bool Ticked(HWND box) const;
  bool TimerRunning() const { return timer_running_; }
  ListingGrid& Grid() { return *grid_; }

  // What the program holds, for those who look at the window from outside.
  const Workspace& State() const { return program_->State(); }
  const Listing& ListingTable() const { return program_->ListingTable(); }
  HighlightSettings Highlighting() const { return program_->Highlighting(); }
  int LowThreshold() const { return program_->LowThreshold(); }
  int HighThreshold() const { return program_->HighThreshold(); }
  // One tick of Timer1 at `second` of the current minute (Timer1Timer takes the clock's).
  void TickAt(int second) { program_->TickAt(second); }

  // ProgramWindow.
  void SetCaption(const std::string& caption) override;
  void SetActivity(Activity activity) override;
  void SetLogLineCount(std::uint64_t count) override;
  void SetDepth(int percent) override;
  void SetCheckCount(std::uint64_t count) override;
  void SetSecond(int second) override;
  void ShowThreshold(int decibels) override;
  void ShowKnownCalls(std::size_t count) override;
  WindowBounds Bounds() const override;
  void SetBounds(const WindowBounds& outer) override;
  std::vector<WindowBounds> ScreenAreas() const override;
  void SetListingHeight(int height) override;
  FilterChoices ReadFilterChoices() const override;
  std::string OwnCall() const override;
  void SetFilterChoices(const FilterChoices& choices) override;
  bool AutoTicked() const override;
  void SetAutoTicked(bool ticked) override;
  int SliderPosition(Threshold slider) const override;
  void SetSliderPosition(Threshold slider, int position) override;
  ConfigurationChoice ChosenConfiguration() const override;
  void SetConfigurationNames(const std::vector<std::string>& names) override;
  void SelectConfiguration(int index) override;
  int ListingFontSize() const override;
  void SetListingFontSize(int points) override;
  void SetListingFontName(const std::string& name) override;
  void SetColumnWidths(const ColumnWidths& widths) override;
  void BeginListingChange() override {}
  void EndListingChange(const Listing& before, const ListingEdits& edits) override;
  void StartTimer() override;
  void StopTimer() override;
  void StartFrameWait() override;
  ListingCursor ListingCurrentCell() const override;
  void SetListingCurrentCell(int row, int column, bool tell) override;
  void ShowListingTop(int row) override;
  void Announce(const std::string& text) override;
  bool ErrorBoxOpen(const std::string& text) const override;
  void OpenErrorBox(const std::string& title, const std::string& text) override;

 private:
  static constexpr UINT_PTR kTimer1Id = 1;
  static constexpr UINT_PTR kFrameWaitId = 2;
  // An error of the colour rule, told after the drawing pass instead of inside it.
  static constexpr UINT kDeferredError = WM_APP + 1;
  // The window was shown, minimised, restored or activated: the program is told once the message
  // that did it is over. A start-up run inside a restore moves the window before the window
  // manager has put it back, and the window manager's place wins.
  static constexpr UINT kReportState = WM_APP + 2;
  // A row of the combo box's list, at 96 dots per inch.
  static constexpr int kComboItemHeight = 13;

  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  // The controls, one for each row of the window design, each showing the hint that the
  // program's table of accessible texts gives it; BindControls finds them by name.
  void BuildControls();
  HWND MakeControl(const ControlDesign& row, HWND parent);
  void BindControls();
  void BuildTabOrder();
  Place DesignedPlaceOf(HWND control) const;
  // Names, descriptions, roles and values for assistive technology, from the same table.
  void AnnotateControls();
  std::function<std::string()> ValueOf(HWND control);
  void ValueChanged(HWND control) const;
  void Layout();
  void ApplyFonts();
  void SizeLabel(HWND label);
  void DrawComboItem(const DRAWITEMSTRUCT& item);
  int ScaleToWindow(int pixels) const { return Scale(pixels, dpi_); }
  HWND Slider(Threshold slider) const {
    return slider == Threshold::kLow ? ScrollBar1 : ScrollBar2;
  }
  HWND Selector(const FieldSelector& selector) const;

  void Command(HWND control, WORD notification);
  // The operator's move of a slider: it stays within its range, and its handler runs only
  // when the position changes.
  void SliderScroll(HWND slider, int request);

  // The keyboard focus: kept when the window is deactivated, given back when it is activated.
  void RememberFocus();
  void RestoreFocus();

  // Handlers.
  void ReportState();
  void FormClose();
  void FormResize();
  void ScrollBar1Change();
  void ScrollBar2Change();
  void UpDown1Click(bool up);
  void CheckBox5Click();
  void Edit2KeyPress(char key);
  void Button1Click();
  void Button2Click();
  void Button4Click();
  void ComboBox1Change();
  void Timer1Timer();

  HWND window_ = nullptr;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  std::unique_ptr<SettingsStore> store_;
  std::unique_ptr<Program> program_;
  ErrorBoxes errors_;
  std::function<void()> on_destroyed_;
  std::unique_ptr<Hints> hints_;
  std::unique_ptr<ListingGrid> grid_;
  std::map<std::string, HWND, std::less<>> controls_;
  std::map<HWND, const ControlDesign*> designs_;  // each control's row, for scaling and fonts
  GdiObject<HFONT> font_;
  GdiObject<HFONT> bold_font_;
  GdiObject<HBRUSH> face_brush_;
  std::vector<std::string> pending_errors_;  // errors of the drawing, told after it
  std::unique_ptr<Announcer> announcer_;
  Activity activity_ = Activity::kIdle;
  std::optional<std::size_t> known_calls_;
  HWND focused_ = nullptr;  // the control that had the focus when the window was deactivated
  bool closing_ = false;
  bool timer_running_ = false;

  HWND Edit1 = nullptr;
  HWND Edit2 = nullptr;
  HWND Edit3 = nullptr;
  HWND Edit4 = nullptr;
  HWND Edit5 = nullptr;
  HWND Edit6 = nullptr;
  HWND CheckBox1 = nullptr;
  HWND CheckBox2 = nullptr;
  HWND CheckBox3 = nullptr;
  HWND CheckBox5 = nullptr;
  HWND CheckBox6 = nullptr;
  HWND CheckBox7 = nullptr;
  HWND CheckBox8 = nullptr;
  HWND CheckBox9 = nullptr;
  HWND CheckBox10 = nullptr;
  HWND CheckBox11 = nullptr;
  HWND CheckBox12 = nullptr;
  HWND CheckBox13 = nullptr;
  HWND CheckBox14 = nullptr;
  HWND CheckBox15 = nullptr;
  HWND Label1 = nullptr;
  HWND Label2 = nullptr;
  HWND Label3 = nullptr;
  HWND Label6 = nullptr;
  HWND Label7 = nullptr;
  HWND Shape1 = nullptr;
  HWND Shape2 = nullptr;
  HWND Button1 = nullptr;
  HWND Button2 = nullptr;
  HWND Button4 = nullptr;
  HWND ComboBox1 = nullptr;
  HWND ScrollBar1 = nullptr;
  HWND ScrollBar2 = nullptr;
  HWND UpDown1 = nullptr;
  HWND NiceGrid1 = nullptr;
  HWND Memo1 = nullptr;
};

}  // namespace merrowin
