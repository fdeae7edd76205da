// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace merrowin {

// The table that NiceGrid1 shows: exactly 11 text columns; row 0 holds the header texts and
// every further row one selection. Each row also remembers which record it was made from, so
// that a row can be told from another showing the same texts. It starts with a single row of
// empty cells.
class Listing {
 public:
  static constexpr int kColumnCount = 11;
  // The columns the colour rules and the announcements read.
  static constexpr int kMatchColumn = 0;
  static constexpr int kDateTimeColumn = 1;
  static constexpr int kTrxColumn = 3;
  static constexpr int kModeColumn = 4;
  static constexpr int kLevelColumn = 5;
  static constexpr int kCall1Column = 8;
  static constexpr int kCall2Column = 9;
  static constexpr int kGridColumn = 10;
  using Row = std::array<std::string, kColumnCount>;
  // The record of a row made from none (the header, an empty row).
  static constexpr std::size_t kNoRecord = static_cast<std::size_t>(-1);
  // Which rule listed a row: the own call, CQ only, or a term of the search list. A term
  // written more than once lists a line once per writing: its first writing is kFirstTermRule,
  // its second kFirstTermRule + 1, and so on. With the Match column, the rule tells the rows of
  // one record apart, whatever else the search list holds.
  static constexpr int kNoRule = -1;
  static constexpr int kOwnCallRule = 0;
  static constexpr int kCqRule = 1;
  static constexpr int kFirstTermRule = 2;

  static const Row& HeaderTexts();

  Listing();

  int RowCount() const;
  int ColumnCount() const { return kColumnCount; }

  // Every cell becomes empty and no row has a record; the row count stays.
  void Clear();
  // Keeps the first `count` rows (count >= 1), or adds empty ones.
  void SetRowCount(int count);
  // Adds an empty row made from `record` (an index into the records the listing is built from)
  // by `rule`, and returns its index (the row count before the call).
  int AppendRow(std::size_t record = kNoRecord, int rule = kNoRule);
  std::size_t RecordOf(int row) const;
  int RuleOf(int row) const;

  // A listing that is a temporary hands out copies: a reference into it would dangle once the
  // statement ends.
  const std::string& Cell(int column, int row) const&;
  std::string Cell(int column, int row) &&;
  void SetCell(int column, int row, std::string text);
  const Row& RowAt(int row) const&;
  Row RowAt(int row) &&;

 private:
  struct Source {
    std::size_t record = kNoRecord;
    int rule = kNoRule;
  };

  std::vector<Row> rows_;
  std::vector<Source> sources_;  // one per row
};

}  // namespace merrowin
