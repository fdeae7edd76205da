// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"
#include "win/win32.h"
#include "win/workall.h"

namespace merrowin::testing {

// Lets Wine and the window manager answer, which they do asynchronously and slowly on a loaded
// machine: pumps the messages until `done` or about ten seconds, and says whether it came.
bool WaitFor(const std::function<bool()>& done);
// Pumps the messages until none has come for a third of a second (at most about five seconds):
// under Wine the window manager may answer a request after the window's own state has changed,
// and a late answer would undo the next request.
void PumpUntilQuiet();

// Every test gets its own working folder (the current directory), WSJT-X folder (through
// LOCALAPPDATA) and registry key (under HKEY_CURRENT_USER\Software\MerrowinTests); all three are
// put back or removed afterwards.
class FormTest : public ::testing::Test {
 protected:
  FormTest();
  ~FormTest() override;

  // A store over this test's registry key.
  std::unique_ptr<SettingsStore> Store() const;
  // The window over this test's registry key, in its design state.
  std::unique_ptr<TForm1> MakeForm() const;
  // Creates the window, shows and activates it: the first activation runs the start-up.
  std::unique_ptr<TForm1> StartForm() const;
  // Shows and activates a window made here.
  static void Start(const TForm1& form);
  // Shows the window minimised and inactive, as a start from a minimised shortcut does: it keeps
  // its design state, as no start-up runs until it is restored.
  static void ShowUnstarted(const TForm1& form);
  // Shows the window unminimised so that it cannot be activated, by the window manager either.
  static void ShowWithoutActivating(const TForm1& form);
  // Closes the window as the user would; the close handler runs and the window is destroyed.
  static void CloseForm(TForm1& form);

  // A value of this test's key as the registry holds it: REG_SZ or another type.
  void PutText(const std::string& name, const std::string& text) const;
  void PutNumber(const std::string& name, DWORD number) const;
  // The text stored under `name`, "(missing)" when there is none.
  std::string Stored(const std::string& name) const;
  // How many values the key holds.
  int StoredCount() const;

  // The WSJT-X log of the default configuration.
  static std::filesystem::path LogFile();
  static void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
  static void AppendLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
  // Gives a file the modification time `age` ago, so that the reload slot sees it as new.
  static void StampRevall(const std::filesystem::path& path, std::chrono::hours age);

  static std::string Text(const TForm1& form, const char* name);
  static void SetText(const TForm1& form, const char* name, const std::string& text);
  static void Tick(const TForm1& form, const char* name, bool ticked);
  // Clicks a button or check box through its notification, as a click of the mouse does.
  static void Press(const TForm1& form, const char* name);

  TempDir root_;
  std::filesystem::path work_dir_;
  std::filesystem::path local_app_data_;
  std::filesystem::path wsjtx_dir_;
  std::string subkey_;

 private:
  ScopedCurrentPath current_dir_;
  ScopedEnvVar local_app_data_variable_;
};

}  // namespace merrowin::testing
