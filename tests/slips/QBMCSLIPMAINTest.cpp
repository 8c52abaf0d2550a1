// The slip-entry controller and its input-method dialogs: which dialog a
// menu entry gets, the number edit's keys (a disabled method, 0 for the full
// menu, a number out of range), the goods-history refusal also for a preset
// method, what the model is given, and the controller ending with its
// screen.
#include "slips/QBMCSLIPMAIN.h"

#include "MethodDialogChecks.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMENUSLIP1.h"
#include "slips/TDMQBPRMSLIP.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

// Drives the slip-entry controller and its method dialogs with real key presses, against a fixture
// database. A modal dialog blocks the call that opens it, so the dialog actions are queued with a
// zero-delay timer before Execute and run in the nested event loop. Start does this for the
// controller, while tests of a dialog alone queue their own timer. Refusals and missing screens
// collect in FMessages and FMissing and are compared once Execute has returned. A controller frees
// itself through queued events, so Flush must run before its QPointer can be expected null.
struct SlipMainKeys : WidgetFixture {
    using WidgetFixture::Key;
    using WidgetFixture::Process;
    using WidgetFixture::Type;
};

class QBMCSLIPMAINTest : public CoreDbFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Records a message as "code:text" and answers OK at once, so a refusal can be compared as
        // one string and no message box blocks the test.
        SetMessageDialogHook([this](const TQBMessageRequest& R) {
            FMessages << QStringLiteral("%1:%2").arg(R.ErrorCode).arg(R.Text);
            return dmrOk;
        });
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it has to go before the fixture does.
        SetMessageDialogHook({});
        // The registered opener refers to local variables of its test and must not outlive it.
        // This runs after every test, also after those that registered nothing.
        UnregisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP3A"));
        for (QWidget* w : QApplication::topLevelWidgets())
            w->hide();
        CoreDbFixture::TearDown();
    }
    void SetCtrl(const QString& Column, int Value)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text; pass literals
        // only. Without a WHERE the update reaches every row.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = %2").arg(Column).arg(Value));
        // The update goes past DM_CTRLINFO, which is reloaded here so that the new value is seen.
        DM_CTRLINFO->Refresh();
    }
    // Starts the controller; Dialog acts on the method dialog once it is
    // active (it must close it), when one appears.
    QPointer<TFMQBMCSLIPMAIN> Start(int MenuNo, int SubMenu, const std::function<void(TFMQBMENUIPSLIPBase*)>& Dialog)
    {
        auto* c = new TFMQBMCSLIPMAIN(nullptr);
        c->SubMenuNo = SubMenu;
        c->OnScreenMissing = [this](const QString& Class) { FMissing << Class; };
        // The guard is taken before Execute because a refused or cancelled start ends the
        // controller, and c must not be used once its queued deletion has run.
        QPointer<TFMQBMCSLIPMAIN> guard(c);
        FSeenDialog = false;
        // Has to be queued before Execute. If a dialog opens, its event loop fires the timer; if
        // none opens, the timer finds no modal window, at the latest during Flush, and FSeenDialog
        // stays false.
        QTimer::singleShot(0, [this, Dialog] {
            auto* d = dynamic_cast<TFMQBMENUIPSLIPBase*>(QApplication::activeModalWidget());
            if (!d)
                return;
            FSeenDialog = true;
            EXPECT_TRUE(WaitForWindowActive(d));
            Dialog(d);
            // An action that left the dialog open would keep Execute from returning and hang the
            // test.
            if (d->isVisible())
                d->Close();
        });
        c->Execute(MenuNo);
        return guard;
    }
    // Lets the queued closes and the released forms' deletions run.
    static void Flush()
    {
        // One round is not enough: handling an event can queue a further close or deletion.
        // Deferred deletions are sent explicitly because processEvents does not deliver those
        // posted at the current loop level.
        for (int i = 0; i < 5; ++i) {
            SlipMainKeys::Process();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static void TypeNumber(TFMQBMENUIPSLIPBase* D, const QString& Text)
    {
        D->edtMenu->SetFocus();
        D->edtMenu->Clear();
        SlipMainKeys::Type(Text, D->edtMenu);
        // Enter submits the number. With an empty Text only Enter is pressed, which tests the
        // empty field.
        SlipMainKeys::Key(Qt::Key_Return, Qt::NoModifier, D->edtMenu);
    }
    QStringList FMessages;
    QStringList FMissing;
    bool FSeenDialog = false;
};

TEST_F(QBMCSLIPMAINTest, SalesAsTotalsGetThreeMethodsWithTheThirdDisabled)
{
    // With 2 here menu 1 opens the three-method dialog; the goods-history test leaves the column
    // alone and gets TFMQBMENUIPSLIP1 from the same menu.
    SetCtrl(QStringLiteral("KND_UR_INP"), 2);
    QPointer<TFMQBMCSLIPMAIN> c = Start(1, 0, [](TFMQBMENUIPSLIPBase* d) {
        EXPECT_NE(dynamic_cast<TFMQBMENUIPSLIP2*>(d), nullptr);
        EXPECT_EQ(d->Methods(), 3);
        EXPECT_EQ(d->btn004, nullptr) << "no copy of an estimate";
        EXPECT_FALSE(d->btn003->isEnabled());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("入力方式の選択"));
        EXPECT_EQ(d->lblMessage->Caption(), QStringLiteral("番号で選択してください。"));
        TypeNumber(d, QStringLiteral("3"));
        EXPECT_TRUE(d->isVisible()) << "a disabled method is refused";
        EXPECT_TRUE(d->edtMenu->Text().isEmpty());
        TypeNumber(d, QStringLiteral("0"));
        EXPECT_NE(d->ModalResult(), mrNone) << "closing";
        // The number 0 gives 121, the same answer as btnF10Click in the Escape test.
        EXPECT_EQ(d->RetKey, 121);
    });
    EXPECT_TRUE(FSeenDialog);
    Flush();
    EXPECT_TRUE(c.isNull()) << "a cancelled choice ends the controller";
    // The cancelled choice ended before any screen was looked up.
    EXPECT_TRUE(FMissing.isEmpty());
}

