#pragma once

#include <string>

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

// The dots per inch of the monitor a window is on; the system's where Windows has no
// per-monitor value (before Windows 10).
int WindowDpi(HWND window);

// A window's text as bytes in the ANSI code page, and back.
std::string WindowText(HWND window);
void SetWindowTextBytes(HWND window, const std::string& text);

// The size `text` takes in `font`, one line, no prefix characters.
SIZE TextExtent(HWND window, HFONT font, const std::string& text);

// A font of `points` points at `dpi` dots per inch.
HFONT MakeFont(const char* face, int points, int dpi, bool bold = false);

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
