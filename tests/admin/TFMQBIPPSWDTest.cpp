// The login: session record and rights lists, counting to lock-out, forced
// change through the change dialog, refused users, the operation log, the
// exclusive clashes of the server edition and the launcher's silent login.
#include "admin/TFMQBCHGPSWD.h"
#include "support/ComboEnterWalk.h"
#include "support/WidgetFixture.h"
#include "admin/TFMQBIPPSWD.h"
#include "admin/TFMQBCFLoginUser.h"
#include "admin/aaMRLUser.h"
#include "MrlUserStorePlay.h"
#include "controls/ssEditBase.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssEditBase.h"
#include "controls/ssLabel.h"
#include "controls/ssMemo.h"
#include "LoginTestFixture.h"
#include "support/LoginSession.h"
#include "shell/QBSystemIni.h"
#include "util/ssCommonFolder.h"

#include <QDir>
#include <QPointer>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Both standard users have this password. The silent routes hand over its digest, the dialog
// routes type it.
const QString ippswdTestPw = QStringLiteral("Pass1234");

// Drives the login form by its two kinds of route. CommandLine fills the start parameters for a
// silent login, RunDialogLogin types into the dialog, and both end in RunExecute. The tests then
// read the session record TLK_EXEINFO, the boxes shown, the user row and the operation log.
class Login : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        // Without the base set-up the rows below could not be added, so a fatal failure there ends
        // this one too.
        if (HasFatalFailure())
            return;
        // USER_A: role 1, stored as an old MD5 digest (upgraded on login).
        AddUser(1, QStringLiteral("USER_A"), ippswdTestPw, 1, 7, TCICManager::GetHash(ippswdTestPw));
        AddUser(2, QStringLiteral("USER_B"), ippswdTestPw, 1);
        // Rights belong to a role, not to a user: role, menu, update flag, output flag. Role 1 has
        // three menus with different flags, and Z9_9 belongs to role 2 alone, so a right taken
        // from the wrong role shows up.
        AddRight(1, QStringLiteral("A1_1"), 1, 0);
        AddRight(1, QStringLiteral("A1_2"), 0, 1);
        AddRight(1, QStringLiteral("B2_1"), 0, 0);
        AddRight(2, QStringLiteral("Z9_9"), 1, 1);
        // Passwords are on for all tests here unless one writes the setting again.
        SetCtrl(QStringLiteral("IS_USE_PASS = 1, KND_INP_USER_NM = 0"));
    }
    void CommandLine(const QString& User, const QString& Password)
    {
        // Parameter 5 carries the user id and parameter 6 the digest of the password, not the
        // password itself. A login clears parameter 6, so this is called again before each further
        // silent login.
        TLK_EXEINFO.ExecParams[5] = User;
        TLK_EXEINFO.ExecParams[6] = TCICManager::GetHash(Password);
    }
    Word RunExecute()
    {
        // Each run gets a new form, destroyed on return. The tests expect 13 for a login that was
        // let in and 3 for one refused or cancelled.
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        return form->Execute();
    }
    // The login typed into the dialog: User and Password, then OK.
    Word RunDialogLogin(const QString& User, const QString& Password)
    {
        // Registered first, because Execute blocks while the dialog is open and only the handler
        // can act in it.
        WhenModal([User, Password]() {
            auto* f = OpenWindow<TFMQBIPPSWD>();
            ASSERT_NE(f, nullptr);
            f->SetUserFieldText(User);
            f->medPassword->SetText(Password);
            f->btnOKClick();
            // A login that was refused leaves the dialog up: it is cancelled.
            QPointer<TFMQBIPPSWD> left(f);
            // The timer may fire after a good login has already destroyed the form. The QPointer
            // is null by then, so nothing is clicked.
            QTimer::singleShot(500, qApp, [left]() {
                if (left && left->isVisible())
                    left->btnCancel->Click();
            });
        });
        return RunExecute();
    }
    // The dialog that follows a hand-over that did not let anybody in:
    // Shown is set once it is open, Check (if any) runs in it, then User
    // logs in with the test password.
    void WhenTheDialogFollowsLogIn(bool& Shown, const QString& User, std::function<void()> Check = nullptr)
    {
        // Shown is captured by reference and must outlive the login; the user name and the check
        // are copied.
        WhenModal([&Shown, User, Check]() {
            auto* f = OpenWindow<TFMQBIPPSWD>();
            ASSERT_NE(f, nullptr);
            Shown = true;
            // Runs before anything is typed, so it sees exactly what the hand-over left behind in
            // boxes, counters and log.
            if (Check)
                Check();
            f->SetUserFieldText(User);
            f->medPassword->SetText(ippswdTestPw);
            f->btnOKClick();
        });
    }
};

// Takes one silent login through all its effects: the session record, the rights of role 1, the
// log entry and the replaced password hash.
TEST_F(Login, SilentLoginFillsSessionAndRightsAndUpgradesTheOldDigest)
{
    SetCtrl(QStringLiteral("IS_USE_LINK = 1"));
    CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
    EXPECT_EQ(RunExecute(), 13);
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();

    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_A"));
    EXPECT_EQ(TLK_EXEINFO.AuthSeq, 1);
    // The link code given to USER_A in SetUp. It reaches the session because IS_USE_LINK is on;
    // the next test gets -1 for the same user without it.
    EXPECT_EQ(TLK_EXEINFO.LinkCd, 7);
    EXPECT_EQ(TLK_EXEINFO.ExecParams[5], QStringLiteral("USER_A"));
    // The handed-over digest is not kept for the run.
    EXPECT_TRUE(TLK_EXEINFO.ExecParams[6].isEmpty());

    struct Case {
        const char* Menu;
        bool Use, Update, Output;
    };
    // B2_1 has a rights row with both flags off and may still be used: the row grants use, the
    // flags add update and output. Z9_9 has no row for role 1, so all three are refused.
    for (const Case c : {Case{"A1_1", true, true, false}, Case{"A1_2", true, false, true}, Case{"B2_1", true, false, false},
                         Case{"Z9_9", false, false, false}}) {
        const QString m = QString::fromUtf8(c.Menu);
        EXPECT_EQ(CanUseMenu(m), c.Use) << c.Menu;
        EXPECT_EQ(CanUpdateMenu(m), c.Update) << c.Menu;
        EXPECT_EQ(CanOutputMenu(m), c.Output) << c.Menu;
    }

    EXPECT_EQ(LogKinds(QStringLiteral("USER_A")), QList<int>({1}));
    const QString stored = UserValue(QStringLiteral("USER_A"), QStringLiteral("PSWD_HASH")).toString();
    // The stored MD5 digest has been replaced. The login was handed only a digest, yet the new
    // hash must still accept the typed password, or the user could not come in through the dialog
    // any more.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_TRUE(TCICManager::IsPWMatch(stored, ippswdTestPw));
}

