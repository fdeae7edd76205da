// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The end of the program's life: once closed, whatever the window still reports or the operator
// still clicks does nothing; and a reload that fails leaves nothing behind for the next rebuild.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace merrowin::testing {
namespace {

using Calls = std::vector<std::string>;

enum class Event {
  kShown,
  kMinimised,
  kRestored,
  kFramed,
  kWaitOver,
  kMinuteOfTicks,  // Timer1, every second of a minute: each copy and reload slot
  kProcess,
  kResetWild,
  kComma,  // typed into the search list
  kSnapshot,
  kConfigurationChosen,
  kSliderMoved,
  kFontStep,
  kResized,
  kCqClicked,
  kClose,
};

void Happen(Program& program, Event event) {
  switch (event) {
    case Event::kShown:
      return program.WindowShown();
    case Event::kMinimised:
      return program.WindowMinimised();
    case Event::kRestored:
      return program.WindowRestored();
    case Event::kFramed:
      return program.WindowFramed();
    case Event::kWaitOver:
      return program.FrameWaitOver();
    case Event::kMinuteOfTicks:
      for (int second = 0; second < 60; ++second) program.TickAt(second);
      return;
    case Event::kProcess:
      return program.Process();
    case Event::kResetWild:
      return program.ResetWild();
    case Event::kComma:
      return program.SearchListKey(',');
    case Event::kSnapshot:
      return program.TakeSnapshot();
    case Event::kConfigurationChosen:
      return program.ConfigurationChosen();
    case Event::kSliderMoved:
      return program.SliderMoved(Threshold::kLow, 12);
    case Event::kFontStep:
      return program.StepFontSize(FontStep::kLarger);
    case Event::kResized:
      return program.WindowResized();
    case Event::kCqClicked:
      return program.CqBoxClicked();
    case Event::kClose:
      return program.Close();
  }
}

// Every file below `folder`, by its path, with its bytes.
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path());
  }
  return files;
}

struct ClosedCase {
  friend void PrintTo(const ClosedCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  std::vector<Event> before;  // what happened before the window closed
  std::vector<Event> late;    // what still comes after
};

class ClosedProgramTest : public ProgramTest, public ::testing::WithParamInterface<ClosedCase> {};

TEST_P(ClosedProgramTest, DoesNothingMore) {
  WriteBytes(LogFile(), SampleLog());
  window_.auto_ticked = true;
  window_.configurations = {"Default"};
  window_.selected = 0;
  for (const Event event : GetParam().before) Happen(program_, event);
  program_.Close();
  ASSERT_FALSE(window_.timer_running);
  // WSJT-X goes on writing: a copy slot would have something to copy.
  AppendBytes(LogFile(), SampleDecodes()[0] + "\r\n");
  const auto files = FilesIn(root_.path());
  const auto stored = store_.Texts();
  window_.calls.clear();
  window_.listing_events.clear();

  for (const Event event : GetParam().late) Happen(program_, event);

  EXPECT_EQ(window_.TakeCalls(), Calls{});
  EXPECT_EQ(window_.TakeListingEvents(), Calls{});
  EXPECT_FALSE(window_.timer_running);
  EXPECT_EQ(FilesIn(root_.path()), files);
  EXPECT_EQ(store_.Texts(), stored);
}

using E = Event;
const std::vector<Event> kCommands = {E::kMinuteOfTicks, E::kProcess,  E::kResetWild,
                                      E::kComma,         E::kSnapshot, E::kConfigurationChosen,
                                      E::kSliderMoved,   E::kFontStep, E::kResized,
                                      E::kCqClicked,     E::kClose};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClosedProgramTest,
    ::testing::Values(
        // Closed while it waited for a frame (no window manager): the wait ends later, the frame
        // comes late.
        ClosedCase{"WhileWaitingForAFrame",
                   {E::kShown},
                   {E::kWaitOver, E::kFramed, E::kShown, E::kRestored, E::kMinuteOfTicks}},
        ClosedCase{"BeforeItWasShown", {E::kFramed}, {E::kShown, E::kWaitOver, E::kProcess}},
        ClosedCase{"WhileMinimised",
                   {E::kMinimised, E::kShown, E::kFramed},
                   {E::kRestored, E::kShown, E::kMinuteOfTicks}},
        // Shown before the frame: the placement applied then is not applied again by a late one.
        ClosedCase{"StartedBeforeTheFrame", {E::kShown, E::kWaitOver}, {E::kFramed, E::kShown}},
        ClosedCase{"AfterTheStartUp", {E::kFramed, E::kShown}, kCommands},
        ClosedCase{"NeverShown", {}, kCommands}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A reload that fails ----

// Starts with the sample decodes listed, newest first, the focus on the fourth row.
class FailedReloadTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteBytes(LogFile(), SampleLog());
    StartUp();
    program_.TickAt(4);
    window_.cursor = {.row = 3, .column = 9, .focused = true};
    window_.TakeListingEvents();
  }
};

struct ReloadCase {
  friend void PrintTo(const ReloadCase& c, std::ostream* out) { *out << c.name; }
  const char* name;
  Event failing;            // reloads while revall.txt cannot be read
  std::vector<Event> next;  // once it can be read again
  Calls announced;
  std::string fourth_call;  // Call 1 of the fourth row afterwards
};

class FailedReloadCaseTest : public FailedReloadTest,
                             public ::testing::WithParamInterface<ReloadCase> {};

// The emptied listing keeps its rows, and the focus stays on the fourth: that is where the next
// rebuild starts from, not the listing as it stood before the failed reload.
TEST_P(FailedReloadCaseTest, TheNextRebuildStartsFromTheEmptiedListing) {
  const std::string revall = ReadBytes(work_dir_ / "revall.txt");
  std::filesystem::remove(work_dir_ / "revall.txt");
  Happen(program_, GetParam().failing);
  ASSERT_EQ(program_.ListingTable().Cell(9, 3), "");
  ASSERT_FALSE(window_.open_boxes.empty());
  window_.TakeListingEvents();
  WriteBytes(work_dir_ / "revall.txt", revall);

  for (const Event event : GetParam().next) Happen(program_, event);
  Calls events = window_.TakeListingEvents();
  ASSERT_FALSE(events.empty());
  EXPECT_TRUE(events.front().starts_with("Cursor=3,9")) << events.front();
  EXPECT_EQ(Calls(events.begin() + 1, events.end()), GetParam().announced);
  EXPECT_EQ(program_.ListingTable().Cell(8, 4), GetParam().fourth_call);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedReloadCaseTest,
    ::testing::Values(
        // The records stay empty until a reload: the rebuild lists nothing.
        ReloadCase{"ProcessThenComma", E::kProcess, {E::kComma}, {}, ""},
        ReloadCase{
            "ProcessTwice", E::kProcess, {E::kProcess}, {"Announce=4 decodes listed"}, "PD1JFB"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace merrowin::testing
