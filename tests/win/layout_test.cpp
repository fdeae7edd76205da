// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "acquisition/log_source.h"
#include "core/placement.h"
#include "core/window_design.h"
#include "form_fixture.h"
#include "memory_settings_store.h"
#include "win/message_loop.h"
#include "win/rectangle_shape.h"
#include "win/win32.h"
#include "win/window_support.h"
#include "win/workall.h"
#include "window_test_support.h"

namespace merrowin {
// Compares the live main window with the table that WindowDesign() returns. The parameterised test
// runs once per row of that table, and the FormDesignTest cases look at what the rows do not
// cover: fonts, slider pages, window styles, the listing's columns and the tab order. Each test
// has a form of its own on a MemorySettingsStore, so nothing carries over between them. Checks
// that depend on visibility or painting need ShowUnstarted first, and the keyboard test at the end
// uses StartForm instead. GoogleTest finds this printer through the namespace of ControlDesign, so
// a failing row is reported by its name.
inline void PrintTo(const ControlDesign& row, std::ostream* out) { *out << row.name; }
}  // namespace merrowin

namespace merrowin::testing {
namespace {

// Wine's tooltips hold at most 80 characters of a hint (Windows holds the whole text).
std::string ShownHint(const std::string& hint) {
  // Wine's ntdll exports wine_get_version and the one in Windows does not, so the lookup tells
  // them apart at run time. The module is loaded in every process, so its handle needs no
  // LoadLibrary.
  const bool wine = GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr;
  return wine ? hint.substr(0, 80) : hint;
}

class ControlTest : public FormTest, public ::testing::WithParamInterface<ControlDesign> {
 protected:
  // form_ is declared below but is already built here, because members are initialised before the
  // constructor's body runs.
  ControlTest() { ShowUnstarted(form_); }
  TForm1 form_{std::make_unique<MemorySettingsStore>()};
};

// The window as designed, before the start-up runs (96 dots per inch): each row of the design as
// the control shows it.
TEST_P(ControlTest, StandsAtItsDesignedPlaceWithItsCaptionStateAndHint) {
  const ControlDesign& row = GetParam();
  const HWND control = form_.Control(row.name);
  // Ends this row when the control is missing, since every check below needs its handle.
  ASSERT_NE(control, nullptr);
  RECT expected = {row.place.left, row.place.top, row.place.left + row.place.width,
                   row.place.top + row.place.height};
  if (row.kind == ControlKind::kLabel) {
    // Sized to its caption from its designed corner.
    const auto font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
    // Measured with the font the control itself reports, so the expected size follows the font
    // installed on the machine and not the width and height in the row.
    const SIZE extent = TextExtent(control, font, std::string(row.caption));
    expected.right = expected.left + extent.cx;
    expected.bottom = expected.top + extent.cy;
  } else if (row.kind == ControlKind::kListing) {
    // The resize rule fits the listing to the window as soon as the window stands.
    expected.bottom = expected.top + ListingHeight(kDesignedBounds.height);
  }
  const RECT place = PlaceInParent(control);
  EXPECT_EQ(place.left, expected.left);
  EXPECT_EQ(place.top, expected.top);
  EXPECT_EQ(place.right, expected.right);
  EXPECT_EQ(place.bottom, expected.bottom);
  EXPECT_EQ(form_.HintOf(control), ShownHint(std::string(HintOf(row.name))));
  // IsWindowVisible also looks at the parents, so a row with shown set can pass only because the
  // fixture has already shown the form.
  EXPECT_EQ(IsWindowVisible(control) != FALSE, row.shown);
  EXPECT_EQ(IsWindowEnabled(control) != FALSE, row.enabled);
  // An empty parent name stands for the form itself; otherwise the control sits inside another
  // one, as Memo1 does in NiceGrid1.
  EXPECT_EQ(GetParent(control), row.parent.empty() ? form_.Handle() : form_.Control(row.parent));
  EXPECT_EQ((GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP) != 0, TakesFocus(row.kind));
  switch (row.kind) {
    case ControlKind::kEdit:
    case ControlKind::kCapitalsEdit:
    case ControlKind::kButton:
    case ControlKind::kLabel:
      EXPECT_EQ(WindowText(control), row.caption);
      break;
    case ControlKind::kCheckBox:
      EXPECT_EQ(WindowText(control), row.caption);
      EXPECT_EQ(form_.Ticked(control), row.ticked);
      break;
    case ControlKind::kSlider: {
      SCROLLINFO info{};
      // GetScrollInfo requires the structure's size to be set before the call.
      info.cbSize = sizeof(info);
      info.fMask = SIF_ALL;
      ASSERT_TRUE(GetScrollInfo(control, SB_CTL, &info));
      EXPECT_EQ(info.nMin, row.range.minimum);
      EXPECT_EQ(info.nMax, row.range.maximum);
      EXPECT_EQ(info.nPos, row.value);
      break;
    }
    case ControlKind::kShape:
      EXPECT_EQ(ShapeFill(control), row.colour.value());
      break;
    case ControlKind::kFontArrows:
      // The arrows' designed value is the font size of the listing, so it is read from the grid.
      EXPECT_EQ(form_.Grid().FontSize(), row.value);
      break;
    case ControlKind::kChooser:
    case ControlKind::kListing:
    case ControlKind::kTextBox:
      break;  // their contents are checked below
  }
}

// GoogleTest needs unique test names made of letters, digits and underscores, so the control names
// in the table have to keep to that.
INSTANTIATE_TEST_SUITE_P(Designed, ControlTest, ::testing::ValuesIn(WindowDesign()),
                         [](const auto& info) { return std::string(info.param.name); });

// Asks the control for its font handle and has GDI fill in the description. A control without a
// font of its own returns null, which leaves the structure zeroed and the face name empty.
LOGFONTA FontOf(HWND control) {
  LOGFONTA font{};
  GetObjectA(reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
  return font;
}

// Unlike ControlTest, this leaves the form unshown; a test that needs it on screen calls
// ShowUnstarted itself.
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
  // A window class may name a system colour in place of a brush, given as the colour's index plus
  // one so that it cannot be mistaken for a null brush.
  EXPECT_EQ(GetClassLongPtrA(form_.Handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

TEST_F(FormDesignTest, ControlsUseMsSansSerifAndLabel6IsBoldAndRed) {
  for (const char* name : {"Edit1", "CheckBox5", "Button1", "ComboBox1", "Label2", "Label6"}) {
    SCOPED_TRACE(name);
    const LOGFONTA font = FontOf(form_.Control(name));
    EXPECT_STREQ(font.lfFaceName, "MS Sans Serif");
    // A negative height means character height without the internal leading: 8 * 96 / 72 = 10.67,
    // rounded to 11.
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
    // With a page of zero the thumb can travel the whole way to the maximum, 40; a larger page
    // would end the travel earlier.
    EXPECT_EQ(info.nPage, 0u);
    // SBS_HORZ is zero, so a horizontal bar can only be recognised by the missing SBS_VERT.
    EXPECT_EQ(GetWindowLongA(slider, GWL_STYLE) & SBS_VERT, 0);
  }
}

TEST_F(FormDesignTest, TheComboBoxIsAnEmptyDropDownListShowingItsDesignedText) {
  const HWND combo = form_.Control("ComboBox1");
  // The low two bits hold the combo box type as a number, not as separate flags: 1 is simple, 2 is
  // drop-down and 3 is the drop-down list.
  EXPECT_EQ(GetWindowLongA(combo, GWL_STYLE) & 0x3, CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(form_.ChosenConfiguration().index, -1);
  ShowUnstarted(form_);
  COMBOBOXINFO parts{};
  parts.cbSize = sizeof(parts);
  ASSERT_TRUE(GetComboBoxInfo(combo, &parts));
  // "..." in window text colour in the field.
  const Picture picture(combo);
  // The list has no items to ask for text, so the painted field is examined instead.
  EXPECT_EQ(Rgb(picture.MostDifferent(parts.rcItem, GetSysColor(COLOR_WINDOW))),
            Rgb(GetSysColor(COLOR_WINDOWTEXT)));
}

TEST_F(FormDesignTest, TheUpDownStandsAloneAndTheGridUsesCourierNew) {
  EXPECT_EQ(SendMessageA(form_.Control("UpDown1"), UDM_GETBUDDY, 0, 0), 0);
  EXPECT_EQ(GetWindowLongA(form_.Control("UpDown1"), GWL_STYLE) & UDS_HORZ, 0);
  EXPECT_EQ(form_.Grid().FontName(), "Courier New");
  EXPECT_EQ(form_.Grid().FontSize(), 8);
  // The one row is the header; no decodes are listed before the start-up.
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
  // Puts a line break between lines but none after the last. Six lines therefore have five breaks,
  // and a sixth break would make the edit control count seven lines below.
  for (const std::string& line : PlaceholderLines()) lines += (lines.empty() ? "" : "\r\n") + line;
  EXPECT_EQ(WindowText(memo), lines);
  EXPECT_EQ(SendMessageA(memo, EM_GETLINECOUNT, 0, 0), 6);
}

TEST_F(FormDesignTest, TheKeyboardVisitsTheControlsInTheDesignedTabOrder) {
  ShowUnstarted(form_);
  // The designed order without the controls that are not shown (Edit3), round to Edit1 again.
  std::vector<std::string> order;
  // The filter relies on the form being shown above: on a hidden form no control counts as visible
  // and the list would be empty.
  for (const std::string_view name : TabOrder()) {
    if (IsWindowVisible(form_.Control(name))) order.emplace_back(name);
  }
  ASSERT_EQ(order.front(), "Edit1");
  // Repeating the first control at the end makes the walk prove that Tab wraps round.
  order.emplace_back("Edit1");
  std::vector<std::string> visited = {"Edit1"};
  HWND control = form_.Control("Edit1");
  // Edit1 is already in visited, so the walk takes one step fewer than order has entries: for
  // Edit1, A, B, Edit1 that is three steps.
  for (std::size_t i = 1; i < order.size(); ++i) {
    control = GetNextDlgTabItem(form_.Handle(), control, FALSE);
    // Stays in place when the focus lands on a window outside the design table, so the failure
    // shows where the walk left it.
    std::string name = "(none)";
    for (const ControlDesign& row : WindowDesign()) {
      if (form_.Control(row.name) == control) name = row.name;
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
