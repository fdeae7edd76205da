// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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

  // The value the arrows step, as assistive technology reads it (the listing's font size); the
  // arrows themselves change nothing but say which was pressed.
  int Value() const { return value_; }
  void SetValue(int value);
  // Presses an arrow as a click or a key would.
  void Press(TUDBtnType button) { emit Clicked(button); }

 signals:
  void Clicked(merrowin::TUDBtnType button);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* up_;
  QToolButton* down_;
  int value_ = 0;
};

}  // namespace merrowin
