// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace merrowin {

// Line ends in a block of bytes, by the rules of SplitTextLines: every LF, every CR that no LF
// follows, and every byte other than NUL that a NUL follows (the last byte of a line that a run
// of NULs cuts short; a CR or LF there counts once). The last byte is taken as followed by text,
// so a CR at the very end counts. LineCounter adds the state that joins one block to the next.
std::uint64_t CountLineEnds(const char* data, std::size_t size);

// The same count a byte at a time, with no vector instructions: the model the vector paths are
// tested against, and what is left when the processor has none.
std::uint64_t CountLineEndsScalar(const char* data, std::size_t size);

// The vector instructions that CountLineEnds uses on this processor: "SSE2", "NEON" or "none".
std::string_view LineEndVectorPath();

}  // namespace merrowin
