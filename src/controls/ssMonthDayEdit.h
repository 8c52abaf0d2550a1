#pragma once
// A closing or payment day of the month: two digits, blank allowed, that
// also holds the month end "末". The word is taken as it stands when the
// edit is left, it stays while the edit has the focus (a field that turned
// it into 0 on entry would store another day than it showed), and a digit
// typed over it replaces it.
#include "controls/ssEdit.h"

class TssMonthDayEdit : public TssEdit {
public:
    // Numeric, two digits, 0..99, blank allowed, right-aligned.
    explicit TssMonthDayEdit(TComponent* AOwner = nullptr, QWidget* parent = nullptr);
    static QString MonthEndText() { return QStringLiteral("末"); }
    static bool IsMonthEnd(const QString& Text) { return Text.trimmed() == MonthEndText(); }

    bool IsValidNumberText(const QString& Text) const override;
    QString FormatNumberText(const QString& Text) const override;
    void KeyPress(char16_t& Key) override;
};
