// The wait windows: one program-wide window per kind, progress steps within
// the maximum, and the cancel and break requests made by clicking the
// buttons of the real window.
#include "controls/ssFormStyle.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBWaitMsg.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

namespace {

class QBWaitMsgTest : public WidgetFixture {
protected:
    // The windows' own close handling, without the system-menu close rules
    // that the first form of a process installs for all windows (an earlier
    // test of the same program may have made one).
    void SetUp() override
    {
        FHookWasRegistered = TssFormStyleHook::Registered();
        TssFormStyleHook::Unregister();
    }
    void TearDown() override
    {
        CloseWaitMessage();
        CloseProgressMessage();
        CloseProgressMessage2();
        CloseCancelMessage();
        if (FHookWasRegistered)
            TssFormStyleHook::Register();
        WidgetFixture::TearDown();
    }
    bool FHookWasRegistered = false;
};

TEST_F(QBWaitMsgTest, WaitWindowShowsItsTextsAndIsFreedOnClose)
{
    TForm owner;
    owner.resize(400, 300);
    ShowActive(&owner);
    ShowWaitMessage(&owner, QStringLiteral("売上伝票"), QStringLiteral("伝票更新中"));
    QPointer<TFMQB_WaitMsg> w = WaitMessageWindow();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Caption(), QStringLiteral("売上伝票"));
    EXPECT_EQ(w->Message(), QStringLiteral("伝票更新中"));
    // Over its owner.
    EXPECT_TRUE(owner.frameGeometry().contains(w->frameGeometry().center()));

    // A second call replaces the one window.
    ShowWaitMessage(&owner, QStringLiteral("c"), QStringLiteral("二回目"));
    EXPECT_TRUE(w.isNull());
    ASSERT_NE(WaitMessageWindow(), nullptr);
    EXPECT_EQ(WaitMessageWindow()->Message(), QStringLiteral("二回目"));

    w = WaitMessageWindow();
    CloseWaitMessage();
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(WaitMessageWindow(), nullptr);
    CloseWaitMessage(); // nothing shown: nothing happens
}

TEST_F(QBWaitMsgTest, TheUserCannotCloseAWaitWindow)
{
    ShowWaitMessage(nullptr, QStringLiteral("c"), QStringLiteral("m"));
    WaitMessageWindow()->close();
    Process();
    ASSERT_NE(WaitMessageWindow(), nullptr);
    EXPECT_TRUE(WaitMessageWindow()->isVisible());
}

TEST_F(QBWaitMsgTest, ExecuteShowsAModelessWindowOfTheCaller)
{
    TFMQB_WaitMsg w;
    w.Execute(QStringLiteral("バックアップ"), QStringLiteral("複写中"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.Modal());
    EXPECT_EQ(w.Caption(), QStringLiteral("バックアップ"));
    EXPECT_EQ(w.ProgressCount(), 0);
    EXPECT_TRUE(w.btnCancel->isHidden());
}

TEST_F(QBWaitMsgTest, ProgressStepsStayWithinTheMaximum)
{
    StepProgress(); // no window: nothing happens
    ShowProgressMessage(nullptr, QStringLiteral("送信データ"), QStringLiteral("読み込み中"));
    TFMQB_WaitMsg* w = ProgressMessageWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ProgressCount(), 1);
    EXPECT_TRUE(w->pbFirst->isVisible());
    EXPECT_FALSE(w->pbSecond->isVisible());
    SetProgressMax(3);
    EXPECT_EQ(w->ProgressMax(0), 3);
    EXPECT_EQ(w->ProgressPosition(0), 0);
    StepProgress();
    StepProgress();
    EXPECT_EQ(w->ProgressPosition(0), 2);
    EXPECT_EQ(w->pbFirst->value(), 2);
    StepProgress();
    StepProgress();
    EXPECT_EQ(w->ProgressPosition(0), 3);
    // A smaller maximum pulls the position down with it.
    SetProgressMax(1);
    EXPECT_EQ(w->ProgressPosition(0), 1);
    SetProgressMax(10);
    StepProgressToLast();
    EXPECT_EQ(w->ProgressPosition(0), 10);
    EXPECT_EQ(w->pbFirst->maximum(), 10);
    // Maximum 0 is not a busy indicator.
    SetProgressMax(0);
    EXPECT_EQ(w->ProgressPosition(0), 0);
    EXPECT_GT(w->pbFirst->maximum(), 0);
    CloseProgressMessage();
    EXPECT_EQ(ProgressMessageWindow(), nullptr);
}

