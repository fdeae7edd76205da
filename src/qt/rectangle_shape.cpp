// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/rectangle_shape.h"

#include <QPainter>

namespace merrowin {

// Paints a framed rectangle over the whole widget and repaints only when the fill really changes.
// Qt does not clear the background first, so the painting has to cover it.
RectangleShape::RectangleShape(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void RectangleShape::SetFill(const QColor& fill) {
  if (fill == fill_) return;
  fill_ = fill;
  update();
}

void RectangleShape::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(Qt::black);
  painter.setBrush(fill_);
  // A one-pixel outline reaches one pixel beyond the given size: for a widget 10 pixels wide, a
  // width of 9 covers pixels 0 to 9.
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace merrowin
