// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "win/win32.h"

namespace merrowin {

// Gives the up-down control `up_down` the arrows from the keyboard: Up and PageUp press the up
// arrow, Down and PageDown the down arrow, one `click` each (true: up); a frame shows the focus.
void AddUpDownKeys(HWND up_down, std::function<void(bool)> click);

}  // namespace merrowin
