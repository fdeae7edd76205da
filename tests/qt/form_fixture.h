#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "qt/workall.h"

// Lets test failures print texts of the window.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << 'x' << size.height();
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace merrowin::testing {

// Every test gets its own working folder (the current directory), WSJT-X folder (through
// LOCALAPPDATA) and settings folder (through XDG_CONFIG_HOME), removed afterwards.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Creates the window, shows it and waits for the first activation (the start-up).
  std::unique_ptr<TForm1> StartForm();
  // Resizes the window so that its outer size, frame included, becomes `outer`.
  static void ResizeOuter(TForm1& form, QSize outer) {
    form.resize(outer - (form.OuterSize() - form.size()));
  }
  // Closes the window as the user would; the close handler runs.
  static void CloseForm(TForm1& form);

  template <typename Control>
  static Control* Find(const TForm1& form, const char* name) {
    auto* control = form.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }

  // The settings file, written the way the companion program or an earlier run would.
  void WriteStore(const std::map<std::string, std::string>& values) const;
  // The values of section [TARVEK] as the file holds them, raw.
  std::map<std::string, std::string> ReadStoreFile() const;
  std::filesystem::path StoreFile() const { return config_dir_ / "TARVEK.conf"; }

  // The WSJT-X log of the default configuration.
  static std::filesystem::path LogFile();
  static void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
  static void AppendLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
  static std::string ReadBytes(const std::filesystem::path& path);

  std::filesystem::path root_;
  std::filesystem::path work_dir_;
  std::filesystem::path local_app_data_;
  std::filesystem::path wsjtx_dir_;
  std::filesystem::path config_dir_;

 private:
  std::filesystem::path previous_dir_;
};

// A few decode lines in the layout WSJT-X writes.
std::vector<std::string> SampleDecodes();

}  // namespace merrowin::testing
