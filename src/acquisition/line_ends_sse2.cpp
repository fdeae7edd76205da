// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/line_ends_vector.h"

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>

namespace merrowin {

// Each byte is compared with LF, CR and NUL, and so is the byte after it: for the LF that makes a
// CR LF one line end, and for the NUL that cuts a line short. Byte-wide counters are summed every
// 255 steps, before they can wrap.
std::uint64_t CountLineEndsSse2(const char* data, std::size_t size, std::size_t& taken) {
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  std::uint64_t ends = 0;
  std::size_t i = 0;
  // A step reads 17 bytes: its 16 and the one after them.
  while (i + 17 <= size) {
    __m128i counts = zero;
    std::size_t steps = (size - 1 - i) / 16;
    if (steps > 255) steps = 255;
    for (; steps > 0; --steps, i += 16) {
      const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
      const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1));
      const __m128i lone_cr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(bytes, cr));
      const __m128i cut_short =
          _mm_andnot_si128(_mm_cmpeq_epi8(bytes, zero), _mm_cmpeq_epi8(next, zero));
      const __m128i ends_here = _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), lone_cr);
      counts = _mm_sub_epi8(counts, _mm_or_si128(ends_here, cut_short));
    }
    const __m128i sums = _mm_sad_epu8(counts, zero);
    ends += static_cast<std::uint64_t>(_mm_cvtsi128_si64(sums)) +
            static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums)));
  }
  taken = i;
  return ends;
}

}  // namespace merrowin
#endif
