// The unprinted-invoice check: its stored conditions, the counts the main
// menu and the monthly update are told, and the list of what it found.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/InvoiceFixture.h"
#include "documents/invoices/QBAPSEIKYUCHECK.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBMCSEIKYUCHECK.h"
#include "documents/invoices/QBSLSEIKYUCHECK.h"
#include "slips/QBMCSLIPDISP.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Checks how customers with unprinted or replaced invoices are found, reported and listed.
// ChkNeedPrt works out the check date and two counts, MsgNeedPrt turns them into a message box,
// and Execute opens the list, from which DrillDown leads to the invoice detail and back. The
// message hook records each box and answers with Reply, so a test sets Reply before the call that
// asks. List, detail and controller can free themselves, so the tests follow them through QPointer
// and let pending events and deferred deletes run before looking.
class InvoiceCheck : public InvoiceFixture {
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        // TLK_EXEINFO outlives the test, so TearDown clears both lists again.
        for (const char* m : {"A4_1", "Z1_1"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(m));
        }
        // Takes the place of the base fixture's hook, which records the text alone and answers OK.
        // The base TearDown restores the hook that stood before both.
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R.Text;
            Codes << R.ErrorCode;
            Defaults << R.DefaultButton;
            return Reply;
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        // Objects that have already freed themselves read as null here, and deleting null does
        // nothing. The rest must go before the base TearDown, which destroys the engine the
        // dialogs were given.
        for (auto& p : Owned)
            delete p.data();
        // Carries out deletions requested with deleteLater while the database and the shared
        // modules still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetInvoicePrintHooks(QBInvoicePrintHooks());
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        InvoiceFixture::TearDown();
    }
    TFMQBMCSEIKYUCHECK* Check()
    {
        auto* c = new TFMQBMCSEIKYUCHECK(nullptr);
        Owned << QPointer<QObject>(c);
        c->SetMenuString(QStringLiteral("A4_1"));
        // The engine asks this function whether to stop; a constant false lets the run go to its
        // end without a user.
        c->DMSEIKYU->OnCancelPoll = [] { return false; };
        return c;
    }
    QList<int> Codes;
    QList<TssMDialogBtnKind> Defaults;
    TssMDialogModalResult Reply = dmrOk;
    QList<QPointer<QObject>> Owned;
};

TEST_F(InvoiceCheck, WithoutStoredConditionsTheCheckDateIsTheProcessingDate)
{
    TFMQBMCSEIKYUCHECK* c = Check();
    // Starting the counts at -1 shows that the check itself writes the zeros.
    int ymd = 0, need = -1, yet = -1;
    EXPECT_EQ(c->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet), 13);
    EXPECT_EQ(ymd, TLK_EXEINFO.WorkYmd);
    EXPECT_TRUE(c->DMSEIKYU->bSimebiChokaChk);
    EXPECT_EQ(need, 0);
    EXPECT_EQ(yet, 0);
    // With nothing to report no box appears, and false lets the caller carry on.
    EXPECT_FALSE(c->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet));
    EXPECT_TRUE(Boxes.isEmpty());
    // Past days move the check date back; "未印刷分" off looks for none.
    WriteCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"), QStringLiteral("PastDays"), QStringLiteral("10"));
    EXPECT_EQ(c->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet), 13);
    // Ten days before the processing date of 15 April 2024.
    EXPECT_EQ(ymd, 20240405);
    WriteCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"), QStringLiteral("ChkYetPrt"), QStringLiteral("0"));
    EXPECT_EQ(c->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, ymd, need, yet), 13);
    // The stored 10 days no longer matter: with the switch off the date comes back as 0 and the
    // closing date check is off.
    EXPECT_EQ(ymd, 0);
    EXPECT_FALSE(c->DMSEIKYU->bSimebiChokaChk);
}

