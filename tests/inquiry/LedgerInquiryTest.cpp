// The ledger inquiry: the supplier information window, the partner and
// month selection, the ledger screen with its kinds and toggles, the
// controller's flow from the menu and from a slip, the e-book ledger and
// the master register controller.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssIme.h"
#include "controls/ssInputDate.h"
#include "controls/ssLabel.h"
#include "controls/ssSplitter.h"
#include "controls/ssTabControl.h"
#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/PSQBSLGOODS.h"
#include "inquiry/PSQBAPTOKUHD.h"
#include "inquiry/PSQBSLPartner.h"
#include "inquiry/QBCFMOTOSLIP.h"
#include "inquiry/QBCFMOTOTUKIBETU.h"
#include "inquiry/QBCFSIIREINFO.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBAPSlipMei.h"
#include "inquiry/QBLedgerInquiryHooks.h"
#include "inquiry/QBMBAPSLIP.h"
#include "inquiry/QBMBCFMOTOSLIP.h"
#include "slips/QBMCSLIPDISP.h"
#include "inquiry/QBMBPSMOTO.h"
#include "inquiry/QBPSMOTOSTYLE.h"
#include "inquiry/QBMCDAITYO.h"
#include "inquiry/QBMCMOTO.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBWNGOODSGR.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "support/ComboEnterWalk.h"
#include "support/ModalRun.h"
#include "support/RadioEntryWalk.h"
#include "support/WidgetFixture.h"
#include "util/ssWareki.h"
#include "LedgerFixture.h"
#include "reports/GridClick.h"
#include "reports/SplitterDrag.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <algorithm>
#include <functional>
#include <tuple>
#include <cstdlib>

namespace {
struct ListKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// What the field keeps of Text typed into it, from empty.
QString TypedInto(TEdit* Field, const QString& Text)
{
    Field->SetText(QString());
    ListKeys::Type(Text, Field);
    return Field->Text();
}
} // namespace

class LedgerInquiry : public LedgerFixture {
protected:
    void SetUp() override
    {
        LedgerFixture::SetUp();
        if (HasFatalFailure())
            return;
        WriteSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind"), QStringLiteral("1"));
    }
    void TearDown() override
    {
        TFMQBCFMOTOSLIP::SetInfoFunc(nullptr);
        TFMQBCFMOTOSLIP::SetSlipOpenFunc(nullptr);
        TFMQBCFMOTOTUKIBETU::SetSearchFunc(nullptr);
        TFMQBMCDAITYO::ResetScreens();
        QBLedgerInquiryHooks() = TQBLedgerInquiryHooks();
        QCoreApplication::processEvents();
        LedgerFixture::TearDown();
    }
    void AddSupplier(int Cd, const QString& Name, int CloseDay = 20, int Sight = 1, int PayDay = 10)
    {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD, CLOSE_DAY, SIGHT, RCV_PAY_DAY, "
                            "PHONENO) VALUES (:C, :N, :W, :D, :S, :P, '03-1111-2222')"),
             {Cd, Name, Name.left(1), CloseDay, Sight, PayDay});
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Cd});
    }
    // The starting conditions the controller hands the customer ledger.
    TLK_APIPDT CustomerConditions(int ProcYM)
    {
        TLK_APIPDT c;
        DMQB_MASTER->InitializeLK_APIPDT(c);
        StrToFixed(c.Menu, 2, QStringLiteral("UR"));
        c.Knd_Cstm = 1;
        c.Is_Kakeuri = true;
        c.Is_Nyukin = true;
        c.Is_Genuri = true;
        StrToFixed(c.Order, 12, QStringLiteral("TRD_YMD"));
        c.Proc_YM = ProcYM;
        c.St_Trd_YMD = ProcYM * 100 + 1;
        c.Ed_Trd_YMD = YmdMonthEnd(ProcYM);
        return c;
    }
    static int YmdMonthEnd(int YM)
    {
        const int idx = DM_MOSINFO->YMToProcIdx(YM);
        return DM_MOSINFO->AsInteger(idx, QStringLiteral("ED_YMD"));
    }
    // A customer ledger screen of April 2024 for customer 101, shown.
    TFMQBCFMOTOSLIP* OpenLedger(const QString& Kind = QStringLiteral("1"), int Cstm = 101)
    {
        WriteSystemIni(QStringLiteral("TFMQBCFMOTOSLIP"), QStringLiteral("Kind"), Kind);
        auto* f = TFMWGPR_001::Create<TFMQBCFMOTOSLIP>(nullptr);
        f->SetMenuString(QStringLiteral("E1_1"));
        DM->SetMenuString(QStringLiteral("E1_1"));
        const TLK_APIPDT c = CustomerConditions(202404);
        f->Execute(QStringLiteral("URIAGE"), Cstm, 20190501, 20240630, c, c, DM.get());
        EXPECT_TRUE(WaitForWindowActive(f));
        return f;
    }
    QStringList Column(TFMQBCFMOTOSLIP* F, int Col)
    {
        QStringList l;
        for (int r = 1; r < F->grdMoto->RowCount(); ++r)
            l << F->grdMoto->Cells(Col, r);
        return l;
    }
};

// ---- the supplier information window ----

// Day 99 reads "末", sight 1 "翌月"; payables and bills over the ceiling
// show 99,999,999,999 as purchase debts; only dues up to the last open
// month count as overdue, settled ones are taken off.
TEST_F(LedgerInquiry, SupplierInformationShowsTermsDebtsAndOverduePayments)
{
    AddSupplier(501, QStringLiteral("甲製作所"), 99, 1, 99);
    Exec(QStringLiteral("UPDATE QB_SIREMSTR SET TODAY_ZAN = 60000000000, TODAY_DRF_ZAN = 50000000000 WHERE CSTM_CD = 501"));
    const int edge = DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD"));
    auto due = [&](int Kaishu, int Ymd, qint64 Gak) {
        Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                            "VALUES (0, 501, :K, :Y, :M, :G)"),
             {Kaishu, Ymd, Ymd / 100, double(Gak)});
    };
    due(0, 20240510, 300000);
    due(0, edge, 200000);
    due(1, 20240510, 300000);
    due(0, 20240710, 900000); // after the last open month: not overdue yet
    Exec(QStringLiteral("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YMD, PROC_YM, TRD_GAK) "
                        "VALUES (1, 501, 0, 20240510, 202405, 777)"));

    TFMQBCFSIIREINFO f(nullptr);
    f.FCode = 501;
    f.FillInfo();
    EXPECT_EQ(f.lblCode->Caption(), QStringLiteral("000501"));
    EXPECT_EQ(f.lblName->Caption(), QStringLiteral("甲製作所"));
    EXPECT_EQ(f.lblCloseDay->Caption(), QStringLiteral("末"));
    EXPECT_EQ(f.lblPayDay->Caption(), QStringLiteral("末"));
    EXPECT_EQ(f.lblSight->Caption(), QStringLiteral("翌月"));
    // The three terms stand in the group box "約定".
    ASSERT_NE(f.grpTerms, nullptr);
    EXPECT_EQ(f.grpTerms->title(), QStringLiteral("約定"));
    for (QWidget* w : {static_cast<QWidget*>(f.lblCloseDay), static_cast<QWidget*>(f.lblSight),
                       static_cast<QWidget*>(f.lblPayDay)})
        EXPECT_EQ(w->parentWidget(), f.grpTerms);
    EXPECT_EQ(f.lblZan->Caption(), QStringLiteral("60,000,000,000"));
    EXPECT_EQ(f.lblDrfZan->Caption(), QStringLiteral("50,000,000,000"));
    EXPECT_EQ(f.lblSaimu->Caption(), QStringLiteral("99,999,999,999"));
    EXPECT_EQ(f.lblTairyu->Caption(), QStringLiteral("200,000"));

    // A code without a master row: empty texts, zero amounts.
    f.FCode = 999;
    f.FillInfo();
    EXPECT_EQ(f.lblName->Caption(), QString());
    EXPECT_EQ(f.lblZan->Caption(), QStringLiteral("0"));
}

TEST_F(LedgerInquiry, SupplierInformationOfTheEBookViewerHidesTheAmounts)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    TLK_EXEINFO.EBookEdition = 1;
    TFMQBCFSIIREINFO f(nullptr);
    f.FCode = 501;
    f.HideAmounts();
    TLK_EXEINFO.EBookEdition = 0;
    EXPECT_TRUE(f.lblZan->isHidden());
    EXPECT_TRUE(f.lblTairyu->isHidden());
    EXPECT_FALSE(f.lblName->isHidden());
}

// ---- the partner and month selection ----

// The months are matched to the totals rows by their month: a month
// without a row shows 0 and the months around it keep their own amounts.
TEST_F(LedgerInquiry, MonthListMatchesTotalsByMonthAndShowsZeroForAMissingMonth)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    auto amnt = [&](int Ym, qint64 Sales, qint64 Rcv, qint64 Zan) {
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, UR_URK_SOU_GAK, UR_URK_SOU_SOTO_GAK, "
                            "RCV_CAS_GAK, URNM_URK_GAK, URK_TOU_ZAN) VALUES (101, :Y, :S, 100, :R, 50, :Z)"),
             {Ym, double(Sales), double(Rcv), double(Zan)});
    };
    amnt(202403, 9000, 0, 9999); // before the first month listed
    amnt(202404, 1000, 0, 1150);
    // 202405 missing
    amnt(202406, 3000, 500, 3750);

    auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    f->SetMenuString(QStringLiteral("E1_1"));
    TLK_APIPDT c = CustomerConditions(202404);
    c.Proc_YM = -1;
    c.Ed_Trd_YMD = -1;
    f->Execute(-1, c);
    ASSERT_TRUE(WaitForWindowActive(f));
    ASSERT_EQ(f->iStYM, 202404) << "the first viewable month of the company";
    ASSERT_EQ(f->FMonths.size(), 3);
    EXPECT_EQ(f->grdMoto->RowCount(), 4);
    EXPECT_EQ(f->grdMoto->Cells(1, 1), QStringLiteral("1,100"));
    EXPECT_EQ(f->grdMoto->Cells(3, 1), QStringLiteral("1,150"));
    EXPECT_EQ(f->grdMoto->Cells(1, 2), QStringLiteral("0"));
    EXPECT_EQ(f->grdMoto->Cells(3, 2), QStringLiteral("0"));
    EXPECT_EQ(f->grdMoto->Cells(1, 3), QStringLiteral("3,100"));
    EXPECT_EQ(f->grdMoto->Cells(2, 3), QStringLiteral("550"));
    EXPECT_EQ(f->grdMoto->Cells(3, 3), QStringLiteral("3,750"));
    EXPECT_EQ(f->grdMoto->Row(), 1) << "the working month (the fixture's April) is selected";
    EXPECT_EQ(f->lstProcYM.first(), 202406);

    // Choosing a month closes with the partner, the month and its days.
    f->ChooseMonth(2);
    int code = 0;
    TLK_APIPDT back;
    EXPECT_EQ(f->Return(code, back), 13);
    EXPECT_EQ(code, 101);
    EXPECT_EQ(back.Proc_YM, 202405);
    EXPECT_EQ(back.St_Trd_YMD, 20240501);
    EXPECT_EQ(back.Ed_Trd_YMD, 20240531);
    EXPECT_EQ(back.Cstm_CD, -1);
    EXPECT_EQ(back.Bil_Cstm_CD, -1);
    QCoreApplication::processEvents();
    delete guard.data();
}

// Opened from the menu, the customer ledger's month list starts on the
// processing month of the working date; a working date outside the listed
// months (or none) starts on the newest month, and so does the supplier
// ledger's whatever the working date.
TEST_F(LedgerInquiry, MonthListOpensOnTheWorkingMonth)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    for (int ym : {202404, 202405, 202406})
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, UR_URK_SOU_GAK, URK_TOU_ZAN) VALUES (101, :Y, 100, 100)"),
             {ym});
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, START_YM) VALUES (201, '乙工業', 202404)"));
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (-1, 201)"));
    const int keptDate = TLK_EXEINFO.WorkYmd;
    struct Case {
        const char* Menu;
        int WorkYmd;
        int Row;
    };
    const Case cases[] = {{"E1_1", 20240510, 2}, {"E1_1", 20240415, 1}, {"E1_1", 20240620, 3},
                          {"E1_1", 20190101, 3}, {"E1_1", 0, 3},        {"E2_1", 20240510, 3},
                          {"E2_1", 20240415, 3}};
    for (const Case& c : cases) {
        TLK_EXEINFO.WorkYmd = c.WorkYmd;
        auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
        QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
        f->SetMenuString(QString::fromLatin1(c.Menu));
        TLK_APIPDT cond = CustomerConditions(202404);
        if (QLatin1String(c.Menu) == QLatin1String("E2_1")) {
            StrToFixed(cond.Menu, 2, QStringLiteral("SI"));
            cond.Knd_Cstm = 2;
        }
        cond.Proc_YM = -1;
        cond.Ed_Trd_YMD = -1;
        f->Execute(-1, cond);
        ASSERT_TRUE(WaitForWindowActive(f));
        ASSERT_EQ(f->FMonths.size(), 3);
        EXPECT_EQ(f->grdMoto->Row(), c.Row) << c.Menu << ", working date " << c.WorkYmd;
        f->Close();
        QCoreApplication::processEvents();
        delete guard.data();
    }
    TLK_EXEINFO.WorkYmd = keptDate;
}

// The sundry partner 999999 is never listed; "他" holds the initials from
// 'ﾝ' on; a typed "%" in the searched name is a character, not a wildcard.
TEST_F(LedgerInquiry, PartnerListTabsAndSearch)
{
    AddCustomer(101, QStringLiteral("ｱ商事"));
    AddCustomer(102, QStringLiteral("ﾝ商店"));
    AddCustomer(103, QStringLiteral("ﾜ工業"));
    AddCustomer(999999, QStringLiteral("諸口"));
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET CSTM_NM = '100%商事' WHERE CSTM_CD = 103"));

    TFMQBCFMOTOTUKIBETU f(nullptr);
    f.SetMenuString(QStringLiteral("E1_1"));
    StrToFixed(f.LK_APIPDT.Menu, 2, QStringLiteral("UR"));
    auto codes = [&f] {
        f.LoadPartners();
        QList<int> l;
        for (const TMotoPartnerRow& r : f.FPartners)
            l << r.CSTM_CD;
        return l;
    };
    f.AP_Tab = QBSLList::kTabAll;
    EXPECT_EQ(codes(), (QList<int>{101, 102, 103}));
    f.AP_Tab = 10; // ワ
    EXPECT_EQ(codes(), (QList<int>{103}));
    f.AP_Tab = QBSLList::kTabOther;
    EXPECT_EQ(codes(), (QList<int>{102}));
    f.AP_Tab = QBSLList::kTabSearch;
    f.FCond = TSearch_Rec();
    f.FCond.AP_Name = QStringLiteral("0%");
    EXPECT_EQ(codes(), (QList<int>{103}));
    f.FCond.AP_Name = QStringLiteral("%");
    EXPECT_EQ(codes(), (QList<int>{103})) << "only the name holding a percent sign";
    f.FCond = TSearch_Rec();
    f.FCond.AP_Code = 102;
    EXPECT_EQ(codes(), (QList<int>{102, 103}));
    // The search is remembered as tab "検" with its values.
    const TSearch_Rec kept = f.LK_APRecord();
    EXPECT_EQ(kept.AP_TAB, 14);
    EXPECT_EQ(kept.AP_Code, 102);
}

// ---- the ledger screen ----

// F5 and F7 swap their columns in every row, rows without a row type
// included (a transfer fee that is not the slip's last line), so that such
// a row shows its trade and quantity under those headings too; the date
// inputs take the input-panel colour.
TEST_F(LedgerInquiry, F5AndF7SwapEveryRow)
{
    Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_DC) VALUES (9005, 421, '振込手数料', 1)"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    AddSlip(QStringLiteral("N1"), 101, 4, 20240420, {{9005, 421, 440}, {kSeqNyu, 401, 5000}});
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->ipdStDen->Color(), GetInputPanelColor());
    EXPECT_EQ(f->ipdEdDen->Color(), GetInputPanelColor());
    const int n = f->RowCount();
    auto snapshot = [&] {
        QList<QStringList> rows;
        for (int r = 1; r <= n; ++r) {
            QStringList c;
            for (int col = 0; col <= 17; ++col)
                c << f->Cell(col, r);
            rows << c;
        }
        return rows;
    };
    const QList<QStringList> before = snapshot();
    int untyped = 0;
    for (const QStringList& r : before)
        if (r[15].isEmpty() && !r[16].isEmpty())
            ++untyped;
    ASSERT_GE(untyped, 1) << "the fee line carries no row type";
    f->grdMoto->SetFocus();
    ListKeys::Key(Qt::Key_F5);
    const QList<QStringList> traded = snapshot();
    ListKeys::Key(Qt::Key_F7);
    const QList<QStringList> both = snapshot();
    for (int r = 0; r < n; ++r) {
        SCOPED_TRACE(r + 1);
        EXPECT_EQ(traded[r][2], before[r][12]);
        EXPECT_EQ(traded[r][12], before[r][2]);
        EXPECT_EQ(both[r][4], before[r][13]);
        EXPECT_EQ(both[r][5], before[r][14]);
        EXPECT_EQ(both[r][13], before[r][4]);
        EXPECT_EQ(both[r][14], before[r][5]);
    }
    delete f.data();
}

// Kind 1 of a month without slips: the two carry-forward rows with their
// balances and the no-slip guide; opening a slip on them does nothing.
TEST_F(LedgerInquiry, EmptyMonthShowsBothCarryRowsWithBalances)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 12345);
    AddAmnt(101, 202404, 12345);
    bool opened = false;
    TFMQBCFMOTOSLIP::SetSlipOpenFunc([&](TFMQBCFMOTOSLIP*, const QString&, int, int) { opened = true; });
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger());
    ASSERT_TRUE(f);
    ASSERT_EQ(f->RowCount(), 2);
    EXPECT_EQ(f->grdMoto->Cells(3, 1), QStringLiteral("　〔前 月 繰 越 残 高〕"));
    EXPECT_EQ(f->grdMoto->Cells(3, 2), QStringLiteral("　〔次 月 繰 越 残 高〕"));
    EXPECT_EQ(f->grdMoto->Cells(0, 1), QStringLiteral(" 4. 1"));
    EXPECT_EQ(f->grdMoto->Cells(0, 2), QStringLiteral(" 4.30"));
    EXPECT_EQ(f->grdMoto->Cells(7, 1), QStringLiteral("12,345"));
    EXPECT_EQ(f->grdMoto->Cells(7, 2), QStringLiteral("12,345"));
    EXPECT_FALSE(f->bData);
    EXPECT_EQ(f->GuideMessage(), LoadStr(1106).replace(QStringLiteral("%S"), QStringLiteral("伝票")));
    for (int r : {1, 2}) {
        f->SetCurrentRow(r);
        f->OpenSlip();
    }
    EXPECT_FALSE(opened);
    delete f.data();
}

