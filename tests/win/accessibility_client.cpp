// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility_client.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "win/accessible_object.h"
#include "win/announcer.h"
#include "win/message_loop.h"

namespace merrowin::testing {

// ---- The client, in its own process ----

namespace {

// Takes ownership of `text` and frees it; a null one gives an empty string. The length comes from
// the BSTR itself, so a null character inside the text does not cut it short.
std::string Narrow(BSTR text) {
  if (text == nullptr) return {};
  const int length = static_cast<int>(SysStringLen(text));
  // The first call only measures: with an explicit length, the size it gives has no room for a
  // terminator, and the string needs none.
  const int size = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, 0, text, length, bytes.data(), size, nullptr, nullptr);
  SysFreeString(text);
  return bytes;
}

// Fields apart by tabs, so each text is kept whole; tabs and line ends in a text become spaces.
std::string Field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

// Gives nine fields: role, state, name, description, value, left, top, width and height. The
// results of the calls are not looked at; a call that fails and leaves its output alone shows as 0
// or an empty field. Record reads the fields back in this order.
std::string Describe(IAccessible* object, VARIANT child) {
  BSTR name = nullptr;
  BSTR description = nullptr;
  BSTR value = nullptr;
  VARIANT role;
  VARIANT state;
  VariantInit(&role);
  VariantInit(&state);
  object->get_accName(child, &name);
  object->get_accDescription(child, &description);
  object->get_accValue(child, &value);
  object->get_accRole(child, &role);
  object->get_accState(child, &state);
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG height = 0;
  object->accLocation(&left, &top, &width, &height, child);
  std::ostringstream line;
  // Role and state count only as VT_I4; a role given as a string, for example, is written as 0.
  line << (role.vt == VT_I4 ? role.lVal : 0) << '\t' << (state.vt == VT_I4 ? state.lVal : 0) << '\t'
       << Field(Narrow(name)) << '\t' << Field(Narrow(description)) << '\t' << Field(Narrow(value))
       << '\t' << left << '\t' << top << '\t' << width << '\t' << height;
  return line.str();
}

// Output to a pipe is buffered, and the parent waits for lines such as "ready" and "held", so each
// line is flushed at once.
void Print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// Prints the object itself, then its children down to `depth` levels, at most `limit` of them per
// object. The path is empty for the window's object, "r2" for its second child and "r2.c1" for the
// first child of that one.
void Walk(IAccessible* object, int window, const std::string& path, int depth, int limit) {
  Print("object\t" + std::to_string(window) + "\t" + path + "\t" +
        Describe(object, ChildVariant(CHILDID_SELF)));
  if (depth == 0) return;
  LONG count = 0;
  object->get_accChildCount(&count);
  // Child ids count from 1, since 0 is CHILDID_SELF.
  for (LONG k = 1; k <= count && k <= limit; ++k) {
    const std::string child_path =
        (path.empty() ? "" : path + ".") + (path.empty() ? "r" : "c") + std::to_string(k);
    IDispatch* dispatch = nullptr;
    IAccessible* child = nullptr;
    if (object->get_accChild(ChildVariant(k), &dispatch) == S_OK && dispatch != nullptr &&
        SUCCEEDED(dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child)))) {
      Walk(child, window, child_path, depth - 1, limit);
      child->Release();
    } else {
      // A child without an object of its own is described through its parent by child id, and the
      // walk goes no deeper there.
      Print("object\t" + std::to_string(window) + "\t" + child_path + "\t" +
            Describe(object, ChildVariant(k)));
    }
    // Released on both paths, since a dispatch pointer may have come back even when the query for
    // IAccessible failed.
    if (dispatch != nullptr) dispatch->Release();
  }
}

// Serves as the filter too: OnEvent drops events with no name here, so PrintEvent gets only events
// that have one.
const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_SELECTION:
      return "selection";
    case EVENT_OBJECT_VALUECHANGE:
      return "value";
    case kEventLiveRegionChanged:
      return "live region";
    default:
      return nullptr;
  }
}

struct RawEvent {
  DWORD event;
  HWND window;
  LONG object;
  LONG child;
};

