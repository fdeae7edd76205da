// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file at start-up and at closing, over a file of 60,000 values (about 2 MB) in
// which every value of the program stands many times over: closing must take no longer than
// reading. Sets XDG_CONFIG_HOME for the whole program to a folder of its own.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/settings_table.h"
#include "qt/qt_settings_store.h"

namespace merrowin {
namespace {

constexpr std::size_t kValues = 60000;

// The settings folder, made once and removed when the program ends; the store's file lies in it.
class SettingsFolder {
 public:
  SettingsFolder() {
    std::string folder =
        (std::filesystem::temp_directory_path() / "merrowin-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) throw std::runtime_error("cannot make " + folder);
    setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    folder_ = folder;
  }
  ~SettingsFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  SettingsFolder(const SettingsFolder&) = delete;
  SettingsFolder& operator=(const SettingsFolder&) = delete;

  std::filesystem::path File() const { return folder_ / "TARVEK.conf"; }

 private:
  std::filesystem::path folder_;
};

const std::filesystem::path& SettingsFile() {
  static const SettingsFolder folder;
  static const std::filesystem::path file = folder.File();
  return file;
}

const std::string& LargeFile() {
  static const std::string text = [] {
    std::string file = "[TARVEK]\n";
    for (std::size_t k = 0; k < kValues; ++k) {
      file += SettingsTable()[k % kSettingCount].name;
      file += "=" + std::to_string(k * 7919 % 1000003) + " some text\n";
    }
    return file;
  }();
  return text;
}

void WriteLargeFile() {
  std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
  out << LargeFile();
  if (!out) throw std::runtime_error("cannot write " + SettingsFile().string());
}

// The start-up: every value of the table read, each from the file as it is then.
void BM_ReadSettings(benchmark::State& state) {
  WriteLargeFile();
  const QtSettingsStore store;
  for (auto _ : state) {
    for (const SettingRow& row : SettingsTable()) benchmark::DoNotOptimize(store.Read(row.name));
  }
  state.counters["file_bytes"] = static_cast<double>(LargeFile().size());
}
BENCHMARK(BM_ReadSettings)->Unit(benchmark::kMillisecond);

// Closing: the program's values written and put into the file, its duplicates dropped.
void BM_WriteSettings(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    WriteLargeFile();
    QtSettingsStore store;
    state.ResumeTiming();
    for (std::size_t k = 0; k < kOwnSettingCount; ++k) {
      store.Write(SettingsTable()[k].name, std::to_string(k));
    }
    store.Flush();
  }
  state.counters["file_bytes"] = static_cast<double>(LargeFile().size());
}
BENCHMARK(BM_WriteSettings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace merrowin