// Kind 3 rows: a cash slip's total stands on its own row, a receipt's on
// its last line, a credit slip's on its own row; F6 three times brings the
// goods texts back and never touches rows without a type.
TEST_F(LedgerInquiry, DetailListRowsTotalsAndTheRemarkCycle)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    AddSlip(QStringLiteral("G1"), 101, 1, 20240411, {{kSeqGen, 1, 2200, 200}, {kSeqGen, 1, 1100, 100}});
    AddSlip(QStringLiteral("N1"), 101, 4, 20240420, {{kSeqNyu, 401, 5000}});
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET MEISAI_OTLN = '行の摘要' WHERE DENPYO_ID = 'G1'"));
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QStringLiteral("3")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->grdMoto->ColCount(), 8);
    // K1: line + total row; G1: two lines + total row; N1: one line carrying its total.
    ASSERT_EQ(f->RowCount(), 6);
    EXPECT_EQ(f->Cell(6, 1), QString());
    EXPECT_NE(f->Cell(6, 2), QString());
    EXPECT_EQ(f->Cell(6, 4), QString());
    EXPECT_EQ(f->Cell(6, 5), QStringLiteral("3,300"));
    EXPECT_EQ(f->Cell(6, 6), QStringLiteral("5,000")) << "the receipt's total stands on its last line";
    EXPECT_EQ(f->Cell(2, 6), QStringLiteral("現金入金"));
    const QStringList goods = Column(f, 3);
    EXPECT_TRUE(goods[2].startsWith(QStringLiteral("商品"))) << goods.join(QLatin1Char('|')).toStdString();
    // F6 names the view its next press shows.
    EXPECT_EQ(f->btnF6->Caption().trimmed(), QStringLiteral("行摘要"));
    f->CycleRemarkColumn();
    EXPECT_EQ(f->grdMoto->Cells(3, 0), QStringLiteral("行摘要"));
    EXPECT_EQ(f->grdMoto->Cells(3, 3), QStringLiteral("行の摘要"));
    EXPECT_EQ(f->grdMoto->Cells(3, 5), QString()) << "slip rows empty in the line-remark view";
    EXPECT_EQ(f->btnF6->Caption().trimmed(), QStringLiteral("R-No."));
    f->CycleRemarkColumn();
    EXPECT_EQ(f->grdMoto->Cells(3, 0), QStringLiteral("Ｒ－Ｎｏ．"));
    EXPECT_EQ(f->grdMoto->Cells(3, 3), QString());
    EXPECT_EQ(f->btnF6->Caption().trimmed(), QStringLiteral("商品摘要"));
    f->CycleRemarkColumn();
    EXPECT_EQ(f->grdMoto->Cells(3, 0), QStringLiteral("商品名　規格／摘要"));
    EXPECT_EQ(Column(f, 3), goods);
    EXPECT_EQ(f->btnF6->Caption().trimmed(), QStringLiteral("行摘要"));
    delete f.data();
}

// The ledger grid draws its own rules: a line under each slip-total row
// (kinds 1 and 3) and under the first, the last and the second-last row
// (kinds 1 and 2); the carry-forward captions stay left-aligned when the
// receipt-number view aligns their column to the right.
TEST_F(LedgerInquiry, LedgerGridRulesItsSlipsAndKeepsCarryCaptionsLeft)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}, {kSeqKake, 101, 2200, 200}});
    AddSlip(QStringLiteral("K2"), 101, 2, 20240412, {{kSeqKake, 101, 3300, 300}});
    AddSlip(QStringLiteral("K3"), 101, 2, 20240415, {{kSeqKake, 101, 4400, 400}});
    const QColor rule(9, 89, 48);
    for (const char* kind : {"1", "3"}) {
        SCOPED_TRACE(kind);
        QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QString::fromLatin1(kind)));
        ASSERT_TRUE(f);
        FlushScreenEvents();
        TssStringGrid* g = f->grdMoto;
        const int last = g->RowCount() - 1;
        ASSERT_GE(last, 4);
        const QImage img = g->grab().toImage();
        // (cell rectangles count from the grid's client area)
        const QPoint o = g->ClientOrigin();
        int plain = 0;
        for (int row = 1; row <= last; ++row) {
            const TRect r = g->CellRect(2, row);
            const bool carry = kind[0] == '1' && (row == 1 || row == last || row == last - 1);
            const bool want = carry || !g->Cells(6, row).isEmpty();
            plain += want ? 0 : 1;
            EXPECT_EQ(img.pixelColor((r.Left + r.Right) / 2 + o.x(), r.Bottom - 1 + o.y()) == rule, want)
                << "row " << row;
        }
        EXPECT_GT(plain, 0) << "the lines of a slip are not ruled";
        if (kind[0] == '1') {
            // The receipt-number view: column 3 right-aligned.
            f->CycleRemarkColumn();
            f->CycleRemarkColumn();
            ASSERT_EQ(g->Cells(3, 0), QStringLiteral("Ｒ－Ｎｏ．"));
            g->SetRow(2);
            FlushScreenEvents();
            const QImage view = g->grab().toImage();
            for (int row : {1, last}) {
                const TRect r = g->CellRect(3, row);
                const QColor back = view.pixelColor(r.Right - 2 + o.x(), r.Top + 1 + o.y());
                int first = -1;
                for (int x = r.Left; x < r.Right && first < 0; ++x)
                    for (int y = r.Top + 1; y < r.Bottom - 2 && first < 0; ++y)
                        if (view.pixelColor(x + o.x(), y + o.y()) != back)
                            first = x;
                ASSERT_GE(first, 0) << "row " << row << " shows its caption";
                EXPECT_LT(first - r.Left, 24) << "row " << row << " caption starts at the left";
            }
        }
        delete f.data();
    }
}

// Kind 1 toggles: F5 swaps account and trade kind, F7 amounts and
// quantities, both back on the second press; the carry rows keep theirs.
TEST_F(LedgerInquiry, LedgerTogglesSwapHiddenColumnsBothWays)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger());
    ASSERT_TRUE(f);
    ASSERT_GE(f->RowCount(), 3);
    const QStringList col2 = Column(f, 2), col4 = Column(f, 4), col3 = Column(f, 3);
    f->ToggleTradeColumn();
    EXPECT_EQ(f->grdMoto->Cells(2, 0), QStringLiteral("取引区分"));
    EXPECT_EQ(f->grdMoto->Cells(2, 2), QStringLiteral("掛売上"));
    f->ToggleAmountColumns();
    EXPECT_EQ(f->grdMoto->Cells(4, 0), QStringLiteral("数量"));
    EXPECT_EQ(f->grdMoto->Cells(3, 1), col3[0]);
    f->ToggleTradeColumn();
    f->ToggleAmountColumns();
    EXPECT_EQ(Column(f, 2), col2);
    EXPECT_EQ(Column(f, 4), col4);
    delete f.data();
}

// F5, F6 and F7 redraw the grid with the focus left on it: the keys that
// follow still move its cursor and F2/F3 keep their captions, on every
// press of each toggle.
TEST_F(LedgerInquiry, TogglesKeepTheFocusOnTheGrid)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}, {kSeqKake, 101, 2200, 200}});
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger());
    ASSERT_TRUE(f);
    ListKeys::Process();
    ASSERT_EQ(ListKeys::Focus(), f->grdMoto);
    const QString f2 = f->btnF2->Caption();
    ASSERT_FALSE(f2.isEmpty());
    for (int press = 1; press <= 3; ++press)
        for (int key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7}) {
            SCOPED_TRACE(testing::Message() << "key F" << key - Qt::Key_F1 + 1 << ", press " << press);
            f->SetCurrentRow(f->RowCount());
            ListKeys::Key(key);
            EXPECT_EQ(ListKeys::Focus(), f->grdMoto);
            EXPECT_EQ(f->btnF2->Caption(), f2);
            ListKeys::Key(Qt::Key_Up);
            EXPECT_EQ(f->CurrentRow(), f->RowCount() - 1);
        }
    delete f.data();
}

// Kind 3 period check: an end before the start is error 137, an end with an
// empty start 138, an end after the latest date 139; nothing is rebuilt.
TEST_F(LedgerInquiry, PeriodCheckOfTheTransactionList)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    QList<int> errors;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QStringLiteral("3")));
    ASSERT_TRUE(f);
    struct Case {
        int St, Ed, Error;
    };
    for (const Case& c : {Case{20240420, 20240410, 137}, Case{-1, 20240410, 138}, Case{20240401, 20240710, 139}}) {
        f->ipdStDen->Clear();
        f->ipdEdDen->Clear();
        if (c.St > 0)
            f->ipdStDen->Date()->SetSeirekiINT(c.St);
        f->ipdEdDen->Date()->SetSeirekiINT(c.Ed);
        errors.clear();
        EXPECT_FALSE(f->CheckPeriod());
        EXPECT_EQ(errors, QList<int>{c.Error});
    }
    f->ipdStDen->Date()->SetSeirekiINT(20240401);
    f->ipdEdDen->Date()->SetSeirekiINT(20240430);
    EXPECT_TRUE(f->CheckPeriod());
    EXPECT_EQ(f->LK_APIPDT.St_Trd_YMD, 20240401);
    delete f.data();
}

// In the transaction list's period, Enter walks the date parts from the
// start date to the end date and then to the grid; F1 goes back a part, and
// from the end date's first part to the start date.
TEST_F(LedgerInquiry, EnterAndF1WalkThePeriodsDateParts)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QStringLiteral("3")));
    ASSERT_TRUE(f);
    f->ipdStDen->SetFocus();
    ListKeys::Process();
    ASSERT_EQ(f->ipdStDen->Where(), ifNengo);
    const TInFocus parts[] = {ifNengo, ifYY, ifMM, ifDD};
    for (int i = 1; i < 4; ++i) {
        ListKeys::Key(Qt::Key_Return);
        EXPECT_EQ(f->ipdStDen->Where(), parts[i]) << "Enter " << i;
    }
    ListKeys::Key(Qt::Key_Return);
    EXPECT_EQ(f->ipdEdDen->Where(), ifNengo) << "from the start date's day to the end date";
    ListKeys::Key(Qt::Key_Return);
    EXPECT_EQ(f->ipdEdDen->Where(), ifYY);
    ListKeys::Key(Qt::Key_F1);
    EXPECT_EQ(f->ipdEdDen->Where(), ifNengo) << "F1 goes back a part";
    ListKeys::Key(Qt::Key_F1);
    EXPECT_EQ(f->ipdStDen->Where(), ifNengo) << "F1 on the end date's first part goes to the start date";
    f->ipdEdDen->SetFocus();
    ListKeys::Process();
    for (int i = 0; i < 4; ++i)
        ListKeys::Key(Qt::Key_Return);
    EXPECT_EQ(ListKeys::Focus(), static_cast<QWidget*>(f->grdMoto)) << "from the end date's day to the grid";
    delete f.data();
}

// Slip navigation over the rows of kind 1: next skips the rows of the
// current slip, and at the last slip there is none.
TEST_F(LedgerInquiry, SlipNavigationStepsOverTheRowsOfASlip)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 1000}, {kSeqKake, 101, 2000}});
    AddSlip(QStringLiteral("K2"), 101, 2, 20240412, {{kSeqKake, 101, 3000}});
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger());
    ASSERT_TRUE(f);
    f->SetCurrentRow(2);
    QString id;
    int kind = 0;
    bool eof = false;
    f->NextSlip(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("K2"));
    EXPECT_EQ(kind, 2);
    f->NextSlip(id, kind, eof);
    EXPECT_TRUE(eof) << "the closing carry row is no slip";
    f->PrevSlip(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(id, QStringLiteral("K1"));
    delete f.data();
}

// After a slip was stored from the slip display, the one-row-per-slip
// kinds reload and put the cursor on the list's last slip.
TEST_F(LedgerInquiry, AStoredSlipBringsTheCursorToTheListsLastSlip)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 0);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 1000}});
    AddSlip(QStringLiteral("K2"), 101, 2, 20240412, {{kSeqKake, 101, 3000}});
    AddSlip(QStringLiteral("K3"), 101, 2, 20240414, {{kSeqKake, 101, 2000}});
    for (const char* kind : {"2", "4"}) {
        QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QLatin1String(kind)));
        ASSERT_TRUE(f);
        int last = -1;
        for (int r = 1; r <= f->RowCount(); ++r)
            for (int c = 0; c <= 17; ++c)
                if (f->Cell(c, r) == QStringLiteral("K3"))
                    last = r;
        ASSERT_GT(last, 1) << kind;
        f->SetCurrentRow(1);
        f->FSlipDisp->FIsRN = true;
        f->SlipDisplayEnded();
        EXPECT_EQ(f->CurrentRow(), last) << kind;
        delete f.data();
    }
}

// The condition search needs the slip condition dialog; without it the
// user is told and the grid stays.
TEST_F(LedgerInquiry, ConditionSearchTakesTheDialogsPartnerAndPeriod)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    AddSlip(QStringLiteral("B1"), 102, 2, 20240415, {{kSeqKake, 101, 4000}});
    QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QStringLiteral("3")));
    ASSERT_TRUE(f);
    QBLedgerInquiryHooks().SlipCondition = [](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT&) {
        LK.Cstm_CD = 102;
        LK.St_Trd_YMD = 20240401;
        LK.Ed_Trd_YMD = 20240430;
        return Word(13);
    };
    f->ConditionSearch();
    EXPECT_EQ(f->iCstmCD, 102);
    EXPECT_EQ(f->Cell(1, 1), QStringLiteral("000001"));
    delete f.data();
}

// A partner the settings hide is refused with a box, but the conditions the
// user set in the dialog stay: the next opening of the dialog, and the
// record handed back at closing, carry them with the ledger's own partner.
// The list on screen is not rebuilt.
TEST_F(LedgerInquiry, ConditionSearchOnAHiddenPartnerKeepsTheChosenConditions)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0 WHERE CSTM_CD = 102"));
    AddSlip(QStringLiteral("A1"), 101, 2, 20240410, {{kSeqKake, 101, 1000}});
    const struct {
        const char* Kind;
        const char* What;
        std::function<void(TLK_APIPDT&)> Set;
        std::function<bool(const TLK_APIPDT&)> Kept;
    } cases[] = {
        {"3", "slip kind", [](TLK_APIPDT& c) { c.Is_Kakeuri = false; },
         [](const TLK_APIPDT& c) { return !c.Is_Kakeuri && c.Is_Nyukin; }},
        {"4", "remark", [](TLK_APIPDT& c) { StrToFixed(c.Otln, 52, QStringLiteral("見本")); },
         [](const TLK_APIPDT& c) { return FixedToStr(c.Otln) == QStringLiteral("見本"); }},
        {"3", "goods name", [](TLK_APIPDT& c) { StrToFixed(c.Goods_Nm, 32, QStringLiteral("商品")); },
         [](const TLK_APIPDT& c) { return FixedToStr(c.Goods_Nm) == QStringLiteral("商品"); }},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.What);
        QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QLatin1String(tc.Kind)));
        ASSERT_TRUE(f);
        ASSERT_TRUE(tc.Kept && !tc.Kept(f->LK_APIPDT)) << "the case changes something";
        const QStringList before = Column(f, 1);
        QStringList boxes;
        auto oldBox = SetMessageDialogHook([&](const TQBMessageRequest& r) {
            boxes << r.Text;
            return TssMDialogModalResult(1);
        });
        QBLedgerInquiryHooks().SlipCondition = [&](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT&) {
            LK.Cstm_CD = 102;
            tc.Set(LK);
            return Word(13);
        };
        f->ConditionSearch();
        EXPECT_EQ(boxes, QStringList{QStringLiteral("表示しない設定のため表示できません。")});
        EXPECT_EQ(f->iCstmCD, 101);
        EXPECT_EQ(Column(f, 1), before) << "the list stays";
        EXPECT_EQ(QApplication::focusWidget(), f->grdMoto);
        TLK_APIPDT seen;
        QBLedgerInquiryHooks().SlipCondition = [&](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT&) {
            seen = LK;
            return Word(0);
        };
        f->ConditionSearch();
        EXPECT_TRUE(tc.Kept(seen)) << "the next dialog shows what was chosen";
        EXPECT_EQ(seen.Cstm_CD, 101);
        EXPECT_EQ(seen.Bil_Cstm_CD, -1);
        int code = 0;
        TLK_APIPDT back;
        f->Return(code, back);
        EXPECT_EQ(code, 101);
        EXPECT_TRUE(tc.Kept(back)) << "handed back at closing";
        EXPECT_EQ(back.Cstm_CD, 101);
        SetMessageDialogHook(oldBox);
        QBLedgerInquiryHooks().SlipCondition = nullptr;
        delete f.data();
    }
}

// ---- the controller ----

// From the menu: the selection, the ledger of the chosen month, and after
// F4 the selection again on the same partner, month, tab and search.
TEST_F(LedgerInquiry, MenuFlowReturnsToTheSelectionAfterF4)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    auto* c = TFMWGPR_001::Create<TFMQBMCMOTO>(nullptr);
    QPointer<TFMQBMCMOTO> guard(c);
    c->SetMenuString(QStringLiteral("E1_1"));
    c->Execute(QStringLiteral("URIAGE"));
    QPointer<TFMQBCFMOTOTUKIBETU> sel(c->FMQBCFMOTOTUKIBETU);
    ASSERT_TRUE(sel);
    ASSERT_TRUE(WaitForWindowActive(sel));
    sel->FCond.AP_Code = 102;
    sel->ChangeTab(QBSLList::kTabSearch);
    ASSERT_EQ(sel->FPartners.size(), 1);
    sel->ChooseMonth(sel->FMonths.size() - 1); // May 2024
    QCoreApplication::processEvents();
    QPointer<TFMQBCFMOTOSLIP> led(c->FMQBCFMOTOSLIP);
    ASSERT_TRUE(led);
    ASSERT_TRUE(WaitForWindowActive(led));
    EXPECT_EQ(led->iCstmCD, 102);
    EXPECT_EQ(led->LK_APIPDT.Proc_YM, 202405);
    led->btnF4->Click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    ASSERT_TRUE(guard);
    QPointer<TFMQBCFMOTOTUKIBETU> again(c->FMQBCFMOTOTUKIBETU);
    ASSERT_TRUE(again);
    ASSERT_NE(again.data(), sel.data());
    ASSERT_TRUE(WaitForWindowActive(again));
    EXPECT_EQ(again->AP_Tab, QBSLList::kTabSearch);
    EXPECT_EQ(again->FCond.AP_Code, 102);
    EXPECT_EQ(again->iCstmCD, 102);
    EXPECT_EQ(again->grdMoto->Row(), again->FMonths.size() - 1) << "the month last shown";
    again->btnF10->Click();
    for (int i = 0; i < 5 && guard; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(guard) << "F10 ends the flow";
}

// From a slip: the ledger of the slip's month directly; F4 ends the flow.
TEST_F(LedgerInquiry, SlipFlowOpensTheMonthAndF4EndsIt)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    auto* c = TFMWGPR_001::Create<TFMQBMCMOTO>(nullptr);
    QPointer<TFMQBMCMOTO> guard(c);
    c->SetMenuString(QStringLiteral("E1_1"));
    c->Execute_Slip(QStringLiteral("URIAGE"), 101, 555, 202405);
    QPointer<TFMQBCFMOTOSLIP> led(c->FMQBCFMOTOSLIP);
    ASSERT_TRUE(led);
    ASSERT_TRUE(WaitForWindowActive(led));
    EXPECT_EQ(c->FMQBCFMOTOTUKIBETU, nullptr);
    EXPECT_EQ(led->iCstmCD, 101);
    EXPECT_EQ(led->cmbDen->ItemIndex(), led->lstProcYM.indexOf(202405));
    EXPECT_TRUE(led->LK_APIPDT.Is_Genuri == false) << "kind 1 takes credit trades only";
    led->btnF4->Click();
    for (int i = 0; i < 5 && guard; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(guard);
}

// ---- the e-book ledger ----