TEST_F(Login, StaffLinkIsIgnoredWithoutTheLinkSetting)
{
    CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_EQ(TLK_EXEINFO.LinkCd, -1);
}

// Runs five refusals in turn. Each gives 3, one box and an unchanged session; they differ in the
// error code and in whether the failure is counted on the user's row.
TEST_F(Login, RefusedSilentLoginsLeaveTheSessionAndCount)
{
    // Written by SQL because the row needs IS_STOP_LOGIN set.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_PSWDMSTR (USER_SEQ, USER_ID, PSWD_HASH, AUTH_SEQ, IS_STOP_LOGIN, PSWD_UPD_DATE) "
                                   "VALUES (3, 'STOPPED', :H, 1, 1, :D)"),
                    {TCICManager::MakePWHash(ippswdTestPw), TodayYmd()});
    AddUser(4, QStringLiteral("DISABLED"), ippswdTestPw, -2);
    struct Case {
        const char* User;
        const char* Password;
        int Error;
        int Failures; // LOGIN_NG_CNT afterwards, -1 no row
    };
    // A stopped user and a wrong password show the same code 237 and both count. A disabled role
    // gives 238 and is not counted, although the password was right.
    const Case cases[] = {
        {"STOPPED", "Pass1234", 237, 1},  // stopped: refused with the right password, and counted
        {"USER_B", "wrong", 237, 1},      // wrong digest
        {"DISABLED", "Pass1234", 238, 0}, // role "利用不可"
        {"NOBODY", "Pass1234", 236, -1},  // unknown user
        {"user_b", "Pass1234", 236, -1},  // ids compare with case
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.User);
        Boxes.clear();
        // A marker no login would produce: if it is still there afterwards, the refused login did
        // not touch the session.
        TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
        CommandLine(QString::fromUtf8(c.User), QString::fromUtf8(c.Password));
        EXPECT_EQ(RunExecute(), 3);
        EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("BEFORE"));
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrorCode, c.Error) << Boxes[0].Text.toStdString();
        // The digest is cleared after a refusal as well as after a login.
        EXPECT_TRUE(TLK_EXEINFO.ExecParams[6].isEmpty());
        // With -1 there is no row of that exact id to read a counter from.
        if (c.Failures >= 0) {
            EXPECT_EQ(UserValue(QString::fromUtf8(c.User), QStringLiteral("LOGIN_NG_CNT")).toInt(), c.Failures);
        }
    }
    // Kind 2 is a failed login.
    EXPECT_EQ(LogKinds(QStringLiteral("STOPPED")), QList<int>({2}));
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({2}));
    // A user who is not in the list is told so; no failed login is logged.
    EXPECT_TRUE(LogKinds(QStringLiteral("NOBODY")).isEmpty());
    EXPECT_TRUE(LogKinds(QStringLiteral("user_b")).isEmpty());
}

// Works in one dialog throughout: five wrong passwords reach the limit, and the sixth attempt is
// refused with the right one.
TEST_F(Login, WrongPasswordsInTheDialogCountToLockOut)
{
    SetCtrl(QStringLiteral("IS_USE_LOCKOUT = 1, LOCKOUT_LOGIN_NG_CNT = 5"));
    Word result = 0;
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->medPassword->MaxLength(), QB_PASSWORD_MAXLEN);
        f->SetUserFieldText(QStringLiteral("USER_B"));
        // The passwords wrong0 to wrong4 make five failures, which is exactly
        // LOCKOUT_LOGIN_NG_CNT.
        for (int i = 0; i < 5; ++i) {
            f->medPassword->SetText(QStringLiteral("wrong%1").arg(i));
            f->btnOKClick();
        }
        // The sixth attempt, even with the right password, meets the lock.
        f->medPassword->SetText(ippswdTestPw);
        f->btnOKClick();
        EXPECT_TRUE(f->isVisible());
        f->btnCancel->Click();
    });
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        result = form->Execute();
    }
    EXPECT_EQ(result, 3);
    // The fifth failure still reads as a wrong password; the lock shows only at the attempt after
    // it.
    EXPECT_EQ(ErrorCodes(), QList<int>({835, 835, 835, 835, 835, 834}));
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("ユーザ名またはパスワードが違います。"));
    EXPECT_EQ(Boxes[5].Text, QStringLiteral("現在ロックアウト中のためログインできません。"));
    // The locked attempt is not counted, so the counter stays at 5. The log does record it, as
    // kind 4 instead of 2.
    EXPECT_EQ(UserValue(QStringLiteral("USER_B"), QStringLiteral("LOGIN_NG_CNT")).toInt(), 5);
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({2, 2, 2, 2, 2, 4}));
    EXPECT_NE(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
}

TEST_F(Login, DialogLoginByKeysAndAPasswordOfTwentyCharacters)
{
    // Every password the change dialog can set can be typed here.
    const QString longPw = QStringLiteral("Abcdefghij0123456789");
    // Guards the test's own data: the password has to fill the field exactly for the surplus keys
    // below to mean anything.
    ASSERT_EQ(longPw.size(), QB_PASSWORD_MAXLEN);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET PSWD_HASH = :H WHERE USER_ID = 'USER_B'"),
                    {TCICManager::MakePWHash(longPw)});
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(WaitForWindowActive(f));
        QCoreApplication::processEvents();
        EXPECT_EQ(f->lblMessage->Caption(), QStringLiteral("ユーザ名とパスワードを入力してください。"));
        EXPECT_TRUE(f->cbxUserName->isVisible());
        EXPECT_GE(f->cbxUserName->IndexOf(QStringLiteral("USER_B")), 0);
        f->SetUserFieldText(QStringLiteral("USER_B"));
        f->medPassword->SetFocus();
        // Three characters more than the field takes. They are dropped, so the text is still the
        // password and the login succeeds.
        QTest::keyClicks(f->medPassword, longPw + QStringLiteral("XYZ"));
        EXPECT_EQ(f->medPassword->Text(), longPw);
        // Return in the password field sends the login; the OK button is not touched in this test.
        QTest::keyClick(f->medPassword, Qt::Key_Return);
    });
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 13);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_TRUE(Boxes.empty());
    // The next dialog of this company offers the same user.
    EXPECT_EQ(ReadCompanyListIni(QStringLiteral("000"), QStringLiteral("LastUserID")), QStringLiteral("USER_B"));
    // A new form reads the remembered user without being executed, so the value comes from what
    // the login stored and not from the first dialog.
    std::unique_ptr<TFMQBIPPSWD> again(new TFMQBIPPSWD());
    EXPECT_EQ(again->GetLastUserID(), QStringLiteral("USER_B"));
}

