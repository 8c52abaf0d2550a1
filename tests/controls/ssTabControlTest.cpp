/*
 * Drives a TssTabControl with synthetic keys, mouse clicks and grabbed images, and checks the
 * selected index, the events raised and the pixels painted. Each test builds its own TabForm, so
 * no tab state passes from one to the next. Tests about the focus go through
 * ShowCountingWithFocusOn, which hooks OnChange before the form is shown and the focus set. The
 * colour tests never show the form, since grabbing the widget is enough to make it paint.
 */
#include "controls/ssTabControl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "support/WidgetFixture.h"

#include <QTabBar>
#include <QTest>
#include <QToolButton>

class TabControl : public WidgetFixture {
protected:
    // A form with a tab strip holding an edit, and an edit outside it.
    struct TabForm {
        TForm Form;
        TssTabControl* Tabs;
        TEdit* Inside;
        TEdit* Outside;
        int Changes = 0; // the tab changes OnChange was told of
        TabForm(int tabCount)
        {
            Form.resize(400, 300);
            Tabs = new TssTabControl(&Form, &Form);
            Tabs->setGeometry(10, 10, 380, 200);
            for (int i = 0; i < tabCount; ++i)
                Tabs->AddTab(QStringLiteral("タブ%1").arg(i + 1));
            // The second argument decides the role: Inside is placed in the tab control, Outside
            // on the form. Outside starts at y 240, below the control's bottom edge at 210, so the
            // two never overlap.
            Inside = new TEdit(&Form, Tabs);
            Inside->setGeometry(20, 60, 100, 24);
            Outside = new TEdit(&Form, &Form);
            Outside->setGeometry(10, 240, 100, 24);
        }
    };

    // Counts the tab changes in f.Changes, shows the form active and puts
    // the focus on one of its controls.
    static void ShowCountingWithFocusOn(TabForm& f, QWidget* focus)
    {
        // The handler keeps a reference to f, so f must stay where it is while the control can
        // still raise OnChange.
        f.Tabs->OnChange = [&f](TObject*) { ++f.Changes; };
        ShowActive(&f.Form);
        focus->setFocus();
        Process();
    }
};

TEST_F(TabControl, SelectedTabSurvivesWindowRecreation)
{
    TabForm f(3);
    // Index 2 is not where a fresh control starts, so a selection lost with the window would show.
    // The bar's own index is checked as well, because control and bar each report one.
    f.Tabs->SetTabIndex(2);
    f.Tabs->RecreateWnd();
    EXPECT_EQ(f.Tabs->RecreateCount(), 1);
    EXPECT_EQ(f.Tabs->TabIndex(), 2);
    EXPECT_EQ(f.Tabs->TabBar()->currentIndex(), 2);
}

TEST_F(TabControl, CtrlTabSwitchesOnlyWithTheFocusInside)
{
    TabForm f(3);
    ShowCountingWithFocusOn(f, f.Outside);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 0) << "focus outside: no switch";
    EXPECT_EQ(f.Changes, 0);

    f.Inside->setFocus();
    Process();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 1);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 2) << "backwards from the first wraps to the last";
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 0) << "forwards from the last wraps to the first";
    // The four are 0 to 1, 1 to 0, 0 to 2 and 2 to 0: a wrap counts as one change, and the key
    // pressed with the focus outside added none.
    EXPECT_EQ(f.Changes, 4);
    EXPECT_EQ(Focus(), f.Inside) << "the key did not move the focus";

    f.Tabs->OnChanging = [](TObject*, bool& allow) { allow = false; };
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 0) << "a refusing OnChanging keeps the tab";
}

TEST_F(TabControl, OneTabOnlyDoesNothing)
{
    TabForm f(1);
    ShowCountingWithFocusOn(f, f.Inside);
    // With a single tab the next one is the same one again, and arriving there must not be
    // reported as a change.
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 0);
    EXPECT_EQ(f.Changes, 0);
}

TEST_F(TabControl, OnDrawTabFiresOnlyWithAColourOfItsOwn)
{
    TabForm f(3);
    f.Tabs->SetTabIndex(1);
    std::vector<std::pair<int, bool>> drawn;
    f.Tabs->OnDrawTab = [&](TObject*, const TRect&, int index, bool active) { drawn.emplace_back(index, active); };
    // grab() paints before it returns, so the drawn list is complete on the next line without
    // running the event loop.
    f.Tabs->TabBar()->grab();
    EXPECT_TRUE(drawn.empty()) << "button face: no OnDrawTab";

    f.Tabs->SetColor(RGB(200, 230, 255));
    f.Tabs->TabBar()->grab();
    // An ASSERT, because the lines below index into the list and would read past the end of a
    // shorter one.
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0], std::make_pair(0, false));
    EXPECT_EQ(drawn[1], std::make_pair(2, false));
    EXPECT_EQ(drawn[2], std::make_pair(1, true)) << "the selected tab last";

    // The page area takes the colour.
    const QImage img = f.Tabs->grab().toImage();
    // The sample point lies 20 pixels in from the bottom right corner, clear of the border and of
    // the edit near the top left.
    const TRect d = f.Tabs->DisplayRect();
    EXPECT_EQ(QColorToColor(img.pixelColor(d.Right - 20, d.Bottom - 20)), RGB(200, 230, 255));
}

