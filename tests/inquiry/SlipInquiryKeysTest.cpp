// The transaction inquiry driven with keys on the shown screen: started
// from its controller, the cursor moved in the list, a slip opened in a
// stand-in slip form through the real slip display controller, and the
// way back to the list.
#include "SlipInquiryFixture.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "inquiry/QBAPSLIP.h"
#include "inquiry/QBCFSLIP.h"
#include "inquiry/QBMCSLIP.h"
#include "inquiry/QBCFTeiSaku.h"
#include "inquiry/QBMCTeiSaku.h"
#include "shell/QBMessage.h"
#include "shell/TFMWGPR_011.h"
#include "slips/QBMCSLIPDISP.h"
#include "slips/TDMQBPRMSLIP.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTest>

namespace {

// A slip form as the display controller opens it: it shows, closes on
// F10, frees itself and tells the controller on its way out.
class KeysSlipForm : public TFMWGPR_011 {
public:
    explicit KeysSlipForm(TComponent* AOwner) : TFMWGPR_011(AOwner)
    {
        SetName(QStringLiteral("KeysSlipForm"));
        setProperty("QBClassName", QStringLiteral("TFMQBIPSLIP1"));
        SetClientSize(640, 400);
        btnF10->OnClick = [this](TObject*) { Close(); };
        edtSlipNo = new TEdit(this, this);
        edtSlipNo->SetBounds(20, 120, 120, 24);
        DoCreate();
    }
    ~KeysSlipForm() override { DoDestroy(); }
    void FormShow(TObject* Sender) override
    {
        TFMWGPR_011::FormShow(Sender);
        SetFunctionButton(10, 728);
        edtSlipNo->SetFocus();
    }
    void FormClose(TObject* Sender, TCloseAction& Action) override
    {
        TFMWGPR_011::FormClose(Sender, Action);
        // The form frees itself once its controller heard of the close.
        if (!IsShowModal())
            Action = TCloseAction::caFree;
    }
    void FormDestroy(TObject* Sender) override
    {
        if (Call.OnCloseSlip)
            Call.OnCloseSlip(this);
        TFMWGPR_011::FormDestroy(Sender);
    }
    TSlipDisplayCall Call;
    bool Stored = false;
    TEdit* edtSlipNo = nullptr;
};

class SlipInquiryKeys : public SlipInquiryFixture {
protected:
    void SetUp() override
    {
        SlipInquiryFixture::SetUp();
        if (HasFatalFailure())
            return;
        for (auto [id, ymd] : {std::pair{"A1", 20240410}, std::pair{"A2", 20240411}, std::pair{"A3", 20240412}}) {
            Head(true, QString::fromLatin1(id), 2, ymd, {{QStringLiteral("KW_TRD_GAK"), 100}});
            Line(true, QString::fromLatin1(id), 1, kSeqKake, 101, 100);
        }
        TSlipDisplayScreenClass cls;
        cls.Open = [this](TFMQBMCSLIPDISP* Controller, TSlipDisplayCall& Call) -> TFMWGPR_001* {
            auto* f = new KeysSlipForm(Controller);
            f->Call = Call;
            Opened << (Call.Model ? Call.Model->Denpyo_ID : QString());
            Modify = Call.Modify;
            Form = f;
            f->Show();
            return f;
        };
        cls.Return = [](TFMWGPR_001* Screen, bool& IsRN) -> Word {
            auto* f = dynamic_cast<KeysSlipForm*>(Screen);
            IsRN = f && f->Stored;
            return 0;
        };
        RegisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"), cls);
        // The first condition dialog is confirmed as it stands.
        TFMQBAPSLIP::SetExecuteFunc([this](int, int, TLK_APIPDT&, const TLK_APIPDT&) {
            ++Dialogs;
            return Word(13);
        });
    }
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        Flush();
        TFMQBAPSLIP::SetExecuteFunc(nullptr);
        UnregisterSlipDisplayScreen(QStringLiteral("TFMQBIPSLIP1"));
        SlipInquiryFixture::TearDown();
    }
    static void Flush() { FlushScreenEvents(); }
    // The sales transaction inquiry from its menu entry's controller, shown
    // and active (the controller in C).
    static QPointer<TFMQBCFSLIP> OpenSalesInquiry(QPointer<TFMQBMCSLIP>& C)
    {
        C = TFMWGPR_001::Create<TFMQBMCSLIP>(nullptr);
        C->SetMenuString(QStringLiteral("A2_3"));
        C->Execute(QStringLiteral("URIAGE"));
        QPointer<TFMQBCFSLIP> s = C->FMQBCFSLIP;
        if (s) {
            s->activateWindow();
            QApplication::setActiveWindow(s);
            EXPECT_TRUE(WaitForWindowActive(s));
            Flush();
        }
        return s;
    }
    static void Key(int K)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        ASSERT_NE(target, nullptr) << "nothing has the focus";
        QTest::keyClick(target, static_cast<Qt::Key>(K));
        Flush();
    }

    QStringList Opened;
    int Modify = -1;
    int Dialogs = 0;
    QPointer<KeysSlipForm> Form;
};

