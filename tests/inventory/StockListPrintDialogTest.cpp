// The stock list print settings: the stock and movement check boxes and
// the filter they give, the range checks that refuse silently, the
// conditions handed to the data module, a company without per-warehouse
// stock, and a per-warehouse print into a PDF file.
#include "StockListFixture.h"

#include "controls/ssCheckBox.h"
#include "controls/ssComboBox.h"
#include "controls/ssEdit.h"
#include "controls/ssPageControl.h"
#include "inventory/QBInventoryHooks.h"
#include "inventory/QBPSSTOCK.h"
#include "platform/vcl/RadioButton.h"
#include "support/TestPrinting.h"

#include <functional>
#include <QGroupBox>
#include <QPointer>
#include <QTemporaryDir>

// Fills in the print dialog, calls its print handler and checks which conditions and how many rows
// reach the report. SetUp puts a hook in place of the real report; it copies the conditions into
// Conds, counts the query's rows into Rows and answers 13. Print runs the handler with a PDF
// output and a fixed printer name, and PrintCount then tells whether the print went through or was
// refused. Conds and Rows keep their last values after a refusal, so they are read after a print
// that succeeded. One test removes the hook to let the real report write its pages.
class StockListPrintDialog : public StockListDb {
protected:
    void SetUp() override
    {
        StockListDb::SetUp();
        if (HasFatalFailure())
            return;
        TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("B2_2"));
        TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("B2_2"));
        // The lambda holds this and the hook is static, so TearDown has to clear it before the
        // fixture object goes away.
        TFMQBPSSTOCK::SetReportFunc([this](TFMQBPSSTOCK*, TDMQBDMSTOCK*, const TFMQBPSSTOCK::TConds& C, TFDQuery* Q) {
            Conds = C;
            Rows = 0;
            for (Q->First(); !Q->Eof(); Q->Next())
                ++Rows;
            return Word(13);
        });
    }
    void TearDown() override
    {
        TFMQBPSSTOCK::SetReportFunc(nullptr);
        if (F)
            delete F.data();
        StockListDb::TearDown();
    }
    TFMQBPSSTOCK* Open()
    {
        F = new TFMQBPSSTOCK(nullptr);
        F->SetMenuString(QStringLiteral("B2_2"));
        F->Execute();
        EXPECT_TRUE(WaitForWindowActive(F));
        InvKeys::Process();
        return F;
    }
    void Print(int Output = 0)
    {
        // The output ends when Print returns, so a test can read ps.pdf right afterwards. The
        // folder is a QTemporaryDir and is removed with the fixture.
        TTestPdfPrint out(FDir.path() + QStringLiteral("/ps.pdf"));
        SetPrinterNamesFunc([] { return QStringList{QStringLiteral("Office B4")}; });
        F->btnPrintClick(Output);
        SetPrinterNamesFunc(nullptr);
    }

    QPointer<TFMQBPSSTOCK> F;
    TFMQBPSSTOCK::TConds Conds;
    // -1 tells a report that never ran from one that ran over an empty list.
    int Rows = -1;
    QTemporaryDir FDir;
};

TEST_F(StockListPrintDialog, StockAndMovementBoxesFollowEachOtherAndGiveTheFilter)
{
    Open();
    EXPECT_EQ(F->NeedZero(), 0) << "all four checked on first show";
    EXPECT_EQ(InvKeys::Focus(), F->cbxProcYM);
    EXPECT_EQ(F->pgcMain->ActivePage(), F->tsRange);
    // ckxPrint1 cannot be unchecked.
    F->ckxPrint1->click();
    EXPECT_TRUE(F->ckxPrint1->Checked());
    // Unchecking 2 unchecks and disables 4; checking it again with 3 set
    // brings 4 back.
    F->ckxPrint2->click();
    EXPECT_FALSE(F->ckxPrint4->Checked());
    EXPECT_FALSE(F->ckxPrint4->isEnabled());
    // Boxes 1 and 3 are left checked, which gives filter 3, the items with stock.
    EXPECT_EQ(F->NeedZero(), 3);
    F->ckxPrint2->click();
    EXPECT_TRUE(F->ckxPrint4->Checked());
    EXPECT_TRUE(F->ckxPrint4->isEnabled());
    struct Case {
        bool P2, P3, P4;
        int NeedZero;
    };
    for (const Case c : {Case{true, true, true, 0}, Case{true, true, false, 1}, Case{true, false, false, 2},
                         Case{false, true, false, 3}, Case{false, false, false, 4}}) {
        F->ckxPrint2->SetChecked(c.P2);
        F->ckxPrint3->SetChecked(c.P3);
        // Box 4 is set last because changing 2 or 3 can change it. Set earlier, the false of
        // {true, true, false} could be overwritten and the filter would be 0 instead of 1.
        F->ckxPrint4->SetChecked(c.P4);
        EXPECT_EQ(F->NeedZero(), c.NeedZero) << c.P2 << c.P3 << c.P4;
    }
    // Only ckxPrint1: items with stock and movement - A1 and A2.
    Print();
    EXPECT_EQ(F->PrintCount, 1) << BoxTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conds.NeedZero, 4);
    // A1 has stock 15 and purchases of 4, A2 has stock 3 and sales of 2. B1 has stock 7, but its
    // transfer between two own warehouses is no movement for the company as a whole, and G7 has no
    // stock.
    EXPECT_EQ(Rows, 2);
}

