// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>

#include "core/placement.h"
#include "win/win32.h"

namespace merrowin {

// A place in a window's client area, in pixels at 96 dots per inch.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

// Pixels at 96 dots per inch, scaled to `dpi`.
int Scale(int pixels, int dpi);
Place Scale(const Place& place, int dpi);

// The window's placement in pixels at 96 dots per inch, the unit the program stores and limits
// it in (a width of 700 at every scaling), from and to a rectangle of screen pixels at `dpi`.
WindowBounds ToDesignBounds(const RECT& rect, int dpi);
RECT ToScreenRect(const WindowBounds& bounds, int dpi);

// Where a top-level window stands when it is not minimised (its normal placement), in screen
// pixels: a minimised window comes back there when it is restored.
RECT RestoredRect(HWND window);
// Sets that place for a minimised window, which stays minimised and inactive.
void SetRestoredRect(HWND window, const RECT& rect);

// The dots per inch of the monitor a window is on; the system's where Windows has no
// per-monitor value (before Windows 10).
int WindowDpi(HWND window);

// A window's text as bytes in the ANSI code page, and back; the same text is not set again.
std::string WindowText(HWND window);
void SetWindowTextBytes(HWND window, const std::string& text);

// The size `text` takes in `font`, one line, no prefix characters.
SIZE TextExtent(HWND window, HFONT font, const std::string& text);

// Registers a window class of the program, once per process.
void RegisterWindowClass(const char* name, WNDPROC procedure, HBRUSH background = nullptr,
                         UINT style = 0, HICON icon = nullptr);

// Hands the messages of a window to the object that created it (CreateWindowEx's last
// argument): `owner->*handle` names the window from WM_NCCREATE to WM_NCDESTROY, and
// `owner->*handler` answers every message in between, WM_NCDESTROY included.
template <typename Owner>
LRESULT RouteToOwner(HWND window, UINT message, WPARAM wparam, LPARAM lparam, HWND Owner::*handle,
                     LRESULT (Owner::*handler)(UINT, WPARAM, LPARAM)) {
  if (message == WM_NCCREATE) {
    auto* owner = static_cast<Owner*>(reinterpret_cast<CREATESTRUCTA*>(lparam)->lpCreateParams);
    owner->*handle = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(owner));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (owner == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  const LRESULT result = (owner->*handler)(message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    owner->*handle = nullptr;
  }
  return result;
}

// Subclasses `window` with `procedure`, whose reference data is a copy of `data` made here. The
// procedure deletes it at WM_NCDESTROY (with RemoveWindowSubclass); when the subclass cannot be
// set, it is deleted at once.
template <typename Data>
void SubclassWithData(HWND window, SUBCLASSPROC procedure, UINT_PTR id, Data data) {
  auto* owned = new Data(std::move(data));
  if (!SetWindowSubclass(window, procedure, id, reinterpret_cast<DWORD_PTR>(owned))) delete owned;
}

// A font of `points` points at `dpi` dots per inch.
HFONT MakeFont(const char* face, int points, int dpi, bool bold = false);
// A face of fixed pitch from the modern family: where the face is missing (Courier New under
// Wine), the system's stand-in is monospaced too.
HFONT MakeFixedPitchFont(const char* face, int points, int dpi);

// Owns one GDI object (font, brush, bitmap) and deletes it.
template <typename Handle>
class GdiObject {
 public:
  GdiObject() = default;
  explicit GdiObject(Handle handle) : handle_(handle) {}
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;
  ~GdiObject() { Reset(); }
  void Reset(Handle handle = nullptr) {
    if (handle_ != nullptr) DeleteObject(handle_);
    handle_ = handle;
  }
  Handle get() const { return handle_; }

 private:
  Handle handle_ = nullptr;
};

}  // namespace merrowin