// The events as they come; read only after the stop, since a call into the window's process
// from inside the hook lets the events that follow overtake the one being read.
std::vector<RawEvent>& Received() {
  // The hook procedure gets no pointer of the caller's, so the list is shared through this static.
  static std::vector<RawEvent> events;
  return events;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child_id, DWORD,
                      DWORD) {
  // Keeps events about a window's client area; those of the caret, the cursor or the window frame
  // carry other object ids.
  if (EventName(event) == nullptr || window == nullptr || object_id != OBJID_CLIENT) return;
  Received().push_back({event, window, object_id, child_id});
}

// Describes the object as it is when asked, after the stop, which may differ from its state when
// the event was raised.
void PrintEvent(const RawEvent& raw) {
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  // Nine fields, as Describe gives them, so that an event whose object can no longer be reached
  // still makes a complete line.
  std::string described = "0\t0\t\t\t\t0\t0\t0\t0";
  if (SUCCEEDED(AccessibleObjectFromEvent(raw.window, static_cast<DWORD>(raw.object),
                                          static_cast<DWORD>(raw.child), &object, &child))) {
    described = Describe(object, child);
    object->Release();
  }
  Print(std::string("event\t") + EventName(raw.event) + "\t" +
        std::to_string(reinterpret_cast<std::uintptr_t>(raw.window)) + "\t" + described);
}

// A window that cannot be read sets status 3, and the others are still walked. Each line carries
// the window's position in `windows`, so a gap does not shift the rest.
int Read(const std::vector<HWND>& windows, int depth, int limit) {
  int status = 0;
  for (std::size_t k = 0; k < windows.size(); ++k) {
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(windows[k], static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void**>(&object)))) {
      status = 3;
      continue;
    }
    Walk(object, static_cast<int>(k), "", depth, limit);
    object->Release();
  }
  return status;
}

int Follow(DWORD process, HANDLE stop) {
  // An out-of-context hook delivers its events through this thread's message queue, so OnEvent
  // runs only while messages are being taken.
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) return 4;
  // Printed once the hook is in place; the parent waits for it before it lets any test raise
  // events.
  Print("ready");
  for (;;) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    // WAIT_OBJECT_0 is the stop event, and one above it means new messages. The queue is emptied
    // before each wait because messages already seen do not wake it.
    if (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
  }
  // Events raised before the stop may still be on their way.
  for (int round = 0; round < 10; ++round) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(20);
  }
  // Describing objects calls into another process and may dispatch messages meanwhile. With the
  // hook removed first, no event is added to the list while it is being walked.
  UnhookWinEvent(hook);
  for (const RawEvent& event : Received()) PrintEvent(event);
  return 0;
}

std::string ResultName(HRESULT result) {
  switch (result) {
    case S_OK:
      return "S_OK";
    case S_FALSE:
      return "S_FALSE";
    case E_INVALIDARG:
      return "E_INVALIDARG";
    case E_NOTIMPL:
      return "E_NOTIMPL";
    case DISP_E_MEMBERNOTFOUND:
      return "DISP_E_MEMBERNOTFOUND";
    case RPC_E_DISCONNECTED:
      return "RPC_E_DISCONNECTED";
    case CO_E_OBJNOTCONNECTED:
      return "CO_E_OBJNOTCONNECTED";
    case RPC_E_SERVER_DIED:
      return "RPC_E_SERVER_DIED";
    case RPC_E_SERVER_DIED_DNE:
      return "RPC_E_SERVER_DIED_DNE";
    default:
      break;
  }
  char text[16];
  // Any other code is written in hexadecimal, E_FAIL as 0x80004005: ten characters and the
  // terminator fit the buffer.
  std::snprintf(text, sizeof text, "0x%08lX", static_cast<unsigned long>(result));
  return text;
}

// A child id as its token names it; a VT_BSTR's string is freed by the caller.
VARIANT ChildOf(const std::string& token) {
  VARIANT child;
  VariantInit(&child);
  // Stays VT_EMPTY. The tokens "bstr", "i2" and "ui4" carry child 1 in types other than the usual
  // VT_I4, to see how the object answers them.
  if (token == "empty") return child;
  if (token == "bstr") {
    child.vt = VT_BSTR;
    child.bstrVal = SysAllocString(L"1");
  } else if (token == "i2") {
    child.vt = VT_I2;
    child.iVal = 1;
  } else if (token == "ui4") {
    child.vt = VT_UI4;
    child.ulVal = 1;
  } else {
    // A token that is not a number becomes 0, the object itself.
    child = ChildVariant(static_cast<LONG>(std::strtol(token.c_str(), nullptr, 10)));
  }
  return child;
}

