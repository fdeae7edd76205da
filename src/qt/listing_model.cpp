#include "qt/listing_model.h"

#include <QBrush>
#include <QColor>
#include <exception>

#include "qt/qt_colour.h"
#include "records/listing.h"

namespace merrowin {

ListingModel::ListingModel(const Listing& listing, InputsSource inputs, ErrorSink report_error,
                           QObject* parent)
    : QAbstractTableModel(parent),
      listing_(listing),
      inputs_(std::move(inputs)),
      report_error_(std::move(report_error)) {}

int ListingModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : listing_.RowCount();
}

int ListingModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : listing_.ColumnCount();
}

QVariant ListingModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return {};
  }
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromLatin1(listing_.Cell(index.column(), index.row()));
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
      return ColourRole(index, role);
    default:
      return {};
  }
}

Qt::ItemFlags ListingModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void ListingModel::BeginRebuild() { beginResetModel(); }

void ListingModel::EndRebuild() {
  reported_.clear();
  endResetModel();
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
