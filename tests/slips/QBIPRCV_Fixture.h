/*
 * SetUp seeds partners, trade kinds, month rows and bank accounts on top of the SlipModelDb
 * database, and Open creates a screen in F whose start-list and after-slip questions are answered
 * by callbacks instead of windows. The key helpers then drive that screen through whatever widget
 * has the focus, so Open must come before any helper that touches F. Results are read back from
 * the screen's slip list, from the database, or from messages, which arrive by two roads: requests
 * in Boxes and error-box texts in Errors. TearDown deletes the screen before the base class takes
 * the database down.
 */
#pragma once
// The day's receipt and payment list screens over a company database with
// two customers, three suppliers, the receipt and payment trade kinds and
// two own bank accounts; Open<Screen>(menu, codes chosen in the start list,
// account) shows a screen with its start lists answered.
#include "slips/QBIPSLIP3A.h"
#include "shell/QBDBErrors.h"
#include "slips/QBIPSLIP3B.h"
#include "slips/QBIPSLIP4A.h"
#include "slips/QBIPSLIP4B.h"

#include "TDMQBPRMSLIP_Fixture.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_LOCK.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "shell/TObj_GridControl.h"
#include "slips/QBAPSLIPINFO2.h"
#include "slips/QBMCSLIPMAIN.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <functional>
#include <memory>

