// The peer-PC window procedures on a bare menu window: the ids a peer PC
// never offers, the tool buttons by the peer status, the peer menu bar and
// the first processing date that ends the peer program when cancelled;
// the peer window worked with the keyboard: its category column without the
// e-book page, Ctrl+Tab, Tab between the numbers, the help topic of the
// page, the manual button's colours and the one-time menu adjustment; the
// menu unusable while the master copy or the change of company asks.
#include "app/MenuScreenStandIns.h"
#include "app/QBMenuDispatch.h"
#include "app/QBPeerMenu.h"
#include "app/QBPeerStartup.h"
#include "core/QBProgramMutex.h"
#include "peer/QBMSGPtoP.h"
#include "peer/QB_PtoP.h"
#include "platform/win/NamedObjects.h"
#include "support/TestClock.h"
#include "app/TFM_CommonMenu.h"
#include "app/TFMQBMENU01.h"
#include "app/TFMQBMENU04.h"
#include "app/QBStartup.h"
#include "app/TFMWGPR_171.h"
#include "controls/ssButtons.h"
#include "controls/ssLabel.h"
#include "controls/ssColorButton.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/ResStrings.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_001.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/ModalRun.h"
#include "support/WidgetFixture.h"

#include <QKeyEvent>
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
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
    void TearDown() override
    {
        UsableMenuList()->Clear();
        // The folder goes with the fixture: no later test may find it set.
        SetCompanyIniFolder(QString());
    }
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

// Keys typed while the program starts never reach the first date dialog.
TEST_F(PeerMenu, KeysTypedDuringTheStartAreDroppedBeforeTheFirstDateDialog)
{
    struct TKeyCounter : QObject {
        int Keys = 0;
        bool eventFilter(QObject*, QEvent* E) override
        {
            if (E->type() == QEvent::KeyPress)
                ++Keys;
            return false;
        }
    } counter;
    TFMWGPR_171 w(nullptr);
    w.installEventFilter(&counter);
    QCoreApplication::postEvent(&w, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    int seen = -1;
    auto oldDate = SetProcessingDateFunc([&](TComponent*, int& d) {
        // The dialog's own event loop delivers whatever is still pending.
        QCoreApplication::processEvents();
        seen = counter.Keys;
        d = 20250710;
        return 13;
    });
    TPeerMenuState st;
    PeerMenuActivate(&w, st, nullptr);
    SetProcessingDateFunc(oldDate);
    EXPECT_EQ(seen, 0);
    EXPECT_FALSE(st.bEndMenu);
}

// ---- the peer window's twins of the main menu's rules ----

namespace {

// A business screen of another subsystem, open beside the peer window.
class TPeerWinStubScreen : public TFMWGPR_001 {
public:
    TPeerWinStubScreen(const QString& ClassName, const QString& MenuId) : TFMWGPR_001(nullptr)
    {
        setProperty("QBClassName", ClassName);
        FMenuString = MenuId;
        resize(200, 100);
        DoCreate();
    }
    ~TPeerWinStubScreen() override { DoDestroy(); }
};

// Catches the message boxes (their error codes) while alive.
struct TPeerWinMessages {
    std::vector<int> Codes;
    TQBMessageDialogHook Old;
    TPeerWinMessages()
    {
        Old = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Codes.push_back(r.ErrorCode);
            return dmrNo;
        });
    }
    ~TPeerWinMessages() { SetMessageDialogHook(Old); }
};

} // namespace

TEST_F(PeerMenu, PeerCanStartBusinessRefusesWithItsOwnCode)
{
    TFMWGPR_171 w(nullptr);
    auto* enabled = new TssButton(&w, &w);
    enabled->SetName(QStringLiteral("btnE5_1"));
    auto* disabled = new TssButton(&w, &w);
    disabled->SetName(QStringLiteral("btnE5_2"));
    disabled->SetEnabled(false);
    QAction item(QStringLiteral("x"));
    item.setObjectName(QStringLiteral("mniE5_1"));
    QObject other;

    struct Case {
        const char* What;
        const char* OpenClass; // the business open beside the window ("" none)
        const char* OpenMenuId;
        QObject* Sender;
        bool Starts;
        std::vector<int> Codes; // the refusals shown
    };
    const Case cases[] = {
        {"button, nothing open", "", "", enabled, true, {}},
        {"menu item, nothing open", "", "", &item, true, {}},
        {"disabled button: silent", "", "", disabled, false, {}},
        {"neither button nor item: silent", "", "", &other, false, {}},
        {"monthly update open", "TFMQBTRGETUJI", "I5_1", enabled, false, {318}},
        {"monthly update open, menu item", "TFMQBTRGETUJI", "I5_1", &item, false, {318}},
        {"invoice check for reference", "TFMQBMCSEIKYUSUMI", "A4_4", enabled, true, {}},
        {"screen that is no exclusive business", "TFMQBMCSLIPMAIN", "A2_1", enabled, true, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TPeerWinStubScreen> open;
        if (*c.OpenClass) {
            open = std::make_unique<TPeerWinStubScreen>(QString::fromLatin1(c.OpenClass), QString::fromLatin1(c.OpenMenuId));
            open->show();
        }
        TPeerWinMessages m;
        EXPECT_EQ(PeerCanStartBusiness(&w, c.Sender), c.Starts) << c.What;
        EXPECT_EQ(m.Codes, c.Codes) << c.What;
    }
    // The same rule on the main menu answers its own code.
    TPeerWinStubScreen running(QStringLiteral("TFMQBTRGETUJI"), QStringLiteral("I5_1"));
    running.show();
    TPeerWinMessages m;
    EXPECT_FALSE(MenuCanStartBusiness(&w, enabled, 307));
    EXPECT_EQ(m.Codes, std::vector<int>({307}));
}

TEST_F(PeerMenu, PeerActivateOpenScreenBringsTheOpenScreenForward)
{
    TFMWGPR_171 w(nullptr);
    auto button = [&w](const char* Name) {
        auto* b = new TssButton(&w, &w);
        b->SetName(QString::fromLatin1(Name));
        return b;
    };
    TPeerWinStubScreen open(QStringLiteral("TFMQBMCSLIPMAIN"), QStringLiteral("A3_1"));
    open.show();
    EXPECT_FALSE(PeerActivateOpenScreen(&w, button("btnA3_1")));
    EXPECT_TRUE(PeerActivateOpenScreen(&w, button("btnA3_2")));
    open.hide();
    EXPECT_TRUE(PeerActivateOpenScreen(&w, button("btnA3_1"))); // hidden: not brought forward
}

TEST_F(PeerMenu, CaptionRulesAreTheMainMenus)
{
    // Number "%2d", a blank, the text padded to 26 bytes (a full-width
    // character counts two).
    EXPECT_EQ(PeerFormatMenuLine(5, QStringLiteral("ab")), QStringLiteral(" 5 ab") + QString(24, QLatin1Char(' ')));
    EXPECT_EQ(PeerFormatMenuLine(53, QStringLiteral("担当者")), QStringLiteral("53 担当者") + QString(20, QLatin1Char(' ')));
    EXPECT_EQ(PeerGetMenuCaptionText(QStringLiteral("A"), QStringLiteral("売上")), QStringLiteral("売上"));
}

// ---- the peer window on a company database ----

class PeerWindow : public CoreDbFixture {
protected:
    std::unique_ptr<TFM_CommonMenuPc> Holder;
    std::unique_ptr<TFMQBMENU04> Window;
    QTemporaryDir Folder;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Folder.isValid());
        SetCompanyIniFolder(Folder.path());
        UsableMenuList()->Clear();
        for (const TQBMenuEntry& e : QBMenuEntries()) {
            const QString id = MenuIdOfName(e.Name);
            if (!id.isEmpty() && UsableMenuList()->IndexOf(id) < 0)
                UsableMenuList()->Add(id);
        }
        for (const char* c : {"IS_USE_GR", "IS_USE_TANTO", "IS_USE_CLSS", "IS_USE_CAT", "IS_SOKO_STOCK", "KND_UR_INP",
                              "KND_SI_INP"})
            SetCtrl(c, 1);
        Holder = std::make_unique<TFM_CommonMenuPc>(nullptr);
        Window = std::make_unique<TFMQBMENU04>(nullptr);
        Window->FState.bFirst = false;
    }
    void TearDown() override
    {
        Window.reset();
        Holder.reset();
        UsableMenuList()->Clear();
        SetCompanyIniFolder(QString());
        CoreDbFixture::TearDown();
    }
    void SetCtrl(const char* Column, int Value)
    {
        // Column names come from the fixed lists of these tests.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V WHERE REC_NO = 1").arg(QString::fromLatin1(Column)),
                        {Value});
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
    }
    bool Usable(const char* Id) const
    {
        TssButton* b = Window->FindMenuButton(QString::fromLatin1(Id));
        return b && b->Tag != 0 && b->isEnabled();
    }
};

