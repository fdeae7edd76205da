#pragma once

#include <QColor>

#include "records/colour.h"

namespace merrowin {

// A colour of the 0x00BBGGRR form as Qt takes it.
inline QColor ToQColor(Colour colour) {
  return QColor(RedOf(colour), GreenOf(colour), BlueOf(colour));
}

}  // namespace merrowin
