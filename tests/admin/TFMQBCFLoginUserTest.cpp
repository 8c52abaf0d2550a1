// The logged-in users: login marks only, never the password-free user, the
// count in the label, F5 reads again.
#include "admin/TFMQBCFLoginUser.h"
#include "support/WidgetFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssLabel.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBSystemIni.h"
#include "LoginTestFixture.h"

#include <QTest>
#include <memory>

namespace {

class LoggedInUsers : public LoginTestFixture {
protected:
    void Mark(const QString& Id, const QString& Computer, const QString& Logon)
    {
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_PSWDMSTR SET COMPUTER_NM = :C, WIN_LOGON_NM = :W WHERE USER_ID = :I"),
                        {Computer, Logon, Id});
    }
};

TEST_F(LoggedInUsers, ListsTheMarkedUsersAndFollowsChanges)
{
    AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
    AddUser(2, QStringLiteral("USER_B"), QStringLiteral("x"), 1);
    AddUser(3, QStringLiteral("USER_C"), QStringLiteral("x"), 1);
    AddUser(4, QString(), QString(), 1);
    Mark(QStringLiteral("USER_C"), QStringLiteral("PC03"), QStringLiteral("taro"));
    Mark(QStringLiteral("USER_A"), QStringLiteral("PC01"), QStringLiteral("hanako"));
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
    Mark(QStringLiteral("USER_C"), QString(), QString());
    form->timUser->OnTimer(form->timUser);
    EXPECT_EQ(form->UserCount(), 1);
    Mark(QStringLiteral("USER_C"), QStringLiteral("PC03"), QStringLiteral("taro"));

    // Another logs out; F5 shows it at once.
    Mark(QStringLiteral("USER_A"), QString(), QString());
    Word key = VK_F5;
    form->FormKeyDown(form.get(), key, TShiftState());
    EXPECT_EQ(form->UserCount(), 1);
    EXPECT_EQ(form->LblUserCnt->Caption(), QStringLiteral("現在接続中のユーザ数： 1(人)"));
    form->hide();
}

TEST_F(LoggedInUsers, EscapeClosesTheWindowAsItsButtonDoes)
{
    AddUser(1, QStringLiteral("USER_A"), QStringLiteral("x"), 1);
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(WaitForWindowActive(form.get()));
    QCoreApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}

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
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("ISQB4CLOUD"), QStringLiteral("1"));
    std::unique_ptr<TFMQBCFLoginUser> form(new TFMQBCFLoginUser());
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

} // namespace
