// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "win/win32.h"

namespace merrowin::testing {

// A window's client area as it draws itself (PrintWindow), pixel by pixel.
class Picture {
 public:
  explicit Picture(HWND window);
  COLORREF At(int x, int y) const;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The pixel of `area` that differs most from `background`; `background` itself when none
  // differs (no text drawn there).
  COLORREF MostDifferent(const RECT& area, COLORREF background) const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// Colours as "r,g,b" in failure messages.
std::string Rgb(COLORREF colour);

// Presses and releases a key on `control` through the message loop, as the keyboard would:
// the window's dialog keys, then the character the key makes.
void PressKey(HWND control, UINT virtual_key);
// Types lower-case letters, digits and punctuation without Shift.
void TypeText(HWND control, const std::string& text);

// A mouse click in client coordinates of `control`.
void Click(HWND control, int x, int y);

// Where a control stands in its parent's client area.
RECT PlaceInParent(HWND control);

}  // namespace merrowin::testing
