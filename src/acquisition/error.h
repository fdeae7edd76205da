// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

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

// The system's own words for one of its error numbers (errno on POSIX, GetLastError() on
// Windows): strerror's text on POSIX, FormatMessage's on Windows without its line break
// ("Access is denied."). Defined with the platform's file services.
std::string SystemErrorText(int system_error);

// Cannot open file "PATH". REASON, REASON being SystemErrorText(system_error)
Error CannotOpenFile(const std::filesystem::path& path, int system_error);
// Cannot create file "PATH". REASON
Error CannotCreateFile(const std::filesystem::path& path, int system_error);
// A reason of the system's category reads as SystemErrorText, any other as its own message.
Error CannotCreateFile(const std::filesystem::path& path, const std::error_code& reason);
// Invalid argument to date encode
Error InvalidDateEncode();
// List index out of bounds (INDEX)
Error ListIndexOutOfBounds(long long index);
// Stream read error
Error StreamReadError();
// Stream write error
Error StreamWriteError();

// What became of a file that a write which failed had just created.
enum class NewFileFate {
  kRemoved,     // it held nothing but what was written to it
  kKept,        // another program has written to it, or put another file in its place
  kNotRemoved,  // it was to be removed, and the system refused
};
// Stream write error. The new file "PATH" was removed.
// Stream write error. The new file "PATH" was kept: another program has written to it.
// Stream write error. The new file "PATH" could not be removed. REASON
Error NewFileWriteError(const std::filesystem::path& path, NewFileFate fate, int system_error = 0);

}  // namespace merrowin
