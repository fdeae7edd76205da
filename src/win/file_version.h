// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>

namespace merrowin {

// The four parts as core/version.h gives the program's own: the version record of merrowin.exe
// is filled from the same project version.
using FileVersion = std::array<std::uint16_t, 4>;

// The four 16-bit parts a, b, c, d of a file's version, from the fixed part of its version
// record; nullopt when the file carries none (or cannot be read).
std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& file);

}  // namespace merrowin
