// The balance-correction window and the customer-form window, driven by
// keys: a receivable balance of 50,000 corrected to 30,000 with its
// histories, the supplier side, F1 that undoes the typing, Esc that stores
// nothing, a failed store that keeps the window and the typed value, and
// the layouts offered per customer with the read-only use.
#include "masters/QBDMTOKU.h"
#include "masters/QBWNCSTMFORM.h"
#include "masters/QBWNZAN.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>
#include <functional>

namespace {

// Drives two modal windows against a real test database and checks what they leave in its tables,
// in the caller's variables and on the screen. Each test prepares rows, then hands Run the call
// that opens the window and a callback that plays the user while that call is still blocking. Key
// strokes go through ZanKeys, which only makes the helpers of WidgetFixture callable from outside
// a fixture class. Message boxes and partner log entries are caught by hooks and collected as
// strings, which the tests compare as whole lists, so an unexpected extra entry fails too. The
// hooks also check the order of a store: log inside the transaction, boxes outside it.
struct ZanKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

} // namespace

class QBWNZANTest : public CoreDbFixture {
protected:
    // The hooks installed here capture this fixture, so TearDown must put the previous ones back
    // before the object goes away.
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function; without this test the
        // code below would go on with a database that may not be there.
        if (HasFatalFailure())
            return;
        // The books start in April 2024, which is why the first test expects the window to speak
        // of the balance on 31 March. The row is changed by plain SQL, so DM_CTRLINFO has to be
        // refreshed to see it.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404 WHERE REC_NO = 1"));
        DM_CTRLINFO->Refresh();
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        FPrevHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            // Boxes are kept as "code:text", for example "675:..." for a failed store. The plain
            // error box carries no code and is recorded with 0 in front.
            Boxes << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            // A box must never come while the store's transaction is open.
            EXPECT_FALSE(Conn()->InTransaction()) << R.Text.toStdString();
            return dmrOk;
        });
        FPrevError = SetQBErrorBoxFunc([this](const QString& M) { Boxes << QStringLiteral("0:") + M; });
        SetPartnerLogWriter([this](const QString& Menu, int Kind, const QString& Note) {
            // The counterpart of the check in the message hook: a log entry written outside the
            // transaction could remain after a rollback, or be missing after a commit.
            EXPECT_TRUE(Conn()->InTransaction()) << "the log belongs to the store";
            Logs << QStringLiteral("%1/%2/%3").arg(Menu).arg(Kind).arg(Note);
        });
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        // The windows under test get the same id through SetMenuString. Emptying this list is what
        // turns the form window read-only in the last test.
        TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H1_1"));
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        SetPartnerLogWriter({});
        SetMessageDialogHook(FPrevHook);
        SetQBErrorBoxFunc(FPrevError);
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        CoreDbFixture::TearDown();
    }
    // Returns the first column of the first row, or -1 when there is no row, so that a missing
    // record is not mistaken for a zero balance. An aggregate such as MIN yields a row even when
    // nothing matches, so -1 does not tell that case.
    double Amount(const QString& Sql)
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(Sql);
        q.Open();
        return q.Eof() ? -1.0 : q.Fields(0)->GetAsFloat();
    }
    // Runs the window; User acts once it is active. Anything left open is
    // closed so that no modal loop outlives the test.
    template <class W, class F>
    auto Run(W& Window, F&& Call, const std::function<void()>& User)
    {
        // Must be queued before Call, which does not return until the window closes; the timer
        // then fires inside the window's own event loop. User is copied, while Window is taken by
        // reference and has to outlive the call.
        QTimer::singleShot(0, [&Window, User] {
            EXPECT_TRUE(WaitForWindowActive(&Window));
            User();
            // Lets pending events finish first, so that a window already closing by its own button
            // is not closed a second time. An ASSERT that fails in User leaves only User, so this
            // clean-up still runs.
            ZanKeys::Process();
            if (Window.isVisible())
                Window.Close();
        });
        return Call();
    }

    QStringList Boxes;
    QStringList Logs;
    TQBMessageDialogHook FPrevHook;
    TQBErrorBoxFunc FPrevError;
};

