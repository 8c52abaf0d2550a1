#include "shell/TObj_GridControl.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/TObj_List.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QTest>

namespace {

struct TObj_GridControlTestRec {
    int Code;
};

// A grid input screen in small: a grid of three columns (column 0 fixed)
// with an editor panel on columns 1 and 2, an edit outside the grid, the
// form passing its keys to the controller the way the screens do, and a
// log of the controller's events.
struct TObj_GridControlTestScreen {
    // Declared before the form: events during the form's teardown find them.
    QStringList log;
    int disp = 0;
    int clear = 0;
    TForm form;
    TssStringGrid* grid;
    TPanel* panel1;
    TEdit* edit1;
    TPanel* panel2;
    TEdit* edit2;
    TEdit* outside;
    TObj_List list{sizeof(TObj_GridControlTestRec)};
    TObj_GridControl* gc;

    explicit TObj_GridControlTestScreen(int Records, int FixedRows = 1)
    {
        form.resize(500, 400);
        form.KeyPreview = true;
        grid = new TssStringGrid(&form, &form);
        grid->SetBounds(10, 10, 300, 24 * 7 + 10);
        grid->SetColCount(3);
        grid->SetRowCount(FixedRows + 1);
        grid->SetFixedRows(FixedRows);
        panel1 = new TPanel(&form, &form);
        edit1 = new TEdit(&form, panel1);
        edit1->SetBounds(0, 0, 60, 20);
        panel2 = new TPanel(&form, &form);
        edit2 = new TEdit(&form, panel2);
        edit2->SetBounds(0, 0, 60, 20);
        outside = new TEdit(&form, &form);
        outside->SetBounds(10, 320, 100, 24);
        panel1->OnExit = [this](TObject*) { log << QStringLiteral("PanelExit"); };
        for (int i = 0; i < Records; ++i)
            list.Add(TObj_GridControlTestRec{(i + 1) * 10});

        gc = new TObj_GridControl(&form);
        gc->SetGrid(grid);
        gc->SetList(&list);
        gc->SetCellPanel(1, panel1);
        gc->SetCellPanel(2, panel2);
        auto logged = [this](const char* name) {
            return [this, name](TObject* Sender, int ACol, int ARow, int Index, bool IsNew) {
                EXPECT_EQ(Sender, grid);
                log << QStringLiteral("%1 %2 %3 %4%5").arg(QLatin1String(name)).arg(ACol).arg(ARow).arg(Index).arg(IsNew ? " new" : "");
            };
        };
        gc->OnRowEnter = logged("RowEnter");
        gc->OnRowExit = logged("RowExit");
        gc->OnCellEnter = logged("CellEnter");
        gc->OnGridReturnKey = logged("Return");
        gc->OnGridF1Key = logged("F1");
        gc->OnDispRow = [this](TObject*, int, int ARow, int Index, bool IsNew) {
            ++disp;
            EXPECT_FALSE(IsNew);
            grid->SetCells(1, ARow, QString::number(list.Item<TObj_GridControlTestRec>(Index).Code));
        };
        gc->OnClearRow = [this](TObject*, int, int ARow, int, bool IsNew) {
            ++clear;
            EXPECT_TRUE(IsNew);
            grid->SetCells(1, ARow, QString());
        };
        form.OnKeyDown = [this](TObject*, Word& Key, TShiftState Shift) {
            if (gc->IsInGrid(QApplication::focusWidget()))
                gc->GridKeyDown(Key, Shift);
        };
        form.OnKeyPress = [this](TObject*, char16_t& Key) {
            if (gc->IsInGrid(QApplication::focusWidget()))
                gc->GridKeyPress(Key);
        };
    }
    // Redraw counts and the log start afresh.
    void Reset()
    {
        disp = clear = 0;
        log.clear();
    }
    QPoint CellCentre(int ACol, int ARow) const
    {
        const TRect r = grid->CellRect(ACol, ARow);
        return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2) + grid->ClientOrigin();
    }
    // The panel covers the cell it edits.
    bool PanelOver(TPanel* p, int ACol, int ARow) const
    {
        const TRect r = grid->CellRect(ACol, ARow);
        const QPoint at = grid->mapTo(&form, QPoint(r.Left, r.Top) + grid->ClientOrigin());
        return p->isVisible() && p->geometry() == QRect(at.x(), at.y(), r.Width(), r.Height());
    }
};

} // namespace