// In the default button face too the selected tab is filled with the
// control's colour, its caption drawn again by the centring rule.
TEST_F(TabControl, TheSelectedTabIsFilledInTheDefaultColourToo)
{
    TabForm f(3);
    f.Tabs->SetTabIndex(1);
    // Both sides go through ColorToRGB because clBtnFace names a system colour and is not itself
    // an RGB value. If the control had another colour, the pixel count below would prove nothing.
    ASSERT_EQ(ColorToRGB(f.Tabs->Color()), ColorToRGB(clBtnFace));
    const QImage img = f.Tabs->grab().toImage();
    const TRect r = f.Tabs->TabRect(1);
    const QColor face = ColorToQColor(clBtnFace);
    int other = 0;
    // Six columns, 2 to 7 pixels from the tab's left edge, are scanned. The outermost rows and
    // columns are left out because the tab's border is drawn there.
    for (int x = r.Left + 2; x < r.Left + 8; ++x)
        for (int y = r.Top + 3; y < r.Bottom - 1; ++y)
            other += img.pixelColor(x, y) != face;
    EXPECT_EQ(other, 0) << "the tab's margin beside its caption is button face";
}

TEST_F(TabControl, ClickOnATabAsksFirst)
{
    TabForm f(3);
    ShowActive(&f.Form);
    bool allow = false;
    int changes = 0;
    // The handler reads allow at the time of the click, so changing the variable turns the refusal
    // into consent without a new handler.
    f.Tabs->OnChanging = [&](TObject*, bool& a) { a = allow; };
    f.Tabs->OnChange = [&](TObject*) { ++changes; };
    const QPoint at = f.Tabs->TabBar()->tabRect(2).center();
    QTest::mouseClick(f.Tabs->TabBar(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(f.Tabs->TabIndex(), 0);
    allow = true;
    QTest::mouseClick(f.Tabs->TabBar(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_EQ(f.Tabs->TabIndex(), 2);
    // Two clicks but one change: the refused click must not raise OnChange either.
    EXPECT_EQ(changes, 1);
}

TEST_F(TabControl, ScrollingByTheArrowsRepaintsTheWholeControl)
{
    TabForm f(12);
    // Twelve tabs do not fit in 200 pixels, which brings up the scroll arrows this test needs.
    f.Tabs->setGeometry(10, 10, 200, 100);
    ShowActive(&f.Form);
    ASSERT_TRUE(f.Tabs->ScrollArrowsVisible());
    EXPECT_FALSE(f.Tabs->ScrollArrowsKnown());
    const int before = f.Tabs->RepaintCount();
    QToolButton* arrow = nullptr;
    // A disabled arrow would ignore the click, so one that is visible and enabled is picked. If
    // several qualify, the last one found is used.
    for (QToolButton* b : f.Tabs->TabBar()->findChildren<QToolButton*>())
        if (b->isVisible() && b->isEnabled())
            arrow = b;
    ASSERT_NE(arrow, nullptr);
    QTest::mouseClick(arrow, Qt::LeftButton);
    Process();
    EXPECT_TRUE(f.Tabs->ScrollArrowsKnown());
    // Only an increase is asked for, since other paint events may add to the count.
    EXPECT_GT(f.Tabs->RepaintCount(), before);
    f.Tabs->RecreateWnd();
    EXPECT_FALSE(f.Tabs->ScrollArrowsKnown()) << "forgotten with the window";
}

// The strip is reached with Tab like any other control; holding the focus
// it switches its tabs by Ctrl+Tab (Shift backwards) and the arrows, and
// shows the focus mark inside the selected tab.
TEST_F(TabControl, TheStripTakesTheFocusByTabSwitchesAndShowsIt)
{
    TabForm f(3);
    ShowCountingWithFocusOn(f, f.Outside);
    // Counts the pixels of exactly the mark's colour within the tab selected at the time of the
    // call, so the same lambda follows the selection. Pending events are run first to let a focus
    // change take effect. The loops use <= because QRect's right() and bottom() are the last
    // pixels inside.
    auto markPixels = [&] {
        Process();
        const QImage img = f.Tabs->grab().toImage();
        const QRect tab = f.Tabs->TabRect(f.Tabs->TabIndex()).ToQRect();
        int n = 0;
        for (int y = tab.top(); y <= tab.bottom(); ++y)
            for (int x = tab.left(); x <= tab.right(); ++x)
                n += img.pixelColor(x, y) == FocusMarkColor();
        return n;
    };
    EXPECT_EQ(markPixels(), 0) << "no mark without the focus";
    Key(Qt::Key_Tab);
    ASSERT_EQ(Focus(), static_cast<QWidget*>(f.Tabs)) << "Tab stops on the strip";
    // The top and bottom edges of a 2-pixel frame alone give nearly four times the width: for a
    // tab 90 pixels wide about 360, well over the bound of 180.
    EXPECT_GT(markPixels(), 2 * f.Tabs->TabRect(0).Width()) << "a 2-pixel frame inside the selected tab";

    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 1);
    Key(Qt::Key_Right);
    EXPECT_EQ(f.Tabs->TabIndex(), 2);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 0) << "wraps to the first";
    Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.Tabs->TabIndex(), 2) << "wraps to the last";
    Key(Qt::Key_Left);
    EXPECT_EQ(f.Tabs->TabIndex(), 1);
    // The selection went 0, 1, 2, 0, 2, 1, which makes five changes.
    EXPECT_EQ(f.Changes, 5);
    EXPECT_EQ(Focus(), static_cast<QWidget*>(f.Tabs)) << "the keys keep the focus on the strip";
    EXPECT_GT(markPixels(), 2 * f.Tabs->TabRect(1).Width()) << "the mark moves with the selected tab";

    // Without Ctrl the key is ordinary focus navigation: it leaves the strip for the edit inside
    // and switches no tab.
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), f.Inside);
    EXPECT_EQ(markPixels(), 0) << "the mark goes with the focus";
}

