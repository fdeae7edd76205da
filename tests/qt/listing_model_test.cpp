// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/listing_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QImage>
#include <QTest>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/listed_decodes.h"
#include "core/listing_edits.h"
#include "core/shown_listing.h"
#include "qt/listing_grid.h"
#include "qt/qt_colour.h"
#include "records/colour.h"
#include "records/filter.h"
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

  const Listing before = listing_;
  listing_.SetRowCount(1);
  model.EndRebuild(before, {});
  EXPECT_EQ(model.rowCount(), 1);
  EXPECT_FALSE(model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

RowEdit Remove(int first, int count) { return {RowEdit::Kind::kRemove, first, count}; }
RowEdit Insert(int first, int count) { return {RowEdit::Kind::kInsert, first, count}; }

// The view's current cell on a kept row keeps its index; steps that do not fit reset the model.
TEST_F(ListingModelTest, RowsRemovedAndInsertedKeepTheOthers) {
  ListingModel model = MakeModel();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  ListingGrid grid;
  grid.setModel(&model);
  grid.setCurrentIndex(model.index(1, 9));
  const QPersistentModelIndex kept(model.index(1, 9));
  std::vector<int> reset;
  QObject::connect(&model, &QAbstractItemModel::modelReset, [&reset] { reset.push_back(1); });

  const Listing before = listing_;
  const Listing::Row newest = {"*",   "210115_163145", "14.074", "Rx",    "FT8", "-7",
                               "0.1", "900",           "TARVEK", "K1ABC", "R-09"};
  SetRow(listing_, 2, listing_.RowAt(1));
  SetRow(listing_, 1, newest);
  model.EndRebuild(before, {.whole = false, .steps = {Remove(2, 1), Insert(1, 1)}});
  EXPECT_TRUE(reset.empty());
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(kept.row(), 2);
  EXPECT_EQ(grid.currentIndex(), model.index(2, 9));
  EXPECT_EQ(model.data(model.index(2, 9)).toString(), "K1ABC");
  EXPECT_EQ(model.data(model.index(1, 8)).toString(), "TARVEK");

  listing_.SetRowCount(2);
  model.EndRebuild(before, {.whole = false, .steps = {Insert(1, 1)}});
  EXPECT_EQ(reset.size(), 1u);
  EXPECT_EQ(model.rowCount(), 2);
}

// ---- Realistic rebuilds under Qt's model checks ----

// Line `n` of a made-up log in which every field differs from the line before: the search terms
// below list each line by one term, in turn, so the Match column changes from row to row too;
// every third line calls the own call TARVEK. `month` 2 writes the next month's dates.
std::string MadeUpLine(int n, int month = 1) {
  static const char* const kCall1[] = {"K1ABC", "W2DEF", "DL3GHI", "G4JKL", "PA5MNO"};
  static const char* const kFreq[] = {"14.074", "7.074", "3.573"};
  const std::size_t i = static_cast<std::size_t>(n);
  const std::string call2 = n % 3 == 0 ? "TARVEK" : "JA" + std::to_string(n % 9) + "XYZ";
  char grid[5] = {static_cast<char>('M' + n % 5), static_cast<char>('M' + n % 7),
                  static_cast<char>('0' + n % 10), static_cast<char>('0' + n % 8), '\0'};
  char line[256];
  std::snprintf(line, sizeof line, "21%02d%02d_%02d%02d%02d %9s %s %-4s %6d %4.1f %4d %s %s %s",
                month, 1 + n / 1440 % 28, n / 240 % 24, n / 4 % 60, n % 4 * 15, kFreq[i % 3],
                n % 2 == 0 ? "Rx" : "Tx", n % 2 == 0 ? "FT8" : "FT4", n % 40 - 24, (n % 11) / 10.0,
                300 + n * 37 % 2000, kCall1[i % 5], call2.c_str(), grid);
  return line;
}

// Lines `first` to `last` - 1 of a made-up log, as the program holds them: newest first.
std::vector<std::string> Records(int first, int last, int month = 1) {
  std::vector<std::string> records;
  for (int n = last - 1; n >= first; --n) records.push_back(MadeUpLine(n, month));
  return records;
}

FilterChoices Choose(const std::string& search_list, bool own_call) {
  FilterChoices choices;
  choices.own_call = "TARVEK";
  choices.own_call_active = own_call;
  choices.search_active = true;
  choices.search_list = search_list;
  return choices;
}

const char* const kTerms = "K1,W2,DL,G4,PA";

// A listing, its model and a view on it, rebuilt as the program rebuilds it.
class Rebuilds {
 public:
  Rebuilds()
      : model_(
            shown_.Table(),
            [] {
              return HighlightSettings{"TARVEK", -10, 10};
            },
            nullptr),
        tester_(&model_, QAbstractItemModelTester::FailureReportingMode::Fatal) {
    grid_.setModel(&model_);
    QObject::connect(&model_, &QAbstractItemModel::modelReset, [this] { ++resets_; });
  }

  void Rebuild(const std::vector<std::string>& records, std::uint64_t log_lines,
               const FilterChoices& choices) {
    const int hold = grid_.currentIndex().isValid() ? grid_.currentIndex().row() : -1;
    shown_.Rebuild(LogSlice(records, log_lines), choices, hold, tell_);
  }

  // Process empties the listing, the rows kept, before it reloads.
  void Empty() { shown_.Empty(tell_); }

  ListingModel& Model() { return model_; }
  ListingGrid& Grid() { return grid_; }
  const Listing& Table() const { return shown_.Table(); }
  int Resets() const { return resets_; }

 private:
  ShownListing shown_;
  ListingModel model_;
  QAbstractItemModelTester tester_;
  ListingGrid grid_;
  ShownListing::Tell tell_ = [this](const Listing& before, const ListingEdits& edits) {
    model_.EndRebuild(before, edits);
  };
  int resets_ = 0;
};

struct RebuildCase {
  const char* name;
  std::vector<std::string> records_before;
  std::uint64_t lines_before;
  FilterChoices before;
  std::vector<std::string> records_after;
  std::uint64_t lines_after;
  FilterChoices after;
  bool emptied_first;  // Process: the listing emptied, then rebuilt
};

TEST(ListingModelRebuilds, PassQtsModelChecksAtEveryStepAndKeepTheCurrentRow) {
  const RebuildCase cases[] = {
      {"RefreshOwnCallAtTheTopOldestDropped", Records(0, 60), 60, Choose(kTerms, true),
       Records(1, 61), 61, Choose(kTerms, true), false},
      {"FilterChange", Records(0, 60), 60, Choose(kTerms, false), Records(0, 60), 60,
       Choose("W2,K1,PA,DL", false), false},
      {"OwnCallUnticked", Records(0, 60), 60, Choose(kTerms, true), Records(0, 60), 60,
       Choose(kTerms, false), false},
      {"ResetWild", Records(0, 60), 60, Choose(kTerms, true), Records(0, 60), 60, Choose("*", true),
       false},
      {"Process", Records(0, 60), 60, Choose(kTerms, true), Records(0, 62), 62,
       Choose(kTerms, true), true},
      {"LogTruncated", Records(0, 60), 60, Choose(kTerms, false), Records(0, 20), 20,
       Choose(kTerms, false), false},
      {"LogReplaced", Records(0, 60), 60, Choose(kTerms, false), Records(500, 540), 40,
       Choose(kTerms, false), false},
      {"NewMonth", Records(0, 60), 60, Choose(kTerms, false), Records(0, 5, 2), 5,
       Choose(kTerms, false), false},
      // Rows kept and removed in turn: the kept rows are cut to a few runs.
      {"ManyScatteredRows", Records(0, 3000), 3000, Choose(kTerms, false), Records(0, 3000), 3000,
       Choose("K1,DL,PA", false), false},
  };
  for (const RebuildCase& c : cases) {
    SCOPED_TRACE(c.name);
    Rebuilds rebuilds;
    rebuilds.Rebuild(c.records_before, c.lines_before, c.before);
    ListingModel& model = rebuilds.Model();
    // The current cell on the row the tester compares least kindly: one that is kept.
    const int current = model.rowCount() / 2;
    rebuilds.Grid().setCurrentIndex(model.index(current, 9));
    const QPersistentModelIndex held(model.index(current, 9));
    const QString held_text = model.data(held).toString();
    std::vector<QList<int>> roles;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&roles](const QModelIndex&, const QModelIndex&, const QList<int>& changed) {
                       roles.push_back(changed);
                     });
    if (c.emptied_first) rebuilds.Empty();
    rebuilds.Rebuild(c.records_after, c.lines_after, c.after);

    EXPECT_EQ(rebuilds.Resets(), 0);
    const Listing& table = rebuilds.Table();
    ASSERT_EQ(model.rowCount(), table.RowCount());
    for (int row = 0; row < table.RowCount(); ++row) {
      for (int column = 0; column < Listing::kColumnCount; ++column) {
        ASSERT_EQ(model.data(model.index(row, column)).toString().toStdString(),
                  table.Cell(column, row))
            << row << "," << column;
      }
    }
    ASSERT_FALSE(roles.empty());
    EXPECT_TRUE(roles.back().contains(Qt::DisplayRole));
    // A row still listed by its rule keeps its index, and the text it showed.
    if (held.isValid() && !c.emptied_first) {
      EXPECT_EQ(model.data(held).toString(), held_text);
    }
  }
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

  model.EndRebuild(listing_, {.whole = false, .steps = {}});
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
