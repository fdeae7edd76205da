#include "acquisition/error.h"

#include <cstring>

namespace merrowin {
namespace {

std::string Quoted(const std::filesystem::path& path) {
  std::string quoted(1, '"');
  quoted += path.string();
  quoted += '"';
  return quoted;
}

}  // namespace

Error CannotOpenFile(const std::filesystem::path& path, int error_number) {
  return Error("Cannot open file " + Quoted(path) + ". " + std::strerror(error_number));
}

Error CannotCreateFile(const std::filesystem::path& path, int error_number) {
  return Error("Cannot create file " + Quoted(path) + ". " + std::strerror(error_number));
}

Error CannotCreateFile(const std::filesystem::path& path, const std::error_code& reason) {
  return Error("Cannot create file " + Quoted(path) + ". " + reason.message());
}

Error InvalidDateEncode() { return Error("Invalid argument to date encode"); }

Error ListIndexOutOfBounds(long long index) {
  return Error("List index out of bounds (" + std::to_string(index) + ")");
}

Error StreamReadError() { return Error("Stream read error"); }

Error StreamWriteError() { return Error("Stream write error"); }

}  // namespace merrowin
