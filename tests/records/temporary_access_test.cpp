// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// What a DecodeLine or a Listing that is a temporary hands out must outlive the temporary when
// a caller binds it to a reference, as in `const std::string& call = DecodeLine(s).Field(9);`.
// A named object still hands out references, without a copy.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>

#include "records/decode_line.h"
#include "records/listing.h"

namespace merrowin {
namespace {

static_assert(
    std::is_same_v<decltype(std::declval<const DecodeLine&>().Field(9)), const std::string&>);
static_assert(
    std::is_same_v<decltype(std::declval<const DecodeLine&>().Normalised()), const std::string&>);
static_assert(std::is_same_v<decltype(DecodeLine("").Field(9)), std::string>);
static_assert(std::is_same_v<decltype(DecodeLine("").Normalised()), std::string>);
static_assert(
    std::is_same_v<decltype(std::declval<const Listing&>().Cell(0, 0)), const std::string&>);
static_assert(
    std::is_same_v<decltype(std::declval<const Listing&>().RowAt(0)), const Listing::Row&>);
static_assert(std::is_same_v<decltype(Listing().Cell(0, 0)), std::string>);
static_assert(std::is_same_v<decltype(Listing().RowAt(0)), Listing::Row>);

// A call too long to be kept inside the string object itself, so that a dangling read shows.
const std::string kCall = "KC3AK/PORTABLE/P";
const std::string kLine =
    "240503_201237    14.080 Rx FT4    -10 -0.0 1809 CQ DX " + kCall + " FN10";
const std::string kOtherLine(kCall.size(), 'x');

Listing ListingWithOneRow(const std::string& call) {
  Listing listing;
  listing.SetCell(Listing::kCall2Column, listing.AppendRow(), call);
  return listing;
}

TEST(TemporaryDecodeLine, FieldBoundToAReferenceOutlivesTheLine) {
  const std::string& call = DecodeLine(kLine).Field(10);
  const std::string& normalised = DecodeLine(kLine).Normalised();
  // Another line of the same size made in between takes the place a dangling reference points to.
  const DecodeLine other(kOtherLine);
  EXPECT_EQ(call, kCall);
  EXPECT_EQ(normalised, DecodeLine(kLine).Normalised());
  EXPECT_EQ(other.Field(1), kOtherLine);
}

TEST(TemporaryDecodeLine, GivesTheSameFieldsAsANamedLine) {
  const DecodeLine named(kLine);
  for (int k = 0; k <= DecodeLine::kFieldCount + 1; ++k) {
    EXPECT_EQ(DecodeLine(kLine).Field(k), named.Field(k)) << "field " << k;
  }
}

TEST(TemporaryListing, CellAndRowBoundToAReferenceOutliveTheListing) {
  const std::string& cell = ListingWithOneRow(kCall).Cell(Listing::kCall2Column, 1);
  const Listing::Row& row = ListingWithOneRow(kCall).RowAt(1);
  const Listing other = ListingWithOneRow(kOtherLine);
  EXPECT_EQ(cell, kCall);
  EXPECT_EQ(row[Listing::kCall2Column], kCall);
  EXPECT_EQ(other.Cell(Listing::kCall2Column, 1), kOtherLine);
}

TEST(NamedListing, HandsOutReferencesIntoItself) {
  Listing listing = ListingWithOneRow("K1ABC");
  const std::string& cell = listing.Cell(Listing::kCall2Column, 1);
  listing.SetCell(Listing::kCall2Column, 1, "DL1XYZ");
  EXPECT_EQ(cell, "DL1XYZ");
  EXPECT_EQ(&listing.RowAt(1)[Listing::kCall2Column], &cell);
}

}  // namespace
}  // namespace merrowin