TEST_F(QBWNZANTest, AReceivableOfFiftyThousandCorrectedToThirtyThousand)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, START_URK_ZAN, TODAY_ZAN,"
                                   " BIL_LAST_PRT_GAK, IS_BIL_TARGET) VALUES (12, '十二商事', 12, 50000, 80000, 50000, 0)"));
    {
        // Seeds the histories with the opening 50,000 in a transaction of its own. The correction
        // then moves them by -20,000 to the 30,000 expected below.
        TDMQBDMTOKU toku;
        bool m = false, s = false;
        Conn()->StartTransaction();
        toku.TokuiZanChange(12, Currency(50000), m, s);
        Conn()->Commit();
    }
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD) VALUES (90, 1, 12, 20240430)"));

    TFMQBWNZAN w;
    w.SetMenuString(QStringLiteral("H1_1"));
    // Starts at a value no correction here produces, so the later check proves that ExeCute wrote
    // it.
    Currency gap(99);
    const bool stored = Run(w, [&] { return w.ExeCute(100, 12, gap); }, [&] {
        EXPECT_EQ(w.Caption(), QStringLiteral("売掛金残高の修正"));
        EXPECT_TRUE(w.pnlKikan->Caption().endsWith(QStringLiteral("3月31日現在の残高"))) << w.pnlKikan->Caption().toStdString();
        EXPECT_EQ(w.edtZan->AsCurrency(), Currency(50000));
        ASSERT_EQ(ZanKeys::Focus(), w.edtZan);
        // The field opens with 50,000 in it; emptying it makes the typed digits the whole value.
        w.edtZan->SetText(QString());
        ZanKeys::Type(QStringLiteral("30000"));
        ZanKeys::Key(Qt::Key_Return);
        ASSERT_EQ(ZanKeys::Focus(), w.btnOK);
        ZanKeys::Key(Qt::Key_Space);
    });
    ASSERT_TRUE(stored) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gap, Currency(-20000));
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT START_URK_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 12")), 30000.0);
    // Today's balance moves by the difference and is not set to the typed value: 80,000 - 20,000 =
    // 60,000.
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 12")), 60000.0);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT BIL_LAST_PRT_GAK FROM QB_TOKUMSTR WHERE CSTM_CD = 12")), 30000.0);
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT IS_BIL_TARGET FROM QB_TOKUMSTR WHERE CSTM_CD = 12")).toInt(), 1);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT BIL_NOW_PRT_GAK FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 12 AND BIL_PRT_YMD = 0")),
                     30000.0);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT TRD_GAK FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = 12")), 30000.0);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT MIN(URK_TOU_ZAN) FROM QB_TOKUAMNT WHERE CSTM_CD = 12")), 30000.0);
    EXPECT_EQ(Logs, QStringList{QStringLiteral("H1_1/7/売掛金残高")});
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("0:残高が変更されたため元帳を再度出力する必要があります。")})
        << "told after the commit, once the issued ledger was removed";
}

// The window opens on 1,000, the row becomes 1,500 behind it, and 2,000 is typed. The difference
// is therefore 2,000 - 1,500 = 500, not 1,000. The supplier's history had no rows seeded, so it
// shows just those 500.
TEST_F(QBWNZANTest, TheDifferenceCountsFromTheBalanceAsItStandsWhenStored)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, START_KAK_ZAN, TODAY_ZAN) VALUES (4, '四', 1000, 1000)"));
    TFMQBWNZAN w;
    Currency gap;
    const bool stored = Run(w, [&] { return w.ExeCute(200, 4, gap); }, [&] {
        EXPECT_EQ(w.Caption(), QStringLiteral("買掛金残高の修正"));
        // Another workstation corrected it to 1,500 meanwhile.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_SIREMSTR SET START_KAK_ZAN = 1500, TODAY_ZAN = 1500 WHERE CSTM_CD = 4"));
        w.edtZan->SetText(QString());
        ZanKeys::Type(QStringLiteral("2000"));
        w.btnOK->Click();
    });
    ASSERT_TRUE(stored);
    EXPECT_EQ(gap, Currency(500));
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT TODAY_ZAN FROM QB_SIREMSTR WHERE CSTM_CD = 4")), 2000.0);
    EXPECT_DOUBLE_EQ(Amount(QStringLiteral("SELECT MIN(KAK_TOU_ZAN) FROM QB_SIREAMNT WHERE CSTM_CD = 4")), 500.0);
    // A supplier's correction leaves the billing history alone, unlike the customer's above.
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI")).toInt(), 0);
}

TEST_F(QBWNZANTest, FOneUndoesTheTypingAndEscStoresNothing)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, START_URK_ZAN) VALUES (1, '一', 1, 700)"));
    TFMQBWNZAN w;
    Currency gap(5);
    const bool stored = Run(w, [&] { return w.ExeCute(100, 1, gap); }, [&] {
        w.edtZan->SetText(QString());
        ZanKeys::Type(QStringLiteral("123"));
        ZanKeys::Key(Qt::Key_F1);
        EXPECT_EQ(w.edtZan->AsCurrency(), Currency(700));
        EXPECT_EQ(ZanKeys::Focus(), w.edtZan);
        ZanKeys::Key(Qt::Key_Escape);
    });
    EXPECT_FALSE(stored);
    // The 5 from before the call is overwritten: a cancelled window reports no difference instead
    // of leaving the caller's old value.
    EXPECT_EQ(gap, Currency(0));
    EXPECT_TRUE(Logs.isEmpty());
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_AGEAMNT")).toInt(), 0);
}

