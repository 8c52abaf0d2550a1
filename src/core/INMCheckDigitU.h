#pragma once
// TINMCheckDigit: the check digits of the two public identification numbers
// of Japan, the 13-digit corporate number and the 12-digit individual
// number. Class operations only; nothing is kept.
#include <QString>

class TINMCheckDigit {
public:
    // Corporate number: 13 characters "0".."9"; the first digit is
    // 9 - (sum mod 9) over the other twelve digits counted from the right,
    // weighted 1, 2, 1, 2 ... (the rightmost x1).
    static bool IsValidCorporateNumber(const QString& CorporateNumber);
    // Individual number: 12 characters "0".."9"; the last digit is
    // 11 - (sum mod 11) (0 when the remainder is 0 or 1) over the first
    // eleven digits counted from the right, weighted 2..7, 2..6.
    static bool IsValidIndividualNumber(const QString& IndividualNumber);

    // The check digit of the twelve digits Body of a corporate number (-1
    // when Body is not twelve ASCII digits).
    static int CorporateNumberCheckDigit(const QString& Body);
    // The check digit of the eleven digits Body of an individual number
    // (-1 when Body is not eleven ASCII digits).
    static int IndividualNumberCheckDigit(const QString& Body);
};
