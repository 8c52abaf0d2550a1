// The daily report screens driven as a user would: the menu window by
// number, the condition dialog's ranges and orders, the inquiry's simple
// grid remembered, its F5 lines and its drill-down into the slips of a key
// and day and back to the cell, the batch print of the ticked reports into
// one PDF file, and the controller's road from the menu through the slips
// and back.
#include "report/QBReportConds.h"
#include "reports/QBAPNippo.h"
#include "reports/QBAPNippoAllPrt.h"
#include "reports/QBCFNippo.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBWNGepoMenu.h"
#include "reports/QBWNNippoMenu.h"

#include "NippoFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "controls/ssEditBase.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBExport.h"
#include "shell/QBFolders.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_011.h"
#include "support/ProgramHeart.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QGroupBox>
#include <QPointer>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Seeds one small day of sales that the tests count by hand: customers 1 and 2, goods 11 and 12 in
// group 1, goods 13 in group 2, and two slips on kDay. The inquiry's modal condition dialog is
// replaced by a counting hook, so a screen opens without anybody to answer it.
class NippoScreens : public NippoFixture {
protected:
    void SetUp() override
    {
        NippoFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be checked
        // here before the tables are written to.
        if (HasFatalFailure())
            return;
        Staff(5, QStringLiteral("山田"));
        Partner(true, 1, QStringLiteral("甲商事"), 5, QStringLiteral("コ"));
        // No staff member 999999 is entered, so this customer gives the name lines test its case
        // of an empty staff line.
        Partner(true, 2, QStringLiteral("乙商会"), 999999, QStringLiteral("オ"));
        Group(1, QStringLiteral("金物"));
        Group(2, QStringLiteral("木材"));
        Goods(11, QStringLiteral("A-1"), QStringLiteral("釘"), 1);
        Goods(12, QStringLiteral("A-2"), QStringLiteral("ねじ"), 1);
        Goods(13, QStringLiteral("B-1"), QStringLiteral("板材"), 2);
        // S1 gives customer 1 the amounts 1100 + 1200 = 2300, and S2 gives customer 2 the amount
        // 1300. Goods 11, 12 and 13 each get one line, so the goods list has three rows and the
        // customer list two.
        NpSlip(true, QStringLiteral("S1"), {kDay, 1}, {{101, 10000, 1100, 0, 0, 11}, {101, 10000, 1200, 0, 0, 12}});
        NpSlip(true, QStringLiteral("S2"), {kDay, 2}, {{101, 10000, 1300, 0, 0, 13}});
        // The hook is static and captures this fixture, so it must not outlive the test; TearDown
        // takes it out again. It leaves the condition record as it came.
        TFMCFNippo::SetConditionFunc([this](TFMCFNippo*, TAPNippoRec&) {
            ++FAsked;
            return FAnswer;
        });
    }
    void TearDown() override
    {
        // A screen that freed itself has already nulled its QPointer, so only the survivors are
        // deleted, and that happens before the base fixture is torn down.
        for (const QPointer<QWidget>& w : FOpen)
            if (w)
                delete w.data();
        TFMCFNippo::SetConditionFunc(nullptr);
        TFMAPNippoAllPrt::SetConditionFunc(nullptr);
        TFMMCGEPO::SetSlipInquiryFunc(nullptr);
        NippoFixture::TearDown();
    }
    // Opens the inquiry as the controller would. With Back false the passed Rec is replaced by the
    // fixture's condition for Mode; with Back true Rec and Cell go through unchanged, as after a
    // drill-down. The result is a QPointer because the screen may free itself while a test still
    // holds it.
    QPointer<TFMCFNippo> Open(int Mode, bool Back = false, QPoint Cell = QPoint(2, 1), TAPNippoRec Rec = {})
    {
        QPointer<TFMCFNippo> s = TFMWGPR_001::Create<TFMCFNippo>(nullptr);
        FOpen << s.data();
        s->SetMenuString(Mode < 200 ? QStringLiteral("A2_4") : QStringLiteral("B1_4"));
        if (!Back)
            Rec = Cond(Mode);
        s->Execute(Mode, Rec, Back, Cell);
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    static void Key(QWidget* W, Qt::Key K)
    {
        W->setFocus();
        // The key goes straight to W, whether or not the window system gave it the focus; setFocus
        // comes first for handlers that look at the focus.
        QTest::keyClick(W, K);
        QApplication::processEvents();
    }
    // Lets windows that were closed or released really go. Objects given to deleteLater die only
    // when their DeferredDelete event is delivered, and one round may post work for the next,
    // hence five rounds of at least 10 ms each.
    static void Settle()
    {
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(10);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Runs a modal dialog; Steps run once it is shown, a dialog still
    // open afterwards is cancelled.
    void WhenShown(TFMQBAPNippo& D, const std::function<void(TFMQBAPNippo&)>& Steps)
    {
        // Must be set up before Execute, which blocks: the timer fires inside the dialog's own
        // event loop. D is held by reference and has to live until then, while Steps is copied.
        QTimer::singleShot(0, [&D, Steps] {
            EXPECT_TRUE(WaitForWindowActive(&D));
            Steps(D);
            QApplication::processEvents();
            // Without this a dialog that refused OK would keep Execute waiting and the test would
            // hang.
            if (!D.FConfirmed && D.isVisible())
                D.btnCancel->Click();
        });
    }
    // The list buttons show their caption whole: every parent up to the
    // dialog holds the button's rectangle.
    static void ExpectListButtonsWhole(TFMQBAPNippo& D)
    {
        for (TssButton* b : {D.btnListStart, D.btnListEnd}) {
            EXPECT_EQ(b->Caption(), QStringLiteral("一覧"));
            // A button may fit its panel while the panel itself is cut further up, so each level
            // is checked. geometry() is relative to the parent, hence the comparison with a
            // rectangle at 0,0: a button at x 100 with width 60 fails in a parent 150 wide.
            for (QWidget* w = b; w != &D; w = w->parentWidget()) {
                const QRect inParent = w->geometry();
                EXPECT_TRUE(QRect(QPoint(0, 0), w->parentWidget()->size()).contains(inParent))
                    << b->Name().toStdString() << " is cut by " << w->parentWidget()->objectName().toStdString() << " at "
                    << inParent.x() << "," << inParent.y() << " " << inParent.width() << "x" << inParent.height() << " in "
                    << w->parentWidget()->width() << "x" << w->parentWidget()->height();
            }
        }
    }
    // Calls of the inquiry's condition hook; a count that stays the same proves that a screen
    // opened without asking.
    int FAsked = 0;
    bool FAnswer = true;
    // Windows for TearDown to delete, also when an assertion ends a test early.
    QList<QPointer<QWidget>> FOpen;
    QTemporaryDir FDir;
};

TEST_F(NippoScreens, MenuWindowByNumber)
{
    // The table is changed directly, so DM_CTRLINFO is refreshed before a menu is built from it.
    // With departments off, entry 4, which is btn[3] because the buttons count from 0, is
    // disabled.
    Exec(QStringLiteral("UPDATE QB_CTRLINFO SET IS_USE_CLSS = 0"));
    DM_CTRLINFO->Refresh();
    // Each call builds a fresh menu, enters the numbers one after the other and hands back the
    // closing key, with Mode, No and whether the window was still open. The lambda returns a
    // value, so it can use only EXPECT; ASSERT needs a void function.
    auto run = [](const QStringList& Typed, int& Mode, int& No, bool& Open) {
        QPointer<TFMWNNippoMenu> m = TFMWGPR_001::Create<TFMWNNippoMenu>(nullptr);
        m->Execute(100, 2);
        EXPECT_TRUE(WaitForWindowActive(m));
        EXPECT_EQ(m->windowTitle(), QStringLiteral("売上日報の選択"));
        EXPECT_EQ(m->edtMenu->Text().trimmed(), QStringLiteral("2"));
        EXPECT_FALSE(m->btn[3]->isEnabled()) << "no departments";
        EXPECT_TRUE(m->btn[0]->Caption().startsWith(QStringLiteral("  1 得意先別売上日報")));
        for (const QString& t : Typed) {
            m->edtMenu->SetText(t);
            Key(m->edtMenu, Qt::Key_Return);
        }
        Open = m && m->isVisible();
        const Word key = m->Return(Mode, No);
        delete m.data();
        return key;
    };
    int mode = 0, no = 0;
    bool open = false;
    run({QStringLiteral("4"), QStringLiteral("00"), QStringLiteral("9")}, mode, no, open);
    EXPECT_TRUE(open) << "4 without departments, 00 and 9 do nothing";
    EXPECT_EQ(run({QStringLiteral("0")}, mode, no, open), 121);
    EXPECT_FALSE(open);
    // The mode is the base given to Execute plus the number: 100 + 6 = 106.
    EXPECT_EQ(run({QStringLiteral("6")}, mode, no, open), 13);
    EXPECT_EQ(mode, 106);
    EXPECT_EQ(no, 6);
}

TEST_F(NippoScreens, TheNumberPanelTakesItsParentsColourWithoutTheFocus)
{
    QPointer<TFMWNNippoMenu> m = TFMWGPR_001::Create<TFMWNNippoMenu>(nullptr);
    m->Execute(100, 0);
    ASSERT_TRUE(WaitForWindowActive(m));
    m->edtMenu->SetFocus();
    QApplication::processEvents();
    EXPECT_EQ(m->pnlMenuNo->Color(), TssUIConfig::GetInstance()->ActiveEditBackColor());
    m->btn[0]->setFocus();
    QApplication::processEvents();
    // The expected colour is read from the parent at run time, so the test does not depend on the
    // desktop's palette. The check against white is needed as well, since equality alone would
    // also hold if both were white.
    const TColor rest = QColorToColor(m->pnlMenuNo->parentWidget()->palette().color(QPalette::Window));
    EXPECT_EQ(m->pnlMenuNo->Color(), rest);
    EXPECT_NE(m->pnlMenuNo->Color(), clWhite);
    delete m.data();
}

TEST_F(NippoScreens, ConditionDialogRangesAndOrders)
{
    TAPNippoRec rec = Cond(102);
    TFMQBAPNippo d;
    bool stayed = false;
    // These steps run while Execute below is still blocking, so stayed is already set when Execute
    // returns.
    WhenShown(d, [&stayed](TFMQBAPNippo& D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("商品別売上日報の条件指定"));
        EXPECT_TRUE(D.gbDecimal->isVisible());
        EXPECT_EQ(D.cbxSortMode->count(), 2);
        EXPECT_EQ(D.pnlNameStart->Caption(), QStringLiteral(" 最初から"));
        ExpectListButtonsWhole(D);
        D.edtCodeStart->setFocus();
        QTest::keyClicks(D.edtCodeStart, QStringLiteral("B"));
        D.edtCodeEnd->setFocus();
        QTest::keyClicks(D.edtCodeEnd, QStringLiteral("A"));
        // The first OK must be refused, since the start B lies after the end A. The same open
        // dialog is then corrected and confirmed.
        D.btnOK->Click();
        stayed = D.isVisible() && !D.FConfirmed;
        EXPECT_TRUE(D.edtCodeStart->hasFocus()) << "the focus goes to the start code";
        // The range 10 to 9 is accepted for goods codes, as it is in text order, where "1" sorts
        // before "9"; a comparison as numbers would refuse it. The staff codes below show the
        // opposite case.
        D.edtCodeStart->SetText(QStringLiteral("10"));
        D.edtCodeEnd->SetText(QStringLiteral("9"));
        D.chkNoTradeVisible->SetChecked(false);
        D.cbxDecimalFormat->SetItemIndex(3);
        D.btnOK->Click();
    });
    ASSERT_TRUE(d.Execute(102, rec, false));
    EXPECT_TRUE(stayed) << "B to A is out of order";
    EXPECT_EQ(FixedToStr(rec.CodeStart), QStringLiteral("10"));
    EXPECT_EQ(FixedToStr(rec.CodeEnd), QStringLiteral("9"));
    EXPECT_FALSE(rec.NoTradeVisible);
    EXPECT_EQ(rec.DecimalFormat, dfthird);
    EXPECT_FALSE(rec.GroupVisible);

    // Staff: only the code order, no decimals; numbers out of order stay.
    TAPNippoRec staff = Cond(103);
    TFMQBAPNippo s;
    WhenShown(s, [](TFMQBAPNippo& D) {
        EXPECT_EQ(D.cbxSortMode->count(), 1);
        EXPECT_EQ(D.cbxSortMode->currentText().trimmed(), QStringLiteral("担当者コード順"));
        EXPECT_FALSE(D.gbDecimal->isVisible());
        ExpectListButtonsWhole(D);
        D.edtCodeStart->SetText(QStringLiteral("200"));
        D.edtCodeEnd->SetText(QStringLiteral("100"));
        // 200 to 100 is refused, so the dialog is still open when the steps end. WhenShown then
        // cancels it, and that makes Execute return false.
        D.btnOK->Click();
        EXPECT_TRUE(D.isVisible());
    });
    EXPECT_FALSE(s.Execute(103, staff, false));
    // From the batch print the goods report by group takes GroupVisible.
    TAPNippoRec g = Cond(107);
    TFMQBAPNippo b;
    WhenShown(b, [](TFMQBAPNippo& D) { D.btnOK->Click(); });
    ASSERT_TRUE(b.Execute(107, g, true));
    EXPECT_TRUE(g.GroupVisible);
}

TEST_F(NippoScreens, TheSimpleGridIsRememberedAndADrillComesBackToItsCell)
{
    QPointer<TFMCFNippo> s = Open(102);
    ASSERT_TRUE(s);
    EXPECT_EQ(FAsked, 1) << "the first use asks";
    // One row for each of the goods 11, 12 and 13 sold on the day.
    ASSERT_EQ(s->MeisaiEnd, 3);
    EXPECT_EQ(s->VisibleGrid(), s->sgrNippo);
    EXPECT_EQ(s->sgrNippo->ColCount(), 13);
    s->btnTb1->Click();
    EXPECT_EQ(s->VisibleGrid(), s->sgrKanni);
    EXPECT_EQ(s->sgrKanni->ColCount(), 7);
    s->Close();
    // The first screen has to be gone before the next one opens; the chosen grid is then known to
    // come from what was stored and not from a living window.
    Settle();
    QPointer<TFMCFNippo> again = Open(102);
    ASSERT_TRUE(again);
    EXPECT_EQ(FAsked, 1) << "remembered: no dialog";
    EXPECT_EQ(again->VisibleGrid(), again->sgrKanni);
    TssStringGrid* g = again->sgrKanni;
    g->SetCol(3);
    // Row 0 holds the headings, so row 3 is the third of the goods, B-1. Enter there leaves the
    // screen with key 13, and Return then gives the condition for the slips.
    g->SetRow(3);
    Key(g, Qt::Key_Return);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->RetKey, 13);
    TLK_APIPDT cond;
    // The condition starts from its defaults, since Return is checked for just some of its fields.
    DMQB_MASTER->InitializeLK_APIPDT(cond);
    TAPNippoRec back{};
    QPoint cell;
    // The goods code of the row becomes the key and the report day becomes both ends of the date
    // range, so the slip list shows just what the row added up. The record and the cell are what a
    // later Open needs to come back.
    ASSERT_EQ(again->Return(cond, back, cell), 13);
    EXPECT_EQ(FixedToStr(cond.Goods_CD), QStringLiteral("B-1"));
    EXPECT_EQ(cond.St_Trd_YMD, kDay);
    EXPECT_EQ(cond.Ed_Trd_YMD, kDay);
    EXPECT_EQ(cond.Proc_YM, kYm);
    EXPECT_TRUE(cond.Is_Kakeuri && cond.Is_Genuri && cond.Is_Need_Cstm);
    EXPECT_EQ(FixedToStr(cond.Menu), QStringLiteral("UR"));
    EXPECT_EQ(back.YYYYMMDD, kDay);
    EXPECT_EQ(cell, QPoint(3, 3));
    QPointer<TFMCFNippo> returned = Open(102, true, cell, back);
    ASSERT_TRUE(returned);
    EXPECT_EQ(FAsked, 1);
    EXPECT_EQ(returned->VisibleGrid()->Row(), 3);
    EXPECT_EQ(returned->VisibleGrid()->Col(), 3);
}

