// The goods master screen: fixed-point tax and margins of prices, automatic
// goods codes by the code width, the modes by typed keys (registration,
// an existing code taken for correction, read-only), a registration by
// keyboard with its stock rows by warehouse, and a failed store that keeps
// the typed record on the screen.
#include "masters/QBRCGOODS.h"
#include "masters/QBIPSURYOBYSOKO.h"
#include "shell/TObj_List.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssColorButton.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssMsgBar.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TLK_EXEINFO.h"
#include "support/DateEnterWalk.h"
#include "support/WidgetFixture.h"

#include <QGroupBox>
#include <QTest>
#include <QApplication>
#include <QTimer>
#include <functional>

namespace {
struct GoodsKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

Currency C(const char* Text)
{
    return Currency::FromRaw(static_cast<std::int64_t>(QString::fromLatin1(Text).toDouble() * 10000 + (Text[0] == '-' ? -0.5 : 0.5)));
}
} // namespace

TEST(GoodsPriceTest, TaxAndMarginOnFixedPoint)
{
    using namespace GoodsPrice;
    struct Case {
        const char* Amount;
        int Rate;
        int Decimals;
        bool WholeYen;
        bool Inclusive;
        const char* Tax;
    };
    const Case cases[] = {
        {"1000", 1000, 0, false, false, "100"},     // 10 %, tax-excluded 1,000
        {"1100", 1000, 0, false, true, "100"},      // contained in 1,100
        {"123.45", 800, 2, false, false, "9.88"},   // 9.876 half away from zero
        {"123.45", 800, 2, true, false, "10"},      // whole yen
        {"1080", 800, 0, false, true, "80"},
        {"-123.45", 800, 2, false, false, "-9.88"}, // away from zero on minus too
        {"0.05", 1000, 2, false, false, "0.01"},    // 0.005 goes up
        {"999999999", 1000, 0, false, true, "90909091"},
    };
    for (const Case& c : cases) {
        const Currency tax = c.Inclusive ? TaxInclusive(C(c.Amount), c.Rate, c.Decimals, c.WholeYen)
                                         : TaxExclusive(C(c.Amount), c.Rate, c.Decimals, c.WholeYen);
        EXPECT_EQ(tax.Raw(), C(c.Tax).Raw()) << c.Amount << " at " << c.Rate;
    }
    EXPECT_EQ(CutDecimals(C("123.45"), 0).Raw(), C("123").Raw()) << "cut, not rounded";
    EXPECT_EQ(CutDecimals(C("-12.345"), 1).Raw(), C("-12.3").Raw());
    EXPECT_EQ(Margin(C("1000"), C("500")).Raw(), C("50").Raw());
    EXPECT_EQ(Margin(C("300"), C("100")).Raw(), C("66.7").Raw());
    EXPECT_EQ(Margin(C("0"), C("100")).Raw(), 0);
    EXPECT_EQ(Format(C("1234567.891"), 2), QStringLiteral("1,234,567.89"));
    EXPECT_EQ(Format(C("-1000"), 0), QStringLiteral("-1,000"));
    EXPECT_EQ(Format(C("0.5"), 1), QStringLiteral("0.5"));
}

class QBRCGOODSTest : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, NEW_CMTX_YMD = 20191001,"
                            " NEW_CMTX_RIT1 = 1000, NEW_CMTX_RIT2 = 800, GOODS_CD_KETA = 9, KND_GOODS_CD = 2,"
                            " UR_PRC_KETA = 0, SI_PRC_KETA = 0, UR_SU_KETA = 0, SI_SU_KETA = 0"));
        DM_CTRLINFO->Refresh();
    }
    void TearDown() override
    {
        QBRCGOODSHooks() = TQBRCGOODSHooks();
        GoodsDb::TearDown();
    }
    // A new goods item S-1 (named Name where given) with the focus on its
    // opening stock.
    static void NewGoodsAtOpeningStock(TFMQBRCGOODS& S, const QString& Name = QString())
    {
        ASSERT_TRUE(S.btourokuMode);
        GoodsKeys::Type(QStringLiteral("S-1"));
        GoodsKeys::Key(Qt::Key_Return);
        if (!Name.isEmpty())
            GoodsKeys::Type(Name);
        S.FocusField(S.edtStockNow);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), S.edtStockNow);
    }
    // Runs the screen; User acts once it is active.
    Word Run(TFMQBRCGOODS& S, QString& Code, const std::function<void()>& User, bool Second = false)
    {
        QTimer::singleShot(0, [&S, User] {
            EXPECT_TRUE(WaitForWindowActive(&S));
            GoodsKeys::Process();
            User();
            if (S.isVisible())
                S.Close();
        });
        return Second ? S.Execute2(true, Code) : S.Execute(true, Code);
    }
    QString Col(const QString& Code, const QString& Column)
    {
        // Column comes from the test's own fixed texts.
        return Scalar(QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_CD = :C").arg(Column), {Code}).toString();
    }
};

TEST_F(QBRCGOODSTest, AutomaticCodesFollowTheWidthAndSkipTakenOnes)
{
    struct Case {
        const char* Def;
        int Width;
        QStringList Taken;
        const char* Expected;
    };
    const Case cases[] = {
        {"12", 9, {}, "000000012"},
        {"12", 16, {}, "0000000000000012"},
        {"", 9, {}, "000000001"},
        {"000000005", 9, {QStringLiteral("000000005"), QStringLiteral("000000006")}, "000000007"},
        {"999999999", 9, {QStringLiteral("999999999")}, "000000001"},
    };
    int seq = 100;
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM QB_GODSLINK"));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        for (const QString& t : c.Taken)
            AddGoods(++seq, t);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = 1, DEF_GOODS_CD = :D, GOODS_CD_KETA = :W"),
             {QString::fromLatin1(c.Def), c.Width});
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            EXPECT_EQ(s.edtGoodsCode->Text(), QString::fromLatin1(c.Expected)) << c.Def;
            EXPECT_TRUE(s.bAutoCD);
            EXPECT_FALSE(s.pnlGoodsCode->isEnabled());
            EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsNM);
        });
    }
    // Typed codes: the code field is empty and has the focus.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = 2"));
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        EXPECT_TRUE(s.edtGoodsCode->Text().isEmpty());
        EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        EXPECT_FALSE(s.bAutoCD);
    });
}

TEST_F(QBRCGOODSTest, RegistrationByKeysStoresPricesAndStockRows)
{
    TFMQBRCGOODS s;
    QString code;
    const Word r = Run(s, code, [&] {
        EXPECT_TRUE(s.btourokuMode);
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("登録終了"));
        GoodsKeys::Type(QStringLiteral("A-100"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsNM);
        GoodsKeys::Type(QStringLiteral("Ballpoint"));
        // F6 twice: the prices, on the purchase price decimals.
        GoodsKeys::Key(Qt::Key_F6);
        GoodsKeys::Key(Qt::Key_F6);
        EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsTanka);
        EXPECT_EQ(GoodsKeys::Focus(), s.cmbSiTanka);
        for (int i = 0; i < 4; ++i)
            GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtSiNukiTan);
        GoodsKeys::Type(QStringLiteral("600"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.edtSiKomiTan->AsCurrency(), Currency(660)) << "10 % by date on the working date";
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtUriNukiTan) << "into the sales grid, row 1";
        GoodsKeys::Type(QStringLiteral("1000"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.sgrUriTanka->Cells(2, 1), QStringLiteral("1,100"));
        EXPECT_EQ(s.sgrUriTanka->Cells(3, 1), QStringLiteral("100"));
        EXPECT_EQ(s.sgrUriTanka->Cells(4, 1), QStringLiteral("40.0"));
        EXPECT_EQ(s.sgrUriTanka->Cells(5, 1), QStringLiteral("標準単価"));
        GoodsKeys::Key(Qt::Key_F4);
        GoodsKeys::Process();
        EXPECT_TRUE(s.btourokuMode) << "ready for the next goods";
        EXPECT_TRUE(s.edtGoodsCode->Text().isEmpty());
        GoodsKeys::Key(Qt::Key_F10);
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(code, QStringLiteral("A-100"));
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("GOODS_NM")), QStringLiteral("Ballpoint"));
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("UR_NUKI_PRC1")).toLongLong(), 10000000);
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("UR_KOMI_PRC1")).toLongLong(), 11000000);
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("SI_KOMI_PRC")).toLongLong(), 6600000);
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("GOODS_GR")).toInt(), 999);
    EXPECT_EQ(Col(QStringLiteral("A-100"), QStringLiteral("CSTM_CD")).toInt(), 999999);
    // Without stock per warehouse and no opening stock: a row per warehouse.
    const int seq = Col(QStringLiteral("A-100"), QStringLiteral("GOODS_SEQ")).toInt();
    EXPECT_GT(Int(QStringLiteral("SELECT COUNT(DISTINCT SOKO_CD) FROM QB_SOKOAMNT WHERE GOODS_SEQ = :S"), {seq}), 0);
    EXPECT_EQ(LogCount(), 1);
}

// The button "前項目" goes back as F1 does: to the previous field, the field
// left taking back what it held on entry.
TEST_F(QBRCGOODSTest, ThePreviousFieldButtonGoesBackAsF1Does)
{
    for (const bool byButton : {false, true}) {
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("A-100"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Type(QStringLiteral("Ballpoint"));
            GoodsKeys::Key(Qt::Key_Return);
            ASSERT_EQ(GoodsKeys::Focus(), s.edtInitial);
            const QString entered = s.edtInitial->Text();
            GoodsKeys::Type(QStringLiteral("XY"));
            ASSERT_EQ(s.btnF1->Caption().trimmed(), QStringLiteral("前項目"));
            if (byButton)
                QTest::mouseClick(s.btnF1, Qt::LeftButton);
            else
                GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsNM) << (byButton ? "button" : "key");
            EXPECT_EQ(s.edtInitial->Text(), entered) << (byButton ? "button" : "key");
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// F1 on the name as the page's first field (an existing goods, or a new one
// whose code was given automatically) goes nowhere and keeps what was typed.
TEST_F(QBRCGOODSTest, F1OnTheFirstFieldKeepsWhatWasTyped)
{
    struct Case {
        const char* Name;
        int KndGoodsCd;
        const char* Code; // typed first, or none
        const char* Typed; // a name of its own: one a case before stored is taken, and keeps the focus
    };
    const Case cases[] = {
        {"correction", 2, "B-1", "Typed"},
        {"automatic code", 1, nullptr, "Other"},
    };
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = :K, DEF_GOODS_CD = '1'"), {c.KndGoodsCd});
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            if (c.Code) {
                GoodsKeys::Type(QString::fromLatin1(c.Code));
                GoodsKeys::Key(Qt::Key_Return);
                GoodsKeys::Process();
            }
            ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsNM) << c.Name;
            GoodsKeys::Type(QString::fromLatin1(c.Typed));
            const QString typed = s.edtGoodsNM->Text();
            ASSERT_TRUE(typed.contains(QString::fromLatin1(c.Typed))) << c.Name;
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsNM) << c.Name;
            EXPECT_EQ(s.edtGoodsNM->Text(), typed) << c.Name;
            // From the registration date, whichever part holds the focus,
            // F1 goes back to the unit.
            s.ipdTradeYMD->SetFocus();
            GoodsKeys::Process();
            ASSERT_TRUE(s.ipdTradeYMD->isAncestorOf(GoodsKeys::Focus()) || GoodsKeys::Focus() == s.ipdTradeYMD) << c.Name;
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_EQ(GoodsKeys::Focus(), s.edtTani) << c.Name;
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
    // A registration with typed codes begins at the code: F1 there goes
    // nowhere, and the code typed stays.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_GOODS_CD = 2, DEF_GOODS_CD = '1'"));
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        GoodsKeys::Type(QStringLiteral("N-9"));
        const QString typed = s.edtGoodsCode->Text();
        GoodsKeys::Key(Qt::Key_F1);
        GoodsKeys::Process();
        EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        EXPECT_EQ(s.edtGoodsCode->Text(), typed);
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// An existing goods' code is display only, but the header's list button
// still opens the goods list with the code on display and shows the goods
// chosen; a user who may only look has no list button.
TEST_F(QBRCGOODSTest, TheHeaderListPicksAnotherGoodsWhileOneIsShown)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    AddGoods(4, QStringLiteral("B-2"), QStringLiteral("次の品"));
    // The goods list stands in for the selection screen the program opens.
    QStringList passed;
    QBRCGOODSHooks().SelectGoods = [&passed](TFMQBRCGOODS*, QString& Code) -> Word {
        passed << Code;
        Code = QStringLiteral("B-2");
        return 13;
    };
    struct Case {
        const char* Name;
        bool MayUpdate;
        bool Listed;
    };
    const Case cases[] = {
        {"correction", true, true},
        {"read-only", false, false},
    };
    for (const Case& c : cases) {
        passed.clear();
        if (!c.MayUpdate)
            TLK_EXEINFO.UpdateMenuIdList->Clear();
        TFMQBRCGOODS s;
        QString code = c.MayUpdate ? QString() : QStringLiteral("B-1");
        Run(s, code, [&] {
            if (c.MayUpdate) {
                GoodsKeys::Type(QStringLiteral("B-1"));
                GoodsKeys::Key(Qt::Key_Return);
                GoodsKeys::Process();
            }
            ASSERT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-1")) << c.Name;
            EXPECT_FALSE(s.edtGoodsCode->isEnabled()) << c.Name << ": the code is display only";
            EXPECT_EQ(s.btnGoods->isVisible(), c.Listed) << c.Name;
            if (!c.Listed)
                return;
            ASSERT_TRUE(s.btnGoods->isEnabled()) << c.Name;
            QTest::mouseClick(s.btnGoods, Qt::LeftButton);
            GoodsKeys::Process();
            EXPECT_EQ(passed, QStringList{QStringLiteral("B-1")}) << c.Name;
            EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2")) << c.Name;
            EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("次の品")) << c.Name;
            EXPECT_TRUE(s.btnGoods->isEnabled()) << c.Name;
        });
    }
}

