// The stock list inquiry: company-wide and per-warehouse grids, kana tabs,
// the display conditions, month stepping at the ends, the output rights,
// the price column's title and printing from the inquiry; and the display
// conditions dialog on its own.
#include "StockListFixture.h"

#include "controls/ssComboBox.h"
#include "controls/ssDBGrid.h"
#include "controls/ssDBGridColumns.h"
#include "controls/ssEdit.h"
#include "controls/ssTabControl.h"
#include "inventory/QBAPSTOCK.h"
#include "inventory/QBCFSTOCK.h"
#include "shell/QBGridUtils.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/RadioButton.h"
#include "support/TestPrinting.h"

#include <QGroupBox>
#include <QPointer>
#include <QTabBar>
#include <QTemporaryDir>

// Drives the stock list screen by keys, clicks and direct calls, then checks the tabs, grids,
// queries and printed text that result. Open shows the form over the rows of StockListDb; the form
// points LK_Qry at the query of the grid on show, and Codes reads its list from there. A static
// hook can answer in place of the conditions dialog, so a test sets it before the key or call that
// opens the conditions, and TearDown clears it. Tests of the dialog itself create it in D without
// opening the inquiry.
class StockListInquiry : public StockListDb {
protected:
    void SetUp() override
    {
        StockListDb::SetUp();
        if (HasFatalFailure())
            return;
        // Open gives the form this same id. The id is in both lists by default, and the test of
        // the rights empties the output list before opening.
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("B2_1"));
        TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("B2_1"));
    }
    void TearDown() override
    {
        // The hooks are static and outlive the form, so a lambda left in place would still answer
        // in the next test.
        TFMQBCFSTOCK::SetConditionFunc(nullptr);
        TFMQBCFSTOCK::SetReportFunc(nullptr);
        // F and D are QPointers and turn null when their form is destroyed, so a form that is
        // already gone is not deleted twice. Both go before the base class takes down the data
        // they work on.
        if (F)
            delete F.data();
        if (D)
            delete D.data();
        StockListDb::TearDown();
    }
    TFMQBCFSTOCK* Open()
    {
        F = new TFMQBCFSTOCK(nullptr);
        F->SetMenuString(QStringLiteral("B2_1"));
        F->Execute();
        // Key presses need an active window, so the wait comes before any input. It is an EXPECT
        // because googletest's ASSERT macros work only in functions that return void.
        EXPECT_TRUE(WaitForWindowActive(F));
        InvKeys::Process();
        return F;
    }
    // The codes of the visible grid's query (per warehouse with "/code").
    QStringList Codes() const
    {
        QStringList out;
        // Read at each call, because the form switches LK_Qry between qryStock and qrySoko when
        // the view changes.
        TFDQuery* q = F->LK_Qry;
        for (q->First(); !q->Eof(); q->Next())
            out << q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString();
        // The grid shows this same query, so the loop has moved its current record to the end;
        // this puts it back on the first row.
        q->First();
        return out;
    }
    // A click on tab Index, as the user does it.
    void ClickTab(int Index)
    {
        QTabBar* bar = F->tabStock->TabBar();
        // tabRect is in the tab bar's own coordinates, so the click has to go to the bar and not
        // to the tab control.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Index).center());
        InvKeys::Process();
    }
    QPointer<TFMQBCFSTOCK> F;
    QPointer<TFMQBAPSTOCK> D;
};

