// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/capitals_edit.h"

#include <string>
#include <utility>

#include "win/win32.h"
#include "win/window_support.h"

namespace merrowin {
namespace {

constexpr UINT_PTR kCapitalsSubclassId = 1;

// The typed character in capitals, in the form the edit box receives it.
WPARAM Capital(HWND edit, WPARAM character) {
  if (IsWindowUnicode(edit)) {
    return reinterpret_cast<WPARAM>(CharUpperW(reinterpret_cast<LPWSTR>(character & 0xFFFF)));
  }
  return reinterpret_cast<WPARAM>(CharUpperA(reinterpret_cast<LPSTR>(character & 0xFF)));
}

// The clipboard's text in capitals, for a paste into a box that capitalises what is typed.
std::string ClipboardInCapitals(HWND owner) {
  std::string text;
  if (!OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_TEXT); data != nullptr) {
    if (const auto* bytes = static_cast<const char*>(GlobalLock(data)); bytes != nullptr) {
      text = bytes;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  if (!text.empty()) CharUpperBuffA(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

// Hands the box its list key (the message's lparam points to it).
UINT ListKeyMessage() {
  static const UINT message = RegisterWindowMessageA("MerrowinCapitalsEditListKey");
  return message;
}

LRESULT CALLBACK CapitalsProc(HWND edit, UINT message, WPARAM wparam, LPARAM lparam,
                              UINT_PTR /*id*/, DWORD_PTR data) {
  auto* list_key = reinterpret_cast<std::function<void(char)>*>(data);
  if (message == ListKeyMessage() && message != 0) {
    *list_key = std::move(*reinterpret_cast<std::function<void(char)>*>(lparam));
    return 0;
  }
  switch (message) {
    case WM_GETDLGCODE: {
      // Enter belongs to the search list, not to the window's default button.
      const LRESULT code = DefSubclassProc(edit, message, wparam, lparam);
      const auto* key = reinterpret_cast<const MSG*>(lparam);
      if (*list_key && key != nullptr && key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        return code | DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_CHAR:
      if (*list_key && (wparam == ',' || wparam == '\r')) {
        (*list_key)(static_cast<char>(wparam));
        // A single-line box only beeps at Enter.
        if (wparam == '\r') return 0;
      }
      return DefSubclassProc(edit, message, Capital(edit, wparam), lparam);
    case WM_PASTE: {
      const std::string text = ClipboardInCapitals(edit);
      SendMessageA(edit, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
      return 0;
    }
    case WM_NCDESTROY:
      RemoveWindowSubclass(edit, &CapitalsProc, kCapitalsSubclassId);
      delete list_key;
      break;
    default:
      break;
  }
  return DefSubclassProc(edit, message, wparam, lparam);
}

}  // namespace

void MakeCapitalsEdit(HWND edit) {
  SubclassWithData(edit, &CapitalsProc, kCapitalsSubclassId, std::function<void(char)>());
}

void SetListKey(HWND edit, std::function<void(char)> list_key) {
  SendMessageA(edit, ListKeyMessage(), 0, reinterpret_cast<LPARAM>(&list_key));
}

}  // namespace merrowin
