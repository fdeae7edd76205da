// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

#include "core/listed_decodes.h"
#include "records/listing.h"

namespace merrowin {

// At most this many new own-call decodes are read out one by one; more are counted.
inline constexpr int kMostDecodesReadOut = 3;

// The rows that show a decode the log did not hold when `before` was loaded (`after` being one
// entry per row of the rebuilt listing), top first, one row per decode: a line listed by two
// rules (the own call and a search term) is one decode, whatever its rows show.
std::vector<int> NewRows(const LogSlice& before, const RowDecodes& after);

// A decode row as a screen reader reads it out: the message ("Call 1", "Call 2", "Grid/Rpt")
// and the received level, "TARVEK DL1ABC JO62, minus 12 dB".
std::string DecodeWords(const Listing::Row& row);

// What to announce after a rebuild that listed `new_rows` of `after`: each new received decode
// that holds the own call (as the colour rules find it), read out and joined by ". "; more than
// kMostDecodesReadOut of them are counted ("5 new decodes with the own call"); with none, the
// number of new decodes ("1 new decode", "3 new decodes"); "" when nothing is new.
std::string AnnouncementText(const Listing& after, const std::vector<int>& new_rows,
                             const std::string& own_call);

// What Process says of the rebuilt listing: "1 decode listed", "12 decodes listed", "No decodes
// listed", counting each decode once however many rules list it.
std::string ListedCountText(const RowDecodes& decodes);

}  // namespace merrowin
