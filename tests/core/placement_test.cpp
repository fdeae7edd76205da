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

}  // namespace
}  // namespace testing
}  // namespace merrowin
