// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// rigs.txt and the companion's calls_in_log.txt, read from files, against plain forms of their
// rules: the configurations, each one's name and folder, and the distinct known calls.

#include "acquisition/log_source.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "acquisition/known_calls.h"
#include "acquisition/workspace.h"
#include "check.h"
#include "test_support.h"
#include "text_reference.h"

namespace merrowin::fuzz {
namespace {

// rigs.txt is read a line at a time up to each LF, a CR before the LF dropped; the bytes after
// the last LF are a last line when there are any, and an empty file is one empty line.
std::vector<std::string> ReferenceRigs(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\n') {
      lines.back() += bytes[i];
      continue;
    }
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    if (i + 1 < bytes.size()) lines.emplace_back();
  }
  return lines;
}

std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// The distinct lines without regard to ASCII case, the first of equals kept, in byte order of
// their small-letter forms.
std::vector<std::string> ReferenceKnownCalls(const std::string& bytes) {
  std::vector<std::string> calls;
  std::set<std::string> seen;
  for (const std::string& line : ReferenceLines(bytes)) {
    if (seen.insert(Lower(line)).second) calls.push_back(line);
  }
  const auto unsigned_less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
  };
  std::sort(calls.begin(), calls.end(), [&](const std::string& a, const std::string& b) {
    return unsigned_less(Lower(a), Lower(b));
  });
  return calls;
}

class NamesWindow : public testing::RecordingWindow {
 public:
  void SetConfigurationNames(const std::vector<std::string>& given) override { names = given; }
  std::vector<std::string> names;
};

void CheckRigs(Workspace& workspace, const std::string& bytes) {
  testing::WriteBytes(workspace.work_dir / "rigs.txt", bytes);
  NamesWindow window;
  LoadRigs(workspace, window);
  const std::vector<std::string> rigs = ReferenceRigs(bytes);
  ExpectEqual(workspace.rigs, rigs, "configurations of rigs.txt");
  std::vector<std::string> names;
  names.reserve(rigs.size());
  for (const std::string& rig : rigs) names.push_back(ReferenceTrim(ReferencePiece(rig, ',', 1)));
  ExpectEqual(window.names, names, "configuration names");
  for (std::size_t i = 0; i < rigs.size(); ++i) {
    if (names[i] == "Default") continue;
    SelectLogDir(workspace, names[i], static_cast<int>(i));
    ExpectEqual(workspace.log_dir, ReferencePiece(rigs[i], ',', 2),
                "folder of configuration " + std::to_string(i));
  }
}

}  // namespace
}  // namespace merrowin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace merrowin;
  using namespace merrowin::fuzz;
  static const testing::TempDir root;
  static Workspace workspace = testing::MakeWorkspace(root);
  static const std::filesystem::path companion = [] {
    std::filesystem::create_directory(root / "pellandra");
    return root / "pellandra";
  }();
  FuzzedDataProvider input(data, size);
  const std::string rigs = input.ConsumeRandomLengthString(size);
  const std::string calls = input.ConsumeRemainingBytesAsString();

  CheckRigs(workspace, rigs);
  testing::WriteBytes(companion / "calls_in_log.txt", calls);
  ExpectEqual(LoadKnownCalls(workspace.work_dir, companion.string() + "/"),
              ReferenceKnownCalls(calls), "known calls");
  return 0;
}