// The report day is refused after the processing month's last day. The
// screen's date control is an era control: the check compares the date it
// holds, not the era year typed in its year part.
TEST_F(NippoScreens, ADayAfterTheProcessingMonthIsRefused)
{
    QPointer<TFMCFNippo> s = Open(102);
    ASSERT_TRUE(s);
    DM_MOSINFO->Refresh();
    // ED_YMD is a date packed into one number: 20240430 / 10000 = 2024, 20240430 / 100 % 100 = 4
    // and 20240430 % 100 = 30.
    const int end = DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("ED_YMD"));
    const QDate last(end / 10000, end / 100 % 100, end % 100);
    ASSERT_TRUE(last.isValid());
    // Days are added on the QDate and packed again afterwards, because adding to the number fails
    // at a month's end: 20240430 + 1 would be 20240431, while addDays gives 20240501.
    const auto ymd = [](const QDate& D) { return D.year() * 10000 + D.month() * 100 + D.day(); };
    const struct {
        int Ymd;
        // The limit itself is allowed and the next day is not. The date three years on catches a
        // check that uses the typed year: 2027 is era year 9, which would pass as earlier than
        // 2024.
        bool Want;
    } cases[] = {{ymd(last), true}, {ymd(last.addDays(-10)), true}, {ymd(last.addDays(1)), false},
                 {ymd(last.addYears(3)), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Ymd);
        s->ipdKikan->Date()->SetSeirekiINT(c.Ymd);
        // Makes sure the control took the date unchanged, or the checks below would judge another
        // day.
        ASSERT_EQ(s->ipdKikan->Date()->SeirekiINT(), c.Ymd);
        EXPECT_NE(s->ipdKikan->InputYear(), c.Ymd / 10000) << "the control shows an era year";
        EXPECT_EQ(IsDateNotAfterProcMonth(s->ipdKikan), c.Want);
        EXPECT_EQ(s->IsDayValid(), c.Want);
    }
    s->ipdKikan->Clear();
    EXPECT_FALSE(IsDateNotAfterProcMonth(s->ipdKikan)) << "an empty date is no date";
}

