// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

class QComboBox;

namespace merrowin {

// A combo box that offers a choice of names, as assistive technology reads it: a combo box
// whose value is the chosen name, also as its read-only text (Orca takes a combo box's value from
// its text), and whose pop-up list is its child only while it is open: a closed list's items keep
// reporting the states they had while open, and a screen reader's object navigation must not
// meet them.
class ChooserAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ChooserAccessible(QComboBox* combo);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text kind) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QStringList actionNames() const override;
  void doAction(const QString& action_name) override;

  // The chosen name as one read-only line: no selection, the caret at its start.
  void selection(int selection_index, int* start_offset, int* end_offset) const override;
  int selectionCount() const override { return 0; }
  void addSelection(int /*start_offset*/, int /*end_offset*/) override {}
  void removeSelection(int /*selection_index*/) override {}
  void setSelection(int /*selection_index*/, int /*start_offset*/, int /*end_offset*/) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int /*position*/) override {}
  QString text(int start_offset, int end_offset) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                           int* start_offset, int* end_offset) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary_type,
                          int* start_offset, int* end_offset) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary_type, int* start_offset,
                       int* end_offset) const override;
  int characterCount() const override;
  QRect characterRect(int /*offset*/) const override { return {}; }
  int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
  void scrollToSubstring(int /*start_index*/, int /*end_index*/) override {}
  QString attributes(int offset, int* start_offset, int* end_offset) const override;

 private:
  QComboBox* Combo() const;
  QString Chosen() const;
  bool ListOpen() const;
};

}  // namespace merrowin
