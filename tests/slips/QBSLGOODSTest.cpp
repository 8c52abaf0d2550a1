// The goods selection list: what a typed number means (a row of the page or
// a goods code, completed with zeros), the prices as the calling slip
// prices them, the stock column, the history tab of a partner with its
// deletion, the kana tabs and search conditions, and multiple choice with
// its limit of 1000.
#include "masters/QBSLGOODS.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "controls/ssTabControl.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "slips/TDMQBRNSLIP.h"
#include "SlipAidsFixture.h"
#include "../reports/GridClick.h"

#include <QApplication>
#include <QFontMetrics>
#include <QTest>

class QBSLGOODSTest : public SlipAidsDb {
protected:
    void SetUp() override
    {
        SlipAidsDb::SetUp();
        if (HasFatalFailure())
            return;
        // Ten goods A01..A10 and one stored as "0012" (the code "12" with
        // leading zeros).
        for (int i = 1; i <= 10; ++i)
            AddGoods(i, QStringLiteral("A%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ｱｲ"),
                     QStringLiteral("商品%1").arg(i));
        AddGoods(12, QStringLiteral("0012"), QStringLiteral("ｶｷ"), QStringLiteral("十二番"));
        // The sort a list of an earlier test left behind.
        for (const char* s : {"TFMQBSLGOODS/dbgShohin", "TFMQBSLGOODS/dbgRireki"}) {
            WriteSystemIni(QString::fromLatin1(s), QStringLiteral("SortName"), QStringLiteral("GOODS_CD"));
            WriteSystemIni(QString::fromLatin1(s), QStringLiteral("SortFlg"), QStringLiteral("0"));
            WriteSystemIni(QString::fromLatin1(s), QStringLiteral("COL"), QString());
        }
    }
    void TearDown() override
    {
        QBSLGOODSHooks() = TQBSLGOODSHooks();
        TDMQBRNSLIP::SetSlipLogWriter({});
        SlipAidsDb::TearDown();
    }
    QStringList Codes(const TFMQBSLGOODS& L) const
    {
        QStringList c;
        for (const auto& r : L.Rows)
            c << r.GOODS_CD;
        return c;
    }
    QString SalesPriceOf(TFMQBSLGOODS& L, const QString& Code)
    {
        for (const auto& r : L.Rows)
            if (r.GOODS_CD == Code)
                return L.SalesPriceText(r);
        return QStringLiteral("<none>");
    }
};

TEST_F(QBSLGOODSTest, TypedNumbersAreRowsOfThePageElseGoodsCodes)
{
    struct Case {
        const char* Typed;
        Word Result;
        const char* Code;
    } cases[] = {
        {"3", 13, "A02"},    // the third row shown ("0012" sorts first)
        {"12", 13, "0012"},  // eleven rows shown: "12" is the goods 12, completed with zeros
        {"A10", 13, "A10"},  // a code as typed
        {"0", 0, ""},        // never a row; no goods "0": the row number comes back, Esc leaves
        {"123", 0, ""},      // three digits are never a row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        TFMQBSLGOODS l;
        QString code;
        const Word r = Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
            ASSERT_EQ(l.Rows.size(), 11u);
            EXPECT_EQ(l.TabGoods->TabCount(), 14) << "no partner: no history tab";
            l.edtNo->SetText(QString());
            SlipAidKeys::Type(QString::fromLatin1(c.Typed), l.edtNo);
            SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
            if (l.RetKey == 0) {
                EXPECT_EQ(l.edtNo->Text(), QString::number(l.dbgShohin->Row() - l.dbgShohin->TopRow() + 1));
                SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
            }
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(code, QString::fromLatin1(c.Code));
    }
}

// A click on the row-number column only puts the focus in the number box:
// what was typed there stays, so the next Enter still acts on it.
TEST_F(QBSLGOODSTest, AClickOnTheRowNumbersFocusesTheBoxAndKeepsWhatWasTyped)
{
    TFMQBSLGOODS l;
    QString code;
    const Word r = Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
        l.edtNo->SetText(QString());
        SlipAidKeys::Type(QStringLiteral("A10"), l.edtNo);
        l.dbgShohin->setFocus();
        SlipAidKeys::Process();
        ClickCell(l.sgrGyo, 0, 3);
        SlipAidKeys::Process();
        EXPECT_TRUE(l.edtNo->hasFocus());
        EXPECT_EQ(l.edtNo->Text(), QStringLiteral("A10"));
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, QStringLiteral("A10"));
}

