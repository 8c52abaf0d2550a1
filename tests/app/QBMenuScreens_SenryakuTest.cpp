// The strategy questions F1_1 and F1_2 open their controllers from the
// menu: the whole-company estimate graph and the whole-company sales graph
// come up, and F10 there ends the flow.
#include "app/QBMenuDispatch.h"
#include "reports/QBGREstmTukibetu.h"
#include "reports/QBGRZensya.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include "controls/ssButtons.h"
#include "core/TDMQB_MASTER.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

// Runs two menu entries without a main menu, by building the menu action by hand and passing it to
// the dispatcher. Each graph is then found among the visible top-level windows, checked for
// caption and menu id, and closed with F10 before the next entry runs. The shared master data
// module is created before the first entry and deleted after the last.
class SenryakuMenuScreens : public CoreDbFixture {};

TEST_F(SenryakuMenuScreens, F1_1AndF1_2OpenTheirGraphs)
{
    RegisterBuiltMenuScreens();
    DMQB_MASTER = new TDMQB_MASTER(nullptr);
    for (const char* id : {"btnF1_1", "btnF1_2"}) {
        const TQBMenuEntry* e = FindMenuEntry(QString::fromLatin1(id));
        ASSERT_NE(e, nullptr) << id;
        ASSERT_TRUE(HasMenuScreen(e->ClassName)) << id;
        TQBMenuAction a;
        a.Entry = e;
        // Cuts off the three letters "btn": "btnF1_1" becomes "F1_1", the id the graph must
        // report.
        a.MenuString = QString::fromLatin1(id).mid(3);
        int result = -1;
        ASSERT_TRUE(RunMenuScreen(nullptr, a, result)) << id;
        QApplication::processEvents();
        TFMGRSenryaku* graph = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = dynamic_cast<TFMGRSenryaku*>(w); g && g->isVisible())
                graph = g;
        ASSERT_NE(graph, nullptr) << id;
        EXPECT_TRUE(WaitForWindowActive(graph));
        QApplication::processEvents();
        EXPECT_EQ(graph->Caption(), QString::fromLatin1(id) == QLatin1String("btnF1_1")
                                        ? QStringLiteral("見積実績・予測　月別グラフ")
                                        : QStringLiteral("全社売上実績　各月発生"));
        EXPECT_EQ(graph->MenuString(), a.MenuString);
        graph->btnF10->Click();
        // Closing may need several rounds of events, so up to 50 are handled before the graph must
        // be hidden.
        for (int i = 0; i < 50 && graph->isVisible(); ++i)
            QApplication::processEvents();
        EXPECT_FALSE(graph->isVisible()) << id;
    }
    delete DMQB_MASTER;
    DMQB_MASTER = nullptr;
}
