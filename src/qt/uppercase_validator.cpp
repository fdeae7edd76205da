/*
 * Capitalises the text in place and keeps the cursor position within its length.
 */
#include "qt/uppercase_validator.h"

namespace merrowin {

QValidator::State UppercaseValidator::validate(QString& input, int& position) const {
  input = input.toUpper();
  if (position > input.size()) position = static_cast<int>(input.size());
  return Acceptable;
}

}  // namespace merrowin