TEST_F(PeerWindow, RefreshOffersOnlyThePeerEntries)
{
    SetCtrl("IS_USE_CAT", 0);
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :N WHERE REC_NO = 1"), {QStringLiteral("　業種 ")});
    DM_CTRLINFO->Refresh();
    PeerMenuRefresh(Window.get(), Window->FState);

    // The excluded ids left the rights list; a button of one is inactive.
    for (const QString& id : PeerExcludedMenuIds()) {
        if (TssButton* b = Window->FindMenuButton(id)) {
            EXPECT_EQ(b->Tag, 0) << id.toStdString();
            EXPECT_FALSE(b->isEnabled()) << id.toStdString();
        }
        EXPECT_LT(UsableMenuList()->IndexOf(id), 0) << id.toStdString();
    }
    struct Case {
        const char* Id;
        bool Usable;
    };
    for (const Case& c : {Case{"A3_1", true}, Case{"A2_1", true}, Case{"H6_1", true}, Case{"H6_3", false}})
        EXPECT_EQ(Usable(c.Id), c.Usable) << c.Id;

    // H6 of the peer window: number 53, the category name without blanks.
    EXPECT_EQ(Window->FindMenuButton(QStringLiteral("H6_3"))->Caption(),
              PeerFormatMenuLine(53, QStringLiteral("業種の確認･登録･削除")));
    auto* h62 = dynamic_cast<TPanel*>(Window->FindComponent(QStringLiteral("pnlH6_2")));
    ASSERT_NE(h62, nullptr);
    EXPECT_EQ(h62->Caption(), QStringLiteral("担当者･部門･業種"));

    // The window's business menus are the peer bar's: no A5_1, clicks to the
    // peer program's dispatch.
    const auto tops = Window->mnuTop->actions();
    ASSERT_GE(tops.size(), 6);
    QAction* a31 = nullptr;
    QList<QMenu*> menus;
    for (int i = 1; i <= 5; ++i)
        menus << tops[i]->menu();
    for (QMenu* m : menus)
        for (QAction* a : m->findChildren<QAction*>() + m->actions()) {
            EXPECT_NE(a->objectName(), QStringLiteral("mniA5_1"));
            if (a->objectName() == QLatin1String("mniA3_1"))
                a31 = a;
        }
    ASSERT_NE(a31, nullptr);
    EXPECT_TRUE(a31->isEnabled());
    QStringList sent;
    auto old = SetPeerMenuItemFunc([&](const QString& id) { sent << id; });
    a31->trigger();
    SetPeerMenuItemFunc(old);
    EXPECT_EQ(sent, QStringList({"A3_1"}));

    // Hidden again: items 1..5 invisible.
    ShowPeerMenuItems(Window->mnuTop, false);
    for (int i = 1; i <= 5; ++i)
        EXPECT_FALSE(tops[i]->isVisible());
}

TEST_F(PeerWindow, TheBusinessButtonsReachTheMainMenusScreens)
{
    // A peer PC enters its slips through the main menu's screens: the
    // window itself makes them known, no main menu being made in its
    // process.
    EXPECT_TRUE(HasMenuScreen(QStringLiteral("TFMQBMCSLIPMAIN")));
    EXPECT_TRUE(HasMenuScreen(QStringLiteral("TFMQBCFESTM")));
}