// Tab and Shift+Tab go from field to field: never onto the lists beside the
// code fields nor onto the page tabs.
TEST_F(QBRCGOODSTest, TabGoesFromFieldToFieldPastTheListsAndPageTabs)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        GoodsKeys::Type(QStringLiteral("A-100"));
        const std::pair<QWidget*, const char*> known[] = {
            {s.edtGoodsCode, "edtGoodsCode"}, {s.edtGoodsNM, "edtGoodsNM"}, {s.edtInitial, "edtInitial"},
            {s.edtKikaku, "edtKikaku"},       {s.edtTani, "edtTani"},       {s.edtRank, "edtRank"},
            {s.ipdTradeYMD, "ipdTradeYMD"},   {s.edtKumiCD, "edtKumiCD"},   {s.edtSiireCD, "edtSiireCD"}};
        auto name = [&](QWidget* W) {
            for (const auto& k : known)
                if (W && (W == k.first || k.first->isAncestorOf(W)))
                    return std::string(k.second);
            return W ? std::string(W->metaObject()->className()) : std::string("none");
        };
        GoodsKeys::Key(Qt::Key_Tab);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsNM) << name(GoodsKeys::Focus());
        QList<QWidget*> stops{s.edtGoodsNM};
        for (int i = 0; i < 20; ++i) {
            GoodsKeys::Key(Qt::Key_Tab);
            QWidget* w = GoodsKeys::Focus();
            if (!w || stops.contains(w) || w == s.edtGoodsCode)
                break;
            stops << w;
        }
        // The fields of the basic page top down (the date in its parts),
        // then round to the code.
        std::string seen;
        for (QWidget* w : stops) {
            EXPECT_EQ(dynamic_cast<TssButton*>(w), nullptr) << name(w);
            EXPECT_NE(w, s.pcGoods);
            seen += name(w) + " ";
        }
        EXPECT_EQ(seen, "edtGoodsNM edtInitial edtKikaku edtTani edtRank ipdTradeYMD ipdTradeYMD ipdTradeYMD "
                        "ipdTradeYMD edtKumiCD edtSiireCD ");
        EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        // Back from the name to the code.
        s.edtGoodsNM->setFocus();
        GoodsKeys::Process();
        GoodsKeys::Key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
        GoodsKeys::Key(Qt::Key_F10);
    });
}

TEST_F(QBRCGOODSTest, OpeningStockGoesToTheCollectingWarehouse)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("S-1"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Stocked"));
        s.FocusField(s.edtStockNow);
        GoodsKeys::Type(QStringLiteral("50"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.SokoStockList->Count(), 1);
        EXPECT_EQ(s.FJiStockSu, Currency(50));
        GoodsKeys::Key(Qt::Key_F4);
        GoodsKeys::Process();
    });
    const int seq = Col(QStringLiteral("S-1"), QStringLiteral("GOODS_SEQ")).toInt();
    EXPECT_EQ(Int(QStringLiteral("SELECT MAX(STOCK_SU) FROM QB_SOKOAMNT WHERE GOODS_SEQ = :S AND SOKO_CD = 999999"), {seq}),
              500000);
    EXPECT_EQ(Col(QStringLiteral("S-1"), QStringLiteral("JI_STOCK_SU")).toLongLong(), 500000);
}

TEST_F(QBRCGOODSTest, AnExistingCodeSwitchesToCorrectionAndReadOnlyEndsWithF4)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 20000000, UR_KOMI_PRC1 = 22000000 WHERE GOODS_SEQ = 3"));
    AddGoods(4, QStringLiteral("B-2"), QStringLiteral("次の品"));
    {
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("B-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(Boxes.empty());
            EXPECT_EQ(Boxes.back().Text, QStringLiteral("既に登録されているコードです。\n修正しますか？"));
            EXPECT_FALSE(s.btourokuMode);
            EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("既存品"));
            EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("修正終了"));
            EXPECT_EQ(s.btnTb1->Caption(), QStringLiteral("登録"));
            EXPECT_EQ(s.sgrUriTanka->Cells(1, 1), QStringLiteral("2,000"));
            // Next goods.
            GoodsKeys::Key(Qt::Key_F6, Qt::ControlModifier);
            GoodsKeys::Process();
            EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2"));
        });
    }
    // Without the update right: read-only, F4 answers 115.
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCGOODS s;
    QString code = QStringLiteral("B-1");
    const Word r = Run(s, code, [&] {
        EXPECT_FALSE(s.btourokuMode);
        EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("既存品"));
        EXPECT_FALSE(s.tbsKihon->isEnabled());
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("確認終了"));
        GoodsKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(r, 115);
}

TEST_F(QBRCGOODSTest, AFailedStoreKeepsTheRecordOnTheScreen)
{
    TFMQBRCGOODS s;
    QString code;
    const Word r = Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("D-1"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Typed name"));
        GoodsKeys::Key(Qt::Key_Return);
        // Another workstation stores the same code meanwhile.
        AddGoods(9, QStringLiteral("D-1"), QStringLiteral("他端末"));
        Boxes.clear();
        GoodsKeys::Key(Qt::Key_F4);
        GoodsKeys::Process();
        bool told = false;
        for (const GoodsBox& b : Boxes)
            told = told || b.ErrNo == 397;
        EXPECT_TRUE(told) << "すでに登録されています。";
        EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("Typed name")) << "nothing typed is lost";
        EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("D-1"));
        // Leaving with F10 stores again, fails again and stays.
        GoodsKeys::Key(Qt::Key_F10);
        GoodsKeys::Process();
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("Typed name"));
        s.Close();
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Col(QStringLiteral("D-1"), QStringLiteral("GOODS_NM")), QStringLiteral("他端末"));
    EXPECT_TRUE(code.isEmpty());
}

TEST_F(QBRCGOODSTest, TaxClassesCoupleAndPricesFollowTheDecimals)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_EQ(s.DispZeiList.size(), 3) << "日付判定, 10 %, 8 %";
        EXPECT_EQ(s.DispZeiList.at(0), QStringLiteral("日付判定"));
        EXPECT_EQ(s.ZeiList.at(1), QStringLiteral("1000"));
        EXPECT_EQ(s.ZeiList.at(2), QStringLiteral("800"));
        // Out of scope on purchases takes sales along; taxable brings both back.
        s.rbSiFuKazei->click();
        EXPECT_TRUE(s.rbUriFuKazei->Checked());
        EXPECT_FALSE(s.cmbUriTaxRit->isEnabled());
        EXPECT_FALSE(s.cbxReverseKazeiFukazei->isEnabled());
        s.rbSiKazei->click();
        EXPECT_TRUE(s.rbUriKazei->Checked());
        // 8 %, two decimals: 123.45 gives 9.88, then cut to no decimals.
        s.cmbUriTanka->SetItemIndex(2);
        s.UriDecimalsChanged();
        s.cmbUriTaxRit->SetItemIndex(2);
        s.RateChanged();
        s.EnterPriceCell(0, 1);
        s.edtUriNukiTan->SetText(QStringLiteral("123.45"));
        s.LeavePriceCell();
        EXPECT_EQ(s.TankaList.at(0).cTaxofTanka, C("9.88"));
        EXPECT_EQ(s.TankaList.at(0).cKomiTanka, C("133.33"));
        s.cmbUriTanka->SetItemIndex(0);
        s.UriDecimalsChanged();
        EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency(123));
        // Always tax-included: one row; 1,080 at 8 % holds 80 of tax.
        s.cbxUtiZei->click();
        ASSERT_EQ(s.TankaList.size(), 1);
        s.EnterPriceCell(0, 2);
        s.edtUriKomiTan->SetText(QStringLiteral("1080"));
        s.LeavePriceCell();
        EXPECT_EQ(s.TankaList.at(0).cTaxofTanka, Currency(80));
        EXPECT_TRUE(s.sgrUriTanka->Cells(1, 1).isEmpty());
        s.cbxUtiZei->click();
        EXPECT_EQ(s.TankaList.size(), 10);
    });
}

TEST_F(QBRCGOODSTest, APriceCellLeftWithTheMouseKeepsTheTypedPrice)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_TRUE(s.rbUriKazei->Checked());
        GoodsKeys::Type(QStringLiteral("A-100"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Ballpoint"));
        GoodsKeys::Key(Qt::Key_F6);
        GoodsKeys::Key(Qt::Key_F6);
        ASSERT_EQ(s.pcGoods->ActivePage(), s.tbsTanka);
        // Another field clicked: the row takes the price and works out the rest.
        s.EnterPriceCell(0, 1);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.edtUriNukiTan);
        s.edtUriNukiTan->SetText(QStringLiteral("900"));
        s.edtSiNukiTan->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.edtSiNukiTan) << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "none");
        QApplication::processEvents();
        EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency(900));
        EXPECT_EQ(s.TankaList.at(0).cKomiTanka, Currency(990));
        // Another page's tab: the price stays the row's for the store.
        s.EnterPriceCell(1, 1);
        QApplication::processEvents();
        s.edtUriNukiTan->SetText(QStringLiteral("800"));
        s.ShowPage(0);
        QApplication::processEvents();
        ASSERT_TRUE(s.LeavePriceCell());
        EXPECT_EQ(s.TankaList.at(1).cNukiTanka, Currency(800));
        EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency(900)) << "the first row as it was left";
    });
}

TEST_F(QBRCGOODSTest, TenDigitTaxIncludedPricesAreRefusedAndTheCellKeepsTheFocus)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("P-1"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Priced"));
        GoodsKeys::Key(Qt::Key_F6);
        GoodsKeys::Key(Qt::Key_F6);
        for (int i = 0; i < 4; ++i)
            GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtSiNukiTan);
        const TColor active = TssUIConfig::GetInstance()->ActiveEditBackColor();
        EXPECT_EQ(s.sgrSiTanka->CellColor(1, 1), active) << "the purchase cell being typed in";
        GoodsKeys::Type(QStringLiteral("600"));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtSiKomiTan);
        EXPECT_EQ(s.sgrSiTanka->CellColor(1, 1), clWhite) << "white again once left";
        EXPECT_EQ(s.sgrSiTanka->CellColor(2, 1), active);
        // Purchase: ten digits bring the previous price back and stay.
        GoodsKeys::Type(QStringLiteral("1000000000"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtSiKomiTan);
        EXPECT_EQ(s.edtSiKomiTan->AsCurrency(), Currency(660));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtUriNukiTan);
        GoodsKeys::Type(QStringLiteral("1000"));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtUriKomiTan);
        // Selling price: the same, in the grid's cell.
        GoodsKeys::Type(QStringLiteral("-1000000000"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(GoodsKeys::Focus(), s.edtUriKomiTan) << "the refused cell keeps the focus";
        EXPECT_TRUE(s.edtUriKomiTan->isVisible());
        EXPECT_EQ(s.edtUriKomiTan->AsCurrency(), Currency(1100));
        EXPECT_EQ(s.TankaList.at(0).cKomiTanka, Currency(1100));
        GoodsKeys::Type(QStringLiteral("2200"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.TankaList.at(0).cKomiTanka, Currency(2200));
        EXPECT_NE(GoodsKeys::Focus(), s.edtUriKomiTan);
    });
}