// Enter leaves the user name, an editable combo, as it stands, typed into
// and after a user picked from its list with Down and Enter.
TEST_F(Login, EnterLeavesTheUserNameEveryWay)
{
    // Filled inside the modal dialog and judged after it has closed, so that a stuck step can't
    // leave the dialog open.
    std::vector<ComboEnterStep> steps;
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(WaitForWindowActive(f));
        QCoreApplication::processEvents();
        steps = WalkEnterThroughCombos(f);
        f->btnCancel->Click();
    });
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    form->Execute();
    // One editable combo, entered in three ways. The fixed number keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(steps.size(), 3u) << "the user name, three ways";
    for (const ComboEnterStep& st : steps)
        EXPECT_TRUE(st.Stuck.isEmpty()) << st.Combo.toStdString() << ", " << st.Way.toStdString() << ": "
                                        << st.Stuck.toStdString();
}

TEST_F(Login, ExpiredPasswordOpensTheChangeDialogAndANewPasswordLetsTheLoginThrough)
{
    // With 30 valid days, a change 31 days back is one day past the limit.
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_VALID = 1, PSWD_VALID_DAYS = 30"));
    // Changed 31 days before the PC's date, which the expiry counts from.
    const QDate changed = QDate::currentDate().addDays(-31);
    // Dates are stored as one number, year * 10000 + month * 100 + day: 15 April 2024 is 20240415.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET PSWD_UPD_DATE = :D WHERE USER_ID = 'USER_B'"),
                    {changed.year() * 10000 + changed.month() * 100 + changed.day()});
    const QString newPw = QStringLiteral("NewPass99");
    bool dialogSeen = false;
    // The change dialog follows the expiry box, so its handler is registered when that box
    // appears. Registered earlier, it would compete with the handler that waits for the login
    // dialog. Other boxes are let through.
    OnBox = [&](const LoginTestBox& b) {
        if (!b.Text.startsWith(QStringLiteral("パスワードの有効期限が過ぎています。")))
            return;
        WhenModal([&]() {
            auto* d = OpenWindow<TFMQBCHGPSWD>();
            ASSERT_NE(d, nullptr);
            dialogSeen = true;
            EXPECT_EQ(d->pnlUserID->Caption(), QStringLiteral("USER_B"));
            // The user has to give the old password again, although it was just typed in the
            // login.
            d->medOldPswd->SetText(ippswdTestPw);
            d->medNewPswd1->SetText(newPw);
            d->medNewPswd2->SetText(newPw);
            d->btnOKClick();
        });
    };
    // The login goes on by itself after the change; the new password is not typed into the login
    // dialog.
    EXPECT_EQ(RunDialogLogin(QStringLiteral("USER_B"), ippswdTestPw), 13);
    EXPECT_TRUE(dialogSeen);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_TRUE(TCICManager::IsPWMatch(UserValue(QStringLiteral("USER_B"), QStringLiteral("PSWD_HASH")).toString(), newPw));
    // The change, kind 5, is logged before the login, kind 1: the user is not in until the
    // password has been replaced.
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({5, 1}));
}

// The password itself is right here. Only the refusal to change it keeps the user out, and the
// stored hash must stay as it was.
TEST_F(Login, CancelledChangeOfAForcedPasswordFailsTheLogin)
{
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET IS_NEED_NEW_PSWD_NEXT = 1 WHERE USER_ID = 'USER_B'"));
    // As in the expired case, the handler for the change dialog is registered from the box that
    // announces it.
    OnBox = [&](const LoginTestBox& b) {
        if (!b.Text.startsWith(QStringLiteral("パスワードの変更が必要です。")))
            return;
        WhenModal([&]() {
            auto* d = OpenWindow<TFMQBCHGPSWD>();
            ASSERT_NE(d, nullptr);
            d->btnCancel->Click();
        });
    };
    // If the cancelled change leaves the login dialog open, the timer in RunDialogLogin closes it,
    // and Execute answers 3.
    EXPECT_EQ(RunDialogLogin(QStringLiteral("USER_B"), ippswdTestPw), 3);
    EXPECT_NE(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_TRUE(TCICManager::IsPWMatch(UserValue(QStringLiteral("USER_B"), QStringLiteral("PSWD_HASH")).toString(), ippswdTestPw));
}

// A login nobody typed (the command line, the launcher's hand-over, the
// peer) enters a listed user whose digest matches: an expired password, one
// to be changed at the next login, or one about to expire meets no box and
// no change dialog there.
TEST_F(Login, SilentLoginsAskForNoPasswordChange)
{
    // The settings make all three states real: 31 days is past the limit of 30, 25 days leaves
    // about 5 and falls inside the notice of 7, and the forced state is changed only yesterday but
    // has its flag set.
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_VALID = 1, PSWD_VALID_DAYS = 30, IS_NOTIFY_PSWD_VALID = 1, PSWD_VALID_NOTIFY_DAYS = 7"));
    const struct {
        const char* Name;
        int DaysAgo;
        int Forced;
    } states[] = {{"expired", 31, 0}, {"to be changed", 1, 1}, {"about to expire", 25, 0}};
    // Execute is the route of the command line and Execute3 that of the peer program. Three states
    // by two routes make six logins.
    const struct {
        const char* Name;
        std::function<Word(TFMQBIPPSWD*)> Run;
    } routes[] = {{"command line", [](TFMQBIPPSWD* f) { return f->Execute(); }},
                  {"peer", [](TFMQBIPPSWD* f) { return f->Execute3(); }}};
    for (const auto& st : states)
        for (const auto& r : routes) {
            SCOPED_TRACE(std::string(st.Name) + " / " + r.Name);
            const QDate changed = QDate::currentDate().addDays(-st.DaysAgo);
            Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET PSWD_UPD_DATE = :D, IS_NEED_NEW_PSWD_NEXT = :F "
                                           "WHERE USER_ID = 'USER_B'"),
                            {changed.year() * 10000 + changed.month() * 100 + changed.day(), st.Forced});
            Boxes.clear();
            TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
            // Handed over again for each login, since the one before has cleared the digest.
            CommandLine(QStringLiteral("USER_B"), ippswdTestPw);
            // No handler is registered, as no dialog may open on these routes.
            std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
            EXPECT_EQ(r.Run(form.get()), 13);
            EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
            EXPECT_TRUE(Boxes.empty()) << (Boxes.empty() ? std::string() : Boxes[0].Text.toStdString());
            // The old password must still match, so the login has not replaced it with another one
            // on the way.
            EXPECT_TRUE(TCICManager::IsPWMatch(UserValue(QStringLiteral("USER_B"), QStringLiteral("PSWD_HASH")).toString(),
                                               ippswdTestPw));
        }
}

