// The peer-PC main window as a user works it with the keyboard: the
// category column without the e-book page and its colours, Ctrl+Tab between
// the pages, Tab and the arrows between the numbers of a page, Enter, the
// help topic of the page, the manual button's colours and the one-time
// adjustment of the menu at the first show.
#include "app/QBMenuDispatch.h"
#include "app/QBPeerMenu.h"
#include "app/TFMQBMENU04.h"
#include "controls/ssButtons.h"
#include "controls/ssColorButton.h"
#include "controls/ssLabel.h"
#include "controls/ssPageControl.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "shell/TLK_EXEINFO.h"
#include "support/CoreDbFixture.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The two colours a category panel takes: this one while its page is not shown, the next one while
// it is.
constexpr TColor kCatInactive = static_cast<TColor>(0x305909);
constexpr TColor kCatActive = static_cast<TColor>(0xD5EAE0);

} // namespace

// SetUp builds a window that has already done its first show and whose page numbers are usable, so
// a test can send keys at once. The company settings and menu rights it needs live in globals,
// which is why TearDown puts them back.
class PeerMainWindow : public CoreDbFixture {
protected:
    std::unique_ptr<TFM_CommonMenuPc> Holder;
    std::unique_ptr<TFMQBMENU04> Window;
    QTemporaryDir Folder;
    // The MenuString of each action that reached the screen registered in SetUp, in the order they
    // ran.
    QStringList Opened;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before anything is built on it.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Folder.isValid());
        // The company's ini file goes to the temporary folder, so the last test can tell that
        // nothing was written to it.
        SetCompanyIniFolder(Folder.path());
        TLK_EXEINFO.PcRole = 1;
        // The list is shared by the whole program, so it starts empty. Entries whose name gives no
        // menu id are skipped, and IndexOf keeps an id from being added twice.
        UsableMenuList()->Clear();
        for (const TQBMenuEntry& e : QBMenuEntries()) {
            const QString id = MenuIdOfName(e.Name);
            if (!id.isEmpty() && UsableMenuList()->IndexOf(id) < 0)
                UsableMenuList()->Add(id);
        }
        // The switches are set before the window is created, so that its first show already meets
        // them.
        for (const char* c : {"IS_USE_GR", "IS_USE_TANTO", "IS_USE_CLSS", "IS_USE_CAT", "IS_SOKO_STOCK", "KND_UR_INP",
                              "KND_SI_INP"})
            SetCtrl(c, 1);
        Holder = std::make_unique<TFM_CommonMenuPc>(nullptr);
        Window = std::make_unique<TFMQBMENU04>(nullptr);
        // The first show's work, without the activation's working-date
        // question.
        Window->FormShow(Window.get());
        // From here on a further FormShow does not count as the first one of the company. The last
        // test sets the flag again to have that work repeated.
        Window->FState.bFirst = false;
        // The refresh makes the numbers of the page usable.
        PeerMenuRefresh(Window.get(), Window->FState);
        // Stands in for the real screen: it notes what was asked for and returns 0. The lambda
        // holds this fixture's pointer, so TearDown must unregister it.
        RegisterMenuScreen(QStringLiteral("TFMQBCFESTM"), [this](TFMQBMENU01*, const TQBMenuAction& a) {
            Opened << a.MenuString;
            return 0;
        });
    }
    void TearDown() override
    {
        // The handler goes first because it points into this fixture, then the window, then the
        // holder that was created before it. The globals are reset last, when no window can read
        // them any more.
        UnregisterMenuScreen(QStringLiteral("TFMQBCFESTM"));
        Window.reset();
        Holder.reset();
        UsableMenuList()->Clear();
        TLK_EXEINFO.PcRole = 0;
        CoreDbFixture::TearDown();
    }
    // A column name cannot be a bound parameter, so it is put into the SQL text, while the value
    // is bound as :V. The refresh afterwards makes an existing data module reread the record
    // instead of keeping the old values.
    void SetCtrl(const char* Column, int Value)
    {
        // Column names come from the fixed lists of these tests.
        Conn()->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET %1 = :V WHERE REC_NO = 1").arg(QString::fromLatin1(Column)),
                        {Value});
        if (DM_CTRLINFO)
            DM_CTRLINFO->Refresh();
    }
    // A null string stands for "no button marked"; it compares equal to an empty one.
    QString Active() const { return Window->FActiveButton ? Window->FActiveButton->Name() : QString(); }
    // The key goes straight to the number field, whichever widget has the focus, so the window
    // need not be shown.
    void Key(Qt::Key K, Qt::KeyboardModifiers M = Qt::NoModifier) { QTest::keyClick(Window->edtMenuno, K, M); }
    // A key of the window the way its key preview gets it.
    void WindowKey(Word K, TShiftState Shift)
    {
        Window->FormKeyDown(Window.get(), K, Shift);
    }
};

