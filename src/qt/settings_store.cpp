/*
 * Stores the window's values as texts through QSettings, in the registry on Windows and in an INI
 * file elsewhere. The typed reads all go through ReadText and decode its result, and the typed
 * writes encode to text and end in WriteString. A write only changes what QSettings holds in
 * memory at first; Flush brings it to the store and is where a failure shows.
 */
#include "qt/settings_store.h"

#include <QDir>
#include <QSettings>
#include <QStringList>
#include <QVariant>

#include "acquisition/error.h"
#include "qt/settings_values.h"

namespace merrowin {
namespace {

// QSettings takes the part before the slash as the group, so "TARVEK/QelvaneLeft" is the value
// QelvaneLeft in the section TARVEK.
QString Key(const char* name) {
  return QString::fromLatin1(kSettingsSection) + u'/' + QString::fromLatin1(name);
}

std::optional<std::string> AsStdString(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  return text->toStdString();
}

}  // namespace

SettingsStore::SettingsStore() {
#ifdef Q_OS_WIN
  settings_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\Software"),
                                          QSettings::NativeFormat);
#else
  settings_ = std::make_unique<QSettings>(IniFileLocation(), QSettings::IniFormat);
#endif
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::IniFileLocation() {
  // An unset variable reads as an empty string, so it takes the default folder as well.
  QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
  // A relative XDG_CONFIG_HOME is invalid and ignored.
  if (folder.isEmpty() || QDir::isRelativePath(folder)) folder = QDir::homePath() + "/.config";
  return folder + "/TARVEK.conf";
}

QString SettingsStore::Location() const {
#ifdef Q_OS_WIN
  return QStringLiteral("HKEY_CURRENT_USER\\Software\\TARVEK");
#else
  return settings_->fileName();
#endif
}

// A missing value gives nullopt, which lets the callers use their fallback. A stored value of
// another type, such as a number in the registry, throws instead, so the fallback does not hide
// it.
std::optional<QString> SettingsStore::ReadText(const char* name) const {
  const QVariant value = settings_->value(Key(name));
  if (!value.isValid()) return std::nullopt;
  switch (value.typeId()) {
    case QMetaType::QString:
      return value.toString();
    case QMetaType::QStringList:
#ifndef Q_OS_WIN
      // The INI reader splits a text with unquoted commas, as another program may write it.
      return value.toStringList().join(u',');
#else
      break;  // REG_MULTI_SZ
#endif
    default:
      break;
  }
  throw Error("Invalid data type for '" + std::string(name) + "'");
}

QString SettingsStore::ReadString(const char* name, const QString& fallback) const {
  return ReadText(name).value_or(fallback);
}

// The fallback is handed to the decoder along with the text, so a missing value is settled there
// and not here.
int SettingsStore::ReadInteger(const char* name, int fallback) const {
  return DecodeInteger(AsStdString(ReadText(name)), fallback);
}

bool SettingsStore::ReadBool(const char* name, bool fallback) const {
  return DecodeBoolean(AsStdString(ReadText(name)), fallback);
}

void SettingsStore::WriteString(const char* name, const QString& value) {
  settings_->setValue(Key(name), value);
}

void SettingsStore::WriteInteger(const char* name, int value) {
  WriteString(name, QString::fromStdString(EncodeInteger(value)));
}

void SettingsStore::WriteBool(const char* name, bool value) {
  WriteString(name, QString::fromStdString(EncodeBoolean(value)));
}

void SettingsStore::Flush() {
  settings_->sync();
  // The status is meaningful only after sync, which does the actual writing and also takes in
  // changes other programs made.
  if (settings_->status() == QSettings::AccessError) {
    throw Error("Failed to write the settings to \"" + Location().toStdString() + "\"");
  }
}

}  // namespace merrowin