TEST_F(QBRCGOODSTest, StockFiguresAndPiecesPerCaseFollowTheQuantityDecimals)
{
    struct Case {
        const char* Min;
        const char* Max;
        const char* Opening;
        const char* Pieces;
        int SalesDecimals;
        int PurchaseDecimals;
        bool PiecesFocused;
        int ErrNo; // 0: accepted
        bool BackToNone;
    };
    // Without decimals the editors take no more digits than the limits
    // allow (nine for stock, eight for pieces), so those limits hold at the
    // editors' widest values; with decimals the six-digit limits refuse.
    const Case cases[] = {
        {"999999999", "-999999999", "999999999", "99999999", 0, 0, false, 0, false},
        {"1000000", "0", "0", "0", 1, 0, false, 402, true},
        {"0", "1000000", "0", "0", 0, 2, false, 403, true},
        {"0", "0", "-1000000", "0", 1, 0, false, 404, true},
        {"999999", "-999999", "999999", "0", 1, 0, false, 0, false},
        {"0", "0", "0", "1000000", 1, 1, false, 406, true},
        {"0", "0", "0", "1000000", 1, 1, true, 407, false},
        {"0", "0", "0", "99999999", 1, 0, false, 0, false},
    };
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("Q-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.rbKanriYes->click();
        for (const Case& c : cases) {
            // Focus first: leaving a decimals list runs the same check.
            s.FocusField(c.PiecesFocused ? static_cast<QWidget*>(s.edtIrisu) : s.edtGoodsNM);
            GoodsKeys::Process();
            s.cmbUriSuryo->SetItemIndex(c.SalesDecimals);
            s.cmbSiSuryo->SetItemIndex(c.PurchaseDecimals);
            s.edtMinStock->SetText(QString::fromLatin1(c.Min));
            s.edtMaxStock->SetText(QString::fromLatin1(c.Max));
            s.edtStockNow->SetText(QString::fromLatin1(c.Opening));
            s.edtIrisu->SetText(QString::fromLatin1(c.Pieces));
            Boxes.clear();
            const bool ok = s.CheckQuantityDigits();
            const QString what = QStringLiteral("%1/%2/%3/%4 at %5,%6")
                                     .arg(QLatin1String(c.Min), QLatin1String(c.Max), QLatin1String(c.Opening),
                                          QLatin1String(c.Pieces))
                                     .arg(c.SalesDecimals)
                                     .arg(c.PurchaseDecimals);
            EXPECT_EQ(ok, c.ErrNo == 0) << qPrintable(what);
            EXPECT_EQ(Boxes.empty() ? 0 : Boxes.back().ErrNo, c.ErrNo) << qPrintable(what);
            if (c.ErrNo == 0)
                continue;
            const bool none = s.cmbUriSuryo->ItemIndex() == 0 && s.cmbSiSuryo->ItemIndex() == 0;
            EXPECT_EQ(none, c.BackToNone) << qPrintable(what);
            if (c.ErrNo == 407) {
                EXPECT_EQ(GoodsKeys::Focus(), s.edtIrisu);
                EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsZaiko);
            }
        }
    });
}

// Enter in the rank field: a rank that is not one letter is emptied and the
// focus stays; a letter is taken in upper case and Enter goes on to the tax
// settings.
TEST_F(QBRCGOODSTest, EnterOnAWrongRankEmptiesItAndStays)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("R-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.FocusField(s.edtRank);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.edtRank);
        GoodsKeys::Type(QStringLiteral("1"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_TRUE(s.edtRank->Text().isEmpty());
        EXPECT_EQ(GoodsKeys::Focus(), s.edtRank) << "a wrong rank keeps the focus";
        GoodsKeys::Type(QStringLiteral("b"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.edtRank->Text(), QStringLiteral("B"));
        EXPECT_EQ(GoodsKeys::Focus(), s.rbSiKazei);
        EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsSettei);
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// The purchase tax is the one the tax-included purchase price holds, also
// when the tax-excluded price typed before stays as it was.
TEST_F(QBRCGOODSTest, PurchaseTaxIsTheTaxTheIncludedPriceHolds)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("P-2"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Bought"));
        s.FocusField(s.edtSiNukiTan);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.edtSiNukiTan);
        GoodsKeys::Type(QStringLiteral("900"));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtSiKomiTan);
        EXPECT_EQ(s.edtSiKomiTan->AsCurrency(), Currency(990));
        s.edtSiKomiTan->SetText(QStringLiteral("1100"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.edtSiNukiTan->AsCurrency(), Currency(900)) << "a tax-excluded price typed stays";
        EXPECT_EQ(s.edtSiTax->AsCurrency(), Currency(100));
        EXPECT_EQ(s.sgrSiTanka->Cells(3, 1).trimmed(), QStringLiteral("100"));
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// The quantity decimals apply to the stock fields however the list is left,
// F1 included, and the next goods is shown with the control record read
// again.
TEST_F(QBRCGOODSTest, QuantityDecimalsLeftWithF1AreApplied)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("Q-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.cmbUriSuryo->SetItemIndex(3);
        s.ApplyQuantityDecimals();
        s.edtMinStock->SetAsCurrency(C("12.345"));
        s.FocusField(s.cmbUriSuryo);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.cmbUriSuryo);
        s.cmbUriSuryo->SetItemIndex(1);
        GoodsKeys::Key(Qt::Key_F1);
        GoodsKeys::Process();
        EXPECT_EQ(GoodsKeys::Focus(), s.cmbUriTanka);
        // F1 puts the list's choice back; the quantities follow the list.
        EXPECT_EQ(s.cmbUriSuryo->ItemIndex(), 3);
        EXPECT_EQ(s.edtMinStock->AsCurrency(), C("12.345")) << "three decimals, as the list gives again";
        // Left with Enter, the new choice is applied.
        s.FocusField(s.cmbUriSuryo);
        GoodsKeys::Process();
        s.cmbUriSuryo->SetItemIndex(1);
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Process();
        EXPECT_NE(GoodsKeys::Focus(), s.cmbUriSuryo);
        EXPECT_EQ(s.edtMinStock->AsCurrency(), C("12.3")) << "cut to the one decimal the list now gives";
    });
}

// Leaving a quantity-decimals list writes the stock held and its own-stock
// part again in the new format, whether the goods' stock is managed or
// not; the own-stock texts and the unit stay as the goods was shown.
TEST_F(QBRCGOODSTest, LeavingAQuantityDecimalsListWritesTheStockFiguresAgain)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("在庫品"));
    const int ym = DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM"));
    // 12 in own-stock warehouse 1, 4 in a customer's warehouse 5.
    for (const auto& row : {std::pair{1, 120000}, std::pair{5, 40000}})
        Exec(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, STOCK_SU) VALUES (3, :S, :M, :Q)"),
             {row.first, ym, row.second});
    const struct {
        const char* Name;
        int Managed;       // as stored
        bool ClickManaged; // the user then clicks 管理する
        bool Texts;        // "(自社在庫用倉庫分", ")" and the unit shown
    } cases[] = {
        {"managed", 1, false, true},
        {"not managed", 0, false, false},
        {"switched to managed", 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_UNIT = '箱', IS_STOCK_SU = :M WHERE GOODS_SEQ = 3"), {c.Managed});
        TFMQBRCGOODS s;
        QString code;
        OnBox = [](const TQBMessageRequest& r) {
            return r.Text == QStringLiteral("更新しますか？") ? dmrNo : r.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("B-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(s.btourokuMode);
            if (c.ClickManaged) {
                GoodsKeys::Key(Qt::Key_F6);
                GoodsKeys::Key(Qt::Key_F6);
                GoodsKeys::Key(Qt::Key_F6);
                ASSERT_EQ(s.pcGoods->ActivePage(), s.tbsZaiko);
                QTest::mouseClick(s.rbKanriYes, Qt::LeftButton, {}, QPoint(8, s.rbKanriYes->height() / 2));
                GoodsKeys::Process();
                ASSERT_TRUE(s.rbKanriYes->Checked());
            }
            s.FocusField(s.cmbUriSuryo);
            GoodsKeys::Process();
            ASSERT_EQ(GoodsKeys::Focus(), s.cmbUriSuryo);
            s.cmbUriSuryo->SetItemIndex(1);
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            EXPECT_NE(GoodsKeys::Focus(), s.cmbUriSuryo);
            EXPECT_EQ(s.LblStockSu->Caption().trimmed(), QStringLiteral("16.0"));
            EXPECT_EQ(s.lblJiStockSu->Caption().trimmed(), QStringLiteral("12.0"));
            EXPECT_EQ(s.lblJiStockSuT1->Caption(), c.Texts ? QStringLiteral("(自社在庫用倉庫分") : QString());
            EXPECT_EQ(s.lblJiStockSuT2->Caption(), c.Texts ? QStringLiteral(")") : QString());
            EXPECT_EQ(s.lblJiStockUnit->Caption(), c.Texts ? QStringLiteral("箱") : QString());
        });
        OnBox = nullptr;
    }
}

TEST_F(QBRCGOODSTest, AnOpeningStockOfNoneEmptiesTheStockFigures)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("S-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.FocusField(s.edtStockNow);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.edtStockNow);
        s.edtStockNow->SetText(QStringLiteral("50"));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(s.FStockSu, Currency(50));
        EXPECT_EQ(s.LblStockSu->Caption().trimmed(), QStringLiteral("50"));
        s.FocusField(s.edtStockNow);
        GoodsKeys::Process();
        s.edtStockNow->SetText(QStringLiteral("0"));
        GoodsKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.SokoStockList->Count(), 0);
        EXPECT_TRUE(s.LblStockSu->Caption().isEmpty());
        EXPECT_TRUE(s.lblJiStockSu->Caption().isEmpty());
        EXPECT_TRUE(s.lblJiStockSuT1->Caption().isEmpty());
        EXPECT_TRUE(s.lblJiStockSuT2->Caption().isEmpty());
    });
}

// With stock per warehouse an opening stock whose breakdown is abandoned
// keeps the focus with the typed value (the screen coming back active
// keeps the record); F1 then still brings back the value the field had
// before the user typed, not the typed one.
TEST_F(QBRCGOODSTest, F1AfterAnAbandonedBreakdownRestoresTheValueFromEntry)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    // The window manager makes the screen active again as the warehouse
    // window closes, or only after the screen has put the focus back.
    for (const bool activeAtOnce : {true, false}) {
        SCOPED_TRACE(activeAtOnce ? "active at once" : "active later");
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            NewGoodsAtOpeningStock(s, QStringLiteral("Stocked"));
            if (HasFatalFailure())
                return;
            // An empty entry reads as 0.
            auto opening = [&s] {
                return s.edtStockNow->Text().trimmed().isEmpty() ? Currency() : s.edtStockNow->AsCurrency();
            };
            ASSERT_EQ(opening(), Currency());
            // The warehouse window is left without a breakdown.
            bool closed = false;
            PollUntil(&s, [&closed, &s, activeAtOnce] {
                auto* w = dynamic_cast<TFMQBIPSURYOBYSOKO*>(QApplication::activeModalWidget());
                if (!w)
                    return false;
                w->Close();
                if (activeAtOnce)
                    QTimer::singleShot(0, &s, [&s] { QApplication::setActiveWindow(&s); });
                closed = true;
                return true;
            });
            GoodsKeys::Type(QStringLiteral("100"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_TRUE(closed) << "the warehouse window opened";
            if (!activeAtOnce)
                ActivateShownWindow(&s);
            EXPECT_EQ(s.edtGoodsCode->Text().trimmed(), QStringLiteral("S-1")) << "the screen's activation keeps the record";
            ASSERT_EQ(GoodsKeys::Focus(), s.edtStockNow);
            EXPECT_EQ(opening(), Currency(100)) << "the typed value is kept";
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_NE(GoodsKeys::Focus(), s.edtStockNow);
            EXPECT_EQ(opening(), Currency()) << "the value from before the entry";
        });
    }
}

