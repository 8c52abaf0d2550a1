// The main menu offscreen: menu numbers, dispatch, rights and switches of
// the control record, exclusive businesses, open screens, F5, the common
// menu bar and the bars of the menu base.
#include "app/MenuScreenStandIns.h"
#include "app/QBMenuDispatch.h"
#include "app/QBStartup.h"
#include "support/WidgetFixture.h"
#include "support/TestClock.h"
#include "support/ProgramHeart.h"
#include "app/TFMQBMENU01.h"
#include "slips/QBIPSLIP2.h"
#include "slips/QBIPSLIP3A.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBMCSLIPMAIN.h"
#include "slips/QBMENUSLIP1.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/SysUtils.h"

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <stdexcept>
#include "app/TFM_CommonMenu.h"
#include "app/TFMQBCFINFO.h"
#include "admin/QBDMInternalControl.h"
#include "links/QBRCRENDO.h"
#include "platform/vcl/RadioButton.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssLabel.h"
#include "platform/vcl/Controls.h"
#include "controls/ssMemo.h"
#include "controls/ssButtons.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_LOCK.h"
#include "documents/invoices/QBDMSEIKYU.h"
#include "documents/invoices/QBSLSEIKYUCHECK.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"

#include <QAction>
#include <map>
#include <QApplication>
#include <QCursor>
#include <QHoverEvent>
#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include "platform/print/Printers.h"
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QPrinterInfo>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QRadioButton>
#include <QAbstractButton>
#include <functional>
#include <memory>

struct TMainMenuMessage {
    QString Text;
    int ErrorCode = 0;
};

namespace {

// A screen of another subsystem, standing for an open business.
class TMainMenuStubScreen : public TFMWGPR_001 {
public:
    TMainMenuStubScreen(const QString& ClassName, const QString& MenuId) : TFMWGPR_001(nullptr)
    {
        setProperty("QBClassName", ClassName);
        FMenuString = MenuId;
        resize(200, 100);
        DoCreate();
    }
    ~TMainMenuStubScreen() override { DoDestroy(); }
};

} // namespace

class MainMenu : public CoreDbFixture {
protected:
    std::vector<TMainMenuMessage> Messages;
    std::unique_ptr<TFM_CommonMenu> Holder;
    TFMQBMENU01* Menu = nullptr;
    TQBMessageDialogHook OldHook;
    // What the registered stand-in screens received.
    std::vector<TQBMenuAction> Opened;
    std::vector<QString> OpenedMenuStrings;
    // The stand-in screens; the real ones come back at the end.
    TMenuScreenStandIns StandIns;
    TFMQBMENU01WorkHooks OldWorkHooks;
    bool WorkHooksSet = false;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        if (HasFatalFailure())
            return;
        OldHook = SetMessageDialogHook([this](const TQBMessageRequest& r) {
            Messages.push_back({r.Text, r.ErrorCode});
            return dmrNo;
        });
        // The start-up's hooks (installed once per process) come back in
        // TearDown.
        OldWorkHooks = TFMQBMENU01::WorkHooks();
        WorkHooksSet = true;
        TFMQBMENU01::SetWorkHooks({});
        // A role with every menu id of the form.
        for (const TQBMenuEntry& e : QBMenuEntries()) {
            const QString id = MenuIdOfName(e.Name);
            if (!id.isEmpty()) {
                TLK_EXEINFO.UseMenuIdList->Add(id);
                TLK_EXEINFO.UpdateMenuIdList->Add(id);
            }
        }
        for (const char* id : {"Z2_1", "Z2_2", "Z2_3", "Z2_4", "Z2_5", "Z2_6"}) {
            TLK_EXEINFO.UseMenuIdList->Add(QString::fromLatin1(id));
            TLK_EXEINFO.UpdateMenuIdList->Add(QString::fromLatin1(id));
        }
        TLK_EXEINFO.PeerState() = 2;
        TLK_EXEINFO.CompanyCount = 1;
        SetCtrl("KND_UR_INP", 1);
        SetCtrl("KND_SI_INP", 1);
        for (const char* c : {"IS_USE_GR", "IS_USE_TANTO", "IS_USE_CLSS", "IS_USE_CAT", "IS_USE_FIRM_BANKING",
                              "IS_IMPORT_TRD_CSV", "IS_SOKO_STOCK"})
            SetCtrl(c, 1);
        SetCtrl("RENDO_START_YMD", 20240401);
        WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage"), QStringLiteral("1"));
        Holder = std::make_unique<TFM_CommonMenu>(nullptr);
        Menu = new TFMQBMENU01(nullptr);
        Menu->bFirst = false;
        // Shown: the edition's layout and numbers apply.
        Menu->show();
        QApplication::processEvents();
        Menu->RefreshMenu(false);
        for (const char* cls : {"TFMQBMCSLIPMAIN", "TFMQBCFESTM", "TFMQBMCESTMMAIN"})
            StandIns.Register(QString::fromLatin1(cls), [this](TFMQBMENU01* M, const TQBMenuAction& a) {
                Opened.push_back(a);
                OpenedMenuStrings.push_back(M->FMenuString);
                return 0;
            });
    }

    void TearDown() override
    {
        StandIns.Restore();
        delete Menu;
        Holder.reset();
        if (WorkHooksSet)
            TFMQBMENU01::SetWorkHooks(OldWorkHooks);
        SetMessageDialogHook(OldHook);
        CoreDbFixture::TearDown();
    }

    void SetCtrl(const char* Column, int Value)
    {
        // Column names come from the fixed lists of these tests.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V WHERE REC_NO = 1").arg(QString::fromLatin1(Column)),
                        {Value});
        DM_CTRLINFO->Refresh();
    }

    void TypeNumber(const QString& Text)
    {
        Menu->edtMenuno->clear();
        QTest::keyClicks(Menu->edtMenuno, Text);
    }

    QString ActiveName() const { return Menu->FActiveButton ? Menu->FActiveButton->Name() : QString(); }

    bool Usable(const QString& Id) const
    {
        TssButton* b = Menu->FindMenuButton(Id);
        return b && b->Tag != 0 && b->Enabled();
    }
};

// ---- menu numbers ----

TEST_F(MainMenu, TypedNumberSelectsTheButtonOfThatNumberOnTheActivePage)
{
    struct Case {
        int Page;
        const char* Typed;
        const char* Button; // empty: none
    };
    const Case cases[] = {
        {0, "1", "btnA1_1"},  {0, "01", "btnA1_1"}, {0, "11", "btnA2_1"}, {0, "40", "btnA4_6"},
        {0, "5", ""},         {0, "99", ""},        {1, "1", "btnB1_1"},  {7, "43", "btnH5_3"},
        {8, "72", "btnI5_1"}, {8, "1", "btnI1_1"},
    };
    for (const Case& c : cases) {
        Menu->SelectMenuPage(c.Page);
        TypeNumber(QString::fromLatin1(c.Typed));
        EXPECT_EQ(ActiveName(), QString::fromLatin1(c.Button)) << "page " << c.Page << " typed " << c.Typed;
    }
    // A two-digit number no button carries stays, selected for the next one.
    Menu->SelectMenuPage(0);
    TypeNumber(QStringLiteral("99"));
    EXPECT_EQ(Menu->edtMenuno->selectedText(), QStringLiteral("99"));
}

// Every menu panel, the groups' caption strips among them, stands in the
// menu's light green.
TEST_F(MainMenu, TheGroupCaptionsStandInTheMenuColour)
{
    int captions = 0;
    for (TssPanel* p : Menu->findChildren<TssPanel*>()) {
        if (!p->Name().startsWith(QStringLiteral("pnl")) || !p->Name().endsWith(QStringLiteral("_2")))
            continue;
        ++captions;
        EXPECT_EQ(p->Color(), TColor(14019296)) << p->Name().toStdString() << " " << p->Caption().toStdString();
    }
    EXPECT_GT(captions, 20);
}

// With the bold setting of the window size dialog the category captions and
// the buttons keep the window's bold, the active one blue, one that was
// active black again.
TEST_F(MainMenu, TheBoldSettingReachesTheCategoriesAndTheActiveButtons)
{
    const QString kept = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold"));
    for (bool bold : {true, false}) {
        SCOPED_TRACE(bold);
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold"), bold ? QStringLiteral("1") : QString());
        Menu->hide();
        Menu->show();
        QApplication::processEvents();
        ASSERT_EQ(Menu->font().bold(), bold);
        for (TLabel* l : Menu->FCatLabel) {
            if (l) {
                EXPECT_EQ(l->font().bold(), bold) << l->Caption().toStdString();
            }
        }
        Menu->SelectMenuPage(0);
        TypeNumber(QStringLiteral("1"));
        ASSERT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
        TssButton* first = Menu->FActiveButton;
        EXPECT_EQ(first->font().bold(), bold);
        EXPECT_EQ(first->Font().Color, clBlue);
        TypeNumber(QStringLiteral("11"));
        ASSERT_EQ(ActiveName(), QStringLiteral("btnA2_1"));
        EXPECT_EQ(first->font().bold(), bold) << "no longer active";
        EXPECT_EQ(first->Font().Color, clWindowText);
        EXPECT_EQ(Menu->FActiveButton->font().bold(), bold);
    }
    WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold"), kept);
}

TEST_F(MainMenu, TheNumberFieldTakesDigitsOnly)
{
    Menu->SelectMenuPage(0);
    Menu->edtMenuno->SetFocus();
    Menu->edtMenuno->Clear();
    QTest::keyClicks(Menu->edtMenuno, QStringLiteral("a1-"));
    EXPECT_EQ(Menu->edtMenuno->Text(), QStringLiteral("1"));
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
    Menu->edtMenuno->Clear();
    QTest::keyClicks(Menu->edtMenuno, QStringLiteral(" x."));
    EXPECT_EQ(Menu->edtMenuno->Text(), QString());
}

TEST_F(MainMenu, TheTargetListButtonsTakeTwoLines)
{
    const struct {
        const char* Id;
        QString Caption;
    } cases[] = {
        {"F7_1", QStringLiteral("61 担当者別ターゲット得意先  \r\n   選定リスト")},
        {"F7_2", QStringLiteral("62 担当者別ターゲット商品    \r\n   選定リスト")},
        {"F7_3", QStringLiteral("63 得意先順位表") + QString(14, QLatin1Char(' '))},
    };
    for (const auto& c : cases) {
        TssButton* b = Menu->FindMenuButton(QString::fromLatin1(c.Id));
        ASSERT_NE(b, nullptr) << c.Id;
        EXPECT_EQ(b->Caption(), c.Caption) << c.Id;
    }
}

