// The peer-PC window procedures on a bare menu window: the ids a peer PC
// never offers, the tool buttons by the peer status, the peer menu bar and
// the first processing date that ends the peer program when cancelled.
#include "app/QBPeerMenu.h"
#include "app/QBStartup.h"
#include "app/TFMWGPR_171.h"
#include "controls/ssButtons.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PeerMenu : public ::testing::Test {
protected:
    QTemporaryDir Folder;
    void SetUp() override
    {
        ASSERT_TRUE(Folder.isValid());
        SetCompanyIniFolder(Folder.path());
        UsableMenuList()->Clear();
    }
    void TearDown() override { UsableMenuList()->Clear(); }
};

TEST_F(PeerMenu, ExcludedIdsLeaveTheRightsListAtEveryRefresh)
{
    EXPECT_EQ(PeerExcludedMenuIds().size(), 49);
    EXPECT_EQ(PeerExcludedMenuIds().first(), QStringLiteral("A4_1"));
    EXPECT_EQ(PeerExcludedMenuIds().last(), QStringLiteral("I9_2"));
    TStringList* list = UsableMenuList();
    for (const char* id : {"A2_1", "A4_1", "Z1_2", "H6_3", "I9_2", "A4_1", "D2_4"})
        list->Add(QString::fromLatin1(id));
    TFMWGPR_171 w(nullptr);
    TPeerMenuState st;
    st.bFirst = false;
    PeerMenuRefresh(&w, st);
    QStringList left;
    for (int i = 0; i < list->Count(); ++i)
        left << list->Strings(i);
    EXPECT_EQ(left, QStringList({"A2_1", "H6_3"}));
}

TEST_F(PeerMenu, ToolButtonsFollowThePeerStatus)
{
    TFMWGPR_171 w(nullptr);
    struct Case {
        const char* Status;
        bool Copy;
        bool Send;
    };
    for (const Case& c : {Case{"1", false, true}, Case{"0", true, false}, Case{"", true, false}}) {
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QString::fromLatin1(c.Status));
        EXPECT_EQ(IsPeerStatusOn(), !c.Copy) << c.Status;
        PeerSetToolButtons(&w);
        EXPECT_EQ(w.btnTb1->isEnabled(), c.Copy) << c.Status;
        EXPECT_EQ(w.btnTb2->isEnabled(), c.Send) << c.Status;
    }
    EXPECT_EQ(w.btnTb1->Caption(), LoadStr(3794));
    EXPECT_EQ(w.btnTb2->Caption(), LoadStr(3795));
    EXPECT_EQ(LoadStr(3794), QStringLiteral("最新ﾏｽﾀｰ複写"));
}

TEST_F(PeerMenu, DisableListOfThePeerBar)
{
    TPeerCtrlFlags all;
    EXPECT_TRUE(PeerDisableMenuIds(all).isEmpty());
    TPeerCtrlFlags f;
    f.KND_UR_INP = 0;
    f.IS_SOKO_STOCK = 0;
    EXPECT_EQ(PeerDisableMenuIds(f), QStringList({"A1_1", "A1_2", "A1_3", "A2_1_3", "A2_2_3", "A2_1_4", "A2_2_4",
                                                  "H8_1", "B4_3", "B4_1", "B4_3"}));
    TPeerCtrlFlags g;
    g.IS_USE_CAT = 0;
    g.KND_SI_INP = 2;
    EXPECT_EQ(PeerDisableMenuIds(g), QStringList({"B1_1_3", "B1_2_3", "H6_3", "B4_2", "B4_3"}));
}

TEST_F(PeerMenu, PeerBarLeavesOutItsIdsAndSendsClicksToThePeerDispatch)
{
    TFM_CommonMenuPc bar(nullptr);
    EXPECT_EQ(FM_CommonMenuPc, &bar);
    EXPECT_EQ(bar.mnuMainPc->actions().size(), 5);
    for (const QString& id : PeerMenuBarExcludedIds())
        EXPECT_EQ(bar.FindMenuItem(id), nullptr) << id.toStdString();
    QAction* item = bar.FindMenuItem(QStringLiteral("A3_1"));
    ASSERT_NE(item, nullptr);
    UsableMenuList()->Add(QStringLiteral("A3_1"));
    bar.InitMenu();
    EXPECT_TRUE(item->isEnabled());
    if (QAction* other = bar.FindMenuItem(QStringLiteral("A3_2"))) {
        EXPECT_FALSE(other->isEnabled());
    }
    QStringList sent;
    auto old = SetPeerMenuItemFunc([&](const QString& id) { sent << id; });
    item->trigger();
    SetPeerMenuItemFunc(old);
    EXPECT_EQ(sent, QStringList({"A3_1"}));
}

TEST_F(PeerMenu, CancellingTheFirstProcessingDateEndsThePeerProgram)
{
    int terminated = 0;
    auto oldTerm = SetTerminateFunc([&]() { ++terminated; });
    auto oldDate = SetProcessingDateFunc([](TComponent*, int&) { return 3; });
    TFMWGPR_171 w(nullptr);
    TPeerMenuState st;
    int starts = 0;
    PeerMenuActivate(&w, st, [&]() { ++starts; });
    QCoreApplication::processEvents();
    EXPECT_TRUE(st.bEndMenu);
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(starts, 0);

    // Accepted: the window goes on and the start-of-work message follows.
    SetProcessingDateFunc([](TComponent*, int& d) {
        d = 20250710;
        return 13;
    });
    TPeerMenuState ok;
    PeerMenuActivate(&w, ok, [&]() { ++starts; });
    QCoreApplication::processEvents();
    EXPECT_FALSE(ok.bEndMenu);
    EXPECT_FALSE(ok.bFirst);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(w.lblTodayInfo->text(), QStringLiteral("本日：令和 7年 7月10日(木) "));
    SetTerminateFunc(oldTerm);
    SetProcessingDateFunc(oldDate);
}