TEST_F(PeerWindow, PriceRevisionNoticeOnThePeerWindow)
{
    // The notice counts from the PC's date, as the revision dates below do.
    WaitUnlessTheDayLasts();
    struct Case {
        const char* What;
        int Next;      // NEXT_PRC_REVISION_YMD
        int LastUpd;   // UPD_DATE of the last revision (0: none)
        bool Shown;
    };
    // The notice counts from the PC's date.
    const auto ymd = [](const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
    const QDate today = QDate::currentDate();
    const Case cases[] = {
        {"nothing reserved, no revision", 0, 0, false},
        {"a revision reserved", 20240501, 0, true},
        {"a revision of a year ago only", 0, ymd(today.addYears(-1)), false},
        {"a revision of today", 0, ymd(today), true},
    };
    int seq = 0;
    for (const Case& c : cases) {
        SetCtrl("NEXT_PRC_REVISION_YMD", c.Next);
        if (c.LastUpd > 0)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPREV (REVISION_SEQ, REVISION_YMD, UPD_DATE) VALUES (:S, :A, :B)"),
                            {++seq, c.LastUpd, c.LastUpd});
        PeerShowPriceRevisionNotice(Window.get());
        EXPECT_EQ(Window->pnlPriceRevision->isVisibleTo(Window.get()), c.Shown) << c.What;
        if (c.Shown && c.Next > 0) {
            EXPECT_TRUE(Window->lblNextRevisionYmd->text().startsWith(QStringLiteral("■次回改定\r\n　令和"))) << c.What;
            EXPECT_EQ(Window->lblLastRevisionYmd->text(), QStringLiteral("■前回改定\r\n　－")) << c.What;
        }
        if (c.Shown && c.LastUpd > 0) {
            EXPECT_TRUE(Window->lblLastRevisionYmd->text().endsWith(QStringLiteral("に改定"))) << c.What;
        }
    }
}

// After the latest masters were copied, a working date outside the months
// open for slips (April to June 2024 here) is asked for before the menu
// goes on; one inside them is kept without a question.
TEST_F(PeerWindow, AWorkingDateOutsideTheOpenMonthsIsAskedForAfterTheMasterCopy)
{
    int asked = 0;
    auto oldDate = SetProcessingDateFunc([&](TComponent*, int& d) {
        ++asked;
        d = 20240510;
        return 13;
    });
    struct Case {
        int Date;
        bool Asked;
        int After;
    };
    const Case cases[] = {
        {20240401, false, 20240401}, {20240630, false, 20240630},
        {20240331, true, 20240510},  {20240701, true, 20240510},
    };
    for (const Case& c : cases) {
        asked = 0;
        ProcessingDate() = c.Date;
        PeerMenuAfterMasterCopy(Window.get(), Window->FState);
        EXPECT_EQ(asked, c.Asked ? 1 : 0) << c.Date;
        EXPECT_EQ(ProcessingDate(), c.After) << c.Date;
        EXPECT_FALSE(Window->FState.bEndMenu) << c.Date;
    }
    SetProcessingDateFunc(oldDate);
}

TEST_F(PeerWindow, SlipSidesFollowTheControlRecord)
{
    struct Case {
        int Value;
        bool Entered;
    };
    for (const Case& c : {Case{1, true}, Case{2, true}, Case{3, false}}) {
        SetCtrl("KND_UR_INP", c.Value);
        SetCtrl("KND_SI_INP", 4 - c.Value); // the other side the other way round
        EXPECT_EQ(PeerIsSalesSlipEntered(), c.Entered) << c.Value;
        EXPECT_EQ(PeerIsPurchaseSlipEntered(), 4 - c.Value != 3) << c.Value;
    }
}

TEST_F(PeerWindow, DisableListKeepsOnlyThePeerRows)
{
    // The rows a peer PC has not never appear, whatever the control record.
    for (const char* c : {"RENDO_START_YMD", "IS_IMPORT_TRD_CSV", "IS_USE_FIRM_BANKING"})
        SetCtrl(c, 0);
    struct Case {
        const char* Column;
        int Value;
        QStringList Ids; // the peer holder's list, in its order
    };
    const Case cases[] = {
        {"", 0, {}},
        {"KND_UR_INP", 0, {"A1_1", "A1_2", "A1_3", "A2_1_3", "A2_2_3", "A2_1_4", "A2_2_4", "B4_1", "B4_3"}},
        {"KND_SI_INP", 2, {"B1_1_3", "B1_2_3", "B4_2", "B4_3"}},
        {"IS_USE_GR", 0, {"H4_1", "F3_1", "F3_2"}},
        {"IS_USE_TANTO", 0, {"H6_1", "F4_1", "F4_2", "F7_1", "F7_2"}},
        {"IS_USE_CLSS", 0, {"H6_2"}},
        {"IS_USE_CAT", 0, {"H6_3"}},
        {"IS_SOKO_STOCK", 0, {"H8_1", "B4_3"}},
    };
    for (const Case& c : cases) {
        if (*c.Column)
            SetCtrl(c.Column, c.Value);
        std::unique_ptr<TStringList> list(Holder->GetDisableMenuList());
        QStringList ids;
        for (int i = 0; i < list->Count(); ++i)
            ids << list->Strings(i);
        EXPECT_EQ(ids, c.Ids) << c.Column;
        if (*c.Column)
            SetCtrl(c.Column, 1);
    }
    // The main holder's list has those rows.
    std::unique_ptr<TStringList> main(CommonMenuDisableList());
    EXPECT_GE(main->IndexOf(QStringLiteral("I1_1")), 0);
    EXPECT_GE(main->IndexOf(QStringLiteral("D2_1")), 0);
}

// ---- the peer window as a user works it with the keyboard ----

namespace {
constexpr TColor kCatInactive = static_cast<TColor>(0x305909);
constexpr TColor kCatActive = static_cast<TColor>(0xD5EAE0);
} // namespace

// The window after its first show (without the activation's working-date
// question) and the refresh, on a peer PC; the estimate inquiry's opener
// records what it was asked.
class PeerMainWindow : public PeerWindow {
protected:
    QStringList Opened;
    int FOldRole = 0;
    TMenuScreenStandIns FStandIns;