// With stock per warehouse the opening stock of a new goods item offers
// "倉庫内訳" on F3: the key and a click on the button both open the
// warehouse breakdown, and the focus stays on the opening stock.
TEST_F(QBRCGOODSTest, TheWarehouseBreakdownOpensByKeyAndByButton)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    for (const bool click : {false, true}) {
        SCOPED_TRACE(click ? "button" : "key");
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            NewGoodsAtOpeningStock(s);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(s.btnF3->Caption().trimmed(), QStringLiteral("倉庫内訳"));
            EXPECT_TRUE(s.btnF3->isEnabled());
            bool opened = false;
            PollUntil(&s, [&opened] {
                auto* w = dynamic_cast<TFMQBIPSURYOBYSOKO*>(QApplication::activeModalWidget());
                if (!w)
                    return false;
                opened = true;
                w->Close();
                return true;
            });
            if (click)
                QTest::mouseClick(s.btnF3, Qt::LeftButton);
            else
                GoodsKeys::Key(Qt::Key_F3);
            GoodsKeys::Process();
            EXPECT_TRUE(opened);
            ActivateShownWindow(&s);
            EXPECT_EQ(GoodsKeys::Focus(), s.edtStockNow);
        });
    }
}

// With stock per warehouse, F4 pressed straight after typing the opening
// stock opens the warehouse window once, from the entry being left: a
// breakdown taken there is stored, one abandoned keeps the entry with the
// typed value and nothing is stored.
TEST_F(QBRCGOODSTest, F4FromTheOpeningStockOpensTheWarehouseWindowOnce)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    struct Case {
        const char* Name;
        bool Breakdown; // the window takes 60 + 0 + 40
        bool ActiveAtOnce;
    };
    const Case cases[] = {
        {"abandoned, screen active at once", false, true},
        {"abandoned, screen active later", false, false},
        {"broken down", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCGOODS s;
        QString code;
        int windows = 0;
        Run(s, code, [&] {
            NewGoodsAtOpeningStock(s, QStringLiteral("Stocked"));
            if (HasFatalFailure())
                return;
            // Every window that opens is counted; only the first is broken
            // down.
            PollUntil(&s, [&windows, &s, c] {
                auto* w = dynamic_cast<TFMQBIPSURYOBYSOKO*>(QApplication::activeModalWidget());
                if (!w)
                    return false;
                if (++windows == 1 && c.Breakdown) {
                    for (const char* qty : {"60", "0", "40"}) {
                        GoodsKeys::Key(Qt::Key_A, Qt::ControlModifier);
                        GoodsKeys::Type(QString::fromLatin1(qty));
                        GoodsKeys::Key(Qt::Key_Return);
                    }
                    GoodsKeys::Key(Qt::Key_F4);
                } else {
                    w->Close();
                }
                if (c.ActiveAtOnce)
                    QTimer::singleShot(0, &s, [&s] { QApplication::setActiveWindow(&s); });
                return false;
            }, 40);
            GoodsKeys::Type(QStringLiteral("100"));
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            EXPECT_EQ(windows, 1) << "the warehouse window opened once";
            if (c.Breakdown) {
                EXPECT_TRUE(s.edtGoodsCode->Text().trimmed().isEmpty()) << "ready for the next goods";
                return;
            }
            if (!c.ActiveAtOnce)
                ActivateShownWindow(&s);
            EXPECT_TRUE(s.btourokuMode);
            EXPECT_EQ(s.edtGoodsCode->Text().trimmed(), QStringLiteral("S-1"));
            EXPECT_EQ(GoodsKeys::Focus(), s.edtStockNow) << "the entry keeps the focus";
            EXPECT_EQ(s.edtStockNow->AsCurrency(), Currency(100)) << "the typed value is kept";
            // The value from before the entry is still the one F1 restores.
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_NE(GoodsKeys::Focus(), s.edtStockNow);
            EXPECT_EQ(s.edtStockNow->AsCurrency(), Currency()) << "the value from before the entry";
        });
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR WHERE GOODS_CD = 'S-1'")), c.Breakdown ? 1 : 0);
        if (c.Breakdown) {
            EXPECT_EQ(Col(QStringLiteral("S-1"), QStringLiteral("JI_STOCK_SU")).toLongLong(), 600000) << "the own-stock part";
        }
    }
}

TEST_F(QBRCGOODSTest, NextGoodsReadsTheControlRecordAgain)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    AddGoods(4, QStringLiteral("B-2"), QStringLiteral("次の品"));
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("B-1"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Process();
        ASSERT_FALSE(s.btourokuMode);
        ASSERT_EQ(s.DispZeiList.size(), 3);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_RIT3 = 500"));
        GoodsKeys::Key(Qt::Key_F6, Qt::ControlModifier);
        GoodsKeys::Process();
        ASSERT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2"));
        EXPECT_EQ(s.DispZeiList.size(), 4) << "the rate added since is offered";
    });
}

// A click on a sales tax class only shows the price grids again: a
// tax-included price typed on its own survives a trip through another class.
TEST_F(QBRCGOODSTest, ASalesTaxClassRoundTripKeepsATypedTaxIncludedPrice)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_TRUE(s.rbUriKazei->Checked());
        s.EnterPriceCell(0, 1);
        s.edtUriNukiTan->SetText(QStringLiteral("900"));
        s.LeavePriceCell();
        s.EnterPriceCell(0, 2);
        s.edtUriKomiTan->SetText(QStringLiteral("1100"));
        s.LeavePriceCell();
        ASSERT_EQ(s.TankaList.at(0).cNukiTanka, Currency(900));
        ASSERT_EQ(s.TankaList.at(0).cKomiTanka, Currency(1100));
        const Currency tax = s.TankaList.at(0).cTaxofTanka;
        for (TssRadioButton* other : {s.rbUriHiKazei, s.rbUriFuKazei}) {
            other->click();
            EXPECT_TRUE(s.sgrUriTanka->Cells(2, 1).isEmpty()) << "no tax-included price outside taxable sales";
            s.rbUriKazei->click();
            EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency(900));
            EXPECT_EQ(s.TankaList.at(0).cKomiTanka, Currency(1100)) << "not worked out again as 990";
            EXPECT_EQ(s.TankaList.at(0).cTaxofTanka, tax);
            EXPECT_EQ(s.sgrUriTanka->Cells(2, 1), QStringLiteral("1,100"));
        }
    });
}

// Purchases set to "不課税" take the sales side with them, and sales out of
// scope are never always tax-included: the price list comes back to its
// ten rows, and the grid shows no tax-included price.
TEST_F(QBRCGOODSTest, PurchasesOutOfScopeTakeTheAlwaysTaxIncludedSalesBackToTenRows)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        s.cbxUtiZei->click();
        s.EnterPriceCell(0, 2);
        s.edtUriKomiTan->SetText(QStringLiteral("1100"));
        s.LeavePriceCell();
        ASSERT_EQ(s.TankaList.size(), 1);
        s.rbSiFuKazei->click();
        EXPECT_TRUE(s.rbUriFuKazei->Checked());
        EXPECT_FALSE(s.cbxUtiZei->Checked());
        EXPECT_EQ(s.TankaList.size(), 10);
        EXPECT_TRUE(s.sgrUriTanka->Cells(2, 1).isEmpty()) << "no tax-included price outside taxable sales";
    });
}

// F1 out of a selling-price row drops what was typed in that row; F1 within
// the row only goes back a cell.
TEST_F(QBRCGOODSTest, F1OutOfAPriceRowDropsTheRowsEdits)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("F-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.EnterPriceCell(0, 1);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.edtUriNukiTan);
        GoodsKeys::Type(QStringLiteral("1000"));
        for (int i = 0; i < 3; ++i)
            GoodsKeys::Key(Qt::Key_Return); // to row 2, column 1
        ASSERT_EQ(s.FPriceRow, 1);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtUriNukiTan);
        GoodsKeys::Type(QStringLiteral("500"));
        GoodsKeys::Key(Qt::Key_Return);
        ASSERT_EQ(GoodsKeys::Focus(), s.edtUriKomiTan);
        EXPECT_EQ(s.TankaList.at(1).cNukiTanka, Currency(500));
        GoodsKeys::Key(Qt::Key_F1); // back to column 1 of the same row
        EXPECT_EQ(s.FPriceRow, 1);
        EXPECT_EQ(s.FPriceCol, 1);
        GoodsKeys::Key(Qt::Key_F1); // out of the row
        EXPECT_EQ(s.FPriceRow, 0);
        EXPECT_EQ(s.TankaList.at(1).cNukiTanka, Currency()) << "the row's edits are dropped";
        EXPECT_EQ(s.TankaList.at(1).cKomiTanka, Currency());
        EXPECT_TRUE(s.sgrUriTanka->Cells(1, 2).trimmed() == QStringLiteral("0"));
        EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency(1000)) << "a row left by Enter keeps its prices";
    });
}

