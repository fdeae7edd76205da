// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace merrowin {
namespace {

// Edges in 64 bits: stored placements may lie at the ends of the int range.
struct Edges {
  std::int64_t left;
  std::int64_t top;
  std::int64_t right;
  std::int64_t bottom;
};

Edges EdgesOf(const WindowBounds& area) {
  return {area.left, area.top, std::int64_t{area.left} + area.width,
          std::int64_t{area.top} + area.height};
}

Edges TitleBarOf(const WindowBounds& outer) {
  Edges bar = EdgesOf(outer);
  bar.bottom = bar.top + std::min(kTitleBarHeight, outer.height);
  return bar;
}

bool CanTakeHold(const Edges& bar, const Edges& screen) {
  const std::int64_t width = std::min(bar.right, screen.right) - std::max(bar.left, screen.left);
  const std::int64_t height = std::min(bar.bottom, screen.bottom) - std::max(bar.top, screen.top);
  return width >= kTitleBarHoldWidth && height >= kTitleBarHoldHeight;
}

// How far apart two areas are; 0 when they meet.
double Distance(const Edges& a, const Edges& b) {
  const auto gap = [](std::int64_t low_end, std::int64_t high_start) {
    return static_cast<double>(std::max<std::int64_t>(0, high_start - low_end));
  };
  const double dx = std::max(gap(a.right, b.left), gap(b.right, a.left));
  const double dy = std::max(gap(a.bottom, b.top), gap(b.bottom, a.top));
  return std::hypot(dx, dy);
}

// `start` moved the least that keeps [start, start + length) within [low, high), or to `low` when
// it cannot be.
int Within(int start, int length, std::int64_t low, std::int64_t high) {
  return static_cast<int>(std::clamp<std::int64_t>(start, low, std::max(low, high - length)));
}

// The area that `a` and `b` share, in square pixels.
std::int64_t SharedArea(const Edges& a, const Edges& b) {
  const std::int64_t width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const std::int64_t height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width > 0 && height > 0 ? width * height : 0;
}

// The free rows over a strip of columns: the screens over the whole strip, those that touch or
// overlap joined into one run, top to bottom.
struct Run {
  std::int64_t top;
  std::int64_t bottom;
};
using Strip = std::vector<Run>;

// The window's columns cut where a screen begins or ends, each with its free rows; columns no
// screen covers are left out.
std::vector<Strip> StripsUnder(const Edges& window, std::span<const WindowBounds> screens) {
  std::vector<std::int64_t> cuts{window.left, window.right};
  for (const WindowBounds& screen : screens) {
    const Edges area = EdgesOf(screen);
    for (const std::int64_t x : {area.left, area.right}) {
      if (x > window.left && x < window.right) cuts.push_back(x);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

  std::vector<Strip> strips;
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    Strip covering;
    for (const WindowBounds& screen : screens) {
      const Edges area = EdgesOf(screen);
      if (area.left <= cuts[i] && area.right >= cuts[i + 1] && area.top < area.bottom) {
        covering.push_back({area.top, area.bottom});
      }
    }
    if (covering.empty()) continue;
    std::sort(covering.begin(), covering.end(),
              [](const Run& a, const Run& b) { return a.top < b.top; });
    Strip runs{covering.front()};
    for (const Run& run : covering) {
      if (run.top <= runs.back().bottom) {
        runs.back().bottom = std::max(runs.back().bottom, run.bottom);
      } else {
        runs.push_back(run);
      }
    }
    strips.push_back(std::move(runs));
  }
  return strips;
}

// The run of `strip` that holds the last row above `bottom`, or null.
const Run* RunHolding(const Strip& strip, std::int64_t bottom) {
  const auto run = std::find_if(strip.begin(), strip.end(), [bottom](const Run& r) {
    return r.top < bottom && bottom <= r.bottom;
  });
  return run == strip.end() ? nullptr : &*run;
}

// Whether a bottom edge at `bottom` lies in the free area across every strip.
bool HoldsBottom(const std::vector<Strip>& strips, std::int64_t bottom) {
  return std::all_of(strips.begin(), strips.end(),
                     [bottom](const Strip& strip) { return RunHolding(strip, bottom) != nullptr; });
}

}  // namespace

WindowBounds KeepOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens) {
  const Edges bar = TitleBarOf(outer);
  const WindowBounds* nearest = nullptr;
  double nearest_distance = std::numeric_limits<double>::infinity();
  for (const WindowBounds& screen : screens) {
    if (CanTakeHold(bar, EdgesOf(screen))) return outer;
    const double distance = Distance(bar, EdgesOf(screen));
    if (distance < nearest_distance) {
      nearest = &screen;
      nearest_distance = distance;
    }
  }
  if (nearest == nullptr) return outer;

  const Edges screen = EdgesOf(*nearest);
  WindowBounds shown = outer;
  shown.height =
      std::clamp(outer.height, kMinimumHeight, std::max(kMinimumHeight, nearest->height));
  shown.left = Within(outer.left, shown.width, screen.left, screen.right);
  shown.top = Within(outer.top, shown.height, screen.top, screen.bottom);
  return shown;
}

WindowBounds FitOnScreen(const WindowBounds& outer, std::span<const WindowBounds> screens) {
  const Edges window = EdgesOf(outer);
  if (std::none_of(screens.begin(), screens.end(), [&window](const WindowBounds& screen) {
        return SharedArea(window, EdgesOf(screen)) > 0;
      })) {
    return outer;
  }
  const std::vector<Strip> strips = StripsUnder(window, screens);
  if (HoldsBottom(strips, window.bottom)) return outer;

  // The lowest bottom edge above the window's own that the free area holds across its width.
  std::optional<std::int64_t> bottom;
  for (const Strip& strip : strips) {
    for (const Run& run : strip) {
      if (run.bottom < window.bottom && (!bottom || run.bottom > *bottom) &&
          HoldsBottom(strips, run.bottom)) {
        bottom = run.bottom;
      }
    }
  }
  if (!bottom) return outer;
  std::int64_t top = std::numeric_limits<std::int64_t>::min();
  for (const Strip& strip : strips) top = std::max(top, RunHolding(strip, *bottom)->top);

  WindowBounds fitted = outer;
  fitted.height =
      static_cast<int>(std::max<std::int64_t>(kMinimumHeight, *bottom - std::max(window.top, top)));
  fitted.top = Within(outer.top, fitted.height, top, *bottom);
  return fitted;
}

WindowBounds ShownPlacement(const WindowBounds& stored, std::span<const WindowBounds> screens) {
  const WindowBounds limited = LimitSize(WithinReach(stored));
  return FitOnScreen(KeepOnScreen(limited, screens), screens);
}

}  // namespace merrowin