// A goods-name filter is no plain ledger: the list kind without balances.
TEST_F(LedgerInquiry, EBookConditionSearchWithAGoodsNameListsWithoutBalances)
{
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Genuri = false;
    EXPECT_TRUE(TFMQBMBCFMOTOSLIP::IsPlainLedger(c));
    TLK_APIPDT g = c;
    StrToFixed(g.Goods_Nm, 32, QStringLiteral("商品"));
    EXPECT_FALSE(TFMQBMBCFMOTOSLIP::IsPlainLedger(g));
    TLK_APIPDT a = c;
    a.St_Trd_Gak = Currency(100);
    EXPECT_FALSE(TFMQBMBCFMOTOSLIP::IsPlainLedger(a));

    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    auto* f = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(nullptr);
    QPointer<TFMQBMBCFMOTOSLIP> guard(f);
    f->SetMenuString(QStringLiteral("G1_1"));
    DM->SetMenuString(QStringLiteral("G1_1"));
    // The controller's opening condition names the billing customer.
    TLK_APIPDT in = c;
    in.Bil_Cstm_CD = 101;
    f->Execute(QStringLiteral("URIAGERIREKI"), 101, 20190501, 20240630, c, in, DM.get());
    ASSERT_TRUE(WaitForWindowActive(f));
    EXPECT_EQ(f->stKind, QStringLiteral("1"));
    EXPECT_EQ(f->grdMoto->ColCount(), 9);
    EXPECT_EQ(f->grdMoto->Cells(3, 1), QStringLiteral("　〔前 月 繰 越 残 高〕"));
    // The period list holds fiscal-year items (ProcYM -1) before each April.
    int years = 0;
    for (const TPROCYM_Rec& p : f->FPeriods)
        years += p.ProcYM == -1 ? 1 : 0;
    EXPECT_GE(years, 5);
    QBLedgerInquiryHooks().EBookSlipCondition = [](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT&) {
        StrToFixed(LK.Goods_Nm, 32, QStringLiteral("商品"));
        LK.St_Trd_YMD = 20240401;
        LK.Ed_Trd_YMD = 20240430;
        return Word(13);
    };
    f->ConditionSearch();
    EXPECT_EQ(f->stKind, QStringLiteral("3"));
    EXPECT_EQ(f->grdMoto->ColCount(), 8);
    EXPECT_NE(f->grdMoto->Cells(3, 1), QStringLiteral("　〔前 月 繰 越 残 高〕")) << "no carry rows";
    int code = 0;
    TLK_APIPDT back;
    f->wKey = 115;
    EXPECT_EQ(f->Return(code, back), 115);
    EXPECT_EQ(code, 101) << "the billing customer on the customer side";
    delete guard.data();
}

// A condition search changes only the columns of the kind it finds: the
// views the user chose (F5, F7) and the other widths stay, the new rows
// follow them. The dialog starts from the ledger's opening condition and
// clears back to the one on screen. The layout is stored where the opening
// read it, whatever kind the screen ended in.
TEST_F(LedgerInquiry, EBookConditionSearchKeepsTheViewsAndTheOpeningLayout)
{
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Genuri = false;
    TLK_APIPDT opening = c;
    opening.Bil_Cstm_CD = 101;
    StrToFixed(opening.Otln, 52, QStringLiteral("開始"));
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    auto* f = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(nullptr);
    QPointer<TFMQBMBCFMOTOSLIP> guard(f);
    f->SetMenuString(QStringLiteral("G1_1"));
    DM->SetMenuString(QStringLiteral("G1_1"));
    f->Execute(QStringLiteral("URIAGERIREKI"), 101, 20190501, 20240630, c, opening, DM.get());
    ASSERT_TRUE(WaitForWindowActive(f));
    f->grdMoto->SetFocus();
    ListKeys::Key(Qt::Key_F5);
    ListKeys::Key(Qt::Key_F7);
    ASSERT_EQ(f->grdMoto->Cells(2, 0), QStringLiteral("取引区分"));
    const QString f5 = f->btnF5->Caption(), f6 = f->btnF6->Caption(), f7 = f->btnF7->Caption();
    f->grdMoto->SetColWidths(3, 200);
    f->grdMoto->SetColWidths(0, 70);
    QString worked, workedGoods, cleared;
    bool plain = false;
    QBLedgerInquiryHooks().EBookSlipCondition = [&](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT& IN) {
        worked = FixedToStr(LK.Otln);
        workedGoods = FixedToStr(LK.Goods_Nm);
        cleared = FixedToStr(IN.Otln);
        StrToFixed(LK.Otln, 52, QString());
        StrToFixed(LK.Goods_Nm, 32, plain ? QString() : QStringLiteral("商品"));
        LK.St_Trd_YMD = 20240401;
        LK.Ed_Trd_YMD = 20240430;
        return Word(13);
    };
    f->ConditionSearch();
    EXPECT_EQ(worked, QStringLiteral("開始")) << "the dialog starts from the opening condition";
    EXPECT_EQ(cleared, QString()) << "and clears back to the one on screen";
    ASSERT_EQ(f->stKind, QStringLiteral("3"));
    ASSERT_EQ(f->grdMoto->ColCount(), 8);
    const struct {
        int Col;
        const char* Head;
    } heads[] = {{2, "取引区分"}, {4, "数量"}, {5, "単価"}, {6, "伝票合計"}, {7, "ＫＷ仕訳"}};
    for (const auto& h : heads)
        EXPECT_EQ(f->grdMoto->Cells(h.Col, 0), QString::fromUtf8(h.Head)) << h.Col;
    EXPECT_EQ(f->Cell(2, 1), QStringLiteral("掛売上")) << "new rows follow the trade view";
    EXPECT_EQ(f->btnF5->Caption(), f5);
    EXPECT_EQ(f->btnF6->Caption(), f6);
    EXPECT_EQ(f->btnF7->Caption(), f7);
    EXPECT_EQ(f->grdMoto->ColWidths(3), 200);
    EXPECT_EQ(f->grdMoto->ColWidths(0), 70);
    EXPECT_EQ(f->grdMoto->ColWidths(7), 73) << "col 7 takes the width of col 2";
    plain = true;
    f->ConditionSearch();
    EXPECT_EQ(worked, QString()) << "a second search starts from the conditions of the first";
    EXPECT_EQ(workedGoods, QStringLiteral("商品"));
    ASSERT_EQ(f->stKind, QStringLiteral("1"));
    ASSERT_EQ(f->grdMoto->ColCount(), 9);
    EXPECT_EQ(f->grdMoto->Cells(7, 0), QStringLiteral("残高"));
    EXPECT_EQ(f->grdMoto->Cells(8, 0), QStringLiteral("ＫＷ仕訳"));
    EXPECT_EQ(f->grdMoto->Cells(4, 0), QStringLiteral("数量"));
    EXPECT_EQ(f->grdMoto->ColWidths(7), 102);
    EXPECT_EQ(f->grdMoto->ColWidths(8), 73);
    EXPECT_EQ(f->grdMoto->ColWidths(3), 200);
    plain = false;
    f->ConditionSearch();
    ASSERT_EQ(f->stKind, QStringLiteral("3"));
    QBLedgerInquiryHooks().EBookSlipCondition = nullptr;
    f->Close();
    QApplication::processEvents();
    const QString section = QStringLiteral("TFMQBMBCFMOTOSLIP/grdMoto");
    EXPECT_TRUE(ReadSystemIni(section + QLatin1Char('1'), QStringLiteral("WIDTH")).startsWith(QStringLiteral("70,")))
        << ReadSystemIni(section + QLatin1Char('1'), QStringLiteral("WIDTH")).toStdString();
    EXPECT_TRUE(ReadSystemIni(section + QLatin1Char('3'), QStringLiteral("WIDTH")).isEmpty());
    delete guard.data();
}

// ---- the master register controller ----

// Without the update right the list comes first and F4 in the register
// returns to it; F10 ends with 121. With the right the register opens
// directly. A peer PC always starts from the list; an unknown kind does
// nothing; the goods register stays here even with the shared master.
TEST_F(LedgerInquiry, MasterRegisterFlowByRights)
{
    QStringList calls;
    QList<Word> registerAnswers;
    TFMQBMCDAITYO::Screens().SelectList = [&](TFMQBMCDAITYO*, const QString& Kind, QString& Code) -> Word {
        calls << QStringLiteral("list:") + Kind;
        Code = QStringLiteral("101");
        return calls.count(QStringLiteral("list:") + Kind) >= 3 ? Word(121) : Word(13);
    };
    TFMQBMCDAITYO::Screens().Register = [&](TFMQBMCDAITYO*, const QString& Kind, QString& Code) -> Word {
        calls << QStringLiteral("reg:") + Kind + QLatin1Char(':') + Code;
        return registerAnswers.isEmpty() ? Word(115) : registerAnswers.takeFirst();
    };
    TFMQBMCDAITYO::Screens().LinkInUse = [] { return false; };

    TFMQBMCDAITYO c(nullptr);
    c.SetMenuString(QStringLiteral("H1_1"));
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    EXPECT_EQ(c.Execute(QStringLiteral("TOKU")), 121);
    EXPECT_EQ(calls, (QStringList{"list:TOKU", "reg:TOKU:101", "list:TOKU", "reg:TOKU:101", "list:TOKU"}));

    calls.clear();
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H1_1"));
    registerAnswers = {Word(121)};
    EXPECT_EQ(c.Execute(QStringLiteral("TOKU")), 121);
    EXPECT_EQ(calls, (QStringList{"reg:TOKU:0"}));

    calls.clear();
    TLK_EXEINFO.PcRole = 1;
    registerAnswers = {Word(0)};
    EXPECT_EQ(c.Execute(QStringLiteral("TOKU")), 0);
    TLK_EXEINFO.PcRole = 2;
    EXPECT_EQ(calls.value(0), QStringLiteral("list:TOKU"));

    calls.clear();
    EXPECT_EQ(c.Execute(QStringLiteral("XYZ")), 0);
    EXPECT_TRUE(calls.isEmpty());

    int shared = 0;
    TFMQBMCDAITYO::Screens().LinkInUse = [] { return true; };
    TFMQBMCDAITYO::Screens().SharedMaster = [&](TFMQBMCDAITYO*, int Type) { shared = Type; };
    EXPECT_EQ(c.Execute(QStringLiteral("SIIRE")), 121);
    EXPECT_EQ(shared, 3);
    registerAnswers = {Word(115)};
    c.SetMenuString(QStringLiteral("H3_1"));
    TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H3_1"));
    EXPECT_EQ(c.Execute(QStringLiteral("GOODS")), 0);
    EXPECT_EQ(calls.last(), QStringLiteral("reg:GOODS:"));
    TLK_EXEINFO.UpdateMenuIdList->Clear();
}

// ---- the e-book viewer's supplier list ----

// 'ﾝ' is listed under "他", not under "ワ"; hidden suppliers and those of
// no access group are listed, the sundry supplier never.
TEST_F(LedgerInquiry, EBookSupplierListTabs)
{
    AddSupplier(501, QStringLiteral("ﾜ商会"));
    AddSupplier(502, QStringLiteral("ﾝ商店"));
    AddSupplier(999999, QStringLiteral("諸口"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD) VALUES (503, 'ｱ工業', 'ｱ')"));
    Exec(QStringLiteral("UPDATE QB_SIRELINK SET IS_DSP = 0 WHERE CSTM_CD = 501"));
    TLK_EXEINFO.EBookEdition = 1;
    TPSQBSLSIIRE l(nullptr);
    auto codes = [&l](int Tab) {
        l.AP_Tab = Tab;
        l.Reload();
        QList<int> c;
        for (const auto& r : l.Rows)
            c << r.CSTM_CD;
        return c;
    };
    EXPECT_EQ(codes(QBSLList::kTabAll), (QList<int>{501, 502, 503}));
    EXPECT_EQ(codes(10), (QList<int>{501}));
    EXPECT_EQ(codes(QBSLList::kTabOther), (QList<int>{502}));
    TLK_EXEINFO.EBookEdition = 0;
}

// "全選択" over 1,500 suppliers with 10 chosen stops at 1,000 with error 584.
TEST_F(LedgerInquiry, EBookSupplierListSelectAllStopsAtOneThousand)
{
    for (int i = 1; i <= 1500; ++i)
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD) VALUES (:C, 'S', 'ｱ')"), {i});
    QList<int> errors;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });
    TPSQBSLSIIRE l(nullptr);
    l.MultiMode = true;
    for (int i = 1; i <= 10; ++i)
        l.Sel.List << QString::number(i * 100);
    l.Reload();
    ASSERT_EQ(int(l.Rows.size()), 1500);
    l.SelectAllRows();
    EXPECT_EQ(l.Sel.List.size(), 1000);
    EXPECT_EQ(errors, QList<int>{584});
    EXPECT_EQ(l.Sel.List.first(), QStringLiteral("100"));
    // Started on the full selection it names the same stop.
    l.SelectAllRows();
    EXPECT_EQ(l.Sel.List.size(), 1000);
    EXPECT_EQ(errors, (QList<int>{584, 584}));
}

// The strip under the viewer supplier list's grid: 1.9 button heights with
// "全選択"/"全解除", 26 dots without them.
TEST_F(LedgerInquiry, EBookSupplierListStripUnderTheGrid)
{
    for (const bool multi : {true, false}) {
        TPSQBSLSIIRE l(nullptr);
        l.MultiMode = multi;
        l.resize(800, 600);
        l.FormResize(&l);
        const int strip = l.pnlBaseGuide->y() - (l.sgrGyo->y() + l.sgrGyo->height());
        EXPECT_EQ(strip, (multi ? int(l.btnAllSelect->height() * 1.9) : 26) + 4) << multi;
    }
}

// The viewer's partner lists offer "ﾌﾙﾒﾆｭｰ" whoever opens them, and no
// "選択中止"/"選択取消" (F7, nor Esc) or "ﾌｧｲﾙ切出"; they read no user
// list settings: the number field starts with the row number, and Enter on
// it empty ends the list (115 single, 13 multiple) even for a user whose
// setting opens the search.
TEST_F(LedgerInquiry, EBookPartnerListsKeysAndButtons)
{
    AddSupplier(501, QStringLiteral("ﾜ商会"));
    AddCustomer(101, QStringLiteral("甲商事"));
    Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, KND_ITIRAN_ENTER) VALUES (77, 'VIEWER', 2)"));
    const QString user = TLK_EXEINFO.UserID;
    TLK_EXEINFO.UserID = QStringLiteral("VIEWER");
    int searches = 0;
    TPSQBSLPartnerList::SetSearchFunc([&searches](TPSQBSLPartnerList*, TQBSLPartner_AP_Rec&) -> Word {
        ++searches;
        return 0;
    });
    for (bool customers : {false, true})
        for (bool multi : {false, true}) {
            SCOPED_TRACE(std::string(customers ? "customers" : "suppliers") + (multi ? " multiple" : " single"));
            std::unique_ptr<TPSQBSLPartnerList> l;
            if (customers)
                l = std::make_unique<TPSQBSLTOKU>(nullptr);
            else
                l = std::make_unique<TPSQBSLSIIRE>(nullptr);
            l->MultiMode = multi;
            l->FormShow(l.get());
            l->LoadRows();
            EXPECT_EQ(l->edtNo->Text(), QStringLiteral("1"));
            EXPECT_TRUE(l->btnF10->isEnabled());
            EXPECT_EQ(l->btnF10->Caption(), QStringLiteral("ﾌﾙﾒﾆｭｰ"));
            EXPECT_FALSE(l->btnF7->isEnabled());
            EXPECT_FALSE(l->btnTb5->isEnabled());
            l->RetKey = 0;
            Word esc = VK_ESCAPE;
            l->FormKeyDown(l.get(), esc, TShiftState());
            EXPECT_EQ(l->RetKey, 0) << "Esc ends nothing";
            l->edtNo->SetText(QString());
            l->EnterCode();
            EXPECT_EQ(l->RetKey, multi ? 13 : 115);
        }
    TPSQBSLPartnerList::SetSearchFunc(nullptr);
    TLK_EXEINFO.UserID = user;
    EXPECT_EQ(searches, 0);
}

// F8 of the viewer's supplier list opens the viewer's own search,
// "取引先の検索", which has no staff condition; its conditions narrow the
// list on the tab "検".
TEST_F(LedgerInquiry, EBookSupplierSearchIsTheViewersOwnDialog)
{
    AddSupplier(501, QStringLiteral("ﾜ商会"));
    AddSupplier(502, QStringLiteral("ｱ工業"));
    TPSQBSLSIIRE l(nullptr);
    l.FormShow(&l);
    l.LoadRows();
    QString caption;
    bool staffShown = true, done = false;
    PollUntil(&l, [&] {
        auto* d = dynamic_cast<TPSQBAPTOKUHD*>(QApplication::activeModalWidget());
        // Answered once shown: its activation fills the fields.
        if (!d || !d->isActiveWindow() || QApplication::focusWidget() != d->Edt_Kasira)
            return false;
        caption = d->windowTitle();
        staffShown = d->edt_TantoCd->isVisibleTo(d) || d->btnTantoList->isVisibleTo(d);
        EXPECT_EQ(d->edtKana->y(), d->Edt_ETokuCode->y() + 32) << "the reading takes the staff row's place";
        d->Edt_TokuName->SetText(QStringLiteral("工業"));
        d->btnOK->Click();
        done = true;
        return true;
    });
    Word f8 = VK_F8;
    l.FormKeyDown(&l, f8, TShiftState());
    QCoreApplication::processEvents();
    ASSERT_TRUE(done);
    EXPECT_EQ(caption, QStringLiteral("取引先の検索"));
    EXPECT_FALSE(staffShown);
    QList<int> codes;
    for (const auto& r : l.Rows)
        codes << r.CSTM_CD;
    EXPECT_EQ(codes, QList<int>{502});
}

// The code shows as six digits, the initial padded to two and the branch
// in a column of its own; the company's caption of the category column,
// which this list does not show, leaves the code's title as it is.
TEST_F(LedgerInquiry, EBookSupplierListCellsKeepTheirTitles)
{
    AddSupplier(501, QStringLiteral("ﾜ商会"));
    Exec(QStringLiteral("UPDATE QB_SIREMSTR SET BRANCH_NM = '横浜営業所', INITIAL_WORD = 'ﾜ' WHERE CSTM_CD = 501"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = '地域'"));
    DM_CTRLINFO->Refresh();
    TPSQBSLSIIRE l(nullptr);
    l.Reload();
    const QStringList titles{QStringLiteral("ｺｰﾄﾞ"), QStringLiteral("頭"), QStringLiteral("仕入先名"),
                             QStringLiteral("営業所名")};
    const QStringList cells{QStringLiteral("000501"), QStringLiteral("ﾜ "), QStringLiteral("ﾜ商会"),
                            QStringLiteral("横浜営業所")};
    for (int c = 0; c < titles.size(); ++c) {
        EXPECT_EQ(l.dbgSire->Cells(c, 0), titles.at(c)) << c;
        EXPECT_EQ(l.dbgSire->Cells(c, 1), cells.at(c)) << c;
    }
    // The code stands centred, the rest left, also after a column was moved.
    using A = TAlignment;
    EXPECT_EQ(l.dbgSire->ColAlignment(0), A::taCenter);
    EXPECT_EQ(l.dbgSire->ColAlignment(1), A::taLeftJustify);
    l.dbgSire->MoveColumn(2, 0);
    EXPECT_EQ(l.dbgSire->ColAlignment(0), A::taLeftJustify) << "the name, moved to the front";
    EXPECT_EQ(l.dbgSire->ColAlignment(1), A::taCenter) << "the code next to it";
}

// The supplier list's number field takes up to six digits, the goods
// list's up to 16 half-width characters: what does not fit or is of
// another kind is refused as typed. A supplier code typed in full still
// chooses that supplier.
TEST_F(LedgerInquiry, EBookListsNumberFieldsTakeWhatTheirCodesAre)
{
    AddSupplier(123, QStringLiteral("ｱ商事"));
    AddSupplier(501, QStringLiteral("ﾜ商会"));
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_CD, GOODS_SEQ, GOODS_NM, GOODS_INI) VALUES ('A1', 9001, 'G', 'ｱ')"));
    struct TCase {
        QString Typed, Kept;
    };
    const QList<TCase> supplier{{QStringLiteral("1234567"), QStringLiteral("123456")},
                                {QStringLiteral("12a3"), QStringLiteral("123")},
                                {QStringLiteral("１2 "), QStringLiteral("2")}};
    const QList<TCase> goods{{QStringLiteral("ABCDEFGHｱｲｳｴｵ12345"), QStringLiteral("ABCDEFGHｱｲｳｴｵ123")},
                             {QStringLiteral("Ａ1あ-"), QStringLiteral("1-")}};
    {
        TPSQBSLSIIRE l(nullptr);
        int code = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&l));
            for (const TCase& c : supplier)
                EXPECT_EQ(TypedInto(l.edtNo, c.Typed), c.Kept) << c.Typed.toStdString();
            TypedInto(l.edtNo, QStringLiteral("000123"));
            ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
            if (l.isVisible())
                l.Close();
        });
        EXPECT_EQ(l.Execute(code), 13);
        EXPECT_EQ(code, 123);
    }
    {
        TPSQBSLGOODS l(nullptr);
        QString code;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&l));
            for (const TCase& c : goods)
                EXPECT_EQ(TypedInto(l.edtNo, c.Typed), c.Kept) << c.Typed.toStdString();
            l.Close();
        });
        l.Execute(code);
    }
}

