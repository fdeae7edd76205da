// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

namespace merrowin {

struct Workspace;
class WindowPort;

// Depth percentage for a log of `count` lines: 0, 100, 50, 25, 15, 5, then 0 above 99001.
int DepthPercentage(std::uint64_t count);

// Copies the log to all.txt, counts its lines, picks the depth, and writes the newest slice
// newest first to revall.txt; writes Shape1, Edit4, Edit3 and Edit5 and sets CopyDone.
// Returns at once, changing nothing, while the log is locked.
// all.txt and revall.txt are each replaced whole or not at all.
// Throws Error with the exact texts of the failures (missing log, a copy of the log that cannot
// be made, all.txt unreadable, revall.txt not writable).
void MakeReversedCopy(Workspace& workspace, WindowPort& window);

}  // namespace merrowin
