// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows program: the main window and the message loop. The process ends when the window
// is closed and no error box of its shutdown is left open.
#include "win/application_window.h"
#include "win/message_loop.h"
#include "win/win32.h"
#include "win/workall.h"

int WINAPI WinMain(HINSTANCE /*instance*/, HINSTANCE /*previous*/, LPSTR /*command_line*/,
                   int show) {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);
  // Screen readers in other processes reach the listing's accessibility object through COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  // Names the program on the task bar; it outlives the main window.
  merrowin::ApplicationWindow application;
  merrowin::TForm1 Form1;
  bool window_gone = false;
  Form1.OnDestroyed([&] {
    window_gone = true;
    if (Form1.Errors().Empty()) PostQuitMessage(0);
  });
  Form1.Errors().OnAllClosed([&] {
    if (window_gone) PostQuitMessage(0);
  });
  application.Own(Form1.Handle());
  ShowWindow(Form1.Handle(), show);
  UpdateWindow(Form1.Handle());
  return merrowin::RunMessageLoop();
}