// The viewer's goods search: Enter keeps the cursor on a group that does
// not exist, F2 opens the goods-group list and the viewer's supplier list,
// F1 goes back and puts the value the field had back, F4 searches.
TEST_F(LedgerInquiry, EBookGoodsSearchKeys)
{
    AddSupplier(123, QStringLiteral("ｱ商事"));
    Exec(QStringLiteral("INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (5, '果物')"));
    for (int link : QSet<int>{-1, TLK_EXEINFO.LinkCd})
        Exec(QStringLiteral("INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (:L, 5)"), {link});
    // Chooses Code in the list of type L once it is shown.
    auto chooseIn = [](auto* Type, const QString& Code) {
        using L = std::remove_pointer_t<decltype(Type)>;
        return [Code]() {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* l = dynamic_cast<L*>(w); l && l->isVisible() && WaitForWindowActive(l)) {
                    FlushScreenEvents();
                    TypedInto(l->edtNo, Code);
                    ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
                    return true;
                }
            return false;
        };
    };
    QString name, kasira, code, ecode, type;
    int gr = 0;
    int sire = 0;
    TPSQBAPGOODSHD d(nullptr);
    Word r = 0;
    RunModal(
        &d,
        [&] {
            EXPECT_EQ(d.Caption(), QStringLiteral("商品の検索"));
            ASSERT_EQ(ListKeys::Focus(), d.Edt_Kasira);
            ListKeys::Type(QStringLiteral("ｱ"));
            ListKeys::Key(Qt::Key_Return);
            ASSERT_EQ(ListKeys::Focus(), d.Edt_Code);
            ListKeys::Type(QStringLiteral("X1"));
            ListKeys::Key(Qt::Key_F1);
            EXPECT_EQ(ListKeys::Focus(), d.Edt_Kasira);
            EXPECT_EQ(d.Edt_Code->Text(), QString()) << "F1 puts the value back";
            ListKeys::Key(Qt::Key_F1);
            EXPECT_EQ(ListKeys::Focus(), d.Edt_Kasira) << "nothing before the initial";
            d.edtKmiCode->SetFocus();
            ListKeys::Type(QStringLiteral("9"));
            ListKeys::Key(Qt::Key_Return);
            EXPECT_EQ(ListKeys::Focus(), d.edtKmiCode) << "an unknown group keeps the cursor";
            EXPECT_EQ(d.edtKmiCode->Text(), QString());
            PollUntil(&d, chooseIn(static_cast<TFMQBWNGOODSGR*>(nullptr), QStringLiteral("5")));
            ListKeys::Key(Qt::Key_F2);
            ActivateShownWindow(&d);
            EXPECT_EQ(d.edtKmiCode->Text(), QStringLiteral("005"));
            EXPECT_EQ(d.lblKmiName->Caption(), QStringLiteral("果物"));
            EXPECT_EQ(ListKeys::Focus(), d.edtKmiCode);
            ListKeys::Key(Qt::Key_Return);
            ASSERT_EQ(ListKeys::Focus(), d.edtSiireCd);
            PollUntil(&d, chooseIn(static_cast<TPSQBSLSIIRE*>(nullptr), QStringLiteral("123")));
            ListKeys::Key(Qt::Key_F2);
            ActivateShownWindow(&d);
            EXPECT_EQ(d.edtSiireCd->Text(), QStringLiteral("000123"));
            EXPECT_EQ(d.lblSiireName->Caption(), QStringLiteral("ｱ商事"));
            EXPECT_EQ(ListKeys::Focus(), d.edtSiireCd);
            ListKeys::Key(Qt::Key_F4);
        },
        [&] { r = d.Execute(name, kasira, code, ecode, gr, sire, type); });
    EXPECT_EQ(r, 13) << "F4 searches";
    EXPECT_EQ(kasira, QStringLiteral("ｱ"));
    EXPECT_EQ(code, QString());
    EXPECT_EQ(gr, 5);
    EXPECT_EQ(sire, 123);
}

// ---- the e-book ledger print settings ----

// Opens on the month of the working date with its own style section;
// an end after the last open month is refused (299); only the summary
// ticked prints the summary alone, in batch over the range.
TEST_F(LedgerInquiry, EBookLedgerPrintSettings)
{
    QList<int> errors;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });
    auto* f = TFMWGPR_001::Create<TFMQBMBPSMOTO>(nullptr);
    QPointer<TFMQBMBPSMOTO> guard(f);
    f->SetMenuString(QStringLiteral("G1_2"));
    f->Execute(QStringLiteral("URIAGE"));
    ASSERT_TRUE(WaitForWindowActive(f));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("MotoDenTokuisaki"), QStringLiteral("IS_PRT_11")), QStringLiteral("1"));
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idSymd), 20240401);
    EXPECT_EQ(TFMQBPSMOTO::DateOf(f->idEymd), 20240430);
    EXPECT_TRUE(f->gbxPrtKind->isHidden());

    TFMQBPSMOTO::ShowDate(f->idEymd, 20240715);
    EXPECT_FALSE(f->CheckAndSet());
    EXPECT_EQ(errors, QList<int>{299});
    // Printing goes on without the cloud edition's printer checks (there is
    // no remote printer here, which those would refuse).
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("WAIT_PRINTER"), QStringLiteral("0"));
    QStringList texts;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        texts << r.Text;
        return TssMDialogModalResult(1);
    });
    f->btnPrintClick(0);
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("0"));
    for (const QString& t : texts)
        EXPECT_FALSE(t.contains(QStringLiteral("RemotePrint"))) << t.toStdString();
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });

    TFMQBPSMOTO::ShowDate(f->idEymd, 20240531);
    f->ckxNoSokatu->SetChecked(false);
    f->ckxYesSokatu->SetChecked(true);
    errors.clear();
    ASSERT_TRUE(f->CheckAndSet());
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(f->DMQBSTMOTO->KND_CHOHYO, -1);
    EXPECT_TRUE(f->DMQBSTMOTO->IS_PRT_SOKATU);
    EXPECT_EQ(f->DMQBSTMOTO->KND_PRT, 1);
    EXPECT_EQ(f->DMQBSTMOTO->ST_TRD_YMD, 20240401);
    EXPECT_EQ(f->DMQBSTMOTO->ED_TRD_YMD, 20240531);
    f->Close();
    for (int i = 0; i < 5 && guard; ++i)
        QCoreApplication::processEvents();
    delete guard.data();
}

// In the viewer edition the customer side picks from the viewer's own
// customer list: every customer but the sundry one, hidden ones too, the
// chosen codes handed back to the settings.
TEST_F(LedgerInquiry, EBookLedgerPrintSettingsCustomerListOfTheViewer)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商会"));
    AddCustomer(999999, QStringLiteral("諸口"));
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0 WHERE CSTM_CD = 102"));
    auto* f = TFMWGPR_001::Create<TFMQBMBPSMOTO>(nullptr);
    QPointer<TFMQBMBPSMOTO> guard(f);
    f->SetMenuString(QStringLiteral("G1_2"));
    f->Execute(QStringLiteral("URIAGE"));
    ASSERT_TRUE(WaitForWindowActive(f));
    bool seen = false;
    PollUntil(f, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !WaitForWindowActive(w))
            return false;
        auto* l = dynamic_cast<TPSQBSLTOKU*>(w);
        if (!l) {
            ADD_FAILURE() << "another list: " << w->metaObject()->className();
            w->close();
            return true;
        }
        FlushScreenEvents();
        seen = true;
        EXPECT_EQ(l->Caption(), QStringLiteral("得意先一覧"));
        EXPECT_TRUE(l->MultiMode);
        QList<int> codes;
        for (const auto& r : l->Rows)
            codes << r.CSTM_CD;
        EXPECT_EQ(codes, (QList<int>{101, 102}));
        EXPECT_EQ(l->dbgToku->Cells(2, 0), QStringLiteral("得意先名"));
        TypedInto(l->edtNo, QStringLiteral("2"));
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
        ListKeys::Key(Qt::Key_F4, Qt::NoModifier, l->edtNo);
        return true;
    });
    TLK_EXEINFO.EBookEdition = 1;
    f->btnItiran->Click();
    TLK_EXEINFO.EBookEdition = 0;
    EXPECT_TRUE(seen);
    EXPECT_EQ(f->CodeList, QStringList{QStringLiteral("102")});
    EXPECT_TRUE(f->rabSelected->Checked());
    f->Close();
    for (int i = 0; i < 5 && guard; ++i)
        QCoreApplication::processEvents();
    delete guard.data();
}

// On a peer PC the e-book ledger keeps the customer word whatever the
// transaction statement's totalling says, and its style dialog offers no
// totalling group and leaves that program-wide choice as it stands.
TEST_F(LedgerInquiry, EBookLedgerPrintSettingsWordsAndStylePerPcState)
{
    const struct {
        int Role;
        const char* Menu;
        const char* Totalling;
        const char* Caption;
        const char* Summary;
        const char* StyleCaption;
    } cases[] = {
        {2, "URIAGE", "", "得意先元帳の印刷", "得意先元帳（総括表）", "元帳様式選択"},
        {1, "URIAGE", "", "得意先別取引明細表の印刷", "得意先別取引明細表（総括表）", "取引明細表様式選択"},
        {1, "URIAGE", "0", "得意先別取引明細表の印刷", "得意先別取引明細表（総括表）", "取引明細表様式選択"},
        {1, "SIIRE", "", "仕入先別取引明細表の印刷", "仕入先別取引明細表（総括表）", "取引明細表様式選択"},
    };
    TStringList rights;
    rights.Add(QStringLiteral("G1_2"));
    rights.Add(QStringLiteral("G2_2"));
    struct Restore {
        int Role = TLK_EXEINFO.PcRole;
        TStringList* Rights = TLK_EXEINFO.UpdateMenuIdList;
        ~Restore()
        {
            TLK_EXEINFO.PcRole = Role;
            TLK_EXEINFO.UpdateMenuIdList = Rights;
        }
    } restore;
    TLK_EXEINFO.UpdateMenuIdList = &rights;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Caption) + " / totalling '" + c.Totalling + "'");
        TLK_EXEINFO.PcRole = c.Role;
        WriteSystemIni(QStringLiteral("TorihikiMeisaihyo"), QStringLiteral("IS_TOTAL_BY_BILCSTM"),
                       QString::fromUtf8(c.Totalling));
        auto* f = TFMWGPR_001::Create<TFMQBMBPSMOTO>(nullptr);
        QPointer<TFMQBMBPSMOTO> guard(f);
        const bool toku = QLatin1String(c.Menu) == QLatin1String("URIAGE");
        f->SetMenuString(toku ? QStringLiteral("G1_2") : QStringLiteral("G2_2"));
        f->Execute(QString::fromLatin1(c.Menu));
        ASSERT_TRUE(WaitForWindowActive(f));
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.Caption));
        EXPECT_EQ(f->ckxYesSokatu->Caption(), QString::fromUtf8(c.Summary));
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TFMQBPSMOTOSTYLE*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            seen = true;
            EXPECT_EQ(d->Caption(), QString::fromUtf8(c.StyleCaption));
            EXPECT_FALSE(d->gbxTotal->isVisible());
            d->btnOK->Click();
        });
        f->btnStyle->Click();
        EXPECT_TRUE(seen);
        EXPECT_EQ(ReadCompanyIni(TFMQBMBPSMOTO::SectionOf(toku), QStringLiteral("IS_PRT_11")), QStringLiteral("1"));
        EXPECT_EQ(ReadSystemIni(QStringLiteral("TorihikiMeisaihyo"), QStringLiteral("IS_TOTAL_BY_BILCSTM")),
                  QString::fromUtf8(c.Totalling));
        // Closing the style dialog leaves the words as they were.
        EXPECT_EQ(f->Caption(), QString::fromUtf8(c.Caption));
        f->Close();
        for (int i = 0; i < 5 && guard; ++i)
            QCoreApplication::processEvents();
        delete guard.data();
    }
}

// ---- the e-book condition dialog ----

class EBookConditionDialog : public LedgerInquiry {
protected:
    // One trade kind for each kind row of the customer side (credit sales
    // and receipts), so both trade-kind lists offer more than "全て".
    void AddATradeKindForEachKindRow()
    {
        for (const auto& [seq, sel, nm] : {std::tuple{9101, 2, "掛売上げ"}, std::tuple{9102, 4, "振込入金"}})
            Exec(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, DSP_ORDER) "
                                "VALUES (:S, 0, :N, :K, 1)"),
                 {seq, QString::fromUtf8(nm), sel});
    }
    TLK_APIPDT Supplier()
    {
        TLK_APIPDT c;
        DMQB_MASTER->InitializeLK_APIPDT(c);
        StrToFixed(c.Menu, 2, QStringLiteral("SI"));
        c.Knd_Cstm = 2;
        c.Is_Kakesi = true;
        c.Is_Siharai = true;
        c.St_Trd_YMD = 20240401;
        c.Ed_Trd_YMD = 20240430;
        return c;
    }
    QList<int> Errors;
    void CatchErrors()
    {
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Errors << r.ErrorCode;
            return TssMDialogModalResult(1);
        });
    }
};

// "条件取消" clears every blank flag, also those of the initial record;
// switching a blank search on empties its row; OK writes the flags.
TEST_F(EBookConditionDialog, ClearingConditionsDropsEveryBlankFlag)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    TLK_APIPDT in = Supplier();
    in.Cstm_CD = 501;
    in.BlankItems.Include(blkSlipNo);
    in.BlankItems.Include(blkMeisaiOtln);
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    d.Prepare(20190501, 20240630, in, in);
    EXPECT_TRUE(d.edtStSlipNo->isHidden());
    d.edtOtln->SetText(QStringLiteral("摘要"));
    d.ToggleBlank(blkDenpyoOtln);
    EXPECT_TRUE(d.LK_APIPDT.BlankItems.Contains(blkDenpyoOtln));
    EXPECT_EQ(d.edtOtln->Text(), QString());
    // A purchase-side partner blank search keeps the supplier code.
    d.ToggleBlank(blkCstmNm);
    EXPECT_EQ(d.edtCstmCd->Text(), QStringLiteral("000501"));
    d.ClearConditions();
    EXPECT_TRUE(d.LK_APIPDT.BlankItems.Empty());
    EXPECT_FALSE(d.edtStSlipNo->isHidden());
    ASSERT_TRUE(d.DoOK());
    EXPECT_TRUE(d.LK_APIPDT.BlankItems.Empty());
    EXPECT_EQ(d.LK_APIPDT.Cstm_CD, 501);
    EXPECT_TRUE(Errors.isEmpty());
}

// A kind row the caller does not offer is closed whole, its check box and
// its list of trade kinds alike.
TEST_F(EBookConditionDialog, KindRowsNotOfferedAreClosedWhole)
{
    const struct {
        bool Kake, NyuSi;
    } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kake) + std::to_string(c.NyuSi));
        TLK_APIPDT in = Supplier();
        in.Is_KakeDsp = c.Kake;
        in.Is_NyuSiDsp = c.NyuSi;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, in, in);
        EXPECT_EQ(d.ckxKind1->isEnabled(), c.Kake);
        EXPECT_EQ(d.cmbKind1->isEnabled(), c.Kake);
        EXPECT_EQ(d.ckxKind3->isEnabled(), c.NyuSi);
        EXPECT_EQ(d.cmbKind3->isEnabled(), c.NyuSi);
    }
}

// The numbered checks at OK: an empty supplier is 290, a start outside the
// period 283, an empty billing customer on the sales side 293; "非課税"
// gives the rate -1; a goods name makes the record no plain ledger.
TEST_F(EBookConditionDialog, ChecksAndTheWrittenRecord)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    {
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, Supplier(), Supplier());
        EXPECT_FALSE(d.DoOK());
        EXPECT_EQ(Errors, QList<int>{290});
        d.edtCstmCd->SetText(QStringLiteral("501"));
        d.ipdStTrd->Date()->SetSeirekiINT(20100101);
        Errors.clear();
        EXPECT_FALSE(d.DoOK());
        EXPECT_EQ(Errors, QList<int>{283});
        d.ipdStTrd->Date()->SetSeirekiINT(20240401);
        d.cmbWtax->SetItemIndex(2);
        d.edtGoodsNm->SetText(QStringLiteral("商品"));
        Errors.clear();
        ASSERT_TRUE(d.DoOK());
        EXPECT_EQ(d.LK_APIPDT.Cmtx_Rit, -1);
        EXPECT_EQ(d.LK_APIPDT.QB_Wtax, 2);
        EXPECT_EQ(d.wKey, 13);
        EXPECT_FALSE(TFMQBMBCFMOTOSLIP::IsPlainLedger(d.LK_APIPDT));
    }
    {
        TLK_APIPDT c = CustomerConditions(202404);
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G1_1"));
        d.Prepare(20190501, 20240630, c, c);
        Errors.clear();
        EXPECT_FALSE(d.DoOK()) << "an empty customer is fine, an empty billing customer is not";
        EXPECT_EQ(Errors, QList<int>{293});
        d.edtBilCd->SetText(QStringLiteral("101"));
        d.cmbRate->OnEnter(nullptr);
        d.cmbRate->SetText(QStringLiteral(" 8.0"));
        d.cmbRate->OnExit(nullptr);
        ASSERT_TRUE(d.DoOK());
        EXPECT_EQ(d.LK_APIPDT.Bil_Cstm_CD, 101);
        EXPECT_EQ(d.LK_APIPDT.Cstm_CD, -1);
        EXPECT_EQ(d.LK_APIPDT.Cmtx_Rit, 800);
    }
}

// Entering the rate list switches the input method off.
TEST_F(EBookConditionDialog, EnteringTheRateListSwitchesTheInputMethodOff)
{
    TLK_APIPDT in = Supplier();
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    d.Prepare(20190501, 20240630, in, in);
    SetWindowImeMode(d.cmbRate, TImeMode::imHira);
    ASSERT_TRUE(TssIme(d.cmbRate).IsImeOpen());
    d.cmbRate->OnEnter(nullptr);
    EXPECT_FALSE(TssIme(d.cmbRate).IsImeOpen());
}

// Leaving the goods code shows the goods name: in an e-book menu whatever
// the goods' access group, elsewhere only for goods of the user's group.
TEST_F(EBookConditionDialog, TheGoodsNameKeepsTheUsersGroupOutsideTheEBookMenus)
{
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_CD, GOODS_SEQ, GOODS_NM, GOODS_INI) VALUES ('A1', 9001, '他組商品', 'ﾀ')"));
    Exec(QStringLiteral("INSERT INTO QB_GODSLINK (GOODS_SEQ, LINK_CD) VALUES (9001, 5)"));
    const int linkBefore = TLK_EXEINFO.LinkCd;
    TLK_EXEINFO.LinkCd = 3;
    const struct {
        const char* Menu;
        const char* Name;
    } cases[] = {{"G2_1", "他組商品"}, {"E2_3", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Menu);
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QString::fromLatin1(c.Menu));
        d.Prepare(20190501, 20240630, Supplier(), Supplier());
        d.edtGoodsCd->SetText(QStringLiteral("A1"));
        d.edtGoodsCd->OnExit(nullptr);
        EXPECT_EQ(d.edtGoodsNm->Text(), QString::fromUtf8(c.Name));
    }
    TLK_EXEINFO.LinkCd = linkBefore;
}

