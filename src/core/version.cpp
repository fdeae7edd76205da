// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/version.h"

#include "core/version_numbers.h"

namespace merrowin {

// Gives the version as four numbers and as text made from those same numbers, so the two agree.
// The check stops the build for a part above 65535, which the casts would wrap: 65536 would become
// 0.
static_assert(kVersionMajor <= 0xFFFF && kVersionMinor <= 0xFFFF && kVersionPatch <= 0xFFFF &&
                  kVersionTweak <= 0xFFFF,
              "each part of the version must fit in 16 bits");

std::array<std::uint16_t, 4> GetFileVersion() {
  return {static_cast<std::uint16_t>(kVersionMajor), static_cast<std::uint16_t>(kVersionMinor),
          static_cast<std::uint16_t>(kVersionPatch), static_cast<std::uint16_t>(kVersionTweak)};
}

std::string GetVersionString() {
  const auto parts = GetFileVersion();
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // The dot goes before every part but the first, so none trails.
    if (i > 0) text += '.';
    text += std::to_string(parts[i]);
  }
  return text;
}

}  // namespace merrowin
