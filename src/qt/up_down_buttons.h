#pragma once

#include <QWidget>

class QToolButton;

namespace merrowin {

// Which arrow of an up-down control was pressed.
enum class TUDBtnType { btNext, btPrev };

// A small up arrow over a down arrow (UpDown1). Takes the keyboard focus, shown by a ring; the
// Up and Down keys press the arrows.
class UpDownButtons : public QWidget {
  Q_OBJECT

 public:
  explicit UpDownButtons(QWidget* parent = nullptr);

  QToolButton* UpArrow() const { return up_; }
  QToolButton* DownArrow() const { return down_; }

 signals:
  void Clicked(merrowin::TUDBtnType button);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace merrowin
