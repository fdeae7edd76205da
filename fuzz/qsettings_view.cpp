// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qsettings_view.h"

#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>
#include <algorithm>
#include <cstdlib>

namespace merrowin::fuzz {
namespace {

bool HasTwin(const QStringList& present, const QString& wanted) {
  for (const QString& one : present) {
    if (one != wanted && one.compare(wanted, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

QtFile::QtFile(const std::filesystem::path& folder, std::string_view bytes) {
  // QSettings keeps what it read of a path and may miss a change within the same second: every
  // file gets a name of its own.
  static unsigned long long files = 0;
  path_ = QString::fromStdString((folder / ("qt" + std::to_string(++files) + ".conf")).string());
  QFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) std::abort();
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
  file.close();
  settings_ = std::make_unique<QSettings>(path_, QSettings::IniFormat);
}

QtFile::~QtFile() {
  settings_.reset();
  QFile::remove(path_);
}

QtValue QtFile::Read(std::string_view section, std::string_view name, bool& twins) {
  const QString group = QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size()));
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  twins = HasTwin(settings_->childGroups(), group);
  settings_->beginGroup(group);
  twins = twins || HasTwin(settings_->childKeys(), key);
  const QVariant stored = settings_->value(key);
  settings_->endGroup();
  QtValue value;
  if (!stored.isValid()) {
    value.kind = QtValue::Kind::kMissing;
  } else if (stored.typeId() == QMetaType::QString) {
    const QString text = stored.toString();
    value.kind = QtValue::Kind::kText;
    value.utf8 = text.toStdString();
    value.latin1 =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 0xFF; });
    if (value.latin1) value.bytes = text.toLatin1().toStdString();
  } else if (stored.typeId() == QMetaType::QStringList ||
             stored.typeId() == QMetaType::QVariantList) {
    // A list of texts; one with an item that starts with "@" comes as a list of variants.
    value.kind = QtValue::Kind::kList;
  } else {
    value.kind = QtValue::Kind::kOther;
  }
  return value;
}

bool NamesQtDecodes(std::string_view bytes) {
  if (bytes.find('\\') != std::string_view::npos) return true;
  bool before_equals = true;
  for (const char c : bytes) {
    if (c == '\n' || c == '\r') {
      before_equals = true;
    } else if (c == '=') {
      before_equals = false;
    } else if (before_equals && (c == '%' || c == '/')) {
      return true;
    }
  }
  return false;
}

bool QuoteWithinAValue(std::string_view bytes) {
  // Line by line; a line without "=" (one a quote carries on to) counts as a value throughout.
  while (!bytes.empty()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n"), bytes.size());
    std::string_view value = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (const std::size_t equals = value.find('='); equals != std::string_view::npos) {
      value.remove_prefix(equals + 1);
    }
    const std::size_t first = value.find_first_not_of(" \t");
    if (first == std::string_view::npos) continue;
    value = value.substr(first, value.find_last_not_of(" \t") - first + 1);
    if (value.front() != '"') {
      if (value.find('"') != std::string_view::npos) return true;
    } else if (const std::size_t close = value.find('"', 1);
               close != std::string_view::npos && close + 1 != value.size()) {
      return true;
    }
  }
  return false;
}

bool IsUtf8(std::string_view bytes) {
  // Stateless: a sequence cut off at the end is an error, not the start of more bytes to come.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  static_cast<void>(
      QString(decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())))));
  return !decoder.hasError();
}

bool QtKeepsText(std::string_view text) {
  return IsUtf8(text) && text.find("\xEF\xBB\xBF") == std::string_view::npos;
}

}  // namespace merrowin::fuzz
