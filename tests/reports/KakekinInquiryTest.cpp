// The balance list on screen, driven by keys and the mouse: F5 through
// names, branches and codes, Enter on the others and total rows, double
// clicks on a name and on an amount, the drill-down's slip-inquiry
// condition, the summary grid, the export grid and the remembered
// conditions.
#include "reports/QBCKKakekin.h"
#include "reports/QBMCGEPO.h"
#include "reports/QBWNGepoMenu.h"

#include "KakekinFixture.h"
#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "shell/QBSystemIni.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the balance list through real key and mouse events, on its own or under the controller
// that links it with the slip inquiry and the monthly menu. SetUp writes three customers and puts
// a function in place of the condition dialog, so a test chooses the answer through FAnswer and
// counts the questions in FAsked. Screens opened through Open are kept in FOpen and deleted in
// TearDown. Windows close and free themselves through the event loop, so the tests hold them in
// QPointers and run events before looking at the result.
class KakekinInquiry : public KakekinFixture {
protected:
    void SetUp() override
    {
        KakekinFixture::SetUp();
        if (HasFatalFailure())
            return;
        Partner(true, {1, QStringLiteral("甲商事"), QStringLiteral("本店"), QStringLiteral("コ")});
        Partner(true, {2, QStringLiteral("乙商会"), QStringLiteral("支店"), QStringLiteral("オ")});
        Partner(true, {3, QStringLiteral("丙屋")}); // all zero
        // Customer 1 has net sales of 600 - 100 = 500, outer tax of 50 - 10 = 40 and 200 + 100 =
        // 300 collected. The month-end balance of 1100 therefore means 1100 - 540 + 300 = 860 at
        // the end of the month before. The inner tax of 30 does not enter this sum.
        Totals(true, 1, {1100, 600, 100, 50, 10, 30, 200, 100});
        Totals(true, 2, {500, 500, 0, 0, 0, 0, 0, 0});
        // The function belongs to the class and not to one screen, so it also answers for lists
        // that a controller opens. It returns 13 for OK or 3 for cancel, and on cancel leaves the
        // record alone.
        TFMCKKakekin::SetConditionFunc([this](TFMCKKakekin*, TAPKakekinRec& Rec) -> Word {
            ++FAsked;
            if (!FAnswer)
                return 3;
            Rec = Cond();
            // Drops customers whose figures are all zero, so customer 3 gets no line of its own
            // and is counted in the others row.
            Rec.KakekinZeroVisible = false;
            return 13;
        });
    }
    void TearDown() override
    {
        // Screens go first, while the condition function is still set. That function captures this
        // fixture, so it must be removed before the fixture ends.
        Closed();
        TFMCKKakekin::SetConditionFunc(nullptr);
        KakekinFixture::TearDown();
    }
    // A screen of the analysis menu, shown and activated; it frees itself
    // when closed.
    QPointer<TFMCKKakekin> Open(bool FromDenpyo = false, QPoint Point = {2, 1}, int Ym = kYm, int Mode = 100)
    {
        QPointer<TFMCKKakekin> s = TFMWGPR_001::Create<TFMCKKakekin>(nullptr);
        // Registered before Execute, so TearDown finds the screen even if the test stops early.
        FOpen << s;
        s->SetMenuString(Mode == 100 ? QStringLiteral("F1_3") : QStringLiteral("E4_1"));
        TAPKakekinRec r = Cond();
        r.YYYYMM = Ym;
        s->Execute(Mode, r, FromDenpyo, Point);
        EXPECT_TRUE(WaitForWindowActive(s));
        QApplication::processEvents();
        return s;
    }
    void Closed()
    {
        // A screen that has already freed itself leaves an empty QPointer here, so it is not
        // deleted twice.
        for (const QPointer<TFMCKKakekin>& s : FOpen)
            if (s)
                delete s.data();
        FOpen.clear();
    }
    static void Key(TssStringGrid* G, Qt::Key K)
    {
        // The key is sent to the grid, which takes the focus first as it would under a user's
        // hands.
        G->SetFocus();
        QTest::keyClick(G, K);
        QApplication::processEvents();
    }
    static void DoubleClick(TssStringGrid* G, int Col, int Row)
    {
        const TRect r = G->CellRect(Col, Row);
        // CellRect counts from the grid's client area while QTest wants a point in the widget,
        // hence the added origin. Four pixels in from the corner keeps the click inside the cell
        // and off its border.
        const QPoint p = G->ClientOrigin() + QPoint(r.Left + 4, r.Top + 4);
        QTest::mouseClick(G, Qt::LeftButton, {}, p);
        QTest::mouseDClick(G, Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    QList<QPointer<TFMCKKakekin>> FOpen;
    int FAsked = 0;
    bool FAnswer = true;
};

// The payables' code heading: F5 writes it with a full-width blank in the
// detail grid, a reload in the code view and the summary grid with
// half-width blanks.
TEST_F(KakekinInquiry, PayablesCodeHeadingByF5AndByReload)
{
    Partner(false, {5, QStringLiteral("丁物産"), QStringLiteral("本社"), QStringLiteral("テ")});
    Totals(false, 5, {700, 300, 0, 0, 0, 0, 100, 0});
    QPointer<TFMCKKakekin> s = Open(false, {2, 1}, kYm, 200);
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrKakekin;
    ASSERT_TRUE(g->isVisible());
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("仕入先名"));
    Key(g, Qt::Key_F5);
    // The second press goes from the branches to the codes. The button then names the supplier
    // names, the view that comes next.
    Key(g, Qt::Key_F5);
    EXPECT_EQ(s->btnF5->Caption(), QStringLiteral("仕入先名"));
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("仕入先コード　  頭         "));
    EXPECT_EQ(s->sgrKanni->Cells(1, 0), QStringLiteral("仕入先コード    頭         "));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("  000005          ") + QStringLiteral(" テ"));
    // The reload keeps the code view and its cells but writes the heading anew, so only the blank
    // in the detail grid's heading changes.
    s->mnuitmRefreshClick(s);
    QApplication::processEvents();
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("仕入先コード    頭         "));
    EXPECT_EQ(s->sgrKanni->Cells(1, 0), QStringLiteral("仕入先コード    頭         "));
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("  000005          ") + QStringLiteral(" テ"));
    s->Close();
    QApplication::processEvents();
}

