#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>

class QSettings;

namespace merrowin {

// The section that holds every value, shared with the companion logbook program.
inline constexpr char kSettingsSection[] = "TARVEK";

// The values the window keeps, in the order they are written.
inline constexpr std::array<const char*, 25> kSettingNames = {
    "QelvaneLeft",       "QelvaneTop",    "QelvaneWidth",      "QelvaneHeight", "QelvaneLowThresh",
    "QelvaneHighThresh", "QelvaneAuto",   "QelvaneCallActive", "QelvaneMatch",  "QelvaneCQMatch",
    "QelvaneSize",       "QelvaneMycall", "QelvaneSearch",     "QelvaneDepth",  "QelvaneCall1",
    "QelvaneCall2",      "QelvaneGrids",  "QelvaneToneF",      "QelvaneDT",     "QelvaneFrq",
    "QelvaneTR",         "QelvaneMd",     "QelvaneLvl",        "QelvaneDtVar",  "QelvaneRig"};

// Written by the companion: the folder of its calls_in_log.txt, ending in a separator.
inline constexpr char kPellandraLocation[] = "PellandraLocation";

// The per-user settings store. Windows: the registry under HKEY_CURRENT_USER\Software\TARVEK,
// every value a string (REG_SZ). Elsewhere: the INI file $XDG_CONFIG_HOME/TARVEK.conf (default
// ~/.config/TARVEK.conf), section [TARVEK], with the same names and texts.
class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The INI file used where there is no registry.
  static QString IniFileLocation();

  // Where the values live, for messages and the README.
  QString Location() const;

  // The stored text; nullopt when the value or the section is missing.
  // Throws Error: Invalid data type for 'NAME' (a value that is not a string).
  std::optional<QString> ReadText(const char* name) const;

  QString ReadString(const char* name, const QString& fallback) const;
  int ReadInteger(const char* name, int fallback) const;
  bool ReadBool(const char* name, bool fallback) const;

  void WriteString(const char* name, const QString& value);
  void WriteInteger(const char* name, int value);
  void WriteBool(const char* name, bool value);

  // Puts every written value into the store.
  // Throws Error: Failed to write the settings to "LOCATION" (the store cannot be written).
  void Flush();

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace merrowin