    void SetUp() override
    {
        PeerWindow::SetUp();
        if (HasFatalFailure())
            return;
        FOldRole = TLK_EXEINFO.PcRole;
        TLK_EXEINFO.PcRole = 1;
        Window->FState.bFirst = true;
        Window->FormShow(Window.get());
        Window->FState.bFirst = false;
        // The refresh makes the numbers of the page usable.
        PeerMenuRefresh(Window.get(), Window->FState);
        FStandIns.Register(QStringLiteral("TFMQBCFESTM"), [this](TFMQBMENU01*, const TQBMenuAction& a) {
            Opened << a.MenuString;
            return 0;
        });
    }
    void TearDown() override
    {
        FStandIns.Restore();
        TLK_EXEINFO.PcRole = FOldRole;
        PeerWindow::TearDown();
    }
    QString Active() const { return Window->FActiveButton ? Window->FActiveButton->Name() : QString(); }
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Window->edtMenuno, K, M); }
    // A key of the window the way its key preview gets it.
    void WindowKey(Word K, TShiftState Shift) { Window->FormKeyDown(Window.get(), K, Shift); }
};

// A peer PC of a company that enters no sales slips says so, as the main
// menu does; the slip entry does not open.
TEST_F(PeerMainWindow, SalesEntriesOfACompanyWithoutSalesSlipsAreRefused)
{
    QStringList slips;
    FStandIns.Register(QStringLiteral("TFMQBMCSLIPMAIN"), [&slips](TFMQBMENU01*, const TQBMenuAction& a) {
        slips << a.MenuString;
        return 0;
    });
    QStringList texts;
    const TQBMessageDialogHook old = SetMessageDialogHook([&texts](const TQBMessageRequest& r) {
        texts << r.Text;
        return dmrOk;
    });
    SetCtrl("KND_UR_INP", 3);
    Window->ExecuteMenuByID(QStringLiteral("A2_1"));
    EXPECT_TRUE(slips.isEmpty());
    EXPECT_TRUE(texts.contains(QStringLiteral("売上伝票は入力しない設定になっています。"))) << texts.join(u'|').toStdString();
    SetCtrl("KND_UR_INP", 1);
    Window->ExecuteMenuByID(QStringLiteral("A2_1"));
    SetMessageDialogHook(old);
    EXPECT_EQ(slips.size(), 1);
}

// What a screen changed while it was open shows when it is left: the
// price-revision notice and the tool buttons after any entry, the working
// date the monthly update moved to on the "本日：" line.
TEST_F(PeerMainWindow, AfterAnEntryTheNoticeToolButtonsAndTodayLineShowWhatItChanged)
{
    SetCtrl("NEXT_PRC_REVISION_YMD", 0);
    WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("0"));
    PeerMenuRefresh(Window.get(), Window->FState);
    ASSERT_FALSE(Window->pnlPriceRevision->isVisibleTo(Window.get()));
    ASSERT_TRUE(Window->btnTb1->isEnabled());

    // The estimate inquiry reserves a revision and leaves a slip unsent.
    FStandIns.Register(QStringLiteral("TFMQBCFESTM"), [this](TFMQBMENU01*, const TQBMenuAction&) {
        SetCtrl("NEXT_PRC_REVISION_YMD", 20240501);
        WriteCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS"), QStringLiteral("1"));
        return 0;
    });
    Window->ExecuteMenuByID(QStringLiteral("A1_2"));
    EXPECT_TRUE(Window->pnlPriceRevision->isVisibleTo(Window.get()));
    EXPECT_FALSE(Window->btnTb1->isEnabled());
    EXPECT_TRUE(Window->btnTb2->isEnabled());

    // The monthly update moves the working date on; the window stays open
    // (a result other than 0). The peer window shows its button inactive,
    // so it is made usable here to reach its dispatch.
    ProcessingDate() = 20240531;
    PeerShowTodayLine(Window.get());
    ASSERT_EQ(Window->lblTodayInfo->text(), QStringLiteral("本日：令和 6年 5月31日(金) "));
    int monthly = 0;
    FStandIns.Register(QStringLiteral("TFMQBTRGETUJI"), [&monthly](TFMQBMENU01*, const TQBMenuAction&) {
        ++monthly;
        ProcessingDate() = 20240601;
        return 1;
    });
    TssButton* button = Window->FindMenuButton(QStringLiteral("I5_1"));
    ASSERT_NE(button, nullptr);
    button->Tag = 1;
    button->setEnabled(true);
    Window->ExecuteMenuByID(QStringLiteral("I5_1"));
    EXPECT_EQ(monthly, 1);
    EXPECT_EQ(Window->lblTodayInfo->text(), QStringLiteral("本日：令和 6年 6月 1日(土) "));
}

// The estimate entry ends by telling the peer window, which offers again
// what the rights list holds now: an id taken off it while the entry was
// open is no longer usable.
TEST_F(PeerMainWindow, TheEstimateEntryRefreshesThePeerWindowWhenItEnds)
{
    ASSERT_TRUE(Usable("A3_1"));
    QString opened;
    opened = ModalFormOpenedBy([&] {
        UsableMenuList()->Delete(UsableMenuList()->IndexOf(QStringLiteral("A3_1")));
        Window->ExecuteMenuByID(QStringLiteral("A1_1"));
    });
    EXPECT_EQ(opened, QStringLiteral("TFMQBMENUIPESTM"));
    // The controller releases itself once its choice of method was left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Usable("A3_1"));
}

