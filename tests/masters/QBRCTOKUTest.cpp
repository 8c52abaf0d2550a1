// The customer and supplier master screens: automatic codes, a new
// customer stored with its links, opening rows, ids and log, "anything to
// store?" that compares the record and not the focus, the refusals before
// the store, a store that fails and keeps the entry (493), a change of the
// billing party checked before the transaction, navigation, the F8 rule,
// deletion, and the supplier's payment sight.
#include "masters/QBDMTOKU.h"
#include "masters/QBRCSIIRE.h"
#include "masters/QBRCTOKU.h"
#include "masters/QBRCCSTMKIHON.h"
#include "masters/QBRCCSTMKIHONS.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssKanaConv.h"
#include "controls/ssTabControl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "support/ComboEnterWalk.h"
#include "support/DateEnterWalk.h"
#include "support/TDMQB_MASTER_LookupFixture.h"
#include "support/WidgetFixture.h"

#include <QTabBar>
#include <QTest>
#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace {

// The key and focus helpers of WidgetFixture are called here by class name, without an object. The
// using lines bring them in as public names, because the tests derive from the database fixture
// and not from WidgetFixture.
struct TokuScreenKeys : WidgetFixture {
    using WidgetFixture::Focus;
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

} // namespace

// Fixture of the two master screens. Message boxes and log entries do not reach the user or a
// table: SetUp swaps in recorders that fill Boxes and Logs, and TearDown puts the old functions
// back. A test sets Answer before the step that asks, because the recorder replies at once from
// that field.
class QBRCTOKUTest : public LookupMasterDb {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up leaves just that function, so it is asked for here.
        // Otherwise the statements below would run on a database that may not have been set up.
        LookupMasterDb::SetUp();
        if (HasFatalFailure())
            return;
        // The start the expected numbers rest on: kind 1 on both sides gives automatic codes, the
        // customer search starts at 3, the supplier search at 1, and the last id is 40, so the
        // first stored customer gets 41. Tests that need typed codes set the kind to 2 themselves.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET QB_START_YM = 202404, KND_TOKUISAKI_CD = 1, DEF_TOKUISAKI_CD = 3,"
                            " KND_SHIIRESAKI_CD = 1, DEF_SHIIRESAKI_CD = 1, LAST_TOKU_ID = 40 WHERE REC_NO = 1"));
        // The UPDATE above goes straight to the table and past DM_CTRLINFO, so the control data is
        // refreshed after it and not before.
        DM_CTRLINFO->Refresh();
        DMQB_LOCK = new TDMQB_LOCK(nullptr);
        // Records a box as number and text, such as "493:…", and answers it. A box with a Yes
        // button gets Answer, one with both OK and Cancel gets OkCancel, and the rest get OK. The
        // check on the connection makes each test that shows such a box also prove that no
        // transaction was left open while the user was asked.
        FPrevHook = SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            EXPECT_FALSE(Conn()->InTransaction()) << "asked inside the transaction: " << R.Text.toStdString();
            if (R.Buttons.Contains(dbkYes))
                return Answer;
            return R.Buttons.Contains(dbkOk) && R.Buttons.Contains(dbkCancel) ? OkCancel : dmrOk;
        });
        // This route carries no error number, so 0 is put in front. Both routes then fill Boxes in
        // one format and in the order shown, and a test can compare the list as a whole.
        FPrevError = SetQBErrorBoxFunc([this](const QString& M) { Boxes << QStringLiteral("0:") + M; });
        // The opposite rule to the message boxes: a log entry must be written while the
        // transaction is open, so that it belongs to the same unit of work as the record. The kept
        // form is menu, kind and note, as in "H1_1/7/得意先".
        SetPartnerLogWriter([this](const QString& Menu, int Kind, const QString& Note) {
            EXPECT_TRUE(Conn()->InTransaction());
            Logs << QStringLiteral("%1/%2/%3").arg(Menu).arg(Kind).arg(Note);
        });
        // The customer screen logs under H1_1 and the supplier screen under H2_1. Both ids go into
        // the update list and the use list; a test for read-only use empties the update list
        // alone.
        for (const char* m : {"H1_1", "H2_1"}) {
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(m));
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(m));
        }
        // Customers 1 to 5 in the group of all; the user's group 3 sees 1
        // to 4, group 7 sees 5.
        TLK_EXEINFO.LinkCd = 3;
        for (int c = 1; c <= 5; ++c)
            AddCustomer(c, c == 5 ? 7 : 3);
    }
    void TearDown() override
    {
        // Hides windows still standing after a test while the recorders are in place, so that none
        // is on the screen when the next test looks for the active window or the focus.
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        // The log writer and the two box functions hold this fixture's address. They must be gone
        // before the fixture is destroyed, or a later box or log entry would write into a dead
        // object.
        SetPartnerLogWriter({});
        SetMessageDialogHook(FPrevHook);
        SetQBErrorBoxFunc(FPrevError);
        delete DMQB_LOCK;
        DMQB_LOCK = nullptr;
        LookupMasterDb::TearDown();
    }
    // Adds a customer that is its own billing party and starts in 202404, the same month as the
    // control record. Two links follow, one for the group of all (-1) and one for the group given.
    // With group 7 the customer exists but stays out of sight for the user of group 3.
    void AddCustomer(int Code, int Link)
    {
        // The name :C stands twice in the statement but takes one value from the list, so the code
        // fills both the customer and the billing party.
        Exec(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, BIL_DAY1, RCV_PAY_DAY1, START_YM)"
                            " VALUES (:C, :N, :C, 99, 99, 202404)"),
             {Code, QStringLiteral("得意先%1").arg(Code)});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, :C, 1)"), {Code});
        Exec(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (:L, :C, 1)"), {Link, Code});
    }
    // Runs the screen; User acts once it is active.
    template <class S>
    Word Run(S& Screen, int& Code, const std::function<void()>& User, bool DspF10 = true)
    {
        // Execute does not return until the screen closes, so the user's part has to be queued
        // before it is called. The timer with 0 ms fires once the event loop runs, and the wait
        // makes sure that keys reach this screen. A failed ASSERT inside User leaves User alone;
        // the lines after it still run and end the wait.
        QTimer::singleShot(0, [&Screen, User] {
            EXPECT_TRUE(WaitForWindowActive(&Screen));
            User();
            TokuScreenKeys::Process();
            // A test need not close the screen itself. When an entry is still pending, this Close
            // can bring the question about storing, which is why several tests set Answer to No as
            // their last step.
            if (Screen.isVisible())
                Screen.Close();
        });
        // Code goes both ways: the value passed in can choose the partner to show, and after a
        // successful store it holds the code last stored. A store that fails leaves it alone.
        return Screen.Execute(DspF10, Code);
    }
    // Puts a name into the entry without keys or focus. The whole record is read, changed and
    // written back, so the other values of the entry stay as they are.
    static void SetName(TFMQBRCTOKU& S, const QString& Name)
    {
        TLK_TokuRec r;
        S.GetRec(r);
        StrToFixed(r.CSTM_Rec.CSTM_NM, 32, Name);
        S.SetRec(r);
    }

    QStringList Boxes;
    QStringList Logs;
    // The reply to questions with a Yes button. The default Yes lets a store or deletion go
    // through; No is set where an entry must be dropped.
    TssMDialogModalResult Answer = dmrYes;
    TssMDialogModalResult OkCancel = dmrOk;
    // The functions found at SetUp, kept so that TearDown can put them back.
    TQBMessageDialogHook FPrevHook;
    TQBErrorBoxFunc FPrevError;
};

