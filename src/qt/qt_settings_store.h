#pragma once

#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings_store.h"

class QSettings;

namespace merrowin {

// The settings store of the Qt window. Windows: the registry key
// HKEY_CURRENT_USER\Software\TARVEK, every value a string (REG_SZ). Elsewhere: the INI file
// $XDG_CONFIG_HOME/TARVEK.conf (default ~/.config/TARVEK.conf; the environment is read when the
// store is made), section [TARVEK], with the same names and texts. Names are found whatever their
// case. A text is one byte per character (Latin-1), as the window shows its texts.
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
  // The key of the stored value whose name equals `name` without regard to case, else the key
  // `name` would have.
  QString KeyOf(std::string_view name) const;

  std::unique_ptr<QSettings> settings_;
};

}  // namespace merrowin
