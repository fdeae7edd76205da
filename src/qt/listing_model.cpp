// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/listing_model.h"

#include <QBrush>
#include <QColor>
#include <exception>

#include "qt/qt_colour.h"
#include "records/cell_meaning.h"
#include "records/listing.h"

namespace merrowin {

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

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid) ||
      index.row() >= listing_.RowCount()) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromLatin1(listing_.Cell(index.column(), index.row()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      return ColourRole(index, role);
    case Qt::AccessibleDescriptionRole:
      return QString::fromLatin1(CellMeaning(listing_, index.column(), index.row(),
                                             inputs_ ? inputs_() : HighlightSettings{}));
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

void ListingModel::EndRebuild(const ListingEdits& edits) {
  reported_.clear();
  if (edits.whole || RowsAfter(rows_, edits) != listing_.RowCount()) {
    beginResetModel();
    rows_ = listing_.RowCount();
    endResetModel();
    return;
  }
  for (const RowEdit& step : edits.steps) {
    const int last = step.first + step.count - 1;
    if (step.kind == RowEdit::Kind::kRemove) {
      beginRemoveRows({}, step.first, last);
      rows_ -= step.count;
      endRemoveRows();
    } else {
      beginInsertRows({}, step.first, last);
      rows_ += step.count;
      endInsertRows();
    }
  }
  // The kept rows show the same texts; their colours and meanings follow the current settings.
  if (rows_ > 0) {
    emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1),
                     {Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleDescriptionRole});
  }
}

QVariant ListingModel::ColourRole(const QModelIndex& index, int role) const {
  CellColours colours;
  try {
    colours = HighlightCell(listing_, index.column(), index.row(),
                            inputs_ ? inputs_() : HighlightSettings{});
  } catch (const std::exception& error) {
    // Painting must go on; the cell keeps the grid's own colours.
    if (report_error_ && reported_.insert(error.what()).second) report_error_(error.what());
    return {};
  }
  const auto& colour = role == Qt::BackgroundRole ? colours.background : colours.text;
  if (!colour) return {};
  return QBrush(ToQColor(*colour));
}

}  // namespace merrowin
