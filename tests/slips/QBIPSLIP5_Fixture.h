/*
 * Seeds the test database and drives the real slip windows with simulated keystrokes. A test
 * normally calls Store to write a slip and get its id, then hands that id to Show, which returns
 * the opened screen. Questions the screens would put to the user are answered by callbacks set
 * here, so no choice waits for input. A test steers those answers through NextId, NextKind and
 * AfterAnswer, and reads back what happened from Terms, AfterKinds and Texts.
 */
#pragma once
// The receipt and payment slip screens on a company database: two
// customers, a domestic and a foreign supplier, their trade kinds and a
// bank account; slips stored through the day's entry screens and opened
// through the stored-slip display controller (MoneySlipInquiry).
#include "slips/QBIPSLIP5.h"
#include "slips/QBIPSLIP6.h"

#include "SlipDisplayScreenStandIns.h"
#include "TDMQBPRMSLIP_Fixture.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssButtons.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "shell/TObj_List.h"
#include "slips/QBIPRCVBase.h"
#include "slips/QBIPSLIP3A.h"
#include "slips/QBIPSLIP3B.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBMCSLIPDISP.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <memory>

namespace {

// Republishes the static helpers of WidgetFixture as public names, so that the free functions
// below and a fixture derived from SlipModelDb can call them without being a WidgetFixture.
struct SlipKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

inline void Enter()
{
    SlipKeys::Key(Qt::Key_Return);
    SlipKeys::Process();
}

// Selecting the old content first makes the typed text replace it. Type is not given W, so the
// focus must already be there when this is called.
inline void TypeEnter(QWidget* W, const QString& T)
{
    if (auto* e = dynamic_cast<TssEdit*>(W))
        e->selectAll();
    SlipKeys::Type(T);
    Enter();
}

} // namespace