class TObj_GridControlTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        refused.clear();
        savedRefuse = TObj_GridControl::RefuseMessageProc;
        TObj_GridControl::RefuseMessageProc = [this](const QString& m) { refused << m; };
    }
    void TearDown() override
    {
        TObj_GridControl::RefuseMessageProc = savedRefuse;
        WidgetFixture::TearDown();
    }
    QStringList refused;
    std::function<void(const QString&)> savedRefuse;
};

TEST_F(TObj_GridControlTest, RowsAndIndexesFollowTheFixedRows)
{
    for (int fixed : {1, 2}) {
        TObj_GridControlTestScreen s(2, fixed);
        EXPECT_EQ(s.gc->RowToIndex(fixed), 0);
        EXPECT_EQ(s.gc->IndexToRow(1), fixed + 1);
        EXPECT_FALSE(s.gc->IsNewRow(fixed + 1));
        EXPECT_TRUE(s.gc->IsNewRow(fixed + 2));
    }
    // Without a list every row is a new row.
    TObj_GridControlTestScreen s(0);
    s.gc->SetList(nullptr);
    EXPECT_TRUE(s.gc->IsNewRow(1));
}

TEST_F(TObj_GridControlTest, RowCountByModeMinRecAndMaxRec)
{
    struct Case {
        int records, minRec, maxRec;
        bool edit;
        int rows, disp, clear, lastIndex;
    };
    const Case cases[] = {
        // records and the new row
        {2, -1, -1, true, 3, 2, 1, 2},
        // selection: the records only
        {2, -1, -1, false, 2, 2, 0, 1},
        // padded to MinRec; the keys stop at the new row
        {2, 5, -1, true, 5, 2, 3, 2},
        {2, 5, -1, false, 5, 2, 3, 1},
        // MaxRec: a new row only below the limit
        {2, -1, 3, true, 3, 2, 1, 2},
        {3, -1, 3, true, 3, 3, 0, 2},
        // MaxRec 0: never a new row; the grid keeps one blank row
        {0, -1, 0, true, 1, 0, 1, 0},
        {0, -1, -1, false, 1, 0, 1, 0},
        {0, -1, -1, true, 1, 0, 1, 0},
    };
    for (const Case& c : cases) {
        TObj_GridControlTestScreen s(c.records);
        s.gc->SetMinRec(c.minRec);
        s.gc->SetMaxRec(c.maxRec);
        s.gc->SetEditMode(c.edit);
        const QString what = QStringLiteral("records %1 min %2 max %3 edit %4").arg(c.records).arg(c.minRec).arg(c.maxRec).arg(c.edit);
        EXPECT_EQ(s.grid->RowCount() - 1, c.rows) << what.toStdString();
        EXPECT_EQ(s.disp, c.disp) << what.toStdString();
        EXPECT_EQ(s.clear, c.clear) << what.toStdString();
        EXPECT_EQ(s.gc->LastRow(), s.gc->IndexToRow(c.lastIndex)) << what.toStdString();
    }
}

TEST_F(TObj_GridControlTest, EditModeOffAndOnRedrawsEveryRow)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetMinRec(6);
    s.gc->SetEditMode(true);
    EXPECT_EQ(s.grid->Cells(1, 3), QStringLiteral("30"));
    // The list changed behind the grid: the next switch shows it.
    s.list.Update(0, TObj_GridControlTestRec{99});
    s.list.Delete(2);
    s.Reset();
    s.gc->SetEditMode(false);
    EXPECT_EQ(s.disp, 2);
    EXPECT_EQ(s.clear, 4);
    EXPECT_EQ(s.grid->Cells(1, 1), QStringLiteral("99"));
    EXPECT_EQ(s.grid->Cells(1, 3), QString());
    s.Reset();
    s.gc->SetEditMode(true);
    EXPECT_EQ(s.disp, 2);
    EXPECT_EQ(s.clear, 4);
    EXPECT_TRUE(s.log.isEmpty()); // redrawing enters no row
}

