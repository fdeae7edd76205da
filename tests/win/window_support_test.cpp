// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's placement between screen pixels at a monitor's scaling and the program's unit,
// pixels at 96 dots per inch.
#include "win/window_support.h"

#include <gtest/gtest.h>

namespace merrowin::testing {
namespace {

struct BoundsCase {
  const char* name;
  int dpi;
  RECT screen;
  WindowBounds design;
};

class DesignBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(DesignBoundsTest, ConvertsBothWaysAtTheMonitorsScaling) {
  const BoundsCase& c = GetParam();
  EXPECT_EQ(ToDesignBounds(c.screen, c.dpi), c.design);
  const RECT back = ToScreenRect(c.design, c.dpi);
  EXPECT_EQ(back.left, c.screen.left);
  EXPECT_EQ(back.top, c.screen.top);
  EXPECT_EQ(back.right, c.screen.right);
  EXPECT_EQ(back.bottom, c.screen.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Scalings, DesignBoundsTest,
    ::testing::Values(
        BoundsCase{"At100Percent", 96, {50, 50, 750, 525}, {50, 50, 700, 475}},
        BoundsCase{"At125Percent", 120, {60, 40, 935, 633}, {48, 32, 700, 474}},
        BoundsCase{"At150Percent", 144, {75, 75, 1125, 788}, {50, 50, 700, 475}},
        BoundsCase{"At200Percent", 192, {100, 60, 1500, 1010}, {50, 30, 700, 475}},
        BoundsCase{"LeftOfThePrimaryScreen", 192, {-1600, 0, -200, 950}, {-800, 0, 700, 475}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