// The code field takes what a row number or a goods code can be: up to 16
// half-width characters, whatever does not fit or is full-width refused as
// typed; a code of 16 typed in full still chooses its goods.
TEST_F(QBSLGOODSTest, TheCodeFieldTakesSixteenHalfWidthCharactersAtMost)
{
    AddGoods(20, QStringLiteral("ABCDEFGHIJKLMNOP"), QStringLiteral("ｻｼ"), QStringLiteral("長い番号"));
    TFMQBSLGOODS l;
    QString code;
    const Word r = Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
        const struct {
            const char* Typed;
            const char* Kept;
        } cases[] = {{"A10", "A10"},
                     {"ABCDEFGHIJKLMNOPQ", "ABCDEFGHIJKLMNOP"},
                     {"ｱｲｳｴｵ-1234567890Z", "ｱｲｳｴｵ-1234567890"},
                     {"Ａ1あ-", "1-"},
                     {"１２ｶ", "ｶ"}};
        for (const auto& c : cases) {
            l.edtNo->SetText(QString());
            SlipAidKeys::Type(QString::fromUtf8(c.Typed), l.edtNo);
            EXPECT_EQ(l.edtNo->Text().toStdString(), c.Kept) << c.Typed;
        }
        l.edtNo->SetText(QString());
        SlipAidKeys::Type(QStringLiteral("ABCDEFGHIJKLMNOP"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(code, QStringLiteral("ABCDEFGHIJKLMNOP"));
}

// A row is a "W" of the grid's face high and 4 pixels more, in both grids
// and in the row numbers beside them, which number every line that fits,
// past the goods the page holds.
TEST_F(QBSLGOODSTest, RowsAreAWHighAndTheNumbersKeepStep)
{
    TFMQBSLGOODS l;
    QString code;
    Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
        const int rowH = QFontMetrics(l.dbgShohin->font()).height() + 4;
        EXPECT_EQ(l.dbgShohin->DefaultRowHeight(), rowH);
        EXPECT_EQ(l.dbgRireki->DefaultRowHeight(), rowH);
        EXPECT_EQ(l.sgrGyo->DefaultRowHeight(), rowH);
        const int lines = l.sgrGyo->RowCount() - 1;
        EXPECT_GT(lines, l.dbgShohin->VisibleRowCount()) << "the eleven goods leave lines free";
        EXPECT_EQ(l.sgrGyo->Cells(0, lines), QStringLiteral("%1").arg(lines, 2));
        EXPECT_LE(l.sgrGyo->CellRect(0, lines).Bottom, l.sgrGyo->ClientHeight()) << "the last number shows whole";
        EXPECT_EQ(l.sgrGyo->Cells(0, 0), QStringLiteral("行"));
        EXPECT_EQ(l.sgrGyo->Cells(0, 1), QStringLiteral(" 1"));
        // The titles in the fixed-pitch gothic, the rows in the grid's face.
        for (TssStringGrid* g : {l.dbgShohin, l.dbgRireki}) {
            EXPECT_EQ(g->CellFont(1, 0).Name(), QStringLiteral("ＭＳ ゴシック"));
            EXPECT_EQ(g->CellFont(1, 1).Name(), g->Font().Name);
        }
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLGOODSTest, PricesFollowTheSlipsTaxAndTheCustomersRate)
{
    // A01: taxable, 100 yen without tax, 110 with; A02: tax-exempt; A03:
    // priced with tax included; A04: 123.45 stored with two price decimals.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 1000000, UR_KOMI_PRC1 = 1100000, SI_NUKI_PRC = 500000,"
                        " SI_KOMI_PRC = 550000"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 0, KND_SI_KAZEI = 0 WHERE GOODS_CD = 'A02'"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1 WHERE GOODS_CD = 'A03'"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 1234500, UR_PRICE_KETA = 2 WHERE GOODS_CD = 'A04'"));
    // Stock: none kept for A01; 1.239 kept with two decimals for A05.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1, JI_STOCK_SU = 12390, UR_SURYO_KETA = 2"
                        " WHERE GOODS_CD = 'A05'"));
    AddCustomer(7, QStringLiteral("ｱｱ"), QStringLiteral("掛率の客"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET IS_USE_PRC_RIT = 1, PRC_RIT = 8000, KND_CMTX_SHIFT = 1 WHERE CSTM_CD = 7"));
    AddCustomer(8, QStringLiteral("ｱｱ"), QStringLiteral("内税の客"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET KND_CMTX_SHIFT = 2 WHERE CSTM_CD = 8"));

    struct Case {
        const char* Kbn;
        int Partner;
        const char* DispPrice;
        const char* A01;
        const char* A02;
        const char* A03;
    } cases[] = {
        {"T", 7, "", "80", "80", "88"},      // the customer's rate 8000 = 80 %
        {"T", 8, "", "110", "100", "110"},   // the customer is billed with tax included
        {"T", 8, "NUKI", "100", "100", "110"}, // the slip says: without tax
        {"", 0, "KOMI", "110", "100", "110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.Kbn)).arg(c.Partner).arg(QLatin1String(c.DispPrice)).toStdString());
        TFMQBSLGOODS l;
        QString code;
        Run(l, [&] {
            return l.Execute(false, QString::fromLatin1(c.Kbn), c.Partner, QString(), QString::fromLatin1(c.DispPrice), code);
        }, [&] {
            ASSERT_FALSE(l.IsHistoryTab());
            EXPECT_EQ(SalesPriceOf(l, QStringLiteral("A01")), QString::fromLatin1(c.A01));
            EXPECT_EQ(SalesPriceOf(l, QStringLiteral("A02")), QString::fromLatin1(c.A02));
            EXPECT_EQ(SalesPriceOf(l, QStringLiteral("A03")), QString::fromLatin1(c.A03));
        });
    }
    TFMQBSLGOODS l;
    QString code;
    Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QStringLiteral("NUKI"), code); }, [&] {
        const int row = int(Codes(l).indexOf(QStringLiteral("A04"))) + 1;
        EXPECT_EQ(l.dbgShohin->Cells(6, row), QStringLiteral("123.45"));
        EXPECT_EQ(l.dbgShohin->Cells(7, row), QStringLiteral("50")) << "purchase price without the rate";
        EXPECT_EQ(l.dbgShohin->Cells(8, 1), QStringLiteral(" ")) << "no stock kept";
        const int a05 = int(Codes(l).indexOf(QStringLiteral("A05"))) + 1;
        EXPECT_EQ(l.dbgShohin->Cells(8, a05), QStringLiteral("1.23")) << "cut, not rounded";
    });
}

TEST_F(QBSLGOODSTest, HistoryTabOfACustomerAndItsDeletion)
{
    AddCustomer(7, QStringLiteral("ｱｱ"), QStringLiteral("得意先七"));
    AddCustomer(9, QStringLiteral("ｱｱ"), QStringLiteral("履歴なし"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                        " VALUES (1, 7, 2, 20240410, 3, 12345)"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                        " VALUES (1, 7, 5, 20240401, 1, 500)"));
    // A supplier's trade of the same goods is not the customer's.
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ) VALUES (0, 7, 3)"));
    GrantUpdate({QStringLiteral("H3_1")});
    QStringList log;
    TDMQBRNSLIP::SetSlipLogWriter([&log](const QString& User, const QString&, int, const QString&, int Kind) {
        log << QStringLiteral("%1:%2").arg(User).arg(Kind);
    });

    // Without history the list opens on "全".
    {
        TFMQBSLGOODS l;
        QString code;
        Run(l, [&] { return l.Execute(false, QStringLiteral("T"), 9, QStringLiteral("R"), QString(), code); }, [&] {
            EXPECT_EQ(l.TabGoods->TabCount(), 15);
            EXPECT_EQ(l.AP_Tab, 0);
            EXPECT_EQ(l.Rows.size(), 11u);
            l.ChangeTab(14);
            EXPECT_TRUE(l.Rows.empty());
            EXPECT_FALSE(l.dbgRireki->isEnabled()) << "a later visit shows an empty, disabled history";
        });
    }
    TFMQBSLGOODS l;
    QString code;
    Run(l, [&] { return l.Execute(false, QStringLiteral("T"), 7, QStringLiteral("R"), QString(), code); }, [&] {
        EXPECT_TRUE(l.IsHistoryTab());
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("A02"), QStringLiteral("A05")}));
        EXPECT_EQ(l.lblPartnerCode->Caption(), QStringLiteral("000007"));
        EXPECT_EQ(l.lblPartnerName->Caption(), QStringLiteral("得意先七"));
        EXPECT_EQ(l.dbgRireki->Cells(6, 0), QStringLiteral("販売回数"));
        EXPECT_EQ(l.dbgRireki->Cells(7, 1), QStringLiteral("12,345"));
        EXPECT_EQ(l.dbgRireki->Cells(8, 1), QStringLiteral(" 6. 4.10"));
        ASSERT_TRUE(l.btnTb3->isEnabled()) << "履歴削除";
        // "No" keeps the row; "Yes" deletes it, logs it and moves on.
        FAnswer = dmrNo;
        l.btnTb3->Click();
        EXPECT_EQ(l.Rows.size(), 2u);
        FAnswer = dmrYes;
        l.btnTb3->Click();
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("A05")}));
        EXPECT_EQ(l.CurrentGoodsCode(), QStringLiteral("A05"));
    });
    EXPECT_EQ(log, (QStringList{QStringLiteral("USER1:7")}));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_CSTMTRAD WHERE CSTM_CD = 7")), 2) << "the supplier row stays";
}