TEST_F(TObj_GridControlTest, SetCellPosMovesWithoutRowEvents)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.outside->SetFocus();
    Process();
    // With the focus elsewhere the cursor just moves; the row is entered
    // when the focus comes.
    s.Reset();
    s.gc->SetCellPos(1, 1);
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.grid->Row(), 1);
    s.grid->SetFocus();
    Process();
    EXPECT_EQ(s.log, QStringList({"RowEnter 1 1 0", "CellEnter 1 1 0"}));
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 1));
    EXPECT_EQ(Focus(), s.edit1);

    // Now a row is being edited: SetCellPos to another row fires neither its
    // exit nor the new row's entry, only the cell entry.
    s.Reset();
    s.gc->SetCellPos(2, 3);
    EXPECT_EQ(s.log, QStringList({"PanelExit", "CellEnter 2 3 2"}));
    EXPECT_EQ(s.grid->Col(), 2);
    EXPECT_EQ(s.grid->Row(), 3);
    EXPECT_FALSE(s.panel1->isVisible());
    EXPECT_TRUE(s.PanelOver(s.panel2, 2, 3));
    EXPECT_EQ(Focus(), s.edit2);
    // The row it moved to is the one left by the next move.
    s.Reset();
    Key(Qt::Key_Up);
    EXPECT_EQ(s.log, QStringList({"RowExit 2 3 2", "RowEnter 2 2 1", "CellEnter 2 2 1"}));
}

TEST_F(TObj_GridControlTest, KeysMoveBetweenRowsWithRowEvents)
{
    TObj_GridControlTestScreen s(30);
    s.gc->SetMinRec(40);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 1);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    const int page = s.grid->VisibleRowCount();
    ASSERT_GT(page, 1);

    s.Reset();
    Key(Qt::Key_Down);
    // The panel is left first (the screen stores the field), then the row.
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 1 0", "RowEnter 1 2 1", "CellEnter 1 2 1"}));
    EXPECT_EQ(Focus(), s.edit1);
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 2));

    struct Step {
        int key;
        int row;
    };
    const Step steps[] = {
        {Qt::Key_Up, 1},
        {Qt::Key_Up, 1}, // nothing above the first row
        {Qt::Key_PageDown, 1 + page},
        {Qt::Key_PageUp, 1},
        {Qt::Key_End, 31}, // the new row, not the blank rows below it
        {Qt::Key_Down, 31},
        {Qt::Key_PageDown, 31},
        {Qt::Key_Home, 1},
    };
    for (const Step& st : steps) {
        const int before = s.grid->Row();
        s.Reset();
        Key(st.key);
        EXPECT_EQ(s.grid->Row(), st.row) << "key " << st.key;
        EXPECT_EQ(Focus(), s.edit1) << "key " << st.key;
        // The panel follows the cell, also when the grid scrolled.
        EXPECT_TRUE(s.PanelOver(s.panel1, 1, st.row)) << "key " << st.key;
        if (st.row == before)
            EXPECT_TRUE(s.log.isEmpty()) << "key " << st.key;
        else
            EXPECT_EQ(s.log.last(), QStringLiteral("CellEnter 1 %1 %2%3").arg(st.row).arg(st.row - 1).arg(st.row == 31 ? " new" : ""));
    }
    // The new row's entry and exit say so.
    s.Reset();
    Key(Qt::Key_End);
    Key(Qt::Key_Up);
    EXPECT_TRUE(s.log.contains(QStringLiteral("RowEnter 1 31 30 new")));
    EXPECT_TRUE(s.log.contains(QStringLiteral("RowExit 1 31 30 new")));
    // F1 goes to the screen's F1 event.
    s.Reset();
    Key(Qt::Key_F1);
    EXPECT_EQ(s.log, QStringList({"F1 1 30 29"}));
}

