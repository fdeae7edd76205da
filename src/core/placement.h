#pragma once

#include <algorithm>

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

// The grid's height in a window `outer_height` high.
constexpr int ListingHeight(int outer_height) {
  return std::max(0, outer_height - kListingHeightAllowance);
}

}  // namespace merrowin
