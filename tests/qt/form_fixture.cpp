#include "form_fixture.h"

#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"
#include "qt/error_report.h"

namespace merrowin::testing {

void FormTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "merrowin-app-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  root_ = pattern;
  work_dir_ = root_ / "work";
  local_app_data_ = root_ / "local";
  wsjtx_dir_ = local_app_data_ / "WSJT-X";
  config_dir_ = root_ / "config";
  std::filesystem::create_directories(work_dir_);
  std::filesystem::create_directories(wsjtx_dir_);
  std::filesystem::create_directories(config_dir_);
  previous_dir_ = std::filesystem::current_path();
  std::filesystem::current_path(work_dir_);
  setenv("LOCALAPPDATA", local_app_data_.c_str(), 1);
  setenv("XDG_CONFIG_HOME", config_dir_.c_str(), 1);
}

void FormTest::TearDown() {
  std::filesystem::current_path(previous_dir_);
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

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

void FormTest::WriteStore(const std::map<std::string, std::string>& values) const {
  std::ofstream out(StoreFile(), std::ios::binary | std::ios::trunc);
  out << "[TARVEK]\n";
  for (const auto& [name, value] : values) out << name << '=' << value << '\n';
}

std::map<std::string, std::string> FormTest::ReadStoreFile() const {
  std::map<std::string, std::string> values;
  std::ifstream in(StoreFile(), std::ios::binary);
  std::string line;
  bool in_section = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      in_section = line == "[TARVEK]";
    } else if (in_section && line.find('=') != std::string::npos) {
      values[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
    }
  }
  return values;
}

void FormTest::WriteLines(const std::filesystem::path& path,
                          const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const auto& line : lines) out << line << "\n";
}

void FormTest::AppendLines(const std::filesystem::path& path,
                           const std::vector<std::string>& lines) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  for (const auto& line : lines) out << line << "\n";
}

std::string FormTest::ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> SampleDecodes() {
  return {
      "210115_163115    14.074 Rx FT8     -1  0.3  851 PD1JFB OK1UU +05",
      "210115_163130    14.074 Rx FT8    -12  0.2 1042 CQ K1ABC FN42",
      "210115_163145    14.074 Rx FT8     -2  0.3  851 PD1JFB OK1UU RR73",
      "210115_163200    14.074 Rx FT8      7  0.1 1500 W1AW K1ABC -10",
  };
}

}  // namespace merrowin::testing