TEST_F(Login, PasswordsOffLetThePasswordFreeUserIn)
{
    SetCtrl(QStringLiteral("IS_USE_PASS = 0"));
    // The password-free user is the row with an empty id. It gets role 2 here, so that its rights
    // can be told from those of USER_A and USER_B.
    AddUser(9, QString(), QString(), 2);
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_TRUE(TLK_EXEINFO.UserID.isEmpty());
    EXPECT_EQ(TLK_EXEINFO.AuthSeq, 2);
    // Z9_9 can be updated by role 2 alone, which shows that the rights were read for this user's
    // role.
    EXPECT_TRUE(CanUpdateMenu(QStringLiteral("Z9_9")));
}

// ---- server edition: exclusive clashes and the login mark ----

class LoginServer : public Login {
protected:
    void SetUp() override
    {
        Login::SetUp();
        if (HasFatalFailure())
            return;
        // Set after Login::SetUp, so the users and rights are the same as in the other tests and
        // only the edition differs.
        TLK_EXEINFO.Edition = 4;
    }
};

// Workstations in this program: each logs in on a connection of its own,
// which is the company connection while it logs in.
class LoginWorkstations : public LoginServer {
protected:
    void TearDown() override
    {
        // The stations' connections are closed before the base class tears down the company
        // connection and its database.
        Stations.clear();
        LoginServer::TearDown();
    }
    // A new workstation's connection to the company database.
    TFDConnection& Station()
    {
        // The vector holds pointers, not connections, so a reference returned by an earlier call
        // stays valid when later stations make the vector grow.
        Stations.push_back(std::make_unique<TFDConnection>());
        Stations.back()->Params->SetText(Conn()->Params->Text());
        Stations.back()->Open();
        return *Stations.back();
    }
    // The login of User on Computer through the workstation's connection.
    Word LoginOn(TFDConnection& Station, const QString& User, const QString& Computer)
    {
        // The login finds its database by connection name, so the name is lent to the station for
        // the length of one login. It also works with the company connection itself as the
        // station: the name is then taken off and put back on the same object.
        TFDConnection* company = Conn();
        // The name is taken off one connection before it is given to the other, so that two never
        // carry it at once. The way back below keeps the same order.
        company->SetConnectionName(QString());
        Station.SetConnectionName(DMConnectionName());
        // Not put back afterwards: the session keeps the computer name of the last login made this
        // way.
        TLK_EXEINFO.SetComputerName(Computer);
        CommandLine(User, ippswdTestPw);
        const Word r = RunExecute();
        Station.SetConnectionName(QString());
        company->SetConnectionName(DMConnectionName());
        return r;
    }
    // The users window's count, read on the company connection.
    int ListedCount()
    {
        // A new form for each count, so nothing is left over from an earlier reading. LoginOn has
        // returned by then, and the company connection has its name back.
        std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
        form->show();
        QCoreApplication::processEvents();
        form->RefreshUserList();
        const int n = form->UserCount();
        form->hide();
        return n;
    }
    // Owns the connections. They stay open after the login, because a station counts as logged in
    // only while its database session lives.
    std::vector<std::unique_ptr<TFDConnection>> Stations;
};

TEST_F(LoginWorkstations, LoginMarksTheUserRowAndASecondComputerIsRefused)
{
    // The first login runs on the company connection under the fixture's computer name, PC01.
    CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_EQ(UserValue(QStringLiteral("USER_A"), QStringLiteral("COMPUTER_NM")).toString(), QStringLiteral("PC01"));
    EXPECT_EQ(UserValue(QStringLiteral("USER_A"), QStringLiteral("LOGIN_DATE")).toInt(), TodayYmd());
    EXPECT_EQ(UserValue(QStringLiteral("USER_A"), QStringLiteral("LAST_COMPUTER_NM")).toString(), QStringLiteral("PC01"));

    // Another workstation on another computer, same user.
    TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
    // The station has its own connection, so it meets the mark of a session that is still alive.
    // The password is right; only the computer differs.
    EXPECT_EQ(LoginOn(Station(), QStringLiteral("USER_A"), QStringLiteral("PC02")), 3);
    EXPECT_EQ(ErrorCodes(), QList<int>({241}));
    ASSERT_FALSE(Boxes.empty());
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("現在使用中のユーザです。別のユーザで起動してください。"));
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("BEFORE"));
    // The refused login must not have written its own computer over the mark of the first.
    EXPECT_EQ(UserValue(QStringLiteral("USER_A"), QStringLiteral("COMPUTER_NM")).toString(), QStringLiteral("PC01"));
}

TEST_F(LoginWorkstations, TwoWorkstationsOfOneUserAreEachCountedAndListed)
{
    // Both workstations log in as USER_A on PC01, the second on the
    // company connection.
    TFDConnection& first = Station();
    // Logs in on a connection of its own that stays open, so its mark is a live one when the
    // second login comes.
    ASSERT_EQ(LoginOn(first, QStringLiteral("USER_A"), QStringLiteral("PC01")), 13);
    ASSERT_EQ(LoginOn(*Conn(), QStringLiteral("USER_A"), QStringLiteral("PC01")), 13);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();

    // The second counts the first, not itself.
    QString computer, user = QStringLiteral("USER_A");
    // user goes in as the one who asks and comes back as the one who was found, so it is set again
    // before each call. Here both are USER_A.
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(user, QStringLiteral("USER_A"));
    EXPECT_EQ(computer, QStringLiteral("PC01"));
    // The first counts the second.
    TDMQB_LOCK firstLock(nullptr);
    // A lock object on the first station's connection asks the question as that station would.
    firstLock.SetConnection(&first);
    computer.clear();
    user = QStringLiteral("USER_A");
    EXPECT_TRUE(firstLock.IsAnyOneLogin(computer, user, false));
    // Both are listed.
    EXPECT_EQ(ListedCount(), 2);

    // The first ends work: the second is alone, and its own mark is no
    // one else.
    EXPECT_TRUE(firstLock.AllLockDelete(QStringLiteral("PC01"), QStringLiteral("USER_A")));
    user = QStringLiteral("USER_A");
    // The answer would be true if the second station counted its own mark.
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(ListedCount(), 1);
}

