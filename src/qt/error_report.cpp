/*
 * Keeps at most one visible message box per finished error text, in a map whose guarded pointers
 * turn null once Qt deletes a box.
 */
#include "qt/error_report.h"

#include <QMessageBox>

namespace merrowin {

std::string ErrorReportText(std::string_view error_text) {
  std::string text(error_text);
  // Compared unsigned, so a last byte of 0x80 or more also gets the stop; "!" and ")" sort before
  // "." and get none.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
  return text;
}

ErrorReport::~ErrorReport() { CloseAll(); }

void ErrorReport::Show(const std::string& error_text, QWidget* parent) {
  // Must precede the lookup, or a box already closed would still suppress its text.
  ForgetClosed();
  const QString text = QString::fromLocal8Bit(ErrorReportText(error_text));
  if (open_.contains(text)) return;

  auto* box = new QMessageBox(QMessageBox::Critical, QString::fromUtf8(kApplicationTitle), text,
                              QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(Qt::NonModal);
  open_.insert(text, box);
  box->show();
}

QList<QMessageBox*> ErrorReport::OpenBoxes() const {
  QList<QMessageBox*> boxes;
  for (const auto& box : open_) {
    if (box && box->isVisible()) boxes.append(box);
  }
  return boxes;
}

void ErrorReport::CloseAll() {
  for (const auto& box : open_) {
    if (box) box->close();
  }
  open_.clear();
}

void ErrorReport::ForgetClosed() {
  for (auto it = open_.begin(); it != open_.end();) {
    // A closed box is deleted later, from the event loop, so until then its pointer is non-null
    // but the box is hidden.
    if (!*it || !(*it)->isVisible()) {
      it = open_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace merrowin
