#include "qt/up_down_buttons.h"

#include <QKeyEvent>
#include <QToolButton>

#include "qt/focus_ring.h"

namespace merrowin {
namespace {

QToolButton* MakeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  return button;
}

}  // namespace

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent),
      up_(MakeArrow(this, Qt::UpArrow, "btNext")),
      down_(MakeArrow(this, Qt::DownArrow, "btPrev")) {
  setFocusPolicy(Qt::TabFocus);
  new FocusRing(this);
  connect(up_, &QToolButton::clicked, this, [this] { emit Clicked(TUDBtnType::btNext); });
  connect(down_, &QToolButton::clicked, this, [this] { emit Clicked(TUDBtnType::btPrev); });
}

void UpDownButtons::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    emit Clicked(TUDBtnType::btNext);
  } else if (event->key() == Qt::Key_Down) {
    emit Clicked(TUDBtnType::btPrev);
  } else {
    QWidget::keyPressEvent(event);
  }
}

void UpDownButtons::resizeEvent(QResizeEvent*) {
  const int upper = height() / 2;
  up_->setGeometry(0, 0, width(), upper);
  down_->setGeometry(0, upper, width(), height() - upper);
}

}  // namespace merrowin
