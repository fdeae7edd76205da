// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_fixture.h"

#include <vector>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"
#include "win/message_loop.h"
#include "win/registry_store.h"
#include "win/window_support.h"

namespace merrowin::testing {

// Gives the window tests a private place to run the real form in, and the helpers to drive it. The
// constructor of FormTest points the current folder and LOCALAPPDATA at temporary folders and
// picks a registry key of its own. A test writes its log and stored values first, then starts the
// form, works its controls and closes it. Posted messages are handled only when the test's thread
// pumps them, so most helpers that act on a window end by doing so.
bool WaitFor(const std::function<bool()>& done) {
  // Up to 1000 rounds with a pause of 10 ms allow at least ten seconds, and the condition is
  // tested once more after the last pause.
  for (int k = 0; k < 1000; ++k) {
    PumpWaitingMessages();
    if (done()) return true;
    Sleep(10);
  }
  return done();
}

// Returns once 330 ms pass without a new message. The limit of five seconds ends the wait when
// messages keep coming, as they may from a repeating timer.
void PumpUntilQuiet() {
  const ULONGLONG end = GetTickCount64() + 5000;
  while (GetTickCount64() < end &&
         MsgWaitForMultipleObjects(0, nullptr, FALSE, 330, QS_ALLINPUT) != WAIT_TIMEOUT) {
    PumpWaitingMessages();
  }
}
namespace {

constexpr char kTestsKey[] = "Software\\MerrowinTests";

// Returns the path, so that a folder can be created within the constructor's initialiser list.
std::filesystem::path MakeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directories(path);
  return path;
}

// The last line is ended too, so lines appended later start on a line of their own.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// A key name no other test program running at the same time uses.
std::string UniqueSubkey(const std::filesystem::path& root) {
  return std::string(kTestsKey) + "\\" + root.filename().string() + "-" +
         std::to_string(GetCurrentProcessId());
}

}  // namespace

FormTest::FormTest()
    : work_dir_(MakeFolder(root_ / "work")),
      local_app_data_(root_ / "local"),
      wsjtx_dir_(MakeFolder(local_app_data_ / "WSJT-X")),
      subkey_(UniqueSubkey(root_.path())),
      current_dir_(work_dir_),
      local_app_data_variable_("LOCALAPPDATA", local_app_data_.string()) {
  // Removes anything left under the same name by an earlier run. If the key does not exist the
  // call just fails, and the result is ignored.
  RegDeleteTreeA(HKEY_CURRENT_USER, subkey_.c_str());
}

FormTest::~FormTest() {
  RegDeleteTreeA(HKEY_CURRENT_USER, subkey_.c_str());
  PumpWaitingMessages();
}

// Each call opens a new store on the same key, so a second form in one test finds what the first
// has written.
std::unique_ptr<SettingsStore> FormTest::Store() const {
  return std::make_unique<RegistryStore>(HKEY_CURRENT_USER, subkey_,
                                         "HKEY_CURRENT_USER\\" + subkey_);
}

std::unique_ptr<TForm1> FormTest::MakeForm() const { return std::make_unique<TForm1>(Store()); }

std::unique_ptr<TForm1> FormTest::StartForm() const {
  auto form = MakeForm();
  Start(*form);
  return form;
}

// Showing and activating the window sets off the start-up, which runs on the first activation
// only.
void FormTest::Start(const TForm1& form) {
  ShowWindow(form.Handle(), SW_SHOWNORMAL);
  SetForegroundWindow(form.Handle());
  SetActiveWindow(form.Handle());
  PumpWaitingMessages();
  // A start-up that fails leaves its error box, owned by the window, active.
  const HWND active = GetActiveWindow();
  EXPECT_TRUE(active == form.Handle() || GetWindow(active, GW_OWNER) == form.Handle())
      << "the window was not activated";
}

// Minimised and not activated, the window exists on screen while its start-up has not run.
void FormTest::ShowUnstarted(const TForm1& form) {
  ShowWindow(form.Handle(), SW_SHOWMINNOACTIVE);
  PumpWaitingMessages();
}

// The extended style is added before the window is shown, so that showing it does not activate it.
void FormTest::ShowWithoutActivating(const TForm1& form) {
  SetWindowLongPtrA(form.Handle(), GWL_EXSTYLE,
                    GetWindowLongPtrA(form.Handle(), GWL_EXSTYLE) | WS_EX_NOACTIVATE);
  ShowWindow(form.Handle(), SW_SHOWNOACTIVATE);
  PumpWaitingMessages();
}

// Clears the error boxes first, then closes the window as its close button would. A null handle
// afterwards is the sign that the window is really gone.
void FormTest::CloseForm(TForm1& form) {
  form.Errors().CloseAll();
  SendMessageA(form.Handle(), WM_CLOSE, 0, 0);
  PumpWaitingMessages();
  EXPECT_EQ(form.Handle(), nullptr);
}

void FormTest::PutText(const std::string& name, const std::string& text) const {
  // The size of a text value includes the terminating zero, hence the extra byte.
  RegSetKeyValueA(HKEY_CURRENT_USER, subkey_.c_str(), name.c_str(), REG_SZ, text.c_str(),
                  static_cast<DWORD>(text.size() + 1));
}

void FormTest::PutNumber(const std::string& name, DWORD number) const {
  RegSetKeyValueA(HKEY_CURRENT_USER, subkey_.c_str(), name.c_str(), REG_DWORD, &number,
                  sizeof(number));
}

std::string FormTest::Stored(const std::string& name) const {
  std::vector<char> data(1024);
  auto size = static_cast<DWORD>(data.size());
  // Only text is accepted, so a number stored under this name also reads as "(missing)", as does a
  // text that does not fit into the 1024 bytes.
  if (RegGetValueA(HKEY_CURRENT_USER, subkey_.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr,
                   data.data(), &size) != ERROR_SUCCESS) {
    return "(missing)";
  }
  return std::string(data.data());
}

int FormTest::StoredCount() const {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, subkey_.c_str(), 0, KEY_QUERY_VALUE, &key) !=
      ERROR_SUCCESS) {
    // A key that was never created counts as one without values.
    return 0;
  }
  DWORD count = 0;
  RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, nullptr,
                   nullptr, nullptr, nullptr);
  RegCloseKey(key);
  return static_cast<int>(count);
}

// The path comes from the program's own functions, so a test writes the log exactly where the form
// will look for it.
std::filesystem::path FormTest::LogFile() {
  Workspace default_configuration;
  default_configuration.log_dir = DefaultLogDir();
  return LogPath(default_configuration);
}

void FormTest::WriteLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
  std::filesystem::create_directories(path.parent_path());
  WriteBytes(path, Lines(lines));
}

void FormTest::AppendLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines) {
  AppendBytes(path, Lines(lines));
}

void FormTest::StampRevall(const std::filesystem::path& path, std::chrono::hours age) {
  // A positive age puts the file's time into the past: 48 hours makes it two days old.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

std::string FormTest::Text(const TForm1& form, const char* name) {
  return WindowText(form.Control(name));
}

void FormTest::SetText(const TForm1& form, const char* name, const std::string& text) {
  SetWindowTextBytes(form.Control(name), text);
}

// BM_SETCHECK sends no click notification, so the form's handler does not run; Press is the helper
// that acts as the operator does.
void FormTest::Tick(const TForm1& form, const char* name, bool ticked) {
  SendMessageA(form.Control(name), BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void FormTest::Press(const TForm1& form, const char* name) {
  SendMessageA(form.Control(name), BM_CLICK, 0, 0);
  PumpWaitingMessages();
}

}  // namespace merrowin::testing