namespace {
// A left click in the middle of a cell of a price grid.
void ClickPriceCell(TssStringGrid* Grid, int Col, int Row)
{
    const TRect r = Grid->CellRect(Col, Row);
    QTest::mouseClick(Grid, Qt::LeftButton, {},
                      Grid->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    GoodsKeys::Process();
}
} // namespace

// A click on a cell that cannot be chosen (the margin, a tax the screen works
// out, a price the tax class has no use for, the purchase grid's last price
// and date) chooses nothing: the cell being typed in stays open with the
// focus, the grid's cursor stays where it was, and Enter goes on from the
// cell as before.
TEST_F(QBRCGOODSTest, AClickOnACellThatCannotBeChosenKeepsTheOpenCell)
{
    struct Case {
        const char* Name;
        TssRadioButton* TFMQBRCGOODS::*SiClass;
        TssRadioButton* TFMQBRCGOODS::*UrClass;
        bool Utizei;
        bool Purchase; // the click lands on the purchase grid
        int Col, Row;
    };
    const Case cases[] = {
        {"margin", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, false, false, 4, 3},
        {"tax of a taxable price", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, false, false, 3, 1},
        {"tax-included price outside taxable sales", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriHiKazei, false,
         false, 2, 2},
        {"tax outside taxable sales", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriHiKazei, false, false, 3, 1},
        {"tax-excluded price when always tax-included", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, true,
         false, 1, 1},
        {"purchase tax", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, false, true, 3, 1},
        {"last purchase price", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, false, true, 4, 1},
        {"last purchase date", &TFMQBRCGOODS::rbSiKazei, &TFMQBRCGOODS::rbUriKazei, false, true, 5, 1},
        {"tax-included purchase price outside taxable purchases", &TFMQBRCGOODS::rbSiHiKazei,
         &TFMQBRCGOODS::rbUriHiKazei, false, true, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("F-1"));
            GoodsKeys::Key(Qt::Key_Return);
            (s.*c.SiClass)->click();
            (s.*c.UrClass)->click();
            if (c.Utizei != s.cbxUtiZei->Checked())
                s.cbxUtiZei->click();
            ASSERT_EQ(s.cbxUtiZei->Checked(), c.Utizei);
            const int start = c.Utizei ? 2 : 1;
            s.EnterPriceCell(0, start);
            GoodsKeys::Process();
            TssEdit* open = start == 2 ? s.edtUriKomiTan : s.edtUriNukiTan;
            ASSERT_EQ(GoodsKeys::Focus(), open);
            TssStringGrid* g = c.Purchase ? s.sgrSiTanka : s.sgrUriTanka;
            const int gridCol = g->Col(), gridRow = g->Row();
            ClickPriceCell(g, c.Col, c.Row);
            EXPECT_EQ(GoodsKeys::Focus(), open) << "the open cell keeps the focus";
            EXPECT_TRUE(open->isVisible());
            EXPECT_EQ(s.FPriceRow, 0);
            EXPECT_EQ(s.FPriceCol, start);
            EXPECT_EQ(g->Col(), gridCol) << "the grid's cursor stays";
            EXPECT_EQ(g->Row(), gridRow);
            GoodsKeys::Key(Qt::Key_Return);
            EXPECT_NE(s.FPriceCol, start) << "Enter goes on from the open cell";
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// Tab onto the sales grid enters it as the keys do: row 1, on the
// tax-included price for an always tax-included goods, else on the
// tax-excluded one.
TEST_F(QBRCGOODSTest, TabOntoTheSalesGridOpensItsFirstCell)
{
    for (const bool utizei : {false, true}) {
        SCOPED_TRACE(utizei ? "always tax-included" : "tax-excluded first");
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("F-1"));
            GoodsKeys::Key(Qt::Key_Return);
            if (utizei)
                s.cbxUtiZei->click();
            s.ShowPage(2);
            s.FocusField(s.edtSiKomiTan);
            GoodsKeys::Process();
            ASSERT_EQ(GoodsKeys::Focus(), s.edtSiKomiTan);
            GoodsKeys::Key(Qt::Key_Tab);
            GoodsKeys::Process();
            EXPECT_EQ(GoodsKeys::Focus(), utizei ? s.edtUriKomiTan : s.edtUriNukiTan)
                << (GoodsKeys::Focus() ? GoodsKeys::Focus()->objectName().toStdString() : "none");
            EXPECT_EQ(s.FPriceRow, 0);
            EXPECT_EQ(s.FPriceCol, utizei ? 2 : 1);
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// A row's edits are dropped by F1 out of the row also when the user went to
// another cell of the row by a click, or pressed Up on the first row, before.
TEST_F(QBRCGOODSTest, F1OutOfAPriceRowDropsEditsMadeBeforeAMoveWithinTheRow)
{
    struct Case {
        const char* Name;
        std::function<void(TFMQBRCGOODS&)> MoveWithinRow; // from column 2 of row 1 to column 5
    };
    const Case cases[] = {
        {"click", [](TFMQBRCGOODS& s) { ClickPriceCell(s.sgrUriTanka, 5, 1); }},
        {"Up on row 1",
         [](TFMQBRCGOODS& s) {
             GoodsKeys::Key(Qt::Key_Up);
             ASSERT_EQ(s.FPriceRow, 0);
             GoodsKeys::Key(Qt::Key_Return);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("F-1"));
            GoodsKeys::Key(Qt::Key_Return);
            s.EnterPriceCell(0, 1);
            GoodsKeys::Process();
            GoodsKeys::Type(QStringLiteral("1000"));
            GoodsKeys::Key(Qt::Key_Return);
            ASSERT_EQ(GoodsKeys::Focus(), s.edtUriKomiTan);
            c.MoveWithinRow(s);
            ASSERT_EQ(GoodsKeys::Focus(), s.edtTanbikou);
            ASSERT_EQ(s.FPriceRow, 0);
            GoodsKeys::Key(Qt::Key_F1); // column 2
            GoodsKeys::Key(Qt::Key_F1); // column 1
            ASSERT_EQ(s.FPriceCol, 1);
            GoodsKeys::Key(Qt::Key_F1); // out of the row, to the purchase price
            EXPECT_EQ(GoodsKeys::Focus(), s.edtSiNukiTan);
            EXPECT_EQ(s.TankaList.at(0).cNukiTanka, Currency()) << "the row's edits are dropped";
            EXPECT_EQ(s.TankaList.at(0).cKomiTanka, Currency());
            EXPECT_EQ(s.sgrUriTanka->Cells(1, 1).trimmed(), QStringLiteral("0"));
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// A price remark takes 26 columns, a full-width character counting two,
// whether typed half-width, full-width or mixed.
TEST_F(QBRCGOODSTest, PriceRemarksTakeTwentySixColumns)
{
    struct Case {
        QString Typed;
        QString Kept;
    };
    const QString wide = QStringLiteral("あ");
    const Case cases[] = {
        {QString(30, QLatin1Char('A')), QString(26, QLatin1Char('A'))},
        {wide.repeated(14), wide.repeated(13)},
        {QStringLiteral("ｱ") + wide.repeated(13), QStringLiteral("ｱ") + wide.repeated(12)},
    };
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("F-1"));
        GoodsKeys::Key(Qt::Key_Return);
        for (int row = 0; row < int(std::size(cases)); ++row) {
            const Case& c = cases[row];
            SCOPED_TRACE(c.Typed.toStdString());
            s.EnterPriceCell(row, 5);
            GoodsKeys::Process();
            ASSERT_EQ(GoodsKeys::Focus(), s.edtTanbikou);
            s.edtTanbikou->selectAll();
            GoodsKeys::Type(c.Typed);
            EXPECT_EQ(s.edtTanbikou->Text(), c.Kept);
            GoodsKeys::Key(Qt::Key_Return);
            EXPECT_EQ(QString::fromUtf16(s.TankaList.at(row).sBikouofTanka), c.Kept);
        }
    });
}

// Enter through the registration date, as shown (today's) and emptied:
// every Enter takes one part on and the last leaves it for the group.
TEST_F(QBRCGOODSTest, EnterLeavesTheRegistrationDateForTheGroup)
{
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "today's");
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            ASSERT_TRUE(s.ipdTradeYMD->isEntered());
            if (empty)
                s.ipdTradeYMD->Clear();
            // A code, then Enter on from the name to the date.
            GoodsKeys::Type(QStringLiteral("D-1"));
            GoodsKeys::Key(Qt::Key_Return);
            ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsNM);
            for (int i = 0; i < 5 && !s.ipdTradeYMD->isAncestorOf(GoodsKeys::Focus()); ++i)
                GoodsKeys::Key(Qt::Key_Return);
            ASSERT_TRUE(s.ipdTradeYMD->isAncestorOf(GoodsKeys::Focus())) << DateEnterName(GoodsKeys::Focus()).toStdString();
            const auto steps = WalkEnterThroughDates(&s);
            ASSERT_EQ(steps.size(), 1u);
            EXPECT_TRUE(steps.front().Stuck.isEmpty()) << steps.front().Stuck.toStdString();
            EXPECT_EQ(GoodsKeys::Focus(), s.edtKumiCD) << steps.front().LeftFor.toStdString();
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// Leaving a record by another action with the focus still on the field the
// record opens on: an untouched record goes unasked; an edited one is asked
// about, so the edit is never dropped unasked; the reservation key asks even
// for an untouched record.
TEST_F(QBRCGOODSTest, LeavingAnEditedRecordFromItsFirstFieldAsks)
{
    struct Case {
        const char* Name;
        bool Edit;
        bool Reserve; // the reservation key instead of "次商品"
        TssMDialogModalResult Answer;
        bool Asked;
        bool Stored;
    };
    const Case cases[] = {
        {"edited, Yes", true, false, dmrYes, true, true},
        {"edited, No", true, false, dmrNo, true, false},
        {"untouched", false, false, dmrYes, false, false},
        {"untouched, reservation", false, true, dmrNo, true, false},
    };
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20300401"));
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    AddGoods(4, QStringLiteral("B-2"), QStringLiteral("次の品"));
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_NM = '既存品' WHERE GOODS_SEQ = 3"));
        TFMQBRCGOODS s;
        QString code;
        QString typed;
        bool asked = false;
        OnBox = [&](const TQBMessageRequest& r) {
            if (r.Text == QStringLiteral("更新しますか？")) {
                asked = true;
                return c.Answer;
            }
            return r.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("B-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_EQ(QApplication::focusWidget(), s.edtGoodsNM) << c.Name;
            if (c.Edit)
                GoodsKeys::Type(QStringLiteral("改"));
            typed = s.edtGoodsNM->Text();
            GoodsKeys::Key(c.Reserve ? Qt::Key_F4 : Qt::Key_F6, Qt::ControlModifier);
            GoodsKeys::Process();
            if (!c.Reserve) {
                EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2")) << c.Name;
                return;
            }
            // Closing leaves the reservation mode first, then the screen.
            s.Close();
            GoodsKeys::Process();
            s.RetKey = 121;
            s.Close();
        });
        OnBox = nullptr;
        EXPECT_EQ(asked, c.Asked) << c.Name;
        if (c.Edit) {
            EXPECT_NE(typed, QStringLiteral("既存品")) << c.Name;
        }
        EXPECT_EQ(Col(QStringLiteral("B-1"), QStringLiteral("GOODS_NM")), c.Stored ? typed : QStringLiteral("既存品"))
            << c.Name;
    }
}

// F4 answered with Cancel keeps the record as typed and hands the keyboard
// to the field the page shown opens on, wherever on the page it stood.
TEST_F(QBRCGOODSTest, F4CancelledGoesToTheFirstFieldOfThePageShown)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    struct Case {
        const char* Name;
        int Page;
        std::function<QWidget*(TFMQBRCGOODS&)> StandOn;
        std::function<QWidget*(TFMQBRCGOODS&)> First;
    };
    const Case cases[] = {
        {"basic", 0, [](TFMQBRCGOODS& s) { return s.edtKikaku; }, [](TFMQBRCGOODS& s) { return s.edtGoodsNM; }},
        {"settings", 1, [](TFMQBRCGOODS& s) { return s.cmbSiKamoku; },
         [](TFMQBRCGOODS& s) -> QWidget* {
             return s.rbSiKazei->Checked() ? s.rbSiKazei : s.rbSiFuKazei->Checked() ? s.rbSiFuKazei : s.rbSiHiKazei;
         }},
        {"prices", 2, [](TFMQBRCGOODS& s) { return s.cmbUriTanka; }, [](TFMQBRCGOODS& s) { return s.cmbSiTanka; }},
        {"stock", 3, [](TFMQBRCGOODS& s) { return s.edtIrisu; },
         [](TFMQBRCGOODS& s) -> QWidget* { return s.rbKanriYes->Checked() ? s.rbKanriYes : s.rbKanriNo; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCGOODS s;
        QString code;
        int asked = 0;
        OnBox = [&](const TQBMessageRequest& r) {
            if (r.Text == QStringLiteral("更新します。ＯＫですか？")) {
                ++asked;
                return dmrCancel;
            }
            if (r.Text == QStringLiteral("更新しますか？"))
                return dmrNo; // closing afterwards stores nothing
            return r.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("B-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            GoodsKeys::Type(QStringLiteral("改"), s.edtGoodsNM);
            const QString typed = s.edtGoodsNM->Text();
            ASSERT_NE(typed, QStringLiteral("既存品"));
            for (int i = 0; i < c.Page; ++i)
                GoodsKeys::Key(Qt::Key_F6);
            GoodsKeys::Process();
            ASSERT_EQ(s.pcGoods->ActivePage()->PageIndex(), c.Page);
            QWidget* standOn = c.StandOn(s);
            standOn->setFocus();
            GoodsKeys::Process();
            ASSERT_EQ(QApplication::focusWidget(), standOn);
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            EXPECT_EQ(asked, 1);
            EXPECT_TRUE(s.isVisible());
            EXPECT_EQ(s.pcGoods->ActivePage()->PageIndex(), c.Page);
            EXPECT_EQ(QApplication::focusWidget(), c.First(s));
            EXPECT_EQ(s.edtGoodsNM->Text(), typed) << "the record stays as typed";
            s.Close();
        });
        OnBox = nullptr;
        EXPECT_EQ(Col(QStringLiteral("B-1"), QStringLiteral("GOODS_NM")), QStringLiteral("既存品"));
    }
}

// A stored figure beyond its editor's digits shows "***". A store that
// leaves the field alone keeps the stored figure: the store's own checks
// then name a figure out of range, and a figure no check covers is written
// back as it was, never as nothing.
TEST_F(QBRCGOODSTest, AFigureBeyondItsEditorsDigitsIsKeptByAStoreThatLeavesItAlone)
{
    const qint64 big = 1234567890LL * 10000; // ten integer digits
    const struct {
        const char* Name;
        const char* Column;
        int Managed;
        int ErrNo; // 0: stored
    } cases[] = {
        {"purchase price", "SI_NUKI_PRC", 0, 386},
        {"maximum stock, managed", "MAX_STOCK_SU", 1, 400},
        {"maximum stock, not managed", "MAX_STOCK_SU", 0, 0},
    };
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    AddGoods(4, QStringLiteral("B-2"), QStringLiteral("次の品"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_NM = '既存品', SI_NUKI_PRC = 0, MAX_STOCK_SU = 0, "
                            "IS_STOCK_SU = :M WHERE GOODS_SEQ = 3"),
             {c.Managed});
        // The column comes from the table above.
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET %1 = :V WHERE GOODS_SEQ = 3").arg(QLatin1String(c.Column)), {big});
        TFMQBRCGOODS s;
        QString code;
        int asked = 0;
        QString typed;
        OnBox = [&](const TQBMessageRequest& r) {
            if (r.Text == QStringLiteral("更新しますか？"))
                return ++asked == 1 ? dmrYes : dmrNo;
            return r.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("B-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_EQ(QApplication::focusWidget(), s.edtGoodsNM);
            TssEdit* shown = QLatin1String(c.Column) == QLatin1String("SI_NUKI_PRC") ? s.edtSiNukiTan : s.edtMaxStock;
            EXPECT_EQ(shown->Text(), QStringLiteral("***"));
            GoodsKeys::Type(QStringLiteral("改"));
            typed = s.edtGoodsNM->Text();
            Boxes.clear();
            GoodsKeys::Key(Qt::Key_F6, Qt::ControlModifier);
            GoodsKeys::Process();
            int told = 0;
            for (const GoodsBox& b : Boxes)
                if (b.ErrNo == 386 || b.ErrNo == 400)
                    told = b.ErrNo;
            EXPECT_EQ(told, c.ErrNo);
            if (c.ErrNo != 0)
                EXPECT_EQ(shown->Text(), QStringLiteral("***")) << "the refused record is as it was";
            else
                EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2")) << "stored, on to the next goods";
        });
        OnBox = nullptr;
        EXPECT_EQ(Scalar(QStringLiteral("SELECT %1 FROM QB_GODSMSTR WHERE GOODS_SEQ = 3").arg(QLatin1String(c.Column)))
                      .toLongLong(),
                  big);
        EXPECT_EQ(Col(QStringLiteral("B-1"), QStringLiteral("GOODS_NM")),
                  c.ErrNo == 0 ? typed : QStringLiteral("既存品"));
    }
}

// The price grids: titles of the sales prices centred, the row numbers
// black on white below them, in both grids.
TEST_F(QBRCGOODSTest, PriceGridsShowCentredTitlesAndRowNumbersBlackOnWhite)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(s.sgrUriTanka->FixedColAlignment(c), TAlignment::taCenter) << "title " << c;
        EXPECT_EQ(s.sgrUriTanka->ColAlignment(1), TAlignment::taRightJustify);
        EXPECT_EQ(s.sgrUriTanka->ColAlignment(5), TAlignment::taLeftJustify);
        for (int r = 1; r <= 10; ++r) {
            EXPECT_EQ(s.sgrUriTanka->CellColor(0, r), clWhite) << "row " << r;
            EXPECT_EQ(s.sgrUriTanka->CellFont(0, r).Color(), clBlack) << "row " << r;
        }
        EXPECT_EQ(s.sgrSiTanka->CellColor(0, 1), clWhite);
        EXPECT_EQ(s.sgrSiTanka->CellFont(0, 1).Color(), clBlack);
        EXPECT_EQ(s.sgrSiTanka->ColAlignment(5), TAlignment::taCenter);
        EXPECT_EQ(s.sgrUriTanka->CellColor(1, 0), s.sgrUriTanka->FixedColor()) << "the titles keep their colour";
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// The basic page shows its four boxes; "備考" stands empty, its memos kept
// but not shown.
TEST_F(QBRCGOODSTest, TheBasicPageShowsTheRemarksBoxWithoutItsMemos)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        QStringList titles;
        QGroupBox* remarks = nullptr;
        for (QGroupBox* g : s.tbsKihon->findChildren<QGroupBox*>()) {
            if (!g->isVisible())
                continue;
            titles << g->title();
            if (g->title() == QStringLiteral("備考"))
                remarks = g;
        }
        titles.sort();
        QStringList want{QString(), QStringLiteral("仕入先"), QStringLiteral("備考"), QStringLiteral("商品組")};
        want.sort();
        EXPECT_EQ(titles, want);
        ASSERT_NE(remarks, nullptr);
        for (TssEdit* e : {s.edtMemo1, s.edtMemo2, s.edtMemo3}) {
            EXPECT_EQ(e->parentWidget(), remarks);
            EXPECT_FALSE(e->isVisible()) << e->Name().toStdString();
        }
        for (QWidget* w : remarks->findChildren<QWidget*>())
            EXPECT_FALSE(w->isVisible()) << "the box shows nothing: " << w->metaObject()->className();
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// The pieces-per-case note of the stock page stands in a sunken message bar
// inside the "入数" group, beside the entry.
TEST_F(QBRCGOODSTest, ThePiecesPerCaseNoteIsASunkenMessageBarBesideTheEntry)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        auto* bar = dynamic_cast<TaaMessageBar*>(s.FindComponent(QStringLiteral("msgbIrisu")));
        ASSERT_NE(bar, nullptr) << "the note is a message bar";
        EXPECT_TRUE(s.tbsZaiko->isAncestorOf(bar)) << "on the stock page";
        EXPECT_EQ(bar->MessageLabel()->Caption(), QStringLiteral("ケース数単位で取引する商品については、\n"
                                                                 "当欄で設定した入数をケース数と乗じて数量を\n"
                                                                 "自動計算します。"));
        EXPECT_EQ(bar->BevelOuterStyle(), TPanelBevel::bvLowered);
        auto* group = qobject_cast<QGroupBox*>(bar->parentWidget());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->title(), QStringLiteral("入数"));
        EXPECT_EQ(s.edtIrisu->parentWidget(), group);
        EXPECT_GT(bar->geometry().left(), s.edtIrisu->geometry().right());
        EXPECT_TRUE(group->rect().contains(bar->geometry())) << "shown whole inside the group";
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// An opening stock broken down by warehouse, then stock management turned
// off: F4 stores the goods (with no stock) instead of opening the window
// again for a breakdown that already adds up.
TEST_F(QBRCGOODSTest, AStockBreakdownThatAddsUpStoresAlsoWhenStockIsNotManaged)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
    TFMQBRCGOODS s;
    QString code;
    int windows = 0;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("S-2"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Stocked"));
        s.FocusField(s.edtStockNow);
        GoodsKeys::Process();
        PollUntil(&s, [&windows] {
            auto* w = dynamic_cast<TFMQBIPSURYOBYSOKO*>(QApplication::activeModalWidget());
            if (!w)
                return false;
            ++windows;
            // Warehouses 1 and 2 of own stock, 5 of a customer's.
            for (const char* qty : {"60", "0", "40"}) {
                GoodsKeys::Key(Qt::Key_A, Qt::ControlModifier);
                GoodsKeys::Type(QString::fromLatin1(qty));
                GoodsKeys::Key(Qt::Key_Return);
            }
            GoodsKeys::Key(Qt::Key_F4);
            return true;
        });
        GoodsKeys::Type(QStringLiteral("100"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Process();
        ASSERT_EQ(windows, 1) << "the breakdown window opened";
        ASSERT_EQ(s.FStockSu, Currency(100)) << "the breakdown was taken";
        ActivateShownWindow(&s);
        // The own-stock part shows beside the opening stock, which stays
        // in sight: the total of an existing goods is not shown here.
        EXPECT_EQ(s.FJiStockSu, Currency(60));
        EXPECT_TRUE(s.lblJiStockSu->isVisible());
        EXPECT_EQ(s.lblJiStockSu->Caption().trimmed(), QStringLiteral("60"));
        EXPECT_FALSE(s.pnlStockNow->isVisible());
        EXPECT_TRUE(s.edtStockNow->isVisible());
        const QRect entry(s.edtStockNow->mapTo(s.tbsZaiko, QPoint(0, 0)), s.edtStockNow->size());
        const QRect own(s.lblJiStockSuT1->mapTo(s.tbsZaiko, QPoint(0, 0)),
                        s.lblJiStockSuT2->mapTo(s.tbsZaiko, QPoint(s.lblJiStockSuT2->width(), s.lblJiStockSuT2->height())));
        EXPECT_FALSE(entry.intersects(own)) << "the own-stock line beside the entry, not over it";
        // The choice is entered on the checked 管理する; a click takes the
        // other.
        s.FocusField(s.rbKanriNo);
        GoodsKeys::Process();
        EXPECT_EQ(GoodsKeys::Focus(), static_cast<QWidget*>(s.rbKanriYes));
        QTest::mouseClick(s.rbKanriNo, Qt::LeftButton, {}, QPoint(8, s.rbKanriNo->height() / 2));
        GoodsKeys::Process();
        ASSERT_TRUE(s.rbKanriNo->Checked());
        ASSERT_FALSE(s.edtStockNow->isEnabled());
        PollUntil(&s, [&windows] {
            auto* w = dynamic_cast<TFMQBIPSURYOBYSOKO*>(QApplication::activeModalWidget());
            if (!w)
                return false;
            ++windows;
            w->Close();
            return true;
        }, 20);
        GoodsKeys::Key(Qt::Key_F4);
        GoodsKeys::Process();
        EXPECT_EQ(windows, 1) << "F4 stored without the window";
        EXPECT_TRUE(s.edtGoodsCode->Text().trimmed().isEmpty()) << "ready for the next goods";
    });
    EXPECT_EQ(Col(QStringLiteral("S-2"), QStringLiteral("IS_STOCK_SU")).toInt(), 0);
}

// F1 on the stock-management buttons goes back into the sales grid, on a
// cell that can be chosen: the tax-included price of an always
// tax-inclusive goods.
TEST_F(QBRCGOODSTest, F1FromTheStockPageGoesToACellThatCanBeChosen)
{
    for (const bool utizei : {false, true}) {
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("U-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Type(QStringLiteral("Inclusive"));
            if (utizei) {
                s.FocusField(s.cbxUtiZei);
                GoodsKeys::Key(Qt::Key_Space);
                GoodsKeys::Process();
                ASSERT_EQ(s.TankaList.size(), 1);
            }
            s.FocusField(s.rbKanriYes);
            GoodsKeys::Process();
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsTanka);
            EXPECT_EQ(GoodsKeys::Focus(), utizei ? static_cast<QWidget*>(s.edtUriKomiTan) : s.edtUriNukiTan)
                << (utizei ? "always tax-inclusive" : "ten prices");
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// A goods always traded tax-included shows, when loaded, the margin of its
// tax-included price: 1,080 holding 80 of tax over a purchase price of 540
// including 8 % gives 50.0.
TEST_F(QBRCGOODSTest, AnAlwaysTaxInclusiveGoodsLoadsWithTheMarginOfItsPrice)
{
    AddGoods(3, QStringLiteral("U-9"), QStringLiteral("内税品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, KND_UR_KAZEI = 1, KND_SI_KAZEI = 1,"
                        " IS_USE_UR_CMTX_NO = 0, UR_FIX_CMTX_RIT = 800, IS_USE_SI_CMTX_NO = 0, SI_FIX_CMTX_RIT = 800,"
                        " UR_HONTAI_PRC = 10000000, UR_PRC_CMTX = 800000, UR_NUKI_PRC1 = 10000000,"
                        " UR_KOMI_PRC1 = 10800000, SI_NUKI_PRC = 5000000, SI_KOMI_PRC = 5400000 WHERE GOODS_SEQ = 3"));
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("U-9"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Process();
        ASSERT_FALSE(s.btourokuMode);
        ASSERT_EQ(s.TankaList.size(), 1);
        EXPECT_EQ(s.sgrUriTanka->Cells(2, 1), QStringLiteral("1,080"));
        EXPECT_EQ(s.sgrUriTanka->Cells(3, 1), QStringLiteral("80"));
        EXPECT_EQ(s.sgrUriTanka->Cells(4, 1), QStringLiteral("50.0"));
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// F1 out of a list puts its choice back, as out of an edit: the tax rate,
// the price decimals.
TEST_F(QBRCGOODSTest, F1OutOfAListPutsItsChoiceBack)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("L-1"));
        GoodsKeys::Key(Qt::Key_Return);
        GoodsKeys::Type(QStringLiteral("Lists"));
        for (TssComboBox* list : {s.cmbUriTaxRit, s.cmbUriTanka}) {
            s.FocusField(list);
            GoodsKeys::Process();
            ASSERT_EQ(GoodsKeys::Focus(), list);
            const int before = list->ItemIndex();
            // The user picks another item.
            list->SetItemIndex(before + 1);
            GoodsKeys::Process();
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_NE(GoodsKeys::Focus(), list);
            EXPECT_EQ(list->ItemIndex(), before) << list->Name().toStdString();
        }
        EXPECT_EQ(s.uriTaxRit, 1000) << "the rate follows the choice put back";
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// A goods with reserved prices whose sales settings are changed is stored
// with the notice to check the reservations; the settings are compared with
// the values the goods was loaded with.
TEST_F(QBRCGOODSTest, ChangedSalesSettingsOfAGoodsWithReservationsAreNoticed)
{
    struct Case {
        const char* Name;
        std::function<void(TFMQBRCGOODS&)> Change;
        bool Noticed;
    };
    const Case cases[] = {
        {"always tax-inclusive on", [](TFMQBRCGOODS& s) { s.cbxUtiZei->click(); }, true},
        {"only the name", [](TFMQBRCGOODS& s) { s.edtGoodsNM->SetText(QStringLiteral("改名")); }, false},
    };
    const QString notice = QStringLiteral("売上単価を予約している商品です。");
    AddGoods(3, QStringLiteral("R-1"), QStringLiteral("予約品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 10000000, UR_KOMI_PRC1 = 11000000 WHERE GOODS_SEQ = 3"));
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, UR_KOMI_PRC, IS_KEEP_NUKI_PRC,"
                        " IS_KEEP_KOMI_PRC) VALUES (3, 1, 12000000, 13200000, 0, 0)"));
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 0, GOODS_NM = '予約品' WHERE GOODS_SEQ = 3"));
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("R-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(s.btourokuMode) << c.Name;
            c.Change(s);
            Boxes.clear();
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
        });
        bool noticed = false;
        for (const GoodsBox& b : Boxes)
            noticed = noticed || b.Text.startsWith(notice);
        EXPECT_EQ(noticed, c.Noticed) << c.Name;
        EXPECT_EQ(Col(QStringLiteral("R-1"), QStringLiteral("IS_UTIZEI")).toInt(), c.Noticed ? 1 : 0) << c.Name;
    }
}

