#pragma once

#include <array>
#include <string>
#include <vector>

namespace merrowin {

// The table that NiceGrid1 shows: exactly 11 text columns; row 0 holds the header texts and
// every further row one selection. It starts with a single row of empty cells.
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

  static const Row& HeaderTexts();

  Listing();

  int RowCount() const;
  int ColumnCount() const { return kColumnCount; }

  // Every cell becomes empty; the row count stays.
  void Clear();
  // Keeps the first `count` rows (count >= 1), or adds empty ones.
  void SetRowCount(int count);
  // Adds an empty row and returns its index (the row count before the call).
  int AppendRow();

  // A listing that is a temporary hands out copies: a reference into it would dangle once the
  // statement ends.
  const std::string& Cell(int column, int row) const&;
  std::string Cell(int column, int row) &&;
  void SetCell(int column, int row, std::string text);
  const Row& RowAt(int row) const&;
  Row RowAt(int row) &&;

 private:
  std::vector<Row> rows_;
};

}  // namespace merrowin