TEST_F(QBMCSLIPMAINTest, TheDialogsAnswers)
{
    SetCtrl(QStringLiteral("KND_SI_INP"), 1);
    {
        TFMQBMENUIPSLIP1 d;
        // 7 is no method of either dialog, so an answer written by mistake would show.
        int method = 7;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            TypeNumber(&d, QStringLiteral("5"));
            EXPECT_TRUE(d.isVisible()) << "out of 1..4";
            TypeNumber(&d, QStringLiteral("0"));
            if (d.isVisible())
                d.Close();
        });
        EXPECT_EQ(d.Execute(QStringLiteral("U"), method), 121);
        EXPECT_EQ(method, 7) << "unchanged unless 13";
    }
    {
        TFMQBMENUIPSLIP2 d;
        int method = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            EXPECT_TRUE(d.btn003->isEnabled()) << "purchases entered with goods lines";
            TypeNumber(&d, QString());
            EXPECT_TRUE(d.isVisible()) << "empty";
            TypeNumber(&d, QStringLiteral("3"));
            if (d.isVisible())
                d.Close();
        });
        EXPECT_EQ(d.Execute(QStringLiteral("S"), method), 13);
        EXPECT_EQ(method, 3);
    }
    {
        TFMQBMENUIPSLIP2 d;
        int method = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            // A click on the method button answers like its number: 13, with method 2.
            d.btn002->Click();
            if (d.isVisible())
                d.Close();
        });
        EXPECT_EQ(d.Execute(QStringLiteral("S"), method), 13);
        EXPECT_EQ(method, 2);
    }
}

// Both method dialogs start their message line with a picture, before the
// text and inside the line.
TEST_F(QBMCSLIPMAINTest, TheMessageLineStartsWithAPicture)
{
    // Factories, because each pass needs a fresh dialog of a different class behind the common
    // base.
    const std::function<TFMQBMENUIPSLIPBase*()> dialogs[] = {[] { return new TFMQBMENUIPSLIP1; },
                                                             [] { return new TFMQBMENUIPSLIP2; }};
    for (const auto& make : dialogs) {
        std::unique_ptr<TFMQBMENUIPSLIPBase> d(make());
        SCOPED_TRACE(d->objectName().toStdString());
        int method = 0;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(d.get()));
            ExpectMessageLinePicture(d.get());
            d->Close();
        });
        d->Execute(QStringLiteral("U"), method);
    }
}

TEST_F(QBMCSLIPMAINTest, EscapeDoesNotLeaveTheChoice)
{
    // From the number field and from a method button alike: only F10 or a
    // method leaves the dialog.
    for (const bool onButton : {false, true}) {
        SCOPED_TRACE(onButton);
        TFMQBMENUIPSLIP2 d;
        int method = 7;
        bool stayed = false;
        QTimer::singleShot(0, [&] {
            EXPECT_TRUE(WaitForWindowActive(&d));
            QWidget* at = d.edtMenu;
            if (onButton) {
                d.btn001->SetFocus();
                at = d.btn001;
            }
            SlipMainKeys::Key(Qt::Key_Escape, Qt::NoModifier, at);
            SlipMainKeys::Process();
            // Read while the dialog is still open, since after Execute it is closed in either
            // case. ModalResult is checked too: a dialog already told to close can still be
            // visible.
            stayed = d.isVisible() && d.ModalResult() == mrNone;
            if (d.isVisible())
                d.btnF10Click(nullptr);
        });
        EXPECT_EQ(d.Execute(QStringLiteral("S"), method), 121);
        EXPECT_TRUE(stayed) << "Esc keeps the dialog open";
        EXPECT_EQ(method, 7);
    }
}

