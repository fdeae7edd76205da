// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Stored settings through the start-up of the program, over the core's window port (a recording
// window) and a store in memory; then a few commands and the close. What is written back is held
// against the settings table's rules. The input is the stored values, then the commands.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "check.h"
#include "core/placement.h"
#include "core/program.h"
#include "core/settings_table.h"
#include "fake_window.h"
#include "memory_settings_store.h"
#include "records/ascii_case.h"
#include "test_support.h"
#include "text_reference.h"

namespace merrowin::fuzz {
namespace {

// The text the program must write back for a row that nothing changed since the start-up.
std::string ReferenceRestored(const SettingRow& row, const std::optional<std::string>& stored) {
  if (const auto* fallback = std::get_if<std::string_view>(&row.fallback)) {
    return stored ? *stored : std::string(*fallback);
  }
  const std::optional<std::int32_t> number = stored ? ReferenceInt32(*stored) : std::nullopt;
  if (const auto* fallback = std::get_if<bool>(&row.fallback)) {
    return (number ? *number != 0 : *fallback) ? "1" : "0";
  }
  int value = std::clamp(number ? *number : std::get<int>(row.fallback), row.minimum, row.maximum);
  // The placement is brought within reach before the window gets it.
  if (row.id == Setting::kLeft || row.id == Setting::kTop || row.id == Setting::kHeight) {
    value = std::clamp(value, -kFarthestPlacement, kFarthestPlacement);
  }
  return std::to_string(value);
}

// Every placement the window gets lies within reach: its edges computed from it cannot overflow.
class CheckedWindow : public testing::FakeWindow {
 public:
  void SetBounds(const WindowBounds& outer) override {
    const auto near = [](int value, int from) {
      return value >= from && value <= kFarthestPlacement;
    };
    if (!near(outer.left, -kFarthestPlacement) || !near(outer.top, -kFarthestPlacement) ||
        !near(outer.width, 0) || !near(outer.height, 0)) {
      Fail("a placement out of reach reached the window",
           std::to_string(outer.left) + "," + std::to_string(outer.top) + " " +
               std::to_string(outer.width) + "x" + std::to_string(outer.height),
           "within " + std::to_string(kFarthestPlacement));
    }
    FakeWindow::SetBounds(outer);
  }
};

enum class Command { kLarger, kSmaller, kLowSlider, kHighSlider, kProcess, kResetWild, kTick };

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  static const testing::TempDir root;
  static const testing::ScopedCurrentPath work_dir([] {
    std::filesystem::create_directories(root / "work");
    std::filesystem::create_directories(root / "local" / "WSJT-X");
    return root / "work";
  }());
  static const testing::ScopedEnvVar local_app_data("LOCALAPPDATA", (root / "local").string());

  FuzzedDataProvider input(data, size);
  testing::MemorySettingsStore store;
  std::map<Setting, std::optional<std::string>> stored;
  bool other_type = false;
  for (int count = input.ConsumeIntegralInRange(0, 8); count > 0; --count) {
    const auto setting =
        static_cast<Setting>(input.ConsumeIntegralInRange<int>(0, kSettingCount - 1));
    const std::string_view name = RowOf(setting).name;
    switch (input.ConsumeIntegralInRange(0, 3)) {
      case 0:
        store.PutOtherType(name);
        other_type = true;
        break;
      case 1:  // a number at the edges of int, or of any size
        stored[setting] = input.ConsumeBool()
                              ? std::string(input.PickValueInArray({"2147483647", "-2147483648",
                                                                    "2147483648", "-2147483649",
                                                                    "0", "-1", "+7", "4294967296"}))
                              : std::to_string(input.ConsumeIntegral<std::int64_t>() >>
                                               input.ConsumeIntegralInRange(0, 63));
        store.Put(name, *stored[setting]);
        break;
      default:
        stored[setting] = input.ConsumeRandomLengthString(16);
        store.Put(name, *stored[setting]);
        break;
    }
  }
  // PellandraLocation names a folder: none that the harness does not own.
  if (stored.contains(Setting::kPellandraLocation)) store.Put("PellandraLocation", "");

  CheckedWindow window;
  Program program(window, store);
  window.program = &program;
  program.WindowFramed();
  program.WindowShown();

  std::map<Setting, std::string> changed;
  const auto stored_size = [&]() -> std::int64_t {
    if (changed.contains(Setting::kSize)) return std::stoi(changed[Setting::kSize]);
    const auto found = stored.find(Setting::kSize);
    const std::optional<std::int32_t> number =
        found != stored.end() && found->second ? ReferenceInt32(*found->second) : std::nullopt;
    return number ? *number : kDesignedFontSize;
  };
  for (int count = input.ConsumeIntegralInRange(0, 6); count > 0; --count) {
    switch (input.PickValueInArray({Command::kLarger, Command::kSmaller, Command::kLowSlider,
                                    Command::kHighSlider, Command::kProcess, Command::kResetWild,
                                    Command::kTick})) {
      case Command::kLarger:
        program.StepFontSize(FontStep::kLarger);
        changed[Setting::kSize] =
            std::to_string(std::clamp<std::int64_t>(stored_size() + 1, 7, 11));
        break;
      case Command::kSmaller:
        program.StepFontSize(FontStep::kSmaller);
        changed[Setting::kSize] =
            std::to_string(std::clamp<std::int64_t>(stored_size() - 1, 7, 11));
        break;
      case Command::kLowSlider: {
        const int position =
            input.ConsumeIntegralInRange(kLowSliderRange.minimum, kLowSliderRange.maximum);
        window.low_slider = position;
        program.SliderMoved(Threshold::kLow, position);
        changed[Setting::kLowThresh] = std::to_string(position);
        break;
      }
      case Command::kHighSlider: {
        const int position =
            input.ConsumeIntegralInRange(kHighSliderRange.minimum, kHighSliderRange.maximum);
        window.high_slider = position;
        program.SliderMoved(Threshold::kHigh, position);
        changed[Setting::kHighThresh] = std::to_string(position);
        break;
      }
      case Command::kProcess:
        program.Process();
        break;
      case Command::kResetWild:
        program.ResetWild();
        changed[Setting::kSearch] = "*";
        break;
      case Command::kTick:
        program.TickAt(input.ConsumeIntegralInRange(0, 59));
        break;
    }
  }
  program.Close();
  // CQ works only with both Active boxes off, whatever was stored for them.
  const auto cq = stored.find(Setting::kCqMatch);
  if (ReferenceRestored(RowOf(Setting::kCqMatch), cq == stored.end() ? std::nullopt : cq->second) ==
      "1") {
    changed[Setting::kCallActive] = "0";
    changed[Setting::kMatch] = "0";
  }

  const std::map<std::string, std::string> written = store.Texts();
  if (other_type) return 0;  // the start-up stopped at the value of another type
  for (const SettingRow& row : SettingsTable()) {
    // The depth is the last copy's; the configuration's index is brought within rigs.txt.
    if (row.id == Setting::kDepth || row.id == Setting::kRig ||
        row.id == Setting::kPellandraLocation) {
      continue;
    }
    const auto found = written.find(std::string(row.name));
    const std::string got = found == written.end() ? "(not written)" : found->second;
    const auto stored_text = stored.find(row.id);
    const std::string want =
        changed.contains(row.id)
            ? changed[row.id]
            : ReferenceRestored(row,
                                stored_text == stored.end() ? std::nullopt : stored_text->second);
    ExpectEqual(got, want, "written back: " + std::string(row.name));
  }
  return 0;
}
