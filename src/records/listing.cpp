// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/listing.h"

#include <cassert>
#include <utility>

namespace merrowin {

// One shared row, built on the first call, so the returned reference stays valid after it. The
// order of the texts must agree with the column constants: "TRx" stands at kTrxColumn, 3, and
// "Grid/Rpt" at kGridColumn, 10.
const Listing::Row& Listing::HeaderTexts() {
  static const Row kHeader = {"Match", "Date_Time", "Freq",   "TRx",    "Mode",    "Rcvd",
                              "DT",    "AudFreq",   "Call 1", "Call 2", "Grid/Rpt"};
  return kHeader;
}

// Both vectors start with one element and must keep equal lengths, since a row and its source
// share an index. Whatever adds or removes rows has to change both.
Listing::Listing() : rows_(1), sources_(1) {}

int Listing::RowCount() const { return static_cast<int>(rows_.size()); }

void Listing::Clear() {
  for (Row& row : rows_) row.fill(std::string());
  sources_.assign(rows_.size(), Source{});
}

void Listing::SetRowCount(int count) {
  assert(count >= 1);
  // Shrinking drops rows from the end, so row 0 survives any permitted count.
  rows_.resize(static_cast<std::size_t>(count));
  sources_.resize(rows_.size());
}

int Listing::AppendRow(std::size_t record, int rule) {
  // Growing the vector may move its rows, so a reference obtained earlier from Cell or RowAt must
  // not be used after this call.
  rows_.emplace_back();
  sources_.push_back({record, rule});
  return RowCount() - 1;
}

std::size_t Listing::RecordOf(int row) const {
  assert(row >= 0 && row < RowCount());
  return sources_[static_cast<std::size_t>(row)].record;
}

int Listing::RuleOf(int row) const {
  assert(row >= 0 && row < RowCount());
  return sources_[static_cast<std::size_t>(row)].rule;
}

const std::string& Listing::Cell(int column, int row) const& {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

std::string Listing::Cell(int column, int row) && { return std::as_const(*this).Cell(column, row); }

void Listing::SetCell(int column, int row, std::string text) {
  assert(column >= 0 && column < kColumnCount && row >= 0 && row < RowCount());
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

const Listing::Row& Listing::RowAt(int row) const& {
  assert(row >= 0 && row < RowCount());
  return rows_[static_cast<std::size_t>(row)];
}

Listing::Row Listing::RowAt(int row) && { return std::as_const(*this).RowAt(row); }

}  // namespace merrowin
