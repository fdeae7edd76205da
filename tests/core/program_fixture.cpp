// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_fixture.h"

#include <chrono>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"

namespace merrowin::testing {
namespace {

// Sets up a program on temporary folders of its own and drives it through start-up and timer
// slots. The folders are made before the working directory and LOCALAPPDATA are pointed at them,
// and the program is constructed after both, so its relative paths and its default log folder lie
// in the temporary tree. Start-up first clears the window's recorded calls, so its result holds
// that sequence alone.
std::filesystem::path MakeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directories(path);
  return path;
}

}  // namespace

ProgramTest::ProgramTest()
    : work_dir_(MakeFolder(root_ / "work")),
      wsjtx_dir_(MakeFolder(root_ / "local" / "WSJT-X")),
      current_dir_(work_dir_),
      local_app_data_("LOCALAPPDATA", (root_ / "local").string()) {
  window_.program = &program_;
}

std::vector<std::string> ProgramTest::StartUp() {
  window_.calls.clear();
  program_.WindowFramed();
  program_.WindowShown();
  return window_.TakeCalls();
}

std::filesystem::path ProgramTest::LogFile() const {
  Workspace default_configuration;
  default_configuration.log_dir = DefaultLogDir();
  return LogPath(default_configuration);
}

void ProgramTest::Refresh() {
  program_.TickAt(3);
  // Setting the time throws if the copy slot left no revall.txt. The offset grows, 10 s on the
  // first call and 20 s on the second, so quick calls still get later stamps.
  std::filesystem::last_write_time(
      work_dir_ / "revall.txt",
      std::filesystem::file_time_type::clock::now() + std::chrono::seconds(10 * ++refreshes_));
  program_.TickAt(4);
}

std::string ProgramTest::Stored(Setting setting) const {
  const auto texts = store_.Texts();
  // The lookup heeds case: a text kept as "qelvaneleft" gives "(none)" for kLeft.
  const auto found = texts.find(std::string(RowOf(setting).name));
  return found == texts.end() ? "(none)" : found->second;
}

std::string SampleLog() {
  std::string log;
  for (const std::string& line : SampleDecodes()) log += line + "\r\n";
  return log;
}

}  // namespace merrowin::testing
