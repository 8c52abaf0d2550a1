// The stock warning: the case's text, which limit it shows, and the
// quantities in the goods' larger number of decimals.
#include "slips/QBMsgStockCheck.h"

#include "controls/ssMsgBar.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "SlipAidsFixture.h"

// Opens the stock warning for four message numbers and reads its panels before Enter closes it
// with 0. The goods rows supply the limits and the decimals, the call supplies the stock. Message
// 1 shows no limit, 2 and 3 the lower one, 5 the upper one.
class QBMsgStockCheckTest : public SlipAidsDb {};

TEST_F(QBMsgStockCheckTest, CasesShowTheirLimitInTheGoodsDecimals)
{
    AddGoods(1, QStringLiteral("G1"), QStringLiteral("ｱｱ"), QStringLiteral("ねじ"));
    // Has no WHERE, so it must run before G2 is added. Of the decimals 2 and 3 the larger counts,
    // so 1.5 reads 1.500. Limits are stored in ten-thousandths: 1000000 is 100.000 and 55000 is
    // 5.500.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_SURYO_KETA = 2, SI_SURYO_KETA = 3, HATTYU_STOCK_SU = 1000000,"
                        " MAX_STOCK_SU = 55000"));
    AddGoods(2, QStringLiteral("G2"), QStringLiteral("ｱｱ"), QStringLiteral("くぎ"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET HATTYU_STOCK_SU = 1000000 WHERE GOODS_SEQ = 2"));
    struct Case {
        int Msg;
        const char* Code;
        double Stock;
        const char* StockText;
        const char* LimitLabel;
        const char* LimitText;
    } cases[] = {
        {1, "G1", 1.5, "1.500 ", nullptr, nullptr},
        {2, "G1", 1.5, "1.500 ", "下限在庫数", "100.000 "},
        {5, "G1", 7, "7.000 ", "上限在庫数", "5.500 "},
        {3, "G2", 12, "12 ", "下限在庫数", "100 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Msg);
        TFMQBMsgStockCheck d;
        const Word r = Run(d, [&] {
            return d.Execute(0, c.Msg, QString::fromLatin1(c.Code), Currency(c.Stock));
        }, [&] {
            // The case's text stands in the sunken message bar.
            EXPECT_EQ(d.msgMessage->Caption(), TFMQBMsgStockCheck::CaseText(c.Msg));
            EXPECT_EQ(d.msgMessage->BevelOuterStyle(), TPanelBevel::bvLowered);
            EXPECT_EQ(d.pnlCode->Caption(), QStringLiteral(" ") + QString::fromLatin1(c.Code));
            EXPECT_EQ(d.pnlStock->Caption(), QString::fromLatin1(c.StockText));
            // The limit panel is hidden, not just empty, when the case has none.
            EXPECT_EQ(d.pnlLimit->isVisible(), c.LimitLabel != nullptr);
            if (c.LimitLabel) {
                EXPECT_EQ(d.lblLimit->Caption(), QString::fromUtf8(c.LimitLabel));
                EXPECT_EQ(d.pnlLimit->Caption(), QString::fromLatin1(c.LimitText));
            }
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier);
        });
        EXPECT_EQ(r, 0);
    }
}
