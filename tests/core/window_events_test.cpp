// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// When the program starts up, from what the window reports; where it places the window and what
// it saves, on screens of every size and with a frame that comes late.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace merrowin::testing {
namespace {

using Calls = std::vector<std::string>;

enum class Event { kShown, kMinimised, kRestored, kFramed, kWaitOver };

void Report(Program& program, Event event) {
  switch (event) {
    case Event::kShown:
      program.WindowShown();
      break;
    case Event::kMinimised:
      program.WindowMinimised();
      break;
    case Event::kRestored:
      program.WindowRestored();
      break;
    case Event::kFramed:
      program.WindowFramed();
      break;
    case Event::kWaitOver:
      program.FrameWaitOver();
      break;
  }
}

// What the program did at one reported event: asked for the wait for a frame, started up.
struct Reaction {
  bool frame_wait = false;
  bool start_up = false;
  bool operator==(const Reaction&) const = default;
  friend void PrintTo(const Reaction& r, std::ostream* out) {
    *out << (r.frame_wait ? "FrameWait " : "") << (r.start_up ? "StartUp" : "-");
  }
};

constexpr Reaction kNothing{};
constexpr Reaction kWait{.frame_wait = true};
constexpr Reaction kStart{.start_up = true};

struct EventsCase {
  friend void PrintTo(const EventsCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Event> events;
  std::vector<Reaction> reactions;  // one per event
};

class WindowEventsTest : public ProgramTest, public ::testing::WithParamInterface<EventsCase> {};

TEST_P(WindowEventsTest, TheStartUpRunsOnceShownUnminimisedAndFramedOrAfterTheWait) {
  ASSERT_EQ(GetParam().events.size(), GetParam().reactions.size());
  for (std::size_t i = 0; i < GetParam().events.size(); ++i) {
    SCOPED_TRACE(i);
    Report(program_, GetParam().events[i]);
    Reaction reaction;
    for (const std::string& call : window_.TakeCalls()) {
      if (call == "FrameWait") reaction.frame_wait = true;
      if (call.starts_with("Caption=")) reaction.start_up = true;
    }
    EXPECT_EQ(reaction, GetParam().reactions[i]);
  }
}

using E = Event;

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowEventsTest,
    ::testing::Values(
        // A window framed before it is shown (Windows), and one framed after (X11).
        EventsCase{"FramedThenShown", {E::kFramed, E::kShown}, {kNothing, kStart}},
        EventsCase{"ShownThenFramed", {E::kShown, E::kFramed}, {kWait, kStart}},
        // No window manager: the frame never comes; the wait is asked for once.
        EventsCase{"NoFrameComes",
                   {E::kShown, E::kShown, E::kRestored, E::kWaitOver},
                   {kWait, kNothing, kNothing, kStart}},
        // The frame comes after the wait: the start-up has run already, and runs only once.
        EventsCase{"FrameAfterTheWait",
                   {E::kShown, E::kWaitOver, E::kFramed, E::kShown},
                   {kWait, kStart, kNothing, kNothing}},
        // Started minimised: nothing until it is restored, framed or not.
        EventsCase{"MinimisedUntilRestored",
                   {E::kMinimised, E::kShown, E::kFramed, E::kRestored},
                   {kNothing, kNothing, kNothing, kStart}},
        EventsCase{"MinimisedWithoutAFrame",
                   {E::kMinimised, E::kShown, E::kRestored, E::kWaitOver},
                   {kNothing, kNothing, kWait, kStart}},
        EventsCase{"MinimisedWhileWaiting",
                   {E::kShown, E::kMinimised, E::kWaitOver, E::kRestored},
                   {kWait, kNothing, kNothing, kStart}},
        // Never shown: no start-up, whatever else comes.
        EventsCase{"FramedButNeverShown",
                   {E::kFramed, E::kWaitOver, E::kRestored},
                   {kNothing, kNothing, kNothing}},
        // Later reports (the focus coming back, the window minimised and restored) do nothing.
        EventsCase{"ReportedAgain",
                   {E::kFramed, E::kShown, E::kShown, E::kMinimised, E::kRestored},
                   {kNothing, kStart, kNothing, kNothing, kNothing}}),
    [](const auto& info) { return std::string(info.param.name); });

// The window as the Qt window on X11 reports itself before the window manager frames it: placed
// right, but its frame taken to stand one frame width up and left of where it will be.
constexpr int kBorder = 1;
constexpr int kTitleBar = 20;

using LateFrameTest = ProgramTest;

TEST_F(LateFrameTest, APlacementAppliedBeforeTheFrameIsAppliedAgainOnceItComes) {
  Store(Setting::kLeft, "300");
  Store(Setting::kTop, "222");
  Store(Setting::kHeight, "500");
  program_.WindowShown();
  program_.FrameWaitOver();
  ASSERT_EQ(window_.bounds, (WindowBounds{300, 222, 700, 500}));
  window_.bounds.left -= kBorder;
  window_.bounds.top -= kTitleBar;
  window_.calls.clear();
  program_.WindowFramed();
  EXPECT_EQ(window_.TakeCalls(), Calls{"Bounds=300,222 700x500"});
  // Framed once is enough: later reports leave the window where the operator puts it.
  window_.bounds = {400, 300, 700, 500};
  program_.WindowFramed();
  EXPECT_EQ(window_.TakeCalls(), Calls{});
  program_.Close();
  EXPECT_EQ(Stored(Setting::kLeft), "400");
}

// The round trip: stored, shown, closed, stored again, the same figures, whichever way the
// window came to start up.
struct RoundTripCase {
  friend void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Event> events;
};

class RoundTripTest : public ProgramTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(RoundTripTest, ThePlacementIsSavedAsStored) {
  window_.screens = {{0, 0, 1920, 1040}};
  Store(Setting::kLeft, "300");
  Store(Setting::kTop, "222");
  Store(Setting::kHeight, "600");
  for (const Event event : GetParam().events) Report(program_, event);
  ASSERT_EQ(window_.caption.find(kDesignedCaption), 0U);
  ASSERT_NE(window_.caption, kDesignedCaption) << "no start-up";
  program_.Close();
  EXPECT_EQ(Stored(Setting::kLeft), "300");
  EXPECT_EQ(Stored(Setting::kTop), "222");
  EXPECT_EQ(Stored(Setting::kWidth), "700");
  EXPECT_EQ(Stored(Setting::kHeight), "600");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTripTest,
    ::testing::Values(RoundTripCase{"Fast", {E::kFramed, E::kShown, E::kRestored}},
                      RoundTripCase{"SlowFrame", {E::kShown, E::kRestored, E::kFramed}},
                      RoundTripCase{"NoWindowManager", {E::kShown, E::kWaitOver}},
                      RoundTripCase{"FrameAfterTheWait", {E::kShown, E::kWaitOver, E::kFramed}},
                      RoundTripCase{"Minimised",
                                    {E::kMinimised, E::kShown, E::kFramed, E::kRestored}}),
    [](const auto& info) { return std::string(info.param.name); });

// Screens of every size: the placement the start-up gives the window and the one closing saves.
struct ScreenCase {
  friend void PrintTo(const ScreenCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  WindowBounds screen;             // the available area
  std::vector<const char*> store;  // left, top, height; none: a first start
  WindowBounds shown;
};

class SmallScreenTest : public ProgramTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SmallScreenTest, TheHeightShrinksToTheScreenAndIsSavedAsShown) {
  window_.screens = {GetParam().screen};
  const std::vector<const char*>& store = GetParam().store;
  if (!store.empty()) {
    Store(Setting::kLeft, store[0]);
    Store(Setting::kTop, store[1]);
    Store(Setting::kHeight, store[2]);
  }
  StartUp();
  EXPECT_EQ(window_.bounds, GetParam().shown);
  EXPECT_EQ(window_.listing_height, GetParam().shown.height - kListingHeightAllowance);
  program_.Close();
  EXPECT_EQ(Stored(Setting::kTop), std::to_string(GetParam().shown.top));
  EXPECT_EQ(Stored(Setting::kHeight), std::to_string(GetParam().shown.height));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SmallScreenTest,
    ::testing::Values(
        ScreenCase{"FirstStartOn800x480", {0, 0, 800, 480}, {}, {50, 50, 700, 430}},
        ScreenCase{"FirstStartOn1024x600", {0, 0, 1024, 600}, {}, {50, 50, 700, 475}},
        ScreenCase{
            "DesignedOn800x480", {0, 0, 800, 480}, {"192", "125", "670"}, {192, 125, 700, 355}},
        ScreenCase{
            "DesignedOn1024x600", {0, 0, 1024, 600}, {"192", "125", "670"}, {192, 125, 700, 475}},
        ScreenCase{"DesignedOn1024x768WithAPanel",
                   {0, 0, 1024, 740},
                   {"192", "125", "670"},
                   {192, 125, 700, 615}},
        ScreenCase{
            "DesignedOn1920x1080", {0, 0, 1920, 1040}, {"192", "125", "670"}, {192, 125, 700, 670}},
        ScreenCase{
            "TallerThan1920x1080", {0, 0, 1920, 1040}, {"100", "20", "5000"}, {100, 20, 700, 1020}},
        ScreenCase{"LowOn800x480", {0, 0, 800, 480}, {"50", "400", "300"}, {50, 230, 700, 250}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
