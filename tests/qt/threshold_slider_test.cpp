// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/threshold_slider.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTest>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

#include "form_fixture.h"
#include "qt/listing_grid.h"

namespace merrowin::testing {
namespace {

// The style's option for `bar` with its thumb at `position`.
QStyleOptionSlider SliderOption(const QScrollBar& bar, int position) {
  QStyleOptionSlider option;
  // QScrollBar keeps its own initStyleOption protected, so the option is filled by hand. initFrom
  // supplies what every widget has, such as rectangle, state and layout direction, and the slider
  // fields have to follow one by one.
  option.initFrom(&bar);
  option.subControls = QStyle::SC_All;
  option.orientation = bar.orientation();
  option.minimum = bar.minimum();
  option.maximum = bar.maximum();
  // The position comes from the caller and not from the bar, so the thumb's place at either end
  // can be asked for without moving the bar or running its change handler.
  option.sliderPosition = position;
  option.sliderValue = position;
  option.singleStep = bar.singleStep();
  option.pageStep = bar.pageStep();
  option.upsideDown = bar.isRightToLeft();
  return option;
}

// The rectangle is in the bar's own coordinates, so its centre can go straight to QTest's mouse
// calls on the same bar.
QRect PartOf(const QScrollBar& bar, QStyle::SubControl part, int position) {
  const QStyleOptionSlider option = SliderOption(bar, position);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

// What the operator does to a focused slider: a key, or a click on one of its arrow buttons.
enum class Press {
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kHome,
  kEnd,
  kLeftArrowButton,
  kRightArrowButton
};

// Keys and clicks are delivered synchronously, so the bar has already reacted when this returns.
// The arrow buttons are looked up through the style at the moment of the click, because their
// place differs between styles.
void Do(QScrollBar& bar, Press press) {
  const auto key = [&bar](Qt::Key k) { QTest::keyClick(&bar, k); };
  const auto click = [&bar](QStyle::SubControl part) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, PartOf(bar, part, bar.value()).center());
  };
  // There is no default branch, so a compiler that checks enum switches can point out a newly
  // added Press that has no case here.
  switch (press) {
    case Press::kLeft:
      return key(Qt::Key_Left);
    case Press::kRight:
      return key(Qt::Key_Right);
    case Press::kUp:
      return key(Qt::Key_Up);
    case Press::kDown:
      return key(Qt::Key_Down);
    case Press::kPageUp:
      return key(Qt::Key_PageUp);
    case Press::kPageDown:
      return key(Qt::Key_PageDown);
    case Press::kHome:
      return key(Qt::Key_Home);
    case Press::kEnd:
      return key(Qt::Key_End);
    case Press::kLeftArrowButton:
      return click(QStyle::SC_ScrollBarSubLine);
    case Press::kRightArrowButton:
      return click(QStyle::SC_ScrollBarAddLine);
  }
}

struct KeyCase {
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  const char* slider;
  Press press;
  int start;
  // A value equal to start means that the press must not move the bar, and then Edit6 must stay
  // untouched as well.
  int expected;
};

// ScrollBar1 runs from -30 to 40, ScrollBar2 from 0 to 40; both step by 1.
const KeyCase kKeyCases[] = {
    {"LowLeftLowers", "ScrollBar1", Press::kLeft, 0, -1},
    {"LowRightRaises", "ScrollBar1", Press::kRight, 0, 1},
    {"LowLeftAtMinimumStays", "ScrollBar1", Press::kLeft, -30, -30},
    {"LowRightAtMaximumStays", "ScrollBar1", Press::kRight, 40, 40},
    {"LowUpLowers", "ScrollBar1", Press::kUp, -10, -11},
    {"LowDownRaises", "ScrollBar1", Press::kDown, -10, -9},
    {"LowPageUpLowers", "ScrollBar1", Press::kPageUp, 5, 4},
    {"LowPageDownRaises", "ScrollBar1", Press::kPageDown, 5, 6},
    {"LowHomeGoesToMinimum", "ScrollBar1", Press::kHome, 12, -30},
    {"LowEndGoesToMaximum", "ScrollBar1", Press::kEnd, 12, 40},
    {"LowLeftArrowLowers", "ScrollBar1", Press::kLeftArrowButton, 0, -1},
    {"LowRightArrowRaises", "ScrollBar1", Press::kRightArrowButton, 0, 1},
    {"HighLeftLowers", "ScrollBar2", Press::kLeft, 6, 5},
    {"HighRightRaises", "ScrollBar2", Press::kRight, 6, 7},
    {"HighLeftAtMinimumStays", "ScrollBar2", Press::kLeft, 0, 0},
    {"HighRightAtMaximumStays", "ScrollBar2", Press::kRight, 40, 40},
    {"HighUpLowers", "ScrollBar2", Press::kUp, 6, 5},
    {"HighDownRaises", "ScrollBar2", Press::kDown, 6, 7},
    {"HighPageUpLowers", "ScrollBar2", Press::kPageUp, 20, 19},
    {"HighPageDownRaises", "ScrollBar2", Press::kPageDown, 20, 21},
    {"HighHomeGoesToMinimum", "ScrollBar2", Press::kHome, 6, 0},
    {"HighEndGoesToMaximum", "ScrollBar2", Press::kEnd, 6, 40},
    {"HighLeftArrowLowers", "ScrollBar2", Press::kLeftArrowButton, 6, 5},
    {"HighRightArrowRaises", "ScrollBar2", Press::kRightArrowButton, 6, 7},
};

class SliderKeyTest : public FormTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SliderKeyTest, MovesTheThresholdTheWayTheKeyOrArrowPoints) {
  const KeyCase& c = GetParam();
  auto form = StartForm();
  auto* bar = Find<QScrollBar>(*form, c.slider);
  auto* edit6 = Find<QLineEdit>(*form, "Edit6");
  bar->setFocus(Qt::TabFocusReason);
  bar->setValue(c.start);
  // The marker has to be written after setValue, which can itself run the change handler and
  // overwrite the text. With start -10 and the Up key the marker gives way to "-11"; with Left at
  // -30 it is still ".." at the end.
  edit6->setText("..");