// Leaving the partner code shows its name as the masters' lookup finds it:
// in an e-book menu whatever the partner's group, elsewhere for the user's
// group, and for a user of no group (-1) every partner, a link row or not.
TEST_F(EBookConditionDialog, ThePartnerNameFollowsTheMastersLookupOfTheUsersGroup)
{
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, INITIAL_WORD) VALUES (777, '組外製作所', 'ｿ')"));
    const int linkBefore = TLK_EXEINFO.LinkCd;
    const struct {
        const char* Menu;
        int Group;
        const char* Name;
    } cases[] = {{"G2_1", 3, " 組外製作所"}, {"E2_3", 3, ""}, {"E2_3", -1, " 組外製作所"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Menu) + " group " + std::to_string(c.Group));
        TLK_EXEINFO.LinkCd = c.Group;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QString::fromLatin1(c.Menu));
        d.Prepare(20190501, 20240630, Supplier(), Supplier());
        d.edtCstmCd->SetText(QStringLiteral("777"));
        d.edtCstmCd->OnExit(nullptr);
        EXPECT_EQ(d.edtCstmNm->Text().trimmed(), QString::fromUtf8(c.Name).trimmed());
    }
    TLK_EXEINFO.LinkCd = linkBefore;
}

// Leaving the partner code shows the name after a blank, as the other name
// fields do; the blank is only for the eye, so OK stores the name alone.
TEST_F(EBookConditionDialog, ThePartnerNameIsShownAfterABlankAndStoredWithout)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    const struct {
        bool Sales;
        const char* Code;
        const char* Name;
    } cases[] = {{false, "501", "甲製作所"}, {true, "101", "甲商事"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Sales ? "sales" : "purchase");
        const TLK_APIPDT c = k.Sales ? CustomerConditions(202404) : Supplier();
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QString::fromLatin1(k.Sales ? "G1_1" : "G2_1"));
        d.Prepare(20190501, 20240630, c, c);
        d.edtBilCd->SetText(QStringLiteral("101"));
        d.edtCstmCd->SetText(QString::fromLatin1(k.Code));
        d.edtCstmCd->OnExit(nullptr);
        EXPECT_EQ(d.edtCstmNm->Text(), QStringLiteral(" ") + QString::fromUtf8(k.Name));
        ASSERT_TRUE(d.DoOK());
        EXPECT_EQ(QBFixedText(d.LK_APIPDT.Cstm_Nm), QString::fromUtf8(k.Name));
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// Page by page, as a keyboard user goes, on both sides: Enter leaves every
// editable combo (the tax rate) and every radio group is entered on its
// checked button.
TEST_F(EBookConditionDialog, EnterLeavesEveryComboAndRadioGroupsAreEnteredOnTheirCheckedButtonOnEveryPage)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    struct Side {
        const char* Menu;
        TLK_APIPDT Cond;
    };
    const Side sides[] = {{"G1_1", CustomerConditions(202404)}, {"G2_1", Supplier()}};
    // A rate is typed as a rate (another text is refused, and stays).
    const auto typed = [](TComboBox* C) { return C->Name() == QLatin1String("cmbRate") ? QStringLiteral("8") : QString(); };
    for (const Side& side : sides) {
        SCOPED_TRACE(side.Menu);
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QString::fromLatin1(side.Menu));
        d.Prepare(20190501, 20240630, side.Cond, side.Cond);
        d.show();
        ActivateShownWindow(&d);
        int combos = 0;
        for (TssTabSheet* page : {d.tbsDen, d.tbsMei, d.tbsInp}) {
            SCOPED_TRACE(page->Caption().toStdString());
            d.pgcMain->SetActivePage(page);
            QApplication::processEvents();
            const auto again = [&d, page] { d.pgcMain->SetActivePage(page); };
            for (const ComboEnterStep& st : WalkEnterThroughCombos(&d, page, typed, again)) {
                ++combos;
                EXPECT_TRUE(st.Stuck.isEmpty()) << st.Combo.toStdString() << ", " << st.Way.toStdString() << ": "
                                                << st.Stuck.toStdString();
            }
            for (const RadioEntryStep& st : WalkEntryIntoRadioGroups(&d, page))
                EXPECT_TRUE(st.Wrong.isEmpty()) << st.Group.toStdString() << ", " << st.Way.toStdString() << ": "
                                                << st.Wrong.toStdString();
        }
        EXPECT_GE(combos, 3) << "the tax rate, three ways";
        d.hide();
    }
}

// The fields take the forms of their conditions: codes, amounts and
// numbers take digits only and show their format; slip numbers, the
// sub-account, goods codes and account numbers take half-width characters
// only; the blank-search overlays are in a grey font.
TEST_F(EBookConditionDialog, TheFieldsTakeTheirForms)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    TLK_APIPDT c = Supplier();
    c.Cstm_CD = 501;
    c.St_Trd_Gak = Currency(1234567);
    c.Ed_Trd_Gak = Currency(9000000);
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    d.Prepare(20190501, 20240630, c, c);
    EXPECT_EQ(d.edtCstmCd->Text(), QStringLiteral("000501"));
    EXPECT_EQ(d.edtStGak->Text(), QStringLiteral("1,234,567"));
    EXPECT_EQ(d.edtEdGak->Text(), QStringLiteral("9,000,000"));
    const struct {
        const char* Name;
        TssEdit* Edit;
        const char* Typed;
        const char* Kept;
    } cases[] = {
        {"partner", d.edtCstmCd, "5a0b1", "501"},        {"billing", d.edtBilCd, "1x2", "12"},
        {"amount", d.edtStGak, "12x34", "1234"},         {"account", d.edtItemCd, "1a2", "12"},
        {"input number", d.edtStRSeq, "9z8", "98"},      {"journal", d.edtEdJido, "q7", "7"},
        {"slip number", d.edtStSlipNo, "Ａ12", "12"},    {"sub-account", d.edtSitmCd, "ａb", "b"},
        {"goods", d.edtGoodsCd, "商品G1", "G1"},         {"account number", d.edtKouza, "１23", "23"},
    };
    for (const auto& k : cases)
        EXPECT_EQ(TypedInto(k.Edit, QString::fromUtf8(k.Typed)), QString::fromUtf8(k.Kept)) << k.Name;
    for (TPanel* p : d.pnlBlank) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Font().Color, clGray);
    }
    // The journal numbers carry their prefix "QB" inside the edit.
    for (TssEdit* e : {d.edtStJido, d.edtEdJido}) {
        const QList<TLabel*> inside = e->findChildren<TLabel*>();
        ASSERT_EQ(inside.size(), 1) << e->objectName().toStdString();
        EXPECT_EQ(inside.first()->Caption(), QStringLiteral("QB"));
        EXPECT_TRUE(e->rect().contains(inside.first()->geometry()));
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// Showing a record runs the exit handling of its billing customer, its
// account and (with no name of its own) its partner: a code that is no
// longer in its master is reported at once and emptied where its check
// says so.
TEST_F(EBookConditionDialog, ShowingARecordReportsCodesNoLongerInTheMaster)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSupplier(501, QStringLiteral("甲製作所"));
    Exec(QStringLiteral("DELETE FROM QB_ITEMMSTR WHERE ITEM_CD = 4321"));
    CatchErrors();
    const struct {
        const char* Name;
        bool Sales;
        int Partner, Billing, Account;
        QList<int> Errors;
    } cases[] = {
        {"stale billing customer", true, -1, 555, -1, {294}},
        {"stale account", true, -1, 101, 4321, {295}},
        {"stale customer without a name", true, 555, 101, -1, {291}},
        {"stale supplier without a name", false, 777, -1, -1, {292}},
        {"known codes", true, 101, 101, -1, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TLK_APIPDT c = k.Sales ? CustomerConditions(202404) : Supplier();
        c.Cstm_CD = k.Partner;
        c.Bil_Cstm_CD = k.Billing;
        c.Real_CD = k.Account;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QString::fromLatin1(k.Sales ? "G1_1" : "G2_1"));
        Errors.clear();
        d.Prepare(20190501, 20240630, c, c);
        EXPECT_EQ(Errors, k.Errors);
        if (k.Errors.isEmpty()) {
            EXPECT_EQ(d.edtCstmNm->Text(), QStringLiteral(" 甲商事"));
        } else if (k.Errors.first() == 295) {
            EXPECT_EQ(d.pgcMain->ActivePage(), d.tbsMei);
        } else {
            TssEdit* code = k.Errors.first() == 294 ? d.edtBilCd : d.edtCstmCd;
            EXPECT_EQ(code->Text(), QString()) << "the code is emptied";
        }
    }
}

// The rate is read when its list is left, the way the line conditions read
// it: a text that is no rate keeps the focus there, a rate left as shown
// is read as shown (one decimal), and OK takes the rate read.
TEST_F(EBookConditionDialog, TheRateIsReadWhenItsListIsLeft)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    struct Case {
        const char* Typed; // nullptr: left as shown
        bool Stays;
        int Rate;
    };
    const Case cases[] = {{"%", true, 785}, {"abc", true, 785}, {"6.24", false, 624}, {" 8", false, 800},
                          {nullptr, false, 790}};
    for (const Case& k : cases) {
        const QString what = k.Typed ? QString::fromUtf8(k.Typed) : QStringLiteral("(as shown)");
        TLK_APIPDT c = Supplier();
        c.Cstm_CD = 501;
        c.Cmtx_Rit = 785;
        TLK_APIPDT out = c;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        bool stayed = false;
        RunModal(
            &d,
            [&] {
                d.pgcMain->SetActivePage(d.tbsMei);
                d.cmbRate->SetFocus();
                FlushScreenEvents();
                if (k.Typed) {
                    d.cmbRate->SetText(QString());
                    ListKeys::Type(QString::fromUtf8(k.Typed), QApplication::focusWidget());
                }
                ListKeys::Key(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
                FlushScreenEvents();
                QWidget* f = QApplication::focusWidget();
                stayed = f && (f == d.cmbRate || d.cmbRate->isAncestorOf(f));
                if (stayed) {
                    // A rate after all, so that the dialog can be confirmed.
                    d.cmbRate->SetText(QString());
                    ListKeys::Type(QStringLiteral("7.85"), QApplication::focusWidget());
                    ListKeys::Key(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
                    FlushScreenEvents();
                }
                ListKeys::Key(Qt::Key_F4, Qt::NoModifier, QApplication::focusWidget());
            },
            [&] { d.Execute(20190501, 20240630, out, c); });
        EXPECT_EQ(stayed, k.Stays) << what.toStdString();
        EXPECT_EQ(out.Cmtx_Rit, k.Rate) << what.toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// The bank account is one row of two lines under one title: bank and
// branch above, the account number below; the pages show the colour of
// tooltip backgrounds.
TEST_F(EBookConditionDialog, TheBankRowHasTwoLinesAndThePagesTheirColour)
{
    TLK_APIPDT c = Supplier();
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    d.Prepare(20190501, 20240630, c, c);
    d.pgcMain->SetActivePage(d.tbsMei);
    d.show();
    FlushScreenEvents();
    const QImage page = d.tbsMei->grab().toImage();
    EXPECT_EQ(page.pixelColor(page.width() - 4, page.height() - 4), ColorToQColor(clInfoBk));
    d.close();
    TLabel* bank = nullptr;
    QStringList titles;
    for (TLabel* t : d.Titles) {
        titles << t->Caption();
        if (t->Caption() == QStringLiteral("銀行口座"))
            bank = t;
    }
    ASSERT_NE(bank, nullptr) << titles.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(titles.contains(QStringLiteral("銀行名")));
    EXPECT_FALSE(titles.contains(QStringLiteral("口座番号")));
    for (TssEdit* e : {d.edtBankNm, d.edtBranchNm, d.edtKouza}) {
        EXPECT_GE(e->y(), bank->y()) << e->objectName().toStdString();
        EXPECT_LE(e->y() + e->height(), bank->y() + bank->height()) << e->objectName().toStdString();
    }
    EXPECT_EQ(d.edtBankNm->y(), d.edtBranchNm->y());
    EXPECT_GT(d.edtKouza->y(), d.edtBankNm->y() + d.edtBankNm->height() - 1);
    // Each field has its caption in front of it on its line.
    QMap<QString, TLabel*> captions;
    for (QLabel* q : d.tbsMei->findChildren<QLabel*>())
        if (auto* l = dynamic_cast<TLabel*>(q))
            captions[l->Caption()] = l;
    const struct {
        const char* Caption;
        TssEdit* Field;
    } fields[] = {{"銀行名", d.edtBankNm}, {"支店名", d.edtBranchNm}, {"口座番号", d.edtKouza}};
    for (const auto& f : fields) {
        TLabel* l = captions.value(QString::fromUtf8(f.Caption));
        ASSERT_NE(l, nullptr) << f.Caption;
        EXPECT_FALSE(d.Titles.contains(l)) << f.Caption;
        EXPECT_LE(l->x() + l->width(), f.Field->x()) << f.Caption;
        EXPECT_LT(std::abs(l->y() - f.Field->y()), f.Field->height()) << f.Caption;
    }
}

// In the viewer edition F2 on the billing customer opens the viewer's own
// customer list, which lists hidden customers too.
TEST_F(EBookConditionDialog, ViewerCustomerListForTheBillingCustomer)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    Exec(QStringLiteral("UPDATE QB_TOKULINK SET IS_DSP = 0 WHERE CSTM_CD = 101"));
    CatchErrors();
    const TLK_APIPDT c = CustomerConditions(202404);
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G1_1"));
    QString seen;
    TLK_EXEINFO.EBookEdition = 1;
    RunModal(
        &d,
        [&] {
            PollUntil(&d, [&] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || w == &d || !WaitForWindowActive(w))
                    return false;
                seen = QString::fromLatin1(w->metaObject()->className());
                auto* l = dynamic_cast<TPSQBSLTOKU*>(w);
                if (!l) {
                    // Another window: away with it, whatever it shows.
                    ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, w);
                    if (w->isVisible())
                        w->close();
                    return false;
                }
                FlushScreenEvents();
                TypedInto(l->edtNo, QStringLiteral("101"));
                ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l->edtNo);
                return true;
            });
            d.edtBilCd->SetFocus();
            ListKeys::Key(Qt::Key_F2, Qt::NoModifier, d.edtBilCd);
            EXPECT_EQ(d.edtBilCd->Text(), QStringLiteral("000101"));
        },
        [&] { d.Execute(20190501, 20240630, out, c); });
    TLK_EXEINFO.EBookEdition = 0;
    EXPECT_EQ(seen, QStringLiteral("TPSQBSLTOKU"));
}

// Enter and F1 go from page to page at a page's last and first input (the
// list and blank-search buttons are not stops); F1 drops what was typed
// into the field it leaves, so its check does not run.
TEST_F(EBookConditionDialog, EnterAndF1MoveByThePagesAndF1DropsTheInput)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    TLK_APIPDT c = Supplier();
    c.Cstm_CD = 501;
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    RunModal(
        &d,
        [&] {
            auto key = [](int K, QWidget* W) {
                ListKeys::Key(K, Qt::NoModifier, W);
                FlushScreenEvents();
            };
            auto focused = [](QWidget* W) {
                QWidget* f = QApplication::focusWidget();
                return f && (f == W || W->isAncestorOf(f));
            };
            // The slip memo is the first page's last input.
            d.edtCstmNm->SetFocus();
            key(Qt::Key_Return, d.edtCstmNm);
            EXPECT_TRUE(focused(d.edtOtln)) << "the list and blank buttons are no stops";
            d.edtOtln->SetFocus();
            key(Qt::Key_Return, d.edtOtln);
            EXPECT_EQ(d.pgcMain->ActivePage(), d.tbsMei);
            EXPECT_TRUE(focused(d.edtItemCd));
            key(Qt::Key_F1, d.edtItemCd);
            EXPECT_EQ(d.pgcMain->ActivePage(), d.tbsDen);
            EXPECT_TRUE(focused(d.edtOtln));
            // The journal number is the last input of the last page: Enter
            // stays on that page.
            d.pgcMain->SetActivePage(d.tbsInp);
            d.edtEdJido->SetFocus();
            key(Qt::Key_Return, d.edtEdJido);
            EXPECT_EQ(d.pgcMain->ActivePage(), d.tbsInp);
            EXPECT_FALSE(focused(d.edtEdJido));
            // An end date before the start, left with F1: no check, the
            // previous end date again, the focus on the start date.
            d.pgcMain->SetActivePage(d.tbsDen);
            d.ipdEdTrd->SetFocus();
            FlushScreenEvents();
            d.ipdEdTrd->Date()->SetSeirekiINT(20240301);
            key(Qt::Key_F1, QApplication::focusWidget());
            EXPECT_EQ(SlipCond::Ymd(d.ipdEdTrd), 20240430);
            EXPECT_TRUE(focused(d.ipdStTrd));
            EXPECT_TRUE(Errors.isEmpty()) << Errors.value(0);
            // Typed and left with Enter, the same date is checked.
            d.ipdEdTrd->SetFocus();
            FlushScreenEvents();
            d.ipdEdTrd->Date()->SetSeirekiINT(20240301);
            // Enter goes through the date's own parts before it leaves it.
            for (int i = 0; i < 4 && focused(d.ipdEdTrd) && Errors.isEmpty(); ++i)
                key(Qt::Key_Return, QApplication::focusWidget());
            EXPECT_EQ(Errors, QList<int>{285});
            EXPECT_TRUE(focused(d.ipdStTrd));
            key(Qt::Key_Escape, QApplication::focusWidget());
        },
        [&] { d.Execute(20190501, 20240630, out, c); });
}

// The kind rows and the business-kind list have no checks of their own: a
// change made there stays when F1 leaves them, and F1 still only goes back
// a control (the field then reached keeps what is typed into it).
TEST_F(EBookConditionDialog, F1KeepsAChangeOfTheKindRowsAndTheBusinessKind)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddATradeKindForEachKindRow();
    CatchErrors();
    TLK_APIPDT c = CustomerConditions(202404);
    c.Bil_Cstm_CD = 101;
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G1_1"));
    RunModal(
        &d,
        [&] {
            auto focused = [](QWidget* W) {
                QWidget* f = QApplication::focusWidget();
                return f && (f == W || W->isAncestorOf(f));
            };
            const struct {
                const char* Name;
                QWidget* Control;
                TssTabSheet* Page;
                std::function<void()> Change;
                std::function<bool()> Changed;
                QWidget* Back;
            } cases[] = {
                {"掛売上", d.ckxKind1, d.tbsDen, [&] { d.ckxKind1->SetChecked(false); },
                 [&] { return !d.ckxKind1->Checked(); }, d.btnClose},
                {"trade kind of row 1", d.cmbKind1, d.tbsDen, [&] { d.cmbKind1->SetItemIndex(1); },
                 [&] { return d.cmbKind1->ItemIndex() == 1; }, d.ckxKind1},
                {"入金", d.ckxKind3, d.tbsDen, [&] { d.ckxKind3->SetChecked(false); },
                 [&] { return !d.ckxKind3->Checked(); }, d.cmbKind1},
                {"trade kind of row 3", d.cmbKind3, d.tbsDen, [&] { d.cmbKind3->SetItemIndex(1); },
                 [&] { return d.cmbKind3->ItemIndex() == 1; }, d.ckxKind3},
                {"事業区分", d.cmbJigyo, d.tbsMei, [&] { d.cmbJigyo->SetItemIndex(2); },
                 [&] { return d.cmbJigyo->ItemIndex() == 2; }, d.cmbRate},
            };
            for (const auto& k : cases) {
                SCOPED_TRACE(k.Name);
                d.pgcMain->SetActivePage(k.Page);
                k.Control->setFocus();
                FlushScreenEvents();
                ASSERT_TRUE(focused(k.Control));
                k.Change();
                ListKeys::Key(Qt::Key_F1, Qt::NoModifier, QApplication::focusWidget());
                FlushScreenEvents();
                EXPECT_TRUE(k.Changed()) << "the change is kept";
                EXPECT_TRUE(focused(k.Back)) << "F1 goes back a control";
            }
            // The rate list reached by F1 from the business kind keeps a
            // rate typed into it when it is left by mouse.
            d.cmbRate->SetText(QStringLiteral(" 8.0"));
            d.edtMeisaiOtln->setFocus();
            FlushScreenEvents();
            EXPECT_EQ(d.cmbRate->Text(), QStringLiteral(" 8.0"));
            EXPECT_TRUE(Errors.isEmpty()) << Errors.value(0);
            ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, QApplication::focusWidget());
        },
        [&] { d.Execute(20190501, 20240630, out, c); });
}