// Gives either the name or the name of the result code, so a failure shows up in the same column.
// S_FALSE, meaning no name, counts as a failure here.
std::string NameOrFailure(IAccessible* object, VARIANT child) {
  BSTR name = nullptr;
  const HRESULT result = object->get_accName(child, &name);
  if (result != S_OK) {
    if (name != nullptr) SysFreeString(name);
    return ResultName(result);
  }
  return Field(Narrow(name));
}

// The object and method are joined by a space into one field, which the parent uses as the key of
// the result.
void PrintCall(const std::string& object, const std::string& method, HRESULT result) {
  Print("call\t" + object + " " + method + "\t" + ResultName(result));
}

// Every method of `object` on itself, as a client that does not know the object is gone.
void CallEveryMethod(IAccessible* object, const std::string& which) {
  const VARIANT self = ChildVariant(CHILDID_SELF);
  BSTR text = nullptr;
  // Sets the pointer back to null as well, so that a call which leaves its output alone cannot
  // lead to a second release of the old string.
  const auto free_text = [&text] {
    if (text != nullptr) SysFreeString(text);
    text = nullptr;
  };
  VARIANT out;
  VariantInit(&out);
  LONG number = 0;
  IDispatch* other = nullptr;
  const auto release_other = [&other] {
    if (other != nullptr) other->Release();
    other = nullptr;
  };
  Print("call\t" + which + " accName\t" + NameOrFailure(object, self));
  PrintCall(which, "accValue", object->get_accValue(self, &text));
  free_text();
  PrintCall(which, "accDescription", object->get_accDescription(self, &text));
  free_text();
  PrintCall(which, "accHelp", object->get_accHelp(self, &text));
  free_text();
  PrintCall(which, "accKeyboardShortcut", object->get_accKeyboardShortcut(self, &text));
  free_text();
  PrintCall(which, "accDefaultAction", object->get_accDefaultAction(self, &text));
  free_text();
  PrintCall(which, "accHelpTopic", object->get_accHelpTopic(&text, self, &number));
  free_text();
  PrintCall(which, "accRole", object->get_accRole(self, &out));
  VariantClear(&out);
  PrintCall(which, "accState", object->get_accState(self, &out));
  VariantClear(&out);
  PrintCall(which, "accFocus", object->get_accFocus(&out));
  VariantClear(&out);
  PrintCall(which, "accSelection", object->get_accSelection(&out));
  VariantClear(&out);
  PrintCall(which, "accChildCount", object->get_accChildCount(&number));
  // Asks for child 1, since the object itself is no child; an object given back is released at
  // once.
  PrintCall(which, "accChild", object->get_accChild(ChildVariant(1), &other));
  release_other();
  PrintCall(which, "accParent", object->get_accParent(&other));
  release_other();
  // Only the result code matters, so all four coordinates go to the same variable.
  PrintCall(which, "accLocation", object->accLocation(&number, &number, &number, &number, self));
  PrintCall(which, "accNavigate", object->accNavigate(NAVDIR_NEXT, self, &out));
  VariantClear(&out);
  PrintCall(which, "accHitTest", object->accHitTest(10, 10, &out));
  VariantClear(&out);
  PrintCall(which, "accSelect", object->accSelect(SELFLAG_TAKEFOCUS | SELFLAG_TAKESELECTION, self));
  PrintCall(which, "accDoDefaultAction", object->accDoDefaultAction(self));
  // The caller keeps ownership of a string passed to a put method, so one string serves both calls
  // and is freed here.
  BSTR given = SysAllocString(L"given");
  PrintCall(which, "put_accName", object->put_accName(self, given));
  PrintCall(which, "put_accValue", object->put_accValue(self, given));
  SysFreeString(given);
}