TEST_F(MainMenu, TabAndArrowsWalkTheUsableNumbersAndWrap)
{
    Menu->SelectMenuPage(0);
    TypeNumber(QStringLiteral("42"));
    ASSERT_EQ(ActiveName(), QStringLiteral("btnA5_2"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Tab);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
    // The field shows the button's number as its caption has it.
    EXPECT_EQ(Menu->edtMenuno->Text(), QStringLiteral("1"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA5_2"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Down);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Down);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_2"));

    // A number that is switched off is skipped: without estimates the
    // page starts at 11.
    SetCtrl("KND_UR_INP", 2);
    Menu->RefreshMenu(false);
    Menu->SelectMenuPage(0);
    TypeNumber(QStringLiteral("1"));
    EXPECT_EQ(ActiveName(), QString());
    TypeNumber(QStringLiteral("42"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Tab);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA2_1"));
}

// The number field only chooses: whatever is typed (a greyed number, a
// usable one, one no button carries, nothing), the guide line keeps its
// text.
TEST_F(MainMenu, TypedNumbersLeaveTheGuideLineAlone)
{
    SetCtrl("KND_UR_INP", 2);
    Menu->RefreshMenu(false);
    Menu->SelectMenuPage(0);
    Menu->DspGuideMessage(QStringLiteral("番号で選択してください。"));
    const struct {
        const char* Typed;
        const char* Chosen;
    } cases[] = {{"1", ""}, {"11", "btnA2_1"}, {"1", ""}, {"99", ""}, {"", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        TypeNumber(QString::fromLatin1(c.Typed));
        EXPECT_EQ(ActiveName(), QString::fromLatin1(c.Chosen));
        EXPECT_EQ(Menu->GuideMessage(), QStringLiteral("番号で選択してください。"));
    }
}

// The choice belongs to the keyboard: a pointer moving over the buttons
// (entering, hovering, moving within them) leaves the typed number, and
// Enter opens that one; a click still opens the button clicked.
TEST_F(MainMenu, APointerMovingOverTheMenuLeavesTheTypedNumber)
{
    Menu->SelectMenuPage(0);
    ActivateShownWindow(Menu);
    Menu->bFirst = false;
    TypeNumber(QStringLiteral("2"));
    ASSERT_EQ(ActiveName(), QStringLiteral("btnA1_2"));
    for (const char* id : {"A2_3", "A4_3", "A5_1"}) {
        SCOPED_TRACE(id);
        TssButton* b = Menu->FindMenuButton(QString::fromLatin1(id));
        ASSERT_NE(b, nullptr);
        const QPoint over = b->mapToGlobal(b->rect().center());
        QCursor::setPos(Menu->mapToGlobal(QPoint(2, 2)));
        QApplication::processEvents();
        QCursor::setPos(over);
        QApplication::processEvents();
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(b, &enter);
        for (const QEvent::Type t : {QEvent::HoverEnter, QEvent::HoverMove}) {
            QHoverEvent hover(t, b->mapFromGlobal(over) + QPoint(4, 0), over + QPoint(4, 0), b->mapFromGlobal(over));
            QCoreApplication::sendEvent(b, &hover);
        }
        QMouseEvent move(QEvent::MouseMove, b->mapFromGlobal(over) + QPoint(6, 0), over + QPoint(6, 0), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &move);
        QApplication::processEvents();
        EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_2"));
        EXPECT_EQ(Menu->edtMenuno->Text(), QStringLiteral("2"));
    }
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Return);
    ASSERT_EQ(OpenedMenuStrings.size(), 1u);
    EXPECT_EQ(OpenedMenuStrings[0], QStringLiteral("A1_2"));

    TssButton* sale = Menu->FindMenuButton(QStringLiteral("A2_1"));
    ASSERT_NE(sale, nullptr);
    QTest::mouseClick(sale, Qt::LeftButton);
    ASSERT_EQ(OpenedMenuStrings.size(), 2u);
    EXPECT_EQ(OpenedMenuStrings[1], QStringLiteral("A2_1"));
    QCursor::setPos(Menu->mapToGlobal(QPoint(2, 2)));
}

TEST_F(MainMenu, EnterOnTheNumberFieldDispatchesTheActiveButton)
{
    Menu->SelectMenuPage(0);
    TypeNumber(QStringLiteral("2"));
    QTest::keyClick(Menu->edtMenuno, Qt::Key_Return);
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Entry->ClassName, QStringLiteral("TFMQBCFESTM"));
    EXPECT_EQ(OpenedMenuStrings[0], QStringLiteral("A1_2"));
    EXPECT_EQ(Opened[0].Args, (QVariantList{0}));
}

// ---- dispatch ----

// A clicked button becomes the active one, its number in the field, before
// its business opens.
TEST_F(MainMenu, AClickedButtonIsTheActiveOneWithItsNumber)
{
    Menu->SelectMenuPage(0);
    TypeNumber(QStringLiteral("1"));
    ASSERT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
    auto* b = dynamic_cast<TssButton*>(Menu->FindMenuComponent(QStringLiteral("btnA2_1")));
    ASSERT_TRUE(b);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_EQ(Opened.size(), 1u);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA2_1"));
    EXPECT_EQ(Menu->edtMenuno->Text().trimmed(), QStringLiteral("11"));
}

TEST_F(MainMenu, SlipEntriesOpenTheControllerWithTheGroupIdAndTheInputMethod)
{
    struct Case {
        const char* Name;
        const char* MenuId;
        int SubMenuNo;
        int MenuNo;
    };
    const Case cases[] = {
        {"btnA2_1", "A2_1", 0, 1},   {"btnA2_1_3", "A2_1", 3, 1}, {"btnA2_1_1", "A2_1", 1, 1},
        {"btnA2_2_4", "A2_2", 4, 2}, {"btnB1_1_2", "B1_1", 2, 3}, {"btnB1_2_3", "B1_2", 3, 4},
    };
    for (const Case& c : cases) {
        Opened.clear();
        OpenedMenuStrings.clear();
        Menu->ExecuteMenuButton(Menu->FindMenuComponent(QString::fromLatin1(c.Name)));
        ASSERT_EQ(Opened.size(), 1u) << c.Name;
        EXPECT_EQ(OpenedMenuStrings[0], QString::fromLatin1(c.MenuId)) << c.Name;
        EXPECT_EQ(Menu->FMenuString, QString::fromLatin1(c.MenuId)) << c.Name;
        EXPECT_EQ(Opened[0].SubMenuNo, c.SubMenuNo) << c.Name;
        EXPECT_EQ(Menu->SubMenuNo, c.SubMenuNo) << c.Name;
        EXPECT_EQ(Opened[0].Args, (QVariantList{c.MenuNo})) << c.Name;
    }
    // The item of a screen's business menu reaches the same entry.
    Opened.clear();
    OpenedMenuStrings.clear();
    Holder->CommonMenuItemClick(Holder->FindMenuItem(QStringLiteral("A2_1_3")));
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(OpenedMenuStrings[0], QStringLiteral("A2_1"));
    EXPECT_EQ(Opened[0].SubMenuNo, 3);
}

TEST_F(MainMenu, SalesEntriesAreRefusedWhenTheCompanyEntersNoSalesSlips)
{
    SetCtrl("KND_UR_INP", 3);
    Menu->RefreshMenu(false);
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A2_2")));
    EXPECT_TRUE(Opened.empty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("売上伝票は入力しない設定になっています。"));
    // The purchase side is not affected.
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("B1_1")));
    EXPECT_EQ(Opened.size(), 1u);
}

TEST_F(MainMenu, AnIdWithoutAScreenOpensNothingAndSaysSoInTheGuideLine)
{
    // The plan screens stand aside for this test.
    StandIns.Unregister(QStringLiteral("TFMQBMCRvPayPlan"));
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("D2_1")));
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Messages.empty());
    EXPECT_TRUE(Menu->GuideMessage().contains(QStringLiteral("支払予定額の確定"))) << Menu->GuideMessage().toStdString();
    EXPECT_EQ(Menu->FMenuString, QStringLiteral("D2_1"));
}

TEST_F(MainMenu, ASlipEntryAsksTheMethodThenOpensItsScreenOrNamesTheMissingOne)
{
    RegisterSlipEntryScreens();
    // The slip screens work on the company's master module.
    auto master = std::make_unique<TDMQB_MASTER>(nullptr);
    DMQB_MASTER = master.get();
    struct Reset {
        ~Reset() { DMQB_MASTER = nullptr; }
    } reset;
    bool asked = false;
    QTimer::singleShot(0, [&] {
        auto* d = dynamic_cast<TFMQBMENUIPSLIPBase*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        asked = true;
        EXPECT_TRUE(WaitForWindowActive(d));
        EXPECT_EQ(d->Methods(), 3) << "purchases";
        d->btn002->Click();
        if (d->isVisible())
            d->Close();
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("B1_1")));
    EXPECT_TRUE(asked);
    EXPECT_EQ(Menu->FMenuString, QStringLiteral("B1_1"));
    // The credit purchase opens the purchase slip screen, which ends the
    // controller when it closes.
    const auto screens = Menu->findChildren<TFMQBIPSLIP2*>();
    ASSERT_EQ(screens.size(), 1);
    EXPECT_FALSE(Menu->GuideMessage().contains(QStringLiteral("掛仕入れ"))) << Menu->GuideMessage().toStdString();
    EXPECT_TRUE(WaitForWindowActive(screens.first()));
    EXPECT_EQ(screens.first()->windowTitle(), QStringLiteral("本日の掛仕入れ・取引の入力"));
    screens.first()->Close();
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(Menu->findChildren<TFMQBMCSLIPMAIN*>().isEmpty()) << "the controller ended";

    // A receipt asks no input method: the cash receipts open on their
    // customer list, whose F10 closes the screen and ends the controller.
    bool listed = false;
    QObject pollScope;
    PollUntil(&pollScope, [&] {
        auto* l = dynamic_cast<TFMQBSLTOKU*>(QApplication::activeModalWidget());
        if (!l)
            return false;
        listed = true;
        EXPECT_TRUE(WaitForWindowActive(l));
        l->btnF10->Click();
        return true;
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("C1_1")));
    const auto receipts = Menu->findChildren<TFMQBIPSLIP3A*>();
    ASSERT_EQ(receipts.size(), 1);
    EXPECT_EQ(receipts.first()->windowTitle(), QStringLiteral("本日の売掛入金・現金"));
    WaitForWindowActive(receipts.first());
    for (int i = 0; i < 20 && !Menu->findChildren<TFMQBMCSLIPMAIN*>().isEmpty(); ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Menu->findChildren<TFMQBMCSLIPMAIN*>().isEmpty()) << "the controller ended";
}