// Enter goes row by row through the kinds (check box, then its trade kinds)
// and walks on past the buttons as past the fields: only Space or a click
// presses 検索実行, 条件取消 or 閉じる.
TEST_F(EBookConditionDialog, EnterGoesRowByRowAndWalksPastTheButtons)
{
    AddATradeKindForEachKindRow();
    CatchErrors();
    TLK_APIPDT c = CustomerConditions(202404);
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G1_1"));
    Word r = 0;
    RunModal(
        &d,
        [&] {
            auto focused = [](QWidget* W) {
                QWidget* f = QApplication::focusWidget();
                return f && (f == W || W->isAncestorOf(f));
            };
            d.pgcMain->SetActivePage(d.tbsDen);
            d.ckxKind1->setFocus();
            FlushScreenEvents();
            for (QWidget* next : {static_cast<QWidget*>(d.cmbKind1), static_cast<QWidget*>(d.ckxKind3),
                                  static_cast<QWidget*>(d.cmbKind3)}) {
                ListKeys::Key(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
                FlushScreenEvents();
                EXPECT_TRUE(focused(next)) << next->objectName().toStdString();
            }
            for (TssButton* b : {d.btnOK, d.btnClear, d.btnClose}) {
                SCOPED_TRACE(b->objectName().toStdString());
                b->setFocus();
                FlushScreenEvents();
                ASSERT_TRUE(focused(b));
                Errors.clear();
                ListKeys::Key(Qt::Key_Return, Qt::NoModifier, b);
                FlushScreenEvents();
                EXPECT_TRUE(d.isVisible()) << "Enter pressed the button";
                EXPECT_FALSE(focused(b)) << "Enter left the focus on the button";
            }
            ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, QApplication::focusWidget());
        },
        [&] { r = d.Execute(20190501, 20240630, out, c); });
    EXPECT_NE(r, 13);
}

// Showing a record runs every exit handling in its turn, whatever an
// earlier one reported: a billing customer that has left the master does
// not keep the account from being checked nor a partner given without a
// name from getting it, on opening as on "条件取消".
TEST_F(EBookConditionDialog, ShowingARecordRunsEveryCodesExitHandling)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    Exec(QStringLiteral("DELETE FROM QB_ITEMMSTR WHERE ITEM_CD = 4321"));
    CatchErrors();
    const struct {
        const char* Name;
        int Partner, Account;
        QList<int> Errors;
        const char* PartnerName;
    } cases[] = {
        {"stale account", -1, 4321, {294, 295}, ""},
        {"partner without a name", 101, -1, {294}, " 甲商事"},
        {"stale account and partner", 555, 4321, {294, 295, 291}, ""},
    };
    for (const bool byClear : {false, true}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(k.Name) + (byClear ? " by 条件取消" : " on opening"));
            TLK_APIPDT stale = CustomerConditions(202404);
            stale.Cstm_CD = k.Partner;
            stale.Bil_Cstm_CD = 555;
            stale.Real_CD = k.Account;
            TLK_APIPDT known = CustomerConditions(202404);
            known.Bil_Cstm_CD = 101;
            TFMQBMBAPSLIP d(nullptr);
            d.SetMenuString(QStringLiteral("G1_1"));
            Errors.clear();
            if (byClear) {
                // F8 in the open dialog, from the slip memo.
                TLK_APIPDT out = known;
                RunModal(
                    &d,
                    [&] {
                        EXPECT_TRUE(Errors.isEmpty()) << Errors.value(0);
                        d.edtOtln->setFocus();
                        FlushScreenEvents();
                        ListKeys::Key(Qt::Key_F8, Qt::NoModifier, QApplication::focusWidget());
                        FlushScreenEvents();
                        EXPECT_EQ(Errors, k.Errors);
                        ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, QApplication::focusWidget());
                    },
                    [&] { d.Execute(20190501, 20240630, out, stale); });
            } else {
                d.Prepare(20190501, 20240630, stale, stale);
                EXPECT_EQ(Errors, k.Errors);
            }
            EXPECT_EQ(d.edtBilCd->Text(), QString()) << "the billing customer is emptied";
            EXPECT_EQ(d.edtCstmNm->Text(), QString::fromUtf8(k.PartnerName));
        }
    }
}

// An account no longer in the master is reported on its page when a record
// is shown, yet the dialog opens on its first page, and "条件取消" brings
// the first page back with the first kind box that is open focused.
TEST_F(EBookConditionDialog, AStaleAccountLeavesTheFirstPageActiveOnOpeningAndClearing)
{
    Exec(QStringLiteral("DELETE FROM QB_ITEMMSTR WHERE ITEM_CD = 4321"));
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    const struct {
        const char* Name;
        bool ByClear, KakeDsp;
    } cases[] = {
        {"on opening", false, true},
        {"by 条件取消", true, true},
        {"by 条件取消 without the first kind row", true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        TLK_APIPDT stale = Supplier();
        stale.Cstm_CD = 501;
        stale.Real_CD = 4321;
        stale.Is_KakeDsp = k.KakeDsp;
        TLK_APIPDT known = stale;
        known.Real_CD = -1;
        TLK_APIPDT out = k.ByClear ? known : stale;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        Errors.clear();
        RunModal(
            &d,
            [&] {
                if (k.ByClear) {
                    EXPECT_TRUE(Errors.isEmpty()) << Errors.value(0);
                    d.pgcMain->SetActivePage(d.tbsInp);
                    d.edtStRSeq->setFocus();
                    FlushScreenEvents();
                    ListKeys::Key(Qt::Key_F8, Qt::NoModifier, QApplication::focusWidget());
                    FlushScreenEvents();
                    EXPECT_EQ(QApplication::focusWidget(), k.KakeDsp ? d.ckxKind1 : d.ckxKind3);
                }
                EXPECT_EQ(Errors, QList<int>{295});
                EXPECT_EQ(d.pgcMain->ActivePage(), d.tbsDen);
                ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, QApplication::focusWidget());
            },
            [&] { d.Execute(20190501, 20240630, out, stale); });
    }
}

// The bank fields open the own bank account list with the account the
// typed texts find, by F2 on any of them or the row's list button; the
// chosen account fills the three fields and OK writes them.
TEST_F(EBookConditionDialog, BankListFromTheBankFields)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (1, 'みずほ')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (1, 1, '本店')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KOUZA_NO) VALUES (11, 1, 1, '123')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKCPNY (BANK_CD, BANK_CO_NM) VALUES (2, '三井')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKBROF (BANK_CD, BANK_BO_CD, BANK_BO_NM) VALUES (2, 1, '支店')"));
    Exec(QStringLiteral("INSERT INTO QB_BANKMSTR (BANK_SEQ, BANK_CD, BANK_BO_CD, KOUZA_NO) VALUES (12, 2, 1, '456')"));
    CatchErrors();
    QStringList asked;
    TFMQBMBAPSLIP::SetListFunc([&](TFMQBMBAPSLIP* D, QWidget* Field, QString& Code) -> Word {
        asked << QString::fromLatin1(Field == D->edtBankNm ? "bank:" : "other:") + Code;
        Code = QStringLiteral("12");
        return 13;
    });
    TLK_APIPDT c = Supplier();
    c.Cstm_CD = 501;
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    RunModal(
        &d,
        [&] {
            d.pgcMain->SetActivePage(d.tbsMei);
            d.edtKouza->SetText(QStringLiteral("123"));
            d.edtKouza->SetFocus();
            ListKeys::Key(Qt::Key_F2, Qt::NoModifier, d.edtKouza);
            FlushScreenEvents();
            EXPECT_EQ(d.edtBankNm->Text(), QStringLiteral("三井"));
            EXPECT_EQ(d.edtBranchNm->Text(), QStringLiteral("支店"));
            EXPECT_EQ(d.edtKouza->Text(), QStringLiteral("456"));
            auto* bankList = dynamic_cast<TssButton*>(d.FindComponent(QStringLiteral("btnBankList")));
            ASSERT_NE(bankList, nullptr);
            d.edtBankNm->SetText(QStringLiteral("みず"));
            d.edtKouza->SetText(QString());
            d.edtBranchNm->SetText(QString());
            bankList->Click();
            EXPECT_TRUE(d.DoOK());
        },
        [&] { d.Execute(20190501, 20240630, out, c); });
    TFMQBMBAPSLIP::SetListFunc(nullptr);
    EXPECT_EQ(asked, (QStringList{QStringLiteral("bank:11"), QStringLiteral("bank:11")}));
    EXPECT_EQ(QBFixedText(out.Kouza_NO), QStringLiteral("456"));
    EXPECT_EQ(QBFixedText(out.Bank_CO_NM), QStringLiteral("三井"));
    EXPECT_EQ(QBFixedText(out.Bank_BO_NM), QStringLiteral("支店"));
    EXPECT_TRUE(Errors.isEmpty());
}

// A record's account is shown with its name, as when it is typed.
TEST_F(EBookConditionDialog, AShownAccountGetsItsName)
{
    Exec(QStringLiteral("INSERT INTO QB_ITEMMSTR (REAL_CD, ITEM_CD, ITEM_NM) VALUES (98765, 9876, '試験科目')"));
    TLK_APIPDT c = Supplier();
    c.Real_CD = 9876;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    d.Prepare(20190501, 20240630, c, c);
    EXPECT_EQ(d.lblItemNm->Caption(), QStringLiteral(" 試験科目"));
}

// Leaving a partner or billing code shows its name also when no partner
// is required; an unknown code then empties the name without a message.
TEST_F(EBookConditionDialog, PartnerNamesFollowTheCodesWhenNoPartnerIsRequired)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    {
        TLK_APIPDT c = Supplier();
        c.Is_Need_Cstm = true;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, c, c);
        d.edtCstmCd->SetText(QStringLiteral("501"));
        EXPECT_EQ(d.CheckField(d.edtCstmCd), 0);
        EXPECT_EQ(d.edtCstmNm->Text(), QStringLiteral(" 甲製作所"));
        d.edtCstmCd->SetText(QStringLiteral("777"));
        EXPECT_EQ(d.CheckField(d.edtCstmCd), 0);
        EXPECT_EQ(d.edtCstmNm->Text(), QString());
        EXPECT_EQ(d.edtCstmCd->Text(), QStringLiteral("777"));
    }
    {
        TLK_APIPDT c = CustomerConditions(202404);
        c.Is_Need_Cstm = true;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G1_1"));
        d.Prepare(20190501, 20240630, c, c);
        d.edtBilCd->SetText(QStringLiteral("101"));
        EXPECT_EQ(d.CheckField(d.edtBilCd), 0);
        EXPECT_EQ(d.lblBilNm->Caption(), QStringLiteral(" 甲商事"));
        d.edtBilCd->SetText(QStringLiteral("777"));
        EXPECT_EQ(d.CheckField(d.edtBilCd), 0);
        EXPECT_EQ(d.lblBilNm->Caption(), QString());
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// Leaving a partner field: a partner not in the master is reported even on
// the way to "閉じる"; an empty required partner is not asked for on the
// way to its own list button, "閉じる" or "条件取消", only elsewhere.
TEST_F(EBookConditionDialog, PartnerChecksOnLeavingFollowWhereTheFocusGoes)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Need_Cstm = false;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G1_1"));
    d.Prepare(20190501, 20240630, c, c);
    Errors.clear();
    d.show();
    ActivateShownWindow(&d);
    const struct {
        const char* Name;
        TssEdit* Field;
        const char* Typed;
        TssButton* To;
        QList<int> Errors;
    } cases[] = {
        {"unknown customer to close", d.edtCstmCd, "777", d.btnClose, {291}},
        {"unknown billing customer to clear", d.edtBilCd, "777", d.btnClear, {294}},
        {"empty billing customer to its list", d.edtBilCd, "", d.btnBilList, {}},
        {"empty billing customer to close", d.edtBilCd, "", d.btnClose, {}},
        {"empty billing customer to the customer's list", d.edtBilCd, "", d.btnCstmList, {293}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Name);
        Errors.clear();
        k.Field->SetFocus();
        FlushScreenEvents();
        k.Field->SetText(QString::fromUtf8(k.Typed));
        k.To->setFocus();
        FlushScreenEvents();
        EXPECT_EQ(Errors, k.Errors);
    }
    d.hide();
}

// The row titles are white on the side's colour; the purchase side has no
// business-kind row, its title included.
TEST_F(EBookConditionDialog, RowTitlesTakeTheSidesColour)
{
    struct Case {
        bool Sales;
        QColor Colour;
    };
    for (const Case& k : {Case{true, QColor(9, 89, 48)}, Case{false, QColor(102, 87, 10)}}) {
        TLK_APIPDT c = k.Sales ? CustomerConditions(202404) : Supplier();
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(k.Sales ? QStringLiteral("G1_1") : QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, c, c);
        QStringList captions;
        for (TLabel* t : d.Titles) {
            captions << t->Caption();
            EXPECT_EQ(t->palette().color(QPalette::Window), k.Colour) << t->Caption().toStdString();
            EXPECT_TRUE(t->autoFillBackground());
            EXPECT_EQ(t->Font().Color, clWhite);
        }
        EXPECT_TRUE(captions.contains(QStringLiteral("取 引 日")));
        EXPECT_TRUE(captions.contains(QStringLiteral("自動仕訳番号")));
        ASSERT_NE(d.lblJigyo, nullptr);
        EXPECT_EQ(d.lblJigyo->isVisibleTo(d.tbsMei), k.Sales);
    }
}

// Every input row of the three pages carries the form's row border, as the
// rows of the ordinary dialog do: grey lines down its right and left edges
// and along its bottom, drawn behind the row's inputs; a row that a side or
// the billing-customer mode does not have goes with its border.
TEST_F(EBookConditionDialog, InputRowsShowTheRowBorder)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    CatchErrors();
    struct Case {
        const char* What;
        bool Sales;
        int KndCstm;
        int Rows[3]; // visible rows of 伝票情報, 明細情報, 入力情報
    };
    const Case cases[] = {{"sales", true, 1, {6, 8, 3}},
                          {"billing customers", true, 3, {5, 8, 3}},
                          {"purchase", false, 2, {5, 7, 3}}};
    const QColor border(187, 187, 187);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.What);
        TLK_APIPDT c = k.Sales ? CustomerConditions(202404) : Supplier();
        c.Knd_Cstm = k.KndCstm;
        c.Bil_Cstm_CD = k.Sales ? 101 : -1;
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(k.Sales ? QStringLiteral("G1_1") : QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, c, c);
        d.show();
        TssTabSheet* pages[] = {d.tbsDen, d.tbsMei, d.tbsInp};
        for (int i = 0; i < 3; ++i) {
            TssTabSheet* page = pages[i];
            SCOPED_TRACE(page->Caption().toStdString());
            d.pgcMain->SetActivePage(page);
            FlushScreenEvents();
            const QImage img = page->grab().toImage();
            QList<QRect> rows;
            for (TssPanel* r : d.Rows)
                if (r->parentWidget() == page && r->isVisibleTo(page))
                    rows << r->geometry();
            EXPECT_EQ(rows.size(), k.Rows[i]);
            for (const QRect& r : rows) {
                SCOPED_TRACE(r.top());
                EXPECT_EQ(img.pixelColor(r.right(), r.center().y()), border) << "right";
                EXPECT_EQ(img.pixelColor(r.left(), r.center().y()), border) << "left";
                EXPECT_EQ(img.pixelColor(r.right() - 1, r.bottom()), border) << "bottom";
                // Inside the row the page's colour goes on.
                EXPECT_EQ(img.pixelColor(r.right() - 2, r.center().y()), ColorToQColor(clInfoBk));
            }
            int inputs = 0;
            for (QWidget* w : page->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!w->isVisibleTo(page) ||
                    !(dynamic_cast<TssEdit*>(w) || dynamic_cast<TssComboBox*>(w) || dynamic_cast<TaaInputDate*>(w)))
                    continue;
                ++inputs;
                const bool onRow = std::any_of(rows.begin(), rows.end(),
                                               [w](const QRect& r) { return r.contains(w->geometry()); });
                EXPECT_TRUE(onRow) << w->objectName().toStdString();
            }
            EXPECT_GE(inputs, rows.size());
        }
        d.hide();
    }
    EXPECT_TRUE(Errors.isEmpty());
}

// The tax-rate list holds the rates valid today, the very list of the
// ordinary dialog's line conditions, whatever the working date. The
// company has a change of rates registered for a day after any day the
// tests run on: a working date after that change still lists today's
// rates, those before it.
TEST_F(EBookConditionDialog, TheRateListHoldsTodaysRatesAsTheLineConditions)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800, "
                        "OLD_CMTX_RIT3 = 10000, OLD_CMTX_RIT4 = 10000, OLD_CMTX_RIT5 = 10000, "
                        "NEW_CMTX_YMD = 20991201, NEW_CMTX_RIT1 = 1200, NEW_CMTX_RIT2 = 1000, "
                        "NEW_CMTX_RIT3 = 10000, NEW_CMTX_RIT4 = 10000, NEW_CMTX_RIT5 = 10000"));
    DM_CTRLINFO->Refresh();
    CatchErrors();
    const QStringList today{QString(), QStringLiteral(" 10.0"), QStringLiteral("  8.0")};
    for (int work : {20240415, 20991215}) {
        SCOPED_TRACE(work);
        TLK_EXEINFO.WorkYmd = work;
        TLK_APIPDT c = Supplier();
        TFMQBMBAPSLIP d(nullptr);
        d.SetMenuString(QStringLiteral("G2_1"));
        d.Prepare(20190501, 20240630, c, c);
        EXPECT_EQ(d.cmbRate->Items(), today);
        TFMQBAPSLIP ordinary(nullptr);
        ordinary.Prepare(20190501, 20240630, c, c);
        ASSERT_TRUE(ordinary.ChangeTab(1));
        ASSERT_NE(ordinary.ApSlipMeiFrame, nullptr);
        EXPECT_EQ(ordinary.ApSlipMeiFrame->cmbRitu->Items(), today);
    }
    TLK_EXEINFO.WorkYmd = kWorkYmd;
}

