// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <chrono>
#include <ostream>

#include "form_fixture.h"
#include "qt/rectangle_shape.h"
#include "records/listing.h"

namespace merrowin::testing {
namespace {

// Gives revall.txt a file time of its own, as a copy made at another moment would.
void StampRevall(const std::filesystem::path& path, std::chrono::hours age) {
  // The test stamps one hour and later two hours, so the second copy looks older than the first
  // and must still be taken.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

// One run of the tick sequence, with CheckBox1 ticked or not.
struct TickCase {
  friend void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  bool auto_ticked;
  int rows_after_reload;  // header included
};

// FormTest is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TickSequenceTest : public FormTest, public ::testing::WithParamInterface<TickCase> {};

TEST_P(TickSequenceTest, CopySlotThenReloadSlotFollowTheGrowingLog) {
  const auto decodes = SampleDecodes();
  WriteLines(LogFile(), {decodes[0], decodes[1]});
  auto form = StartForm();
  Find<QCheckBox>(*form, "CheckBox1")->setChecked(GetParam().auto_ticked);
  const auto revall = work_dir_ / "revall.txt";
  ASSERT_EQ(form->ListingTable().RowCount(), 3);

  // The start-up made its own copy; the first reload slot takes it and clears CopyDone.
  StampRevall(revall, std::chrono::hours(1));
  form->TickAt(4);
  EXPECT_FALSE(form->State().copy_done);

  // The log grows after the start-up copy was made, so the new lines stay out of the records until
  // a copy and then a reload have run.
  AppendLines(LogFile(), {decodes[2], decodes[3]});
  // Seconds 5 to 17 hold neither slot: the clock label moves on while the records stay at two.
  for (int second = 5; second <= 17; ++second) form->TickAt(second);
  EXPECT_EQ(Find<QLabel>(*form, "Label6")->text(), "17");
  EXPECT_EQ(form->State().records.size(), 2u);

  // Second 18 is the copy slot. Edit4 now reads 4, yet the records are still the old two, because
  // only the reload replaces them.
  form->TickAt(18);
  EXPECT_TRUE(form->State().copy_done);
  EXPECT_EQ(Find<QLineEdit>(*form, "Edit4")->text(), "4");
  EXPECT_EQ(form->State().records.size(), 2u);

  StampRevall(revall, std::chrono::hours(2));
  // Second 19 is the reload slot: it takes all four records and clears the flag whether or not the
  // box is ticked. Only the listing differs, with 5 rows (header and four decodes) when ticked and
  // the former 3 when not.
  form->TickAt(19);
  EXPECT_EQ(Find<QLabel>(*form, "Label6")->text(), "19");
  EXPECT_EQ(form->State().records.size(), 4u);
  EXPECT_FALSE(form->State().copy_done);
  EXPECT_EQ(form->ListingTable().RowCount(), GetParam().rows_after_reload);
  EXPECT_EQ(Find<RectangleShape>(*form, "Shape1")->Fill(), QColor(255, 255, 255));
  EXPECT_TRUE(form->Errors().OpenBoxes().isEmpty());
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(Cases, TickSequenceTest,
                         ::testing::Values(TickCase{"AutoRebuilds", true, 5},
                                           TickCase{"WithoutAutoTheListingStays", false, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormTest, Label6ShowsTheSecondWithTwoDigits) {
  auto form = StartForm();
  form->TickAt(7);
  EXPECT_EQ(Find<QLabel>(*form, "Label6")->text(), "07");
  CloseForm(*form);
}

}  // namespace
}  // namespace merrowin::testing
