// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// TForm1's window events: what the window tells the program about itself (shown, minimised,
// framed, resized, closed), its size limits, and the keys the window handles for its controls.
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "core/placement.h"
#include "qt/workall.h"

namespace merrowin {

bool TForm1::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::WindowStateChange:
    case QEvent::WindowActivate:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
      // Told once the event is over, whether or not the desktop activates the window.
      QMetaObject::invokeMethod(
          this, [this] { ReportState(); }, Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // Errors of the shutdown get a box of their own that outlives the window.
  boxes_.Detach();
  FormClose();
  // What is still under way would only reach a closed program.
  frame_wait_->stop();
  Timer1->stop();
  event->accept();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // A window manager may report, after the window's newer request, the size the window had
  // before it (openbox does when it applies changed size limits to a size it has not yet
  // updated), with a place it chose to fit that size onto one screen: that is no choice of the
  // desktop or the user, so the request stands, size and place. The place comes after the size
  // in the same report.
  if (event->spontaneous()) {
    const QSize superseded = std::exchange(superseded_size_, QSize());
    if (event->size() == superseded && event->size() != asked_size_) {
      resize(asked_size_);
      QMetaObject::invokeMethod(
          this, [this] { move(asked_position_); }, Qt::QueuedConnection);
      return;
    }
  }
  ApplySizeLimits();
  FormResize();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  // Likewise a place reported late, the one the window had before its newer request.
  if (event->spontaneous() && superseded_position_) {
    const QPoint superseded = *std::exchange(superseded_position_, std::nullopt);
    if (pos() == superseded && pos() != asked_position_) {
      move(asked_position_);
      return;
    }
  }
  // The frame's size becomes known once the window manager has decorated the window.
  if (frameGeometry().size() - size() != frame_extra_) {
    ApplySizeLimits();
    FormResize();
  }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Enter presses the focused button, as on Windows.
  if (event->type() == QEvent::KeyPress &&
      (watched == Button1 || watched == Button2 || watched == Button4)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      static_cast<QPushButton*>(watched)->click();
      return true;
    }
  }
  if (watched == Edit2 && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      Edit2KeyPress(QChar(13));
    } else if (key->text().size() == 1) {
      Edit2KeyPress(key->text().front());
    }
  }
  return QWidget::eventFilter(watched, event);
}

QSize TForm1::OuterSize() const { return frameGeometry().size(); }

void TForm1::ApplySizeLimits() {
  const QSize extra = frameGeometry().size() - size();
  const QSize outer = size() + frame_extra_;
  frame_extra_ = extra;
  setFixedWidth(std::max(1, kFixedWidth - extra.width()));
  setMinimumHeight(std::max(1, kMinimumHeight - extra.height()));
  // Sizes are outer sizes: once the frame is known, the client gives way to it.
  AskSize(QSize(width(), outer.height() - extra.height()));
}

// Resizes the client, noting the size it had before until the window manager reports a size.
void TForm1::AskSize(QSize client) {
  const QSize before = size();
  resize(client);
  if (size() != before) {
    superseded_size_ = before;
    asked_size_ = size();
  }
}

// What has happened to the window, for the program to decide when it starts up.
void TForm1::ReportState() {
  if (isVisible()) {
    if (isMinimized()) {
      program_->WindowMinimised();
    } else {
      program_->WindowRestored();
    }
  }
  if (Framed()) program_->WindowFramed();
  if (isVisible()) program_->WindowShown();
}

// The window manager has framed the window and put it on the screen (one that it maps minimised
// is framed but not exposed, and learns only later that it is minimised), or the platform has
// no window manager to frame it (offscreen).
bool TForm1::Framed() const {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return true;
  return frameGeometry() != geometry() && windowHandle() != nullptr && windowHandle()->isExposed();
}

void TForm1::StartFrameWait() { frame_wait_->start(); }

void TForm1::FrameWaitTimer() {
  ReportState();
  // A window manager frames a window it maps minimised without exposing it, and Qt may learn
  // that it is minimised only later, on a loaded machine after the wait: a frame without
  // exposure is not a desktop without frames, so the wait goes on.
  if (!Framed() && frameGeometry() != geometry()) {
    StartFrameWait();
    return;
  }
  program_->FrameWaitOver();
}

}  // namespace merrowin
