// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "win/win32.h"

namespace merrowin::testing {

struct ClientProcess;

// An MSAA client in another process: the test program started again with
// kAccessibilityClientFlag, which reads the window's accessibility objects through
// AccessibleObjectFromWindow or follows its events (SetWinEventHook, out of context), as a
// screen reader does. Meanwhile this process keeps answering its window's messages.

inline constexpr char kAccessibilityClientFlag[] = "--accessibility-client";

// One object as the client read it.
struct AccessibleRecord {
  LONG role = 0;
  LONG state = 0;
  std::string name;
  std::string description;
  std::string value;
  RECT location{};  // on the screen
};

// The client object of `window` ("") and its children down to `depth` levels, at most `limit`
// of each: "r1" is the first child, "r1.c3" that child's third.
std::map<std::string, AccessibleRecord> ReadFromAnotherProcess(HWND window, int depth = 0,
                                                               int limit = 0);
// The same for several windows in one run of the client, in the order given.
std::vector<std::map<std::string, AccessibleRecord>> ReadFromAnotherProcess(
    const std::vector<HWND>& windows, int depth = 0, int limit = 0);

// One event as the client met it, with the object it names read at once.
struct AccessibleEvent {
  std::string event;  // "focus", "selection", "live region", "value"
  HWND window = nullptr;
  AccessibleRecord object;
};

// Follows this process's events in another process from construction until Events().
class EventsInAnotherProcess {
 public:
  EventsInAnotherProcess();
  ~EventsInAnotherProcess();
  EventsInAnotherProcess(const EventsInAnotherProcess&) = delete;
  EventsInAnotherProcess& operator=(const EventsInAnotherProcess&) = delete;
  // Stops following and gives every event met, in order.
  std::vector<AccessibleEvent> Events();

 private:
  HANDLE stop_ = nullptr;
  ClientProcess* process_ = nullptr;
};

// What a client in another process got from calls on the table object of a window, held while
// this process did something to the window. A call that fails gives its error's name
// ("E_INVALIDARG", "RPC_E_DISCONNECTED", "CO_E_OBJNOTCONNECTED", or the number in hex).
struct HeldObjectCalls {
  bool finished = false;            // the client ran to its end
  std::vector<std::string> before;  // the name of each child asked for, before
  std::vector<std::string> after;   // the same, after
  // Each method called after, on the table ("table accName") and on the child it held ("child
  // accSelect"), with its result: the HRESULT's name, or for accName a name.
  std::map<std::string, std::string> calls;
};

// The client takes the table object of `window` and the object of its child `held`, asks for the
// name of each of `children` (a child id in decimal, or "empty", "bstr", "i2", "ui4": a VARIANT
// of that type), then waits while this process runs `meanwhile`, asks for the names again and
// calls every method on both objects.
HeldObjectCalls CallsFromAnotherProcess(HWND window, const std::vector<std::string>& children,
                                        LONG held, const std::function<void()>& meanwhile);

// The client's side, run by main() when the first argument is kAccessibilityClientFlag.
int RunAccessibilityClient(int argc, char** argv);

}  // namespace merrowin::testing
