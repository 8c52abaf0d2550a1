#pragma once
// The sales slip screen on a company database: a credit-sales slip of
// customer 1 with goods 7 and four trade kinds (SalesSlipScreen), and the
// same opened as a window driven by keys (SalesSlipKeys).
#include "TDMQBPRMSLIP_Fixture.h"

#include "controls/ssEdit.h"
#include "controls/ssButtons.h"
#include "core/TDM_CTRLINFO.h"
#include "shell/QBDBErrors.h"
#include "slips/QBIPSLIP1.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {


struct SalesKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

inline Currency Yen(qint64 V)
{
    return Currency(V);
}

// The user's update right on one menu for as long as it lives.
struct UpdateRightOn {
    explicit UpdateRightOn(const QString& MenuId) : Id(MenuId) { TLK_EXEINFO.UpdateMenuIdList->Add(Id); }
    ~UpdateRightOn()
    {
        const int i = TLK_EXEINFO.UpdateMenuIdList->IndexOf(Id);
        if (i >= 0)
            TLK_EXEINFO.UpdateMenuIdList->Delete(i);
    }
    QString Id;
};


// The name of the screen's field that has the focus (for failure texts).
inline std::string FocusName(TFMQBIPSLIP1* f)
{
    QWidget* w = QApplication::focusWidget();
    const std::pair<QWidget*, const char*> known[] = {
        {f->edtCstmCD, "edtCstmCD"}, {f->edtCstmNM, "edtCstmNM"}, {f->edtBranchNM, "edtBranchNM"},
        {f->edtTantoCD, "edtTantoCD"}, {f->edtClssCD, "edtClssCD"}, {f->edtSlipNo, "edtSlipNo"},
        {f->ipdYMD, "ipdYMD"}, {f->cbxTrade, "cbxTrade"}, {f->edtGoodsCD, "edtGoodsCD"},
        {f->edtGoodsNM, "edtGoodsNM"}, {f->edtGoodsType, "edtGoodsType"}, {f->edtUnit, "edtUnit"}, {f->edtSuu, "edtSuu"},
        {f->edtPrice1, "edtPrice1"}, {f->edtGak, "edtGak"}, {f->edtPrice2, "edtPrice2"}, {f->edtTekiyo, "edtTekiyo"},
        {f->sgrMeisai, "sgrMeisai"}, {f->edtNo, "edtNo"}, {f->edtOTLN, "edtOTLN"}, {f->cbxKazei, "cbxKazei"}};
    for (QWidget* p = w; p; p = p->parentWidget())
        for (const auto& k : known)
            if (k.first == p)
                return k.second;
    return w ? w->metaObject()->className() : "none";
}

// Enter until the focus reaches Target, at most Max times.
inline void EnterUntil(QWidget* Target, int Max)
{
    for (int i = 0; i < Max && SalesKeys::Focus() != Target; ++i) {
        SalesKeys::Key(Qt::Key_Return);
        SalesKeys::Process();
    }
}

// On the trade of a new row, which starts without one, 1 picks the first.
inline void PickFirstTrade(TFMQBIPSLIP1* f)
{
    if (SalesKeys::Focus() == f->cbxTrade && f->cbxTrade->Text().isEmpty()) {
        SalesKeys::Type(QStringLiteral("1"));
        SalesKeys::Process();
    }
}

} // namespace

