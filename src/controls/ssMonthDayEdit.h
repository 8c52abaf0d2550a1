#pragma once
// A closing or payment day of the month: two digits, blank allowed, that
// also holds the month end "末". While the edit has the focus the month end
// reads 0 ("0" is how the month end is typed); the screens show "末" again
// when the edit is left, as they turn 0 into the month end. "末" is still
// taken as it stands, and a digit typed over it replaces it.
#include "controls/ssEdit.h"

class TssMonthDayEdit : public TssEdit {
public:
    // Numeric, two digits, 0..99, blank allowed, right-aligned.
    explicit TssMonthDayEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    static QString MonthEndText() { return QStringLiteral("末"); }
    static bool IsMonthEnd(const QString& Text) { return Text.trimmed() == MonthEndText(); }

    bool IsValidNumberText(const QString& Text) const override;
    QString FormatNumberText(const QString& Text) const override;
    QString FocusedNumberText(const QString& Text) const override;
    void KeyPress(char16_t& Key) override;
};
