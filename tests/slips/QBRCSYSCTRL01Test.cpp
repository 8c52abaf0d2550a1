// The per-user settings: the stored choices shown and stored with the log,
// the focus colour applied only after the store, the e-mail setting written
// first and kept by a failed store, a failed store keeping the window open, the view of
// a user without the update right, and the e-mail choice in the cloud.
#include "slips/QBRCSYSCTRL01.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "controls/ssCheckBox.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBSystemIni.h"
#include "slips/SlipDialogFixture.h"
#include "support/EnterOnButtons.h"

#include <QGroupBox>
#include <memory>

// Drives the settings window through its own controls and checks what reaches the user's row, the
// ini, the shared edit colour and the log table. SetUp seeds the first three with known values, so
// a test can tell an untouched value from a stored one. A test creates the window, gives it its
// menu string and hands Run two lambdas: one executes the window, the other works its controls
// while it is up. Row, MailKind and Logs then read back what the store left. The edit colour sits
// in a singleton that outlives the test, so TearDown has to put it back.
class QBRCSYSCTRL01Test : public SlipDialogDb {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base ends only the base's own function, so the failure has to
        // be asked for before the database is used.
        SlipDialogDb::SetUp();
        if (HasFatalFailure())
            return;
        // The UPDATE below finds its row by USER_ID and would silently change nothing if the user
        // had none.
        if (Int(QStringLiteral("SELECT COUNT(*) FROM QB_PSWDMSTR WHERE USER_ID = :U"), {TLK_EXEINFO.UserID}) == 0)
            Exec(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID) VALUES (901, :U)"), {TLK_EXEINFO.UserID});
        // 65280 is 0x00FF00, pure green. The first two columns get different values, so a window
        // that crossed them would show the wrong choices.
        Exec(QStringLiteral("UPDATE QB_PSWDMSTR SET KND_ITIRAN_ENTER = 1, KND_ITIRAN_SELECT = 2,"
                            " IS_USE_FOCUS_BACKCOLOR = 1, FOCUS_BACKCOLOR = 65280 WHERE USER_ID = :U"),
             {TLK_EXEINFO.UserID});
        // "1" is the direct start of the mail program; the tests below store "2" for saving as eml
        // and "3" for saving as txt.
        WriteSystemIni(QStringLiteral("TFMQBIPESTM"), QStringLiteral("EMailKind"), QStringLiteral("1"));
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
        SetRights({QStringLiteral("H5_3")}, {});
        // Read before the next line overwrites it. 0x123456 is neither the stored green nor
        // clWindow, so finding it later proves that nobody applied a colour.
        FOldColor = TssUIConfig::GetInstance()->ActiveEditBackColor();
        TssUIConfig::GetInstance()->SetActiveEditBackColor(static_cast<TColor>(0x123456));
        Dm = std::make_unique<TDMInternalControl>(nullptr);
    }
    void TearDown() override
    {
        // Runs after a failed SetUp too; FOldColor then still holds its initial clWindow.
        TssUIConfig::GetInstance()->SetActiveEditBackColor(FOldColor);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
        TSingleton::FreeCICManager();
        TSingleton::FreeCICManagerCOM();
        // Destroyed while the base fixture is still set up, rather than later with the test
        // object.
        Dm.reset();
        SlipDialogDb::TearDown();
    }
    // The current user's four settings in the order of the SELECT, as integers, so that a test can
    // compare the whole row with one list.
    QVariantList Row()
    {
        TFDQuery q;
        q.Connection = Conn();
        q.SQL->SetText(QStringLiteral("SELECT KND_ITIRAN_ENTER, KND_ITIRAN_SELECT, IS_USE_FOCUS_BACKCOLOR, FOCUS_BACKCOLOR"
                                      " FROM QB_PSWDMSTR WHERE USER_ID = :U"));
        q.ParamByName(QStringLiteral("U"))->SetValue(TLK_EXEINFO.UserID);
        q.Open();
        QVariantList v;
        for (int i = 0; i < 4; ++i)
            v << q.Fields(i)->AsInteger();
        return v;
    }
    static QString MailKind() { return ReadSystemIni(QStringLiteral("TFMQBIPESTM"), QStringLiteral("EMailKind")); }
    // Counts the whole table, so tests compare it with a count taken before the window opens.
    int Logs() { return Int(QStringLiteral("SELECT COUNT(*) FROM QB_LOGINFO")); }
    std::unique_ptr<TDMInternalControl> Dm;
    TColor FOldColor = clWindow;
};