class SalesSlipScreen : public SlipModelDb {
protected:
    static constexpr int kCstm = 1;
    static constexpr int kGoods = 7;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        // Credit-sales trade kinds: sale, discount, return, extra charge.
        const struct {
            int Seq, No, Type, Kind;
            const char* Snm;
        } trades[] = {{1, 1, 201, 1, "売上"}, {2, 2, 210, 2, "値引"}, {3, 3, 220, 3, "返品"}, {4, 4, 230, 4, "雑収入"}};
        for (const auto& t : trades)
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"KND_SEL_TRADE", 2},
                                {"KND_TRADE", t.Kind}, {"TRADE_SNM", QString::fromUtf8(t.Snm)}, {"WTAX", "1"},
                                {"DSP_ORDER", t.No}});
        Row("QB_TOKUMSTR", {{"CSTM_CD", kCstm}, {"CSTM_NM", "得意先A"}, {"IS_USE_KAKE", 1}, {"IS_USE_GENKIN", 1}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", kGoods}, {"GOODS_CD", "G7"}, {"GOODS_NM", "商品"}});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, OLD_CMTX_YMD = 20140401, OLD_CMTX_RIT1 = 800"));
        Ctrl("KND_UR_INP", 1);
        OpenMonth(202404);
        M->Menu = SMenu_KakeUri;
        M->Mode = SMode_New;
        M->Init_YMD = 20240415;
        M->SetZeiTable(20240415);
        NewScreen();
        S().CSTM_CD = S().BIL_CSTM_CD = kCstm;
        S().TRD_YMD = 20240415;
        S().WKT_IS_JAPAN = 1;
        S().KND_CMTX_SHIFT = 1;
        S().TANTO_CD = 999999;
        S().CLSS_CD = 999;
        F->Old_Rec = S();
    }
    void TearDown() override
    {
        F.reset();
        ResetQBIPSLIP1Hooks();
        SlipModelDb::TearDown();
    }
    TSlip_Rec& S() { return F->Slip_Rec; }
    // A screen of its own on the model (not shown), for a credit slip of
    // goods lines.
    void NewScreen()
    {
        F.reset(new TFMQBIPSLIP1(nullptr));
        F->DMQBPRMSlip = M;
        F->Calc.Model = M;
        F->SetInputItems();
        S().KND_DENPYO_INP = 2;
        S().KND_MEISAI_INP = 1;
    }

    // A goods line of trade Seq: quantity Su at price Prc, tax Rate.
    TMeisai_Rec GoodsLine(int Seq, Currency Su, Currency Prc, Currency Rate = Currency(10))
    {
        TMeisai_Rec L{};
        L.TRADE_SEQ = Seq;
        StrToFixed(L.GOODS_CD, 16, QStringLiteral("G7"));
        L.GOODS_SEQ = kGoods;
        L.KND_KAZEI = 1;
        L.WKG_KND_UR_KAZEI = 1;
        L.TRD_SU = Su;
        L.TRD_PRC1 = Prc;
        L.CMTX_RIT = Rate;
        L.WKG_IS_USE_UR_CMTX_NO = 0;
        L.WKG_UR_FIX_CMTX_RIT = Rate;
        L.KND_CMTX_SHIFT = 1;
        L.WKG_UR_NUKI_PRC1 = Prc;
        return L;
    }
    void AddLine(const TMeisai_Rec& L)
    {
        MeisaiList_Add(F->MList, L);
        // The previous state equals the line, so nothing is repriced.
        MeisaiList_Add(F->OldList, L);
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << QStringLiteral("%1:%2").arg(b.ErrorCode).arg(b.Text);
        return t;
    }

    std::unique_ptr<TFMQBIPSLIP1> F;
};

