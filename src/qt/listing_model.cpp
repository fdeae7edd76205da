// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/listing_model.h"

#include <QBrush>
#include <QColor>
#include <exception>
#include <numeric>

#include "qt/qt_colour.h"
#include "records/cell_meaning.h"
#include "records/listing.h"

namespace merrowin {

// Answers the views for the Listing's cells and tells them of a finished change as row removals,
// insertions and changed data. The row count is rows_, kept apart from the Listing's own count, so
// the views see a steady table until EndRebuild runs. A request enters through data, which lets
// ShownAt choose the listing and row to read, and colours go on through ColourRole. The Listing is
// held by reference and has to outlive the model.
ListingModel::ListingModel(const Listing& listing, InputsSource inputs, ErrorSink report_error,
                           QObject* parent)
    : QAbstractTableModel(parent),
      listing_(listing),
      inputs_(std::move(inputs)),
      report_error_(std::move(report_error)),
      rows_(listing.RowCount()) {}

int ListingModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int ListingModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : listing_.ColumnCount();
}

// Outside a rebuild a row shows the Listing's row of the same number. During one, the sign of the
// entry picks the listing: 3 means row 3 of the old one, -4 means row ~(-4) = 3 of the new one.
// The complement is used because a plain minus could not mark row 0.
ListingModel::Shown ListingModel::ShownAt(int row) const {
  if (before_ == nullptr) return {&listing_, row};
  const int source = steps_rows_[static_cast<std::size_t>(row)];
  return source >= 0 ? Shown{before_, source} : Shown{&listing_, ~source};
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  const auto [listing, row] = ShownAt(index.row());
  // The Listing may already be shorter than rows_ when a view asks before EndRebuild; such a row
  // is empty instead of being read past the end.
  if (row >= listing->RowCount()) return {};
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromLatin1(listing->Cell(index.column(), row));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      return ColourRole(*listing, index, row, role);
    case Qt::AccessibleDescriptionRole:
      return QString::fromLatin1(
          CellMeaning(*listing, index.column(), row, inputs_ ? inputs_() : HighlightSettings{}));
    default:
      return {};
  }
}

Qt::ItemFlags ListingModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant ListingModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  // Rows have no header: a number read out at every move would only be noise.
  if (orientation != Qt::Horizontal || section < 0 || section >= listing_.ColumnCount()) return {};
  return QString::fromLatin1(Listing::HeaderTexts()[static_cast<std::size_t>(section)]);
}

void ListingModel::EndRebuild(const Listing& before, const ListingEdits& edits) {
  reported_.clear();
  // Steps are used only when they start from the row count the views know and end at the
  // Listing's; otherwise the views would be left with a wrong count.
  if (edits.whole || before.RowCount() != rows_ || RowsAfter(rows_, edits) != listing_.RowCount()) {
    beginResetModel();
    rows_ = listing_.RowCount();
    endResetModel();
    return;
  }
  before_ = &before;
  steps_rows_.resize(static_cast<std::size_t>(rows_));
  // At the start each row shows the row of the same number in `before`.
  std::iota(steps_rows_.begin(), steps_rows_.end(), 0);
  for (const RowEdit& step : edits.steps) Step(step);
  // This ends the mapping before dataChanged goes out, because views may read cells from within
  // that signal. It also means `before` is needed only for the length of the call.
  before_ = nullptr;
  steps_rows_ = {};
  // The kept rows now show the Listing's rows; their colours and meanings follow the current
  // settings.
  if (rows_ > 0) {
    emit dataChanged(
        index(0, 0), index(rows_ - 1, columnCount() - 1),
        {Qt::DisplayRole, Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
  }
}

// The count must be at least 1, or last would fall below first. For example, removing 3 rows at 2
// from 0 1 2 3 4 5 leaves 0 1 5; inserting 2 rows at 1 then gives 0 -2 -3 1 5, where -2 and -3
// stand for the Listing's rows 1 and 2.
void ListingModel::Step(const RowEdit& step) {
  const auto first = steps_rows_.begin() + step.first;
  const int last = step.first + step.count - 1;
  if (step.kind == RowEdit::Kind::kRemove) {
    beginRemoveRows({}, step.first, last);
    // The mapping and rows_ change together between the begin and end calls, so that a view
    // reading on either signal finds a count that matches the rows.
    steps_rows_.erase(first, first + step.count);
    rows_ -= step.count;
    endRemoveRows();
  } else {
    beginInsertRows({}, step.first, last);
    // Inserted rows count as the Listing's rows at their places.
    const auto at = steps_rows_.insert(first, static_cast<std::size_t>(step.count), 0);
    for (int k = 0; k < step.count; ++k) at[k] = ~(step.first + k);
    rows_ += step.count;
    endInsertRows();
  }
}

QVariant ListingModel::ColourRole(const Listing& listing, const QModelIndex& index, int row,
                                  int role) const {
  CellColours colours;
  try {
    colours =
        HighlightCell(listing, index.column(), row, inputs_ ? inputs_() : HighlightSettings{});
  } catch (const std::exception& error) {
    // Painting must go on; the cell keeps the grid's own colours.
    if (report_error_ && reported_.insert(error.what()).second) report_error_(error.what());
    return {};
  }
  const auto& colour = role == Qt::BackgroundRole ? colours.background : colours.text;
  // An invalid value means no rule sets this colour, and the view falls back to its palette.
  if (!colour) return {};
  return QBrush(ToQColor(*colour));
}

}  // namespace merrowin
