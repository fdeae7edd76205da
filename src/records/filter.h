// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace merrowin {

class Listing;

// The window's filter controls as FillListing reads them.
struct FilterChoices {
  std::string own_call = "ZL1";   // Edit1
  bool own_call_active = false;   // CheckBox2
  std::string search_list = "*";  // Edit2
  bool search_active = false;     // CheckBox3
  bool cq_only = false;           // CheckBox5
  // selectors[k - 1] chooses field k (1 to 10) for the search-list test:
  // DT(10) Frq(11) TR(12) Md(13) Lvl(14) D(15) AF(9) Call1(6) Call2(7) Grid/Rpt(8).
  std::array<bool, 10> selectors = {false, false, false, false, false,
                                    false, true,  true,  true,  true};
};

// Rebuilds `listing` from `records` (newest first) under the own-call, CQ-only and search-list
// rules, and returns the number of lines in `records` (the count the window shows in Edit5).
// Each row remembers the index of the record it shows.
// With no records the listing is left exactly as it was.
std::size_t FillListing(const std::vector<std::string>& records, const FilterChoices& choices,
                        Listing& listing);

}  // namespace merrowin
