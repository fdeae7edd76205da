// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings_table.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <set>
#include <string>

#include "memory_settings_store.h"
#include "records/ascii_case.h"
#include "test_support.h"

namespace merrowin {
namespace {

using testing::ErrorText;
using testing::MemorySettingsStore;

// Checks how settings pass between a store's texts and SettingsValues, with a store in memory. The
// central helper makes a round trip: it reads each table row from one store into a single
// SettingsValues, writes that to a second, empty store and returns the texts found there. A
// default or a clamp applied while reading therefore shows in the written text. Other tests look
// at the store's record of writes and flushes, or at the text of the error thrown.
std::string NameOf(Setting setting) { return std::string(RowOf(setting).name); }

// The texts the values read from `store` are written back as.
std::map<std::string, std::string> ReadAndWriteBack(const MemorySettingsStore& store) {
  // One SettingsValues takes all the rows because WriteSettings writes the whole set at once. The
  // companion's value is read too but is not written, so the result has no entry for it.
  SettingsValues values;
  for (const SettingRow& row : SettingsTable()) ReadSetting(store, row.id, values);
  MemorySettingsStore written;
  WriteSettings(written, values);
  return written.Texts();
}

TEST(SettingsTableTest, NamesDifferEvenIgnoringCaseAndOnlyTheCompanionsIsNotWritten) {
  // The set compares without regard to case, so insert also refuses a name that differs from an
  // earlier one in case alone.
  std::set<std::string_view, LessIgnoringCase> names;
  for (const SettingRow& row : SettingsTable()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    // Ids double as positions in the table, with the program's own settings first. The loop below
    // relies on this when it collects the expected names by index.
    const bool own = static_cast<std::size_t>(row.id) < kOwnSettingCount;
    EXPECT_EQ(row.name.starts_with(own ? "Qelvane" : "Pellandra"), true) << row.name;
  }
  MemorySettingsStore store;
  WriteSettings(store, SettingsValues{});
  std::vector<std::string> own_names;
  for (std::size_t i = 0; i < kOwnSettingCount; ++i) {
    own_names.emplace_back(SettingsTable()[i].name);
  }
  // Comparing vectors checks the order and number of writes as well: one for each own setting, in
  // table order, then a single flush for the whole set.
  EXPECT_EQ(store.Writes(), own_names);
  EXPECT_EQ(store.Flushes(), 1);
}

TEST(SettingsTableTest, AnEmptyStoreGivesEveryDefault) {
  // The whole map is compared, so a name missing from the output or added to it fails the test
  // just as a wrong default does.
  const std::map<std::string, std::string> defaults = {
      {"QelvaneLeft", "50"},    {"QelvaneTop", "50"},        {"QelvaneWidth", "700"},
      {"QelvaneHeight", "475"}, {"QelvaneLowThresh", "-10"}, {"QelvaneHighThresh", "6"},
      {"QelvaneAuto", "0"},     {"QelvaneCallActive", "0"},  {"QelvaneMatch", "1"},
      {"QelvaneCQMatch", "0"},  {"QelvaneSize", "8"},        {"QelvaneMycall", "TARVEK"},
      {"QelvaneSearch", "*"},   {"QelvaneDepth", "5"},       {"QelvaneCall1", "1"},
      {"QelvaneCall2", "1"},    {"QelvaneGrids", "1"},       {"QelvaneToneF", "1"},
      {"QelvaneDT", "0"},       {"QelvaneFrq", "0"},         {"QelvaneTR", "0"},
      {"QelvaneMd", "0"},       {"QelvaneLvl", "0"},         {"QelvaneDtVar", "0"},
      {"QelvaneRig", "-1"}};
  // The stored width of 695 is brought to the window's fixed width.
  EXPECT_EQ(ReadAndWriteBack(MemorySettingsStore()), defaults);
  // The companion's value never reaches the written texts, so its default has to be read straight
  // from the values.
  SettingsValues values;
  ReadSetting(MemorySettingsStore(), Setting::kPellandraLocation, values);
  EXPECT_EQ(values.pellandra_location, "");
}

struct StoredCase {
  friend void PrintTo(const StoredCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Setting setting;
  const char* stored;
  const char* read;  // as written back
};

class StoredValueTest : public ::testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueTest, IsReadByTheRulesOfItsType) {
  // One setting is stored and the rest take their defaults, so a case depends on nothing but its
  // own text.
  MemorySettingsStore store;
  store.Put(NameOf(GetParam().setting), GetParam().stored);
  EXPECT_EQ(ReadAndWriteBack(store).at(NameOf(GetParam().setting)), GetParam().read);
}

// An unreadable number gives the default, so "12abc" becomes 50 and not 12. A readable one is then
// held to the setting's limits, if it has any: for kLowThresh "100" becomes 40 and "-50" becomes
// -30. A nonzero number is true, while a word gives the setting's own default, hence "yes" is 0
// for kAuto and 1 for kMatch. Strings pass unchanged, blanks and commas included, and an empty one
// counts as stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredValueTest,
    ::testing::Values(
        StoredCase{.name = "Integer", .setting = Setting::kLeft, .stored = "-12", .read = "-12"},
        StoredCase{
            .name = "IntegerWithPlus", .setting = Setting::kTop, .stored = "+7", .read = "7"},
        StoredCase{.name = "IntegerThenLetters",
                   .setting = Setting::kLeft,
                   .stored = "12abc",
                   .read = "50"},
        StoredCase{.name = "IntegerEmpty", .setting = Setting::kLeft, .stored = "", .read = "50"},
        StoredCase{.name = "LowAboveItsRange",
                   .setting = Setting::kLowThresh,
                   .stored = "100",
                   .read = "40"},
        StoredCase{.name = "LowBelowItsRange",
                   .setting = Setting::kLowThresh,
                   .stored = "-50",
                   .read = "-30"},
        StoredCase{.name = "HighBelowItsRange",
                   .setting = Setting::kHighThresh,
                   .stored = "-5",
                   .read = "0"},
        StoredCase{.name = "AnyWidthIsTheFixedOne",
                   .setting = Setting::kWidth,
                   .stored = "300",
                   .read = "700"},
        StoredCase{.name = "HeightBelowTheLimit",
                   .setting = Setting::kHeight,
                   .stored = "100",
                   .read = "250"},
        StoredCase{
            .name = "FontSizeUnlimited", .setting = Setting::kSize, .stored = "20", .read = "20"},
        StoredCase{
            .name = "RigIndexUnlimited", .setting = Setting::kRig, .stored = "-7", .read = "-7"},
        StoredCase{.name = "BooleanTwo", .setting = Setting::kAuto, .stored = "2", .read = "1"},
        StoredCase{
            .name = "BooleanMinusOne", .setting = Setting::kAuto, .stored = "-1", .read = "1"},
        StoredCase{.name = "BooleanWordFalseDefault",
                   .setting = Setting::kAuto,
                   .stored = "yes",
                   .read = "0"},
        StoredCase{.name = "BooleanWordTrueDefault",
                   .setting = Setting::kMatch,
                   .stored = "yes",
                   .read = "1"},
        StoredCase{.name = "BooleanZero", .setting = Setting::kMatch, .stored = "0", .read = "0"},
        StoredCase{.name = "StringAsStored",
                   .setting = Setting::kSearch,
                   .stored = " K1, w2 ,",
                   .read = " K1, w2 ,"},
        StoredCase{.name = "EmptyStringIsNoDefault",
                   .setting = Setting::kMycall,
                   .stored = "",
                   .read = ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsTableTest, NamesAreFoundWhateverTheirCaseAndWrittenBackUnderTheStoredName) {
  MemorySettingsStore store;
  store.Put("qelvaneleft", "300");
  store.Put("QELVANERIG", "1");
  // The helper writes to an empty store, which has no earlier spelling to keep, so the value
  // appears under the table's name.
  EXPECT_EQ(ReadAndWriteBack(store).at("QelvaneLeft"), "300");

  SettingsValues values;
  // Only kRig is read into these fresh values, so the left edge is still 0 when they are written.
  // That 0 replaces the "300" under "qelvaneleft", and no second entry in the table's spelling
  // appears beside it.
  ReadSetting(store, Setting::kRig, values);
  EXPECT_EQ(values.configuration, 1);
  WriteSettings(store, values);
  EXPECT_EQ(store.Texts().count("QelvaneLeft"), 0u);
  EXPECT_EQ(store.Texts().at("qelvaneleft"), "0");
  EXPECT_EQ(store.Texts().at("QELVANERIG"), "1");
}

TEST(SettingsTableTest, AValueOfAnotherTypeIsAnErrorNamingIt) {
  MemorySettingsStore store;
  // The default stands in for a missing or unreadable text, but not for a value of the wrong type:
  // that throws.
  store.PutOtherType("QelvaneHighThresh");
  SettingsValues values;
  EXPECT_EQ(ErrorText([&] { ReadSetting(store, Setting::kHighThresh, values); }),
            "Invalid data type for 'QelvaneHighThresh'");
}

TEST(SettingsTableTest, AFailedWriteStopsTheWritingAtThatValue) {
  MemorySettingsStore store;
  store.FailWriteOf("QelvaneMycall");
  EXPECT_EQ(ErrorText([&] { WriteSettings(store, SettingsValues{}); }),
            "Failed to write the settings to \"memory\"");
  const std::vector<std::string>& writes = store.Writes();
  ASSERT_FALSE(writes.empty());
  EXPECT_EQ(writes.back(), "QelvaneMycall");
  // Ids count from 0 in writing order, so the id plus one is the number of attempts up to and
  // including the failed one.
  EXPECT_EQ(writes.size(), static_cast<std::size_t>(Setting::kMycall) + 1);
  // The failed attempt is recorded but stores nothing, and the flush is not reached because the
  // error leaves WriteSettings first.
  EXPECT_EQ(store.Texts().count("QelvaneMycall"), 0u);
  EXPECT_EQ(store.Flushes(), 0);
}

}  // namespace
}  // namespace merrowin
