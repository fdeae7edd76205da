#include "program_fixture.h"

#include "acquisition/log_file.h"
#include "acquisition/log_source.h"
#include "acquisition/workspace.h"

namespace merrowin::testing {
namespace {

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
  program_.Activate();
  return window_.TakeCalls();
}

std::filesystem::path ProgramTest::LogFile() const {
  Workspace default_configuration;
  default_configuration.log_dir = DefaultLogDir();
  return LogPath(default_configuration);
}

std::string ProgramTest::Stored(Setting setting) const {
  const auto texts = store_.Texts();
  const auto found = texts.find(std::string(RowOf(setting).name));
  return found == texts.end() ? "(none)" : found->second;
}

std::string SampleLog() {
  return "210115_163115    14.074 Rx FT8     -1  0.3  851 PD1JFB OK1UU +05\r\n"
         "210115_163130    14.074 Rx FT8    -12  0.2 1042 CQ K1ABC FN42\r\n"
         "210115_163145    14.074 Rx FT8     -2  0.3  851 PD1JFB OK1UU RR73\r\n"
         "210115_163200    14.074 Rx FT8      7  0.1 1500 W1AW K1ABC -10\r\n";
}

}  // namespace merrowin::testing
