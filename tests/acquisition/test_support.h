#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/window_port.h"
#include "acquisition/workspace.h"

namespace merrowin::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The text of the error that `action` throws, or "(no error)".
std::string ErrorText(const std::function<void()>& action);

void WriteBytes(const std::filesystem::path& path, std::string_view bytes);
void AppendBytes(const std::filesystem::path& path, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// `count` distinct decode lines, each ended by CR LF; line i carries i in its audio field.
std::string NumberedLog(int count);
std::string NumberedLine(int index);

// Every call the window receives, in order, as "Shape1=green", "Edit4=12", "RebuildListing".
class RecordingWindow : public WindowPort {
 public:
  void SetIndicator(Colour fill) override;
  void SetLogLineCount(const std::string& text) override { calls.push_back("Edit4=" + text); }
  void SetDepth(const std::string& text) override { calls.push_back("Edit3=" + text); }
  void SetCheckCount(const std::string& text) override { calls.push_back("Edit5=" + text); }
  void SetSecond(const std::string& text) override { calls.push_back("Label6=" + text); }
  void SetConfigurationNames(const std::vector<std::string>& names) override;
  bool AutoTicked() const override { return auto_ticked; }
  void RebuildListing() override { calls.push_back("RebuildListing"); }
  void EmptyListing() override { calls.push_back("EmptyListing"); }
  void StartTimer() override { calls.push_back("StartTimer"); }

  std::vector<std::string> calls;
  bool auto_ticked = true;
};

// A workspace whose working folder and WSJT-X folder are two folders inside `root`.
Workspace MakeWorkspace(const TempDir& root);

// A child process that holds a file open until it is destroyed.
class FileHolder {
 public:
  explicit FileHolder(const std::filesystem::path& path);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

 private:
  pid_t child_ = -1;
};

// Makes a file immutable (no one may open it for writing, not even root). False where the
// file system or the process's privileges do not allow it.
bool SetImmutable(const std::filesystem::path& path, bool immutable);

}  // namespace merrowin::testing
