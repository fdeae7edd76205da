#include "acquisition/text_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "acquisition/error.h"
#include "acquisition/file_services.h"

namespace merrowin {
namespace {

std::FILE* OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  return ::_wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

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

// Writes and closes; false when any byte did not reach the file.
bool WriteAndClose(std::FILE* file, const std::string& bytes) {
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool flushed = std::fflush(file) == 0;
  const bool closed = std::fclose(file) == 0;
  return written && flushed && closed;
}

}  // namespace

std::vector<std::string> SplitTextLines(std::string_view bytes) {
  if (const auto nul = bytes.find('\0'); nul != std::string_view::npos)
    bytes = bytes.substr(0, nul);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    start = end + 1;
    if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
  return lines;
}

std::vector<std::string> LoadTextFile(const std::filesystem::path& path) {
  InputFile file(path);
  std::string bytes;
  constexpr std::size_t kChunk = std::size_t{1} << 20;
  for (;;) {
    const std::size_t old_size = bytes.size();
    bytes.resize(old_size + kChunk);
    const std::size_t got = file.ReadAt(old_size, bytes.data() + old_size, kChunk);
    bytes.resize(old_size + got);
    if (got < kChunk) break;
  }
  return SplitTextLines(bytes);
}

void SaveTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines) {
  std::FILE* file = OpenForWriting(path);
  if (file == nullptr) throw CannotCreateFile(path, errno);
  if (!WriteAndClose(file, JoinWithCrLf(lines))) throw StreamWriteError();
}

void SaveTextFileAtomically(const std::filesystem::path& path,
                            const std::vector<std::string>& lines) {
  auto temporary = path;
  temporary += ".tmp";
  std::FILE* file = OpenForWriting(temporary);
  if (file == nullptr) throw CannotCreateFile(path, errno);
  std::error_code ignored;
  if (!WriteAndClose(file, JoinWithCrLf(lines))) {
    std::filesystem::remove(temporary, ignored);
    throw StreamWriteError();
  }
  std::error_code renamed;
  std::filesystem::rename(temporary, path, renamed);
  if (renamed) {
    std::filesystem::remove(temporary, ignored);
    throw CannotCreateFile(path, renamed);
  }
}

}  // namespace merrowin