TEST_F(SlipInquiryKeys, MoveOpenAStoredSlipReturnToItAndLeave)
{
    QPointer<TFMQBMCSLIP> c;
    QPointer<TFMQBCFSLIP> s = OpenSalesInquiry(c);
    ASSERT_TRUE(s && s->isActiveWindow());
    EXPECT_EQ(Dialogs, 1) << "the first activation asks for the condition";
    ASSERT_EQ(s->Rows.size(), 3);
    EXPECT_EQ(QApplication::focusWidget(), s->dbgSlip);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A3")) << "the cursor starts on the newest slip";

    // Moving in the list.
    Key(Qt::Key_Up);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A2"));
    Key(Qt::Key_F2);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A1")) << "page up stops at the first slip";
    Key(Qt::Key_Down);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A2"));

    // Enter opens the slip in its form.
    Key(Qt::Key_Return);
    ASSERT_EQ(Opened, QStringList{QStringLiteral("A2")});
    ASSERT_TRUE(Form);
    EXPECT_EQ(Modify, 0) << "the inquiry opens slips for correction";
    // The form's next key moves the list's cursor with it.
    QString id = QStringLiteral("A2");
    int kind = 2;
    bool eof = false;
    Form->Call.OnNextSlip(id, kind, eof);
    EXPECT_FALSE(eof);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A3"));

    // The slip was corrected and another slip now lists before it: back in
    // the list the cursor stands on the same slip.
    Head(true, QStringLiteral("A0"), 2, 20240409, {{QStringLiteral("KW_TRD_GAK"), 100}});
    Line(true, QStringLiteral("A0"), 1, kSeqKake, 101, 100);
    Form->Stored = true;
    Form->activateWindow();
    QApplication::setActiveWindow(Form);
    ASSERT_TRUE(WaitForWindowActive(Form));
    Form->edtSlipNo->SetFocus();
    Key(Qt::Key_F10);
    EXPECT_FALSE(Form) << "F10 closed the slip form";
    EXPECT_EQ(s->Rows.size(), 4);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A3"));
    s->activateWindow();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    EXPECT_EQ(QApplication::focusWidget(), s->dbgSlip);
    bool rn = false;
    s->Return(rn);
    EXPECT_TRUE(rn);

    // F10 leaves the inquiry; the controller frees itself and the screen.
    Key(Qt::Key_F10);
    Flush();
    EXPECT_EQ(c ? c->wEndKey : Word(121), 121);
    EXPECT_FALSE(c);
    EXPECT_FALSE(s);
}

