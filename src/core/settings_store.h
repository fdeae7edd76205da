// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrowin {

// The per-user settings store: texts by value name in the section "TARVEK", which the companion
// logbook program shares. Each window's platform has its own (an INI file through QSettings, the
// Windows registry); the program's settings table reads and writes through this.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // The stored text of the value whose name equals `name` without regard to ASCII case;
  // nullopt when the value or the section is missing.
  // Throws Error: Invalid data type for 'NAME' (a value that is not a string).
  virtual std::optional<std::string> Read(std::string_view name) const = 0;
  // Writes the text under the name already stored in any case, else under `name`.
  virtual void Write(std::string_view name, const std::string& text) = 0;
  // Puts every written value into the store.
  // Throws Error: Failed to write the settings to "LOCATION".
  virtual void Flush() = 0;
};

}  // namespace merrowin
