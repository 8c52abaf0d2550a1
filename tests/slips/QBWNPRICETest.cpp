// The special price window: ten rows also for zero prices, the prices of
// the chosen tax kind scaled and shown with the goods' decimals, choosing
// by row number (a number out of range puts the current one back), the
// keys that leave, and the goods master behind F5.
#include "slips/QBWNPRICE.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/SlipDialogFixture.h"

// Opens the price dialog modally on goods rows that the fixture inserts, works it by keyboard, and
// checks what Execute returns and leaves in the price variable. Each test passes Run two lambdas:
// the first blocks in Execute, and the second runs from a timer once the window is active. Grid
// checks therefore belong in the second lambda, and checks of the result and price after Run has
// returned.
class QBWNPRICETest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the inserts would still run.
        if (HasFatalFailure())
            return;
        // Prices are stored times 10,000: 1234500 shows as 123.45 and 20000000 as 2,000.00, with
        // the two decimals set here.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, UR_PRICE_KETA, UR_NUKI_PRC1,"
                            " UR_NUKI_PRC3, UR_KOMI_PRC3, SPECIAL_PRC_OTLN3) VALUES (1, 'A001', :N, 2, 1234500,"
                            " 20000000, 22000000, :O)"),
             {QStringLiteral("りんご"), QStringLiteral("大口")});
        // Gives no decimals and no prices, so the column defaults apply and its rows show "0", not
        // "0.00".
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM) VALUES (2, 'Z000', 'zero')"));
    }
    static void Number(TFMQBWNPRICE& D, const QString& N)
    {
        // Emptied first so that the typed digits are the whole entry; the dialog opens with "1"
        // already in the field.
        D.edtNo->SetText(QString());
        SlipDialogKeys::Type(N, D.edtNo);
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, D.edtNo);
    }
};

TEST_F(QBWNPRICETest, ChoosesByRowNumberWithScaledPrices)
{
    TFMQBWNPRICE d;
    // No row holds -1, so the value checked at the end must come from the choice.
    Currency price(-1);
    const Word r = Run(d, [&] { return d.Execute(QStringLiteral("A001"), false, price); }, [&] {
        EXPECT_EQ(d.sgrPrice->Cells(0, 0), QStringLiteral("税抜き単価"));
        EXPECT_EQ(d.sgrPrice->Cells(1, 0), QStringLiteral("備考"));
        EXPECT_EQ(d.sgrPrice->Cells(0, 1), QStringLiteral("123.45"));
        EXPECT_EQ(d.sgrPrice->Cells(0, 3), QStringLiteral("2,000.00"));
        EXPECT_EQ(d.sgrPrice->Cells(1, 3), QStringLiteral("大口"));
        EXPECT_EQ(d.sgrPrice->Cells(0, 10), QStringLiteral("0.00"));
        EXPECT_EQ(d.sgrGyo->Cells(0, 10), QStringLiteral("10"));
        EXPECT_EQ(d.edtNo->Text(), QStringLiteral("1"));
        EXPECT_EQ(d.lblGoodsNM->Caption(), QStringLiteral("りんご"));
        EXPECT_EQ(d.GuideMessage(), QStringLiteral("行番号で選択してください。"));
        EXPECT_FALSE(d.btnF5->isEnabled()) << "no right on the goods master";
        // 11 and 0 are no rows: the current number comes back.
        for (const char* n : {"11", "0"}) {
            // Down is pressed before each bad number, so the restored text is compared with the
            // grid's row, not with a fixed number.
            SlipDialogKeys::Key(Qt::Key_Down, Qt::NoModifier, d.edtNo);
            Number(d, QString::fromLatin1(n));
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.edtNo->Text(), QString::number(d.sgrPrice->Row())) << n;
        }
        Number(d, QStringLiteral("1"));
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(price, Currency(123.45));

    // price still holds 123.45 here, so 2200 at the end shows that the second choice overwrote it.
    TFMQBWNPRICE d2;
    const Word r2 = Run(d2, [&] { return d2.Execute(QStringLiteral("A001"), true, price); }, [&] {
        EXPECT_EQ(d2.sgrPrice->Cells(0, 0), QStringLiteral("税込み単価"));
        EXPECT_EQ(d2.sgrPrice->Cells(0, 3), QStringLiteral("2,200.00"));
        Number(d2, QStringLiteral("3"));
    });
    EXPECT_EQ(r2, 13);
    EXPECT_EQ(price, Currency(2200));
}

TEST_F(QBWNPRICETest, KeysThatLeaveAndAZeroGoods)
{
    const struct {
        int Key;
        Word Ret;
    } Cases[] = {{Qt::Key_F1, 112}, {Qt::Key_F7, 115}};
    for (const auto& C : Cases) {
        // A new dialog for each key, since either key ends Execute.
        TFMQBWNPRICE d;
        Currency price(5);
        const Word r = Run(d, [&] { return d.Execute(QStringLiteral("Z000"), false, price); }, [&] {
            EXPECT_EQ(d.PriceList.size(), 10u);
            EXPECT_EQ(d.sgrPrice->Cells(0, 10), QStringLiteral("0"));
            SlipDialogKeys::Key(C.Key, Qt::NoModifier, d.edtNo);
        });
        EXPECT_EQ(r, C.Ret);
        EXPECT_EQ(price, Currency(5)) << "unchanged without a choice";
    }
    TFMQBWNPRICE d;
    Currency price(5);
    // Row 10 is zero for these goods, so choosing it must turn the 5 into 0.
    Run(d, [&] { return d.Execute(QStringLiteral("Z000"), false, price); }, [&] { Number(d, QStringLiteral("10")); });
    EXPECT_EQ(price, Currency()) << "a zero price is a price";
}

TEST_F(QBWNPRICETest, F5OpensTheGoodsMasterAndReadsThePricesAgain)
{
    // The fixture's SetUp clears all rights, which is why F5 is disabled in the first test.
    SetRights({QStringLiteral("H3_1")}, {});
    QString opened;
    // Answers in place of the goods master; the fixture's TearDown resets the hook.
    QBSlipDialogHooks().GoodsMaster = [&](TComponent*, bool DspF10, QString& Code) {
        EXPECT_FALSE(DspF10);
        opened = Code;
        // Changes the price while the dialog is open. Row 2 had none before, so 500.00 (5000000 /
        // 10,000) can only appear if the goods are read again.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC2 = 5000000 WHERE GOODS_SEQ = 1"));
        return 0;
    };
    TFMQBWNPRICE d;
    Currency price;
    Run(d, [&] { return d.Execute(QStringLiteral("A001"), false, price); }, [&] {
        EXPECT_EQ(d.btnF5->Caption().trimmed(), QStringLiteral("単価登録"));
        SlipDialogKeys::Key(Qt::Key_F5, Qt::NoModifier, d.edtNo);
        EXPECT_EQ(d.sgrPrice->Cells(0, 2), QStringLiteral("500.00"));
        Number(d, QStringLiteral("2"));
    });
    EXPECT_EQ(opened, QStringLiteral("A001"));
    EXPECT_EQ(price, Currency(500));
}
