// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/line_text.h"

#include <algorithm>

namespace merrowin {
namespace {

// Cuts characters, words or the whole line out of a text and reports where each piece lies. The
// At, Before and After lookups share one path: Resolved turns the offset into a real place,
// PieceAt finds the piece around it, and Piece or Nothing fills in both offsets along with the
// returned text. Before and After call PieceAt a second time, from just outside the first piece.
// Ranges include their start and exclude their end.
QString Piece(const QString& text, int start, int end, int* start_offset, int* end_offset) {
  *start_offset = start;
  *end_offset = end;
  if (start < 0 || end < start) return {};
  return text.mid(start, end - start);
}

QString Nothing(int* start_offset, int* end_offset) {
  *start_offset = -1;
  *end_offset = -1;
  return {};
}

int Count(const QString& line) { return static_cast<int>(line.size()); }

// `offset` with the caret and the end of the text named by their place; -1 when it lies outside
// the text.
int Resolved(const QString& line, int caret, int offset) {
  if (offset == -2) offset = caret;
  if (offset == -1) offset = Count(line);
  // The count itself is a valid place, after the last character: in "abc", 3 stays 3 and 4 gives
  // -1.
  return offset < 0 || offset > Count(line) ? -1 : offset;
}

// Needs an offset from 0 to the count and, for words, a line that isn't empty, since the word
// search reads a character at once. Callers check both first.
void PieceAt(const QString& line, int offset, QAccessible::TextBoundaryType boundary_type,
             int* start, int* end) {
  const int count = Count(line);
  switch (boundary_type) {
    case QAccessible::CharBoundary:
      *start = offset;
      *end = offset < count ? offset + 1 : offset;
      return;
    // From a space the search first goes back to the word before it, then to that word's start: in
    // "one two", offset 3 gives 0 to 4, "one ", and offset 7 gives 4 to 7, "two".
    case QAccessible::WordBoundary: {
      // The caret after the last character is in the last word.
      int first = std::min(offset, count - 1);
      while (first > 0 && line[first].isSpace()) --first;
      while (first > 0 && !line[first - 1].isSpace()) --first;
      // Blanks that open the line have no word before them and form a piece of their own: "  ab"
      // at offset 1 gives 0 to 2.
      int last = first;
      while (last < count && !line[last].isSpace()) ++last;
      while (last < count && line[last].isSpace()) ++last;
      *start = first;
      *end = last;
      return;
    }
    default:
      *start = 0;
      *end = count;
      return;
  }
}

}  // namespace

QString LineTextBetween(const QString& line, int start_offset, int end_offset) {
  // The end is settled before the start, as clamp needs bounds in order. A negative end means the
  // end of the text, and a start past the end gives an empty string.
  if (end_offset < 0 || end_offset > Count(line)) end_offset = Count(line);
  start_offset = std::clamp(start_offset, 0, end_offset);
  return line.mid(start_offset, end_offset - start_offset);
}

QString LineTextAt(const QString& line, int caret, int offset,
                   QAccessible::TextBoundaryType boundary_type, int* start_offset,
                   int* end_offset) {
  offset = Resolved(line, caret, offset);
  if (offset < 0) return Nothing(start_offset, end_offset);
  // An empty line still has a piece, the empty one at 0, so the caller gets offsets 0 and 0 here
  // and not -1.
  if (line.isEmpty()) return Piece(line, 0, 0, start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(line, offset, boundary_type, &start, &end);
  return Piece(line, start, end, start_offset, end_offset);
}

QString LineTextBefore(const QString& line, int caret, int offset,
                       QAccessible::TextBoundaryType boundary_type, int* start_offset,
                       int* end_offset) {
  offset = Resolved(line, caret, offset);
  if (offset < 0 || line.isEmpty()) return Nothing(start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(line, offset, boundary_type, &start, &end);
  if (boundary_type == QAccessible::CharBoundary) start = offset;
  // A piece starting at 0 has nothing before it. Otherwise start - 1 lies in the previous piece:
  // for words in "one two", offset 5 starts at 4, and place 3 gives "one ".
  if (start == 0) return Nothing(start_offset, end_offset);
  PieceAt(line, start - 1, boundary_type, &start, &end);
  return Piece(line, start, end, start_offset, end_offset);
}

QString LineTextAfter(const QString& line, int caret, int offset,
                      QAccessible::TextBoundaryType boundary_type, int* start_offset,
                      int* end_offset) {
  offset = Resolved(line, caret, offset);
  if (offset < 0 || line.isEmpty()) return Nothing(start_offset, end_offset);
  int start = 0;
  int end = 0;
  PieceAt(line, offset, boundary_type, &start, &end);
  // The end of one piece is the start of the next, unless the line stops there: for words in "one
  // two", offset 1 ends at 4, which gives "two", while offset 5 ends at 7 and gets nothing.
  if (end >= Count(line) || end <= offset) return Nothing(start_offset, end_offset);
  PieceAt(line, end, boundary_type, &start, &end);
  return Piece(line, start, end, start_offset, end_offset);
}

QString LineTextAttributes(const QString& line, int offset, int* start_offset, int* end_offset) {
  if (offset < 0 || offset > Count(line)) return Nothing(start_offset, end_offset);
  *start_offset = 0;
  *end_offset = Count(line);
  return {};
}

}  // namespace merrowin
