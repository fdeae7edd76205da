// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "acquisition/window_port.h"
#include "acquisition/workspace.h"
#include "records/listing.h"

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
// Overwrites bytes inside the file at `offset`, leaving the rest and the size alone.
void WriteBytesAt(const std::filesystem::path& path, std::uint64_t offset, std::string_view bytes);
std::string ReadBytes(const std::filesystem::path& path);

// Sets the last-modification time of a file or folder to `utc` (seconds since 1970).
void SetModifiedTime(const std::filesystem::path& path, std::time_t utc);

// The local time the platform's file services give a file modified at `utc`, counted in
// seconds as if it were UTC.
std::int64_t FileLocalSeconds(std::time_t utc);

// Sets an environment variable of this process (visible to std::getenv), or removes it.
void SetEnvVar(const char* name, const std::string& value);
void UnsetEnvVar(const char* name);

// Makes `path` the current directory for the life of the object.
class ScopedCurrentPath {
 public:
  explicit ScopedCurrentPath(const std::filesystem::path& path);
  ~ScopedCurrentPath();
  ScopedCurrentPath(const ScopedCurrentPath&) = delete;
  ScopedCurrentPath& operator=(const ScopedCurrentPath&) = delete;

 private:
  std::filesystem::path previous_;
};

// Sets an environment variable, or removes it when given no value, for the life of the object.
class ScopedEnvVar {
 public:
  ScopedEnvVar(const char* name, const std::optional<std::string>& value);
  ~ScopedEnvVar();
  ScopedEnvVar(const ScopedEnvVar&) = delete;
  ScopedEnvVar& operator=(const ScopedEnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// The reasons the system gives, in its own words as the error texts end in them: a file to be
// opened or created where a folder is, a file to take the place of a folder, a missing file, a
// file in a missing folder.
std::string FolderInTheWay();
std::string FolderReplaced();
std::string NoSuchFile();
std::string NoSuchFolder();

// The Match column (column 0) of every row of the Listing below the header row.
std::vector<std::string> MatchColumn(const Listing& listing);

// Four decode lines in the layout WSJT-X writes: two of PD1JFB and OK1UU, a CQ of K1ABC, and
// W1AW calling K1ABC.
std::vector<std::string> SampleDecodes();

// The snapshot file of a Listing of the six placeholder lines that seed a missing log, newest
// first, as the snapshot button writes it: every row ended by a comma and CR LF.
std::string PlaceholderSnapshot();

// `count` distinct decode lines, each ended by CR LF; line i carries i in its audio field.
std::string NumberedLog(int count);
std::string NumberedLine(int index);

// Every call the window receives, in order, as "Shape1=green", "Edit4=12", "Label6=07",
// "RebuildListing": the indicator by the colour a window shows, numbers as the window writes them.
class RecordingWindow : public WindowPort {
 public:
  void SetActivity(Activity activity) override;
  void SetLogLineCount(std::uint64_t count) override;
  void SetDepth(int percent) override;
  void SetCheckCount(std::uint64_t count) override;
  void SetSecond(int second) override;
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

#ifdef _WIN32
// Another process, started from merrowin_file_user with `arguments`; its output read line by
// line. Destroying it closes its input and waits for it to end.
class FileUserProcess {
 public:
  explicit FileUserProcess(const std::wstring& arguments);
  ~FileUserProcess();
  FileUserProcess(const FileUserProcess&) = delete;
  FileUserProcess& operator=(const FileUserProcess&) = delete;

  // The next line it wrote, without its line end; empty once it has ended.
  std::string ReadLine();
  bool Running() const;

 private:
  std::intptr_t process_ = 0, input_ = 0, output_ = 0;
};
#endif

// Holds a file open for reading, as another program would, until it is destroyed: a child
// process (on Windows one that shares only reading, so that the lock test sees it wherever
// Windows cannot list who has a file open).
class FileHolder {
 public:
  explicit FileHolder(const std::filesystem::path& path);
  ~FileHolder();
  FileHolder(const FileHolder&) = delete;
  FileHolder& operator=(const FileHolder&) = delete;

 private:
#ifdef _WIN32
  std::unique_ptr<FileUserProcess> holder_;
#else
  std::intptr_t holder_ = -1;  // the child's process id
#endif
};

#ifndef _WIN32
// Runs `body` in a forked child process and gives back the text it returns, or how the child
// ended without returning one ("killed by signal 29 (I/O possible)").
std::string InChildProcess(const std::function<std::string()>& body);

// As InChildProcess, with the child's files limited to `max_bytes`: a write beyond fails as it
// does on a full disk.
std::string WithFileSizeLimit(std::uint64_t max_bytes, const std::function<std::string()>& body);
#endif

// Makes a file that no one may open for writing, not even root: immutable on Linux, read-only on
// Windows. False where the file system or the process's privileges do not allow it.
bool SetWriteProtected(const std::filesystem::path& path, bool write_protected);
// Why SetWriteProtected gives false on this platform, for a skipped test.
extern const char kNoWriteProtection[];
// The reason the system gives when a write-protected file is to be replaced.
std::string WriteProtectedReason();

}  // namespace merrowin::testing
