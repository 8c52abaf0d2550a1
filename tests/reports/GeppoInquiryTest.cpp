// The monthly report inquiry and its menu window, driven by keys: the
// first opening from the menu asks for the conditions (a cancel answers
// 115 and the next opening asks again), the slip-inquiry condition of a
// two-key line, the explanation of the others line of customers (and none
// for goods), the number entry of the menu window, and the controller's
// road from the menu window to an inquiry and back.
#include "reports/QBCFGeppo.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBWNGepoMenu.h"

#include "SuiiFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

namespace {

// Windows are opened through Open and driven with real key events, while the condition dialog is
// replaced by a function that counts its calls and answers from FAnswer and FCodeStart.
class GeppoInquiry : public SuiiFixture {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns only from that function, so the check after
        // it keeps this one from going on without a database.
        SuiiFixture::SetUp();
        if (HasFatalFailure())
            return;
        FSel = Ym(60);
        // Year and month become the first day of that month: 202405 would give 20240501.
        TLK_EXEINFO.WorkYmd = FSel * 100 + 1;
        Customer(1, QStringLiteral("甲商事"));
        Customer(2, QStringLiteral("乙商会"));
        Customer(3, QStringLiteral("丙屋"), 999999, 0); // hidden: the others line
        Goods(11, QStringLiteral("A-1"), QStringLiteral("ハンマー"));
        Goods(12, QStringLiteral("B-1"), QStringLiteral("ボルト"));
        // Customer 1 has both goods, which gives mode 105 its two lines. Customers 1 and 2 are the
        // two detail lines of mode 101, and the 700 of hidden customer 3 is what feeds its others
        // line.
        Sales(1, FSel, 5000, 1000, 11);
        Sales(1, FSel, 3000, 500, 12);
        Sales(2, FSel, 2000, 300, 12);
        Sales(3, FSel, 700, 70, 11);
        // The function is held by the class, not by a window, and captures this fixture. It reads
        // FAnswer and FCodeStart at the moment of asking, so a test may change them between two
        // openings.
        TFMCFGeppo::SetConditionFunc([this](TFMCFGeppo*, TAPGeppoRec& Rec) {
            ++FAsked;
            if (!FAnswer)
                return false;
            // Code order makes the row numbers predictable: customer 2 stands in row 2. A cancel
            // has returned before this point and leaves Rec untouched.
            Rec.LK_SortMode = gsmCode;
            Rec.LK_AscendSort = true;
            StrToFixed(Rec.LK_CodeStart, 16, FCodeStart);
            return true;
        });
    }
    void TearDown() override
    {
        // Windows still open go first, while the hooks and the base fixture exist. A window that
        // has already been deleted reads as null here, so it is not deleted twice.
        for (const QPointer<QWidget>& w : FOpen)
            if (w)
                delete w.data();
        // The static hooks must be cleared, as they capture this fixture or locals of a test,
        // which are gone when the next test runs.
        TFMCFGeppo::SetConditionFunc(nullptr);
        TFMMCGEPO::SetSlipInquiryFunc(nullptr);
        SuiiFixture::TearDown();
    }
    // The result is a QPointer because a window may go away while events are processed; callers
    // test it before they use it.
    QPointer<TFMCFGeppo> Open(int Mode, const QString& Menu, const TAPGeppoRec& Rec)
    {
        QPointer<TFMCFGeppo> s = TFMWGPR_001::Create<TFMCFGeppo>(nullptr);
        FOpen << s.data();
        s->SetMenuString(Menu);
        s->Execute(Mode, Rec, false, QPoint(2, 1));
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    static TAPGeppoRec Rec(int Mode)
    {
        TAPGeppoRec r;
        InitAPGeppoRecSort(r, Mode);
        return r;
    }
    // Focus is set first so the key meets the widget as it would for a user, and the events are
    // processed so that posted work is done before the test looks.
    static void Key(QWidget* W, Qt::Key K)
    {
        W->setFocus();
        QTest::keyClick(W, K);
        QApplication::processEvents();
    }
    // The month of the test sales, as year * 100 + month.
    int FSel = 0;
    // How often the condition function was called, which is how the tests tell whether a dialog
    // would have come up.
    int FAsked = 0;
    // False plays a cancel of the condition dialog.
    bool FAnswer = true;
    // Start of the code range handed over as LK_CodeStart; it takes effect only in an opening that
    // asks.
    QString FCodeStart;
    QList<QPointer<QWidget>> FOpen;
};

TEST_F(GeppoInquiry, FirstOpeningFromTheMenuAsksAndACancelAsksAgain)
{
    FAnswer = false;
    QPointer<TFMCFGeppo> s = Open(101, QStringLiteral("E3_1"), Rec(101));
    EXPECT_EQ(FAsked, 1);
    EXPECT_TRUE(!s || !s->isVisible());
    if (s) {
        // 115 is the virtual key code of F4; likewise 13 is Return and 121 is F10 in the tests
        // below.
        EXPECT_EQ(s->RetKey, 115);
    }
    QApplication::processEvents();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGeppo/101"), QStringLiteral("SortMode")), QStringLiteral("0"))
        << "the defaults of the mode are written";
    // The cancel has stored the sort mode but no Kanni entry, so a stored section alone does not
    // stop the next opening from asking.
    EXPECT_TRUE(ReadCompanyIni(QStringLiteral("TFMCFGeppo/101"), QStringLiteral("Kanni")).isEmpty());
    FAnswer = true;
    QPointer<TFMCFGeppo> again = Open(101, QStringLiteral("E3_1"), Rec(101));
    EXPECT_EQ(FAsked, 2) << "still no remembered grid: the dialog again";
    ASSERT_TRUE(again);
    EXPECT_EQ(again->MeisaiEnd, 2);
    again->Close();
    QApplication::processEvents();
    QPointer<TFMCFGeppo> third = Open(101, QStringLiteral("E3_1"), Rec(101));
    EXPECT_EQ(FAsked, 2) << "remembered now: no dialog";
    ASSERT_TRUE(third);
    EXPECT_EQ(third->MeisaiEnd, 2);
}

TEST_F(GeppoInquiry, TheOthersLineIsExplainedForCustomersOnly)
{
    QPointer<TFMCFGeppo> s = Open(101, QStringLiteral("E3_1"), Rec(101));
    ASSERT_TRUE(s);
    int notes = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool zero = true;
    s->OtherNote = [&](bool IsTokui, bool IsZero, bool) {
        ++notes;
        zero = IsZero;
        EXPECT_TRUE(IsTokui);
    };
    TssStringGrid* g = s->sgrGepo;
    const int rows = static_cast<int>(s->FList.size());
    ASSERT_GE(rows, 4) << "lines, subtotal, others, total";
    // Row 0 holds the titles, so list index i is grid row i + 1. With two customers, subtotal,
    // others and total the list has 5 entries: the others line is row 4 and the total row 5.
    g->SetRow(rows - 1);
    Key(g, Qt::Key_Return);
    EXPECT_EQ(notes, 1);
    EXPECT_FALSE(zero) << "one customer left out";
    EXPECT_TRUE(s->isVisible());
    g->SetRow(rows);
    Key(g, Qt::Key_Return);
    EXPECT_EQ(notes, 1) << "the total line explains nothing";

    // Goods: a code range leaves a goods item in the others line, which
    // explains nothing.
    FCodeStart = QStringLiteral("B-1");
    // Mode 104 has not been opened before, so this opening asks and picks up the code start set
    // just above.
    QPointer<TFMCFGeppo> goods = Open(104, QStringLiteral("E3_1"), Rec(104));
    ASSERT_TRUE(goods);
    int goodsNotes = 0;
    goods->OtherNote = [&](bool, bool, bool) { ++goodsNotes; };
    const int n = static_cast<int>(goods->FList.size());
    ASSERT_GE(n, 3);
    // With B-1 alone in the range the lines are detail, subtotal, others and total, so n is 4 and
    // the others line is row 3.
    goods->sgrGepo->SetRow(n - 1);
    Key(goods->sgrGepo, Qt::Key_Return);
    EXPECT_EQ(goodsNotes, 0);
    EXPECT_TRUE(goods->isVisible());
}

TEST_F(GeppoInquiry, ReturnOfATwoKeyLine)
{
    // The goods of customer 1, opened from a strategy screen: no dialog.
    TAPGeppoRec r = Rec(105);
    StrToFixed(r.LK_KindCode, 16, QStringLiteral("000001"));
    StrToFixed(r.LK_KindName, 40, QStringLiteral("甲商事"));
    r.LK_YYYYMM = FSel;
    QPointer<TFMCFGeppo> s = Open(105, QStringLiteral("F5_1"), r);
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 0);
    ASSERT_EQ(s->MeisaiEnd, 2);
    // The condition function did not run, so code order is not assumed; the row of B-1 is found by
    // the name in column 1.
    const int row = s->sgrGepo->Cells(1, 1).contains(QStringLiteral("ボルト")) ? 1 : 2;
    s->sgrGepo->SetCol(3);
    s->sgrGepo->SetRow(row);
    Key(s->sgrGepo, Qt::Key_Return);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->RetKey, 13);
    TLK_APIPDT cond;
    TAPGeppoRec back{};
    QPoint point;
    // Return fills all three arguments: the slip condition, the report conditions to reopen with,
    // and the grid cell as column and row.
    ASSERT_EQ(s->Return(cond, back, point), 13);
    EXPECT_EQ(FixedToStr(cond.Goods_CD), QStringLiteral("B-1")) << "from the line";
    EXPECT_EQ(cond.Cstm_CD, 1) << "from LK_KindCode";
    EXPECT_EQ(cond.Proc_YM, FSel);
    EXPECT_TRUE(cond.Is_Kakeuri && cond.Is_Genuri && !cond.Is_Kakesi);
    EXPECT_EQ(FixedToStr(cond.Order), QStringLiteral("TRD_YMD"));
    EXPECT_EQ(back.LK_YYYYMM, FSel);
    EXPECT_EQ(point, QPoint(3, row));
    // An opening from F5_1 is remembered under a section of its own with the suffix SENRYAKU,
    // apart from the plain mode section used from the menu.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCFGeppo/105/SENRYAKU"), QStringLiteral("lk_kindcode")),
              QStringLiteral("000001"));
}

