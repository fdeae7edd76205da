// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "win/win32.h"

namespace merrowin {

// The program's button on the task bar, named by the application title, as the designed
// platform's application object does it: a window of no size that owns the main window. An
// owned window gets no button of its own, so the task bar (and Alt+Tab) show this window's
// title instead of the main window's long caption.
//
// It keeps the two windows together: activating it activates the main window, minimising the
// main window minimises it too (Windows hides an owned window with its owner), and restoring it
// from the task bar restores the main window.
class ApplicationWindow {
 public:
  ApplicationWindow();
  ~ApplicationWindow();
  ApplicationWindow(const ApplicationWindow&) = delete;
  ApplicationWindow& operator=(const ApplicationWindow&) = delete;

  // Makes `main_window` (not yet shown) owned by this window, and shows this one without
  // activating it.
  void Own(HWND main_window);

  HWND Handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  static LRESULT CALLBACK MainWindowHook(HWND window, UINT message, WPARAM wparam, LPARAM lparam,
                                         UINT_PTR id, DWORD_PTR self);
  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam);

  HWND window_ = nullptr;
  HWND main_window_ = nullptr;
};

}  // namespace merrowin
