// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace merrowin {

// Where the window's announcements come from: an object that assistive technology knows as a
// notification and that never shows on screen. Each announcement becomes its name, and it then
// tells that it appeared, which a screen reader (Orca over AT-SPI) speaks without moving the
// focus.
class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  void Announce(const QString& text);
};

}  // namespace merrowin