TEST_F(InvoiceCheck, AReprintBeforeTheMonthlyUpdateStopsItWithError301)
{
    // Last billed on 20240420 with closing day 20, so no closing date has passed and the reprint
    // flag set below is all there is to find.
    AddCstm(101, 20, 0, kClose);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = 101"));
    TFMQBMCSEIKYUCHECK* c = Check();
    int ymd = 20240430, need = 0, yet = 0;
    ASSERT_EQ(c->ChkNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, ymd, need, yet), 13);
    EXPECT_EQ(need, 1);
    // Before the monthly update true means stop. A pending reprint leaves no choice, so the OK
    // from Reply does not let it through.
    EXPECT_TRUE(c->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, ymd, need, yet));
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Codes[0], 301);
    EXPECT_EQ(Boxes[0], QStringLiteral("請求書が要差し替え印刷の請求先が 1件あります。\rこのままでは月次更新処理は行えません。\r\r"
                                       "「請求書の印刷漏れチェック」で確認してください。"));
    // The check took no customer locks.
    EXPECT_EQ(Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM")), 0);
}

TEST_F(InvoiceCheck, PassedClosingDatesAskWithDefaultNoBeforeTheMonthlyUpdate)
{
    TFMQBMCSEIKYUCHECK* c = Check();
    Reply = dmrYes;
    // The counts are passed in directly, so the messages can be tested without any customers in
    // the tables.
    EXPECT_FALSE(c->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, 20240430, 0, 2)); // Yes: the update goes on
    ASSERT_EQ(Defaults.size(), 1);
    // With No as the default, pressing Enter without reading does not start the update.
    EXPECT_EQ(Defaults[0], dbkNo);
    EXPECT_TRUE(Boxes[0].endsWith(QStringLiteral("このまま月次更新処理を行いますか？")));
    Reply = dmrNo;
    EXPECT_TRUE(c->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsMoth, 20240430, 0, 2));
    // At start-up both counts are told and Yes opens the list.
    Boxes.clear();
    Reply = dmrYes;
    EXPECT_TRUE(c->MsgNeedPrt(TFMQBMCSEIKYUCHECK::IsNomal, 20240415, 1, 2));
    EXPECT_TRUE(Boxes[0].startsWith(QStringLiteral("請求書が要差し替え印刷の請求先が 1件あります。\r")));
    EXPECT_TRUE(Boxes[0].contains(QStringLiteral("分までの請求書が未印刷の請求先が 2件あります。\r\r")));
}

TEST_F(InvoiceCheck, ConditionsRefuseABlankDayCountAndStoreTheSwitches)
{
    auto* d = new TFMQBAPSEIKYUCHECK(nullptr);
    Owned << QPointer<QObject>(d);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("MORE"));
    d->SetIchiran(e);
    EXPECT_TRUE(d->chkYetPrt->isChecked());
    EXPECT_EQ(d->edtChokaD->Text(), QStringLiteral("0"));
    // OK hands the new check date to this engine, which the last expectation of the test reads
    // back.
    d->FDM = e;
    d->edtChokaD->SetText(QString());
    d->BtnOKClick();
    // A blank count is refused: Retkey shows 3, the value a cancel also gives, and nothing reaches
    // the stored conditions.
    EXPECT_EQ(d->Retkey, 3);
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"), QStringLiteral("PastDays")).isEmpty());
    d->edtChokaD->SetText(QStringLiteral("99"));
    d->chkSystemEnd->setChecked(false);
    d->chkNoTrade->setChecked(false);
    d->BtnOKClick();
    EXPECT_EQ(d->Retkey, 13);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"), QStringLiteral("PastDays")), QStringLiteral("99"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMQBAPSEIKYUCHECK"), QStringLiteral("IsCheckEnd")), QStringLiteral("0"));
    // This switch is stored under the engine's section, the others under the dialog's own.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TDMQBDMSEIKYU"), QStringLiteral("ChkNoTrade")), QStringLiteral("0"));
    EXPECT_EQ(e->iChkSimebi, TFMQBAPSEIKYUCHECK::CheckDate(99));
}

