// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/application_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace merrowin {

// QStyleFactory::create gives nullptr for a style it does not know by name; QProxyStyle then
// falls back to the desktop's default.
ApplicationStyleProxy::ApplicationStyleProxy()
    : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

}  // namespace merrowin
