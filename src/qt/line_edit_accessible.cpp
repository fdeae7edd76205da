// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/line_edit_accessible.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include "qt/line_text.h"

namespace merrowin {
// Answers assistive technology's questions about a QLineEdit and carries out its requests. The
// text, caret and selection are read from the box on every call and no copy is kept here, so an
// answer fits the box as it stands. Questions about pieces of text go to the line_text functions,
// with the whole text and, where an offset may name it, the caret; selection and caret requests go
// to the box itself. Offsets count QString's UTF-16 units throughout, and an end offset lies one
// past the last character.
LineEditAccessible::LineEditAccessible(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText) {}

QLineEdit* LineEditAccessible::Edit() const { return static_cast<QLineEdit*>(widget()); }

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the text interface must come before the pointer turns into void*: that base lies
  // at another address than the first one, and the caller casts the void* straight back to it.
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

// Both offsets are set to 0 first, so an index other than 0 or a box without a selection gives an
// empty range. With "ell" selected in "hello" they become 1 and 4.
void LineEditAccessible::selection(int selection_index, int* start_offset, int* end_offset) const {
  *start_offset = 0;
  *end_offset = 0;
  if (selection_index != 0 || !Edit()->hasSelectedText()) return;
  *start_offset = Edit()->selectionStart();
  *end_offset = Edit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const { return Edit()->hasSelectedText() ? 1 : 0; }

// The box holds one selection at most, so adding one replaces what was selected.
void LineEditAccessible::addSelection(int start_offset, int end_offset) {
  setSelection(0, start_offset, end_offset);
}

void LineEditAccessible::removeSelection(int selection_index) {
  if (selection_index == 0) Edit()->deselect();
}

void LineEditAccessible::setSelection(int selection_index, int start_offset, int end_offset) {
  if (selection_index != 0) return;
  // QLineEdit wants a start and a length: offsets 2 and 5 become 2 and 3.
  Edit()->setSelection(start_offset, end_offset - start_offset);
}

int LineEditAccessible::cursorPosition() const { return Edit()->cursorPosition(); }

void LineEditAccessible::setCursorPosition(int position) { Edit()->setCursorPosition(position); }

QString LineEditAccessible::text(int start_offset, int end_offset) const {
  return LineTextBetween(Edit()->text(), start_offset, end_offset);
}

int LineEditAccessible::characterCount() const { return static_cast<int>(Edit()->text().size()); }

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                         int* start_offset, int* end_offset) const {
  return LineTextAt(Edit()->text(), cursorPosition(), offset, boundary_type, start_offset,
                    end_offset);
}

QString LineEditAccessible::textBeforeOffset(int offset,
                                             QAccessible::TextBoundaryType boundary_type,
                                             int* start_offset, int* end_offset) const {
  return LineTextBefore(Edit()->text(), cursorPosition(), offset, boundary_type, start_offset,
                        end_offset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                            int* start_offset, int* end_offset) const {
  return LineTextAfter(Edit()->text(), cursorPosition(), offset, boundary_type, start_offset,
                       end_offset);
}

QRect LineEditAccessible::characterRect(int offset) const {
  QLineEdit* edit = Edit();
  const QString whole = edit->text();
  // An offset equal to the text's size is let through: it is the caret's place after the last
  // character, and gets a width of 1 below.
  if (offset < 0 || offset > whole.size()) return {};
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  const QRect inside = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  const QFontMetrics metrics(edit->font());
  const int left = inside.left() + metrics.horizontalAdvance(whole.left(offset));
  const int width = offset < whole.size() ? metrics.horizontalAdvance(whole.at(offset)) : 1;
  const QRect local(left, inside.top(), width, inside.height());
  // Only the corner needs mapping to the screen; the size stays the same.
  return QRect(edit->mapToGlobal(local.topLeft()), local.size());
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const {
  return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int start_index, int /*end_index*/) {
  // The box scrolls to keep its caret in view, so moving the caret does the scrolling.
  Edit()->setCursorPosition(start_index);
}

QString LineEditAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
  return LineTextAttributes(Edit()->text(), offset, start_offset, end_offset);
}

}  // namespace merrowin
