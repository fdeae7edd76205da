// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_count.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "acquisition/error.h"
#include "acquisition/line_ends.h"

namespace merrowin {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;
// Ordinary slices are a few hundred kilobytes at most: read back from the end in small steps.
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

void LineCounter::Feed(std::string_view bytes) {
  if (ended_ || bytes.empty()) return;
  if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size())) {
    bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
    ended_ = true;
    if (bytes.empty()) return;
  }
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::uint64_t ends = CountLineEnds(data, size);
  if (last_ == '\r' && data[0] == '\n') {
    // The CR that ended the previous piece was counted as a line end; this LF completes it.
    --ends;
  }
  line_ends_ += ends;
  text_bytes_ += size;
  last_ = data[size - 1];
}

std::uint64_t LineCounter::Lines() const {
  return line_ends_ + (text_bytes_ > 0 && !IsLineEnd(last_) ? 1 : 0);
}

namespace {
// Pieces that stay in the processor's cache between the read and the count.
constexpr std::size_t kCountChunk = std::size_t{1} << 18;
}  // namespace

ConcurrentLineCount::ConcurrentLineCount(const std::filesystem::path& path)
    : file_(path, InputFile::WhileWritten{}), thread_([this] { Count(); }) {}

ConcurrentLineCount::~ConcurrentLineCount() {
  if (thread_.joinable()) Stop(0);
}

void ConcurrentLineCount::Written(std::uint64_t length) {
  {
    const std::lock_guard lock(mutex_);
    written_ = length;
  }
  more_.notify_one();
}

LineCounter ConcurrentLineCount::Finish(std::uint64_t length) {
  Stop(length);
  if (failure_) std::rethrow_exception(failure_);
  return counter_;
}

void ConcurrentLineCount::Stop(std::uint64_t length) {
  {
    const std::lock_guard lock(mutex_);
    written_ = length;
    final_ = true;
  }
  more_.notify_one();
  thread_.join();
}

void ConcurrentLineCount::Count() {
  try {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kCountChunk);
    std::uint64_t counted = 0;
    for (;;) {
      std::uint64_t length = 0;
      bool last = false;
      {
        std::unique_lock lock(mutex_);
        more_.wait(lock, [&] { return final_ || written_ > counted; });
        length = written_;
        last = final_;
      }
      // Past a NUL nothing counts: the bytes need not be read.
      if (counter_.Ended()) counted = length;
      while (counted < length) {
        const auto want =
            static_cast<std::size_t>(std::min<std::uint64_t>(kCountChunk, length - counted));
        if (file_.ReadAt(counted, buffer.get(), want) != want) throw StreamReadError();
        counter_.Feed(std::string_view(buffer.get(), want));
        counted += want;
      }
      if (last) return;
    }
  } catch (...) {
    failure_ = std::current_exception();
  }
}

void CountLines(InputFile& file, std::uint64_t offset, LineCounter& counter) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kReadChunk);
  while (!counter.Ended()) {
    const std::size_t got = file.ReadAt(offset, buffer.get(), kReadChunk);
    counter.Feed(std::string_view(buffer.get(), got));
    offset += got;
    if (got < kReadChunk) break;
  }
}

std::vector<std::string> ReadLastLines(InputFile& file, std::uint64_t text_end,
                                       std::uint64_t count) {
  std::vector<std::string> lines;
  if (count == 0 || text_end == 0) return lines;

  std::string window;  // the bytes from `start` to `text_end`
  std::uint64_t start = text_end;
  // Takes in more bytes before `start`, twice as many each time, so that a long line costs
  // linear time; false at the start of the file.
  const auto extend = [&] {
    if (start == 0) return false;
    const std::uint64_t more =
        std::min<std::uint64_t>(start, std::max<std::uint64_t>(kFirstChunk, window.size()));
    std::string chunk(static_cast<std::size_t>(more), '\0');
    if (file.ReadAt(start - more, chunk.data(), chunk.size()) != chunk.size()) {
      throw StreamReadError();
    }
    window.insert(0, chunk);
    start -= more;
    return true;
  };
  const auto at = [&](std::uint64_t position) {
    while (position < start) extend();
    return window[static_cast<std::size_t>(position - start)];
  };
  // Index of the line end byte found at or before `position - 1`, or -1 for none.
  const auto previous_line_end = [&](std::uint64_t position) -> std::int64_t {
    for (;;) {
      for (std::uint64_t i = position; i > start; --i) {
        if (IsLineEnd(window[static_cast<std::size_t>(i - 1 - start)])) {
          return static_cast<std::int64_t>(i - 1);
        }
      }
      position = start;
      if (!extend()) return -1;
    }
  };
  // From the line end byte at `end_byte`, the end of the line it finishes (a CR LF is one end).
  const auto step_over_line_end = [&](std::uint64_t end_byte) {
    if (at(end_byte) == '\n' && end_byte > 0 && at(end_byte - 1) == '\r') return end_byte - 1;
    return end_byte;
  };

  std::uint64_t line_end = text_end;
  if (IsLineEnd(at(text_end - 1))) line_end = step_over_line_end(text_end - 1);
  while (lines.size() < count) {
    const std::int64_t found = previous_line_end(line_end);
    const std::uint64_t line_start = found < 0 ? 0 : static_cast<std::uint64_t>(found) + 1;
    lines.emplace_back(window, static_cast<std::size_t>(line_start - start),
                       static_cast<std::size_t>(line_end - line_start));
    if (found < 0) break;
    line_end = step_over_line_end(static_cast<std::uint64_t>(found));
  }
  return lines;
}

}  // namespace merrowin