// F1 steps back to the previous control from the simple grid; on the
// detailed grid it does nothing.
TEST_F(NippoScreens, F1StepsBackExceptOnTheDetailedGrid)
{
    QPointer<TFMCFNippo> s = Open(102);
    ASSERT_TRUE(s);
    // The starting grid is asserted because a simple grid remembered from before would make F1
    // step back here.
    ASSERT_EQ(s->VisibleGrid(), s->sgrNippo);
    Key(s->sgrNippo, Qt::Key_F1);
    EXPECT_TRUE(s->sgrNippo->hasFocus());
    s->btnTb1->Click();
    ASSERT_EQ(s->VisibleGrid(), s->sgrKanni);
    Key(s->sgrKanni, Qt::Key_F1);
    // The focus lands in one of the edits inside the date control, not on the control itself, so
    // the test asks for an ancestor.
    QWidget* f = QApplication::focusWidget();
    EXPECT_TRUE(f && s->ipdKikan->isAncestorOf(f)) << (f ? f->objectName().toStdString() : std::string("none"));
}

// The tool buttons take no focus, so a day typed into the date input is
// left by the tool itself: a changed day is taken (the list rebuilt for it)
// before the export, an unchanged one exports what is shown, and a day
// typed only in part keeps the focus and exports nothing.
TEST_F(NippoScreens, AToolTakesTheDayTypedBeforeItActs)
{
    // No slip is dated 20240416, so a list rebuilt for that day is empty: the export still runs,
    // but its file names no goods. With kDay the list stays as it was.
    const struct {
        int Typed; // 0: the day part emptied
        bool Exported;
        bool HasTheDaysGoods;
    } cases[] = {
        {20240416, true, false},
        {kDay, true, true},
        {0, false, false},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // A file of its own for each case, so that one left by an earlier case cannot satisfy the
        // checks.
        const QString file = dir.filePath(QStringLiteral("nippo%1.TXT").arg(++n));
        int asked = 0;
        // The hook refers to locals of this round and is therefore cleared right after the key
        // press. It counts how often the export got as far as asking for a file name.
        SetExportFileDialogFunc([&](const QString&, const QString&, QString& FileName) {
            ++asked;
            FileName = file;
            return true;
        });
        QPointer<TFMCFNippo> s = Open(102);
        ASSERT_TRUE(s);
        ASSERT_GT(s->MeisaiEnd, 0);
        // The focus must be inside the date control before the day changes, otherwise the tool
        // would have no unfinished input to take.
        s->ipdKikan->YearEdit()->setFocus();
        QApplication::processEvents();
        if (c.Typed == 0)
            s->ipdKikan->DayEdit()->Clear();
        else
            s->ipdKikan->Date()->SetSeirekiINT(c.Typed);
        // The shortcut goes to the edit that has the focus, as it would for a user still typing in
        // the date.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5, Qt::ControlModifier);
        QApplication::processEvents();
        SetExportFileDialogFunc({});
        EXPECT_EQ(asked, c.Exported ? 1 : 0);
        QWidget* f = QApplication::focusWidget();
        // No file was written in this case, so the checks on its content are passed over; the
        // screen is still closed before the next one opens.
        if (!c.Exported) {
            EXPECT_TRUE(f && s->ipdKikan->isAncestorOf(f)) << "the focus stays in the date";
            s->Close();
            Settle();
            continue;
        }
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        // The text file is written in the Japanese Windows code page, so it is decoded before a
        // name is searched in it.
        QStringDecoder sjis("windows-31j");
        const QString text = sjis(out.readAll());
        EXPECT_EQ(text.contains(QStringLiteral("釘")), c.HasTheDaysGoods) << text.toStdString();
        EXPECT_EQ(s->MeisaiEnd > 0, c.HasTheDaysGoods);
        s->Close();
        Settle();
    }
    // The condition tool likewise takes the changed day first and lists
    // its rows for that day.
    QPointer<TFMCFNippo> s = Open(102);
    ASSERT_TRUE(s);
    // The screens opened in the loop may have asked as well, so only the difference counts.
    const int asked = FAsked;
    s->ipdKikan->YearEdit()->setFocus();
    QApplication::processEvents();
    s->ipdKikan->Date()->SetSeirekiINT(20240416);
    s->btnTb2->Click();
    QApplication::processEvents();
    EXPECT_EQ(FAsked, asked + 1);
    // The hook confirms the record unchanged, so the empty list can only come from the day typed
    // before the click.
    EXPECT_EQ(s->MeisaiEnd, 0);
}

