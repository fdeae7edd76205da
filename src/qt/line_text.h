// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>
#include <QString>

namespace merrowin {

// One line of text as an accessible text interface hands it out: characters, words (a word and
// the spaces after it) and the whole line for every larger boundary. Callers name the caret by
// offset -2 and the end of the text by -1; `caret` is where the caret stands. An offset outside
// the text gets nothing, with both offsets -1. Qt's own line-edit interface loops for ever when
// asked for the word at the end of the text, and reports attribute runs a character short.
QString LineTextBetween(const QString& line, int start_offset, int end_offset);
QString LineTextAt(const QString& line, int caret, int offset,
                   QAccessible::TextBoundaryType boundary_type, int* start_offset, int* end_offset);
QString LineTextBefore(const QString& line, int caret, int offset,
                       QAccessible::TextBoundaryType boundary_type, int* start_offset,
                       int* end_offset);
QString LineTextAfter(const QString& line, int caret, int offset,
                      QAccessible::TextBoundaryType boundary_type, int* start_offset,
                      int* end_offset);
// One run of attributes (none) over the whole line.
QString LineTextAttributes(const QString& line, int offset, int* start_offset, int* end_offset);

}  // namespace merrowin