TEST_F(MainMenu, EveryIdOfTheFormIsInTheDispatchTable)
{
    int buttons = 0;
    for (TssButton* b : Menu->findChildren<TssButton*>()) {
        if (!b->Name().startsWith(QLatin1String("btn")) || b->Name().startsWith(QLatin1String("btnF"))
            || b->Name().startsWith(QLatin1String("btnTb")))
            continue;
        ++buttons;
        EXPECT_NE(FindMenuEntry(b->Name()), nullptr) << b->Name().toStdString();
    }
    EXPECT_GT(buttons, 150);
    for (const char* item : {"MBKUP", "PRSET", "WinSize", "mniZ2_1", "mniZ2_2", "mniZ2_3", "mniZ2_4", "mniZ2_5",
                             "mniZ2_6", "LOGONINF", "SysAbout", "DLVidivRole", "DLInfo", "DLMaster", "DLPrint", "DLSoko",
                             "DLCsv", "DLIB", "SysExit"}) {
        EXPECT_NE(FindMenuEntry(QString::fromLatin1(item)), nullptr) << item;
        EXPECT_NE(Menu->FindMenuComponent(QString::fromLatin1(item)), nullptr) << item;
    }
}

// A button of the menu carries the menu id of the screen it opens: the
// rights, the locks and the operation log name the screen by that id and the
// menu master's name of it. A button that opened another id's screen was
// enabled by the other screen's right and logged under its name.
TEST_F(MainMenu, EveryButtonsCaptionIsTheMenuMastersNameOfItsId)
{
    std::map<QString, QString> names;
    TFDQuery q;
    q.Connection = Conn();
    q.SQL->SetText(QStringLiteral("SELECT MENU_ID, MENU_NM FROM QB_MENUMSTR"));
    q.Open();
    for (; !q.Eof(); q.Next())
        names[q.FieldByName(QStringLiteral("MENU_ID"))->GetAsString().trimmed()] =
            q.FieldByName(QStringLiteral("MENU_NM"))->GetAsString();
    // Widths, the middle dots and a caption's second line aside.
    auto plain = [](QString S) {
        S = S.section(QLatin1Char('\r'), 0, 0).normalized(QString::NormalizationForm_KC).toUpper();
        return S.remove(QChar(0x30FB)).remove(QChar(0xFF65)).remove(QLatin1Char(' '));
    };
    int compared = 0;
    for (const TQBMenuEntry& e : QBMenuEntries()) {
        if (e.No <= 0 || e.ClassName.isEmpty())
            continue;
        const auto it = names.find(MenuIdOfName(e.Name));
        if (it == names.end())
            continue;
        ++compared;
        EXPECT_EQ(plain(e.Caption), plain(it->second)) << e.Name.toStdString();
    }
    EXPECT_GT(compared, 150);
    const TQBMenuEntry* viewer = FindMenuEntry(QStringLiteral("btnI10_1"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->ClassName, QStringLiteral("TFMQBCFLogConf"));
    EXPECT_EQ(viewer->No, 71);
    const TQBMenuEntry* patterns = FindMenuEntry(QStringLiteral("btnI10_2"));
    ASSERT_NE(patterns, nullptr);
    EXPECT_EQ(patterns->ClassName, QStringLiteral("TFMQBRCFilterControl"));
    EXPECT_EQ(patterns->No, 72);
}

// The stand-ins of a test put back the program's own openers, which are
// registered once per process: a later test opens the real screens again.
TEST(MenuScreenStandIns, PutBackWhatWasRegisteredAndRemoveWhatWasNot)
{
    const QString real = QStringLiteral("TQBStandInTestReal");
    const QString none = QStringLiteral("TQBStandInTestNone");
    int opened = 0;
    RegisterMenuScreen(real, [&opened](TFMQBMENU01*, const TQBMenuAction&) { return ++opened; });
    {
        TMenuScreenStandIns standIns;
        standIns.Register(real, [](TFMQBMENU01*, const TQBMenuAction&) { return 100; });
        standIns.Register(real, [](TFMQBMENU01*, const TQBMenuAction&) { return 200; });
        standIns.Register(none, [](TFMQBMENU01*, const TQBMenuAction&) { return 300; });
        EXPECT_EQ(MenuScreenOf(real)(nullptr, TQBMenuAction()), 200);
        EXPECT_TRUE(HasMenuScreen(none));
    }
    ASSERT_TRUE(MenuScreenOf(real));
    EXPECT_EQ(MenuScreenOf(real)(nullptr, TQBMenuAction()), 1) << "the first opener is back, not a stand-in";
    EXPECT_FALSE(HasMenuScreen(none));
    {
        TMenuScreenStandIns standIns;
        standIns.Unregister(real);
        EXPECT_FALSE(HasMenuScreen(real));
    }
    EXPECT_TRUE(HasMenuScreen(real));
    UnregisterMenuScreen(real);
    EXPECT_FALSE(MenuScreenOf(real));
}

// ---- rights and switches ----

TEST_F(MainMenu, RightsAndControlRecordSwitchesDecideWhichIdsAreUsable)
{
    struct Case {
        const char* Column; // nullptr: the right is taken away instead
        int Value;
        std::vector<const char*> Off;
        std::vector<const char*> On;
    };
    const Case cases[] = {
        {"IS_USE_FIRM_BANKING", 0, {"D2_1", "D2_2", "D2_3", "D2_4"}, {"D1_1", "D3_1"}},
        {"IS_USE_TANTO", 0, {"H6_1", "F4_1", "F4_2", "F7_1", "F7_2"}, {"F7_3", "H6_2"}},
        {"IS_USE_GR", 0, {"H4_1", "F3_1", "F3_2"}, {"H3_1"}},
        {"IS_USE_CLSS", 0, {"H6_2"}, {"H6_1"}},
        {"IS_USE_CAT", 0, {"H6_3"}, {"H6_2"}},
        {"RENDO_START_YMD", 0, {"I1_1", "I1_2", "I1_4", "I1_5"}, {"I1_3", "I2_1"}},
        {"IS_IMPORT_TRD_CSV", 0, {"I7_2"}, {"I3_1"}},
        {"KND_UR_INP", 2, {"A1_1", "A1_2", "A1_3", "A2_1_3", "A2_1_4", "A2_2_3", "B4_1", "B4_3"}, {"A2_1", "A2_2", "B4_2"}},
        {"KND_SI_INP", 2, {"B1_1_3", "B1_2_3", "B4_2", "B4_3"}, {"B1_1", "B1_1_2", "B4_1"}},
        {nullptr, 0, {"H5_3"}, {"H5_4"}},
    };
    for (const Case& c : cases) {
        if (c.Column) {
            SetCtrl(c.Column, c.Value);
        } else {
            while (TLK_EXEINFO.UseMenuIdList->IndexOf(QStringLiteral("H5_3")) >= 0)
                TLK_EXEINFO.UseMenuIdList->Delete(TLK_EXEINFO.UseMenuIdList->IndexOf(QStringLiteral("H5_3")));
        }
        Menu->RefreshMenu(false);
        for (const char* id : c.Off)
            EXPECT_FALSE(Usable(QString::fromLatin1(id))) << (c.Column ? c.Column : "right") << " " << id;
        for (const char* id : c.On)
            EXPECT_TRUE(Usable(QString::fromLatin1(id))) << (c.Column ? c.Column : "right") << " " << id;
        // The common menu bar follows the same state.
        for (const char* id : c.Off) {
            if (QAction* a = Holder->FindMenuItem(QString::fromLatin1(id))) {
                EXPECT_FALSE(a->isEnabled()) << "menu item " << id;
            }
        }
        // Back to the start.
        if (c.Column) {
            SetCtrl(c.Column, QByteArray(c.Column) == "RENDO_START_YMD" ? 20240401 : 1);
        } else {
            TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("H5_3"));
        }
    }
    // A disabled button is refused silently by the dispatch.
    SetCtrl("KND_UR_INP", 2);
    Menu->RefreshMenu(false);
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_1")));
    Menu->ExecuteMenuByID(QStringLiteral("A1_1"));
    EXPECT_TRUE(Opened.empty());
    EXPECT_TRUE(Messages.empty());
}

// The link is switched on where it is set, in I1_3, which opens while the
// link is off; once stored, the link's other entries open without a
// restart.
TEST_F(MainMenu, TheLinkSwitchedOnInItsSettingsOpensItsOtherEntriesAtOnce)
{
    SetCtrl("RENDO_START_YMD", 0);
    Menu->RefreshMenu(false);
    EXPECT_TRUE(Usable(QStringLiteral("I1_3")));
    for (const char* id : {"I1_1", "I1_2", "I1_4", "I1_5"})
        EXPECT_FALSE(Usable(QString::fromLatin1(id))) << id;

    std::unique_ptr<TDMQB_MASTER> master;
    if (!DMQB_MASTER) {
        master = std::make_unique<TDMQB_MASTER>(nullptr);
        DMQB_MASTER = master.get();
    }
    TDMInternalControl control(nullptr);
    TDMInternalControl* oldControl = DMInternalControl;
    DMInternalControl = &control;
    TSingleton::FreeCICManager();
    SetMessageDialogHook([this](const TQBMessageRequest& r) {
        Messages.push_back({r.Text, r.ErrorCode});
        return r.Buttons.Contains(dbkOk) ? dmrOk : dmrYes;
    });
    RegisterBuiltMenuScreens();
    bool editable = false;
    QTimer timer;
    timer.setInterval(50);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = dynamic_cast<TFMQBRCRENDO*>(w); p && p->isVisible()) {
                editable = p->CanEdit();
                p->rbRendoOn->click();
                QTest::keyClick(p, Qt::Key_F4);
                if (p->isVisible())
                    p->Close();
            }
    });
    timer.start();
    Menu->ExecuteMenuByID(QStringLiteral("I1_3"));
    timer.stop();
    TSingleton::FreeCICManager();
    DMInternalControl = oldControl;
    if (master)
        DMQB_MASTER = nullptr;

    EXPECT_TRUE(editable) << "the administrator edits the settings";
    DM_CTRLINFO->Refresh();
    EXPECT_GT(DM_CTRLINFO->AsInteger(QStringLiteral("RENDO_START_YMD")), 0);
    for (const char* id : {"I1_1", "I1_2", "I1_3", "I1_4", "I1_5"})
        EXPECT_TRUE(Usable(QString::fromLatin1(id))) << id;
}

