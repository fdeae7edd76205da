// SPDX-FileCopyrightText: 2026 Merrowin contributors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt/capitals_edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

namespace merrowin {

// Turns letters into capitals before the base edit box takes them in, whether they come from keys
// or from an input method. A key whose text has nothing to change, such as an arrow or a digit,
// passes on as the original event; otherwise a copy with the new text is handled in its place.
void CapitalsEdit::keyPressEvent(QKeyEvent* event) {
  const QString capitals = event->text().toUpper();
  if (capitals == event->text()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                  event->nativeVirtualKey(), event->nativeModifiers(), capitals,
                  event->isAutoRepeat(), static_cast<quint16>(event->count()), event->device());
  QLineEdit::keyPressEvent(&typed);
  // The base marked the copy, but Qt looks at the original to decide whether the key goes on to
  // the parent.
  event->setAccepted(typed.isAccepted());
}

// Letters composed through an input method are typed too.
void CapitalsEdit::inputMethodEvent(QInputMethodEvent* event) {
  const QString capitals = event->commitString().toUpper();
  if (capitals != event->commitString()) {
    // The replacement range is handed back because leaving it out would reset it to 0.
    event->setCommitString(capitals, event->replacementStart(), event->replacementLength());
  }
  QLineEdit::inputMethodEvent(event);
}

}  // namespace merrowin
