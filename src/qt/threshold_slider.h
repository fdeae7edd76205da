// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QScrollBar>

namespace merrowin {

// A threshold slider (ScrollBar1, ScrollBar2): a horizontal scroll bar that Left lowers and
// Right raises (Qt's scroll bars swap them), that shows a ring while it has the keyboard focus,
// and whose thumb is short enough to be dragged in steps a person can hit on a 65-pixel bar.
// Up, PageUp and Home lower, Down, PageDown and End raise, as on any scroll bar.
class ThresholdSlider : public QScrollBar {
  Q_OBJECT

 public:
  // Length of the thumb; the arrow buttons are as wide as the bar is high.
  static constexpr int kThumbLength = 7;

  explicit ThresholdSlider(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace merrowin
