// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace merrowin {

// Copies calls_in_log.txt from the companion logbook's folder `pellandra_location` (the name is
// joined without a separator, as the companion stores the folder with one) into the working
// folder when it is not locked, then loads the working copy. Returns the distinct lines, sorted
// and compared without regard to letter case. An empty location, or no source file, gives none.
// Throws Error: Cannot open file (the source exists but no copy can be read).
std::vector<std::string> LoadKnownCalls(const std::filesystem::path& work_dir,
                                        const std::string& pellandra_location);

}  // namespace merrowin