TEST_F(NippoScreens, CustomerNameLinesAndTheTotalRow)
{
    QPointer<TFMCFNippo> s = Open(101);
    ASSERT_TRUE(s);
    ASSERT_EQ(s->MeisaiEnd, 2);
    TssStringGrid* g = s->sgrNippo;
    EXPECT_EQ(g->ColCount(), 8);
    // A cell holds two lines split by CR LF. The first is the customer's name; F5 changes the
    // second from code and kana to the branch name, then to the staff, and a third press returns
    // to the start.
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事\r\n000001          コ"));
    EXPECT_TRUE(g->Cells(2, 1).startsWith(QStringLiteral("2,300\r\n"))) << g->Cells(2, 1).toStdString();
    EXPECT_EQ(g->Cells(1, 3), QStringLiteral("     合　　計"));
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事\r\n甲商事支店"));
    Key(g, Qt::Key_F5);
    EXPECT_TRUE(g->Cells(1, 1).endsWith(QStringLiteral("(000005)"))) << g->Cells(1, 1).toStdString();
    EXPECT_EQ(g->Cells(1, 2), QStringLiteral("乙商会\r\n")) << "staff 999999: an empty line";
    Key(g, Qt::Key_F5);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事\r\n000001          コ"));
    // Enter on the total row does nothing.
    g->SetRow(3);
    Key(g, Qt::Key_Return);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->RetKey, 115);
    // The purchase side has no gross profit.
    QPointer<TFMCFNippo> p = Open(201);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->sgrNippo->ColCount(), 6);
    for (int c = 0; c < p->sgrNippo->ColCount(); ++c)
        EXPECT_FALSE(p->sgrNippo->Cells(c, 0).contains(QStringLiteral("粗利"))) << c;
    EXPECT_EQ(p->MeisaiEnd, 0);
    EXPECT_EQ(p->GuideMessage(), LoadStr(1052));
}

