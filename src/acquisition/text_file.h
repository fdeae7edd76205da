// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

// Splits bytes into lines: a line ends at CR LF, a lone CR or a lone LF; a last line without
// an end counts. A run of NUL bytes (what a power cut can leave in a file being appended to)
// ends the line that it interrupts and adds none at the start of a line: "A\r\n<NULs>B" and
// "A<NULs>B" are both the lines A and B. A NUL never joins a CR to an LF. Lines are kept byte for
// byte.
std::vector<std::string> SplitTextLines(std::string_view bytes);

// Reads a whole file as it stands.
// Throws Error: Cannot open file "PATH". REASON, Stream read error
std::string LoadFileBytes(const std::filesystem::path& path);

// Reads a whole text file into lines (see SplitTextLines).
// Throws Error: Cannot open file "PATH". REASON
std::vector<std::string> LoadTextFile(const std::filesystem::path& path);

// Creates the file anew and writes every line followed by CR LF; no lines give 0 bytes.
// Throws Error: Cannot create file "PATH". REASON
void SaveTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// As SaveTextFile, but only when no file of that name exists: one that does is left as it is,
// and the answer is false.
// Throws Error: Cannot create file "PATH". REASON, Stream write error
bool SaveNewTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines);

// As SaveTextFile, but the lines go to a temporary file beside `path` which is then renamed
// over it, so a write that fails part-way leaves the old file whole.
// Throws Error: Cannot create file "PATH". REASON (the temporary file cannot be made or cannot
// take the file's place), or Stream write error (writing failed). The temporary file is removed.
void SaveTextFileAtomically(const std::filesystem::path& path,
                            const std::vector<std::string>& lines);

}  // namespace merrowin
