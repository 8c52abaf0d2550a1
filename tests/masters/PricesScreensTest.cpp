// The price screens driven by keys: the goods master's reservation mode
// (reserved prices at the revision date's rate, shown red, stored as the
// goods' reservation rows), the reservation mode of the customer prices,
// the revision-date dialog, and the customer price list printed to PDF and
// exported as tab-separated text.
#include "../reports/GridClick.h"
#include "masters/QBAPDaityoGodsPrc.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBRCTOKUTANGOODS.h"
#include "masters/QBRCTOKUTANTOKU.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "report/QBReportConds.h"

#include "GoodsTestFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDError.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBExport.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

namespace {

constexpr qint64 PS = 10000;

struct PriceScreenKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class PriceScreens : public GoodsDb {
protected:
    void SetUp() override
    {
        GoodsDb::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : {"H3_3", "H3_4", "H3_5"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        // 8 % until the end of September 2019, 10 % from October; the
        // working date lies before, the revision date after the change.
        TLK_EXEINFO.WorkYmd = 20190901;
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800, NEW_CMTX_YMD = 20191001,"
                            " NEW_CMTX_RIT1 = 1000, IS_INT_PRC_CMTX = 0, NEXT_PRC_REVISION_YMD = 20191001, GOODS_CD_KETA = 9,"
                            " KND_GOODS_CD = 2"));
        DM_CTRLINFO->Refresh();
        AddGoods(1, QStringLiteral("B-1"), QStringLiteral("既存品"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = :N, UR_KOMI_PRC1 = :K WHERE GOODS_SEQ = 1"),
             {1000 * PS, 1080 * PS});
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, TANTO_CD) VALUES (10, '丸山商店', 999999)"));
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 10)"));
    }
    qint64 Col(const QString& Sql) { return Scalar(Sql).toLongLong(); }
    // A second goods B-2 and a second customer 11 beside B-1 and 10.
    void AddSecondGoodsAndCustomer()
    {
        AddGoods(2, QStringLiteral("B-2"), QStringLiteral("別品"));
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, TANTO_CD) VALUES (11, '川上商店', 999999)"));
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 11)"));
    }
    // The per-goods screen (H3_3) or the per-customer one (H3_4).
    static std::unique_ptr<TFMQBRCTokTanBase> PriceScreen(bool ByGoods)
    {
        std::unique_ptr<TFMQBRCTokTanBase> s;
        if (ByGoods)
            s = std::make_unique<TFMQBRCTOKTAN>();
        else
            s = std::make_unique<TFMQBRCTOKTAN2>();
        s->SetMenuString(QLatin1String(ByGoods ? "H3_3" : "H3_4"));
        return s;
    }
    // Once the screen is up: the rows of goods B-1 or of customer 10.
    static void ListTheFirstKey(TFMQBRCTokTanBase* S, bool ByGoods)
    {
        EXPECT_TRUE(WaitForWindowActive(S));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QLatin1String(ByGoods ? "B-1" : "10"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Process();
    }
};

TEST_F(PriceScreens, GoodsMasterReservesAtTheRevisionDatesRate)
{
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.btnTb4->Caption(), QStringLiteral("売上単価予約"));
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        EXPECT_TRUE(s.byoyakuMode);
        EXPECT_EQ(s.Caption(), QStringLiteral("売上単価改定の予約"));
        EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsYoyaku);
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("予約終了"));
        EXPECT_EQ(s.rsvTaxRit, 1000) << "10 % at the revision date";
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        // Typing the current price again keeps the row black.
        PriceScreenKeys::Type(QStringLiteral("1000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(1, 1).Color(), clBlack);
        PriceScreenKeys::Key(Qt::Key_F1);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("1100"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.sgrUriTankaReserve->Cells(2, 1), QStringLiteral("1,210"));
        EXPECT_EQ(s.sgrUriTankaReserve->Cells(3, 1), QStringLiteral("110"));
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(1, 1).Color(), static_cast<TColor>(2704588));
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(2, 1).Color(), static_cast<TColor>(2704588));
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.byoyakuMode);
        EXPECT_EQ(s.Caption(), QStringLiteral("商品台帳"));
        // F7 after editing drops the edits; the stored ones come back.
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_TRUE(s.byoyakuMode);
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1100));
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("5000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        s.Close(); // closing leaves the mode, not the screen
        PriceScreenKeys::Process();
        EXPECT_TRUE(s.isVisible());
        EXPECT_FALSE(s.byoyakuMode);
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1100));
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1100 * PS);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1210 * PS);
    EXPECT_EQ(Col(QStringLiteral("SELECT IS_KEEP_NUKI_PRC + IS_KEEP_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC1 FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")), 1000 * PS) << "current stays";
}

// The price master opens the goods master for a goods' reservations under
// its own menu; the reservation stored there is logged under that menu, as
// the goods master's own stores are, while opened from the menu it is logged
// under the goods master's.
TEST_F(PriceScreens, AReservationIsLoggedUnderTheMenuTheGoodsMasterWasOpenedUnder)
{
    const auto menuSeq = [this](const char* Id) {
        return Int(QStringLiteral("SELECT MENU_SEQ FROM QB_MENUMSTR WHERE MENU_ID = :I"), {QString::fromLatin1(Id)});
    };
    ASSERT_NE(menuSeq("H3_7"), menuSeq("H3_1"));
    struct Case {
        const char* OpenedUnder;
        const char* Price;
    } cases[] = {{"H3_7", "1100"}, {"H3_1", "1200"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.OpenedUnder);
        Exec(QStringLiteral("DELETE FROM QB_LOGINFO"));
        TFMQBRCGOODS s;
        s.SetMenuString(QString::fromLatin1(c.OpenedUnder));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceScreenKeys::Process();
            EXPECT_TRUE(s.byoyakuMode);
            EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
            s.edtUriNukiTanReserve->SetText(QString());
            PriceScreenKeys::Type(QString::fromLatin1(c.Price));
            PriceScreenKeys::Key(Qt::Key_Return);
            PriceScreenKeys::Key(Qt::Key_F4);
            PriceScreenKeys::Process();
            EXPECT_FALSE(s.byoyakuMode) << "F4 stores the reservation and ends the mode";
            if (s.isVisible()) {
                s.RetKey = 121;
                s.Close();
            }
        });
        QString code = QStringLiteral("B-1");
        s.Execute3(false, code);
        EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")),
                  QString::fromLatin1(c.Price).toLongLong() * PS);
        ASSERT_EQ(LogCount(QStringLiteral("売上単価（予約)")), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT MENU_SEQ FROM QB_LOGINFO WHERE KND_PROC = 7")), menuSeq(c.OpenedUnder));
    }
}

// In the reservation mode the header's goods list, the next goods and a
// refresh each show a goods in the mode: its own reservations, the mode's
// keys and caption, the focus in the grid.
TEST_F(PriceScreens, AnotherGoodsShownInTheReservationModeStaysInTheMode)
{
    AddGoods(2, QStringLiteral("B-2"), QStringLiteral("次の品"));
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, IS_KEEP_NUKI_PRC, UR_KOMI_PRC, "
                        "IS_KEEP_KOMI_PRC) VALUES (1, 1, :N, 0, :K, 0)"),
         {1500 * PS, 1650 * PS});
    int listed = 0;
    QBRCGOODSHooks().SelectGoods = [&listed](TFMQBRCGOODS*, QString& Code) -> Word {
        ++listed;
        Code = QStringLiteral("B-1");
        return 13;
    };
    struct Restore {
        ~Restore() { QBRCGOODSHooks().SelectGoods = nullptr; }
    } restore;
    TFMQBRCGOODS s;
    QString code;
    auto inTheMode = [&s](const char* After) {
        EXPECT_TRUE(s.byoyakuMode) << After;
        EXPECT_EQ(s.Caption(), QStringLiteral("売上単価改定の予約")) << After;
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("予約終了")) << After;
        EXPECT_EQ(s.btnTb3->Caption(), QString()) << After << ": no 削除 in the mode";
        EXPECT_EQ(s.pcGoods->ActivePage(), s.tbsYoyaku) << After;
        EXPECT_TRUE(s.sgrUriTankaReserve->isAncestorOf(QApplication::focusWidget())
                    || QApplication::focusWidget() == s.sgrUriTankaReserve
                    || QApplication::focusWidget() == s.edtUriNukiTanReserve)
            << After << ": the focus in the grid";
    };
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Process();
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_TRUE(s.byoyakuMode);
        PriceScreenKeys::Key(Qt::Key_F6, Qt::ControlModifier); // 次商品
        PriceScreenKeys::Process();
        EXPECT_EQ(s.edtGoodsCode->Text().trimmed(), QStringLiteral("B-2"));
        inTheMode("next goods");
        EXPECT_NE(s.TankaListReserve.at(0).cNukiTanka, Currency(1500)) << "B-2 has no reservation of its own";
        EXPECT_TRUE(s.btnGoods->isEnabled());
        s.btnGoods->Click();
        PriceScreenKeys::Process();
        EXPECT_EQ(listed, 1);
        EXPECT_EQ(s.edtGoodsCode->Text().trimmed(), QStringLiteral("B-1"));
        inTheMode("the goods list");
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1500)) << "B-1's own reservation";
        s.mnuitmRefreshClick(nullptr);
        PriceScreenKeys::Process();
        inTheMode("a refresh");
        s.Close();
        PriceScreenKeys::Process();
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1500 * PS);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 2")), 0) << "nothing moved to B-2";
}

// F1 out of a reservation row shows it again from the list: the prices
// typed in it are dropped and not stored; a row left by Enter keeps them.
TEST_F(PriceScreens, F1OutOfAReservationRowDropsItsEdits)
{
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Process();
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_TRUE(s.byoyakuMode);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("1100"));
        for (int i = 0; i < 3; ++i)
            PriceScreenKeys::Key(Qt::Key_Return); // columns 2 and 5, then row 2
        ASSERT_EQ(s.FRsvRow, 1);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("2000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriKomiTanReserve);
        s.edtUriKomiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("2300"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.TankaListReserve.at(1).cKomiTanka, Currency(2300));
        PriceScreenKeys::Key(Qt::Key_F1); // column 5 back to column 2
        PriceScreenKeys::Key(Qt::Key_F1); // column 1
        EXPECT_EQ(s.FRsvRow, 1);
        EXPECT_EQ(s.FRsvCol, 1);
        PriceScreenKeys::Key(Qt::Key_F1); // out of row 2
        EXPECT_EQ(s.FRsvRow, 0);
        EXPECT_EQ(s.TankaListReserve.at(1).cNukiTanka, s.TankaList.at(1).cNukiTanka) << "the row's edits are dropped";
        EXPECT_EQ(s.TankaListReserve.at(1).cKomiTanka, s.TankaList.at(1).cKomiTanka);
        EXPECT_EQ(s.TankaListReserve.at(1).isKeepNukiTanka, 1);
        EXPECT_EQ(s.TankaListReserve.at(1).isKeepKomiTanka, 1);
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(1, 2).Color(), clBlack);
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1100)) << "a row left by Enter keeps its price";
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.byoyakuMode);
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1100 * PS);
}

// The goods master shown, goods B-1 called up and its reservations opened
// with Ctrl+F4.
static void OpenB1Reservations(TFMQBRCGOODS& s)
{
    EXPECT_TRUE(WaitForWindowActive(&s));
    PriceScreenKeys::Process();
    PriceScreenKeys::Type(QStringLiteral("B-1"));
    PriceScreenKeys::Key(Qt::Key_Return);
    PriceScreenKeys::Process();
    PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
    PriceScreenKeys::Process();
}

// F1 where the cursor cannot go (row 1 column 1; column 2 of an always
// tax-inclusive goods, whose column 1 cannot be chosen) does nothing: the
// typed price stays in the editor and Enter takes it.
TEST_F(PriceScreens, F1WhereTheCursorCannotGoKeepsWhatWasTyped)
{
    const struct {
        const char* Name;
        bool Utizei;
        int Col;
    } cases[] = {{"row 1, column 1", false, 1}, {"always tax-inclusive, column 2", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = :U WHERE GOODS_SEQ = 1"), {c.Utizei ? 1 : 0});
        TFMQBRCGOODS s;
        QString code;
        QTimer::singleShot(0, [&] {
            OpenB1Reservations(s);
            ASSERT_TRUE(s.byoyakuMode);
            TssEdit* e = c.Col == 1 ? s.edtUriNukiTanReserve : s.edtUriKomiTanReserve;
            ASSERT_EQ(PriceScreenKeys::Focus(), e);
            ASSERT_EQ(s.FRsvRow, 0);
            e->SetText(QString());
            PriceScreenKeys::Type(QStringLiteral("1234"));
            PriceScreenKeys::Key(Qt::Key_F1);
            EXPECT_EQ(PriceScreenKeys::Focus(), e);
            EXPECT_EQ(s.FRsvCol, c.Col);
            EXPECT_EQ(e->Text().remove(QLatin1Char(',')), QStringLiteral("1234"));
            PriceScreenKeys::Key(Qt::Key_Return);
            const auto& r = s.TankaListReserve.at(0);
            EXPECT_EQ(c.Col == 1 ? r.cNukiTanka : r.cKomiTanka, Currency(1234));
            s.Close(); // leaves the mode without storing
            PriceScreenKeys::Process();
            s.RetKey = 121;
            s.Close();
        });
        s.Execute(true, code);
    }
}

// Reservation mode left on an existing goods opened without the full menu:
// F7 abandons the correction, and a user who may only look gets no F7.
TEST_F(PriceScreens, LeavingReservationGivesF7TheCorrectionsCaption)
{
    struct Case {
        const char* Name;
        bool MayUpdate;
        int LeaveKey;
        const char* F7;
    };
    const Case cases[] = {
        {"with the update right, left by F7", true, Qt::Key_F7, "修正中止"},
        {"read-only, left by F4", false, Qt::Key_F4, ""},
    };
    for (const Case& c : cases) {
        if (!c.MayUpdate)
            TLK_EXEINFO.UpdateMenuIdList->Clear();
        TFMQBRCGOODS s;
        QString code = c.MayUpdate ? QString() : QStringLiteral("B-1");
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceScreenKeys::Process();
            if (c.MayUpdate) {
                PriceScreenKeys::Type(QStringLiteral("B-1"));
                PriceScreenKeys::Key(Qt::Key_Return);
                PriceScreenKeys::Process();
            }
            ASSERT_FALSE(s.btourokuMode) << c.Name;
            const QString before = s.btnF7->Caption().trimmed();
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_TRUE(s.byoyakuMode) << c.Name;
            PriceScreenKeys::Key(c.LeaveKey);
            PriceScreenKeys::Process();
            EXPECT_FALSE(s.byoyakuMode) << c.Name;
            EXPECT_EQ(s.btnF7->Caption().trimmed(), QString::fromUtf8(c.F7)) << c.Name;
            EXPECT_EQ(s.btnF7->Caption().trimmed(), before) << c.Name << ": as before the reservations";
            s.RetKey = 121;
            s.Close();
        });
        s.Execute(false, code);
    }
}