// The conditions this dialog does not offer sit in hidden controls that
// show the record shown last: OK keeps the caller's working values, and
// after "条件取消" it writes those of the initial record - the peer
// condition only where the installation has one (the peer list on a main
// PC with peers, the unsent-slips box on a peer).
TEST_F(EBookConditionDialog, ClearingConditionsTakesTheInitialRecordAlsoForTheHiddenConditions)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    TLK_APIPDT work = Supplier();
    work.Cstm_CD = 501;
    TLK_APIPDT in = work;
    work.Is_Gensi = false;
    in.Is_Gensi = true;
    StrToFixed(work.Order, 12, QStringLiteral("INP_YMD"));
    StrToFixed(in.Order, 12, QStringLiteral("TRD_YMD"));
    work.Is_Asc = true;
    in.Is_Asc = false;
    work.Cstm_Cat = 1;
    in.Cstm_Cat = 2;
    work.Tanto_CD = 11;
    in.Tanto_CD = 12;
    work.Clss_CD = 21;
    in.Clss_CD = 22;
    work.Goods_Gr = 31;
    in.Goods_Gr = 32;
    StrToFixed(work.User_ID, 20, QStringLiteral("USER1"));
    StrToFixed(in.User_ID, 20, QStringLiteral("USER2"));
    work.Is_Dsp_Muko = false;
    in.Is_Dsp_Muko = true;
    StrToFixed(work.PC_IP, 15, QStringLiteral("PEER1"));
    StrToFixed(in.PC_IP, 15, QStringLiteral("PEER2"));
    work.Is_QBPC = false;
    in.Is_QBPC = true;
    const int keptRole = TLK_EXEINFO.PcRole;
    for (int role : {0, 1, 2}) {
        TLK_EXEINFO.PcRole = role;
        for (bool cleared : {false, true}) {
            SCOPED_TRACE(std::to_string(role) + (cleared ? " cleared" : " as opened"));
            TFMQBMBAPSLIP d(nullptr);
            d.SetMenuString(QStringLiteral("G2_1"));
            d.Prepare(20190501, 20240630, work, in);
            if (cleared)
                d.ClearConditions();
            ASSERT_TRUE(d.DoOK());
            const TLK_APIPDT& r = d.LK_APIPDT;
            const TLK_APIPDT& e = cleared ? in : work;
            EXPECT_EQ(r.Is_Gensi, e.Is_Gensi);
            EXPECT_EQ(QBFixedText(r.Order), QBFixedText(e.Order));
            EXPECT_EQ(r.Is_Asc, e.Is_Asc);
            EXPECT_EQ(r.Cstm_Cat, e.Cstm_Cat);
            EXPECT_EQ(r.Tanto_CD, e.Tanto_CD);
            EXPECT_EQ(r.Clss_CD, e.Clss_CD);
            EXPECT_EQ(r.Goods_Gr, e.Goods_Gr);
            EXPECT_EQ(QBFixedText(r.User_ID), QBFixedText(e.User_ID));
            EXPECT_EQ(r.Is_Dsp_Muko, e.Is_Dsp_Muko);
            EXPECT_EQ(QBFixedText(r.PC_IP), QBFixedText((role == 0 ? e : work).PC_IP));
            EXPECT_EQ(r.Is_QBPC, (role == 1 ? e : work).Is_QBPC);
            // The partner shown is that of both records.
            EXPECT_EQ(r.Cstm_CD, 501);
        }
    }
    TLK_EXEINFO.PcRole = keptRole;
    EXPECT_TRUE(Errors.isEmpty());
}

// Outside the viewer edition the goods list is the ordinary one with the
// arguments of the slip inquiry's line conditions: tax-included prices.
TEST_F(EBookConditionDialog, OrdinaryGoodsListShowsTaxIncludedPrices)
{
    AddSupplier(501, QStringLiteral("甲製作所"));
    CatchErrors();
    TLK_APIPDT c = Supplier();
    c.Cstm_CD = 501;
    TLK_APIPDT out = c;
    TFMQBMBAPSLIP d(nullptr);
    d.SetMenuString(QStringLiteral("G2_1"));
    QString price;
    RunModal(
        &d,
        [&] {
            PollUntil(&d, [&] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w || w == &d || !WaitForWindowActive(w))
                    return false;
                if (auto* l = dynamic_cast<TFMQBSLGOODS*>(w))
                    price = l->FDspPrc;
                ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, w);
                if (w->isVisible())
                    w->close();
                return true;
            });
            d.pgcMain->SetActivePage(d.tbsMei);
            d.edtGoodsCd->SetFocus();
            ListKeys::Key(Qt::Key_F2, Qt::NoModifier, d.edtGoodsCd);
        },
        [&] { d.Execute(20190501, 20240630, out, c); });
    EXPECT_EQ(price, QStringLiteral("KOMI"));
}

// ---- the e-book viewer's goods list ----

// The reserved goods code is never listed; a number of up to two digits
// within the visible page picks that row, a longer one is a goods code;
// "SortFlg" 1 lists in descending order and is kept.
TEST_F(LedgerInquiry, EBookGoodsListRowNumbersCodesAndSort)
{
    for (int i = 1; i <= 30; ++i)
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_CD, GOODS_SEQ, GOODS_NM, GOODS_INI) VALUES (:C, :S, :N, 'ｱ')"),
             {QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char('0')), 9000 + i, QStringLiteral("商品%1").arg(i)});
    Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_CD, GOODS_SEQ, GOODS_NM) VALUES ('123', 9100, '百二十三')"));
    {
        TPSQBSLGOODS l(nullptr);
        l.resize(1008, 640);
        l.FormShow(&l);
        l.LoadRows();
        ASSERT_EQ(int(l.Rows.size()), 31) << "the reserved code is not listed";
        l.edtNo->SetText(QStringLiteral("12"));
        l.EnterCode();
        EXPECT_EQ(l.RetKey, 13);
        EXPECT_EQ(l.FCode, l.Rows[11].GOODS_CD);
        l.RetKey = 0;
        l.edtNo->SetText(QStringLiteral("123"));
        l.EnterCode();
        EXPECT_EQ(l.RetKey, 13);
        EXPECT_EQ(l.FCode, QStringLiteral("123"));
    }
    WriteSystemIni(QStringLiteral("TPSQBSLGOODS/dbgShohin"), QStringLiteral("SortFlg"), QStringLiteral("1"));
    {
        TPSQBSLGOODS l(nullptr);
        l.FormShow(&l);
        l.LoadRows();
        EXPECT_FALSE(l.SortFlg);
        EXPECT_EQ(l.Rows.front().GOODS_CD, QStringLiteral("123")) << "descending by code";
        TCloseAction a = TCloseAction::caHide;
        l.FormClose(&l, a);
    }
    EXPECT_EQ(ReadSystemIni(QStringLiteral("TPSQBSLGOODS/dbgShohin"), QStringLiteral("SortFlg")), QStringLiteral("1"));
}

// Past the first page the number field shows the current row's number on
// the page, so Enter chooses the row the user sees (not the goods whose
// code is the row's place in the list); a column the user moved keeps its cells
// under its title when the rows are read again; Esc does not end the list,
// which offers no "選択中止".
TEST_F(LedgerInquiry, EBookGoodsListNumberOnThePageAndMovedColumns)
{
    for (int i = 1; i <= 40; ++i)
        Exec(QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_CD, GOODS_SEQ, GOODS_NM, GOODS_INI) VALUES (:C, :S, :N, 'ｱ')"),
             {QStringLiteral("%1").arg(i * 10, 4, 10, QLatin1Char('0')), 9200 + i, QStringLiteral("商品%1").arg(i)});
    WriteSystemIni(QStringLiteral("TPSQBSLGOODS/dbgShohin"), QStringLiteral("SortName"), QStringLiteral("GOODS_CD"));
    WriteSystemIni(QStringLiteral("TPSQBSLGOODS/dbgShohin"), QStringLiteral("SortFlg"), QStringLiteral("0"));
    TPSQBSLGOODS l(nullptr);
    QString code;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(WaitForWindowActive(&l));
        ListKeys::Key(Qt::Key_Escape, Qt::NoModifier, l.edtNo);
        EXPECT_TRUE(l.isVisible()) << "Esc ends nothing";
        EXPECT_FALSE(l.btnF7->isEnabled());
        l.dbgShohin->MoveColumn(2, 0);
        l.ChangeTab(QBSLList::kTabAll);
        EXPECT_EQ(l.dbgShohin->Cells(0, 0), QStringLiteral("商品名"));
        EXPECT_EQ(l.dbgShohin->Cells(0, 1), QStringLiteral("商品1"));
        EXPECT_EQ(l.dbgShohin->Cells(1, 1), QStringLiteral("0010"));
        ListKeys::Key(Qt::Key_End, Qt::NoModifier, l.edtNo);
        const int onPage = l.edtNo->Text().toInt();
        EXPECT_GE(onPage, 1);
        EXPECT_LT(onPage, 40) << "the row's number on the page, not in the list";
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, l.edtNo);
        if (l.isVisible())
            l.Close();
    });
    EXPECT_EQ(l.Execute(code), 13);
    EXPECT_EQ(code, QStringLiteral("0400"));
}

// Without a hook the ledger screen's condition search opens the slip
// inquiry's condition dialog with its period and records.
TEST_F(LedgerInquiry, ConditionSearchOpensTheSlipInquiryDialog)
{
    QBLedgerInquiryHooks().SlipCondition = nullptr;
    int maxSeen = 0;
    TFMQBAPSLIP::SetExecuteFunc([&maxSeen](int, int Mx, TLK_APIPDT& LK, const TLK_APIPDT&) {
        maxSeen = Mx;
        LK.Is_Need_Cstm = false;
        return Word(13);
    });
    TLK_APIPDT lk, in;
    lk.Is_Need_Cstm = true;
    EXPECT_EQ(QBLedgerSlipCondition(nullptr, 20240401, 20240531, lk, in), 13);
    TFMQBAPSLIP::SetExecuteFunc(nullptr);
    EXPECT_EQ(maxSeen, 20240531);
    EXPECT_FALSE(lk.Is_Need_Cstm);
}

// What every kind of the ledger shows and holds, cell by cell, after each
// toggle: the title row, the carry rows, the lines with their slip rows,
// a slip whose total stands on its last line, the hidden ids and kinds;
// and the cursor at the first and last rows. Kept as the screen showed
// them before its rows were held in one copy the grid reads from.
TEST_F(LedgerInquiry, EveryKindShowsTheSameTextsInEveryToggle)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddAmnt(101, 202403, 7000);
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}, {kSeqKake, 101, 2200, 200}});
    AddSlip(QStringLiteral("G1"), 101, 1, 20240411, {{kSeqGen, 1, 2200, 200}});
    AddSlip(QStringLiteral("N1"), 101, 4, 20240420, {{kSeqNyu, 401, 5000}});
    AddSlip(QStringLiteral("H1"), 101, 2, 20240425, {{kSeq210, 210, -300}});
    Exec(QStringLiteral("UPDATE QB_URMEISAI SET MEISAI_OTLN = '行の摘要' WHERE DENPYO_ID = 'K1' AND MEISAI_NO = 2"));
    // Every cell the grid shows (title row included) and every cell the
    // screen holds beyond them, row by row.
    auto texts = [](TFMQBCFMOTOSLIP* F) {
        QStringList rows;
        for (int r = 0; r < F->grdMoto->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < F->grdMoto->ColCount(); ++c)
                cells << F->grdMoto->Cells(c, r);
            if (r > 0)
                for (int c = F->grdMoto->ColCount(); c < TFMQBCFMOTOSLIP::kCells; ++c)
                    cells << F->Cell(c, r);
            rows << cells.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    };
    struct Case {
        const char* Kind;
        const char* Toggles; // T trade column, A amounts, R remark column
        const char* Expected;
    };
    const Case cases[] = {
#include "LedgerGridTexts.inc"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("kind ") + c.Kind + " toggles " + c.Toggles);
        QPointer<TFMQBCFMOTOSLIP> f(OpenLedger(QString::fromLatin1(c.Kind)));
        ASSERT_TRUE(f);
        for (const char* t = c.Toggles; *t; ++t) {
            if (*t == 'T')
                f->ToggleTradeColumn();
            else if (*t == 'A')
                f->ToggleAmountColumns();
            else
                f->CycleRemarkColumn();
        }
        const QString got = texts(f);
        EXPECT_EQ(got, QString::fromUtf8(c.Expected)) << got.toStdString();
        f->SetCurrentRow(1);
        EXPECT_EQ(f->CurrentRow(), 1);
        f->SetCurrentRow(f->RowCount());
        EXPECT_EQ(f->CurrentRow(), f->RowCount()) << "the last row is reachable";
        EXPECT_EQ(f->grdMoto->RowCount(), std::max(2, f->RowCount() + 1));
        delete f.data();
    }
}

// The partner and month selection marks whose months are listed and which
// month is chosen: the partner's row and, while the partner list has the
// focus, the month's row in the light 3D colour; the month list highlights
// its row only while it has the focus. The tabs take the info colour, and
// entering them hands the focus to the partner list.
TEST_F(LedgerInquiry, MonthSelectionMarksThePartnerAndTheMonthOfTheOtherList)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    for (int ym : {202404, 202405, 202406})
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, UR_URK_SOU_GAK, URK_TOU_ZAN) VALUES (101, :Y, 100, 100)"),
             {ym});
    auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    f->SetMenuString(QStringLiteral("E1_1"));
    TLK_APIPDT cond = CustomerConditions(202405);
    f->Execute(101, cond);
    ASSERT_TRUE(WaitForWindowActive(f));
    EXPECT_EQ(f->TabToku->Color(), clInfoBk);
    auto monthColours = [f] {
        QList<TColor> l;
        for (int r = 1; r < f->grdMoto->RowCount(); ++r)
            l << f->grdMoto->RowColor(r);
        return l;
    };
    // A month was handed in: the focus is in the month list.
    ASSERT_EQ(QApplication::focusWidget(), f->grdMoto);
    EXPECT_TRUE(f->grdMoto->Options().Contains(goCanReverse));
    EXPECT_EQ(monthColours(), (QList<TColor>{clWindow, clWindow, clWindow}));
    EXPECT_EQ(f->dbgToku->RowColor(1), cl3DLight);
    EXPECT_EQ(f->dbgToku->RowFont(1).Color(), clBlack);
    EXPECT_EQ(f->dbgToku->RowColor(2), clWindow);
    EXPECT_FALSE(f->dbgToku->Options().Contains(goCanReverse));

    // Back to the partner list: the handed-in month was used once; the
    // partner's newest month is chosen and marked.
    f->dbgToku->SetFocus();
    EXPECT_FALSE(f->grdMoto->Options().Contains(goCanReverse));
    EXPECT_EQ(f->grdMoto->Row(), 3);
    EXPECT_EQ(monthColours(), (QList<TColor>{clWindow, clWindow, cl3DLight}));

    // Another partner: its row is marked, and its own newest month.
    f->dbgToku->SetRow(2);
    EXPECT_EQ(f->dbgToku->RowColor(1), clWindow);
    EXPECT_EQ(f->dbgToku->RowColor(2), cl3DLight);
    const QList<TColor> months = monthColours();
    ASSERT_FALSE(months.isEmpty());
    EXPECT_EQ(months.last(), cl3DLight);
    EXPECT_EQ(months.count(cl3DLight), 1);

    f->TabToku->SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), f->dbgToku);
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// The e-book ledger opens on the period item its condition selects, as if
// that item were chosen: the period text shows it, and an open month (-1)
// selects the last fiscal year, whose whole span is read.
TEST_F(LedgerInquiry, EBookLedgerOpensOnItsSelectedPeriod)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Genuri = false;
    struct Case {
        int ProcYM;
        bool Year;
    };
    for (const Case k : {Case{202404, false}, Case{-1, true}}) {
        TLK_APIPDT cond = c;
        cond.Proc_YM = k.ProcYM;
        auto* f = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(nullptr);
        QPointer<TFMQBMBCFMOTOSLIP> guard(f);
        f->SetMenuString(QStringLiteral("G1_1"));
        DM->SetMenuString(QStringLiteral("G1_1"));
        f->Execute(QStringLiteral("URIAGERIREKI"), 101, 20190501, 20240630, cond, cond, DM.get());
        ASSERT_TRUE(WaitForWindowActive(f));
        const int at = f->cmbDen->ItemIndex();
        ASSERT_GE(at, 0);
        const TPROCYM_Rec p = f->FPeriods.at(at);
        EXPECT_EQ(p.ProcYM == -1, k.Year) << k.ProcYM;
        const QString fmt = QStringLiteral("gggze\"年\"zm\"月\"zd\"日\"");
        EXPECT_EQ(f->pnlDenYMD->Caption(), QStringLiteral(" ") + FormatWareki(fmt, YmdToDate(p.StartYMD)) +
                                                QStringLiteral("～") + FormatWareki(fmt, YmdToDate(p.EndYMD)))
            << k.ProcYM;
        EXPECT_EQ(f->LK_APIPDT.St_Trd_YMD, p.StartYMD) << k.ProcYM;
        EXPECT_EQ(f->LK_APIPDT.Ed_Trd_YMD, p.EndYMD) << k.ProcYM;
        EXPECT_EQ(f->DMQBSTMOTO->ST_TRD_YMD, p.StartYMD) << k.ProcYM;
        EXPECT_EQ(QApplication::focusWidget(), f->grdMoto) << k.ProcYM;
        f->Close();
        QCoreApplication::processEvents();
        delete guard.data();
    }
}

// "＞" and "＜" load the next or earlier month with the cursor on the last
// row; F3 on the last row moves on with the cursor on the first.
TEST_F(LedgerInquiry, EBookPeriodStepsPutTheCursorOnTheLastRowF3OnTheFirst)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    AddSlip(QStringLiteral("K2"), 101, 2, 20240510, {{kSeqKake, 101, 2200, 200}});
    AddSlip(QStringLiteral("K3"), 101, 2, 20240610, {{kSeqKake, 101, 3300, 300}});
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Genuri = false;
    auto* f = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(nullptr);
    QPointer<TFMQBMBCFMOTOSLIP> guard(f);
    f->SetMenuString(QStringLiteral("G1_1"));
    DM->SetMenuString(QStringLiteral("G1_1"));
    f->Execute(QStringLiteral("URIAGERIREKI"), 101, 20190501, 20240630, c, c, DM.get());
    ASSERT_TRUE(WaitForWindowActive(f));
    ASSERT_EQ(f->FPeriods.at(f->cmbDen->ItemIndex()).ProcYM, 202404);
    ASSERT_GT(f->RowCount(), 1);
    EXPECT_EQ(f->CurrentRow(), f->RowCount()) << "after the load";
    f->btnF12->Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->FPeriods.at(f->cmbDen->ItemIndex()).ProcYM, 202405);
    EXPECT_EQ(f->CurrentRow(), f->RowCount()) << "after \"＞\"";
    f->btnF11->Click();
    QCoreApplication::processEvents();
    ASSERT_EQ(f->FPeriods.at(f->cmbDen->ItemIndex()).ProcYM, 202404);
    EXPECT_EQ(f->CurrentRow(), f->RowCount()) << "after \"＜\"";
    // F3 on the last row: the next month, from its first row.
    f->grdMoto->SetFocus();
    ListKeys::Process();
    ListKeys::Key(Qt::Key_F3);
    ListKeys::Process();
    ASSERT_EQ(f->FPeriods.at(f->cmbDen->ItemIndex()).ProcYM, 202405);
    EXPECT_EQ(f->CurrentRow(), 1) << "after F3";
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// "期間指定" (Ctrl+F1) of the e-book ledger goes to its period list in
// both kinds, the search result without balances included.
TEST_F(LedgerInquiry, EBookPeriodToolGoesToThePeriodListInBothKinds)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddSlip(QStringLiteral("K1"), 101, 2, 20240410, {{kSeqKake, 101, 11000, 1000}});
    TLK_APIPDT c = CustomerConditions(202404);
    c.Is_Genuri = false;
    auto* f = TFMWGPR_001::Create<TFMQBMBCFMOTOSLIP>(nullptr);
    QPointer<TFMQBMBCFMOTOSLIP> guard(f);
    f->SetMenuString(QStringLiteral("G1_1"));
    DM->SetMenuString(QStringLiteral("G1_1"));
    f->Execute(QStringLiteral("URIAGERIREKI"), 101, 20190501, 20240630, c, c, DM.get());
    ASSERT_TRUE(WaitForWindowActive(f));
    f->btnTb1->Click();
    EXPECT_EQ(QApplication::focusWidget(), f->cmbDen) << "kind 1";
    f->grdMoto->SetFocus();
    QBLedgerInquiryHooks().EBookSlipCondition = [](TComponent*, int, int, TLK_APIPDT& LK, TLK_APIPDT&) {
        StrToFixed(LK.Goods_Nm, 32, QStringLiteral("商品"));
        return Word(13);
    };
    f->ConditionSearch();
    ASSERT_EQ(f->stKind, QStringLiteral("3"));
    f->btnTb1->Click();
    EXPECT_EQ(QApplication::focusWidget(), f->cmbDen) << "kind 3";
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// The wheel over the partner list or the month list moves the cursor a row
// as Up and Down do, also when the list is longer than its window: in the
// partner list the month list follows the new partner.
namespace {
// One notch of the wheel over the list's first data row.
void Wheel(QWidget* W, int Delta)
{
    const QPointF at(20, 30);
    QWheelEvent e(at, W->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &e);
}
} // namespace