TEST_F(TObj_GridControlTest, RowsBelowTheNewRowAreNotEntered)
{
    TObj_GridControlTestScreen s(2);
    s.gc->SetMinRec(8);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    Process();
    s.Reset();
    s.grid->FocusCell(1, 7, true); // a click on a blank row
    Process();
    EXPECT_EQ(s.grid->Row(), 3);
    EXPECT_TRUE(s.log.contains(QStringLiteral("RowEnter 1 3 2 new")));
    EXPECT_FALSE(s.log.join(QLatin1Char('|')).contains(QStringLiteral(" 7 ")));
}

// The focus coming back to the grid enters the row the grid had kept. A
// screen that places the cursor on another row before the user has had a
// turn (a store that found a fault in another line) gets that row entered in
// full, so that the record it edits is the row's own; the row the focus
// entered is not left, as nothing of it was edited. After a turn the row
// entered is the row being edited, and SetCellPos carries it as before.
TEST_F(TObj_GridControlTest, SetCellPosRightAfterTheFocusReturnsEntersTheRowAskedFor)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    Process();
    s.gc->SetCellPos(1, 3);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    s.outside->SetFocus();
    Process();
    s.Reset();
    s.grid->SetFocus();
    s.gc->SetCellPos(2, 1);
    EXPECT_FALSE(s.log.contains(QStringLiteral("RowExit 1 3 2"))) << s.log.join(QLatin1Char('|')).toStdString();
    ASSERT_FALSE(s.log.isEmpty());
    EXPECT_EQ(s.log.mid(s.log.size() - 2), QStringList({"RowEnter 2 1 0", "CellEnter 2 1 0"}))
        << s.log.join(QLatin1Char('|')).toStdString();
    Process();
    EXPECT_EQ(Focus(), s.edit2);
    EXPECT_TRUE(s.PanelOver(s.panel2, 2, 1));
    // The row entered is left by the next move.
    s.Reset();
    Key(Qt::Key_Down);
    EXPECT_EQ(s.log, QStringList({"RowExit 2 1 0", "RowEnter 2 2 1", "CellEnter 2 2 1"}));

    // After a turn, the row the focus entered is carried over.
    s.outside->SetFocus();
    Process();
    s.grid->SetFocus();
    Process();
    s.Reset();
    s.gc->SetCellPos(1, 3);
    EXPECT_EQ(s.log.filter(QStringLiteral("Row")), QStringList()) << s.log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.log.contains(QStringLiteral("CellEnter 1 3 2")));
}

TEST_F(TObj_GridControlTest, FocusLeavingTheGridEndsTheRow)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 2);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    EXPECT_TRUE(s.gc->IsInGrid(s.edit1));
    EXPECT_FALSE(s.gc->IsInGrid(s.outside));
    s.Reset();
    s.outside->SetFocus();
    Process();
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 2 1"}));
    EXPECT_FALSE(s.panel1->isVisible());
    // Coming back enters the row again.
    s.Reset();
    s.grid->SetFocus();
    Process();
    EXPECT_EQ(s.log, QStringList({"RowEnter 1 2 1", "CellEnter 1 2 1"}));
    EXPECT_EQ(Focus(), s.edit1);
}

TEST_F(TObj_GridControlTest, MouseOnAnotherRowLeavesTheRowThenEntersTheNext)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 1);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    s.Reset();
    QTest::mouseClick(s.grid, Qt::LeftButton, Qt::NoModifier, s.CellCentre(2, 3));
    Process();
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 1 0", "RowEnter 2 3 2", "CellEnter 2 3 2"}))
        << s.log.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(s.PanelOver(s.panel2, 2, 3));
    EXPECT_EQ(Focus(), s.edit2);
}

