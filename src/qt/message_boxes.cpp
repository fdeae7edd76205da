// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/message_boxes.h"

#include <QMessageBox>

namespace merrowin {
namespace {

// Error texts carry paths in the platform's own encoding.
QString FromLocal(const std::string& text) { return QString::fromLocal8Bit(text); }

}  // namespace

// Keeps the error boxes by their text, so that IsOpen can tell whether a text is already on screen
// before Open shows it. Boxes delete themselves when closed, which is why the map holds guarded
// pointers and each use tests them first.
MessageBoxes::~MessageBoxes() { CloseAll(); }

bool MessageBoxes::IsOpen(const std::string& text) const {
  const QPointer<QMessageBox> box = boxes_.value(FromLocal(text));
  return box && box->isVisible();
}

void MessageBoxes::Open(const std::string& title, const std::string& text) {
  auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(title), FromLocal(text),
                              QMessageBox::Ok, parent_);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  // A closed box leaves a null entry here until the same text is opened again, which replaces it,
  // or CloseAll clears the map.
  boxes_.insert(FromLocal(text), box);
  box->show();
}

QList<QMessageBox*> MessageBoxes::OpenBoxes() const {
  QList<QMessageBox*> open;
  for (const auto& box : boxes_) {
    if (box && box->isVisible()) open.append(box);
  }
  return open;
}

void MessageBoxes::CloseAll() {
  for (const auto& box : boxes_) {
    // Closing defers the deletion to the event loop, so the pointers stay valid during this loop.
    if (box) box->close();
  }
  boxes_.clear();
}

}  // namespace merrowin
