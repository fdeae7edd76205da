// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleBridgePlugin>

// The accessibility bridge of accessible_events.h as a plugin built into qt_tests (the target
// defines QT_STATICPLUGIN); main.cpp imports it, and Qt's plugin loader then finds it.
class RecordingBridgePlugin : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE
                        "accessible_events.json")

 public:
  QAccessibleBridge* create(const QString& key) override;
};
