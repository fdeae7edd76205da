// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// merrowin_cross_check.exe: the Windows window as merrowin.exe runs it (the registry key
// HKEY_CURRENT_USER\Software\TARVEK, the WSJT-X folder under LOCALAPPDATA, the current folder as
// the working folder), driven once: start-up, Snapshot, close. scripts/cross-check compares what
// it writes with the Linux window's files. Exits non-zero, with the texts, when an error box
// opened.
#include <cstdio>
#include <string>

#include "win/message_loop.h"
#include "win/win32.h"
#include "win/workall.h"

namespace {

BOOL CALLBACK PrintText(HWND control, LPARAM /*unused*/) {
  char text[512] = {};
  GetWindowTextA(control, text, sizeof(text));
  if (text[0] != '\0') std::fprintf(stderr, "  %s\n", text);
  return TRUE;
}

bool ReportErrors(merrowin::TForm1& form, const char* step) {
  if (form.Errors().Empty()) return false;
  std::fprintf(stderr, "merrowin_cross_check: error box after %s:\n", step);
  for (HWND box : form.Errors().OpenBoxes()) EnumChildWindows(box, PrintText, 0);
  return true;
}

}  // namespace

int main() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof(controls);
  controls.dwICC = ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS | ICC_BAR_CLASSES;
  InitCommonControlsEx(&controls);

  merrowin::TForm1 form;
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  merrowin::PumpWaitingMessages();
  if (form.State().work_dir.empty()) {
    std::fprintf(stderr, "merrowin_cross_check: the window was never activated\n");
    return 1;
  }
  if (ReportErrors(form, "start-up")) return 1;
  SendMessageA(form.Control("Button4"), BM_CLICK, 0, 0);
  merrowin::PumpWaitingMessages();
  if (ReportErrors(form, "Snapshot")) return 1;
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  merrowin::PumpWaitingMessages();
  return ReportErrors(form, "close") ? 1 : 0;
}
