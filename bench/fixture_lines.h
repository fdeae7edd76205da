// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace merrowin {

// The lines of a real decode log in tests/data, without their line ends.
inline std::vector<std::string> ReadLines(const std::string& name) {
  const std::string path = std::string(MERROWIN_FIXTURES_DIR) + "/" + name;
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace merrowin
