#include "qt/line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

namespace merrowin {
namespace {

QString Piece(const QString& text, int start, int end, int* start_offset, int* end_offset) {
  *start_offset = start;
  *end_offset = end;
  if (start < 0 || end < start) return {};
  return text.mid(start, end - start);
}

QString Nothing(int* start_offset, int* end_offset) {
  *start_offset = -1;
  *end_offset = -1;
  return {};
}

}  // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString LineEditAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return Edit()->text();
  return QAccessibleWidget::text(kind);
}

QAccessible::State LineEditAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = Edit()->isReadOnly();
  state.editable = !Edit()->isReadOnly();
  state.selectableText = true;
  state.multiLine = false;
  return state;
}

void LineEditAccessible::selection(int selection_index, int* start_offset, int* end_offset) const {
  *start_offset = 0;
  *end_offset = 0;
  if (selection_index != 0 || !Edit()->hasSelectedText()) return;
  *start_offset = Edit()->selectionStart();
  *end_offset = Edit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

void LineEditAccessible::addSelection(int start_offset, int end_offset) {
  setSelection(0, start_offset, end_offset);
}

void LineEditAccessible::removeSelection(int selection_index) {
  if (selection_index == 0) Edit()->deselect();
}

void LineEditAccessible::setSelection(int selection_index, int start_offset, int end_offset) {
  if (selection_index != 0) return;
  Edit()->setSelection(start_offset, end_offset - start_offset);
}

int LineEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

// Callers name the caret by -2 and the end of the text by -1.
int LineEditAccessible::ResolvedOffset(int offset, int count) const {
  if (offset == -2) return cursorPosition();
  if (offset == -1) return count;
  return offset;
}

void LineEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString LineEditAccessible::text(int start_offset, int end_offset) const {
  const QString whole = Edit()->text();
  const int count = static_cast<int>(whole.size());
  if (end_offset < 0 || end_offset > count) end_offset = count;
  start_offset = std::clamp(start_offset, 0, end_offset);
  return whole.mid(start_offset, end_offset - start_offset);
}

int LineEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

void LineEditAccessible::PieceAt(int offset, QAccessible::TextBoundaryType boundary_type,
                                 int* start, int* end) const {
  const QString whole = Edit()->text();
  const int count = static_cast<int>(whole.size());
  switch (boundary_type) {
    case QAccessible::CharBoundary:
      *start = offset;
      *end = offset < count ? offset + 1 : offset;
      return;
    case QAccessible::WordBoundary: {
      // A word and the spaces after it; the caret after the last character is in the last word.
      int first = std::min(offset, count - 1);
      while (first > 0 && whole[first].isSpace()) --first;
      while (first > 0 && !whole[first - 1].isSpace()) --first;
      int last = first;
      while (last < count && !whole[last].isSpace()) ++last;
      while (last < count && whole[last].isSpace()) ++last;
      *start = first;
      *end = last;
      return;
    }
    default:  // one line holds the whole text
      *start = 0;
      *end = count;
      return;
  }
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                         int* start_offset, int* end_offset) const {
  const QString whole = Edit()->text();
  const int count = static_cast<int>(whole.size());
  offset = ResolvedOffset(offset, count);
  if (offset < 0 || offset > count) return Nothing(start_offset, end_offset);
  if (count == 0) return Piece(whole, 0, 0, start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(offset, boundary_type, &start, &end);
  return Piece(whole, start, end, start_offset, end_offset);
}

QString LineEditAccessible::textBeforeOffset(int offset,
                                             QAccessible::TextBoundaryType boundary_type,
                                             int* start_offset, int* end_offset) const {
  const QString whole = Edit()->text();
  const int count = static_cast<int>(whole.size());
  offset = ResolvedOffset(offset, count);
  if (offset < 0 || offset > count || count == 0) return Nothing(start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(offset, boundary_type, &start, &end);
  if (boundary_type == QAccessible::CharBoundary) start = offset;
  if (start == 0) return Nothing(start_offset, end_offset);
  int before_start = 0;
  int before_end = 0;
  PieceAt(start - 1, boundary_type, &before_start, &before_end);
  return Piece(whole, before_start, before_end, start_offset, end_offset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                            int* start_offset, int* end_offset) const {
  const QString whole = Edit()->text();
  const int count = static_cast<int>(whole.size());
  offset = ResolvedOffset(offset, count);
  if (offset < 0 || offset > count || count == 0) return Nothing(start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(offset, boundary_type, &start, &end);
  if (end >= count || end <= offset) return Nothing(start_offset, end_offset);
  int after_start = 0;
  int after_end = 0;
  PieceAt(end, boundary_type, &after_start, &after_end);
  return Piece(whole, after_start, after_end, start_offset, end_offset);
}

QRect LineEditAccessible::characterRect(int offset) const {
  QLineEdit* edit = Edit();
  const QString whole = edit->text();
  if (offset < 0 || offset > whole.size()) return {};
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  const QFontMetrics metrics(edit->font());
  const int left = inside.left() + metrics.horizontalAdvance(whole.left(offset));
  const int width = offset < whole.size() ? metrics.horizontalAdvance(whole.at(offset)) : 1;
  const QRect local(left, inside.top(), width, inside.height());
  return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int start_index, int /*end_index*/) {
  Edit()->setCursorPosition(start_index);
}

QString LineEditAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
  *start_offset = 0;
  *end_offset = characterCount();
  if (offset < 0 || offset > characterCount()) {
    *start_offset = -1;
    *end_offset = -1;
  }
  return {};
}

}  // namespace merrowin
