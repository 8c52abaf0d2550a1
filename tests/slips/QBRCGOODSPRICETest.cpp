// The customer goods price entry: the other price derived by the goods'
// rate in both modes, the stored row (insert with UPD_YMD 0, update), the
// log only for a changed price, and a store that fails (no right, a refused
// write) keeping the window open without 13.
#include "slips/QBRCGOODSPRICE.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "slips/SlipDialogFixture.h"

#include <memory>

// Types prices into the customer goods price window and compares what Execute hands back with the
// stored row, the log count and the messages. The third argument of Execute is the mode: 1 takes
// the typed price as tax-excluded, 2 as tax-included, and the window derives the other one. Enter
// stores and closes with 13, F1 leaves with 112, and F3 switches the mode. SetUp provides customer
// 5, two goods and the right to store; a test that needs other rights sets them before it opens
// the window.
class QBRCGOODSPRICETest : public SlipDialogDb {
protected:
    void SetUp() override
    {
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM) VALUES (5, :N, :B)"),
             {QStringLiteral("山田商店"), QStringLiteral("本店")});
        // Goods 1: taxable at a fixed 10 %; goods 2: not taxable, 2 decimals.
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE, KND_UR_KAZEI,"
                            " IS_USE_UR_CMTX_NO, UR_FIX_CMTX_RIT) VALUES (1, 'A001', :N, :T, 1, 0, 1000)"),
             {QStringLiteral("りんご"), QStringLiteral("青森")});
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, KND_UR_KAZEI, UR_PRICE_KETA)"
                            " VALUES (2, 'B002', :N, 0, 2)"),
             {QStringLiteral("切手")});
        // A store needs a right for the customer prices. H3_3 is enough here, and in the last test
        // H3_4 also gets as far as the database.
        SetRights({QStringLiteral("H3_3")}, {});
        Dm = std::make_unique<TDMInternalControl>(nullptr);
    }
    void TearDown() override
    {
        // The shared managers are released first, while the data module and the database still
        // exist.
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        Dm.reset();
        SlipDialogDb::TearDown();
    }
    // Types Price into the field and presses Key (Enter stores).
    static void Enter(TFMQBRCGOODSPRICE& D, const QString& Price, int Key = Qt::Key_Return)
    {
        // Emptied first, so that the typed digits do not join a price already shown.
        D.edtPrice->SetText(QString());
        SlipDialogKeys::Type(Price, D.edtPrice);
        SlipDialogKeys::Key(Key, Qt::NoModifier, D.edtPrice);
    }
    qint64 Price(const char* Column, int Goods = 1)
    {
        // Gives the stored integer, which counts ten-thousandths of a yen: 1234 yen reads as
        // 12340000. The column name is put into the SQL text, the goods number is bound.
        return Scalar(QStringLiteral("SELECT %1 FROM QB_GODSPRCE WHERE CSTM_CD = 5 AND GOODS_SEQ = :G")
                          .arg(QLatin1String(Column)),
                      {Goods})
            .toLongLong();
    }
    int Logs() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")); }
    std::unique_ptr<TDMInternalControl> Dm;
};

TEST_F(QBRCGOODSPRICETest, TaxExcludedPriceStoresTheDerivedTaxIncludedOne)
{
    TFMQBRCGOODSPRICE d;
    Currency nuki, komi;
    // Tests compare against a count taken beforehand, so entries already in the log do not matter.
    const int logs = Logs();
    const Word r = Run(d, [&] { return d.Execute(5, 1, 1, nuki, komi); }, [&] {
        EXPECT_EQ(d.pnlCstmCD->Caption(), QStringLiteral(" 000005"));
        EXPECT_EQ(d.pnlCstmNM->Caption(), QStringLiteral(" 山田商店"));
        EXPECT_EQ(d.pnlGoodsType->Caption(), QStringLiteral(" 青森"));
        EXPECT_EQ(d.lblZeiKbn->Caption(), QStringLiteral("税抜き単価"));
        EXPECT_TRUE(d.lblKazeiKbn->Caption().isEmpty());
        EXPECT_EQ(d.btnF3->Caption().trimmed(), QStringLiteral("税込単価"));
        EXPECT_EQ(SlipDialogKeys::Focus(), d.edtPrice);
        Enter(d, QStringLiteral("1234"));
    });
    EXPECT_EQ(r, 13);
    // 123.4 yen of tax rounds to 123.
    EXPECT_EQ(nuki, Currency(1234));
    // 1234 plus the rounded tax of 123.
    EXPECT_EQ(komi, Currency(1357));
    EXPECT_EQ(Price("NUKI_PRC"), 12340000);
    EXPECT_EQ(Price("KOMI_PRC"), 13570000);
    EXPECT_EQ(Int(QStringLiteral("SELECT UPD_YMD FROM QB_GODSPRCE WHERE CSTM_CD = 5")), 0);
    // The store also raises this flag; the last test shows that it is undone together with a
    // failed price write.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Logs(), logs + 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();

    // Enter on the same price stores again but writes no log.
    TFMQBRCGOODSPRICE d2;
    const Word r2 = Run(d2, [&] { return d2.Execute(5, 1, 1, nuki, komi); }, [&] {
        // The second window opens with the price stored by the first, so Enter alone submits an
        // unchanged price.
        EXPECT_EQ(d2.edtPrice->AsCurrency(), Currency(1234));
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, d2.edtPrice);
    });
    EXPECT_EQ(r2, 13);
    EXPECT_EQ(Logs(), logs + 1);
}

