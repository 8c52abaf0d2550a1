// The slip screens' plain edits: a numeric one keeps a code of its digits
// written through AsString (the input mode drops the text width, so the
// width comes after it), a text one cuts at its length.
#include "controls/ssEdit.h"
#include "controls/ssSlipControls.h"
#include "support/NumericFields.h"

#include <QWidget>
#include <memory>
#include <gtest/gtest.h>

TEST(SlipControls, ANumericEditKeepsACodeOfItsDigits)
{
    auto host = std::make_unique<QWidget>();
    struct Case {
        bool Numeric;
        int Len;
        const char* Written;
        const char* Shown;
    };
    for (const Case& c : {Case{true, 6, "123456", "123456"}, Case{true, 6, "55", "55"}, Case{true, 3, "7", "7"},
                          Case{false, 6, "ABCDEFG", "ABCDEF"}}) {
        SCOPED_TRACE(c.Written);
        TssEdit* e = SlipCtl::Edt(nullptr, host.get(), QStringLiteral("edt"), QString(), 0, 0, 70, c.Numeric, c.Len);
        e->SetAsString(QString::fromLatin1(c.Written));
        EXPECT_EQ(e->Text(), QString::fromLatin1(c.Shown));
    }
    EXPECT_TRUE(NumericFieldsThatEmpty(host.get()).isEmpty());

    // The width given before the input mode is gone after it.
    TssEdit late(nullptr, host.get());
    late.SetName(QStringLiteral("late"));
    late.SetMaxLenMoji(6);
    late.SetInputMode(imNumeric);
    late.SetMaxLenSeisu(6);
    ASSERT_EQ(late.MaxLenMoji(), 0);
    EXPECT_EQ(NumericFieldsThatEmpty(host.get()), QStringList{QStringLiteral("late keeps 0 of 999999")});
}
