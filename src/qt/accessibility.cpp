// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/accessibility.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>
#include <cstdlib>

#include "core/accessible_texts.h"
#include "core/window_design.h"
#include "qt/announcer.h"
#include "qt/chooser_accessible.h"
#include "qt/line_edit_accessible.h"
#include "qt/rectangle_shape.h"
#include "qt/threshold_slider.h"
#include "qt/up_down_buttons.h"

namespace merrowin {
namespace {

// A control with a numeric value in steps of 1.
class ValueAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  ValueAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast has to be explicit: the value interface is the second base and lies at another
    // address than the object's start. A bare `this` turned into void* would lose that shift, and
    // Qt would call through the wrong pointer.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QVariant minimumStepSize() const override { return 1; }
};

// Gives the slider's position in two forms: as a number for clients that read or set values, and
// as the wording of ThresholdValueText for those that ask for text.
class ThresholdSliderAccessible : public ValueAccessible {
 public:
  explicit ThresholdSliderAccessible(ThresholdSlider* slider)
      : ValueAccessible(slider, QAccessible::Slider) {}

  QString text(QAccessible::Text kind) const override {
    // Only the value's text is replaced; the name, the description and the other kinds still come
    // from the widget.
    if (kind == QAccessible::Value) {
      return QString::fromStdString(ThresholdValueText(Slider()->value()));
    }
    return QAccessibleWidget::text(kind);
  }
  QVariant currentValue() const override { return Slider()->value(); }
  // As the operator would move it: its handler runs when the position changes.
  void setCurrentValue(const QVariant& value) override { Slider()->setValue(value.toInt()); }
  // The limits are read from the slider at each call, so they follow a change of its range.
  QVariant maximumValue() const override { return Slider()->maximum(); }
  QVariant minimumValue() const override { return Slider()->minimum(); }

 private:
  // The cast is unchecked and rests on the constructor, which takes nothing but a ThresholdSlider.
  QScrollBar* Slider() const { return static_cast<QScrollBar*>(widget()); }
};

// Offers the arrows as one number, though they are changed only by presses. The limits are the
// font-size constants of the window's design.
class FontSizeAccessible : public ValueAccessible {
 public:
  explicit FontSizeAccessible(UpDownButtons* arrows)
      : ValueAccessible(arrows, QAccessible::SpinBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::number(Arrows()->Value());
    return QAccessibleWidget::text(kind);
  }
  QVariant currentValue() const override { return Arrows()->Value(); }
  // Pressed arrow by arrow, as the operator would: each press runs the arrows' handler.
  void setCurrentValue(const QVariant& value) override {
    const int target = value.toInt();
    // The range from 7 to 11 needs at most 4 presses of one size each, so 4 is the bound. Without
    // it, a target the arrows cannot reach, such as 20, would keep the loop running for ever.
    for (int presses = kLargestFontSize - kSmallestFontSize;
         presses > 0 && Arrows()->Value() != target; --presses) {
      // The direction is chosen anew before each press from the size reached so far: from 8 to 10
      // it is btNext twice, then the loop's test ends it.
      Arrows()->Press(target > Arrows()->Value() ? TUDBtnType::btNext : TUDBtnType::btPrev);
    }
  }
  QVariant maximumValue() const override { return kLargestFontSize; }
  QVariant minimumValue() const override { return kSmallestFontSize; }

 private:
  UpDownButtons* Arrows() const { return static_cast<UpDownButtons*>(widget()); }
};

// Qt asks with the object's own class name first and then with those of its base classes, so a
// CapitalsEdit is answered under "QLineEdit". The names are plain strings with their namespace:
// renaming a class without its string still compiles, but its object loses its interface here.
// Each cast relies on the name just compared.
QAccessibleInterface* MakeAccessible(const QString& class_name, QObject* object) {
  if (class_name == QLatin1String("merrowin::ThresholdSlider")) {
    return new ThresholdSliderAccessible(static_cast<ThresholdSlider*>(object));
  }
  if (class_name == QLatin1String("merrowin::UpDownButtons")) {
    return new FontSizeAccessible(static_cast<UpDownButtons*>(object));
  }
  if (class_name == QLatin1String("merrowin::RectangleShape")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
  }
  if (class_name == QLatin1String("QLineEdit")) {
    return new LineEditAccessible(static_cast<QLineEdit*>(object));
  }
  if (class_name == QLatin1String("QComboBox")) {
    return new ChooserAccessible(static_cast<QComboBox*>(object));
  }
  if (class_name == QLatin1String("merrowin::Announcer")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  // Null means the class is not one of these, and Qt goes on looking elsewhere.
  return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
  // The static is initialised on the first call alone, even with several threads, so later calls
  // do not install the factory again. The lambda returns a value only to give the static something
  // to hold.
  static const bool installed = [] {
    QAccessible::installFactory(MakeAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace merrowin
