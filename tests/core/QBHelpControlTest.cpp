// The manual without its viewer, the electronic-book entry and the version
// window's texts.
#include "core/QBHelpControl.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/WidgetFixture.h"

#include "platform/vcl/Forms.h"
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <gtest/gtest.h>

// Collects message texts and answers each with dmrOk, so that no dialog waits for a user during a
// test.
class QBHelpControlTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        SetMessageDialogHook([this](const TQBMessageRequest& r) {
            FMessages << r.Text;
            return dmrOk;
        });
    }
    // The hook holds this fixture's address and the start function may hold a test's locals, so
    // both are removed before those objects are gone.
    void TearDown() override
    {
        SetMessageDialogHook({});
        SetQBHelpStartFunc({});
        TLK_EXEINFO.Clear();
        WidgetFixture::TearDown();
    }
    QStringList FMessages;
};

TEST_F(QBHelpControlTest, AMissingViewerIsReportedAsAFailedStart)
{
    EXPECT_FALSE(TQBHelpControl::ExecVrmHelp(QStringLiteral("QBRCTOKU")));
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].startsWith(TQBHelpControl::VrmHelpFileName() + QStringLiteral("の起動に失敗しました")))
        << FMessages[0].toStdString();
    EXPECT_FALSE(FMessages[0].contains(u'\r'));
}

TEST_F(QBHelpControlTest, TheViewerGetsTheBookmarkFromTheProgramFolder)
{
    QString program;
    QStringList args;
    SetQBHelpStartFunc([&](const QString& P, const QStringList& A, QString&) {
        program = P;
        args = A;
        return true;
    });
    EXPECT_TRUE(TQBHelpControl::ExecVrmHelp(QStringLiteral("QB RC TOKU")));
    EXPECT_EQ(program, QDir(ProgramFolder()).filePath(QStringLiteral("VrmHelp.exe")));
    EXPECT_EQ(args, QStringList{QStringLiteral("QB RC TOKU")}) << "one argument, blanks and all";
    EXPECT_TRUE(FMessages.isEmpty());

    // A start function reports failure by returning false and filling Error. That text is then
    // shown in place of the standard one, with its carriage return turned into a line feed.
    SetQBHelpStartFunc([](const QString&, const QStringList&, QString& Error) {
        Error = QStringLiteral("起動できません\r中止します");
        return false;
    });
    EXPECT_FALSE(TQBHelpControl::ExecVrmHelp(QString()));
    EXPECT_EQ(FMessages, QStringList{QStringLiteral("起動できません\n中止します")});
}

TEST_F(QBHelpControlTest, TheEBookEntrySaysWhyItCreatesNothing)
{
    TFMQBSLMoBookData book;
    EXPECT_EQ(book.Execute(), 3);
    ASSERT_EQ(FMessages.size(), 1);
    EXPECT_TRUE(FMessages[0].contains(QStringLiteral("電子帳簿の作成はご利用いただけません。"))) << FMessages[0].toStdString();
}

TEST_F(QBHelpControlTest, TheVersionWindowShowsNameVersionAndComponents)
{
    const QString oldTitle = ApplicationTitle();
    SetApplicationTitle(QStringLiteral("ＱＢ２"));
    // Both numbers are zero-padded, year to four digits and month to two: 2016 and 10 give
    // 201610A, and month 3 would give 201603A.
    TLK_EXEINFO.Version = QStringLiteral("%1%2A").arg(2016, 4, 10, QLatin1Char('0')).arg(10, 2, 10, QLatin1Char('0'));

    TFMDPVERS vers;
    vers.SetCaption(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    QString name, version, components;
    // Execute returns only after the window is closed, so the work is queued beforehand and runs
    // in the window's own event loop. The click on btnOK at its end lets Execute return; without
    // it the test would hang.
    QTimer::singleShot(0, &vers, [&] {
        Process();
        name = vers.lblName->Caption();
        version = vers.lblVersion->Caption();
        components = vers.lblComponents->Caption();
        vers.btnOK->Click();
    });
    vers.Execute();
    EXPECT_EQ(name, QStringLiteral("ＱＢ２"));
    EXPECT_EQ(version, QStringLiteral("バージョン 201610A"));
    EXPECT_TRUE(components.startsWith(QStringLiteral("Qt "))) << components.toStdString();
    EXPECT_EQ(vers.Caption(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
    // An empty version leaves the bare word, without a trailing blank.
    EXPECT_EQ(TFMDPVERS::VersionText(QString()), QStringLiteral("バージョン"));

    // The title is shared by the whole program and TearDown does not reset it.
    SetApplicationTitle(oldTitle);
}