TEST_F(QBRCGOODSPRICETest, TaxIncludedPriceKeepsAStoredTaxExcludedOne)
{
    // With no row, 1100 at 10 % gives 1000 without tax. With 1000 already stored, typing 2000
    // changes only the tax-included price; derived, the other would have become about 1818.
    const struct {
        const char* Name;
        qint64 StoredNuki; // -1: no row
        const char* Typed;
        Currency Nuki, Komi;
    } Cases[] = {
        {"none stored", -1, "1100", Currency(1000), Currency(1100)},
        {"tax-excluded kept", 10000000, "2000", Currency(1000), Currency(2000)},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The cases share one database, so the row left by the case before has to go.
        Exec(QStringLiteral("DELETE FROM QB_GODSPRCE"));
        if (C.StoredNuki >= 0)
            Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC, UPD_YMD)"
                                " VALUES (5, 1, :N, 11000000, 20240101)"),
                 {C.StoredNuki});
        TFMQBRCGOODSPRICE d;
        Currency nuki, komi;
        const Word r = Run(d, [&] { return d.Execute(5, 1, 2, nuki, komi); }, [&] {
            EXPECT_EQ(d.lblZeiKbn->Caption(), QStringLiteral("税込み単価"));
            Enter(d, QString::fromLatin1(C.Typed));
        });
        EXPECT_EQ(r, 13);
        EXPECT_EQ(nuki, C.Nuki);
        EXPECT_EQ(komi, C.Komi);
        EXPECT_EQ(Price("NUKI_PRC"), C.Nuki.Raw());
        EXPECT_EQ(Price("KOMI_PRC"), C.Komi.Raw());
        // An update keeps the row's date.
        EXPECT_EQ(Int(QStringLiteral("SELECT UPD_YMD FROM QB_GODSPRCE")), C.StoredNuki >= 0 ? 20240101 : 0);
    }
}

TEST_F(QBRCGOODSPRICETest, F3SwitchesTheModeAndANonTaxableGoodsDerivesEqualPrices)
{
    TFMQBRCGOODSPRICE d;
    Currency nuki, komi;
    const Word r = Run(d, [&] { return d.Execute(5, 2, 1, nuki, komi); }, [&] {
        EXPECT_EQ(d.lblKazeiKbn->Caption(), QStringLiteral("非課税"));
        // Taken from UR_PRICE_KETA of goods 2; without the decimals 12.5 could not be typed.
        EXPECT_EQ(d.edtPrice->MaxLenSyosu(), 2);
        Enter(d, QStringLiteral("12.5"), Qt::Key_F3);
        EXPECT_EQ(d.lblZeiKbn->Caption(), QStringLiteral("税込み単価"));
        // F3 changes only the meaning of the typed price and does not convert or clear it.
        EXPECT_EQ(d.edtPrice->AsCurrency(), Currency(12.5));
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, d.edtPrice);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(nuki, Currency(12.5));
    // Goods 2 carries no tax, so both prices are the typed 12.5.
    EXPECT_EQ(komi, Currency(12.5));
}

TEST_F(QBRCGOODSPRICETest, AFailedStoreSaysSoAndKeepsTheWindowOpen)
{
    // Without the right of the customer prices nothing is stored.
    SetRights({}, {});
    {
        TFMQBRCGOODSPRICE d;
        // Values no store here would produce, so that a failed store writing to them would show.
        Currency nuki(7), komi(8);
        const Word r = Run(d, [&] { return d.Execute(5, 1, 1, nuki, komi); }, [&] {
            Enter(d, QStringLiteral("500"));
            EXPECT_TRUE(d.isVisible()) << "a refused store keeps the window";
            EXPECT_EQ(d.edtPrice->AsCurrency(), Currency(500)) << "and the typed price";
            // The window does not close by itself after a refusal, so the test has to leave it
            // with F1.
            SlipDialogKeys::Key(Qt::Key_F1, Qt::NoModifier, d.edtPrice);
        });
        EXPECT_EQ(r, 112);
        EXPECT_EQ(nuki, Currency(7));
        EXPECT_EQ(komi, Currency(8));
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("権限"))) << Messages.at(0).toStdString();
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE")), 0);
    }
    // A write the database refuses: rolled back, said, the window stays.
    SetRights({QStringLiteral("H3_4")}, {});
    Messages.clear();
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_PRCE_TEST 'price refused'"));
    // Makes the insert itself fail, after the check of the right has passed, so the error comes
    // from the middle of the store.
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_PRCE_TEST FOR QB_GODSPRCE BEFORE INSERT AS "
                                   "BEGIN EXCEPTION E_PRCE_TEST; END"));
    const int logs = Logs();
    TFMQBRCGOODSPRICE d;
    Currency nuki, komi;
    const Word r = Run(d, [&] { return d.Execute(5, 1, 1, nuki, komi); }, [&] {
        Enter(d, QStringLiteral("500"));
        EXPECT_TRUE(d.isVisible());
        SlipDialogKeys::Key(Qt::Key_F1, Qt::NoModifier, d.edtPrice);
    });
    EXPECT_EQ(r, 112);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("price refused"))) << Messages.at(0).toStdString();
    // Still 0, so the flag and the price row share one transaction: neither is kept without the
    // other.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 0) << "rolled back";
    EXPECT_EQ(Logs(), logs);
    // A transaction left open after the failure would carry over into the next store on this
    // connection.
    EXPECT_FALSE(Conn()->InTransaction());
}
