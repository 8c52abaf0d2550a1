// The invoice screens driven as a user drives them: the conditions of an
// issuing run, the invoice list, the detail of one invoice, the inquiry of
// issued invoices and its history conditions, with the print run replaced
// by a recording fake.
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEdit.h"
#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "documents/invoices/InvoiceFixture.h"
#include "documents/invoices/QBAPSEIKYURIREKI.h"
#include "documents/invoices/QBAPSEIKYUSUMI.h"
#include "documents/invoices/QBAPSeikyuhakko.h"
#include "documents/invoices/QBCFSeikyu.h"
#include "documents/invoices/QBInvoicePrintHooks.h"
#include "documents/invoices/QBMCSEIKYUHAKKO.h"
#include "documents/invoices/QBMCSEIKYUSUMI.h"
#include "documents/invoices/QBSLSeikyu.h"
#include "documents/invoices/QBSLSeikyuToku.h"
#include "documents/invoices/QBSeikyuScreenText.h"
#include "inquiry/PSQBSLPartner.h"
#include "masters/QBSLTOKU.h"
#include "shell/TLK_EXEINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/RadioButton.h"
#include "support/WidgetFixture.h"
#include "../../reports/GridClick.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QPointer>
#include <QTest>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using L = TInvLine;

struct TPrintCall {
    QString Menu;
    QString Run;
    bool All = false;
    int Idx = -1;
    bool Sasikae = false;
    int Tyohyo = 0;
};

class InvoiceScreens : public InvoiceFixture {
protected:
    void SetUp() override
    {
        InvoiceFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (const char* m : {"A4_2", "A4_3", "A4_4", "A4_5", "A4_6", "A4_7", "G4_1", "G4_2"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(m));
            TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(m));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(m));
        }
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            Boxes << R.Text;
            if (Answer)
                return Answer(R);
            return R.Buttons.Contains(dbkYes) ? dmrYes : dmrOk;
        });
        QBInvoicePrintHooks h;
        h.ExecutePrint = [this](TDMQBDMSEIKYU* E, bool All, int Idx) {
            Prints << TPrintCall{E->MenuString(), E->sSeikyuMenu, All, Idx, false, E->iTyohyoType};
            if (OnPrint)
                OnPrint(E);
            return true;
        };
        h.ExecuteSasikaePrint = [this](TDMQBDMSEIKYU* E, bool All, int Idx) {
            Prints << TPrintCall{E->MenuString(), E->sSeikyuMenu, All, Idx, true, E->iTyohyoType};
            return true;
        };
        SetInvoicePrintHooks(h);
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        for (auto& p : Owned)
            delete p.data();
        Owned.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        SetInvoicePrintHooks(QBInvoicePrintHooks());
        TFMQBAPSeikyuhakko::SetCustomerListFunc(nullptr);
        TFMQBSLSeikyu::SetJokenFunc(nullptr);
        TFMQBCFSeikyu::SetOpenSlipFunc(nullptr);
        TFMQBMCSEIKYUSUMI::SetCustomerFunc(nullptr);
        TFMQBAPSEIKYUSUMI::SetTokuListFunc(nullptr);
        TLK_EXEINFO.UseMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Clear();
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        InvoiceFixture::TearDown();
    }
    static void Process()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    // Waits until the window is active again (a wait window of the list
    // build may have taken the activation meanwhile).
    static bool Active(QWidget* W)
    {
        if (WaitForWindowActive(W, 500))
            return true;
        W->activateWindow();
        QApplication::setActiveWindow(W);
        return WaitForWindowActive(W);
    }
    template <class T>
    T* Track(T* W)
    {
        Owned << QPointer<QObject>(W);
        return W;
    }
    static void Press(TFMWGPR_001* F, Word Key)
    {
        Word k = Key;
        F->FormKeyDown(F, k, TShiftState());
        Process();
    }
    int LockRows() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM")); }
    // Issued invoices of the closing date for Count customers from 201 on.
    void IssuedCustomers(int Count)
    {
        for (int i = 0; i < Count; ++i)
            AddCstm(201 + i, 20, 1000 * (i + 1), kClose);
    }
    TFMQBAPSeikyuhakko* Joken(TFMQBMCSEIKYUHAKKO* C)
    {
        Process();
        TFMQBAPSeikyuhakko* d = C->FMQBAPSeikyuhakko;
        if (d)
            WaitForWindowActive(d);
        return d;
    }

    // The detail of the one invoice of customer 101 before closing, on
    // screen (its engine in *E when asked); each slip the screen opens is
    // added to Opened.
    TFMQBCFSeikyu* OpenDetailOfTheOneInvoice(QStringList& Opened, TDMQBDMSEIKYU** E = nullptr)
    {
        TDMQBDMSEIKYU* e = Engine(QStringLiteral("JIZEN"));
        if (E)
            *E = e;
        e->MakeBilList();
        EXPECT_EQ(e->BilCount(), 1);
        e->iBilIndex = 0;
        auto* f = Track(new TFMQBCFSeikyu(nullptr));
        f->SetMenuString(QStringLiteral("A4_2"));
        TFMQBCFSeikyu::SetOpenSlipFunc(
            [&Opened](TFMQBCFSeikyu*, const QString& ID, int, int, int) { Opened << ID; });
        f->Execute(e);
        EXPECT_TRUE(Active(f));
        Process();
        return f;
    }

    std::function<TssMDialogModalResult(const TQBMessageRequest&)> Answer;
    std::function<void(TDMQBDMSEIKYU*)> OnPrint;
    QList<TPrintCall> Prints;
    QList<QPointer<QObject>> Owned;
};

// ---- conditions of an issuing run ---------------------------------------------------

TEST(InvoiceClosingDay, LabelDayAndWidening)
{
    struct Case {
        int Ymd;
        const char16_t* Label;
        int Day, St, Shown;
    };
    const Case cases[] = {
        {20240228, u" 28日締の請求先分を印刷", 28, 0, 20240228},
        {20240229, u" 29、末日締の請求先分を印刷", 99, 29, 20240229},
        {20230228, u" 28、29、末日締の請求先分を印刷", 99, 28, 20230228},
        {20240210, u" 10日締の請求先分を印刷", 10, 0, 20240210},
        {20240130, u" 末日締の請求先分を印刷", 99, 0, 20240131},
        {20240131, u" 末日締の請求先分を印刷", 99, 0, 20240131},
        {20240430, u" 末日締の請求先分を印刷", 99, 0, 20240430},
        {20240429, u" 29日締の請求先分を印刷", 29, 0, 20240429},
    };
    for (const Case& c : cases) {
        QString label;
        int day = -1, st = -1, shown = 0;
        ASSERT_TRUE(TFMQBAPSeikyuhakko::ShimebiOf(c.Ymd, label, day, st, shown)) << c.Ymd;
        EXPECT_EQ(label, QString::fromUtf16(c.Label)) << c.Ymd;
        EXPECT_EQ(day, c.Day) << c.Ymd;
        EXPECT_EQ(st, c.St) << c.Ymd;
        EXPECT_EQ(shown, c.Shown) << c.Ymd;
    }
    QString label;
    int d = 0, s = 0, n = 0;
    EXPECT_FALSE(TFMQBAPSeikyuhakko::ShimebiOf(20240230, label, d, s, n));
}

