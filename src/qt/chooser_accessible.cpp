// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/chooser_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>

#include "qt/line_text.h"

namespace merrowin {
namespace {

// A configuration's name is read whole by words as by lines.
QAccessible::TextBoundaryType WholeName(QAccessible::TextBoundaryType boundary_type) {
  // Word, sentence and paragraph requests all become line requests, so a name such as "Field day"
  // is not split at its space. Character requests stay as they are, for spelling out.
  return boundary_type == QAccessible::CharBoundary ? boundary_type : QAccessible::LineBoundary;
}

}  // namespace

// Keeps no copy of the name or of the list's state: the methods ask the combo box at each call, so
// an answer cannot lag behind it.
ChooserAccessible::ChooserAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

// The constructor takes only a QComboBox, which is what makes this unchecked cast hold.
QComboBox* ChooserAccessible::Combo() const { return static_cast<QComboBox*>(widget()); }

QString ChooserAccessible::Chosen() const { return Combo()->currentText(); }

// The one test for an open list. The state, the child count and the child lookups all rest on it,
// so that they agree with each other.
bool ChooserAccessible::ListOpen() const { return Combo()->view()->isVisible(); }

void* ChooserAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The explicit cast gives the address of the text interface's part of the object, which differs
  // from `this`.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString ChooserAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Value) return Chosen();
  return QAccessibleWidget::text(kind);
}

QAccessible::State ChooserAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // Expanded and collapsed are set as opposites on top of the widget's own state, so exactly one
  // of them holds.
  state.expandable = true;
  state.expanded = ListOpen();
  state.collapsed = !ListOpen();
  // The name is chosen from the list and cannot be edited as text, though it is offered through
  // the text interface.
  state.readOnly = true;
  return state;
}

int ChooserAccessible::childCount() const { return ListOpen() ? 1 : 0; }

QAccessibleInterface* ChooserAccessible::child(int index) const {
  // The open list is the only child, at index 0; while it is closed there is none, in step with
  // childCount.
  if (index != 0 || !ListOpen()) return nullptr;
  return QAccessible::queryAccessibleInterface(Combo()->view());
}

int ChooserAccessible::indexOfChild(const QAccessibleInterface* child) const {
  // The reverse of child: it compares the underlying objects, since two interface pointers need
  // not be equal, and gives -1 for null, a closed list or another object.
  return child != nullptr && ListOpen() && child->object() == Combo()->view() ? 0 : -1;
}

QStringList ChooserAccessible::actionNames() const {
  // Adds to the widget's own actions; doAction must handle what is added here.
  return QAccessibleWidget::actionNames() << showMenuAction();
}

void ChooserAccessible::doAction(const QString& action_name) {
  if (action_name == showMenuAction()) {
    Combo()->showPopup();
    return;
  }
  QAccessibleWidget::doAction(action_name);
}

// Equal offsets mean an empty selection, whatever index is asked for.
void ChooserAccessible::selection(int /*selection_index*/, int* start_offset,
                                  int* end_offset) const {
  *start_offset = 0;
  *end_offset = 0;
}

QString ChooserAccessible::text(int start_offset, int end_offset) const {
  return LineTextBetween(Chosen(), start_offset, end_offset);
}

// Counts UTF-16 units, as QString does, so a character outside the basic plane counts as two. The
// offsets of the other text methods index the same string.
int ChooserAccessible::characterCount() const { return static_cast<int>(Chosen().size()); }

// The name is one line, and one word for every boundary but the character; the caret stands at
// its start.
QString ChooserAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                        int* start_offset, int* end_offset) const {
  return LineTextAt(Chosen(), 0, offset, WholeName(boundary_type), start_offset, end_offset);
}

QString ChooserAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                            int* start_offset, int* end_offset) const {
  // Uses the same boundary mapping as textAtOffset, so stepping back meets the same units as
  // reading in place.
  return LineTextBefore(Chosen(), 0, offset, WholeName(boundary_type), start_offset, end_offset);
}

QString ChooserAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                                           int* start_offset, int* end_offset) const {
  // Stepping forward keeps to those units too; a mapping changed in one of the three methods has
  // to change in all.
  return LineTextAfter(Chosen(), 0, offset, WholeName(boundary_type), start_offset, end_offset);
}

QString ChooserAccessible::attributes(int offset, int* start_offset, int* end_offset) const {
  return LineTextAttributes(Chosen(), offset, start_offset, end_offset);
}

}  // namespace merrowin
