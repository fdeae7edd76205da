// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/error.h"

namespace merrowin {
namespace {

// The path goes between the quotes as it is, with nothing escaped.
std::string Quoted(const std::filesystem::path& path) {
  std::string quoted(1, '"');
  quoted += path.string();
  quoted += '"';
  return quoted;
}

}  // namespace

// The functions here build the error and return it; throwing is left to the caller. The error
// number comes by value, so a caller's errno is read before the text is put together.
Error CannotOpenFile(const std::filesystem::path& path, int system_error) {
  return Error("Cannot open file " + Quoted(path) + ". " + SystemErrorText(system_error));
}

Error CannotCreateFile(const std::filesystem::path& path, int system_error) {
  return Error("Cannot create file " + Quoted(path) + ". " + SystemErrorText(system_error));
}

Error CannotCreateFile(const std::filesystem::path& path, const std::error_code& reason) {
  // Only a system category value is a number that SystemErrorText can read. The generic category
  // that MoveFileOver gives on POSIX takes the other branch.
  return reason.category() == std::system_category()
             ? CannotCreateFile(path, reason.value())
             : Error("Cannot create file " + Quoted(path) + ". " + reason.message());
}

Error InvalidDateEncode() { return Error("Invalid argument to date encode"); }

Error ListIndexOutOfBounds(long long index) {
  return Error("List index out of bounds (" + std::to_string(index) + ")");
}

Error StreamReadError() { return Error("Stream read error"); }

Error StreamWriteError() { return Error("Stream write error"); }

Error NewFileWriteError(const std::filesystem::path& path, NewFileFate fate, int system_error) {
  // The beginning that all three outcomes share.
  const std::string file = "Stream write error. The new file " + Quoted(path);
  switch (fate) {
    case NewFileFate::kRemoved:
      return Error(file + " was removed.");
    case NewFileFate::kKept:
      return Error(file + " was kept: another program has written to it.");
    case NewFileFate::kNotRemoved:
      // Leaves the switch for the return below, the one outcome that uses system_error; the other
      // two can leave it at its default of 0.
      break;
  }
  return Error(file + " could not be removed. " + SystemErrorText(system_error));
}

}  // namespace merrowin
