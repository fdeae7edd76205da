// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The vector paths of CountLineEnds, each in a file of its own (the NEON one is compiled for
// NEON on 32-bit ARM, where the rest of the program must run without it). This header pulls in
// nothing with inline functions: a NEON copy of one could stand in for the plain one elsewhere.

#include <cstddef>
#include <cstdint>

namespace merrowin {

// Sixteen bytes a step: the line ends among the first `taken` bytes, where `taken` is a multiple
// of 16 that leaves at least one byte after it (a step looks at the byte after its 16).
std::uint64_t CountLineEndsSse2(const char* data, std::size_t size, std::size_t& taken);
std::uint64_t CountLineEndsNeon(const char* data, std::size_t size, std::size_t& taken);

}  // namespace merrowin