TEST_F(InvoiceScreens, BothRunsOpenWithTheWorkingDateAndTheUsualChoices)
{
    for (const char* run : {"JIZEN", "KOUSIN"}) {
        auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
        QPointer<TFMQBMCSEIKYUHAKKO> alive(c);
        c->SetMenuString(QString::fromLatin1(run) == QLatin1String("JIZEN") ? QStringLiteral("A4_2")
                                                                             : QStringLiteral("A4_3"));
        c->Execute(QString::fromLatin1(run));
        TFMQBAPSeikyuhakko* d = Joken(c);
        ASSERT_NE(d, nullptr);
        const bool jizen = QString::fromLatin1(run) == QLatin1String("JIZEN");
        EXPECT_EQ(d->Caption(), jizen ? QStringLiteral("請求書の事前確認") : QStringLiteral("請求書の印刷"));
        EXPECT_EQ(d->ShownDate(), TLK_EXEINFO.WorkYmd) << run;
        // The closing date offers the new era, Meiji, Taisho, Showa and Heisei.
        QStringList eras;
        for (int i = 0; i < d->idShimebi->NengoCombo()->count(); ++i)
            eras << d->idShimebi->NengoCombo()->itemText(i);
        eras.sort();
        QStringList want{QStringLiteral("令和"), QStringLiteral("明治"), QStringLiteral("大正"), QStringLiteral("昭和"),
                         QStringLiteral("平成")};
        want.sort();
        EXPECT_EQ(eras, want) << eras.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(d->rabShimePrt->Checked());
        EXPECT_TRUE(d->rabAll->Checked());
        EXPECT_TRUE(d->rabTCDCurr->Checked());
        EXPECT_EQ(d->grxJIZEN->isVisible(), jizen);
        EXPECT_EQ(d->grxKOUSIN->isVisible(), !jizen);
        if (jizen) {
            EXPECT_TRUE(d->rabIchiran->Checked());
            EXPECT_TRUE(d->btnRealPrt->isVisible());
        } else {
            EXPECT_TRUE(d->rabMiinsatsu->Checked());
            EXPECT_FALSE(d->btnRealPrt->isVisible());
        }
        EXPECT_EQ(d->lblShimebi->text(), QStringLiteral(" 15日締の請求先分を印刷"));
        d->btnCancel->Click();
        Process();
        EXPECT_TRUE(alive.isNull() || alive->FEnded);
    }
}

// A refused closing date (emptied, or outside the open months) takes the
// focus back onto a part of the date, where it shows, whether it was left
// by Enter or refused by 確認.
TEST_F(InvoiceScreens, ARefusedClosingDateTakesTheFocusBackOntoOneOfItsParts)
{
    struct Case {
        const char* Name;
        int Ymd; // 0: emptied
        bool ByEnter;
    };
    const Case cases[] = {{"emptied, Enter", 0, true},
                          {"emptied, 確認", 0, false},
                          {"out of the open months, Enter", 20100115, true},
                          {"out of the open months, 確認", 20100115, false}};
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.Name);
        auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
        c->SetMenuString(QStringLiteral("A4_3"));
        c->Execute(QStringLiteral("KOUSIN"));
        TFMQBAPSeikyuhakko* d = Joken(c);
        ASSERT_NE(d, nullptr);
        d->idShimebi->SetFocus();
        Process();
        if (cs.Ymd == 0)
            d->idShimebi->Clear();
        else
            d->ShowDate(cs.Ymd);
        Process();
        if (cs.ByEnter) {
            d->idShimebi->DayEdit()->SetFocus();
            Process();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            d->btnKakunin->Click();
        }
        Process();
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(d->idShimebi->isAncestorOf(f))
            << "the focus is on " << f->metaObject()->className() << " "
            << (f == static_cast<QWidget*>(d->idShimebi) ? "(the date itself, which shows nothing)" : "");
        d->btnCancel->Click();
        Process();
    }
}

TEST_F(InvoiceScreens, ZuijiWithAllCustomersAsksFirstAndAChosenListDoesNot)
{
    AddCstm(101, 15);
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->rabZuiPrt->click();
    EXPECT_TRUE(d->lblShimebi->text().isEmpty());
    // "No" keeps the dialog.
    Answer = [](const TQBMessageRequest&) { return dmrNo; };
    d->btnKakunin->Click();
    Process();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_TRUE(Boxes.first().startsWith(QStringLiteral("【　随時印刷　】 令和")));
    EXPECT_TRUE(Boxes.first().contains(QStringLiteral("15日分\n得意先ごとに設定した請求締日にかかわらず")));
    EXPECT_EQ(c->FMQBAPSeikyuhakko.data(), d);
    // A chosen customer list is not asked about.
    TFMQBAPSeikyuhakko::SetCustomerListFunc([](TComponent*, TStringList* Codes) {
        Codes->Clear();
        Codes->Add(QStringLiteral("101"));
        return Word(13);
    });
    d->btnichiran->Click();
    EXPECT_TRUE(d->rabSentaku->Checked());
    EXPECT_EQ(d->FiCKbn, 2);
    Boxes.clear();
    d->btnKakunin->Click();
    Process();
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(c->DMSEIKYU->iSimebiKbn, 2);
    EXPECT_EQ(c->DMSEIKYU->iCstmSelKbn, 2);
    EXPECT_EQ(c->DMSEIKYU->slCstmCD, QStringList{QStringLiteral("101")});
    ASSERT_FALSE(c->FMQBSLSeikyu.isNull()); // the list came next
}

TEST_F(InvoiceScreens, AnEmptyChosenListFallsBackToAllAndStays)
{
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_2"));
    c->Execute(QStringLiteral("JIZEN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    TFMQBAPSeikyuhakko::SetCustomerListFunc([](TComponent*, TStringList* Codes) {
        Codes->Clear();
        return Word(3);
    });
    d->rabSentaku->click(); // the list opens and comes back empty
    EXPECT_TRUE(d->rabAll->Checked());
    // Forced on without codes, accepting falls back to "すべて" and stays.
    d->DspOK = false;
    d->rabSentaku->setChecked(true);
    d->DspOK = true;
    d->btnKakunin->Click();
    Process();
    EXPECT_TRUE(d->rabAll->Checked());
    EXPECT_TRUE(d->rabAll->hasFocus());
    EXPECT_EQ(c->FMQBAPSeikyuhakko.data(), d);
    EXPECT_TRUE(c->FMQBSLSeikyu.isNull());
}

TEST_F(InvoiceScreens, ReplacementPrintDisablesTheDateAndGivesItBack)
{
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->rabZuiPrt->click();
    d->rabSashikae->click();
    EXPECT_EQ(d->FiPKbn, 2);
    EXPECT_FALSE(d->idShimebi->isEnabled());
    EXPECT_FALSE(d->rabShimePrt->Checked());
    EXPECT_FALSE(d->rabZuiPrt->Checked());
    EXPECT_FALSE(d->rabAll->Checked());
    EXPECT_FALSE(d->grxShitei->isEnabled());
    EXPECT_TRUE(d->DateCheck()); // not validated
    d->rabMiinsatsu->click();
    EXPECT_TRUE(d->idShimebi->isEnabled());
    EXPECT_EQ(d->ShownDate(), TLK_EXEINFO.WorkYmd);
    EXPECT_TRUE(d->rabZuiPrt->Checked());
}

// The customer choice is greyed out for a replacement print, so a choice
// made before switching to it must not keep other customers' marked
// invoices out of the run; a new-invoice run still keeps to the choice.
TEST_F(InvoiceScreens, ReplacementPrintListsEveryMarkedInvoiceWhateverCustomersWereChosen)
{
    AddCstm(101, 20);
    AddCstm(102, 20);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1"));
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(kClose);
    TFMQBAPSeikyuhakko::SetCustomerListFunc([](TComponent*, TStringList* Codes) {
        Codes->Clear();
        Codes->Add(QStringLiteral("102"));
        return Word(13);
    });
    d->btnichiran->Click();
    ASSERT_TRUE(d->rabSentaku->Checked());
    d->rabSashikae->click();
    d->btnKakunin->Click();
    Process();
    ASSERT_FALSE(c->FMQBSLSeikyu.isNull());
    TDMQBDMSEIKYU* e = c->DMSEIKYU;
    ASSERT_EQ(e->iPrtKbn, 2);
    QList<int> listed;
    for (int i = 0; i < e->BilCount(); ++i)
        listed << e->BilRec(i).iBilCstmCD;
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, QList<int>({101, 102}));

    // The same choice in a new-invoice run of the closing date.
    e->iPrtKbn = 1;
    e->iSeikyuDate = kClose;
    e->iSimebiKbn = 2;
    e->iCstmSelKbn = 2;
    e->slCstmCD = {QStringLiteral("102")};
    e->bRefreshBil = true;
    e->MakeBilList();
    ASSERT_EQ(e->BilCount(), 1);
    EXPECT_EQ(e->BilRec(0).iBilCstmCD, 102);
}

