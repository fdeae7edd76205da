// A static plugin: the bridge is built into the test program and found by Qt's plugin loader.
#define QT_STATICPLUGIN

#include "accessible_events.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>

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

class RecordingBridgePlugin : public QAccessibleBridgePlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QAccessibleBridgeFactoryInterface" FILE
                        "accessible_events.json")

 public:
  QAccessibleBridge* create(const QString&) override {
    return new merrowin::testing::RecordingBridge;
  }
};

#include "accessible_events.moc"