TEST_F(QBMCSLIPMAINTest, GoodsHistoryRefusalAlsoWhenPreset)
{
    SetCtrl(QStringLiteral("IS_DSP_GOODS_RIREKI"), 0);
    // The submenu number 3 presets method 3, so the choice is skipped but the check for the goods
    // history still runs.
    QPointer<TFMQBMCSLIPMAIN> c = Start(3, 3, [](TFMQBMENUIPSLIPBase*) { ADD_FAILURE() << "no dialog when preset"; });
    EXPECT_FALSE(FSeenDialog);
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("302:商品履歴タブを表示しない場合は利用できません。")});
    Flush();
    EXPECT_TRUE(c.isNull());
    EXPECT_TRUE(FMissing.isEmpty());

    // Chosen in the dialog: the same refusal.
    FMessages.clear();
    c = Start(1, 0, [](TFMQBMENUIPSLIPBase* d) {
        EXPECT_NE(dynamic_cast<TFMQBMENUIPSLIP1*>(d), nullptr);
        TypeNumber(d, QStringLiteral("3"));
    });
    EXPECT_TRUE(FSeenDialog);
    EXPECT_EQ(FMessages.size(), 1);
    Flush();
    EXPECT_TRUE(c.isNull());
}

TEST_F(QBMCSLIPMAINTest, TheModelIsPreparedAndAMissingScreenIsReported)
{
    // Four methods for sales with goods lines; 4 is the copy of an estimate.
    TSlip_Pattern pattern = SPattern_CODE;
    TSlip_Menu menu = SMenu_Else;
    // Choosing 4 passes the dialog, but no screen is registered for the class, so its name is
    // reported and the controller ends as after a cancel.
    QPointer<TFMQBMCSLIPMAIN> c = Start(2, 0, [](TFMQBMENUIPSLIPBase* d) {
        EXPECT_EQ(d->Methods(), 4);
        TypeNumber(d, QStringLiteral("4"));
    });
    EXPECT_EQ(FMissing, QStringList{QStringLiteral("TFMQBIPSLIP1")});
    Flush();
    EXPECT_TRUE(c.isNull());

    // A money slip: no dialog; the registered screen gets the model.
    QPointer<TFMWGPR_001> screen;
    int initYmd = 0;
    // The model belongs to the controller, so its values are copied out here, while the opener
    // runs, and compared later.
    RegisterSlipInputScreen(QStringLiteral("TFMQBIPSLIP3A"), [&](TFMQBMCSLIPMAIN* Ctrl) -> TFMWGPR_001* {
        pattern = Ctrl->DMQBPRMSLIP->Pattern;
        menu = Ctrl->DMQBPRMSLIP->Menu;
        initYmd = Ctrl->DMQBPRMSLIP->Init_YMD;
        EXPECT_EQ(Ctrl->DMQBPRMSLIP->Mode, SMode_New);
        // Owned by the controller, so the form cannot outlive it.
        auto* f = new TFMWGPR_001(Ctrl);
        f->resize(200, 100);
        f->Show();
        screen = f;
        return f;
    });
    c = Start(13, 0, [](TFMQBMENUIPSLIPBase*) { ADD_FAILURE() << "no dialog for money slips"; });
    EXPECT_FALSE(FSeenDialog);
    ASSERT_FALSE(c.isNull()) << "lives while its screen is open";
    EXPECT_EQ(menu, SMenu_1124Recv);
    EXPECT_EQ(initYmd, TLK_EXEINFO.WorkYmd);
    EXPECT_EQ(pattern, SPattern_CODE) << "left as the model has it";
    ASSERT_FALSE(screen.isNull());
    EXPECT_TRUE(WaitForWindowActive(screen));
    screen->Close();
    // Closing the screen sets off a chain of queued steps, from the form's release to the
    // controller's end, so several flushes are run: 5 times 5 rounds.
    for (int i = 0; i < 5; ++i)
        Flush();
    EXPECT_TRUE(c.isNull()) << "closing the screen ends the controller";
    EXPECT_TRUE(screen.isNull()) << "and the screen with it";
}
