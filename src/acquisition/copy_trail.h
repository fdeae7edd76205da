// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "acquisition/file_services.h"
#include "acquisition/line_count.h"

namespace merrowin {

// What a completed reversed copy remembers for the next one (kept in memory only): enough to
// bring all.txt up to date by appending what WSJT-X has appended to its log since.
struct CopyTrail {
  bool valid = false;
  FileIdentity log;       // the log that all.txt was copied from
  FileStamp work_copy;    // all.txt as the run left it: a copy of the log's first bytes
  LineCounter counter;    // the lines of all.txt, ready to count on
  bool appended = false;  // the run appended to all.txt instead of copying the whole log
};

}  // namespace merrowin