TEST_F(InvoiceScreens, ADateOutsideTheOpenMonthsIsPutBackSilently)
{
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_2"));
    c->Execute(QStringLiteral("JIZEN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(20240320); // March is closed
    d->btnKakunin->Click();
    Process();
    EXPECT_EQ(d->ShownDate(), TLK_EXEINFO.WorkYmd);
    EXPECT_TRUE(Boxes.isEmpty());
    EXPECT_EQ(c->FMQBAPSeikyuhakko.data(), d);
}

TEST_F(InvoiceScreens, NoStoredConditionsTakeTheProcessingDate)
{
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    EXPECT_EQ(c->DMSEIKYU->iSeikyuDate, TLK_EXEINFO.WorkYmd);
    EXPECT_EQ(c->DMSEIKYU->iTyohyoType, 0);
    EXPECT_EQ(c->DMSEIKYU->iPrtKbn, 1);
    EXPECT_EQ(c->DMSEIKYU->MenuString(), QStringLiteral("A4_3"));
}

TEST_F(InvoiceScreens, PrintAfterSwitchingToTheRealRunIssuesUnderA4_3WithLocks)
{
    TLK_EXEINFO.Edition = 4; // customer locks are taken between workstations
    AddCstm(101, 20);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 1000, 1000, 1}});
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_2"));
    c->Execute(QStringLiteral("JIZEN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(kClose);
    d->rabShimePrt->click();
    d->btnRealPrt->Click();
    EXPECT_TRUE(d->bIsChangeA4_3);
    EXPECT_EQ(d->Caption(), QStringLiteral("請求書の印刷"));
    EXPECT_TRUE(d->grxKOUSIN->isVisible());
    EXPECT_TRUE(d->rabMiinsatsu->Checked());
    EXPECT_EQ(d->ShownDate(), kClose);
    int locksSeen = -1;
    OnPrint = [&](TDMQBDMSEIKYU* E) {
        E->MakeBilList();
        locksSeen = LockRows();
    };
    d->btnPrtStr->Click();
    Process();
    ASSERT_EQ(Prints.size(), 1);
    EXPECT_EQ(Prints[0].Menu, QStringLiteral("A4_3"));
    EXPECT_EQ(Prints[0].Run, QStringLiteral("KOUSIN"));
    EXPECT_TRUE(Prints[0].All);
    EXPECT_EQ(locksSeen, 1);
    EXPECT_TRUE(d->btnKakunin->isEnabled()); // buttons back after printing
}

TEST_F(InvoiceScreens, WithoutRightsTheStyleAndPrintButtonsAreAbsent)
{
    TLK_EXEINFO.UseMenuIdList->Clear();
    TLK_EXEINFO.OutputMenuIdList->Clear();
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_2"));
    c->Execute(QStringLiteral("JIZEN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->btnYoushiki->isVisible());
    EXPECT_FALSE(d->btnPrtStr->isVisible());
    EXPECT_FALSE(d->btnRealPrt->isVisible());
}

// The conditions dialog offers no F10: the key leaves it open, and the
// flow goes on only through its buttons.
TEST_F(InvoiceScreens, TheConditionsDialogTakesNoF10)
{
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    QPointer<TFMQBAPSeikyuhakko> alive(d);
    Press(d, VK_F10);
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Return(), 0);
    EXPECT_EQ(c->FMQBAPSeikyuhakko.data(), d);
}

// ---- invoice list ---------------------------------------------------------------------

TEST_F(InvoiceScreens, AReprintMarkedRowInANewRunIsRedAndDoesNotOpen)
{
    TLK_EXEINFO.Edition = 4;
    AddCstm(101, 20, 5000);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 1000, 1000, 1}});
    AddCstm(102, 20, 0);
    AddSlip(QStringLiteral("U2"), 2, 102, {L{201, 1, 20000, 2000, 1000, 1}});
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET KND_NEED_PRT = 1 WHERE BIL_CSTM_CD = 102"));
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(kClose);
    d->rabShimePrt->click();
    d->btnKakunin->Click();
    Process();
    TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(Active(l));
    Process();
    ASSERT_EQ(c->DMSEIKYU->BilCount(), 2);
    EXPECT_EQ(LockRows(), 2);
    int need = 0, normal = 0;
    for (int r = 1; r <= 2; ++r)
        (c->DMSEIKYU->BilRec(r - 1).iKnd_NeedPrt == 1 ? need : normal) = r;
    ASSERT_GT(need, 0);
    ASSERT_GT(normal, 0);
    EXPECT_EQ(l->sgrBody->Cells(6, need), QStringLiteral("要差し替え"));
    EXPECT_TRUE(l->sgrBody->Cells(7, need).isEmpty());
    EXPECT_EQ(l->sgrBody->Cells(5, need), QBSeikyuText::EraDot(kPrev)); // previous closing date
    EXPECT_EQ(l->sgrBody->CellFont(6, need).Color(), RGB(204, 68, 41));
    EXPECT_EQ(l->sgrBody->CellFont(5, need).Color(), RGB(204, 68, 41));
    EXPECT_NE(l->sgrBody->CellFont(6, normal).Color(), RGB(204, 68, 41));
    {
        // Staff and closing date are framed in silver, the pair's frames
        // reaching one pixel beyond its outer sides and below the cell.
        // (cell rectangles count from the grid's client area)
        const QImage img = l->sgrBody->grab().toImage();
        const QPoint o = l->sgrBody->ClientOrigin();
        auto at = [&](int X, int Y) { return QColor(img.pixel(X + o.x(), Y + o.y())); };
        const QColor silver(192, 192, 192);
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(r);
            const TRect c4 = l->sgrBody->CellRect(4, r), c5 = l->sgrBody->CellRect(5, r);
            const int mid = (c4.Top + c4.Bottom) / 2;
            EXPECT_EQ(at(c4.Left - 1, mid), silver);
            EXPECT_EQ(at(c4.Right - 1, mid), silver);
            EXPECT_EQ(at(c5.Left, mid), silver);
            EXPECT_EQ(at(c5.Right, mid), silver);
            EXPECT_EQ(at((c4.Left + c4.Right) / 2, c4.Bottom), silver);
            // Other columns have no frame of their own.
            const TRect c2 = l->sgrBody->CellRect(2, r);
            EXPECT_NE(at(c2.Left, mid), silver);
            EXPECT_NE(at(c2.Right - 1, mid), silver);
        }
    }
    // The line right of the invoice amount is 3 pixels wide, the others
    // the grid's own.
    EXPECT_EQ(l->sgrBody->ColLine(8).Width(), 3);
    EXPECT_EQ(l->sgrBody->ColLine(7).Width(), l->sgrBody->DefLine().Width);
    EXPECT_EQ(l->sgrBody->Cells(0, normal), QStringLiteral("000101"));
    EXPECT_EQ(l->sgrBody->Cells(8, normal), QStringLiteral("16,000")); // 5000 + 10000 + 1000
    EXPECT_EQ(l->sgrBody->Cells(7, normal), QStringLiteral("11,000"));
    // F8 shows the breakdown and back again.
    l->btnF8->Click();
    EXPECT_EQ(l->sgrBody->Cells(6, 0), QStringLiteral("売上"));
    EXPECT_EQ(l->sgrBody->Cells(6, normal), QStringLiteral("10,000"));
    EXPECT_EQ(l->sgrBody->Cells(8, normal), QStringLiteral("1,000"));
    EXPECT_FALSE(l->msgColumn->isVisible());
    l->btnF8->Click();
    EXPECT_EQ(l->sgrBody->Cells(8, normal), QStringLiteral("16,000"));
    // The marked row does not open; the other does.
    l->sgrBody->setFocus();
    l->sgrBody->SetRow(need);
    Press(l, VK_RETURN);
    EXPECT_EQ(c->FMQBSLSeikyu.data(), l);
    l->sgrBody->SetRow(normal);
    Press(l, VK_RETURN);
    ASSERT_FALSE(c->FMQBCFSeikyu.isNull());
    EXPECT_EQ(c->DMSEIKYU->iBilIndex, normal - 1);
}

