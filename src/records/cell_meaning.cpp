// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/cell_meaning.h"

namespace merrowin {

std::string BackgroundWords(BackgroundRule rule) {
  switch (rule) {
    case BackgroundRule::kNone:
      // Leaves the switch for the empty text at the end. Without a default case, compilers can
      // warn when a new rule has no words here.
      break;
    case BackgroundRule::kCq:
      return "CQ";
    case BackgroundRule::kOwnCallInCall1:
      return "calls the own call";
    case BackgroundRule::kOwnCallInCall2:
      return "own call in Call 2";
    case BackgroundRule::kOwnCallInGrid:
      return "own call in Grid/Rpt";
    case BackgroundRule::kLevelAtLow:
      return "level at or above the low threshold";
    case BackgroundRule::kLevelAtHigh:
      return "level at or above the high threshold";
    case BackgroundRule::kHeader:
      return "column header";
  }
  return "";
}

std::string CellMeaning(const Listing& listing, int column, int row,
                        const HighlightSettings& settings) {
  const CellRules rules = ApplyingRules(listing, column, row, settings);
  std::string words = BackgroundWords(rules.background);
  // The comma is added only after a background rule: kCq in the first period gives "CQ, first time
  // slot", and the first period alone gives "first time slot".
  if (rules.first_period) words += words.empty() ? "first time slot" : ", first time slot";
  return words;
}

}  // namespace merrowin
