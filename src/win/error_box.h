// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/error_report.h"
#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {

// The error report: each box shows the error icon, the application title and one text, with an
// OK button. The boxes are modeless windows of the program's own, not MessageBox: MessageBox
// runs a nested message loop, which would deliver Timer1's ticks (and with them the refresh
// work) in the middle of the handler that failed, and a failing tick would stack box on box.
// Here showing a box returns at once, every handler runs to its end, and the timer goes on
// ticking in the one message loop. Which text a box shows, and whether a repeat opens one, is
// the error report's rule (ReportError in core/error_report.h).
class ErrorBoxes {
 public:
  ErrorBoxes() = default;
  ErrorBoxes(const ErrorBoxes&) = delete;
  ErrorBoxes& operator=(const ErrorBoxes&) = delete;
  ~ErrorBoxes();

  // Opens a box with `title` as its caption and `text` as it stands. `owner` may be null: a box
  // without an owner stays when the main window closes.
  void Open(const std::string& title, const std::string& text, HWND owner);
  // True while a box showing exactly `text` is open.
  bool IsOpen(const std::string& text) const;

  // The boxes on screen now, and the text each shows.
  std::vector<HWND> OpenBoxes() const;
  bool Empty() const { return open_.empty(); }
  void CloseAll();

  // Called when the last open box has been closed.
  void OnAllClosed(std::function<void()> action) { on_all_closed_ = std::move(action); }

 private:
  static LRESULT CALLBACK BoxProc(HWND box, UINT message, WPARAM wparam, LPARAM lparam);
  HWND CreateBox(const std::string& title, const std::string& text, HWND owner);
  void Forget(HWND box);

  std::map<std::string, HWND> open_;
  GdiObject<HFONT> font_;
  std::function<void()> on_all_closed_;
};

}  // namespace merrowin
