#include "qt/listing_grid.h"

#include <QFontDatabase>
#include <QHeaderView>
#include <QStyledItemDelegate>

#include "qt/qt_colour.h"

namespace merrowin {
namespace {

// A cell coloured by the colour rules keeps its colours when selected, as the rules paint over
// the grid's own selection colour; the text keeps its colour on the selection too.
class ListingDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    if (option->backgroundBrush.style() != Qt::NoBrush) option->state &= ~QStyle::State_Selected;
    option->palette.setBrush(QPalette::HighlightedText, option->palette.brush(QPalette::Text));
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

  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, ToQColor(kSelectionYellow));
  colours.setColor(QPalette::Inactive, QPalette::Highlight, ToQColor(kSelectionYellow));
  setPalette(colours);
  const QColor grid_lines = palette().color(QPalette::Button);
  setStyleSheet(QStringLiteral("QTableView { gridline-color: %1; }").arg(grid_lines.name()));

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

void ListingGrid::SetColumnWidths(const ColumnWidths& widths) {
  for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
    setColumnWidth(column, widths[static_cast<std::size_t>(column)]);
  }
}

}  // namespace merrowin
