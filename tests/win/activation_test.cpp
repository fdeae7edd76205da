// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// When the window starts up, where the keyboard focus goes as the window is activated, and where
// a window started minimised stands: the window on a desktop with a window manager.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "core/settings_table.h"
#include "core/version.h"
#include "core/window_design.h"
#include "form_fixture.h"
#include "win/message_loop.h"
#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin::testing {
namespace {

using ActivationTest = FormTest;

const std::string kStartedCaption = std::string(kDesignedCaption) + "  V" + GetVersionString();

std::string Name(Setting setting) { return std::string(RowOf(setting).name); }

std::string ControlName(const TForm1& form, HWND control) {
  for (const char* name : {"Edit1", "Edit2", "CheckBox6", "Button1", "ComboBox1"}) {
    if (form.Control(name) == control) return name;
  }
  return control == nullptr ? "(none)" : control == form.Handle() ? "the form" : "another window";
}

TEST_F(ActivationTest, AWindowShownButNeverActivatedStartsUpAllTheSame) {
  auto form = MakeForm();
  ShowWithoutActivating(*form);
  EXPECT_NE(GetActiveWindow(), form->Handle());
  EXPECT_EQ(form->Caption(), kStartedCaption);
  EXPECT_TRUE(form->TimerRunning());
  EXPECT_EQ(form->Grid().ColumnWidths(), kColumnWidths);
  EXPECT_EQ(form->Bounds(), (WindowBounds{.left = 50, .top = 50, .width = 700, .height = 475}));
  CloseForm(*form);
}

TEST_F(ActivationTest, TheStartGivesEdit1TheFocus) {
  auto form = StartForm();
  EXPECT_EQ(ControlName(*form, GetFocus()), "Edit1");
  CloseForm(*form);
}

struct FocusCase {
  friend void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* control;  // where the operator left the focus
  // Takes the activation away from the window, then gives it back as the operator would;
  // `other` holds a window they make.
  std::function<void(TForm1&, HWND& other)> leave;
  std::function<void(TForm1&, HWND& other)> come_back;
};

class FocusReturnTest : public FormTest, public ::testing::WithParamInterface<FocusCase> {};

const FocusCase kFocusCases[] = {
    // Another program's window, as far as the form can tell: another top-level window.
    {"AnotherWindow", "CheckBox6",
     [](TForm1&, HWND& other) {
       other = CreateWindowExA(0, "STATIC", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200,
                               100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
       SetForegroundWindow(other);
       SetActiveWindow(other);
     },
     [](TForm1& form, HWND& other) {
       SetForegroundWindow(form.Handle());
       SetActiveWindow(form.Handle());
       DestroyWindow(other);
     }},
    // Process without revall.txt: its error box takes the activation until it is closed.
    {"AnErrorBox", "Button1",
     [](TForm1& form, HWND&) {
       std::filesystem::remove(form.State().RevAllPath());
       SendMessageA(form.Control("Button1"), BM_CLICK, 0, 0);
     },
     [](TForm1& form, HWND&) {
       ASSERT_EQ(form.Errors().OpenBoxes().size(), 1u);
       SendMessageA(form.Errors().OpenBoxes().front(), WM_COMMAND, IDOK, 0);
     }},
};

TEST_P(FocusReturnTest, TheControlThatHadTheFocusGetsItBack) {
  const FocusCase& c = GetParam();
  auto form = StartForm();
  SetFocus(form->Control(c.control));
  PumpWaitingMessages();
  HWND other = nullptr;
  c.leave(*form, other);
  PumpWaitingMessages();
  EXPECT_NE(GetActiveWindow(), form->Handle());
  c.come_back(*form, other);
  EXPECT_TRUE(WaitFor([&] { return GetActiveWindow() == form->Handle(); }));
  EXPECT_EQ(ControlName(*form, GetFocus()), c.control);
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(Leaving, FocusReturnTest, ::testing::ValuesIn(kFocusCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Started from a shortcut set to run minimised, then restored from the task bar: the stored
// place is where the window comes up, and where it stood is what closing stores, also when it
// is closed while minimised.
TEST_F(ActivationTest, AMinimisedStartComesUpAtTheStoredPlaceAndStoresWhereItStood) {
  PutText(Name(Setting::kLeft), "300");
  PutText(Name(Setting::kTop), "200");
  PutText(Name(Setting::kHeight), "500");
  auto form = MakeForm();
  ShowWindow(form->Handle(), SW_SHOWMINNOACTIVE);
  PumpWaitingMessages();
  EXPECT_EQ(form->Caption(), kDesignedCaption);

  SendMessageA(form->Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  const WindowBounds stored{.left = 300, .top = 200, .width = 700, .height = 500};
  WaitFor([&] { return form->Bounds() == stored; });
  EXPECT_EQ(form->Bounds(), stored);
  EXPECT_EQ(form->Caption(), kStartedCaption);
  EXPECT_EQ(ControlName(*form, GetFocus()), "Edit1");
  RECT outer{};
  GetWindowRect(form->Handle(), &outer);
  EXPECT_EQ(ToDesignBounds(outer, WindowDpi(form->Handle())), stored);

  // Moved by the operator, then minimised and closed from the task bar.
  SetWindowPos(form->Handle(), nullptr, 320, 240, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  const WindowBounds moved{.left = 320, .top = 240, .width = 700, .height = 500};
  WaitFor([&] { return form->Bounds() == moved; });
  EXPECT_EQ(form->Bounds(), moved);
  ShowWindow(form->Handle(), SW_MINIMIZE);
  PumpWaitingMessages();
  ASSERT_TRUE(IsIconic(form->Handle()));
  EXPECT_EQ(form->Bounds(), moved);
  CloseForm(*form);
  EXPECT_EQ(Stored(Name(Setting::kLeft)), "320");
  EXPECT_EQ(Stored(Name(Setting::kTop)), "240");
  EXPECT_EQ(Stored(Name(Setting::kHeight)), "500");
}

// WSJT-X's folder is missing at the start; once WSJT-X has made it, Process is enough.
TEST_F(ActivationTest, AfterAFailedStartUpProcessGivesTheWindowOfAGoodStartUp) {
  std::filesystem::remove_all(wsjtx_dir_);
  auto form = StartForm();
  ASSERT_EQ(form->Errors().OpenBoxes().size(), 1u);
  EXPECT_EQ(form->Grid().ColumnWidths(), kDesignedColumnWidths);
  form->Errors().CloseAll();

  WriteLines(LogFile(), SampleDecodes());
  Press(*form, "Button1");
  EXPECT_TRUE(form->Errors().Empty());
  EXPECT_EQ(form->Grid().ColumnWidths(), kColumnWidths);
  EXPECT_EQ(form->Grid().FontName(), kListingFontName);
  EXPECT_TRUE(form->TimerRunning());
  EXPECT_EQ(form->ListingTable().RowCount(), 1 + static_cast<int>(SampleDecodes().size()));
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