// Emptying a reserved price takes back that reservation only: the other
// price is not worked out anew at the revision date's rate; a tax-included
// price beyond nine digits is refused in its cell.
TEST_F(PriceScreens, GoodsMasterReservationCellsEmptiedOrBeyondNineDigits)
{
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        OpenB1Reservations(s);
        EXPECT_TRUE(s.byoyakuMode);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriKomiTanReserve);
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1000));
        EXPECT_EQ(s.TankaListReserve.at(0).cKomiTanka, Currency(1080)) << "no price reserved by emptying a cell";
        EXPECT_EQ(s.TankaListReserve.at(0).isKeepKomiTanka, 1);
        EXPECT_EQ(s.sgrUriTankaReserve->Cells(2, 1), QStringLiteral("1,080"));
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(2, 1).Color(), clBlack);

        const QString before = s.edtUriKomiTanReserve->Text();
        s.edtUriKomiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("1000000000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriKomiTanReserve) << "the cell keeps the focus";
        EXPECT_EQ(s.edtUriKomiTanReserve->Text(), before);
        EXPECT_EQ(s.TankaListReserve.at(0).cKomiTanka, Currency(1080));
        s.Close();
        PriceScreenKeys::Process();
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
}

// A goods sold without tax (non-taxable, or out of the tax's scope) whose
// stored reservation is emptied again: the row shows the current price in
// black and storing deletes its reservation row, remark and all.
TEST_F(PriceScreens, AnEmptiedReservationOfAGoodsSoldWithoutTaxIsDeleted)
{
    for (const int kazei : {0, 2}) {
        SCOPED_TRACE(kazei);
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVU"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = :K, UR_KOMI_PRC1 = 0 WHERE GOODS_SEQ = 1"), {kazei});
        // As the store writes it: the tax-included column holds the
        // reserved tax-excluded price.
        Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, IS_KEEP_NUKI_PRC, UR_KOMI_PRC,"
                            " IS_KEEP_KOMI_PRC, SPECIAL_PRC_OTLN) VALUES (1, 1, :N, 0, :N, 0, '旧備考')"),
             {1200 * PS});
        TFMQBRCGOODS s;
        QString code;
        QTimer::singleShot(0, [&] {
            OpenB1Reservations(s);
            ASSERT_TRUE(s.byoyakuMode);
            EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
            EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(1200));
            s.edtUriNukiTanReserve->SetText(QString());
            PriceScreenKeys::Key(Qt::Key_Return);
            EXPECT_EQ(s.sgrUriTankaReserve->Cells(1, 1), QStringLiteral("1,000"));
            EXPECT_EQ(s.sgrUriTankaReserve->CellFont(1, 1).Color(), clBlack);
            PriceScreenKeys::Key(Qt::Key_F4);
            PriceScreenKeys::Process();
            EXPECT_FALSE(s.byoyakuMode);
            s.RetKey = 121;
            s.Close();
        });
        s.Execute(true, code);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
    }
}

// A goods priced with two decimals: its reservation cells show and take
// them. Enter through a reserved 123.45 and an unreserved 50.25 changes
// neither, nothing turns red that was not reserved, and a price with
// decimals typed on row 3 is reserved as typed.
TEST_F(PriceScreens, GoodsMasterReservationCellsTakeThePriceDecimals)
{
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_PRICE_KETA = 2, UR_NUKI_PRC1 = :N1, UR_KOMI_PRC1 = :K1, UR_NUKI_PRC2 = :N2,"
                        " UR_KOMI_PRC2 = :K2 WHERE GOODS_SEQ = 1"),
         {100 * PS, 108 * PS, 502500, 542700});
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, IS_KEEP_NUKI_PRC, UR_KOMI_PRC, IS_KEEP_KOMI_PRC)"
                        " VALUES (1, 1, 1234500, 0, 1358000, 0)"));
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        OpenB1Reservations(s);
        ASSERT_TRUE(s.byoyakuMode);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        EXPECT_EQ(s.edtUriNukiTanReserve->Text().trimmed(), QStringLiteral("123.45"));
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriKomiTanReserve);
        EXPECT_EQ(s.edtUriKomiTanReserve->Text().trimmed(), QStringLiteral("135.80"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Key(Qt::Key_Return); // the remark, on to row 2
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        EXPECT_EQ(s.FRsvRow, 1);
        EXPECT_EQ(s.edtUriNukiTanReserve->Text().trimmed(), QStringLiteral("50.25"));
        for (int i = 0; i < 3; ++i)
            PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        EXPECT_EQ(s.FRsvRow, 2);
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("60.55"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency::FromRaw(1234500));
        EXPECT_EQ(s.TankaListReserve.at(0).cKomiTanka, Currency::FromRaw(1358000));
        EXPECT_EQ(s.TankaListReserve.at(1).cNukiTanka, Currency::FromRaw(502500));
        EXPECT_EQ(s.TankaListReserve.at(1).cKomiTanka, Currency::FromRaw(542700));
        EXPECT_EQ(s.TankaListReserve.at(1).isKeepNukiTanka, 1);
        EXPECT_EQ(s.TankaListReserve.at(1).isKeepKomiTanka, 1);
        EXPECT_EQ(s.TankaListReserve.at(2).cNukiTanka, Currency::FromRaw(605500));
        for (int c : {1, 2}) {
            EXPECT_EQ(s.sgrUriTankaReserve->CellFont(c, 1).Color(), static_cast<TColor>(2704588)) << "reserved, col " << c;
            EXPECT_EQ(s.sgrUriTankaReserve->CellFont(c, 2).Color(), clBlack) << "not reserved, col " << c;
        }
        EXPECT_EQ(s.sgrUriTankaReserve->Cells(1, 1).trimmed(), QStringLiteral("123.45"));
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.byoyakuMode);
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 2")), 0);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1234500);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_KOMI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1358000);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_NUKI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 3")), 605500);
}

// An always tax-inclusive goods with a stored reservation, on the first
// entry into the mode: the row shows the stored reserved tax (red only when
// it differs from the current one) and F4 stores it unchanged.
TEST_F(PriceScreens, AlwaysTaxInclusiveReservationShowsAndKeepsItsStoredTax)
{
    struct Case {
        const char* Name;
        qint64 Body, Tax;
        const char* TaxCell;
        bool TaxRed;
    };
    const Case cases[] = {
        {"price reserved, tax as now", 1020, 80, "80", false},
        {"price and tax reserved", 1000, 100, "100", true},
    };
    // Now 1,080 holding 80 of tax.
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET IS_UTIZEI = 1, UR_HONTAI_PRC = :B, UR_PRC_CMTX = :T WHERE GOODS_SEQ = 1"),
         {1000 * PS, 80 * PS});
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVU"));
        Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, IS_UTIZEI_PRC,"
                            " UR_HONTAI_PRC, UR_PRC_CMTX) VALUES (1, 1, 1, 0, 1, :B, :T)"),
             {c.Body * PS, c.Tax * PS});
        TFMQBRCGOODS s;
        QString code;
        QTimer::singleShot(0, [&] {
            OpenB1Reservations(s);
            ASSERT_TRUE(s.byoyakuMode) << c.Name;
            ASSERT_EQ(s.TankaListReserve.size(), 1) << c.Name;
            EXPECT_EQ(s.TankaListReserve.at(0).cKomiTanka, Currency(1100)) << c.Name;
            EXPECT_EQ(s.TankaListReserve.at(0).cTaxofTanka, Currency(c.Tax)) << c.Name;
            EXPECT_EQ(s.sgrUriTankaReserve->Cells(3, 1), QString::fromLatin1(c.TaxCell)) << c.Name;
            EXPECT_EQ(s.sgrUriTankaReserve->CellFont(3, 1).Color(), c.TaxRed ? static_cast<TColor>(2704588) : clBlack)
                << c.Name;
            PriceScreenKeys::Key(Qt::Key_F4);
            PriceScreenKeys::Process();
            EXPECT_FALSE(s.byoyakuMode) << c.Name;
            s.RetKey = 121;
            s.Close();
        });
        s.Execute(true, code);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1) << c.Name;
        EXPECT_EQ(Col(QStringLiteral("SELECT UR_HONTAI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), c.Body * PS)
            << c.Name;
        EXPECT_EQ(Col(QStringLiteral("SELECT UR_PRC_CMTX FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), c.Tax * PS)
            << c.Name;
    }
}

// A goods switched to always tax-inclusive with a reserved 1,210 (10 % at
// the revision date, 110 of tax): its single reservation row keeps that tax,
// not the current 80, and stores it.
TEST_F(PriceScreens, SwitchedToAlwaysTaxInclusiveTheReservationKeepsItsTax)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO, UR_NUKI_PRC, IS_KEEP_NUKI_PRC, UR_KOMI_PRC, IS_KEEP_KOMI_PRC)"
                        " VALUES (1, 1, :N, 0, :K, 0)"),
         {1100 * PS, 1210 * PS});
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Process();
        s.cbxUtiZei->click();
        ASSERT_EQ(s.TankaList.size(), 1);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier); // stores the goods first
        PriceScreenKeys::Process();
        ASSERT_TRUE(s.byoyakuMode);
        ASSERT_EQ(s.TankaListReserve.size(), 1);
        const auto& r = s.TankaListReserve.at(0);
        EXPECT_EQ(r.cKomiTanka, Currency(1210));
        EXPECT_EQ(r.cTaxofTanka, Currency(110));
        EXPECT_EQ(r.cNukiTanka, Currency());
        EXPECT_EQ(r.isKeepTaxofTanka, 0);
        EXPECT_EQ(s.sgrUriTankaReserve->Cells(3, 1), QStringLiteral("110"));
        EXPECT_EQ(s.sgrUriTankaReserve->CellFont(3, 1).Color(), static_cast<TColor>(2704588));
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.byoyakuMode);
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_UTIZEI FROM QB_GODSMSTR WHERE GOODS_SEQ = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_UTIZEI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_HONTAI_PRC FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 1100 * PS);
    EXPECT_EQ(Col(QStringLiteral("SELECT UR_PRC_CMTX FROM QB_GODSRSVU WHERE GOODS_SEQ = 1 AND PRC_NO = 1")), 110 * PS);
}

// A reserved remark becomes the goods' remark at the revision: it takes
// the same 26 columns, a full-width character counting two.
TEST_F(PriceScreens, GoodsMasterReservedRemarkTakesTheRemarksWidth)
{
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        OpenB1Reservations(s);
        ASSERT_TRUE(s.byoyakuMode);
        s.EnterReserveCell(0, 5);
        PriceScreenKeys::Process();
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtTanbikouReserve);
        PriceScreenKeys::Type(QStringLiteral("あ").repeated(14));
        EXPECT_EQ(s.edtTanbikouReserve->Text(), QStringLiteral("あ").repeated(13));
        s.Close();
        PriceScreenKeys::Process();
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
}

// Moving between goods in the reservation mode keeps F7, which still
// leaves the mode and drops the edits; declining to store on the last goods
// takes the focus back into the grid; a row left shows no tax until the
// grid is shown again.
TEST_F(PriceScreens, GoodsMasterReservationKeysAcrossGoodsAndRows)
{
    AddGoods(2, QStringLiteral("B-2"), QStringLiteral("次の品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = :N, UR_KOMI_PRC1 = :K WHERE GOODS_SEQ = 2"),
         {2000 * PS, 2160 * PS});
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        OpenB1Reservations(s);
        ASSERT_TRUE(s.byoyakuMode);
        const QString f7 = s.btnF7->Caption();
        ASSERT_FALSE(f7.isEmpty());
        // The tax of row 1 goes while row 2 is entered.
        ASSERT_FALSE(s.sgrUriTankaReserve->Cells(3, 1).isEmpty());
        PriceScreenKeys::Key(Qt::Key_Down);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        EXPECT_EQ(s.FRsvRow, 1);
        EXPECT_TRUE(s.sgrUriTankaReserve->Cells(3, 1).isEmpty()) << "the row left shows no tax";
        PriceScreenKeys::Key(Qt::Key_Up);
        EXPECT_TRUE(s.sgrUriTankaReserve->Cells(3, 2).isEmpty());
        // Next goods, declining to store.
        Answer = dmrNo;
        PriceScreenKeys::Key(Qt::Key_F6, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2"));
        EXPECT_TRUE(s.byoyakuMode);
        EXPECT_EQ(s.btnF7->Caption(), f7) << "F7 stays as it was";
        // No goods after B-2: declining keeps the focus in the grid.
        s.edtUriNukiTanReserve->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("2500"));
        PriceScreenKeys::Key(Qt::Key_F6, Qt::ControlModifier);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2"));
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtUriNukiTanReserve);
        // F7 leaves the mode and drops the edit.
        PriceScreenKeys::Key(Qt::Key_F7);
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.byoyakuMode);
        EXPECT_TRUE(s.isVisible());
        EXPECT_EQ(s.TankaListReserve.at(0).cNukiTanka, Currency(2000));
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(false, code); // F7 "修正中止" is offered without the full-menu key
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
}