// A store that takes the slip of the cursor out of the list (here another
// workstation deleted it meanwhile) leaves the cursor on the first row of
// the list read again, even though the form shows a slip still listed.
TEST_F(SlipInquiryKeys, ASlipGoneAfterAStoreLeavesTheCursorOnTheFirstRow)
{
    QPointer<TFMQBMCSLIP> c;
    QPointer<TFMQBCFSLIP> s = OpenSalesInquiry(c);
    ASSERT_TRUE(s && s->isActiveWindow());
    ASSERT_EQ(s->CurrentId(), QStringLiteral("A3"));
    Key(Qt::Key_Up);
    ASSERT_EQ(s->CurrentId(), QStringLiteral("A2"));
    Key(Qt::Key_Return);
    ASSERT_TRUE(Form);
    ASSERT_TRUE(Form->Call.Model);

    Exec(QStringLiteral("DELETE FROM QB_URMEISAI WHERE DENPYO_ID = 'A2'"));
    Exec(QStringLiteral("DELETE FROM QB_URDENPYO WHERE DENPYO_ID = 'A2'"));
    Form->Call.Model->Denpyo_ID = QStringLiteral("A3");
    Form->Stored = true;
    Form->activateWindow();
    QApplication::setActiveWindow(Form);
    ASSERT_TRUE(WaitForWindowActive(Form));
    Form->edtSlipNo->SetFocus();
    Key(Qt::Key_F10);
    EXPECT_FALSE(Form);
    ASSERT_EQ(s->Rows.size(), 2);
    EXPECT_EQ(s->dbgSlip->Row(), 1);
    EXPECT_EQ(s->CurrentId(), QStringLiteral("A1"));

    s->activateWindow();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    Key(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(s);
}

// New dates typed after the list was read by the program (the first
// condition at the opening, the condition search of tool 2 pressed from
// the list) are read when Enter brings the focus back into the list.
TEST_F(SlipInquiryKeys, DatesTypedAfterTheProgramReadTheListAreReadOnEnter)
{
    QPointer<TFMQBMCSLIP> c;
    QPointer<TFMQBCFSLIP> s = OpenSalesInquiry(c);
    ASSERT_TRUE(s && s->isActiveWindow());
    ASSERT_EQ(s->Rows.size(), 3);
    ASSERT_EQ(QApplication::focusWidget(), s->dbgSlip);

    // The start day typed over, then Enter through the end date into the list.
    auto typeStartDay = [&](const QString& Day) {
        QWidget* day = s->ipdStDen->DayEdit();
        QTest::mouseClick(day, Qt::LeftButton);
        Flush();
        ASSERT_EQ(QApplication::focusWidget(), day);
        QTest::keyClick(day, Qt::Key_End);
        QTest::keyClick(day, Qt::Key_Backspace);
        QTest::keyClick(day, Qt::Key_Backspace);
        QTest::keyClicks(day, Day);
        Flush();
        for (int i = 0; i < 8 && QApplication::focusWidget() != s->dbgSlip; ++i)
            Key(Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), s->dbgSlip);
    };
    const struct {
        const char* What;
        bool Tool2;
        const char* Day;
        int Start;
        QStringList Ids;
    } cases[] = {
        {"after the opening", false, "11", 20240411, {QStringLiteral("A2"), QStringLiteral("A3")}},
        {"after tool 2", true, "12", 20240412, {QStringLiteral("A3")}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        if (k.Tool2) {
            const int before = Dialogs;
            QTest::mouseClick(s->btnTb2, Qt::LeftButton);
            Flush();
            ASSERT_EQ(Dialogs, before + 1);
            ASSERT_EQ(QApplication::focusWidget(), s->dbgSlip);
        }
        typeStartDay(QString::fromLatin1(k.Day));
        EXPECT_EQ(s->LK_APIPDT.St_Trd_YMD, k.Start);
        QStringList ids;
        for (const auto& r : s->Rows)
            ids << r.DENPYO_ID;
        EXPECT_EQ(ids, k.Ids);
        EXPECT_TRUE(Opened.isEmpty()) << "the Enter into the list opened no slip";
    }

    Key(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(c);
    EXPECT_FALSE(s);
}

// The refresh item with a refused date on screen: the date's error is shown
// once, the focus stays on the date it names and the list is not read.
TEST_F(SlipInquiryKeys, RefreshWithARefusedDateReadsNothing)
{
    QPointer<TFMQBMCSLIP> c;
    QPointer<TFMQBCFSLIP> s = OpenSalesInquiry(c);
    ASSERT_TRUE(s && s->isActiveWindow());
    ASSERT_EQ(s->Rows.size(), 3);
    QList<int> errors;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });
    auto dayBefore = [](int Ymd) {
        const QDate d = QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).addDays(-1);
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    const struct {
        const char* What;
        int St, Ed;
        bool FocusEnd;
        int Error;
    } cases[] = {
        {"a start before the bounds, no end", dayBefore(s->iMin_Trd_Ymd), -1, false, 147},
        {"an end before the start", 20240412, 20240411, true, 148},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        s->ipdStDen->Clear();
        s->ipdEdDen->Clear();
        s->ipdStDen->Date()->SetSeirekiINT(k.St);
        if (k.Ed != -1)
            s->ipdEdDen->Date()->SetSeirekiINT(k.Ed);
        (k.FocusEnd ? s->ipdEdDen : s->ipdStDen)->SetFocus();
        Flush();
        const TLK_APIPDT before = s->LK_APIPDT;
        errors.clear();
        s->mnuitmRefreshClick(s);
        Flush();
        EXPECT_EQ(errors, QList<int>{k.Error});
        QWidget* f = QApplication::focusWidget();
        EXPECT_TRUE(f == s->ipdStDen || s->ipdStDen->isAncestorOf(f));
        EXPECT_EQ(s->LK_APIPDT.St_Trd_YMD, before.St_Trd_YMD);
        EXPECT_EQ(s->LK_APIPDT.Ed_Trd_YMD, before.Ed_Trd_YMD);
        EXPECT_EQ(s->Rows.size(), 3);
    }
    // Mended, the refresh reads the list with the dates shown.
    s->ipdStDen->Clear();
    s->ipdEdDen->Clear();
    s->ipdStDen->Date()->SetSeirekiINT(20240411);
    s->ipdEdDen->Date()->SetSeirekiINT(20240411);
    errors.clear();
    s->mnuitmRefreshClick(s);
    Flush();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), s->dbgSlip);
    EXPECT_EQ(s->LK_APIPDT.St_Trd_YMD, 20240411);
    EXPECT_EQ(s->Rows.size(), 1);
    SetMessageDialogHook(nullptr);
    Key(Qt::Key_F10);
}