// A list opened on "履歴" stays there for a partner with history; without
// history its first display goes to the tab the caller remembered (unless
// that is "履歴" itself), else to "全".
TEST_F(QBSLGOODSTest, WithoutHistoryTheFirstDisplayGoesToTheRememberedTab)
{
    AddCustomer(7, QStringLiteral("ｱｱ"), QStringLiteral("得意先七"));
    AddCustomer(9, QStringLiteral("ｱｱ"), QStringLiteral("履歴なし"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                        " VALUES (1, 7, 2, 20240410, 3, 12345)"));
    const struct {
        int Customer;
        int RememberedTab; // AP_TAB as the caller keeps it (tab + 1)
        int Tab;
        QStringList Codes;
    } cases[] = {
        {7, 3, 14, {QStringLiteral("A02")}},
        {9, 3, 2, {QStringLiteral("0012")}},
        {9, 15, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("customer %1, remembered %2").arg(c.Customer).arg(c.RememberedTab).toStdString());
        TFMQBSLGOODS l;
        TQBSLGOODS_AP_Rec rec;
        rec.AP_TAB = c.RememberedTab;
        l.SetLK_APRecord(rec);
        QString code;
        Run(l, [&] { return l.Execute(false, QStringLiteral("T"), c.Customer, QStringLiteral("R"), QString(), code); },
            [&] {
                EXPECT_EQ(l.AP_Tab, c.Tab);
                EXPECT_EQ(l.TabGoods->TabIndex(), c.Tab);
                if (c.Tab == 0)
                    EXPECT_EQ(l.Rows.size(), 11u);
                else
                    EXPECT_EQ(Codes(l), c.Codes);
            });
    }
}

