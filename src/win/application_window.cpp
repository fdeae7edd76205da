// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/application_window.h"

#include <commctrl.h>

#include "core/error_report.h"
#include "win/window_support.h"

namespace merrowin {
namespace {

constexpr char kApplicationClass[] = "MerrowinApplication";
// Posted to itself: the main window takes the activation once this window's own has ended.
constexpr UINT kActivateMainWindow = WM_APP + 1;

}  // namespace

ApplicationWindow::ApplicationWindow() {
  RegisterWindowClass(kApplicationClass, &ApplicationWindow::Proc, nullptr, 0,
                      LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(1)));
  // A caption and a system menu make it a window the task bar lists; no size makes it unseen.
  window_ = CreateWindowExA(0, kApplicationClass, kApplicationTitle,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                            0, nullptr, nullptr, GetModuleHandleA(nullptr), this);
}

ApplicationWindow::~ApplicationWindow() {
  if (main_window_ != nullptr && IsWindow(main_window_)) {
    RemoveWindowSubclass(main_window_, &ApplicationWindow::MainWindowHook, 0);
  }
  if (window_ != nullptr) DestroyWindow(window_);
}

void ApplicationWindow::Own(HWND main_window) {
  main_window_ = main_window;
  SetWindowLongPtrA(main_window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window_));
  SetWindowSubclass(main_window, &ApplicationWindow::MainWindowHook, 0,
                    reinterpret_cast<DWORD_PTR>(this));
  // Not ShowWindow: the first ShowWindow of the process takes the start's show state, which
  // belongs to the main window.
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK ApplicationWindow::Proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  return RouteToOwner(window, message, wparam, lparam, &ApplicationWindow::window_,
                      &ApplicationWindow::Handle);
}

LRESULT ApplicationWindow::Handle(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) PostMessageA(window_, kActivateMainWindow, 0, 0);
      return 0;
    case kActivateMainWindow:
      if (main_window_ != nullptr && IsWindowVisible(main_window_) && !IsIconic(window_) &&
          IsWindowEnabled(main_window_)) {
        SetActiveWindow(main_window_);
      }
      return 0;
    case WM_SYSCOMMAND:
      // The task bar's restore: the main window comes back as it was before it was minimised.
      if ((wparam & 0xFFF0) == SC_RESTORE && main_window_ != nullptr) {
        DefWindowProcA(window_, message, wparam, lparam);
        if (IsIconic(main_window_)) ShowWindow(main_window_, SW_RESTORE);
        SetActiveWindow(main_window_);
        return 0;
      }
      // The task bar's minimise, or the close of its menu, act on the main window.
      if ((wparam & 0xFFF0) == SC_MINIMIZE && main_window_ != nullptr) {
        ShowWindow(main_window_, SW_MINIMIZE);
        return 0;
      }
      if ((wparam & 0xFFF0) == SC_CLOSE && main_window_ != nullptr) {
        PostMessageA(main_window_, WM_CLOSE, 0, 0);
        return 0;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(window_, message, wparam, lparam);
}

LRESULT CALLBACK ApplicationWindow::MainWindowHook(HWND window, UINT message, WPARAM wparam,
                                                   LPARAM lparam, UINT_PTR /*id*/, DWORD_PTR self) {
  auto* application = reinterpret_cast<ApplicationWindow*>(self);
  const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
  if (message == WM_SIZE && application->window_ != nullptr) {
    // The main window minimised: the button shows it so, and a click on it restores it.
    if (wparam == SIZE_MINIMIZED && !IsIconic(application->window_)) {
      ShowWindow(application->window_, SW_SHOWMINNOACTIVE);
    } else if (wparam != SIZE_MINIMIZED && IsIconic(application->window_)) {
      ShowWindow(application->window_, SW_SHOWNOACTIVATE);
    }
  } else if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, &ApplicationWindow::MainWindowHook, 0);
    application->main_window_ = nullptr;
  }
  return result;
}

}  // namespace merrowin
