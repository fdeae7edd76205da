// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace merrowin {
namespace {

// Edges in 64 bits: stored placements may lie at the ends of the int range.
struct Edges {
  // Right and bottom are exclusive: left 192 and width 700 give right 892.
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

Edges EdgesOf(const WindowBounds& area) {
  // One operand is widened before the addition; adding two ints first could overflow.
  return {area.left, area.top, std::int64_t{area.left} + area.width,
          std::int64_t{area.top} + area.height};
}

Edges TitleBarOf(const WindowBounds& outer) {
  Edges bar = EdgesOf(outer);
  // A window lower than the title bar has a bar only as high as itself: height 20 gives 20, not
  // 30.
  bar.bottom = bar.top + std::min(kTitleBarHeight, outer.height);
  return bar;
}

bool CanTakeHold(const Edges& bar, const Edges& screen) {
  // Areas that do not overlap give a negative width or height here, which fails the minimums
  // below.
  const std::int64_t width = std::min(bar.right, screen.right) - std::max(bar.left, screen.left);
  const std::int64_t height = std::min(bar.bottom, screen.bottom) - std::max(bar.top, screen.top);
  return width >= kTitleBarHoldWidth && height >= kTitleBarHoldHeight;
}

// How far apart two areas are; 0 when they meet.
double Distance(const Edges& a, const Edges& b) {
  const auto gap = [](std::int64_t low_end, std::int64_t high_start) {
    return static_cast<double>(std::max<std::int64_t>(0, high_start - low_end));
  };
  // At most one of the two gaps is positive for areas that have an extent: a bar ending at 700 and
  // a screen starting at 800 give 100 one way and 0 the other.
  const double dx = std::max(gap(a.right, b.left), gap(b.right, a.left));
  const double dy = std::max(gap(a.bottom, b.top), gap(b.bottom, a.top));
  return std::hypot(dx, dy);
}

// `start` moved the least that keeps [start, start + length) within [low, high), or to `low` when
// it cannot be.
int Within(int start, int length, std::int64_t low, std::int64_t high) {
  // The inner max keeps the upper bound from falling below `low`, which std::clamp requires. Start
  // 1500 with length 700 in [0, 1920) becomes 1220. The result is `start`, `low` or a value
  // between them, so the cast back to int loses nothing when `low` came from an int.
  return static_cast<int>(std::clamp<std::int64_t>(start, low, std::max(low, high - length)));
}

// The area that `a` and `b` share, in square pixels.
std::int64_t SharedArea(const Edges& a, const Edges& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Both signs are tested because two negative extents would multiply to a positive area.
  return width > 0 && height > 0 ? width * height : 0;
}

}  // namespace

WindowBounds KeepOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens) {
  const Edges bar = TitleBarOf(outer);
  const WindowBounds* nearest = nullptr;
  double nearest_distance = std::numeric_limits<double>::infinity();
  for (const WindowBounds& screen : screens) {
    // A hold on any screen settles it, even when an earlier one was already noted as nearest.
    if (CanTakeHold(bar, EdgesOf(screen))) return outer;
    const double distance = Distance(bar, EdgesOf(screen));
    // The strict comparison keeps the first of equally near screens.
    if (distance < nearest_distance) {
      nearest = &screen;
      nearest_distance = distance;
    }
  }
  if (nearest == nullptr) return outer;

  const Edges screen = EdgesOf(*nearest);
  WindowBounds shown = outer;
  // The height is settled before the top, since Within needs the final height. On a screen 200
  // high the upper limit rises to kMinimumHeight, so the height is 250 and the window overhangs.
  shown.height =
      std::clamp(outer.height, kMinimumHeight, std::max(kMinimumHeight, nearest->height));
  shown.left = Within(outer.left, shown.width, screen.left, screen.right);
  shown.top = Within(outer.top, shown.height, screen.top, screen.bottom);
  return shown;
}

WindowBounds FitOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens) {
  const Edges window = EdgesOf(outer);
  const WindowBounds* home = nullptr;
  std::int64_t most = 0;
  for (const WindowBounds& screen : screens) {
    const std::int64_t shared = SharedArea(window, EdgesOf(screen));
    // Starting from 0, a screen that shares nothing is never chosen, and a tie stays with the
    // earlier screen.
    if (shared > most) {
      home = &screen;
      most = shared;
    }
  }
  if (home == nullptr) return outer;

  const Edges area = EdgesOf(*home);
  // Only the bottom edge is tested: a window reaching past the sides or the top is left alone
  // here.
  if (window.bottom <= area.bottom) return outer;
  WindowBounds fitted = outer;
  // A top above the area counts from the area's top. In an area from 0 to 1040, top 500 and height
  // 670 give height 540.
  fitted.height = static_cast<int>(
      std::max<std::int64_t>(kMinimumHeight, area.bottom - std::max(window.top, area.top)));
  // This moves the window when the minimum height won or its top lay above the area: top 900
  // leaves 140, the height becomes 250 and the top 790.
  fitted.top = Within(outer.top, fitted.height, area.top, area.bottom);
  return fitted;
}

WindowBounds ShownPlacement(const WindowBounds& stored, std::span<const WindowBounds> screens) {
  // LimitSize comes second because WithinReach can leave a height of 0, which must still rise to
  // the minimum.
  const WindowBounds limited = LimitSize(WithinReach(stored));
  // KeepOnScreen runs first: it brings a stray window onto a screen, and FitOnScreen does nothing
  // for one that shares no area with any.
  return FitOnScreen(KeepOnScreen(limited, screens), screens);
}

}  // namespace merrowin
