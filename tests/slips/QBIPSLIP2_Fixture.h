#pragma once
// The purchase slip screen on a company database with one supplier (10),
// goods A1 and three credit purchase trade kinds, opened for a new credit
// purchase by the code method; keys are typed as a user would.
#include "slips/QBIPSLIP2.h"

#include "TDMQBPRMSLIP_Fixture.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "shell/QBDBErrors.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "slips/QBIPSuryo.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/QBMCSLIPMAIN.h"
#include "slips/QBSlipDialogHooks.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <memory>

struct Sire2Keys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class QBIPSLIP2Test : public SlipModelDb {
protected:
    static constexpr int kSire = 10;
    void SetUp() override
    {
        SlipModelDb::SetUp();
        if (HasFatalFailure())
            return;
        struct T {
            int Seq, No, Knd;
            const char* Name;
        };
        for (const T& t : {T{601, 1, 1, "仕入"}, T{620, 2, 3, "返品"}, T{610, 3, 2, "値引"}}) {
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Seq}, {"KND_SEL_TRADE", 6},
                                {"KND_TRADE", t.Knd}, {"TRADE_SNM", QString::fromUtf8(t.Name)}, {"WTAX", "5"},
                                {"DSP_ORDER", t.No}});
        }
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "テスト仕入先"}, {"IS_USE_GENKIN", 1}, {"IS_USE_KAKE", 1},
                            {"KND_CMTX_SHIFT", 1}, {"KND_CMTX_HASU", 1}});
        Row("QB_SIRELINK", {{"CSTM_CD", kSire}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 1}, {"GOODS_CD", "A1"}, {"GOODS_NM", "商品A"}, {"KND_SI_KAZEI", 1},
                            {"SI_NUKI_PRC", qlonglong(100) * 10000}, {"SI_TRADE_NO", 1}, {"IS_USE_SI_CMTX_NO", 1},
                            {"SI_CMTX_NO", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", 1}, {"LINK_CD", -1}});
        for (int ym : {202404, 202405, 202406})
            Row("QB_SIREAMNT", {{"CSTM_CD", kSire}, {"PROC_YM", ym}});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, KND_SI_INP = 1, IS_SOKO_STOCK = 0, IS_INP_WTAX2 = 0, "
                                       "IS_INP_GOODS_CD2 = 0, IS_INP_GOODS_TYPE2 = 0, IS_INP_UNIT2 = 0, "
                                       "IS_INP_MEISAI_OTLN2 = 0, IS_INP_DENPYO_OTLN2 = 0"));
        M->CloseDataSets();
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Errors << Msg; });
        M->Mode = SMode_New;
        M->Menu = SMenu_KakeSiire;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = kWorkYmd;
        BeforeOpen();
        F = new TFMQBIPSLIP2(nullptr);
        F->AfterSlipAsk = [](int, bool) { return Word(13); };
        Prepare();
        F->ExecuteIP(M);
        ASSERT_TRUE(WaitForWindowActive(F));
        Sire2Keys::Process();
    }
    void TearDown() override
    {
        if (F) {
            F->Calc.MList->Clear();
            delete F.data();
        }
        SetQBErrorBoxFunc(FOldErrorBox);
        SlipModelDb::TearDown();
    }
    // Tests that open the screen otherwise change the model or the form
    // before it is shown.
    virtual void BeforeOpen() {}
    virtual void Prepare() {}
    static void Enter() { Sire2Keys::Key(Qt::Key_Return); }
    static void TypeEnter(const QString& T)
    {
        Sire2Keys::Type(T);
        Enter();
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const TQBMessageRequest& r : Boxes)
            t << r.Text;
        return t;
    }
    // Supplier 10, then a line of trade kind TradeItem with goods A1.
    void EnterSupplier()
    {
        ASSERT_EQ(Sire2Keys::Focus(), F->edtCstmCD);
        TypeEnter(QStringLiteral("10"));
        Sire2Keys::Process();
        ASSERT_EQ(F->Slip_Rec.CSTM_CD, kSire);
    }
    // On the trade kind of a row: a purchase (the first kind) of goods A1,
    // quantity Qty.
    static void EnterGoodsLine(const QString& Qty)
    {
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QStringLiteral("A1"));
        Sire2Keys::Process();
        TypeEnter(Qty);
        Sire2Keys::Process();
    }
    void GoToLines()
    {
        F->cbxTrade->setFocus();
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->cbxTrade);
    }
    // The supplier entered and goods A1 typed on the first line's trade 1,
    // the focus on its quantity.
    void ToQuantityOfA1()
    {
        EnterSupplier();
        GoToLines();
        Sire2Keys::Type(QStringLiteral("1"));
        Enter();
        Sire2Keys::Process();
        TypeEnter(QStringLiteral("A1"));
        Sire2Keys::Process();
        ASSERT_EQ(Sire2Keys::Focus(), F->edtSuu);
    }
    // Stock kept per warehouse, a stocked goods A1 on the first line with
    // a quantity of 4, and the focus back on the quantity with its keys set.
    void BackOnTheQuantityOfAStockedLine()
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_SOKO_STOCK = 1"));
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_STOCK_SU = 1"));
        M->CloseDataSets();
        ASSERT_NO_FATAL_FAILURE(ToQuantityOfA1());
        TypeEnter(QStringLiteral("4"));
        Sire2Keys::Process();
        F->edtSuu->setFocus();
        Sire2Keys::Process();
        F->SetEntryButtons();
    }
    double Scalar(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toDouble(); }
    double Scalar(const QString& Sql, const QVariant& P) { return Conn()->ExecSQLScalar(Sql, {P}).toDouble(); }
    // The ids of the stored purchase slips, in id order.
    QStringList StoredSlipIds()
    {
        QStringList ids;
        TFDQuery q(nullptr);
        q.ConnectionName = QStringLiteral("DB_QB2");
        q.SQL->SetText(QStringLiteral("SELECT DENPYO_ID FROM QB_SIDENPYO ORDER BY DENPYO_ID"));
        q.Open();
        for (; !q.Eof(); q.Next())
            ids << q.FieldByName(QStringLiteral("DENPYO_ID"))->AsString();
        return ids;
    }
    // The display controller on the first of Ids; its next slip is the
    // following id (Pos counts where it stands), its close callback counts
    // Terms up.
    static TFMQBMCSLIPDISP* DisplayFirstOf(const QStringList& Ids, int& Pos, int& Terms)
    {
        auto* c = new TFMQBMCSLIPDISP(nullptr);
        c->Execute(
            Ids[0], 6, 0, 0, nullptr,
            [&Ids, &Pos](QString& ID, int& Kind, bool& IsEOF) {
                if (Pos + 1 >= Ids.size()) {
                    IsEOF = true;
                    return;
                }
                ID = Ids[++Pos];
                Kind = 6;
            },
            [&Terms](TObject*) { ++Terms; });
        return c;
    }

    // F4 twice: the slip typed is stored and the next one begins.
    void StoreTypedSlip()
    {
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Key(Qt::Key_F4);
        Sire2Keys::Process();
        Sire2Keys::Process();
    }
    // The entry screen closed and the stored slips (Count of them) shown in
    // the display controller C from the first, as DisplayFirstOf; null when
    // they are not there or the screen did not come up.
    QPointer<TFMQBIPSLIP2> DisplayStoredSlips(int Count, int& Pos, int& Terms, TFMQBMCSLIPDISP*& C)
    {
        F->Close();
        Sire2Keys::Process();
        FStoredIds = StoredSlipIds();
        EXPECT_EQ(FStoredIds.size(), Count);
        if (FStoredIds.size() != Count)
            return {};
        RegisterPurchaseSlipScreens();
        C = DisplayFirstOf(FStoredIds, Pos, Terms);
        QPointer<TFMQBIPSLIP2> s = dynamic_cast<TFMQBIPSLIP2*>(C->ScreenOnShow());
        if (s.isNull() || !WaitForWindowActive(s))
            return {};
        Sire2Keys::Process();
        return s;
    }

    QPointer<TFMQBIPSLIP2> F;
    QStringList FStoredIds;
    QStringList Errors;
    TQBErrorBoxFunc FOldErrorBox;
};