TEST_F(KakekinInquiry, FirstOpeningAsksAndCancelClosesWith121)
{
    // Makes the condition function return 3, the result the dialog gives for cancel.
    FAnswer = false;
    QPointer<TFMCKKakekin> s = Open();
    EXPECT_EQ(FAsked, 1);
    // By now the screen may be hidden or already freed, and both count as closed. RetKey can be
    // read only in the first case.
    EXPECT_TRUE(!s || !s->isVisible());
    if (s) {
        EXPECT_EQ(s->RetKey, 121);
    }
}

TEST_F(KakekinInquiry, RowsNameStatesAndClosingRows)
{
    QPointer<TFMCKKakekin> s = Open();
    ASSERT_TRUE(s);
    TssStringGrid* g = s->sgrKakekin;
    ASSERT_TRUE(g->isVisible());
    // MeisaiEnd is the last customer row. Here rows 1 and 2 are customers, row 4 is the others and
    // row 5 the total.
    EXPECT_EQ(s->MeisaiEnd, 2);
    EXPECT_EQ(g->ColCount(), 20);
    EXPECT_EQ(g->Cells(1, 1), QStringLiteral("甲商事"));
    EXPECT_EQ(g->Cells(2, 1), QStringLiteral("860"));
    EXPECT_EQ(g->Cells(13, 1), QStringLiteral("34.9")) << "300 of 860 collected";
    EXPECT_EQ(g->Cells(1, 4), QStringLiteral("　その他の得意先（   1件）"));
    EXPECT_EQ(g->Cells(1, 5), QStringLiteral("　合　　計"));
    // The last column is the month-end balance: 1100 for customer 1 and 500 for customer 2.
    EXPECT_EQ(g->Cells(19, 5), QStringLiteral("1,600"));
    EXPECT_EQ(s->pnlTitle->Caption(), QStringLiteral(" 売掛金残高一覧表（得意先コード順）"));
    // The screen as an image, to look at after the run.
    const QString keep = qEnvironmentVariable("QB_REPORTS_PNG_DIR");
    if (!keep.isEmpty())
        s->grab().save(keep + QStringLiteral("/kakekin-inquiry.png"));
    // F5: branches, codes with initials, names again; closing rows keep
    // their labels.
    const QStringList heads = {QStringLiteral("営業所名"), QStringLiteral("得意先コード　  頭         "),
                               QStringLiteral("得意先名")};
    const QStringList cells = {QStringLiteral("本店"), QStringLiteral("  000001          ") + QStringLiteral(" コ"),
                               QStringLiteral("甲商事")};
    EXPECT_EQ(s->btnF5->Caption(), QStringLiteral("営業所名")) << "F5 names the view it shows next";
    EXPECT_EQ(s->btnTb1->Caption(), QStringLiteral("要約"));
    // Three presses go once round the views and end on the names again. The hidden summary grid
    // must follow at each press, and the total row must keep its label.
    for (int i = 0; i < 3; ++i) {
        Key(g, Qt::Key_F5);
        EXPECT_EQ(g->Cells(1, 0), heads.at(i));
        EXPECT_EQ(g->Cells(1, 1), cells.at(i));
        EXPECT_EQ(s->sgrKanni->Cells(1, 1), cells.at(i));
        EXPECT_EQ(g->Cells(1, 5), QStringLiteral("　合　　計"));
    }
    // Enter on the others row explains it; on the total row nothing.
    int notes = 0;
    // Starts as true so that the check for false below can pass only if the note was really called
    // with false.
    bool zero = true;
    // Takes the place of the message for the others row, so the test can count the calls without a
    // message box to close.
    s->OtherNote = [&](bool, bool IsZero, bool) {
        ++notes;
        zero = IsZero;
    };
    g->SetRow(4);
    Key(g, Qt::Key_Return);
    EXPECT_EQ(notes, 1);
    EXPECT_FALSE(zero);
    g->SetRow(5);
    Key(g, Qt::Key_Return);
    EXPECT_EQ(notes, 1);
    EXPECT_TRUE(s->isVisible());
    // Summary grid and back; each grid keeps its own cursor (the detail
    // grid stands on the others row, the summary on its first line).
    g->SetRow(4);
    // The two rows must differ, or the checks after switching could not tell separate cursors from
    // a shared one.
    const int summaryRow = s->sgrKanni->Row();
    ASSERT_NE(summaryRow, 4);
    s->btnTb1->Click();
    EXPECT_TRUE(s->sgrKanni->isVisible());
    EXPECT_EQ(s->sgrKanni->Row(), summaryRow);
    EXPECT_EQ(s->sgrKanni->Cells(4, 1), QStringLiteral("540")) << "net 500 and outer tax 40";
    // FKanni is "1" while the summary is the grid on show.
    EXPECT_EQ(s->FKanni, QStringLiteral("1"));
    s->btnTb1->Click();
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->Row(), 4);
    // The export grid: code and initial of partner rows, labels of the others.
    s->BuildKiridasi();
    EXPECT_EQ(s->sgrKiridasi->Cells(1, 1), QStringLiteral("1"));
    EXPECT_EQ(s->sgrKiridasi->Cells(2, 1), QStringLiteral("コ"));
    EXPECT_EQ(s->sgrKiridasi->Cells(4, 1), QStringLiteral("本店"));
    EXPECT_EQ(s->sgrKiridasi->Cells(1, 5), QString());
    EXPECT_EQ(s->sgrKiridasi->Cells(3, 5), QStringLiteral("　合　　計"));
    EXPECT_EQ(s->sgrKiridasi->Cells(5, 0), QStringLiteral("前月末売掛残高"));
    s->Close();
    QApplication::processEvents();
    // The "0" is the false that the condition function put into KakekinZeroVisible, now stored in
    // the company's settings.
    EXPECT_EQ(ReadCompanyIni(QStringLiteral("TFMCKKakekin/UrKakeKin/SENRYAKU"), QStringLiteral("KakekinZeroVisible")),
              QStringLiteral("0"));
    // The next opening reads the remembered conditions and asks nothing.
    QPointer<TFMCKKakekin> again = Open();
    ASSERT_TRUE(again);
    EXPECT_EQ(FAsked, 1);
    // Two customer rows again: the remembered setting still leaves out customer 3, although nobody
    // was asked this time.
    EXPECT_EQ(again->MeisaiEnd, 2);
}