// The search starts at 3 and goes up over 3, 4 and 5 to 6. Code 5 counts as taken although the
// user's group cannot see it, so the search must look at all customers and not at the visible
// ones.
TEST_F(QBRCTOKUTest, ANewCustomerGetsTheNextFreeCodeAndIsStoredWithEverythingThatBelongsToIt)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        EXPECT_EQ(s.Mode(), IsNew);
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000006")) << "3, 4 and 5 are taken (5 in another group)";
        // An automatic code is not open to typing, so the panel that holds the field is disabled.
        EXPECT_FALSE(s.pnlCode->isEnabled());
        EXPECT_EQ(s.TabMain->TabText(0), QStringLiteral("基本情報"));
        EXPECT_EQ(s.TabMain->TabCount(), 6);
        SetName(s, QStringLiteral("六商事"));
        TLK_TokuRec r;
        s.GetRec(r);
        // One opening balance is followed through the store: 12000 must arrive in today's balance,
        // in the opening balance and in four rows of the amount table.
        r.CSTM_Rec.UR_ZAN = Currency(12000);
        r.CSTMTEXT = QStringLiteral("特記");
        // The text is 15 characters written twice, 30 in all, which fills the limit given here
        // exactly. A store that counted bytes or cut earlier would lose the end and fail the
        // comparison below.
        StrToFixed(r.CSTM_Rec.SAIKEN_KBN, 30, QStringLiteral("長期滞留債権回収見込額要確認先長期滞留債権回収見込額要確認先"));
        s.SetRec(r);
        // The store runs to its end inside this call, so the next line already sees the screen set
        // up for the following customer.
        s.btnF4Click();
        EXPECT_EQ(s.Mode(), IsNew);
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000007")) << "the next new customer";
    });
    // The code handed back is the one stored, 6, and not 7, which the screen proposes by the time
    // it closes.
    EXPECT_EQ(code, 6);
    EXPECT_TRUE(Boxes.contains(QStringLiteral("0:更新します。ＯＫですか？")));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = 6")).toString(), QStringLiteral("六商事"));
    // The id is the last one plus one, 40 + 1 = 41, and the control record has to move to the same
    // number, or the next customer would get this id again.
    EXPECT_EQ(Int(QStringLiteral("SELECT TOKU_ID FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 41);
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 41);
    // The start of the next search is the stored code plus one, 6 + 1 = 7.
    EXPECT_EQ(Int(QStringLiteral("SELECT DEF_TOKUISAKI_CD FROM QB_CTRLINFO")), 7);
    // The test enters no billing party. The store then takes the customer's own code, just as it
    // fills in 999999 and 999 for the two fields checked next.
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 6);
    EXPECT_EQ(Int(QStringLiteral("SELECT TANTO_CD FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 999999);
    EXPECT_EQ(Int(QStringLiteral("SELECT CSTM_CAT FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 999);
    EXPECT_EQ(Int(QStringLiteral("SELECT START_YM FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 202404);
    EXPECT_EQ(Int(QStringLiteral("SELECT TODAY_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 12000);
    EXPECT_EQ(Int(QStringLiteral("SELECT START_URK_ZAN FROM QB_TOKUMSTR WHERE CSTM_CD = 6")), 12000);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_TEXT FROM QB_TOKUMSTR WHERE CSTM_CD = 6")).toString(), QStringLiteral("特記"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SAIKEN_KBN FROM QB_TOKUMSTR WHERE CSTM_CD = 6")).toString(),
              QStringLiteral("長期滞留債権回収見込額要確認先長期滞留債権回収見込額要確認先"))
        << "a class of 30 full-width characters is stored whole";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD = 6 AND LINK_CD IN (-1, 3) AND IS_DSP = 1")), 2)
        << "the group of all and the user's";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUAMNT WHERE CSTM_CD = 6 AND URK_TOU_ZAN = 12000")), 4);
    // The opening row is marked 2 in KND_NEED_PRT. The row that switches off the balance key in a
    // later test carries 0 there, so the two kinds can be told apart.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = 6 AND KND_NEED_PRT = 2")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_MASTER_UPDATE FROM QB_CTRLINFO")), 1);
    EXPECT_EQ(Logs, QStringList{QStringLiteral("H1_1/7/得意先")});
}

// Two screens run one after the other. The first closes without a box, and Boxes is checked as
// empty in between, so the single question found at the end must come from the second.
TEST_F(QBRCTOKUTest, LeavingAsksOnlyWhenTheRecordDiffersFromTheOneShown)
{
    TFMQBRCTOKU s;
    int code = 0;
    const Word r = Run(s, code, [&] {
        // Nothing typed: F10 leaves without a question.
        s.btnF10Click();
        // The result is read here, inside the user's part, because Run closes a screen that is
        // still visible. Checked afterwards, a screen that F10 failed to close would look the
        // same.
        EXPECT_NE(s.ModalResult(), mrNone) << "the screen closes";
    });
    EXPECT_EQ(r, 0) << "updatable use answers nothing special";
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();

    TFMQBRCTOKU s2;
    // Set before the second screen runs, since the question about the typed name is answered
    // during F10 itself.
    Answer = dmrNo;
    const Word r2 = Run(s2, code, [&] {
        SetName(s2, QStringLiteral("入力だけ"));
        // The focus stands wherever it stands; the record decides.
        s2.DummyPanel()->SetFocus();
        s2.btnF10Click();
        EXPECT_NE(s2.ModalResult(), mrNone) << "the screen closes";
    });
    EXPECT_EQ(r2, 0);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("0:更新しますか？")});
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")), 5) << "No drops the entry";
}

// The store asks for its own terms only: a name is not one of them.
TEST_F(QBRCTOKUTest, MissingTermsAreRefusedBeforeAnythingIsWrittenAndNoNameIsAskedFor)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        TLK_TokuRec r;
        s.GetRec(r);
        ASSERT_TRUE(FixedToStr(r.CSTM_Rec.CSTM_NM).isEmpty());
        // A closing day of 0 counts as not entered. The store stops there and brings up the page
        // that holds the field, which the page title checked below proves.
        r.CSTM_Rec.RCV_CLOSE1 = 0;
        s.SetRec(r);
        s.btnF4Click();
        // value() gives an empty string when no box came, so the comparison fails with a message;
        // at() would stop the whole test program.
        EXPECT_EQ(Boxes.value(0), QStringLiteral("0:請求締日を入力してください。"));
        EXPECT_EQ(s.TabMain->TabText(s.TabMain->TabIndex()), QStringLiteral("入金約定"));
        r.CSTM_Rec.RCV_CLOSE1 = 20;
        // The second set of terms is asked for once it has been started: with closing day 10 and
        // payment day 0, the payment day is missing. The first closing day is set to 20
        // beforehand, or its refusal would come again first.
        r.CSTM_Rec.RCV_CLOSE2 = 10;
        r.CSTM_Rec.RCV_DAY2 = 0;
        s.SetRec(r);
        s.btnF4Click();
        EXPECT_EQ(Boxes.value(1), QStringLiteral("0:入金日を入力してください。"));
    });
    // The five customers of SetUp are still the whole table, and no log entry was made, so both
    // refusals came before anything was written.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")), 5);
    EXPECT_TRUE(Logs.isEmpty());
}

// The lookup on leaving the code field is limited to the user's group, so code 5 of group 7 passes
// as new. The clash shows up in the store, which answers 493, undoes its work and leaves name and
// code on the screen for correction.
TEST_F(QBRCTOKUTest, ACodeOfAnotherGroupFailsTheStoreWhichKeepsTheEntry)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_TOKUISAKI_CD = 2 WHERE REC_NO = 1"));
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        EXPECT_TRUE(s.pnlCode->isEnabled());
        EXPECT_EQ(TokuScreenKeys::Focus(), s.edtCode);
        TokuScreenKeys::Type(QStringLiteral("5"));
        TokuScreenKeys::Key(Qt::Key_Return);
        EXPECT_TRUE(Boxes.isEmpty()) << "5 is not seen in group 3";
        SetName(s, QStringLiteral("重複"));
        s.btnF4Click();
        EXPECT_EQ(s.Mode(), IsNew);
        TLK_TokuRec r;
        s.GetRec(r);
        EXPECT_EQ(FixedToStr(r.CSTM_Rec.CSTM_NM), QStringLiteral("重複")) << "the entry stays";
        EXPECT_EQ(r.CSTM_Rec.QB_TOKU_CD, 5);
    });
    EXPECT_TRUE(Boxes.contains(QStringLiteral("493:すでに登録されています。"))) << Boxes.join(QLatin1Char('|')).toStdString();
    // A failed store hands no code back, so the 0 passed in is still there.
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(Logs.isEmpty());
    // The id counter stays at 40, so no number is used up by the failed store.
    EXPECT_EQ(Int(QStringLiteral("SELECT LAST_TOKU_ID FROM QB_CTRLINFO")), 40) << "rolled back";
}

// With typed codes a new customer or supplier cannot leave its empty code
// field, by Enter, Tab or Shift+Tab alike.
TEST_F(QBRCTOKUTest, AnEmptyTypedCodeKeepsTheFocusHoweverItIsLeft)
{
    // Kind 2 on both sides means typed codes, so the two screens start with the focus in an empty
    // code field.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_TOKUISAKI_CD = 2, KND_SHIIRESAKI_CD = 2 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    const struct {
        const char* What;
        Qt::Key K;
        Qt::KeyboardModifiers M;
    } keys[] = {{"Enter", Qt::Key_Return, Qt::NoModifier},
                {"Tab", Qt::Key_Tab, Qt::NoModifier},
                {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}};
    // Takes the common base class, so one check serves customers and suppliers. The three keys are
    // tried in a row on one screen, which works because the focus has to be back in the code field
    // after each of them.
    const auto check = [&keys](TFMQBRCCstmBase& S) {
        ASSERT_EQ(TokuScreenKeys::Focus(), S.edtCode);
        for (const auto& k : keys) {
            SCOPED_TRACE(k.What);
            TokuScreenKeys::Key(k.K, k.M);
            TokuScreenKeys::Process();
            EXPECT_EQ(TokuScreenKeys::Focus(), S.edtCode);
        }
    };
    int code = 0;
    TFMQBRCTOKU s;
    Run(s, code, [&] { check(s); });
    TFMQBRCSIIRE p;
    Run(p, code, [&] { check(p); });
    EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
}