TEST_F(StockListInquiry, CompanyWideListByKanaTabsAndTheF6Cycle)
{
    Open();
    // 1 is the company-wide view and 2 the per-warehouse view; a company that keeps no stock per
    // warehouse has 0.
    EXPECT_EQ(F->LK_KANRI, 1);
    EXPECT_TRUE(F->dbgStock->isVisible());
    EXPECT_FALSE(F->dbgSoko->isVisible());
    EXPECT_EQ(InvKeys::Focus(), F->dbgStock);
    EXPECT_EQ(F->LK_Qry, F->DMQBDMSTOCK->qryStock);
    EXPECT_EQ(Codes(), (QStringList{"A1", "A2", "B1", "G7"}));
    EXPECT_EQ(F->LK_PROC_YM, 202404);
    EXPECT_TRUE(F->pnlProcYMD->Caption().endsWith(QStringLiteral("現在"))) << F->pnlProcYMD->Caption().toStdString();
    // This title follows KND_STOCK_PRC; with the value 2 the same column is headed 最終仕入単価.
    EXPECT_EQ(F->dbgStock->Columns()->Items(8)->Title()->Caption(), QStringLiteral("台帳仕入単価"));
    // F6: "ア", then "カ".
    InvKeys::Key(Qt::Key_F6);
    InvKeys::Process();
    EXPECT_EQ(F->tabStock->TabIndex(), 1);
    EXPECT_EQ(Codes(), QStringList{"A1"});
    InvKeys::Key(Qt::Key_F6);
    InvKeys::Process();
    EXPECT_EQ(F->LK_AKASATA, QStringLiteral("ｶ"));
    EXPECT_EQ(Codes(), QStringList{"A2"});
    // From the last tab back to the first.
    F->tabStock->SetTabIndex(13);
    // Tab 13 is the view opened by the conditions. Stepping on from it wraps to tab 0, where all
    // four items show again.
    F->NextTab();
    EXPECT_EQ(F->tabStock->TabIndex(), 0);
    EXPECT_EQ(Codes().size(), 4);
}

TEST_F(StockListInquiry, ConditionsShowOneWarehouseAndTabAllClearsTheRange)
{
    Ctrl("KND_STOCK_PRC", 2);
    // The hook answers through its reference parameters and returns 13, the value the real dialog
    // leaves in RetKey after OK.
    TFMQBCFSTOCK::SetConditionFunc([](TFMQBCFSTOCK*, QString& Order, int& Hani, int& Kanri, int& Soko) {
        Order = QStringLiteral("GOODS_GR");
        Hani = 3;
        Kanri = 2;
        Soko = 2;
        return Word(13);
    });
    Open();
    EXPECT_EQ(F->dbgStock->Columns()->Items(8)->Title()->Caption(), QStringLiteral("最終仕入単価"));
    InvKeys::Key(Qt::Key_F2, Qt::ControlModifier);
    InvKeys::Process();
    EXPECT_EQ(F->tabStock->TabIndex(), 13) << "the view chosen by conditions";
    EXPECT_TRUE(F->dbgSoko->isVisible());
    EXPECT_FALSE(F->dbgStock->isVisible());
    EXPECT_EQ(F->edtSokoCD->Text(), QStringLiteral("000002"));
    EXPECT_EQ(F->pnlSokoNM->Caption(), QStringLiteral("倉庫2"));
    EXPECT_EQ(F->LK_Qry, F->DMQBDMSTOCK->qrySoko);
    // Order point: items at or below it in warehouse 2 (every limit is 0:
    // the empty A2 and G7 rows of warehouse 2).
    EXPECT_EQ(Codes(), (QStringList{"A2", "G7"}));
    // A kana tab keeps the range; tab "全" clears it, the warehouse stays.
    ClickTab(1);
    EXPECT_EQ(F->LK_AKASATA, QStringLiteral("ｱ"));
    EXPECT_EQ(F->LK_HANI, 3);
    ClickTab(0);
    EXPECT_EQ(F->LK_HANI, 1);
    EXPECT_EQ(F->LK_KANRI, 2);
    EXPECT_EQ(Codes(), (QStringList{"A1", "A2", "B1", "G7"}));
    // The groups 1, 1, 2 and 999 put the four items in the same sequence as their codes, so the
    // kept order is checked in the field and not by the list.
    EXPECT_EQ(F->LK_ORDER, QStringLiteral("GOODS_GR"));
    if (!qEnvironmentVariable("QB_SCREEN_PNG_DIR").isEmpty())
        F->grab().save(qEnvironmentVariable("QB_SCREEN_PNG_DIR") + QStringLiteral("/cfstock.png"));
}