TEST_F(PeerMainWindow, TheCategoryColumnHasNoEBookPageAndColoursTheActivePage)
{
    QStringList captions;
    for (int i = 0; i < 9; ++i)
        captions << (Window->FCatLabel[static_cast<std::size_t>(i)] ? Window->FCatLabel[static_cast<std::size_t>(i)]->Caption()
                                                                     : QStringLiteral("-"));
    EXPECT_EQ(captions, (QStringList{"売上･請求", "仕入･在庫", "売掛入金", "買掛支払", "元帳･月報", "戦略情報", "-",
                                     "基本情報", "補助機能"}));
    EXPECT_FALSE(Window->HasMenuPage(6));
    for (const int page : {0, 4, 8}) {
        SCOPED_TRACE(page);
        Window->lblCategoryClick(page);
        EXPECT_EQ(Window->ActivePageIndex(), page);
        for (int i = 0; i < 9; ++i) {
            TssPanel* p = Window->FCatPanel[static_cast<std::size_t>(i)];
            if (!p)
                continue;
            EXPECT_EQ(p->Color(), i == page ? kCatActive : kCatInactive) << i;
            EXPECT_EQ(Window->FCatLabel[static_cast<std::size_t>(i)]->Font().Color, i == page ? clBlack : clWhite) << i;
        }
    }
    // A category under the mouse lights up; the active one does not change.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    QApplication::sendEvent(Window->FCatLabel[1], &enter);
    EXPECT_NE(Window->FCatPanel[1]->Color(), kCatInactive);
    QApplication::sendEvent(Window->FCatLabel[1], &leave);
    EXPECT_EQ(Window->FCatPanel[1]->Color(), kCatInactive);
    QApplication::sendEvent(Window->FCatLabel[8], &enter);
    EXPECT_EQ(Window->FCatPanel[8]->Color(), kCatActive);

    // The manual button: its own colours, white bold text, lighter under
    // the mouse.
    TssColorBtn* ctax = Window->btnCTAX;
    ASSERT_NE(ctax, nullptr);
    EXPECT_EQ(ctax->Color(), static_cast<TColor>(0x177EE6));
    EXPECT_EQ(ctax->LightColor(), static_cast<TColor>(0x177EE6));
    EXPECT_EQ(ctax->ShadowColor(), static_cast<TColor>(0x177EE6));
    EXPECT_EQ(ctax->Font().Color, clWhite);
    EXPECT_TRUE(ctax->Font().Style.Contains(TFontStyle::fsBold));
    QApplication::sendEvent(ctax, &enter);
    EXPECT_EQ(ctax->Color(), static_cast<TColor>(0x2B93FB));
    QApplication::sendEvent(ctax, &leave);
    EXPECT_EQ(ctax->Color(), static_cast<TColor>(0x177EE6));
}

// What a peer PC never offers stands in its group as an inactive button
// with the main menu's caption, the group shown; the numbers cannot choose
// it and no refresh makes it usable, even when the rights list has it.
TEST_F(PeerMainWindow, TheIdsAPeerNeverOffersStandInactiveInTheirGroups)
{
    QStringList opened;
    for (const char* cls : {"TFMQBMCSEIKYUCHECK", "TFMQBPSFURIKOMI", "TFMQBTRGETUJI", "TFMQBBACKUPRESTORE"})
        FStandIns.Register(QString::fromLatin1(cls), [&opened](TFMQBMENU01*, const TQBMenuAction& a) {
            opened << a.Entry->Name;
            return 0;
        });
    struct Case {
        const char* Id;
        const char* Group;
        int No;
        const char* Text;
    };
    const Case inactive[] = {
        {"A4_1", "A4", 31, "請求書の印刷漏れチェック"}, {"A4_2", "A4", 32, "請求内容の事前確認（印刷）"},
        {"A4_3", "A4", 33, "請求書の印刷"},             {"A4_7", "A4", 34, "請求書の問合せ・再印刷"},
        {"A4_5", "A4", 36, "請求書様式選択"},           {"A5_1", "A5", 41, "振込依頼書の印刷"},
        {"A5_2", "A5", 42, "振込依頼書様式選択"},       {"B3_1", "B3", 21, "商品棚卸し表の印刷"},
        {"D2_1", "D2", 11, "支払予定額の確定"},         {"D2_4", "D2", 14, "振込元・振込先口座の登録"},
        {"E1_3", "E1", 3, "訂正・削除履歴"},            {"E2_3", "E2", 13, "訂正・削除履歴"},
        {"H1_4", "H1", 4, "印刷フォームの設定"},        {"H1_5", "H1", 5, "得意先の非表示設定"},
        {"H2_3", "H2", 15, "仕入先の非表示設定"},       {"I1_1", "I1", 1, "滞留仕訳データ一覧"},
        {"I1_5", "I1", 5, "仕訳データ作成履歴の確認"}, {"I2_1", "I2", 21, "科目内訳書の印刷"},
        {"I5_1", "I5", 72, "月次更新"},                 {"I6_1", "I6", 99, "データのバックアップ"},
        {"I7_1", "I7", 11, "ﾋﾟｱPCからの取引ﾃﾞｰﾀ読込"},  {"I8_1", "I8", 61, "印刷フォームのカスタマイズ"},
    };
    // The rights list has them again: the refresh takes them off anew.
    for (const Case& c : inactive)
        UsableMenuList()->Add(QString::fromLatin1(c.Id));
    PeerMenuRefresh(Window.get(), Window->FState);
    for (const Case& c : inactive) {
        SCOPED_TRACE(c.Id);
        TssButton* b = Window->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr);
        auto* group = dynamic_cast<QWidget*>(Window->FindComponent(QStringLiteral("pnl%1_1").arg(QString::fromLatin1(c.Group))));
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(b->parentWidget(), group);
        EXPECT_FALSE(group->isHidden());
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->Tag, 0);
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->Caption(), TFMQBMENU04::FormatMenuLine(c.No, QString::fromUtf8(c.Text)));
        EXPECT_FALSE(Window->ExecuteMenuByID(QString::fromLatin1(c.Id)));
    }
    // Not on the peer window at all: the e-book page, the goods' further
    // settings, the second stocktaking item, the master imports and the
    // user log.
    for (const char* id : {"G1_1", "G5_1", "H3_7", "B3_2", "I9_1", "I9_2", "I10_1"}) {
        TssButton* b = Window->FindMenuButton(QString::fromLatin1(id));
        EXPECT_TRUE(!b || b->isHidden()) << id;
    }
    for (const char* group : {"pnlI9_1", "pnlI10_1"}) {
        auto* g = dynamic_cast<QWidget*>(Window->FindComponent(QString::fromLatin1(group)));
        EXPECT_TRUE(!g || g->isHidden()) << group;
    }

    // The numbers pass them by: typed, Tab-walked or run with Enter.
    struct Typed {
        int Page;
        const char* Number;
    };
    for (const Typed t : {Typed{0, "31"}, Typed{0, "41"}, Typed{8, "72"}, Typed{8, "99"}}) {
        SCOPED_TRACE(t.Number);
        Window->SelectMenuPage(t.Page);
        for (const auto& entry : Window->FButtonNoList)
            EXPECT_NE(entry.second->Tag, 0) << entry.first.toStdString();
        Window->edtMenuno->SetText(QString());
        QTest::keyClicks(Window->edtMenuno, QString::fromLatin1(t.Number));
        EXPECT_EQ(Active(), QString());
        Key(Qt::Key_Return);
    }
    Window->SelectMenuPage(0);
    Window->edtMenuno->SetText(QStringLiteral("35"));
    ASSERT_EQ(Active(), QStringLiteral("btnA4_4"));
    for (int i = 0; i < Window->FButtonNoList.size(); ++i) {
        Key(Qt::Key_Tab);
        EXPECT_NE(Window->FActiveButton ? Window->FActiveButton->Tag : 1, 0) << Active().toStdString();
    }
    EXPECT_TRUE(opened.isEmpty()) << opened.join(u',').toStdString();
}