// With typed codes a new customer starts in its empty code field. From
// there the list, closing and the list print go on, as nothing is pending,
// and F4 says that the code is missing.
TEST_F(QBRCTOKUTest, FromAnEmptyTypedCodeTheListCloseAndListPrintGoOnAndF4AsksForTheCode)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_TOKUISAKI_CD = 2 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    // The print button needs the output right of the menu, which SetUp does not give. The entry is
    // taken out again at the end, as the list is shared with other tests.
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("H1_1"));
    // The hooks are one shared set, reached by reference. A copy is kept here and written back
    // after the cases, since the replacements hold the address of the local list opened and must
    // not outlive it.
    const TQBRCCstmHooks saved = QBRCCstmHooks();
    QStringList opened;
    // Stands in for the customer list: it notes that it was opened and answers 0, after which the
    // master screen stays open. An answer of 121 would close it, as a later test shows.
    QBRCCstmHooks().CustomerList = [&opened](TFMWGPR_011*, int&) {
        opened << QStringLiteral("list");
        return Word(0);
    };
    QBRCCstmHooks().ListPrint = [&opened](TFMWGPR_011*, const TCstmSide&) {
        opened << QStringLiteral("print");
        return Word(0);
    };
    // A mouse click on a disabled button does nothing and reports nothing, so the button is
    // checked first. Otherwise a case would fail later without saying why.
    const auto click = [](TssButton* B) {
        ASSERT_TRUE(B->isEnabled());
        QTest::mouseClick(B, Qt::LeftButton);
    };
    // A case names the action, the screens it must open, whether it closes the master and the
    // boxes it must bring. F2, the list button and the change button all lead to the customer
    // list; F4 alone is stopped by the missing code.
    const struct {
        const char* What;
        std::function<void(TFMQBRCTOKU&)> Do;
        QStringList Opened;
        bool Closes;
        QStringList Boxes;
    } cases[] = {
        {"F2", [](TFMQBRCTOKU&) { TokuScreenKeys::Key(Qt::Key_F2); }, {QStringLiteral("list")}, false, {}},
        {"一覧", [&](TFMQBRCTOKU& S) { click(S.btnList); }, {QStringLiteral("list")}, false, {}},
        {"修正", [&](TFMQBRCTOKU& S) { click(S.btnTb2); }, {QStringLiteral("list")}, false, {}},
        {"F10", [](TFMQBRCTOKU&) { TokuScreenKeys::Key(Qt::Key_F10); }, {}, true, {}},
        {"一覧表印刷", [&](TFMQBRCTOKU& S) { click(S.btnTb7); }, {QStringLiteral("print")}, false, {}},
        {"F4", [](TFMQBRCTOKU&) { TokuScreenKeys::Key(Qt::Key_F4); }, {}, false,
         {QStringLiteral("0:得意先コードを入力してください。")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        opened.clear();
        Boxes.clear();
        TFMQBRCTOKU s;
        int code = 0;
        bool closed = false;
        const Word r = Run(s, code, [&] {
            ASSERT_EQ(TokuScreenKeys::Focus(), s.edtCode);
            c.Do(s);
            TokuScreenKeys::Process();
            // Noted before the user's part ends, because Run then closes the screen in any case.
            closed = s.ModalResult() != mrNone;
            // Where the master stays open, the focus must be back in the code field after the
            // other screen has gone, so that the user can type the code at once.
            if (!c.Closes) {
                EXPECT_EQ(TokuScreenKeys::Focus(), s.edtCode);
            }
        });
        EXPECT_EQ(opened, c.Opened);
        EXPECT_EQ(closed, c.Closes);
        EXPECT_EQ(r, 0) << "updatable use answers nothing special";
        EXPECT_EQ(Boxes, c.Boxes);
    }
    QBRCCstmHooks() = saved;
    TLK_EXEINFO.OutputMenuIdList->Delete(TLK_EXEINFO.OutputMenuIdList->IndexOf(QStringLiteral("H1_1")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")), 5);
}

// A new customer typed but not stored stays on the screen through the
// hide screen and the deletion candidates, which ask nothing first; a
// click on another tab after a typed code leaves the focus on that page's
// first field.
TEST_F(QBRCTOKUTest, TheHideAndDeletionScreensLeaveTheNewEntryAndATabClickGoesToItsFirstField)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_TOKUISAKI_CD = 2 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    const TQBRCCstmHooks saved = QBRCCstmHooks();
    QStringList opened;
    QBRCCstmHooks().HidePartners = [&opened](TFMWGPR_011*, const TCstmSide&) {
        opened << QStringLiteral("hide");
        return Word(0);
    };
    QBRCCstmHooks().BulkDelete = [&opened](TFMWGPR_011*, const TCstmSide&) {
        opened << QStringLiteral("delete");
        return Word(0);
    };
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        // Code 77 belongs to no customer, so Enter accepts it and no box appears.
        TokuScreenKeys::Type(QStringLiteral("77"));
        TokuScreenKeys::Key(Qt::Key_Return);
        SetName(s, QStringLiteral("途中商事"));
        // For a new entry this button opens the hide screen. With an existing customer on the
        // screen the same call deletes that customer, so the mode decides what is tested here.
        s.btnTb3Click();
        s.btnTb4Click();
        EXPECT_EQ(opened, QStringList({"hide", "delete"}));
        EXPECT_TRUE(Boxes.isEmpty()) << "no question first: " << Boxes.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(s.Mode(), IsNew);
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000077"));
        TLK_TokuRec r;
        s.GetRec(r);
        EXPECT_EQ(FixedToStr(r.CSTM_Rec.CSTM_NM), QStringLiteral("途中商事")) << "the entry stays";

        // Back on the code field, a click on the second tab.
        s.edtCode->SetFocus();
        TokuScreenKeys::Process();
        // The point is taken from the tab bar's own coordinates, so the click must go to the bar
        // and not to the tab control around it. Index 1 is the second tab.
        QTest::mouseClick(s.TabMain->TabBar(), Qt::LeftButton, Qt::NoModifier, s.TabMain->TabBar()->tabRect(1).center());
        TokuScreenKeys::Process();
        EXPECT_EQ(s.TabMain->TabIndex(), 1);
        EXPECT_EQ(TokuScreenKeys::Focus(), s.FirstField()) << "the first field of the page clicked";
        // The customer typed in is still pending when Run closes the screen; No drops it, and the
        // count below stays 0.
        Answer = dmrNo;
    });
    QBRCCstmHooks() = saved;
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 77")), 0) << "nothing stored on the way";
}

