// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings_store.h"

class QSettings;

namespace merrowin {

// The settings store of the Qt window. Windows: the registry key
// HKEY_CURRENT_USER\Software\TARVEK, every value a string (REG_SZ), through QSettings. Elsewhere:
// the INI file $XDG_CONFIG_HOME/TARVEK.conf (default ~/.config/TARVEK.conf; the environment is
// read when the store is made), section [TARVEK], with the same names and texts, which the
// companion program shares and people edit by hand (IniText: names without regard to case, values
// as written). Each read reads the file as it is then; Flush writes the written values into it
// under QSettings' lock file, leaving everything else in it as it was. A text is one byte per
// character (Latin-1), as the window shows its texts; the file holds UTF-8, and a file that is not
// UTF-8 is read one byte per character.
class QtSettingsStore : public SettingsStore {
 public:
  QtSettingsStore();
  ~QtSettingsStore() override;
  QtSettingsStore(const QtSettingsStore&) = delete;
  QtSettingsStore& operator=(const QtSettingsStore&) = delete;

  // The INI file used where there is no registry.
  static QString IniFileLocation();

  // Where the values live, for messages.
  QString Location() const;

  std::optional<std::string> Read(std::string_view name) const override;
  void Write(std::string_view name, const std::string& text) override;
  void Flush() override;

 private:
#ifdef Q_OS_WIN
  // The key of the stored value whose name equals `name` without regard to case, else the key
  // `name` would have.
  QString KeyOf(std::string_view name) const;

  std::unique_ptr<QSettings> settings_;
#else
  QString file_;
  // The values written since the last Flush, by name, in the order first written.
  std::vector<std::pair<std::string, std::string> > written_;
#endif
};

}  // namespace merrowin
