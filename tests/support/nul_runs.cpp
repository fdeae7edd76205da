// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "nul_runs.h"

#include <cstddef>

namespace merrowin::testing {
namespace {

// Builds logs around two given lines and pairs each with the lines it must read as. One rule fits
// all the cases: a run of NULs ends the line when text stands before it and counts for nothing at
// the start of a line. Hence "a", NULs, CR LF gives "a" and an empty line.
std::string Nuls(std::size_t count) { return std::string(count, '\0'); }

// Runs of 8 NULs across the first MiB mark, where every forward read step ends, and across the
// 64 KiB before the end, where the first backward step begins.
NulRunCase AcrossReadSteps(const std::string& first, const std::string& second) {
  constexpr std::size_t kForwardStep = std::size_t{1} << 20;
  constexpr std::size_t kBackwardStep = std::size_t{1} << 16;
  const std::string head = first + "\r\n";
  const std::string tail = second + "\r\n";
  // Puts the first run at offset 1048572, four bytes on each side of 1048576.
  const std::string before(kForwardStep - 4 - head.size(), 'x');
  const std::string between(100, 'y');
  // Leaves 65532 bytes after the second run, which therefore starts 65540 bytes before the end and
  // crosses the 65536 mark.
  const std::string after(kBackwardStep + 4 - 8 - 2 - tail.size(), 'z');
  return {"AcrossReadSteps",
          head + before + Nuls(8) + between + Nuls(8) + after + "\r\n" + tail,
          {first, before, between, after, second}};
}

}  // namespace

std::vector<NulRunCase> NulRunCases(const std::string& first, const std::string& second) {
  // With a one-byte line the first half would be empty and the MidLine run would stand at a line
  // start, giving no empty line.
  const std::size_t half = first.size() / 2;
  const std::string& a = first;
  const std::string& b = second;
  return {
      {"AtTheStart", Nuls(3) + a + "\r\n" + b + "\r\n", {a, b}},
      {"AfterALineEnd", a + "\r\n" + Nuls(2) + b + "\r\n", {a, b}},
      {"BetweenLinesWithoutLineEnd", a + Nuls(2) + b + "\r\n", {a, b}},
      {"MidLine",
       a.substr(0, half) + Nuls(1) + a.substr(half) + "\r\n" + b + "\r\n",
       {a.substr(0, half), a.substr(half), b}},
      {"BeforeALineEnd", a + Nuls(3) + "\r\n" + b + "\r\n", {a, "", b}},
      {"BetweenCrAndLf", a + "\r" + Nuls(1) + "\n" + b + "\r\n", {a, "", b}},
      {"AfterALoneCr", a + "\r" + Nuls(2) + b + "\r", {a, b}},
      {"AfterLf", a + "\n" + Nuls(1) + b + "\n", {a, b}},
      {"AtTheEnd", a + "\r\n" + b + "\r\n" + Nuls(5), {a, b}},
      {"AfterALastLineWithoutEnd", a + "\r\n" + b + Nuls(5), {a, b}},
      {"OnlyNuls", Nuls(7), {}},
      {"SeveralRuns", Nuls(1) + a + Nuls(2) + b + Nuls(1) + "\n", {a, b, ""}},
      {"BlockBetweenLines", a + "\r\n" + Nuls(4096) + b + "\r\n", {a, b}},
      AcrossReadSteps(first, second),
  };
}

}  // namespace merrowin::testing
