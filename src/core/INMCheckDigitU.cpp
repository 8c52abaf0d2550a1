#include "core/INMCheckDigitU.h"

namespace {

bool INMAllAsciiDigits(const QString& Text)
{
    for (const QChar c : Text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Digit i counted from the right of Body (0 = the rightmost).
int INMDigitFromRight(const QString& Body, int i)
{
    return Body.at(Body.size() - 1 - i).unicode() - u'0';
}

} // namespace

int TINMCheckDigit::CorporateNumberCheckDigit(const QString& Body)
{
    if (Body.size() != 12 || !INMAllAsciiDigits(Body))
        return -1;
    int sum = 0;
    for (int i = 0; i < 12; ++i) // P(i+1): weight 1 for odd, 2 for even positions
        sum += INMDigitFromRight(Body, i) * (i % 2 == 0 ? 1 : 2);
    return 9 - sum % 9;
}

int TINMCheckDigit::IndividualNumberCheckDigit(const QString& Body)
{
    if (Body.size() != 11 || !INMAllAsciiDigits(Body))
        return -1;
    int sum = 0;
    for (int n = 1; n <= 11; ++n)
        sum += INMDigitFromRight(Body, n - 1) * (n <= 6 ? n + 1 : n - 5);
    const int rest = sum % 11;
    return rest <= 1 ? 0 : 11 - rest;
}

bool TINMCheckDigit::IsValidCorporateNumber(const QString& CorporateNumber)
{
    if (CorporateNumber.size() != 13 || !INMAllAsciiDigits(CorporateNumber))
        return false;
    return CorporateNumberCheckDigit(CorporateNumber.mid(1)) == CorporateNumber.at(0).unicode() - u'0';
}

bool TINMCheckDigit::IsValidIndividualNumber(const QString& IndividualNumber)
{
    if (IndividualNumber.size() != 12 || !INMAllAsciiDigits(IndividualNumber))
        return false;
    return IndividualNumberCheckDigit(IndividualNumber.left(11)) == IndividualNumber.at(11).unicode() - u'0';
}
