#include "controls/ssEditCode.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

// CodeOf reads the typed text as it stands: a range end left blank, a code
// typed half-way or a formatted number all count as "no code".
TEST(EditCode, CodeOfReadsTheTrimmedTextOrGivesTheStandIn)
{
    TssEdit e;
    e.SetMaxLenMoji(20);
    struct Case {
        const char16_t* text;
        int value;
    };
    const Case cases[] = {
        {u"", -1},     {u"   ", -1},  {u"0", 0},          {u"007", 7},   {u" 12 ", 12}, {u"-5", -5},
        {u"12a", -1},  {u"1,234", -1}, {u"１２", -1},     {u"12.", -1},  {u"*", -1},
        {u"999999999", 999999999},     {u"99999999999", -1},
    };
    for (const Case& c : cases) {
        e.SetText(QString::fromUtf16(c.text));
        EXPECT_EQ(CodeOf(&e), c.value) << QString::fromUtf16(c.text).toStdString();
        EXPECT_EQ(CodeOf(&e, 0), c.value == -1 ? 0 : c.value) << QString::fromUtf16(c.text).toStdString();
    }
}

// NumberCodeOf reads through the field's number format: grouping is taken,
// only a blank field gives the stand-in, and text that is no number is the
// field's own conversion error.
TEST(EditCode, NumberCodeOfReadsThroughTheFormat)
{
    TssEdit e;
    e.SetInputMode(imNumeric);
    e.SetMaxLenSeisu(9);
    struct Case {
        const char16_t* text;
        int value;
    };
    const Case cases[] = {{u"", 0}, {u"  ", 0}, {u"7", 7}, {u"1,234", 1234}, {u" 12 ", 12}};
    for (const Case& c : cases) {
        e.SetText(QString::fromUtf16(c.text));
        EXPECT_EQ(NumberCodeOf(&e, 0), c.value) << QString::fromUtf16(c.text).toStdString();
        const bool blank = QString::fromUtf16(c.text).trimmed().isEmpty();
        EXPECT_EQ(NumberCodeOf(&e, -1), blank ? -1 : c.value) << QString::fromUtf16(c.text).toStdString();
    }
    e.SetText(QStringLiteral("12a"));
    EXPECT_THROW((void)NumberCodeOf(&e, -1), EConvertError);
}