// Nine slots are checked by index, so that the missing page leaves a gap and does not shift the
// pages behind it.
TEST_F(PeerMainWindow, TheCategoryColumnHasNoEBookPageAndColoursTheActivePage)
{
    QStringList captions;
    // A slot without a label is written as "-", which keeps the captions behind it at their own
    // index.
    for (int i = 0; i < 9; ++i)
        captions << (Window->FCatLabel[static_cast<std::size_t>(i)] ? Window->FCatLabel[static_cast<std::size_t>(i)]->Caption()
                                                                     : QStringLiteral("-"));
    EXPECT_EQ(captions, (QStringList{"売上･請求", "仕入･在庫", "売掛入金", "買掛支払", "元帳･月報", "戦略情報", "-",
                                     "基本情報", "補助機能"}));
    EXPECT_FALSE(Window->HasMenuPage(6));
    // The first, a middle and the last page. All panels are looked at after each click, so a panel
    // that kept the active colour of the page before would show up.
    for (const int page : {0, 4, 8}) {
        SCOPED_TRACE(page);
        Window->lblCategoryClick(page);
        EXPECT_EQ(Window->ActivePageIndex(), page);
        for (int i = 0; i < 9; ++i) {
            TssPanel* p = Window->FCatPanel[static_cast<std::size_t>(i)];
            // The gap has no panel to compare. Where there is a panel, its label is used without a
            // further test.
            if (!p)
                continue;
            EXPECT_EQ(p->Color(), i == page ? kCatActive : kCatInactive) << i;
            EXPECT_EQ(Window->FCatLabel[static_cast<std::size_t>(i)]->Font().Color, i == page ? clBlack : clWhite) << i;
        }
    }
    // A category under the mouse lights up; the active one does not change.
    QEvent enter(QEvent::Enter), leave(QEvent::Leave);
    // The loop above ended on page 8, so label 1 belongs to an inactive category and label 8 to
    // the active one. The events are sent directly and need no real mouse.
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
    // Under the mouse each byte of the colour rises by 20 or 21: 0x17 to 0x2B, 0x7E to 0x93, 0xE6
    // to 0xFB. Leaving must restore the exact start value.
    QApplication::sendEvent(ctax, &enter);
    EXPECT_EQ(ctax->Color(), static_cast<TColor>(0x2B93FB));
    QApplication::sendEvent(ctax, &leave);
    EXPECT_EQ(ctax->Color(), static_cast<TColor>(0x177EE6));
}

