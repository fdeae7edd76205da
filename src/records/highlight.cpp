// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/highlight.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/listing.h"

namespace merrowin {
namespace {

// A decimal integer in 32 bits: an optional "+" or "-", then digits and nothing else.
std::optional<std::int32_t> ParseLevel(std::string_view text) {
  // A first character of "+" or "-" is cut off here and applied again after the digits are read,
  // so "-24" is read as 24 and then negated.
  std::string_view digits = text;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  // Only a digit may follow the cut sign. Without this test from_chars would take the second sign
  // of "+-5" itself; a lone "+" and an empty text end here too.
  if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
  // from_chars takes a "-" but not a "+", so the sign is read here.
  std::int64_t magnitude = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  // Text left over after the digits, as in "12dB", fails the whole parse, as does a number too
  // large for 64 bits.
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  // The 64-bit magnitude lets "-2147483648" through: 2147483648 does not fit 32 bits until it is
  // negated.
  const std::int64_t value = text.front() == '-' ? -magnitude : magnitude;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// Whether the seconds of the time stamp fall on the start of a transmit period of the mode.
bool IsFirstPeriodRow(const std::string& date_time, const std::string& mode) {
  // The seconds are characters 11 and 12, so 13 characters are the least that will do. The header
  // text "Date_Time" has 9 and fails here.
  if (date_time.size() <= 12) return false;
  const std::string_view seconds = std::string_view(date_time).substr(11, 2);
  std::string_view starts = " 00 ";
  if (mode == "FT8") starts = " 00 30 ";
  if (mode == "FT4") starts = " 00 15 30 45 ";
  // For an FT8 row stamped "220912_221230" the seconds are "30", which " 00 30 " contains. In a
  // mode other than FT8 and FT4 only "00" is listed, so the same stamp would not count.
  return starts.find(seconds) != std::string_view::npos;
}

// Every text starts with an empty prefix, so without the first test an empty own call would match
// each row.
bool BeginsWith(const std::string& text, std::string_view prefix) {
  return !prefix.empty() && text.starts_with(prefix);
}

}  // namespace

// Returns at the first match, so the tests must run from the strongest rule to the weakest: a row
// with the own call in both Grid/Rpt and Call 2 yields kOwnCallInGrid. The comparison is
// case-sensitive.
BackgroundRule OwnCallRule(const Listing::Row& cells, const std::string& own_call) {
  const auto cell = [&cells](int c) -> const std::string& {
    return cells[static_cast<std::size_t>(c)];
  };
  if (BeginsWith(cell(Listing::kGridColumn), own_call)) return BackgroundRule::kOwnCallInGrid;
  if (BeginsWith(cell(Listing::kCall2Column), own_call)) return BackgroundRule::kOwnCallInCall2;
  if (BeginsWith(cell(Listing::kCall1Column), own_call)) return BackgroundRule::kOwnCallInCall1;
  return BackgroundRule::kNone;
}

// Works through the background rules from weakest to strongest, each later assignment overwriting
// the earlier one. The order of the blocks is therefore the precedence, and moving one changes
// which colour wins.
CellRules ApplyingRules(const Listing& listing, int column, int row,
                        const HighlightSettings& settings) {
  CellRules rules;
  // This must come before RowAt, which checks its row only with an assert.
  if (column < 0 || column >= listing.ColumnCount() || row < 0 || row >= listing.RowCount()) {
    return rules;
  }
  const Listing::Row& cells = listing.RowAt(row);
  const auto cell = [&cells](int c) -> const std::string& {
    return cells[static_cast<std::size_t>(c)];
  };

  rules.first_period = IsFirstPeriodRow(cell(Listing::kDateTimeColumn), cell(Listing::kModeColumn));

  // A prefix test, because a CQ modifier row holds field 8 and field 9 together in this column,
  // for example "CQ DX".
  if (cell(Listing::kCall1Column).starts_with("CQ")) rules.background = BackgroundRule::kCq;
  const BackgroundRule own_call = OwnCallRule(cells, settings.own_call);
  // Without this test a row that lacks the own call would lose its CQ background to kNone.
  if (own_call != BackgroundRule::kNone) rules.background = own_call;

  // The level rules touch the level cell alone; the other cells of the row keep the CQ or own-call
  // background found above.
  if (row > 0 && column == Listing::kLevelColumn && cell(Listing::kTrxColumn) == "Rx") {
    const std::string& level_text = cell(Listing::kLevelColumn);
    // A level that is no integer ("+" of a line without a level, a word of another layout)
    // only loses its colour: reporting it on every repaint would flood the operator.
    const std::optional<std::int32_t> level =
        level_text.empty() ? std::optional<std::int32_t>(settings.low_threshold)
                           : ParseLevel(level_text);
    // With the default thresholds -10 and 6, "-24" leaves the background as it was, "-10" gives
    // kLevelAtLow and "+7" gives first that and then kLevelAtHigh. An empty level counts as the
    // low threshold itself, so it passes this test.
    if (level && *level >= settings.low_threshold) rules.background = BackgroundRule::kLevelAtLow;
    // Tested on its own, not as part of the low test: if the high threshold is set below the low
    // one, a level between them still gets kLevelAtHigh.
    if (level && *level >= settings.high_threshold) {
      rules.background = BackgroundRule::kLevelAtHigh;
    }
  }

  // Comes last so that the header overrides whatever the texts in row 0 matched.
  if (row == 0) rules.background = BackgroundRule::kHeader;
  return rules;
}

CellColours HighlightCell(const Listing& listing, int column, int row,
                          const HighlightSettings& settings) {
  const CellRules rules = ApplyingRules(listing, column, row, settings);
  CellColours colours;
  if (rules.first_period) colours.text = kClBlue;
  switch (rules.background) {
    case BackgroundRule::kNone:
      break;
    case BackgroundRule::kCq:
      colours.background = kSpringGreen;
      break;
    case BackgroundRule::kOwnCallInCall1:
    case BackgroundRule::kOwnCallInGrid:
      colours.background = kSalmonRed;
      break;
    case BackgroundRule::kOwnCallInCall2:
      colours.background = kClYellow;
      break;
    case BackgroundRule::kLevelAtLow:
      colours.background = kClAqua;
      break;
    case BackgroundRule::kLevelAtHigh:
      colours.background = kLightMagenta;
      break;
    case BackgroundRule::kHeader:
      colours.background = kHeaderYellow;
      break;
  }
  return colours;
}

}  // namespace merrowin
