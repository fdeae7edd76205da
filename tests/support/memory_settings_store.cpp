// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "memory_settings_store.h"

#include "acquisition/error.h"

namespace merrowin::testing {

// Keeps settings in a map where a value is either a text or nullopt, the mark for a value of
// another type. Reading thus has three outcomes: nullopt for an unknown name, an Error for a
// marked one, otherwise the text. Write stores through Put, and Write and Flush can both be made
// to throw the same Error.
std::optional<std::string> MemorySettingsStore::Read(std::string_view name) const {
  const auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  if (!found->second) throw Error("Invalid data type for '" + std::string(name) + "'");
  return found->second;
}

namespace {

Error CannotWrite() { return Error("Failed to write the settings to \"memory\""); }

}  // namespace

void MemorySettingsStore::Write(std::string_view name, const std::string& text) {
  // Recorded before the failure check, so a write that throws still shows in Writes while the
  // stored value stays as it was.
  writes_.emplace_back(name);
  if (!fail_write_of_.empty() && EqualIgnoringCase(name, fail_write_of_)) throw CannotWrite();
  Put(name, text);
}

void MemorySettingsStore::Flush() {
  if (on_flush_) on_flush_();
  if (fail_flush_) throw CannotWrite();
  ++flushes_;
}

void MemorySettingsStore::Put(std::string_view name, const std::string& text) {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    values_.emplace(std::string(name), text);
  } else {
    found->second = text;
  }
}

void MemorySettingsStore::PutOtherType(std::string_view name) {
  const auto found = values_.find(name);
  if (found == values_.end()) {
    values_.emplace(std::string(name), std::nullopt);
  } else {
    found->second.reset();
  }
}

std::map<std::string, std::string> MemorySettingsStore::Texts() const {
  std::map<std::string, std::string> texts;
  for (const auto& [name, value] : values_) {
    if (value) texts.emplace(name, *value);
  }
  return texts;
}

}  // namespace merrowin::testing
