// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace merrowin {

// Makes the window's own controls known to assistive technology as what they are: the threshold
// sliders as sliders whose value is the threshold in dB, the font-size arrows as a spin button
// whose value is the listing's font size, the coloured squares as texts, the edit boxes as texts
// read whole at every offset, the configuration chooser as a combo box with its value and the
// announcer as a notification. Installs, once for the process, a factory into Qt's process-wide
// accessibility (QAccessible::installFactory); it answers only for these classes.
void InstallAccessibleFactory();

}  // namespace merrowin
