#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "records/colour.h"
#include "records/filter.h"
#include "records/listing.h"
#include "win/error_box.h"
#include "win/hints.h"
#include "win/listing_grid.h"
#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {

// The designed caption; start-up appends "  V" and the version.
inline constexpr char kDesignedCaption[] =
    "Merrowin : Reverse order WSJTX band activity viewer, with filtering options..  de TARVEK ";

// What the window's handlers hand on to the program. A hook that is not set does nothing.
struct FormHooks {
  std::function<void()> start_up;               // the first activation
  std::function<void()> shut_down;              // closing, after Timer1 has stopped
  std::function<void()> rebuild_listing;        // FillListing with the window's choices
  std::function<void()> process;                // Button1 "Process"
  std::function<void()> snapshot;               // Button4 "S"
  std::function<void()> configuration_changed;  // ComboBox1
  std::function<void(int second)> tick;         // Timer1, with the second of the minute
};

// The main window Form1: the filter controls, the status fields, the commands and NiceGrid1,
// as native controls at their designed places (scaled with the monitor's dots per inch).
// Controls keep the designer's names; Control("Edit1") finds one.
class TForm1 {
 public:
  // Outer width and least outer height of the window at 96 dots per inch, frame included.
  static constexpr int kFixedWidth = 700;
  static constexpr int kMinimumHeight = 250;
  // The grid's height is the window's outer height less this.
  static constexpr int kGridHeightAllowance = 131;
  static constexpr UINT kTimer1Interval = 1000;

  // Creates the window in its design state, not yet shown.
  TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;
  ~TForm1();

  HWND Handle() const { return window_; }
  FormHooks& Hooks() { return hooks_; }
  ErrorBoxes& Errors() { return errors_; }
  // Called once the window has been destroyed (the program entry ends its loop then).
  void OnDestroyed(std::function<void()> action) { on_destroyed_ = std::move(action); }

  // The control of that designed name; null for a name the window does not have.
  HWND Control(std::string_view name) const;
  // The hint a control shows, as the tooltip window holds it.
  std::string HintOf(HWND control) const { return hints_->HintOf(control); }

  std::string Caption() const;
  void SetCaption(const std::string& text);

  // Shape1's fill (the activity indicator), repainted at once.
  void SetIndicator(Colour fill);
  void SetLogLineCount(const std::string& text);  // Edit4
  void SetDepth(const std::string& text);         // Edit3 (hidden)
  std::string Depth() const;
  void SetCheckCount(const std::string& text);  // Edit5
  void SetSecond(const std::string& text);      // Label6
  // Shape2 in green and Label7 with the count, or both hidden when `count` is 0.
  void ShowKnownCalls(std::size_t count);
  // Empties ComboBox1's list, adds the names in order and selects entry 0 (no change handler).
  void SetConfigurationNames(const std::vector<std::string>& names);
  std::string ConfigurationText() const;
  int ConfigurationIndex() const;
  // Selects an entry by index; runs no handler.
  void SetConfigurationIndex(int index);

  bool AutoTicked() const;  // CheckBox1
  FilterChoices ReadFilterChoices() const;

  // Puts a value into a control as the program does: a slider clamps it to its range and runs
  // its change handler only when the position moves; a check box runs its click handler only
  // when its state changes.
  void SetSliderPosition(HWND slider, int position);
  int SliderPosition(HWND slider) const;
  void SetTicked(HWND box, bool ticked);
  bool Ticked(HWND box) const;
  void SetText(HWND control, const std::string& text);
  std::string Text(HWND control) const;

  int LowThreshold() const { return low_threshold_; }
  int HighThreshold() const { return high_threshold_; }
  void SetThresholds(int low, int high);

  // NiceGrid1 and the Listing it shows; call ListingChanged after changing the Listing.
  Listing& ListingTable() { return listing_; }
  ListingGrid& Grid() { return *grid_; }
  void ListingChanged();

  void StartTimer();
  void StopTimer();
  bool TimerRunning() const { return timer_running_; }

  // The window's place and outer size on the screen, frame included.
  RECT Bounds() const;
  void SetBounds(int left, int top, int width, int height);

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

  void BuildControls();
  void BuildTabOrder();
  HWND Make(const char* name, const char* class_name, const char* text, DWORD style, DWORD ex_style,
            const Place& place, const char* hint);
  HWND MakeEdit(const char* name, const char* text, const Place& place, const char* hint);
  HWND MakeCheckBox(const char* name, const char* caption, const Place& place, const char* hint,
                    bool ticked);
  HWND MakeButton(const char* name, const char* caption, const Place& place, const char* hint);
  HWND MakeLabel(const char* name, const char* caption, POINT corner, HFONT font);
  HWND MakeSlider(const char* name, const Place& place, const char* hint, int minimum, int maximum,
                  int position);
  void Layout();
  void ApplyFonts();
  void SizeLabel(HWND label);
  void DrawComboItem(const DRAWITEMSTRUCT& item);
  int ScaleToWindow(int pixels) const { return Scale(pixels, dpi_); }

  // Runs one handler; an error ends it and goes to the error report.
  template <typename Handler>
  void Guarded(Handler&& handler);
  void ReportError(const std::string& text);

  void Command(HWND control, WORD notification);
  void SliderScroll(HWND slider, int request);
  void SliderChanged(HWND slider);
  void TypedCharacter(HWND edit, WPARAM& character);
  static LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                                   UINT_PTR id, DWORD_PTR form);

  // Handlers.
  void FormActivate();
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
  FormHooks hooks_;
  ErrorBoxes errors_;
  std::function<void()> on_destroyed_;
  std::unique_ptr<Hints> hints_;
  Listing listing_;
  std::unique_ptr<ListingGrid> grid_;
  std::map<std::string, HWND, std::less<>> controls_;
  std::map<HWND, Place> places_;  // designed places, for scaling
  GdiObject<HFONT> font_;
  GdiObject<HFONT> bold_font_;
  GdiObject<HBRUSH> face_brush_;
  std::vector<std::string> pending_errors_;  // errors of the drawing, told after it
  int low_threshold_ = -10;
  int high_threshold_ = 6;
  bool started_ = false;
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