// Tells a session that ended from one that logged out. PC02 only loses its connection, so its mark
// is not removed by a logout, and it must still stop counting and stop blocking its user.
TEST_F(LoginWorkstations, AKilledWorkstationIsClearedWhenItsSessionIsGoneAndAtItsNextLogin)
{
    TFDConnection& pc02 = Station();
    ASSERT_EQ(LoginOn(pc02, QStringLiteral("USER_B"), QStringLiteral("PC02")), 13);
    ASSERT_EQ(LoginOn(*Conn(), QStringLiteral("USER_A"), QStringLiteral("PC01")), 13);
    QString computer, user = QStringLiteral("USER_A");
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    // Asked as USER_A, answered with USER_B: the other station is the one reported.
    EXPECT_EQ(user, QStringLiteral("USER_B"));
    EXPECT_EQ(ListedCount(), 2);

    // PC02 is killed: it never ends work, its session is gone.
    pc02.Close();
    user = QStringLiteral("USER_A");
    // Nothing has cleaned up on behalf of PC02; that its session is gone is enough.
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(ListedCount(), 1);

    // Its user starts again on another computer: no longer "in use".
    ASSERT_EQ(LoginOn(Station(), QStringLiteral("USER_B"), QStringLiteral("PC03")), 13);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
    user = QStringLiteral("USER_A");
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, false));
    EXPECT_EQ(computer, QStringLiteral("PC03"));
    EXPECT_EQ(ListedCount(), 2);
    // The user's row has moved to the new computer, so the old PC02 entry did not survive the
    // login.
    EXPECT_EQ(UserValue(QStringLiteral("USER_B"), QStringLiteral("COMPUTER_NM")).toString(), QStringLiteral("PC03"));
}

// One other station holds each kind of exclusive work in turn, and the start is refused with a
// code and text of its own for each. The second half repeats this with the user's own second
// workstation, alive and then killed.
TEST_F(LoginServer, AnExclusiveBusinessElsewhereStopsTheStart)
{
    struct Case {
        const char* Lock;
        int Error;
        const char* Business;
    };
    // USER_B works on PC09.
    TLoginSession userB(*Conn(), QStringLiteral("USER_B"), QStringLiteral("PC09"));
    for (const Case c : {Case{"OA", 232, "運用支援処理中"}, Case{"KOSHIN", 233, "月次更新中"},
                         Case{"TORIKOMI", 234, "データ取り込み中"}, Case{"DSPLAYOUT", 235, "印刷フォームの表示設定中"}}) {
        SCOPED_TRACE(c.Lock);
        Boxes.clear();
        // Runs on USER_B's own connection, so CURRENT_CONNECTION picks the mark of that session
        // and no other. Each pass overwrites the lock of the pass before, so one business is
        // active at a time.
        userB.Conn().ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = :L WHERE ATTACH_ID = CURRENT_CONNECTION"),
                             {QString::fromUtf8(c.Lock)});
        CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
        EXPECT_EQ(RunExecute(), 3);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].ErrorCode, c.Error);
        // The text names the user and the computer that hold the lock, not the one who is
        // starting.
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("ユーザUSER_B(PC09)が%1です。起動できません。").arg(QString::fromUtf8(c.Business)));
    }
    // The start is stopped before it becomes a login attempt, so not even a failure is logged.
    EXPECT_TRUE(LogKinds(QStringLiteral("USER_A")).isEmpty());
    // USER_B stays logged in but holds nothing, so from here on the twin is the only one that can
    // stop the start.
    userB.Conn().ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = '' WHERE ATTACH_ID = CURRENT_CONNECTION"));
    // The same user's other workstation on this computer in the monthly
    // update stops the start as much, named by this very user and computer;
    // once that workstation was killed, its mark stops nobody.
    const QString pc = TLK_EXEINFO.ComputerName();
    {
        TLoginSession twin(*Conn(), QStringLiteral("USER_A"), pc);
        twin.Conn().ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = 'KOSHIN' WHERE ATTACH_ID = CURRENT_CONNECTION"));
        Boxes.clear();
        CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
        EXPECT_EQ(RunExecute(), 3);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_EQ(Boxes[0].Text, QStringLiteral("ユーザUSER_A(%1)が月次更新中です。起動できません。").arg(pc));
        twin.Kill();
    }
    Boxes.clear();
    CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_TRUE(Boxes.empty()) << Boxes.front().Text.toStdString();
}

TEST_F(LoginServer, ARegistrationThatFailsOnTheDatabaseFailsTheLogin)
{
    // The login mark cannot be written: the column is gone.
    Conn()->ExecSQL(QStringLiteral("ALTER TABLE QB_PSWDMSTR DROP WIN_LOGON_NM"));
    TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
    CommandLine(QStringLiteral("USER_A"), ippswdTestPw);
    // User and password are right: the login fails because its registration can't be written.
    EXPECT_EQ(RunExecute(), 3);
    EXPECT_EQ(PlainBoxes.size(), 1);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("BEFORE"));
    // The rights list is still empty, so the failure leaves neither a user nor rights in the
    // session.
    EXPECT_TRUE(TLK_EXEINFO.UseMenuIdList->Count() == 0);
}

// ---- the launcher's hand-over ----

class LoginHandOver : public Login {
protected:
    // Answers the program's question for the shared folder with a directory of the test, so that
    // the launcher's files are looked for there.
    class Folder : public TssCommonFolder {
    public:
        QString Shared;
        QString GetSharedFolder() override { return Shared; }
    };
    QTemporaryDir Dir;
    // Owned by the fixture but registered with TssCommonFolder while the test runs.
    Folder* Shared = nullptr;
    // The object registered before, kept so that TearDown can put it back.
    TssCommonFolder* OldFolder = nullptr;
    // The launcher's user store, played in the shared-master library.
    QString& HandUser = MrlUserStorePlay::User;
    QString& HandDigest = MrlUserStorePlay::Password;
    // Counts the reads of the played store: at least one shows that the hand-over was asked, 0
    // that another library answered.
    int& Gets = MrlUserStorePlay::Gets;