TEST_F(MainMenu, ToolMenuItemsNeedTheirRightAndTheirSetting)
{
    // Edition 2 hides the password item; its usable state is still kept.
    EXPECT_FALSE(Menu->mniZ2_6->isVisible());
    SetCtrl("IS_USE_PASS", 0);
    Menu->RefreshMenu(false);
    EXPECT_EQ(TFMWGPR_171::MenuItemTag(Menu->mniZ2_6), 0); // passwords are off
    SetCtrl("IS_USE_PASS", 1);
    Menu->RefreshMenu(false);
    EXPECT_EQ(TFMWGPR_171::MenuItemTag(Menu->mniZ2_6), 1);
    while (TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("Z2_6")) >= 0)
        TLK_EXEINFO.UpdateMenuIdList->Delete(TLK_EXEINFO.UpdateMenuIdList->IndexOf(QStringLiteral("Z2_6")));
    Menu->RefreshMenu(false);
    EXPECT_EQ(TFMWGPR_171::MenuItemTag(Menu->mniZ2_6), 0); // using is not enough

    // Peer to peer on every main PC: without the exchange set up (2) its
    // sharing settings make this PC the master; never on a peer PC (1).
    const std::pair<int, bool> roles[] = {{2, true}, {0, true}, {1, false}};
    for (const auto& [role, enabled] : roles) {
        TLK_EXEINFO.PeerState() = role;
        Menu->RefreshMenu(false);
        EXPECT_EQ(Menu->mniZ2_1->isEnabled(), enabled) << role;
    }
}

TEST_F(MainMenu, DisableListFollowsTheControlRow)
{
    auto list = [this] {
        std::unique_ptr<TStringList> l(Holder->GetDisableMenuList());
        QSet<QString> s;
        for (int i = 0; i < l->Count(); ++i)
            s.insert(l->Strings(i));
        return s;
    };
    // Everything on and a master PC: nothing but the peer-PC entries.
    TFM_CommonMenu::SetMstPcFunc([] { return QStringLiteral("1"); });
    EXPECT_EQ(list(), QSet<QString>());
    TFM_CommonMenu::SetMstPcFunc(nullptr);
    EXPECT_EQ(list(), (QSet<QString>{QStringLiteral("I7_1"), QStringLiteral("I5_2")}));
    TFM_CommonMenu::SetPeerIniFunc([] { return true; });
    EXPECT_EQ(list(), (QSet<QString>{QStringLiteral("I5_2")}));
    TFM_CommonMenu::SetPeerIniFunc(nullptr);

    SetCtrl("IS_SOKO_STOCK", 0);
    EXPECT_TRUE(list().contains(QStringLiteral("H8_1")));
    EXPECT_TRUE(list().contains(QStringLiteral("B4_3")));
    EXPECT_FALSE(list().contains(QStringLiteral("B4_1")));
}

// ---- exclusive businesses and open screens ----

TEST_F(MainMenu, AnOpenExclusiveBusinessRefusesEveryOtherEntry)
{
    struct Case {
        const char* ClassName;
        const char* MenuId;
        const char* Refusal; // empty: allowed
    };
    const Case cases[] = {
        {"TFMQBTRGETUJI", "I5_1", "月次更新業務中です。実行出来ません。"},
        {"TFMQBPSMOTO", "E1_2", "元帳印刷業務中です。実行出来ません。"},
        {"TFMQBMCSEIKYUSUMI", "A4_7", "請求書関連業務中です。実行出来ません。"},
        {"TFMQBMCSEIKYUHAKKO", "A4_3", "請求書関連業務中です。実行出来ません。"},
        {"TFMQBMCSEIKYUSUMI", "A4_4", ""}, // the check for reference holds nothing
        {"TFMQBMCMOTO", "E1_1", ""},
    };
    for (const Case& c : cases) {
        Messages.clear();
        Opened.clear();
        TMainMenuStubScreen screen(QString::fromLatin1(c.ClassName), QString::fromLatin1(c.MenuId));
        screen.show();
        // An entry of another page.
        Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_1")));
        if (*c.Refusal) {
            EXPECT_TRUE(Opened.empty()) << c.ClassName;
            ASSERT_EQ(Messages.size(), 1u) << c.ClassName;
            EXPECT_EQ(Messages[0].Text, QString::fromUtf8(c.Refusal));
            EXPECT_EQ(Messages[0].ErrorCode, 307);
        } else {
            EXPECT_EQ(Opened.size(), 1u) << c.ClassName;
            EXPECT_TRUE(Messages.empty()) << c.ClassName;
        }
        screen.hide();
    }
}

// The journal check of the start and end of work runs while the menu is
// switched off against clicks: the user's Yes to making the pending
// journals now still opens their list, and the check then lets the end of
// work go on.
TEST_F(MainMenu, PendingJournalsOpenFromTheCheckWhileTheMenuIsSwitchedOff)
{
    SetCtrl("KND_RENDO", 0);
    SetCtrl("KND_RENDO_LINK", 0);
    SetCtrl("LAST_PROC_YMD", 20240430);
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, TRD_YMD, KND_KW_CNV, "
                                   "IS_MUKO) VALUES ('J1', 1, 2, 20240410, 0, 0)"));
    TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("Z1_3"));
    StandIns.Register(QStringLiteral("TFMQBCFKWSLIP"), [this](TFMQBMENU01* M, const TQBMenuAction& a) {
        Opened.push_back(a);
        OpenedMenuStrings.push_back(M->FMenuString);
        return 0;
    });
    QStringList questions;
    const TQBMessageDialogHook fixtureHook = SetMessageDialogHook([&questions](const TQBMessageRequest& r) {
        questions << r.Text;
        return dmrYes;
    });
    TFMQBMENU01WorkHooks h;
    h.CheckPendingJournals = MenuCheckPendingJournals;
    TFMQBMENU01::SetWorkHooks(h);

    Menu->EnableMenu(false);
    const bool goOn = Menu->CheckPendingJournals();
    Menu->EnableMenu(true);
    SetMessageDialogHook(fixtureHook);

    ASSERT_EQ(questions, QStringList{QStringLiteral("ＫＷへの滞留仕訳データがあります。\n今すぐ仕訳データを作成しますか？")});
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(OpenedMenuStrings[0], QStringLiteral("I1_1"));
    EXPECT_TRUE(goOn);
}

// The start-of-work invoice check with something to list: the alarm's menu
// usable, a billing customer whose issued invoice needs a replacement print,
// the master and lock modules the check needs, questions answered yes, and
// the menu's own check installed; the modules and the answer put back at
// the end.
struct InvoiceCheckAtStart {
    explicit InvoiceCheckAtStart(TFDConnection* Conn)
    {
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("Z1_1"));
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BIL_CSTM_CD, BIL_DAY1, IS_BIL_PRT, "
                                     "IS_BIL_SOFU_PRT, BIL_LAST_PRT_YMD, INITIAL_WORD) VALUES (101, '得意先101', 101, 20, "
                                     "1, 1, 20240420, 'ｱｲ')"));
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, 101)"));
        Conn->ExecSQL(QStringLiteral("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_PRT_YMD, BIL_CSTM_CD, IS_LAST_BIL, "
                                     "IS_CAN_CANCEL, KND_NEED_PRT, ST_BIL_PRT_YMD) VALUES (1, 20240420, 101, 1, 1, 1, "
                                     "20240320)"));
        if (!DMQB_MASTER) {
            Master = std::make_unique<TDMQB_MASTER>(nullptr);
            DMQB_MASTER = Master.get();
        }
        if (!DMQB_LOCK) {
            Lock = std::make_unique<TDMQB_LOCK>(nullptr);
            DMQB_LOCK = Lock.get();
        }
        FixtureHook = SetMessageDialogHook([](const TQBMessageRequest&) { return dmrYes; });
        TFMQBMENU01WorkHooks h;
        h.CheckInvoicePrintOmission = MenuCheckInvoicePrintOmission;
        TFMQBMENU01::SetWorkHooks(h);
    }
    ~InvoiceCheckAtStart()
    {
        SetMessageDialogHook(FixtureHook);
        if (Lock)
            DMQB_LOCK = nullptr;
        if (Master)
            DMQB_MASTER = nullptr;
    }
    std::unique_ptr<TDMQB_MASTER> Master;
    std::unique_ptr<TDMQB_LOCK> Lock;
    TQBMessageDialogHook FixtureHook;
};