TEST_F(QBWaitMsgTest, TwoBarWindowStepsEachBarByItself)
{
    ShowProgressMessage2(nullptr, QStringLiteral("c"), QStringLiteral("m"), true, true, 4, 2, QStringLiteral("会社"),
                         QStringLiteral("テーブル"));
    TFMQB_WaitMsg* w = ProgressMessage2Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ProgressCount(), 2);
    EXPECT_EQ(w->lblTitle1->Caption(), QStringLiteral("会社"));
    EXPECT_EQ(w->lblTitle2->Caption(), QStringLiteral("テーブル"));
    StepProgressFirst();
    StepProgressSecond();
    StepProgressSecond();
    StepProgressSecond();
    EXPECT_EQ(w->ProgressPosition(0), 1);
    EXPECT_EQ(w->ProgressPosition(1), 2);
    StepProgressToLastFirst();
    EXPECT_EQ(w->ProgressPosition(0), 4);

    // Only the second bar in use: it is the one bar shown, and the first
    // routines leave it alone.
    ShowProgressMessage2(nullptr, QStringLiteral("c"), QStringLiteral("m"), false, true, 0, 5, QString(),
                         QStringLiteral("明細"));
    w = ProgressMessage2Window();
    EXPECT_EQ(w->ProgressCount(), 1);
    EXPECT_EQ(w->lblTitle1->Caption(), QStringLiteral("明細"));
    StepProgressFirst();
    StepProgressToLastFirst();
    EXPECT_EQ(w->ProgressPosition(0), 0);
    StepProgressSecond();
    EXPECT_EQ(w->ProgressPosition(0), 1);
    StepProgressToLastSecond();
    EXPECT_EQ(w->ProgressPosition(0), 5);
}

TEST_F(QBWaitMsgTest, RequestsAreFalseWithoutACancelWindow)
{
    EXPECT_FALSE(IsCancelRequested());
    EXPECT_FALSE(IsBreakRequested());
    ShowWaitMessage(nullptr, QStringLiteral("c"), QStringLiteral("m"));
    EXPECT_FALSE(IsCancelRequested());
}

TEST_F(QBWaitMsgTest, ClickingTheButtonsRequestsCancelAndBreak)
{
    ShowCancelMessage(nullptr, QStringLiteral("請求書"), QStringLiteral("印刷漏れチェック中"), true, true);
    TFMQB_WaitMsg* w = CancelMessageWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->btnCancel->isVisible());
    ASSERT_TRUE(w->btnBreak->isVisible());
    EXPECT_EQ(w->btnCancel->Caption(), QStringLiteral("キャンセル"));
    EXPECT_EQ(w->btnBreak->Caption(), QStringLiteral("中断"));
    EXPECT_FALSE(IsCancelRequested());
    EXPECT_FALSE(IsBreakRequested());

    QTest::mouseClick(w->btnBreak, Qt::LeftButton);
    EXPECT_TRUE(IsBreakRequested());
    EXPECT_FALSE(IsCancelRequested());
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_TRUE(IsCancelRequested());
    // The window stays until the work closes it.
    EXPECT_TRUE(w->isVisible());
    CloseCancelMessage();
    EXPECT_FALSE(IsCancelRequested());
    EXPECT_FALSE(IsBreakRequested());

    // A fresh window starts without requests; without CanCancel only "中断".
    ShowCancelMessage(nullptr, QStringLiteral("c"), QStringLiteral("削除中"), false, true);
    w = CancelMessageWindow();
    EXPECT_FALSE(w->btnCancel->isVisible());
    EXPECT_TRUE(w->btnBreak->isVisible());
    EXPECT_FALSE(IsBreakRequested());
}

TEST_F(QBWaitMsgTest, ClosingTheCancelWindowAsksToCancel)
{
    ShowCancelMessage(nullptr, QStringLiteral("c"), QStringLiteral("m"), true, false);
    CancelMessageWindow()->close();
    EXPECT_TRUE(IsCancelRequested());
    ASSERT_NE(CancelMessageWindow(), nullptr);
    EXPECT_TRUE(CancelMessageWindow()->isVisible());
}

TEST_F(QBWaitMsgTest, ProcessPaintDropsTypedKeysButLetsTheCancelButtonWork)
{
    TForm form;
    auto* edit = new QLineEdit(&form);
    ShowActive(&form);
    edit->setFocus();
    Process();

    // A key waiting in the queue while the work runs is dropped.
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
    ProcessPaint(&form);
    Process();
    EXPECT_EQ(edit->text(), QString());

    // With a cancellable window its own buttons get the user's press; the
    // screen underneath still gets no keys.
    ShowCancelMessage(nullptr, QStringLiteral("c"), QStringLiteral("m"), true, false);
    QPushButton* cancel = CancelMessageWindow()->btnCancel;
    const QPoint at = cancel->rect().center();
    QCoreApplication::postEvent(edit, new QKeyEvent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b")));
    QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(cancel, new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    ProcessPaint(&form);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(CancelMessageWindow()->CancelRequested());
}

TEST_F(QBWaitMsgTest, AWaitWindowGoneWithItsOwnerLeavesNoDanglingWindow)
{
    auto* owner = new TForm;
    ShowWaitMessage(owner, QStringLiteral("c"), QStringLiteral("m"));
    delete owner;
    ASSERT_NE(WaitMessageWindow(), nullptr);
    CloseWaitMessage();
    EXPECT_EQ(WaitMessageWindow(), nullptr);
}

} // namespace