// Another goods shown in the mode opens its grid on row 1 at the first
// cell that takes a price, wherever the cursor stood on the goods before.
TEST_F(PriceScreens, AnotherGoodsInTheReservationModeOpensOnItsFirstRow)
{
    AddGoods(2, QStringLiteral("B-2"), QStringLiteral("次の品"));
    struct Case {
        const char* Name;
        int Utizei;
        int Col;
        TssEdit* TFMQBRCGOODS::*Editor;
    } cases[] = {{"tax-excluded prices", 0, 1, &TFMQBRCGOODS::edtUriNukiTanReserve},
                 {"always tax-inclusive", 1, 2, &TFMQBRCGOODS::edtUriKomiTanReserve}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, IS_UTIZEI = :U, UR_NUKI_PRC1 = :N,"
                            " UR_KOMI_PRC1 = :K, UR_HONTAI_PRC = :N, UR_PRC_CMTX = :T WHERE GOODS_SEQ = 2"),
             {c.Utizei, 2000 * PS, 2160 * PS, 160 * PS});
        TFMQBRCGOODS s;
        QString code;
        QTimer::singleShot(0, [&] {
            OpenB1Reservations(s);
            ASSERT_TRUE(s.byoyakuMode);
            // Row 3, the remark.
            PriceScreenKeys::Key(Qt::Key_Down);
            PriceScreenKeys::Key(Qt::Key_Down);
            PriceScreenKeys::Key(Qt::Key_Return);
            PriceScreenKeys::Key(Qt::Key_Return);
            ASSERT_EQ(s.FRsvRow, 2);
            ASSERT_EQ(PriceScreenKeys::Focus(), s.edtTanbikouReserve);
            Answer = dmrNo; // nothing to store
            PriceScreenKeys::Key(Qt::Key_F6, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_EQ(s.edtGoodsCode->Text(), QStringLiteral("B-2"));
            EXPECT_EQ(s.FRsvRow, 0);
            EXPECT_EQ(s.FRsvCol, c.Col);
            EXPECT_EQ(PriceScreenKeys::Focus(), s.*c.Editor);
            EXPECT_EQ(s.sgrUriTankaReserve->Row(), 1);
            EXPECT_EQ(s.sgrUriTankaReserve->Col(), c.Col);
            Answer = dmrYes;
            s.Close();
            PriceScreenKeys::Process();
            s.RetKey = 121;
            s.Close();
        });
        s.Execute(true, code);
    }
}

// Ctrl+F4 in registration mode with the code field emptied again still
// asks whether to store what was typed before the goods list opens.
TEST_F(PriceScreens, ReservationFromRegistrationAsksAboutTheTypedRecordFirst)
{
    int listed = 0;
    QBRCGOODSHooks().SelectGoods = [&listed](TFMQBRCGOODS*, QString&) -> Word {
        ++listed;
        return 0;
    };
    struct Restore {
        ~Restore() { QBRCGOODSHooks().SelectGoods = nullptr; }
    } restore;
    TFMQBRCGOODS s;
    QString code;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        EXPECT_TRUE(s.btourokuMode);
        PriceScreenKeys::Type(QStringLiteral("S-9"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtGoodsNM);
        PriceScreenKeys::Type(QStringLiteral("新品"));
        s.FocusField(s.edtGoodsCode);
        PriceScreenKeys::Process();
        s.edtGoodsCode->SetText(QString());
        Answer = dmrNo;
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        const bool asked = std::any_of(Boxes.begin(), Boxes.end(),
                                       [](const GoodsBox& b) { return b.Text == QStringLiteral("更新しますか？"); });
        EXPECT_TRUE(asked);
        EXPECT_EQ(listed, 1) << "declining the store goes on to the goods list";
        EXPECT_FALSE(s.byoyakuMode);
        s.RetKey = 121;
        s.Close();
    });
    s.Execute(true, code);
}

TEST_F(PriceScreens, CustomerPricesReservedInTheirMode)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("10"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 1);
        EXPECT_EQ(s.Caption(), QStringLiteral("得意先別商品単価改定の予約"));
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("予約終了"));
        EXPECT_EQ(s.btnTb1->Caption(), QStringLiteral("税込一括計算"));
        ASSERT_EQ(s.List.size(), 1);
        // To the stored row, its tax-excluded price.
        PriceScreenKeys::Key(Qt::Key_Up);
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
        s.edtNukiTanka->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("1000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.sgrMain->Cells(5, 1), QStringLiteral("1,100")) << "10 % at the revision date";
        EXPECT_EQ(s.sgrMain->CellFont(4, 1).Color(), static_cast<TColor>(2704588));
        PriceScreenKeys::Key(Qt::Key_Down); // leaves the row: stored
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 1);
        PriceScreenKeys::Key(Qt::Key_F4);
        EXPECT_EQ(s.FInputMode, 0);
        EXPECT_EQ(s.sgrMain->Cells(4, 1), QStringLiteral("900")) << "normal mode shows the current price";
        PriceScreenKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10")), 1000 * PS);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10")), 1100 * PS);
    EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10")), 900 * PS);
}

// A code typed into the key field and not yet checked is checked (and its
// rows loaded) before the mode changes, entering or leaving it; a code
// that is refused keeps the mode and the focus in the field.
TEST_F(PriceScreens, TheReservationModeChecksTheCodeTypedInTheKeyField)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtKey);
        PriceScreenKeys::Type(QStringLiteral("10"));
        s.btnTb4->Click(); // without Enter
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 1);
        EXPECT_TRUE(s.FLoaded);
        EXPECT_EQ(s.List.size(), 1) << "customer 10's row loaded before the mode began";
        // In the mode, an unknown code typed over the loaded one.
        s.edtKey->SetFocus();
        PriceScreenKeys::Process();
        s.edtKey->SetText(QStringLiteral("77"));
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 1) << "the mode is kept";
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtKey);
        s.edtKey->SetText(QStringLiteral("10"));
        PriceScreenKeys::Key(Qt::Key_F4);
        EXPECT_EQ(s.FInputMode, 0);
        PriceScreenKeys::Key(Qt::Key_F10);
    });
    s.Execute(true);
}

// Ctrl+F1 with a code typed into the key field and not yet taken checks it
// first, as leaving the field would: the calculation runs for the customer
// or goods item typed, never for the one loaded before, and a code that is
// refused (the loaded one comes back) stops it before its dialog opens.
TEST_F(PriceScreens, BulkCalculationTakesTheCodeTypedInTheKeyField)
{
    AddSecondGoodsAndCustomer();
    // Customer 10 buys B-1 only, customer 11 B-2 only: the pair 11 / B-2
    // is reached from customer 11 as from goods B-2, the other pair from
    // the first key loaded.
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (11, 2, :N, :K)"),
         {500 * PS, 540 * PS});
    struct Case {
        const char* Name;
        bool ByGoods;
        const char* Typed;
        bool Valid;
    } cases[] = {{"per customer, another customer", false, "11", true},
                 {"per customer, an unknown customer", false, "77", false},
                 {"per goods, another goods item", true, "B-2", true},
                 {"per goods, an unknown goods item", true, "B-9", false}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVT"));
        int opened = 0;
        auto s = PriceScreen(c.ByGoods);
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), c.ByGoods);
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            EXPECT_EQ(s->FInputMode, 1) << c.Name;
            s->edtKey->SetFocus();
            PriceScreenKeys::Process();
            const QString loaded = s->edtKey->Text();
            s->edtKey->SetText(QLatin1String(c.Typed)); // no Enter
            // The calculation's dialog, whenever it opens, calculates.
            QTimer watch;
            watch.setInterval(10);
            QObject::connect(&watch, &QTimer::timeout, [&] {
                auto* d = dynamic_cast<TFMQBAPReserveKomiTan*>(QApplication::activeModalWidget());
                if (!d || !d->isActiveWindow())
                    return;
                watch.stop();
                ++opened;
                d->btnCalc->click();
            });
            watch.start();
            PriceScreenKeys::Key(Qt::Key_F1, Qt::ControlModifier);
            PriceScreenKeys::Process();
            watch.stop();
            if (c.Valid) {
                EXPECT_EQ(opened, 1) << c.Name;
                EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE CSTM_CD = 11 AND GOODS_SEQ = 2")), 1)
                    << c.Name << ": the typed key's price is calculated";
                EXPECT_EQ(s->List.size(), 1) << c.Name;
            } else {
                EXPECT_EQ(opened, 0) << c.Name << ": no calculation for a refused code";
                EXPECT_EQ(PriceScreenKeys::Focus(), s->edtKey) << c.Name;
                EXPECT_EQ(s->edtKey->Text(), loaded) << c.Name << ": the refused code gives way to the loaded one";
                EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0) << c.Name;
            }
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE CSTM_CD = 10")), 0)
                << c.Name << ": the key loaded before is left alone";
            s->btnF10->Click();
        });
        s->Execute(true);
    }
}

// Enter through a stored row's unchanged prices in the reservation mode
// works nothing out at the revision date's rate (10 % there, 8 % in the
// stored 900 / 972): both cells stay black and no reservation is stored.
TEST_F(PriceScreens, CustomerReservationUnchangedPricesReserveNothing)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("10"));
        PriceScreenKeys::Key(Qt::Key_Return);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_EQ(s.FInputMode, 1);
        ASSERT_EQ(s.List.size(), 1);
        PriceScreenKeys::Key(Qt::Key_Up);
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtKomiTanka);
        EXPECT_EQ(s.sgrMain->Cells(5, 1), QStringLiteral("972"));
        PriceScreenKeys::Key(Qt::Key_Return); // leaves the row
        for (int c : {4, 5})
            EXPECT_NE(s.sgrMain->CellFont(c, 1).Color(), static_cast<TColor>(2704588)) << "col " << c;
        EXPECT_EQ(s.List.at(0).KOMITAN, Currency(972));
        EXPECT_EQ(s.List.at(0).IS_KEEP_KOMI, 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0);
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0);
}

// F1 in the code column of the first row goes nowhere: the cursor stays
// in the grid (on either screen), and a code typed on a first new row goes
// back to what the cell held.
TEST_F(PriceScreens, CustomerPricesF1StaysOnTheFirstRow)
{
    struct Case {
        const char* Name;
        bool ByGoods;
        bool WithPrice;
    };
    const Case cases[] = {
        {"by customer, a stored first row", false, true},
        {"by customer, the new row first", false, false},
        {"by goods, a stored first row", true, true},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM QB_GODSPRCE"));
        if (c.WithPrice)
            Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
                 {900 * PS, 972 * PS});
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(c.ByGoods);
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(s.get()));
            PriceScreenKeys::Process();
            PriceScreenKeys::Type(QLatin1String(c.ByGoods ? "B-1" : "10"));
            PriceScreenKeys::Key(Qt::Key_Return);
            ASSERT_EQ(PriceScreenKeys::Focus(), s->edtCode) << c.Name;
            if (c.WithPrice)
                PriceScreenKeys::Key(Qt::Key_Up);
            else
                PriceScreenKeys::Type(QStringLiteral("B-"));
            ASSERT_EQ(s->FRow, 0) << c.Name;
            const QString shown = c.WithPrice ? s->edtCode->Text() : QString();
            PriceScreenKeys::Key(Qt::Key_F1);
            EXPECT_EQ(PriceScreenKeys::Focus(), s->edtCode) << c.Name;
            EXPECT_EQ(s->FRow, 0) << c.Name;
            EXPECT_EQ(s->edtCode->Text(), shown) << c.Name;
            s->edtCode->SetText(QString());
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s->Execute(true), 115) << c.Name;
    }
}

// In the reservation mode a new row is stored however it is left: by an
// arrow key, or by F4 leaving the mode.
TEST_F(PriceScreens, CustomerReservationOnTheNewRowIsKeptWhenLeftOtherwise)
{
    AddGoods(2, QStringLiteral("B-2"), QStringLiteral("次の品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = :N, UR_KOMI_PRC1 = :K WHERE GOODS_SEQ = 2"),
         {2000 * PS, 2160 * PS});
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const bool byF4 : {false, true}) {
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVT"));
        TFMQBRCTOKTAN2 s;
        s.SetMenuString(QStringLiteral("H3_4"));
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceScreenKeys::Process();
            PriceScreenKeys::Type(QStringLiteral("10"));
            PriceScreenKeys::Key(Qt::Key_Return);
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_EQ(s.FInputMode, 1);
            ASSERT_EQ(s.List.size(), 1);
            ASSERT_EQ(PriceScreenKeys::Focus(), s.edtCode) << "the new row";
            PriceScreenKeys::Type(QStringLiteral("B-2"));
            PriceScreenKeys::Key(Qt::Key_Return);
            ASSERT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
            s.edtNukiTanka->SetText(QString());
            PriceScreenKeys::Type(QStringLiteral("2500"));
            PriceScreenKeys::Key(Qt::Key_Return);
            PriceScreenKeys::Key(byF4 ? Qt::Key_F4 : Qt::Key_Up);
            PriceScreenKeys::Process();
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 2")), 1)
                << (byF4 ? "F4" : "an arrow key");
            if (s.FInputMode == 1)
                PriceScreenKeys::Key(Qt::Key_F4);
            EXPECT_EQ(s.FInputMode, 0);
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s.Execute(true), 115);
        EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 2")), 2500 * PS);
    }
}

