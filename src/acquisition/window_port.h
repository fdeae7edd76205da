// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace merrowin {

// What the working copy is doing, shown by the activity indicator Shape1.
enum class Activity {
  kIdle,     // white
  kCopying,  // green: the log is being copied and sliced
  kReading,  // yellow: revall.txt is being read back
};

// What the acquisition routines write into the main window and ask of it. The program core
// implements it over the window; tests use a recording fake.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Shape1, shown at once (the window's thread is busy with the copy right after).
  virtual void SetActivity(Activity activity) = 0;
  virtual void SetLogLineCount(std::uint64_t count) = 0;  // Edit4
  virtual void SetDepth(int percent) = 0;                 // Edit3 (hidden)
  virtual void SetCheckCount(std::uint64_t count) = 0;    // Edit5
  virtual void SetSecond(int second) = 0;                 // Label6, 0 to 59
  // Empties ComboBox1's list, adds the names in order and selects entry 0 (no change handler).
  virtual void SetConfigurationNames(const std::vector<std::string>& names) = 0;

  virtual bool AutoTicked() const = 0;  // CheckBox1
  // FillListing over the workspace's Records with the window's filter choices; writes Edit5.
  virtual void RebuildListing() = 0;
  // Every cell of every row, the header row included, becomes empty; the row count stays.
  virtual void EmptyListing() = 0;
  virtual void StartTimer() = 0;  // Timer1
};

}  // namespace merrowin
