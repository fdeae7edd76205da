// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/error_report.h"

namespace merrowin {

// The full stop is added before the open boxes are searched, so a repeated error is compared with
// exactly the text its first box was given.
std::string ErrorReportText(std::string_view error_text) {
  std::string text(error_text);
  // The cast keeps bytes from 0x80 up above '.', so a UTF-8 letter at the end gets its stop too.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

void ReportError(ErrorBoxDisplay& boxes, std::string_view error_text) {
  const std::string text = ErrorReportText(error_text);
  if (!boxes.ErrorBoxOpen(text)) boxes.OpenErrorBox(kApplicationTitle, text);
}

}  // namespace merrowin