// Prints one line per token in the given order, so the names before and after can be compared by
// position.
void PrintNames(IAccessible* table, const std::vector<std::string>& children, const char* when) {
  for (const std::string& token : children) {
    VARIANT child = ChildOf(token);
    Print(std::string(when) + "\t" + token + "\t" + NameOrFailure(table, child));
    // Frees the string of a "bstr" child and leaves the numeric kinds with nothing to free.
    VariantClear(&child);
  }
}

// Gets the objects while the window exists, reads the names, then waits for `go` and makes the
// calls again on the same pointers. What happens to the window in between is up to the parent.
int Hold(HWND window, LONG held, HANDLE go, const std::vector<std::string>& children) {
  IAccessible* table = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                        reinterpret_cast<void**>(&table)))) {
    return 3;
  }
  IDispatch* dispatch = nullptr;
  IAccessible* child = nullptr;
  // `child` stays null when the held child has no object of its own; the calls on it are then left
  // out.
  if (table->get_accChild(ChildVariant(held), &dispatch) == S_OK && dispatch != nullptr) {
    dispatch->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&child));
    dispatch->Release();
  }
  PrintNames(table, children, "before");
  // Must follow the "before" names, because the parent changes things as soon as it sees this
  // line.
  Print("held");
  // The minute's limit keeps the client from waiting for ever; after it the calls are made all the
  // same.
  WaitForSingleObject(go, 60000);
  PrintNames(table, children, "after");
  CallEveryMethod(table, "table");
  if (child != nullptr) {
    CallEveryMethod(child, "child");
    child->Release();
  }
  table->Release();
  // Tells the parent that every call came back; a client that died or hung in one of them does not
  // get here.
  Print("finished");
  return 0;
}

}  // namespace

// The command is in argv[2] and its arguments follow. An unknown command or a wrong number of
// arguments gives status 2.
int RunAccessibilityClient(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 2;
  const std::string command = argc > 2 ? argv[2] : "";
  if (command == "read" && argc >= 6) {
    std::vector<HWND> windows;
    // Window handles mean the same in every process of the session, so they are passed as decimal
    // numbers.
    for (int k = 5; k < argc; ++k) {
      windows.push_back(reinterpret_cast<HWND>(std::strtoull(argv[k], nullptr, 10)));
    }
    status = Read(windows, std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "hold" && argc >= 6) {
    // The event handle in argv[5] is valid here because it was inherited, and an inherited handle
    // keeps its value. The child tokens from argv[6] on may be absent.
    status = Hold(reinterpret_cast<HWND>(std::strtoull(argv[3], nullptr, 10)),
                  static_cast<LONG>(std::strtol(argv[4], nullptr, 10)),
                  reinterpret_cast<HANDLE>(std::strtoull(argv[5], nullptr, 10)),
                  std::vector<std::string>(argv + 6, argv + argc));
  } else if (command == "follow" && argc == 5) {
    status = Follow(static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)),
                    reinterpret_cast<HANDLE>(std::strtoull(argv[4], nullptr, 10)));
  }
  CoUninitialize();
  return status;
}

// ---- This process's side ----

struct ClientProcess {
  // A null process handle means that the client did not start; the destructor relies on it.
  PROCESS_INFORMATION info{};
  HANDLE output = nullptr;
  std::string received;

  // Takes what the client wrote so far.
  void Collect() {
    DWORD available = 0;
    // Looks before reading, since ReadFile on an empty pipe would block this thread and leave the
    // client's calls unanswered.
    while (PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
      std::string chunk(available, '\0');
      DWORD read = 0;
      if (!ReadFile(output, chunk.data(), available, &read, nullptr)) return;
      received.append(chunk.data(), read);
    }
  }
  // Answers this process's messages (the client's calls come in as messages) until `done`.
  template <typename Done>
  bool PumpUntil(Done done, DWORD timeout_ms = 30000) {
    const ULONGLONG end = GetTickCount64() + timeout_ms;
    while (!done()) {
      // Gives false on timeout and leaves the client running; the destructor then ends it.
      if (GetTickCount64() > end) return false;
      // Output in the pipe does not end this wait, so it lasts at most 20 ms before the pipe and
      // `done` are looked at again.
      MsgWaitForMultipleObjects(1, &info.hProcess, FALSE, 20, QS_ALLINPUT);
      PumpWaitingMessages();
      Collect();
    }
    return true;
  }
  bool Exited() const { return WaitForSingleObject(info.hProcess, 0) == WAIT_OBJECT_0; }
  ~ClientProcess() {
    if (info.hProcess != nullptr) {
      if (!Exited()) TerminateProcess(info.hProcess, 1);
      CloseHandle(info.hProcess);
      CloseHandle(info.hThread);
    }
    if (output != nullptr) CloseHandle(output);
  }
};

