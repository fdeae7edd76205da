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

std::string Narrow(BSTR text) {
  if (text == nullptr) return {};
  const int length = static_cast<int>(SysStringLen(text));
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
  line << (role.vt == VT_I4 ? role.lVal : 0) << '\t' << (state.vt == VT_I4 ? state.lVal : 0) << '\t'
       << Field(Narrow(name)) << '\t' << Field(Narrow(description)) << '\t' << Field(Narrow(value))
       << '\t' << left << '\t' << top << '\t' << width << '\t' << height;
  return line.str();
}

void Print(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

void Walk(IAccessible* object, int window, const std::string& path, int depth, int limit) {
  Print("object\t" + std::to_string(window) + "\t" + path + "\t" +
        Describe(object, ChildVariant(CHILDID_SELF)));
  if (depth == 0) return;
  LONG count = 0;
  object->get_accChildCount(&count);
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
      Print("object\t" + std::to_string(window) + "\t" + child_path + "\t" +
            Describe(object, ChildVariant(k)));
    }
    if (dispatch != nullptr) dispatch->Release();
  }
}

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
  static std::vector<RawEvent> events;
  return events;
}

void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object_id, LONG child_id, DWORD,
                      DWORD) {
  if (EventName(event) == nullptr || window == nullptr || object_id != OBJID_CLIENT) return;
  Received().push_back({event, window, object_id, child_id});
}

void PrintEvent(const RawEvent& raw) {
  IAccessible* object = nullptr;
  VARIANT child;
  VariantInit(&child);
  std::string described = "0\t0\t\t\t\t0\t0\t0\t0";
  if (SUCCEEDED(AccessibleObjectFromEvent(raw.window, static_cast<DWORD>(raw.object),
                                          static_cast<DWORD>(raw.child), &object, &child))) {
    described = Describe(object, child);
    object->Release();
  }
  Print(std::string("event\t") + EventName(raw.event) + "\t" +
        std::to_string(reinterpret_cast<std::uintptr_t>(raw.window)) + "\t" + described);
}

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
  const HWINEVENTHOOK hook =
      SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, &OnEvent, process, 0, WINEVENT_OUTOFCONTEXT);
  if (hook == nullptr) return 4;
  Print("ready");
  for (;;) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    if (MsgWaitForMultipleObjects(1, &stop, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) break;
  }
  // Events raised before the stop may still be on their way.
  for (int round = 0; round < 10; ++round) {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    Sleep(20);
  }
  UnhookWinEvent(hook);
  for (const RawEvent& event : Received()) PrintEvent(event);
  return 0;
}

}  // namespace

int RunAccessibilityClient(int argc, char** argv) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  int status = 2;
  const std::string command = argc > 2 ? argv[2] : "";
  if (command == "read" && argc >= 6) {
    std::vector<HWND> windows;
    for (int k = 5; k < argc; ++k) {
      windows.push_back(reinterpret_cast<HWND>(std::strtoull(argv[k], nullptr, 10)));
    }
    status = Read(windows, std::atoi(argv[3]), std::atoi(argv[4]));
  } else if (command == "follow" && argc == 5) {
    status = Follow(static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)),
                    reinterpret_cast<HANDLE>(std::strtoull(argv[4], nullptr, 10)));
  }
  CoUninitialize();
  return status;
}

// ---- This process's side ----

struct ClientProcess {
  PROCESS_INFORMATION info{};
  HANDLE output = nullptr;
  std::string received;

  // Takes what the client wrote so far.
  void Collect() {
    DWORD available = 0;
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
      if (GetTickCount64() > end) return false;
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
  SetHandleInformation(process->output, HANDLE_FLAG_INHERIT, 0);
  char program[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, program, MAX_PATH);
  std::string command =
      std::string("\"") + program + "\" " + kAccessibilityClientFlag + " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = write;
  startup.hStdError = write;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  const BOOL started = CreateProcessA(program, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                      nullptr, &startup, &process->info);
  CloseHandle(write);
  return started ? std::move(process) : nullptr;
}

std::vector<std::vector<std::string>> Lines(const std::string& text, const char* kind) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream stream(text);
  std::string line;
  while (std::getline(stream, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    if (fields.front() == kind) lines.push_back(std::move(fields));
  }
  return lines;
}

// Role, state, name, description, value and location from `fields` at `first`.
AccessibleRecord Record(const std::vector<std::string>& fields, std::size_t first) {
  AccessibleRecord record;
  if (fields.size() < first + 9) return record;
  const auto number = [&](std::size_t k) { return std::atol(fields[first + k].c_str()); };
  record.role = number(0);
  record.state = number(1);
  record.name = fields[first + 2];
  record.description = fields[first + 3];
  record.value = fields[first + 4];
  record.location = {number(5), number(6), number(5) + number(7), number(6) + number(8)};
  return record;
}

}  // namespace

std::vector<std::map<std::string, AccessibleRecord>> ReadFromAnotherProcess(
    const std::vector<HWND>& windows, int depth, int limit) {
  std::vector<std::map<std::string, AccessibleRecord>> objects(windows.size());
  std::string arguments = "read " + std::to_string(depth) + " " + std::to_string(limit);
  for (HWND window : windows) {
    arguments += " " + std::to_string(reinterpret_cast<std::uintptr_t>(window));
  }
  const auto process = StartClient(arguments);
  if (process == nullptr || !process->PumpUntil([&] { return process->Exited(); })) return objects;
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
  stop_ = CreateEventA(&security, TRUE, FALSE, nullptr);
  process_ = StartClient("follow " + std::to_string(GetCurrentProcessId()) + " " +
                         std::to_string(reinterpret_cast<std::uintptr_t>(stop_)))
                 .release();
  if (process_ != nullptr) {
    process_->PumpUntil([this] {
      return process_->received.find("ready") != std::string::npos || process_->Exited();
    });
    // Wine tells a thread of new hooks when it next receives a message; until then its events
    // would go nowhere.
    PostThreadMessageA(GetCurrentThreadId(), WM_NULL, 0, 0);
    PumpWaitingMessages();
  }
}

EventsInAnotherProcess::~EventsInAnotherProcess() {
  delete process_;
  if (stop_ != nullptr) CloseHandle(stop_);
}

std::vector<AccessibleEvent> EventsInAnotherProcess::Events() {
  std::vector<AccessibleEvent> events;
  if (process_ == nullptr) return events;
  PumpWaitingMessages();
  SetEvent(stop_);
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

}  // namespace merrowin::testing
