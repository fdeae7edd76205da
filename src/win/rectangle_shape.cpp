// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/rectangle_shape.h"

#include "win/window_support.h"

namespace merrowin {
namespace {

// Draws a plain window as a framed, filled rectangle. The fill colour lives in the window's user
// data and nowhere else: creation and SetShapeFill store it, and each paint reads it back through
// ShapeFill. That slot must therefore stay free of other uses.
void PaintShape(HWND shape, HDC dc) {
  RECT area{};
  GetClientRect(shape, &area);
  const HGDIOBJ old_pen = SelectObject(dc, GetStockObject(BLACK_PEN));
  const HGDIOBJ old_brush = SelectObject(dc, GetStockObject(DC_BRUSH));
  SetDCBrushColor(dc, ShapeFill(shape));
  Rectangle(dc, area.left, area.top, area.right, area.bottom);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
}

LRESULT CALLBACK ShapeProc(HWND shape, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(shape, &paint);
      PaintShape(shape, dc);
      EndPaint(shape, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      PaintShape(shape, reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_ERASEBKGND:
      // The rectangle covers the whole client area, so erasing first would only flicker.
      return 1;
    default:
      return DefWindowProcA(shape, message, wparam, lparam);
  }
}

}  // namespace

HWND CreateRectangleShape(HWND parent, int id, COLORREF fill) {
  RegisterWindowClass(kShapeClassName, ShapeProc);
  HWND shape = CreateWindowExA(0, kShapeClassName, nullptr, WS_CHILD, 0, 0, 0, 0, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                               GetModuleHandleA(nullptr), nullptr);
  // The window is created without WS_VISIBLE, so the colour is in place before the first paint;
  // until then the slot holds 0, which is black.
  SetWindowLongPtrA(shape, GWLP_USERDATA, static_cast<LONG_PTR>(fill));
  return shape;
}

void SetShapeFill(HWND shape, COLORREF fill) {
  // Setting the same colour again costs no repaint, so callers may repeat it freely.
  if (ShapeFill(shape) == fill) return;
  SetWindowLongPtrA(shape, GWLP_USERDATA, static_cast<LONG_PTR>(fill));
  InvalidateRect(shape, nullptr, FALSE);
  // The window's thread is often busy right after (the working copy); show the colour now.
  UpdateWindow(shape);
}

COLORREF ShapeFill(HWND shape) {
  return static_cast<COLORREF>(GetWindowLongPtrA(shape, GWLP_USERDATA));
}

}  // namespace merrowin
