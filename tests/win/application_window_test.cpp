// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/application_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/error_report.h"
#include "form_fixture.h"
#include "win/message_loop.h"
#include "win/window_support.h"
#include "win/workall.h"

namespace merrowin::testing {
namespace {

// The window as the program shows it: owned by the application window, which names the program
// on the task bar.
class ApplicationWindowTest : public FormTest {
 protected:
  ApplicationWindowTest() {
    application_.Own(form_->Handle());
    ShowWindow(form_->Handle(), SW_SHOWNORMAL);
    SetForegroundWindow(form_->Handle());
    WaitFor([&] { return GetActiveWindow() == form_->Handle(); });
  }
  ~ApplicationWindowTest() override { CloseForm(*form_); }

  ApplicationWindow application_;
  std::unique_ptr<TForm1> form_ = MakeForm();
};

// Windows gives a task-bar button (and an Alt+Tab entry) to a shown top-level window that no
// other window owns, unless it is a tool window; an owned window gets none unless it asks for
// one. So the button is the application window's, and it shows the application title.
TEST_F(ApplicationWindowTest, TheTaskBarButtonIsTheApplicationTitles) {
  const HWND application = application_.Handle();
  EXPECT_EQ(WindowText(application), kApplicationTitle);
  EXPECT_TRUE(IsWindowVisible(application));
  EXPECT_EQ(GetWindow(application, GW_OWNER), nullptr);
  EXPECT_FALSE(GetWindowLongA(application, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_EQ(GetWindow(form_->Handle(), GW_OWNER), application);
  EXPECT_FALSE(GetWindowLongA(form_->Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW);
  // Seen nowhere on the screen itself.
  RECT place{};
  GetWindowRect(application, &place);
  EXPECT_EQ(place.right - place.left, 0);
  EXPECT_EQ(place.bottom - place.top, 0);
}

TEST_F(ApplicationWindowTest, ActivatingTheButtonActivatesTheWindow) {
  SetActiveWindow(application_.Handle());
  WaitFor([&] { return GetActiveWindow() == form_->Handle(); });
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
}

// Minimised, the window is shown minimised on the button; restored from the button, it comes
// back, active.
TEST_F(ApplicationWindowTest, MinimisingAndRestoringGoThroughTheButton) {
  SendMessageA(form_->Handle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  WaitFor([&] { return IsIconic(application_.Handle()) != FALSE; });
  PumpUntilQuiet();
  EXPECT_TRUE(IsIconic(form_->Handle()));
  EXPECT_TRUE(IsIconic(application_.Handle()));
  SendMessageA(application_.Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  WaitFor([&] { return !IsIconic(form_->Handle()) && GetActiveWindow() == form_->Handle(); });
  EXPECT_FALSE(IsIconic(application_.Handle()));
  EXPECT_FALSE(IsIconic(form_->Handle()));
  EXPECT_TRUE(IsWindowVisible(form_->Handle()));
  EXPECT_EQ(GetActiveWindow(), form_->Handle());
}

TEST_F(ApplicationWindowTest, ClosingFromTheButtonClosesTheWindow) {
  bool destroyed = false;
  form_->OnDestroyed([&] { destroyed = true; });
  SendMessageA(application_.Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
  PumpWaitingMessages();
  EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace merrowin::testing
