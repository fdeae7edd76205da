// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/message_loop.h"

namespace merrowin {
namespace {

// Messages from both the blocking loop and the pump pass through here, where the top-level window
// may take dialog keys first; a message it takes must not be translated or dispatched again.
void Deliver(MSG& message) {
  if (HandleDialogKeys(message)) return;
  TranslateMessage(&message);
  DispatchMessageA(&message);
}

}  // namespace

bool HandleDialogKeys(MSG& message) {
  // Messages posted to the thread have no window, so no dialog can take them.
  if (message.hwnd == nullptr) return false;
  HWND top = GetAncestor(message.hwnd, GA_ROOT);
  return top != nullptr && IsDialogMessageA(top, &message);
}

int RunMessageLoop() {
  MSG message{};
  while (GetMessageA(&message, nullptr, 0, 0) > 0) Deliver(message);
  return static_cast<int>(message.wParam);
}

void PumpWaitingMessages() {
  MSG message{};
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the loop that owns the thread.
      PostQuitMessage(static_cast<int>(message.wParam));
      return;
    }
    Deliver(message);
  }
}

}  // namespace merrowin