// The number and name cells of the data rows are white with black text in
// both grids; the total row, its two fixed cells included, in its colour.
TEST_F(KakekinInquiry, FixedCellsOfTheRowsTakeTheRowsColours)
{
    QPointer<TFMCKKakekin> s = Open();
    ASSERT_TRUE(s);
    for (TssStringGrid* g : {s->sgrKakekin, s->sgrKanni}) {
        SCOPED_TRACE(g->Name().toStdString());
        // The total is the last row of both grids. Its label is checked first, so a changed layout
        // stops the test here and does not show up as wrong colours.
        const int last = g->RowCount() - 1;
        ASSERT_EQ(g->Cells(1, last), QStringLiteral("　合　　計"));
        for (int c = 0; c < 2; ++c) {
            for (int r = 1; r < last; ++r) {
                EXPECT_EQ(g->CellColor(c, r), clWhite) << c << "," << r;
                EXPECT_EQ(g->CellFont(c, r).Color(), clBlack) << c << "," << r;
            }
            EXPECT_EQ(g->CellColor(c, last), static_cast<TColor>(0xE5FFFF)) << c;
            // Columns 2 and 3 of the total row, the first ones past the fixed cells, must have the
            // same colour.
            EXPECT_EQ(g->CellColor(c + 2, last), static_cast<TColor>(0xE5FFFF)) << c + 2;
        }
        EXPECT_EQ(g->CellColor(2, 1), clWhite);
    }
}

