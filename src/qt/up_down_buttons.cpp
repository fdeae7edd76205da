// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/up_down_buttons.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QToolButton>

#include "qt/focus_ring.h"

namespace merrowin {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name, const char* spoken) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(QString::fromLatin1(spoken));
  button->setArrowType(arrow);
  // Keyboard focus stays on the whole control, whose keyPressEvent serves both arrows.
  button->setFocusPolicy(Qt::NoFocus);
  // Holding the mouse button down repeats clicked, so Clicked goes out once for each repeat.
  button->setAutoRepeat(true);
  return button;
}

}  // namespace

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "btNext", "Larger")),
      down_(MakeArrow(this, Qt::DownArrow, "btPrev", "Smaller")) {
  // Tab reaches the control; a mouse click does not move the focus to it.
  setFocusPolicy(Qt::TabFocus);
  new FocusRing(this);
  connect(up_, &QToolButton::clicked, this, [this] { Press(TUDBtnType::btNext); });
  connect(down_, &QToolButton::clicked, this, [this] { Press(TUDBtnType::btPrev); });
}

void UpDownButtons::SetValue(int value) {
  // An unchanged value ends here, so assistive technology hears of real changes only.
  if (value == value_) return;
  value_ = value;
  QAccessibleValueChangeEvent changed(this, value);
  QAccessible::updateAccessibility(&changed);
}

void UpDownButtons::keyPressEvent(QKeyEvent* event) {
  // One step per press, as a click gives; the Windows window's arrows take the same keys.
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
      Press(TUDBtnType::btNext);
      break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
      Press(TUDBtnType::btPrev);
      break;
    default:
      // Other keys are left unaccepted by QWidget, so the parent widget gets them.
      QWidget::keyPressEvent(event);
  }
}

void UpDownButtons::resizeEvent(QResizeEvent*) {
  // An odd pixel goes to the lower arrow: a height of 25 gives 12 above and 13 below.
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace merrowin
