// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>

namespace merrowin {

// The working folder the Start-menu entry runs the program in: Merrowin under the user's local
// application-data folder (%LOCALAPPDATA%\Merrowin), created when missing.
// Throws std::filesystem::filesystem_error when it cannot be created.
std::filesystem::path PrepareWorkFolder(const std::filesystem::path& local_app_data);

// The user's local application-data folder: LOCALAPPDATA, or the shell's folder when the
// variable is not set.
std::filesystem::path LocalAppDataFolder();

}  // namespace merrowin
