// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

namespace merrowin {

// Names the program's task bar button and is the caption of every error box.
inline constexpr char kApplicationTitle[] = "Merrowin -WSJTX band activity viewer";

// The text an error box shows: the error's text, with a full stop added when its last character
// comes after "." in byte order ("Stream write error" -> "Stream write error.").
std::string ErrorReportText(std::string_view error_text);

// The message boxes of the error report, as a window shows them.
class ErrorBoxDisplay {
 public:
  virtual ~ErrorBoxDisplay() = default;
  // True while a box showing exactly `text` is open.
  virtual bool ErrorBoxOpen(const std::string& text) const = 0;
  // Opens a box with the error icon, `title` as its caption and `text`. It returns at once: the
  // box stops neither the timer nor the window's controls.
  virtual void OpenErrorBox(const std::string& title, const std::string& text) = 0;
};

// Shows an error in a box of its own. A missing log fails at every copy slot, four times a
// minute: while a box with the same text is open, a repeat opens none.
void ReportError(ErrorBoxDisplay& boxes, std::string_view error_text);

}  // namespace merrowin
