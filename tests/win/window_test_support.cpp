// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_test_support.h"

#include <cstdlib>

#include "win/message_loop.h"

namespace merrowin::testing {

// Draws a window into a memory bitmap and keeps a copy of its pixels, so that tests can look up
// colours after the window has changed or gone. The search for the most different colour goes
// through the same bounds-checked lookup as single pixels. The input helpers deliver keys and
// clicks to a control and then pump the waiting messages, so a test can check the effect as soon
// as they return.
Picture::Picture(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  width_ = client.right;
  height_ = client.bottom;
  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof(format.bmiHeader);
  format.bmiHeader.biWidth = width_;
  format.bmiHeader.biHeight = -height_;  // top row first
  format.bmiHeader.biPlanes = 1;
  // At 32 bits a row needs no padding, so the pixels can be read as one run of words.
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  PrintWindow(window, dc, PW_CLIENTONLY);
  // GDI may still hold batched drawing; it must finish before the bits are read directly.
  GdiFlush();
  const auto* words = static_cast<const DWORD*>(bits);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const DWORD word = words[i];  // 0x00RRGGBB
    // COLORREF keeps red in the low byte, so 0x00112233 becomes 0x00332211.
    pixels_[i] = RGB((word >> 16) & 0xFF, (word >> 8) & 0xFF, word & 0xFF);
  }
  // The bitmap must be out of the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
}

COLORREF Picture::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                 static_cast<std::size_t>(x)];
}

COLORREF Picture::MostDifferent(const RECT& area, COLORREF background) const {
  COLORREF most = background;
  int largest = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF pixel = At(x, y);
      // Parts of the area outside the picture are skipped; CLR_INVALID would otherwise count as
      // white.
      if (pixel == CLR_INVALID) continue;
      const int distance = std::abs(GetRValue(pixel) - GetRValue(background)) +
                           std::abs(GetGValue(pixel) - GetGValue(background)) +
                           std::abs(GetBValue(pixel) - GetBValue(background));
      // On a tie the first pixel found stays. Against white, black scores 765 and a grey of 128
      // scores 381.
      if (distance > largest) {
        largest = distance;
        most = pixel;
      }
    }
  }
  return most;
}

std::string Rgb(COLORREF colour) {
  return std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
         std::to_string(GetBValue(colour));
}

void PressKey(HWND control, UINT virtual_key) {
  const UINT scan = MapVirtualKeyA(virtual_key, MAPVK_VK_TO_VSC);
  // Posted, not sent, so that the message loop sees the key. Bits 16 and up carry the scan code;
  // on release bits 30 and 31 are set too.
  PostMessageA(control, WM_KEYDOWN, virtual_key, 1 | (static_cast<LPARAM>(scan) << 16));
  PostMessageA(control, WM_KEYUP, virtual_key,
               1 | (static_cast<LPARAM>(scan) << 16) | (1LL << 30) | (1LL << 31));
  PumpWaitingMessages();
}

void TypeText(HWND control, const std::string& text) {
  // The low byte is the key; the Shift state in the high byte is dropped, so "A" types like "a".
  for (const char character : text) PressKey(control, LOBYTE(VkKeyScanA(character)));
}

void Click(HWND control, int x, int y) {
  const LPARAM point = MAKELPARAM(x, y);
  SendMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, point);
  SendMessageA(control, WM_LBUTTONUP, 0, point);
  PumpWaitingMessages();
}

RECT PlaceInParent(HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  // The rectangle is mapped as two points, from screen to parent coordinates.
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

}  // namespace merrowin::testing