// On a form of its own colour the inactive tabs get a 2-pixel band of
// button face on their page side; with MultiLine on the tab gives up 2 more
// pixels on that side first, so the band sits 2 pixels further out.
TEST_F(TabControl, MultiLineMovesTheBandOfInactiveTabsOffThePageSide)
{
    const TColor face = ColorToRGB(clBtnFace);
    struct Row {
        TTabPosition Pos;
        bool Multi;
        int FromPageSide; // rows counted from the tab's page-side edge
        bool Band;
    };
    // The MultiLine rows also demand that the two pixels nearest the page are not button face, so
    // a band that merely grew to four pixels would fail.
    const Row rows[] = {
        {TTabPosition::tpTop, false, 0, true},   {TTabPosition::tpTop, false, 1, true},
        {TTabPosition::tpTop, true, 0, false},   {TTabPosition::tpTop, true, 1, false},
        {TTabPosition::tpTop, true, 2, true},    {TTabPosition::tpTop, true, 3, true},
        {TTabPosition::tpBottom, false, 0, true}, {TTabPosition::tpBottom, false, 1, true},
        {TTabPosition::tpBottom, true, 0, false}, {TTabPosition::tpBottom, true, 1, false},
        {TTabPosition::tpBottom, true, 2, true},  {TTabPosition::tpBottom, true, 3, true},
    };
    for (const Row& row : rows) {
        TabForm f(3);
        // The form's colour has to differ from button face, or the band could not be told from
        // what surrounds it.
        f.Form.SetColor(RGB(220, 240, 220));
        f.Tabs->SetTabPosition(row.Pos);
        // Tabs of a fixed width keep their native face: only the band is drawn.
        f.Tabs->SetTabWidth(90);
        f.Tabs->SetMultiLine(row.Multi);
        // Selecting tab 1 leaves tab 0, the one measured below, inactive.
        f.Tabs->SetTabIndex(1);
        const QImage img = f.Tabs->grab().toImage();
        const TRect r = f.Tabs->TabRect(0);
        // The page lies below the tabs at tpTop and above them at tpBottom, so the count runs
        // upwards from the last row or downwards from the first. Bottom is one past the last row:
        // with Bottom 24 and FromPageSide 2, y is 21.
        const int y = row.Pos == TTabPosition::tpTop ? r.Bottom - 1 - row.FromPageSide : r.Top + row.FromPageSide;
        const TColor at = QColorToColor(img.pixelColor((r.Left + r.Right) / 2, y));
        EXPECT_EQ(at == face, row.Band) << "position " << static_cast<int>(row.Pos) << " multi " << row.Multi
                                        << " row " << row.FromPageSide << " colour " << std::hex << at;
    }
}