// With typed codes, F1 in the code field of a new entry gives back the code
// it was entered with; leaving the field then, by a click on the page,
// checks that code again like a typed one: still free, it stays the
// entry's code and F2 no longer offers the list; stored by someone else in
// the meantime, the question about the existing partner comes.
TEST_F(QBRCTOKUTest, ACodeGivenBackByF1IsCheckedAgainWhenTheFieldIsLeftByAClick)
{
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET KND_TOKUISAKI_CD = 2, KND_SHIIRESAKI_CD = 2 WHERE REC_NO = 1"));
    DM_CTRLINFO->Refresh();
    Answer = dmrNo;
    const auto storeCustomer = [this] { AddCustomer(77, 3); };
    // The supplier gets a link for the user's group 3, because the check on leaving the field must
    // be able to see the partner.
    const auto storeSupplier = [this] {
        Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (77, '仕入先77')"));
        Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD) VALUES (3, 77)"));
    };
    // The steps are type 77, leave, come back, replace it by 88, press F1 and click on the page.
    // StoredMeanwhile, when given, stores partner 77 between F1 and the click, so a result
    // remembered from the first check would miss it.
    const auto walk = [this](TFMQBRCCstmBase& S, const std::function<void()>& StoredMeanwhile) {
        ASSERT_EQ(TokuScreenKeys::Focus(), S.edtCode);
        TokuScreenKeys::Type(QStringLiteral("77"));
        TokuScreenKeys::Key(Qt::Key_Return);
        TokuScreenKeys::Process();
        ASSERT_EQ(TokuScreenKeys::Focus(), S.FirstField()) << "77 taken";
        // The caption of F2 while the focus is outside the code field. It is kept as the measure
        // for later: inside the field the caption offers the list, and after leaving it must be
        // this one again.
        const QString noList = S.btnF2->Caption();

        QTest::mouseClick(S.edtCode, Qt::LeftButton);
        TokuScreenKeys::Process();
        ASSERT_EQ(TokuScreenKeys::Focus(), S.edtCode);
        EXPECT_EQ(S.btnF2->Caption().trimmed(), QStringLiteral("一覧"));
        EXPECT_NE(S.btnF2->Caption(), noList);
        // The code is shown with six digits, "000077", so six backspaces empty the field before 88
        // is typed.
        for (int i = 0; i < 6; ++i)
            TokuScreenKeys::Key(Qt::Key_Backspace);
        TokuScreenKeys::Type(QStringLiteral("88"));
        TokuScreenKeys::Key(Qt::Key_F1);
        TokuScreenKeys::Process();
        ASSERT_EQ(TokuScreenKeys::Focus(), S.edtCode) << "F1 stays in the code field";
        if (StoredMeanwhile)
            StoredMeanwhile();
        // Boxes from the steps before are dropped, so what is compared below comes from leaving
        // the field by the click.
        Boxes.clear();

        QTest::mouseClick(S.FirstField(), Qt::LeftButton);
        TokuScreenKeys::Process();
        // Still free, 77 is back in the field and the click reaches the page. Stored meanwhile,
        // the question comes, No empties the field, and the focus returns to it although the click
        // went elsewhere.
        if (!StoredMeanwhile) {
            EXPECT_EQ(S.edtCode->Text(), QStringLiteral("000077"));
            EXPECT_EQ(S.btnF2->Caption(), noList) << "the list is no longer offered";
            EXPECT_EQ(TokuScreenKeys::Focus(), S.FirstField());
            EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_EQ(Boxes, QStringList({QStringLiteral("0:既に登録されているコードです。\n修正しますか？")}));
            EXPECT_TRUE(S.edtCode->Text().isEmpty()) << "No empties the field";
            EXPECT_EQ(TokuScreenKeys::Focus(), S.edtCode);
        }
        EXPECT_EQ(S.Mode(), IsNew);
    };
    const struct {
        const char* What;
        bool Supplier;
        std::function<void()> StoredMeanwhile;
    } cases[] = {
        {"customer, still free", false, {}},
        {"customer, stored meanwhile", false, storeCustomer},
        {"supplier, still free", true, {}},
        {"supplier, stored meanwhile", true, storeSupplier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        int code = 0;
        if (c.Supplier) {
            TFMQBRCSIIRE s;
            Run(s, code, [&] { walk(s, c.StoredMeanwhile); });
        } else {
            TFMQBRCTOKU s;
            Run(s, code, [&] { walk(s, c.StoredMeanwhile); });
        }
        // Code 77 has to be free again for the next case. The links go before their partner, and
        // both sides are cleared whichever one the case used.
        Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD = 77"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD = 77"));
        Exec(QStringLiteral("DELETE FROM QB_SIRELINK WHERE CSTM_CD = 77"));
        Exec(QStringLiteral("DELETE FROM QB_SIREMSTR WHERE CSTM_CD = 77"));
    }
}

// Customer 2 is billed through 1 and so is a child. Customer 3 may not be billed through 2, which
// gives 202 and shows the billing page; through 1, its own billing party, it may. The box recorder
// also checks that the refusal comes with no transaction open.
TEST_F(QBRCTOKUTest, ABillingPartyThatIsAChildIsRefusedBeforeTheTransaction)
{
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET BIL_CSTM_CD = 1 WHERE CSTM_CD = 2"));
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        s.OpenExisting(3);
        ASSERT_EQ(s.Mode(), IsEdit);
        TLK_TokuRec r;
        s.GetRec(r);
        r.CSTM_Rec.BIL_CSTM_CD = 2;
        s.SetRec(r);
        s.btnF4Click();
        EXPECT_EQ(s.TabMain->TabText(s.TabMain->TabIndex()), QStringLiteral("請求書等"));
        EXPECT_EQ(s.Mode(), IsEdit);
        r.CSTM_Rec.BIL_CSTM_CD = 1;
        s.SetRec(r);
        s.btnF4Click();
    });
    EXPECT_TRUE(Boxes.contains(QStringLiteral("202:子得意先（納品先）を親得意先（請求先）にすることはできません。")));
    EXPECT_EQ(Int(QStringLiteral("SELECT BIL_CSTM_CD FROM QB_TOKUMSTR WHERE CSTM_CD = 3")), 1);
    // Billed through customer 1, customer 3 is no longer a billing target itself, so the store
    // clears the flag.
    EXPECT_EQ(Int(QStringLiteral("SELECT IS_BIL_TARGET FROM QB_TOKUMSTR WHERE CSTM_CD = 3")), 0);
    // F4 was pressed twice, but one entry is expected: the refused store logged nothing.
    EXPECT_EQ(Logs, QStringList{QStringLiteral("H1_1/7/得意先")});
}