TEST_F(QBWNZANTest, AFailedStoreKeepsTheWindowAndTheTypedValue)
{
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD) VALUES (2, '二', 2)"));
    TFMQBWNZAN w;
    Currency gap;
    bool stillOpen = false;
    const bool stored = Run(w, [&] { return w.ExeCute(100, 2, gap); }, [&] {
        // The row disappears before the store: changed by another client.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD = 2"));
        w.edtZan->SetText(QString());
        ZanKeys::Type(QStringLiteral("4000"));
        w.btnOK->Click();
        ZanKeys::Process();
        // Has to be read here, because Run closes the window as soon as this callback ends. That
        // closing is also why ExeCute returns false below.
        stillOpen = w.isVisible();
        EXPECT_EQ(w.edtZan->AsCurrency(), Currency(4000));
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(stored);
    EXPECT_EQ(gap, Currency(0));
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("675:すでに他のクライアントで修正／削除されています。")});
    EXPECT_TRUE(Logs.isEmpty());
}

TEST_F(QBWNZANTest, TheFormWindowOffersAvailableLayoutsAndFallsBackToTheOwnSetting)
{
    // Only the test's layouts: the schema's fixed forms give way.
    Conn()->ExecSQL(QStringLiteral("DELETE FROM QB_PRLAYOUT"));
    // Sequence numbers and display order run against each other on purpose: layout 6 has order 1
    // and layout 5 has order 2. The list thus reads own setting, 6, 5, and a mix-up of index and
    // sequence number would show.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, LAYOUT_NM, KND_LAYOUT, IS_AVAILABLE, DSP_ORDER)"
                                   " VALUES (5, '納品書Ｂ', 1, 1, 2)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, LAYOUT_NM, KND_LAYOUT, IS_AVAILABLE, DSP_ORDER)"
                                   " VALUES (6, '納品書Ａ', 1, 1, 1)"));
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PRLAYOUT (LAYOUT_SEQ, LAYOUT_NM, KND_LAYOUT, IS_AVAILABLE, DSP_ORDER)"
                                   " VALUES (7, '請求書（休止）', 2, 0, 1)"));
    TFMQBWNCSTMFORM f;
    f.SetMenuString(QStringLiteral("H1_1"));
    f.DV_LAYOUT_SEQ = 5;
    f.BL_LAYOUT_SEQ = 7;
    const Word r = Run(f, [&] { return f.Execute(); }, [&] {
        EXPECT_EQ(f.cmbNouhin->Items(),
                  (QStringList{QStringLiteral("自社に従う"), QStringLiteral("納品書Ａ"), QStringLiteral("納品書Ｂ")}));
        // Layout 5 stands at index 2, behind the own setting at 0 and layout 6 at 1.
        EXPECT_EQ(f.cmbNouhin->ItemIndex(), 2);
        EXPECT_EQ(f.cmbSeikyu->Items(), QStringList{QStringLiteral("自社に従う")});
        EXPECT_EQ(f.cmbSeikyu->ItemIndex(), 0) << "a layout no longer offered";
        // Index 1 is layout 6, the value expected in DV_LAYOUT_SEQ after OK.
        f.cmbNouhin->SetItemIndex(1);
        f.btnOK->Click();
    });
    EXPECT_EQ(r, 13);
    EXPECT_EQ(f.DV_LAYOUT_SEQ, 6);
    // Layout 7 is not available, so its box fell back to the own setting, and OK stores that as 0
    // although the user never touched the box.
    EXPECT_EQ(f.BL_LAYOUT_SEQ, 0);
}

TEST_F(QBWNZANTest, WithoutTheUpdateRightTheFormWindowOnlyConfirms)
{
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBWNCSTMFORM f;
    f.SetMenuString(QStringLiteral("H1_1"));
    f.DV_LAYOUT_SEQ = 3;
    const Word r = Run(f, [&] { return f.Execute(); }, [&] {
        EXPECT_TRUE(f.IsReadOnly());
        EXPECT_FALSE(f.btnOK->isVisible());
        EXPECT_EQ(f.btnCancel->Caption(), QStringLiteral("確認終了"));
        EXPECT_FALSE(f.gbPrtForm->isEnabled());
        // The key is sent straight to the button, whatever holds the focus. Leaving this way
        // returns 3, where OK returned 13 in the test before, and the layout number stays as it
        // was.
        ZanKeys::Key(Qt::Key_Space, Qt::NoModifier, f.btnCancel);
    });
    EXPECT_EQ(r, 3);
    EXPECT_EQ(f.DV_LAYOUT_SEQ, 3);
}
