#pragma once

#include <QValidator>

namespace merrowin {

// Turns typed letters into capitals (Edit1, Edit2); accepts every text.
class UppercaseValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;

  State validate(QString& input, int& position) const override;
};

}  // namespace merrowin