TEST_F(QBRCTOKUTest, NavigationStaysWithinTheGroupAndStopsAtTheEnds)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        // Navigation goes from the customer on the screen, so one has to be opened first. True
        // goes to the next code and false to the one before; with no visible neighbour the screen
        // stays where it is.
        s.OpenExisting(4);
        s.Navigate(true);
        EXPECT_EQ(s.iSyuseiCD, 4) << "5 is in another group";
        s.Navigate(false);
        EXPECT_EQ(s.iSyuseiCD, 3);
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000003"));
        EXPECT_EQ(s.pnlName->Caption(), QStringLiteral("得意先3"));
        s.OpenExisting(1);
        s.Navigate(false);
        EXPECT_EQ(s.iSyuseiCD, 1);
    });
}

TEST_F(QBRCTOKUTest, TheBalanceKeyIsOfferedOnlyUntilARealInvoiceOrAnOlderStart)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        s.OpenExisting(1);
        EXPECT_TRUE(s.btnF8->isEnabled());
        EXPECT_EQ(s.btnF8->Caption().trimmed(), QStringLiteral("売掛残高"));
        // An invoice marked 0 in KND_NEED_PRT ends the time in which the opening balance may be
        // changed.
        Exec(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, IS_LAST_BIL, KND_NEED_PRT)"
                            " VALUES (1, 1, 20240430, 1, 0)"));
        // The customer is opened again so that the state of the key is worked out with the new row
        // in place.
        s.OpenExisting(1);
        EXPECT_FALSE(s.btnF8->isEnabled());
        // 202403 lies one month before the start month 202404 of the control record, which by
        // itself switches the key off; customer 2 has no invoice.
        Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET START_YM = 202403 WHERE CSTM_CD = 2"));
        s.OpenExisting(2);
        EXPECT_FALSE(s.btnF8->isEnabled());
    });
}

TEST_F(QBRCTOKUTest, ADeletedCustomerGoesWithItsLinksAndTheScreenReturnsToNewEntry)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        s.OpenExisting(2);
        // With an existing customer on the screen this button deletes. The recorder answers Yes to
        // the question, which names the customer by its six-digit code.
        s.btnTb3Click();
        EXPECT_EQ(s.Mode(), IsNew);
    });
    EXPECT_TRUE(Boxes.contains(QStringLiteral("0:000002：得意先2を削除しますか？")));
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 2")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKULINK WHERE CSTM_CD = 2")), 0);
    // A deletion leaves the same log line as a store; kind and note do not tell the two apart.
    EXPECT_EQ(Logs, QStringList{QStringLiteral("H1_1/7/得意先")});
}

TEST_F(QBRCTOKUTest, WithoutTheUpdateRightTheScreenOnlyShows)
{
    TLK_EXEINFO.UpdateMenuIdList->Clear();
    TFMQBRCTOKU s;
    // Without the update right there is no new entry, so the code passed in picks the customer to
    // show.
    int code = 3;
    const Word r = Run(s, code, [&] {
        EXPECT_EQ(s.Mode(), IsDsp);
        EXPECT_EQ(s.pnlName->Caption(), QStringLiteral("得意先3"));
        EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("確認終了"));
        TokuScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(s.TabMain->TabIndex(), 1) << "Enter turns the tab";
        s.btnF4Click();
    });
    EXPECT_EQ(r, 115);
}

// What Execute hands back to the screen that opened the master: the full
// menu (121) only from F10 where nothing could be stored, 115 from F4 in
// that use; leaving updatable use, also when the customer list chose the
// full menu, hands back 0.
TEST_F(QBRCTOKUTest, OnlyReadOnlyUseHandsBackTheFullMenuOrTheConfirmation)
{
    const TQBRCCstmHooks saved = QBRCCstmHooks();
    // Stands in for a customer list in which the user chose the full menu, so that the master has
    // to deal with 121 coming from below.
    const auto listAnswers121 = [](TFMWGPR_011*, int&) { return Word(121); };
    enum TAct { F10, F4, List121 };
    // The expected answer depends on the right alone: with it all five cases give 0, and without
    // it F10 gives 121 and F4 gives 115. The supplier rows prove the same rule on the other
    // screen.
    const struct {
        const char* What;
        bool Supplier;
        bool Updatable;
        bool Existing;
        TAct Act;
        Word Answer;
    } cases[] = {
        {"customer updatable new F10", false, true, false, F10, 0},
        {"customer updatable change F10", false, true, true, F10, 0},
        {"customer read-only F10", false, false, true, F10, 121},
        {"customer read-only F4", false, false, true, F4, 115},
        {"customer updatable new list F10", false, true, false, List121, 0},
        {"customer updatable change list F10", false, true, true, List121, 0},
        {"supplier updatable new F10", true, true, false, F10, 0},
        {"supplier read-only F10", true, false, true, F10, 121},
        {"supplier read-only F4", true, false, true, F4, 115},
    };
    // The cases use code 3 on both sides. The customer exists from SetUp; the supplier has to be
    // added.
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, START_YM) VALUES (3, '仕入三', 202404)"));
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 3, 1)"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Boxes.clear();
        // The right is set anew for each case, since the one before may have taken it away.
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        if (c.Updatable) {
            TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H1_1"));
            TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("H2_1"));
        }
        QBRCCstmHooks().CustomerList = listAnswers121;
        const auto act = [&c](TFMQBRCCstmBase& S) {
            // With the update right the screen starts as a new entry although code 3 is passed in,
            // so an existing partner must be opened here. In read-only use the screen shows
            // partner 3 by itself.
            if (c.Existing && c.Updatable)
                S.OpenExisting(3);
            ASSERT_EQ(S.Mode(), c.Updatable ? (c.Existing ? IsEdit : IsNew) : IsDsp);
            switch (c.Act) {
            case F10: S.btnF10Click(); break;
            case F4: S.btnF4Click(); break;
            case List121: S.ShowList(false); break;
            }
            TokuScreenKeys::Process();
            EXPECT_NE(S.ModalResult(), mrNone) << "the screen closes";
        };
        int code = 3;
        Word r = 0;
        if (c.Supplier) {
            TFMQBRCSIIRE s;
            r = Run(s, code, [&] { act(s); });
        } else {
            TFMQBRCTOKU s;
            r = Run(s, code, [&] { act(s); });
        }
        EXPECT_EQ(r, c.Answer);
        EXPECT_TRUE(Boxes.isEmpty()) << Boxes.join(QLatin1Char('|')).toStdString();
    }
    QBRCCstmHooks() = saved;
}

