#include "qt/qt_settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "acquisition/error.h"
#include "core/settings_table.h"
#include "records/ascii_case.h"

namespace merrowin {
namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QtSettingsStore::QtSettingsStore() {
#ifdef Q_OS_WIN
  settings_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                          QSettings::NativeFormat);
#else
  settings_ = std::make_unique<QSettings>(IniFileLocation(), QSettings::IniFormat);
#endif
}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::IniFileLocation() {
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + "/.config";
  return folder + "/" + QString::fromLatin1(kSettingsSection) + ".conf";
}

QString QtSettingsStore::Location() const {
#ifdef Q_OS_WIN
  return QStringLiteral("HKEY_CURRENT_USER\\Software\\") + QString::fromLatin1(kSettingsSection);
#else
  return settings_->fileName();
#endif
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
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString().toLatin1().toStdString();
    case QMetaType::QStringList:
#ifndef Q_OS_WIN
      // The INI reader splits a text with unquoted commas, as another program may write it.
      return value.toStringList().join(u',').toLatin1().toStdString();
#else
      break;  // REG_MULTI_SZ
#endif
    default:
      break;
  }
  throw Error("Invalid data type for '" + std::string(name) + "'");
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

}  // namespace merrowin