TEST_F(StockListPrintDialog, ARangeEndingBeforeItsStartIsRefusedWithTheFocusOnItsStart)
{
    Open();
    // Starting from the other page shows that a refusal also turns back to the page that holds the
    // wrong field.
    F->pgcMain->SetActivePage(F->tsCond);
    F->edtGdSt->SetText(QStringLiteral("B1"));
    F->edtGdEd->SetText(QStringLiteral("A1"));
    Print();
    EXPECT_EQ(F->PrintCount, 0);
    EXPECT_EQ(F->pgcMain->ActivePage(), F->tsRange);
    EXPECT_EQ(InvKeys::Focus(), F->edtGdSt);
    F->edtGdSt->SetText(QStringLiteral("A1"));
    F->edtGdEd->SetText(QStringLiteral("A2"));
    // The goods range is now valid, so the check gets as far as the groups. Each step repairs one
    // range and spoils the next.
    F->edtGrSt->SetText(QStringLiteral("002"));
    F->edtGrEd->SetText(QStringLiteral("001"));
    Print();
    EXPECT_EQ(F->PrintCount, 0);
    EXPECT_EQ(InvKeys::Focus(), F->edtGrSt);
    // An empty start leaves the range open below: GrMin arrives as -1 while the end stays at 1.
    F->edtGrSt->Clear();
    // The warehouse fields are disabled for the whole company, so this mode has to be chosen
    // before their range counts.
    F->rbSokoBetu->click();
    F->edtSkSt->SetText(QStringLiteral("000002"));
    F->edtSkEd->SetText(QStringLiteral("000001"));
    Print();
    EXPECT_EQ(F->PrintCount, 0);
    EXPECT_EQ(InvKeys::Focus(), F->edtSkSt);
    F->edtSkEd->SetText(QStringLiteral("000002"));
    Print();
    EXPECT_EQ(F->PrintCount, 1);
    EXPECT_EQ(Conds.CodeMin, QStringLiteral("A1"));
    EXPECT_EQ(Conds.CodeMax, QStringLiteral("A2"));
    EXPECT_EQ(Conds.GrMin, -1);
    EXPECT_EQ(Conds.GrMax, 1);
    EXPECT_EQ(Conds.Kanri, 2);
    EXPECT_EQ(Conds.SkMin, 2);
    EXPECT_EQ(Conds.SkMax, 2);
    EXPECT_TRUE(Conds.Jisya) << "倉庫別 checks own warehouses only";
    EXPECT_TRUE(Conds.KaiPage);
    EXPECT_EQ(Conds.ProcYM, 202404);
    // The end date is the last day of the chosen month: 202404 gives 20240430.
    EXPECT_EQ(Conds.EdYmd, 20240430);
    // A2 has no stock row in warehouse 2 but is still listed, because all four boxes are checked
    // and the filter is 0.
    EXPECT_EQ(Rows, 2) << "A1 and A2 in warehouse 2 (G7 is outside the code range)";
}

