// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/settings_store.h"
#include "win/win32.h"

namespace merrowin {

// The settings in the registry: every value a string (REG_SZ) under one key, by default
// HKEY_CURRENT_USER\Software\TARVEK, the section the companion logbook program shares.
// The registry itself compares value names without regard to case. Texts are bytes in the
// system's ANSI code page, as the registry's ANSI functions give them.
class RegistryStore : public SettingsStore {
 public:
  RegistryStore();
  // The key `subkey` under the open key `root`; `location` names it in error texts.
  RegistryStore(HKEY root, std::string subkey, std::string location);

  const std::string& Location() const { return location_; }

  // A string or an expandable string (not expanded); nullopt when the key or the value is
  // missing. Throws Error: Invalid data type for 'NAME' (a value of any other type).
  std::optional<std::string> Read(std::string_view name) const override;
  // Creates the key when missing and sets the value at once. After a failed write the later
  // ones are skipped, so the values after it keep what they held; Flush reports the failure.
  void Write(std::string_view name, const std::string& text) override;
  // Throws Error: Failed to write the settings to "LOCATION" when a write since the last
  // Flush failed.
  void Flush() override;

 private:
  HKEY root_;
  std::string subkey_;
  std::string location_;
  bool write_failed_ = false;
};

}  // namespace merrowin
