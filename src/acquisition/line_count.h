// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "acquisition/file_services.h"

namespace merrowin {

// Counts the lines of a text fed in pieces, by the same rules as SplitTextLines, and keeps
// what it needs to go on counting when more bytes follow.
class LineCounter {
 public:
  void Feed(std::string_view bytes);

  std::uint64_t Lines() const;
  // Every byte fed: the text that the lines are made of, NULs included.
  std::uint64_t TextBytes() const { return text_bytes_; }

  bool operator==(const LineCounter&) const = default;

 private:
  std::uint64_t line_ends_ = 0;
  std::uint64_t text_bytes_ = 0;
  // The last byte fed; a NUL before the first, which stands where no line has begun.
  char last_ = '\0';
};

// Counts the lines of a file while this program is still writing it, on a thread of its own, so
// that counting takes no time beside the writing. The writer says how far the file is written
// (Written) and, at the end, how long it is (Finish); the count is of exactly those bytes, read
// back from the file. Destroying it before Finish stops the count and waits for its thread.
class ConcurrentLineCount {
 public:
  // Throws Error: Cannot open file "PATH". REASON
  explicit ConcurrentLineCount(const std::filesystem::path& path);
  ~ConcurrentLineCount();
  ConcurrentLineCount(const ConcurrentLineCount&) = delete;
  ConcurrentLineCount& operator=(const ConcurrentLineCount&) = delete;

  // The file holds at least `length` bytes now; lengths only grow.
  void Written(std::uint64_t length);
  // The count of the file's first `length` bytes, once the thread has read them.
  // Throws Error: Stream read error
  LineCounter Finish(std::uint64_t length);

 private:
  void Count();
  void Stop(std::uint64_t length);

  InputFile file_;
  LineCounter counter_;
  // A mutex and a condition variable rather than an atomic wait: the latter loses wake-ups in
  // the C++ runtime of the Windows build.
  std::mutex mutex_;
  std::condition_variable more_;
  std::uint64_t written_ = 0;  // guarded by mutex_
  bool final_ = false;         // guarded by mutex_: written_ is the whole length
  std::exception_ptr failure_;
  std::thread thread_;
};

// Feeds the bytes of `file` from `offset` to its end into `counter`, in large pieces.
void CountLines(InputFile& file, std::uint64_t offset, LineCounter& counter);

// The last `count` lines of the text that fills the first `text_end` bytes of `file`, newest
// first, read from the end without looking at the bytes before them.
std::vector<std::string> ReadLastLines(InputFile& file, std::uint64_t text_end,
                                       std::uint64_t count);

}  // namespace merrowin