// Each grid keeps the column order the user dragged, apart from the other,
// with the cells and alignment under their titles, also at the next opening.
TEST_F(QBSLGOODSTest, MovedColumnsOfEachGridStayWhereTheUserPutThem)
{
    AddCustomer(7, QStringLiteral("ｱｱ"), QStringLiteral("得意先七"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                        " VALUES (1, 7, 2, 20240410, 3, 12345)"));
    const auto check = [](TFMQBSLGOODS& l) {
        // Goods grid: the name column dragged to the front.
        EXPECT_EQ(l.dbgShohin->Cells(0, 0), QStringLiteral("商品名"));
        EXPECT_EQ(l.dbgShohin->Cells(1, 0), QStringLiteral("組"));
        EXPECT_EQ(l.dbgShohin->ColAlignment(1), TAlignment::taCenter);
        // History grid: the amount column dragged to the front.
        EXPECT_EQ(l.dbgRireki->Cells(0, 0), QStringLiteral("販売金額"));
        EXPECT_EQ(l.dbgRireki->Cells(4, 0), QStringLiteral("商品名"));
        EXPECT_EQ(l.dbgRireki->ColAlignment(0), TAlignment::taRightJustify);
        EXPECT_EQ(l.dbgRireki->Cells(0, 1), QStringLiteral("12,345"));
        EXPECT_EQ(l.dbgRireki->Cells(2, 1), QStringLiteral("A02"));
    };
    {
        TFMQBSLGOODS l;
        QString code;
        Run(l, [&] { return l.Execute(false, QStringLiteral("T"), 7, QStringLiteral("R"), QString(), code); }, [&] {
            ASSERT_TRUE(l.IsHistoryTab());
            l.dbgRireki->MoveColumn(7, 0);
            l.dbgShohin->MoveColumn(3, 0);
            check(l);
            l.Close();
        });
    }
    TFMQBSLGOODS again;
    QString code;
    Run(again, [&] { return again.Execute(false, QStringLiteral("T"), 7, QStringLiteral("R"), QString(), code); },
        [&] {
            ASSERT_TRUE(again.IsHistoryTab());
            check(again);
            // The goods rows are written under the moved titles too.
            again.ChangeTab(0);
            EXPECT_EQ(again.dbgShohin->Cells(0, 1), QStringLiteral("十二番"));
            EXPECT_EQ(again.dbgShohin->Cells(2, 1), QStringLiteral("0012"));
        });
}

