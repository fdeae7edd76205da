// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace merrowin {

struct Workspace;
class WindowPort;

// The six lines written into a log, all.txt or revall.txt that does not exist yet.
const std::vector<std::string>& PlaceholderLines();

// The value of an environment variable, empty when it is not set.
std::string GetEnvVar(const std::string& name);

// The per-user WSJT-X folder, ending in a separator.
std::string DefaultLogDir();

// Fills Rigs from rigs.txt in the working folder (or with "Default") and ComboBox1's list.
void LoadRigs(Workspace& workspace, WindowPort& window);

// Sets LogFileName and LogDir from ComboBox1's text and selected entry (-1: none).
// Throws Error: List index out of bounds (-1) for an entry outside Rigs.
void SelectLogDir(Workspace& workspace, std::string_view combo_text, int selected_index);

// Writes the placeholder lines into revall.txt, all.txt and the log where they are missing. A
// file that another program creates meanwhile (WSJT-X starting its log) is left as it is and
// used. `before_creating`, when given, is called with each path found missing just before it is
// created: the moment another program may come in.
void SeedMissingFiles(
    const Workspace& workspace,
    const std::function<void(const std::filesystem::path&)>& before_creating = {});

// Switches to the configuration the operator chose: new copy, Records reloaded, Listing rebuilt.
void SwitchConfiguration(Workspace& workspace, WindowPort& window, std::string_view combo_text,
                         int selected_index);

}  // namespace merrowin
