// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_ends_vector.h"

#if defined(__ARM_NEON)
#include <arm_neon.h>

namespace merrowin {
namespace {

std::uint64_t SumOfBytes(uint8x16_t counts) {
#if defined(__aarch64__)
  return vaddlvq_u8(counts);
#else
  const uint64x2_t sums = vpaddlq_u32(vpaddlq_u16(vpaddlq_u8(counts)));
  return vgetq_lane_u64(sums, 0) + vgetq_lane_u64(sums, 1);
#endif
}

}  // namespace

// As the SSE2 path: each byte is compared with LF, CR and NUL, and so is the byte after it: for
// the LF that makes a CR LF one line end, and for the NUL that cuts a line short. Byte-wide
// counters are summed every 255 steps, before they can wrap.
std::uint64_t CountLineEndsNeon(const char* data, std::size_t size, std::size_t& taken) {
  const auto* bytes_at = reinterpret_cast<const std::uint8_t*>(data);
  const uint8x16_t lf = vdupq_n_u8('\n');
  const uint8x16_t cr = vdupq_n_u8('\r');
  const uint8x16_t nul = vdupq_n_u8(0);
  std::uint64_t ends = 0;
  std::size_t i = 0;
  // A step reads 17 bytes: its 16 and the one after them.
  while (i + 17 <= size) {
    uint8x16_t counts = vdupq_n_u8(0);
    std::size_t steps = (size - 1 - i) / 16;
    if (steps > 255) steps = 255;
    for (; steps > 0; --steps, i += 16) {
      const uint8x16_t bytes = vld1q_u8(bytes_at + i);
      const uint8x16_t next = vld1q_u8(bytes_at + i + 1);
      // A comparison gives 0xFF for a match: taking it away adds one.
      const uint8x16_t lone_cr = vbicq_u8(vceqq_u8(bytes, cr), vceqq_u8(next, lf));
      const uint8x16_t cut_short = vbicq_u8(vceqq_u8(next, nul), vceqq_u8(bytes, nul));
      const uint8x16_t ends_here = vorrq_u8(vceqq_u8(bytes, lf), lone_cr);
      counts = vsubq_u8(counts, vorrq_u8(ends_here, cut_short));
    }
    ends += SumOfBytes(counts);
  }
  taken = i;
  return ends;
}

}  // namespace merrowin
#endif