// After a corrected goods the screen goes on to a new goods by several
// roads; none of them shows the corrected goods' last purchase.
TEST_F(QBRCGOODSTest, ANewGoodsAfterACorrectionShowsNoLastPurchase)
{
    struct Case {
        const char* Name;
        std::vector<std::pair<int, Qt::KeyboardModifiers>> Keys; // after the correction
    };
    const Case cases[] = {
        {"F4", {{Qt::Key_F4, Qt::NoModifier}}},
        {"registration", {{Qt::Key_F1, Qt::ControlModifier}}},
        {"deletion", {{Qt::Key_F3, Qt::ControlModifier}}},
        {"registration, then the previous goods' copy",
         {{Qt::Key_F1, Qt::ControlModifier}, {Qt::Key_F1, Qt::ControlModifier}}},
    };
    for (const Case& c : cases) {
        for (const char* t : {"QB_GODSAMNT", "QB_SOKOAMNT", "QB_GODSLINK"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        AddGoods(3, QStringLiteral("L-1"), QStringLiteral("仕入済"));
        Exec(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM, SI_LAST_YMD, SI_LAST_PRC_NUKI)"
                            " SELECT 3, PROC_YM, 20240610, 4560000 FROM QB_MOSINFO WHERE PROC_IDX = 62"));
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            // A goods registered first, for the copy.
            GoodsKeys::Type(QStringLiteral("N-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Type(QStringLiteral("New"));
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            ASSERT_TRUE(s.btourokuMode) << c.Name;
            GoodsKeys::Type(QStringLiteral("L-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(s.btourokuMode) << c.Name;
            ASSERT_EQ(s.sgrSiTanka->Cells(4, 1), QStringLiteral("456")) << c.Name;
            ASSERT_FALSE(s.sgrSiTanka->Cells(5, 1).isEmpty()) << c.Name;
            for (const auto& [key, mods] : c.Keys) {
                GoodsKeys::Key(key, mods);
                GoodsKeys::Process();
            }
            EXPECT_TRUE(s.btourokuMode) << c.Name;
            if (c.Keys.size() == 2) {
                EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("New")) << c.Name;
            }
            EXPECT_TRUE(s.sgrSiTanka->Cells(4, 1).isEmpty()) << c.Name;
            EXPECT_TRUE(s.sgrSiTanka->Cells(5, 1).isEmpty()) << c.Name;
        });
    }
}

// Purchases made taxable, by their own button or taken along by the sales
// side while the two are coupled, start with the first rate item, a
// tax-included price of 0 and no tax, however much the tax-excluded price
// is; the store keeps what is shown.
TEST_F(QBRCGOODSTest, PurchasesMadeTaxableShowTheTaxTheirPricesHold)
{
    struct Case {
        const char* Name;
        int SiKazei, UrKazei;
        std::vector<TssRadioButton* TFMQBRCGOODS::*> Clicks;
        int Komi, Tax;
    };
    const Case cases[] = {
        {"non-taxable purchases", 0, 1, {&TFMQBRCGOODS::rbSiKazei}, 0, 0},
        {"out of scope on both sides", 2, 2, {&TFMQBRCGOODS::rbSiKazei}, 0, 0},
        {"taken along by sales", 1, 1, {&TFMQBRCGOODS::rbUriFuKazei, &TFMQBRCGOODS::rbUriKazei}, 0, 0},
        {"stored out of scope, taken along by sales", 2, 2, {&TFMQBRCGOODS::rbUriKazei}, 0, 0},
        {"coupled by purchases, taken along by sales", 1, 1,
         {&TFMQBRCGOODS::rbSiFuKazei, &TFMQBRCGOODS::rbUriKazei}, 0, 0},
    };
    for (const Case& c : cases) {
        for (const char* t : {"QB_GODSAMNT", "QB_SOKOAMNT", "QB_GODSLINK"})
            Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        Exec(QStringLiteral("DELETE FROM QB_GODSMSTR"));
        AddGoods(3, QStringLiteral("T-1"), QStringLiteral("仕入品"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_SI_KAZEI = :S, KND_UR_KAZEI = :U, IS_USE_SI_CMTX_NO = 1,"
                            " IS_USE_UR_CMTX_NO = 1, SI_NUKI_PRC = 9000000, SI_KOMI_PRC = :K WHERE GOODS_SEQ = 3"),
             {c.SiKazei, c.UrKazei, c.SiKazei == 1 ? 9900000 : 0});
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("T-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(s.btourokuMode) << c.Name;
            for (TssRadioButton* TFMQBRCGOODS::*b : c.Clicks) {
                (s.*b)->click();
                GoodsKeys::Process();
            }
            ASSERT_TRUE(s.rbSiKazei->Checked()) << c.Name;
            EXPECT_TRUE(s.rbUriKazei->Checked()) << c.Name;
            EXPECT_EQ(s.cmbSiTaxRit->ItemIndex(), 0) << c.Name;
            EXPECT_TRUE(s.cbxWtax7Series->isEnabled()) << c.Name;
            EXPECT_EQ(s.edtSiNukiTan->AsCurrency(), Currency(900)) << c.Name;
            EXPECT_FALSE(s.edtSiKomiTan->isHidden()) << c.Name;
            EXPECT_FALSE(s.edtSiKomiTan->Text().trimmed().isEmpty()) << c.Name << ": not left blank";
            EXPECT_EQ(s.edtSiKomiTan->AsCurrency(), Currency(c.Komi)) << c.Name;
            EXPECT_EQ(s.edtSiTax->AsCurrency(), Currency(c.Tax)) << c.Name << ": not minus the tax-excluded price";
            EXPECT_EQ(s.sgrSiTanka->Cells(3, 1).trimmed(), QString::number(c.Tax)) << c.Name;
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            EXPECT_TRUE(s.btourokuMode) << c.Name << ": stored";
            GoodsKeys::Type(QStringLiteral("T-1"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Process();
            ASSERT_FALSE(s.btourokuMode) << c.Name << ": opened again";
            EXPECT_EQ(s.edtSiTax->AsCurrency(), Currency(c.Tax)) << c.Name << ": opened again";
            EXPECT_EQ(s.sgrSiTanka->Cells(3, 1).trimmed(), QString::number(c.Tax)) << c.Name << ": opened again";
            GoodsKeys::Key(Qt::Key_F10);
        });
        EXPECT_EQ(Col(QStringLiteral("T-1"), QStringLiteral("KND_SI_KAZEI")).toInt(), 1) << c.Name;
        EXPECT_EQ(Col(QStringLiteral("T-1"), QStringLiteral("SI_NUKI_PRC")).toLongLong(), 9000000) << c.Name;
        EXPECT_EQ(Col(QStringLiteral("T-1"), QStringLiteral("SI_KOMI_PRC")).toLongLong(), c.Komi * 10000LL) << c.Name;
    }
}

// The explanation buttons of the settings page show an orange face with a
// white caption, lighter while the mouse is over them.
TEST_F(QBRCGOODSTest, ExplanationButtonsAreOrangeWithWhiteCaptions)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("L-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.pcGoods->SetActivePage(s.tbsSettei);
        GoodsKeys::Process();
        auto isOrange = [](QColor c) { return c.red() > 200 && c.green() > 100 && c.green() < 190 && c.blue() < 110; };
        for (QWidget* b : std::initializer_list<QWidget*>{s.btnSiComment, s.btnWtax7Series, s.btnUriComment,
                                                          s.btnReverseKazeiFukazei}) {
            ASSERT_TRUE(b->isVisible()) << qPrintable(b->objectName());
            const QImage img = b->grab().toImage();
            const QColor face = img.pixelColor(5, img.height() / 2);
            EXPECT_TRUE(isOrange(face)) << qPrintable(b->objectName()) << " face " << qPrintable(face.name());
            int white = 0, dark = 0;
            // Inside the 3-D frame, whose shadow is dark.
            for (int y = 3; y < img.height() - 3; ++y)
                for (int x = 3; x < img.width() - 3; ++x) {
                    const QColor c = img.pixelColor(x, y);
                    white += c.red() > 240 && c.green() > 240 && c.blue() > 240;
                    dark += c.lightness() < 60;
                }
            EXPECT_GT(white, 10) << qPrintable(b->objectName()) << ": a white caption";
            EXPECT_LT(dark, 20) << qPrintable(b->objectName()) << ": no black caption";
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(b, &enter);
            const QColor hover = b->grab().toImage().pixelColor(5, img.height() / 2);
            EXPECT_GT(hover.lightness(), face.lightness()) << qPrintable(b->objectName()) << ": lighter under the mouse";
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(b, &leave);
            EXPECT_EQ(b->grab().toImage().pixelColor(5, img.height() / 2), face) << qPrintable(b->objectName());
        }
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// Tab from the purchase rate goes to the common-purchase box, then to the
// two explanation buttons and the purchase account.
TEST_F(QBRCGOODSTest, TabFromThePurchaseRateReachesTheCommonPurchaseBoxFirst)
{
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        GoodsKeys::Type(QStringLiteral("W-1"));
        GoodsKeys::Key(Qt::Key_Return);
        s.pcGoods->SetActivePage(s.tbsSettei);
        s.rbSiKazei->click();
        GoodsKeys::Process();
        ASSERT_TRUE(s.cbxWtax7Series->isEnabled());
        s.FocusField(s.cmbSiTaxRit);
        GoodsKeys::Process();
        ASSERT_EQ(GoodsKeys::Focus(), s.cmbSiTaxRit);
        const std::pair<QWidget*, const char*> walk[] = {{s.cbxWtax7Series, "cbxWtax7Series"},
                                                         {s.btnSiComment, "btnSiComment"},
                                                         {s.btnWtax7Series, "btnWtax7Series"},
                                                         {s.cmbSiKamoku, "cmbSiKamoku"}};
        for (const auto& [w, name] : walk) {
            GoodsKeys::Key(Qt::Key_Tab);
            QWidget* f = GoodsKeys::Focus();
            EXPECT_TRUE(f == w || w->isAncestorOf(f)) << name << ", not " << (f ? qPrintable(f->objectName()) : "none");
        }
        GoodsKeys::Key(Qt::Key_F10);
    });
}

// The bar's F2 "一覧" opens the list of the field that holds the focus, by
// the key and by a click alike (the bar's buttons take no focus).
TEST_F(QBRCGOODSTest, F2OpensTheListOfTheFocusedFieldByKeyAndByButton)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 1"));
    int goodsLists = 0;
    QBRCGOODSHooks().SelectGoods = [&goodsLists](TFMQBRCGOODS*, QString&) -> Word {
        ++goodsLists;
        return 0;
    };
    struct Case {
        const char* Name;
        std::function<QWidget*(TFMQBRCGOODS&)> Field;
        const char* List; // the list window, or none for the goods list
    };
    const Case cases[] = {
        {"code", [](TFMQBRCGOODS& s) { return s.edtGoodsCode; }, ""},
        {"unit", [](TFMQBRCGOODS& s) { return s.edtTani; }, "TFMQBWNUNIT"},
        {"group", [](TFMQBRCGOODS& s) { return s.edtKumiCD; }, "TFMQBWNGOODSGR"},
        {"supplier", [](TFMQBRCGOODS& s) { return s.edtSiireCD; }, "TFMQBSLSIIRE"},
    };
    for (const bool byButton : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (byButton ? " by button" : " by key"));
            goodsLists = 0;
            TFMQBRCGOODS s;
            QString code;
            Run(s, code, [&] {
                ASSERT_EQ(GoodsKeys::Focus(), s.edtGoodsCode);
                QWidget* field = c.Field(s);
                if (field != s.edtGoodsCode) {
                    GoodsKeys::Type(QStringLiteral("F-1"));
                    GoodsKeys::Key(Qt::Key_Return);
                    s.FocusField(field);
                    GoodsKeys::Process();
                }
                ASSERT_EQ(GoodsKeys::Focus(), field);
                ASSERT_EQ(s.btnF2->Caption().trimmed(), QStringLiteral("一覧"));
                ASSERT_TRUE(s.btnF2->isEnabled());
                // The list window that comes up over the screen, closed at once.
                QString opened;
                {
                    QObject scope;
                    PollUntil(&scope, [&] {
                        auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                        if (!w || w == &s)
                            return false;
                        opened = QString::fromLatin1(w->metaObject()->className());
                        w->Close();
                        return true;
                    });
                    if (byButton)
                        QTest::mouseClick(s.btnF2, Qt::LeftButton);
                    else
                        GoodsKeys::Key(Qt::Key_F2);
                    GoodsKeys::Process();
                }
                EXPECT_EQ(opened, QString::fromLatin1(c.List));
                EXPECT_EQ(goodsLists, *c.List ? 0 : 1);
                ActivateShownWindow(&s);
                GoodsKeys::Process();
                EXPECT_EQ(GoodsKeys::Focus(), field) << "the field keeps the focus";
                GoodsKeys::Key(Qt::Key_F10);
            });
        }
    }
}

