#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <algorithm>
#include <ostream>
#include <vector>

#include "form_fixture.h"

namespace merrowin::testing {
namespace {

struct TabStop {
  const char* name;
  int tab;  // the designed position in the keyboard order
};

// Every control that takes the keyboard focus, with its designed tab number, in the order of
// the window's rows. Edit3 is never shown, so Tab passes it by.
const TabStop kTabStops[] = {
    {"Edit1", 0},       {"CheckBox2", 10},  {"CheckBox5", 16},  {"Edit2", 1},
    {"CheckBox3", 11},  {"Edit3", 3},       {"CheckBox1", 7},   {"Edit4", 4},
    {"Edit5", 5},       {"Button4", 14},    {"ComboBox1", 29},  {"Edit6", 17},
    {"ScrollBar2", 18}, {"ScrollBar1", 2},  {"Button2", 9},     {"Button1", 6},
    {"UpDown1", 15},    {"CheckBox10", 23}, {"CheckBox11", 24}, {"CheckBox12", 25},
    {"CheckBox13", 26}, {"CheckBox14", 27}, {"CheckBox15", 28}, {"CheckBox9", 22},
    {"CheckBox6", 19},  {"CheckBox7", 20},  {"CheckBox8", 21},  {"NiceGrid1", 8},
};

// The names in the order of the tab numbers, without the controls that are not shown.
std::vector<QString> DesignedOrder(const TForm1& form) {
  std::vector<TabStop> stops(std::begin(kTabStops), std::end(kTabStops));
  std::sort(stops.begin(), stops.end(),
            [](const TabStop& a, const TabStop& b) { return a.tab < b.tab; });
  std::vector<QString> names;
  for (const TabStop& stop : stops) {
    const auto* control = form.findChild<QWidget*>(QString::fromLatin1(stop.name));
    EXPECT_NE(control, nullptr) << stop.name;
    if (control != nullptr && control->isVisible()) names.push_back(stop.name);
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