TEST_F(StockListInquiry, MonthStepsAtTheEndsOnlyFocusTheGridAndRightsDecideTheOutputButtons)
{
    TLK_EXEINFO.OutputMenuIdList->Clear();
    Open();
    F->cbxProcYM->SetItemIndex(0);
    // Brings the list in line with the month just chosen before the reads are counted, so that the
    // count compared below belongs to StepMonth.
    F->RefreshList();
    const int reads = F->RefreshCount;
    // Index 0 has no entry before it, so the step reads nothing and only moves the focus to the
    // grid.
    F->StepMonth(-1);
    EXPECT_EQ(F->RefreshCount, reads);
    EXPECT_EQ(InvKeys::Focus(), F->dbgStock);
    F->cbxProcYM->SetItemIndex(F->cbxProcYM->ItemCount() - 1);
    const int index = F->cbxProcYM->ItemIndex();
    // The same at the other end: the index must neither run past the last entry nor wrap to the
    // first.
    F->StepMonth(1);
    EXPECT_EQ(F->cbxProcYM->ItemIndex(), index);
    EXPECT_FALSE(F->btnTb5->isVisible());
    EXPECT_FALSE(F->btnTb6->isVisible());
    EXPECT_FALSE(F->btnTb7->isVisible());
    EXPECT_TRUE(F->btnTb2->isVisible());
    EXPECT_TRUE(F->btnTb2->isEnabled());
}

// Leaving the month box reads the list again even with the month unchanged:
// goods another user registered meanwhile show up.
TEST_F(StockListInquiry, LeavingTheMonthBoxReadsTheListAgain)
{
    Open();
    ASSERT_EQ(Codes(), (QStringList{"A1", "A2", "B1", "G7"}));
    // Twice: every exit reads, not only the first.
    const struct {
        int Seq;
        const char* Code;
    } cases[] = {{104, "C1"}, {105, "C2"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.Code);
        const int month = F->cbxProcYM->ItemIndex();
        // The item goes straight into the tables behind the open form, so it can show up only if
        // the query runs again.
        StockItem(k.Seq, QString::fromLatin1(k.Code), QStringLiteral("ﾀ"), 2);
        InvKeys::Key(Qt::Key_F8);
        InvKeys::Process();
        // Has to hold before going on, since Tab pressed in another control would not leave the
        // month box.
        ASSERT_EQ(InvKeys::Focus(), F->cbxProcYM);
        InvKeys::Key(Qt::Key_Tab);
        InvKeys::Process();
        EXPECT_NE(InvKeys::Focus(), F->cbxProcYM);
        // The unchanged index shows that the new item did not come in through a change of month.
        EXPECT_EQ(F->cbxProcYM->ItemIndex(), month);
        EXPECT_TRUE(Codes().contains(QString::fromLatin1(k.Code))) << Codes().join(',').toStdString();
    }
}

TEST_F(StockListInquiry, ACompanyWithoutStockPerWarehouseNeverSeesTheWarehouseGrid)
{
    Ctrl("IS_SOKO_STOCK", 0);
    // Kanri is left as it was passed in, so the 0 goes back to the form unchanged and must not
    // lead to the warehouse grid.
    TFMQBCFSTOCK::SetConditionFunc([](TFMQBCFSTOCK*, QString&, int& Hani, int&, int&) {
        Hani = 2;
        return Word(13);
    });
    Open();
    EXPECT_EQ(F->LK_KANRI, 0);
    F->OpenConditions();
    EXPECT_FALSE(F->dbgSoko->isVisible());
    EXPECT_TRUE(F->dbgStock->isVisible());
}

TEST_F(StockListInquiry, PrintFromTheInquiryUsesTheListOnShowAndReattachesTheGrids)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + QStringLiteral("/cf.pdf");
    Open();
    ClickTab(2); // カ: A2 only
    {
        // The inner block ends the PDF output before the file's pages and text are read below.
        TTestPdfPrint out(pdf);
        // Supplies a fixed printer name, so the print does not depend on the printers installed on
        // the machine.
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        F->PrintOut(false);
        SetPrinterNamesFunc(nullptr);
    }
    ASSERT_EQ(TestPdfPages(pdf), 1);
    const QString t = TestPdfText(pdf, 1);
    EXPECT_TRUE(t.contains(QStringLiteral("品A2"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("品A1")));
    // Both links have to be back after printing: the data source to its query and the grid to the
    // data source. With either one cut the grid would show no rows.
    EXPECT_EQ(F->dsStock->DataSet(), F->DMQBDMSTOCK->qryStock);
    EXPECT_EQ(F->dbgStock->DataSource(), F->dsStock);
}

