// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>
#include <vector>

namespace merrowin::testing {

// An accessibility event as a screen reader's bridge receives it: its type, the object it is
// about and that object's accessible name at that moment.
struct AccessibleEventRecord {
  int type = 0;  // QAccessible::Event
  const QObject* object = nullptr;
  QString name;
};

// The events the window raises, recorded by an accessibility bridge built into qt_tests. Qt
// hands every event to its bridges; on the offscreen platform no screen reader is active, so
// QAccessible's update handler is never called and Qt's widgets leave out the events they send
// only for an active one. What the window raises itself (announcements, the names and values it
// sets) always arrives here.
std::vector<AccessibleEventRecord>& AccessibleEvents();

}  // namespace merrowin::testing