TEST_F(QBRCTOKUTest, InChangeModeANamelessCustomerHidesF4UntilANameIsTypedBack)
{
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        s.OpenExisting(3);
        ASSERT_EQ(s.Mode(), IsEdit);
        auto* kihon = dynamic_cast<TFRMRcKihon*>(s.Frames[0]);
        ASSERT_NE(kihon, nullptr);
        EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("修正終了"));
        kihon->edtToriName->SetFocus();
        TokuScreenKeys::Process();
        ASSERT_EQ(TokuScreenKeys::Focus(), kihon->edtToriName);
        kihon->edtToriName->selectAll();
        // Enter on the emptied name keeps the focus there, and F4 loses both its caption and its
        // use. Typing a name and pressing Enter brings both back and goes on to the next field.
        TokuScreenKeys::Key(Qt::Key_Delete);
        TokuScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(TokuScreenKeys::Focus(), kihon->edtToriName);
        EXPECT_TRUE(s.btnF4->Caption().trimmed().isEmpty()) << "no name, no F4";
        EXPECT_FALSE(s.btnF4->isEnabled());

        TokuScreenKeys::Type(QStringLiteral("新名商事"));
        TokuScreenKeys::Key(Qt::Key_Return);
        EXPECT_EQ(TokuScreenKeys::Focus(), kihon->edtToriFuri);
        EXPECT_EQ(s.btnF4->Caption().trimmed(), QStringLiteral("修正終了"));
        EXPECT_TRUE(s.btnF4->isEnabled());
        // The new name is a change not yet stored, so F10 asks; No leaves without storing it.
        Answer = dmrNo;
        TokuScreenKeys::Key(Qt::Key_F10);
    });
}

TEST_F(QBRCTOKUTest, ASuppliersStoreAsksForItsTermsButNoName)
{
    TFMQBRCSIIRE s;
    int code = 0;
    Run(s, code, [&] {
        TLK_SiireRec r;
        s.GetRec(r);
        ASSERT_TRUE(FixedToStr(r.CSTM_Rec.CSTM_NM).isEmpty());
        // The payment closing day is the missing term here. The name is empty too, yet the first
        // box is about the day, so the missing name was not refused before it.
        r.CSTM_Rec.PAY_CLOSE = 0;
        s.SetRec(r);
        s.btnF4Click();
        EXPECT_EQ(Boxes.value(0), QStringLiteral("0:支払締日を入力してください。"));
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SIREMSTR")), 0);
}

TEST_F(QBRCTOKUTest, ASupplierPaidAfterItsClosingDayInTheSameMonthGetsSightOne)
{
    TFMQBRCSIIRE s;
    int code = 0;
    Run(s, code, [&] {
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000001"));
        TLK_SiireRec r;
        s.GetRec(r);
        StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("仕入一"));
        // First supplier: closing 99, payment day 25, sight 0. The day is below the closing value,
        // and the store raises the sight to 1.
        r.CSTM_Rec.PAY_CLOSE = 99;
        r.CSTM_Rec.PAY_DAY = 25;
        r.CSTM_Rec.PAY_SIGHT = 0;
        // A value of -1 must reach the table unchanged and not be turned into 0 or 1.
        r.CSTM_Rec.PAY_OVERPAYSELKND = -1;
        s.SetRec(r);
        s.btnF4Click();
        // The first store has left a new entry behind, so the record is read again. Writing the
        // old r back would carry the first supplier's code and values into the second.
        s.GetRec(r);
        StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("仕入二"));
        // Second supplier: closing 20, payment day 25, sight 0. The day lies after the closing
        // day, so the sight stays 0.
        r.CSTM_Rec.PAY_CLOSE = 20;
        r.CSTM_Rec.PAY_DAY = 25;
        r.CSTM_Rec.PAY_SIGHT = 0;
        s.SetRec(r);
        s.btnF4Click();
    });
    EXPECT_EQ(Int(QStringLiteral("SELECT SIGHT FROM QB_SIREMSTR WHERE CSTM_CD = 1")), 1);
    EXPECT_EQ(Int(QStringLiteral("SELECT PAY_OVERPAYSELKND FROM QB_SIREMSTR WHERE CSTM_CD = 1")), -1);
    EXPECT_EQ(Int(QStringLiteral("SELECT SIGHT FROM QB_SIREMSTR WHERE CSTM_CD = 2")), 0);
    EXPECT_EQ(Int(QStringLiteral("SELECT KND_CSTM FROM QB_SIREMSTR WHERE CSTM_CD = 2")), 2);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SIREAMNT WHERE CSTM_CD = 1")), 4);
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_SIRELINK WHERE CSTM_CD = 2")), 2) << "the group of all and the user's";
    // Two suppliers were stored on one screen, and the code handed back is that of the last. The
    // log has one entry for each.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(Logs, (QStringList{QStringLiteral("H2_1/7/仕入先"), QStringLiteral("H2_1/7/仕入先")}));
}

// The search for a free code goes on at 1 after 999998: 999999 is the
// sundry partner's code, which the code field does not take.
TEST_F(QBRCTOKUTest, TheFreeCodeSearchGoesOnAt1After999998)
{
    // In all three cases the search passes from the top to 1, finds 1 to 5 taken and proposes 6.
    // In the first case 999999 is free and must still be passed over.
    const struct {
        const char* What;
        int Start;
        std::vector<int> Taken;
        int Proposed;
    } cases[] = {
        {"999998 taken, 999999 free", 999998, {999998}, 6},
        {"999998 and 999999 taken", 999998, {999998, 999999}, 6},
        {"the start 999999 taken", 999999, {999999}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // Customers of the case before are removed, links first, so that a code is taken because
        // this case says so.
        Exec(QStringLiteral("DELETE FROM QB_TOKULINK WHERE CSTM_CD > 5"));
        Exec(QStringLiteral("DELETE FROM QB_TOKUMSTR WHERE CSTM_CD > 5"));
        for (int t : c.Taken)
            AddCustomer(t, 3);
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET DEF_TOKUISAKI_CD = :S"), {c.Start});
        TFMQBRCTOKU s;
        int code = 0;
        Run(s, code, [&] {
            TLK_TokuRec r;
            s.GetRec(r);
            EXPECT_EQ(r.CSTM_Rec.QB_TOKU_CD, c.Proposed);
        });
    }
}

TEST_F(QBRCTOKUTest, AfterTheSearchWrapsPast999999TheNextCodeStartsFromTheStoredCode)
{
    // Customers 999998 and 999999 are taken: the search wraps to 1 and
    // finds 6.
    AddCustomer(999998, 3);
    AddCustomer(999999, 3);
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET DEF_TOKUISAKI_CD = 999998"));
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000006"));
        SetName(s, QStringLiteral("折返商事"));
        s.btnF4Click();
        // The start of the search goes down here, from 999998 to 7. Left at 999998, it would make
        // the next search run through the top again.
        EXPECT_EQ(s.edtCode->Text(), QStringLiteral("000007")) << "the next proposal starts after the stored code";
        // Another workstation moved the next code on meanwhile: a store only
        // moves it forward.
        Exec(QStringLiteral("UPDATE QB_CTRLINFO SET DEF_TOKUISAKI_CD = 50"));
        SetName(s, QStringLiteral("七商事"));
        s.btnF4Click();
    });
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = 6")).toString(), QStringLiteral("折返商事"));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT CSTM_NM FROM QB_TOKUMSTR WHERE CSTM_CD = 7")).toString(), QStringLiteral("七商事"));
    // Storing 7 would give 8 as the next start, but 50 is already there and higher, so it stays.
    // Otherwise the other workstation's progress would be lost.
    EXPECT_EQ(Int(QStringLiteral("SELECT DEF_TOKUISAKI_CD FROM QB_CTRLINFO")), 50);

    // The supplier side alike.
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, START_YM) VALUES (999998, '末尾', 202404)"));
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 999998, 1)"));
    Exec(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM, START_YM) VALUES (999999, '予備', 202404)"));
    Exec(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 999999, 1)"));
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET DEF_SHIIRESAKI_CD = 999998"));
    TFMQBRCSIIRE p;
    Run(p, code, [&] {
        EXPECT_EQ(p.edtCode->Text(), QStringLiteral("000001"));
        TLK_SiireRec r;
        p.GetRec(r);
        StrToFixed(r.CSTM_Rec.CSTM_NM, 32, QStringLiteral("仕入一"));
        r.CSTM_Rec.PAY_CLOSE = 99;
        r.CSTM_Rec.PAY_DAY = 25;
        p.SetRec(r);
        p.btnF4Click();
    });
    // After the wrap supplier 1 was stored, so the next start is 2, down from 999998 as on the
    // customer side.
    EXPECT_EQ(Int(QStringLiteral("SELECT DEF_SHIIRESAKI_CD FROM QB_CTRLINFO")), 2);
}

