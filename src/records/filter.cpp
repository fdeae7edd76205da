#include "records/filter.h"

#include <cstdint>
#include <string_view>

#include "records/decode_line.h"
#include "records/listing.h"

namespace merrowin {
namespace {

// Fields are tried in this order; the first that begins with the term decides.
constexpr int kFieldTestOrder[] = {7, 8, 9, 10, 1, 2, 3, 4, 5, 6};

bool ComparedInCapitals(int field) { return field == 3 || field == 4 || field >= 8; }

void ToCapitals(const std::string& text, std::string& out) {
  out.assign(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
}

// The terms of the search list, cut once per rebuild. The field number is 8 bits wide, so the
// count wraps to 0 after term 255 and the empty piece ends the list.
std::vector<std::string> SplitSearchList(const std::string& search_list) {
  std::vector<std::string> terms;
  for (std::uint8_t k = 1;; ++k) {
    std::string term = GetField(search_list, ',', k);
    if (term.empty()) break;
    terms.push_back(std::move(term));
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
    for (int i = 0; i < count_; ++i) {
      const int field = order_[i];
      if (ComparedInCapitals(field)) {
        ToCapitals(line.Field(field), capitals_[i]);
        views_[i] = capitals_[i];
      } else {
        views_[i] = line.Field(field);
      }
    }
  }

  bool AnyBeginsWith(std::string_view term) const {
    for (int i = 0; i < count_; ++i) {
      if (views_[i].starts_with(term)) return true;
    }
    return false;
  }

 private:
  int order_[10] = {};
  int count_ = 0;
  std::string capitals_[10];
  std::string_view views_[10];
};

void WriteMatchedRow(const DecodeLine& line, const std::string& match, Listing& listing) {
  const int row = listing.AppendRow();
  listing.SetCell(0, row, match);
  // A fourth message word that is not a CQ modifier (contest exchanges, free text) still gets
  // its row: a searched call that silently vanished would surprise the operator more.
  if (!line.Field(11).empty() && line.IsCqModifierLine()) {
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

  listing.Clear();
  listing.SetRowCount(1);
  const Listing::Row& header = Listing::HeaderTexts();
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    listing.SetCell(column, 0, header[static_cast<std::size_t>(column)]);
  }

  const bool own_call_rule = choices.own_call_active && !choices.own_call.empty();
  const bool cq_only_rule = choices.cq_only && !choices.own_call_active && !choices.search_active;
  const bool search_rule = choices.search_active && !choices.search_list.empty();
  const std::vector<std::string> terms =
      search_rule ? SplitSearchList(choices.search_list) : std::vector<std::string>();
  SelectedFields selected(choices.selectors);

  listing.BeginUpdate();
  for (const std::string& stored : records) {
    const DecodeLine line(stored);
    const std::string& normalised = line.Normalised();

    if (own_call_rule && normalised.find(choices.own_call) != std::string::npos) {
      const int row = listing.AppendRow();
      listing.SetCell(0, row, choices.own_call);
      WriteTenFieldForm(line, listing, row, /*level_sign=*/false);
    }

    if (cq_only_rule && line.Field(8) == "CQ" &&
        (line.Field(11).empty() || line.IsCqModifierLine())) {
      const int row = listing.AppendRow();
      listing.SetCell(0, row, "CQ");
      if (line.Field(11).empty()) {
        WriteTenFieldForm(line, listing, row, /*level_sign=*/true);
      } else {
        WriteCqModifierForm(line, listing, row);
      }
    }

    if (terms.empty()) continue;
    selected.Load(line);
    for (const std::string& term : terms) {
      // A field that begins with the term is cheap to rule out; the whole-line search is
      // still needed because a field compared in capitals may differ from the line's text.
      const bool matches = term == "*" || (selected.AnyBeginsWith(term) &&
                                           normalised.find(term) != std::string::npos);
      if (matches) WriteMatchedRow(line, term, listing);
    }
  }
  listing.EndUpdate();
  return line_count;
}

}  // namespace merrowin
