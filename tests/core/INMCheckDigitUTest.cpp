// The check digits of the corporate and the individual number, by the
// published rules, on numbers written out here and on numbers made with the
// rule.
#include "core/INMCheckDigitU.h"

#include <gtest/gtest.h>

namespace {

// The corporate rule written out once more for the test's own numbers:
// 9 - (sum over the twelve digits from the right, weights 1, 2, 1, 2 ...) mod 9.
QString CorporateWithCheckDigit(const QString& Body)
{
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += Body.at(11 - i).digitValue() * ((i & 1) ? 2 : 1);
    return QString::number(9 - sum % 9) + Body;
}

} // namespace

TEST(TINMCheckDigitTest, CorporateNumbersByThePublishedRule)
{
    const QString made1 = CorporateWithCheckDigit(QStringLiteral("123456789012"));
    const QString made2 = CorporateWithCheckDigit(QStringLiteral("999999999999"));
    const struct {
        QString Number;
        bool Valid;
    } cases[] = {
        {QStringLiteral("7000012050002"), true}, // National Tax Agency
        {QStringLiteral("1180301018771"), true},
        {made1, true},
        {made2, true},
        {QStringLiteral("8000000000001"), true},  // only P1 = 1: sum 1, check 8
        {QStringLiteral("9000000000000"), true},  // sum 0: check 9
        {QStringLiteral("0000000000000"), false}, // thirteen zeros
        {QStringLiteral("8000012050002"), false}, // wrong first digit
        {QStringLiteral("7000012050003"), false}, // a body digit changed
        {QStringLiteral("700001205000"), false},  // twelve digits
        {QStringLiteral("70000120500021"), false}, // fourteen
        {QStringLiteral("70000120500A2"), false}, // not a digit
        {QStringLiteral("700001205 002"), false}, // a blank
        {QStringLiteral("７000012050002"), false}, // full-width digit
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TINMCheckDigit::IsValidCorporateNumber(c.Number), c.Valid) << c.Number.toStdString();
    EXPECT_EQ(TINMCheckDigit::CorporateNumberCheckDigit(QStringLiteral("000012050002")), 7);
    EXPECT_EQ(TINMCheckDigit::CorporateNumberCheckDigit(QStringLiteral("12345")), -1);
}

TEST(TINMCheckDigitTest, IndividualNumbersByThePublishedRule)
{
    const struct {
        QString Number;
        bool Valid;
    } cases[] = {
        {QStringLiteral("000000000019"), true},  // only P1 = 1 (weight 2): sum 2, check 9
        {QStringLiteral("000000000000"), true},  // remainder 0: check 0
        {QStringLiteral("100000000001"), false}, // P11 = 1, weight 6: check 5, not 1
        {QStringLiteral("100000000005"), true},
        {QStringLiteral("000001000004"), true},  // P6 = 1, weight 7: rest 7, check 4
        {QStringLiteral("000000000018"), false},
        {QStringLiteral("00000000019"), false},  // eleven digits
        {QStringLiteral("0000000000019"), false}, // thirteen
        {QStringLiteral("00000000001９"), false}, // full-width digit
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TINMCheckDigit::IsValidIndividualNumber(c.Number), c.Valid) << c.Number.toStdString();
}
