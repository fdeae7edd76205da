// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_ends.h"

#if defined(MERROWIN_NEON_WHEN_PRESENT)
#include <asm/hwcap.h>
#include <sys/auxv.h>
#endif

#include "acquisition/line_ends_vector.h"

namespace merrowin {
namespace {

using VectorCount = std::uint64_t (*)(const char*, std::size_t, std::size_t&);

struct VectorPath {
  VectorCount count;
  std::string_view name;
};

// x86-64 and 64-bit ARM always have their vector instructions; 32-bit ARM processors may lack
// NEON (the Raspberry Pi 2 and later have it), so there the kernel is asked.
VectorPath ChooseVectorPath() {
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
  return {CountLineEndsSse2, "SSE2"};
#elif defined(__aarch64__) || defined(__ARM_NEON)
  return {CountLineEndsNeon, "NEON"};
#elif defined(MERROWIN_NEON_WHEN_PRESENT)
  if ((::getauxval(AT_HWCAP) & HWCAP_NEON) != 0) return {CountLineEndsNeon, "NEON"};
  return {nullptr, "none"};
#else
  return {nullptr, "none"};
#endif
}

const VectorPath& ThisProcessorsPath() {
  static const VectorPath path = ChooseVectorPath();
  return path;
}

}  // namespace

std::uint64_t CountLineEndsScalar(const char* data, std::size_t size) {
  std::uint64_t ends = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char byte = data[i];
    // The last byte is taken as followed by text.
    const char next = i + 1 < size ? data[i + 1] : ' ';
    ends += byte == '\n' || (byte == '\r' && next != '\n') || (byte != '\0' && next == '\0');
  }
  return ends;
}

std::uint64_t CountLineEnds(const char* data, std::size_t size) {
  const VectorCount vector = ThisProcessorsPath().count;
  std::size_t taken = 0;
  const std::uint64_t ends = vector != nullptr ? vector(data, size, taken) : 0;
  return ends + CountLineEndsScalar(data + taken, size - taken);
}

std::string_view LineEndVectorPath() { return ThisProcessorsPath().name; }

}  // namespace merrowin