    void SetUp() override
    {
        Login::SetUp();
        if (HasFatalFailure())
            return;
        // Lays out the launcher's files: wmenu.ini in the shared folder names the path of
        // MENU.EXE, and mrluser.ini lies beside that program. The EXE itself is an empty file, as
        // it is not run.
        const QString launcher = Dir.filePath(QStringLiteral("launcher"));
        QDir().mkpath(launcher);
        QFile exe(launcher + QStringLiteral("/MENU.EXE"));
        ASSERT_TRUE(exe.open(QIODevice::WriteOnly));
        exe.close();
        QFile wmenu(Dir.filePath(QStringLiteral("wmenu.ini")));
        ASSERT_TRUE(wmenu.open(QIODevice::WriteOnly));
        // The entry holds a switch after the path, so whoever reads it has to separate the program
        // from its arguments.
        wmenu.write(QStringLiteral("[VRMJQV21]\r\nExeName=%1/MENU.EXE /s\r\n").arg(launcher).toUtf8());
        wmenu.close();
        QFile mrl(launcher + QStringLiteral("/mrluser.ini"));
        ASSERT_TRUE(mrl.open(QIODevice::WriteOnly));
        mrl.write("[LAST]\r\nUser=x\r\n");
        mrl.close();
        // Read before the new object is registered, or the old one would be lost.
        OldFolder = GetCommonFolderObject();
        Shared = new Folder();
        Shared->Shared = Dir.path();
        TssCommonFolder::SetObject(Shared);
        // From here the played store answers in place of the library. A test sets HandUser and
        // HandDigest to say who is handed over.
        MrlUserStorePlay::Install();
        MrlUserStorePlay::ProgID = QStringLiteral("QB");
    }
    void TearDown() override
    {
        MrlUserStorePlay::Restore();
        // The old object is registered again before the test's own is deleted, so the registration
        // does not point at freed memory.
        TssCommonFolder::SetObject(OldFolder);
        delete Shared;
        Login::TearDown();
    }
};

// A locked user is refused outright, unlike one whose digest is stale: no dialog follows that
// could offer another try.
TEST_F(LoginHandOver, SilentLoginOfALockedUserFails)
{
    SetCtrl(QStringLiteral("IS_USE_LOCKOUT = 1, LOCKOUT_LOGIN_NG_CNT = 5"));
    // Sets the state that five failures of today would leave, without going through them.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET LOGIN_NG_CNT = 5, LOGIN_NG_DATE = :D WHERE USER_ID = 'USER_B'"),
                    {TodayYmd()});
    HandUser = QStringLiteral("USER_B");
    HandDigest = TCICManager::GetHash(ippswdTestPw);
    TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
    EXPECT_EQ(RunExecute(), 3);
    // Shows that the refusal came from a user read out of the store.
    EXPECT_GE(Gets, 1);
    EXPECT_EQ(ErrorCodes(), QList<int>({834}));
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("BEFORE"));
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({4}));
}

TEST_F(LoginHandOver, SilentLoginByTheHandOverEnters)
{
    HandUser = QStringLiteral("USER_B");
    // The store holds a digest, as the command line does, so the stored hash has to accept it
    // without the plain password.
    HandDigest = TCICManager::GetHash(ippswdTestPw);
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    // The digest came from the store, not from the command line, and still must not be left in the
    // parameters.
    EXPECT_TRUE(TLK_EXEINFO.ExecParams[6].isEmpty());
}

// A hand-over with an old digest (the password changed since the launcher
// stored it) is no login attempt: nothing is counted or logged, so even a
// lock-out after the first failure lets the user in through the dialog.
TEST_F(LoginHandOver, AStaleHandedOverDigestIsNotCountedAndTheDialogFollows)
{
    // With a limit of 1, a single counted failure would lock USER_B, so the login in the dialog
    // can succeed only if the stale digest was not counted.
    SetCtrl(QStringLiteral("IS_USE_LOCKOUT = 1, LOCKOUT_LOGIN_NG_CNT = 1"));
    HandUser = QStringLiteral("USER_B");
    HandDigest = TCICManager::GetHash(QStringLiteral("old password"));
    bool dialog = false;
    WhenTheDialogFollowsLogIn(dialog, QStringLiteral("USER_B"), [&]() {
        EXPECT_TRUE(Boxes.empty());
        EXPECT_EQ(UserValue(QStringLiteral("USER_B"), QStringLiteral("LOGIN_NG_CNT")).toInt(), 0);
        EXPECT_TRUE(LogKinds(QStringLiteral("USER_B")).isEmpty());
    });
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_TRUE(dialog);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({1}));
    // The peer program's start takes the same hand-over the same way.
    TLK_EXEINFO.ExecParams[5].clear();
    // Both parameters are emptied, so that the second start depends on the store alone and not on
    // what the first left.
    TLK_EXEINFO.ExecParams[6].clear();
    dialog = false;
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        dialog = true;
        EXPECT_EQ(UserValue(QStringLiteral("USER_B"), QStringLiteral("LOGIN_NG_CNT")).toInt(), 0);
        // Cancelled this time, so Execute3 answers 3 and the log keeps the single entry of the
        // first login.
        f->btnCancel->Click();
    });
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        EXPECT_EQ(form->Execute3(), 3);
    }
    EXPECT_TRUE(dialog);
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({1}));
}

// With the program's own shared-master library the user who logged in is
// kept: the next start of the program (or of the other one) lets the same
// user in without asking; nobody stored, the login asks.
TEST_F(LoginHandOver, WithTheProgramsOwnLibraryALoggedInUserIsNotAskedAgain)
{
    // Takes the played store out, so that the library itself keeps and returns the user. TearDown
    // calls Restore once more.
    MrlUserStorePlay::Restore();
    bool dialog = false;
    WhenTheDialogFollowsLogIn(dialog, QStringLiteral("USER_B"));
    EXPECT_EQ(RunExecute(), 13);
    EXPECT_TRUE(dialog) << "nobody stored yet";
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    // The played store was not read, so what happens next comes from the program's own library.
    EXPECT_EQ(Gets, 0);

    // Asked again, the dialog is cancelled and the test fails.
    TLK_EXEINFO.UserID.clear();
    // Shared with the handler, because in the good case no dialog opens and the handler may still
    // be waiting when this test's locals are gone.
    auto askedAgain = std::make_shared<bool>(false);
    WhenModal([askedAgain]() {
        // No window is the expected outcome here, so its absence is not a failure.
        if (auto* f = OpenWindow<TFMQBIPPSWD>()) {
            *askedAgain = true;
            f->btnCancel->Click();
        }
    });
    EXPECT_EQ(RunExecute(), 13);
    // Gives a handler that is still pending its chance to run before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*askedAgain);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_TRUE(Boxes.empty());
}

// The results fit a count in double-byte characters: two bytes shown, two masked, two shown and
// the rest dropped. "abcdefgh" gives ab, ** for cd, then ef. The four-character name masks its
// second character with two asterisks and loses its fourth, and a single one stays as it is.
TEST(LoginStatics, MaskUserID)
{
    EXPECT_EQ(TFMQBIPPSWD::MaskUserID(QStringLiteral("abcdefgh")), QStringLiteral("ab**ef"));
    EXPECT_EQ(TFMQBIPPSWD::MaskUserID(QStringLiteral("abc")), QStringLiteral("ab*"));
    EXPECT_EQ(TFMQBIPPSWD::MaskUserID(QStringLiteral("山田太郎")), QStringLiteral("山**太"));
    EXPECT_EQ(TFMQBIPPSWD::MaskUserID(QStringLiteral("山")), QStringLiteral("山"));
}

} // namespace

