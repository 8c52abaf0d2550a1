// The customer information window: terms and amounts of a customer billed
// itself (the capped receivables total, the overdue receipts up to the last
// open month), a customer billed through another one, and the texts of days
// and sights.
#include "slips/QBCFTOKUINFO.h"

#include "platform/vcl/StdCtrls.h"
#include "slips/SlipDialogFixture.h"

#include <QGroupBox>

// Reads the labels of the customer window for two linked customers: 5 is billed to itself and 6 is
// billed to 5. SetUp stores both customers and the receipt rows of 5 before a window is opened on
// them. Customer 6 has no receipt rows, so the overdue amount in its window can only come from 5.
// The last test checks the text and sum functions without a window.
class QBCFTOKUINFOTest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        // Day 99 stands for the month end, sight 1 for next month, and a second term of zeros for
        // none. The two balances add up to 110,000,000,000, which is above the cap.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, PHONENO, FAXNO, BIL_CSTM_CD,"
                            " IS_BIL_TARGET, BIL_DAY1, SIGHT1, RCV_PAY_DAY1, BIL_DAY2, SIGHT2, RCV_PAY_DAY2, TODAY_ZAN,"
                            " TODAY_DRF_ZAN, BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK)"
                            " VALUES (5, :N, :B, '03-1111-2222', '03-1111-3333', 5, 1, 99, 1, 5, 0, 0, 0,"
                            " 60000000000, 50000000000, 20240520, 123456)"),
             {QStringLiteral("山田商店"), QStringLiteral("本店")});
        // Customer 6 gets terms and a balance of its own, so that blank labels later prove they
        // are held back rather than missing.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, IS_BIL_TARGET, BIL_DAY1, SIGHT1,"
                            " RCV_PAY_DAY1, TODAY_ZAN) VALUES (6, :N, 5, 0, 20, 2, 10, 5000)"),
             {QStringLiteral("山田支店")});
        // Scheduled 1,000.6 and collected 300 up to June 2024; July is later.
        AddAge(0, 20240430, 1000.6);
        // 1,000.6 - 300 leaves 700.6, which is shown as 700: the fraction is cut off, as rounding
        // would give 701.
        AddAge(1, 20240430, 300);
        AddAge(0, 20240731, 99999);
    }
    void AddAge(int Kaishu, int Ymd, double Gak)
    {
        Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, TRD_GAK)"
                            " VALUES (1, 5, :K, :Y, :G)"),
             {Kaishu, Ymd, Gak});
    }
};

TEST_F(QBCFTOKUINFOTest, ACustomerBilledItselfShowsTermsAndCappedAmounts)
{
    TFMQBCFTOKUINFO d;
    // The test uses no result of execute, so the lambda returns 0 for Run and the closing key is
    // read from RetKey.
    Run(d, [&] { d.execute(5); return 0; }, [&] {
        EXPECT_EQ(d.FToku.Code->Caption(), QStringLiteral("000005"));
        EXPECT_EQ(d.FToku.Name->Caption(), QStringLiteral("山田商店"));
        EXPECT_EQ(d.FToku.Fax->Caption(), QStringLiteral("03-1111-3333"));
        EXPECT_EQ(d.FToku.BilDay[0]->Caption(), QStringLiteral("末"));
        EXPECT_EQ(d.FToku.Sight[0]->Caption(), QStringLiteral("翌月"));
        EXPECT_EQ(d.FToku.RcvDay[0]->Caption(), QStringLiteral(" 5"));
        EXPECT_TRUE(d.FToku.BilDay[1]->Caption().isEmpty()) << "no second term";
        EXPECT_EQ(d.FToku.Zan->Caption(), QStringLiteral("60,000,000,000"));
        EXPECT_EQ(d.FToku.Saiken->Caption(), QStringLiteral("99,999,999,999"));
        // Reiwa 1 is 2019, so 2024 is year 6; a one-digit month is padded with a blank.
        EXPECT_EQ(d.FToku.LastYmd->Caption(), QStringLiteral("令和 6年 5月20日"));
        EXPECT_EQ(d.FToku.LastGak->Caption(), QStringLiteral("123,456"));
        EXPECT_EQ(d.FToku.Tairyu->Caption(), QStringLiteral("700"));
        EXPECT_TRUE(d.FBill.Code->Caption().isEmpty()) << "billed itself: no bill-to group";
        EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("確認終了"));
        d.btnOK->Click();
    });
    EXPECT_EQ(d.RetKey, 13);
}

TEST_F(QBCFTOKUINFOTest, ACustomerBilledThroughAnotherShowsTheBillToAmounts)
{
    TFMQBCFTOKUINFO d;
    Run(d, [&] { d.execute(6); return 0; }, [&] {
        EXPECT_EQ(d.FToku.Name->Caption(), QStringLiteral("山田支店"));
        EXPECT_TRUE(d.FToku.BilDay[0]->Caption().isEmpty());
        EXPECT_TRUE(d.FToku.Zan->Caption().isEmpty()) << "its own amounts stay empty";
        EXPECT_EQ(d.FBill.Code->Caption(), QStringLiteral("000005"));
        EXPECT_EQ(d.FBill.Sight[0]->Caption(), QStringLiteral("翌月"));
        EXPECT_EQ(d.FBill.Tairyu->Caption(), QStringLiteral("700"));
        SlipDialogKeys::Key(Qt::Key_Escape);
    });
    EXPECT_FALSE(d.isVisible());
}

TEST(QBCFTOKUINFOTexts, DaysAndSights)
{
    EXPECT_EQ(Get_DayStr(99), QStringLiteral("末"));
    EXPECT_EQ(Get_DayStr(5), QStringLiteral(" 5"));
    EXPECT_EQ(Get_DayStr(25), QStringLiteral("25"));
    const QStringList sights{QStringLiteral("当月"), QStringLiteral("翌月"), QStringLiteral("２か月後"),
                             QStringLiteral("３か月後"), QStringLiteral("４か月後"), QStringLiteral("５か月後"),
                             QStringLiteral("６か月後")};
    // The index is the sight itself, the months from 0 to 6; the numbers just outside give an
    // empty text.
    for (int i = 0; i < sights.size(); ++i)
        EXPECT_EQ(Get_SightStr(i), sights.at(i));
    EXPECT_TRUE(Get_SightStr(7).isEmpty());
    EXPECT_TRUE(Get_SightStr(-1).isEmpty());
    EXPECT_EQ(TokuInfo_SaikenZan(Currency(99999999999LL), Currency(1)), Currency(99999999999LL));
    // Only the upper side is capped: -5 + 2 stays -3.
    EXPECT_EQ(TokuInfo_SaikenZan(Currency(-5), Currency(2)), Currency(-3));
}
