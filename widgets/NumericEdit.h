// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

namespace korvex {

// The numeric edit field of the dialogs: the keyboard, and the clipboard,
// can put only the digits 0 to 9 into it, and no number above `maxValue`,
// the most what the field is stored in can hold. Its value is the decimal
// number of its text, 0 when the text is empty. Setting the value shows its
// decimal text, however long, and raises textChanged; a text beyond the
// field's digits that was set so can be shortened by the user, not
// lengthened, so that a stored value above what can be typed is shown whole
// and given back unchanged.
class NumericEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit NumericEdit(long long maxValue, QWidget* parent = nullptr);

    long long Value() const;
    void SetValue(long long value);
    // Shows digits set by the program (a field of several stored bytes).
    void SetDigits(const QString& digits);
    // The longest text the user may leave in the field now.
    int LengthAllowed() const { return lengthAllowed_; }
    long long MaxValue() const { return maxValue_; }
    // The text the program set last: shown whole whatever its value.
    const QString& SetText() const { return setText_; }

private:
    long long maxValue_;
    int maxDigits_;
    int lengthAllowed_;
    QString setText_;
};

}  // namespace korvex