TEST_F(QBRCTOKUTest, TypedOnOnePageAndLeftFromTheFirstFieldOfAnotherStillAsks)
{
    TFMQBRCTOKU s;
    int code = 0;
    Answer = dmrNo;
    const Word r = Run(s, code, [&] {
        auto* kihon = dynamic_cast<TFRMRcKihon*>(s.Frames[0]);
        ASSERT_NE(kihon, nullptr);
        // With an automatic code the code field is closed, so the focus starts in the first field
        // of the basic page. The name is typed with real keys here, so it has to pass from the
        // field into the record by itself.
        ASSERT_EQ(TokuScreenKeys::Focus(), kihon->edtCorporateNo);
        TokuScreenKeys::Key(Qt::Key_Return);
        ASSERT_EQ(TokuScreenKeys::Focus(), kihon->edtToriName);
        TokuScreenKeys::Type(QStringLiteral("キー商事"));
        TokuScreenKeys::Key(Qt::Key_Return);
        TokuScreenKeys::Key(Qt::Key_F6);
        EXPECT_EQ(s.TabMain->TabIndex(), 1);
        EXPECT_EQ(TokuScreenKeys::Focus(), s.FirstField()) << "the first field of the contact page";
        // F1 on the first field of a page goes back to the last field of
        // the page before.
        TokuScreenKeys::Key(Qt::Key_F1);
        EXPECT_EQ(s.TabMain->TabIndex(), 0);
        EXPECT_EQ(TokuScreenKeys::Focus(), s.LastField());
        // Goes to the second page again, so that F10 is pressed from a first field in which
        // nothing was typed.
        TokuScreenKeys::Key(Qt::Key_F6);
        TokuScreenKeys::Key(Qt::Key_F10);
        TokuScreenKeys::Process();
        EXPECT_NE(s.ModalResult(), mrNone) << "the screen closes";
    });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("0:更新しますか？")})
        << "the name typed on the first page counts wherever the focus stands";
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR")), 5);
}

TEST_F(QBRCTOKUTest, ACustomerWithABalanceIsNotDeletedTheReasonComesAfterTheRollbackAndItStaysShown)
{
    Exec(QStringLiteral("UPDATE QB_TOKUMSTR SET TODAY_ZAN = 100 WHERE CSTM_CD = 2"));
    // Sends the reason for the refusal through the normal message path, where the recorder notes
    // it with its number and checks that no transaction is open. The hook is static and is taken
    // back after the run.
    TDMQB_MASTER::SetCanDeleteMsgHook([](const QString& Msg, int ErrorNo) { ErrorMessage(Msg, {dbkOk}, dbkOk, ErrorNo); });
    TFMQBRCTOKU s;
    int code = 0;
    Run(s, code, [&] {
        s.OpenExisting(2);
        s.btnTb3Click();
        // Refused: the customer stays on the screen for change.
        EXPECT_EQ(s.Mode(), IsEdit);
        EXPECT_EQ(s.iSyuseiCD, 2);
        EXPECT_EQ(s.edtCode->AsInteger(), 2);
    });
    TDMQB_MASTER::SetCanDeleteMsgHook(nullptr);
    // Two boxes are expected: the question, then the reason. The size is asserted first because
    // at(1) on a shorter list would stop the test program.
    ASSERT_EQ(Boxes.size(), 2) << Boxes.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Boxes.at(1).startsWith(QStringLiteral("778:"))) << Boxes.at(1).toStdString();
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = 2")), 1);
    EXPECT_TRUE(Logs.isEmpty());
}

// Enter through every date of the basic page, on both sides: the one that
// shows today's date, the empty ones; Enter on the last part goes on to the
// page's next field (登録日 to 設立日), and on an empty date each Enter takes
// one part on.
TEST_F(QBRCTOKUTest, EnterLeavesEveryDateOfTheBasicPageForTheNextField)
{
    // The two screens and their basic pages are different types, so the walk is a generic lambda
    // and gets the two date fields from the caller.
    auto walk = [&](auto& Screen, TaaInputDate* Trade, TaaInputDate* Start) {
        int code = 0;
        Run(Screen, code, [&] {
            ASSERT_EQ(Screen.TabMain->TabIndex(), 0);
            const auto steps = WalkEnterThroughDates(&Screen);
            // A lower bound, because a walk that found no dates would report nothing stuck and
            // pass.
            EXPECT_GE(steps.size(), 3u) << "登録日, 設立日, 生年月日";
            for (const DateEnterStep& st : steps)
                EXPECT_TRUE(st.Stuck.isEmpty()) << st.Date.toStdString() << ": " << st.Stuck.toStdString();
            WalkEnterThroughDate(Trade);
            // A date field is made of parts that take the focus themselves, so the test asks
            // whether the focus lies inside it and not whether it is on it.
            EXPECT_TRUE(Start->isAncestorOf(TokuScreenKeys::Focus())) << DateEnterName(TokuScreenKeys::Focus()).toStdString();
            TokuScreenKeys::Key(Qt::Key_F10);
        });
    };
    {
        SCOPED_TRACE("customer");
        TFMQBRCTOKU s;
        // The pages exist as soon as the screen is constructed, so the frame can be fetched before
        // the screen runs.
        auto* kihon = dynamic_cast<TFRMRcKihon*>(s.Frames[0]);
        ASSERT_NE(kihon, nullptr);
        walk(s, kihon->ipdTradeYMD, kihon->ipdSeturitubi);
    }
    {
        SCOPED_TRACE("supplier");
        TFMQBRCSIIRE s;
        auto* kihon = dynamic_cast<TFRMRcKinonS*>(s.Frames[0]);
        ASSERT_NE(kihon, nullptr);
        walk(s, kihon->ipdTradeYMD, kihon->ipdSeturitubi);
    }
}

