// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

// merrowin_cross_check: the Qt window as merrowin runs it (its settings file, the WSJT-X folder,
// the current folder as the working folder), driven once: start-up, Snapshot, close.
// scripts/cross-check compares what it writes with the Windows window's files. Exits non-zero,
// with the texts, when an error box opened.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <cstdio>

#include "qt/workall.h"

namespace {

bool ReportErrors(merrowin::TForm1& form, const char* step) {
  const auto boxes = form.Errors().OpenBoxes();
  if (boxes.isEmpty()) return false;
  std::fprintf(stderr, "merrowin_cross_check: error box after %s:\n", step);
  for (const QMessageBox* box : boxes) std::fprintf(stderr, "  %s\n", qPrintable(box->text()));
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  merrowin::TForm1 form;
  form.show();
  form.activateWindow();
  if (!QTest::qWaitForWindowActive(&form) || form.State().work_dir.empty()) {
    std::fprintf(stderr, "merrowin_cross_check: the window was never activated\n");
    return 1;
  }
  if (ReportErrors(form, "start-up")) return 1;
  form.findChild<QAbstractButton*>(QStringLiteral("Button4"))->click();
  if (ReportErrors(form, "Snapshot")) return 1;
  form.close();
  return ReportErrors(form, "close") ? 1 : 0;
}
