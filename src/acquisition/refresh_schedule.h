// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "acquisition/file_services.h"

namespace merrowin {

struct Workspace;
class WindowPort;

// The first WorkCopyTime, for start-up at `now`: the odd second of its two-second step. File
// times are even seconds, so none equals it, and the first reload slot always finds revall.txt
// new.
FileTime StartUpCopyTime(FileTime now);

// Records: revall.txt loaded, with the log's line count it was made from.
// Throws Error as LoadTextFile.
void LoadRecords(Workspace& workspace);

// One tick of Timer1 at `second` (0 to 59) of the current local minute: the copy slots at
// 03, 18, 33 and 48 while CopyDone is false, the reload slots at 04, 19, 34 and 49.
void TickRefreshSchedule(Workspace& workspace, WindowPort& window, int second);

// Marks the copy as asked for, empties Records and the Listing, loads revall.txt into Records
// and rebuilds the Listing whatever the state of Auto. When revall.txt cannot be loaded, the
// copy is no longer asked for: the next copy slot makes it anew.
void ReloadAndRebuild(Workspace& workspace, WindowPort& window);

// Process: starts the timer, reloads revall.txt and rebuilds the Listing at once.
void ProcessNow(Workspace& workspace, WindowPort& window);

}  // namespace merrowin