// In the reservation mode a new row left with neither price revised
// reserves nothing and, having no price either, is not kept: the grid shows
// no row for it, and the same code is taken on the new row again.
TEST_F(PriceScreens, AnUnrevisedNewRowInTheReservationModeIsNotKept)
{
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = :N, UR_KOMI_PRC1 = :K WHERE GOODS_SEQ = 2"),
         {2000 * PS, 2160 * PS});
    // Customer 10 buys B-1; customer 11 has no price for B-1, nor 10 for B-2.
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    struct Case {
        const char* Name;
        bool ByGoods;
        bool ByArrow; // Up out of the row, else Enter through both prices
    } cases[] = {{"per customer, Enter", false, false},
                 {"per customer, an arrow key", false, true},
                 {"per goods, Enter", true, false},
                 {"per goods, an arrow key", true, true}};
    for (const Case& c : cases) {
        Exec(QStringLiteral("DELETE FROM QB_GODSRSVT"));
        auto s = PriceScreen(c.ByGoods);
        const QString code = QLatin1String(c.ByGoods ? "11" : "B-2");
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), c.ByGoods);
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_EQ(s->FInputMode, 1) << c.Name;
            ASSERT_EQ(s->List.size(), 1) << c.Name;
            ASSERT_EQ(PriceScreenKeys::Focus(), s->edtCode) << c.Name << ": the new row";
            PriceScreenKeys::Type(code);
            PriceScreenKeys::Key(Qt::Key_Return);
            ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << c.Name;
            if (c.ByArrow) {
                PriceScreenKeys::Key(Qt::Key_Up);
            } else {
                PriceScreenKeys::Key(Qt::Key_Return);
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtKomiTanka) << c.Name;
                PriceScreenKeys::Key(Qt::Key_Return);
            }
            PriceScreenKeys::Process();
            EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0) << c.Name;
            EXPECT_EQ(s->List.size(), 1) << c.Name << ": no row kept for the unrevised code";
            for (int col = 0; col < s->sgrMain->ColCount(); ++col)
                EXPECT_TRUE(s->sgrMain->Cells(col, 2).trimmed().isEmpty()) << c.Name << ", col " << col;
            EXPECT_EQ(s->FRow, c.ByArrow ? 0 : 1) << c.Name << ": where leaving the row took the cursor";
            // The same code again, now with a revised price: taken and kept
            // (were the first row kept, the code would be refused in a box).
            if (s->List.size() == 1) {
                if (c.ByArrow) {
                    PriceScreenKeys::Key(Qt::Key_Down); // back to the new row
                    PriceScreenKeys::Process();
                }
                EXPECT_EQ(s->FRow, 1) << c.Name;
                EXPECT_EQ(PriceScreenKeys::Focus(), s->edtCode) << c.Name;
                EXPECT_TRUE(s->edtCode->Text().trimmed().isEmpty()) << c.Name;
                PriceScreenKeys::Type(code);
                PriceScreenKeys::Key(Qt::Key_Return);
                EXPECT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << c.Name;
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("2500"));
                PriceScreenKeys::Key(Qt::Key_Return);
                PriceScreenKeys::Key(Qt::Key_Return);
                PriceScreenKeys::Process();
                EXPECT_EQ(s->List.size(), 2) << c.Name;
                EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT WHERE NUKI_PRC = :N"), {2500 * PS}), 1)
                    << c.Name;
            }
            PriceScreenKeys::Key(Qt::Key_F4);
            PriceScreenKeys::Process();
            EXPECT_EQ(s->FInputMode, 0) << c.Name;
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s->Execute(true), 115) << c.Name;
    }
}

// With no revision date the mode asks for one; the screen already wears
// the mode's look (caption, light blue, the reservation panel, its keys)
// while a copy of the grid's heading row, white on navy, lies over the
// grid; both go with a window left without a date.
TEST_F(PriceScreens, CustomerReservationDateWindowLaysTheHeadingOverTheGrid)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0"));
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("10"));
        PriceScreenKeys::Key(Qt::Key_Return);
        std::function<void()> look = [&] {
            auto* d = qobject_cast<TFMQBWNPriceRevisionYMD*>(QApplication::activeModalWidget());
            if (!d) {
                QTimer::singleShot(10, look);
                return;
            }
            seen = true;
            auto* head = s.findChild<TssStringGrid*>(QStringLiteral("sgrHeadCopy"));
            EXPECT_TRUE(head && head->isVisible());
            if (head) {
                ASSERT_EQ(head->ColCount(), s.sgrMain->ColCount());
                for (int c = 0; c < head->ColCount(); ++c) {
                    EXPECT_EQ(head->Cells(c, 0), s.sgrMain->Cells(c, 0)) << c;
                    EXPECT_EQ(head->ColWidths(c), s.sgrMain->ColWidths(c)) << c;
                    EXPECT_EQ(head->CellColor(c, 0), static_cast<TColor>(0x800000)) << c;
                }
                EXPECT_EQ(head->RowFont(0).Color(), clWhite);
                EXPECT_EQ(head->geometry().topLeft(), s.sgrMain->geometry().topLeft());
            }
            // The mode's look is there while the window asks.
            EXPECT_EQ(s.windowTitle(), QStringLiteral("得意先別商品単価改定の予約"));
            EXPECT_EQ(s.Color(), static_cast<TColor>(192 | (224 << 8) | (255 << 16)));
            EXPECT_TRUE(s.pnlReserve->isVisible());
            EXPECT_GT(s.sgrMain->y(), s.pnlReserve->y()) << "the header grew by the panel";
            EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("予約終了"));
            EXPECT_EQ(s.btnTb4->Caption(), QString());
            EXPECT_EQ(s.btnTb7->Caption(), QString());
            EXPECT_TRUE(s.lblRevisionYmd->Caption().isEmpty()) << "no date yet";
            d->btnCancel->click();
        };
        QTimer::singleShot(0, look);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 0);
        EXPECT_EQ(s.findChild<TssStringGrid*>(QStringLiteral("sgrHeadCopy")), nullptr) << "gone with the window";
        EXPECT_EQ(s.windowTitle(), QStringLiteral("得意先別商品単価(得意先毎)"));
        EXPECT_EQ(s.Color(), static_cast<TColor>(238 | (238 << 8) | (238 << 16)));
        EXPECT_FALSE(s.pnlReserve->isVisible());
        EXPECT_EQ(s.btnTb4->Caption(), QStringLiteral("売上単価予約"));
        PriceScreenKeys::Key(Qt::Key_F4, Qt::NoModifier, &s);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_TRUE(seen);
}

// In the reservation mode the reservation button and F10 are gone from
// the bars, not drawn as blank keys (tools 3 and 7 stay, emptied); both
// come back with the normal mode.
TEST_F(PriceScreens, ReservationModeSwapsTheToolsAndTakesF10OffTheBars)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const bool byGoods : {false, true}) {
        auto s = PriceScreen(byGoods);
        const char* screen = byGoods ? "per goods" : "per customer";
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), byGoods);
            // The reservation tools stand only in the reservation mode.
            EXPECT_FALSE(s->btnTb1->isVisible()) << screen;
            EXPECT_FALSE(s->btnTb5->isVisible()) << screen;
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_EQ(s->FInputMode, 1) << screen;
            EXPECT_TRUE(s->btnTb1->isVisible()) << screen;
            EXPECT_EQ(s->btnTb1->Caption(), QStringLiteral("税込一括計算")) << screen;
            EXPECT_TRUE(s->btnTb5->isVisible()) << screen;
            EXPECT_FALSE(s->btnTb4->isVisible()) << screen;
            EXPECT_FALSE(s->btnF10->isVisible()) << screen;
            for (TssButton* b : {s->btnTb3, s->btnTb7}) {
                EXPECT_TRUE(b->isVisible()) << screen << ", " << b->Name().toStdString();
                EXPECT_TRUE(b->Caption().isEmpty()) << screen << ", " << b->Name().toStdString();
            }
            PriceScreenKeys::Key(Qt::Key_F4);
            PriceScreenKeys::Process();
            ASSERT_EQ(s->FInputMode, 0) << screen;
            EXPECT_FALSE(s->btnTb1->isVisible()) << screen;
            EXPECT_FALSE(s->btnTb5->isVisible()) << screen;
            EXPECT_TRUE(s->btnTb4->isVisible()) << screen;
            EXPECT_EQ(s->btnTb4->Caption(), QStringLiteral("売上単価予約")) << screen;
            EXPECT_TRUE(s->btnF10->isVisible()) << screen;
            EXPECT_EQ(s->btnF10->Caption(), QStringLiteral("ﾌﾙﾒﾆｭｰ")) << screen;
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s->Execute(true), 115) << screen;
    }
}

// "変更" with a price that is refused: the price goes back to the one it
// had, and the revision-date window opens all the same, with no editor
// standing under it; the cursor comes back to the price afterwards.
TEST_F(PriceScreens, ChangingTheRevisionDateOverARefusedPriceStillOpensTheWindow)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    bool seen = false, editorShown = true;
    // Gone with the test, so a window that never opens leaves no wait behind.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* d = qobject_cast<TFMQBWNPriceRevisionYMD*>(QApplication::activeModalWidget());
        if (!d)
            return;
        poll.stop();
        seen = true;
        editorShown = s.edtNukiTanka->isVisible();
        d->btnCancel->click();
    });
    QTimer::singleShot(0, [&] {
        ListTheFirstKey(&s, false);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_EQ(s.FInputMode, 1);
        PriceScreenKeys::Key(Qt::Key_Up);
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
        s.edtNukiTanka->SetText(QString());
        // Its tax-included price at 10 % lies beyond nine digits.
        PriceScreenKeys::Type(QStringLiteral("999999999"));
        poll.start();
        s.btnChangeRevisionYmd->click();
        QApplication::setActiveWindow(&s);
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        poll.stop();
        EXPECT_TRUE(seen) << "the window opens";
        EXPECT_FALSE(editorShown) << "the focus was moved off the editors";
        EXPECT_EQ(s.FInputMode, 1);
        EXPECT_EQ(s.sgrMain->Cells(4, 1), QStringLiteral("900"));
        EXPECT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
        EXPECT_EQ(s.edtNukiTanka->Text().trimmed(), QStringLiteral("900")) << "the refused price is put back";
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 0);
        PriceScreenKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVT")), 0);
}

// All reservations cancelled in the date window: the screen is back in the
// normal mode and the cursor goes back where it was, the key field or the
// grid.
TEST_F(PriceScreens, CancellingAllReservationsPutsTheCursorBackWhereItWas)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const bool fromKey : {true, false}) {
        const char* from = fromKey ? "from the key field" : "from the grid";
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 20191001"));
        DM_CTRLINFO->Refresh();
        TFMQBRCTOKTAN2 s;
        s.SetMenuString(QStringLiteral("H3_4"));
        bool seen = false;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<TFMQBWNPriceRevisionYMD*>(QApplication::activeModalWidget());
            if (!d)
                return;
            poll.stop();
            seen = true;
            d->TorikeshiClick();
        });
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(&s, false);
            PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
            PriceScreenKeys::Process();
            ASSERT_EQ(s.FInputMode, 1) << from;
            PriceScreenKeys::Key(Qt::Key_Up);
            PriceScreenKeys::Key(Qt::Key_Return);
            ASSERT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka) << from;
            if (fromKey) {
                s.edtKey->SetFocus();
                PriceScreenKeys::Process();
                ASSERT_EQ(PriceScreenKeys::Focus(), s.edtKey) << from;
            }
            poll.start();
            s.btnChangeRevisionYmd->click();
            QApplication::setActiveWindow(&s);
            EXPECT_TRUE(WaitForWindowActive(&s));
            PriceScreenKeys::Process();
            poll.stop();
            EXPECT_TRUE(seen) << from;
            EXPECT_EQ(s.FInputMode, 0) << from;
            EXPECT_EQ(s.FRevisionYmd, 0) << from;
            QWidget* f = PriceScreenKeys::Focus();
            if (fromKey)
                EXPECT_EQ(f, s.edtKey) << from;
            else
                EXPECT_TRUE(f == s.edtCode || f == s.edtNukiTanka || f == s.edtKomiTanka) << from;
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s.Execute(true), 115) << from;
    }
}

// On the per-goods screen a revision date moved into another tax period
// gives the next price edit the new date's rate.
TEST_F(PriceScreens, PerGoodsReservationTakesTheRateOfANewRevisionDate)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    TFMQBRCTOKTAN s;
    s.SetMenuString(QStringLiteral("H3_3"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(s.List.size(), 1);
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        PriceScreenKeys::Process();
        ASSERT_EQ(s.FInputMode, 1);
        EXPECT_EQ(s.ZeiRit, 1000) << "10 % on 1 October 2019";
        std::function<void()> answer = [&] {
            auto* d = qobject_cast<TFMQBWNPriceRevisionYMD*>(QApplication::activeModalWidget());
            if (!d) {
                QTimer::singleShot(10, answer);
                return;
            }
            d->idtYMD->Date()->SetSeirekiINT(20190920);
            d->OkClick();
        };
        QTimer::singleShot(0, answer);
        s.btnChangeRevisionYmd->click();
        QApplication::setActiveWindow(&s);
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FRevisionYmd, 20190920);
        EXPECT_EQ(s.ZeiRit, 800) << "8 % on 20 September 2019";
        PriceScreenKeys::Key(Qt::Key_Up);
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
        s.edtNukiTanka->SetText(QString());
        PriceScreenKeys::Type(QStringLiteral("1000"));
        PriceScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.sgrMain->Cells(6, 1), QStringLiteral("1,080")) << "the next edit at the new date's rate";
        PriceScreenKeys::Key(Qt::Key_F4);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.FInputMode, 0);
        PriceScreenKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
    EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSRSVT WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")), 1080 * PS);
}

