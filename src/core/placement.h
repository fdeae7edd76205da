// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <algorithm>
#include <span>

namespace merrowin {

// A window's place and size on the screen in pixels, title bar and borders included.
struct WindowBounds {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowBounds&) const = default;
};

// Where the window stands when it is created, before the stored placement is applied.
inline constexpr WindowBounds kDesignedBounds{.left = 192, .top = 125, .width = 700, .height = 670};

// Only the height can change: the width stays 700 and the height is 250 or more.
inline constexpr int kFixedWidth = 700;
inline constexpr int kMinimumHeight = 250;

// The listing grid fills the window's height less this.
inline constexpr int kListingHeightAllowance = 131;

// `outer` brought within the window's size limits.
constexpr WindowBounds LimitSize(WindowBounds outer) {
  outer.width = kFixedWidth;
  outer.height = std::max(outer.height, kMinimumHeight);
  return outer;
}

// No window is placed farther than this from the origin, nor made taller: far beyond any desktop,
// and near enough that a window's edges, its frame and a scaling of four times or more stay well
// within the range of int.
inline constexpr int kFarthestPlacement = 1 << 24;

// `outer` brought within kFarthestPlacement.
constexpr WindowBounds WithinReach(WindowBounds outer) {
  outer.left = std::clamp(outer.left, -kFarthestPlacement, kFarthestPlacement);
  outer.top = std::clamp(outer.top, -kFarthestPlacement, kFarthestPlacement);
  outer.width = std::clamp(outer.width, 0, kFarthestPlacement);
  outer.height = std::clamp(outer.height, 0, kFarthestPlacement);
  return outer;
}

// The grid's height in a window `outer_height` high.
constexpr int ListingHeight(int outer_height) {
  return std::max(0, outer_height - kListingHeightAllowance);
}

// A window stays where it was put while this much of its title bar, the top kTitleBarHeight
// pixels of its placement, lies on one screen: enough for the operator to take hold of it.
inline constexpr int kTitleBarHeight = 30;
inline constexpr int kTitleBarHoldWidth = 40;
inline constexpr int kTitleBarHoldHeight = 10;

// The placement `outer` (within the size limits) on screens whose available areas (the desktop
// less task bars and docks) are `screens`, the primary one first. A placement whose title bar can
// be taken hold of on some screen is kept as it is. Any other (a monitor was unplugged, or the
// values are extreme) is moved onto the screen nearest to its title bar, the first of equally
// near ones: its height is cut to that screen's height, not below kMinimumHeight, and it is moved
// the least that brings it within the screen. Without screens the placement is kept.
WindowBounds KeepOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens);

// `outer` (within the size limits) made to fit the screen it lies on: the available area among
// `screens` that holds the most of it. When its bottom edge lies below that area's, its height is
// cut to what lies between its top and the area's bottom, not below kMinimumHeight; when even that
// reaches below the area, it is moved up the least that brings it in (not above the area's top).
// The width stays. A placement that fits, or lies on no screen, is kept as it is.
WindowBounds FitOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens);

// The placement a window is given for the stored `outer`: within the size limits and within
// reach, then kept on and fitted to one of `screens` (KeepOnScreen, FitOnScreen). Any values
// give a placement whose edges a window can compute without overflow.
WindowBounds ShownPlacement(const WindowBounds& stored, std::span<const WindowBounds> screens);

}  // namespace merrowin
