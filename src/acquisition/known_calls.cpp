// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/known_calls.h"

#include <set>

#include "acquisition/file_services.h"
#include "acquisition/text_file.h"
#include "records/ascii_case.h"

namespace merrowin {

std::vector<std::string> LoadKnownCalls(const std::filesystem::path& work_dir,
                                        const std::string& pellandra_location) {
  if (pellandra_location.empty()) return {};
  // The companion stores its folder with the closing separator, so nothing is put between.
  const std::filesystem::path source(pellandra_location + "calls_in_log.txt");
  if (!FileExists(source)) return {};
  const auto copy = work_dir / "calls_in_log.txt";
  if (!IsFileLocked(source)) CopyFileOverwrite(source, copy);
  // A line equal to an earlier one but for letter case is not added: the first one stays.
  std::set<std::string, LessIgnoringCase> distinct;
  for (auto& line : LoadTextFile(copy)) distinct.insert(std::move(line));
  return {distinct.begin(), distinct.end()};
}

}  // namespace merrowin