TEST_F(NippoScreens, BatchPrintOfTheTickedReports)
{
    Clss(10, QStringLiteral("営業部"));
    Exec(QStringLiteral("UPDATE QB_URDENPYO SET CLSS_CD = 10"));
    // Entry 2 is left without rows (the user sees no goods); 1 and 4 print.
    Exec(QStringLiteral("DELETE FROM QB_GODSLINK"));
    // The remembered conditions are written before the dialog is built, which takes them over in
    // Execute. Codes of a fixed width are padded on loading: 12 becomes 000012 for a customer and
    // 012 for a department.
    WriteCompanyIni(QStringLiteral("TFMAPNippoAllPrt/101"), QStringLiteral("CodeStart"), QStringLiteral("12"));
    WriteCompanyIni(QStringLiteral("TFMAPNippoAllPrt/104"), QStringLiteral("CodeStart"), QStringLiteral("12"));
    WriteCompanyIni(QStringLiteral("TFMAPNippoAllPrt/102"), QStringLiteral("CodeStart"), QStringLiteral("12"));
    WriteCompanyIni(QStringLiteral("PrtNippo/100"), QStringLiteral("Nippo1"), QStringLiteral("1"));
    QPointer<TFMAPNippoAllPrt> d = TFMWGPR_001::Create<TFMAPNippoAllPrt>(nullptr);
    FOpen << d.data();
    d->SetMenuString(QStringLiteral("A2_5"));
    // This returns at once with false and leaves the window open, so the test goes on working with
    // the live dialog.
    EXPECT_FALSE(d->Execute(100));
    ASSERT_TRUE(WaitForWindowActive(d));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("売上日報の一括印刷"));
    EXPECT_EQ(FixedToStr(d->FAPRecAry[1].CodeStart), QStringLiteral("000012"));
    EXPECT_EQ(FixedToStr(d->FAPRecAry[4].CodeStart), QStringLiteral("012"));
    EXPECT_EQ(FixedToStr(d->FAPRecAry[2].CodeStart), QStringLiteral("12")) << "a goods code as remembered";
    EXPECT_EQ(d->FAPRecAry[1].YYYYMMDD, kDay);
    EXPECT_TRUE(d->chkNippo[1]->Checked()) << "the remembered tick";
    EXPECT_FALSE(d->btnJoken[2]->isEnabled());
    // The customer range of entry 1 is set back through its dialog.
    TFMAPNippoAllPrt::SetConditionFunc([](TFMAPNippoAllPrt*, int Mode, TAPNippoRec& Rec) {
        EXPECT_EQ(Mode, 101);
        StrToFixed(Rec.CodeStart, 16, QString());
        return true;
    });
    // A start of 000012 would shut out customers 1 and 2 and leave entry 1 without rows. The
    // confirmed empty start is stored at once, before anything is printed.
    d->btnJoken[1]->Click();
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMAPNippoAllPrt/101"), QStringLiteral("CodeStart")), QString());
    d->chkNippo[2]->SetChecked(true);
    d->chkNippo[4]->SetChecked(true);
    EXPECT_TRUE(d->btnPrint->isEnabled());
    PdfPath = FDir.path() + QStringLiteral("/batch.pdf");
    d->btnSkyPDF->Click();
    // White space is removed on extraction because its place depends on the page layout and could
    // split a title.
    const QString t = Packed(TestPdfText(PdfPath));
    EXPECT_TRUE(t.contains(QStringLiteral("得意先別売上日報"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("部門別売上日報")));
    EXPECT_FALSE(t.contains(QStringLiteral("商品別売上日報"))) << "entry 2 has no rows";
    // One page for entry 1 and one for entry 4, both in the same file; the ticked entry 2 adds
    // none.
    EXPECT_EQ(TestPdfPages(PdfPath), 2);
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtNippo/100"), QStringLiteral("Nippo4")), QStringLiteral("1"));
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("PrtNippo/100"), QStringLiteral("Nippo3")), QStringLiteral("0"));
    EXPECT_EQ(d->LastKey(), 13);
    EXPECT_TRUE(d->isVisible()) << "the dialog stays open";

    // Only entry 7: a page per goods group whatever was remembered.
    for (int seq : {11, 12, 13})
        Exec(QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (7, :S)"), {seq});
    WriteCompanyIni(QStringLiteral("TFMAPNippoAllPrt/107"), QStringLiteral("GroupVisible"), QStringLiteral("0"));
    for (int n = 1; n <= 6; ++n)
        d->chkNippo[n]->SetChecked(false);
    d->chkNippo[7]->SetChecked(true);
    // Both the stored setting and the loaded record say no, yet the batch print must still
    // separate the groups: goods 11 and 12 on page 1, goods 13 of 木材 on page 2.
    d->FAPRecAry[7].GroupVisible = false;
    PdfPath = FDir.path() + QStringLiteral("/groups.pdf");
    d->btnSkyPDF->Click();
    EXPECT_EQ(TestPdfPages(PdfPath), 2) << Packed(TestPdfText(PdfPath)).toStdString();
    EXPECT_TRUE(Packed(TestPdfText(PdfPath, 2)).contains(QStringLiteral("商品組:木材")));

    // Without the output right nothing is written.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    // A new file name, since the PDFs printed before are still in the folder.
    PdfPath = FDir.path() + QStringLiteral("/none.pdf");
    d->btnSkyPDF->Click();
    EXPECT_FALSE(QFile::exists(PdfPath));
    d->btnCancel->Click();
    EXPECT_FALSE(d && d->isVisible());
}

