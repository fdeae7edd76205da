// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/settings_store.h"
#include "records/ascii_case.h"

namespace merrowin::testing {

// A settings store in memory. Names are compared without regard to ASCII case, as the registry
// compares them; a value keeps the name it was first stored under.
class MemorySettingsStore : public SettingsStore {
 public:
  std::optional<std::string> Read(std::string_view name) const override;
  void Write(std::string_view name, const std::string& text) override;
  void Flush() override;

  // Stores a text as another program would.
  void Put(std::string_view name, const std::string& text);
  // Stores a value of another type than text (a number value in the registry).
  void PutOtherType(std::string_view name);
  // From now on Flush fails, as for a store that cannot be written; or every write of `name`.
  void FailFlush() { fail_flush_ = true; }
  // Runs `hook` at each Flush, before it fails or counts.
  void OnFlush(std::function<void()> hook) { on_flush_ = std::move(hook); }
  void FailWriteOf(std::string_view name) { fail_write_of_ = name; }

  // The texts as stored, under their stored names (values of another type left out).
  std::map<std::string, std::string> Texts() const;
  // The name of every write, in order.
  const std::vector<std::string>& Writes() const { return writes_; }
  int Flushes() const { return flushes_; }

 private:
  std::map<std::string, std::optional<std::string>, LessIgnoringCase> values_;
  std::vector<std::string> writes_;
  int flushes_ = 0;
  bool fail_flush_ = false;
  std::function<void()> on_flush_;
  std::string fail_write_of_;
};

}  // namespace merrowin::testing
