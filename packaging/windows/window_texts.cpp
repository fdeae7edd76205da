// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// A helper of scripts/check-windows-package, built for Windows by it: what another program's
// window says, as a user reads it.
//   window_texts TITLE MARK [BUTTON]
// Waits up to 60 s for a top-level window whose caption begins with TITLE and whose controls show a
// text containing MARK, prints every text of its controls (one per line), then clicks the button
// captioned BUTTON when given. Exits 1 when no such window came, 2 when it has no such button.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string TextOf(HWND window) {
  char text[4096]{};
  DWORD_PTR length = 0;
  SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text),
                      SMTO_ABORTIFHUNG, 2000, &length);
  return text;
}

std::vector<HWND> Controls(HWND top) {
  std::vector<HWND> controls;
  EnumChildWindows(
      top,
      [](HWND child, LPARAM found) {
        if (IsWindowVisible(child)) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  return controls;
}

bool Marked(HWND top, const std::string& mark) {
  for (HWND control : Controls(top)) {
    if (TextOf(control).find(mark) != std::string::npos) return true;
  }
  return false;
}

// The shown top-level window of a caption that begins with `title`, whose controls show the mark (a
// program may have several windows of one caption, hidden ones among them).
HWND MarkedWindow(const std::string& title, const std::string& mark) {
  struct Search {
    const std::string& title;
    const std::string& mark;
    HWND found = nullptr;
  } search{title, mark};
  EnumWindows(
      [](HWND top, LPARAM data) {
        auto& search = *reinterpret_cast<Search*>(data);
        char caption[256]{};
        GetWindowTextA(top, caption, sizeof(caption));
        if (IsWindowVisible(top) && std::string(caption).starts_with(search.title) &&
            Marked(top, search.mark)) {
          search.found = top;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_texts TITLE MARK [BUTTON]\n");
    return 3;
  }
  const std::string mark = argv[2];
  for (int tenth = 0; tenth < 600; ++tenth, Sleep(100)) {
    const HWND top = MarkedWindow(argv[1], mark);
    if (top == nullptr) continue;
    const std::vector<HWND> controls = Controls(top);
    for (HWND control : controls) {
      const std::string text = TextOf(control);
      if (!text.empty()) std::printf("%s\n", text.c_str());
    }
    std::fflush(stdout);
    if (argc < 4) return 0;
    for (HWND control : controls) {
      if (TextOf(control) == argv[3]) {
        SendMessageTimeoutA(control, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
        return 0;
      }
    }
    return 2;
  }
  return 1;
}