// Both grids are flat, with black column lines and row lines in the
// button-face colour.
TEST_F(KakekinInquiry, TheGridsAreFlatWithBlackColumnAndFaintRowLines)
{
    QPointer<TFMCKKakekin> s = Open();
    ASSERT_TRUE(s);
    for (TssStringGrid* g : {s->sgrKakekin, s->sgrKanni}) {
        SCOPED_TRACE(g->Name().toStdString());
        EXPECT_FALSE(g->Ctl3D);
        for (int c = 0; c < g->ColCount(); ++c)
            EXPECT_EQ(g->ColLine(c).Color(), clBlack) << "column " << c;
        // Starts at row 1, so the line under the heading row is not checked; the column loop does
        // include column 0.
        for (int r = 1; r < g->RowCount(); ++r)
            EXPECT_EQ(g->RowLine(r).Color(), clBtnFace) << "row " << r;
    }
}

TEST_F(KakekinInquiry, DoubleClickDrillsOnAmountsAndTheControllerReopensTheList)
{
    TLK_APIPDT cond;
    int drills = 0;
    std::function<void(Word)> back;
    // Stands in for the slip inquiry: it copies the condition and keeps the callback, so the test
    // decides when the inquiry ends and with which value. It captures locals by reference and is
    // set for the whole class, so it is removed at the end of the test.
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMMCGEPO*, const TLK_APIPDT& C, std::function<void(Word)> Back) {
        cond = C;
        ++drills;
        back = std::move(Back);
    });
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("F1_3"));
    c->Execute(QStringLiteral("KAKEKIN"), 100, false);
    // The controller creates the list itself and exposes it as FKakekin. That pointer is read
    // again after the drill-down, because the way back opens a new screen.
    QPointer<TFMCKKakekin> s = c->FKakekin;
    ASSERT_TRUE(s);
    ASSERT_TRUE(WaitForWindowActive(s));
    QApplication::processEvents();
    TssStringGrid* g = s->sgrKakekin;
    DoubleClick(g, 1, 2);
    EXPECT_TRUE(s && s->isVisible()) << "a name does not drill down";
    // Column 3 is an amount and row 2 is customer 2, which is the customer code expected in the
    // condition below.
    DoubleClick(s->sgrKakekin, 3, 2);
    // The inquiry may start some events after the double click, so up to 20 rounds are allowed and
    // the loop stops at the first drill.
    for (int i = 0; i < 20 && drills == 0; ++i)
        QApplication::processEvents();
    // This has to be an ASSERT: without a drill, back would be empty and calling it below would
    // throw.
    ASSERT_EQ(drills, 1);
    EXPECT_EQ(c->FLastReturn, 13);
    EXPECT_EQ(FixedToStr(cond.Menu), QStringLiteral("UR"));
    EXPECT_EQ(cond.Bil_Cstm_CD, 2);
    EXPECT_TRUE(cond.Is_Kakeuri);
    EXPECT_TRUE(cond.Is_Nyukin);
    EXPECT_FALSE(cond.Is_Siharai);
    EXPECT_EQ(cond.Proc_YM, kYm);
    // The month shown becomes a span of days: 202404 gives 20240401 to 20240430.
    EXPECT_EQ(cond.St_Trd_YMD, 20240401);
    EXPECT_EQ(cond.Ed_Trd_YMD, 20240430);
    EXPECT_EQ(FixedToStr(cond.Order), QStringLiteral("TRD_YMD"));
    EXPECT_EQ(c->FAPKakekinRec.YYYYMM, kYm);
    // The cell is remembered as column 3, row 2, and the reopened list has to stand on it again.
    EXPECT_EQ(c->FSelPoint, QPoint(3, 2));
    // Back from the slip inquiry: the same month and cell.
    back(115);
    QPointer<TFMCKKakekin> again = c->FKakekin;
    ASSERT_TRUE(again);
    ASSERT_TRUE(WaitForWindowActive(again));
    QApplication::processEvents();
    EXPECT_EQ(again->sgrKakekin->Row(), 2);
    EXPECT_EQ(again->sgrKakekin->Col(), 3);
    EXPECT_EQ(again->SelectedYM(), kYm);
    EXPECT_EQ(FAsked, 1) << "no dialog on the way back";
    again->btnF10->Click();
    for (int i = 0; i < 20 && c; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(c) << "F10 ends the controller";
    TFMMCGEPO::SetSlipInquiryFunc(nullptr);
}

