// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/qt_settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>
#include <algorithm>

#include "acquisition/error.h"
#include "core/settings_table.h"
#include "qt/ini_text.h"
#include "records/ascii_case.h"

namespace merrowin {
namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString QtSettingsStore::IniFileLocation() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + "/.config";
  return folder + "/" + QString::fromLatin1(kSettingsSection) + ".conf";
}

QtSettingsStore::~QtSettingsStore() = default;

#ifdef Q_OS_WIN

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                            QSettings::NativeFormat)) {}

QString QtSettingsStore::Location() const {
  return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QString::fromLatin1(kSettingsSection);
}

QString QtSettingsStore::KeyOf(std::string_view name) const {
  const QString section = QString::fromLatin1(kSettingsSection) + u'/';
  for (const QString& key : settings_->allKeys()) {
    if (key.startsWith(section) && EqualIgnoringCase(key.mid(section.size()).toStdString(), name)) {
      return key;
    }
  }
  return section + Latin1(name);
}

std::optional<std::string> QtSettingsStore::Read(std::string_view name) const {
  const QVariant value = settings_->value(KeyOf(name));
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() != QMetaType::QString) {
    throw Error("Invalid data type for '" + std::string(name) + "'");
  }
  return value.toString().toLatin1().toStdString();
}

void QtSettingsStore::Write(std::string_view name, const std::string& text) {
  settings_->setValue(KeyOf(name), Latin1(text));
}

void QtSettingsStore::Flush() {
  settings_->sync();
  if (settings_->status() == QSettings::AccessError) {
    throw Error("Failed to write the settings to \"" + Location().toStdString() + "\"");
  }
}

#else

namespace {

// The file's bytes; none when it is missing or cannot be read.
std::string ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll().toStdString();
}

// A text of the file (UTF-8) as the window's bytes; bytes that are not UTF-8 are taken one byte
// per character, as a file saved by an editor in Latin-1 holds them.
std::string FromFileText(const std::string& text) {
  // Stateless: a sequence cut off at the end is no UTF-8, not the start of bytes still to come.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = utf8(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  return utf8.hasError() ? text : decoded.toLatin1().toStdString();
}

std::string ToFileText(const std::string& bytes) { return Latin1(bytes).toUtf8().toStdString(); }

}  // namespace

QtSettingsStore::QtSettingsStore() : file_(IniFileLocation()) {}

QString QtSettingsStore::Location() const { return file_; }

std::optional<std::string> QtSettingsStore::Read(std::string_view name) const {
  const auto written = std::find_if(written_.begin(), written_.end(), [name](const auto& value) {
    return EqualIgnoringCase(value.first, name);
  });
  if (written != written_.end()) return written->second;
  const std::optional<std::string> text =
      IniText(ReadFileBytes(file_)).Value(kSettingsSection, name);
  if (!text) return std::nullopt;
  return FromFileText(*text);
}

void QtSettingsStore::Write(std::string_view name, const std::string& text) {
  const auto written = std::find_if(written_.begin(), written_.end(), [name](const auto& value) {
    return EqualIgnoringCase(value.first, name);
  });
  if (written != written_.end()) {
    written->second = text;
  } else {
    written_.emplace_back(name, text);
  }
}

void QtSettingsStore::Flush() {
  if (written_.empty()) return;
  const auto failed = [this] {
    return Error("Failed to write the settings to \"" + Location().toStdString() + "\"");
  };
  if (!QDir().mkpath(QFileInfo(file_).absolutePath())) throw failed();
  // The lock QSettings takes, so that a Qt program sharing the file does not write in between.
  QLockFile lock(file_ + QStringLiteral(".lock"));
  if (!lock.lock()) throw failed();
  IniText text(ReadFileBytes(file_));
  for (const auto& [name, value] : written_) {
    text.SetValue(kSettingsSection, name, ToFileText(value));
  }
  const std::string bytes = text.Text();
  QSaveFile file(file_);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
          static_cast<qint64>(bytes.size()) ||
      !file.commit()) {
    throw failed();
  }
  written_.clear();
}

#endif

}  // namespace merrowin