namespace {

// The screen as a user sees it: with QB_LOGIN_SHOT set, the dialog is
// grabbed into that file (a look, not a check).
TEST_F(Login, ScreenLook)
{
    // Empty when the variable is not set. The checks below run either way; only the picture is
    // left out.
    const QString shot = qEnvironmentVariable("QB_LOGIN_SHOT");
    TLK_EXEINFO.SetTradeName(QStringLiteral("株式会社　山田商事"));
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(WaitForWindowActive(f));
        QCoreApplication::processEvents();
        EXPECT_EQ(f->windowTitle(), QStringLiteral("パスワードの入力"));
        EXPECT_EQ(f->pnlTradenm->Caption(), QStringLiteral("株式会社　山田商事"));
        f->SetUserFieldText(QStringLiteral("USER_A"));
        f->medPassword->SetFocus();
        QTest::keyClicks(f->medPassword, QStringLiteral("abc"));
        // Lets the typed characters be painted before the window is grabbed.
        QCoreApplication::processEvents();
        if (!shot.isEmpty()) {
            EXPECT_TRUE(f->grab().save(shot));
        }
        f->btnCancel->Click();
    });
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 3);
}

} // namespace

namespace {

// Goes through the administrator's entry, Execute4, three times: cancelled, entered by the
// delivered password with a forced change, and refused with that password once it has been
// replaced.
TEST_F(Login, BuiltInAdministratorMustGiveAndChangeTheDeliveredPassword)
{
    const QString newPw = QStringLiteral("Adm1nNew9");
    // Waits for the box that demands the change and only then registers the handler for the dialog
    // that follows it.
    OnBox = [&](const LoginTestBox& b) {
        if (!b.Text.startsWith(QStringLiteral("パスワードの変更が必要です。")))
            return;
        WhenModal([&]() {
            auto* d = OpenWindow<TFMQBCHGPSWD>();
            ASSERT_NE(d, nullptr);
            d->medOldPswd->SetText(TCICManager::BuiltInAdminDefaultPassword());
            d->medNewPswd1->SetText(newPw);
            d->medNewPswd2->SetText(newPw);
            d->btnOKClick();
        });
    };
    // Cancel: no entry without the password.
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        // On this route the user is fixed: the id is already filled in and its field can't be
        // edited.
        EXPECT_EQ(f->UserFieldText(), QStringLiteral("QBADMIN"));
        EXPECT_TRUE(f->edtUserName->ReadOnly());
        f->btnCancel->Click();
    });
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        EXPECT_EQ(form->Execute4(), 3);
    }
    EXPECT_NE(TLK_EXEINFO.UserID, QStringLiteral("QBADMIN"));

    // The delivered password lets in only through a change.
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        f->medPassword->SetText(TCICManager::BuiltInAdminDefaultPassword());
        f->btnOKClick();
    });
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        // The change dialog has opened and closed within this call, so one Execute4 covers both
        // the change and the entry.
        EXPECT_EQ(form->Execute4(), 13);
    }
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("QBADMIN"));
    EXPECT_TRUE(TLK_EXEINFO.ExecParams[6].isEmpty());
    // The administrator's password has a table of its own and is not a row among the users.
    const QString setting = Conn()->ExecSQLScalar(QStringLiteral("SELECT PSWD_HASH FROM QB_ADMINPSWD")).toString();
    EXPECT_TRUE(TCICManager::IsPWMatch(setting, newPw));

    // Afterwards the delivered password is wrong.
    Boxes.clear();
    // The third round expects no demand for a change, so the box must not register a handler for
    // one.
    OnBox = nullptr;
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        f->medPassword->SetText(TCICManager::BuiltInAdminDefaultPassword());
        f->btnOKClick();
        // The refusal leaves the dialog open; without the cancel Execute4 would not return.
        f->btnCancel->Click();
    });
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute4(), 3);
    EXPECT_EQ(ErrorCodes(), QList<int>({835}));
}

TEST_F(Login, PeerLoginFallsBackToTheDialogWhenTheHandedDigestIsStale)
{
    // Execute refuses a wrong digest on the command line with 237 and counts it. Execute3 treats
    // the same hand-over as out of date and asks the user.
    CommandLine(QStringLiteral("USER_A"), QStringLiteral("old-password"));
    bool dialog = false;
    WhenTheDialogFollowsLogIn(dialog, QStringLiteral("USER_A"));
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute3(), 13);
    EXPECT_TRUE(dialog);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_A"));
    // The stale digest is no failed login: only the login is logged.
    EXPECT_EQ(LogKinds(QStringLiteral("USER_A")), QList<int>({1}));
    EXPECT_EQ(UserValue(QStringLiteral("USER_A"), QStringLiteral("LOGIN_NG_CNT")).toInt(), 0);
}

TEST_F(Login, OneTimePasswordOfTheLauncher)
{
    // USER_A is stored with this very digest, so the one-time password is made from the same value
    // that the login finds in the user's row.
    const QString stored = TCICManager::GetHash(ippswdTestPw);
    const QDate today = QDate::currentDate();
    TLK_EXEINFO.ExecParams[5] = QStringLiteral("USER_A");
    // The date and the minutes go in as well, so it is made immediately before the login that uses
    // it.
    TLK_EXEINFO.ExecParams[6] = TaaMRLUser::MakeOneTimePassword(stored, today.year() * 10000 + today.month() * 100 + today.day(),
                                                                TaaMRLUser::WorkstationMinutes());
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute2(), 13);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_A"));
    // The one-time password is removed from the parameters just as a digest is.
    EXPECT_TRUE(TLK_EXEINFO.ExecParams[6].isEmpty());
}

TEST_F(Login, F1GivesTheFieldItsValueFromEntryAndLongNamesAreCut)
{
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(WaitForWindowActive(f));
        // The focus comes before the typing, because F1 returns the field to what it held on
        // entry, here nothing.
        f->medPassword->SetFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(f->medPassword, QStringLiteral("typed"));
        QTest::keyClick(f->medPassword, Qt::Key_F1);
        EXPECT_TRUE(f->medPassword->Text().isEmpty());
        // A name over 20 Shift-JIS bytes is cut to 20.
        f->cbxUserName->SetText(QStringLiteral("あいうえおかきくけこさ"));
        // Called directly, so the cut doesn't depend on whether setting the text by program raises
        // the change event.
        f->cbxUserNameChange();
        // Eleven kana of two bytes each make 22 bytes. The last one is dropped, which leaves ten
        // and exactly 20.
        EXPECT_EQ(f->cbxUserName->Text(), QStringLiteral("あいうえおかきくけこ"));
        f->btnCancel->Click();
    });
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 3);
}

} // namespace