class SalesSlipKeys : public SalesSlipScreen {
protected:
    void SetUp() override
    {
        SalesSlipScreen::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = 1000000, KND_UR_KAZEI = 1, "
                                       "IS_USE_UR_CMTX_NO = 1, UR_CMTX_NO = 1, UR_TRADE_NO = 1 WHERE GOODS_SEQ = 7"));
        Row("QB_GODSLINK", {{"GOODS_SEQ", kGoods}, {"LINK_CD", 0}});
        Row("QB_TOKULINK", {{"CSTM_CD", kCstm}, {"LINK_CD", 0}});
        // Warehouse 999999 (the collecting warehouse) comes with the schema.
        for (int ym : {202404, 202405, 202406}) {
            Row("QB_GODSAMNT", {{"GOODS_SEQ", kGoods}, {"PROC_YM", ym}});
            Row("QB_TOKUAMNT", {{"CSTM_CD", kCstm}, {"PROC_YM", ym}});
        }
        TLK_EXEINFO.LinkCd = 0;
        TLK_EXEINFO.WorkYmd = 20240415;
        QBIPSLIP1Hooks().AfterSlip = [this](TComponent*, int, int, bool, int& Pattern) {
            ++AfterSlipCalls;
            Pattern = 0;
            return 13;
        };
        F.reset();
        M->ClearSlipList();
        M->Pattern = SPattern_CODE;
    }

    // Stock kept per warehouse and goods G7 a stocked goods (Extra: more
    // columns set, each as ", COLUMN = value").
    void KeepStockOfG7(const QString& Extra = QString())
    {
        Ctrl("IS_SOKO_STOCK", 1);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1%1 WHERE GOODS_SEQ = 7").arg(Extra));
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
    }

    // The slip screen opened on the model as it stands, active and settled;
    // empty when it did not become active.
    QPointer<TFMQBIPSLIP1> OpenShown()
    {
        QPointer<TFMQBIPSLIP1> f(new TFMQBIPSLIP1(nullptr));
        f->ExecuteIP(M);
        if (!WaitForWindowActive(f)) {
            delete f.data();
            return {};
        }
        SalesKeys::Process();
        return f;
    }

    // Closes the shown slip screen, a question about the typed slip answered
    // Yes, and frees it.
    void CloseShown(QPointer<TFMQBIPSLIP1>& Guard)
    {
        if (!Guard)
            return;
        Guard->setProperty("qbTestClosing", true);
        Answers.push_back(dmrYes);
        Guard->Close();
        SalesKeys::Process();
        Answers.clear();
        delete Guard.data();
    }

    // Staff and departments in use: staff 7 "担当七" of department StaffClss
    // and department 4 "部門四", both seen by link group 0.
    void UseStaffSevenAndDepartmentFour(int StaffClss)
    {
        Row("QB_CLSSMSTR", {{"CLSS_CD", 4}, {"CLSS_NM", "部門四"}});
        Row("QB_CLSSLINK", {{"CLSS_CD", 4}, {"LINK_CD", 0}});
        Row("QB_TANTMSTR", {{"TANTO_CD", 7}, {"TANTO_NM", "担当七"}, {"CLSS_CD", StaffClss}});
        Row("QB_TANTLINK", {{"TANTO_CD", 7}, {"LINK_CD", 0}});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_TANTO = 1, IS_USE_CLSS = 1"));
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
    }

    // A credit slip of Ymd with one goods line of Su at 100 yen, stored by
    // the sales slip screen itself; answers its slip id.
    QString StoreCreditSlip(int Ymd, int Su)
    {
        M->Initialize();
        M->Menu = SMenu_KakeUri;
        M->Mode = SMode_New;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = Ymd;
        M->SetZeiTable(Ymd);
        std::unique_ptr<TFMQBIPSLIP1> f(new TFMQBIPSLIP1(nullptr));
        f->DMQBPRMSlip = M;
        f->Calc.Model = M;
        f->SetInputItems();
        M->SetDefaultData();
        TSlip_Rec& s = f->Slip_Rec;
        s.KND_DENPYO_INP = 2;
        s.KND_MEISAI_INP = 1;
        s.CSTM_CD = s.BIL_CSTM_CD = kCstm;
        s.TRD_YMD = Ymd;
        s.WKT_IS_JAPAN = 1;
        s.KND_CMTX_SHIFT = 1;
        s.TANTO_CD = 999999;
        s.CLSS_CD = 999;
        f->Old_Rec = s;
        TMeisai_Rec L = GoodsLine(1, Currency(Su), Currency(100));
        L.TRD_GAK = Yen(100 * Su);
        L.CMTX_GAK = Yen(10 * Su);
        MeisaiList_Add(f->MList, L);
        MeisaiList_Add(f->OldList, L);
        f->Calc.SetSlipTotals();
        const int before = AfterSlipCalls;
        f->StoreSlip();
        EXPECT_EQ(AfterSlipCalls, before + 1) << Texts().join('\n').toStdString();
        f.reset();
        M->ClearSlipList();
        return Conn()
            ->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM QB_URDENPYO WHERE TRD_YMD = :Y"), {Ymd})
            .toString();
    }

    int AfterSlipCalls = 0;
};

