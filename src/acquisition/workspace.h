// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/copy_trail.h"
#include "acquisition/file_services.h"

namespace merrowin {

// The state the program shares between its handlers for the life of the process.
struct Workspace {
  std::filesystem::path work_dir;         // WorkDir: where all.txt, revall.txt and snapshots live
  std::vector<std::string> rigs;          // Rigs: the lines of rigs.txt as read
  std::string log_dir;                    // LogDir: the selected configuration's WSJT-X folder
  std::string log_file_name = "all.txt";  // LogFileName
  std::vector<std::string> records;       // Records: revall.txt as loaded, newest first
  // The log's line count when revall.txt was last made, and when the Records were loaded from
  // it: record i is then line records_log_lines - 1 - i of the log (0 while not known).
  std::uint64_t revall_log_lines = 0;
  std::uint64_t records_log_lines = 0;
  bool copy_done = false;   // CopyDone
  FileTime work_copy_time;  // WorkCopyTime
  CopyTrail copy_trail;     // what the last reversed copy left, in memory only

  std::filesystem::path AllTxtPath() const { return work_dir / "all.txt"; }
  std::filesystem::path RevAllPath() const { return work_dir / "revall.txt"; }
};

}  // namespace merrowin