// The day count takes digits only, two at most: no sign, no point (text the
// field would refuse on leaving without putting the entered count back).
TEST_F(InvoiceCheck, TheDayCountTakesTwoDigitsOnly)
{
    auto* d = new TFMQBAPSEIKYUCHECK(nullptr);
    Owned << QPointer<QObject>(d);
    d->SetIchiran(Engine(QStringLiteral("MORE")));
    d->show();
    // Typed keys reach the field only once its window is active and the field has the focus.
    ASSERT_TRUE(WaitForWindowActive(d));
    d->edtChokaD->SetFocus();
    QCoreApplication::processEvents();
    const struct {
        const char* Typed;
        const char* Shown;
    } cases[] = {{"a7", "7"}, {"1x2", "12"}, {"345", "34"}, {"-5", "5"}, {"+3", "3"}, {"1.5", "15"}, {".7", "7"}};
    for (const auto& c : cases) {
        // The selection makes the first accepted key replace the old text. With 34 still shown,
        // typing -5 drops the sign, keeps the selection, and the 5 replaces both digits.
        d->edtChokaD->selectAll();
        QTest::keyClicks(d->edtChokaD, QString::fromLatin1(c.Typed));
        EXPECT_EQ(d->edtChokaD->Text(), QString::fromLatin1(c.Shown)) << c.Typed;
    }
}

// The conditions dialog has no F10 of its own: the key does nothing, and
// Esc cancels.
TEST_F(InvoiceCheck, TheConditionsDialogTakesNoF10)
{
    auto* d = new TFMQBAPSEIKYUCHECK(nullptr);
    Owned << QPointer<QObject>(d);
    d->SetIchiran(Engine(QStringLiteral("MORE")));
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d));
    d->edtChokaD->SetFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(d->edtChokaD, Qt::Key_F10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(d->isVisible());
    d->btnCancel->SetFocus();
    QTest::keyClick(d->btnCancel, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->Retkey, 3);
}

TEST_F(InvoiceCheck, ReprintRowsAreListedAndDoNotOpen)
{
    AddCstm(101, 20, 0, kClose);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = 101"));
    TFMQBMCSEIKYUCHECK* c = Check();
    c->Execute(QStringLiteral("MORE"));
    QCoreApplication::processEvents();
    TFMQBSLSEIKYUCHECK* l = c->FMQBSLSEIKYUCHECK;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(WaitForWindowActive(l));
    QCoreApplication::processEvents();
    ASSERT_GE(c->DMSEIKYU->BilCount(), 1);
    // Column 6 of row 1 gives the reason for the entry; DrillDown below is given the same row.
    EXPECT_EQ(l->sgrMain->Cells(6, 1), QStringLiteral("要差し替え印刷"));
    EXPECT_EQ(l->btnIchiranAll->text(), QStringLiteral("差し替え印刷"));
    l->DrillDown(1);
    // The list is still the controller's current one; had the row opened an invoice, the list
    // would have closed and this pointer would be null.
    EXPECT_EQ(c->FMQBSLSEIKYUCHECK.data(), l);
}

