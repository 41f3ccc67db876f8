// SPDX-License-Identifier: GPL-3.0-or-later
#include "widgets/NumericEdit.h"

#include <QFontMetrics>
#include <QValidator>
#include <algorithm>

namespace korvex {

namespace {

// Digits only, no longer than the field allows, and no number above its
// maximum but the one the program set.
class DigitsValidator : public QValidator {
public:
    DigitsValidator(const NumericEdit& field, QObject* parent)
        : QValidator(parent), field_(field) {}

    State validate(QString& input, int&) const override {
        for (const QChar c : input) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return Invalid;
            }
        }
        if (input.size() > field_.LengthAllowed()) {
            return Invalid;
        }
        if (input == field_.SetText()) {
            return Acceptable;
        }
        bool ok = false;
        const qulonglong value = input.isEmpty() ? 0 : input.toULongLong(&ok);
        return (input.isEmpty() || ok) && value <= static_cast<qulonglong>(field_.MaxValue())
                   ? Acceptable
                   : Invalid;
    }

private:
    const NumericEdit& field_;
};

}  // namespace

NumericEdit::NumericEdit(long long maxValue, QWidget* parent)
    : QLineEdit(parent),
      maxValue_(maxValue),
      maxDigits_(static_cast<int>(QString::number(maxValue).size())),
      lengthAllowed_(maxDigits_) {
    setValidator(new DigitsValidator(*this, this));
    // What the user leaves is the new limit: a long stored value shortened
    // by the user cannot grow back.
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        lengthAllowed_ = std::max(maxDigits_, static_cast<int>(text.size()));
    });
    // Wide enough for its digits and a little more, at any font.
    const QFontMetrics metrics(font());
    setMinimumWidth(
        metrics.horizontalAdvance(QString(std::max(maxDigits_, 3) + 2, QLatin1Char('0'))) +
        2 * metrics.averageCharWidth());
}

long long NumericEdit::Value() const {
    bool ok = false;
    const qulonglong value = text().toULongLong(&ok);
    return ok ? static_cast<long long>(value & 0x7FFFFFFFFFFFFFFFull) : 0;
}

void NumericEdit::SetValue(long long value) {
    SetDigits(QString::number(value));
}

void NumericEdit::SetDigits(const QString& digits) {
    lengthAllowed_ = std::max(maxDigits_, static_cast<int>(digits.size()));
    setText_ = digits;
    setText(digits);
}

}  // namespace korvex