  Do(*bar, GetParam().press);

  EXPECT_EQ(bar->value(), c.expected);
  // The string_view makes this a comparison of characters; two const char pointers would be
  // compared by address.
  const bool low = std::string_view(c.slider) == "ScrollBar1";
  EXPECT_EQ(low ? form->LowThreshold() : form->HighThreshold(), c.expected);
  // The change handler ran only when the position moved.
  EXPECT_EQ(edit6->text(), c.expected == c.start ? ".." : QString::number(c.expected));
  CloseForm(*form);
}

// The case name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, SliderKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Mirrored, the bar has its minimum at the right, so moving the thumb left raises the value: Left
// takes 6 to 7, and two Rights take it through 6 to 5. The second Right carries the bar past its
// starting value.
TEST(ThresholdSliderTest, OnAMirroredBarTheArrowKeysStillPointAtTheThumbsWay) {
  ThresholdSlider bar;
  bar.setLayoutDirection(Qt::RightToLeft);
  bar.setRange(0, 40);
  bar.setValue(6);
  QTest::keyClick(&bar, Qt::Key_Left);
  EXPECT_EQ(bar.value(), 7);
  QTest::keyClick(&bar, Qt::Key_Right);
  QTest::keyClick(&bar, Qt::Key_Right);
  EXPECT_EQ(bar.value(), 5);
}

// The threshold sliders under every style Qt offers here: Fusion, the desktop's default and
// the others.
class SliderTravelTest : public FormTest, public ::testing::WithParamInterface<QString> {
 protected:
  // The style is switched here, before the test body calls StartForm, so the form is built and
  // laid out under the style being tested.
  void SetUp() override {
    FormTest::SetUp();
    previous_style_ = QApplication::style()->name();
    QApplication::setStyle(GetParam());
  }
  // The application style is shared by the whole process, so it is put back, or later tests would
  // run under this one. The steps undo SetUp in reverse order.
  void TearDown() override {
    QApplication::setStyle(previous_style_);
    FormTest::TearDown();
  }

