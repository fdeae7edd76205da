// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The INI text of the settings file: read as QSettings reads it, and values set in it read back
// unchanged by it and by QSettings, with every other value left as it was. The input is a few
// values to set (section, name, text), then the file.

#include "qt/ini_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "acquisition/error.h"
#include "check.h"
#include "qsettings_view.h"
#include "records/ascii_case.h"
#include "test_support.h"

namespace merrowin::fuzz {
namespace {

constexpr std::array<const char*, 3> kSections = {"TARVEK", "Pellandra", "tarvek"};
constexpr std::array<const char*, 6> kNames = {
    "QelvaneSearch", "QelvaneRig", "qelvanesearch", "QelvaneMycall", "PellandraLocation", "A"};

// A value's text, or the error its reading throws.
std::optional<std::string> ValueOrError(const IniText& text, const char* section,
                                        const char* name) {
  try {
    return text.Value(section, name);
  } catch (const Error& error) {
    return std::string("error: ") + error.what();
  }
}

// Every value the reader gives in the file is the one QSettings gives.
void CheckAgainstQt(const std::filesystem::path& folder, const std::string& bytes,
                    const IniText& text, const char* what) {
  if (NamesQtDecodes(bytes) || QuoteWithinAValue(bytes)) return;
  QtFile file(folder, bytes);
  for (const char* section : kSections) {
    for (const char* name : kNames) {
      bool twins = false;
      const QtValue qt = file.Read(section, name, twins);
      if (twins || qt.kind == QtValue::Kind::kList) continue;
      const std::string where = std::string(what) + ": [" + section + "] " + name;
      const std::optional<std::string> got = ValueOrError(text, section, name);
      switch (qt.kind) {
        case QtValue::Kind::kMissing:
          ExpectEqual(got, std::optional<std::string>(), where);
          break;
        case QtValue::Kind::kText:
          // Bytes that are no UTF-8 reach QSettings' text only as replacement characters.
          if (got && QtKeepsText(*got)) {
            ExpectEqual(got, std::optional<std::string>(qt.utf8), where);
          }
          if (!got) Fail(where, "(none)", qt.utf8);
          break;
        case QtValue::Kind::kOther:
          if (!got || got->rfind("error: ", 0) != 0) Fail(where, Shown(got), "a data type error");
          break;
        case QtValue::Kind::kList:
          break;
      }
    }
  }
}

struct Setting {
  const char* section;
  const char* name;
  std::string text;
};

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  static const testing::TempDir folder;
  FuzzedDataProvider input(data, size);
  std::vector<Setting> settings(input.ConsumeIntegralInRange(0, 3));
  for (Setting& setting : settings) {
    setting.section = input.PickValueInArray(kSections);
    setting.name = input.PickValueInArray(kNames);
    setting.text = input.ConsumeRandomLengthString(40);
  }
  const std::string bytes = input.ConsumeRemainingBytesAsString();

  const IniText original(bytes);
  CheckAgainstQt(folder.path(), bytes, original, "the file as read");
  ExpectEqual(original.Text(), bytes, "the text with nothing set");

  IniText changed = original;
  for (const Setting& setting : settings) {
    changed.SetValue(setting.section, setting.name, setting.text);
    ExpectEqual(changed.Value(setting.section, setting.name),
                std::optional<std::string>(setting.text), "the value just set");
  }
  const std::string written = changed.Text();
  const IniText reread(written);
  for (const char* section : kSections) {
    for (const char* name : kNames) {
      std::optional<std::string> want = ValueOrError(original, section, name);
      for (const Setting& setting : settings) {
        if (EqualIgnoringCase(setting.section, section) && EqualIgnoringCase(setting.name, name)) {
          want = setting.text;
        }
      }
      ExpectEqual(ValueOrError(reread, section, name), want,
                  std::string("after writing: [") + section + "] " + name);
    }
  }
  CheckAgainstQt(folder.path(), written, reread, "the file as written");
  // What was set QSettings reads back as it was set.
  if (NamesQtDecodes(bytes)) return 0;
  QtFile file(folder.path(), written);
  for (std::size_t i = 0; i < settings.size(); ++i) {
    const Setting& setting = settings[i];
    bool later = false;
    for (std::size_t j = i + 1; j < settings.size(); ++j) {
      later = later || (EqualIgnoringCase(settings[j].section, setting.section) &&
                        EqualIgnoringCase(settings[j].name, setting.name));
    }
    if (later || !QtKeepsText(setting.text)) continue;
    bool twins = false;
    const QtValue qt = file.Read(setting.section, setting.name, twins);
    if (twins) continue;
    const std::string where =
        std::string("QSettings after writing: [") + setting.section + "] " + setting.name;
    if (qt.kind != QtValue::Kind::kText) Fail(where, "no text", Shown(setting.text));
    ExpectEqual(qt.utf8, setting.text, where);
  }
  return 0;
}
