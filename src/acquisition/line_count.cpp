// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_count.h"

#include <algorithm>
#include <memory>

#include "acquisition/error.h"
#include "acquisition/line_ends.h"

namespace merrowin {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;
// Ordinary slices are a few hundred kilobytes at most: read back from the end in small steps.
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
// A byte of a line: neither a line end nor a NUL.
bool IsText(char c) { return c != '\0' && !IsLineEnd(c); }

}  // namespace

void LineCounter::Feed(std::string_view bytes) {
  if (bytes.empty()) return;
  const char* data = bytes.data();
  const std::size_t size = bytes.size();
  std::uint64_t ends = CountLineEnds(data, size);
  // The previous piece's last byte was counted as if text followed it.
  if (last_ == '\r' && data[0] == '\n') --ends;  // the CR and this LF are one line end
  if (IsText(last_) && data[0] == '\0') ++ends;  // this NUL cuts that line short
  line_ends_ += ends;
  text_bytes_ += size;
  last_ = data[size - 1];
}

std::uint64_t LineCounter::Lines() const { return line_ends_ + (IsText(last_) ? 1 : 0); }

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
  for (;;) {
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

  // The bytes from `start` on, as far as they are still needed: lines already taken and the NULs
  // passed over are let go.
  std::string window;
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
  const auto keep_before = [&](std::uint64_t position) {
    window.resize(static_cast<std::size_t>(position - start));
  };
  // Index of the line end byte or NUL found at or before `position - 1`, or -1 for none.
  const auto previous_break = [&](std::uint64_t position) -> std::int64_t {
    for (;;) {
      for (std::uint64_t i = position; i > start; --i) {
        if (!IsText(window[static_cast<std::size_t>(i - 1 - start)])) {
          return static_cast<std::int64_t>(i - 1);
        }
      }
      position = start;
      if (!extend()) return -1;
    }
  };

  std::uint64_t position = text_end;  // the lines before it are still to be taken
  while (lines.size() < count) {
    // A run of NULs ends the line that it interrupts; at the start of a line it adds none.
    while (position > 0 && at(position - 1) == '\0') {
      --position;
      if (position == start) keep_before(position);
    }
    if (position == 0) break;
    std::uint64_t line_end = position;
    if (IsLineEnd(at(position - 1))) {
      line_end = position - 1;
      // A CR LF is one line end.
      if (at(line_end) == '\n' && line_end > 0 && at(line_end - 1) == '\r') --line_end;
    }
    const std::int64_t found = previous_break(line_end);
    position = found < 0 ? 0 : static_cast<std::uint64_t>(found) + 1;
    lines.emplace_back(window, static_cast<std::size_t>(position - start),
                       static_cast<std::size_t>(line_end - position));
    keep_before(position);
  }
  return lines;
}

}  // namespace merrowin
