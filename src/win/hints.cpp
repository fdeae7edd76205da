// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/hints.h"

#include <array>

#include "win/win32.h"

namespace merrowin {
namespace {

// The size that version 5 and version 6 of the common controls both accept.
TOOLINFOA ToolOf(HWND control) {
  TOOLINFOA tool{};
  tool.cbSize = TTTOOLINFOA_V2_SIZE;
  // uId is a window handle, and the tooltip subclasses that control to see its mouse messages, so
  // nobody has to relay them.
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  // hwnd and uId together identify a tool; Add and HintOf both build them here so that a lookup
  // matches.
  tool.hwnd = GetParent(control);
  tool.uId = reinterpret_cast<UINT_PTR>(control);
  return tool;
}

}  // namespace

// The tooltip is a popup owned by `owner`, so Windows destroys it along with that window.
Hints::Hints(HWND owner)
    : tooltip_(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr,
                               GetModuleHandleA(nullptr), nullptr)) {}

void Hints::Add(HWND control, const char* text) {
  TOOLINFOA tool = ToolOf(control);
  tool.lpszText = const_cast<char*>(text);  // the tooltip window keeps a copy
  SendMessageA(tooltip_, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
}

std::string Hints::HintOf(HWND control) const {
  TOOLINFOA tool = ToolOf(control);
  // The query fails for a control that was never added, which gives the empty result.
  if (!SendMessageA(tooltip_, TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(&tool))) return {};
  std::array<char, 1024> text{};
  tool.lpszText = text.data();
  SendMessageA(tooltip_, TTM_GETTEXTA, text.size(), reinterpret_cast<LPARAM>(&tool));
  return text.data();
}

}  // namespace merrowin