TEST_F(NippoScreens, ControllerFromTheMenuThroughTheSlipsAndBack)
{
    TLK_APIPDT seen{};
    int drills = 0;
    std::function<void(Word)> back;
    // Stands in for the slip inquiry: it keeps the condition and the callback, and the test later
    // decides when the user comes back.
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMWGPR_041*, const TLK_APIPDT& Cond, std::function<void(Word)> Back) {
        ++drills;
        seen = Cond;
        back = std::move(Back);
    });
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("A2_4"));
    c->Execute(QStringLiteral("NIPPO"), 100, false);
    Settle();
    ASSERT_TRUE(c->FMWNNippoMenu);
    c->FMWNNippoMenu->btn[0]->Click();
    Settle();
    ASSERT_TRUE(c->FMCFNippo);
    QPointer<TFMCFNippo> s = c->FMCFNippo;
    ASSERT_TRUE(WaitForWindowActive(s));
    // Row 2 is customer 2. The cell is away from the default one, so coming back to it proves that
    // the position was kept.
    s->sgrNippo->SetCol(4);
    s->sgrNippo->SetRow(2);
    Key(s->sgrNippo, Qt::Key_Return);
    Settle();
    ASSERT_EQ(drills, 1);
    EXPECT_EQ(seen.Cstm_CD, 2);
    EXPECT_EQ(seen.St_Trd_YMD, kDay);
    ASSERT_TRUE(back);
    // Plays the user leaving the slips. The controller may build a new inquiry for this, so the
    // checks below go through c and no longer through s.
    back(115);
    Settle();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->FMCFNippo);
    ASSERT_TRUE(WaitForWindowActive(c->FMCFNippo));
    EXPECT_EQ(c->FMCFNippo->sgrNippo->Row(), 2);
    EXPECT_EQ(c->FMCFNippo->sgrNippo->Col(), 4);
    Key(c->FMCFNippo->sgrNippo, Qt::Key_F4);
    Settle();
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->FMWNNippoMenu && c->FMWNNippoMenu->isVisible()) << "F4 goes back to the daily menu";
    EXPECT_EQ(c->FMWNNippoMenu->edtMenu->Text().trimmed(), QStringLiteral("1"));
    Key(c->FMWNNippoMenu->edtMenu, Qt::Key_F10);
    Settle();
    EXPECT_FALSE(c) << "the controller released itself";
}

