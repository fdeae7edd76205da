// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/log_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "acquisition/file_services.h"
#include "acquisition/workspace.h"
#include "records/ascii_case.h"

namespace merrowin {
namespace {

// Reads `count` digits at the front of `text` and drops them; nullopt when they are not there.
std::optional<int> TakeDigits(std::string_view& text, std::size_t count) {
  if (text.size() < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  text.remove_prefix(count);
  return value;
}

bool TakeHyphen(std::string_view& text) {
  if (text.empty() || text.front() != '-') return false;
  text.remove_prefix(1);
  return true;
}

// Since version 2.6 WSJT-X can start a new log every year (yyyy-ALL.TXT) or every month
// (yyyy-MM-ALL.TXT). The period of a log's name: 0 for the undivided log, yyyy00 for a yearly
// and yyyyMM for a monthly one; nullopt for any other name.
std::optional<int> LogPeriod(std::string_view name, std::string_view log_name) {
  if (EqualIgnoringCase(name, log_name)) return 0;
  const auto year = TakeDigits(name, 4);
  if (!year || !TakeHyphen(name)) return std::nullopt;
  if (EqualIgnoringCase(name, log_name)) return *year * 100;
  const auto month = TakeDigits(name, 2);
  if (!month || !TakeHyphen(name) || !EqualIgnoringCase(name, log_name)) return std::nullopt;
  return *year * 100 + *month;
}

struct Candidate {
  std::string name;
  int period = 0;
  std::int64_t modified_ns = 0;
};

// The newer file first; on equal times the later period, then the first name in byte order.
bool Preferred(const Candidate& a, const Candidate& b) {
  if (a.modified_ns != b.modified_ns) return a.modified_ns > b.modified_ns;
  if (a.period != b.period) return a.period > b.period;
  return a.name < b.name;
}

std::string FileName(const std::filesystem::path& path) {
  const auto name = path.filename().u8string();
  return {name.begin(), name.end()};
}

}  // namespace

std::filesystem::path LogPath(const Workspace& workspace) {
  const std::string folder = workspace.log_dir + kPathSeparator;
  // Names are case-sensitive on POSIX, so one folder can hold several spellings of ALL.TXT:
  // the first in byte order is the undivided log, which makes ALL.TXT itself win when present.
  std::optional<Candidate> undivided;
  std::optional<Candidate> split;
  std::error_code error;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string name = FileName(it->path());
    const auto period = LogPeriod(name, workspace.log_file_name);
    if (!period) continue;
    const auto stamp = GetFileStamp(folder + name);
    if (!stamp) continue;
    Candidate candidate{name, *period, stamp->modified_ns};
    auto& best = *period == 0 ? undivided : split;
    if (!best || (*period == 0 ? candidate.name < best->name : Preferred(candidate, *best))) {
      best = std::move(candidate);
    }
  }
  if (split && (!undivided || Preferred(*split, *undivided))) return folder + split->name;
#ifdef _WIN32
  return folder + workspace.log_file_name;
#else
  if (undivided) return folder + undivided->name;
  std::string upper = workspace.log_file_name;
  for (char& c : upper) c = AsciiUpper(c);
  return folder + upper;
#endif
}

}  // namespace merrowin
