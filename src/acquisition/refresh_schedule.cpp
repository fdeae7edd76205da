// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/refresh_schedule.h"

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/log_file.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "acquisition/window_port.h"
#include "acquisition/workspace.h"

namespace merrowin {
namespace {

// Three and four seconds after each quarter of the minute, clear of the FT8 slot boundaries.
bool IsCopySlot(int second) { return second == 3 || second == 18 || second == 33 || second == 48; }
bool IsReloadSlot(int second) {
  return second == 4 || second == 19 || second == 34 || second == 49;
}

}  // namespace

FileTime StartUpCopyTime(FileTime now) {
  return FileTime{ToFileTime(now.local_seconds).local_seconds + 1};
}

void LoadRecords(Workspace& workspace) {
  workspace.records = LoadTextFile(workspace.RevAllPath());
  workspace.records_log_lines = workspace.revall_log_lines;
}

void TickRefreshSchedule(Workspace& workspace, WindowPort& window, int second) {
  window.SetSecond(second);
  if (IsCopySlot(second) && !workspace.copy_done) {
    if (!FileExists(LogPath(workspace))) throw InvalidDateEncode();
    MakeReversedCopy(workspace, window);
  }
  if (!IsReloadSlot(second)) return;
  // The slot ends with CopyDone false even when revall.txt is missing or cannot be read: the
  // next copy slot then makes it anew, and the reload slot after that lists it.
  workspace.copy_done = false;
  const auto revall = workspace.RevAllPath();
  if (GetFileTime(revall) != workspace.work_copy_time) {
    if (!IsFileLocked(revall)) {
      window.SetActivity(Activity::kReading);
      workspace.records.clear();
      LoadRecords(workspace);
      if (window.AutoTicked()) window.RebuildListing();
      workspace.work_copy_time = GetFileTime(revall);
    }
    window.SetActivity(Activity::kIdle);
  }
}

void ReloadAndRebuild(Workspace& workspace, WindowPort& window) {
  workspace.copy_done = true;
  workspace.records.clear();
  window.EmptyListing();
  try {
    LoadRecords(workspace);
  } catch (const Error&) {
    // Nothing was loaded, so the next copy slot must not be skipped: it makes revall.txt anew.
    workspace.copy_done = false;
    throw;
  }
  window.RebuildListing();
}

void ProcessNow(Workspace& workspace, WindowPort& window) {
  window.StartTimer();
  ReloadAndRebuild(workspace, window);
}

}  // namespace merrowin