// The using declarations make these helpers public here, so the static functions of the fixture
// below can call them as RcvKeys::Key and the like.
struct RcvKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class MoneySlipScreens : public SlipModelDb {
protected:
    void SetUp() override
    {
        SlipModelDb::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function; without this test the
        // seeding would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.Edition = 2;
        TLK_EXEINFO.PcRole = 2;
        // Clears both selections first, so the twelve rows inserted below are the only receipt and
        // payment kinds.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND WHERE KND_SEL_TRADE IN (4, 8)"));
        struct C {
            int Code;
            const char* Name;
            int Japan;
        };
        for (const C& c : {C{1, "得意先A", 1}, C{2, "得意先B", 1}}) {
            Row("QB_TOKUMSTR", {{"CSTM_CD", c.Code}, {"CSTM_NM", QString::fromUtf8(c.Name)}, {"IS_BIL_TARGET", 1},
                                {"MAX_DRF_GAK", 100000}, {"IS_JAPAN", c.Japan}});
            Row("QB_TOKULINK", {{"CSTM_CD", c.Code}, {"LINK_CD", -1}});
        }
        // Supplier 5 is the one partner with IS_JAPAN 0. TakeSupplier5 types its code and expects
        // tax code 57, which among the trade rows below only TRADE_SEQ 85 carries.
        for (const C& c : {C{1, "仕入先A", 1}, C{2, "仕入先B", 1}, C{5, "海外仕入先", 0}}) {
            Row("QB_SIREMSTR", {{"CSTM_CD", c.Code}, {"CSTM_NM", QString::fromUtf8(c.Name)}, {"IS_JAPAN", c.Japan}});
            Row("QB_SIRELINK", {{"CSTM_CD", c.Code}, {"LINK_CD", -1}, {"IS_DSP", 1}});
        }
        // The months have a gap: no rows are added here for July to November 2024.
        for (int ym : {202404, 202405, 202406, 202412, 202501}) {
            for (int c : {1, 2})
                Row("QB_TOKUAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
            for (int c : {1, 2, 5})
                Row("QB_SIREAMNT", {{"CSTM_CD", c}, {"PROC_YM", ym}});
        }
        // Receipt (4) and payment (8) trade kinds: seq, selection, class,
        // number, type, tax code, short name.
        const struct {
            int Seq, Sel, Knd, No, Type;
            const char* WTax;
            const char* Name;
        } trades[] = {{41, 4, 1, 0, 401, "1", "現金"},      {42, 4, 2, 0, 402, "1", "預金"},
                      {43, 4, 3, 0, 410, "1", "手形"},      {44, 4, 4, 1, 404, "1", "振込料"},
                      {45, 4, 10, 0, 424, "1", "電債"},     {49, 4, 9, 2, 421, "1", "相殺"},
                      {81, 8, 1, 0, 801, "5", "現金"},      {82, 8, 2, 0, 802, "5", "預金"},
                      {83, 8, 3, 0, 810, "5", "手形"},      {84, 8, 4, 0, 804, "5", "振込料"},
                      {85, 8, 5, 1, 805, "57", "特定課税"}, {89, 8, 9, 2, 826, "5", "相殺"}};
        // DSP_ORDER is filled from TRADE_NO, so rows tie: 41, 42, 43 and 45 all get 0, while 44
        // gets 1 and 49 gets 2.
        for (const auto& t : trades)
            Row("QB_TRADKIND", {{"TRADE_SEQ", t.Seq}, {"KND_SEL_TRADE", t.Sel}, {"KND_TRADE", t.Knd},
                                {"TRADE_NO", t.No}, {"TRADE_TYPE", t.Type}, {"WTAX", t.WTax},
                                {"TRADE_SNM", QString::fromUtf8(t.Name)}, {"DSP_ORDER", t.No}});
        Row("QB_BANKMSTR", {{"BANK_SEQ", 1}, {"BANK_NAME", "第一銀行／本店"}, {"KND_YOKIN", 1}, {"KOUZA_NO", "1111111"}});
        Row("QB_BANKMSTR", {{"BANK_SEQ", 2}, {"BANK_NAME", "第二銀行／駅前"}, {"KND_YOKIN", 2}, {"KOUZA_NO", "2222222"}});
        // Rates are stored in hundredths of a percent: 1000, 800 and 500 are the 10, 8 and 5 that
        // RateToFive steps through.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET NEW_CMTX_YMD = 20191001, NEW_CMTX_RIT1 = 1000, "
                                       "NEW_CMTX_RIT2 = 800, NEW_CMTX_RIT3 = 500, NEW_CMTX_RIT4 = 9999, "
                                       "NEW_CMTX_RIT5 = 9999, IS_AUTO_SOSAI = 0, IS_USE_CLSS = 0"));
        // Comes after the last SQL, so that the model and DM_CTRLINFO read the new rows rather
        // than values loaded earlier.
        M->CloseDataSets();
        DM_CTRLINFO->Refresh();
        // The hook captures this fixture, so TearDown has to put the former one back before the
        // fixture is gone.
        FOldErrorBox = SetQBErrorBoxFunc([this](const QString& Msg) { Errors << Msg; });
        M->Mode = SMode_New;
        M->Init_YMD = kWorkYmd;
    }
    void TearDown() override
    {
        // F is a QPointer: it is null when no screen was opened or the screen has already been
        // deleted.
        if (F) {
            F->IsCloseDialog = false;
            delete F.data();
        }
        SetQBErrorBoxFunc(FOldErrorBox);
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        SlipModelDb::TearDown();
    }

    // Opens the screen of a kind with the partners chosen in the start
    // list (and the account Bank, 0 none, on the bank screens).
    template <class T>
    void Open(TSlip_Menu Menu, const QStringList& Codes, int Bank = 0)
    {
        M->Menu = Menu;
        // Created without a parent and not owned by F; TearDown deletes it.
        F = new T(nullptr);
        // Codes is captured by copy, so the hook still works after Open has returned. An empty
        // Codes answers with an empty list.
        F->PartnerListMulti = [Codes](TStringList* L) -> Word {
            L->Clear();
            for (const QString& c : Codes)
                L->Add(c);
            return 13;
        };
        F->KozaList = [this, Bank](bool, int& No) -> Word {
            ++KozaCalls;
            // NextBank is read at each call and wins over Bank once it is 0 or more. After Open
            // with Bank 1, setting NextBank to 2 makes the next call pick 2, setting it to 0
            // answers 0 and leaves No untouched, and -1 falls back to 1.
            const int pick = NextBank >= 0 ? NextBank : Bank;
            if (pick <= 0)
                return 0;
            No = pick;
            return 13;
        };
        F->AfterSlipAsk = [this](int Kind, int& Pattern) -> Word {
            AfterKinds << Kind;
            Pattern = 0;
            return 13;
        };
        F->SetMenuString(QStringLiteral("C1_1"));
        // Runs after the default hooks are installed, so a test can replace them here before
        // Execute uses them.
        if (BeforeExecute)
            BeforeExecute(F);
        F->Execute(M);
        // A failure here leaves only Open, not the calling test, which has to check
        // HasFatalFailure() itself if it must stop.
        ASSERT_TRUE(WaitForWindowActive(F));
        RcvKeys::Process();
    }
    static void Enter() { RcvKeys::Key(Qt::Key_Return); }
    // On the new row's supplier code: supplier 5, whose tax kind is 57.
    void TakeSupplier5()
    {
        ASSERT_EQ(RcvKeys::Focus(), F->edtCstmCd) << "the new row " << FocusName();
        TypeEnter(QStringLiteral("5"));
        ASSERT_EQ(QString::fromUtf16(F->CurrRec.WK_WTAX), QStringLiteral("57"));
    }
    // Enter on the kind goes on to the amount.
    void KindToAmount()
    {
        ASSERT_EQ(RcvKeys::Focus(), F->cbxTrdNo) << FocusName();
        Enter();
        RcvKeys::Process();
        ASSERT_EQ(RcvKeys::Focus(), F->edtGak) << FocusName();
    }
    // F2 "税率" twice in the amount cell steps the rate 10 -> 8 -> 5.
    void RateToFive()
    {
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Key(Qt::Key_F2);
        RcvKeys::Process();
        // Holds only if the line stood at 10 before the two presses.
        ASSERT_EQ(F->CurrRec.CMTX_RIT, Currency(5));
    }
    static void TypeEnter(const QString& T)
    {
        RcvKeys::Type(T);
        Enter();
        RcvKeys::Process();
    }
    TSlipRcv_Rec RowRec(int i) const
    {
        TSlipRcv_Rec r;
        F->List_Slip->ItemByIndex(i, r);
        return r;
    }
    // A NULL or non-numeric result reads as 0, so it cannot be told from a stored zero.
    double Scalar(const QString& Sql) { return Conn()->ExecSQLScalar(Sql).toDouble(); }
    static std::string FocusName()
    {
        // Lists name/class pairs from the focused widget up through its parents, for failure
        // messages; empty when nothing has the focus.
        QString chain;
        for (QWidget* w = RcvKeys::Focus(); w; w = w->parentWidget())
            chain += w->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className()) + QStringLiteral(" < ");
        return chain.toStdString();
    }
    QStringList Texts() const
    {
        QStringList t;
        for (const TQBMessageRequest& r : Boxes)
            t << r.Text;
        return t;
    }
    bool Shown(const QString& Part) const
    {
        for (const TQBMessageRequest& r : Boxes)
            if (r.Text.contains(Part))
                return true;
        // Falls back to the error-box texts, which Texts and Code do not look at.
        return Errors.join('|').contains(Part);
    }
    int Code(const QString& Part) const
    {
        for (const TQBMessageRequest& r : Boxes)
            if (r.Text.contains(Part))
                return r.ErrorCode;
        // No message box contains Part; otherwise the first match gives the code.
        return -1;
    }

    QPointer<TFMQBIPRCVBase> F;
    QStringList Errors;
    TQBErrorBoxFunc FOldErrorBox;
    // Counts the calls answered with no account as well.
    int KozaCalls = 0;
    int NextBank = -1;
    QList<int> AfterKinds;
    // Runs on the new screen before it is shown.
    std::function<void(TFMQBIPRCVBase*)> BeforeExecute;
};