namespace {

// Runs the login with the cloud switch on. There the user is found by the sequence number in
// CloudUserSeq, and no password is handed over.
class LoginCloud : public Login {
protected:
    void SetUp() override
    {
        Login::SetUp();
        if (HasFatalFailure())
            return;
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
        TLK_EXEINFO.Edition = 4;
    }
    void TearDown() override
    {
        // The switch lies in the system settings and not in the form, so it is written back for
        // the tests that follow.
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
        Login::TearDown();
    }
};

TEST_F(LoginCloud, TheUserIsFoundByItsSequence)
{
    // 2 is the sequence USER_B was added with. No digest is set, and the login still enters
    // without a dialog.
    TLK_EXEINFO.CloudUserSeq = 2;
    TLK_EXEINFO.ExecParams[5] = QStringLiteral("USER_B");
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 13);
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
    EXPECT_TRUE(CanUseMenu(QStringLiteral("A1_1")));
    // A cloud login marks the user's row as a login of the server edition does.
    EXPECT_EQ(UserValue(QStringLiteral("USER_B"), QStringLiteral("COMPUTER_NM")).toString(), QStringLiteral("PC01"));
    EXPECT_EQ(LogKinds(QStringLiteral("USER_B")), QList<int>({1}));
}

TEST_F(LoginCloud, UnknownSequenceAndUnsetRoleAreRefused)
{
    // No user has this sequence. The name in parameter 5 then serves only for the message.
    TLK_EXEINFO.CloudUserSeq = 99;
    TLK_EXEINFO.ExecParams[5] = QStringLiteral("GHOST");
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        EXPECT_EQ(form->Execute(), 3);
    }
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 1014);
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("ユーザＩＤ「GHOST」では、ＱＢ４クラウドを利用することはできません。"));

    // Role "未設定": refused with the list of users who may set it right.
    Boxes.clear();
    AddUser(5, QStringLiteral("NEWBIE"), ippswdTestPw, -3);
    AddUser(6, QStringLiteral("admin01"), ippswdTestPw, 4);
    // Gives admin01's role the right to menu I4; admin01 is then the user the refusal lists.
    AddRight(4, QStringLiteral("I4"), 1, 0);
    TLK_EXEINFO.CloudUserSeq = 5;
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 3);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].ErrorCode, 945);
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("業務範囲が「未設定」のユーザでログインしているため、")));
    // The id is listed masked: admin01 becomes ad, two asterisks for mi, then n0, and the last 1
    // is dropped.
    EXPECT_TRUE(Boxes[0].Text.endsWith(QStringLiteral("\r\n　・ad**n0"))) << Boxes[0].Text.toStdString();
}

} // namespace

namespace {

// The exclusive check at the start passes, since USER_B holds nothing yet. The lock is set only
// once the dialog is open, so a second check at the registration has to find it. That one answers
// 242, where the check at the start gives 233 for the same business.
TEST_F(LoginServer, ABusinessThatStartedMeanwhileStopsTheRegistration)
{
    TLoginSession userB(*Conn(), QStringLiteral("USER_B"), QStringLiteral("PC09"));
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        // While the dialog is open another computer starts the monthly update.
        userB.Conn().ExecSQL(QStringLiteral("UPDATE QB_LOGINMARK SET LOCK_MENU = 'KOSHIN' WHERE ATTACH_ID = CURRENT_CONNECTION"));
        f->SetUserFieldText(QStringLiteral("USER_A"));
        f->medPassword->SetText(ippswdTestPw);
        f->btnOKClick();
    });
    TLK_EXEINFO.UserID = QStringLiteral("BEFORE");
    std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
    EXPECT_EQ(form->Execute(), 3);
    // The handler doesn't cancel, so the dialog has closed by itself on this refusal, unlike after
    // a wrong password.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ErrorCodes(), QList<int>({242}));
    EXPECT_EQ(Boxes[0].Text, QStringLiteral("ユーザUSER_B(PC09)が月次更新中です。起動できません。"));
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("BEFORE"));
    // Nothing of the registration stays.
    EXPECT_TRUE(UserValue(QStringLiteral("USER_A"), QStringLiteral("COMPUTER_NM")).toString().isEmpty());
}

TEST_F(Login, ExpiryNoticeAsksAndTheLoginGoesOnEitherWay)
{
    SetCtrl(QStringLiteral("IS_LIMIT_PSWD_VALID = 1, PSWD_VALID_DAYS = 30, IS_NOTIFY_PSWD_VALID = 1, PSWD_VALID_NOTIFY_DAYS = 7"));
    // 25 of 30 days are gone, so the rest of about 5 days lies inside the notice of 7.
    const QDate changed = QDate::currentDate().addDays(-25);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET PSWD_UPD_DATE = :D WHERE USER_ID = 'USER_B'"),
                    {changed.year() * 10000 + changed.month() * 100 + changed.day()});
    // Answers No to the question in the box, so no change dialog is expected and the login goes on
    // with the old password.
    Answer = dmrNo;
    EXPECT_EQ(RunDialogLogin(QStringLiteral("USER_B"), ippswdTestPw), 13);
    ASSERT_EQ(Boxes.size(), 1u);
    // Five days minus the part of today already gone: 4 whole days.
    EXPECT_TRUE(Boxes[0].Text.startsWith(QStringLiteral("現在のパスワードの有効期限は、あと4日です。\n("))) << Boxes[0].Text.toStdString();
    EXPECT_TRUE(Boxes[0].Text.endsWith(QStringLiteral("まで有効)\nパスワードを変更しますか？")));
    EXPECT_EQ(TLK_EXEINFO.UserID, QStringLiteral("USER_B"));
}

TEST_F(Login, EscapeCancelsAtOnceAsCancelDoes)
{
    // No question: Esc is ｷｬﾝｾﾙ.
    Word result = 0;
    WhenModal([&]() {
        auto* f = OpenWindow<TFMQBIPPSWD>();
        ASSERT_NE(f, nullptr);
        // Sent to the password field, where a user would be typing, and not to the form.
        QTest::keyClick(f->medPassword, Qt::Key_Escape);
    });
    {
        std::unique_ptr<TFMQBIPPSWD> form(new TFMQBIPPSWD());
        result = form->Execute();
    }
    EXPECT_EQ(result, 3);
    // Closing by Escape asks for no confirmation, so no box may have been recorded.
    EXPECT_TRUE(Boxes.empty());
}

} // namespace