// A standing panel stays over the current row whether a row is edited or
// not, enters rows wherever the focus is, and leaves the focus and the
// grid's own moves to the screen.
TEST_F(TObj_GridControlTest, AStandingPanelStaysOverTheCurrentRowAndLeavesTheFocusToTheScreen)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetCellPanel(2, nullptr);
    s.gc->SetPanelStands(true);
    ShowActive(&s.form);
    s.outside->SetFocus();
    s.grid->SetRow(1);
    Process();
    s.Reset();
    s.gc->SetEditMode(true);
    Process();
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 1)) << "over the current row before any row is entered";
    EXPECT_TRUE(s.log.isEmpty());
    EXPECT_EQ(Focus(), s.outside);

    // A row is entered with the focus outside the grid; the focus stays.
    s.gc->SetCellPos(1, 2);
    Process();
    EXPECT_EQ(s.log, QStringList({"RowEnter 1 2 1", "CellEnter 1 2 1"}));
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 2));
    EXPECT_EQ(Focus(), s.outside);

    // A click on another row moves no row.
    s.Reset();
    QTest::mouseClick(s.grid, Qt::LeftButton, Qt::NoModifier, s.CellCentre(1, 3));
    Process();
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_FALSE(s.log.join(QLatin1Char('|')).contains(QStringLiteral("Enter 1 3")));
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 2));

    // A key moves from the panel's field: the field is left, then the row.
    s.edit1->SetFocus();
    Process();
    s.Reset();
    Key(Qt::Key_Down);
    Process();
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 2 1", "RowEnter 1 3 2", "CellEnter 1 3 2"}))
        << s.log.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(s.grid->Row(), 3);
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 3));

    // The focus leaving ends the row; the panel stands on.
    s.edit1->SetFocus();
    Process();
    s.Reset();
    s.outside->SetFocus();
    Process();
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 3 2"}));
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 3));
    s.gc->RefreshAll();
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 3));

    // Selection mode hides it.
    s.gc->SetEditMode(false);
    EXPECT_FALSE(s.panel1->isVisible());
}

TEST_F(TObj_GridControlTest, EnterInAPanelReturnsToTheGrid)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    // The screen's Enter handling: column 1 -> column 2, column 2 -> the
    // next row's column 1 (by the grid, with the row events), and from the
    // last row a new row.
    bool isMax = false;
    s.gc->OnGridReturnKey = [&](TObject*, int ACol, int ARow, int, bool) {
        s.log << QStringLiteral("Return %1 %2 focus %3").arg(ACol).arg(ARow).arg(Focus() == s.grid ? "grid" : "other");
        if (ACol == 1)
            s.gc->SetCellPos(2, ARow);
        else if (ARow < s.gc->IndexToRow(s.list.Count() - 1))
            s.grid->FocusCell(1, ARow + 1, true);
        else
            s.gc->AddNewRow(1, isMax);
    };
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 2);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    s.Reset();
    Key(Qt::Key_Return);
    EXPECT_EQ(s.log, QStringList({"PanelExit", "Return 1 2 focus grid", "CellEnter 2 2 1"}));
    EXPECT_EQ(Focus(), s.edit2);
    EXPECT_FALSE(s.panel1->isVisible());
    s.Reset();
    Key(Qt::Key_Return);
    EXPECT_EQ(s.log, QStringList({"Return 2 2 focus grid", "RowExit 2 2 1", "RowEnter 1 3 2", "CellEnter 1 3 2"}));
    EXPECT_EQ(Focus(), s.edit1);
    Key(Qt::Key_Return);
    s.Reset();
    Key(Qt::Key_Return); // column 2 of the last record: a new row
    EXPECT_EQ(s.log, QStringList({"Return 2 3 focus grid", "RowExit 2 3 2", "RowEnter 1 4 3 new", "CellEnter 1 4 3 new"}));
    EXPECT_FALSE(isMax);
    EXPECT_EQ(Focus(), s.edit1);
}