// The unprinted-invoice check of the start of work opens its list under
// the alarm's menu id: the list's output (file export, the print below the
// grid) and its print run follow the alarm's rights, not the menu entry's.
TEST_F(MainMenu, TheStartOfWorkInvoiceCheckListsUnderTheAlarmsRights)
{
    const InvoiceCheckAtStart start(Conn());
    const struct {
        const char* Output; // the menu id the role may output under
        bool Offered;
    } cases[] = {{"A4_1", false}, {"Z1_1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Output);
        TLK_EXEINFO.OutputMenuIdList->Clear();
        TLK_EXEINFO.OutputMenuIdList->Add(QString::fromLatin1(c.Output));
        EXPECT_FALSE(Menu->CheckInvoicePrintOmission(true));
        QCoreApplication::processEvents();
        TFMQBSLSEIKYUCHECK* list = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TFMQBSLSEIKYUCHECK*>(w); l && l->isVisible())
                list = l;
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(WaitForWindowActive(list));
        QCoreApplication::processEvents();
        ASSERT_NE(list->LK_DMSEIKYU, nullptr);
        EXPECT_EQ(list->MenuString(), QStringLiteral("Z1_1"));
        EXPECT_EQ(list->LK_DMSEIKYU->MenuString(), QStringLiteral("Z1_1"));
        EXPECT_EQ(list->btnTb5->isEnabled(), c.Offered);
        EXPECT_EQ(list->btnIchiranAll->isVisibleTo(list), c.Offered);
        list->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TLK_EXEINFO.OutputMenuIdList->Clear();
}

// The list of the start-of-work invoice check frees itself when it is
// closed, whether before or after its first activation: the check's
// controller and its invoice engine go with it, and the list is never
// activated once they are gone.
TEST_F(MainMenu, TheStartOfWorkInvoiceCheckListFreesItselfAndItsCheckWhenClosed)
{
    const InvoiceCheckAtStart start(Conn());
    const auto settle = [] {
        for (int i = 0; i < 10; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    for (const bool activated : {false, true}) {
        SCOPED_TRACE(activated ? "closed after its activation" : "closed before its activation");
        EXPECT_FALSE(Menu->CheckInvoicePrintOmission(true));
        TFMQBSLSEIKYUCHECK* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* l = qobject_cast<TFMQBSLSEIKYUCHECK*>(w); l && l->isVisible())
                found = l;
        ASSERT_NE(found, nullptr);
        QPointer<TFMQBSLSEIKYUCHECK> list(found);
        QPointer<QObject> check(dynamic_cast<QObject*>(list->Owner()));
        ASSERT_TRUE(check);
        if (activated) {
            ASSERT_TRUE(WaitForWindowActive(list));
            QCoreApplication::processEvents();
            ASSERT_EQ(list->LK_DMSEIKYU->BilCount(), 1);
        }
        list->btnF4->Click();
        settle();
        EXPECT_FALSE(list);
        EXPECT_FALSE(check);
        // The customer locks of the check went with its engine.
        EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_LOCKCSTM")).toInt(), 0);
    }
}

TEST_F(MainMenu, AnOpenScreenOfTheSameIdComesForwardAndNothingNewOpens)
{
    TMainMenuStubScreen screen(QStringLiteral("TFMQBCFESTM"), QStringLiteral("A1_2"));
    screen.show();
    screen.showMinimized();
    Menu->DspGuideMessage(QStringLiteral("番号で選択してください。"));
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_2")));
    EXPECT_TRUE(Opened.empty());
    EXPECT_FALSE(screen.isMinimized());
    EXPECT_EQ(Menu->GuideMessage(), QStringLiteral("番号で選択してください。"));
    // Another id still opens.
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_1")));
    EXPECT_EQ(Opened.size(), 1u);
    screen.hide();
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_2")));
    EXPECT_EQ(Opened.size(), 2u);
}

// ---- show, F5, keys ----

TEST_F(MainMenu, F5ChangesCompanyOnlyWithMoreThanOneCompany)
{
    int changes = 0, dates = 0;
    TFMQBMENU01WorkHooks hooks;
    hooks.ChangeCompany = [&changes](TFMQBMENU01*, TObject*) { ++changes; };
    hooks.ProcessingDate = [&dates](TFMQBMENU01*, TObject*) { ++dates; };
    TFMQBMENU01::SetWorkHooks(hooks);
    for (int count : {1, 2}) {
        TLK_EXEINFO.CompanyCount = count;
        auto* m = new TFMQBMENU01(nullptr);
        m->show();
        m->activateWindow();
        // The first activation's handlers run once it has been delivered.
        WaitForWindowActive(m);
        EXPECT_EQ(m->btnF5->Caption().trimmed(), count > 1 ? QStringLiteral("会社選択") : QString());
        EXPECT_EQ(m->btnF6->Caption().trimmed(), QStringLiteral("タブ切替"));
        EXPECT_EQ(m->btnF8->Caption().trimmed(), QStringLiteral("日付変更"));
        EXPECT_EQ(m->btnF10->Caption().trimmed(), QStringLiteral("終了"));
        m->bFirst = false;
        QTest::keyClick(m->edtMenuno, Qt::Key_F5);
        EXPECT_EQ(changes, count > 1 ? 1 : 0) << count;
        delete m;
    }
    // The processing date ran once per first activation, as F8 does.
    EXPECT_GE(dates, 1);
}

TEST_F(MainMenu, CtrlTabAndF6TurnThePagesAndWrap)
{
    Menu->SelectMenuPage(8);
    Menu->btnF6->OnClick(Menu->btnF6);
    EXPECT_EQ(Menu->ActivePageIndex(), 0);
    EXPECT_EQ(ActiveName(), QStringLiteral("btnA1_1"));
    Word key = VK_TAB;
    Menu->FormKeyDown(Menu, key, TShiftState() << ssCtrl << ssShift);
    EXPECT_EQ(Menu->ActivePageIndex(), 8);
    EXPECT_EQ(key, 0);
    key = VK_TAB;
    Menu->FormKeyDown(Menu, key, TShiftState() << ssCtrl);
    EXPECT_EQ(Menu->ActivePageIndex(), 0);
}

// ---- the common menu bar ----

// The server edition has no peer PCs: the peer read leaves no empty button
// on the page of the aids, the trade import takes its place.
TEST_F(MainMenu, TheServerEditionLeavesNoEmptyButtonWhereThePeerReadWas)
{
    TssButton* peerRead = Menu->FindMenuButton(QStringLiteral("I7_1"));
    TssButton* tradeImport = Menu->FindMenuButton(QStringLiteral("I7_2"));
    ASSERT_NE(peerRead, nullptr);
    ASSERT_NE(tradeImport, nullptr);
    const int top = peerRead->y();
    TLK_EXEINFO.Edition = 4;
    Menu->ApplyServerLayout();
    Menu->AdjustMenuPanels();
    Menu->RefreshMenu(false);
    QApplication::processEvents();
    // Shown on its page: neither it nor its group hidden (the page itself
    // may be another than the one on top).
    auto shown = [](QWidget* W) {
        for (; W && !dynamic_cast<TssTabSheet*>(W); W = W->parentWidget())
            if (W->isHidden())
                return false;
        return true;
    };
    int seen = 0;
    for (TssButton* b : Menu->findChildren<TssButton*>()) {
        if (shown(b) && b->Name().startsWith(QLatin1String("btnI"))) {
            ++seen;
            EXPECT_FALSE(b->Caption().trimmed().isEmpty()) << b->Name().toStdString() << " shows no caption";
        }
    }
    EXPECT_GT(seen, 5);
    EXPECT_FALSE(shown(peerRead));
    EXPECT_TRUE(shown(tradeImport));
    EXPECT_EQ(tradeImport->y(), top) << "the trade import moves up into the peer read's place";
    TLK_EXEINFO.Edition = 2;
}

// The monthly update names the month it leads to by era year and month.
TEST_F(MainMenu, TheMonthlyUpdateButtonNamesTheMonthItLeadsTo)
{
    ASSERT_TRUE(DM_MOSINFO);
    const int ed = DM_MOSINFO->AsInteger(63, QStringLiteral("ED_YMD"));
    ASSERT_GT(ed, 0);
    Menu->SetMonthlyUpdateCaption();
    const QString caption = Menu->FindMenuButton(QStringLiteral("I5_1"))->Caption();
    const QString second = caption.section(QStringLiteral("\r\n"), 1);
    EXPECT_EQ(second, QStringLiteral("  (%1年%2月の入力へ進む)")
                          .arg(FormatWareki(QStringLiteral("ze"), YmdToDate(ed)), FormatWareki(QStringLiteral("zm"), YmdToDate(ed))))
        << caption.toStdString();
}

// The server edition's page of aids: the monthly update's group as high as
// the sales page's third, the first group as high as the fourth, the
// monthly update's button level with the third group's.
TEST_F(MainMenu, TheServerEditionKeepsTheAidsGroupsHeights)
{
    TLK_EXEINFO.Edition = 4;
    Menu->ApplyServerLayout();
    Menu->AdjustMenuPanels();
    auto group = [this](const char* Name) { return dynamic_cast<QWidget*>(Menu->FindComponent(QString::fromLatin1(Name))); };
    ASSERT_TRUE(group("pnlI5_1") && group("pnlA3_1") && group("pnlI1_1") && group("pnlI4_1"));
    EXPECT_EQ(group("pnlI5_1")->height(), group("pnlA3_1")->height());
    EXPECT_EQ(group("pnlI1_1")->height(), group("pnlI4_1")->height());
    EXPECT_EQ(Menu->FindMenuButton(QStringLiteral("I5_1"))->y(), Menu->FindMenuButton(QStringLiteral("I3_1"))->y());
    TLK_EXEINFO.Edition = 2;
}

TEST_F(MainMenu, CommonMenuBarHoldsTheFiveBusinessMenus)
{
    QMenuBar* bar = Holder->GetMenuBar();
    const auto tops = bar->actions();
    ASSERT_EQ(tops.size(), 5);
    EXPECT_EQ(tops[0]->text(), QStringLiteral("売上(&S)"));
    EXPECT_EQ(tops[4]->text(), QStringLiteral("台帳(&M)"));
    QStringList names;
    for (QAction* a : tops[0]->menu()->actions())
        names << a->objectName();
    EXPECT_EQ(names, (QStringList{"mniA1_1", "mniA1_2", "mniA1_3", "mni01Bar1", "mniA2_1C", "mniA2_2C", "mniA2_3",
                                  "mniA2_4", "mniA2_5", "mniA2_6", "mni01Bar2", "mniA3_1", "mniA3_2", "mni01Bar3",
                                  "mniA5_1", "mniA5_2", "mni01Bar4", "mniE1_1"}));
    EXPECT_EQ(Holder->FindMenuItem(QStringLiteral("A1_1"))->text(), QStringLiteral("見積書の新規作成(&A)"));
    EXPECT_EQ(Holder->FindMenuItem(QStringLiteral("A2_1_3"))->text(), QStringLiteral("取引先／商品辞書から入力(&C)"));
    EXPECT_EQ(Holder->FindMenuItem(QStringLiteral("H5_2"))->text().left(4), QStringLiteral("銀行情報"));
    // H6_3 takes the category name and keeps its accelerator.
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET CAT_NM = :V WHERE REC_NO = 1"), {QStringLiteral("地域")});
    Holder->InitMenu();
    EXPECT_EQ(Holder->FindMenuItem(QStringLiteral("H6_3"))->text(), QStringLiteral("地域の確認･登録･削除(&W)"));
    // Edition 4 adds the warehouse entries.
    TLK_EXEINFO.Edition = 4;
    EXPECT_NE(Holder->FindMenuItem(QStringLiteral("B4_1")), nullptr);
    EXPECT_NE(Holder->FindMenuItem(QStringLiteral("H8_1")), nullptr);
    TLK_EXEINFO.Edition = 2;
    EXPECT_EQ(Holder->FindMenuItem(QStringLiteral("B4_1")), nullptr);
}

TEST_F(MainMenu, ASubmenuStaysUsableWhenNoneOfItsMethodsIs)
{
    // Only the plain sales ids: none of the input methods.
    TLK_EXEINFO.UseMenuIdList->Clear();
    TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("A2_1"));
    Holder->InitMenu();
    QAction* group = Holder->FindMenuItem(QStringLiteral("A2_1C"));
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isEnabled());
    for (const char* id : {"A2_1_1", "A2_1_2", "A2_1_3", "A2_1_4"})
        EXPECT_FALSE(Holder->FindMenuItem(QString::fromLatin1(id))->isEnabled()) << id;
}