// A refresh of the per-goods screen reads the goods item again: a name and
// tax settings another workstation changed show, and a goods item taken
// away leaves the name panel and the rows empty.
TEST_F(PriceScreens, PerGoodsRefreshReadsTheGoodsItemAgain)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 990 * PS});
    TFMQBRCTOKTAN s;
    s.SetMenuString(QStringLiteral("H3_3"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        PriceScreenKeys::Type(QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(s.List.size(), 1);
        EXPECT_EQ(s.pnlName->Caption(), QStringLiteral(" 既存品"));
        Exec(QStringLiteral("UPDATE QB_GODSMSTR SET GOODS_NM = '改名品', IS_USE_UR_CMTX_NO = 0, "
                            "UR_FIX_CMTX_RIT = 800 WHERE GOODS_SEQ = 1"));
        s.mnuitmRefreshClick(nullptr);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.pnlName->Caption(), QStringLiteral(" 改名品"));
        EXPECT_EQ(s.ZeiRit, 800);
        EXPECT_EQ(s.List.size(), 1);
        Exec(QStringLiteral("DELETE FROM QB_GODSLINK WHERE GOODS_SEQ = 1"));
        s.mnuitmRefreshClick(nullptr);
        PriceScreenKeys::Process();
        EXPECT_EQ(s.pnlName->Caption(), QString());
        EXPECT_EQ(s.List.size(), 0);
        s.Close();
    });
    s.Execute(true);
}

// A refresh of the per-goods screen leaves the cell and the row being edited
// first, as a move off the row would: a price typed, or taken into a row the
// cursor has not left, is stored and shown from the rows read again, the
// cursor back in its cell. A store that fails, or a price refused, reads
// nothing: the cursor stays in the price.
TEST_F(PriceScreens, PerGoodsRefreshStoresThePriceBeingEditedFirst)
{
    enum Outcome { Stored, StoreFails, PriceRefused };
    struct Case {
        const char* Name;
        bool IntoKomi;  // typed into the tax-included price, else the tax-excluded one
        bool TakenByEnter; // Enter took it into the row before the refresh
        QString Typed;
        qint64 Nuki, Komi; // customer 10's stored prices after the refresh
        int Col;           // the cell the cursor is back in
        Outcome Then;
    };
    const Case cases[] = {
        {"tax-excluded price typed", false, false, QStringLiteral("500"), 500, 550, 5, Stored},
        {"tax-included price typed", true, false, QStringLiteral("700"), 900, 700, 6, Stored},
        {"tax-excluded price taken, row not left", false, true, QStringLiteral("500"), 500, 550, 6, Stored},
        {"tax-excluded price refused by the database", false, false, QStringLiteral("1500"), 900, 990, 5, StoreFails},
        // Nine digits fit the field, but not its tax-included price.
        {"tax-excluded price whose tax-included one is too large", false, false, QStringLiteral("999999999"), 900, 990, 5,
         PriceRefused},
    };
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, IS_USE_UR_CMTX_NO = 0, UR_FIX_CMTX_RIT = 1000 "
                        "WHERE GOODS_SEQ = 1"));
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 990 * PS});
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (11, 1, :N, :K)"),
         {600 * PS, 660 * PS});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K WHERE CSTM_CD = 10"), {900 * PS, 990 * PS});
        Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K WHERE CSTM_CD = 11"), {600 * PS, 660 * PS});
        if (c.Then == StoreFails)
            Exec(QStringLiteral("ALTER TABLE QB_GODSPRCE ADD CONSTRAINT CK_PRCE_TEST CHECK (NUKI_PRC < 10000000)"));
        PlainBoxes.clear();
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(true);
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), true);
            ASSERT_EQ(s->List.size(), 2);
            PriceScreenKeys::Key(Qt::Key_Up);
            PriceScreenKeys::Key(Qt::Key_Up);
            PriceScreenKeys::Key(Qt::Key_Return);
            if (c.IntoKomi)
                PriceScreenKeys::Key(Qt::Key_Return);
            TssEdit* e = c.IntoKomi ? s->edtKomiTanka : s->edtNukiTanka;
            ASSERT_EQ(PriceScreenKeys::Focus(), e);
            e->SetText(QString());
            PriceScreenKeys::Type(c.Typed);
            if (c.TakenByEnter)
                PriceScreenKeys::Key(Qt::Key_Return);
            // Another workstation changes customer 11's price meanwhile.
            Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K WHERE CSTM_CD = 11"),
                 {400 * PS, 440 * PS});
            s->mnuitmRefresh->trigger();
            PriceScreenKeys::Process();
            ASSERT_EQ(s->List.size(), 2);
            EXPECT_EQ(s->FRow, 0) << "the cursor stays on the row";
            EXPECT_EQ(s->FCol, c.Col);
            EXPECT_EQ(PriceScreenKeys::Focus(), c.Col == 5 ? s->edtNukiTanka : s->edtKomiTanka);
            EXPECT_EQ(s->List.at(1).NUKITAN, Currency(c.Then == Stored ? 400 : 600)) << "the rows read again";
            if (c.Then == PriceRefused) {
                EXPECT_EQ(s->edtNukiTanka->Text(), QStringLiteral("900")) << "the value at entry is back";
                EXPECT_EQ(s->CurrRec.NUKITAN, Currency(900));
            } else if (c.Then == StoreFails) {
                EXPECT_FALSE(PlainBoxes.isEmpty()) << "the failure is told";
                EXPECT_EQ(s->CurrRec.NUKITAN, Currency(1500)) << "the typed price stays";
                EXPECT_EQ(s->List.at(0).NUKITAN, Currency(900));
            } else {
                EXPECT_TRUE(PlainBoxes.isEmpty());
                EXPECT_EQ(s->List.at(0).NUKITAN, Currency(c.Nuki));
                EXPECT_EQ(s->List.at(0).KOMITAN, Currency(c.Komi));
                EXPECT_EQ(s->sgrMain->Cells(5, 1), QString::number(c.Nuki));
                EXPECT_EQ(s->sgrMain->Cells(6, 1), QString::number(c.Komi));
            }
            s->RetKey = 121;
            s->FInputMode = 0;
            s->btnF10->Click();
        });
        s->Execute(true);
        if (c.Then == StoreFails)
            Exec(QStringLiteral("ALTER TABLE QB_GODSPRCE DROP CONSTRAINT CK_PRCE_TEST"));
        EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10")), c.Nuki * PS);
        EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10")), c.Komi * PS);
        FlushScreenEvents();
    }
}

// A refresh chosen from the 表示 menu, by its keys (Alt+V, then R) or by two
// clicks, comes after the menu took the focus from the price being typed.
// The per-goods screen stores that price, on a new row as on a stored one,
// and shows it from the rows read again; the per-customer screen, which
// reads its rows as on a return to it, keeps the price in its input,
// nothing stored and nothing read.
TEST_F(PriceScreens, RefreshFromTheViewMenuKeepsThePriceBeingTyped)
{
    struct Case {
        const char* Name;
        bool ByGoods;
        bool NewRow;   // typed on the new row, else on the stored row of B-1 and 10
        bool ByMouse;  // the menu and its item clicked, else Alt+V and R
        bool Stores;   // the typed price stored and read again, else kept in its input
    };
    const Case cases[] = {
        {"per goods, new row, keys", true, true, false, true},
        {"per goods, stored row, keys", true, false, false, true},
        {"per goods, new row, mouse", true, true, true, true},
        {"per goods, stored row, mouse", true, false, true, true},
        {"per customer, new row, keys", false, true, false, false},
        {"per customer, stored row, keys", false, false, false, false},
        {"per customer, new row, mouse", false, true, true, false},
        {"per customer, stored row, mouse", false, false, true, false},
    };
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, IS_USE_UR_CMTX_NO = 0, UR_FIX_CMTX_RIT = 1000"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("DELETE FROM QB_GODSPRCE"));
        Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
             {900 * PS, 990 * PS});
        // The new row is customer 11 for goods B-1, or goods B-2 for customer 10.
        const int cstm = c.NewRow && c.ByGoods ? 11 : 10;
        const int goods = c.NewRow && !c.ByGoods ? 2 : 1;
        const int row = c.NewRow ? 1 : 0;
        const int nukiCol = c.ByGoods ? 5 : 4;
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(c.ByGoods);
        QTimer::singleShot(0, [&] {
            // An assertion that fails leaves the steps, never the screen open.
            [&] {
                ListTheFirstKey(s.get(), c.ByGoods);
                ASSERT_EQ(s->List.size(), 1);
                if (c.NewRow) {
                    PriceScreenKeys::Type(QLatin1String(c.ByGoods ? "11" : "B-2"));
                    PriceScreenKeys::Key(Qt::Key_Return);
                } else {
                    PriceScreenKeys::Key(Qt::Key_Up);
                    PriceScreenKeys::Key(Qt::Key_Return);
                }
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka);
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("130"));
                QMenu* popup = nullptr;
                if (c.ByMouse) {
                    QTest::mouseClick(s->mnuTop, Qt::LeftButton, {},
                                      s->mnuTop->actionGeometry(s->mnuitmView->menuAction()).center());
                    PriceScreenKeys::Process();
                    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_EQ(popup, s->mnuitmView);
                    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(s->mnuitmRefresh).center());
                } else {
                    PriceScreenKeys::Key(Qt::Key_V, Qt::AltModifier);
                    PriceScreenKeys::Process();
                    popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    ASSERT_EQ(popup, s->mnuitmView);
                    QTest::keyClick(popup, Qt::Key_R);
                }
                PriceScreenKeys::Process();
                EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
                EXPECT_EQ(s->FRow, row) << "the cursor stays on the row";
                EXPECT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka);
                if (!c.Stores) {
                    EXPECT_EQ(s->edtNukiTanka->Text(), QStringLiteral("130")) << "the typed price stays";
                    EXPECT_EQ(s->List.size(), 1);
                    return;
                }
                ASSERT_EQ(s->List.size(), c.NewRow ? 2 : 1) << "the typed row among the rows read again";
                EXPECT_EQ(s->List.at(row).NUKITAN, Currency(130));
                EXPECT_EQ(s->List.at(row).KOMITAN, Currency(143));
                EXPECT_EQ(s->sgrMain->Cells(nukiCol, row + 1), QStringLiteral("130"));
                EXPECT_EQ(s->sgrMain->Cells(nukiCol + 1, row + 1), QStringLiteral("143"));
            }();
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            s->RetKey = 121;
            s->FInputMode = 0;
            s->btnF10->Click();
        });
        s->Execute(true);
        // Nothing stored leaves the stored row as it was and no new one.
        const qint64 nuki = c.Stores ? 130 : c.NewRow ? 0 : 900;
        const qint64 komi = c.Stores ? 143 : c.NewRow ? 0 : 990;
        EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = %1 AND GOODS_SEQ = %2")
                          .arg(cstm)
                          .arg(goods)),
                  nuki * PS);
        EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = %1 AND GOODS_SEQ = %2")
                          .arg(cstm)
                          .arg(goods)),
                  komi * PS);
        FlushScreenEvents();
    }
}

TEST_F(PriceScreens, RevisionDateDialogAsksForAPastDateAndCancelsTwice)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0"));
    TLK_EXEINFO.WorkYmd = 20240415;
    Answer = dmrNo;
    TFMQBWNPriceRevisionYMD d;
    d.SetMenuString(QStringLiteral("H3_1"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        EXPECT_FALSE(d.btnTorikeshi->isEnabled()) << "nothing to cancel without a date";
        d.OkClick();
        EXPECT_TRUE(d.isVisible()) << "an empty date changes nothing";
        d.idtYMD->Date()->SetSeirekiINT(20240401);
        d.OkClick();
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("「単価の改定日」が「本日の日付」より過去の日付です。\nよろしいですか？"));
        EXPECT_TRUE(d.isVisible());
        Answer = dmrYes;
        d.OkClick();
    });
    EXPECT_EQ(d.Execute(), 13);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 20240401);

    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO) VALUES (1, 1)"));
    Boxes.clear();
    TFMQBWNPriceRevisionYMD c;
    c.SetMenuString(QStringLiteral("H3_1"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&c));
        EXPECT_TRUE(c.btnTorikeshi->isEnabled());
        c.TorikeshiClick();
    });
    EXPECT_EQ(c.Execute(), 12);
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_EQ(Boxes.at(1).Text, QStringLiteral("本当によろしいですか？"));
    EXPECT_EQ(Boxes.at(2).Text, QStringLiteral("予約を取り消しました。"));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 0);
}