// Adds the start and the waiting that the controller tests share. Lists opened by a controller are
// not in FOpen, so Closed does not free them; they go when the controller is run to its end.
class KakekinController : public KakekinInquiry {
protected:
    // Opens the balance list through a controller started from Menu.
    QPointer<TFMMCGEPO> Start(const QString& Menu, QStringList& Missing)
    {
        QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
        c->SetMenuString(Menu);
        // Collects the names of screens the controller reports as missing. The list is captured by
        // reference, so it has to outlive the controller.
        c->OnScreenMissing = [&Missing](const QString& Name, bool) { Missing << Name; };
        c->Execute(QStringLiteral("KAKEKIN"), 100, false);
        EXPECT_TRUE(c->FKakekin && WaitForWindowActive(c->FKakekin));
        QApplication::processEvents();
        return c;
    }
    static void Wait(const QPointer<TFMMCGEPO>& C)
    {
        // Waits at most 40 times 10 ms and stops as soon as the controller has freed itself. qWait
        // runs events meanwhile, without which the controller could not finish.
        for (int i = 0; i < 40 && C; ++i)
            QTest::qWait(10);
    }
};

TEST_F(KakekinController, F4RunsTheMonthlyMenuOfTheSideOnlyUnderTheMonthlyMenuIds)
{
    for (const char* menu : {"E3_1", "F1_3"}) {
        QStringList missing;
        QPointer<TFMMCGEPO> c = Start(QLatin1String(menu), missing);
        ASSERT_TRUE(c);
        // The same button has two outcomes: under E3_1 the controller goes on to the monthly menu,
        // under F1_3 it just ends.
        c->FKakekin->btnF4->Click();
        if (QLatin1String(menu) == QLatin1String("E3_1")) {
            // The monthly menu window of the side; F10 there ends.
            for (int i = 0; i < 40 && c && !c->FGepoMenu; ++i)
                QTest::qWait(10);
            ASSERT_TRUE(c && c->FGepoMenu) << "the monthly menu of the side";
            // The mode of the list is passed on, so the menu opens for the customer side.
            EXPECT_EQ(c->FGepoMenu->FMode, 100);
            ASSERT_TRUE(WaitForWindowActive(c->FGepoMenu));
            c->FGepoMenu->btnF10->Click();
        }
        Wait(c);
        EXPECT_FALSE(c) << menu << ": the controller ends";
        EXPECT_TRUE(missing.isEmpty());
    }
}

TEST_F(KakekinController, TheSlipInquiryEndingWithoutF4EndsTheFamily)
{
    std::function<void(Word)> back;
    TFMMCGEPO::SetSlipInquiryFunc([&](TFMMCGEPO*, const TLK_APIPDT&, std::function<void(Word)> Back) {
        back = std::move(Back);
    });
    QStringList missing;
    QPointer<TFMMCGEPO> c = Start(QStringLiteral("F1_3"), missing);
    ASSERT_TRUE(c);
    DoubleClick(c->FKakekin->sgrKakekin, 3, 2);
    for (int i = 0; i < 20 && !back; ++i)
        QApplication::processEvents();
    ASSERT_TRUE(back);
    // Notes where the slip inquiry has to return to, here the balance list.
    EXPECT_EQ(c->FDenpyoRet, QStringLiteral("KAKEKIN"));
    // With 115 the list would be opened again, as in the drill-down test above; with 121 the
    // controller ends instead.
    back(121);
    Wait(c);
    EXPECT_FALSE(c);
    TFMMCGEPO::SetSlipInquiryFunc(nullptr);
}