// Page E of a peer PC names the ledgers transaction statements; the main
// menu keeps its ledger names.
TEST_F(PeerMainWindow, PageENamesTheLedgersTransactionStatements)
{
    auto group = [](TFMQBMENUBASE* W, const char* Name) {
        auto* p = dynamic_cast<TssPanel*>(W->FindComponent(QString::fromLatin1(Name)));
        return p ? p->Caption() : QString();
    };
    auto button = [](TFMQBMENUBASE* W, const char* Id) {
        TssButton* b = W->FindMenuButton(QString::fromLatin1(Id));
        return b ? b->Caption() : QString();
    };
    std::unique_ptr<TFMQBMENU01> main(new TFMQBMENU01(nullptr));
    struct Case {
        const char* Name;
        int No; // 0: a group caption
        const char* Peer;
        const char* Main;
    };
    for (const Case c : {Case{"pnlE1_2", 0, "得意先別取引明細表", "得意先元帳"},
                         Case{"pnlE2_2", 0, "仕入先別取引明細表", "仕入先元帳"},
                         Case{"E1_1", 1, "得意先別取引明細表の問合せ", "得意先元帳の問合せ"},
                         Case{"E1_2", 2, "得意先別取引明細表の印刷", "得意先元帳の印刷"},
                         Case{"E2_1", 11, "仕入先別取引明細表の問合せ", "仕入先元帳の問合せ"},
                         Case{"E2_2", 12, "仕入先別取引明細表の印刷", "仕入先元帳の印刷"}}) {
        SCOPED_TRACE(c.Name);
        if (c.No == 0) {
            EXPECT_EQ(group(Window.get(), c.Name), QString::fromUtf8(c.Peer));
            EXPECT_EQ(group(main.get(), c.Name), QString::fromUtf8(c.Main));
        } else {
            EXPECT_EQ(button(Window.get(), c.Name), TFMQBMENU04::FormatMenuLine(c.No, QString::fromUtf8(c.Peer)));
            EXPECT_EQ(button(main.get(), c.Name), TFMQBMENU01::FormatMenuLine(c.No, QString::fromUtf8(c.Main)));
        }
    }
    main.reset();
    // The renamed buttons are still chosen by their numbers.
    Window->SelectMenuPage(4);
    QTest::keyClicks(Window->edtMenuno, QStringLiteral("12"));
    EXPECT_EQ(Active(), QStringLiteral("btnE2_2"));
}

TEST_F(PeerMainWindow, CtrlTabTurnsThePagesPastTheMissingPageAndMarksTheFirstButton)
{
    // Typed in the number field of the shown window: the keys pass the
    // window's page control on their way.
    Window->show();
    ActivateShownWindow(Window.get());
    Window->edtMenuno->setFocus();
    QApplication::processEvents();
    QTest::keyClick(Window->edtMenuno, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Window->ActivePageIndex(), 1);
    EXPECT_EQ(Window->FCatPanel[1]->Color(), kCatActive);
    EXPECT_EQ(Active(), QStringLiteral("btnB1_1"));
    QTest::keyClick(Window->edtMenuno, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Window->edtMenuno, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Window->ActivePageIndex(), 8);
    // Tab walks the numbers of the page the refresh made usable.
    QTest::keyClick(Window->edtMenuno, Qt::Key_Tab);
    EXPECT_EQ(Active(), Window->FButtonNoList.value(1).second ? Window->FButtonNoList.value(1).second->Name() : QString());
    EXPECT_EQ(QApplication::focusWidget(), Window->edtMenuno);
    Window->hide();

    struct Case {
        int From;
        bool Back;
        int To;
    };
    for (const Case c : {Case{0, true, 8}, Case{8, false, 0}, Case{5, false, 7}, Case{7, true, 5}, Case{2, false, 3}}) {
        SCOPED_TRACE(c.From);
        Window->SelectMenuPage(c.From);
        TShiftState shift;
        shift << ssCtrl;
        if (c.Back)
            shift << ssShift;
        WindowKey(VK_TAB, shift);
        EXPECT_EQ(Window->ActivePageIndex(), c.To);
        ASSERT_FALSE(Window->FButtonNoList.isEmpty());
        EXPECT_EQ(Window->FActiveButton, Window->FButtonNoList.first().second);
        EXPECT_EQ(Window->edtMenuno->Text(), Window->FButtonNoList.first().first.toInt() < 10
                                                 ? Window->FButtonNoList.first().first.right(1)
                                                 : Window->FButtonNoList.first().first);
    }
    // F6 "タブ切替" turns the same way.
    Window->SelectMenuPage(5);
    Window->btnF6->OnClick(Window->btnF6);
    EXPECT_EQ(Window->ActivePageIndex(), 7);
}