// F1 out of the registration date puts back the date it had on entry, none
// included, as it does for any other field.
TEST_F(QBRCGOODSTest, F1OutOfTheRegistrationDatePutsItsDateBack)
{
    for (const int onEntry : {20240315, 0}) {
        SCOPED_TRACE(onEntry);
        TFMQBRCGOODS s;
        QString code;
        Run(s, code, [&] {
            GoodsKeys::Type(QStringLiteral("D-1"));
            GoodsKeys::Key(Qt::Key_Return);
            s.FocusField(s.edtTani);
            GoodsKeys::Process();
            s.ipdTradeYMD->ShowYmd(onEntry);
            GoodsKeys::Key(Qt::Key_Return);
            ASSERT_TRUE(s.ipdTradeYMD->isAncestorOf(GoodsKeys::Focus()));
            // The user changes the date, then goes back.
            s.ipdTradeYMD->ShowYmd(20250620);
            GoodsKeys::Process();
            GoodsKeys::Key(Qt::Key_F1);
            GoodsKeys::Process();
            EXPECT_EQ(GoodsKeys::Focus(), s.edtTani);
            EXPECT_EQ(s.ipdTradeYMD->EnteredYmd(), onEntry);
            EXPECT_EQ(s.ipdTradeYMD->isEntered(), onEntry != 0);
            GoodsKeys::Key(Qt::Key_F10);
        });
    }
}

