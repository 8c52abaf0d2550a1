// Menu entries I1_1 to I1_3 open the accounting-link screens from the menu:
// I1_2 goes straight to the check lists' print settings, which close with
// "ｷｬﾝｾﾙ"; I1_3 edits the link settings, or only shows them without the
// update right.
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBPSKWSLIP.h"
#include "platform/vcl/RadioButton.h"
#include "links/QBRCRENDO.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

class JournalMenuScreens : public CoreDbFixture {};

TEST_F(JournalMenuScreens, I1_2OpensThePrintSettingsOfTheCheckLists)
{
    RegisterBuiltMenuScreens();
    for (const char* id : {"btnI1_1", "btnI1_2"}) {
        const TQBMenuEntry* e = FindMenuEntry(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        EXPECT_TRUE(HasMenuScreen(e->ClassName)) << id;
    }
    const TQBMenuEntry* e = FindMenuEntry(QStringLiteral("btnI1_2"));
    TQBMenuAction a;
    a.Entry = e;
    a.MenuString = QStringLiteral("I1_2");
    a.Args = e->Args;
    bool seen = false;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TFMQBPSKWSLIP*>(w); p && p->isVisible()) {
                seen = true;
                p->btnCancel->Click();
            }
    });
    timer.start();
    int result = -1;
    ASSERT_TRUE(RunMenuScreen(nullptr, a, result));
    timer.stop();
    EXPECT_TRUE(seen);
}

// I1_3 opens the settings to be edited by a user who may change them, and
// only shows them to one who may not; F10 closes it with 121.
TEST_F(JournalMenuScreens, I1_3EditsTheLinkSettingsWithTheUpdateRight)
{
    RegisterBuiltMenuScreens();
    const TQBMenuEntry* e = FindMenuEntry(QStringLiteral("btnI1_3"));
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(HasMenuScreen(e->ClassName));
    const struct {
        bool Right;
        const char* Caption;
    } cases[] = {{true, "ＫＷ連動機能の設定"}, {false, "ＫＷ連動機能の設定"}};
    // Where the focus has not reached the link's buttons yet (a loaded
    // machine), F10 asks whether to store: "no" closes all the same.
    QStringList asked;
    const TQBMessageDialogHook oldHook = SetMessageDialogHook([&asked](const TQBMessageRequest& r) {
        asked << r.Text;
        return dmrNo;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Right);
        TLK_EXEINFO.UpdateMenuIdList->Clear();
        if (c.Right)
            TLK_EXEINFO.UpdateMenuIdList->Add(QStringLiteral("I1_3"));
        TQBMenuAction a;
        a.Entry = e;
        a.MenuString = QStringLiteral("I1_3");
        a.Args = e->Args;
        QString caption;
        bool editable = !c.Right;
        QTimer timer;
        timer.setInterval(50);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = dynamic_cast<TFMQBRCRENDO*>(w); p && p->isVisible()) {
                    caption = p->Caption();
                    editable = p->CanEdit();
                    // the focus on the link's own buttons: F10 closes
                    // without asking. A window not active yet takes the
                    // focus only once it is: F10 waits for a later turn
                    // (a screen that only shows asks nothing).
                    p->rbRendoOff->setFocus();
                    if (editable && QApplication::focusWidget() != p->rbRendoOff) {
                        p->activateWindow();
                        continue;
                    }
                    QTest::keyClick(p, Qt::Key_F10);
                }
        });
        timer.start();
        int result = -1;
        ASSERT_TRUE(RunMenuScreen(nullptr, a, result));
        timer.stop();
        EXPECT_EQ(caption, QString::fromUtf8(c.Caption));
        EXPECT_EQ(editable, c.Right);
        EXPECT_EQ(result, 121);
    }
    SetMessageDialogHook(oldHook);
    for (const QString& text : asked)
        EXPECT_EQ(text, QStringLiteral("更新しますか？"));
    TLK_EXEINFO.UpdateMenuIdList->Clear();
}
