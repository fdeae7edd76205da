// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace merrowin {

struct Workspace;

// The decode log WSJT-X is writing in LogDir: the most recently modified of ALL.TXT and the
// yearly or monthly logs (yyyy-ALL.TXT, yyyy-MM-ALL.TXT), names compared ignoring case. With
// none there, the path ALL.TXT would have. Looked up anew on every call, so the viewer moves on
// to a new month's log by itself.
std::filesystem::path LogPath(const Workspace& workspace);

}  // namespace merrowin
