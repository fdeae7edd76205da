// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/file_services.h"

namespace merrowin {

class Listing;

// yyyymmdd_hhnnss of a local date and time: 2022-09-12 22:12:30 gives "20220912_221230".
std::string SnapshotStamp(FileTime local);

// One line per row, header row included; every cell followed by ",", bytes unchanged.
std::vector<std::string> SnapshotLines(const Listing& listing);

// Writes the Listing to `work_dir`/STAMP.csv, each line ended by CR LF, replacing a file of that
// name only once the new one is complete. Returns the path written.
// Throws Error: Cannot create file "PATH". REASON, or Stream write error.
std::filesystem::path SaveSnapshot(const std::filesystem::path& work_dir, const Listing& listing,
                                   FileTime local);

}  // namespace merrowin