namespace {

// Starts the client with `arguments`; it inherits the handles made inheritable.
std::unique_ptr<ClientProcess> StartClient(const std::string& arguments) {
  auto process = std::make_unique<ClientProcess>();
  SECURITY_ATTRIBUTES security{sizeof(security), nullptr, TRUE};
  HANDLE write = nullptr;
  if (!CreatePipe(&process->output, &write, &security, 0)) return nullptr;
  // Both ends were created inheritable; the read end is for this process alone.
  SetHandleInformation(process->output, HANDLE_FLAG_INHERIT, 0);
  char program[MAX_PATH] = {};
  // The client is this same program started again, with the flag as its first argument.
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command =
      std::string("\"") + program + "\" " + kAccessibilityClientFlag + " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  // Error output shares the pipe; Lines passes over any line that does not start with the kind
  // asked for.
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  // Handle inheritance must be on for the pipe as well as for the events whose numbers stand in
  // `arguments`.
  const BOOL started = CreateProcessA(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process->info);
  CloseHandle(write);
  return started ? std::move(process) : nullptr;
}

// Splits the text into lines and each line at its tabs, keeping the lines whose first field is
// `kind`. "call\ttable accRole\tS_OK" gives three fields for "call".
std::vector<std::vector<std::string>> Lines(const std::string& text, const char* kind) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    // The client's stdout is in text mode, which ends lines with CR LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    // The rest after the last tab is a field even when empty, so empty texts keep the field count
    // right.
    fields.push_back(line.substr(start));
    if (fields.front() == kind) lines.push_back(std::move(fields));
  }
  return lines;
}

// Role, state, name, description, value and location from `fields` at `first`.
AccessibleRecord Record(const std::vector<std::string>& fields, std::size_t first) {
  AccessibleRecord record;
  // A line cut short gives a record with its default values instead of a read past the end.
  if (fields.size() < first + 9) return record;
  const auto number = [&](std::size_t k) { return std::atol(fields[first + k].c_str()); };
  record.role = number(0);
  record.state = number(1);
  record.name = fields[first + 2];
  record.description = fields[first + 3];
  record.value = fields[first + 4];
  // The client sends left, top, width and height, while the record holds edges: 10, 20, 100, 30
  // becomes 10, 20, 110, 50.
  record.location = {number(5), number(6), number(5) + number(7), number(6) + number(8)};
  return record;
}

}  // namespace

// Gives one map per window in the order of `windows`, keyed by the paths Walk makes, with "" for
// the window's own object. A window that could not be read has an empty map, as have all of them
// when the client does not start or end in time.
std::vector<std::map<std::string, AccessibleRecord>> ReadFromAnotherProcess(
    const std::vector<HWND>& windows, int depth, int limit) {
  std::vector<std::map<std::string, AccessibleRecord>> objects(windows.size());
  std::string arguments = "read " + std::to_string(depth) + " " + std::to_string(limit);
  for (HWND window : windows) {
    arguments += " " + std::to_string(reinterpret_cast<std::uintptr_t>(window));
  }
  const auto process = StartClient(arguments);
  if (process == nullptr || !process->PumpUntil([&] { return process->Exited(); })) return objects;
  // The client may have written its last lines between the last look at the pipe and its exit.
  process->Collect();
  for (const auto& fields : Lines(process->received, "object")) {
    if (fields.size() < 3) continue;
    const auto window = static_cast<std::size_t>(std::atoi(fields[1].c_str()));
    if (window < objects.size()) objects[window][fields[2]] = Record(fields, 3);
  }
  return objects;
}

std::map<std::string, AccessibleRecord> ReadFromAnotherProcess(HWND window, int depth, int limit) {
  return ReadFromAnotherProcess(std::vector<HWND>{window}, depth, limit).front();
}