TEST_F(StockListPrintDialog, WarehouseModesAndOrderGiveTheDataConditions)
{
    Open();
    EXPECT_TRUE(F->rbZensya->Checked());
    EXPECT_FALSE(F->edtSkSt->isEnabled());
    EXPECT_FALSE(F->ckxJisya->isEnabled());
    F->rbSokoBetu->click();
    // The mode carries the own-warehouse box along: per warehouse checks it, and going back to the
    // whole company clears it.
    EXPECT_TRUE(F->ckxJisya->Checked());
    EXPECT_TRUE(F->edtSkSt->isEnabled());
    F->rbZensya->click();
    EXPECT_FALSE(F->ckxJisya->Checked());
    F->rbOrderGr->SetChecked(true);
    F->rbHani3->SetChecked(true);
    Print(1);
    EXPECT_EQ(Conds.Order, QStringLiteral("GOODS_GR"));
    EXPECT_EQ(Conds.Hani, 3);
    EXPECT_EQ(Conds.Kanri, 1);
    // The page break flag is set for the per-warehouse list, where Kanri is 2, and stays off for
    // modes 1 and 0.
    EXPECT_FALSE(Conds.KaiPage);
    // Without the output right nothing is printed.
    TLK_EXEINFO.OutputMenuIdList->Clear();
    // The dialog is already open when the right is withdrawn, so the right has to be looked up at
    // printing time. The count stays at the 1 of the print before.
    Print();
    EXPECT_EQ(F->PrintCount, 1);
}

TEST_F(StockListPrintDialog, ACompanyWithoutStockPerWarehouseHasNoWarehouseGroup)
{
    Ctrl("IS_SOKO_STOCK", 0);
    Open();
    EXPECT_FALSE(F->gbxSoko->isVisible());
    EXPECT_FALSE(F->rbZensya->isEnabled());
    EXPECT_FALSE(F->rbSokoBetu->isEnabled());
    Print();
    // Neither radio button can be chosen here, so the mode is 0 and not the 1 of a company that
    // keeps stock per warehouse.
    EXPECT_EQ(Conds.Kanri, 0);
    EXPECT_FALSE(Conds.KaiPage);
}

