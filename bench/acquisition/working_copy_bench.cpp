// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// Times MakeReversedCopy on logs of 10 MB, 100 MB and 1 GB built from the real decode logs,
// beside a plain cp of the log over an existing copy and the same work done by the system's
// tools (cp, wc -l, tail | tac), and the steady
// state of a 1 MB and a 1 GB log that grow by one FT8 cycle of decodes between runs.
//
//   merrowin_bench_acquisition [SIZE_MB...]     (full copies; default: 10 100 1000)

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "acquisition/reversed_copy.h"
#include "acquisition/window_port.h"
#include "acquisition/workspace.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRepeats = 5;
constexpr int kCycleLines = 40;  // about one FT8 cycle of decodes on a busy band

class QuietWindow : public merrowin::WindowPort {
 public:
  void SetActivity(merrowin::Activity) override {}
  void SetLogLineCount(std::uint64_t lines) override { count = std::to_string(lines); }
  void SetDepth(int) override {}
  void SetCheckCount(std::uint64_t lines) override { written = std::to_string(lines); }
  void SetSecond(int) override {}
  void SetConfigurationNames(const std::vector<std::string>&) override {}
  bool AutoTicked() const override { return false; }
  void RebuildListing() override {}
  void EmptyListing() override {}
  void StartTimer() override {}
  std::string count, written;
};

std::vector<std::string> FixtureLines() {
  std::vector<std::string> lines;
  for (const char* name : {"all-ft8-2021-2022.txt", "all-ft4-2024.txt"}) {
    std::ifstream file(fs::path(MERROWIN_FIXTURES_DIR) / name, std::ios::binary);
    if (!file) throw std::runtime_error(std::string("missing fixture ") + name);
    for (std::string line; std::getline(file, line);) lines.push_back(line + "\n");
  }
  return lines;
}

// Appends fixture lines, in order and over again, until the file holds `bytes` bytes.
void GrowLog(const fs::path& path, std::uint64_t bytes, const std::vector<std::string>& lines,
             std::size_t& next) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  std::uint64_t size = fs::exists(path) ? fs::file_size(path) : 0;
  std::string block;
  while (size < bytes) {
    block.clear();
    while (block.size() < (1u << 20) && size + block.size() < bytes) {
      block += lines[next];
      next = (next + 1) % lines.size();
    }
    file.write(block.data(), static_cast<std::streamsize>(block.size()));
    size += block.size();
  }
}

void AppendLines(const fs::path& path, int count, const std::vector<std::string>& lines,
                 std::size_t& next) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  for (int i = 0; i < count; ++i) {
    file << lines[next];
    next = (next + 1) % lines.size();
  }
}

struct Sample {
  double seconds = 0;
  long peak_kib = 0;
};

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs `command` with `arguments` in a child process; its wall time and peak resident memory.
Sample RunChild(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  std::fflush(stdout);
  // Each run starts with nothing left to write back from the runs before it: otherwise the
  // kernel makes whichever run comes next pay for the last one's gigabyte.
  ::sync();
  const auto start = Clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    std::freopen("/dev/null", "w", stdout);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("child failed: " + arguments.back());
  }
  return {seconds, usage.ru_maxrss};
}

merrowin::Workspace MakeWorkspace(const fs::path& root) {
  merrowin::Workspace workspace;
  workspace.work_dir = root / "work";
  workspace.log_dir = (root / "wsjtx").string();
  return workspace;
}

// Child mode: one full MakeReversedCopy, as the program's first run makes it. Prints the line
// count, the lines written and the seconds the call took.
int CopyOnce(const fs::path& root) {
  auto workspace = MakeWorkspace(root);
  QuietWindow window;
  const auto start = Clock::now();
  merrowin::MakeReversedCopy(workspace, window);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("%s %s %.9f\n", window.count.c_str(), window.written.c_str(), seconds);
  return workspace.copy_done ? 0 : 1;
}

// Child mode: a first, full run, then runs that each follow one cycle of decodes, as the
// refresh schedule makes them. Prints the seconds of each steady run.
int SteadyRuns(const fs::path& root, int runs) {
  const auto lines = FixtureLines();
  std::size_t next = 0;
  auto workspace = MakeWorkspace(root);
  QuietWindow window;
  merrowin::MakeReversedCopy(workspace, window);
  for (int i = 0; i < runs; ++i) {
    AppendLines(root / "wsjtx" / "ALL.TXT", kCycleLines, lines, next);
    const auto start = Clock::now();
    merrowin::MakeReversedCopy(workspace, window);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!workspace.copy_trail.appended) return 1;
    std::printf("%.9f\n", seconds);
  }
  return 0;
}

std::string Shell(const std::string& command) {
  std::fflush(stdout);
  std::string output;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    ::pclose(pipe);
  }
  return output;
}