// Enter leaves every editable combo of every page (内訳書, the
// representative's and the contact's titles, ...): as it stands, typed
// into, and after an item picked with Down and Enter.
TEST_F(QBRCTOKUTest, EnterLeavesEveryEditableComboOfEveryPage)
{
    auto walk = [&](auto& Screen) {
        int code = 0;
        int combos = 0;
        Run(Screen, code, [&] {
            for (int i = 0; i < Screen.TabMain->TabCount(); ++i) {
                SCOPED_TRACE(Screen.TabMain->TabText(i).toStdString());
                // A combo on a hidden page cannot take the focus, so each page is brought up
                // before its combos are walked.
                ASSERT_TRUE(Screen.SelectTab(i));
                TokuScreenKeys::Process();
                for (const ComboEnterStep& st : WalkEnterThroughCombos(&Screen, Screen.Frames[i])) {
                    ++combos;
                    EXPECT_TRUE(st.Stuck.isEmpty())
                        << st.Combo.toStdString() << ", " << st.Way.toStdString() << ": " << st.Stuck.toStdString();
                }
            }
            // The walk has typed into combos and picked items, so the entry may differ from the
            // one shown; No closes the screen without storing.
            Answer = dmrNo;
            TokuScreenKeys::Key(Qt::Key_F10);
        });
        return combos;
    };
    {
        SCOPED_TRACE("customer");
        TFMQBRCTOKU s;
        // Three combos, each tried as it stands, typed into and after picking an item, make 3 x 3
        // = 9 steps. The bound also catches a walk that finds no combo at all.
        EXPECT_GE(walk(s), 9) << "内訳書, 代表者の肩書, 先方担当者の肩書, each three ways";
    }
    {
        SCOPED_TRACE("supplier");
        TFMQBRCSIIRE s;
        EXPECT_GE(walk(s), 9);
    }
}

// Every radio group of every page (先方負担/当方負担, 前営業日/予定日通り/
// 翌営業日, ...) is entered on its checked button, whichever that is, by
// Enter from the field before it and by F1 from the field after it; the
// next Enter leaves the group.
TEST_F(QBRCTOKUTest, EnterAndF1EnterEveryRadioGroupOfEveryPageOnItsCheckedButton)
{
    auto walk = [&](auto& Screen) {
        int code = 0;
        int groups = 0;
        Run(Screen, code, [&] {
            for (int i = 0; i < Screen.TabMain->TabCount(); ++i) {
                SCOPED_TRACE(Screen.TabMain->TabText(i).toStdString());
                ASSERT_TRUE(Screen.SelectTab(i));
                TokuScreenKeys::Process();
                // This list is taken before any choice is changed and drives the outer loop; the
                // positions used further down come from a fresh list.
                const QList<QWidget*> before = Screen.PageFields(i);
                for (QWidget* field : before) {
                    // Fields that are no radio buttons, or that are not exclusive, are passed
                    // over.
                    auto* first = qobject_cast<QRadioButton*>(field);
                    if (!first || !first->autoExclusive())
                        continue;
                    // The group is formed by the exclusive buttons under the same parent. Hidden
                    // and disabled ones are left out, as the user could not choose them, and a
                    // single button left over is no choice to test.
                    QList<QRadioButton*> group;
                    for (QRadioButton* b : first->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
                        if (b->autoExclusive() && b->isVisible() && b->isEnabled())
                            group << b;
                    if (group.size() < 2)
                        continue;
                    ++groups;
                    // Each button takes its turn as the checked one, so a screen that always
                    // entered the group on its first button would fail.
                    for (QRadioButton* checked : group) {
                        const std::string name = checked->text().toStdString();
                        SCOPED_TRACE(name);
                        checked->click();
                        TokuScreenKeys::Process();
                        // The fields as the choice leaves them (a choice may
                        // open fields of its own).
                        const QList<QWidget*> fields = Screen.PageFields(i);
                        // Finds where the group stands among the fields of the page now. The
                        // fields before and after it are then at k - 1 and k + 1, and a group at
                        // either end of the page has just one of them to come from.
                        int k = -1;
                        for (int j = 0; j < fields.size(); ++j)
                            if (group.contains(qobject_cast<QRadioButton*>(fields.at(j))))
                                k = j;
                        ASSERT_GE(k, 0) << "the group is no field";
                        if (k > 0) {
                            fields.at(k - 1)->setFocus();
                            TokuScreenKeys::Process();
                            TokuScreenKeys::Key(Qt::Key_Return);
                            EXPECT_EQ(TokuScreenKeys::Focus(), checked)
                                << "by Enter from " << ComboEnterName(fields.at(k - 1)).toStdString() << ", on "
                                << ComboEnterName(TokuScreenKeys::Focus()).toStdString();
                        }
                        // The focus is put on the button again, so this step does not depend on
                        // how the one before ended.
                        checked->setFocus();
                        TokuScreenKeys::Process();
                        TokuScreenKeys::Key(Qt::Key_Return);
                        EXPECT_FALSE(group.contains(qobject_cast<QRadioButton*>(TokuScreenKeys::Focus())))
                            << "the next Enter stays in the group";
                        if (k + 1 < fields.size()) {
                            fields.at(k + 1)->setFocus();
                            TokuScreenKeys::Process();
                            TokuScreenKeys::Key(Qt::Key_F1);
                            EXPECT_EQ(TokuScreenKeys::Focus(), checked)
                                << "by F1 from " << ComboEnterName(fields.at(k + 1)).toStdString() << ", on "
                                << ComboEnterName(TokuScreenKeys::Focus()).toStdString();
                        }
                    }
                    // The group as it was for the next one.
                    first->click();
                    TokuScreenKeys::Process();
                }
            }
            Answer = dmrNo;
            TokuScreenKeys::Key(Qt::Key_F10);
        });
        return groups;
    };
    {
        SCOPED_TRACE("customer");
        TFMQBRCTOKU s;
        EXPECT_GE(walk(s), 3);
    }
    {
        SCOPED_TRACE("supplier");
        TFMQBRCSIIRE s;
        EXPECT_GE(walk(s), 3) << "先方負担/当方負担, 前営業日/予定日通り/翌営業日, ...";
    }
}

// Both masters open 20 pixels right of and below the menu window (kept
// inside the screen's work area), not wherever the window manager finds
// room; the one closed gives its place back, so the next opens there too,
// also when its frame no longer stands where it was placed (moved by the
// user, or not yet framed by the window manager when it closes).
TEST_F(QBRCTOKUTest, BothMastersOpen20PixelsRightOfAndBelowTheMenu)
{
    // With the menu at 100, 30 the masters must stand at 120, 50.
    TLK_EXEINFO.WinLeft = 100;
    TLK_EXEINFO.WinTop = 30;
    auto open = [&](auto& Screen) {
        int code = 0;
        QRect at, area;
        Run(Screen, code, [&] {
            // The place is read before the window is moved, and with its frame, because the
            // frame's corner is what has to stand 20 pixels from the menu.
            at = Screen.frameGeometry();
            area = Screen.screen()->availableGeometry();
            // Moves the window off its place before closing. If the menu position were worked back
            // from where the window stands, it would come out 7 and 5 pixels wrong.
            Screen.move(Screen.pos() + QPoint(7, 5));
            TokuScreenKeys::Key(Qt::Key_F10);
        });
        // QRect::bottom() is the last row inside the area, hence the + 1. A window too tall for
        // the area could not stand at 50, so the test says so instead of failing on the position.
        ASSERT_LE(50 + at.height(), area.bottom() + 1) << "the test's screen is too low for the master";
        EXPECT_EQ(at.top(), 50);
        // Wider than the test's screen, it stands at the screen's left edge.
        EXPECT_EQ(at.left(), 120 + at.width() <= area.right() + 1 ? 120 : area.left());
        // The supplier screen below opens with these same values. If the customer screen had kept
        // its place, the next one would stand further right and lower.
        EXPECT_EQ(QPoint(TLK_EXEINFO.WinLeft, TLK_EXEINFO.WinTop), QPoint(100, 30)) << "the place is given back";
    };
    {
        SCOPED_TRACE("customer");
        TFMQBRCTOKU s;
        open(s);
    }
    {
        SCOPED_TRACE("supplier");
        TFMQBRCSIIRE s;
        open(s);
    }
}