TEST_F(MainMenu, ScreensGetACopyOfTheBusinessMenusWhoseItemsDispatch)
{
    EXPECT_TRUE(IsMenuMergedIntoScreen(QStringLiteral("A2_1")));
    EXPECT_FALSE(IsMenuMergedIntoScreen(QStringLiteral("E1_2")));
    std::unique_ptr<TStringList> notMerged(Holder->GetNotMergeMenuList());
    EXPECT_EQ(notMerged->Count(), 67);

    auto* screen = new TFMWGPR_011(nullptr);
    screen->FMenuString = QStringLiteral("H1_1");
    screen->show();
    QApplication::processEvents();
    EXPECT_TRUE(screen->mni1->menuAction()->isVisible());
    QAction* copy = nullptr;
    for (QAction* a : screen->mni1->actions())
        if (a->objectName() == QLatin1String("mniA1_1"))
            copy = a;
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    ASSERT_EQ(Opened.size(), 1u);
    EXPECT_EQ(Opened[0].Entry->ClassName, QStringLiteral("TFMQBMCESTMMAIN"));
    screen->Close();
    QApplication::processEvents();

    // A ledger print shows no business menus; neither does a modal screen.
    auto* print = new TFMWGPR_011(nullptr);
    print->FMenuString = QStringLiteral("E1_2");
    print->show();
    QApplication::processEvents();
    EXPECT_FALSE(print->mni1->menuAction()->isVisible());
    print->Close();
    QApplication::processEvents();
}

// ---- the menu base ----

TEST_F(MainMenu, NestedDisablingOfTheBarsActsOnlyAtTheOutermostPair)
{
    Menu->SetFunctionButton(6, 5501);
    Menu->DspGuideMessage(QStringLiteral("番号で選択してください。"));
    Menu->ChangeButtons(false);
    Menu->ChangeButtons(false);
    EXPECT_FALSE(Menu->btnF6->Enabled());
    EXPECT_EQ(Menu->GuideMessage(), QString());
    Menu->ChangeButtons(true);
    EXPECT_FALSE(Menu->btnF6->Enabled());
    Menu->ChangeButtons(true);
    EXPECT_TRUE(Menu->btnF6->Enabled());
    EXPECT_FALSE(Menu->btnF7->Enabled()); // no caption, stays off
    EXPECT_EQ(Menu->GuideMessage(), QStringLiteral("番号で選択してください。"));
    EXPECT_EQ(Menu->FCntChangeButton, 0);

    Menu->SetControlButton(6, 3801);
    Menu->ClearControlButtons();
    EXPECT_EQ(Menu->btnTb6->Caption(), QString());
    EXPECT_EQ(Menu->btnTb10->Caption(), QStringLiteral("虎の巻"));
}

// The main window asks to choose only from fixed lists, radio groups and
// buttons; a list box, a plain group box or any other control is entered.
TEST_F(MainMenu, TheGuideLineAsksToChooseOnlyFromListsRadioGroupsAndButtons)
{
    auto combo = [this](TComboBoxStyle Style) {
        auto* c = new TssComboBox(Menu, Menu);
        c->SetStyle(Style);
        return static_cast<QWidget*>(c);
    };
    auto radioGroup = [this] {
        auto* g = new TWinControlT<QGroupBox>(Menu, Menu);
        new TRadioButton(Menu, g);
        return static_cast<QWidget*>(g);
    };
    const struct {
        const char* Kind;
        QWidget* Control;
        QString Text;
    } cases[] = {
        {"edit", new TssEdit(Menu, Menu), QStringLiteral("入力してください。")},
        {"combo box with an edit part", combo(csDropDown), QStringLiteral("入力してください。")},
        {"fixed drop-down list", combo(csDropDownList), QStringLiteral("選択してください。")},
        {"radio group", radioGroup(), QStringLiteral("選択してください。")},
        {"radio button", new TRadioButton(Menu, Menu), QStringLiteral("選択してください。")},
        {"button", new TssButton(Menu, Menu), QStringLiteral("選択してください。")},
        {"check box", new TssCheckBox(Menu, Menu), QStringLiteral("選択してください。")},
        {"list box", new TWinControlT<QListWidget>(Menu, Menu), QStringLiteral("入力してください。")},
        {"plain group box", new TWinControlT<QGroupBox>(Menu, Menu), QStringLiteral("入力してください。")},
        {"panel", new TssPanel(Menu, Menu), QStringLiteral("入力してください。")},
    };
    for (const auto& c : cases) {
        ASSERT_NE(dynamic_cast<TObject*>(c.Control), nullptr) << c.Kind;
        c.Control->setToolTip(QStringLiteral("処理区分"));
        Menu->DspInputGuideMessage(dynamic_cast<TObject*>(c.Control));
        EXPECT_EQ(Menu->GuideMessage(), QStringLiteral("処理区分を") + c.Text) << c.Kind;
        // An empty hint clears the line whatever the control.
        c.Control->setToolTip(QString());
        Menu->DspInputGuideMessage(dynamic_cast<TObject*>(c.Control));
        EXPECT_EQ(Menu->GuideMessage(), QString()) << c.Kind;
    }
}

TEST_F(MainMenu, KeysAndToolButtonsShareTheWidth)
{
    struct Case {
        int Width;
        std::vector<int> Widths;
    };
    const Case cases[] = {
        {1020, {100, 100, 100, 100, 100, 100, 100, 100, 100, 100}},
        {1025, {101, 101, 101, 101, 101, 100, 100, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        Menu->resize(c.Width, 693);
        Menu->FormResize(Menu);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(Menu->FunctionButton(i + 1)->width(), c.Widths[static_cast<std::size_t>(i)]) << c.Width << " F" << i + 1;
            EXPECT_EQ(Menu->ControlButton(i + 1)->width(), c.Widths[static_cast<std::size_t>(i)]) << c.Width << " Tb" << i + 1;
        }
        EXPECT_EQ(Menu->FunctionButton(1)->x(), 1);
        EXPECT_EQ(Menu->FunctionButton(2)->x(), 1 + c.Widths[0] + 2);
    }
}

TEST_F(MainMenu, ALongCompanyNameShrinksAPointAtATimeUntilItFitsBesideTheDates)
{
    // The width the two date labels need, in the window's font.
    const QString dates = QStringLiteral(" 前回処理日：平成XX年XX月XX日(Ｘ) 本日：平成XX年XX月XX日(Ｘ)　");
    // The longest name the company record holds (64 bytes); the window is
    // narrow enough that it does not fit in the window's font.
    const QString longName = QStringLiteral("株式会社北関東総合食品流通センター東日本地区統括本部第二営業部");
    QFont inPoints = TFont().ToQFont();
    inPoints.setPointSize(9);
    struct Case {
        const char* What;
        QFont Font;
        QString Name;
        bool Shrinks;
    };
    // The program's font is set in pixels (as at start-up); a font set in
    // points is read the same way.
    const Case cases[] = {
        {"pixels, long name", TFont().ToQFont(), longName, true},
        {"pixels, short name", TFont().ToQFont(), QStringLiteral("株式会社山田商事"), false},
        {"points, long name", inPoints, longName, true},
    };
    const QString oldName = TLK_EXEINFO.TradeName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Menu->setFont(c.Font);
        TLK_EXEINFO.SetTradeName(c.Name);
        Menu->resize(700, 500);
        Menu->FormResize(Menu);
        Menu->SetTradeName();
        const QFont got = Menu->lblAoinf->font();
        const bool inPixels = c.Font.pointSize() <= 0;
        // The label's size in points, read from what the font holds.
        auto points = [inPixels](const QFont& f) {
            if (!inPixels)
                return f.pointSize();
            TFont t;
            t.SetHeight(-f.pixelSize());
            return t.Size();
        };
        EXPECT_EQ(got.pointSize() <= 0, inPixels);
        EXPECT_EQ(Menu->lblAoinf->text(), c.Name);
        // The whole name is on the label, not cut at a fixed width.
        EXPECT_GE(Menu->lblAoinf->width(), QFontMetrics(got).horizontalAdvance(c.Name));
        const int room = Menu->width() - Menu->lblAoinf->x() - QFontMetrics(c.Font).horizontalAdvance(dates);
        EXPECT_LE(Menu->lblAoinf->width(), room);
        if (!c.Shrinks) {
            EXPECT_EQ(points(got), points(c.Font));
            continue;
        }
        EXPECT_LT(points(got), points(c.Font));
        // One point larger would not have fitted: it stopped at the first fit.
        QFont larger = got;
        if (inPixels) {
            TFont t;
            t.SetSize(points(got) + 1);
            larger.setPixelSize(-t.Height());
        } else {
            larger.setPointSize(points(got) + 1);
        }
        EXPECT_GT(QFontMetrics(larger).horizontalAdvance(c.Name), room);
    }
    TLK_EXEINFO.SetTradeName(oldName);
}

TEST_F(MainMenu, AFunctionKeyWithoutHandlerIsNotConsumed)
{
    Word key = VK_F3;
    Menu->FormKeyDown(Menu, key, TShiftState());
    EXPECT_EQ(key, VK_F3);
    key = VK_F6;
    Menu->FormKeyDown(Menu, key, TShiftState());
    EXPECT_EQ(key, 0);
}

// A look at the window as a user sees it: with QB_MAINMENU_SHOT_DIR set,
// pages A, E, H and I are written there as mainmenu_<page>.png.
// The heart of the guide line: the program folder's "BMP/HEART.BMP" when
// the installation has one, as on the dialogs, else the drawn heart.
TEST_F(MainMenu, TheGuideHeartIsTheProgramFoldersPictureElseTheDrawnOne)
{
    const QDir program(GetProgramFolder());
    ASSERT_FALSE(program.exists(QStringLiteral("BMP"))) << "the test's program folder has no pictures of its own";
    const QImage drawn = TWGPR_HeartImage().convertToFormat(QImage::Format_ARGB32);
    auto heartOf = [](TFMQBMENU01* M) { return M->imgGuideHeart->pixmap().toImage().convertToFormat(QImage::Format_ARGB32); };
    EXPECT_EQ(heartOf(Menu), drawn) << "no picture: the drawn heart";

    QImage own(16, 16, QImage::Format_ARGB32);
    own.fill(QColor(0, 128, 255));
    std::unique_ptr<TFMQBMENU01> withPicture;
    ASSERT_TRUE(WithProgramHeart(own, [&] { withPicture = std::make_unique<TFMQBMENU01>(nullptr); }));
    const QImage shown = heartOf(withPicture.get());
    EXPECT_EQ(shown.size(), own.size());
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(0, 128, 255));
    // The fixture's window is the main menu again.
    withPicture.reset();
    FMQBMENU01 = Menu;
}