// The history titles of a supplier's list stand on their own columns after
// the user moved them, not on the places those columns had.
TEST_F(QBSLGOODSTest, ASuppliersHistoryTitlesFollowTheirMovedColumns)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, INITIAL_WORD, CSTM_NM) VALUES (8, 'ｱｱ', '仕入先八')"));
    Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                        " VALUES (0, 8, 2, 20240410, 3, 12345)"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TFMQBSLGOODS l;
        QString code;
        Run(l, [&] { return l.Execute(false, QStringLiteral("S"), 8, QStringLiteral("R"), QString(), code); }, [&] {
            ASSERT_TRUE(l.IsHistoryTab());
            if (round == 0)
                l.dbgRireki->MoveColumn(7, 0);
            EXPECT_EQ(l.dbgRireki->Cells(0, 0), QStringLiteral("購入金額"));
            EXPECT_EQ(l.dbgRireki->Cells(7, 0), QStringLiteral("購入回数"));
            EXPECT_EQ(l.dbgRireki->Cells(6, 0), QStringLiteral("単位"));
            EXPECT_EQ(l.dbgRireki->Cells(0, 1), QStringLiteral("12,345"));
            l.Close();
        });
    }
}

TEST_F(QBSLGOODSTest, KanaTabsAndConditionsWithTypedWildcards)
{
    AddGoods(20, QStringLiteral("B%1"), QStringLiteral(""), QStringLiteral("100%果汁"));
    AddGoods(21, QStringLiteral("B21"), QStringLiteral("AB"), QStringLiteral("1000果汁"));
    QBSLGOODSHooks().ConditionSearch = [](TFMQBSLGOODS*, TQBSLGOODS_AP_Rec& C) -> Word {
        C.AP_Name = QStringLiteral("0%果");
        return 13;
    };
    TFMQBSLGOODS l;
    QString code;
    Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
        l.ChangeTab(2); // カ
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("0012")}));
        l.ChangeTab(11); // the blank initial
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("B%1")}));
        l.ChangeTab(12); // 他
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("B21")}));
        SlipAidKeys::Key(Qt::Key_F8, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.AP_Tab, 13);
        EXPECT_EQ(l.SortName, QStringLiteral("GOODS_NM"));
        EXPECT_EQ(Codes(l), (QStringList{QStringLiteral("B%1")})) << "a typed % is a character";
    });
    const TQBSLGOODS_AP_Rec back = l.LK_APRecord();
    EXPECT_EQ(back.AP_TAB, 14);
    EXPECT_EQ(back.AP_Name, QStringLiteral("0%果"));
}

