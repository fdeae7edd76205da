// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// How the lock test decides on Windows, from what the system tells of a file. Kept apart from
// the system calls, so that every answer the system can give is tested on every platform.

#include <cstdint>
#include <vector>

namespace merrowin {

// Who has the file open, as Windows lists the processes using it.
enum class FileUsers {
  kAnotherProcess,   // a process other than this one is listed
  kOnlyThisProcess,  // none but this process (the lock test's own handle) is listed
  kUnknown,          // the system cannot list them (Wine answers "not implemented")
};

FileUsers ClassifyFileUsers(const std::vector<std::uint64_t>& process_ids,
                            std::uint64_t this_process);

struct LockFacts {
  FileUsers users = FileUsers::kUnknown;
  bool read_only = false;
  // Only asked when the users are unknown: an open for reading and writing that shares
  // everything succeeded. It fails only for a holder that denies sharing, or a read-only file.
  bool shared_open_succeeded = false;
};

// Locked while another program has the file open, and always when the file is read-only.
bool CountsAsLocked(const LockFacts& facts);

}  // namespace merrowin
