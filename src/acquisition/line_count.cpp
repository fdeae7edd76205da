#include "acquisition/line_count.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "acquisition/error.h"

namespace merrowin {
namespace {

constexpr std::size_t kReadChunk = std::size_t{1} << 20;
// Ordinary slices are a few hundred kilobytes at most: read back from the end in small steps.
constexpr std::size_t kFirstChunk = std::size_t{1} << 16;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::uint64_t CountByte(const char* data, std::size_t size, char wanted) {
  std::uint64_t count = 0;
  for (std::size_t i = 0; i < size; ++i) count += data[i] == wanted;
  return count;
}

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
  std::uint64_t ends = CountByte(data, size, '\n');
  // A CR ends a line of its own, unless an LF follows it: then the pair is one line end.
  for (const char* cr = data; (cr = static_cast<const char*>(std::memchr(
                                   cr, '\r', static_cast<std::size_t>(data + size - cr))));
       ++cr) {
    if (cr + 1 == data + size || cr[1] != '\n') ++ends;
  }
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
