// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The Qt window's settings store over an INI file, against QSettings: what it reads of a file,
// and, after it has written some values, what a new store and QSettings read. The input is the
// values to write (a row of the settings table and a text), then the file.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/error.h"
#include "check.h"
#include "core/settings_table.h"
#include "qsettings_view.h"
#include "qt/ini_text.h"
#include "qt/qt_settings_store.h"
#include "records/ascii_case.h"
#include "test_support.h"

namespace merrowin::fuzz {
namespace {

std::optional<std::string> ReadOrError(const QtSettingsStore& store, std::string_view name) {
  try {
    return store.Read(name);
  } catch (const Error& error) {
    return std::string("error: ") + error.what();
  }
}

// What the store reads of every value of the table, held against QSettings.
void CheckReads(const std::filesystem::path& folder, const std::string& bytes, const char* what) {
  if (NamesQtDecodes(bytes) || QuoteWithinAValue(bytes)) return;
  const QtSettingsStore store;
  const IniText text(bytes);
  QtFile file(folder, bytes);
  for (const SettingRow& row : SettingsTable()) {
    bool twins = false;
    const QtValue qt = file.Read(kSettingsSection, row.name, twins);
    if (twins || qt.kind == QtValue::Kind::kList) continue;
    const std::string where = std::string(what) + ": " + std::string(row.name);
    const std::optional<std::string> got = ReadOrError(store, row.name);
    if (qt.kind == QtValue::Kind::kMissing) {
      ExpectEqual(got, std::optional<std::string>(), where);
    } else if (qt.kind == QtValue::Kind::kOther) {
      if (!got || got->rfind("error: ", 0) != 0) Fail(where, Shown(got), "a data type error");
    } else if (const std::string raw = text.Value(kSettingsSection, row.name).value_or("");
               !IsUtf8(raw)) {
      // A file saved in Latin-1: one byte a character.
      ExpectEqual(got, std::optional<std::string>(raw), where);
    } else if (qt.latin1 && QtKeepsText(raw)) {
      // Characters beyond Latin-1 the window cannot show as QSettings gives them.
      ExpectEqual(got, std::optional<std::string>(qt.bytes), where);
    }
  }
}

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  static const testing::TempDir folder;
  static const bool configured = [] {
    testing::SetEnvVar("XDG_CONFIG_HOME", folder.path().string());
    return true;
  }();
  static_cast<void>(configured);
  const std::filesystem::path file = folder / "TARVEK.conf";

  FuzzedDataProvider input(data, size);
  std::vector<std::pair<std::string, std::string>> writes(input.ConsumeIntegralInRange(0, 3));
  for (auto& [name, text] : writes) {
    name =
        RowOf(static_cast<Setting>(input.ConsumeIntegralInRange<std::size_t>(0, kSettingCount - 1)))
            .name;
    if (input.ConsumeBool())
      name = std::string(1, static_cast<char>(name[0] ^ 0x20)) + name.substr(1);
    text = input.ConsumeRandomLengthString(40);
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();
  testing::WriteBytes(file, bytes);
  CheckReads(folder.path(), bytes, "the file as read");

  std::vector<std::pair<std::string, std::optional<std::string>>> before;
  {
    const QtSettingsStore store;
    for (const SettingRow& row : SettingsTable()) {
      before.emplace_back(std::string(row.name), ReadOrError(store, row.name));
    }
  }
  {
    QtSettingsStore store;
    for (const auto& [name, text] : writes) store.Write(name, text);
    store.Flush();
  }
  const QtSettingsStore store;
  for (const auto& [name, old] : before) {
    std::optional<std::string> want = old;
    for (const auto& [written, text] : writes) {
      if (EqualIgnoringCase(written, name)) want = text;
    }
    ExpectEqual(ReadOrError(store, name), want, "after writing: " + name);
  }
  CheckReads(folder.path(), testing::ReadBytes(file), "the file as written");
  return 0;
}