TEST_F(PeerMainWindow, CtrlTabTurnsThePagesPastTheMissingPageAndMarksTheFirstButton)
{
    // Typed in the number field of the shown window: the keys pass the
    // window's page control on their way.
    Window->show();
    // The typed keys only take the real way through the window if it is active and the field has
    // the focus, so both are settled before the first key.
    ActivateShownWindow(Window.get());
    Window->edtMenuno->setFocus();
    QApplication::processEvents();
    QTest::keyClick(Window->edtMenuno, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Window->ActivePageIndex(), 1);
    EXPECT_EQ(Window->FCatPanel[1]->Color(), kCatActive);
    EXPECT_EQ(Active(), QStringLiteral("btnB1_1"));
    // Two steps back from page 1: the first reaches page 0, the second wraps to page 8.
    QTest::keyClick(Window->edtMenuno, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(Window->edtMenuno, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Window->ActivePageIndex(), 8);
    // Tab walks the numbers of the page the refresh made usable.
    QTest::keyClick(Window->edtMenuno, Qt::Key_Tab);
    // The page change marked the first number, index 0, so one Tab must mark index 1. value(1)
    // gives an empty entry on a page with fewer numbers, where operator[] would be out of range.
    EXPECT_EQ(Active(), Window->FButtonNoList.value(1).second ? Window->FButtonNoList.value(1).second->Name() : QString());
    // Tab moves the mark and not the focus, so the user can go on typing.
    EXPECT_EQ(QApplication::focusWidget(), Window->edtMenuno);
    Window->hide();

    struct Case {
        int From;
        bool Back;
        int To;
    };
    // Both ends wrap (0 back to 8, 8 on to 0), the gap at 6 is stepped over in both directions (5
    // to 7, 7 to 5), and 2 to 3 is an ordinary step.
    for (const Case c : {Case{0, true, 8}, Case{8, false, 0}, Case{5, false, 7}, Case{7, true, 5}, Case{2, false, 3}}) {
        SCOPED_TRACE(c.From);
        Window->SelectMenuPage(c.From);
        TShiftState shift;
        shift << ssCtrl;
        if (c.Back)
            shift << ssShift;
        WindowKey(VK_TAB, shift);
        EXPECT_EQ(Window->ActivePageIndex(), c.To);
        // first() below needs an entry, so an empty list must end the test here.
        ASSERT_FALSE(Window->FButtonNoList.isEmpty());
        EXPECT_EQ(Window->FActiveButton, Window->FButtonNoList.first().second);
        // A number below 10 is expected as its last digit alone, so an entry "01" would read "1",
        // while "41" stays whole.
        EXPECT_EQ(Window->edtMenuno->Text(), Window->FButtonNoList.first().first.toInt() < 10
                                                 ? Window->FButtonNoList.first().first.right(1)
                                                 : Window->FButtonNoList.first().first);
    }
    // F6 "タブ切替" turns the same way.
    Window->SelectMenuPage(5);
    // From page 5 the button must skip the gap too and land on 7.
    Window->btnF6->OnClick(Window->btnF6);
    EXPECT_EQ(Window->ActivePageIndex(), 7);
}

TEST_F(PeerMainWindow, TabAndTheArrowsWalkTheNumbersOfThePageAndEnterRunsTheMarkedOne)
{
    // Typing a number marks its button, which gives the walk a known start at the second number.
    QTest::keyClicks(Window->edtMenuno, QStringLiteral("2"));
    EXPECT_EQ(Active(), QStringLiteral("btnA1_2"));
    // The numbers of page A in order, wrapping both ways.
    QStringList forward;
    // One Tab for each number of the page: the walk goes full circle and must end on the button it
    // started from.
    for (int i = 0; i < Window->FButtonNoList.size(); ++i) {
        Key(Qt::Key_Tab);
        forward << Active();
    }
    // The checks below name the buttons 1, 2 and 3, and first() and last() need a list that is not
    // empty.
    ASSERT_GE(forward.size(), 3);
    EXPECT_EQ(forward.last(), QStringLiteral("btnA1_2")) << "after the last number comes the first";
    EXPECT_EQ(forward.first(), QStringLiteral("btnA1_3"));
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_1"));
    // The mark stands on the first number, so Up has to wrap to the end and the next Down has to
    // wrap back.
    Key(Qt::Key_Up);
    EXPECT_EQ(Active(), Window->FButtonNoList.last().second->Name()) << "before the first comes the last";
    Key(Qt::Key_Down);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_1"));
    Key(Qt::Key_Down);
    EXPECT_EQ(Active(), QStringLiteral("btnA1_2"));
    // With the number selected, the next typed digit replaces it instead of being appended.
    EXPECT_EQ(Window->edtMenuno->selectedText(), QStringLiteral("2")) << "the new number is selected";
    Key(Qt::Key_Return);
    EXPECT_EQ(Opened, QStringList{QStringLiteral("A1_2")});

    // A page without a usable button: Tab does nothing.
    Window->SelectMenuPage(5);
    // A button with Tag 0 is not usable. Selecting the page again afterwards rebuilds the number
    // list, which is then empty.
    for (TssButton* b : Window->FTabs[5]->findChildren<TssButton*>())
        b->Tag = 0;
    Window->SelectMenuPage(5);
    ASSERT_TRUE(Window->FButtonNoList.isEmpty());
    // Mark and text are cleared first, so that anything Tab did would be visible.
    Window->SetActiveButton(nullptr);
    Window->edtMenuno->SetText(QString());
    Key(Qt::Key_Tab);
    EXPECT_EQ(Active(), QString());
    EXPECT_EQ(Window->edtMenuno->Text(), QString());
}

TEST_F(PeerMainWindow, TheHelpTopicIsThatOfThePage)
{
    QStringList topics;
    // The function set here takes the topic in place of the manual. It refers to the local list,
    // so it is taken out again before the list goes.
    TFMWGPR_011::SetManualFunc([&](const QString& Topic) { topics << Topic; });
    for (int page = 0; page < 9; ++page) {
        if (!Window->HasMenuPage(page))
            continue;
        Window->SelectMenuPage(page);
        Window->btnTb10Click(Window->btnTb10);
    }
    TFMWGPR_011::SetManualFunc({});
    // The letter follows the page index, 0 giving A and 8 giving I. Index 6 would be G, and its
    // topic is absent because the loop skips that page.
    EXPECT_EQ(topics, (QStringList{"MENU_A", "MENU_B", "MENU_C", "MENU_D", "MENU_E", "MENU_F", "MENU_H", "MENU_I"}));
}

TEST_F(PeerMainWindow, TheFirstShowAdjustsTheMenuOnceAndReadsTheLinkDates)
{
    EXPECT_TRUE(Window->FIsChangedMenu);
    // A component that does not exist counts as hidden as well. isHidden() is asked because the
    // window itself is not shown here, and isVisible() would be false for every control in it.
    auto hidden = [&](const char* Name) {
        auto* w = dynamic_cast<QWidget*>(Window->FindComponent(QString::fromLatin1(Name)));
        return !w || w->isHidden();
    };
    EXPECT_TRUE(hidden("pnlB4_1"));
    EXPECT_TRUE(hidden("btnH8_1"));
    // A panel that is missing gives an empty caption, so the comparison fails with a message
    // instead of a crash.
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
        // The expected line is built by the window's own formatter, so number and text are checked
        // here and not the layout of the line.
        EXPECT_EQ(b->Caption(), TFMQBMENU04::FormatMenuLine(c.No, QString::fromUtf8(c.Text))) << c.Id;
    }
    // Typed numbers find the renumbered buttons.
    Window->SelectMenuPage(7);
    // 51 is the number H6_1 has in the table above, so the lookup must use the new numbers.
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
    // The global only borrows the object. It is set back to null before the object is deleted
    // further down.
    DMQB_MASTER = master.get();
    // A date that cannot come from the empty link record: it survives while bFirst is false and
    // turns to 0 once the dates are read again.
    TLK_EXEINFO.KwEdInpYmd = 20240131;
    Window->FormShow(Window.get());
    EXPECT_EQ(TLK_EXEINFO.KwEdInpYmd, 20240131) << "not read again once the company started";
    Window->FState.bFirst = true;
    Window->FormShow(Window.get());
    EXPECT_EQ(TLK_EXEINFO.KwEdInpYmd, 0);
    DMQB_MASTER = nullptr;
    master.reset();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND")), QString());
    // Both sides are trimmed, so blanks around the caption do not matter.
    EXPECT_EQ(Window->btnF5->Caption().trimmed(), LoadStr(5430).trimmed());
}
