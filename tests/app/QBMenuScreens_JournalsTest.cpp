// Menu entries I1_1 and I1_2 open the pending journals from the menu:
// I1_2 goes straight to the check lists' print settings, which close with
// "ｷｬﾝｾﾙ".
#include "app/QBMenuDispatch.h"
#include "controls/ssButtons.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBPSKWSLIP.h"
#include "support/CoreDbFixture.h"

#include <QApplication>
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