TEST_F(QBRCSYSCTRL01Test, ShowsTheStoredChoicesAndStoresTheNewOnes)
{
    const int logs = Logs();
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    const Word r = Run(d, [&] { return d.execute(); }, [&] {
        EXPECT_EQ(d.Caption(), QStringLiteral("ユーザ別制御情報"));
        EXPECT_EQ(d.PnlUserNM->Caption(), QStringLiteral(" ") + TLK_EXEINFO.UserID);
        EXPECT_TRUE(d.rabSelect->Checked());
        EXPECT_EQ(SlipDialogKeys::Focus(), d.rabSelect);
        EXPECT_TRUE(d.rabCancelSelection->Checked());
        EXPECT_TRUE(d.chxIsUseFocusBackColor->Checked());
        EXPECT_TRUE(d.btnFocusBackColor->isEnabled());
        EXPECT_EQ(d.pnlFocusBackColor->Color(), static_cast<TColor>(65280));
        EXPECT_TRUE(d.rabExeMail->Checked());
        EXPECT_FALSE(d.grpSaveKind->isEnabled()) << "direct start: no file format";
        EXPECT_EQ(d.btnOK->Caption(), QStringLiteral("ＯＫ"));
        // The user changes every choice.
        d.rabSearch->click();
        d.rabReselect->click();
        // Has to come before the file format: grpSaveKind is disabled until then, and a click on a
        // disabled button does nothing.
        d.rabSaveMail->click();
        EXPECT_TRUE(d.grpSaveKind->isEnabled());
        d.rabSaveTxt->click();
        d.chxIsUseFocusBackColor->click();
        EXPECT_FALSE(d.btnFocusBackColor->isEnabled());
        d.btnOK->Click();
    });
    // 13 is the answer of a completed store; leaving by btnCancel answers 0.
    EXPECT_EQ(r, 13);
    // The two list choices went from 1, 2 to 2, 1. Unticking the box clears only the flag: the
    // colour 65280 stays stored.
    EXPECT_EQ(Row(), (QVariantList{2, 1, 0, 65280}));
    EXPECT_EQ(MailKind(), QStringLiteral("3"));
    EXPECT_EQ(TssUIConfig::GetInstance()->ActiveEditBackColor(), clWindow) << "unticked: back to the default";
    EXPECT_EQ(Logs(), logs + 1);
    EXPECT_TRUE(Messages.isEmpty()) << Messages.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QBRCSYSCTRL01Test, AChosenColourTakesEffectAfterTheStore)
{
    // Takes the place of the colour dialog: C brings in the current colour and carries out the
    // chosen one, and true means accepted.
    QBSlipDialogHooks().ChooseColor = [](TComponent*, TColor& C) {
        EXPECT_EQ(C, static_cast<TColor>(65280)) << "starts on the panel's colour";
        C = static_cast<TColor>(0x00C0FFFF);
        return true;
    };
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    Run(d, [&] { return d.execute(); }, [&] {
        d.btnFocusBackColor->Click();
        EXPECT_EQ(d.pnlFocusBackColor->Color(), static_cast<TColor>(0x00C0FFFF));
        EXPECT_EQ(TssUIConfig::GetInstance()->ActiveEditBackColor(), static_cast<TColor>(0x123456)) << "not yet";
        d.btnOK->Click();
    });
    // Column 3 is FOCUS_BACKCOLOR, stored as the plain number of the TColor, here 12648447.
    EXPECT_EQ(Row().at(3).toInt(), 0x00C0FFFF);
    EXPECT_EQ(TssUIConfig::GetInstance()->ActiveEditBackColor(), static_cast<TColor>(0x00C0FFFF));
}

TEST_F(QBRCSYSCTRL01Test, AFailedStoreKeepsTheWindowAndTheMailSettingWrittenFirst)
{
    // The trigger names this exception, so it must exist first. SetUp's own UPDATE has already
    // run, so only the window's store is refused.
    Conn()->ExecSQL(QStringLiteral("CREATE EXCEPTION E_PSWD_TEST 'user row refused'"));
    Conn()->ExecSQL(QStringLiteral("CREATE TRIGGER T_PSWD_TEST FOR QB_PSWDMSTR BEFORE UPDATE AS "
                                   "BEGIN EXCEPTION E_PSWD_TEST; END"));
    const int logs = Logs();
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    const Word r = Run(d, [&] { return d.execute(); }, [&] {
        d.rabSaveMail->click();
        d.chxIsUseFocusBackColor->click();
        d.btnOK->Click();
        EXPECT_TRUE(d.isVisible()) << "the user sees the failure and keeps the choices";
        EXPECT_TRUE(d.rabSaveMail->Checked());
        // The failed store left the window open, so the steps end it themselves; hence the 0
        // below.
        d.btnCancel->Click();
    });
    EXPECT_EQ(r, 0);
    ASSERT_EQ(Messages.size(), 1);
    EXPECT_TRUE(Messages.at(0).contains(QStringLiteral("user row refused"))) << Messages.at(0).toStdString();
    EXPECT_EQ(MailKind(), QStringLiteral("2")) << "the e-mail setting is written first and stays";
    // The box was unticked, so a completed store would have set clWindow here.
    EXPECT_EQ(TssUIConfig::GetInstance()->ActiveEditBackColor(), static_cast<TColor>(0x123456));
    EXPECT_EQ(Row(), (QVariantList{1, 2, 1, 65280}));
    EXPECT_EQ(Logs(), logs);
}

