// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The reversed copy of a log, then of the log with more bytes appended (the copy brought up to
// date by appending), then of a new log in its place, against the slice the plain rules give.

#include "acquisition/reversed_copy.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "acquisition/log_file.h"
#include "acquisition/workspace.h"
#include "check.h"
#include "test_support.h"
#include "text_reference.h"

namespace merrowin::fuzz {
namespace {

using testing::ReadBytes;

int ReferenceDepth(std::size_t count) {
  if (count <= 1) return 0;
  if (count <= 100) return 100;
  if (count <= 200) return 50;
  if (count <= 500) return 25;
  if (count <= 2000) return 15;
  if (count <= 99001) return 5;
  return 0;
}

// revall.txt as it must stand after a copy of `log`: the newest lines first, each ended by CR LF.
std::string ReferenceRevAll(const std::string& log) {
  const std::vector<std::string> lines = ReferenceLines(log);
  if (lines.empty()) return {};
  const std::size_t newest = lines.size() - 1;
  const std::size_t older = newest * static_cast<std::size_t>(ReferenceDepth(lines.size())) / 100;
  std::string revall;
  for (std::size_t i = 0; i <= older; ++i) revall += lines[newest - i] + "\r\n";
  return revall;
}

void CheckCopy(Workspace& workspace, const std::string& log, const char* what) {
  testing::RecordingWindow window;
  MakeReversedCopy(workspace, window);
  ExpectEqual(ReadBytes(workspace.AllTxtPath()), log, std::string("all.txt after ") + what);
  ExpectEqual(ReadBytes(workspace.RevAllPath()), ReferenceRevAll(log),
              std::string("revall.txt after ") + what);
  const std::string count = "Edit4=" + std::to_string(ReferenceLines(log).size());
  bool counted = false;
  for (const std::string& call : window.calls) counted = counted || call == count;
  if (!counted) Fail(std::string("line count after ") + what, Shown(window.calls), count);
}

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  static const testing::TempDir root;
  static Workspace workspace = testing::MakeWorkspace(root);
  FuzzedDataProvider input(data, size);
  const bool replace = input.ConsumeBool();
  const std::string first = input.ConsumeRandomLengthString(size);
  const std::string appended = input.ConsumeRandomLengthString(size);
  const std::string replacement = input.ConsumeRemainingBytesAsString();

  const std::filesystem::path log = LogPath(workspace);
  workspace.copy_trail = CopyTrail{};
  std::filesystem::remove(log);
  testing::WriteBytes(log, first);
  CheckCopy(workspace, first, "the first copy");
  testing::AppendBytes(log, appended);
  CheckCopy(workspace, first + appended, "an append");
  if (replace) {
    std::filesystem::remove(log);
    testing::WriteBytes(log, replacement);
    CheckCopy(workspace, replacement, "a new log");
  }
  return 0;
}
