// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace merrowin {

// The window's texts are bytes, one per character.
inline QString FromBytes(const std::string& bytes) { return QString::fromLatin1(bytes); }
inline std::string ToBytes(const QString& text) { return text.toLatin1().toStdString(); }
inline QString FromView(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace merrowin
