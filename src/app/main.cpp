/*
 * Creates the QApplication before the window, which needs it, then runs the event loop.
 */
#include <QApplication>

#include "app/error_report.h"
#include "app/workall.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(merrowin::kApplicationTitle));
  merrowin::TForm1 Form1;
  Form1.show();
  return QApplication::exec();
}
