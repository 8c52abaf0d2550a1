// I1_4 and I1_5 open from the real main menu: the posted journals ask their
// conditions first and stay open after the menu returned (the screen is
// modeless and frees itself on F10); the journal file history is modal.
#include "app/MenuFixture.h"
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "links/QBAPPastSlip.h"
#include "links/QBCFKWSlipHist.h"
#include "links/QBCFPastSlip.h"
#include "support/WidgetFixture.h"

#include <QPointer>
#include <QTest>

class PostedJournalMenu : public MenuFixture {
protected:
    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        // the link in use: the menu offers page I's link entries
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20240401, KND_RENDO = 2"));
        // The UPDATE went straight to the table, so the data module has to read the row again
        // before the menu is opened on it.
        DM_CTRLINFO->Refresh();
        OpenMenu({"I1_4", "I1_5"}, dmrOk);
    }
};

TEST_F(PostedJournalMenu, I1_4AsksTheConditionsAndShowsThePostedJournals)
{
    TssButton* b = Menu->FindMenuButton(QStringLiteral("I1_4"));
    ASSERT_NE(b, nullptr);
    bool asked = false;
    // Declared after the flag the lambda refers to, and so destroyed before it.
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        auto* d = dynamic_cast<TFMQBAPPastSlip*>(QApplication::activeModalWidget());
        if (!d)
            return false;
        EXPECT_TRUE(WaitForWindowActive(d));
        asked = true;
        // the defaults hold: Space on ＯＫ takes them
        d->btnOK->SetFocus();
        QTest::keyClick(d->btnOK, Qt::Key_Space);
        return true;
    }, 300);
    Menu->ExecuteMenuButton(b);
    // A QPointer turns null when its widget is destroyed, which is how the screen freeing itself
    // is observed below; a plain pointer would dangle.
    QPointer<TFMQBCFPastSlip> shown;
    (void)QTest::qWaitFor([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = dynamic_cast<TFMQBCFPastSlip*>(w); s && s->isVisible())
                shown = s;
        return !shown.isNull() && asked;
    }, 5000);
    EXPECT_TRUE(asked);
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown->windowTitle(), QStringLiteral("ＫＷ計上済み仕訳の問合せ"));
    EXPECT_EQ(shown->MenuString(), QStringLiteral("I1_4"));
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
    ActivateShownWindow(shown);
    ASSERT_TRUE(WaitForWindowActive(shown));
    QTest::keyClick(shown, Qt::Key_F10);
    (void)QTest::qWaitFor([&] { return shown.isNull(); }, 3000);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(PostedJournalMenu, I1_5ShowsTheJournalFileHistory)
{
    TssButton* b = Menu->FindMenuButton(QStringLiteral("I1_5"));
    ASSERT_NE(b, nullptr);
    QString cls, caption, menuId;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w)
            return false;
        // Whatever modal window comes up is recorded by class name. A wrong one is then closed in
        // the else branch, so the menu call can return and the test fails on the name instead of
        // hanging.
        cls = QString::fromLatin1(w->metaObject()->className());
        caption = w->windowTitle();
        if (auto* s = dynamic_cast<TFMQBCFKWSlipHist*>(w)) {
            EXPECT_TRUE(WaitForWindowActive(s));
            menuId = s->MenuString();
            QTest::keyClick(s, Qt::Key_F10);
        } else {
            w->close();
        }
        return true;
    }, 300);
    Menu->ExecuteMenuButton(b);
    EXPECT_EQ(cls, QStringLiteral("TFMQBCFKWSlipHist")) << Messages.join('|').toStdString() << " / "
                                                        << Menu->GuideMessage().toStdString();
    EXPECT_EQ(caption, QStringLiteral("仕訳データ作成履歴の確認"));
    EXPECT_EQ(menuId, QStringLiteral("I1_5"));
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("まだ"))) << Menu->GuideMessage().toStdString();
}