TEST_F(InvoiceScreens, AnIssuedDateSaysTheInvoicesAreAlreadyOut)
{
    AddCstm(101, 20, 0, kClose);
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(kClose);
    d->rabShimePrt->click();
    d->btnKakunin->Click();
    Process();
    TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(Active(l));
    Process();
    EXPECT_EQ(l->GuideMessage(), QStringLiteral("請求書は既に出力されています。"));
    EXPECT_EQ(l->btnIchiranAll->text(), QStringLiteral("請求書の連続印刷"));
    // F4 goes back to the conditions, which show the accepted ones.
    Press(l, VK_F4);
    TFMQBAPSeikyuhakko* again = Joken(c);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->ShownDate(), kClose);
}

class InvoiceInquiry : public InvoiceScreens {
protected:
    TFMQBSLSeikyu* OpenKakunin(const QString& Menu)
    {
        auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
        c->SetMenuString(Menu);
        c->Execute(QStringLiteral("KAKUNIN"));
        Process();
        FC = c;
        TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
        if (!d)
            return nullptr;
        WaitForWindowActive(d);
        Process();
        d->idFrom->Date()->SetSeirekiINT(20240401);
        d->idTo->Date()->SetSeirekiINT(20240430);
        d->btnKensaku->Click();
        Process();
        TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
        if (l) {
            Active(l);
            Process();
        }
        return l;
    }
    QPointer<TFMQBMCSEIKYUSUMI> FC;
};

TEST_F(InvoiceInquiry, MassCancellationCountsTheCancellableInvoices)
{
    IssuedCustomers(10);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_CAN_CANCEL = 0 WHERE BIL_CSTM_CD > 203"));
    TFMQBSLSeikyu* l = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l, nullptr);
    ASSERT_EQ(FC->DMSEIKYU->BilCount(), 10);
    ASSERT_TRUE(l->btnAllCancel->isVisible());
    EXPECT_EQ(l->btnAllCancel->text(), QStringLiteral("請求書の連続取り消し"));
    Answer = [](const TQBMessageRequest&) { return dmrCancel; };
    l->btnAllCancel->Click();
    Process();
    ASSERT_EQ(Boxes.size(), 1);
    EXPECT_EQ(Boxes[0], QStringLiteral("10件中取り消し可能な請求書が3件あります。\n請求書を取り消しますか？"));
    EXPECT_EQ(FC->FMQBSLSeikyu.data(), l); // declined: the list stays
}

TEST_F(InvoiceInquiry, MassCancellationWithNothingCancellableOnlySaysSo)
{
    IssuedCustomers(2);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_CAN_CANCEL = 0"));
    TFMQBSLSeikyu* l = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l, nullptr);
    l->btnAllCancel->Click();
    Process();
    EXPECT_EQ(Boxes, QStringList{QStringLiteral("取り消し可能な請求書はありません。")});
}

TEST_F(InvoiceInquiry, MassCancellationReportsTheInvoicesItCouldNotCancel)
{
    IssuedCustomers(3);
    TFMQBSLSeikyu* l = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l, nullptr);
    // Another workstation makes the invoices uncancellable after the count.
    Answer = [this](const TQBMessageRequest& R) {
        if (R.Text.contains(QStringLiteral("取り消しますか")))
            Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_CAN_CANCEL = 0"));
        return dmrOk;
    };
    l->btnAllCancel->Click();
    Process();
    ASSERT_EQ(Boxes.size(), 2);
    EXPECT_EQ(Boxes[1], QStringLiteral("3件中3件の請求書を取り消せませんでした。"));
    EXPECT_FALSE(Boxes.contains(QStringLiteral("処理は正常終了しました。")));
    EXPECT_FALSE(FC->FMQBAPSEIKYUSUMI.isNull()); // back to the conditions
}

TEST_F(InvoiceInquiry, ReferenceMenuListsTheSameWithoutPrintingCancellingOrLocks)
{
    TLK_EXEINFO.Edition = 4;
    IssuedCustomers(2);
    TFMQBSLSeikyu* l7 = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l7, nullptr);
    const int n7 = FC->DMSEIKYU->BilCount();
    EXPECT_EQ(LockRows(), 2);
    EXPECT_TRUE(l7->btnIchiranAll->isEnabled());
    EXPECT_TRUE(l7->btnAllCancel->isVisible());
    Press(l7, VK_F10);
    Process();
    EXPECT_EQ(LockRows(), 0); // the end of the flow frees the customers
    TFMQBSLSeikyu* l4 = OpenKakunin(QStringLiteral("A4_4"));
    ASSERT_NE(l4, nullptr);
    EXPECT_EQ(FC->DMSEIKYU->BilCount(), n7);
    EXPECT_EQ(LockRows(), 0);
    EXPECT_TRUE(l4->btnIchiranAll->isVisible());
    EXPECT_FALSE(l4->btnIchiranAll->isEnabled());
    EXPECT_FALSE(l4->btnAllCancel->isVisible());
    // The detail keeps its preview but offers neither printing nor cancelling.
    l4->sgrBody->setFocus();
    l4->sgrBody->SetRow(1);
    Press(l4, VK_RETURN);
    TFMQBCFSeikyu* det = FC->FMQBCFSeikyu;
    ASSERT_NE(det, nullptr);
    ASSERT_TRUE(Active(det));
    Process();
    EXPECT_TRUE(det->btnTb7->text().isEmpty());
    EXPECT_TRUE(det->btnF6->text().trimmed().isEmpty());
}

TEST_F(InvoiceInquiry, LatestOnlyIgnoresTheRangeAndARangeOutOfOrderIsRefused)
{
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_7"));
    c->Execute(QStringLiteral("KAKUNIN"));
    Process();
    TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    d->idFrom->Date()->SetSeirekiINT(20240531);
    d->idTo->Date()->SetSeirekiINT(20240501);
    d->btnKensaku->Click();
    Process();
    EXPECT_EQ(c->FMQBAPSEIKYUSUMI.data(), d);
    EXPECT_TRUE(d->idFrom->hasFocus() || d->idFrom->isAncestorOf(QApplication::focusWidget()));
    d->ckbLastSeikyu->setChecked(true);
    EXPECT_FALSE(d->idFrom->isEnabled());
    d->btnKensaku->Click();
    Process();
    EXPECT_EQ(c->DMSEIKYU->iIsSaisinNomi, 1);
    EXPECT_EQ(c->DMSEIKYU->iSeikyuDateStrt, 0);
    EXPECT_EQ(c->DMSEIKYU->iSeikyuDateEnd, 0);
    TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(Active(l));
    EXPECT_FALSE(l->pnlRangeBilYMD->isVisible());
}

