// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form_fixture.h"

#include <QTest>
#include <sstream>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"

namespace merrowin::testing {
namespace {

// Returns the path it has created, so that a folder can be made inside the constructor's
// initialiser list.
std::filesystem::path MakeFolder(const std::filesystem::path& path) {
  std::filesystem::create_directories(path);
  return path;
}

// The last line gets its line feed too: a and b become "a\nb\n". No lines give an empty text.
std::string Lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\n";
  return bytes;
}

}  // namespace

// Members are initialised in the order of their declaration: root_ first, then the folders, then
// the guards that need them. Destruction runs backwards, so the directory and variables are
// restored before root_ goes.
FormTest::FormTest()
    : work_dir_(MakeFolder(root_ / "work")),
      local_app_data_(root_ / "local"),
      wsjtx_dir_(MakeFolder(local_app_data_ / "WSJT-X")),
      config_dir_(MakeFolder(root_ / "config")),
      current_dir_(work_dir_),
      local_app_data_variable_("LOCALAPPDATA", local_app_data_.string()),
      config_home_variable_("XDG_CONFIG_HOME", config_dir_.string()) {}

// A failed wait is recorded, but the window is still returned, so the caller's checks go on.
std::unique_ptr<TForm1> FormTest::StartForm() {
  auto form = std::make_unique<TForm1>();
  form->show();
  form->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
  return form;
}

void FormTest::CloseForm(TForm1& form) {
  form.Errors().CloseAll();
  EXPECT_TRUE(form.close());
}

std::filesystem::path FormTest::LogFile() {
  Workspace default_configuration;
  default_configuration.log_dir = DefaultLogDir();
  return LogPath(default_configuration);
}

// Values are written raw, without quotes or escapes.
void FormTest::WriteStore(const std::map<Setting, std::string>& values) const {
  std::string bytes = "[" + std::string(kSettingsSection) + "]\n";
  for (const auto& [setting, value] : values) {
    bytes += std::string(RowOf(setting).name) + '=' + value + '\n';
  }
  WriteStoreFile(bytes);
}

// A missing file reads as empty. Only lines under the exact section heading count; the first
// equals sign ends the name, so a=b=c gives a the value b=c. A repeated name keeps its last value.
std::map<std::string, std::string> FormTest::ReadStoreFile() const {
  std::map<std::string, std::string> values;
  std::istringstream in(std::filesystem::exists(StoreFile()) ? ReadBytes(StoreFile()) : "");
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      in_section = line == "[" + std::string(kSettingsSection) + "]";
    } else if (in_section && line.find('=') != std::string::npos) {
      values[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return values;
}

// A name with nothing after the equals sign yields an empty text, not nullopt.
std::optional<std::string> FormTest::Stored(Setting setting) const {
  const auto values = ReadStoreFile();
  const auto found = values.find(std::string(RowOf(setting).name));
  if (found == values.end()) return std::nullopt;
  return found->second;
}

void FormTest::WriteLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
  WriteBytes(path, Lines(lines));
}

void FormTest::AppendLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines) {
  AppendBytes(path, Lines(lines));
}

}  // namespace merrowin::testing
