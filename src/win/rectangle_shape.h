// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "win/win32.h"

namespace merrowin {

inline constexpr char kShapeClassName[] = "MerrowinShape";

// A shape control: a rectangle filled in one colour, framed by a one-pixel black line.
HWND CreateRectangleShape(HWND parent, int id, COLORREF fill);
// Changes the fill and repaints at once.
void SetShapeFill(HWND shape, COLORREF fill);
COLORREF ShapeFill(HWND shape);

}  // namespace merrowin