// Runs the menu window of a side; Steps type into it.
Word GiRunMenu(int Side, const std::function<void(TFMWNGepoMenu&)>& Steps, int& Mode, int& No)
{
    QPointer<TFMWNGepoMenu> m = TFMWGPR_001::Create<TFMWNGepoMenu>(nullptr);
    // Execute comes back with the window still open, which lets Steps type into it.
    m->Execute(Side, 0);
    EXPECT_TRUE(WaitForWindowActive(m));
    Steps(*m);
    QApplication::processEvents();
    // The answer is read after the pending events and before the delete; a window that Steps has
    // closed is hidden but still there to ask.
    const Word key = m->Return(Mode, No);
    delete m.data();
    return key;
}

// The number panel shows the focus in the active-edit colour and takes
// the window's own colour again when the focus leaves (not white).
TEST_F(GeppoInquiry, TheNumberPanelTakesItsParentsColourWithoutTheFocus)
{
    int mode = 0, no = 0;
    GiRunMenu(100, [&](TFMWNGepoMenu& M) {
        M.edtNo->SetFocus();
        QApplication::processEvents();
        EXPECT_EQ(M.pnlNo->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
        M.Entry(1)->setFocus();
        QApplication::processEvents();
        // The expected colour is taken from the window's own palette, so the test does not depend
        // on the desktop theme.
        const TColor rest = QColorToColor(M.palette().color(QPalette::Window));
        EXPECT_EQ(M.pnlNo->Color(), rest);
        EXPECT_NE(M.pnlNo->Color(), clWhite);
    }, mode, no);
}

TEST_F(GeppoInquiry, MenuWindowByNumber)
{
    // The row is changed by SQL behind the back of DM_CTRLINFO, hence the refresh before a menu
    // window opens.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_GR = 0, IS_USE_TANTO = 1"));
    DM_CTRLINFO->Refresh();
    int mode = 0;
    int no = 0;
    auto type = [](TFMWNGepoMenu& M, const QString& Text) {
        M.edtNo->SetFocus();
        // A refused number may still stand in the field, so it is cleared before the next one is
        // typed.
        M.edtNo->Clear();
        QTest::keyClicks(M.edtNo, Text);
        QTest::keyClick(M.edtNo, Qt::Key_Return);
        QApplication::processEvents();
    };
    Word key = GiRunMenu(200, [&](TFMWNGepoMenu& M) {
        EXPECT_EQ(M.windowTitle(), QStringLiteral("仕入月報の選択"));
        EXPECT_EQ(M.Entry(23)->Caption(), QStringLiteral("23 買掛金残高一覧表"));
        EXPECT_EQ(M.Entry(1)->Caption(), QStringLiteral(" 1 仕入先別仕入月報"));
        // 11 needs goods groups: nothing happens; "00" neither.
        type(M, QStringLiteral("11"));
        EXPECT_TRUE(M.isVisible());
        // The click is tried as well as the number, since both roads must refuse an entry that is
        // switched off.
        M.Entry(11)->Click();
        EXPECT_TRUE(M.isVisible());
        type(M, QStringLiteral("00"));
        EXPECT_TRUE(M.isVisible());
        type(M, QStringLiteral("23"));
        EXPECT_FALSE(M.isVisible());
    }, mode, no);
    EXPECT_EQ(key, 13);
    // For 23 the mode stays the bare side, 200, and the number tells the entry. Number 9 on side
    // 100 gives the mode 100 + 9 = 109.
    EXPECT_EQ(mode, 200);
    EXPECT_EQ(no, 23);
    key = GiRunMenu(100, [&](TFMWNGepoMenu& M) { type(M, QStringLiteral("9")); }, mode, no);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(mode, 109);
    // A single 0 ends the menu with the same answer as F10, unlike the "00" above, which does
    // nothing.
    key = GiRunMenu(100, [&](TFMWNGepoMenu& M) { type(M, QStringLiteral("0")); }, mode, no);
    EXPECT_EQ(key, 121);
    key = GiRunMenu(100, [&](TFMWNGepoMenu& M) { QTest::keyClick(M.edtNo, Qt::Key_F10); }, mode, no);
    EXPECT_EQ(key, 121);
}

TEST_F(GeppoInquiry, MenuWindowColoursTheGroupsAndPutsF10OnAGreyBar)
{
    int mode = 0;
    int no = 0;
    GiRunMenu(100, [](TFMWNGepoMenu& M) {
        // the groups on their background panels
        for (int i = 0; i < 2; ++i) {
            // A fatal assertion here leaves only the lambda; GiRunMenu still goes on and deletes
            // the window.
            ASSERT_TRUE(M.pnlBack[i]);
            EXPECT_EQ(M.pnlBack[i]->Color(), RGB(224, 234, 213)) << i;
        }
        for (int g = 0; g < 7; ++g) {
            TPanel* t = M.GroupTitles.at(g);
            // Titles 0 to 3 belong to the first panel and 4 to 6 to the second.
            EXPECT_EQ(t->parentWidget(), M.pnlBack[g < 4 ? 0 : 1]) << g;
            EXPECT_EQ(t->Color(), RGB(9, 89, 48)) << g;
            EXPECT_EQ(t->Font().Color, clWhite) << g;
        }
        EXPECT_EQ(M.Entry(1)->parentWidget(), M.pnlBack[0]);
        EXPECT_EQ(M.Entry(23)->parentWidget(), M.pnlBack[1]);
        // the bottom line in the window's colour, F10 on the bar under it
        EXPECT_NE(M.Color(), RGB(224, 234, 213));
        EXPECT_EQ(M.lblPrompt->parentWidget(), &M);
        EXPECT_EQ(M.pnlNo->parentWidget(), &M);
        EXPECT_GE(M.lblPrompt->y(), M.pnlBack[0]->y() + M.pnlBack[0]->height());
        ASSERT_TRUE(M.pnlBottom);
        EXPECT_EQ(M.pnlBottom->Color(), RGB(240, 240, 240));
        EXPECT_EQ(M.btnF10->parentWidget(), M.pnlBottom);
        EXPECT_GE(M.pnlBottom->y(), M.pnlNo->y() + M.pnlNo->height());
        EXPECT_EQ(M.pnlBottom->y() + M.pnlBottom->height(), M.ClientHeight());
        // The colours above are only properties; the grabbed picture proves they are painted. The
        // samples lie 2 pixels inside the panels, off their edges.
        const QImage shot = M.grab().toImage();
        EXPECT_EQ(shot.pixelColor(M.pnlBottom->x() + 2, M.pnlBottom->y() + 2), QColor(240, 240, 240));
        EXPECT_EQ(shot.pixelColor(M.pnlBack[0]->x() + 2, M.pnlBack[0]->y() + 2), QColor(224, 234, 213));
        M.btnF10->Click();
    }, mode, no);
}

TEST_F(GeppoInquiry, ControllerFromTheMenuWindowToAnInquiryAndBack)
{
    int drills = 0;
    TLK_APIPDT cond;
    std::function<void(Word)> back;
    // Instead of opening a slip inquiry the stub keeps the condition and the callback, so the test
    // itself decides when the user comes back.
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMMCGEPO*, const TLK_APIPDT& C, std::function<void(Word)> Back) {
        ++drills;
        cond = C;
        back = std::move(Back);
    });
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E3_1"));
    c->Execute(QStringLiteral("GEPPO"), 100, false);
    QPointer<TFMWNGepoMenu> m = c->FGepoMenu;
    ASSERT_TRUE(m);
    ASSERT_TRUE(WaitForWindowActive(m));
    m->Entry(1)->Click();
    // The next window may come only after some rounds of events. The limit of 20 turns a missing
    // window into a failed assertion instead of an endless loop.
    for (int i = 0; i < 20 && !c->FGeppo; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(m) << "the chosen menu is freed";
    QPointer<TFMCFGeppo> s = c->FGeppo;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    EXPECT_EQ(s->FMode, 101);
    EXPECT_EQ(FAsked, 1);
    // Enter on 乙商会: the slips; F4 there: the same cell again.
    s->sgrGepo->SetCol(4);
    s->sgrGepo->SetRow(2);
    Key(s->sgrGepo, Qt::Key_Return);
    for (int i = 0; i < 20 && drills == 0; ++i)
        QApplication::processEvents();
    ASSERT_EQ(drills, 1);
    EXPECT_EQ(cond.Cstm_CD, 2);
    // Plays F4 in the slip inquiry.
    back(115);
    // Waits for an inquiry window other than the one the slips were opened from.
    for (int i = 0; i < 20 && (!c->FGeppo || c->FGeppo == s); ++i)
        QApplication::processEvents();
    QPointer<TFMCFGeppo> again = c->FGeppo;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    QApplication::processEvents();
    EXPECT_EQ(again->sgrGepo->Row(), 2);
    EXPECT_EQ(again->sgrGepo->Col(), 4);
    // Coming back reuses the conditions, so the count stays at the one dialog of the first
    // opening.
    EXPECT_EQ(FAsked, 1);
    // F4: the menu window again, with the last number.
    again->btnF4->Click();
    // The first menu was freed and m is null by now, so this waits simply for a new menu window.
    for (int i = 0; i < 20 && (!c->FGepoMenu || c->FGepoMenu == m); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(c->FGepoMenu);
    EXPECT_EQ(c->FGepoMenu->edtNo->Text().trimmed(), QStringLiteral("1"));
    // Counts the menu windows among the owned components: a chosen menu left behind would make it
    // 2.
    int menus = 0;
    for (int i = 0; i < c->ComponentCount(); ++i)
        menus += dynamic_cast<TFMWNGepoMenu*>(c->Components(i)) != nullptr;
    EXPECT_EQ(menus, 1) << "menu windows the controller holds";
    c->FGepoMenu->btnF10->Click();
    // The controller frees itself, so the loop tests c and the code after it must not use it.
    for (int i = 0; i < 20 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c) << "F10 ends the monthly reports";
}

} // namespace