EventsInAnotherProcess::EventsInAnotherProcess() {
  SECURITY_ATTRIBUTES security{sizeof(security), nullptr, TRUE};
  // Inheritable, so that the client can wait on it, and manual-reset, so that it stays set once
  // Events has set it.
  stop_ = CreateEventA(&security, TRUE, FALSE, nullptr);
  // The process id limits the hook to events from this process. The destructor deletes the
  // released pointer.
  process_ = StartClient("follow " + std::to_string(GetCurrentProcessId()) + " " +
                         std::to_string(reinterpret_cast<std::uintptr_t>(stop_)))
                 .release();
  if (process_ != nullptr) {
    process_->PumpUntil([this] {
      // Returning before the hook is in place would lose the first events; a client that has ended
      // stops the wait too.
      return process_->received.find("ready") != std::string::npos || process_->Exited();
    });
    // Wine tells a thread of new hooks when it next receives a message; until then its events
    // would go nowhere.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    PumpWaitingMessages();
  }
}

EventsInAnotherProcess::~EventsInAnotherProcess() {
  // Ends the client if Events was not called and it is still waiting for the stop.
  delete process_;
  if (stop_ != nullptr) CloseHandle(stop_);
}

// Stops the client and reads what it recorded, so events raised after this call are not seen. A
// second call gives the same list again, from the text already received.
std::vector<AccessibleEvent> EventsInAnotherProcess::Events() {
  std::vector<AccessibleEvent> events;
  if (process_ == nullptr) return events;
  // Messages still in the queue may raise events of their own, so they are handled before the
  // stop.
  PumpWaitingMessages();
  SetEvent(stop_);
  // The client describes its events only now, by calling into this process, so this thread has to
  // go on answering messages.
  process_->PumpUntil([this] { return process_->Exited(); });
  process_->Collect();
  for (const auto& fields : Lines(process_->received, "event")) {
    if (fields.size() < 3) continue;
    AccessibleEvent event;
    event.event = fields[1];
    event.window = reinterpret_cast<HWND>(std::strtoull(fields[2].c_str(), nullptr, 10));
    event.object = Record(fields, 3);
    events.push_back(std::move(event));
  }
  return events;
}

// Runs `meanwhile` while the client holds pointers to the window's objects, between its two rounds
// of calls. If the client does not start or reply in time, `meanwhile` is not run and the result
// is empty.
HeldObjectCalls CallsFromAnotherProcess(HWND window, const std::vector<std::string>& children,
                                        LONG held, const std::function<void()>& meanwhile) {
  HeldObjectCalls calls;
  SECURITY_ATTRIBUTES security{sizeof(security), nullptr, TRUE};
  const HANDLE go = CreateEventA(&security, TRUE, FALSE, nullptr);
  std::string arguments = "hold " + std::to_string(reinterpret_cast<std::uintptr_t>(window)) + " " +
                          std::to_string(held) + " " +
                          std::to_string(reinterpret_cast<std::uintptr_t>(go));
  // The tokens go on the command line unquoted, so they must not contain spaces.
  for (const std::string& child : children) arguments += " " + child;
  const auto process = StartClient(arguments);
  if (process != nullptr && process->PumpUntil([&] {
        // Looks for a whole "held" line, not just the word, which might also stand in a name. A
        // client that ended early stops the wait as well, and `meanwhile` still runs then.
        return !Lines(process->received, "held").empty() || process->Exited();
      })) {
    meanwhile();
    SetEvent(go);
    process->PumpUntil([&] { return process->Exited(); });
    process->Collect();
    calls.finished = process->received.find("finished") != std::string::npos;
    for (const auto& fields : Lines(process->received, "before")) {
      // A complete line has the round, the token and the name or result code; the last is kept, in
      // the order of `children`.
      if (fields.size() == 3) calls.before.push_back(fields[2]);
    }
    for (const auto& fields : Lines(process->received, "after")) {
      if (fields.size() == 3) calls.after.push_back(fields[2]);
    }
    for (const auto& fields : Lines(process->received, "call")) {
      // Keyed by object and method, such as "table accRole" or "child accName", with the result
      // code as the value, or for accName the name if there was one.
      if (fields.size() == 3) calls.calls[fields[1]] = fields[2];
    }
  }
  CloseHandle(go);
  return calls;
}

}  // namespace merrowin::testing
