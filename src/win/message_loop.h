// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "win/win32.h"

namespace merrowin {

// Gives the keyboard's dialog keys of `message` (Tab and Shift+Tab between controls, Enter,
// Esc, arrows between buttons) to the top-level window the message is for, as a dialog box
// handles them. True when that window took the message.
bool HandleDialogKeys(MSG& message);

// Runs the program's message loop until WM_QUIT and returns its exit code.
int RunMessageLoop();

// Handles every message that is waiting now, then returns (tests drive the window so).
void PumpWaitingMessages();

}  // namespace merrowin