class MoneySlipInquiry : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // here before any row is written.
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
        // Clears both groups first, so that the trade kinds inserted below are the only ones with
        // selector 4 or 8.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND WHERE KND_SEL_TRADE IN (4, 8)"));
        for (int c : {1, 2}) {
            Row("QB_TOKUMSTR", {{"CSTM_CD", c}, {"CSTM_NM", QStringLiteral("得意先%1").arg(c)}, {"IS_BIL_TARGET", 1},
                                {"MAX_DRF_GAK", 100000}, {"IS_JAPAN", 1}});
            Row("QB_TOKULINK", {{"CSTM_CD", c}, {"LINK_CD", -1}});
        }
        struct S {
            int Code;
            int Japan;
        };
        // Supplier 5 is the foreign one (IS_JAPAN 0). Code 1 is used for a customer and for a
        // supplier, which live in separate tables.
        for (const S s : {S{1, 1}, S{5, 0}}) {
            Row("QB_SIREMSTR", {{"CSTM_CD", s.Code}, {"CSTM_NM", QStringLiteral("仕入先%1").arg(s.Code)}, {"IS_JAPAN", s.Japan}});
            Row("QB_SIRELINK", {{"CSTM_CD", s.Code}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        }
        for (int ym : {202404, 202405, 202406, 202412, 202501}) {
            for (int c : {1, 2})
                Row("QB_TOKUAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
            for (int c : {1, 5})
                Row("QB_SIREAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
        }
        const struct {
            int Seq, Sel, Knd, No, Type;
            const char* WTax;
            const char* Name;
        } trades[] = {{41, 4, 1, 0, 401, "1", "現金"},  {42, 4, 2, 0, 402, "1", "預金"},   {43, 4, 3, 0, 410, "1", "手形"},
                      {44, 4, 4, 1, 404, "1", "振込料"}, {45, 4, 10, 0, 424, "1", "電債"}, {81, 8, 1, 0, 801, "5", "現金"},
                      {82, 8, 2, 0, 802, "5", "預金"},  {83, 8, 3, 0, 810, "5", "手形"},   {84, 8, 4, 1, 804, "5", "雑費"},
                      {85, 8, 5, 2, 805, "57", "特定課税"}};
        // TRADE_NO also serves as DSP_ORDER: kinds 41, 42, 43 and 45 share order 0, and 44 gets 1.
        for (const auto& t : trades)
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"KND_SEL_TRADE", t.Sel}, {"KND_TRADE", t.Knd},
                                {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"WTAX", t.WTax},
                                {"TRADE_SNM", QString::fromUtf8(t.Name)}, {"DSP_ORDER", t.No}});
        Row("QB_BANKMSTR", {{"BANK_SEQ", 1}, {"BANK_NAME", "第一銀行／本店"}, {"KND_YOKIN", 1}, {"KOUZA_NO", "1111111"}});
        // As the account registration leaves it: with its history row, which
        // the bank slips posted on it refer to.
        DMQB_MASTER->MaintenanceBankHist(1);
        Row("QB_CLSSMSTR", {{"CLSS_CD", 5}, {"CLSS_NM", "営業部"}});
        Row("QB_CLSSLINK", {{"CLSS_CD", 5}, {"LINK_CD", -1}});
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, NEW_CMTX_RIT3 = 500, NEW_CMTX_RIT4 = 9999, "
                                       "NEW_CMTX_RIT5 = 9999, IS_AUTO_SOSAI = 0, IS_USE_CLSS = 0"));
        // The rows above were written by direct SQL, so datasets already open and the control
        // record already loaded are renewed only after the last of them.
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        for (TStringList* l : {TLK_EXEINFO.UpdateMenuIdList, TLK_EXEINFO.OutputMenuIdList})
            for (const char* m : {"Y2_2", "Y2_4", "Y3_2", "C1_1", "D1_1"})
                l->Add(QString::fromLatin1(m));
        // The registration is put back at TearDown: a later test of the
        // process finds the classes it registered itself, or none.
        for (const char* c : {"TFMQBIPSLIP5", "TFMQBIPSLIP6"})
            FDisplayScreens.Keep(QString::fromLatin1(c));
        // Must follow the Keep calls, which have to see the registrations as they were before this
        // one.
        RegisterMoneySlipDisplayScreens();
    }
    void TearDown() override
    {
        // Goes before the base TearDown, while the database is still up. If the controller is
        // already gone the pointer is null and the delete does nothing.
        delete FCtl.data();
        // A window left visible could take the activation or focus that the next test waits for.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        FDisplayScreens.Restore();
        SlipModelDb::TearDown();
    }

    // Stores one slip through the day's entry screen T: partner Code,
    // amount Amount (bank: account 1, fee Fee); answers its DENPYO_ID.
    template <class T>
    QString Store(TSlip_Menu Menu, int Code, const QString& Amount, const QString& Fee = QString())
    {
        std::unique_ptr<TDMQBPRMSLIP> m(new TDMQBPRMSLIP(nullptr));
        m->Mode = SMode_New;
        m->Init_YMD = TLK_EXEINFO.WorkYmd;
        m->Menu = Menu;
        // A QPointer, because the screen may delete itself while events are processed; the check
        // after F4 relies on it turning null.
        QPointer<TFMQBIPRCVBase> f = new T(nullptr);
        f->PartnerListMulti = [Code](TStringList* L) -> Word {
            L->Clear();
            L->Add(QString::number(Code));
            return 13;
        };
        f->KozaList = [](bool, int& No) -> Word {
            No = 1;
            return 13;
        };
        f->AfterSlipAsk = [](int, int& Pattern) -> Word {
            Pattern = 0;
            return 13;
        };
        f->CmtxAsk = [](TMeisai_Rec&, QPoint) -> Word { return 0; };
        f->SetMenuString(QStringLiteral("C1_1"));
        f->Execute(m.get());
        EXPECT_TRUE(WaitForWindowActive(f));
        SlipKeys::Process();
        // The screen may open on the trade number. Enter then moves on to the amount, which must
        // have the focus before TypeEnter types.
        if (SlipKeys::Focus() == f->cbxTrdNo)
            Enter();
        TypeEnter(f->edtGak, Amount);
        if (!Fee.isEmpty())
            TypeEnter(f->edtFuriGak, Fee);
        SlipKeys::Key(Qt::Key_F4);
        SlipKeys::Process();
        // Only a screen that still exists is deleted here. The data module m is released later, on
        // return, so it outlives the screen using it.
        if (f) {
            f->IsCloseDialog = false;
            delete f.data();
        }
        // The choice of table relies on the order of TSlip_Menu: SMenu_1111Pay and everything
        // after it are payments. The highest id is taken as the slip just stored; on an empty
        // table MAX is NULL and the result is an empty string.
        const QString table = Menu >= SMenu_1111Pay ? QStringLiteral("QB_SIDENPYO") : QStringLiteral("QB_URDENPYO");
        return Conn()->ExecSQLScalar(QStringLiteral("SELECT MAX(DENPYO_ID) FROM %1").arg(table)).toString().trimmed();
    }
    // Opens the stored slip ID of Kind through the controller; Next answers
    // the next slip's id (empty: none).
    template <class T>
    T* Show(const QString& ID, int Kind)
    {
        FCtl = new TFMQBMCSLIPDISP(nullptr);
        FCtl->SetMenuString(QStringLiteral("Y2_2"));
        // The first callback reports the end at once. The second hands out NextId with NextKind on
        // each request, since neither is cleared after use; the third counts its calls in Terms.
        FCtl->Execute(
            ID, Kind, 0, 0, [](QString&, int&, bool& E) { E = true; },
            [this](QString& I, int& K, bool& E) {
                if (NextId.isEmpty()) {
                    E = true;
                    return;
                }
                I = NextId;
                K = NextKind;
            },
            [this](TObject*) { ++Terms; });
        // A missing screen or one of another class gives null here. EXPECT_TRUE does not stop the
        // test, so the caller gets nullptr and must check it.
        auto* f = dynamic_cast<T*>(FCtl->ScreenOnShow());
        EXPECT_TRUE(f);
        if (!f)
            return nullptr;
        // Runs after Execute, so these answers cover only what the screen asks from here on. T
        // must be TFMQBIPSLIP5 or derive from it.
        Answer(f);
        EXPECT_TRUE(WaitForWindowActive(f));
        SlipKeys::Process();
        return f;
    }
    void Answer(TFMQBIPSLIP5* f)
    {
        // Reads AfterAnswer when the question is asked, not when it is installed, so a test can
        // change it after Show. Each Kind asked is logged in order.
        f->AfterSlipAsk = [this](int Kind, int& Pattern) -> Word {
            AfterKinds << Kind;
            Pattern = 0;
            return AfterAnswer;
        };
        f->KozaList = [](int& No) -> Word {
            No = 1;
            return 13;
        };
        f->CheckBilAsk = [](int, int, int, int, int& P) -> Word {
            P = 2;
            return 13;
        };
    }
    int Int(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toInt(); }
    QStringList Texts() const
    {
        QStringList t;
        for (const TQBMessageRequest& r : Boxes)
            t << r.Text;
        return t;
    }
    static std::string FocusName()
    {
        // No widget may have the focus, so null is turned into a readable name instead of being
        // dereferenced.
        QWidget* w = SlipKeys::Focus();
        return w ? w->objectName().toStdString() : std::string("(none)");
    }

    QPointer<TFMQBMCSLIPDISP> FCtl;
    TSlipDisplayScreenStandIns FDisplayScreens;
    // Empty means there is no further slip; NextKind counts only when this is set.
    QString NextId;
    int NextKind = 4;
    int Terms = 0;
    Word AfterAnswer = 13;
    QList<int> AfterKinds;
};
