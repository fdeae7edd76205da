// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/lock_rule.h"

#include <algorithm>

namespace merrowin {

// An empty list gives kOnlyThisProcess. One foreign id is enough for the other answer: with
// this_process 7, the ids {7, 9} give kAnotherProcess.
FileUsers ClassifyFileUsers(const std::vector<std::uint64_t>& process_ids,
                            std::uint64_t this_process) {
  const bool another = std::any_of(process_ids.begin(), process_ids.end(),
                                   [&](std::uint64_t id) { return id != this_process; });
  return another ? FileUsers::kAnotherProcess : FileUsers::kOnlyThisProcess;
}

bool CountsAsLocked(const LockFacts& facts) {
  if (facts.read_only) return true;
  switch (facts.users) {
    case FileUsers::kAnotherProcess:
      return true;
    case FileUsers::kOnlyThisProcess:
      return false;
    case FileUsers::kUnknown:
      break;
  }
  // Only kUnknown gets here; a listed answer never looks at shared_open_succeeded. Left at its
  // default of false, it counts as locked.
  return !facts.shared_open_succeeded;
}

}  // namespace merrowin
