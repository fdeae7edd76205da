#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/log_source.h"
#include "core/placement.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "win/message_loop.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin::testing {
namespace {

enum class Tick { kNone, kTicked, kUnticked };

struct ControlCase {
  friend void PrintTo(const ControlCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  RECT place;        // left, top, right, bottom in the parent's client area
  const char* text;  // caption or initial text; nullptr: none to check
  const char* hint;  // nullptr: no hint
  bool shown;
  Tick tick = Tick::kNone;
};

constexpr RECT At(int left, int top, int width, int height) {
  return {left, top, left + width, top + height};
}

// The window as designed, before the start-up runs (96 dots per inch).
const ControlCase kControls[] = {
    {"Edit1", At(8, 0, 57, 21), "ZL1", "Enter your call to select any entries matching your call",
     true},
    {"CheckBox2", At(24, 19, 57, 17), "Active", nullptr, true, Tick::kUnticked},
    {"CheckBox5", At(72, 0, 33, 17), "CQ",
     "Display only CQ calls (deactivates MyCall and Search List actions)", true, Tick::kUnticked},
    {"Edit2", At(112, 16, 465, 21), "*",
     "Will Match text in columns Call1, Call2 and Grid/Report, comma separated", true},
    {"CheckBox3", At(592, 16, 49, 17), "Active", nullptr, true, Tick::kUnticked},
    {"Shape2", At(656, 16, 17, 17), nullptr, nullptr, false},
    {"Edit3", At(288, -8, 41, 21), "", "% of records to be searched (eg 5%)", false},
    {"CheckBox1", At(8, 40, 49, 17), "Auto", "Allows automatic data updates i.e. enable/disable",
     true, Tick::kUnticked},
    {"Shape1", At(64, 40, 25, 17), nullptr, "Shows a green or yellow flash when updating data",
     true},
    {"Edit4", At(96, 40, 73, 21), "..", "Number of records in ALL.TXT", true},
    {"Edit5", At(184, 40, 57, 21), "..", "Records to be checked", true},
    {"Button4", At(244, 41, 17, 17), "S",
     "Snapshot button : saves current screen listings to file based on YYYYMMDD_HHMMSS.TXT into "
     "the application folder",
     true},
    {"ComboBox1", At(272, 40, 113, 21), nullptr,
     "Select desired WSJT-X configuration from rigs.txt file", true},
    {"Edit6", At(392, 40, 33, 21), "..", "Received threshold level in dB for highlight", true},
    {"ScrollBar2", At(432, 40, 65, 9), nullptr, "High sig level threshhold for highlighting", true},
    {"ScrollBar1", At(432, 52, 65, 9), nullptr, "Slider adjusts compare level for highlight", true},
    {"Button2", At(512, 40, 65, 17), "Reset Wild", "Reset the Search list back to *", true},
    {"Button1", At(584, 40, 65, 17), "Process", "Process data ie. search now", true},
    {"UpDown1", At(656, 40, 17, 25), nullptr,
     "Increase/decrease font size (within limits) of listing data", true},
    {"CheckBox10", At(92, 68, 49, 17), "DT", "Match Date/Time field", true, Tick::kUnticked},
    {"CheckBox11", At(160, 67, 33, 17), "Frq", "Match Freq field", true, Tick::kUnticked},
    {"CheckBox12", At(208, 67, 41, 17), "TR", "Match Transmit/Receive field", true,
     Tick::kUnticked},
    {"CheckBox13", At(248, 67, 41, 17), "Md", "Match emission mode field", true, Tick::kUnticked},
    {"CheckBox14", At(296, 67, 33, 17), "Lvl", "Match received signal level field", true,
     Tick::kUnticked},
    {"CheckBox15", At(336, 67, 25, 17), "D", "Match DT field i.e. time error", true,
     Tick::kUnticked},
    {"CheckBox9", At(370, 67, 49, 17), "AF", "Use AF tone freq match", true, Tick::kTicked},
    {"CheckBox6", At(432, 67, 41, 17), "Call1", "use Call1 match", true, Tick::kTicked},
    {"CheckBox7", At(512, 67, 49, 17), "Call2", "use Call2 match", true, Tick::kTicked},
    {"CheckBox8", At(592, 67, 65, 17), "Grid/Rpt", "use Grid/Info match", true, Tick::kTicked},
    // Designed 529 high; the resize rule makes it 670 - 131 as soon as the window stands.
    {"NiceGrid1", At(8, 88, 665, 539), nullptr,
     "Display of entries matching MYCall ++OR++ Search List data", true},
    {"Memo1", At(320, 32, 321, 145), nullptr, nullptr, false},
};

// Wine's tooltips hold at most 80 characters of a hint (Windows holds the whole text).
std::string ShownHint(const std::string& hint) {
  const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  return wine ? hint.substr(0, 80) : hint;
}

class ControlTest : public FormTest, public ::testing::WithParamInterface<ControlCase> {
 protected:
  ControlTest() { ShowUnstarted(form_); }
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
};

TEST_P(ControlTest, StandsAtItsDesignedPlaceWithItsTextHintAndState) {
  const ControlCase& c = GetParam();
  const HWND control = form_.Control(c.name);
  ASSERT_NE(control, nullptr);
  const RECT place = PlaceInParent(control);
  EXPECT_EQ(place.left, c.place.left);
  EXPECT_EQ(place.top, c.place.top);
  EXPECT_EQ(place.right, c.place.right);
  EXPECT_EQ(place.bottom, c.place.bottom);
  EXPECT_EQ(form_.HintOf(control), ShownHint(c.hint == nullptr ? "" : c.hint));
  EXPECT_EQ(IsWindowVisible(control) != FALSE, c.shown);
  if (c.text != nullptr) {
    EXPECT_EQ(WindowText(control), c.text);
  }
  if (c.tick != Tick::kNone) {
    EXPECT_EQ(form_.Ticked(control), c.tick == Tick::kTicked);
  }
}

INSTANTIATE_TEST_SUITE_P(Designed, ControlTest, ::testing::ValuesIn(kControls),
                         [](const auto& info) { return std::string(info.param.name); });

struct LabelCase {
  friend void PrintTo(const LabelCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  POINT corner;
  const char* caption;
  bool shown;
};

const LabelCase kLabels[] = {
    {"Label1", {8, 67}, "Search Fields ->", true},
    {"Label2", {112, 0}, "Search List:", true},
    {"Label3",
     {184, 0},
     "( Comma separated search terms : prefix, whole call, tone freq, grid, ...)",
     true},
    {"Label6", {600, 0}, "..", true},
    {"Label7", {648, 0}, "...", false},
};

class LabelTest : public FormTest, public ::testing::WithParamInterface<LabelCase> {
 protected:
  LabelTest() { ShowUnstarted(form_); }
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
};

TEST_P(LabelTest, SizesItselfToItsCaptionFromItsDesignedCorner) {
  const LabelCase& c = GetParam();
  const HWND label = form_.Control(c.name);
  ASSERT_NE(label, nullptr);
  const RECT place = PlaceInParent(label);
  EXPECT_EQ(place.left, c.corner.x);
  EXPECT_EQ(place.top, c.corner.y);
  EXPECT_EQ(WindowText(label), c.caption);
  EXPECT_EQ(IsWindowVisible(label) != FALSE, c.shown);
  const auto font = reinterpret_cast<HFONT>(SendMessageA(label, WM_GETFONT, 0, 0));
  const SIZE extent = TextExtent(label, font, c.caption);
  EXPECT_EQ(place.right - place.left, extent.cx);
  EXPECT_EQ(place.bottom - place.top, extent.cy);
}

INSTANTIATE_TEST_SUITE_P(Designed, LabelTest, ::testing::ValuesIn(kLabels),
                         [](const auto& info) { return std::string(info.param.name); });

LOGFONTA FontOf(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

class FormDesignTest : public FormTest {
 protected:
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
};

TEST_F(FormDesignTest, TheWindowStartsInItsDesignState) {
  EXPECT_EQ(form_.Caption(), kDesignedCaption);
  EXPECT_EQ(form_.Bounds(), kDesignedBounds);
  EXPECT_FALSE(form_.TimerRunning());
  EXPECT_EQ(form_.LowThreshold(), -10);
  EXPECT_EQ(form_.HighThreshold(), 6);
  EXPECT_EQ(GetClassLongPtrA(form_.Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(FormDesignTest, ControlsUseMsSansSerifAndLabel6IsBoldAndRed) {
  for (const char* name : {"Edit1", "CheckBox5", "Button1", "ComboBox1", "Label2", "Label6"}) {
    SCOPED_TRACE(name);
    const LOGFONTA font = FontOf(form_.Control(name));
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    EXPECT_EQ(font.lfHeight, -11);  // 8 points at 96 dots per inch
    EXPECT_EQ(font.lfWeight, std::string(name) == "Label6" ? FW_BOLD : FW_NORMAL);
  }
  ShowUnstarted(form_);
  const Picture label(form_.Control("Label6"));
  EXPECT_EQ(
      Rgb(label.MostDifferent({0, 0, label.Width(), label.Height()}, GetSysColor(COLOR_BTNFACE))),
      Rgb(RGB(255, 0, 0)));
}

TEST_F(FormDesignTest, TheSlidersHaveTheirRangesPositionsAndSteps) {
  struct Case {
    const char* name;
    int minimum;
    int maximum;
    int position;
  };
  for (const Case& c : {Case{"ScrollBar1", -30, 40, -10}, Case{"ScrollBar2", 0, 40, 6}}) {
    SCOPED_TRACE(c.name);
    const HWND slider = form_.Control(c.name);
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(slider, SB_CTL, &info));
    EXPECT_EQ(info.nMin, c.minimum);
    EXPECT_EQ(info.nMax, c.maximum);
    EXPECT_EQ(info.nPos, c.position);
    EXPECT_EQ(info.nPage, 0u);
    EXPECT_EQ(GetWindowLongA(slider, GWL_STYLE) & SBS_VERT, 0);
  }
}

TEST_F(FormDesignTest, TheComboBoxIsAnEmptyDropDownListShowingItsDesignedText) {
  const HWND combo = form_.Control("ComboBox1");
  EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(form_.ChosenConfiguration().index, -1);
  ShowUnstarted(form_);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
  // "..." in window text colour in the field.
  const Picture picture(combo);
  EXPECT_EQ(Rgb(picture.MostDifferent(parts.rcItem, GetSysColor(COLOR_WINDOW))),
            Rgb(GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(FormDesignTest, TheUpDownStandsAloneAndTheGridUsesCourierNew) {
  EXPECT_EQ(SendMessageA(form_.Control("UpDown1"), UDM_GETBUDDY, 0, 0), 0);
  EXPECT_EQ(GetWindowLongA(form_.Control("UpDown1"), GWL_STYLE) & UDS_HORZ, 0);
  EXPECT_EQ(form_.Grid().FontName(), "Courier New");
  EXPECT_EQ(form_.Grid().FontSize(), 8);
  EXPECT_EQ(form_.ListingTable().RowCount(), 1);
  const std::array<int, 11> design = {57, 57, 56, 56, 56, 56, 57, 56, 56, 69, 69};
  EXPECT_EQ(form_.Grid().ColumnWidths(), design);
}

TEST_F(FormDesignTest, Memo1IsAHiddenUnwrappedBoxInsideTheGridWithThePlaceholderLines) {
  const HWND memo = form_.Control("Memo1");
  EXPECT_EQ(GetParent(memo), form_.Control("NiceGrid1"));
  const LONG style = GetWindowLongA(memo, GWL_STYLE);
  EXPECT_TRUE(style & ES_MULTILINE);
  EXPECT_TRUE(style & ES_AUTOHSCROLL);  // no word wrap
  std::string lines;
  for (const std::string& line : PlaceholderLines()) lines += (lines.empty() ? "" : "\r\n") + line;
  EXPECT_EQ(WindowText(memo), lines);
  EXPECT_EQ(SendMessageA(memo, EM_GETLINECOUNT, 0, 0), 6);
}

TEST_F(FormDesignTest, TheKeyboardVisitsTheControlsInTheDesignedTabOrder) {
  ShowUnstarted(form_);
  // Edit3 (tab 3) is never shown, so the keyboard passes it by.
  const std::vector<std::string> order = {
      "Edit1",      "Edit2",      "ScrollBar1", "Edit4",      "Edit5",      "Button1",
      "CheckBox1",  "NiceGrid1",  "Button2",    "CheckBox2",  "CheckBox3",  "Button4",
      "UpDown1",    "CheckBox5",  "Edit6",      "ScrollBar2", "CheckBox6",  "CheckBox7",
      "CheckBox8",  "CheckBox9",  "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox13",
      "CheckBox14", "CheckBox15", "ComboBox1",  "Edit1"};
  std::vector<std::string> visited = {"Edit1"};
  HWND control = form_.Control("Edit1");
  for (std::size_t i = 1; i < order.size(); ++i) {
    control = GetNextDlgTabItem(form_.Handle(), control, FALSE);
    std::string name = "(none)";
    for (const std::string& candidate : order) {
      if (form_.Control(candidate) == control) name = candidate;
    }
    visited.push_back(name);
  }
  EXPECT_EQ(visited, order);
}

// Keyboard focus needs an active window: the started program on the test's folders.
TEST_F(FormTest, TabMovesTheKeyboardThroughTheMessageLoop) {
  const auto form = StartForm();
  ASSERT_TRUE(form->Errors().Empty());
  SetFocus(form->Control("Edit1"));
  PressKey(form->Control("Edit1"), VK_TAB);
  EXPECT_EQ(GetFocus(), form->Control("Edit2"));
  PressKey(form->Control("Edit2"), VK_TAB);
  EXPECT_EQ(GetFocus(), form->Control("ScrollBar1"));
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
