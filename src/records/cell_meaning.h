// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

#include "records/highlight.h"
#include "records/listing.h"

namespace merrowin {

// What the colours of cell (column, row) mean, in words, for those who cannot see them: the
// rule behind its background ("CQ", "calls the own call", "own call in Call 2", "own call in
// Grid/Rpt", "level at or above the low threshold", "level at or above the high threshold",
// "column header") and "first time slot" for blue text, joined by ", ". The rules are those
// HighlightCell draws with; "" when no rule colours the cell.
std::string CellMeaning(const Listing& listing, int column, int row,
                        const HighlightSettings& settings);

// The words for one background rule; "" for kNone.
std::string BackgroundWords(BackgroundRule rule);

}  // namespace merrowin
