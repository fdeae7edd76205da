// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/window_support.h"

#include <set>
#include <string>
#include <vector>

namespace merrowin {

// Converts between design pixels (96 dots per inch) and screen pixels, reads and sets a window's
// normal placement, and wraps the Win32 calls for text, window classes and fonts. Conversions go
// through MulDiv, which rounds to the nearest whole number: 13 pixels at 120 dpi are 16.25 and
// become 16. RestoredRect and SetRestoredRect mirror each other, one adding and the other
// subtracting the offset of the workspace coordinates. The fonts made here belong to the caller,
// who must delete them.
int Scale(int pixels, int dpi) { return MulDiv(pixels, dpi, USER_DEFAULT_SCREEN_DPI); }

Place Scale(const Place& place, int dpi) {
  return {Scale(place.left, dpi), Scale(place.top, dpi), Scale(place.width, dpi),
          Scale(place.height, dpi)};
}

WindowBounds ToDesignBounds(const RECT& rect, int dpi) {
  const auto unscale = [dpi](LONG pixels) {
    return MulDiv(static_cast<int>(pixels), USER_DEFAULT_SCREEN_DPI, dpi);
  };
  // Both edges are converted, so that a rectangle and the next one share their edge.
  const int left = unscale(rect.left);
  const int top = unscale(rect.top);
  // Width and height are differences of converted edges. At 144 dpi, edges 100 and 200 become 67
  // and 133, a width of 66, where converting the width of 100 by itself would give 67.
  return {.left = left,
          .top = top,
          .width = unscale(rect.right) - left,
          .height = unscale(rect.bottom) - top};
}

// The size is scaled by itself and added to the scaled corner, so the same width gives the same
// number of screen pixels wherever the window stands.
RECT ToScreenRect(const WindowBounds& bounds, int dpi) {
  const int left = Scale(bounds.left, dpi);
  const int top = Scale(bounds.top, dpi);
  return {left, top, left + Scale(bounds.width, dpi), top + Scale(bounds.height, dpi)};
}

namespace {

// The normal placement is kept in workspace coordinates: screen coordinates less the space that
// task bars take at the top and left of the window's monitor.
POINT WorkspaceOffset(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // When the monitor cannot be queried, workspace and screen coordinates are taken as equal.
  if (!GetMonitorInfoA(monitor, &info)) return {0, 0};
  // A task bar 40 pixels high at the top of the monitor gives {0, 40}; one at the bottom or right
  // gives {0, 0}.
  return {info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top};
}

}  // namespace

RECT RestoredRect(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(window, &placement);
  RECT rect = placement.rcNormalPosition;
  const POINT offset = WorkspaceOffset(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
  OffsetRect(&rect, offset.x, offset.y);
  return rect;
}

void SetRestoredRect(HWND window, const RECT& rect) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  // Read first, so that the fields not set below, such as the minimised and maximised positions,
  // go back unchanged.
  GetWindowPlacement(window, &placement);
  // Without WPF_RESTORETOMAXIMIZED, the next restore goes to the normal position instead of
  // maximising the window.
  placement.flags = 0;
  placement.showCmd = SW_SHOWMINNOACTIVE;
  placement.rcNormalPosition = rect;
  // The monitor is the one the new rectangle lies on, not the window's present one, as the move
  // may lead to another monitor with other task bars. With 40 pixels taken at the top, a screen
  // top of 100 is stored as 60.
  const POINT offset = WorkspaceOffset(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
  OffsetRect(&placement.rcNormalPosition, -offset.x, -offset.y);
  SetWindowPlacement(window, &placement);
}

int WindowDpi(HWND window) {
  // Looked up at run time: older Windows has no per-monitor value, and the program still runs.
  using DpiForWindow = UINT(WINAPI*)(HWND);
  // Looked up on the first call and kept for the process; null where user32.dll has no such
  // function.
  static const auto dpi_for_window = reinterpret_cast<DpiForWindow>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
  if (dpi_for_window != nullptr && window != nullptr) {
    // A result of 0 means the window handle was not valid; the screen's value below is used then.
    if (const UINT dpi = dpi_for_window(window); dpi != 0) return static_cast<int>(dpi);
  }
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // One more than the length, for the terminating null that GetWindowTextA writes.
  std::vector<char> text(static_cast<std::size_t>(length) + 1);
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  // The copied count decides, since the length reported beforehand may be larger than the actual
  // text.
  return std::string(text.data(), static_cast<std::size_t>(copied));
}

void SetWindowTextBytes(HWND window, const std::string& text) {
  // Writing the same text again would still tell assistive technology of a change.
  if (WindowText(window) != text) SetWindowTextA(window, text.c_str());
}

SIZE TextExtent(HWND window, HFONT font, const std::string& text) {
  HDC dc = GetDC(window);
  const HGDIOBJ old_font = SelectObject(dc, font);
  RECT bounds{0, 0, 0, 0};
  // DT_CALCRECT only measures: it extends `bounds` and draws nothing.
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &bounds,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  // The caller's font must not stay selected in the DC, as a selected font cannot be deleted
  // properly.
  SelectObject(dc, old_font);
  ReleaseDC(window, dc);
  return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background, UINT style,
                         HICON icon) {
  static std::set<std::string> registered;
  // Only the first call for a name registers; the arguments of a later call with that name have no
  // effect.
  if (!registered.insert(name).second) return;
  WNDCLASSEXA window_class{};
  window_class.cbSize = sizeof(window_class);
  window_class.style = style;
  window_class.lpfnWndProc = procedure;
  window_class.hInstance = GetModuleHandleA(nullptr);
  window_class.hIcon = icon;
  window_class.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  window_class.hbrBackground = background;
  window_class.lpszClassName = name;
  RegisterClassExA(&window_class);
}

namespace {

HFONT MakeFontOf(const char* face, int points, int dpi, bool bold, BYTE pitch_and_family) {
  // A negative height asks for the height of the characters without internal leading, which is
  // what point sizes measure. With 72 points to the inch, 8 points at 96 dpi are 10.67 pixels,
  // passed as -11.
  return CreateFontA(-MulDiv(points, dpi, 72), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE,
                     FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     DEFAULT_QUALITY, pitch_and_family, face);
}

}  // namespace

HFONT MakeFont(const char* face, int points, int dpi, bool bold) {
  return MakeFontOf(face, points, dpi, bold, DEFAULT_PITCH | FF_DONTCARE);
}

HFONT MakeFixedPitchFont(const char* face, int points, int dpi) {
  return MakeFontOf(face, points, dpi, false, FIXED_PITCH | FF_MODERN);
}

}  // namespace merrowin
