// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/listing_grid.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "qt/application_style.h"
#include "qt/qt_colour.h"

namespace merrowin {
namespace {

// A cell coloured by the colour rules keeps its colours when selected, as the rules paint over
// the grid's own selection colour; the text keeps its colour on the selection too. The current
// cell of the focused grid gets a frame that shows on every colour.
class ListingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    if (!option.state.testFlag(QStyle::State_HasFocus)) return;
    constexpr int kWidth = ListingGrid::kFocusFrameWidth;
    QPen pen(ToQColor(ListingGrid::kFocusFrameColour), kWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const qreal inset = kWidth / 2.0;
    painter->drawRect(QRectF(option.rect).adjusted(inset, inset, -inset, -inset));
    painter->restore();
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->backgroundBrush.style() != Qt::NoBrush) option->state &= ~QStyle::State_Selected;
    option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
  }
};

// The grid lines' colour, through the style rather than a style sheet: a style sheet would fix
// the palette of the grid's scroll bars as it was when the sheet was set.
class ListingGridStyle : public ApplicationStyleProxy {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    if (hint == SH_Table_GridLineColor) {
      return static_cast<int>(ToQColor(ListingGrid::kGridLineColour).rgba());
    }
    return ApplicationStyleProxy::styleHint(hint, option, widget, returned);
  }
};

}  // namespace

ListingGrid::ListingGrid(QWidget* parent) : QTableView(parent) {
  setItemDelegate(new ListingDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(kRowHeight);
  horizontalHeader()->setMinimumSectionSize(1);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTabKeyNavigation(false);

  // A cell shows as much of its text as fits, without an ellipsis.
  setTextElideMode(Qt::ElideNone);

  // Only the roles set here stay fixed; the scroll bars and the frame follow the desktop.
  QPalette colours;
  colours.setColor(QPalette::Base, ToQColor(kCellColour));
  colours.setColor(QPalette::AlternateBase, ToQColor(kCellColour));
  colours.setColor(QPalette::Text, ToQColor(kTextColour));
  colours.setColor(QPalette::Highlight, ToQColor(kSelectionColour));
  colours.setColor(QPalette::HighlightedText, ToQColor(kTextColour));
  setPalette(colours);
  auto* style = new ListingGridStyle;
  style->setParent(this);
  setStyle(style);

  SetFontName(QString::fromLatin1(kListingFontName));
  SetFontSize(kDesignedFontSize);
}

void ListingGrid::SetFontName(const QString& family) {
  QFont cells = font();
  QStringList families{family};
  // Liberation Mono has the metrics of Courier New.
  if (!QFontDatabase::hasFamily(family) &&
      QFontDatabase::hasFamily(QStringLiteral("Liberation Mono"))) {
    families.append(QStringLiteral("Liberation Mono"));
  }
  families.append(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
  cells.setFamilies(families);
  cells.setStyleHint(QFont::TypeWriter);
  setFont(cells);
}

void ListingGrid::SetFontSize(int points) {
  font_size_ = points;
  QFont cells = font();
  cells.setPointSize(points < 1 ? 1 : points);
  setFont(cells);
}

void ListingGrid::SetCurrentCell(int row, int column, bool tell) {
  if (model() == nullptr) return;
  const QModelIndex cell = model()->index(row, column);
  if (!cell.isValid()) return;
  if (tell && hasFocus()) {
    setCurrentIndex(cell);
  } else {
    // The view hears nothing, so it neither announces the cell nor repaints: it is told here.
    const QSignalBlocker quiet(selectionModel());
    selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    viewport()->update();
  }
  scrollTo(cell);
}

void ListingGrid::ShowTop(int row) {
  scrollToTop();
  horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
  if (model() == nullptr) return;
  const QModelIndex cell = model()->index(row, 0);
  const QSignalBlocker quiet(selectionModel());
  selectionModel()->clearSelection();
  selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
  viewport()->update();
}

void ListingGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  if (event->reason() == Qt::MouseFocusReason) return;
  // After the grid's own focus event, which Qt raises once this handler has run.
  QMetaObject::invokeMethod(this, &ListingGrid::TellCurrentCell, Qt::QueuedConnection);
}

void ListingGrid::TellCurrentCell() {
  if (!hasFocus() || !currentIndex().isValid()) return;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(this);
  if (table == nullptr || table->tableInterface() == nullptr) return;
  QAccessibleInterface* cell =
      table->tableInterface()->cellAt(currentIndex().row(), currentIndex().column());
  if (cell == nullptr) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(table->indexOfChild(cell));
  QAccessible::updateAccessibility(&focus);
}

void ListingGrid::SetColumnWidths(const ColumnWidths& widths) {
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
  }
}

}  // namespace merrowin