TEST_F(PeerMainWindow, TabAndTheArrowsWalkTheNumbersOfThePageAndEnterRunsTheMarkedOne)
{
    QTest::keyClicks(Window->edtMenuno, QStringLiteral("2"));
    EXPECT_EQ(Active(), QStringLiteral("btnA1_2"));
    // The numbers of page A in order, wrapping both ways.
    QStringList forward;
    for (int i = 0; i < Window->FButtonNoList.size(); ++i) {
        Key(Qt::Key_Tab);
        forward << Active();
    }
    ASSERT_GE(forward.size(), 3);
    EXPECT_EQ(forward.last(), QStringLiteral("btnA1_2")) << "after the last number comes the first";
    EXPECT_EQ(forward.first(), QStringLiteral("btnA1_3"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_1"));
    Key(Qt::Key_Up);
    EXPECT_EQ(Active(), Window->FButtonNoList.last().second->Name()) << "before the first comes the last";
    Key(Qt::Key_Down);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_1"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_2"));
    EXPECT_EQ(Window->edtMenuno->selectedText(), QStringLiteral("2")) << "the new number is selected";
    Key(Qt::Key_Return);
    EXPECT_EQ(Opened, QStringList{QStringLiteral("A1_2")});

    // A page without a usable button: Tab does nothing.
    Window->SelectMenuPage(5);
    for (TssButton* b : Window->FTabs[5]->findChildren<TssButton*>())
        b->Tag = 0;
    Window->SelectMenuPage(5);
    ASSERT_TRUE(Window->FButtonNoList.isEmpty());
    Window->SetActiveButton(nullptr);
    Window->edtMenuno->SetText(QString());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Active(), QString());
    EXPECT_EQ(Window->edtMenuno->Text(), QString());
}

TEST_F(PeerMainWindow, TheHelpTopicIsThatOfThePage)
{
    QStringList topics;
    TFMWGPR_011::SetManualFunc([&](const QString& Topic) { topics << Topic; });
    for (int page = 0; page < 9; ++page) {
        if (!Window->HasMenuPage(page))
            continue;
        Window->SelectMenuPage(page);
        Window->btnTb10Click(Window->btnTb10);
    }
    TFMWGPR_011::SetManualFunc({});
    EXPECT_EQ(topics, (QStringList{"MENU_A", "MENU_B", "MENU_C", "MENU_D", "MENU_E", "MENU_F", "MENU_H", "MENU_I"}));
}

TEST_F(PeerMainWindow, TheFirstShowAdjustsTheMenuOnceAndReadsTheLinkDates)
{
    EXPECT_TRUE(Window->FIsChangedMenu);
    auto hidden = [&](const char* Name) {
        auto* w = dynamic_cast<QWidget*>(Window->FindComponent(QString::fromLatin1(Name)));
        return !w || w->isHidden();
    };
    EXPECT_TRUE(hidden("pnlB4_1"));
    EXPECT_TRUE(hidden("btnH8_1"));
    auto caption = [&](const char* Name) {
        auto* p = dynamic_cast<TssPanel*>(Window->FindComponent(QString::fromLatin1(Name)));
        return p ? p->Caption() : QString();
    };
    EXPECT_EQ(caption("pnlB2_2"), QStringLiteral("在庫情報"));
    EXPECT_EQ(caption("pnlH5_2"), QStringLiteral("自社情報"));
    EXPECT_EQ(caption("pnlH7_2"), QStringLiteral("一覧表の印刷"));
    struct Case {
        const char* Id;
        int No;
        const char* Text;
    };
    for (const Case c : {Case{"B2_1", 11, "在庫一覧表の問合せ"}, Case{"B2_2", 12, "在庫一覧表の印刷"},
                         Case{"H5_1", 41, "自社情報"}, Case{"H5_4", 44, "消費税情報"}, Case{"H6_1", 51, "担当者の確認"},
                         Case{"H6_2", 52, "部門の確認"}, Case{"H7_1", 61, "基本情報一覧の印刷"}}) {
        TssButton* b = Window->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr) << c.Id;
        EXPECT_EQ(b->Caption(), TFMQBMENU04::FormatMenuLine(c.No, QString::fromUtf8(c.Text))) << c.Id;
    }
    // Typed numbers find the renumbered buttons.
    Window->SelectMenuPage(7);
    QTest::keyClicks(Window->edtMenuno, QStringLiteral("51"));
    EXPECT_EQ(Active(), QStringLiteral("btnH6_1"));

    // Once only: a second show keeps what the window has now.
    Window->FindMenuButton(QStringLiteral("H5_1"))->SetCaption(QStringLiteral("x"));
    Window->FormShow(Window.get());
    EXPECT_EQ(Window->FindMenuButton(QStringLiteral("H5_1"))->Caption(), QStringLiteral("x"));

    // The link dates come from the company at the first show of a company
    // (a peer PC's link record is empty), and the abnormal-end mark is left
    // alone.
    std::unique_ptr<TDMQB_MASTER> master(new TDMQB_MASTER(nullptr));
    DMQB_MASTER = master.get();
    TLK_EXEINFO.KwEdInpYmd = 20240131;
    Window->FormShow(Window.get());
    EXPECT_EQ(TLK_EXEINFO.KwEdInpYmd, 20240131) << "not read again once the company started";
    Window->FState.bFirst = true;
    Window->FormShow(Window.get());
    EXPECT_EQ(TLK_EXEINFO.KwEdInpYmd, 0);
    DMQB_MASTER = nullptr;
    master.reset();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QString());
    EXPECT_EQ(Window->btnF5->Caption().trimmed(), LoadStr(5430).trimmed());
}

// The menu bar of the peer window is the main menu's: its file, tool and
// help items reach the dispatch, and the manuals a peer PC offers are there
// (the warehouse manual is for the server edition only).
TEST_F(PeerMainWindow, TheMenuBarItemsReachTheDispatchAndTheManualsAreOffered)
{
    auto item = [this](const char* Name) -> QAction* {
        for (QAction* a : Window->mnuTop->findChildren<QAction*>() + Window->findChildren<QAction*>())
            if (a->objectName() == QLatin1String(Name) && !a->isSeparator())
                return a;
        return nullptr;
    };
    // Reachable from the help menu, in this order, before the version item.
    ASSERT_NE(Window->Help1, nullptr);
    QMenu* manual = nullptr;
    for (QAction* a : Window->Help1->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("Manual"))
            manual = a->menu();
    ASSERT_NE(manual, nullptr) << "no manual menu under help";
    QStringList shown;
    for (QAction* a : manual->actions())
        if (a->isVisible())
            shown << a->objectName();
    EXPECT_EQ(shown, QStringList({"DLInfo", "DLMaster", "DLPrint", "DLCsv", "DLIB"}));
    ASSERT_NE(item("DLInfo"), nullptr);
    EXPECT_EQ(item("DLInfo")->text(), GetRevisionNoticeTitle() + QStringLiteral("(&1)"));

    // A manual that is not installed names its file.
    {
        QStringList texts;
        auto old = SetMessageDialogHook([&texts](const TQBMessageRequest& r) {
            texts << r.Text;
            return dmrOk;
        });
        item("DLMaster")->trigger();
        SetMessageDialogHook(old);
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts.at(0).startsWith(QStringLiteral("基本情報を取り込むためのファイルレイアウト.pdf"))) << texts.at(0).toStdString();
    }

    // The base's items open their screens.
    TMenuScreenStandIns standIns;
    QStringList opened;
    for (const char* cls : {"TFMDPVERS", "TFMQBDLResizeForm", "TssPrinterSetupDialog"})
        standIns.Register(QString::fromLatin1(cls), [&opened](TFMQBMENU01*, const TQBMenuAction& a) {
            opened << a.Entry->Name;
            return 0;
        });
    for (const char* name : {"SysAbout", "WinSize", "PRSET"}) {
        QAction* a = item(name);
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
    }
    standIns.Restore();
    EXPECT_EQ(opened, QStringList({"SysAbout", "WinSize", "PRSET"}));
}

