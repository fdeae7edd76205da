// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace merrowin {

// A ring in the desktop's highlight colour along the inner edge of a control while the control
// has the keyboard focus, drawn over the control and its children. For controls whose style
// shows nothing when the focus reaches them (scroll bars, the font-size arrows). A child of the
// control, made by the control; mouse clicks pass through it.
class FocusRing : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kWidth = 2;

  explicit FocusRing(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace merrowin
