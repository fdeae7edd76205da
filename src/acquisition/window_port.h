#pragma once

#include <string>
#include <vector>

#include "records/colour.h"

namespace merrowin {

// What the acquisition routines write into the main window and ask of it. The window
// implements it; tests use a recording fake.
class WindowPort {
 public:
  virtual ~WindowPort() = default;

  // Shape1's fill, repainted at once (the window's thread is busy with the copy right after).
  virtual void SetIndicator(Colour fill) = 0;
  virtual void SetLogLineCount(const std::string& text) = 0;  // Edit4
  virtual void SetDepth(const std::string& text) = 0;         // Edit3 (hidden)
  virtual void SetCheckCount(const std::string& text) = 0;    // Edit5
  virtual void SetSecond(const std::string& text) = 0;        // Label6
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
