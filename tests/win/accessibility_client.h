#pragma once

#include <map>
#include <string>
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

// The client's side, run by main() when the first argument is kAccessibilityClientFlag.
int RunAccessibilityClient(int argc, char** argv);

}  // namespace merrowin::testing