TEST_F(KakekinController, APrintEntryShowsNoInquiryAndEndsWithTheReport)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/kakekin.pdf");
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("F1_3"));
    {
        TTestPdfPrint out(pdf);
        // The last argument makes this a print entry: the report is printed straight away and
        // FKakekin stays empty.
        c->Execute(QStringLiteral("KAKEKIN"), 100, true);
        EXPECT_FALSE(c && c->FKakekin);
        // Printing is ended before the pages are counted, so the PDF is read only after the print
        // is over.
        out.End();
    }
    Wait(c);
    EXPECT_FALSE(c);
    EXPECT_GE(TestPdfPages(pdf), 1);
    EXPECT_FALSE(FAsked) << "no condition dialog of the inquiry";
}

// Started in the top-management mode with a month, the list opens on that
// month instead of the working date's.
TEST_F(KakekinInquiry, ThePresentationMonthIsTheFirstMonthShown)
{
    // Sets the working date to 20240410. Its month, like the one Open passes in the record, is
    // April, so March can only come from the management setting.
    TLK_EXEINFO.WorkYmd = kYm * 100 + 10;
    TLK_EXEINFO.ManagementReportMode = true;
    TLK_EXEINFO.ManagementReportYM = 202403;
    QPointer<TFMCKKakekin> s = Open();
    // Both globals are put back before the ASSERT. A failing ASSERT leaves the test at once and
    // would otherwise leave this mode on for the tests that follow.
    TLK_EXEINFO.ManagementReportMode = false;
    TLK_EXEINFO.ManagementReportYM = 0;
    ASSERT_TRUE(s);
    // The combo box holds only the months on view, so its index is added to FViewStartIdx to reach
    // the month's record in DM_MOSINFO.
    EXPECT_EQ(DM_MOSINFO->AsInteger(s->FViewStartIdx + s->cbxKikan->ItemIndex(), QStringLiteral("PROC_YM")), 202403);
}

TEST_F(KakekinController, EntryTwentyThreeOfTheMonthlyMenuOpensTheBalanceListOfTheSide)
{
    QPointer<TFMMCGEPO> c = TFMWGPR_001::Create<TFMMCGEPO>(nullptr);
    c->SetMenuString(QStringLiteral("E3_1"));
    // GEPPO starts the controller at the monthly menu and not at the list, so FKakekin is filled
    // only after the entry has been clicked.
    c->Execute(QStringLiteral("GEPPO"), 100, false);
    ASSERT_TRUE(c->FGepoMenu && WaitForWindowActive(c->FGepoMenu));
    c->FGepoMenu->Entry(23)->Click();
    for (int i = 0; i < 40 && c && !c->FKakekin; ++i)
        QTest::qWait(10);
    ASSERT_TRUE(c && c->FKakekin) << "the balance list, not a monthly report";
    EXPECT_EQ(c->FKakekin->FMode, 100);
    EXPECT_EQ(c->FSelNo, 23);
    ASSERT_TRUE(WaitForWindowActive(c->FKakekin));
    c->FKakekin->btnF10->Click();
    Wait(c);
    EXPECT_FALSE(c);
}


// The staff heading: a staff code that names no staff member shows its code
// and leaves the name beside it as it was.
TEST_F(KakekinInquiry, AStaffCodeWithoutStaffLeavesTheNameAsItWas)
{
    Tanto(5, QStringLiteral("佐藤"));
    int staff = 5;
    // Replaces the function from SetUp, so FAsked is not counted here. staff is captured by
    // reference: changing it later changes the next answer.
    TFMCKKakekin::SetConditionFunc([&staff](TFMCKKakekin*, TAPKakekinRec& Rec) -> Word {
        Rec = Cond();
        Rec.TantoEnabled = true;
        Rec.StartTantoCd = staff;
        Rec.EndTantoCd = staff;
        return 13;
    });
    QPointer<TFMCKKakekin> s = Open();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->pnlTanto->isVisible());
    EXPECT_EQ(s->pnlCode->Caption(), QStringLiteral(" 000005"));
    EXPECT_EQ(s->pnlTanto->Caption(), QStringLiteral(" 佐藤"));
    staff = 99;
    // Asks for the conditions again on the open screen, this time with staff 99, who was never
    // created. The code panel follows while the name panel keeps the earlier name.
    s->btnTb2->Click();
    QApplication::processEvents();
    EXPECT_EQ(s->pnlCode->Caption(), QStringLiteral(" 000099"));
    EXPECT_EQ(s->pnlTanto->Caption(), QStringLiteral(" 佐藤"));
}

} // namespace