// The F1 button clicked with the mouse from the end date goes back to the
// start date as the F1 key does: the end date it leaves is not checked.
TEST_F(SlipInquiryKeys, TheF1ButtonFromTheEndDateGoesBackWithoutCheckingIt)
{
    QPointer<TFMQBMCSLIP> c;
    QPointer<TFMQBCFSLIP> s = OpenSalesInquiry(c);
    ASSERT_TRUE(s && s->isActiveWindow());
    QList<int> errors;
    SetMessageDialogHook([&](const TQBMessageRequest& r) {
        errors << r.ErrorCode;
        return TssMDialogModalResult(1);
    });
    auto dayAfter = [](int Ymd) {
        const QDate d = QDate(Ymd / 10000, Ymd / 100 % 100, Ymd % 100).addDays(1);
        return d.year() * 10000 + d.month() * 100 + d.day();
    };
    const struct {
        const char* What;
        int St, Ed;
    } cases[] = {
        {"an end before the start", 20240412, 20240411},
        {"an end after the bounds", 20240411, dayAfter(s->iMax_Trd_Ymd)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.What);
        s->ipdStDen->Clear();
        s->ipdEdDen->Clear();
        s->ipdStDen->Date()->SetSeirekiINT(k.St);
        s->ipdEdDen->Date()->SetSeirekiINT(k.Ed);
        QTest::mouseClick(s->ipdEdDen->DayEdit(), Qt::LeftButton);
        Flush();
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f == s->ipdEdDen || s->ipdEdDen->isAncestorOf(f));
        ASSERT_TRUE(s->btnF1->isEnabled());
        errors.clear();
        QTest::mouseClick(s->btnF1, Qt::LeftButton);
        Flush();
        EXPECT_TRUE(errors.isEmpty()) << errors.value(0);
        f = QApplication::focusWidget();
        EXPECT_TRUE(f == s->ipdStDen || s->ipdStDen->isAncestorOf(f));
        EXPECT_EQ(s->ipdEdDen->Date()->SeirekiINT(), k.Ed) << "the end date is kept as typed";
    }
    SetMessageDialogHook(nullptr);
    Key(Qt::Key_F10);
    EXPECT_FALSE(c);
}