TEST_F(MainMenu, Screenshot)
{
    const QString dir = qEnvironmentVariable("QB_MAINMENU_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "QB_MAINMENU_SHOT_DIR not set";
    TLK_EXEINFO.SetTradeName(QStringLiteral("デモ会社　株式会社サンプル商事"));
    TLK_EXEINFO.CompanyCount = 2;
    Menu->SetFunctionButton(5, 5430);
    Menu->SetFunctionButton(6, 5501);
    Menu->SetFunctionButton(8, 691);
    Menu->SetFunctionButton(10, 732);
    Menu->SetControlButton(6, 3801);
    Menu->lblTodayInfo->SetCaption(TWGPR_TodayText().trimmed());
    Menu->SetTradeName();
    Menu->resize(1016, 693);
    Menu->FormResize(Menu);
    const std::pair<int, const char*> pages[] = {{0, "A"}, {4, "E"}, {7, "H"}, {8, "I"}};
    for (const auto& [index, letter] : pages) {
        Menu->ChangeMenuPageTo(index);
        QTest::keyClicks(Menu->edtMenuno, QStringLiteral("2"));
        QApplication::processEvents();
        const QString file = dir + QStringLiteral("/mainmenu_%1.png").arg(QString::fromLatin1(letter));
        EXPECT_TRUE(Menu->grab().save(file)) << file.toStdString();
    }
    // The business menu 売上 as a screen shows it.
    Menu->mni1->popup(Menu->mapToGlobal(QPoint(60, 20)));
    QApplication::processEvents();
    EXPECT_TRUE(Menu->mni1->grab().save(dir + QStringLiteral("/mainmenu_menu_sales.png")));
    Menu->mni1->hide();
}

TEST_F(MainMenu, AFailingScreenIsReportedAndTheMenuStaysUsable)
{
    StandIns.Register(QStringLiteral("TFMQBCFESTM"), [](TFMQBMENU01*, const TQBMenuAction&) -> int {
        throw Exception(QStringLiteral("見積書の読込に失敗しました。"));
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_2")));
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("見積書の読込に失敗しました。"));
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("A1_1")));
    EXPECT_EQ(Opened.size(), 1u);
}

TEST_F(MainMenu, F10AsksToCloseTheOtherScreensFirst)
{
    TMainMenuStubScreen screen(QStringLiteral("TFMQBMCMOTO"), QStringLiteral("E1_1"));
    screen.show();
    // The hook answers No: nothing closes.
    Menu->btnF10->OnClick(Menu->btnF10);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text, QStringLiteral("他のすべての業務を終了します。よろしいですか？"));
    EXPECT_TRUE(Menu->isVisible());
    EXPECT_TRUE(screen.isVisible());
    screen.hide();
}

TEST_F(MainMenu, RevisionNoticeTickWritesTheCompanySetting)
{
    for (bool tick : {true, false}) {
        TFMQBCFINFO info(nullptr);
        QTimer::singleShot(0, &info, [&info, tick] {
            info.ckbNotDsp->SetChecked(tick);
            info.btnClose->Click();
        });
        info.Execute(1);
        EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("NotDspMessage")),
                  tick ? QStringLiteral("1") : QStringLiteral("0"));
        EXPECT_EQ(info.memNewInfo->toPlainText().split(QLatin1Char('\n')).first(),
                  QStringLiteral("[２０１６年１０月版の主な改訂内容]"));
    }
}

// Enter walks the notice from control to control, over the close button
// too, and F1 walks back; neither Enter nor Esc closes it. Space on the
// close button does.
TEST_F(MainMenu, RevisionNoticeEnterWalksOnAndOnlyThePressOfCloseCloses)
{
    TFMQBCFINFO info(nullptr);
    struct Step {
        Qt::Key Key;
        const char* To; // the control that has the focus afterwards
    };
    const Step steps[] = {
        {Qt::Key_Return, "memNewInfo"}, // from the close button, where it opens
        {Qt::Key_Return, "ckbNotDsp"},  {Qt::Key_Return, "btnClose"}, {Qt::Key_Return, "memNewInfo"},
        {Qt::Key_F1, "btnClose"},       {Qt::Key_F1, "ckbNotDsp"},    {Qt::Key_Escape, "ckbNotDsp"},
        {Qt::Key_Tab, "btnClose"},
    };
    std::vector<std::string> seen;
    bool openAfterKeys = false, stillOpen = false;
    int tries = 0;
    QTimer::singleShot(0, &info, [&] {
        PollUntil(&info, [&] {
            if (!info.isActiveWindow() && ++tries < 100)
                return false;
            for (const Step& s : steps) {
                QTest::keyClick(QApplication::focusWidget(), s.Key);
                QApplication::processEvents();
                QWidget* f = QApplication::focusWidget();
                seen.push_back(f == info.memNewInfo ? "memNewInfo"
                               : f == info.ckbNotDsp ? "ckbNotDsp"
                               : f == info.btnClose  ? "btnClose"
                               : f                   ? f->metaObject()->className()
                                                     : "none");
            }
            openAfterKeys = info.isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QTimer::singleShot(300, &info, [&] {
                if (!info.isVisible())
                    return;
                stillOpen = true;
                info.btnClose->Click();
            });
            return true;
        });
    });
    info.Execute(1);
    ASSERT_EQ(seen.size(), std::size(steps));
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], steps[i].To) << "step " << i;
    EXPECT_TRUE(openAfterKeys) << "Enter or Esc closed the notice";
    EXPECT_FALSE(stillOpen) << "Space on 閉じる did not close the notice";
}

// The notice opens with the focus on its close button, where the focus
// can be seen (the button looks otherwise without it).
TEST_F(MainMenu, RevisionNoticeOpensOnItsCloseButtonWhichShowsTheFocus)
{
    TFMQBCFINFO info(nullptr);
    QWidget* focused = nullptr;
    bool seen = false;
    int tries = 0;
    QTimer::singleShot(0, &info, [&] {
        PollUntil(&info, [&] {
            if (!info.isActiveWindow() && ++tries < 100)
                return false;
            focused = QApplication::focusWidget();
            if (focused) {
                const QImage on = focused->grab().toImage();
                info.ckbNotDsp->setFocus();
                QApplication::processEvents();
                seen = focused->grab().toImage() != on;
            }
            info.btnClose->Click();
            return true;
        });
    });
    info.Execute(1);
    EXPECT_EQ(focused, static_cast<QWidget*>(info.btnClose))
        << (focused ? focused->metaObject()->className() : "none");
    EXPECT_TRUE(seen) << "the focused control looks the same without the focus";
}

// A wheel notch over the notice's text moves it one line, each way.
TEST_F(MainMenu, RevisionNoticeWheelOverTheTextMovesOneLine)
{
    TFMQBCFINFO info(nullptr);
    int down = -1, up = -1, range = 0, tries = 0;
    QTimer::singleShot(0, &info, [&] {
        // A short window over the text, so that there is something to move.
        info.memNewInfo->resize(info.memNewInfo->width(), 60);
        PollUntil(&info, [&] {
            range = info.memNewInfo->verticalScrollBar()->maximum();
            if (range < 5 && ++tries < 100)
                return false;
            QWidget* vp = info.memNewInfo->viewport();
            QScrollBar* bar = info.memNewInfo->verticalScrollBar();
            const QPointF at(vp->width() / 2.0, vp->height() / 2.0);
            auto turn = [&](int Delta) {
                QWheelEvent e(at, vp->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
                QApplication::sendEvent(vp, &e);
                return bar->value();
            };
            bar->setValue(3);
            down = turn(-120);
            up = turn(120);
            info.btnClose->Click();
            return true;
        });
    });
    info.Execute(1);
    ASSERT_GE(range, 5) << "the notice is longer than its window";
    EXPECT_EQ(down, 4);
    EXPECT_EQ(up, 3) << "back where it was";
}

// An error that leaves an event handler while the menu lives is shown and
// written to the trace log; the program goes on. A silent abort shows
// nothing. Once the menu is gone the handler it replaced is back.
TEST_F(MainMenu, AnErrorLeavingAnEventHandlerIsShownAndTheProgramGoesOn)
{
    struct Thrower : QObject {
        bool Abort = false;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            if (Abort)
                throw EAbort();
            throw std::runtime_error("集計中に異常が発生しました");
        }
    } thrower;
    QEvent ev(QEvent::User);
    EXPECT_TRUE(QApplication::sendEvent(&thrower, &ev));
    ASSERT_FALSE(Messages.empty());
    EXPECT_TRUE(Messages.back().Text.contains(QStringLiteral("集計中に異常が発生しました")));
    const size_t shown = Messages.size();
    thrower.Abort = true;
    QApplication::sendEvent(&thrower, &ev);
    EXPECT_EQ(Messages.size(), shown) << "an abort is silent";
    delete Menu;
    Menu = nullptr;
    const TApplicationExceptionHandler left = SetApplicationExceptionHandler({});
    EXPECT_FALSE(left) << "the menu gave the handler back";
}

// ﾌﾟﾘﾝﾀの設定 makes the printer, paper and orientation chosen on OK the
// program's own, which the prints then take.
TEST_F(MainMenu, ThePrinterSetUpMakesTheChoiceTheProgramsPrinter)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has print queues: the file printers are not offered beside them";
    const QByteArray saved = qgetenv("QB_FILE_PRINTERS");
    qputenv("QB_FILE_PRINTERS", "PDF;OFFICE");
    TPrinter* p = Printer();
    p->Refresh();
    p->SetPrinterIndex(p->Printers().indexOf(QStringLiteral("PDF")));
    QString offered;
    QTimer::singleShot(0, [&] {
        QWidget* f = QApplication::activeModalWidget();
        auto* printers = f ? f->findChild<QComboBox*>(QStringLiteral("cmbPrinter")) : nullptr;
        if (!printers) {
            ADD_FAILURE() << "no printer set-up dialog";
            return;
        }
        offered = printers->currentText();
        printers->setCurrentIndex(printers->findText(QStringLiteral("OFFICE")));
        f->findChild<QRadioButton*>(QStringLiteral("rbLandscape"))->setChecked(true);
        qobject_cast<QAbstractButton*>(f->findChild<QWidget*>(QStringLiteral("btnOK")))->click();
    });
    qobject_cast<QAction*>(Menu->FindMenuComponent(QStringLiteral("PRSET")))->trigger();
    const QString now = p->Printers().value(p->PrinterIndex());
    const int orientation = p->DevMode().dmOrientation;
    if (saved.isNull())
        qunsetenv("QB_FILE_PRINTERS");
    else
        qputenv("QB_FILE_PRINTERS", saved);
    p->Refresh();
    EXPECT_EQ(offered, QStringLiteral("PDF")) << "the dialog opens on the program's printer";
    EXPECT_EQ(now, QStringLiteral("OFFICE"));
    EXPECT_EQ(orientation, DMORIENT_LANDSCAPE);
}