// F1 "前項目" is offered inside the closing-date range only, and not in the
// era part of the start date, where nothing lies before it.
TEST_F(InvoiceInquiry, ListOffersF1OnlyInsideTheRangeBeyondTheStartEra)
{
    IssuedCustomers(1);
    TFMQBSLSeikyu* l = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->pnlRangeBilYMD->isVisible());
    auto f1 = [l] { return l->btnF1->Caption().trimmed(); };
    EXPECT_TRUE(f1().isEmpty()) << "the grid has the focus";
    const struct {
        QWidget* Part;
        bool Offered;
    } cases[] = {
        {l->ipdMinBilYMD->NengoCombo(), false},
        {l->ipdMinBilYMD->YearEdit(), true},
        {l->ipdMinBilYMD->MonthEdit(), true},
        {l->ipdMaxBilYMD->NengoCombo(), true},
        {l->ipdMaxBilYMD->YearEdit(), true},
    };
    for (const auto& c : cases) {
        c.Part->setFocus();
        Process();
        EXPECT_EQ(f1(), c.Offered ? QStringLiteral("前項目") : QString()) << c.Part->objectName().toStdString();
    }
    // Each date of the range says what it asks for.
    l->ipdMinBilYMD->YearEdit()->setFocus();
    Process();
    EXPECT_EQ(l->GuideMessage(), QStringLiteral("開始年月日を入力してください。"));
    l->sgrBody->setFocus();
    Process();
    EXPECT_TRUE(f1().isEmpty()) << "back in the grid";
}

// The closing-date range counts once the focus leaves it, whichever date it
// leaves from; going back from the end date to the start date stays inside.
TEST_F(InvoiceInquiry, ListRangeCountsWhenTheFocusLeavesItFromEitherDate)
{
    IssuedCustomers(1);
    TFMQBSLSeikyu* l = OpenKakunin(QStringLiteral("A4_7"));
    ASSERT_NE(l, nullptr);
    TDMQBDMSEIKYU* e = FC->DMSEIKYU;
    ASSERT_EQ(e->iSeikyuDateStrt, 20240401);
    // F1 from the era part of the end date goes to the start date.
    l->ipdMaxBilYMD->NengoCombo()->setFocus();
    Process();
    Press(l, VK_F1);
    EXPECT_TRUE(l->ipdMinBilYMD->isAncestorOf(QApplication::focusWidget())) << "back in the start date";
    // A start date changed and left for the list counts.
    l->ipdMinBilYMD->Date()->SetSeirekiINT(20240405);
    l->sgrBody->setFocus();
    Process();
    EXPECT_EQ(e->iSeikyuDateStrt, 20240405);
    EXPECT_EQ(e->iSeikyuDateEnd, 20240430);
    EXPECT_TRUE(l->btnF1->Caption().trimmed().isEmpty());
    // An end date emptied and left opens the range: it stays empty and the
    // focus goes where it was sent.
    Active(l);
    l->ipdMaxBilYMD->YearEdit()->setFocus();
    Process();
    ASSERT_TRUE(l->ipdMaxBilYMD->isAncestorOf(QApplication::focusWidget()));
    for (TssEdit* part : {l->ipdMaxBilYMD->YearEdit(), l->ipdMaxBilYMD->MonthEdit(), l->ipdMaxBilYMD->DayEdit()})
        part->SetText(QString());
    ASSERT_TRUE(l->ipdMaxBilYMD->IsBlank());
    l->sgrBody->setFocus();
    Process();
    EXPECT_TRUE(l->ipdMaxBilYMD->IsBlank()) << "the date is not put back";
    EXPECT_FALSE(l->ipdMaxBilYMD->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(e->iSeikyuDateEnd, 99999999);
}

// F1 puts back the date a field had on entry only when it leaves the field
// backwards from its era part; F1 among the date's parts followed by a
// move elsewhere keeps the date typed.
TEST_F(InvoiceInquiry, InquiryConditionsRestoreADateOnlyWhenF1LeavesItBackwards)
{
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_7"));
    c->Execute(QStringLiteral("KAKUNIN"));
    Process();
    TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    d->idFrom->Date()->SetSeirekiINT(20240401);
    const struct {
        QWidget* PartPressed;
        int Typed;
        int Kept;
    } cases[] = {
        {d->idFrom->MonthEdit(), 20240415, 20240415}, // F1 to the year, then elsewhere
        {d->idFrom->NengoCombo(), 20240420, 20240415}, // F1 out of the field
    };
    for (const auto& k : cases) {
        d->idFrom->YearEdit()->setFocus(); // entering remembers the date shown
        Process();
        d->idFrom->Date()->SetSeirekiINT(k.Typed);
        k.PartPressed->setFocus();
        Process();
        Press(d, VK_F1);
        d->idTo->YearEdit()->setFocus();
        Process();
        EXPECT_EQ(d->idFrom->Date()->SeirekiINT(), k.Kept) << k.Typed;
    }
}

// Leaving a date by F1 from its era part checks it as Enter does: a date
// with a part left empty (the entry itself lets it go) or out of order is
// put back and keeps the focus either way; a good one lets the focus go, and F1 shows the date it had on entry.
TEST_F(InvoiceInquiry, InquiryConditionsCheckADateLeftByF1AsByEnter)
{
    constexpr int kStart = 20240401, kEnd = 20240430;
    enum Typed { Good, Partial, OutOfOrder };
    const struct {
        bool Start;
        Typed Kind;
        Word Key;
        bool Stays; // the focus stays in the date
        int Shown; // after leaving
    } cases[] = {
        {true, Good, VK_RETURN, false, 20240410},
        {true, Good, VK_F1, false, kStart},
        {true, Partial, VK_RETURN, true, kStart},
        {true, Partial, VK_F1, true, kStart},
        {true, OutOfOrder, VK_RETURN, true, kStart},
        {true, OutOfOrder, VK_F1, true, kStart},
        {false, Good, VK_RETURN, false, 20240420},
        {false, Good, VK_F1, false, kEnd},
        {false, Partial, VK_RETURN, true, kEnd},
        {false, Partial, VK_F1, true, kEnd},
        {false, OutOfOrder, VK_RETURN, true, kEnd},
        {false, OutOfOrder, VK_F1, true, kEnd},
    };
    for (const auto& k : cases) {
        const std::string name = std::string(k.Start ? "start " : "end ") +
                                 (k.Kind == Good ? "good" : k.Kind == Partial ? "partial" : "out of order") +
                                 (k.Key == VK_F1 ? " by F1" : " by Enter");
        auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
        c->SetMenuString(QStringLiteral("A4_7"));
        c->Execute(QStringLiteral("KAKUNIN"));
        Process();
        TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitForWindowActive(d));
        Process();
        for (auto [F, Ymd] : {std::pair{d->idFrom, kStart}, std::pair{d->idTo, kEnd}}) {
            F->YearEdit()->setFocus();
            Process();
            F->Date()->SetSeirekiINT(Ymd);
            d->chxHyozi->setFocus();
            Process();
        }
        ASSERT_EQ(d->FiStart, kStart) << name;
        ASSERT_EQ(d->FiEnd, kEnd) << name;

        TaaInputDate* D = k.Start ? d->idFrom : d->idTo;
        D->YearEdit()->setFocus(); // entering remembers the date shown
        Process();
        if (k.Kind == Partial)
            D->DayEdit()->SetText(QString());
        else
            D->Date()->SetSeirekiINT(k.Kind == Good ? (k.Start ? 20240410 : 20240420)
                                                    : (k.Start ? 20240505 : 20240325));
        (k.Key == VK_F1 ? static_cast<QWidget*>(D->NengoCombo()) : D->DayEdit())->setFocus();
        Process();
        Press(d, k.Key);
        Process();
        QWidget* at = QApplication::focusWidget();
        EXPECT_EQ(at && D->isAncestorOf(at), k.Stays) << name;
        EXPECT_EQ(D->Date()->SeirekiINT(), k.Shown) << name;
        d->btnCancel->Click();
        Process();
    }
}