// A cancellation the database refuses keeps everything: the dialog stays
// open with the date, the reservations are still there, and the user reads
// what kept the rows rather than the engine's text.
TEST_F(PriceScreens, RevisionDateDialogTellsARefusedCancellationAndStaysOpen)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSRSVU (GOODS_SEQ, PRC_NO) VALUES (1, 1)"));
    Exec(QStringLiteral("CREATE EXCEPTION E_RSVU_TEST 'x'"));
    Exec(QStringLiteral("CREATE TRIGGER T_RSVU_TEST FOR QB_GODSRSVU BEFORE DELETE AS BEGIN EXCEPTION E_RSVU_TEST; END"));
    const struct {
        const char* Why;
        QString Raised;
        QString Shown;
    } cases[] = {
        {"a row held by another workstation", QStringLiteral("lock conflict on no wait transaction"),
         QStringLiteral("すでに他のクライアントで修正／削除されています。")},
        {"a key taken already", QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"),
         QStringLiteral("すでに登録されています。")},
        {"any other refusal", QStringLiteral("reservations are being archived"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        Exec(QStringLiteral("ALTER EXCEPTION E_RSVU_TEST '%1'").arg(c.Raised));
        Boxes.clear();
        PlainBoxes.clear();
        Answer = dmrYes;
        TFMQBWNPriceRevisionYMD d;
        d.SetMenuString(QStringLiteral("H3_1"));
        bool open = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            d.TorikeshiClick();
            PriceScreenKeys::Process();
            open = d.isVisible();
            d.btnCancel->click();
        });
        EXPECT_EQ(d.Execute(), 0);
        EXPECT_TRUE(open);
        ASSERT_EQ(PlainBoxes.size(), 1);
        if (c.Shown.isEmpty())
            EXPECT_TRUE(PlainBoxes.front().contains(c.Raised)) << PlainBoxes.front().toStdString();
        else
            EXPECT_EQ(PlainBoxes.front(), c.Shown);
        EXPECT_EQ(Boxes.size(), 2u) << "the two questions, no word of success";
        EXPECT_FALSE(Conn()->InTransaction());
        EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_GODSRSVU")), 1);
        EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 20191001);
    }
}

// The revision date by keys: F1 goes back from every control but the era
// part, the first one; a date left partly typed or impossible gets the
// stored date back and keeps the focus in the entry; an empty one is left.
TEST_F(PriceScreens, RevisionDateDialogKeysHoldTheEraPartAndPutABadDateBack)
{
    using K = PriceScreenKeys;
    TFMQBWNPriceRevisionYMD d;
    d.SetMenuString(QStringLiteral("H3_1"));
    auto walk = [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        K::Process();
        TaaInputDate* e = d.idtYMD;
        auto in = [](QWidget* W) {
            QWidget* f = K::Focus();
            return f && (f == W || W->isAncestorOf(f));
        };
        ASSERT_EQ(e->Date()->SeirekiINT(), 20191001);
        const QString youbi = d.lblYoubi->Caption();
        EXPECT_FALSE(youbi.isEmpty());

        const struct {
            const char* From;
            QWidget* Start;
            QWidget* Lands;
        } f1[] = {{"the era part", e->NengoCombo(), e->NengoCombo()},
                  {"the year part", e->YearEdit(), e->NengoCombo()},
                  {"ＯＫ", d.btnOK, e}};
        // Entering the date from outside lands on its first part; a part
        // further in is reached from inside.
        auto reach = [&](QWidget* W) {
            if (e->isAncestorOf(W) && !in(e)) {
                e->SetFocus();
                K::Process();
            }
            W->setFocus();
            K::Process();
        };
        for (const auto& c : f1) {
            reach(c.Start);
            ASSERT_TRUE(in(c.Start)) << c.From;
            K::Key(Qt::Key_F1);
            EXPECT_TRUE(in(c.Lands)) << "F1 from " << c.From << " lands on "
                                     << (K::Focus() ? K::Focus()->objectName().toStdString() : "nothing");
        }

        const struct {
            const char* Name;
            TssEdit* Part;
            QString Text;
        } bad[] = {{"an impossible month", e->MonthEdit(), QStringLiteral("13")},
                   {"a day left empty", e->DayEdit(), QString()}};
        for (const auto& c : bad) {
            reach(c.Part);
            c.Part->selectAll();
            K::Key(Qt::Key_Backspace);
            if (!c.Text.isEmpty())
                K::Type(c.Text);
            reach(e->DayEdit());
            K::Key(Qt::Key_Return);
            EXPECT_TRUE(in(e)) << c.Name << ": the focus stays in the date";
            EXPECT_EQ(e->Date()->SeirekiINT(), 20191001) << c.Name << ": the stored date is put back";
            EXPECT_EQ(d.lblYoubi->Caption(), youbi) << c.Name;
        }

        // Nothing typed at all: the entry is left and the weekday cleared.
        for (TssEdit* part : {e->YearEdit(), e->MonthEdit(), e->DayEdit()}) {
            reach(part);
            part->selectAll();
            K::Key(Qt::Key_Backspace);
        }
        K::Key(Qt::Key_Return);
        EXPECT_FALSE(in(e)) << "an empty date is left";
        EXPECT_TRUE(d.lblYoubi->Caption().isEmpty());
    };
    QTimer::singleShot(0, [&] {
        walk();
        d.btnCancel->click();
    });
    EXPECT_EQ(d.Execute(), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 20191001);
}

// A date typed only in part and left by a mouse click on ＯＫ is refused as
// leaving it by keys is: the stored date comes back, the focus stays in the
// entry and nothing is stored; the next click with a whole date stores it.
TEST_F(PriceScreens, RevisionDateDialogRefusesAPartDateLeftByAClickOnOk)
{
    using K = PriceScreenKeys;
    TFMQBWNPriceRevisionYMD d;
    d.SetMenuString(QStringLiteral("H3_1"));
    const QString logs = QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO WHERE LOG_OTLN LIKE '単価改定日%'");
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        K::Process();
        TaaInputDate* e = d.idtYMD;
        auto in = [e] {
            QWidget* f = K::Focus();
            return f && (f == e || e->isAncestorOf(f));
        };
        ASSERT_EQ(e->Date()->SeirekiINT(), 20191001);
        auto retype = [&](TssEdit* Part, const QString& Text) {
            Part->setFocus();
            K::Process();
            Part->selectAll();
            K::Key(Qt::Key_Backspace);
            if (!Text.isEmpty())
                K::Type(Text);
        };
        e->SetFocus();
        K::Process();
        retype(e->MonthEdit(), QStringLiteral("11"));
        retype(e->DayEdit(), QString());
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        K::Process();
        EXPECT_TRUE(d.isVisible()) << "the dialog stays";
        EXPECT_TRUE(in()) << "the focus is back in the date";
        EXPECT_EQ(e->Date()->SeirekiINT(), 20191001) << "the stored date is put back";
        EXPECT_EQ(Int(logs), 0) << "nothing is stored";

        retype(e->MonthEdit(), QStringLiteral("11"));
        retype(e->DayEdit(), QStringLiteral("15"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        K::Process();
    });
    EXPECT_EQ(d.Execute(), 13);
    EXPECT_EQ(Int(QStringLiteral("SELECT NEXT_PRC_REVISION_YMD FROM QB_CTRLINFO")), 20191115);
    EXPECT_EQ(Int(logs), 1);
}

TEST_F(PriceScreens, PriceListExportLines)
{
    AddGoods(2, QStringLiteral("AB"), QStringLiteral("小数品"));
    Exec(QStringLiteral("UPDATE QB_GODSMSTR SET UR_PRICE_KETA = 2, GOODS_TYPE = '特' WHERE GOODS_SEQ = 2"));
    Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, TANTO_CD) VALUES (20, '北村', '本社', 999999)"));
    Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 20)"));
    for (auto [c, g, n, k] : {std::tuple{10, 1, 1000 * PS, 1100 * PS}, {20, 1, 950 * PS, 1045 * PS}, {10, 2, 12345, 13580}})
        Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (:C, :G, :N, :K)"),
             {c, g, qlonglong(n), qlonglong(k)});
    const TQBSqlText byGoods = TFMAPDaityoGodsPrc::BuildSql(QStringLiteral("A"), QStringLiteral("B"), -1, -1, 1, -1);
    EXPECT_FALSE(byGoods.Text.contains(QStringLiteral("'A'"))) << "bound, not written in";
    const QList<QStringList> rows = TFMAPDaityoGodsPrc::ExportRows(TFMPRDaityoGodsPrc::LoadRows(byGoods), 1);
    ASSERT_EQ(rows.size(), 2) << "AB lies between A and B as text; B-1 does not";
    EXPECT_EQ(rows.at(0), (QStringList{"商品コード", "商品名", "規格", "得意先ｺｰﾄﾞ", "得意先名", "税抜き単価", "税込み単価"}));
    EXPECT_EQ(rows.at(1), (QStringList{"AB", "小数品", "特", "000010", "丸山商店", "1.23", "1.36"}));
    const QList<QStringList> byCstm =
        TFMAPDaityoGodsPrc::ExportRows(TFMPRDaityoGodsPrc::LoadRows(TFMAPDaityoGodsPrc::BuildSql(QString(), QString(), 20, 20, 2, -1)), 2);
    ASSERT_EQ(byCstm.size(), 2);
    EXPECT_EQ(byCstm.at(1), (QStringList{"000020", "北村／本社", "B-1", "既存品", "", "950", "1045"}));

    // The file through the dialog's export.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.TXT"));
    SetExportFileDialogFunc([&](const QString&, const QString&, QString& Out) {
        Out = file;
        return true;
    });
    TFMAPDaityoGodsPrc d;
    d.SetMenuString(QStringLiteral("H3_5"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        d.edtGoodsS->SetText(QStringLiteral("ZZ"));
        EXPECT_TRUE(d.btnKRClick()) << "an export without prices writes the heading alone";
        d.Close();
    });
    d.Execute();
    SetExportFileDialogFunc(nullptr);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringDecoder dec("windows-31j");
    EXPECT_EQ(QString(dec.decode(f.readAll())),
              QStringLiteral("商品コード\t商品名\t規格\t得意先ｺｰﾄﾞ\t得意先名\t税抜き単価\t税込み単価\r\n"));
}

// A code chosen from the list of a row is what F1 out of that row keeps;
// only a code typed after it is undone.
TEST_F(PriceScreens, PriceListDialogKeepsTheChosenCodeOnF1)
{
    const auto oldPick = QBReportCondsPickList;
    QBReportCondsPickList = [](const QString& ListClass, TComponent*, QString& Code) {
        Code = ListClass == QStringLiteral("TFMQBSLGOODS") ? QStringLiteral("B-1") : QStringLiteral("10");
        return 13;
    };
    TFMAPDaityoGodsPrc d;
    d.SetMenuString(QStringLiteral("H3_5"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        PriceScreenKeys::Process();
        d.edtGoodsE->SetFocus();
        PriceScreenKeys::Process();
        ASSERT_EQ(QApplication::focusWidget(), d.edtGoodsE);
        PriceScreenKeys::Type(QStringLiteral("A"));
        PriceScreenKeys::Key(Qt::Key_F2);
        PriceScreenKeys::Process();
        ASSERT_EQ(d.edtGoodsE->Text(), QStringLiteral("B-1"));
        PriceScreenKeys::Key(Qt::Key_F1);
        PriceScreenKeys::Process();
        EXPECT_NE(QApplication::focusWidget(), d.edtGoodsE);
        EXPECT_EQ(d.edtGoodsE->Text(), QStringLiteral("B-1")) << "the chosen code stands";
        EXPECT_EQ(d.pnlGoodsNmE->Caption(), QStringLiteral(" 既存品"));
        d.Close();
    });
    d.Execute();
    QBReportCondsPickList = oldPick;
}

// A list whose rows cannot be read fails its preview or PDF output; the
// dialog stays open, and its next "印刷開始" must print, neither previewing
// nor writing a file left over from the failed output.
TEST_F(PriceScreens, PriceListDialogPrintsAfterAFailedPreviewOrPdf)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 990 * PS});
    // The list's row query reads this column: without it the report fails.
    Exec(QStringLiteral("ALTER TABLE QB_GODSPRCE DROP UPD_YMD"));
    ResetPrintState();
    TFMAPDaityoGodsPrc d;
    d.SetMenuString(QStringLiteral("H3_5"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&d));
        const struct {
            const char* Name;
            TssButton* Button;
        } cases[] = {{"PDF", d.btnSkyPDF}, {"ﾌﾟﾚﾋﾞｭｰ", d.btnPreview}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Name);
            d.OnRunReport = nullptr;
            EXPECT_THROW(c.Button->Click(), EDatabaseError) << "the report's failure goes on to the program";
            EXPECT_FALSE(IsPdfOutputMode());
            EXPECT_FALSE(IsPreviewMode());
            bool pdf = true;
            bool preview = true;
            d.OnRunReport = [&](const TQBSqlText&, const QString&, int) {
                pdf = IsPdfOutputMode();
                preview = IsPreviewMode();
                return true;
            };
            d.btnPrint->Click();
            EXPECT_FALSE(pdf) << "印刷開始 after the failure writes no PDF";
            EXPECT_FALSE(preview) << "印刷開始 after the failure does not preview";
        }
        d.Close();
    });
    d.Execute();
    ResetPrintState();
}

} // namespace

// ---- the printed list ----------------------------------------------------------

#include "admin/AdmListsTestFixture.h"
#include "masters/QBPRDaityoGodsPrc.h"

namespace {

class PriceListPrint : public AdmListsFixture {};

TEST_F(PriceListPrint, RepeatedGoodsColumnsAreBlank)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE) VALUES (1, 'A001',"
                                   " 'りんご', 'XL')"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, 1)"));
    for (auto [cd, nm] : {std::pair{10, "丸山商店"}, {20, "北村工業"}}) {
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (:C, :N)"), {cd, QString::fromUtf8(nm)});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, :C)"), {cd});
        Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (:C, 1, :N, :K)"),
                        {cd, qlonglong(1234 * 10000), qlonglong(1357 * 10000)});
    }
    std::unique_ptr<TFMPRDaityoGodsPrc> r(TFMQBPR_001::Create<TFMPRDaityoGodsPrc>(nullptr));
    const TQBSqlText sql = TFMAPDaityoGodsPrc::BuildSql(QString(), QString(), -1, -1, 1, -1);
    const QString pdf = PrintToPdf(QStringLiteral("goodsprc"), [&] { EXPECT_TRUE(r->Execute(sql, QStringLiteral("(商品コード順)"), 1)); });
    EXPECT_EQ(PdfPages(pdf), 1);
    QFile::remove(QStringLiteral("/tmp/daityogodsprc.pdf"));
    QFile::copy(pdf, QStringLiteral("/tmp/daityogodsprc.pdf"));
    const QString text = PdfText(pdf);
    for (const char* s : {"得意先別商品単価一覧表", "(商品コード順)", "A001", "りんご", "XL", "000010", "丸山商店", "000020",
                          "北村工業", "1,234", "1,357", "税抜き単価"})
        EXPECT_TRUE(text.contains(Nk(QString::fromUtf8(s)))) << s << "\n" << text.toStdString();
    EXPECT_EQ(text.count(Nk(QStringLiteral("りんご"))), 1) << "the second line of the goods leaves its columns blank";
}

} // namespace

