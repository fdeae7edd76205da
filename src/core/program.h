// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/window_port.h"
#include "acquisition/workspace.h"
#include "core/listed_decodes.h"
#include "core/program_window.h"
#include "core/settings_table.h"
#include "records/highlight.h"
#include "records/listing.h"

namespace merrowin {

class SettingsStore;

// Which arrow of the font-size control (UpDown1) was pressed.
enum class FontStep { kLarger, kSmaller };

// The program behind the main window, for every window it runs in: the start-up sequence, the
// shutdown, the settings, the commands and the refresh schedule, with the state they share. The
// window maps its controls onto ProgramWindow and calls one handler per event.
//
// Every handler runs to its end; an error ends it and goes to the error report, so no handler
// throws. The program reads the current directory (the working folder) and the local clock.
class Program : private WindowPort {
 public:
  // `window` and `store` must outlive the program. Nothing is called on either here.
  Program(ProgramWindow& window, SettingsStore& store);

  // What happens to the window, as the window reports it. The program runs the start-up once,
  // when the window stands shown, not minimised and framed by the desktop; on a desktop that
  // never frames it (no window manager), once the wait for a frame that the program asks for
  // (ProgramWindow::StartFrameWait) is over. The stored placement is applied to the framed window:
  // one applied before a late frame is applied again when the frame comes.
  void WindowShown();
  void WindowMinimised();
  void WindowRestored();
  // Activation comes only to a window that is shown and not minimised.
  void WindowActivated();
  // The desktop has framed the window: Bounds now gives its outer placement.
  void WindowFramed();
  void FrameWaitOver();
  // The window is closing: stops Timer1, writes the settings (when the start-up got as far as
  // restoring them: settings never restored are not written back), then lets go of the lines.
  void Close();
  // The window's size changed: the listing follows its height.
  void WindowResized();
  // The operator moved a threshold slider to `position`.
  void SliderMoved(Threshold slider, int position);
  // The font-size arrows: one point larger or smaller, kept within 7 to 11.
  void StepFontSize(FontStep step);
  // The operator ticked or unticked CQ: both Active boxes take the opposite state.
  void CqBoxClicked();
  // A key typed into the search list, before it reaches the box: a comma or Enter (CR)
  // rebuilds the Listing with the list as it was before the key.
  void SearchListKey(char key);
  // Process: starts the timer, reloads revall.txt and rebuilds the Listing. After a start-up
  // that stopped at an error, it first takes the start-up up again where it stopped (all but
  // the restoring of the stored settings), so the window ends as a good start-up leaves it.
  // Then announces how many decodes are listed.
  void Process();
  // Reset Wild: the search list becomes "*" and the Listing is rebuilt.
  void ResetWild();
  // The snapshot button: writes the Listing to yyyymmdd_hhnnss.csv in the working folder and
  // announces the file's name, or the error.
  void TakeSnapshot();
  // The operator chose another configuration in ComboBox1.
  void ConfigurationChosen();
  // Timer1: one tick at the current second of the local clock, or at `second` (0 to 59).
  void Tick();
  void TickAt(int second);

  // Shows an error in the error report (for errors a window meets outside the handlers).
  void ReportError(std::string_view text);

  // What the colour rules read when the grid draws a cell: the own call and the thresholds.
  HighlightSettings Highlighting() const;

  const Listing& ListingTable() const { return listing_; }
  const Workspace& State() const { return workspace_; }
  const std::vector<std::string>& KnownCalls() const { return known_calls_; }
  int LowThreshold() const { return low_threshold_; }
  int HighThreshold() const { return high_threshold_; }

 private:
  // Runs one handler's work; an error ends it and goes to the error report.
  void Guarded(const std::function<void()>& work);

