// The logged-in users: login marks only, never the password-free user, the
// count in the label, F5 reads again.
#include "admin/TFMQBCFLoginUser.h"
#include "support/WidgetFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBSystemIni.h"
#include "LoginTestFixture.h"
#include "support/LoginSession.h"

#include <QTest>
#include <map>
#include <memory>

namespace {

// Plays other workstations against the users window. Each entry of Sessions is a login session on
// one computer, so a test can add, end or replace login marks while the form under test stays open
// and reads them back.
class LoggedInUsers : public LoginTestFixture {
protected:
    void TearDown() override
    {
        // The sessions were built from the fixture's connection, so they are destroyed before the
        // base class tears down what it set up.
        Sessions.clear();
        LoginTestFixture::TearDown();
    }
    // The workstation of that computer logs in as Id.
    void Mark(const QString& Id, const QString& Computer, const QString& Logon)
    {
        // A second call for the same computer replaces the session in the map and destroys the
        // former one. Two sessions on one computer therefore need an object outside the map, as
        // the test below does for PC05.
        Sessions[Computer] = std::make_unique<TLoginSession>(*Conn(), Id, Computer, Logon);
    }
    // Its user ends work.
    void LogOut(const QString& Computer)
    {
        // The session logs out before it is destroyed. A computer that was not marked makes at()
        // throw instead of passing silently.
        Sessions.at(Computer)->Logout();
        Sessions.erase(Computer);
    }
    // Keyed by computer name; the map owns the sessions.
    std::map<QString, std::unique_ptr<TLoginSession>> Sessions;
};

// Follows one open form through a series of changes: two users, one after a logout, one after a
// relogin and another logout, four with two sessions on PC05 and this workstation's own mark, and
// three after a kill.
TEST_F(LoggedInUsers, ListsTheMarkedUsersAndFollowsChanges)
{
    AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
    AddUser(2, QStringLiteral("USER_B"), QStringLiteral("x"), 1);
    AddUser(3, QStringLiteral("USER_C"), QStringLiteral("x"), 1);
    AddUser(4, QString(), QString(), 1);
    // USER_C is marked before USER_A, so the order checked below cannot be the order in which the
    // marks were written.
    Mark(QStringLiteral("USER_C"), QStringLiteral("PC03"), QStringLiteral("taro"));
    Mark(QStringLiteral("USER_A"), QStringLiteral("PC01"), QStringLiteral("hanako"));
    // This third mark carries an empty user id. The expected count stays 2, because the list
    // leaves that user out.
    Mark(QString(), QStringLiteral("PC09"), QStringLiteral("nobody"));

    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    form->show();
    QApplication::setActiveWindow(form.get());
    EXPECT_TRUE(WaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    form->RefreshUserList();
    EXPECT_EQ(form->UserCount(), 2);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 2(人)"));
    // In display order, with their computers and logon names.
    form->qryUser->First();
    EXPECT_EQ(form->qryUser->FieldByName(QStringLiteral("USER_ID"))->GetAsString(), QStringLiteral("USER_A"));
    EXPECT_EQ(form->qryUser->FieldByName(QStringLiteral("WIN_LOGON_NM"))->GetAsString(), QStringLiteral("hanako"));
    form->qryUser->Next();
    EXPECT_EQ(form->qryUser->FieldByName(QStringLiteral("COMPUTER_NM"))->GetAsString(), QStringLiteral("PC03"));

    // A user logs out: the next tick of the timer shows it.
    LogOut(QStringLiteral("PC03"));
    // The handler is called directly, so the test does not wait for the timer's interval.
    form->timUser->OnTimer(form->timUser);
    EXPECT_EQ(form->UserCount(), 1);
    Mark(QStringLiteral("USER_C"), QStringLiteral("PC03"), QStringLiteral("taro"));

    // Another logs out; F5 shows it at once.
    LogOut(QStringLiteral("PC01"));
    Word key = VK_F5;
    form->FormKeyDown(form.get(), key, TShiftState());
    EXPECT_EQ(form->UserCount(), 1);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 1(人)"));

    // Every workstation is a row of its own: this one, and two more of one
    // user on one computer; one of them killed drops out at the next tick.
    DMQB_LOCK->WriteLoginMark(QStringLiteral("USER_B"), QStringLiteral("PC02"), QStringLiteral("jiro"), 20240415, 8000000);
    // With USER_C still on PC03, the rows are now USER_C, this workstation's USER_B and two of
    // USER_A, which makes four.
    Mark(QStringLiteral("USER_A"), QStringLiteral("PC05"), QStringLiteral("one"));
    TLoginSession sameUserAndComputer(*Conn(), QStringLiteral("USER_A"), QStringLiteral("PC05"), QStringLiteral("two"));
    form->timUser->OnTimer(form->timUser);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 4(人)"));
    // The selected row is this workstation's, told from the others.
    EXPECT_EQ(form->qryUser->RecNo(), 3);
    EXPECT_EQ(form->qryUser->FieldByName(QStringLiteral("IS_OWN"))->AsInteger, 1);
    EXPECT_EQ(form->qryUser->FieldByName(QStringLiteral("WIN_LOGON_NM"))->GetAsString(), QStringLiteral("jiro"));
    QStringList rows;
    // The walk moves the current record, so the checks on the selected row have to come before it.
    for (form->qryUser->First(); !form->qryUser->Eof(); form->qryUser->Next())
        rows << form->qryUser->FieldByName(QStringLiteral("USER_ID"))->GetAsString() + QLatin1Char('@')
                    + form->qryUser->FieldByName(QStringLiteral("COMPUTER_NM"))->GetAsString() + QLatin1Char('/')
                    + form->qryUser->FieldByName(QStringLiteral("WIN_LOGON_NM"))->GetAsString();
    // The first two rows agree in user and computer and differ only in the logon name, so neither
    // may be merged away.
    EXPECT_EQ(rows, QStringList({QStringLiteral("USER_A@PC05/one"), QStringLiteral("USER_A@PC05/two"),
                                 QStringLiteral("USER_B@PC02/jiro"), QStringLiteral("USER_C@PC03/taro")}));
    sameUserAndComputer.Kill();
    form->timUser->OnTimer(form->timUser);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 3(人)"));
    form->hide();
}

// A row tells a workstation by its user, its computer and its logon name,
// under centred titles; what a workstation has open is not listed here.
TEST_F(LoggedInUsers, EachRowShowsTheUserTheClientAndTheLogonName)
{
    // The form is not shown: the columns and their titles are complete once it is constructed.
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    QStringList cols;
    for (int i = 0; i < form->dbgUser->Columns()->Count(); ++i) {
        TssColumn* c = form->dbgUser->Columns()->Items(i);
        // Joining field and title lets one comparison check the pairs, their number and their
        // order.
        cols << c->FieldName() + QLatin1Char('=') + c->Title()->Caption();
        EXPECT_EQ(c->Title()->Alignment(), TAlignment::taCenter) << c->FieldName().toStdString();
    }
    EXPECT_EQ(cols, QStringList({QStringLiteral("USER_ID=ユーザ"), QStringLiteral("COMPUTER_NM=クライアント名"),
                                 QStringLiteral("WIN_LOGON_NM=ログオン名")}));
}

// The key goes to whichever widget has the focus, not to the form, so the form must still get to
// act on it from there.
TEST_F(LoggedInUsers, EscapeClosesTheWindowAsItsButtonDoes)
{
    AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    form->show();
    QApplication::setActiveWindow(form.get());
    // Fatal, because without an active window there may be no focus widget to send the key to.
    ASSERT_TRUE(WaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

// A user exists but has no session: rows come from login marks, not from the user table.
TEST_F(LoggedInUsers, NobodyGivesAnEmptyListAndZero)
{
    AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    EXPECT_EQ(form->timUser->Interval(), 10000);
    form->RefreshUserList();
    EXPECT_EQ(form->UserCount(), 0);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 0(人)"));
    EXPECT_EQ(form->Caption(), QStringLiteral("接続ユーザ情報の確認"));
}

TEST_F(LoggedInUsers, TheCloudEditionHasNoLogonNameColumn)
{
    // Written before the form is made, so the form finds the switch from its construction on.
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    // Measured between construction and show, since the form drops the column and narrows itself
    // only when shown. The close button moves left by the same 150 and so keeps its distance from
    // the right edge.
    const int width = form->width();
    const int closeX = form->btnClose->x();
    form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(form->dbgUser->Columns()->Count(), 2);
    EXPECT_EQ(form->width(), width - 150);
    EXPECT_EQ(form->btnClose->x(), closeX - 150);
    form->hide();
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QString());
}

TEST_F(LoggedInUsers, TheListHasTheListGridLookAndPagesByWholeRows)
{
    for (int i = 1; i <= 30; ++i) {
        // The number is padded to two digits, USER_01 to USER_30, so that text order and number
        // order agree.
        const QString id = QStringLiteral("USER_%1").arg(i, 2, 10, QLatin1Char('0'));
        AddUser(i, id, QStringLiteral("x"), 1);
        Mark(id, QStringLiteral("PC%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("logon"));
    }
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    TssDBGrid* g = form->dbgUser;
    EXPECT_TRUE(g->ScrollAllRow());
    EXPECT_TRUE(g->UseFixedLineColor());
    EXPECT_FALSE(g->Ctl3D);
    EXPECT_EQ(g->FixedLineColor(), kDBGridFixedLineColor);
    EXPECT_EQ(g->FixedColor(), kDBGridFixedColor);
    EXPECT_EQ(g->TitleFont().Color, clWhite);
    EXPECT_EQ(g->Columns()->Items(0)->Title()->Font().Color, clWhite);

    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(WaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    form->RefreshUserList();
    ASSERT_EQ(form->UserCount(), 30);
    g->setFocus();
    form->qryUser->First();
    // The number of rows the grid shows at once, which depends on its size on screen and is
    // therefore asked for, not assumed.
    const int v = g->DataLink()->BufferCount();
    ASSERT_GT(v, 2);
    // More than two pages of rows are needed, or the end of the list could cut the Page Down
    // short. With 10 rows in view, Page Down goes from record 1 to 10 and Page Up back to 1.
    ASSERT_LT(2 * v, 30);
    // Page Down: the last row of the first page becomes the first row.
    QTest::keyClick(g, Qt::Key_PageDown);
    EXPECT_EQ(form->qryUser->RecNo(), v);
    QTest::keyClick(g, Qt::Key_PageUp);
    EXPECT_EQ(form->qryUser->RecNo(), 1);
    form->hide();
}

} // namespace
