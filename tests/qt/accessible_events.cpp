// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessible_events.h"

#include <QAccessible>
#include <QAccessibleBridge>

#include "recording_bridge_plugin.h"

namespace merrowin::testing {

std::vector<AccessibleEventRecord>& AccessibleEvents() {
  static std::vector<AccessibleEventRecord> events;
  return events;
}

namespace {

class RecordingBridge : public QAccessibleBridge {
 public:
  void setRootObject(QAccessibleInterface*) override {}
  void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
    QAccessibleInterface* target = event->accessibleInterface();
    AccessibleEvents().push_back(
        {.type = static_cast<int>(event->type()),
         .object = event->object(),
         .name = target != nullptr ? target->text(QAccessible::Name) : QString()});
  }
};

}  // namespace
}  // namespace merrowin::testing

// Qt keeps the bridges its plugins create until the process ends and never deletes them.
QAccessibleBridge* RecordingBridgePlugin::create(const QString& /*key*/) {
  static merrowin::testing::RecordingBridge bridge;
  return &bridge;
}
