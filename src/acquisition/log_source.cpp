// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "acquisition/log_source.h"

#include <cstdlib>

#include "acquisition/error.h"
#include "acquisition/file_services.h"
#include "acquisition/log_file.h"
#include "acquisition/refresh_schedule.h"
#include "acquisition/reversed_copy.h"
#include "acquisition/text_file.h"
#include "acquisition/window_port.h"
#include "acquisition/workspace.h"
#include "records/decode_line.h"

namespace merrowin {
namespace {

// The digit completes the number after "0.0": '4' gives 1234, so the placeholder lines differ only
// there.
std::string Placeholder(char last_digit) {
  return std::string("220912_221230    14.074 Rx FT8    -24  0.0 123") + last_digit +
         " CQ NODATA AA00";
}

// rigs.txt is read the way a line-by-line text reader reads: CR LF or LF end a line, a line
// end at the very end adds no line, and an empty file still gives one (empty) line.
std::vector<std::string> SplitRigsLines(const std::string& bytes) {
  // For example, "a\r\n\nb\n" gives "a", "" and "b": the blank line in the middle is kept, and the
  // loop stops at the last LF because nothing follows it.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const auto end = bytes.find('\n', start);
    std::string line = bytes.substr(start, end == std::string::npos ? end : end - start);
    // Only a CR right before an LF is dropped; a last line without an LF keeps its CR.
    if (end != std::string::npos && !line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    if (end == std::string::npos || end + 1 == bytes.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

const std::vector<std::string>& PlaceholderLines() {
  static const std::vector<std::string> lines = {Placeholder('4'), Placeholder('5'),
                                                 Placeholder('6'), Placeholder('7'),
                                                 Placeholder('8'), Placeholder('9')};
  return lines;
}

std::string GetEnvVar(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A std::string must not be built from the null pointer that getenv returns for an unset name.
  // Callers cannot tell unset from set but empty.
  return value == nullptr ? std::string() : std::string(value);
}

std::string DefaultLogDir() {
  const std::string local_app_data = GetEnvVar("LOCALAPPDATA");
  // Asked on every platform, so a LOCALAPPDATA that is set wins over the HOME and XDG folders
  // below.
  if (!local_app_data.empty()) return local_app_data + kPathSeparator + "WSJT-X" + kPathSeparator;
#if defined(_WIN32)
  return "\\WSJT-X\\";
#elif defined(__APPLE__)
  return GetEnvVar("HOME") + "/Library/Application Support/WSJT-X/";
#else
  // Where WSJT-X keeps its data on Linux (Qt's per-user application data folder).
  std::string data_home = GetEnvVar("XDG_DATA_HOME");
  // The XDG rules have a relative path ignored, so it is treated like an unset one.
  if (data_home.empty() || data_home.front() != '/')
    data_home = GetEnvVar("HOME") + "/.local/share";
  return data_home + "/WSJT-X/";
#endif
}

void LoadRigs(Workspace& workspace, WindowPort& window) {
  const auto rigs_path = workspace.work_dir / "rigs.txt";
  std::vector<std::string> rigs{"Default"};
  if (FileExists(rigs_path)) {
    rigs = SplitRigsLines(LoadFileBytes(rigs_path));
  }
  workspace.rigs = std::move(rigs);
  std::vector<std::string> names;
  names.reserve(workspace.rigs.size());
  // One name per entry, in the order of rigs and even for an empty line, so that an index into the
  // window's list is also an index into rigs in SelectLogDir.
  for (const auto& line : workspace.rigs) names.push_back(Trim(GetField(line, ',', 1)));
  window.SetConfigurationNames(names);
}

void SelectLogDir(Workspace& workspace, std::string_view combo_text, int selected_index) {
  workspace.log_file_name = "all.txt";
  // Tested before the index, so "Default" works even with nothing selected (-1).
  if (combo_text == "Default") {
    workspace.log_dir = DefaultLogDir();
    return;
  }
  if (selected_index < 0 || static_cast<std::size_t>(selected_index) >= workspace.rigs.size()) {
    throw ListIndexOutOfBounds(selected_index);
  }
  workspace.log_dir = GetField(workspace.rigs[static_cast<std::size_t>(selected_index)], ',', 2);
}

void SeedMissingFiles(const Workspace& workspace,
                      const std::function<void(const std::filesystem::path&)>& before_creating) {
  const auto seed = [&before_creating](const std::filesystem::path& path) {
    if (FileExists(path)) return;
    if (before_creating) before_creating(path);
    SaveNewTextFile(path, PlaceholderLines());
  };
  // LogPath puts a separator after log_dir, so an empty one would lead to the root folder. Where
  // only a yearly or monthly log exists, LogPath returns that one and no undivided log is created.
  seed(workspace.RevAllPath());
  seed(workspace.AllTxtPath());
  if (!workspace.log_dir.empty()) seed(LogPath(workspace));
}

void SwitchConfiguration(Workspace& workspace, WindowPort& window, std::string_view combo_text,
                         int selected_index) {
  // The order matters: the copy finds its log through the log_dir set here. An index error leaves
  // before the trail, the copy or the Listing is touched.
  SelectLogDir(workspace, combo_text, selected_index);
  // Without a valid trail AppendNewBytes declines, so the newly chosen log is copied whole rather
  // than added to the former one's all.txt.
  workspace.copy_trail = CopyTrail{};
  MakeReversedCopy(workspace, window);
  ReloadAndRebuild(workspace, window);
}

}  // namespace merrowin
