// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The file services that are the same on every platform.

#include "acquisition/file_services.h"

#include <optional>
#include <system_error>

#include "acquisition/error.h"

namespace merrowin {

FileTime ToFileTime(std::int64_t local_seconds) {
  return FileTime{local_seconds - (local_seconds % 2 + 2) % 2};
}

std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path& path) noexcept {
  const auto stamp = GetFileStamp(path);
  if (!stamp) return std::nullopt;
  return stamp->identity;
}

void ReplaceFile(const std::filesystem::path& path, const std::function<void(OutputFile&)>& write) {
  auto temporary = path;
  temporary += ".tmp";
  std::error_code ignored;
  {
    // What stands at the temporary name when it cannot be made is not this program's to remove.
    std::optional<OutputFile> file(std::in_place, temporary, path);
    try {
      write(*file);
      file->Close();
    } catch (...) {
      file.reset();  // Windows removes no file that is still open
      std::filesystem::remove(temporary, ignored);
      throw;
    }
  }
  if (const std::error_code renamed = MoveFileOver(temporary, path)) {
    std::filesystem::remove(temporary, ignored);
    throw CannotCreateFile(path, renamed);
  }
}

void CopyFileOverwrite(const std::filesystem::path& from,
                       const std::filesystem::path& to) noexcept {
  try {
    ReplaceFile(to, [&](OutputFile& copy) { copy.WriteContentOf(from); });
  } catch (...) {
    // The previous copy stays, and it is what the caller goes on with.
  }
}

}  // namespace merrowin
