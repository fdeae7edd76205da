// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

#include "core/placement.h"
#include "records/filter.h"

namespace merrowin {

class SettingsStore;

// The section of the store that holds every value, shared with the companion logbook program.
inline constexpr char kSettingsSection[] = "TARVEK";

// The values the program keeps between runs, as the window's controls hold them.
struct SettingsValues {
  WindowBounds bounds;             // the window's placement
  int low_threshold = 0;           // ScrollBar1's position
  int high_threshold = 0;          // ScrollBar2's position
  bool auto_refresh = false;       // CheckBox1
  FilterChoices filter;            // Edit1, Edit2, CheckBox2, 3 and 5, the ten field selectors
  int font_size = 0;               // NiceGrid1's font, in points
  std::string depth;               // Edit3: the percentage of the log the last copy searched
  int configuration = -1;          // ComboBox1's selected index, -1 for none
  std::string pellandra_location;  // the companion's folder of calls_in_log.txt; only read
};

// The rows of the settings table, in the order the values are written.
enum class Setting {
  kLeft,
  kTop,
  kWidth,
  kHeight,
  kLowThresh,
  kHighThresh,
  kAuto,
  kCallActive,
  kMatch,
  kCqMatch,
  kSize,
  kMycall,
  kSearch,
  kDepth,
  kCall1,
  kCall2,
  kGrids,
  kToneF,
  kDt,
  kFrq,
  kTr,
  kMd,
  kLvl,
  kDtVar,
  kRig,
  kPellandraLocation,  // the companion's: read at start-up, never written
};
inline constexpr std::size_t kSettingCount = 26;
// The program's own values, the ones it writes: every row before kPellandraLocation.
inline constexpr std::size_t kOwnSettingCount = 25;

// One value of the store. Its type is the type of its field and of its default: an integer is
// stored in decimal, a boolean as "1" or "0", a string as it is. A missing value, or an integer
// or boolean whose text is no whole number, gives the default; an integer is brought into
// [minimum, maximum] (a slider's range, the window's size limits).
struct SettingRow {
  template <typename T>
  using Field = T& (*)(SettingsValues&);

  Setting id;
  std::string_view name;
  std::variant<Field<int>, Field<bool>, Field<std::string>> field;
  std::variant<int, bool, std::string_view> fallback;
  int minimum = std::numeric_limits<int>::min();
  int maximum = std::numeric_limits<int>::max();
};

// Every row, row i being Setting(i).
const std::array<SettingRow, kSettingCount>& SettingsTable();
const SettingRow& RowOf(Setting setting);

// Reads one value from the store into its field of `values`.
// Throws Error: Invalid data type for 'NAME' (the store holds no text under the name).
void ReadSetting(const SettingsStore& store, Setting setting, SettingsValues& values);

// Writes the program's own values from `values` in the table's order, one write each, then puts
// them into the store. A write that fails ends it: the values after it are not written.
// Throws the store's errors.
void WriteSettings(SettingsStore& store, SettingsValues values);

}  // namespace merrowin
