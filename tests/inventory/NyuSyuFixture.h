/*
 * Fills the slip model's database with master and stock rows, replaces the windows around a slip
 * by hooks, and offers key-driven helpers to open, fill and store a slip. The hooks read and write
 * the fixture's own members, so a test steers an answer by setting a member and reads back
 * counters and warnings. A usual run is Stock, Open, EnterToLines, TypeLine, StoreByF4, then
 * StockOf or Count. Quantities are stored times 10000, which Stock and StockOf convert, while
 * Count returns raw values.
 */
#pragma once
// A company for the stock slip inputs: processing months 202403 (59) to
// 202406 (62), working date 2024-04-15, stock kept per warehouse, supplier
// 2, customer 1, warehouses 1 and 2 (own), 5 (customers' stock), 6
// (suppliers' stock) and the collecting 999999, goods G7 (stock kept,
// warned) and the set goods SET with three components. The lists and
// windows other parts open are answered by hooks.
#include "slips/TDMQBPRMSLIP_Fixture.h"

#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "inventory/QBIPFurikae.h"
#include "inventory/QBIPNYUKO.h"
#include "inventory/QBIPSYUKO.h"
#include "inventory/QBInventoryHooks.h"
#include "shell/TObj_GridControl.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

// The using lines make these helpers public, so free functions and lambdas can call them as
// InvKeys::Key without deriving from the widget fixture.
struct InvKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

// One call of the StockCheck hook; its amount argument is dropped, so tests can check the side,
// message and goods code only.
struct TStockWarning {
    int Kbn, Msg;
    QString Code;
};

