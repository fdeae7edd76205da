// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

namespace merrowin {

inline void PrintTo(const WindowBounds& b, std::ostream* out) {
  *out << b.left << ',' << b.top << ' ' << b.width << 'x' << b.height;
}

namespace testing {
namespace {

// Screens as a desktop reports them: a 1920x1080 primary with a 40-pixel task bar at the bottom,
// and a 1280x1024 one to its right.
constexpr WindowBounds kPrimary{.left = 0, .top = 0, .width = 1920, .height = 1040};
constexpr WindowBounds kRight{.left = 1920, .top = 0, .width = 1280, .height = 1024};

struct PlacementCase {
  friend void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<WindowBounds> screens;
  WindowBounds stored;  // within the size limits, as the window takes it
  WindowBounds shown;
};

class KeepOnScreenTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(KeepOnScreenTest, KeepsWhatCanBeTakenHoldOfAndMovesTheRestOntoTheNearestScreen) {
  EXPECT_EQ(KeepOnScreen(GetParam().stored, GetParam().screens), GetParam().shown);
}

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOnScreenTest,
    ::testing::Values(
        // Visible placements stay exactly as stored, even partly off every screen.
        PlacementCase{"Default", {kPrimary, kRight}, {50, 50, 700, 475}, {50, 50, 700, 475}},
        PlacementCase{
            "OnTheSecondScreen", {kPrimary, kRight}, {2000, 100, 700, 900}, {2000, 100, 700, 900}},
        PlacementCase{
            "AcrossBothScreens", {kPrimary, kRight}, {1600, 10, 700, 475}, {1600, 10, 700, 475}},
        PlacementCase{"TallerThanTheScreen", {kPrimary}, {50, 50, 700, 3000}, {50, 50, 700, 3000}},
        PlacementCase{"MostlyOffTheLeft", {kPrimary}, {-660, 50, 700, 475}, {-660, 50, 700, 475}},
        PlacementCase{"MostlyOffTheBottom", {kPrimary}, {50, 1030, 700, 475}, {50, 1030, 700, 475}},
        PlacementCase{"TitleBarPartlyAbove", {kPrimary}, {50, -20, 700, 475}, {50, -20, 700, 475}},
        // Too little of the title bar on any screen.
        PlacementCase{"OnlyABitAtTheLeftEdge", {kPrimary}, {-670, 50, 700, 475}, {0, 50, 700, 475}},
        PlacementCase{"OnlyABitAtTheBottom", {kPrimary}, {50, 1035, 700, 475}, {50, 565, 700, 475}},
        PlacementCase{"AboveTheScreen", {kPrimary}, {50, -25, 700, 475}, {50, 0, 700, 475}},
        // A monitor unplugged: the window was on the right-hand screen.
        PlacementCase{"ScreenGone", {kPrimary}, {2000, 100, 700, 475}, {1220, 100, 700, 475}},
        PlacementCase{
            "ScreenGoneTallWindow", {kPrimary}, {2000, 100, 700, 1200}, {1220, 0, 700, 1040}},
        // The nearest screen takes it, the primary among equally near ones.
        PlacementCase{
            "NearestIsTheSecond", {kPrimary, kRight}, {4000, 500, 700, 475}, {2500, 500, 700, 475}},
        PlacementCase{"BelowBothEquallyFar",
                      {kPrimary, {1920, 0, 1920, 1040}},
                      {1570, 2000, 700, 475},
                      {1220, 565, 700, 475}},
        PlacementCase{"ScreenLeftOfThePrimary",
                      {kPrimary, {-1280, 0, 1280, 1024}},
                      {-3000, 200, 700, 475},
                      {-1280, 200, 700, 475}},
        // Extreme stored values.
        PlacementCase{"MostNegative", {kPrimary, kRight}, {kMin, kMin, 700, 475}, {0, 0, 700, 475}},
        PlacementCase{
            "MostPositive", {kPrimary, kRight}, {kMax, kMax, 700, kMax}, {2500, 0, 700, 1024}},
        // A screen smaller than the window: its top left corner.
        PlacementCase{
            "SmallScreen", {{100, 100, 640, 200}}, {-5000, 50, 700, 475}, {100, 100, 700, 250}},
        // No screens known: kept.
        PlacementCase{"NoScreens", {}, {kMin, 50, 700, 475}, {kMin, 50, 700, 475}}),
    [](const auto& info) { return std::string(info.param.name); });

class FitOnScreenTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(FitOnScreenTest, ABottomEdgeOffTheScreensIsCutToThemNotBelowTheMinimum) {
  EXPECT_EQ(FitOnScreen(GetParam().stored, GetParam().screens), GetParam().shown);
}

// Available areas of small screens: the Raspberry Pi's 7-inch display, a netbook's, and a
// 1024x768 screen under a 28-pixel panel at the top.
constexpr WindowBounds kPi{.left = 0, .top = 0, .width = 800, .height = 480};
constexpr WindowBounds kNetbook{.left = 0, .top = 0, .width = 1024, .height = 600};
constexpr WindowBounds kPanelled{.left = 0, .top = 28, .width = 1024, .height = 740};
// Screens stacked below and above the primary, without a task bar.
constexpr WindowBounds kBelow{.left = 0, .top = 1040, .width = 1920, .height = 1040};
constexpr WindowBounds kAbove{.left = 0, .top = -1080, .width = 1920, .height = 1080};

INSTANTIATE_TEST_SUITE_P(
    Cases, FitOnScreenTest,
    ::testing::Values(
        // The first start's placement (the stored defaults), and the designed one.
        PlacementCase{"DefaultsOnThePi", {kPi}, {50, 50, 700, 475}, {50, 50, 700, 430}},
        PlacementCase{"DesignedOnThePi", {kPi}, {192, 125, 700, 670}, {192, 125, 700, 355}},
        PlacementCase{"DefaultsOnANetbook", {kNetbook}, {50, 50, 700, 475}, {50, 50, 700, 475}},
        PlacementCase{"DesignedOnANetbook", {kNetbook}, {192, 125, 700, 670}, {192, 125, 700, 475}},
        PlacementCase{
            "DesignedUnderAPanel", {kPanelled}, {192, 125, 700, 670}, {192, 125, 700, 643}},
        PlacementCase{"FitsUnderAPanel", {kPanelled}, {192, 28, 700, 740}, {192, 28, 700, 740}},
        PlacementCase{"DesignedOnFullHd", {kPrimary}, {192, 125, 700, 670}, {192, 125, 700, 670}},
        PlacementCase{"ExactlyToTheBottom", {kPrimary}, {50, 40, 700, 1000}, {50, 40, 700, 1000}},
        // Taller than the screen: cut to the area, and moved in when it stood above it.
        PlacementCase{"TallerThanFullHd", {kPrimary}, {50, 50, 700, 3000}, {50, 50, 700, 990}},
        PlacementCase{"TallerAndAboveAPanel", {kPanelled}, {50, 0, 700, 900}, {50, 28, 700, 740}},
        // Near the bottom: never below the minimum, moved up just enough.
        PlacementCase{"LowOnThePi", {kPi}, {50, 400, 700, 475}, {50, 230, 700, 250}},
        PlacementCase{"AtTheMinimumOnThePi", {kPi}, {50, 300, 700, 250}, {50, 230, 700, 250}},
        // A screen lower than the minimum: the window's top at the screen's top.
        PlacementCase{
            "ScreenLowerThanTheMinimum", {{0, 0, 800, 200}}, {0, 50, 700, 475}, {0, 0, 700, 250}},
        // Side by side, of different heights: the bottom edge must lie on a screen across the
        // window's width.
        PlacementCase{"OnlyOverTheTallerScreen",
                      {kPi, {800, 0, 1920, 1040}},
                      {900, 50, 700, 900},
                      {900, 50, 700, 900}},
        PlacementCase{"BelowTheShorterScreenBeside",
                      {kPi, {800, 0, 1920, 1040}},
                      {400, 50, 700, 900},
                      {400, 50, 700, 430}},
        PlacementCase{
            "MostlyOnThePi", {kPi, {800, 0, 1920, 1040}}, {0, 50, 700, 900}, {0, 50, 700, 430}},
        PlacementCase{"AcrossIntoAShorterScreen",
                      {kPrimary, kRight},
                      {1600, 100, 700, 930},
                      {1600, 100, 700, 924}},
        PlacementCase{
            "FitsAcrossBoth", {kPrimary, kRight}, {1600, 100, 700, 900}, {1600, 100, 700, 900}},
        PlacementCase{"HangingOffTheDesktopsEdge",
                      {kPrimary, kRight},
                      {2800, 100, 700, 900},
                      {2800, 100, 700, 900}},
        PlacementCase{"ScreensSharingNoRow",
                      {kPi, {800, 600, 800, 480}},
                      {300, 50, 700, 900},
                      {300, 50, 700, 900}},
        // Stacked: the screen below is free area too.
        PlacementCase{
            "OverTheScreenBelow", {kPrimary, kBelow}, {100, 700, 700, 670}, {100, 700, 700, 670}},
        PlacementCase{
            "OntoTheScreenAbove", {kPrimary, kAbove}, {100, -500, 700, 900}, {100, -500, 700, 900}},
        PlacementCase{
            "BelowBothStacked", {kPrimary, kBelow}, {100, 700, 700, 2000}, {100, 700, 700, 1380}},
        PlacementCase{"PastANarrowerScreenBelow",
                      {kPrimary, {0, 1040, 1280, 984}},
                      {1000, 700, 700, 670},
                      {1000, 700, 700, 340}},
        PlacementCase{"WithinANarrowerScreenBelow",
                      {kPrimary, {0, 1040, 1280, 984}},
                      {500, 700, 700, 670},
                      {500, 700, 700, 670}},
        PlacementCase{"IntoAGapBetweenStackedScreens",
                      {kPi, {0, 600, 800, 480}},
                      {50, 300, 700, 250},
                      {50, 230, 700, 250}},
        PlacementCase{"AcrossAGapBetweenStackedScreens",
                      {kPi, {0, 600, 800, 480}},
                      {50, 300, 700, 500},
                      {50, 300, 700, 500}},
        // On no screen, or none known: kept.
        PlacementCase{"OnNoScreen", {kPi}, {5000, 50, 700, 900}, {5000, 50, 700, 900}},
        PlacementCase{"NoScreens", {}, {50, 50, 700, 3000}, {50, 50, 700, 3000}},
        PlacementCase{"ExtremeValues", {kPi}, {kMin, kMax, 700, kMax}, {kMin, kMax, 700, kMax}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace testing
}  // namespace merrowin