// Enter and F1 handlers that go on to another stored row move as the arrow
// keys do: the row being edited is left before the row moved to is
// entered, so a screen stores the line it leaves and loads the next one.
TEST_F(TObj_GridControlTest, MoveToRowLeavesTheRowThenEntersTheOther)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    s.gc->OnGridReturnKey = [&](TObject*, int, int ARow, int, bool) { s.gc->MoveToRow(1, ARow + 1); };
    s.gc->OnGridF1Key = [&](TObject*, int, int ARow, int, bool) {
        if (ARow > s.grid->FixedRows())
            s.gc->MoveToRow(1, ARow - 1);
    };
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 2);
    Process();
    ASSERT_EQ(Focus(), s.edit1);
    s.Reset();
    Key(Qt::Key_Return);
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 2 1", "RowEnter 1 3 2", "CellEnter 1 3 2"}));
    EXPECT_EQ(Focus(), s.edit1);
    EXPECT_TRUE(s.PanelOver(s.panel1, 1, 3));
    s.Reset();
    Key(Qt::Key_F1);
    Key(Qt::Key_F1);
    EXPECT_EQ(s.log, QStringList({"PanelExit", "RowExit 1 3 2", "RowEnter 1 2 1", "CellEnter 1 2 1", "PanelExit",
                                  "RowExit 1 2 1", "RowEnter 1 1 0", "CellEnter 1 1 0"}));
    EXPECT_EQ(s.grid->Row(), 1);
    EXPECT_EQ(Focus(), s.edit1);
    // On the row it is on, nothing happens.
    s.Reset();
    s.gc->MoveToRow(1, 1);
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join(QLatin1Char('|')).toStdString();
}

TEST_F(TObj_GridControlTest, AddNewRowStopsAtMaxRec)
{
    // The screen takes the new row into the list when it is left.
    struct Case {
        int maxRec, records, fromIndex;
        bool added;
    };
    const Case cases[] = {
        {-1, 2, 2, true},
        {3, 1, 1, true},  // index 1 -> the third and last row
        {3, 2, 2, false}, // index 2 = MaxRec - 1
        {0, 0, 0, false}, // MaxRec 0 never adds
        {1, 0, 0, false},
    };
    for (const Case& c : cases) {
        TObj_GridControlTestScreen s(c.records);
        s.gc->SetMaxRec(c.maxRec);
        s.gc->OnRowExit = [&s](TObject*, int, int, int, bool IsNew) {
            if (IsNew)
                s.list.Add(TObj_GridControlTestRec{77});
        };
        s.gc->SetEditMode(true);
        ShowActive(&s.form);
        s.grid->SetFocus();
        s.gc->SetCellPos(1, s.gc->IndexToRow(c.fromIndex));
        Process();
        bool isMax = !c.added;
        const int rowsBefore = s.grid->RowCount();
        const bool added = s.gc->AddNewRow(2, isMax);
        const QString what = QStringLiteral("max %1 records %2 from %3").arg(c.maxRec).arg(c.records).arg(c.fromIndex);
        EXPECT_EQ(added, c.added) << what.toStdString();
        EXPECT_EQ(isMax, !c.added) << what.toStdString();
        if (c.added) {
            EXPECT_EQ(s.grid->Row(), s.gc->IndexToRow(c.fromIndex + 1));
            EXPECT_EQ(s.grid->Col(), 2);
            EXPECT_EQ(s.list.Count(), c.fromIndex + 1);
            EXPECT_TRUE(s.gc->IsNewRow(s.grid->Row()));
        } else {
            EXPECT_EQ(s.grid->Row(), s.gc->IndexToRow(c.fromIndex));
            EXPECT_EQ(s.grid->RowCount(), rowsBefore);
        }
        s.form.hide();
    }
}

TEST_F(TObj_GridControlTest, DeleteRowRemovesRecordAndEntersTheNextRow)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    ShowActive(&s.form);
    s.grid->SetFocus();
    s.gc->SetCellPos(1, 2);
    Process();
    s.Reset();
    s.gc->DeleteRow(2);
    ASSERT_EQ(s.list.Count(), 2);
    EXPECT_EQ(s.list.Item<TObj_GridControlTestRec>(1).Code, 30);
    EXPECT_EQ(s.grid->RowCount(), 1 + 3); // two records and the new row
    EXPECT_EQ(s.grid->Cells(1, 2), QStringLiteral("30"));
    EXPECT_EQ(s.grid->Cells(1, 3), QString());
    // No exit for the deleted row (its copy would overwrite the record that
    // moved up); the row now under the cursor is entered.
    EXPECT_FALSE(s.log.join(QLatin1Char('|')).contains(QStringLiteral("RowExit")));
    EXPECT_TRUE(s.log.contains(QStringLiteral("RowEnter 1 2 1")));
    // The last record: the cursor ends on the new row.
    s.gc->SetCellPos(1, 3);
    s.gc->DeleteRow(2);
    EXPECT_EQ(s.list.Count(), 1);
    EXPECT_EQ(s.grid->RowCount(), 1 + 2);
    EXPECT_EQ(s.grid->Row(), 2);
}

