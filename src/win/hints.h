// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "win/win32.h"

namespace merrowin {

// The controls' hints: one tooltip window that pops up a control's hint while the pointer
// rests on it.
class Hints {
 public:
  explicit Hints(HWND owner);
  Hints(const Hints&) = delete;
  Hints& operator=(const Hints&) = delete;

  void Add(HWND control, const char* text);
  // The hint the tooltip window holds for `control`; empty when it has none.
  std::string HintOf(HWND control) const;
  HWND Handle() const { return tooltip_; }

 private:
  HWND tooltip_;
};

}  // namespace merrowin