// Each round through the daily menu (menu -> inquiry -> back with F4)
// builds a new menu window; the closed one goes, so hidden menus do not
// pile up under the controller while the daily reports run.
TEST_F(NippoScreens, OnlyOneDailyMenuWindowLivesAfterSeveralRounds)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("A2_4"));
    c->Execute(QStringLiteral("NIPPO"), 100, false);
    Settle();
    // The QPointers turn null when a menu is deleted, which shows that a menu was freed and not
    // just hidden.
    QList<QPointer<TFMWNNippoMenu>> menus;
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(c);
        ASSERT_TRUE(c->FMWNNippoMenu) << "round " << round;
        menus << c->FMWNNippoMenu;
        c->FMWNNippoMenu->btn[0]->Click();
        Settle();
        ASSERT_TRUE(c);
        EXPECT_FALSE(menus.last()) << "the chosen menu is freed, round " << round;
        ASSERT_TRUE(c->FMCFNippo);
        ASSERT_TRUE(WaitForWindowActive(c->FMCFNippo));
        Key(c->FMCFNippo->sgrNippo, Qt::Key_F4);
        Settle();
        ASSERT_TRUE(c);
        int owned = 0;
        // Counts the menus among the components the controller owns, hidden ones included. In
        // every round just the menu reopened by F4 may be found.
        for (int i = 0; i < c->ComponentCount(); ++i)
            owned += dynamic_cast<TFMWNNippoMenu*>(c->Components(i)) != nullptr;
        EXPECT_EQ(owned, 1) << "menu windows the controller holds, round " << round;
    }
    ASSERT_TRUE(c->FMWNNippoMenu);
    Key(c->FMWNNippoMenu->edtMenu, Qt::Key_F10);
    Settle();
    EXPECT_FALSE(c) << "the controller released itself";
}