TEST_F(StockListInquiry, ConditionsDialogKeepsAnEmptyWarehouseOpenAndWritesBackOnOk)
{
    D = new TFMQBAPSTOCK(nullptr);
    // The arguments are the order, the range, the counting mode and the warehouse, where -1 stands
    // for none chosen. They come back in FOrder, FHani, Fkanri and Fcode after OK.
    D->Prepare(QStringLiteral("GOODS_INI"), 2, 1, -1);
    D->Show();
    ASSERT_TRUE(WaitForWindowActive(D));
    InvKeys::Process();
    EXPECT_TRUE(D->rbOrderIni->Checked());
    EXPECT_TRUE(D->rbHani2->Checked());
    EXPECT_TRUE(D->rbZensya->Checked());
    EXPECT_FALSE(D->edtSokoCD->isEnabled());
    D->rbSokoBetu->click();
    InvKeys::Process();
    EXPECT_EQ(InvKeys::Focus(), D->edtSokoCD);
    D->btnOKClick();
    // RetKey stays 0 while the dialog refuses and becomes 13 once the input is accepted.
    EXPECT_EQ(D->RetKey, 0) << "an empty warehouse keeps the dialog open";
    EXPECT_TRUE(D->isVisible());
    EXPECT_EQ(InvKeys::Focus(), D->edtSokoCD);
    // An unknown code comes back as it was on entry.
    D->edtSokoCD->SetFocus();
    InvKeys::Process();
    // No warehouse has the code 7, so leaving the field puts back the empty text it held on entry.
    InvKeys::Type(QStringLiteral("7"));
    D->rbOrderGr->SetFocus();
    InvKeys::Process();
    EXPECT_EQ(D->edtSokoCD->Text().trimmed(), QString());
    // The field shows the code as six digits with leading zeros, while Fcode returns the plain
    // number 1.
    D->edtSokoCD->SetText(QStringLiteral("000001"));
    D->rbHani3->SetChecked(true);
    D->rbOrderGr->SetChecked(true);
    D->btnOKClick();
    EXPECT_EQ(D->RetKey, 13);
    EXPECT_EQ(D->FOrder, QStringLiteral("GOODS_GR"));
    EXPECT_EQ(D->FHani, 3);
    EXPECT_EQ(D->Fkanri, 2);
    EXPECT_EQ(D->Fcode, 1);
}

TEST_F(StockListInquiry, ConditionsDialogWithoutWarehouseStockHasNoWarehouseGroup)
{
    Ctrl("IS_SOKO_STOCK", 0);
    D = new TFMQBAPSTOCK(nullptr);
    // Mode 0 goes in and must come out as 0, since there is no warehouse group in which to choose
    // another.
    D->Prepare(QStringLiteral("GOODS_CD"), 1, 0, -1);
    D->Show();
    ASSERT_TRUE(WaitForWindowActive(D));
    InvKeys::Process();
    EXPECT_FALSE(D->grbSyukei->isVisible());
    D->btnOKClick();
    EXPECT_EQ(D->RetKey, 13);
    EXPECT_EQ(D->Fkanri, 0);
    EXPECT_EQ(D->FOrder, QStringLiteral("GOODS_CD"));
}

// The groups stand order, warehouse, range from the top, and Enter takes
// them in that order; without stock per warehouse the range group moves
// up into the warehouse group's place and the buttons follow it.
TEST_F(StockListInquiry, TheWarehouseGroupStandsAboveTheRangeGroupWhoseSpaceItLeavesWhenHidden)
{
    // -1 means not measured yet: the first round stores its margin and the second is compared with
    // it.
    int marginBelow = -1;
    for (const int soko : {1, 0}) {
        Ctrl("IS_SOKO_STOCK", soko);
        auto* d = new TFMQBAPSTOCK(nullptr);
        d->Prepare(QStringLiteral("GOODS_CD"), 1, soko ? 1 : 0, -1);
        d->Show();
        ASSERT_TRUE(WaitForWindowActive(d));
        InvKeys::Process();
        // QRect::bottom() is top + height - 1, so + 1 gives the first free pixel and 6 is the gap.
        // A group at y 10 with height 40 has bottom 49, and the next one starts at 56.
        const int below = d->gbxOrder->geometry().bottom() + 1 + 6;
        if (soko) {
            EXPECT_EQ(d->grbSyukei->y(), below);
            EXPECT_EQ(d->gbxHani->y(), d->grbSyukei->geometry().bottom() + 1 + 6);
            QWidget* w = d->rbOrderGr;
            EXPECT_EQ(w->nextInFocusChain(), d->rbZensya) << "Enter goes from the order to the warehouse";
        } else {
            EXPECT_EQ(d->gbxHani->y(), below) << "the range group takes the warehouse group's place";
        }
        EXPECT_EQ(d->btnOK->y(), d->gbxHani->geometry().bottom() + 1 + 14) << "IS_SOKO_STOCK " << soko;
        const int margin = d->height() - d->btnOK->geometry().bottom();
        if (marginBelow < 0)
            marginBelow = margin;
        EXPECT_EQ(margin, marginBelow) << "the form shrinks with the buttons";
        d->Close();
        delete d;
        InvKeys::Process();
    }
}

