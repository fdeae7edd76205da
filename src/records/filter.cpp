// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "records/filter.h"

#include <bitset>
#include <cstdint>
#include <map>
#include <string_view>

#include "records/ascii_case.h"
#include "records/decode_line.h"
#include "records/listing.h"

namespace merrowin {
namespace {

// Fields are tried in this order; the first that begins with the term decides.
constexpr int kFieldTestOrder[] = {7, 8, 9, 10, 1, 2, 3, 4, 5, 6};

bool ComparedInCapitals(int field) { return field == 3 || field == 4 || field >= 8; }

void ToCapitals(const std::string& text, std::string& out) {
  out.assign(text);
  for (char& c : out) c = AsciiUpper(c);
}

struct SearchTerm {
  std::string text;
  bool lists_every_line;  // the term "*"
  int rule;               // Listing::kFirstTermRule, + 1 for the term's second writing ...
};

// The terms of the search list, cut once per rebuild. The field number is 8 bits wide, so the
// count wraps to 0 after term 255 and the empty piece ends the list.
std::vector<SearchTerm> SplitSearchList(const std::string& search_list) {
  std::vector<SearchTerm> terms;
  std::map<std::string, int> writings;
  for (std::uint8_t k = 1;; ++k) {
    std::string term = GetField(search_list, ',', k);
    if (term.empty()) break;
    const bool star = term == "*";
    const int rule = Listing::kFirstTermRule + writings[term]++;
    terms.push_back({std::move(term), star, rule});
  }
  return terms;
}

// The selected fields of one line in the form they are compared with a term.
class SelectedFields {
 public:
  explicit SelectedFields(const std::array<bool, 10>& selectors) {
    for (int field : kFieldTestOrder) {
      if (selectors[static_cast<std::size_t>(field - 1)]) order_[count_++] = field;
    }
  }

  void Load(const DecodeLine& line) {
    first_bytes_.reset();
    for (int i = 0; i < count_; ++i) {
      const int field = order_[i];
      if (ComparedInCapitals(field)) {
        ToCapitals(line.Field(field), capitals_[i]);
        views_[i] = capitals_[i];
      } else {
        views_[i] = line.Field(field);
      }
      if (!views_[i].empty()) first_bytes_.set(static_cast<unsigned char>(views_[i].front()));
    }
  }

  // `term` is not empty.
  bool AnyBeginsWith(std::string_view term) const {
    // Most terms begin with a byte that begins no selected field of the line.
    if (!first_bytes_.test(static_cast<unsigned char>(term.front()))) return false;
    for (int i = 0; i < count_; ++i) {
      const std::string_view field = views_[i];
      if (field.size() >= term.size() && field.front() == term.front() &&
          field.substr(1, term.size() - 1) == term.substr(1)) {
        return true;
      }
    }
    return false;
  }

 private:
  int order_[10] = {};
  int count_ = 0;
  std::string capitals_[10];
  std::string_view views_[10];
  std::bitset<256> first_bytes_;
};

void WriteMatchedRow(const DecodeLine& line, std::size_t record, const SearchTerm& term,
                     Listing& listing) {
  const int row = listing.AppendRow(record, term.rule);
  listing.SetCell(0, row, term.text);
  // A fourth message word that is not a CQ modifier (contest exchanges, free text) still gets
  // its row: a searched call that silently vanished would surprise the operator more.
  if (line.IsCqModifierLine()) {
    WriteCqModifierForm(line, listing, row);
  } else {
    WriteTenFieldForm(line, listing, row, /*level_sign=*/true);
  }
}

}  // namespace

std::size_t FillListing(const std::vector<std::string>& records, const FilterChoices& choices,
                        Listing& listing) {
  const std::size_t line_count = records.size();
  if (line_count == 0) return 0;

  listing.SetRowCount(1);
  listing.Clear();
  const Listing::Row& header = Listing::HeaderTexts();
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    listing.SetCell(column, 0, header[static_cast<std::size_t>(column)]);
  }

  const bool own_call_rule = choices.own_call_active && !choices.own_call.empty();
  const bool cq_only_rule = choices.cq_only && !choices.own_call_active && !choices.search_active;
  const bool search_rule = choices.search_active && !choices.search_list.empty();
  const std::vector<SearchTerm> terms =
      search_rule ? SplitSearchList(choices.search_list) : std::vector<SearchTerm>();
  SelectedFields selected(choices.selectors);

  for (std::size_t record = 0; record < line_count; ++record) {
    const DecodeLine line(records[record]);
    const std::string& normalised = line.Normalised();

    if (own_call_rule && normalised.find(choices.own_call) != std::string::npos) {
      const int row = listing.AppendRow(record, Listing::kOwnCallRule);
      listing.SetCell(0, row, choices.own_call);
      WriteTenFieldForm(line, listing, row, /*level_sign=*/false);
    }

    if (cq_only_rule && line.Field(8) == "CQ" &&
        (line.Field(11).empty() || line.IsCqModifierLine())) {
      const int row = listing.AppendRow(record, Listing::kCqRule);
      listing.SetCell(0, row, "CQ");
      if (line.Field(11).empty()) {
        WriteTenFieldForm(line, listing, row, /*level_sign=*/true);
      } else {
        WriteCqModifierForm(line, listing, row);
      }
    }

    if (terms.empty()) continue;
    selected.Load(line);
    for (const SearchTerm& term : terms) {
      // A field that begins with the term is cheap to rule out; the whole-line search is
      // still needed because a field compared in capitals may differ from the line's text.
      const bool matches =
          term.lists_every_line ||
          (selected.AnyBeginsWith(term.text) && normalised.find(term.text) != std::string::npos);
      if (matches) WriteMatchedRow(line, record, term, listing);
    }
  }
  return line_count;
}

}  // namespace merrowin
