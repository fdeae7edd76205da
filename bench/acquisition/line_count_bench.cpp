// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// The line counter alone, over text already in memory: how fast the bytes of a working copy
// can be counted once they are read.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "acquisition/line_count.h"

namespace {

// 64 MiB of real decode lines (LF ends, as WSJT-X writes them on Linux), repeated.
const std::string& RealText() {
  static const std::string text = [] {
    std::ifstream file(std::string(MERROWIN_FIXTURES_DIR) + "/all-ft4-2024.txt", std::ios::binary);
    if (!file) throw std::runtime_error("missing fixture all-ft4-2024.txt");
    const std::string one((std::istreambuf_iterator<char>(file)), {});
    std::string all;
    while (all.size() < (std::size_t{64} << 20)) all += one;
    return all;
  }();
  return text;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 40);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

void Count(benchmark::State& state, const std::string& text) {
  const std::size_t piece = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    merrowin::LineCounter counter;
    for (std::size_t at = 0; at < text.size(); at += piece) {
      counter.Feed(std::string_view(text).substr(at, piece));
    }
    benchmark::DoNotOptimize(counter.Lines());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_LineCounterLf(benchmark::State& state) { Count(state, RealText()); }
void BM_LineCounterCrLf(benchmark::State& state) {
  static const std::string text = WithCrLf(RealText());
  Count(state, text);
}

// A 4096-byte block of NULs after every 256 KiB of lines, as power cuts leave in a log.
void BM_LineCounterNulBlocks(benchmark::State& state) {
  static const std::string text = [] {
    const std::string& real = RealText();
    std::string out;
    for (std::size_t at = 0; at < real.size(); at += std::size_t{1} << 18) {
      out.append(real, at, std::size_t{1} << 18);
      out.append(4096, '\0');
    }
    return out;
  }();
  Count(state, text);
}

BENCHMARK(BM_LineCounterLf)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCounterCrLf)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineCounterNulBlocks)->Arg(1 << 16)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