namespace {

// A price store that fails when the row is left, by the down arrow after
// Enter or by a click into the customer code: the failure is told, the row
// keeps the typed price, the cursor comes back to it and nothing is written.
TEST_F(PriceScreens, AFailedPriceStoreKeepsTheTypedPricesOnTheRow)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    Exec(QStringLiteral("ALTER TABLE QB_GODSPRCE ADD CONSTRAINT CK_PRCE_TEST CHECK (NUKI_PRC < 10000000)"));
    for (const bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "a click into the code" : "Enter and the down arrow");
        PlainBoxes.clear();
        TFMQBRCTOKTAN2 s;
        s.SetMenuString(QStringLiteral("H3_4"));
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(&s, false);
            PriceScreenKeys::Key(Qt::Key_Up);
            PriceScreenKeys::Key(Qt::Key_Return);
            s.edtNukiTanka->SetText(QString());
            PriceScreenKeys::Type(QStringLiteral("1500"));
            if (byClick) {
                QTest::mouseClick(s.edtKey, Qt::LeftButton, {}, QPoint(5, s.edtKey->height() / 2));
                PriceScreenKeys::Process();
            } else {
                PriceScreenKeys::Key(Qt::Key_Return);
                PriceScreenKeys::Key(Qt::Key_Down);
            }
            EXPECT_FALSE(PlainBoxes.isEmpty()) << "the failure is told";
            EXPECT_EQ(s.FRow, 0) << "the cursor stays on the row";
            EXPECT_EQ(s.CurrRec.NUKITAN, Currency(1500)) << "the typed price stays";
            EXPECT_EQ(s.List.at(0).NUKITAN, Currency(900));
            if (byClick) {
                EXPECT_EQ(s.FCol, 4);
                EXPECT_EQ(PriceScreenKeys::Focus(), s.edtNukiTanka);
                EXPECT_EQ(s.btnF1->Caption().trimmed(), QStringLiteral("前項目")) << "the row's keys";
                EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("修正終了"));
            }
            s.RetKey = 121;
            s.FInputMode = 0;
            s.btnF10->Click();
        });
        s.Execute(true);
        EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10")), 900 * PS);
    }
    Exec(QStringLiteral("ALTER TABLE QB_GODSPRCE DROP CONSTRAINT CK_PRCE_TEST"));
}

} // namespace

namespace {

TEST_F(PriceScreens, ReadOnlyScreensOnlyLookAtReservations)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = 0"));
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 990 * PS});
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCTOKTAN2 s;
    s.SetMenuString(QStringLiteral("H3_4"));
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&s));
        PriceScreenKeys::Process();
        EXPECT_FALSE(s.Updatable());
        EXPECT_EQ(s.btnTb4->Caption(), QStringLiteral("予約確認"));
        EXPECT_EQ(s.btnF4->Caption(), QStringLiteral("確認終了"));
        // A customer's prices in the grid: nothing to type, only to look.
        PriceScreenKeys::Type(QStringLiteral("10"), s.edtKey);
        PriceScreenKeys::Key(Qt::Key_Return, Qt::NoModifier, s.edtKey);
        PriceScreenKeys::Process();
        ASSERT_GE(s.FCol, 0) << "in the customer's price rows";
        EXPECT_EQ(s.lblGuidemes->Caption(), QStringLiteral("処理を選択してください。"));
        EXPECT_EQ(s.btnF2->Caption().trimmed(), QStringLiteral("前頁"));
        EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
        EXPECT_TRUE(s.btnF5->Caption().trimmed().isEmpty());
        PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
        ASSERT_FALSE(Boxes.empty());
        EXPECT_EQ(Boxes.back().Text, QStringLiteral("予約された単価はありません。\n予約確認を終了します。"));
        EXPECT_EQ(s.FInputMode, 0);
        PriceScreenKeys::Key(Qt::Key_F4);
    });
    EXPECT_EQ(s.Execute(true), 115);
}

// A screen that only shows (no update right, or a peer PC) keeps its grid
// in selection mode: the grid itself holds the cursor, no cell editor is
// shown, F1 offers nothing, and the keys move the grid's own cursor.
TEST_F(PriceScreens, ReadOnlyGridIsInSelectionMode)
{
    struct Case {
        const char* Name;
        bool ByGoods;
        bool Peer;
    };
    const Case cases[] = {
        {"by customer, without the update right", false, false},
        {"by customer, on a peer PC", false, true},
        {"by goods, without the update right", true, false},
    };
    AddSecondGoodsAndCustomer();
    for (const auto& [cstm, seq] : {std::pair{10, 1}, std::pair{10, 2}, std::pair{11, 1}})
        Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (:C, :S, :N, :K)"),
             {cstm, seq, 900 * PS, 972 * PS});
    for (const Case& c : cases) {
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        if (c.Peer) {
            for (const char* m : {"H3_3", "H3_4"})
                TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.PcRole = 1;
        }
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(c.ByGoods);
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), c.ByGoods);
            ASSERT_FALSE(s->Updatable()) << c.Name;
            auto selecting = [&](int Row, const char* Step) {
                EXPECT_EQ(PriceScreenKeys::Focus(), s->sgrMain) << c.Name << ": " << Step;
                for (TssEdit* e : {s->edtCode, s->edtNukiTanka, s->edtKomiTanka})
                    EXPECT_FALSE(e->isVisible()) << c.Name << ": " << Step << ", " << e->Name().toStdString();
                EXPECT_EQ(s->FRow, Row) << c.Name << ": " << Step;
                EXPECT_EQ(s->sgrMain->Row(), Row + 1) << c.Name << ": " << Step;
                EXPECT_EQ(s->sgrMain->Col(), 0) << c.Name << ": " << Step;
                EXPECT_TRUE(s->btnF1->Caption().trimmed().isEmpty()) << c.Name << ": " << Step;
                EXPECT_FALSE(s->btnF1->isEnabled()) << c.Name << ": " << Step;
                EXPECT_EQ(s->btnF2->Caption().trimmed(), QStringLiteral("前頁")) << c.Name << ": " << Step;
                EXPECT_EQ(s->btnF3->Caption().trimmed(), QStringLiteral("次頁")) << c.Name << ": " << Step;
                EXPECT_EQ(s->btnF4->Caption().trimmed(), QStringLiteral("確認終了")) << c.Name << ": " << Step;
                EXPECT_TRUE(s->btnF5->Caption().trimmed().isEmpty()) << c.Name << ": " << Step;
                EXPECT_EQ(s->lblGuidemes->Caption(), QStringLiteral("処理を選択してください。")) << c.Name << ": " << Step;
            };
            selecting(1, "entered on the last row");
            PriceScreenKeys::Key(Qt::Key_Up);
            selecting(0, "up");
            PriceScreenKeys::Key(Qt::Key_F1);
            selecting(0, "F1 does nothing");
            PriceScreenKeys::Key(Qt::Key_Right);
            selecting(0, "the name column takes no cursor");
            PriceScreenKeys::Key(Qt::Key_F3);
            selecting(1, "F3 pages down");
            s->btnF2->Click();
            selecting(0, "F2 pages up");
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s->Execute(true), 115) << c.Name;
        TLK_EXEINFO.PcRole = 2;
    }
}

// A click from a grid cell back into the customer (or goods) code field
// takes the cursor out of the grid: the row it was on is left as by any
// move off it that is not Enter (a changed stored row is stored, a typed
// new row is not kept), and the key bar and the guide are the code field's
// own.
TEST_F(PriceScreens, AClickFromTheGridIntoTheCodeFieldLeavesTheRow)
{
    struct Case {
        const char* Name;
        bool ByGoods;
        bool Updatable;
    };
    const Case cases[] = {
        {"by customer, updatable", false, true},
        {"by goods, updatable", true, true},
        {"by customer, read-only", false, false},
        {"by goods, read-only", true, false},
    };
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K"), {900 * PS, 972 * PS});
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        if (c.Updatable)
            for (const char* m : {"H3_3", "H3_4"})
                TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(c.ByGoods);
        const QString keyGuide = c.ByGoods ? QStringLiteral("商品コードを入力してください。")
                                           : QStringLiteral("得意先コードを入力してください。");
        auto clickKey = [&] {
            QTest::mouseClick(s->edtKey, Qt::LeftButton, {}, QPoint(5, s->edtKey->height() / 2));
            PriceScreenKeys::Process();
        };
        auto inHeader = [&](const char* Step) {
            const std::string at = std::string(c.Name) + ": " + Step;
            EXPECT_EQ(PriceScreenKeys::Focus(), s->edtKey) << at;
            EXPECT_LT(s->FCol, 0) << at;
            for (TssEdit* e : {s->edtCode, s->edtNukiTanka, s->edtKomiTanka})
                EXPECT_FALSE(e->isVisible()) << at << ", " << e->Name().toStdString();
            for (TssButton* b : {s->btnF1, s->btnF2, s->btnF3}) {
                EXPECT_TRUE(b->Caption().trimmed().isEmpty()) << at << ", " << b->Name().toStdString();
                EXPECT_FALSE(b->isEnabled()) << at << ", " << b->Name().toStdString();
            }
            EXPECT_EQ(s->btnF4->Caption().trimmed(), c.Updatable ? QStringLiteral("登録終了") : QStringLiteral("確認終了"))
                << at;
            EXPECT_EQ(s->btnF5->Caption().trimmed(), QStringLiteral("一覧")) << at;
            EXPECT_EQ(s->btnF10->Caption().trimmed(), QStringLiteral("ﾌﾙﾒﾆｭｰ")) << at;
            EXPECT_TRUE(s->btnTb3->Caption().trimmed().isEmpty()) << at;
            EXPECT_EQ(s->btnTb4->Caption().trimmed(), c.Updatable ? QStringLiteral("売上単価予約") : QStringLiteral("予約確認"))
                << at;
            EXPECT_EQ(s->btnTb7->Caption().trimmed(), QStringLiteral("一覧表印刷")) << at;
            EXPECT_EQ(s->lblGuidemes->Caption(), keyGuide) << at;
        };
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), c.ByGoods);
            ASSERT_EQ(s->Updatable(), c.Updatable) << c.Name;
            ASSERT_EQ(s->List.size(), 1) << c.Name;
            if (!c.Updatable) {
                ASSERT_EQ(PriceScreenKeys::Focus(), s->sgrMain) << c.Name;
                clickKey();
                inHeader("out of the grid that only shows");
            } else {
                // The stored row: a tax-excluded price typed, then the click.
                PriceScreenKeys::Key(Qt::Key_Up);
                PriceScreenKeys::Key(Qt::Key_Return);
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << c.Name;
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("950"));
                clickKey();
                inHeader("out of a changed stored row");
                EXPECT_EQ(s->List.at(0).NUKITAN, Currency(950)) << c.Name << ": the row is stored";
                EXPECT_EQ(Col(QStringLiteral("SELECT NUKI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")),
                          950 * PS)
                    << c.Name;
                EXPECT_EQ(Col(QStringLiteral("SELECT KOMI_PRC FROM QB_GODSPRCE WHERE CSTM_CD = 10 AND GOODS_SEQ = 1")),
                          s->List.at(0).KOMITAN.Raw())
                    << c.Name << ": with the tax-included price derived from it";
                // The new row: a key accepted and a price typed, then the click.
                PriceScreenKeys::Key(Qt::Key_Return);
                PriceScreenKeys::Process();
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtCode) << c.Name;
                PriceScreenKeys::Type(QLatin1String(c.ByGoods ? "11" : "B-2"));
                PriceScreenKeys::Key(Qt::Key_Return);
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << c.Name;
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("300"));
                clickKey();
                inHeader("out of the new row");
                EXPECT_EQ(s->List.size(), 1) << c.Name << ": the new row is not kept";
                EXPECT_EQ(Col(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE")), 1) << c.Name;
                for (int col = 0; col < s->sgrMain->ColCount(); ++col)
                    EXPECT_TRUE(s->sgrMain->Cells(col, 2).isEmpty()) << c.Name << ": new row cell " << col;
            }
            // Enter goes back into the grid, with the grid's keys.
            PriceScreenKeys::Key(Qt::Key_Return);
            PriceScreenKeys::Process();
            EXPECT_GE(s->FCol, 0) << c.Name;
            EXPECT_EQ(s->btnF2->Caption().trimmed(), QStringLiteral("前頁")) << c.Name;
            PriceScreenKeys::Key(Qt::Key_F4);
        });
        EXPECT_EQ(s->Execute(true), 115) << c.Name;
        EXPECT_TRUE(Boxes.empty() && PlainBoxes.isEmpty()) << c.Name << ": nothing to tell";
    }
}

