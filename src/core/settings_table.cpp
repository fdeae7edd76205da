// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings_table.h"

#include <algorithm>
#include <optional>

#include "core/settings_store.h"
#include "core/settings_values.h"
#include "core/window_design.h"
#include "records/highlight.h"

namespace merrowin {
namespace {

using namespace std::string_view_literals;

// Joins the lambdas given to std::visit into one callable object. The using line brings each
// base's operator() into a single overload set, so that the alternative held by the variant picks
// its lambda by type; without it the call would be ambiguous. A type added to SettingRow's field
// variant without a lambda of its own in both visits below does not compile.
template <typename... Cases>
struct Overloaded : Cases... {
  using Cases::operator()...;
};
// Lets Overloaded{...} deduce its bases from the lambdas passed in, whose types have no name to
// write out.
template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

// The field selector of field k (1 to 10) of the search-list test.
constexpr std::size_t Selector(int field) { return static_cast<std::size_t>(field - 1); }

// clang-format off
constexpr std::array<SettingRow, kSettingCount> kTable = {{
    {.id = Setting::kLeft, .name = "QelvaneLeft",
     .field = +[](SettingsValues& v) -> int& { return v.bounds.left; }, .fallback = 50},
    {.id = Setting::kTop, .name = "QelvaneTop",
     .field = +[](SettingsValues& v) -> int& { return v.bounds.top; }, .fallback = 50},
    {.id = Setting::kWidth, .name = "QelvaneWidth",
     .field = +[](SettingsValues& v) -> int& { return v.bounds.width; }, .fallback = 695,
     .minimum = kFixedWidth, .maximum = kFixedWidth},
    {.id = Setting::kHeight, .name = "QelvaneHeight",
     .field = +[](SettingsValues& v) -> int& { return v.bounds.height; }, .fallback = 475,
     .minimum = kMinimumHeight},
    {.id = Setting::kLowThresh, .name = "QelvaneLowThresh",
     .field = +[](SettingsValues& v) -> int& { return v.low_threshold; },
     .fallback = kLowThresholdDefault,
     .minimum = kLowSliderRange.minimum, .maximum = kLowSliderRange.maximum},
    {.id = Setting::kHighThresh, .name = "QelvaneHighThresh",
     .field = +[](SettingsValues& v) -> int& { return v.high_threshold; },
     .fallback = kHighThresholdDefault,
     .minimum = kHighSliderRange.minimum, .maximum = kHighSliderRange.maximum},
    {.id = Setting::kAuto, .name = "QelvaneAuto",
     .field = +[](SettingsValues& v) -> bool& { return v.auto_refresh; }, .fallback = false},
    {.id = Setting::kCallActive, .name = "QelvaneCallActive",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.own_call_active; },
     .fallback = false},
    {.id = Setting::kMatch, .name = "QelvaneMatch",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.search_active; },
     .fallback = true},
    {.id = Setting::kCqMatch, .name = "QelvaneCQMatch",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.cq_only; }, .fallback = false},
    // Applied unchanged: the font-size arrows bring it within their limits when next pressed.
    {.id = Setting::kSize, .name = "QelvaneSize",
     .field = +[](SettingsValues& v) -> int& { return v.font_size; },
     .fallback = kDesignedFontSize},
    // The default own call is the section's name.
    {.id = Setting::kMycall, .name = "QelvaneMycall",
     .field = +[](SettingsValues& v) -> std::string& { return v.filter.own_call; },
     .fallback = std::string_view(kSettingsSection)},
    {.id = Setting::kSearch, .name = "QelvaneSearch",
     .field = +[](SettingsValues& v) -> std::string& { return v.filter.search_list; },
     .fallback = "*"sv},
    {.id = Setting::kDepth, .name = "QelvaneDepth",
     .field = +[](SettingsValues& v) -> std::string& { return v.depth; }, .fallback = "5"sv},
    {.id = Setting::kCall1, .name = "QelvaneCall1",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(8)]; },
     .fallback = true},
    {.id = Setting::kCall2, .name = "QelvaneCall2",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(9)]; },
     .fallback = true},
    {.id = Setting::kGrids, .name = "QelvaneGrids",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(10)]; },
     .fallback = true},
    {.id = Setting::kToneF, .name = "QelvaneToneF",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(7)]; },
     .fallback = true},
    {.id = Setting::kDt, .name = "QelvaneDT",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(1)]; },
     .fallback = false},
    {.id = Setting::kFrq, .name = "QelvaneFrq",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(2)]; },
     .fallback = false},
    {.id = Setting::kTr, .name = "QelvaneTR",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(3)]; },
     .fallback = false},
    {.id = Setting::kMd, .name = "QelvaneMd",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(4)]; },
     .fallback = false},
    // A value of this program's own: stores written before it existed leave the box unticked.
    {.id = Setting::kLvl, .name = "QelvaneLvl",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(5)]; },
     .fallback = false},
    {.id = Setting::kDtVar, .name = "QelvaneDtVar",
     .field = +[](SettingsValues& v) -> bool& { return v.filter.selectors[Selector(6)]; },
     .fallback = false},
    {.id = Setting::kRig, .name = "QelvaneRig",
     .field = +[](SettingsValues& v) -> int& { return v.configuration; }, .fallback = -1},
    // Ends in a separator when the companion writes it.
    {.id = Setting::kPellandraLocation, .name = "PellandraLocation",
     .field = +[](SettingsValues& v) -> std::string& { return v.pellandra_location; },
     .fallback = ""sv},
}};
// clang-format on