 private:
  // A name is kept instead of a pointer because setStyle deletes the style it replaces.
  QString previous_style_;
};

TEST_P(SliderTravelTest, TheThumbTravelsAtLeast40PixelsAndADragReachesEveryEnd) {
  auto form = StartForm();
  // setStyle leaves the current style in place when it cannot create the requested one, and the
  // test would then measure the wrong style. Style keys are not case-sensitive, hence the
  // lower-casing.
  ASSERT_EQ(QApplication::style()->name().toLower(), GetParam().toLower());
  for (const char* name : {"ScrollBar1", "ScrollBar2"}) {
    SCOPED_TRACE(name);
    auto* bar = Find<QScrollBar>(*form, name);
    const QRect groove = PartOf(*bar, QStyle::SC_ScrollBarGroove, bar->minimum());
    const QRect at_minimum = PartOf(*bar, QStyle::SC_ScrollBarSlider, bar->minimum());
    const QRect at_maximum = PartOf(*bar, QStyle::SC_ScrollBarSlider, bar->maximum());
    // The distance between the two left edges is the thumb's travel. At 40 pixels the 70 steps of
    // ScrollBar1 come to 1.75 per pixel.
    EXPECT_GE(at_maximum.left() - at_minimum.left(), 40);
    EXPECT_TRUE(groove.contains(at_minimum)) << at_minimum.left() << " " << groove.left();
    EXPECT_TRUE(groove.contains(at_maximum)) << at_maximum.right() << " " << groove.right();
    EXPECT_GT(at_minimum.width(), 2);

    // Dragging the thumb from one end to the other, then halfway back.
    bar->setValue(bar->minimum());
    // The grip point was computed for the minimum, so it lies on the thumb only because the bar
    // has just been set there.
    const QPoint grip = at_minimum.center();
    const int travel = at_maximum.left() - at_minimum.left();
    // The button stays down until the release below, so the three moves form one drag, and the
    // value is read while it is still going on.
    QTest::mousePress(bar, Qt::LeftButton, {}, grip);
    QTest::mouseMove(bar, grip + QPoint(travel, 0));
    EXPECT_EQ(bar->value(), bar->maximum());
    // The exact middle value depends on how the style rounds pixels to steps, so the checks ask
    // just for a value strictly between the ends.
    QTest::mouseMove(bar, grip + QPoint(travel / 2, 0));
    EXPECT_GT(bar->value(), bar->minimum());
    EXPECT_LT(bar->value(), bar->maximum());
    QTest::mouseMove(bar, grip);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grip);
    EXPECT_EQ(bar->value(), bar->minimum());
  }
  // The listing's own scroll bars keep the style's thumb.
  auto* grid_bar = Find<ListingGrid>(*form, "NiceGrid1")->verticalScrollBar();
  // Any minimum thumb length given to the threshold sliders must not reach other scroll bars, so
  // this bar has to report the same metric as the application style.
  EXPECT_EQ(grid_bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, grid_bar),
            QApplication::style()->pixelMetric(QStyle::PM_ScrollBarSliderMin));
  CloseForm(*form);
}

// The keys come from the Qt installation, so the number of tests differs between machines.
INSTANTIATE_TEST_SUITE_P(Styles, SliderTravelTest, ::testing::ValuesIn(QStyleFactory::keys()),
                         [](const auto& info) {
                           std::string name = info.param.toStdString();
                           // Test names may not hold punctuation, so a key such as "a-b" would
                           // become "ab". Two keys that differ in punctuation alone would clash.
                           std::erase_if(name, [](char c) { return !std::isalnum(c); });
                           return name;
                         });

}  // namespace
}  // namespace merrowin::testing