// A refused value, a goods or customer code already on the grid or a
// tax-excluded price whose tax-included price is beyond nine digits, keeps
// the cursor in its cell only after Enter. Up, Down or a click on another
// row's code put the value at entry back and move on; F4 closes. Nothing is
// stored either way.
TEST_F(PriceScreens, ARefusedCellHoldsTheCursorOnlyAfterEnter)
{
    enum Way { ByEnter, ByUp, ByDown, ByClick, ByF4 };
    struct Case {
        const char* Name;
        bool Price; // else the new row's code
        Way By;
        int Row;  // where the cursor ends (-1: the screen closed)
        bool Key; // in the code cell, else in the tax-excluded price
    };
    const Case cases[] = {
        {"a code, Enter", false, ByEnter, 2, true},
        {"a code, Up", false, ByUp, 1, true},
        {"a code, a click", false, ByClick, 0, true},
        {"a code, F4", false, ByF4, -1, true},
        {"a price, Enter", true, ByEnter, 1, false},
        {"a price, Up", true, ByUp, 0, false},
        {"a price, Down", true, ByDown, 2, true},
        {"a price, a click", true, ByClick, 0, true},
        {"a price, F4", true, ByF4, -1, false},
    };
    AddSecondGoodsAndCustomer();
    for (const bool byGoods : {false, true}) {
        const int nukiCol = byGoods ? 5 : 4;
        const int second = byGoods ? 700 : 500; // customer 11's B-1, or customer 10's B-2
        for (const Case& c : cases) {
            const std::string name = std::string(byGoods ? "by goods, " : "by customer, ") + c.Name;
            Exec(QStringLiteral("DELETE FROM QB_GODSPRCE"));
            for (auto [cstm, seq, nuki] : {std::tuple{10, 1, 900}, {10, 2, 500}, {11, 1, 700}})
                Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (:C, :S, :N, :K)"),
                     {cstm, seq, nuki * PS, nuki * 108 / 100 * PS});
            Boxes.clear();
            std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(byGoods);
            QTimer::singleShot(0, [&] {
                ListTheFirstKey(s.get(), byGoods);
                ASSERT_EQ(s->List.size(), 2) << name;
                ASSERT_EQ(s->FRow, 2) << name;
                QString atEntry;
                if (c.Price) {
                    PriceScreenKeys::Key(Qt::Key_Up);
                    PriceScreenKeys::Key(Qt::Key_Return);
                    ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << name;
                    atEntry = s->edtNukiTanka->Text();
                    s->edtNukiTanka->SetText(QString());
                    // With 8 % its tax-included price has ten digits.
                    PriceScreenKeys::Type(QStringLiteral("999999999"));
                } else {
                    PriceScreenKeys::Type(QLatin1String(byGoods ? "10" : "B-1"));
                }
                switch (c.By) {
                case ByEnter:
                    PriceScreenKeys::Key(Qt::Key_Return);
                    break;
                case ByUp:
                    PriceScreenKeys::Key(Qt::Key_Up);
                    break;
                case ByDown:
                    PriceScreenKeys::Key(Qt::Key_Down);
                    break;
                case ByClick: {
                    ClickCell(s->sgrMain, 0, 1);
                    break;
                }
                case ByF4:
                    PriceScreenKeys::Key(Qt::Key_F4);
                    PriceScreenKeys::Process();
                    if (s->RetKey != 115)
                        s->btnF10->Click(); // F4 held the screen
                    return;
                }
                PriceScreenKeys::Process();
                if (!c.Price) {
                    EXPECT_FALSE(Boxes.empty()) << name << ": the duplicate is told";
                }
                EXPECT_EQ(s->FRow, c.Row) << name;
                EXPECT_EQ(s->FCol, c.Key ? 0 : nukiCol) << name;
                EXPECT_EQ(PriceScreenKeys::Focus(), c.Key ? s->edtCode : s->edtNukiTanka) << name;
                if (c.By == ByEnter) {
                    EXPECT_EQ((c.Key ? s->edtCode : s->edtNukiTanka)->Text(), atEntry) << name << ": the value at entry";
                }
                EXPECT_EQ(s->List.at(1).NUKITAN, Currency(second)) << name;
                EXPECT_EQ(s->sgrMain->Cells(nukiCol, 2), QString::number(second)) << name;
                s->btnF10->Click();
            });
            EXPECT_EQ(s->Execute(true), c.By == ByF4 ? 115 : 121) << name;
            EXPECT_EQ(Col(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE")), 3) << name;
            EXPECT_EQ(Col(QStringLiteral("SELECT SUM(NUKI_PRC) FROM QB_GODSPRCE")), 2100 * PS) << name << ": nothing stored";
        }
    }
}

// A new row left other than by Enter is not stored, and shows nothing of
// the goods item or customer filled in on it or of the price typed: F1 back
// through its cells to the row above, Up from its price, or a click on the
// row above.
TEST_F(PriceScreens, ANewRowLeftWithoutEnterIsDrawnEmpty)
{
    enum Way { ByF1, ByUp, ByClick };
    const std::pair<const char*, Way> ways[] = {{"F1", ByF1}, {"Up", ByUp}, {"a click", ByClick}};
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const bool byGoods : {false, true}) {
        for (const auto& [way, by] : ways) {
            const std::string name = std::string(byGoods ? "by goods, " : "by customer, ") + way;
            std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(byGoods);
            QTimer::singleShot(0, [&] {
                ListTheFirstKey(s.get(), byGoods);
                ASSERT_EQ(s->List.size(), 1) << name;
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtCode) << name << ": the new row";
                PriceScreenKeys::Type(QLatin1String(byGoods ? "11" : "B-2"));
                PriceScreenKeys::Key(Qt::Key_Return);
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtNukiTanka) << name;
                ASSERT_FALSE(s->sgrMain->Cells(byGoods ? 2 : 1, 2).isEmpty()) << name << ": the row is filled in";
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("300"));
                switch (by) {
                case ByF1:
                    PriceScreenKeys::Key(Qt::Key_F1);
                    ASSERT_EQ(PriceScreenKeys::Focus(), s->edtCode) << name;
                    PriceScreenKeys::Key(Qt::Key_F1);
                    break;
                case ByUp:
                    PriceScreenKeys::Key(Qt::Key_Up);
                    break;
                case ByClick: {
                    ClickCell(s->sgrMain, 0, 1);
                    break;
                }
                }
                PriceScreenKeys::Process();
                EXPECT_EQ(s->FRow, 0) << name;
                EXPECT_EQ(s->List.size(), 1) << name << ": the new row is not kept";
                for (int col = 0; col < s->sgrMain->ColCount(); ++col)
                    EXPECT_TRUE(s->sgrMain->Cells(col, 2).isEmpty()) << name << ": new row cell " << col;
                s->btnF10->Click();
            });
            EXPECT_EQ(s->Execute(true), 121) << name;
            EXPECT_EQ(Col(QStringLiteral("SELECT COUNT(*) FROM QB_GODSPRCE")), 1) << name << ": nothing stored";
            EXPECT_TRUE(Boxes.empty() && PlainBoxes.isEmpty()) << name << ": nothing to tell";
        }
    }
}

// Coming back to a price screen from a window it opened puts the focus in
// the key field, the per-customer screen reading its rows again first, so
// that a price changed elsewhere shows. Input being typed keeps the cursor;
// where the handler that opened the window put the cursor itself (a list's
// choice taken as with Enter), it stays. The per-customer screen's refresh
// ends the same way.
TEST_F(PriceScreens, BackOnTheScreenTheFocusGoesToTheKeyUnlessTypedOrMoved)
{
    enum Where { NewRow, StoredRow, PriceTyped, KeyField };
    enum Way { CancelRowList, CancelKeyList, CancelRevisionDate, PriceListDialog, Refresh };
    struct Case {
        const char* Name;
        bool ByGoods;
        Where At;
        Way By;
        int Focus; // 0 the key field, 1 the new row's code, 2 the tax-excluded price
        bool ReadAgain;
    };
    const Case cases[] = {
        {"by customer, empty new row, goods list cancelled", false, NewRow, CancelRowList, 0, true},
        {"by goods, empty new row, customer list cancelled", true, NewRow, CancelRowList, 0, false},
        {"by customer, key field, customer list cancelled", false, KeyField, CancelKeyList, 0, true},
        {"by goods, key field, goods list cancelled", true, KeyField, CancelKeyList, 0, false},
        {"by customer, stored row, price list closed", false, StoredRow, PriceListDialog, 0, true},
        {"by goods, stored row, price list closed", true, StoredRow, PriceListDialog, 0, false},
        {"by customer, price typed, price list closed", false, PriceTyped, PriceListDialog, 2, false},
        {"by goods, price typed, price list closed", true, PriceTyped, PriceListDialog, 2, false},
        // Refused without a revision date, the mode's switch reads the rows
        // and puts the cursor into the grid after its window has closed.
        {"by customer, key field, revision date refused", false, KeyField, CancelRevisionDate, 1, true},
        {"by goods, key field, revision date refused", true, KeyField, CancelRevisionDate, 1, true},
        {"by customer, refresh on a stored row", false, StoredRow, Refresh, 0, true},
        {"by customer, refresh while a price is typed", false, PriceTyped, Refresh, 2, false},
    };
    AddSecondGoodsAndCustomer();
    Exec(QStringLiteral("INSERT INTO QB_GODSPRCE (CSTM_CD, GOODS_SEQ, NUKI_PRC, KOMI_PRC) VALUES (10, 1, :N, :K)"),
         {900 * PS, 972 * PS});
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K"), {900 * PS, 972 * PS});
        std::unique_ptr<TFMQBRCTokTanBase> s = PriceScreen(c.ByGoods);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET NEXT_PRC_REVISION_YMD = :Y"),
             {c.By == CancelRevisionDate ? 0 : 20191001});
        QObject pollScope;
        bool opened = false;
        // The window the step opens, closed.
        auto answer = [&](std::function<bool(QWidget*)> Is) {
            PollUntil(&pollScope, [&, Is] {
                auto* w = dynamic_cast<TForm*>(QApplication::activeModalWidget());
                if (!w || !Is(w))
                    return false;
                opened = true;
                EXPECT_TRUE(WaitForWindowActive(w)) << c.Name;
                w->Close();
                return true;
            });
        };
        QTimer::singleShot(0, [&] {
            ListTheFirstKey(s.get(), c.ByGoods);
            ASSERT_EQ(s->List.size(), 1) << c.Name;
            ASSERT_TRUE(s->OnNewRow()) << c.Name;
            if (c.At == StoredRow || c.At == PriceTyped)
                PriceScreenKeys::Key(Qt::Key_Up);
            if (c.At == PriceTyped) {
                PriceScreenKeys::Key(Qt::Key_Return);
                s->edtNukiTanka->SetText(QString());
                PriceScreenKeys::Type(QStringLiteral("950"));
            }
            if (c.At == KeyField) {
                QTest::mouseClick(s->edtKey, Qt::LeftButton, {}, QPoint(5, s->edtKey->height() / 2));
                PriceScreenKeys::Process();
                ASSERT_EQ(PriceScreenKeys::Focus(), s->edtKey) << c.Name;
            }
            // Another workstation changes the price meanwhile.
            Exec(QStringLiteral("UPDATE QB_GODSPRCE SET NUKI_PRC = :N, KOMI_PRC = :K"), {800 * PS, 864 * PS});
            auto customers = [](QWidget* w) { return dynamic_cast<TFMQBSLTOKU*>(w) != nullptr; };
            auto goods = [](QWidget* w) { return dynamic_cast<TFMQBSLGOODS*>(w) != nullptr; };
            switch (c.By) {
            case CancelRowList:
                answer(c.ByGoods ? customers : goods);
                PriceScreenKeys::Key(Qt::Key_F5);
                break;
            case CancelKeyList:
                answer(c.ByGoods ? goods : customers);
                PriceScreenKeys::Key(Qt::Key_F5);
                break;
            case CancelRevisionDate:
                answer([](QWidget* w) { return dynamic_cast<TFMQBWNPriceRevisionYMD*>(w) != nullptr; });
                PriceScreenKeys::Key(Qt::Key_F4, Qt::ControlModifier);
                break;
            case PriceListDialog:
                answer([](QWidget* w) { return dynamic_cast<TFMAPDaityoGodsPrc*>(w) != nullptr; });
                PriceScreenKeys::Key(Qt::Key_F7, Qt::ControlModifier);
                break;
            case Refresh:
                opened = true;
                s->mnuitmRefreshClick(nullptr);
                break;
            }
            // The window system gives the screen the activation back once the
            // handler that opened the window has returned.
            PriceScreenKeys::Process();
            ActivateShownWindow(s.get());
            EXPECT_TRUE(opened) << c.Name;
            QWidget* const focus[] = {s->edtKey, s->edtCode, s->edtNukiTanka};
            EXPECT_EQ(PriceScreenKeys::Focus(), focus[c.Focus]) << c.Name;
            EXPECT_EQ(s->FCol < 0, c.Focus == 0) << c.Name;
            if (c.At == PriceTyped) {
                EXPECT_EQ(s->edtNukiTanka->Text(), QStringLiteral("950")) << c.Name << ": the typed price stays";
            }
            const int shown = c.ReadAgain ? 800 : 900;
            ASSERT_GE(s->List.size(), 1) << c.Name;
            EXPECT_EQ(s->List.at(0).NUKITAN, Currency(shown)) << c.Name;
            EXPECT_EQ(s->sgrMain->Cells(c.ByGoods ? 5 : 4, 1), QString::number(shown)) << c.Name;
            s->btnF10->Click();
        });
        EXPECT_EQ(s->Execute(true), 121) << c.Name;
        EXPECT_EQ(Col(QStringLiteral("SELECT SUM(NUKI_PRC) FROM QB_GODSPRCE")), 800 * PS) << c.Name << ": nothing stored";
        FlushScreenEvents();
    }
}

} // namespace
