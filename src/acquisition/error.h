#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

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
// Invalid argument to date encode
Error InvalidDateEncode();
// List index out of bounds (INDEX)
Error ListIndexOutOfBounds(long long index);
// Stream write error
Error StreamWriteError();

}  // namespace merrowin