constexpr bool RowsInOrderWithMatchingTypes() {
  // Runs at compile time only, over all of kTable. A row left out at the end is caught too: the
  // array fills it with a zero id, which is Setting::kLeft and not the last setting.
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    // RowOf indexes the table by the setting's number, so a row out of place would make one
    // setting read and write another's value.
    if (kTable[i].id != static_cast<Setting>(i)) return false;
    // The two variants list their types in the same order (int, bool, string), so equal indexes
    // mean equal kinds. ReadSetting relies on this when it takes the default with std::get, which
    // would otherwise throw.
    if (kTable[i].field.index() != kTable[i].fallback.index()) return false;
  }
  return true;
}
static_assert(RowsInOrderWithMatchingTypes(), "row i is Setting(i); field and default agree");
// Ties the count to the table: row 25 is the companion's, so the loop in WriteSettings, which runs
// over rows 0 to 24, ends with kRig. A new value of the program's own goes before this row, with
// both counts raised.
static_assert(kTable[kOwnSettingCount].id == Setting::kPellandraLocation);

}  // namespace

// The table is a constant that lives as long as the program, so the reference may be kept.
const std::array<SettingRow, kSettingCount>& SettingsTable() { return kTable; }

// No range check: `setting` must be one of the enumerators.
const SettingRow& RowOf(Setting setting) { return kTable[static_cast<std::size_t>(setting)]; }

// Changes one field of `values` and leaves the others alone. The store is read before the field is
// touched, so when Read throws, the field still holds what the caller put there.
void ReadSetting(const SettingsStore& store, Setting setting, SettingsValues& values) {
  const SettingRow& row = RowOf(setting);
  // nullopt stands for a missing value and leads to the row's default in each case below.
  const std::optional<std::string> stored = store.Read(row.name);
  std::visit(Overloaded{
                 [&](SettingRow::Field<int> field) {
                   const int number = DecodeInteger(stored, std::get<int>(row.fallback));
                   // The default passes through the limits as well. With kFixedWidth as both
                   // limits, the width comes out as kFixedWidth whatever was stored; a row without
                   // limits of its own keeps the full range of int, so a stored font size of "500"
                   // stays 500.
                   field(values) = std::clamp(number, row.minimum, row.maximum);
                 },
                 [&](SettingRow::Field<bool> field) {
                   field(values) = DecodeBoolean(stored, std::get<bool>(row.fallback));
                 },
                 [&](SettingRow::Field<std::string> field) {
                   // Only a missing value gives the default; a stored text is taken as it is, even
                   // an empty one.
                   field(values) =
                       stored.value_or(std::string(std::get<std::string_view>(row.fallback)));
                 },
             },
             row.field);
}

// Takes `values` by copy because the field functions need a SettingsValues they could change; the
// caller's values stay untouched.
void WriteSettings(SettingsStore& store, SettingsValues values) {
  for (std::size_t i = 0; i < kOwnSettingCount; ++i) {
    const SettingRow& row = kTable[i];
    // All three lambdas must return std::string, as std::visit needs one result type. Numbers are
    // written without regard to the row's limits, which are applied when the value is next read.
    const std::string text =
        std::visit(Overloaded{
                       [&](SettingRow::Field<int> field) { return EncodeInteger(field(values)); },
                       [&](SettingRow::Field<bool> field) { return EncodeBoolean(field(values)); },
                       [&](SettingRow::Field<std::string> field) { return field(values); },
                   },
                   row.field);
    store.Write(row.name, text);
  }
  // Reached only when every Write has returned; an exception from one of them skips it.
  store.Flush();
}

}  // namespace merrowin