void BenchSize(const std::string& self, const fs::path& root, std::uint64_t megabytes,
               const std::vector<std::string>& lines) {
  fs::create_directories(root / "work");
  fs::create_directories(root / "wsjtx");
  fs::create_directories(root / "tools");
  const fs::path log = root / "wsjtx" / "ALL.TXT";
  std::size_t next = 0;
  GrowLog(log, megabytes << 20, lines, next);

  const std::string counts = Shell("'" + self + "' --copy-once '" + root.string() + "'");
  std::istringstream fields(counts);
  std::string count;
  long slice = 0;
  fields >> count >> slice;
  std::vector<double> ours, plain_cp, tools;
  long ours_peak = 0;
  const fs::path tool_copy = root / "tools/all.txt";
  const std::string script = "cp '" + log.string() + "' '" + tool_copy.string() + "' && wc -l '" +
                             tool_copy.string() + "' >/dev/null && tail -n " +
                             std::to_string(slice) + " '" + tool_copy.string() + "' | tac > '" +
                             (root / "tools/revall.txt").string() + "'";
  // cp over an existing copy, as MakeReversedCopy replaces an existing all.txt.
  RunChild({"/bin/cp", log.string(), tool_copy.string()});
  for (int i = 0; i < kRepeats; ++i) {
    const Sample run = RunChild({self, "--copy-once", root.string()});
    ours.push_back(run.seconds);
    ours_peak = std::max(ours_peak, run.peak_kib);
    plain_cp.push_back(RunChild({"/bin/cp", log.string(), tool_copy.string()}).seconds);
    tools.push_back(RunChild({"/bin/sh", "-c", script}).seconds);
  }
  std::printf("| %5llu MB | %s lines | %9.3f s | %9.3f s | %9.3f s | %6.2f | %6.2f | %7.1f MB |\n",
              static_cast<unsigned long long>(megabytes),
              counts.substr(0, counts.find(' ')).c_str(), Median(ours), Median(plain_cp),
              Median(tools), Median(ours) / Median(plain_cp), Median(tools) / Median(ours),
              ours_peak / 1024.0);
  std::fflush(stdout);
  fs::remove_all(root);
}

void BenchSteady(const std::string& self, const fs::path& root, std::uint64_t kilobytes,
                 const std::vector<std::string>& lines) {
  fs::create_directories(root / "work");
  fs::create_directories(root / "wsjtx");
  const fs::path log = root / "wsjtx" / "ALL.TXT";
  std::size_t next = 0;
  GrowLog(log, kilobytes << 10, lines, next);

  std::vector<double> full, cp;
  for (int i = 0; i < kRepeats; ++i) {
    // The call's own time, like the steady runs below: a process start would swamp 1 MB.
    std::istringstream copy(Shell("'" + self + "' --copy-once '" + root.string() + "'"));
    std::string count, written;
    double seconds = 0;
    copy >> count >> written >> seconds;
    full.push_back(seconds);
    cp.push_back(RunChild({"/bin/cp", log.string(), (root / "cp-copy").string()}).seconds);
  }
  constexpr int kSteadyRuns = 15;
  std::vector<double> steady;
  const std::string output =
      Shell("'" + self + "' --steady '" + root.string() + "' " + std::to_string(kSteadyRuns));
  std::istringstream in(output);
  for (double seconds; in >> seconds;) steady.push_back(seconds);
  if (steady.size() != kSteadyRuns) throw std::runtime_error("steady runs failed");
  const double steady_median = Median(steady);
  std::printf("| %s | %9.6f s | %9.3f s | %9.3f s | %8.0fx |\n",
              kilobytes >= 1024 * 1024 ? "1 GB" : (std::to_string(kilobytes >> 10) + " MB").c_str(),
              steady_median, Median(full), Median(cp), Median(full) / steady_median);
  std::fflush(stdout);
  fs::remove_all(root);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const std::string self = fs::canonical("/proc/self/exe").string();
    if (argc == 3 && std::string(argv[1]) == "--copy-once") return CopyOnce(argv[2]);
    if (argc == 4 && std::string(argv[1]) == "--steady")
      return SteadyRuns(argv[2], std::atoi(argv[3]));
    std::vector<std::uint64_t> sizes;
    for (int i = 1; i < argc; ++i) {
      // scripts/bench hands every program the same arguments: Google Benchmark's are not ours.
      if (std::string(argv[i]).starts_with("--benchmark")) continue;
      sizes.push_back(std::stoull(argv[i]));
    }
    if (sizes.empty()) sizes = {10, 100, 1000};

    std::string pattern = "/tmp/merrowin-bench-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    const fs::path base = pattern;
    const auto lines = FixtureLines();
    std::printf("Full reversed copy, median of %d runs (page cache warm):\n\n", kRepeats);
    std::printf(
        "| log | lines | MakeReversedCopy | cp | cp + wc -l + tail|tac | ours / cp | tools / "
        "ours | peak memory |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (const auto megabytes : sizes) {
      BenchSize(self, base / ("full-" + std::to_string(megabytes)), megabytes, lines);
    }
    std::printf(
        "\nSteady state: the log grows by %d lines between runs; median of 15 runs, against a "
        "full copy (both timed inside the process) and cp of the log (median of %d):\n\n",
        kCycleLines, kRepeats);
    std::printf("| log | steady run | full copy | cp of the log | full / steady |\n");
    std::printf("|---|---|---|---|---|\n");
    for (const std::uint64_t kilobytes : {std::uint64_t{1} << 10, std::uint64_t{1} << 20}) {
      BenchSteady(self, base / ("steady-" + std::to_string(kilobytes)), kilobytes, lines);
    }
    fs::remove_all(base);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  return 0;
}
