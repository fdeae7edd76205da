// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProxyStyle>

namespace merrowin {

// A proxy over a new instance of the application's current style, for the proxy styles that
// single controls are given. A QProxyStyle without a base would take the desktop's default
// style instead of the one the application runs with.
class ApplicationStyleProxy : public QProxyStyle {
  Q_OBJECT

 public:
  ApplicationStyleProxy();
};

}  // namespace merrowin