// A refresh whose control row cannot be read tells the user and goes on
// with the values of the last good read.
TEST_F(MainMenu, AFailedControlReadIsShownAndTheMenuGoesOn)
{
    const int month = DM_CTRLINFO->AsInteger(QStringLiteral("RENDO_START_YMD"));
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = 2 WHERE REC_NO = 1"));
    Messages.clear();
    try {
        Menu->RefreshMenu(false);
    } catch (const std::exception&) {
        // A later step that reads the row again fails too; that goes to the
        // application's handler.
    }
    Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET REC_NO = 1 WHERE REC_NO = 2"));
    ASSERT_FALSE(Messages.empty()) << "the failure is shown";
    EXPECT_TRUE(Messages.front().Text.contains(QStringLiteral("QB_CTRLINFO")));
    EXPECT_EQ(DM_CTRLINFO->AsInteger(QStringLiteral("RENDO_START_YMD")), month) << "the last good values stay";
}

// The data migration's notices come once: the renamed-user question is
// asked until it is answered Yes, and both keys are cleared after they were
// given, so the next refresh asks nothing.
TEST_F(MainMenu, TheMigrationNoticesComeOnceAndClearTheirKeys)
{
    const QString section = QStringLiteral("TKWQBCONVBR/Notice");
    WriteCompanyIni(section, QStringLiteral("IsRenameAO"), QStringLiteral("1"));
    WriteCompanyIni(section, QStringLiteral("Notice201312"), QStringLiteral("1"));
    int asked = 0;
    SetMessageDialogHook([&asked](const TQBMessageRequest& r) {
        if (r.Text.contains(QStringLiteral("会計事務所~")))
            ++asked;
        return asked < 2 ? dmrNo : dmrYes;
    });
    Menu->RefreshMenu(false);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ReadCompanyIni(section, QStringLiteral("IsRenameAO")), QStringLiteral("0"));
    EXPECT_EQ(ReadCompanyIni(section, QStringLiteral("Notice201312")), QStringLiteral("0"));
    Menu->RefreshMenu(false);
    EXPECT_EQ(asked, 2);
}

TEST_F(MainMenu, PriceRevisionNoticeShowsTheNextAndTheLastRevision)
{
    // The notice counts from the PC's date, as the revision dates below do.
    WaitUnlessTheDayLasts();
    SetCtrl("NEXT_PRC_REVISION_YMD", 0);
    Menu->ShowPriceRevisionNotice();
    EXPECT_FALSE(Menu->pnlPriceRevision->isVisibleTo(Menu)); // nothing reserved, nothing recent

    SetCtrl("NEXT_PRC_REVISION_YMD", 20240501);
    Menu->ShowPriceRevisionNotice();
    EXPECT_TRUE(Menu->pnlPriceRevision->isVisibleTo(Menu));
    EXPECT_TRUE(Menu->lblNextRevisionYmd->text().startsWith(QStringLiteral("■次回改定\r\n　令和")))
        << Menu->lblNextRevisionYmd->text().toStdString();
    EXPECT_TRUE(Menu->lblNextRevisionYmd->text().endsWith(QStringLiteral("で予約")));
    EXPECT_EQ(Menu->lblLastRevisionYmd->text(), QStringLiteral("■前回改定\r\n　－"));

    // A revision of a year ago (the notice counts from the PC's date) with
    // nothing reserved: no notice.
    SetCtrl("NEXT_PRC_REVISION_YMD", 0);
    const QDate yearAgo = QDate::currentDate().addYears(-1);
    const int yearAgoYmd = yearAgo.year() * 10000 + yearAgo.month() * 100 + yearAgo.day();
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_GODSPREV (REVISION_SEQ, REVISION_YMD, UPD_DATE) VALUES (1, :A, :B)"),
                    {yearAgoYmd, yearAgoYmd});
    Menu->ShowPriceRevisionNotice();
    EXPECT_FALSE(Menu->pnlPriceRevision->isVisibleTo(Menu));
}

TEST_F(MainMenu, PeerWindowTwinSkipsTheQuestionsAndKnowsFewerEntries)
{
    TFMWGPR_171 peer(nullptr);
    auto button = [&peer](const char* Name) {
        auto* b = new TssButton(&peer, &peer);
        b->SetName(QString::fromLatin1(Name));
        b->SetEnabled(true);
        return b;
    };
    std::vector<QString> classes;
    std::vector<QVariantList> args;
    int refreshes = 0, exits = 0;
    // Ends before what the stand-ins capture.
    TMenuScreenStandIns standIns;
    for (const char* cls : {"TFMMCGEPO", "TFMQBPSMOTO", "TFMQBMCSLIPMAIN", "TFMQBMCReadData"})
        standIns.Register(QString::fromLatin1(cls), [&](TFMQBMENU01*, const TQBMenuAction& a) {
            classes.push_back(a.Entry->ClassName);
            args.push_back(a.Args);
            if (a.OnExitForm) {
                ++exits;
                a.OnExitForm();
            }
            return 0;
        });
    TPeerMenuDispatchHooks hooks;
    hooks.AfterAction = [&refreshes] { ++refreshes; };
    hooks.PeerMenuRefresh = [] {};

    PeerMenuDispatch(&peer, button("btnE3_4"), hooks);       // no unposted-tax question
    PeerMenuDispatch(&peer, button("btnG1_2"), hooks);       // the ledger print for e-books
    PeerMenuDispatch(&peer, button("btnI7_1"), hooks);       // absent: only the refresh
    PeerMenuDispatch(&peer, button("btnA2_1_3"), hooks);     // the controller refreshes the window at its end
    ASSERT_EQ(classes.size(), 3u);
    EXPECT_EQ(classes[0], QStringLiteral("TFMMCGEPO"));
    EXPECT_EQ(args[0], (QVariantList{"MIKEIJYO", 0, 0}));
    EXPECT_EQ(classes[1], QStringLiteral("TFMQBPSMOTO"));
    EXPECT_EQ(args[1], (QVariantList{"URIAGE", true}));
    EXPECT_EQ(classes[2], QStringLiteral("TFMQBMCSLIPMAIN"));
    EXPECT_EQ(peer.FMenuString, QStringLiteral("A2_1"));
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(refreshes, 4);

    // The refusal of an exclusive business carries the peer window's code.
    TMainMenuStubScreen running(QStringLiteral("TFMQBTRGETUJI"), QStringLiteral("I5_1"));
    running.show();
    PeerMenuDispatch(&peer, button("btnE5_1"), hooks);
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].ErrorCode, 318);
    EXPECT_EQ(classes.size(), 3u);
    running.hide();
}

// A menu function that moved the working date (the trade import reading
// later slips) leaves the menu's "本日" line showing the new date.
TEST_F(MainMenu, TheTodayLineFollowsAWorkingDateMovedByAFunction)
{
    const int kept = TLK_EXEINFO.WorkYmd;
    TLK_EXEINFO.WorkYmd = 20240415;
    Menu->ShowTodayLine();
    // The same line as the start of work writes, its closing blank kept (the
    // label is right-aligned, so a dropped blank moves the date).
    ASSERT_EQ(Menu->lblTodayInfo->text(), QStringLiteral("本日：令和 6年 4月15日(月) "));
    StandIns.Register(QStringLiteral("TFMQBMCImpTrade"), [](TFMQBMENU01*, const TQBMenuAction&) {
        TLK_EXEINFO.WorkYmd = 20240420;
        return 0;
    });
    Menu->ExecuteMenuButton(Menu->FindMenuButton(QStringLiteral("I7_2")));
    EXPECT_EQ(Menu->lblTodayInfo->text(), QStringLiteral("本日：令和 6年 4月20日(土) "));
    TLK_EXEINFO.WorkYmd = kept;
}

// The main menu is the program's main form while it lives: a screen
// minimised takes the menu down with it and brings it back on restore.
TEST_F(MainMenu, AScreenMinimisedTakesTheMenuDownAndBringsItBack)
{
    EXPECT_EQ(TssButton::MainForm(), Menu);
    TssFormFmBase screen(nullptr);
    screen.show();
    QApplication::processEvents();
    screen.showMinimized();
    EXPECT_TRUE(Menu->isHidden());
    screen.showNormal();
    EXPECT_TRUE(Menu->isVisible());
}

// Hidden only while a minimised screen is down, the menu is not shown anew
// when it comes back: going back to it afterwards is an activation like any
// other, and the start-of-work checks (the print-omission question on a
// closing day) do not run a second time.
TEST_F(MainMenu, ComingBackFromAMinimisedScreenRunsNoStartOfWorkAgain)
{
    int starts = 0, shows = 0;
    TFMQBMENU01WorkHooks hooks;
    hooks.MenuStart = [&starts](TFMQBMENU01*) { ++starts; };
    TFMQBMENU01::SetWorkHooks(hooks);
    const auto activate = [](QWidget* w) {
        w->show();
        QApplication::setActiveWindow(w);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    };
    activate(Menu);
    const int atStart = starts;
    Menu->OnShow = [&shows](TObject*) { ++shows; };
    TssFormFmBase screen(nullptr);
    for (bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "after minimising" : "plain return");
        activate(&screen);
        if (minimise) {
            screen.showMinimized();
            ASSERT_TRUE(Menu->isHidden());
            screen.showNormal();
            ASSERT_TRUE(Menu->isVisible());
            activate(&screen);
        }
        screen.hide();
        activate(Menu);
        EXPECT_EQ(starts, atStart);
        EXPECT_EQ(shows, 0);
    }
    Menu->OnShow = nullptr;
    // A real new showing still starts the menu's work once it is active.
    Menu->hide();
    activate(Menu);
    EXPECT_EQ(starts, atStart + 1);
}
