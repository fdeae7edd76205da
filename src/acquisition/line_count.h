#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/file_services.h"

namespace merrowin {

// Counts the lines of a text fed in pieces, by the same rules as SplitTextLines, and keeps
// what it needs to go on counting when more bytes follow.
class LineCounter {
 public:
  void Feed(std::string_view bytes);

  std::uint64_t Lines() const;
  // The bytes before the first NUL: the text that the lines are made of.
  std::uint64_t TextBytes() const { return text_bytes_; }
  // A NUL has ended the text; no byte fed later counts.
  bool Ended() const { return ended_; }

  bool operator==(const LineCounter&) const = default;

 private:
  std::uint64_t line_ends_ = 0;
  std::uint64_t text_bytes_ = 0;
  char last_ = '\0';
  bool ended_ = false;
};

// Feeds the bytes of `file` from `offset` to its end into `counter`, in large pieces.
void CountLines(InputFile& file, std::uint64_t offset, LineCounter& counter);

// The last `count` lines of the text that fills the first `text_end` bytes of `file`, newest
// first, read from the end without looking at the bytes before them.
std::vector<std::string> ReadLastLines(InputFile& file, std::uint64_t text_end,
                                       std::uint64_t count);

}  // namespace merrowin
