// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/settings_table.h"
#include "qt/workall.h"
#include "test_support.h"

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
// LOCALAPPDATA) and settings folder (through XDG_CONFIG_HOME); all three are put back and
// removed afterwards.
class FormTest : public ::testing::Test {
 protected:
  FormTest();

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
  void WriteStore(const std::map<Setting, std::string>& values) const;
  void WriteStoreFile(const std::string& bytes) const { WriteBytes(StoreFile(), bytes); }
  // The values of section [TARVEK] as the file holds them, raw, by name.
  std::map<std::string, std::string> ReadStoreFile() const;
  // The text the file holds for a value; nullopt when it holds none.
  std::optional<std::string> Stored(Setting setting) const;
  std::filesystem::path StoreFile() const { return config_dir_ / "TARVEK.conf"; }

  // The WSJT-X log of the default configuration.
  static std::filesystem::path LogFile();
  static void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines);
  static void AppendLines(const std::filesystem::path& path, const std::vector<std::string>& lines);

  TempDir root_;
  std::filesystem::path work_dir_;
  std::filesystem::path local_app_data_;
  std::filesystem::path wsjtx_dir_;
  std::filesystem::path config_dir_;

 private:
  ScopedCurrentPath current_dir_;
  ScopedEnvVar local_app_data_variable_;
  ScopedEnvVar config_home_variable_;
};

}  // namespace merrowin::testing