TEST_F(QBSLGOODSTest, MultipleChoiceTogglesAndHandsBackSequences)
{
    TStringList list(QStringList{QStringLiteral("4")});
    TFMQBSLGOODS l;
    const Word r = Run(l, [&] {
        return l.Execute2(false, QString(), 0, QString(), QString(), &list, false);
    }, [&] {
        // Rows: 0012, A01, A02 ... (sequences 12, 1, 2 ...).
        EXPECT_EQ(l.dbgShohin->RowColor(5), clBlue) << "handed in as chosen";
        SlipAidKeys::Type(QStringLiteral("3"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_TRUE(l.edtNo->Text().isEmpty());
        SlipAidKeys::Type(QStringLiteral("5"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.Sel.List, (QStringList{QStringLiteral("2")})) << "a second choice takes the mark away";
        // With 999 chosen, "全選択" adds one and stops at the limit.
        for (int i = 0; i < 998; ++i)
            l.Sel.List << QString::number(100000 + i);
        l.btnAllSelect->Click();
        EXPECT_EQ(l.Sel.List.size(), 1000);
        EXPECT_EQ(FMessages.last(), QStringLiteral("575:１０００件までしか選択できません。"));
        SlipAidKeys::Type(QStringLiteral("9"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(FMessages.last(), QStringLiteral("577:１０００件までしか選択できません。"));
        // The goods and customer lists clear the box after every choice,
        // a refused one too (the supplier list keeps it).
        EXPECT_TRUE(l.edtNo->Text().isEmpty());
        l.btnAllClear->Click();
        SlipAidKeys::Type(QStringLiteral("5"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        SlipAidKeys::Key(Qt::Key_F4, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 13);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Strings(0), QStringLiteral("4"));
}

// "全選択" that reaches the limit: the limit message stands over the grid
// with every row chosen so far drawn marked, and the rows past the limit
// plain; with the selection full it shows only the message and keeps the
// number typed.
TEST_F(QBSLGOODSTest, SelectingAllToTheLimitShowsTheChosenRowsUnderTheMessage)
{
    TStringList list;
    TFMQBSLGOODS l;
    Run(l, [&] {
        return l.Execute2(false, QString(), 0, QString(), QString(), &list, false);
    }, [&] {
        // Rows: 0012, A01, A02 ... A10 (sequences 12, 1, 2 ... 10). A01 and
        // 992 goods of other tabs chosen: the walk adds 0012, A02 .. A07.
        // The current row, drawn highlighted, is the last.
        l.Sel.List << QStringLiteral("1");
        for (int i = 0; i < 992; ++i)
            l.Sel.List << QString::number(100000 + i);
        ASSERT_GE(l.dbgShohin->VisibleRowCount(), 11) << "every row on the page";
        l.MoveCurrentForTest(11);
        // What the grid paints in a goods cell of each row, as the box is up
        // (a grid with its updates suspended shows nothing new on screen).
        const QColor marked = ColorToQColor(clBlue);
        auto paintedMarks = [&l, &marked] {
            const QImage shot = l.dbgShohin->grab().toImage();
            QList<bool> rows;
            for (int r = 1; r <= 11; ++r) {
                const TRect cell = l.dbgShohin->CellRect(3, r);
                rows << (l.dbgShohin->updatesEnabled() && l.dbgShohin->CellColor(3, r) == clBlue
                         && shot.pixelColor(cell.Left + 3, cell.Top + 3) == marked);
            }
            return rows;
        };
        QList<QList<bool>> atBox;
        QStringList shown;
        const TQBMessageDialogHook fixtureHook = SetMessageDialogHook([&](const TQBMessageRequest& R) {
            shown << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            atBox << paintedMarks();
            return dmrOk;
        });
        const QList<bool> reached{true, true, true, true, true, true, true, true, false, false, false};
        l.btnAllSelect->Click();
        EXPECT_EQ(shown.value(0), QStringLiteral("575:１０００件までしか選択できません。"));
        EXPECT_EQ(l.Sel.List.size(), 1000);
        EXPECT_EQ(atBox.value(0), reached) << "rows 1-8 chosen, A08 .. A10 past the limit";
        EXPECT_EQ(paintedMarks(), reached) << "and so after the box";
        // Full: the message alone, the number typed kept.
        l.edtNo->SetText(QStringLiteral("10"));
        l.btnAllSelect->Click();
        EXPECT_EQ(shown.value(1), QStringLiteral("577:１０００件までしか選択できません。"));
        EXPECT_EQ(l.edtNo->Text(), QStringLiteral("10"));
        EXPECT_EQ(atBox.value(1), reached);
        EXPECT_EQ(l.Sel.List.size(), 1000);
        SetMessageDialogHook(fixtureHook);
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

// Multiple choice by the mouse: every click on a row marks it or takes
// its mark away, and leaves the keyboard with the number field, also when
// the row clicked is the current one already.
TEST_F(QBSLGOODSTest, AClickOnARowMarksItAndGivesTheKeyboardBackToTheBox)
{
    TStringList list;
    TFMQBSLGOODS l;
    Run(l, [&] {
        return l.Execute2(false, QString(), 0, QString(), QString(), &list, false);
    }, [&] {
        // Rows: 0012, A01, A02 ... (sequences 12, 1, 2 ...); row 1 is current.
        const struct {
            const char* Name;
            int Row;
            QStringList Chosen;
        } steps[] = {
            {"the current row", 1, {QStringLiteral("12")}},
            {"the current row again", 1, {}},
            {"another row", 3, {QStringLiteral("2")}},
            {"that row, now current", 3, {}},
        };
        for (const auto& s : steps) {
            SCOPED_TRACE(s.Name);
            const TRect cell = l.dbgShohin->CellRect(3, s.Row);
            QTest::mouseClick(l.dbgShohin, Qt::LeftButton, Qt::NoModifier,
                              QPoint(cell.Left + 5, cell.Top + 3) + l.dbgShohin->ClientOrigin());
            SlipAidKeys::Process();
            EXPECT_EQ(l.dbgShohin->Row(), s.Row);
            EXPECT_EQ(l.Sel.List, s.Chosen);
            EXPECT_TRUE(l.IsHantenFlg);
            EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(l.edtNo));
            // A digit typed next is a row number in the box.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("4"));
            EXPECT_EQ(l.edtNo->Text(), QStringLiteral("4"));
            l.edtNo->SetText(QString());
        }
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLGOODSTest, SelectingAllOnTheHistoryTabStopsAtTheLimitWithItsOwnMessage)
{
    AddCustomer(7, QStringLiteral("ｱｱ"), QStringLiteral("得意先七"));
    for (int seq : {2, 5})
        Exec(QStringLiteral("INSERT INTO QB_CSTMTRAD (IS_TOKUISAKI, CSTM_CD, GOODS_SEQ, TRD_YMD, TRD_TTL_CNT, TRD_TTL_GAK)"
                            " VALUES (1, 7, %1, 20240410, 1, 100)").arg(seq));
    TStringList list;
    TFMQBSLGOODS l;
    Run(l, [&] {
        return l.Execute2(false, QStringLiteral("T"), 7, QStringLiteral("R"), QString(), &list, false);
    }, [&] {
        ASSERT_TRUE(l.IsHistoryTab());
        for (int i = 0; i < 999; ++i)
            l.Sel.List << QString::number(100000 + i);
        l.btnAllSelect->Click();
        EXPECT_EQ(l.Sel.List.size(), 1000) << "one of the two history rows still fits";
        EXPECT_EQ(l.Sel.List.last(), QStringLiteral("2"));
        EXPECT_EQ(FMessages.last(), QStringLiteral("576:１０００件までしか選択できません。"));
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
    });
}

TEST_F(QBSLGOODSTest, UserWhoEntersOnAnEmptyBoxGetsTheSearchFirst)
{
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, KND_ITIRAN_ENTER) VALUES (1, 'USER1', 2)"));
    int searches = 0;
    QBSLGOODSHooks().ConditionSearch = [&searches](TFMQBSLGOODS*, TQBSLGOODS_AP_Rec&) -> Word {
        ++searches;
        return 0;
    };
    TFMQBSLGOODS l;
    QString code;
    const Word r = Run(l, [&] { return l.Execute(false, QString(), 0, QString(), QString(), code); }, [&] {
        EXPECT_TRUE(l.edtNo->Text().isEmpty()) << "no row number at first";
        EXPECT_FALSE(l.IsHantenFlg);
        // What the user sees: the current row in the grid's own colours
        // until the first Down, then highlighted.
        const TRect cell = l.dbgShohin->CellRect(3, 1);
        const QPoint inside(cell.Left + 3, cell.Top + 3);
        const QColor plain = l.dbgShohin->grab().toImage().pixelColor(inside);
        const QColor other = l.dbgShohin->grab().toImage().pixelColor(QPoint(inside.x(), inside.y() + cell.Height()));
        EXPECT_EQ(plain, other) << "the current row is drawn like the others";
        SlipAidKeys::Key(Qt::Key_Down, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(l.dbgShohin->Row(), 1) << "the first Down only highlights";
        EXPECT_TRUE(l.IsHantenFlg);
        EXPECT_NE(l.dbgShohin->grab().toImage().pixelColor(inside), plain) << "highlighted after the first Down";
        l.edtNo->SetText(QString());
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        EXPECT_EQ(searches, 1);
        EXPECT_TRUE(l.isVisible());
        SlipAidKeys::Key(Qt::Key_F7, Qt::NoModifier, l.edtNo);
    });
    EXPECT_EQ(r, 115);
}

// Esc leaves a multiple choice without handing back what was marked.
TEST_F(QBSLGOODSTest, EscLeavesAMultipleChoiceWithoutItsMarks)
{
    TStringList list;
    TFMQBSLGOODS l;
    bool closed = false;
    const Word r = Run(l, [&] {
        return l.Execute2(false, QString(), 0, QString(), QString(), &list, false);
    }, [&] {
        SlipAidKeys::Type(QStringLiteral("3"), l.edtNo);
        SlipAidKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        ASSERT_EQ(l.Sel.List.size(), 1);
        SlipAidKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        SlipAidKeys::Process();
        closed = l.ModalResult() != mrNone;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(list.Count(), 0);
}

// The keys that end the list with the number field empty, and what each
// answers: "選択中止" (115) only by F4, F7 and Enter of a single choice;
// Esc and the window's close answer 0 in either mode.
TEST_F(QBSLGOODSTest, EachWayOutOfTheListAnswersItsOwnResult)
{
    struct Case {
        const char* Name;
        bool Multi;
        Qt::Key Key; // 0: the window is closed
        Word Result;
    } cases[] = {
        {"single Esc", false, Qt::Key_Escape, 0},
        {"single close", false, Qt::Key(0), 0},
        {"single F4", false, Qt::Key_F4, 115},
        {"single F7", false, Qt::Key_F7, 115},
        {"single Enter", false, Qt::Key_Return, 115},
        {"multiple Esc", true, Qt::Key_Escape, 0},
        {"multiple close", true, Qt::Key(0), 0},
        {"multiple F4", true, Qt::Key_F4, 13},
        {"multiple Enter", true, Qt::Key_Return, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBSLGOODS l;
        QString code = QStringLiteral("A03");
        TStringList list;
        const Word r = Run(l, [&] {
            return c.Multi ? l.Execute2(false, QString(), 0, QString(), QString(), &list, false)
                           : l.Execute(false, QString(), 0, QString(), QString(), code);
        }, [&] {
            l.edtNo->SetText(QString());
            if (c.Key != 0)
                SlipAidKeys::Key(c.Key, Qt::NoModifier, l.edtNo);
            SlipAidKeys::Process();
        });
        EXPECT_EQ(r, c.Result);
        EXPECT_EQ(code, QStringLiteral("A03")) << "unchanged";
    }
}