// Enter on the range page's last stop opens the conditions and F1 goes back
// to it: the last range field, or with stock kept per warehouse the chosen
// 全社 radio; F6 turns the page again.
TEST_F(StockListPrintDialog, EnterFromTheRangesLastStopOpensTheConditionsAndF1GoesBack)
{
    struct Case {
        const char* Name;
        int SokoStock;
        // A function and not a widget pointer, because each round opens a new form and the field
        // exists only from then on.
        std::function<QWidget*(TFMQBPSSTOCK&)> Stop;
    };
    const Case cases[] = {
        {"the last range field", 0, [](TFMQBPSSTOCK& D) -> QWidget* { return D.edtGdEd; }},
        {"the chosen whole company", 1, [](TFMQBPSSTOCK& D) -> QWidget* { return D.rbZensya; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ctrl("IS_SOKO_STOCK", c.SokoStock);
        Open();
        if (c.SokoStock == 1) {
            ASSERT_TRUE(F->rbZensya->Checked());
        }
        QWidget* stop = c.Stop(*F);
        stop->setFocus();
        InvKeys::Process();
        // Enter has to start from the expected stop, otherwise the page change and the way back
        // would say nothing about it.
        ASSERT_EQ(InvKeys::Focus(), stop);
        InvKeys::Key(Qt::Key_Return);
        InvKeys::Process();
        EXPECT_EQ(F->pgcMain->ActivePage(), F->tsCond);
        EXPECT_EQ(InvKeys::Focus(), F->rbHani1);
        InvKeys::Key(Qt::Key_F1);
        InvKeys::Process();
        EXPECT_EQ(F->pgcMain->ActivePage(), F->tsRange);
        EXPECT_EQ(InvKeys::Focus(), stop) << "back where Enter left";
        InvKeys::Key(Qt::Key_F6);
        InvKeys::Process();
        EXPECT_EQ(F->pgcMain->ActivePage(), F->tsCond);
        // Deleting the form turns the QPointer null, so TearDown does not delete it again, and the
        // next round opens a new form under its own control value.
        delete F.data();
    }
}

// A code gone back to with F1 and changed without the keyboard keeps the
// change, with its name, when F6 turns the page. Only F1 takes a field's
// value on entry back.
TEST_F(StockListPrintDialog, ACodeChangedAfterF1KeepsTheChangeWhenF6TurnsThePage)
{
    Ctrl("IS_SOKO_STOCK", 0);
    Open();
    F->edtGdEd->SetFocus();
    InvKeys::Process();
    // F1 goes back one field, to the start code, which is empty on entry. If F6 wrongly restored
    // that value, the code would be blank again below.
    InvKeys::Key(Qt::Key_F1);
    InvKeys::Process();
    ASSERT_EQ(InvKeys::Focus(), F->edtGdSt);
    ASSERT_TRUE(F->edtGdSt->Text().trimmed().isEmpty());
    // Sets the text without a key press while the field has the focus, so the change has to be
    // picked up without any typing.
    F->edtGdSt->SetText(QStringLiteral("A1"));
    InvKeys::Key(Qt::Key_F6);
    InvKeys::Process();
    ASSERT_EQ(F->pgcMain->ActivePage(), F->tsCond);
    EXPECT_EQ(F->edtGdSt->Text().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(F->pnlGdStNm->Caption(), QStringLiteral(" 品A1"));
}

TEST_F(StockListPrintDialog, ThePerWarehouseListPrintsIntoAPdfFile)
{
    // Without the hook the real report runs, so Conds and Rows stay unset in this test.
    TFMQBPSSTOCK::SetReportFunc(nullptr);
    Open();
    F->rbSokoBetu->click();
    F->ckxPrint4->click(); // leave out items without stock and movement
    const QString pdf = FDir.path() + QStringLiteral("/ps.pdf");
    Print();
    EXPECT_EQ(F->PrintCount, 1);
    // Choosing per warehouse also checks the own-warehouse box, so the customer's warehouse 5 gets
    // no page. The count has to be right before page 2 is read.
    ASSERT_EQ(TestPdfPages(pdf), 2) << "one page for each own warehouse";
    EXPECT_TRUE(TestPdfText(pdf, 2).contains(QStringLiteral("倉庫2")));
    EXPECT_TRUE(F->isVisible()) << "the dialog stays open";
}

TEST_F(StockListPrintDialog, CodeFieldsShowTheirNamesAndTheListsFillThem)
{
    unsigned kinds = 0;
    // Stands in for the warehouse selection list: it notes which kinds were asked for, picks
    // warehouse 2 and returns 13 as an accepted choice.
    QBInventoryHooks().SelectSoko = [&kinds](TComponent*, unsigned Kinds, int& Code) {
        kinds = Kinds;
        Code = 2;
        return 13;
    };
    Open();
    // From the month box down to the first goods code by Enter.
    F->edtGdSt->SetFocus();
    InvKeys::Process();
    InvKeys::Type(QStringLiteral("A1"));
    InvKeys::Key(Qt::Key_Return);
    InvKeys::Process();
    EXPECT_EQ(F->pnlGdStNm->Caption(), QStringLiteral(" 品A1"));
    EXPECT_EQ(InvKeys::Focus(), F->edtGdEd);
    InvKeys::Type(QStringLiteral("ZZ"));
    InvKeys::Key(Qt::Key_Return);
    InvKeys::Process();
    EXPECT_EQ(F->pnlGdEdNm->Caption(), QString()) << "an unknown code leaves the name empty";
    // A goods group by its code; an empty end shows its blank text.
    F->edtGrSt->SetFocus();
    InvKeys::Process();
    InvKeys::Type(QStringLiteral("1"));
    InvKeys::Key(Qt::Key_Return);
    InvKeys::Process();
    EXPECT_EQ(F->pnlGrStNm->Caption(), QStringLiteral(" 文具"));
    // The end of the group range was never filled in, and its name panel says so instead of
    // staying blank as it does for an unknown code.
    EXPECT_EQ(F->pnlGrEdNm->Caption(), QStringLiteral(" 最後まで"));
    // The warehouse list: own warehouses only while the box is checked.
    F->rbSokoBetu->click();
    F->edtSkSt->SetFocus();
    InvKeys::Process();
    InvKeys::Key(Qt::Key_F2);
    InvKeys::Process();
    // 1 asks for own warehouses, because choosing per warehouse has checked the box. The picked
    // number 2 then appears as six digits with its name.
    EXPECT_EQ(kinds, 1u);
    EXPECT_EQ(F->edtSkSt->Text(), QStringLiteral("000002"));
    EXPECT_EQ(F->pnlSkStNm->Caption(), QStringLiteral(" 倉庫2"));
    EXPECT_EQ(InvKeys::Focus(), F->edtSkSt);
    F->ckxJisya->SetChecked(false);
    F->btnSkEd->click();
    InvKeys::Process();
    // With the box cleared the list is asked for with 7 instead of 1, so the box is read each time
    // the list opens.
    EXPECT_EQ(kinds, 7u);
    EXPECT_EQ(F->edtSkEd->Text(), QStringLiteral("000002"));
    // Saves a picture of the dialog only when the variable names a folder; a normal run writes
    // none.
    if (!qEnvironmentVariable("QB_SCREEN_PNG_DIR").isEmpty())
        F->grab().save(qEnvironmentVariable("QB_SCREEN_PNG_DIR") + QStringLiteral("/psstock.png"));
}
