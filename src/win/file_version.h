#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace merrowin {

using FileVersion = std::array<std::uint16_t, 4>;

// The four 16-bit parts a, b, c, d of a file's version, from the fixed part of its version
// record; nullopt when the file carries none (or cannot be read).
std::optional<FileVersion> ReadFileVersion(const std::filesystem::path& file);

// The program file's own version; 0.0.0.0 when it carries no version record.
FileVersion GetFileVersion();

// "a.b.c.d" from GetFileVersion, for instance "1.0.0.1".
std::string GetVersionString();

}  // namespace merrowin