TEST_F(QBRCSYSCTRL01Test, WithoutTheUpdateRightTheSettingsAreOnlyShown)
{
    // Replaces the rights SetUp granted, before the window is executed.
    SetRights({}, {});
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    const Word r = Run(d, [&] { return d.execute(); }, [&] {
        EXPECT_FALSE(d.btnOK->isVisible());
        EXPECT_EQ(d.btnCancel->Caption(), QStringLiteral("確認終了"));
        EXPECT_FALSE(d.grpList->isEnabled());
        EXPECT_FALSE(d.grpMail->isEnabled());
        EXPECT_TRUE(d.rabSelect->Checked()) << "the stored settings are shown";
        EXPECT_EQ(SlipDialogKeys::Focus(), d.btnCancel);
        // With btnOK hidden, Store is called directly to show that it refuses by itself, not just
        // because the button is missing.
        EXPECT_FALSE(d.Store());
        SlipDialogKeys::Key(Qt::Key_Return, Qt::NoModifier, d.btnCancel);
    });
    EXPECT_EQ(r, 0);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(Row(), (QVariantList{1, 2, 1, 65280}));
}

TEST_F(QBRCSYSCTRL01Test, InTheCloudDirectStartIsShownAsSavingEml)
{
    // Written before the window is created; TearDown empties it again so that other tests see the
    // direct start.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    Run(d, [&] { return d.execute(); }, [&] {
        EXPECT_FALSE(d.pnlExeMail->isVisible());
        // The ini still holds the "1" from SetUp; the window shows it as saving because the direct
        // start is not offered.
        EXPECT_TRUE(d.rabSaveMail->Checked());
        EXPECT_TRUE(d.rabSaveEml->Checked());
        EXPECT_EQ(d.pnlSaveMail->y(), d.pnlExeMail->y()) << "moved up into the direct start's place";
        d.btnOK->Click();
    });
    // OK without touching a choice turns the stored "1" into "2".
    EXPECT_EQ(MailKind(), QStringLiteral("2"));
}

// The explanation bars say what each mail choice does: the draft carries
// the estimate as its body text and no file is attached to it.
TEST_F(QBRCSYSCTRL01Test, TheMailExplanationsDescribeTheDraftTheButtonMakes)
{
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    Run(d, [&] { return d.execute(); }, [&] {
        EXPECT_EQ(d.lblExeMail->Caption(),
                  QStringLiteral("見積書の内容を本文にした電子メールを、お使いの電子メールソフトで作成します。"));
        EXPECT_EQ(d.lblSaveMail->Caption(),
                  QStringLiteral("見積書の内容を本文にした電子メールを、指定した場所にファイルとして保存します。"));
        // Also holds if the captions above are reworded: neither may speak of a PDF or of an
        // attachment (添付).
        for (const TLabel* l : {d.lblExeMail, d.lblSaveMail}) {
            EXPECT_FALSE(l->Caption().contains(QStringLiteral("PDF"))) << l->Caption().toStdString();
            EXPECT_FALSE(l->Caption().contains(QStringLiteral("添付"))) << l->Caption().toStdString();
        }
        d.btnCancel->Click();
    });
}

TEST_F(QBRCSYSCTRL01Test, EnterGoesOnFromTheButtonsAndSpacePressesThem)
{
    // Enter after the colour box lands on 色選択, then on ＯＫ: it walks on
    // there rather than open the colour dialog or store the settings.
    const QVariantList before = Row();
    TFMQBRCSYSCTRL01 d;
    d.SetMenuString(QStringLiteral("H5_3"));
    const Word r = Run(d, [&] { return d.execute(); }, [&] {
        // The helper wants a shared_ptr, but d lives on the stack, so the deleter does nothing.
        // The list gives the buttons in the order Enter visits them; the last name is the one
        // Space presses.
        ExpectEnterWalksOverButtons({
            {"TFMQBRCSYSCTRL01", [&] { return std::shared_ptr<QWidget>(&d, [](QWidget*) {}); },
             {"btnFocusBackColor", "btnOK", "btnCancel"}, "btnCancel"},
        });
    });
    EXPECT_EQ(r, 0) << "Space on ｷｬﾝｾﾙ closes without storing";
    EXPECT_EQ(Row(), before);
}
