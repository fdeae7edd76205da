// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "win/win32.h"

namespace merrowin {

// EVENT_OBJECT_LIVEREGIONCHANGED, which the headers declare for Windows 8 and later only; older
// Windows ignores it.
inline constexpr DWORD kEventLiveRegionChanged = 0x8019;

// Polite announcements that a screen reader speaks without moving the focus: a hidden static
// text whose accessible name is the announcement, a live region. Each Announce raises
// EVENT_OBJECT_LIVEREGIONCHANGED on it. Its live setting is polite where Windows offers dynamic
// annotation (IAccPropServices, Windows 8 and later; COM must then be initialised on the
// window's thread); Wine has none, and its clients take the event as it is.
class Announcer {
 public:
  Announcer(HWND parent, int id);
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;
  // Takes the live setting off again: to be destroyed while its window is still there (in the
  // parent's WM_DESTROY).
  ~Announcer();

  void Announce(const std::string& text);
  HWND Handle() const { return window_; }

 private:
  HWND window_;
  bool annotated_ = false;
};

}  // namespace merrowin