// Leaving the end date checks its order against the start only while an
// end is already held: under an open end the date typed is taken, and
// "検索開始" (reached by the mouse straight from the end date too) refuses
// the range with the focus on the start.
TEST_F(InvoiceInquiry, InquiryConditionsTakeAnEndBeforeTheStartUnderAnOpenEnd)
{
    const struct {
        int HeldEnd; // 0: open
        int Typed;
        int Shown; // after leaving
        bool Searched;
    } cases[] = {
        {0, 20240501, 20240501, false},       // taken, refused by 検索開始
        {20240610, 20240501, 20240610, false}, // put back, the end keeps the focus
        {20240610, 20240605, 20240605, true},
        {0, 20240605, 20240605, true},
    };
    for (const auto& k : cases) {
        auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
        c->SetMenuString(QStringLiteral("A4_7"));
        c->Execute(QStringLiteral("KAKUNIN"));
        Process();
        TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(WaitForWindowActive(d));
        Process();
        auto leaveFor = [this](TaaInputDate* D, int Ymd, QWidget* Next) {
            D->YearEdit()->setFocus();
            Process();
            if (Ymd == 0)
                D->Clear();
            else
                D->Date()->SetSeirekiINT(Ymd);
            Next->setFocus();
            Process();
        };
        leaveFor(d->idTo, 0, d->chxHyozi); // the end the conditions came with goes
        leaveFor(d->idFrom, 20240531, d->chxHyozi);
        leaveFor(d->idTo, k.HeldEnd, d->chxHyozi);
        ASSERT_EQ(d->FiStart, 20240531);
        ASSERT_EQ(d->FiEnd, k.HeldEnd);
        d->idTo->YearEdit()->setFocus();
        Process();
        d->idTo->Date()->SetSeirekiINT(k.Typed);
        QTest::mouseClick(d->btnKensaku, Qt::LeftButton);
        Process();
        EXPECT_EQ(d->idTo->Date()->SeirekiINT(), k.Shown) << k.Typed;
        if (k.Searched) {
            EXPECT_EQ(c->DMSEIKYU->iSeikyuDateStrt, 20240531);
            EXPECT_EQ(c->DMSEIKYU->iSeikyuDateEnd, k.Shown);
            continue;
        }
        ASSERT_EQ(c->FMQBAPSEIKYUSUMI.data(), d) << k.Typed;
        QWidget* at = QApplication::focusWidget();
        const bool onStart = d->idFrom->isAncestorOf(at);
        EXPECT_EQ(onStart, k.HeldEnd == 0) << k.Typed;
        EXPECT_EQ(d->idTo->isAncestorOf(at), k.HeldEnd != 0) << k.Typed;
        d->btnCancel->Click();
        Process();
    }
}

// The inquiry conditions are left only through 検索開始 and ｷｬﾝｾﾙ: F10
// leaves the dialog open and the inquiry going.
TEST_F(InvoiceInquiry, InquiryConditionsTakeNoF10)
{
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_7"));
    c->Execute(QStringLiteral("KAKUNIN"));
    Process();
    TFMQBAPSEIKYUSUMI* d = c->FMQBAPSEIKYUSUMI;
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(WaitForWindowActive(d));
    QPointer<TFMQBAPSEIKYUSUMI> alive(d);
    Press(d, VK_F10);
    Process();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(d->Return(), 0);
    EXPECT_EQ(c->FMQBAPSEIKYUSUMI.data(), d);
}

TEST_F(InvoiceInquiry, ToiawaseWithoutACustomerEndsAtOnce)
{
    TFMQBMCSEIKYUSUMI::SetCustomerFunc([](TComponent*, int&) { return Word(3); });
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_6"));
    QPointer<TFMQBMCSEIKYUSUMI> alive(c);
    c->Execute(QStringLiteral("TOIAWASE"));
    Process();
    EXPECT_TRUE(alive.isNull() || (alive->FEnded && alive->FMQBSLSeikyuToku.isNull()));
}

// The customer selection that starts the by-customer inquiry shows its
// F10 "ﾌﾙﾒﾆｭｰ"; leaving it without a customer ends the inquiry.
TEST_F(InvoiceInquiry, ToiawaseOpensTheCustomerListWithItsFullMenuKey)
{
    AddCstm(101);
    bool seen = false, f10 = false;
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_6"));
    QPointer<TFMQBMCSEIKYUSUMI> alive(c);
    PollUntil(c, [&] {
        auto* l = dynamic_cast<TFMQBSLTOKU*>(QApplication::activeModalWidget());
        if (!l || !WaitForWindowActive(l))
            return false;
        seen = true;
        f10 = l->btnF10->isEnabled() && l->btnF10->Caption() == QStringLiteral("ﾌﾙﾒﾆｭｰ");
        l->btnF10->Click();
        if (l->isVisible())
            l->close();
        return true;
    });
    c->Execute(QStringLiteral("TOIAWASE"));
    Process();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(f10);
    EXPECT_TRUE(alive.isNull() || (alive->FEnded && alive->FMQBSLSeikyuToku.isNull()));
}

TEST_F(InvoiceInquiry, ToiawaseListsOneCustomersInvoicesAndACancelledOneDoesNotOpen)
{
    AddCstm(101, 20, 3000, kClose);
    History(101, 20240520, 4000, 0, 1, 1);
    Exec(QStringLiteral("UPDATE QB_BLRIREKI SET IS_LAST_BIL = 0 WHERE BIL_PRT_YMD = :Y"), {kClose});
    TFMQBMCSEIKYUSUMI::SetCustomerFunc([](TComponent*, int& Code) {
        Code = 101;
        return Word(13);
    });
    auto* c = Track(new TFMQBMCSEIKYUSUMI(nullptr));
    c->SetMenuString(QStringLiteral("A4_6"));
    c->Execute(QStringLiteral("TOIAWASE"));
    Process();
    TFMQBSLSeikyuToku* l = c->FMQBSLSeikyuToku;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(Active(l));
    Process();
    EXPECT_EQ(l->sgrHead->Cells(0, 1), QStringLiteral("000101"));
    EXPECT_EQ(l->sgrHead->Cells(2, 1), QStringLiteral("得意先101"));
    ASSERT_GE(c->DMSEIKYU->BilCount(), 1);
    for (int r = 1; r <= c->DMSEIKYU->BilCount(); ++r) {
        const TBilList_Rec R = c->DMSEIKYU->BilRec(r - 1);
        if (R.iIsYuko == 0) {
            EXPECT_EQ(l->sgrBody->Cells(1, r), QStringLiteral("取り消し"));
            EXPECT_FALSE(l->CanOpen(r));
        } else {
            EXPECT_FALSE(l->sgrBody->Cells(8, r).isEmpty());
        }
    }
}

TEST_F(InvoiceInquiry, HistoryConditionsCheckTheRangesAndClear)
{
    AddCstm(101);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("RIREKI"));
    e->SetInitValueBilPrtYMD();
    auto* d = Track(new TFMQBAPSEIKYURIREKI(nullptr));
    d->FDM = e;
    d->wk_Mode = QStringLiteral("条件検索");
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    EXPECT_TRUE(d->edtCstmCD->Text().isEmpty());
    EXPECT_EQ(d->ipdStYMD->Date()->SeirekiINT(), e->iInitBilIpd_St);
    // A slip start without an end is refused on the slip start.
    d->ipdStToriYMD->Date()->SetSeirekiINT(20240410);
    d->btnOK->Click();
    EXPECT_EQ(d->Retkey, 3);
    d->ipdEndToriYMD->Date()->SetSeirekiINT(20240420);
    d->edtCstmCD->SetText(QStringLiteral("101"));
    d->chxHyozi->setChecked(true);
    d->btnOK->Click();
    EXPECT_EQ(d->Retkey, 13);
    EXPECT_EQ(e->iCstmSelKbn, 2);
    EXPECT_EQ(e->slCstmCD, QStringList{QStringLiteral("101")});
    EXPECT_EQ(e->iTorihikiDateStrt, 20240410);
    EXPECT_EQ(e->iTorihikiDateEnd, 20240420);
    EXPECT_EQ(e->iIsMukoHyoji, 1);
    // "条件取消" restores the initial range and keeps the tick.
    d->btnClear->Click();
    EXPECT_TRUE(d->edtCstmCD->Text().isEmpty());
    EXPECT_FALSE(d->ipdStToriYMD->isEntered());
    EXPECT_TRUE(d->chxHyozi->isChecked());
}