TEST_F(TObj_GridControlTest, SelectionStateHasNoRowEventsAndRefusesOperations)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(false);
    ShowActive(&s.form);
    s.grid->SetFocus();
    Process();
    s.grid->FocusCell(1, 3, true);
    s.gc->SetCellPos(2, 2); // positioning works in selection state
    Process();
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_TRUE(s.log.isEmpty()) << s.log.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(s.panel1->isVisible());
    EXPECT_FALSE(s.gc->IsInGrid(s.grid));

    struct Case {
        const char* operation;
        std::function<void()> run;
    };
    bool isMax = false;
    Word key = 0;
    char16_t ch = 0;
    const Case cases[] = {
        {"GridKeyDown", [&] { key = VK_DOWN; s.gc->GridKeyDown(key, {}); EXPECT_EQ(key, 0); }},
        {"GridKeyDown", [&] { key = VK_F1; s.gc->GridKeyDown(key, {}); }},
        {"GridKeyPress", [&] { ch = 13; s.gc->GridKeyPress(ch); EXPECT_EQ(ch, 0); }},
        {"AddNewRow", [&] { EXPECT_FALSE(s.gc->AddNewRow(1, isMax)); }},
        {"DeleteRow", [&] { s.gc->DeleteRow(2); }},
        {"MoveToRow", [&] { s.gc->MoveToRow(1, 1); }},
    };
    for (const Case& c : cases) {
        refused.clear();
        c.run();
        EXPECT_EQ(refused, QStringList({QStringLiteral("%1は選択状態では実行できません。").arg(QLatin1String(c.operation))}));
    }
    EXPECT_EQ(s.list.Count(), 3);
    EXPECT_EQ(s.grid->Row(), 2);
    EXPECT_TRUE(s.log.isEmpty());
    // A key the controller does not handle is not refused.
    refused.clear();
    key = 'A';
    s.gc->GridKeyDown(key, {});
    EXPECT_EQ(key, 'A');
    EXPECT_TRUE(refused.isEmpty());
}

TEST_F(TObj_GridControlTest, HandlersOfTheGridAreKeptAndRestored)
{
    TObj_GridControlTestScreen s(2);
    QStringList formLog;
    auto grid = std::make_unique<TssStringGrid>();
    grid->SetColCount(3);
    grid->OnEnterCell = [&](TObject*, int c, int r) { formLog << QStringLiteral("form %1 %2").arg(c).arg(r); };
    TObj_GridControl gc;
    gc.SetList(&s.list);
    gc.SetGrid(grid.get());
    gc.OnRowEnter = [&](TObject*, int, int r, int, bool) { formLog << QStringLiteral("row %1").arg(r); };
    gc.SetEditMode(true);
    gc.SetCellPos(1, 1); // focus elsewhere: no entry yet
    grid->FocusCell(1, 2, true);
    // The controller's row entry first, then the form's own handler.
    ASSERT_GE(formLog.size(), 2);
    EXPECT_EQ(formLog.mid(formLog.size() - 2), QStringList({"row 2", "form 1 2"}));
    gc.SetGrid(nullptr);
    formLog.clear();
    grid->FocusCell(2, 2, true);
    EXPECT_EQ(formLog, QStringList({"form 2 2"}));
}

TEST_F(TObj_GridControlTest, InvertMarksOneRow)
{
    TObj_GridControlTestScreen s(3);
    s.gc->SetEditMode(true);
    s.gc->SetInvert(2);
    EXPECT_EQ(s.gc->InvertRow(), 2);
    EXPECT_EQ(s.grid->RowColor(2), clHighlight);
    s.gc->SetInvert(3);
    EXPECT_NE(s.grid->RowColor(2), clHighlight);
    EXPECT_EQ(s.grid->RowColor(3), clHighlight);
    s.gc->ResetInvert();
    EXPECT_EQ(s.gc->InvertRow(), -1);
    EXPECT_NE(s.grid->RowColor(3), clHighlight);
}
