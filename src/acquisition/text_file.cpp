// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/text_file.h"

#include "acquisition/file_services.h"

namespace merrowin {
namespace {

// The size is added up first, two extra bytes a line, so the appends need no reallocation: {"A",
// "BC"} takes 7 bytes.
std::string JoinWithCrLf(const std::vector<std::string>& lines) {
  std::size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  // The length is given because a view made from the literal alone would stop before the NUL.
  constexpr std::string_view kBreaks("\r\n\0", 3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find_first_of(kBreaks, start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    if (bytes[end] == '\0') {
      // A NUL run right after a line break has end equal to start and adds no line. If it reaches
      // the end of the bytes, the search below gives npos, which ends the loop.
      if (end > start) lines.emplace_back(bytes.substr(start, end - start));
      start = bytes.find_first_not_of('\0', end);
      continue;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    // Skipping the LF of a CR LF pair avoids an extra empty line; "A\r\rB" still gives A, an empty
    // line and B.
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::string LoadFileBytes(const std::filesystem::path& path) {
  InputFile file(path);
  std::string bytes;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  for (;;) {
    const std::size_t old_size = bytes.size();
    bytes.resize(old_size + kChunk);
    const std::size_t got = file.ReadAt(old_size, bytes.data() + old_size, kChunk);
    bytes.resize(old_size + got);
    // A short read marks the end, so a file of exactly 1 MiB takes a second read, which gets 0
    // bytes.
    if (got < kChunk) break;
  }
  return bytes;
}

std::vector<std::string> LoadTextFile(const std::filesystem::path& path) {
  return SplitTextLines(LoadFileBytes(path));
}

void SaveTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  OutputFile file(path, path);
  file.Write(JoinWithCrLf(lines));
  file.Close();
}

bool SaveNewTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  return WriteNewFile(path, JoinWithCrLf(lines));
}

void SaveTextFileAtomically(const std::filesystem::path& path,
                            const std::vector<std::string>& lines) {
  ReplaceFile(path, [&](OutputFile& file) { file.Write(JoinWithCrLf(lines)); });
}

}  // namespace merrowin
