// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <QApplication>
#include <QtPlugin>

#include "core/error_report.h"

// Records the accessibility events the window raises (accessible_events.h).
Q_IMPORT_PLUGIN(RecordingBridgePlugin)

int main(int argc, char** argv) {
  // The window tests need no display: the one place that says so. A caller may still choose a
  // platform of its own.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(merrowin::kApplicationTitle));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
