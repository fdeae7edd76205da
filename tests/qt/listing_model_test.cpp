// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/listing_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QImage>
#include <QTest>
#include <stdexcept>

#include "qt/listing_grid.h"
#include "qt/qt_colour.h"
#include "records/colour.h"
#include "records/listing.h"

namespace merrowin {
namespace {

void SetRow(Listing& listing, int row, const Listing::Row& cells) {
  for (int column = 0; column < Listing::kColumnCount; ++column) {
    listing.SetCell(column, row, cells[static_cast<std::size_t>(column)]);
  }
}

class ListingModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetRow(listing_, 0, Listing::HeaderTexts());
    SetRow(
        listing_, listing_.AppendRow(),
        {"*", "210115_163130", "14.074", "Rx", "FT8", "-12", "0.2", "1042", "CQ", "K1ABC", "FN42"});
    SetRow(listing_, listing_.AppendRow(),
           {"*", "210115_163115", "14.074", "Rx", "FT8", "-1", "0.3", "851", "PD1JFB", "OK1UU",
            "+05"});
  }

  ListingModel MakeModel() {
    return ListingModel(
        listing_, [this] { return inputs_; },
        [this](const std::string& text) { errors_.push_back(text); });
  }

  Listing listing_;
  HighlightSettings inputs_{"TARVEK", kLowThresholdDefault, kHighThresholdDefault};
  std::vector<std::string> errors_;
};

TEST_F(ListingModelTest, PassesQtsModelChecksThroughARebuild) {
  ListingModel model = MakeModel();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 11);

  listing_.SetRowCount(1);
  model.EndRebuild({});
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

RowEdit Remove(int first, int count) { return {RowEdit::Kind::kRemove, first, count}; }
RowEdit Insert(int first, int count) { return {RowEdit::Kind::kInsert, first, count}; }

// A refresh: a decode inserted at the top, the oldest dropped at the bottom. The kept row keeps
// its index, the view's current cell with it, and Qt's checks of the model hold at every step.
TEST_F(ListingModelTest, RowsRemovedAndInsertedKeepTheOthers) {
  ListingModel model = MakeModel();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ListingGrid grid;
  grid.setModel(&model);
  grid.setCurrentIndex(model.index(1, 9));
  const QPersistentModelIndex kept(model.index(1, 9));
  std::vector<int> reset;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&reset] { reset.push_back(1); });

  const Listing::Row newest = {"*",   "210115_163145", "14.074", "Rx",    "FT8", "-7",
                               "0.1", "900",           "TARVEK", "K1ABC", "R-09"};
  const Listing::Row kept_row = listing_.RowAt(1);
  SetRow(listing_, 1, newest);
  SetRow(listing_, 2, kept_row);
  model.EndRebuild({.whole = false, .steps = {Remove(2, 1), Insert(1, 1)}});
  EXPECT_TRUE(reset.empty());
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(kept.row(), 2);
  EXPECT_EQ(grid.currentIndex(), model.index(2, 9));
  EXPECT_EQ(model.data(model.index(2, 9)).toString(), "K1ABC");
  EXPECT_EQ(model.data(model.index(1, 8)).toString(), "TARVEK");

  // Steps that do not fit the rows: the model is reset and shows the listing as it is.
  listing_.SetRowCount(2);
  model.EndRebuild({.whole = false, .steps = {Insert(1, 1)}});
  EXPECT_EQ(reset.size(), 1u);
  EXPECT_EQ(model.rowCount(), 2);
}

TEST_F(ListingModelTest, ShowsTheCellBytesAsLatin1) {
  listing_.SetCell(9, 2, "\xC9T\xC9");
  ListingModel model = MakeModel();
  EXPECT_EQ(model.data(model.index(0, 8)).toString(), "Call 1");
  EXPECT_EQ(model.data(model.index(2, 9)).toString(), QString::fromUtf8("\xC3\x89T\xC3\x89"));
}

TEST_F(ListingModelTest, TakesTheColoursFromTheRulesAtDrawingTime) {
  ListingModel model = MakeModel();
  EXPECT_EQ(model.data(model.index(0, 3), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kHeaderYellow));
  EXPECT_FALSE(model.data(model.index(0, 3), Qt::ForegroundRole).isValid());
  EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kSpringGreen));
  EXPECT_EQ(model.data(model.index(1, 1), Qt::ForegroundRole).value<QBrush>().color(),
            ToQColor(kClBlue));
  // A row no rule touches keeps the view's own colours.
  EXPECT_FALSE(model.data(model.index(2, 0), Qt::BackgroundRole).isValid());

  // The own call is read when the cell is drawn, not when the Listing was built.
  inputs_.own_call = "OK1";
  EXPECT_EQ(model.data(model.index(2, 0), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kClYellow));
  // So are the thresholds: -1 is at or above the high one.
  EXPECT_EQ(model.data(model.index(2, 5), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kClAqua));
  inputs_.high_threshold = -1;
  EXPECT_EQ(model.data(model.index(2, 5), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kLightMagenta));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ListingModelTest, ALevelThatIsNoIntegerOnlyLosesItsLevelColour) {
  listing_.SetCell(5, 1, "+");
  ListingModel model = MakeModel();
  EXPECT_EQ(model.data(model.index(1, 5), Qt::BackgroundRole).value<QBrush>().color(),
            ToQColor(kSpringGreen));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(ListingModelTest, AFailureWhileColouringIsReportedOncePerRebuildAndTheCellIsDrawnPlain) {
  ListingModel model(
      listing_, []() -> HighlightSettings { throw std::runtime_error("colour rules failed"); },
      [this](const std::string& text) { errors_.push_back(text); });
  EXPECT_FALSE(model.data(model.index(0, 5), Qt::BackgroundRole).isValid());
  EXPECT_FALSE(model.data(model.index(1, 6), Qt::ForegroundRole).isValid());
  EXPECT_EQ(model.data(model.index(1, 8)).toString(), "CQ");
  EXPECT_EQ(errors_, std::vector<std::string>{"colour rules failed"});

  model.EndRebuild({.whole = false, .steps = {}});
  model.data(model.index(1, 5), Qt::BackgroundRole);
  EXPECT_EQ(errors_.size(), 2u);
}

TEST_F(ListingModelTest, TheGridPaintsTheRuleColoursWithRowsOf15Pixels) {
  ListingModel model = MakeModel();
  ListingGrid grid;
  grid.setModel(&model);
  grid.SetFontSize(11);
  grid.resize(700, 100);
  grid.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  EXPECT_EQ(grid.rowHeight(0), 15);
  EXPECT_EQ(grid.rowViewportPosition(2), 30);

  // Row 1 is a CQ row, row 2 one that no rule colours; both are selected.
  grid.setSelectionMode(QAbstractItemView::MultiSelection);
  grid.selectRow(1);
  grid.selectRow(2);
  grid.clearFocus();

  const QImage shot = grid.viewport()->grab().toImage();
  const int x = grid.columnViewportPosition(2) + 2;
  EXPECT_EQ(QColor(shot.pixel(x, 1)), ToQColor(kHeaderYellow));
  // The rules paint over the selection; a cell they leave alone shows the selection colour.
  EXPECT_EQ(QColor(shot.pixel(x, 16)), ToQColor(kSpringGreen));
  EXPECT_EQ(QColor(shot.pixel(x, 31)), ToQColor(kSelectionYellow));
}

}  // namespace
}  // namespace merrowin
