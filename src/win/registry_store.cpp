// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win/registry_store.h"

#include <vector>

#include "acquisition/error.h"

namespace merrowin {
namespace {

// Closes a key opened here.
class OpenKey {
 public:
  OpenKey() = default;
  // A copy would close the same key a second time.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;
  ~OpenKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  // For one open call only: a second would overwrite the first key, which would then never be
  // closed.
  HKEY* Receive() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

RegistryStore::RegistryStore()
    : RegistryStore(HKEY_CURRENT_USER, "Software\\TARVEK", "HKEY_CURRENT_USER\\Software\\TARVEK") {}

RegistryStore::RegistryStore(HKEY root, std::string subkey, std::string location)
    : root_(root), subkey_(std::move(subkey)), location_(std::move(location)) {}

std::optional<std::string> RegistryStore::Read(std::string_view name) const {
  OpenKey key;
  // A key that is absent or cannot be opened reads as no value, not as an error.
  if (RegOpenKeyExA(root_, subkey_.c_str(), 0, KEY_QUERY_VALUE, key.Receive()) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  const std::string value_name(name);
  std::vector<BYTE> data(256);
  DWORD type = REG_NONE;
  DWORD size = 0;
  LSTATUS status = ERROR_MORE_DATA;
  // The value may grow between the two calls when another program writes it.
  while (status == ERROR_MORE_DATA) {
    // Goes in as the buffer's capacity and comes back as the value's size in bytes.
    size = static_cast<DWORD>(data.size());
    status = RegQueryValueExA(key.get(), value_name.c_str(), nullptr, &type, data.data(), &size);
    // A value of 300 bytes fails against the first 256, reports 300 and is read again into 301.
    if (status == ERROR_MORE_DATA) data.resize(static_cast<std::size_t>(size) + 1);
  }
  if (status != ERROR_SUCCESS) return std::nullopt;
  if (type != REG_SZ && type != REG_EXPAND_SZ) {
    throw Error("Invalid data type for '" + value_name + "'");
  }
  // The stored size counts the closing NUL, when the writer stored one.
  std::string text(reinterpret_cast<const char*>(data.data()), size);
  // Cuts at the first NUL, so anything stored after it is dropped.
  if (const auto end = text.find('\0'); end != std::string::npos) text.resize(end);
  return text;
}

void RegistryStore::Write(std::string_view name, const std::string& text) {
  // After one failure later writes are skipped, and the failure waits here until Flush tells it.
  if (write_failed_) return;
  OpenKey key;
  const std::string value_name(name);
  write_failed_ =
      RegCreateKeyExA(root_, subkey_.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                      nullptr, key.Receive(), nullptr) != ERROR_SUCCESS ||
      RegSetValueExA(key.get(), value_name.c_str(), 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(text.c_str()),
                     static_cast<DWORD>(text.size() + 1)) != ERROR_SUCCESS;
}

void RegistryStore::Flush() {
  if (!write_failed_) return;
  // Cleared before the throw, so that one failure is told once and the next Write tries again.
  write_failed_ = false;
  throw Error("Failed to write the settings to \"" + location_ + "\"");
}

}  // namespace merrowin
