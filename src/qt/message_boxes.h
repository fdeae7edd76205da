// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <string>

class QMessageBox;
class QWidget;

namespace merrowin {

// The error report's boxes in the Qt window: each a message box with the error icon that does not
// block the event loop, so the timer goes on while it is open.
class MessageBoxes {
 public:
  explicit MessageBoxes(QWidget* parent) : parent_(parent) {}
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  ~MessageBoxes();

  bool IsOpen(const std::string& text) const;
  void Open(const std::string& title, const std::string& text);
  // From now on a box has no parent: it outlives the window, which is closing, and keeps the
  // program alive until it is closed.
  void Detach() { parent_ = nullptr; }

  // The boxes on screen now.
  QList<QMessageBox*> OpenBoxes() const;
  void CloseAll();

 private:
  QWidget* parent_;
  QMap<QString, QPointer<QMessageBox>> boxes_;
};

}  // namespace merrowin
