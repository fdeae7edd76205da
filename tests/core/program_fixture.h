// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/settings_table.h"
#include "fake_window.h"
#include "memory_settings_store.h"
#include "test_support.h"

namespace merrowin {

// Failures name a settings value by its name.
inline void PrintTo(Setting setting, std::ostream* out) { *out << RowOf(setting).name; }

}  // namespace merrowin

namespace merrowin::testing {

// A program over a fake window and a store in memory, in a working folder (the current
// directory) and a WSJT-X folder (through LOCALAPPDATA) of its own.
class ProgramTest : public ::testing::Test {
 protected:
  ProgramTest();

  // The window framed and shown: the start-up sequence. Returns the calls it made.
  std::vector<std::string> StartUp();
  // The default configuration's WSJT-X log.
  std::filesystem::path LogFile() const;
  // A copy slot, then a reload slot that finds revall.txt newer than what it loaded last.
  void Refresh();
  // Stores a text under the name of `setting`, as an earlier run or another program would.
  void Store(Setting setting, const std::string& text) { store_.Put(RowOf(setting).name, text); }
  // The text stored under the name of `setting`; "(none)" when there is none.
  std::string Stored(Setting setting) const;

  TempDir root_;
  std::filesystem::path work_dir_;
  std::filesystem::path wsjtx_dir_;
  ScopedCurrentPath current_dir_;
  ScopedEnvVar local_app_data_;
  MemorySettingsStore store_;
  FakeWindow window_;
  Program program_{window_, store_};
  int refreshes_ = 0;
};

// The sample decodes as a log: each line ended by CR LF.
std::string SampleLog();

}  // namespace merrowin::testing