TEST_F(LedgerInquiry, MonthSelectionWheelMovesTheCursorOfEitherList)
{
    for (int cd = 101; cd <= 140; ++cd)
        AddCustomer(cd, QStringLiteral("得意先%1").arg(cd));
    auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    f->SetMenuString(QStringLiteral("E1_1"));
    TLK_APIPDT cond = CustomerConditions(202405);
    f->Execute(101, cond);
    ASSERT_TRUE(WaitForWindowActive(f));
    f->dbgToku->SetFocus();
    ASSERT_EQ(f->dbgToku->Row(), 1);
    Wheel(f->dbgToku, -120);
    EXPECT_EQ(f->dbgToku->Row(), 2);
    EXPECT_EQ(f->iCstmCD, 102) << "the months of the new partner";
    EXPECT_EQ(QApplication::focusWidget(), f->dbgToku);
    Wheel(f->dbgToku, 120);
    EXPECT_EQ(f->dbgToku->Row(), 1);
    EXPECT_EQ(f->iCstmCD, 101);

    // A month list shorter than its rows.
    f->grdMoto->SetBounds(f->grdMoto->x(), f->grdMoto->y(), f->grdMoto->width(), 50);
    f->grdMoto->SetFocus();
    ASSERT_GE(f->grdMoto->RowCount(), 3);
    const int row = f->grdMoto->Row();
    Wheel(f->grdMoto, 120);
    EXPECT_EQ(f->grdMoto->Row(), row - 1);
    Wheel(f->grdMoto, -120);
    EXPECT_EQ(f->grdMoto->Row(), row);
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

namespace {
// The month selection of customer 101 and its neighbours, shown.
TFMQBCFMOTOTUKIBETU* OpenMonthSelection(const TLK_APIPDT& Cond)
{
    auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
    f->SetMenuString(QStringLiteral("E1_1"));
    f->Execute(101, Cond);
    EXPECT_TRUE(WaitForWindowActive(f));
    return f;
}

int RightOf(const QWidget* W)
{
    return W->x() + W->width();
}

// One notch of the wheel as the window system delivers it: a widget that
// does not take it passes it on to its parent, up to the form.
void SystemWheel(QWidget* W, int Delta)
{
    const QPointF at(5, 5);
    QWheelEvent e(at, W->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    // Sent past sendEvent, which would make it a synthesized one again.
    QSpontaneKeyEvent::setSpontaneous(&e);
    qApp->notify(W, &e);
}
} // namespace

// The splitter between the partner half and the month half: dragged, the
// partner list and its tabs take the new width, the month half the rest up
// to the same right edge, its margins still beside the month list; neither
// half can be dragged away.
TEST_F(LedgerInquiry, MonthSelectionSplitterResizesBothHalves)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    auto* f = OpenMonthSelection(CustomerConditions(202405));
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    ASSERT_NE(f->splToku, nullptr);
    EXPECT_EQ(f->splToku->Control(), static_cast<TWinControl*>(f->dbgToku));
    const int left = f->dbgToku->x();
    const int right = RightOf(f->pnlMotoHead);
    const int partnerW = f->dbgToku->width();
    auto halvesFit = [&] {
        EXPECT_EQ(f->TabToku->x(), left);
        EXPECT_EQ(f->TabToku->width(), f->dbgToku->width());
        EXPECT_EQ(f->splToku->x(), RightOf(f->dbgToku));
        for (QWidget* w : {static_cast<QWidget*>(f->pnlMotoHead), static_cast<QWidget*>(f->pnlTokuName),
                           static_cast<QWidget*>(f->pnlMotoLeft)}) {
            EXPECT_EQ(w->x(), RightOf(f->splToku)) << w->objectName().toStdString();
        }
        EXPECT_EQ(RightOf(f->pnlMotoHead), right);
        EXPECT_EQ(RightOf(f->pnlTokuName), right);
        EXPECT_EQ(RightOf(f->pnlMotoLeft), f->grdMoto->x());
        EXPECT_EQ(f->pnlMotoRight->x(), RightOf(f->grdMoto));
        EXPECT_EQ(RightOf(f->pnlMotoRight), right);
    };
    halvesFit();
    const struct {
        int Dx;
        int PartnerW;
    } drags[] = {{60, partnerW + 60}, {-200, partnerW - 140}};
    for (const auto& d : drags) {
        SCOPED_TRACE(d.Dx);
        DragSplitter(f->splToku, d.Dx);
        EXPECT_EQ(f->dbgToku->width(), d.PartnerW);
        EXPECT_EQ(f->pnlMotoHead->width(), right - left - d.PartnerW - f->splToku->width());
        halvesFit();
    }
    // Neither half goes: far right leaves the month half, far left the
    // partner half.
    DragSplitter(f->splToku, 2000);
    EXPECT_GT(f->pnlMotoHead->width(), 0);
    EXPECT_GT(f->grdMoto->width(), 0);
    halvesFit();
    DragSplitter(f->splToku, -2000);
    EXPECT_GT(f->dbgToku->width(), 0);
    halvesFit();
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// The name panel and the strips beside the month list take the header
// panel's colour.
TEST_F(LedgerInquiry, MonthSelectionNameAndMarginsTakeTheHeaderPanelColour)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    auto* f = OpenMonthSelection(CustomerConditions(202405));
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    for (TPanel* p : {f->pnlTokuName, f->pnlMotoLeft, f->pnlMotoRight}) {
        EXPECT_EQ(p->Color(), GetHeadPanelColor()) << p->objectName().toStdString();
        EXPECT_TRUE(p->isVisible()) << p->objectName().toStdString();
    }
    EXPECT_GT(f->pnlMotoLeft->width(), 0);
    EXPECT_GT(f->pnlMotoRight->width(), 0);
    EXPECT_EQ(f->pnlMotoLeft->height(), f->grdMoto->height());
    EXPECT_EQ(f->pnlMotoRight->height(), f->grdMoto->height());
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// The wheel anywhere on the form, over the tabs, the heading, the name
// panel or either list, acts on the list that has the focus: the partner
// list moves a row (the month list follows, the focus stays), the month
// list moves as Up and Down do.
TEST_F(LedgerInquiry, MonthSelectionWheelOverTheFormActsOnTheFocusedList)
{
    for (int cd = 101; cd <= 110; ++cd)
        AddCustomer(cd, QStringLiteral("得意先%1").arg(cd));
    for (int ym : {202404, 202405, 202406})
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (101, :Y, 100)"), {ym});
    auto* f = OpenMonthSelection(CustomerConditions(202405));
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    ASSERT_GE(f->grdMoto->RowCount(), 4);
    enum Target { Tabs, TabBar, Heading, Name, Margin, Partners, Months };
    const struct {
        Target Over;
        bool InMonths; // the focus in the month list, else in the partner list
    } cases[] = {{Tabs, false}, {TabBar, false}, {Heading, false}, {Name, false}, {Margin, false}, {Months, false},
                 {Tabs, true},  {TabBar, true},  {Heading, true},  {Name, true},  {Margin, true},  {Partners, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.Over)) + (c.InMonths ? " focus in the months" : " focus in the partners"));
        QWidget* over = nullptr;
        switch (c.Over) {
        case Tabs: over = f->TabToku; break;
        case TabBar: over = f->TabToku->TabBar(); break;
        case Heading: over = f->pnlMotoHead; break;
        case Name: over = f->pnlTokuName; break;
        case Margin: over = f->pnlMotoLeft; break;
        case Partners: over = f->dbgToku; break;
        case Months: over = f->grdMoto; break;
        }
        f->dbgToku->SetFocus();
        f->dbgToku->SetRow(2);
        ListKeys::Process();
        QWidget* focused = f->dbgToku;
        if (c.InMonths) {
            f->grdMoto->SetFocus();
            f->grdMoto->SetRow(2);
            focused = f->grdMoto;
        }
        ListKeys::Process();
        ASSERT_EQ(QApplication::focusWidget(), focused);
        ASSERT_EQ(f->iCstmCD, 102);
        SystemWheel(over, -120);
        ListKeys::Process();
        if (c.InMonths) {
            EXPECT_EQ(f->grdMoto->Row(), 3) << "down a month";
            EXPECT_EQ(f->dbgToku->Row(), 2);
            SystemWheel(over, 120);
            SystemWheel(over, 120);
            ListKeys::Process();
            EXPECT_EQ(f->grdMoto->Row(), 1) << "up two months";
        } else {
            EXPECT_EQ(f->dbgToku->Row(), 3);
            EXPECT_EQ(f->iCstmCD, 103) << "the months of the new partner";
            EXPECT_EQ(f->pnlTokuName->Caption(), QStringLiteral("得意先103"));
            SystemWheel(over, 120);
            SystemWheel(over, 120);
            ListKeys::Process();
            EXPECT_EQ(f->dbgToku->Row(), 1);
            EXPECT_EQ(f->iCstmCD, 101);
        }
        EXPECT_EQ(QApplication::focusWidget(), focused) << "the focus stays";
        EXPECT_EQ(f->TabToku->TabIndex(), 0) << "the wheel never turns the tabs";
    }
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// A preset month is the chosen one whatever the partner's row: opened on a
// partner further down the list with a month or a period end, and back
// from that partner's ledger with F4.
TEST_F(LedgerInquiry, MonthSelectionKeepsThePresetMonthOfAPartnerPastTheFirstRow)
{
    for (int cd : {101, 102, 103})
        AddCustomer(cd, QStringLiteral("得意先%1").arg(cd));
    const struct {
        int ProcYM;
        int EdYmd;
        int MonthRow;
    } cases[] = {{202404, -1, 1}, {-1, 20240531, 2}, {202405, 20240630, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.ProcYM) + " / " + std::to_string(c.EdYmd));
        TLK_APIPDT cond = CustomerConditions(202404);
        cond.Proc_YM = c.ProcYM;
        cond.Ed_Trd_YMD = c.EdYmd;
        auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
        QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
        f->SetMenuString(QStringLiteral("E1_1"));
        f->Execute(103, cond);
        ASSERT_TRUE(WaitForWindowActive(f));
        EXPECT_EQ(f->dbgToku->Row(), 3);
        EXPECT_EQ(f->iCstmCD, 103);
        ASSERT_EQ(f->FMonths.size(), 3);
        EXPECT_EQ(f->grdMoto->Row(), c.MonthRow);
        EXPECT_EQ(QApplication::focusWidget(), f->grdMoto);
        f->Close();
        QCoreApplication::processEvents();
        delete guard.data();
    }

    auto* m = TFMWGPR_001::Create<TFMQBMCMOTO>(nullptr);
    QPointer<TFMQBMCMOTO> flow(m);
    m->SetMenuString(QStringLiteral("E1_1"));
    m->Execute(QStringLiteral("URIAGE"));
    QPointer<TFMQBCFMOTOTUKIBETU> sel(m->FMQBCFMOTOTUKIBETU);
    ASSERT_TRUE(sel);
    ASSERT_TRUE(WaitForWindowActive(sel));
    ASSERT_EQ(sel->FPartners.size(), 3);
    sel->dbgToku->SetFocus();
    sel->dbgToku->SetRow(3);
    ASSERT_EQ(sel->iCstmCD, 103);
    sel->grdMoto->SetFocus();
    sel->grdMoto->SetRow(1);
    ListKeys::Key(Qt::Key_Return, Qt::NoModifier, sel->grdMoto); // April 2024
    QCoreApplication::processEvents();
    QPointer<TFMQBCFMOTOSLIP> led(m->FMQBCFMOTOSLIP);
    ASSERT_TRUE(led);
    ASSERT_TRUE(WaitForWindowActive(led));
    EXPECT_EQ(led->iCstmCD, 103);
    EXPECT_EQ(led->LK_APIPDT.Proc_YM, 202404);
    led->btnF4->Click();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QPointer<TFMQBCFMOTOTUKIBETU> again(m->FMQBCFMOTOTUKIBETU);
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    EXPECT_EQ(again->dbgToku->Row(), 3);
    EXPECT_EQ(again->iCstmCD, 103);
    EXPECT_EQ(again->grdMoto->Row(), 1) << "the month last shown";
    EXPECT_EQ(QApplication::focusWidget(), again->grdMoto);
    again->btnF10->Click();
    for (int i = 0; i < 5 && flow; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(flow);
}

namespace {
// Where the first pixel of the cell's text lies, from the cell's left and
// top; (-1, -1) when the cell shows nothing.
QPoint TextOffset(TssStringGrid* G, const QImage& Img, int Col, int Row)
{
    const QPoint o = G->ClientOrigin();
    const TRect r = G->CellRect(Col, Row);
    const QColor back = Img.pixelColor(r.Left + 1 + o.x(), r.Top + 1 + o.y());
    int left = -1;
    int top = -1;
    // (the cell's outermost pixels left out: the grid lines and the current
    // row's focus frame)
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y)
        for (int x = r.Left + 1; x < r.Right - 1; ++x)
            if (Img.pixelColor(x + o.x(), y + o.y()) != back) {
                if (left < 0 || x < left)
                    left = x - r.Left;
                if (top < 0)
                    top = y - r.Top;
            }
    return {left, top};
}
} // namespace

// The row of the partner whose months are shown draws its code and
// initial 2 pixels from the cell's left and top, where the other rows keep
// them centred; it follows the partner shown.
TEST_F(LedgerInquiry, MonthSelectionDrawsTheShownPartnersTextsFromTheCellsCorner)
{
    for (int cd : {101, 102, 103})
        AddCustomer(cd, QStringLiteral("ｱ商事%1").arg(cd));
    auto* f = OpenMonthSelection(CustomerConditions(202405));
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    TssStringGrid* g = f->dbgToku;
    g->SetFocus();
    for (int shown : {1, 2}) {
        SCOPED_TRACE(shown);
        g->SetRow(shown);
        FlushScreenEvents();
        ASSERT_EQ(f->iCstmCD, 100 + shown);
        const QImage img = g->grab().toImage();
        const int plain = shown == 1 ? 3 : 1;
        for (int col : {0, 1}) {
            SCOPED_TRACE(col);
            const QPoint marked = TextOffset(g, img, col, shown);
            const QPoint other = TextOffset(g, img, col, plain);
            ASSERT_GE(marked.x(), 0);
            ASSERT_GE(other.x(), 0);
            EXPECT_GE(marked.x(), 2);
            EXPECT_LE(marked.x(), 3) << "from the cell's left";
            EXPECT_GT(other.x(), marked.x() + 3) << "centred";
            EXPECT_LT(marked.y(), other.y()) << "from the cell's top, the others from the bottom";
        }
        EXPECT_EQ(g->RowColor(shown), cl3DLight);
        EXPECT_EQ(g->RowColor(plain), clWindow);
    }
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// After "最新の情報に更新" the remembered partner is current again and the
// remembered month is both the month list's cursor and its marked row.
TEST_F(LedgerInquiry, MonthSelectionRefreshMarksTheRememberedMonth)
{
    for (int cd : {101, 102, 103})
        AddCustomer(cd, QStringLiteral("得意先%1").arg(cd));
    auto* f = TFMWGPR_001::Create<TFMQBCFMOTOTUKIBETU>(nullptr);
    QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
    f->SetMenuString(QStringLiteral("E1_1"));
    f->Execute(103, CustomerConditions(202404));
    ASSERT_TRUE(WaitForWindowActive(f));
    ASSERT_EQ(QApplication::focusWidget(), f->grdMoto);
    ASSERT_EQ(f->grdMoto->RowCount(), 4);
    f->grdMoto->SetRow(2);
    ASSERT_TRUE(f->mnuitmRefresh);
    f->mnuitmRefresh->trigger();
    ListKeys::Process();
    EXPECT_EQ(f->dbgToku->Row(), 3);
    EXPECT_EQ(f->iCstmCD, 103);
    EXPECT_EQ(f->grdMoto->Row(), 2);
    QList<TColor> months;
    for (int r = 1; r < f->grdMoto->RowCount(); ++r)
        months << f->grdMoto->RowColor(r);
    EXPECT_EQ(QApplication::focusWidget(), f->dbgToku) << "the refresh re-activates on the partner list";
    EXPECT_EQ(months, (QList<TColor>{clWindow, cl3DLight, clWindow}));
    f->Close();
    QCoreApplication::processEvents();
    delete guard.data();
}

// Back in the partner list from an older month (by F1, Shift+Tab or a click
// on the same partner's row), the month list is the partner's own again: its
// newest month is the cursor and the mark, and going on to the month list
// (Enter or a double-click on the partner) chooses that month.
TEST_F(LedgerInquiry, MonthSelectionBackToThePartnerListSelectsTheNewestMonth)
{
    AddCustomer(101, QStringLiteral("甲商事"));
    AddCustomer(102, QStringLiteral("乙商店"));
    for (int ym : {202404, 202405, 202406})
        Exec(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, UR_URK_SOU_GAK, URK_TOU_ZAN) VALUES (101, :Y, 100, 100)"),
             {ym});
    enum Back { F1, ShiftTab, ClickSameRow };
    enum Onward { Enter, DoubleClick };
    const struct {
        Back How;
        Onward Then;
        const char* Name;
    } cases[] = {{F1, Enter, "F1, Enter"},
                 {F1, DoubleClick, "F1, double-click"},
                 {ShiftTab, Enter, "Shift+Tab, Enter"},
                 {ClickSameRow, Enter, "click, Enter"},
                 {ClickSameRow, DoubleClick, "click, double-click"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* f = OpenMonthSelection(CustomerConditions(202405));
        QPointer<TFMQBCFMOTOTUKIBETU> guard(f);
        ASSERT_EQ(QApplication::focusWidget(), f->grdMoto) << "a month was handed in";
        ASSERT_EQ(f->grdMoto->RowCount(), 4);
        ASSERT_EQ(f->grdMoto->Row(), 2) << "the month handed in";
        ListKeys::Key(Qt::Key_Up, Qt::NoModifier, f->grdMoto);
        ASSERT_EQ(f->grdMoto->Row(), 1);

        if (c.How == F1)
            f->btnF1->Click();
        else if (c.How == ShiftTab)
            ListKeys::Key(Qt::Key_Tab, Qt::ShiftModifier, f->grdMoto);
        else
            ClickCell(f->dbgToku, 2, 1);
        ListKeys::Process();
        ASSERT_EQ(QApplication::focusWidget(), f->dbgToku);
        EXPECT_EQ(f->dbgToku->Row(), 1);
        EXPECT_EQ(f->grdMoto->Row(), 3) << "the newest month";
        QList<TColor> months;
        for (int r = 1; r < f->grdMoto->RowCount(); ++r)
            months << f->grdMoto->RowColor(r);
        EXPECT_EQ(months, (QList<TColor>{clWindow, clWindow, cl3DLight}));

        if (c.Then == Enter)
            ListKeys::Key(Qt::Key_Return, Qt::NoModifier, f->dbgToku);
        else
            DoubleClickCell(f->dbgToku, 2, 1);
        ListKeys::Process();
        ASSERT_EQ(QApplication::focusWidget(), f->grdMoto);
        EXPECT_EQ(f->grdMoto->Row(), 3);
        ListKeys::Key(Qt::Key_Return, Qt::NoModifier, f->grdMoto);
        QCoreApplication::processEvents();
        int code = 0;
        TLK_APIPDT back;
        EXPECT_EQ(f->Return(code, back), 13);
        EXPECT_EQ(code, 101);
        EXPECT_EQ(back.Proc_YM, 202406);
        QCoreApplication::processEvents();
        delete guard.data();
    }
}
