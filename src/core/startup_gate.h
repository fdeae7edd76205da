// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <optional>

#include "core/placement.h"

namespace merrowin {

// When the start-up runs, from what the window reports about itself: once the window stands
// shown, not minimised and framed by the desktop, or, on a desktop that never frames it, once
// the wait for a frame is over. After Close nothing starts and nothing is asked for.
class StartUpGate {
 public:
  // What the program is to do after a report.
  enum class Step { kNothing, kAskFrameWait, kStartUp };

  Step Shown();
  void Minimised();
  Step Restored();
  Step Framed();
  Step FrameWaitOver();
  void Close();

  bool Started() const { return started_; }
  bool Closed() const { return closed_; }

  // A placement applied before the frame came: kept, to be applied again once it comes.
  void NotePlacement(const WindowBounds& placement);
  // The kept placement, given once, and only to a framed window.
  std::optional<WindowBounds> TakeUnframedPlacement();

 private:
  Step Consider();

  bool shown_ = false;
  bool minimised_ = false;
  bool framed_ = false;
  bool frame_wait_asked_ = false;
  bool frame_wait_over_ = false;
  bool started_ = false;
  bool closed_ = false;
  std::optional<WindowBounds> unframed_placement_;
};

}  // namespace merrowin