// While the copy of the latest masters asks its questions, and while the
// change of company asks about the open screens, the menu (the buttons and
// the pages' panel) is unusable; whatever the answer, usable again after.
TEST_F(PeerMainWindow, TheMenuIsUnusableWhileTheMasterCopyOrTheCompanyChangeAsks)
{
    // The program's own exchange steps, the copy's confirmation with them.
    InstallPeerExchangeHooks();
    QTemporaryDir master;
    ASSERT_TRUE(master.isValid());
    ASSERT_TRUE(QDir().mkpath(master.filePath(QStringLiteral("P2P"))));
    for (const QString& f : {master.filePath(QStringLiteral("QB2.INI")), master.filePath(QStringLiteral("P2P/MSTPC.INI"))}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[INFO]\r\nSETUP=1\r\n");
    }
    SetMasterPcProgramFolder(master.path());
    SetMasterP2PFolder(master.filePath(QStringLiteral("P2P")));
    ResetPeerReachable();
    int terminated = 0;
    auto oldTerm = SetTerminateFunc([&]() { ++terminated; });
    auto oldDate = SetProcessingDateFunc([](TComponent*, int&) { return 13; });

    // What the menu looked like whenever something was asked.
    struct TAsked {
        QString What;
        bool Pages, Tool, Func, Busy;
    };
    QList<TAsked> asked;
    const auto look = [&](const QString& What) {
        asked << TAsked{What, Window->pnlClient->isEnabled(), Window->btnTb1->isEnabled(), Window->btnF8->isEnabled(),
                        Window->FIsUnderSendRecMsterPC};
    };
    // "No" to closing the other screens.
    const TQBMessageDialogHook oldMsg = SetMessageDialogHook([&](const TQBMessageRequest& r) {
        look(r.Text);
        return dmrNo;
    });
    const auto restore = qScopeGuard([&] {
        SetMessageDialogHook(oldMsg);
        SetProcessingDateFunc(oldDate);
        SetTerminateFunc(oldTerm);
        SetMasterPcProgramFolder(QString());
        SetMasterP2PFolder(QString());
        ResetPeerReachable();
    });
    const auto usableAfter = [&](const char* Road) {
        EXPECT_TRUE(Window->pnlClient->isEnabled()) << Road;
        EXPECT_TRUE(Window->pnlBaseGuide->isEnabled()) << Road;
        EXPECT_TRUE(Window->btnF8->isEnabled()) << Road;
        EXPECT_TRUE(Window->IsMenuEnabled()) << Road;
        EXPECT_FALSE(Window->FIsUnderSendRecMsterPC) << Road;
    };
    ASSERT_TRUE(Window->btnTb1->isEnabled());

    // 1. The copy's confirmation, cancelled.
    {
        QObject scope;
        PollUntil(&scope, [&] {
            auto* d = dynamic_cast<TFMMSGPtoP*>(QApplication::activeModalWidget());
            if (!d)
                return false;
            look(QStringLiteral("confirmation"));
            d->Close();
            return true;
        });
        Window->btnTb1Click(Window->btnTb1);
    }
    ASSERT_FALSE(asked.isEmpty()) << "the copy asked nothing";
    EXPECT_EQ(asked.first().What, QStringLiteral("confirmation"));
    EXPECT_TRUE(Window->FState.bEndMenu) << "a cancelled copy ends the program";
    EXPECT_EQ(terminated, 1);
    usableAfter("cancelled copy");

    // 2. The copy refused while the accounting product runs.
    Window->FState.bEndMenu = false;
    const qsizetype before = asked.size();
    {
        TNamedMutex accounting(QStringLiteral("Global\\") + QString::fromLatin1(kKw2ProgramName));
        ASSERT_TRUE(accounting.TryAcquire());
        Window->btnTb1Click(Window->btnTb1);
    }
    ASSERT_GT(asked.size(), before);
    EXPECT_EQ(asked.at(before).What, QStringLiteral("ＫＷ２を終了させてから起動してください。"));
    EXPECT_TRUE(Window->FState.bEndMenu) << "a refused copy ends the program";
    usableAfter("refused copy");

    // 3. The change of company with another screen open, not closed.
    Window->FState.bEndMenu = false;
    const int endsBefore = terminated;
    const qsizetype beforeChange = asked.size();
    TForm other;
    other.show();
    Window->btnF5Click(Window->btnF5);
    other.hide();
    ASSERT_EQ(asked.size(), beforeChange + 1);
    EXPECT_EQ(asked.last().What, TFMWGPR_171::MenuStr(1404));
    EXPECT_EQ(terminated, endsBefore) << "the company stays";
    usableAfter("company change not done");

    for (const TAsked& a : asked) {
        EXPECT_FALSE(a.Pages) << a.What.toStdString();
        EXPECT_FALSE(a.Tool) << a.What.toStdString();
        EXPECT_FALSE(a.Func) << a.What.toStdString();
    }
    // The copy marks the window busy; the company change's question comes
    // before any transfer.
    for (qsizetype i = 0; i < beforeChange; ++i)
        EXPECT_TRUE(asked.at(i).Busy) << asked.at(i).What.toStdString();
    EXPECT_FALSE(asked.last().Busy);
}
