// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/threshold_slider.h"

#include <QKeyEvent>

#include "qt/application_style.h"
#include "qt/focus_ring.h"

namespace merrowin {
namespace {

// The desktop's style with a short thumb and square arrow buttons, for these bars only: the
// other controls, the grid's scroll bars included, keep the desktop's metrics.
class ThresholdSliderStyle : public ApplicationStyleProxy {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_ScrollBarSliderMin) return ThresholdSlider::kThumbLength;
    // The width of the arrow buttons of a horizontal bar.
    if (metric == PM_ScrollBarExtent && widget != nullptr) return widget->height();
    return ApplicationStyleProxy::pixelMetric(metric, option, widget);
  }
};

}  // namespace

ThresholdSlider::ThresholdSlider(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
  auto* style = new ThresholdSliderStyle;
  style->setParent(this);
  setStyle(style);
  setFocusPolicy(Qt::StrongFocus);
  new FocusRing(this);
}

void ThresholdSlider::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Left && event->key() != Qt::Key_Right) {
    QScrollBar::keyPressEvent(event);
    return;
  }
  // The arrow keys move the thumb the way they point; a mirrored bar has its minimum at the right.
  const bool towards_minimum = (event->key() == Qt::Key_Left) != isRightToLeft();
  triggerAction(towards_minimum ? SliderSingleStepSub : SliderSingleStepAdd);
  event->accept();
}

}  // namespace merrowin