  // The start-up sequence in the order it runs, cut where a step can fail.
  enum class StartUpStage {
    kCaption,         // caption with the version, Shape1, thresholds
    kWorkFolder,      // WorkDir, WorkCopyTime, LogFileName, empty Records and KnownCalls
    kKnownCalls,      // calls_in_log.txt
    kConfigurations,  // rigs.txt and ComboBox1, CopyDone
    kSettings,        // the low slider's start, the stored settings
    kLogFolder,       // LogDir, the placeholder lines
    kCopy,            // the first reversed copy
    kRecords,         // revall.txt loaded, Timer1 started
    kGrid,            // the listing's font and column widths
    kListing,         // the first rebuild
    kDone,
  };
  // Runs the stages from the first not yet done; `by_process` only those Process may run.
  void StartUp(bool by_process);
  // Runs the start-up when the window's state calls for it, or asks for the wait for a frame.
  void ConsiderStartUp();
  void RunStartUpStage(StartUpStage stage);
  void ShutDown();
  void LoadSettings();
  void SaveSettings();
  SettingsValues CurrentSettings() const;
  // Sets the window's placement within its size limits.
  void PlaceWindow(const WindowBounds& outer);
  // Puts a slider at `position` as the program does: the slider keeps it within its range, and
  // its handler runs only when the position changes.
  void MoveSlider(Threshold slider, int position);
  // A slider's handler: Edit6 and the slider's threshold take its position.
  void FollowSlider(Threshold slider, int position);
  // Ticks or unticks CQ as the program does: when its state changes, its rule runs.
  void SetCqBox(bool ticked, FilterChoices& choices);
  // Notes the listing and its current cell as they are before a rebuild, once per rebuild: a
  // reload empties the listing first.
  void NoteListingBefore();
  // After a rebuild: the current cell back on its decode line, or the top shown, and during a
  // refresh the decodes the log gained announced.
  void FollowRebuild(LogSlice slice, const RowDecodes& after);
  // One tick of the refresh schedule: its rebuilds announce what is new in the log.
  void Refresh(int second);

  // WindowPort: the acquisition routines write into the window and rebuild the Listing here.
  void SetActivity(Activity activity) override { window_.SetActivity(activity); }
  void SetLogLineCount(std::uint64_t count) override { window_.SetLogLineCount(count); }
  void SetDepth(int percent) override;
  // Edit5 is written once, at the end of the handler, with the last count: a copy writes two
  // counts and the rebuild after it a third, and a screen reader would read out every change.
  void SetCheckCount(std::uint64_t count) override;
  void ShowCheckCount();
  void SetSecond(int second) override { window_.SetSecond(second); }
  void SetConfigurationNames(const std::vector<std::string>& names) override {
    window_.SetConfigurationNames(names);
  }
  bool AutoTicked() const override { return window_.AutoTicked(); }
  void RebuildListing() override;
  void EmptyListing() override;
  void StartTimer() override { window_.StartTimer(); }

  ProgramWindow& window_;
  SettingsStore& store_;
  Workspace workspace_;
  Listing listing_;
  std::vector<std::string> known_calls_;  // KnownCalls: the distinct lines of calls_in_log.txt
  int low_threshold_ = kLowThresholdDefault;
  int high_threshold_ = kHighThresholdDefault;
  std::string depth_;  // Edit3's text: the percentage the last copy searched, or as restored
  // The records the Listing was last built from, as lines of the log.
  LogSlice listed_slice_;
  // The decodes of the listing and its current cell before the rebuild under way.
  struct ListingBefore {
    ListingCursor cursor;
    RowDecodes decodes;
  };
  std::optional<ListingBefore> before_rebuild_;
  bool listed_ = false;      // the Listing was built once: later refreshes announce what is new
  bool refreshing_ = false;  // a tick of the refresh schedule is under way
  std::optional<std::uint64_t> check_count_;  // Edit5's count, not yet shown
  // The window's state as it reported it, and the start-up's own.
  bool shown_ = false;
  bool minimised_ = false;
  bool framed_ = false;
  bool frame_wait_asked_ = false;
  bool frame_wait_over_ = false;
  bool started_ = false;
  // The placement the start-up applied before the window was framed: applied again once it is.
  std::optional<WindowBounds> unframed_placement_;
  StartUpStage next_stage_ = StartUpStage::kCaption;  // the first stage not yet done
  bool settings_restored_ = false;
};

}  // namespace merrowin
