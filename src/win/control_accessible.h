// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

#include "win/win32.h"

namespace merrowin {

// What assistive technology reads of a standard control besides what the control tells itself:
// its name, its description (the hint), its role, and a value in words where the control's own
// value means little (a slider's position as a threshold in dB).
struct ControlAccessibility {
  std::string name;  // empty: the control's text, read when asked
  std::string description;
  LONG role = 0;                       // ROLE_SYSTEM_...; 0 keeps the control's own
  std::function<std::string()> value;  // empty keeps the control's own
};

// The role a control's kind has (window class and style): an edit box is text, a horizontal
// scroll bar a slider, an up-down control a spin button, a shape a graphic; 0 when unknown.
LONG RoleOfKind(HWND control);

// Answers WM_GETOBJECT for the control's client area with the control's standard accessibility
// object (CreateStdAccessibleObject), its name, description, role and value replaced by these; a
// check box adds its checked state. Windows before 8 and Wine have no dynamic annotation
// (IAccPropServices), so the control answers itself. Lasts as long as the control.
void AnnotateControl(HWND control, ControlAccessibility texts);

}  // namespace merrowin