class NyuSyuDb : public SlipModelDb {
protected:
    static constexpr int kToku = 1;
    static constexpr int kSire = 2;
    static constexpr int kGoods = 7;
    static constexpr int kSet = 20;

    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // tested here before its connection is used.
        if (HasFatalFailure())
            return;
        FOldLock = DMQB_LOCK;
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        OpenMonth(202404);
        Ctrl("IS_SOKO_STOCK", 1);
        Ctrl("IS_USE_AZU_STOCK", 1);
        Row("QB_TOKUMSTR", {{"CSTM_CD", kToku}, {"CSTM_NM", "得意先A"}});
        Row("QB_SIREMSTR", {{"CSTM_CD", kSire}, {"CSTM_NM", "仕入先B"}});
        // The second number is the warehouse kind: 1 own, 2 customers' stock, 3 suppliers' stock.
        for (auto [cd, knd] : {std::pair{1, 1}, {2, 1}, {5, 2}, {6, 3}})
            Row("QB_SOKOMSTR", {{"SOKO_CD", cd}, {"SOKO_NM", QStringLiteral("倉庫%1").arg(cd)}, {"KND_SOKO", knd}});
        AddGoods(kGoods, QStringLiteral("G7"), 1);
        AddGoods(kSet, QStringLiteral("SET"), 0);
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET IS_SET_GOODS = 1 WHERE GOODS_SEQ = :S"), {kSet});
        // Component i gets sequence 30 + i and i pieces per set, so two sets need 2, 4 and 6 of
        // P1, P2 and P3.
        for (int i = 1; i <= 3; ++i) {
            AddGoods(30 + i, QStringLiteral("P%1").arg(i), 0);
            Row("QB_GODSSET", {{"SET_GOODS_SEQ", kSet}, {"SET_EDA_NO", i}, {"GOODS_SEQ", 30 + i},
                               {"GOODS_SU", qlonglong(i) * 10000}});
        }
        TLK_EXEINFO.LinkCd = -1;
        // Open gives the slip this same date, so moving either by one day is enough to reach the
        // date check.
        TLK_EXEINFO.WorkYmd = 20240415;
        for (const char* m : {"Y2_5", "Y2_6", "Y2_7", "B4_1", "B4_2", "B4_3", "H8_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QLatin1String(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QLatin1String(m));
        }
        auto& h = QBInventoryHooks();
        // The goods list of the list method and of the transfer: nothing
        // chosen.
        h.SelectGoodsList = [](TComponent*, const QString&, int, QStringList&) { return 0; };
        // The answer is read at the time of the call, so a test may change it after SetUp; 13 lets
        // the slip be stored, 0 returns to the input.
        h.AfterSlip = [this](TComponent*, int, bool) {
            ++AfterSlipCalls;
            return AfterSlipAnswer;
        };
        h.StockCheck = [this](TComponent*, int Kbn, int Msg, const QString& Code, Currency) {
            Warnings.push_back({Kbn, Msg, Code});
        };
        // The warehouse window: the whole quantity to SokoCD.
        h.SuryoBySoko = [this](TComponent*, TkndSuryo Mode, int, TMeisai_Rec& Line, TObj_List* List, bool) {
            ++SokoWindowCalls;
            List->Clear();
            TSokoMeisai_Rec s{};
            // Receiving modes fill the UKE side and the others the FRI side; the opposite side
            // stays 0 from the initialisation. An issue with SokoCD 1 gives FRI 1 and UKE 0.
            const bool uke = Mode == srNyuko || Mode == srSyukoMod || Mode == srFuriFuri;
            (uke ? s.UKE_SOKO_CD : s.FRI_SOKO_CD) = SokoCD;
            (uke ? s.KND_SOKO_UKE : s.KND_SOKO_FRI) = SokoKind;
            // One warehouse line carries the whole quantity, so the warehouse lines add up to the
            // slip line.
            s.TRD_SU = Line.TRD_SU;
            List->Add(&s);
            return 13;
        };
    }
    void TearDown() override
    {
        // Screens a failed test left open go before the model they use.
        QList<QPointer<TFMQBIPNyuSyuBase>> left;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFMQBIPNyuSyuBase*>(w))
                left << s;
        for (const QPointer<TFMQBIPNyuSyuBase>& s : left)
            if (s)
                delete s.data();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
        InvKeys::Process();
        // The hooks capture this fixture, so they must be gone before it is destroyed.
        ResetQBInventoryHooks();
        TObj_GridControl::RefuseMessageProc = {};
        delete DMQB_LOCK;
        DMQB_LOCK = FOldLock;
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        SlipModelDb::TearDown();
    }
    void AddGoods(int Seq, const QString& Code, int Stock)
    {
        // Stock here is the parameter, which hides the method of that name; it sets both the
        // stock-keeping and the warning flag.
        Row("QB_GODSMSTR", {{"GOODS_SEQ", Seq}, {"GOODS_CD", Code}, {"GOODS_NM", QStringLiteral("商品%1").arg(Code)},
                            {"IS_STOCK_SU", Stock}, {"IS_STOCK_MESSAGE", Stock}, {"GOODS_GR", 999}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", Seq}, {"LINK_CD", -1}});
        for (int ym : {202403, 202404, 202405, 202406}) {
            Row("QB_GODSAMNT", {{"GOODS_SEQ", Seq}, {"PROC_YM", ym}});
            for (int soko : {1, 2, 5, 6, 999999})
                Row("QB_SOKOAMNT", {{"GOODS_SEQ", Seq}, {"SOKO_CD", soko}, {"PROC_YM", ym}});
        }
    }
    // Own stock of G7 in warehouse 1 and the lower and upper levels.
    void Stock(int Qty, int Lower, int Upper)
    {
        // No month is named, so all four months get the same figure, and other warehouses keep
        // theirs. It only updates, so the rows from AddGoods must exist.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = :Q WHERE GOODS_SEQ = :G AND SOKO_CD = 1"),
                        {qlonglong(Qty) * 10000, kGoods});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET HATTYU_STOCK_SU = :L, MAX_STOCK_SU = :U WHERE GOODS_SEQ = :G"),
                        {qlonglong(Lower) * 10000, qlonglong(Upper) * 10000, kGoods});
    }
    qlonglong StockOf(int Soko, int Ym = 202406)
    {
        // The default month is the last one, which shows whether an April posting was carried
        // forward. The integer division drops fractions of a piece.
        return Conn()
                   ->ExecSQLScalar(QStringLiteral("SELECT STOCK_SU FROM QB_SOKOAMNT WHERE GOODS_SEQ = :G AND SOKO_CD = :S AND PROC_YM = :Y"),
                                   {kGoods, Soko, Ym})
                   .toLongLong()
               / 10000;
    }
    int Count(const QString& Sql, const QVariantList& P = {})
    {
        return Conn()->ExecSQLScalar(Sql, P).toInt();
    }
    // A new-slip screen of class T on the model (code method).
    template <class T>
    T* Open(TSlip_Menu Menu)
    {
        M->Initialize();
        M->Menu = Menu;
        M->Mode = SMode_New;
        M->Pattern = SPattern_CODE;
        M->Init_YMD = 20240415;
        // The screen has no parent, so the test deletes it; TearDown removes those left over.
        auto* f = new T(nullptr);
        f->ExecuteIP(M);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(WaitForWindowActive(f));
        InvKeys::Process();
        InvKeys::Process();
        return f;
    }
    static void Enter()
    {
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
    }
    static void TypeEnter(const QString& Text)
    {
        InvKeys::Type(Text);
        Enter();
    }
    // From the focused head field to the goods code of line 1.
    void EnterToLines(TFMQBIPNyuSyuBase* F)
    {
        // The limit of 12 ends the walk when a field keeps refusing Enter; the failure below then
        // reports where it stuck without stopping the test.
        for (int i = 0; i < 12 && InvKeys::Focus() != F->edtGoodsCD; ++i)
            Enter();
        InvKeys::Process();
        if (InvKeys::Focus() != F->edtGoodsCD)
            ADD_FAILURE() << "not in the lines: date " << F->Slip_Rec.TRD_YMD << " err " << F->ErrCode << " work "
                          << TLK_EXEINFO.WorkYmd << " st " << St(60) << " focus "
                          << (InvKeys::Focus() ? InvKeys::Focus()->objectName().toStdString() : std::string("none"))
                          << " boxes " << BoxTexts().join('|').toStdString() << " fri " << F->Slip_Rec.FRI_SOKO_CD
                          << " uke " << F->Slip_Rec.UKE_SOKO_CD;
    }
    // Goods and quantity on the line at the cursor, then on to the next row.
    static void TypeLine(TFMQBIPNyuSyuBase* F, const QString& Goods, const QString& Qty)
    {
        // Returns without a failure, so the caller should check the line count afterwards.
        if (InvKeys::Focus() != F->edtGoodsCD)
            return;
        TypeEnter(Goods);
        InvKeys::Process();
        // A refused goods code does not lead to the quantity, and then no quantity is typed into
        // the wrong field.
        if (InvKeys::Focus() == F->edtSuu) {
            F->edtSuu->selectAll();
            TypeEnter(Qty);
        }
        InvKeys::Process();
        if (InvKeys::Focus() == F->edtTekiyo)
            Enter();
        InvKeys::Process();
    }
    static void StoreByF4(TFMQBIPNyuSyuBase* F)
    {
        // The first F4 moves from the lines to the slip memo and the second, pressed there,
        // stores; on the memo already, one is enough.
        if (InvKeys::Focus() != F->edtOTLN) {
            InvKeys::Key(Qt::Key_F4);
            InvKeys::Process();
        }
        InvKeys::Key(Qt::Key_F4);
        InvKeys::Process();
        InvKeys::Process();
    }
    QStringList BoxTexts() const
    {
        QStringList t;
        for (const auto& b : Boxes)
            t << QStringLiteral("%1:%2").arg(b.ErrorCode).arg(b.Text);
        return t;
    }

    int AfterSlipCalls = 0;
    int AfterSlipAnswer = 13;
    int SokoWindowCalls = 0;
    // Set together with SokoKind, as the hook does not look the kind up: warehouse 5 needs kind 2,
    // warehouse 6 kind 3.
    int SokoCD = 1;
    int SokoKind = 1;
    // Grows over the whole test, so clear it before the step whose warnings are counted.
    std::vector<TStockWarning> Warnings;

private:
    TDMQB_LOCK* FOldLock = nullptr;
};
