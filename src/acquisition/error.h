#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace merrowin {

// Every failure the operator can meet; what() is the exact text the error report shows.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Cannot open file "PATH". REASON
Error CannotOpenFile(const std::filesystem::path& path, int error_number);
// Cannot create file "PATH". REASON
Error CannotCreateFile(const std::filesystem::path& path, int error_number);
Error CannotCreateFile(const std::filesystem::path& path, const std::error_code& reason);
// Invalid argument to date encode
Error InvalidDateEncode();
// List index out of bounds (INDEX)
Error ListIndexOutOfBounds(long long index);
// Stream read error
Error StreamReadError();
// Stream write error
Error StreamWriteError();

}  // namespace merrowin
