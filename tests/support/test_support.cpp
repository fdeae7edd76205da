// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#include "acquisition/error.h"

namespace merrowin::testing {

// Gives tests fresh folders, byte-exact file access, temporary changes of the current folder and
// the environment, sample logs and a window that records its calls. The scoped types make their
// change in the constructor and undo it in the destructor, so nested ones unwind in reverse order.
// The file helpers report failure with std::runtime_error. RecordingWindow appends one
// "name=value" text per call, so a test can compare both the values and their order.
TempDir::TempDir() {
  // Seeded once per process, so later folders draw further numbers from the same sequence. The
  // clock makes seeds differ even where random_device repeats itself.
  static std::mt19937_64 random(std::random_device{}() ^
                                std::chrono::steady_clock::now().time_since_epoch().count());
  // Making the folder is what claims the name, so two processes never share one.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // 14 characters of prefix, 16 hex digits and the terminator make 31.
    char name[32];
    std::snprintf(name, sizeof name, "merrowin-test-%016llx",
                  static_cast<unsigned long long>(random()));
    auto candidate = std::filesystem::temp_directory_path() / name;
    // False means the folder already exists, and the next attempt draws another name.
    if (std::filesystem::create_directory(candidate)) {
      path_ = std::move(candidate);
      return;
    }
  }
  throw std::runtime_error("no fresh temporary folder");
}

TempDir::~TempDir() {
  // The overloads taking an error_code do not throw for file system errors; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  // Write-protected files left by a failed test would stop the removal.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_regular_file(ignored)) SetWriteProtected(it->path(), false);
  }
  std::filesystem::remove_all(path_, ignored);
}

// Catches Error alone, so an exception of another type passes through and fails the test.
std::string ErrorText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // The stream keeps its error state, so this one check also catches a failed open or write.
  if (!file.flush()) throw std::runtime_error("cannot write " + path.string());
}

void AppendBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot append to " + path.string());
}

void WriteBytesAt(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes) {
  // Opening for input and output needs an existing file and keeps its content; output alone would
  // empty it.
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(static_cast<std::streamoff>(offset));
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file.flush()) throw std::runtime_error("cannot write into " + path.string());
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

ScopedCurrentPath::ScopedCurrentPath(const std::filesystem::path& path)
    : previous_(std::filesystem::current_path()) {
  std::filesystem::current_path(path);
}

// Declare it after the TempDir it points into: it is then destroyed first, and Windows does not
// remove a folder that is a process's current one.
ScopedCurrentPath::~ScopedCurrentPath() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

ScopedEnvVar::ScopedEnvVar(const char* name, const std::optional<std::string>& value)
    : name_(name) {
  // Copied at once, because changing the environment may invalidate the pointer. old_ stays empty
  // for a variable that was not set, which tells the destructor to unset it, unlike one set to an
  // empty text.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    SetEnvVar(name, *value);
  } else {
    UnsetEnvVar(name);
  }
}

ScopedEnvVar::~ScopedEnvVar() {
  if (old_) {
    SetEnvVar(name_, *old_);
  } else {
    UnsetEnvVar(name_);
  }
}

std::vector<std::string> MatchColumn(const Listing& listing) {
  std::vector<std::string> column;
  for (int row = 1; row < listing.RowCount(); ++row) column.push_back(listing.Cell(0, row));
  return column;
}

std::vector<std::string> SampleDecodes() {
  return {
      "210115_163115    14.074 Rx FT8     -1  0.3  851 PD1JFB OK1UU +05",
      "210115_163130    14.074 Rx FT8    -12  0.2 1042 CQ K1ABC FN42",
      "210115_163145    14.074 Rx FT8     -2  0.3  851 PD1JFB OK1UU RR73",
      "210115_163200    14.074 Rx FT8      7  0.1 1500 W1AW K1ABC -10",
  };
}

std::string PlaceholderSnapshot() {
  std::string snapshot =
      "Match,Date_Time,Freq,TRx,Mode,Rcvd,DT,AudFreq,Call 1,Call 2,Grid/Rpt,\r\n";
  // Six rows, counting down from 1239 to 1234.
  for (int audio = 1239; audio >= 1234; --audio) {
    snapshot +=
        "*,220912_221230,14.074,Rx,FT8,-24,0.0," + std::to_string(audio) + ",CQ,NODATA,AA00,\r\n";
  }
  return snapshot;
}

std::string NumberedLine(int index) {
  // The fixed text takes 55 characters and the index appears twice, so ten digits give 75 and the
  // buffer is not cut short.
  char line[96];
  std::snprintf(line, sizeof line, "240503_200330    14.080 Rx FT4    -14  0.3 %d CQ K%dAB FN42",
                index, index);
  return line;
}

std::string NumberedLog(int count) {
  std::string log;
  // An estimate only: with CR LF a three-digit index makes 63 bytes, a four-digit one 65, and the
  // string grows if needed.
  log.reserve(static_cast<std::size_t>(count) * 64);
  for (int i = 0; i < count; ++i) (log += NumberedLine(i)) += "\r\n";
  return log;
}

void RecordingWindow::SetActivity(Activity activity) {
  switch (activity) {
    case Activity::kCopying:
      calls.emplace_back("Shape1=green");
      break;
    case Activity::kReading:
      calls.emplace_back("Shape1=yellow");
      break;
    case Activity::kIdle:
      calls.emplace_back("Shape1=white");
      break;
  }
}

void RecordingWindow::SetLogLineCount(std::uint64_t count) {
  calls.push_back("Edit4=" + std::to_string(count));
}

void RecordingWindow::SetDepth(int percent) { calls.push_back("Edit3=" + std::to_string(percent)); }

void RecordingWindow::SetCheckCount(std::uint64_t count) {
  calls.push_back("Edit5=" + std::to_string(count));
}

void RecordingWindow::SetSecond(int second) {
  char text[16];
  // Padded to two digits: 5 is recorded as "Label6=05".
  std::snprintf(text, sizeof text, "Label6=%02d", second);
  calls.emplace_back(text);
}

void RecordingWindow::SetConfigurationNames(const std::vector<std::string>& names) {
  std::string joined;
  // The brackets keep names apart even when they contain spaces or commas; no names give
  // "ComboBox1=".
  for (const auto& name : names) joined += "[" + name + "]";
  calls.push_back("ComboBox1=" + joined);
}

// The result holds only paths, so root must outlive its use: the folders go when root is
// destroyed. A second call on the same root gives the same two folders.
Workspace MakeWorkspace(const TempDir& root) {
  Workspace workspace;
  workspace.work_dir = root / "work";
  std::filesystem::create_directory(workspace.work_dir);
  std::filesystem::create_directory(root / "wsjtx");
  workspace.log_dir = (root / "wsjtx").string();
  return workspace;
}

}  // namespace merrowin::testing
