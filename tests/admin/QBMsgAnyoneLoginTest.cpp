// The window of logged-in users: a business refused because others are
// logged in names them with their computers, and its button opens the list
// of connected users.
#include "admin/QBMsgAnyoneLogin.h"
#include "admin/TFMQBCFLoginUser.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "LoginTestFixture.h"
#include "support/LoginSession.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// These tests drive modal windows from inside one blocking call. IsAnyOneLogin, when it refuses
// with its last argument true, shows the window and returns only after it has closed, so each test
// that expects the window first queues a zero timer that finds it, reads it and presses its
// buttons. SetUp gives this session the login USER_A on PC01 and keeps a second login, USER_C on
// PC03, in UserC, which the tests end when they need another situation.
class AnyoneLoginWindow : public LoginTestFixture {
protected:
    void SetUp() override
    {
        LoginTestFixture::SetUp();
        if (HasFatalFailure())
            return;
        AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
        AddUser(2, QStringLiteral("USER_B"), QStringLiteral("x"), 1);
        AddUser(3, QStringLiteral("USER_C"), QStringLiteral("x"), 1);
        // USER_A works in this session, USER_C on another workstation.
        DMQB_LOCK->WriteLoginMark(QStringLiteral("USER_A"), QStringLiteral("PC01"), QString(), 20240415, 9000000);
        UserC = std::make_unique<TLoginSession>(*Conn(), QStringLiteral("USER_C"), QStringLiteral("PC03"));
    }
    void TearDown() override
    {
        // The show function outlasts a test. The last test sets a lambda that refers to its own
        // local counter, so it must be gone before anything can call it again.
        SetAnyoneLoginShowFunc({});
        // The session was opened on the fixture's connection, so it ends before the base class
        // tears down.
        UserC.reset();
        LoginTestFixture::TearDown();
    }
    std::unique_ptr<TLoginSession> UserC;
};

TEST_F(AnyoneLoginWindow, ARefusedBusinessNamesTheOtherUsersAndOpensTheConnectedUsers)
{
    TFMQBMsgAnyoneLogin::Install();
    QStringList shown;
    QString text;
    bool listOpened = false;
    // Queued before the blocking call so that it runs in the event loop of the refusal window. The
    // 400 rounds are a bound: a window that does not appear leaves shown empty and fails the
    // checks below.
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 400 && shown.isEmpty(); ++i) {
            QApplication::processEvents();
            auto* w = qobject_cast<TFMQBMsgAnyoneLogin*>(QApplication::activeModalWidget());
            if (!w)
                continue;
            EXPECT_TRUE(WaitForWindowActive(w));
            for (const TDMQB_LOCK::TLoginMark& m : w->Marks())
                shown << m.User + QLatin1Char('@') + m.Computer;
            text = w->lblUsers->Caption();
            EXPECT_EQ(w->btnLoginUser->Caption(), QStringLiteral("接続ユーザ情報の確認"));
            // Queued before the click, since Click returns only after the list has closed. This
            // inner timer runs while the list is open and closes it.
            QTimer::singleShot(0, [&] {
                for (int j = 0; j < 400 && !listOpened; ++j) {
                    QApplication::processEvents();
                    if (auto* l = qobject_cast<TFMQBCFLoginUser*>(QApplication::activeModalWidget())) {
                        listOpened = true;
                        l->Close();
                    }
                }
            });
            w->btnLoginUser->Click();
            w->btnOK->Click();
        }
    });
    QString computer;
    // The user goes in as the own login and comes back as the one found: USER_A becomes USER_C,
    // and the empty computer becomes PC03.
    QString user = QStringLiteral("USER_A");
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    EXPECT_EQ(user, QStringLiteral("USER_C"));
    EXPECT_EQ(computer, QStringLiteral("PC03"));
    EXPECT_EQ(shown, QStringList{QStringLiteral("USER_C@PC03")}) << "this workstation is not among the others";
    EXPECT_TRUE(text.contains(QStringLiteral("USER_C")) && text.contains(QStringLiteral("PC03"))) << text.toStdString();
    EXPECT_TRUE(listOpened);
}

// The same user's second workstation: the words say another workstation
// must end, not another user; after the list of connected users is closed
// the refusal window is gone with it, without a second OK.
TEST_F(AnyoneLoginWindow, TheSameUsersOtherWorkstationIsNamedAndTheRefusalEndsWithTheList)
{
    UserC->Logout();
    // The twin has the same user and computer name as the mark written in SetUp, so neither name
    // tells the two apart, and it must still count as another login.
    TLoginSession twin(*Conn(), QStringLiteral("USER_A"), QStringLiteral("PC01"));
    TFMQBMsgAnyoneLogin::Install();
    QString msg, users;
    bool listOpened = false;
    bool stillOpen = true;
    bool checked = false;
    QTimer::singleShot(0, [&] {
        for (int i = 0; i < 400 && !listOpened; ++i) {
            QApplication::processEvents();
            auto* w = qobject_cast<TFMQBMsgAnyoneLogin*>(QApplication::activeModalWidget());
            if (!w)
                continue;
            EXPECT_TRUE(WaitForWindowActive(w));
            msg = w->lblMsg->Caption();
            users = w->lblUsers->Caption();
            QTimer::singleShot(0, [&] {
                for (int j = 0; j < 400 && !listOpened; ++j) {
                    QApplication::processEvents();
                    if (auto* l = qobject_cast<TFMQBCFLoginUser*>(QApplication::activeModalWidget())) {
                        listOpened = true;
                        l->Close();
                    }
                }
            });
            // A window that stays after the list is closed is closed by
            // its OK, late, and counted.
            QPointer<TFMQBMsgAnyoneLogin> left(w);
            // The QPointer turns null if the window is destroyed first, so a hidden and a
            // destroyed window both count as gone. Only this lambda clears stillOpen.
            QTimer::singleShot(3000, [&, left] {
                if (left && left->isVisible())
                    left->btnOK->Click();
                else
                    stillOpen = false;
                checked = true;
            });
            w->btnLoginUser->Click();
        }
    });
    QString computer;
    QString user = QStringLiteral("USER_A");
    EXPECT_TRUE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    // The call above can return before the three seconds are over. Events are pumped for at least
    // ten seconds, because the timer's lambda writes to locals of this test.
    for (int i = 0; i < 1000 && !checked; ++i) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    EXPECT_TRUE(checked);
    EXPECT_TRUE(listOpened);
    EXPECT_FALSE(stillOpen) << "the refusal came back after the list was closed";
    EXPECT_EQ(msg, QStringLiteral("他の端末がログインしているため、この処理は実行できません。\n"
                                  "他の端末でシステムを終了してから、再度実行してください。"));
    EXPECT_EQ(users, QStringLiteral("ユーザ：USER_A　　クライアント名：PC01"));
}

TEST_F(AnyoneLoginWindow, NobodyElseShowsNothing)
{
    int windows = 0;
    // Counting in place of the real window also keeps a wrong refusal from blocking the test in a
    // modal loop.
    SetAnyoneLoginShowFunc([&](const QString&) { ++windows; });
    UserC->Logout();
    QString computer;
    QString user = QStringLiteral("USER_A");
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, true));
    user.clear();
    EXPECT_FALSE(DMQB_LOCK->IsAnyOneLogin(computer, user, false)) << "this workstation never counts, without a user either";
    EXPECT_EQ(windows, 0);
}

} // namespace
