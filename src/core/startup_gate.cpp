// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/startup_gate.h"

#include <utility>

namespace merrowin {

// Decides when the start-up may run. Each report sets or clears a flag, and those that could open
// the gate end in Consider, which judges all the flags together, so the reports may come in any
// order. The flags for the asked wait and the start latch, so each of those two steps is returned
// at most once.
StartUpGate::Step StartUpGate::Shown() {
  shown_ = true;
  return Consider();
}

void StartUpGate::Minimised() { minimised_ = true; }

StartUpGate::Step StartUpGate::Restored() {
  minimised_ = false;
  return Consider();
}

StartUpGate::Step StartUpGate::Framed() {
  framed_ = true;
  return Consider();
}

StartUpGate::Step StartUpGate::FrameWaitOver() {
  frame_wait_over_ = true;
  return Consider();
}

void StartUpGate::Close() {
  closed_ = true;
  unframed_placement_.reset();
}

void StartUpGate::NotePlacement(const WindowBounds& placement) {
  // A later placement replaces an earlier one until the frame comes; after that none is kept.
  if (!framed_ && !closed_) unframed_placement_ = placement;
}

std::optional<WindowBounds> StartUpGate::TakeUnframedPlacement() {
  if (!framed_) return std::nullopt;
  return std::exchange(unframed_placement_, std::nullopt);
}

StartUpGate::Step StartUpGate::Consider() {
  if (closed_ || started_ || !shown_ || minimised_) return Step::kNothing;
  if (!framed_ && !frame_wait_over_) {
    // Shown without a frame asks for the wait; a Restored after it gets kNothing until Framed or
    // FrameWaitOver.
    if (frame_wait_asked_) return Step::kNothing;
    frame_wait_asked_ = true;
    return Step::kAskFrameWait;
  }
  started_ = true;
  return Step::kStartUp;
}

}  // namespace merrowin
