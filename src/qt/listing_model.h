// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/listing_edits.h"
#include "records/highlight.h"

namespace merrowin {

class Listing;

// NiceGrid1's view of the Listing: the cells as text, each cell's background and text colour
// from the colour rules when the view asks for them, and for assistive technology the column
// headers and what each cell's colours mean. Holds no logic of its own.
class ListingModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // What the colour rules read at drawing time: the own call and the two thresholds.
  using InputsSource = std::function<HighlightSettings()>;
  using ErrorSink = std::function<void(const std::string&)>;

  ListingModel(const Listing& listing, InputsSource inputs, ErrorSink report_error,
               QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // The header texts of the columns: the grid shows them in row 0, not in a header band, but
  // assistive technology reads a cell's column by them. Rows have none.
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // After every change of the Listing: the rows of `before` removed and the Listing's rows
  // inserted, as `edits` say, then the kept rows told that their texts, colours and meanings may
  // have changed; with edits that do not fit, or whole, the model is reset. Kept rows keep their
  // indexes, and with them the view's current cell and its accessible object. At every step the
  // model answers for the rows as they stand at that step.
  void EndRebuild(const Listing& before, const ListingEdits& edits);

 private:
  // The row of a listing a row of the model shows.
  struct Shown {
    const Listing* listing;
    int row;
  };

  Shown ShownAt(int row) const;
  QVariant ColourRole(const Listing& listing, const QModelIndex& index, int row, int role) const;
  // Applies one step to `rows_` and `steps_rows_` between its begin and end signals.
  void Step(const RowEdit& step);

  const Listing& listing_;
  InputsSource inputs_;
  ErrorSink report_error_;
  // The rows the views know of: the Listing changes before the model tells them how.
  int rows_ = 0;
  // While the steps of a rebuild are told: the listing before it, and for each row of the model
  // the row of `before_` it shows (>= 0) or the row of the Listing (~row).
  const Listing* before_ = nullptr;
  std::vector<int> steps_rows_;
  // A cell the rules cannot colour is drawn on every repaint; its error is reported once per
  // rebuild, not at every repaint.
  mutable std::set<std::string> reported_;
};

}  // namespace merrowin
