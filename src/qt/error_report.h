#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <string>
#include <string_view>

class QMessageBox;
class QWidget;

namespace merrowin {

// Names the program's task bar button and is the caption of every error box.
inline constexpr char kApplicationTitle[] = "Merrowin -WSJTX band activity viewer";

// The text an error box shows: the error's text, with a full stop added when its last character
// comes after "." in byte order ("Stream write error" -> "Stream write error.").
std::string ErrorReportText(std::string_view error_text);

// Shows errors in message boxes that do not block the event loop. A missing log fails at every
// copy slot, four times a minute: while a box with the same text is open, a repeat opens none.
class ErrorReport {
 public:
  ErrorReport() = default;
  ErrorReport(const ErrorReport&) = delete;
  ErrorReport& operator=(const ErrorReport&) = delete;
  ~ErrorReport();

  // `parent` may be null: a box without a parent keeps the program alive until it is closed.
  void Show(const std::string& error_text, QWidget* parent);

  // The boxes on screen now.
  QList<QMessageBox*> OpenBoxes() const;
  void CloseAll();

 private:
  void ForgetClosed();

  QMap<QString, QPointer<QMessageBox>> open_;
};

}  // namespace merrowin
