// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

#include "win/win32.h"

namespace merrowin {

// Makes `edit` an edit box whose typed and pasted letters become capitals.
void MakeCapitalsEdit(HWND edit);
// Gives such a box a `list_key` that sees a comma or Enter before the box does (the search list:
// the listing is rebuilt with the list as it was before the key); Enter then stays in the box
// instead of pressing the window's default button.
void SetListKey(HWND edit, std::function<void(char)> list_key);

}  // namespace merrowin