// The list frees itself when it closes: choosing a passed closing date
// opens the invoice and leaves no list behind, the way back from the
// invoice opens a new list, and "確認終了" ends the check with the list,
// the controller and its engine gone.
TEST_F(InvoiceCheck, TheListFreesItselfWhenItCloses)
{
    // Closing day 10 and a last invoice of 20 March: the closing of 10 April has passed by the
    // processing date of 15 April, so the customer is listed as overdue.
    AddCstm(101, 10, 0, kPrev);
    QPointer<TFMQBMCSEIKYUCHECK> c(Check());
    c->Execute(QStringLiteral("MORE"));
    QPointer<TFMQBSLSEIKYUCHECK> l(c->FMQBSLSEIKYUCHECK.data());
    ASSERT_TRUE(l);
    ASSERT_TRUE(WaitForWindowActive(l));
    QCoreApplication::processEvents();
    ASSERT_EQ(c->DMSEIKYU->BilCount(), 1);
    ASSERT_EQ(l->sgrMain->Cells(6, 1), QStringLiteral("締日超過"));
    l->DrillDown(1);
    // Closing one window and opening the next takes several rounds of events. Calling
    // processEvents in a loop like this does not run deferred deletes, so they are sent
    // separately.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(l) << "the chosen list is freed";
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->FMQBCFSeikyu);
    EXPECT_EQ(c->FMQBSLSEIKYUCHECK.data(), nullptr);
    // The lists are children of the controller, so one that was merely hidden would still be found
    // here.
    EXPECT_TRUE(c->findChildren<TFMQBSLSEIKYUCHECK*>().isEmpty());

    ASSERT_TRUE(WaitForWindowActive(c->FMQBCFSeikyu.data()));
    QCoreApplication::processEvents();
    c->FMQBCFSeikyu->btnF4->Click();
    // Waits for the new list but gives up after five rounds, so a missing list fails the assertion
    // below instead of hanging the test.
    for (int i = 0; i < 5 && !c->FMQBSLSEIKYUCHECK; ++i)
        QCoreApplication::processEvents();
    l = c->FMQBSLSEIKYUCHECK.data();
    ASSERT_TRUE(l) << "the way back opens the list again";
    ASSERT_TRUE(WaitForWindowActive(l));
    QCoreApplication::processEvents();
    // Exactly one child shows that coming back did not leave the earlier list behind.
    EXPECT_EQ(c->findChildren<TFMQBSLSEIKYUCHECK*>().size(), 1);
    l->btnF4->Click();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(l);
    EXPECT_FALSE(c);
}

// The invoice detail frees itself when it closes, and its slip display with
// it: "確認終了" goes back to a new list with the detail gone, "ﾌﾙﾒﾆｭｰ"
// ends the check with the detail, the controller and its engine gone.
TEST_F(InvoiceCheck, TheDetailFreesItselfWhenItCloses)
{
    AddCstm(101, 10, 0, kPrev);
    const auto settle = [] {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    const struct {
        const char* Key;
        bool ToList;
    } closes[] = {{"確認終了", true}, {"ﾌﾙﾒﾆｭｰ", false}};
    for (const auto& k : closes) {
        SCOPED_TRACE(k.Key);
        // A new controller for each way of closing, since the second way destroys it. Customer 101
        // is still overdue in the second round because looking at the invoice bills nothing.
        QPointer<TFMQBMCSEIKYUCHECK> c(Check());
        c->Execute(QStringLiteral("MORE"));
        QPointer<TFMQBSLSEIKYUCHECK> l(c->FMQBSLSEIKYUCHECK.data());
        ASSERT_TRUE(l);
        ASSERT_TRUE(WaitForWindowActive(l));
        QCoreApplication::processEvents();
        ASSERT_EQ(l->sgrMain->Cells(6, 1), QStringLiteral("締日超過"));
        l->DrillDown(1);
        settle();
        ASSERT_TRUE(c);
        QPointer<TFMQBCFSeikyu> d(c->FMQBCFSeikyu.data());
        ASSERT_TRUE(d);
        // Taken while the detail is open, because afterwards there is no detail left to ask for
        // it.
        QPointer<TFMQBMCSLIPDISP> disp(d->FMQBMCSLIPDISP);
        ASSERT_TRUE(disp);
        ASSERT_TRUE(WaitForWindowActive(d.data()));
        QCoreApplication::processEvents();
        (k.ToList ? d->btnF4 : d->btnF10)->Click();
        settle();
        EXPECT_FALSE(d) << "the closed detail is freed";
        EXPECT_FALSE(disp) << "its slip display goes with it";
        if (k.ToList) {
            ASSERT_TRUE(c);
            EXPECT_EQ(c->FMQBCFSeikyu.data(), nullptr);
            EXPECT_TRUE(c->findChildren<TFMQBCFSeikyu*>().isEmpty());
            EXPECT_TRUE(c->FMQBSLSEIKYUCHECK) << "the way back opens the list again";
            // Going back to the list leaves the check running, so its windows are hidden and the
            // controller is deleted by hand before the next round starts.
            for (QWidget* w : QApplication::topLevelWidgets())
                w->hide();
            delete c.data();
            settle();
        } else {
            EXPECT_FALSE(c) << "the check ends";
        }
    }
}

} // namespace
