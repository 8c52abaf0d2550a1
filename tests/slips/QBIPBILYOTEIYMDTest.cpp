// The due-date dialog: the agreed terms beside the dates, the checks against
// the slip date and between the two dates, and the three results.
#include "slips/QBIPBILYOTEIYMD.h"

#include "controls/ssButtons.h"
#include "controls/ssInputDate.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBTextUtils.h"
#include "SlipAidsFixture.h"

// Opens the due-date dialog on a slip of 15 April 2024 and compares its result with the dates set
// beforehand. Execute returns 13 when OK accepts the dates and 8 when the agreed terms are chosen;
// a refused OK shows as 0. Its last argument switches to payment mode, where the billing date is
// hidden.
class QBIPBILYOTEIYMDTest : public SlipAidsDb {
protected:
    TSlip_Rec Slip() const
    {
        TSlip_Rec s{};
        s.TRD_YMD = 20240415;
        StrToFixed(s.CSTM_NM, 32, QStringLiteral("山田商店"));
        // Only the first set of terms is filled; the zeros of the second leave its label empty.
        s.WKT_BIL_DAY1 = 20;
        s.WKT_SIGHT1 = 1;
        s.WKT_RCV_PAY_DAY1 = 10;
        return s;
    }
};

TEST_F(QBIPBILYOTEIYMDTest, TermsTexts)
{
    EXPECT_EQ(TFMQBIPBILYOTEIYMD::TermsText(20, 1, 10), QStringLiteral("締日20日翌月10日払い"));
    EXPECT_EQ(TFMQBIPBILYOTEIYMD::TermsText(99, 0, 99), QStringLiteral("締日末日当月末日払い"));
    EXPECT_EQ(TFMQBIPBILYOTEIYMD::TermsText(5, 3, 5), QStringLiteral("締日 5日３か月後 5日払い"));
    EXPECT_EQ(TFMQBIPBILYOTEIYMD::SightText(7), QString());
}

TEST_F(QBIPBILYOTEIYMDTest, OkChecksTheDatesAgainstTheSlipAndEachOther)
{
    struct Case {
        int Bil;
        int Rcv;
        Word Result;
        bool Message;
    } cases[] = {
        {20240415, 20240416, 13, false}, // the billing date may be the slip date
        {20240420, 20240420, 0, true},   // receipt not after billing: refused with the box
        {0, 20240510, 0, false},         // an empty date refuses OK silently
        {20240414, 20240510, 0, false},  // before the slip date
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Bil);
        // The cases share one message list, so a box from the case before would count for this
        // one.
        FMessages.clear();
        TFMQBIPBILYOTEIYMD d;
        d.SetBilYMD(c.Bil);
        d.SetRcvPayYMD(c.Rcv);
        const Word r = Run(d, [&] { return d.Execute(nullptr, Slip(), false); }, [&] {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("請求日・入金予定日の変更"));
            EXPECT_EQ(d.lblTerms1->Caption(), QStringLiteral("締日20日翌月10日払い"));
            EXPECT_TRUE(d.lblTerms2->Caption().isEmpty()) << "one set of terms";
            d.OkClick();
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(!FMessages.isEmpty(), c.Message) << FMessages.join(QLatin1Char('|')).toStdString();
        if (c.Message) {
            EXPECT_EQ(FMessages.first(), QStringLiteral("0:入金予定日には、請求日より新しい日付を入力してください。"));
        }
        if (r == 13) {
            EXPECT_EQ(d.BilYMD(), c.Bil);
            EXPECT_EQ(d.RcvPayYMD(), c.Rcv);
        }
    }
}

TEST_F(QBIPBILYOTEIYMDTest, PaymentModeAndTheAgreedTerms)
{
    TFMQBIPBILYOTEIYMD d;
    // The slip date itself is accepted here, and no billing date is set, so a check of that date
    // would refuse OK.
    d.SetRcvPayYMD(20240415);
    const Word r = Run(d, [&] { return d.Execute(nullptr, Slip(), true); }, [&] {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("支払予定日の変更"));
        EXPECT_EQ(d.lblPartner->Caption(), QStringLiteral("仕入先"));
        EXPECT_FALSE(d.ipdBil->isVisible());
        // The focus is on a child of the date control, so the test asks for an ancestor instead of
        // comparing the two.
        EXPECT_TRUE(d.ipdRcvPay->isAncestorOf(QApplication::focusWidget()));
        d.OkClick();
    });
    EXPECT_EQ(r, 13) << "only the payment date is checked";

    // No dates are set, which would make OK refuse; the button for the agreed terms does not
    // depend on them.
    TFMQBIPBILYOTEIYMD d2;
    const Word r2 = Run(d2, [&] { return d2.Execute(nullptr, Slip(), false); }, [&] { d2.btnYakujo->Click(); });
    EXPECT_EQ(r2, 8) << "約定通り whatever the fields hold";
}

TEST_F(QBIPBILYOTEIYMDTest, LeavingADateBeforeTheSlipBringsTheOldOneBack)
{
    TFMQBIPBILYOTEIYMD d;
    d.SetBilYMD(20240420);
    d.SetRcvPayYMD(20240510);
    Run(d, [&] { return d.Execute(nullptr, Slip(), false); }, [&] {
        d.SetBilYMD(20240401);
        // The leave handler is called directly, with the last key set to Enter, instead of moving
        // the focus. 1 April is before the slip's 15 April, so the opening value 20240420 comes
        // back.
        d.SetLastKey(13);
        d.ipdBil->OnExit(d.ipdBil);
        EXPECT_EQ(FMessages.value(0), QStringLiteral("0:請求日には、納品日より新しい日付を入力してください。"));
        EXPECT_EQ(d.BilYMD(), 20240420);
    });
}
