// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include <QApplication>
#include <QIcon>

#include "core/error_report.h"
#include "qt/workall.h"

// Sets up the Qt application, shows the main window and runs the event loop until it quits. The
// window is made after the application object and so destroyed before it, as Qt requires of
// widgets.
int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/merrowin.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.merrowin.Merrowin"));
  QApplication::setApplicationName(QString::fromUtf8(merrowin::kApplicationTitle));
  merrowin::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