// The history conditions put a closing date back only when F1 leaves it
// from its era part, through the same rule as the inquiry conditions: F1
// among the date's parts followed by a click elsewhere keeps the date typed.
TEST_F(InvoiceInquiry, HistoryConditionsRestoreAClosingDateOnlyWhenF1LeavesItBackwards)
{
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("RIREKI"));
    e->SetInitValueBilPrtYMD();
    auto* d = Track(new TFMQBAPSEIKYURIREKI(nullptr));
    d->FDM = e;
    d->wk_Mode = QStringLiteral("条件検索");
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    // Two dates inside the allowed range, from the range the engine set.
    const QDate first = QDate::fromString(QString::number(d->chk_StSimeYMD), QStringLiteral("yyyyMMdd"));
    ASSERT_TRUE(first.isValid());
    auto ymd = [](const QDate& D) { return D.year() * 10000 + D.month() * 100 + D.day(); };
    const int typed1 = ymd(first.addDays(10)), typed2 = ymd(first.addDays(15));
    ASSERT_LE(typed2, d->chk_EndSimeYMD);
    const struct {
        QWidget* PartPressed;
        int Typed;
        int Kept;
    } cases[] = {
        {d->ipdStYMD->MonthEdit(), typed1, typed1}, // F1 to the year, then elsewhere
        {d->ipdStYMD->NengoCombo(), typed2, typed1}, // F1 out of the field
    };
    for (const auto& k : cases) {
        d->ipdStYMD->YearEdit()->setFocus(); // entering remembers the date shown
        Process();
        d->ipdStYMD->Date()->SetSeirekiINT(k.Typed);
        k.PartPressed->setFocus();
        Process();
        Press(d, VK_F1);
        d->ipdEndYMD->YearEdit()->setFocus();
        Process();
        EXPECT_EQ(d->ipdStYMD->Date()->SeirekiINT(), k.Kept) << k.Typed;
    }
}

// In the e-book viewer edition the history conditions pick the customer
// from the viewer's own customer list; the chosen code and its name come
// back into the entry.
TEST_F(InvoiceInquiry, HistoryConditionsOfTheViewerUseTheViewersCustomerList)
{
    AddCstm(12);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("RIREKI"));
    e->SetInitValueBilPrtYMD();
    auto* d = Track(new TFMQBAPSEIKYURIREKI(nullptr));
    d->FDM = e;
    d->wk_Mode = QStringLiteral("条件検索");
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    QString seen;
    int tries = 0;
    PollUntil(d, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == d || !WaitForWindowActive(w))
            return false;
        auto* l = dynamic_cast<TPSQBSLTOKU*>(w);
        // The rows come with the list's first activation.
        if (l && l->Rows.empty() && ++tries < 100)
            return false;
        seen = QString::fromLatin1(w->metaObject()->className());
        if (l && !l->Rows.empty()) {
            l->edtNo->SetText(QStringLiteral("000012"));
            l->EnterCode();
        }
        if (w->isVisible())
            w->close();
        return true;
    });
    TLK_EXEINFO.EBookEdition = 1;
    d->OpenCustomerList();
    TLK_EXEINFO.EBookEdition = 0;
    EXPECT_EQ(seen, QStringLiteral("TPSQBSLTOKU"));
    EXPECT_EQ(d->edtCstmCD->Text(), QStringLiteral("000012"));
    EXPECT_EQ(d->pnlCstmNM->Caption(), QStringLiteral(" 得意先12"));
}

// The customer of the history conditions is a code of digits, shown with its
// six places as every code entry shows it; the engine gets the number.
TEST_F(InvoiceInquiry, HistoryConditionsTakeTheCustomerAsASixDigitCode)
{
    AddCstm(12);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("RIREKI"));
    e->SetInitValueBilPrtYMD();
    e->iCstmSelKbn = 2;
    e->slCstmCD = QStringList{QStringLiteral("12")};
    auto* d = Track(new TFMQBAPSEIKYURIREKI(nullptr));
    d->FDM = e;
    d->wk_Mode = QStringLiteral("条件検索");
    d->show();
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    EXPECT_EQ(d->edtCstmCD->Text(), QStringLiteral("000012")) << "the stored customer";
    EXPECT_EQ(d->pnlCstmNM->Caption(), QStringLiteral(" 得意先12"));
    d->edtCstmCD->SetFocus();
    Process();
    d->edtCstmCD->selectAll();
    QTest::keyClicks(d->edtCstmCD, QStringLiteral("x1y2"));
    EXPECT_EQ(d->edtCstmCD->Text(), QStringLiteral("12")) << "letters are not taken";
    d->ipdStYMD->SetFocus();
    Process();
    EXPECT_EQ(d->edtCstmCD->Text(), QStringLiteral("000012"));
    EXPECT_EQ(d->pnlCstmNM->Caption(), QStringLiteral(" 得意先12"));
    d->btnOK->Click();
    EXPECT_EQ(d->Retkey, 13);
    EXPECT_EQ(e->slCstmCD, QStringList{QStringLiteral("12")});
}

// The history's print mode prints the chosen invoices at once instead of
// listing them.
TEST_F(InvoiceInquiry, HistoryPrintModePrintsTheChosenInvoices)
{
    AddCstm(101);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("RIREKI"));
    e->SetInitValueBilPrtYMD();
    auto* d = Track(new TFMQBAPSEIKYURIREKI(nullptr));
    d->ExecutePrint(e);
    ASSERT_TRUE(WaitForWindowActive(d));
    Process();
    EXPECT_FALSE(d->btnClear->isVisible());
    d->edtCstmCD->SetText(QStringLiteral("101"));
    d->btnOK->Click();
    Process();
    EXPECT_EQ(d->Retkey, 13);
    ASSERT_EQ(Prints.size(), 1);
    EXPECT_TRUE(Prints[0].All);
    EXPECT_TRUE(e->bRefreshBil);
    EXPECT_EQ(e->slCstmCD, QStringList{QStringLiteral("101")});
}

// ---- detail -------------------------------------------------------------------------

TEST_F(InvoiceScreens, DetailShowsSlipsReceiptsAndTheClosingTaxRow)
{
    AddCstm(101, 20, 0);
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET IS_PRT_SLIP_NO = 1, IS_PRT_TRADE_NM = 1, IS_PRT_UTI_SOTO = 1, "
                        "IS_PRT_RCV_MINUS = 0"));
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    AddSlip(QStringLiteral("N1"), 2, 101, {L{401, 3, 3000, 0, 0, 0, 0}}, 4, 20240412);
    QStringList opened;
    TDMQBDMSEIKYU* e = nullptr;
    TFMQBCFSeikyu* f = OpenDetailOfTheOneInvoice(opened, &e);
    if (HasFailure())
        return;
    EXPECT_EQ(f->Caption(), QStringLiteral("請求明細書(事前確認用)"));
    EXPECT_EQ(f->sgrHead->Cells(0, 1), QStringLiteral("000101"));
    ASSERT_GE(f->FslID.size(), 2);
    // A receipt lowers the invoice; the style prints it without its minus
    // sign.
    const int rcv = f->FslKbn.indexOf(QStringLiteral("401")) + 1;
    ASSERT_GT(rcv, 0);
    EXPECT_EQ(f->sgrBody->Cells(6, rcv), QStringLiteral("3,000"));
    // Invoice-time tax closes the invoice with a "＊" row that opens nothing.
    ASSERT_EQ(f->FslKbn.last(), QStringLiteral("290"));
    const int last = f->FslID.size();
    EXPECT_EQ(f->sgrBody->Cells(1, last), QStringLiteral("＊"));
    // It keeps the date and number of its slip, the closing date's.
    EXPECT_EQ(f->sgrBody->Cells(0, last), QBSeikyuText::EraDot(kClose) + QStringLiteral("\n******"));
    for (int c : {3, 4, 5})
        EXPECT_TRUE(f->sgrBody->Cells(c, last).isEmpty()) << c;
    f->sgrBody->setFocus();
    f->sgrBody->SetRow(last);
    Press(f, VK_RETURN);
    EXPECT_TRUE(opened.isEmpty());
    f->sgrBody->SetRow(1);
    Press(f, VK_RETURN);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], f->FslID[0]);
    // The next-slip step from the last real slip reports the end.
    f->sgrBody->SetRow(rcv);
    QString id;
    int kind = 0;
    bool eof = false;
    f->NextSlip(id, kind, eof);
    if (f->FslKbn[rcv] == QLatin1String("290") || rcv == last - 1) {
        EXPECT_TRUE(eof);
    }
    // "前請求書" on the only invoice stays.
    f->btnTb1->Click();
    EXPECT_EQ(e->iBilIndex, 0);
}

