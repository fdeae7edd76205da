// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <vector>

#include "core/window_design.h"
#include "form_fixture.h"
#include "qt/latin1_text.h"

namespace merrowin::testing {
namespace {

// The designed Tab order without the controls that are not shown (Edit3 is never shown, so Tab
// passes it by).
std::vector<QString> DesignedOrder(const TForm1& form) {
  std::vector<QString> names;
  for (const std::string_view name : TabOrder()) {
    const auto* control = form.findChild<QWidget*>(FromView(name));
    EXPECT_NE(control, nullptr) << name;
    if (control != nullptr && control->isVisible()) names.push_back(FromView(name));
  }
  return names;
}

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus == nullptr ? QStringLiteral("(none)") : focus->objectName();
}

void PressTab(bool backwards) {
  QTest::keyClick(QApplication::focusWidget(), backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                  backwards ? Qt::ShiftModifier : Qt::NoModifier);
}

using KeyboardFocusTest = FormTest;

TEST_F(KeyboardFocusTest, TabWalksTheControlsInTheDesignedOrderAndComesBackToEdit1) {
  auto form = StartForm();
  const std::vector<QString> order = DesignedOrder(*form);
  ASSERT_EQ(order.front(), "Edit1");
  Find<QWidget>(*form, "Edit1")->setFocus(Qt::TabFocusReason);

  std::vector<QString> walked{FocusName()};
  for (std::size_t step = 1; step <= order.size(); ++step) {
    PressTab(false);
    walked.push_back(FocusName());
  }
  std::vector<QString> expected = order;
  expected.push_back("Edit1");
  EXPECT_EQ(walked, expected);

  // Shift+Tab walks the same circle the other way.
  std::vector<QString> back{FocusName()};
  for (std::size_t step = 1; step <= order.size(); ++step) {
    PressTab(true);
    back.push_back(FocusName());
  }
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(back, expected);
  CloseForm(*form);
}

struct FocusCase {
  friend void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
};

class FocusShownTest : public FormTest, public ::testing::WithParamInterface<FocusCase> {};

// The control's picture changes when Tab brings the focus to it, and changes back when the focus
// moves on. The line edit, check box, button and combo box show it through the style already;
// they keep this test honest about what the grab can see.
TEST_P(FocusShownTest, TabbingOntoTheControlChangesItsPictureAndTabbingOnRestoresIt) {
  auto form = StartForm();
  auto* control = Find<QWidget>(*form, GetParam().name);
  ASSERT_NE(control, nullptr);
  Find<QWidget>(*form, "Edit1")->setFocus(Qt::TabFocusReason);
  const QImage unfocused = control->grab().toImage();

  for (int presses = 0; presses < 40 && QApplication::focusWidget() != control; ++presses) {
    PressTab(false);
  }
  ASSERT_EQ(QApplication::focusWidget(), control);
  const QImage focused = control->grab().toImage();
  EXPECT_NE(focused, unfocused);

  PressTab(false);
  ASSERT_NE(QApplication::focusWidget(), control);
  EXPECT_EQ(control->grab().toImage(), unfocused);
  CloseForm(*form);
}

INSTANTIATE_TEST_SUITE_P(Controls, FocusShownTest,
                         ::testing::Values(FocusCase{"ScrollBar1"}, FocusCase{"ScrollBar2"},
                                           FocusCase{"UpDown1"}, FocusCase{"Edit2"},
                                           FocusCase{"CheckBox6"}, FocusCase{"Button1"},
                                           FocusCase{"ComboBox1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
