/*
 * Lets a two-digit numeric edit also hold the month-end text, which each override tests for before
 * it hands anything else to the base class.
 */
#include "controls/ssMonthDayEdit.h"

TssMonthDayEdit::TssMonthDayEdit(TComponent* AOwner, QWidget* parent) : TssEdit(AOwner, parent)
{
    SetInputMode(imNumeric);
    SetMaxLenSeisu(2);
    SetMaxLenSyosu(0);
    SetMaxLenMoji(2);
    SetNumSpaceOK(true);
    SetNumLimitMin(0);
    SetNumLimitMax(99);
    SetNumFormat(QStringLiteral("0."));
    SetAlignment(TAlignment::taRightJustify);
}

bool TssMonthDayEdit::IsValidNumberText(const QString& Text) const
{
    return IsMonthEnd(Text) || TssEdit::IsValidNumberText(Text);
}

QString TssMonthDayEdit::FormatNumberText(const QString& Text) const
{
    return IsMonthEnd(Text) ? MonthEndText() : TssEdit::FormatNumberText(Text);
}

QString TssMonthDayEdit::FocusedNumberText(const QString& Text) const
{
    return IsMonthEnd(Text) ? QStringLiteral("0") : TssEdit::FocusedNumberText(Text);
}

void TssMonthDayEdit::KeyPress(char16_t& Key)
{
    // A digit typed at "末" would join it as a second character, so the edit is emptied first;
    // selected text is left to the base.
    if (Key >= u'0' && Key <= u'9' && IsMonthEnd(Text()) && !hasSelectedText())
        clear();
    TssEdit::KeyPress(Key);
}
