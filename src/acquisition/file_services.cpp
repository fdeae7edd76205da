// The file services that are the same on every platform.

#include "acquisition/file_services.h"

#include <optional>

namespace merrowin {

FileTime ToFileTime(std::int64_t local_seconds) {
  return FileTime{local_seconds - (local_seconds % 2 + 2) % 2};
}

std::optional<FileIdentity> GetFileIdentity(const std::filesystem::path& path) noexcept {
  const auto stamp = GetFileStamp(path);
  if (!stamp) return std::nullopt;
  return stamp->identity;
}

}  // namespace merrowin
