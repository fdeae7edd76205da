#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace merrowin {

// Where the program keeps its settings values, by name. Errors are merrowin::Error.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual std::optional<std::string> Read(std::string_view name) const = 0;  // nullopt = missing
  virtual void Write(std::string_view name, const std::string& text) = 0;
  virtual void Flush() = 0;  // Throws Error: Failed to write the settings to "LOCATION".
};

}  // namespace merrowin