TEST_F(StockListInquiry, BothGridsHaveTheListGridLook)
{
    Open();
    for (TssDBGrid* g : {F->dbgStock, F->dbgSoko}) {
        SCOPED_TRACE(g->Name().toStdString());
        EXPECT_TRUE(g->ScrollAllRow());
        EXPECT_TRUE(g->UseFixedLineColor());
        EXPECT_FALSE(g->Ctl3D);
        EXPECT_EQ(g->FixedLineColor(), kDBGridFixedLineColor);
        EXPECT_EQ(g->FixedColor(), kDBGridFixedColor);
        EXPECT_EQ(g->TitleFont().Color, clWhite);
        EXPECT_EQ(g->Columns()->Items(0)->Title()->Font().Color, clWhite);
    }
}

// Both grids show their last column whole at the screen's own size, and
// they grow with the window.
TEST_F(StockListInquiry, TheGridsShowEveryColumnAndGrowWithTheWindow)
{
    Open();
    for (TssDBGrid* g : {F->dbgStock, F->dbgSoko}) {
        SCOPED_TRACE(g->Name().toStdString());
        // Holds when no column is scrolled off or cut at the right: with LeftCol 1 and 10 whole
        // columns, ColCount has to be 11.
        EXPECT_EQ(g->LeftCol() + g->VisibleColCount(), g->ColCount()) << "the last column whole";
        EXPECT_LE(g->mapTo(F, QPoint(g->width(), 0)).x(), F->width());
    }
    const QSize grid = F->dbgStock->size();
    F->resize(F->width() + 200, F->height() + 100);
    InvKeys::Process();
    // The window's growth must go to the grids in full, also to the warehouse grid, which is
    // hidden in this view.
    EXPECT_EQ(F->dbgStock->size(), grid + QSize(200, 100));
    EXPECT_EQ(F->dbgSoko->size(), grid + QSize(200, 100));
    EXPECT_LE(F->dbgStock->mapTo(F, QPoint(0, F->dbgStock->height())).y(), F->pnlBaseGuide->y());
}

// Maximised after its list opened, the inquiry fills the grid's new rows
// with the records that now fit, the current one still shown.
TEST_F(StockListInquiry, MaximisedAfterTheListOpenedTheGridShowsTheRowsThatFit)
{
    // With the four items of the fixture this makes 44 records. The two-digit padding, C01 to C40,
    // keeps the code order equal to the number order.
    for (int i = 1; i <= 40; ++i)
        StockItem(200 + i, QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("ｻ"), 2);
    Open();
    TssDBGrid* g = F->dbgStock;
    ASSERT_GT(g->DataSource()->DataSet()->RecordCount(), 40);
    const int before = g->DataLink()->BufferCount();
    ASSERT_LT(before, 40);
    // Makes the last record of the current buffer the current one, so the test can see whether
    // refilling the buffer moves it.
    g->DataSource()->DataSet()->SetRecNo(before);
    F->showMaximized();
    InvKeys::Process();
    // Makes sure the window really grew: with 15 rows of 20 pixels before, the grid must now be
    // over 340 high, which leaves room for a title row and another record.
    ASSERT_GT(g->height(), before * g->DefaultRowHeight() + 2 * g->DefaultRowHeight());
    const int now = g->DataLink()->BufferCount();
    EXPECT_GT(now, before);
    EXPECT_EQ(now, g->VisibleRowCount());
    EXPECT_EQ(g->DataLink()->RecordCount(), now);
    EXPECT_EQ(g->RowCount(), now + g->TitleOffset());
    EXPECT_EQ(g->DataSource()->DataSet()->RecNo(), before);
    // ActiveRecord counts from 0 within the buffer. If the buffer starts at record 1, record 15 is
    // at 14, and a title offset of 1 puts it on grid row 15.
    EXPECT_EQ(g->Row(), g->DataLink()->ActiveRecord() + g->TitleOffset());
}