// The report printer lets events through between pages: while this
// invoice prints, the grids are disabled with the keys, so Enter or a
// double click on a slip opens nothing, and they come back afterwards.
TEST_F(InvoiceScreens, DetailPrintDisablesTheGridsUntilItEnds)
{
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 0, 1000, 3}});
    QStringList opened;
    TFMQBCFSeikyu* f = OpenDetailOfTheOneInvoice(opened);
    if (HasFailure())
        return;
    ASSERT_FALSE(f->FslID.isEmpty());
    ASSERT_NE(f->FslKbn[0], QStringLiteral("290"));
    ASSERT_FALSE(f->btnTb7->text().isEmpty());
    f->sgrBody->setFocus();
    f->sgrBody->SetRow(1);
    int pages = 0;
    OnPrint = [&](TDMQBDMSEIKYU*) {
        ++pages;
        EXPECT_FALSE(f->sgrHead->isEnabled());
        EXPECT_FALSE(f->sgrBody->isEnabled());
        EXPECT_FALSE(f->btnTb7->isEnabled());
        DoubleClickCell(f->sgrBody, 2, 1);
        Press(f, VK_RETURN);
    };
    f->btnTb7->Click();
    Process();
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(f->sgrHead->isEnabled());
    EXPECT_TRUE(f->sgrBody->isEnabled());
    EXPECT_TRUE(f->btnTb7->isEnabled());
    // The focus is back on the body, where Enter opens the slip again.
    EXPECT_TRUE(f->sgrBody->hasFocus());
    Press(f, VK_RETURN);
    EXPECT_EQ(opened, QStringList{f->FslID[0]});
}

// With the tax kind printed, every taxable line of a slip entered with
// lines carries its kind over the price column, a discount without a
// price too; a shift of neither kind leaves the column empty.
TEST_F(InvoiceScreens, DetailShowsTheTaxKindOverEveryTaxableLine)
{
    AddCstm(101, 20, 0);
    Exec(QStringLiteral("UPDATE QB_BLSTYLE SET IS_PRT_UTI_SOTO = 1"));
    AddSlip(QStringLiteral("U1"), 1, 101,
            {L{201, 1, 10000, 1000, 1000, 1}, L{210, 1, -500, -50, 1000, 1}, L{210, 1, -300, 0, 1000, 2},
             L{210, 1, -200, 0, 1000, 0}, L{210, 1, -100, 0, 1000, 1, 3}});
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET KND_MEISAI_INP = 1 WHERE DENPYO_ID = 'U1'"));
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("JIZEN"));
    e->MakeBilList();
    ASSERT_EQ(e->BilCount(), 1);
    e->iBilIndex = 0;
    auto* f = Track(new TFMQBCFSeikyu(nullptr));
    f->SetMenuString(QStringLiteral("A4_2"));
    f->Execute(e);
    ASSERT_TRUE(Active(f));
    Process();
    ASSERT_GE(f->FslKbn.size(), 5);
    const struct {
        int Row;
        const char16_t* Price;
    } cases[] = {{1, u"外税\n"}, {2, u"外税\n"}, {3, u"内税\n"}, {4, u""}, {5, u""}};
    for (const auto& c : cases)
        EXPECT_EQ(f->sgrBody->Cells(5, c.Row), QString::fromUtf16(c.Price)) << c.Row;
}

TEST_F(InvoiceScreens, DetailWithoutSlipsShowsOnlyTheHeader)
{
    AddCstm(101, 20, 5000);
    TDMQBDMSEIKYU* e = Engine(QStringLiteral("JIZEN"));
    e->SetIncludeNoTradeZanZero(QStringLiteral("JIZEN"), true);
    e->MakeBilList();
    if (e->BilCount() == 0)
        GTEST_SKIP() << "a customer without trade is not listed in this run";
    auto* f = Track(new TFMQBCFSeikyu(nullptr));
    f->SetMenuString(QStringLiteral("A4_2"));
    int opened = 0;
    TFMQBCFSeikyu::SetOpenSlipFunc([&](TFMQBCFSeikyu*, const QString&, int, int, int) { ++opened; });
    f->Execute(e);
    ASSERT_TRUE(Active(f));
    Process();
    EXPECT_EQ(f->GuideMessage(), QStringLiteral("該当する請求明細はありません。"));
    f->sgrBody->setFocus();
    Press(f, VK_RETURN);
    EXPECT_EQ(opened, 0);
}

// ---- one journey ----------------------------------------------------------------------

TEST_F(InvoiceScreens, IssueRunFromConditionsToListToDetailToPrint)
{
    TLK_EXEINFO.Edition = 4;
    AddCstm(101, 20, 0);
    AddSlip(QStringLiteral("U1"), 1, 101, {L{201, 1, 10000, 1000, 1000, 1}});
    auto* c = Track(new TFMQBMCSEIKYUHAKKO(nullptr));
    QPointer<TFMQBMCSEIKYUHAKKO> alive(c);
    c->SetMenuString(QStringLiteral("A4_3"));
    c->Execute(QStringLiteral("KOUSIN"));
    TFMQBAPSeikyuhakko* d = Joken(c);
    ASSERT_NE(d, nullptr);
    d->ShowDate(kClose);
    d->rabShimePrt->click();
    // Enter walks the dialog, its buttons too; Space on "画面確認" accepts it.
    d->btnKakunin->setFocus();
    QTest::keyClick(d->btnKakunin, Qt::Key_Space);
    Process();
    TFMQBSLSeikyu* l = c->FMQBSLSeikyu;
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(Active(l));
    Process();
    EXPECT_EQ(l->Caption(), QStringLiteral("請求一覧表"));
    EXPECT_EQ(l->GuideMessage(), QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
    l->sgrBody->setFocus();
    Press(l, VK_RETURN);
    TFMQBCFSeikyu* det = c->FMQBCFSeikyu;
    ASSERT_NE(det, nullptr);
    ASSERT_TRUE(Active(det));
    Process();
    EXPECT_EQ(det->Caption(), QStringLiteral("請求明細書"));
    OnPrint = [](TDMQBDMSEIKYU* E) {
        // The print run issues the invoice.
        E->iPrtIdx = E->iBilIndex;
        E->ExecuteIssue();
    };
    ASSERT_FALSE(det->btnTb7->text().isEmpty());
    det->btnTb7->Click();
    Process();
    ASSERT_EQ(Prints.size(), 1);
    EXPECT_FALSE(Prints[0].All);
    EXPECT_EQ(Prints[0].Idx, 0);
    EXPECT_EQ(Prints[0].Tyohyo, 2);
    EXPECT_EQ(Billed(QStringLiteral("U1")), kClose);
    // The issued invoice closes the detail back to the rebuilt list.
    TFMQBSLSeikyu* back = c->FMQBSLSeikyu;
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(Active(back));
    Process();
    Press(back, VK_F10);
    Process();
    EXPECT_TRUE(alive.isNull() || alive->FEnded);
    EXPECT_EQ(LockRows(), 0);
}

} // namespace