// A field that refuses the value typed keeps the focus, and F4 then stores
// nothing: the store's question never comes, so a value the field put back
// or refused is never offered for storing in place of what was typed.
TEST_F(QBRCGOODSTest, F4StopsAtAFieldThatRefusesItsValue)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    struct Case {
        const char* Name;
        std::function<QWidget*(TFMQBRCGOODS&)> Field;
        const char* Typed;
        QStringList Asked; // the field's own question
        bool Corrected;    // the screen went on to correct the goods typed
    };
    const QString existing = QStringLiteral("既に登録されているコードです。\n修正しますか？");
    const QString sameName = QStringLiteral("同じ商品名が既に登録されています。\nこのまま登録しますか？\nB-1");
    const Case cases[] = {
        {"unknown group", [](TFMQBRCGOODS& s) { return s.edtKumiCD; }, "5", {}, false},
        {"group 999", [](TFMQBRCGOODS& s) { return s.edtKumiCD; }, "999", {}, false},
        {"unknown supplier", [](TFMQBRCGOODS& s) { return s.edtSiireCD; }, "12", {}, false},
        {"supplier 999999", [](TFMQBRCGOODS& s) { return s.edtSiireCD; }, "999999", {}, false},
        {"a name taken, kept", [](TFMQBRCGOODS& s) { return s.edtGoodsNM; }, "既存品", {sameName}, false},
        {"an existing code, corrected", [](TFMQBRCGOODS& s) { return s.edtGoodsCode; }, "B-1", {existing}, true},
        {"a purchase price of ten digits", [](TFMQBRCGOODS& s) { return s.edtSiKomiTan; }, "1000000000", {}, false},
        {"negative pieces per case", [](TFMQBRCGOODS& s) { return s.edtIrisu; }, "-5", {}, false},
        // Decimals for a goods whose appropriate stock has seven integer digits.
        {"quantity decimals refused", [](TFMQBRCGOODS& s) { return s.cmbUriSuryo; }, "",
         {QStringLiteral("「適正在庫数」の桁数が６桁を超えているため\n小数ありへの変更はできません。")}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFMQBRCGOODS s;
        QString code;
        OnBox = [](const TQBMessageRequest& r) {
            if (r.Text == QStringLiteral("更新します。ＯＫですか？"))
                return dmrCancel;
            if (r.Text == QStringLiteral("更新しますか？"))
                return dmrNo;
            return r.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        };
        Run(s, code, [&] {
            QWidget* field = c.Field(s);
            if (field != s.edtGoodsCode) {
                GoodsKeys::Type(QStringLiteral("S-1"));
                GoodsKeys::Key(Qt::Key_Return);
                if (field != s.edtGoodsNM)
                    GoodsKeys::Type(QStringLiteral("Refusals"));
            }
            if (field == s.edtSiKomiTan) {
                GoodsKeys::Key(Qt::Key_F6);
                GoodsKeys::Key(Qt::Key_F6);
                for (int i = 0; i < 4; ++i)
                    GoodsKeys::Key(Qt::Key_Return);
                ASSERT_EQ(GoodsKeys::Focus(), s.edtSiNukiTan);
                GoodsKeys::Type(QStringLiteral("600"));
                GoodsKeys::Key(Qt::Key_Return);
            } else if (field != s.edtGoodsCode && field != s.edtGoodsNM) {
                s.FocusField(field);
            }
            GoodsKeys::Process();
            ASSERT_EQ(GoodsKeys::Focus(), field);
            if (field == s.cmbUriSuryo) {
                s.rbKanriYes->SetChecked(true);
                s.edtMinStock->SetText(QStringLiteral("1000000"));
                s.cmbUriSuryo->SetItemIndex(1);
            }
            GoodsKeys::Type(QString::fromUtf8(c.Typed));
            Boxes.clear();
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            QStringList asked;
            for (const GoodsBox& b : Boxes)
                asked << b.Text;
            EXPECT_EQ(asked, c.Asked) << "no store question";
            EXPECT_TRUE(PlainBoxes.isEmpty()) << PlainBoxes.join(u'|').toStdString();
            EXPECT_TRUE(s.isVisible());
            if (c.Corrected) {
                EXPECT_FALSE(s.btourokuMode);
                EXPECT_EQ(s.edtGoodsNM->Text(), QStringLiteral("既存品"));
            } else {
                EXPECT_EQ(GoodsKeys::Focus(), field) << "the refused field keeps the focus";
                EXPECT_TRUE(s.btourokuMode);
            }
            if (field == s.edtSiKomiTan) {
                EXPECT_EQ(s.edtSiKomiTan->AsCurrency(), Currency(660));
                EXPECT_EQ(s.sgrSiTanka->CellColor(2, 1), TssUIConfig::GetInstance()->ActiveEditBackColor());
            }
            // What stays in a field that always refuses goes, so the screen
            // can close.
            if (field == s.edtKumiCD || field == s.edtSiireCD)
                static_cast<TssEdit*>(field)->SetText(QString());
        });
        OnBox = nullptr;
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSMSTR")), 1) << "nothing stored";
    }
}

// Opened from another screen (the slip's price window), the user switches to
// registration with 登録: F4 stores the new goods and offers the next new
// one, as registration does anywhere; the screen stays open.
TEST_F(QBRCGOODSTest, F4InARegistrationBegunFromAnotherScreenOffersTheNextGoods)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    TFMQBRCGOODS s;
    QString code = QStringLiteral("B-1");
    bool stayed = false;
    Run(
        s, code,
        [&] {
            ASSERT_FALSE(s.btourokuMode);
            ASSERT_EQ(s.btnTb1->Caption(), QStringLiteral("登録"));
            s.btnTb1->Click();
            GoodsKeys::Process();
            ASSERT_TRUE(s.btourokuMode);
            s.FocusField(s.edtGoodsCode);
            GoodsKeys::Process();
            GoodsKeys::Type(QStringLiteral("S-7"));
            GoodsKeys::Key(Qt::Key_Return);
            GoodsKeys::Type(QStringLiteral("新しい品"));
            GoodsKeys::Key(Qt::Key_F4);
            GoodsKeys::Process();
            stayed = s.isVisible();
            EXPECT_TRUE(s.btourokuMode);
            EXPECT_NE(s.edtGoodsCode->Text(), QStringLiteral("S-7"));
            EXPECT_TRUE(s.edtGoodsNM->Text().isEmpty());
        },
        true);
    EXPECT_TRUE(stayed) << "the screen closed after the store";
    EXPECT_EQ(Col(QStringLiteral("S-7"), QStringLiteral("GOODS_NM")), QStringLiteral("新しい品"));
    EXPECT_EQ(code, QStringLiteral("S-7"));
}

// A new goods shows its purchase prices as the 0 they start from, beside
// the tax's 0, as a stored goods of price 0 shows them.
TEST_F(QBRCGOODSTest, ANewGoodsShowsItsPurchasePricesAsZero)
{
    AddGoods(3, QStringLiteral("B-1"), QStringLiteral("既存品"));
    QString shownStored[2];
    {
        TFMQBRCGOODS s;
        QString code = QStringLiteral("B-1");
        Run(
            s, code,
            [&] {
                shownStored[0] = s.edtSiNukiTan->Text();
                shownStored[1] = s.edtSiKomiTan->Text();
            },
            true);
    }
    ASSERT_FALSE(shownStored[0].isEmpty());
    TFMQBRCGOODS s;
    QString code;
    Run(s, code, [&] {
        ASSERT_TRUE(s.btourokuMode);
        EXPECT_EQ(s.edtSiNukiTan->Text(), shownStored[0]);
        EXPECT_EQ(s.edtSiKomiTan->Text(), shownStored[1]);
    });
}
