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

void TickRefreshSchedule(Workspace& workspace, WindowPort& window, int second) {
  window.SetSecond(second);
  if (IsCopySlot(second) && !workspace.copy_done) {
    if (!FileExists(LogPath(workspace))) throw InvalidDateEncode();
    MakeReversedCopy(workspace, window);
  }
  if (!IsReloadSlot(second)) return;
  const auto revall = workspace.RevAllPath();
  if (GetFileTime(revall) != workspace.work_copy_time) {
    if (!IsFileLocked(revall)) {
      window.SetActivity(Activity::kReading);
      workspace.records.clear();
      workspace.records = LoadTextFile(revall);
      if (window.AutoTicked()) window.RebuildListing();
      workspace.work_copy_time = GetFileTime(revall);
    }
    window.SetActivity(Activity::kIdle);
  }
  workspace.copy_done = false;
}

void ReloadAndRebuild(Workspace& workspace, WindowPort& window) {
  workspace.copy_done = true;
  workspace.records.clear();
  window.EmptyListing();
  workspace.records = LoadTextFile(workspace.RevAllPath());
  window.RebuildListing();
}

void ProcessNow(Workspace& workspace, WindowPort& window) {
  window.StartTimer();
  ReloadAndRebuild(workspace, window);
}

}  // namespace merrowin