// The correction and deletion history from menu E1_3, driven the same way:
// the separator opens nothing, a version opens for display only, F6 and F7
// work on the shown screen and F10 leaves.
TEST_F(SlipInquiryKeys, HistoryOpensVersionsForDisplayAndLeavesWithF10)
{
    auto version = [this](const char* Id, const char* Group, int Role, int Ymd, bool First, bool Last) {
        Head(true, QString::fromLatin1(Id), 2, Ymd,
             {{QStringLiteral("GROUP_DENPYO_ID"), QString::fromLatin1(Group)}, {QStringLiteral("KND_UPD_DEL"), Role},
              {QStringLiteral("IS_FIRST_DENPYO"), First ? 1 : 0}, {QStringLiteral("IS_LAST_DENPYO"), Last ? 1 : 0},
              {QStringLiteral("IS_MUKO"), Last ? 0 : 1}, {QStringLiteral("TRD_GAK"), 100},
              {QStringLiteral("DENPYO_OTLN"), QStringLiteral("摘要")}});
        Line(true, QString::fromLatin1(Id), 1, kSeqKake, 101, 100);
    };
    version("X1", "X1", 2, 20240405, true, false);
    version("X2", "X1", 6, 20240406, false, true);
    version("Y1", "Y1", 2, 20240410, true, false);
    version("Y2", "Y1", 6, 20240411, false, true);

    QPointer<TFMQBMCTEISAKU> c = TFMWGPR_001::Create<TFMQBMCTEISAKU>(nullptr);
    c->SetMenuString(QStringLiteral("E1_3"));
    c->Execute(QStringLiteral("URIAGE"));
    QPointer<TFMQBCFTEISAKU> s = c->FMQBCFTEISAKU;
    ASSERT_TRUE(s);
    s->activateWindow();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    Flush();
    EXPECT_EQ(QApplication::focusWidget(), s->grdTei);
    EXPECT_EQ(s->grdTei->RowCount(), 6) << "two chains of two and a separator";

    // Down to the separator: Enter opens nothing there.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(s->grdTei->Row(), 3);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Opened.isEmpty());
    Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_EQ(Opened, QStringList{QStringLiteral("Y1")});
    EXPECT_EQ(Modify, 1) << "display only";
    ASSERT_TRUE(Form);
    QString id = QStringLiteral("Y1");
    int kind = 2;
    bool eof = false;
    Form->Call.OnPrevSlip(id, kind, eof);
    EXPECT_EQ(id, QStringLiteral("X2")) << "over the separator";
    EXPECT_EQ(s->grdTei->Row(), 2);
    Form->activateWindow();
    QApplication::setActiveWindow(Form);
    ASSERT_TRUE(WaitForWindowActive(Form));
    Form->edtSlipNo->SetFocus();
    Key(Qt::Key_F10);
    EXPECT_FALSE(Form);
    EXPECT_EQ(s->grdTei->Row(), 2) << "nothing is read again after a display";
    s->activateWindow();
    QApplication::setActiveWindow(s);
    ASSERT_TRUE(WaitForWindowActive(s));

    // In the period list the page keys are gone; F12 reads the next month
    // and brings them back with the grid.
    s->cmbProcYM->SetFocus();
    Flush();
    EXPECT_FALSE(s->btnF2->Enabled());
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("年月を選択してください。"));
    Key(Qt::Key_F12);
    EXPECT_EQ(s->LK_APIPDT.St_Trd_YMD, 20240501);
    EXPECT_EQ(s->grdTei->RowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), s->grdTei);
    EXPECT_TRUE(s->btnF2->Enabled());
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("該当する訂正履歴はありません。"));
    Key(Qt::Key_F11);
    EXPECT_EQ(s->grdTei->RowCount(), 6);

    // F7 shows the outline, F6 the deletion tab.
    Key(Qt::Key_F7);
    EXPECT_EQ(s->grdTei->Cells(5, 1), QStringLiteral("摘要"));
    Key(Qt::Key_F6);
    EXPECT_FALSE(s->IsTeiTab());
    EXPECT_EQ(QApplication::focusWidget(), s->grdSaku);
    EXPECT_EQ(s->GuideMessage(), QStringLiteral("該当する削除履歴はありません。"));

    // Left without a choice, the period list gives the page keys, the guide
    // and the focus back to the grid of the tab on show.
    for (const int k : {int(Qt::Key_Tab), int(Qt::Key_Backtab)}) {
        SCOPED_TRACE(k);
        s->cmbProcYM->SetFocus();
        Flush();
        ASSERT_FALSE(s->btnF2->Enabled());
        Key(k);
        EXPECT_EQ(QApplication::focusWidget(), s->grdSaku);
        EXPECT_TRUE(s->btnF2->Enabled());
        EXPECT_EQ(s->GuideMessage(), QStringLiteral("該当する削除履歴はありません。"));
    }

    Key(Qt::Key_F10);
    Flush();
    EXPECT_FALSE(c);
    EXPECT_FALSE(s);
}

} // namespace
