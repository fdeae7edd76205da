// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <ostream>

#include "core/placement.h"
#include "core/window_design.h"
#include "form_fixture.h"
#include "qt/latin1_text.h"
#include "qt/listing_grid.h"
#include "qt/qt_colour.h"
#include "qt/rectangle_shape.h"
#include "qt/up_down_buttons.h"

namespace merrowin {
// Holds every row of WindowDesign() against the control the form builds for it, then checks the
// form's own starting values. The design table supplies the parameters, so a new row becomes a
// test by itself, and the row's name is both the object name searched for and the name of the
// test. Checks common to all controls come first, and a switch on the kind adds the rest. PrintTo
// belongs in the namespace of ControlDesign, where GoogleTest finds it by argument-dependent
// lookup and prints a name in place of raw bytes.
inline void PrintTo(const ControlDesign& row, std::ostream* out) { *out << row.name; }
}  // namespace merrowin

namespace merrowin::testing {
namespace {

// The window as designed, before the start-up runs: each row of the design as the control shows
// it.
class ControlTest : public ::testing::TestWithParam<ControlDesign> {};

TEST_P(ControlTest, StandsAtItsDesignedPlaceWithItsCaptionStateAndHint) {
  TForm1 form;
  // A child widget reports itself visible only once its ancestors are shown, so the visibility
  // check below depends on this call.
  form.show();
  const ControlDesign& row = GetParam();
  auto* control = form.findChild<QWidget*>(QString::fromLatin1(row.name));
  ASSERT_NE(control, nullptr);
  QRect place(row.place.left, row.place.top, row.place.width, row.place.height);
  if (row.kind == ControlKind::kLabel) {
    place.setSize(control->sizeHint());  // sized to its caption from its designed corner
  } else if (row.kind == ControlKind::kListing) {
    // The resize rule fits the listing to the window as soon as the window stands.
    place.setHeight(ListingHeight(kDesignedBounds.height));
  }
  // A child's geometry is relative to its parent, so the place in a row counts from the parent
  // named in that row, not from the window.
  EXPECT_EQ(control->geometry(), place);
  EXPECT_EQ(control->toolTip(), FromView(HintOf(row.name)));
  EXPECT_EQ(control->isVisible(), row.shown);
  EXPECT_EQ(control->isEnabled(), row.enabled);
  EXPECT_EQ(control->parentWidget()->objectName(),
            row.parent.empty() ? QStringLiteral("Form1") : FromView(row.parent));
  const QString caption = FromView(row.caption);
  switch (row.kind) {
    case ControlKind::kEdit:
    case ControlKind::kCapitalsEdit:
      EXPECT_EQ(qobject_cast<QLineEdit*>(control)->text(), caption);
      break;
    case ControlKind::kCheckBox:
      // A check box is also a QAbstractButton, so after its tick it falls through to the caption
      // check of the plain buttons.
      EXPECT_EQ(qobject_cast<QCheckBox*>(control)->isChecked(), row.ticked);
      [[fallthrough]];
    case ControlKind::kButton:
      EXPECT_EQ(qobject_cast<QAbstractButton*>(control)->text(), caption);
      break;
    case ControlKind::kLabel:
      EXPECT_EQ(qobject_cast<QLabel*>(control)->text(), caption);
      EXPECT_EQ(control->font().bold(), row.bold);
      break;
    case ControlKind::kSlider: {
      const auto* slider = qobject_cast<QScrollBar*>(control);
      EXPECT_EQ(slider->minimum(), row.range.minimum);
      EXPECT_EQ(slider->maximum(), row.range.maximum);
      EXPECT_EQ(slider->value(), row.value);
      break;
    }
    case ControlKind::kChooser:
      EXPECT_EQ(qobject_cast<QComboBox*>(control)->placeholderText(), caption);
      // Index -1 means that nothing is chosen, the state in which a combo box shows its
      // placeholder text.
      EXPECT_EQ(qobject_cast<QComboBox*>(control)->currentIndex(), -1);
      break;
    case ControlKind::kShape:
      EXPECT_EQ(qobject_cast<RectangleShape*>(control)->Fill(), ToQColor(row.colour.value()));
      break;
    case ControlKind::kFontArrows:
      EXPECT_EQ(qobject_cast<UpDownButtons*>(control)->Value(), row.value);
      break;
    case ControlKind::kListing:
      EXPECT_NE(qobject_cast<ListingGrid*>(control), nullptr);
      break;
    case ControlKind::kTextBox:
      EXPECT_NE(qobject_cast<QPlainTextEdit*>(control), nullptr);
      break;
  }
}

// GoogleTest accepts only unique names of letters, digits and underscores here, which the control
// names have to satisfy.
INSTANTIATE_TEST_SUITE_P(Designed, ControlTest, ::testing::ValuesIn(WindowDesign()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormDesignTest, StartsInItsDesignStateUntilTheFirstActivation) {
  TForm1 form;
  EXPECT_EQ(form.objectName(), "Form1");
  EXPECT_EQ(form.windowTitle(), QString::fromLatin1(kDesignedCaption));
  EXPECT_EQ(form.pos(), QPoint(192, 125));
  EXPECT_EQ(form.OuterSize(), QSize(700, 670));
  EXPECT_EQ(form.findChild<QScrollBar*>("ScrollBar1")->value(), -10);
  EXPECT_EQ(form.findChild<QScrollBar*>("ScrollBar2")->value(), 6);
  const auto* memo = form.findChild<QPlainTextEdit*>("Memo1");
  // Splitting keeps empty parts, so six parts mean exactly five line breaks; a break after the
  // last line would add a seventh.
  EXPECT_EQ(memo->toPlainText().split('\n').size(), 6);
  EXPECT_TRUE(memo->toPlainText().startsWith(
      "220912_221230    14.074 Rx FT8    -24  0.0 1234 CQ NODATA AA00"));
}

}  // namespace
}  // namespace merrowin::testing
