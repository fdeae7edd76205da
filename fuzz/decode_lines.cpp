// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Decode lines, the filter, the cell colours and the snapshot's lines against plain forms of
// their rules. The input is the filter's choices, the colour thresholds, then the records, one
// a line.

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check.h"
#include "core/snapshot.h"
#include "records/cell_meaning.h"
#include "records/colour.h"
#include "records/decode_line.h"
#include "records/filter.h"
#include "records/highlight.h"
#include "records/listing.h"
#include "text_reference.h"

namespace merrowin::fuzz {
namespace {

using Row = Listing::Row;

// Checks the program's decode line, filter, colour and snapshot code against slower forms of the
// same rules written with plain string searches. One fuzz input gives the choices, the thresholds
// and the records. Each record is checked alone, then all are put into one listing, whose rows,
// colours and snapshot lines are compared in turn. The rows must come first: the expected colours
// and snapshot are worked out from the listing's own cells, so they mean something once those
// cells are known to be right. Any difference goes to Fail, which aborts.
struct ReferenceRow {
  std::size_t record;
  Row cells;
};

// Changes ASCII letters alone, whatever the locale; bytes above 0x7F pass through as they are.
std::string Capitals(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// "CQ NA K1ABC FN42" qualifies: field 11 is filled and "NA" has at most four characters. "CQ K1ABC
// FN42" does not, as it has no field 11. A longer second word qualifies if it contains "DX".
bool IsCqModifierLine(const std::string& normalised) {
  const std::string call2 = ReferenceField(normalised, 9);
  return !ReferenceField(normalised, 11).empty() && ReferenceField(normalised, 8) == "CQ" &&
         (call2.find("DX") != std::string::npos || call2.size() <= 4);
}

// "7" becomes "+7" and "-12" stays. An empty level becomes a lone "+", so callers that sign the
// level never leave that cell empty.
std::string LevelSigned(const std::string& level) {
  return level.find('-') == std::string::npos ? "+" + level : level;
}

// Field k goes to column k; column 0 belongs to the caller, and an eleventh field is not listed.
// Own-call rows pass false and keep the level as logged, while CQ and search rows get the sign.
void TenFieldForm(const std::string& normalised, bool level_sign, Row& cells) {
  for (int k = 1; k <= 10; ++k) {
    std::string text = ReferenceField(normalised, k);
    if (k == 5 && level_sign) text = LevelSigned(text);
    if (!text.empty()) cells[static_cast<std::size_t>(k)] = text;
  }
}

void CqModifierForm(const std::string& normalised, Row& cells) {
  for (int k = 1; k <= 7; ++k) {
    std::string text = ReferenceField(normalised, k);
    if (k == 5) text = LevelSigned(text);
    if (!text.empty()) cells[static_cast<std::size_t>(k)] = text;
  }
  // Joining two words in column 8 moves the rest one column left, so eleven fields fit ten
  // columns: "CQ DX K1ABC FN42" gives "CQ DX", "K1ABC" and "FN42".
  cells[8] = ReferenceField(normalised, 8) + " " + ReferenceField(normalised, 9);
  cells[9] = ReferenceField(normalised, 10);
  cells[10] = ReferenceField(normalised, 11);
}

bool MatchesTerm(const std::string& normalised, const std::string& term,
                 const std::array<bool, 10>& selectors) {
  // The star matches even when no selector is on.
  if (term == "*") return true;
  // The term must stand in the line exactly as typed before any field is tried. As some fields are
  // then capitalised, a term with small letters can pass this test and still match none of those
  // fields.
  if (normalised.find(term) == std::string::npos) return false;
  for (int k = 1; k <= 10; ++k) {
    if (!selectors[static_cast<std::size_t>(k - 1)]) continue;
    std::string field = ReferenceField(normalised, k);
    if (k == 3 || k == 4 || k >= 8) field = Capitals(field);
    if (BeginsWith(field, term)) return true;
  }
  return false;
}

// The rows below the header, in order. A searched line with a fourth message word that is not a
// CQ modifier is listed in the ten-field form.
std::vector<ReferenceRow> ReferenceFilter(const std::vector<std::string>& records,
                                          const FilterChoices& choices) {
  std::vector<ReferenceRow> rows;
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string line = ReferenceNormalise(records[r]);
    const bool has_word_11 = !ReferenceField(line, 11).empty();
    // One record can give several rows, in a fixed order that CheckListing relies on: own call,
    // CQ, then one for each matching search term. The own call may stand anywhere in the line, and
    // the selectors have no say.
    if (choices.own_call_active && !choices.own_call.empty() &&
        line.find(choices.own_call) != std::string::npos) {
      ReferenceRow row{r, {}};
      row.cells[0] = choices.own_call;
      TenFieldForm(line, false, row.cells);
      rows.push_back(row);
    }
    // CQ rows appear when both other filters are off; an active own-call filter suppresses them
    // even if its call is empty. A CQ line with an eleventh field that is not a CQ-modifier line
    // is left out here, though a search may list it.
    if (choices.cq_only && !choices.search_active && !choices.own_call_active &&
        ReferenceField(line, 8) == "CQ" && (!has_word_11 || IsCqModifierLine(line))) {
      ReferenceRow row{r, {}};
      row.cells[0] = "CQ";
      if (has_word_11) {
        CqModifierForm(line, row.cells);
      } else {
        TenFieldForm(line, true, row.cells);
      }
      rows.push_back(row);
    }
    if (!choices.search_active || choices.search_list.empty()) continue;
    for (unsigned k = 1; k <= 255; ++k) {
      const std::string term = ReferencePiece(choices.search_list, ',', k);
      // The first empty piece ends the list, so terms after it are not searched.
      if (term.empty()) break;
      if (!MatchesTerm(line, term, choices.selectors)) continue;
      ReferenceRow row{r, {}};
      row.cells[0] = term;
      if (IsCqModifierLine(line)) {
        CqModifierForm(line, row.cells);
      } else {
        TenFieldForm(line, true, row.cells);
      }
      rows.push_back(row);
    }
  }
  return rows;
}

// The rules run in order and a later one overwrites the background of an earlier one, so their
// sequence is part of what is checked. Apart from the level rule, they look at the row's cells and
// not at the column asked for, so they colour the whole row.
CellColours ReferenceColours(const Listing& listing, int column, int row,
                             const HighlightSettings& settings) {
  CellColours colours;
  if (column < 0 || column > 10 || row < 0 || row >= listing.RowCount()) return colours;
  const auto cell = [&](int c) { return listing.Cell(c, row); };
  const std::string date_time = cell(1);
  const std::string mode = cell(4);
  // Thirteen characters are the least that hold both digits of the seconds: in "240501_123415"
  // positions 11 and 12 are "15", which is in the FT4 pattern but not in the FT8 one.
  if (date_time.size() > 12) {
    const std::string seconds = date_time.substr(11, 2);
    std::string pattern = " 00 ";
    if (mode == "FT8") pattern = " 00 30 ";
    if (mode == "FT4") pattern = " 00 15 30 45 ";
    if (pattern.find(seconds) != std::string::npos) colours.text = kClBlue;
  }
  if (cell(8).substr(0, 2) == "CQ") colours.background = kSpringGreen;
  if (BeginsWith(cell(8), settings.own_call)) colours.background = kSalmonRed;
  if (BeginsWith(cell(9), settings.own_call)) colours.background = kClYellow;
  if (BeginsWith(cell(10), settings.own_call)) colours.background = kSalmonRed;
  if (row > 0 && column == 5 && cell(3) == "Rx") {
    // A level that is no integer leaves the cell's colour as the other rules made it.
    const std::optional<std::int32_t> level =
        cell(5).empty() ? std::optional<std::int32_t>(settings.low_threshold)
                        : ReferenceInt32(cell(5));
    // With thresholds -10 and 10, a level of -5 turns aqua and 12 turns magenta. An empty level
    // counts as the low threshold. The thresholds are fuzzed separately, so high may lie below
    // low; a level between them is then magenta without having been aqua.
    if (level && *level >= settings.low_threshold) colours.background = kClAqua;
    if (level && *level >= settings.high_threshold) colours.background = kLightMagenta;
  }
  if (row == 0) colours.background = kHeaderYellow;
  return colours;
}

std::string ShownColours(const CellColours& colours) {
  return "background " + (colours.background ? std::to_string(*colours.background) : "-") +
         ", text " + (colours.text ? std::to_string(*colours.text) : "-");
}

void CheckLine(const std::string& stored, std::uint8_t n, char delimiter) {
  const std::string normalised = ReferenceNormalise(stored);
  const DecodeLine line(stored);
  ExpectEqual(line.Normalised(), normalised, "normalised line");
  // Runs one past the last field, where the line must answer with an empty text.
  for (int k = 0; k <= DecodeLine::kFieldCount + 1; ++k) {
    const std::string want = k <= DecodeLine::kFieldCount ? ReferenceField(normalised, k) : "";
    ExpectEqual(line.Field(k), want, "field " + std::to_string(k));
  }
  ExpectEqual(line.IsCqModifierLine(), IsCqModifierLine(normalised), "CQ-modifier line");
  // GetField is tried on the line as stored, before normalising, with n anywhere from 0 to 255.
  ExpectEqual(GetField(stored, delimiter, n), ReferencePiece(stored, delimiter, n), "GetField");
}

void CheckListing(const Listing& listing, const std::vector<ReferenceRow>& rows) {
  // A wrong count aborts here, so the loop below never asks for a row the listing lacks.
  ExpectEqual(listing.RowCount(), static_cast<int>(rows.size()) + 1, "row count");
  for (std::size_t i = 0; i <= rows.size(); ++i) {
    const int row = static_cast<int>(i);
    const Row& want = i == 0 ? Listing::HeaderTexts() : rows[i - 1].cells;
    if (i > 0) {
      ExpectEqual(listing.RecordOf(row), rows[i - 1].record,
                  "record of row " + std::to_string(row));
    }
    for (int c = 0; c < Listing::kColumnCount; ++c) {
      ExpectEqual(listing.Cell(c, row), want[static_cast<std::size_t>(c)],
                  "cell " + std::to_string(c) + " of row " + std::to_string(row));
    }
  }
}

void CheckColours(const Listing& listing, const HighlightSettings& settings) {
  // Starts at -1 and ends one past the last row, as the columns do, so that cells outside the
  // listing are shown to have no colours.
  for (int row = -1; row <= listing.RowCount(); ++row) {
    for (int column = -1; column <= Listing::kColumnCount; ++column) {
      const CellColours got = HighlightCell(listing, column, row, settings);
      const CellColours want = ReferenceColours(listing, column, row, settings);
      if (!(got == want)) {
        Fail("colours of cell " + std::to_string(column) + "," + std::to_string(row),
             ShownColours(got), ShownColours(want));
      }
      // Words for what the colours mean: only that it stays quiet on any cell.
      static_cast<void>(CellMeaning(listing, column, row, settings));
    }
  }
}

void CheckSnapshot(const Listing& listing) {
  std::vector<std::string> want;
  for (int row = 0; row < listing.RowCount(); ++row) {
    std::string line;
    // Every cell is followed by a comma, the last one too, and the header row has its line like
    // the others.
    for (int c = 0; c < Listing::kColumnCount; ++c) line += listing.Cell(c, row) + ",";
    want.push_back(line);
  }
  ExpectEqual(SnapshotLines(listing), want, "snapshot lines");
}

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  FuzzedDataProvider input(data, size);
  FilterChoices choices;
  // The order of these draws is the format of the input: moving, adding or dropping one changes
  // what every saved input means.
  choices.own_call = input.ConsumeRandomLengthString(12);
  choices.search_list = input.ConsumeRandomLengthString(40);
  choices.own_call_active = input.ConsumeBool();
  choices.search_active = input.ConsumeBool();
  choices.cq_only = input.ConsumeBool();
  for (bool& selector : choices.selectors) selector = input.ConsumeBool();
  HighlightSettings highlighting;
  // Sharing the filter's call lets the own-call colours meet rows that the same call has listed;
  // the other branch tries an empty call.
  highlighting.own_call = input.ConsumeBool() ? choices.own_call : std::string();
  highlighting.low_threshold = input.ConsumeIntegral<int>();
  highlighting.high_threshold = input.ConsumeIntegral<int>();
  const auto n = input.ConsumeIntegral<std::uint8_t>();
  const char delimiter = input.ConsumeBool() ? ' ' : ',';
  const std::vector<std::string> records = CutAtNewlines(input.ConsumeRemainingBytesAsString());

  for (const std::string& record : records) CheckLine(record, n, delimiter);
  Listing listing;
  // FillListing returns the number of records read, not of rows made, so it must match even when
  // nothing is listed.
  ExpectEqual(FillListing(records, choices, listing), records.size(), "line count");
  CheckListing(listing, ReferenceFilter(records, choices));
  CheckColours(listing, highlighting);
  CheckSnapshot(listing);
  return 0;
}
