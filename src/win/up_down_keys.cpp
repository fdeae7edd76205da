// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/up_down_keys.h"

#include <utility>

#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {
namespace {

// Lets an up-down control be worked from the keyboard and shows when it has the focus.
// AddUpDownKeys hands the callback to SubclassWithData, which stores a heap copy as the subclass's
// reference data. UpDownKeysProc gets that copy back with each message, calls it for the four
// keys, draws the frame over the control's own painting and deletes it with the window. Procedure
// and id together identify the subclass, so setting and removing must use the same pair.
constexpr UINT_PTR kUpDownKeysSubclassId = 2;

// The keyboard focus on a small control: a frame in the text colour along its edge.
void DrawFocusFrame(HWND control, HDC dc) {
  RECT area{};
  GetClientRect(control, &area);
  FrameRect(dc, &area, GetSysColorBrush(COLOR_WINDOWTEXT));
}

LRESULT CALLBACK UpDownKeysProc(HWND up_down, UINT message, WPARAM wparam, LPARAM lparam,
                                UINT_PTR /*id*/, DWORD_PTR data) {
  auto* click = reinterpret_cast<std::function<void(bool)>*>(data);
  switch (message) {
    // Without this answer, dialog keyboard handling would use the arrows to move between controls
    // and they would not arrive as WM_KEYDOWN.
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (wparam == VK_UP || wparam == VK_PRIOR) {
        (*click)(true);
        return 0;
      }
      if (wparam == VK_DOWN || wparam == VK_NEXT) {
        (*click)(false);
        return 0;
      }
      break;
    // The frame depends on GetFocus at painting time, so a focus change must force a repaint to
    // draw or erase it.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(up_down, nullptr, TRUE);
      break;
    case WM_PAINT: {
      // The control paints first, which also validates its update region; the frame then needs a
      // DC of its own and lies on top.
      const LRESULT result = DefSubclassProc(up_down, message, wparam, lparam);
      if (GetFocus() == up_down) {
        HDC dc = GetDC(up_down);
        DrawFocusFrame(up_down, dc);
        ReleaseDC(up_down, dc);
      }
      return result;
    }
    case WM_PRINTCLIENT: {
      const LRESULT result = DefSubclassProc(up_down, message, wparam, lparam);
      if (GetFocus() == up_down) DrawFocusFrame(up_down, reinterpret_cast<HDC>(wparam));
      return result;
    }
    // The callback is freed here and nowhere else in this procedure; the call to DefSubclassProc
    // below no longer needs it.
    case WM_NCDESTROY:
      RemoveWindowSubclass(up_down, &UpDownKeysProc, kUpDownKeysSubclassId);
      delete click;
      break;
    default:
      break;
  }
  return DefSubclassProc(up_down, message, wparam, lparam);
}

}  // namespace

void AddUpDownKeys(HWND up_down, std::function<void(bool)> click) {
  SubclassWithData(up_down, &UpDownKeysProc, kUpDownKeysSubclassId, std::move(click));
}

}  // namespace merrowin