// The picture beside the prompt of the daily and the monthly report menus:
// the program folder's "BMP/HEART.BMP" when the installation has one, else
// the drawn heart.
TEST_F(NippoScreens, TheMenusPictureIsTheProgramFoldersHeart)
{
    const QDir program(GetProgramFolder());
    // A picture already lying there would make the first half of each case compare the wrong
    // image.
    ASSERT_FALSE(program.exists(QStringLiteral("BMP"))) << "the test's program folder has no pictures of its own";
    const struct {
        const char* Name;
        std::function<TFMWNReportMenu*()> Make;
    } cases[] = {
        {"daily reports", [] { return TFMWGPR_001::Create<TFMWNNippoMenu>(nullptr); }},
        {"monthly reports", [] { return TFMWGPR_001::Create<TFMWNGepoMenu>(nullptr); }},
    };
    auto heartOf = [](TFMWNReportMenu* M) {
        // Both sides are brought to one pixel format, because images of different formats need not
        // compare equal.
        return M->imgHeart->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    };
    const QImage drawn = TWGPR_HeartImage().convertToFormat(QImage::Format_ARGB32);
    // An odd size and one flat colour tell this picture apart from the drawn heart.
    QImage own(20, 14, QImage::Format_ARGB32);
    own.fill(QColor(0, 160, 64));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TFMWNReportMenu> plain(c.Make());
        EXPECT_EQ(heartOf(plain.get()), drawn) << "no picture: the drawn heart";
        std::unique_ptr<TFMWNReportMenu> withPicture;
        // The menu is built inside the callback, while the picture is in place, but read only
        // after the call has ended, so it must have loaded the picture while being built.
        ASSERT_TRUE(WithProgramHeart(own, [&] { withPicture.reset(c.Make()); }));
        const QImage shown = heartOf(withPicture.get());
        EXPECT_EQ(shown.size(), own.size());
        EXPECT_EQ(shown.pixelColor(5, 5), QColor(0, 160, 64));
    }
}

} // namespace
