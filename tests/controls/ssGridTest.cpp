#include "controls/ssEditBase.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <functional>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QRegularExpression>

namespace {

// A form with the grid and an edit after it, so that the focus can leave.
struct GridForm {
    TForm form;
    TssStringGrid* grid;
    TEdit* after;
    QStringList log;
    GridForm()
    {
        form.resize(500, 400);
        grid = new TssStringGrid(&form, &form);
        grid->SetBounds(10, 10, 400, 200);
        after = new TEdit(&form, &form);
        after->SetBounds(10, 250, 100, 24);
        grid->OnEnter = [this](TObject*) { log << "Enter"; };
        grid->OnExit = [this](TObject*) { log << "Exit"; };
        grid->OnClick = [this](TObject*) { log << "Click"; };
        grid->OnEnterCell = [this](TObject*, int c, int r) { log << QStringLiteral("EnterCell %1,%2").arg(c).arg(r); };
        grid->OnExitCell = [this](TObject*, int c, int r, bool& can) {
            log << QStringLiteral("ExitCell %1,%2").arg(c).arg(r);
            can = allowExit;
        };
        grid->OnSelectCell = [this](TObject*, int c, int r, bool&) { log << QStringLiteral("SelectCell %1,%2").arg(c).arg(r); };
        grid->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { log << "MouseDown"; };
    }
    bool allowExit = true;
    QPoint CellCentre(int c, int r) const
    {
        const TRect rc = grid->CellRect(c, r);
        return QPoint((rc.Left + rc.Right) / 2, (rc.Top + rc.Bottom) / 2) + grid->ClientOrigin();
    }
};

} // namespace

class ssGridTest : public WidgetFixture {
protected:
    // The grid's form shown, active, with the focus in Focused.
    static void ShowFocused(GridForm& f, TWinControl* Focused)
    {
        ShowActive(&f.form);
        Focused->SetFocus();
        Process();
    }
};

TEST_F(ssGridTest, CountsAndFixedLimits)
{
    TssStringGrid g;
    g.SetColCount(0);
    EXPECT_EQ(g.ColCount(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    g.SetRowCount(1);
    EXPECT_EQ(g.FixedRows(), 0);
    g.SetRowCount(5);
    g.SetFixedRows(1);
    try {
        g.SetFixedRows(5);
        FAIL();
    } catch (const EInvalidGridOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("固定行の数は行数より小さくなければなりません"));
    }
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_THROW(g.SetFixedCols(-1), EInvalidGridOperation);
    g.SetColCount(5);
    EXPECT_EQ(g.ColWidths(g.ColCount()), g.DefaultColWidth());
    EXPECT_THROW(g.SetColWidths(g.ColCount(), 10), EInvalidGridOperation);
    g.SetColWidths(2, 30);
    g.SetColCount(8);
    EXPECT_EQ(g.ColWidths(2), 30);
    EXPECT_EQ(g.ColWidths(7), 64);
}

TEST_F(ssGridTest, GeometryAndHitTest)
{
    TssStringGrid g;
    g.SetBorderStyle(TBorderStyle::bsNone);
    g.resize(64 * 3 + 3, 24 * 4 + 4);
    g.SetScrollBars(TScrollStyle::ssNone);
    // Column 0 fixed: 0..63, line at 64; column 1 at 65..128.
    EXPECT_EQ(g.CellRect(1, 1), TRect(65, 25, 129, 49));
    EXPECT_EQ(g.MouseCoord(70, 30), (TGridCoord{1, 1}));
    EXPECT_EQ(g.MouseCoord(1000, 30), (TGridCoord{-1, -1}));
    EXPECT_EQ(g.VisibleColCount(), 2);
    EXPECT_EQ(g.VisibleRowCount(), 3);
    // A custom column line narrower than the grid line widens the cell.
    g.SetGridLineWidth(3);
    TPen thin;
    thin.Width = 1;
    thin.Color = clRed;
    g.SetColLine(1, thin);
    const TRect r = g.CellRect(1, 1);
    EXPECT_EQ(r.Right - r.Left, 64 + 2);
}

// A grid given the height for N rows shows exactly those rows whole, with
// their lines, whatever its border and line width.
TEST_F(ssGridTest, HeightForRowsShowsThoseRowsWhole)
{
    const struct Case {
        const char* Why;
        TBorderStyle Border;
        int LineWidth;
        bool HorzLines;
        int Rows;
    } cases[] = {
        {"single border, thin lines", TBorderStyle::bsSingle, 1, true, 17},
        {"no border", TBorderStyle::bsNone, 1, true, 16},
        {"thick lines", TBorderStyle::bsSingle, 3, true, 5},
        {"no row lines", TBorderStyle::bsSingle, 2, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Why);
        TssStringGrid g;
        g.SetColCount(1);
        g.SetFixedCols(0);
        g.SetRowCount(40);
        g.SetDefaultRowHeight(18);
        g.SetBorderStyle(c.Border);
        g.SetGridLineWidth(c.LineWidth);
        if (!c.HorzLines)
            g.SetOptions(g.Options() >> goFixedHorzLine >> goHorzLine);
        g.resize(200, g.HeightForRows(c.Rows));
        EXPECT_EQ(g.VisibleRowCount(), c.Rows - g.FixedRows());
        const TRect last = g.CellRect(0, c.Rows - 1);
        EXPECT_LE(last.Bottom, g.ClientHeight()) << "the last row whole";
        // The last line may fall outside; a pixel more and the row is cut.
        g.resize(200, g.HeightForRows(c.Rows) - 1 - c.LineWidth);
        EXPECT_EQ(g.VisibleRowCount(), c.Rows - g.FixedRows() - 1);
    }
}

TEST_F(ssGridTest, SelectionWriteScrollsWithoutCellEvents)
{
    GridForm f;
    f.grid->SetRowCount(100);
    f.log.clear();
    f.grid->SetSelection({1, 50, 2, 52});
    EXPECT_TRUE(f.log.isEmpty());
    EXPECT_EQ(f.grid->Row(), 52);
    EXPECT_GT(f.grid->TopRow(), 1);
    EXPECT_EQ(f.grid->Selection(), (TGridRect{1, 50, 2, 52}));
}

// A view scrolled to its end comes back to the largest top-left row when the
// rows get fewer or the grid taller, and every move of the top-left cell is
// reported. The grid's client holds the title and 6 full rows.
TEST_F(ssGridTest, FewerRowsOrATallerGridPullTheViewBackToItsLimit)
{
    struct Case {
        const char* name;
        int rows;
        int currentRow; // 0: the current cell stays on the first row
        std::function<void(TssStringGrid*)> change;
        int topRow;
    };
    const Case cases[] = {
        {"rows reduced, the current row on the last", 100, 99, [](TssStringGrid* g) { g->SetRowCount(6); }, 1},
        {"rows reduced below the top row", 100, 0, [](TssStringGrid* g) { g->SetRowCount(50); }, 44},
        {"the grid made taller", 20, 19, [](TssStringGrid* g) { g->SetBounds(10, 10, 400, 380); }, 6},
        {"the grid made tall enough for every row", 10, 9, [](TssStringGrid* g) { g->SetBounds(10, 10, 400, 380); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridForm f;
        f.grid->SetRowCount(c.rows);
        ShowActive(&f.form);
        Process();
        if (c.currentRow > 0)
            f.grid->SetRow(c.currentRow);
        else
            f.grid->SetTopRow(c.rows - 6);
        ASSERT_EQ(f.grid->TopRow(), c.rows - 6);
        QList<int> moves;
        f.grid->OnTopLeftChanged = [&](TObject*) { moves << f.grid->TopRow(); };
        c.change(f.grid);
        Process();
        EXPECT_EQ(f.grid->TopRow(), c.topRow);
        if (moves.isEmpty()) {
            ADD_FAILURE() << "the move was not reported";
            continue;
        }
        EXPECT_EQ(moves.last(), c.topRow);
        for (int i = 1; i < moves.size(); ++i)
            EXPECT_NE(moves[i], moves[i - 1]);
    }
}

// A current cell that fewer rows or columns leave outside the grid moves onto
// the last one as any move does: the old cell is left, the new one selected
// and entered, and an open editor gives up the vanished cell, closing or
// showing the new cell's text; the typed text never reaches a cell later.
TEST_F(ssGridTest, FewerRowsOrColumnsMoveTheCurrentCellAsAnyMoveDoes)
{
    struct Case {
        const char* name;
        bool rows;
        bool alwaysShow;
        TGridCoord from, to;
    };
    const Case cases[] = {
        {"rows reduced, editor opened", true, false, {1, 8}, {1, 4}},
        {"rows reduced, editor always shown", true, true, {2, 8}, {2, 4}},
        {"columns reduced, editor opened", false, false, {4, 2}, {2, 2}},
        {"columns reduced, editor always shown", false, true, {4, 3}, {2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridForm f;
        f.grid->SetRowCount(10);
        f.grid->SetCells(c.to.X, c.to.Y, QStringLiteral("kept"));
        f.grid->OnSetEditText = [&](TObject*, int col, int row, const QString& v) {
            f.log << QStringLiteral("SetEditText %1,%2 %3").arg(col).arg(row).arg(v);
        };
        TGridOptions o = f.grid->Options();
        o << goEditing;
        if (c.alwaysShow)
            o << goAlwaysShowEditor;
        f.grid->SetOptions(o);
        ShowFocused(f, f.grid);
        f.grid->SetCol(c.from.X);
        f.grid->SetRow(c.from.Y);
        f.grid->SetEditorMode(true);
        Process();
        ASSERT_TRUE(f.grid->InplaceEditor() && f.grid->InplaceEditor()->isVisible());
        f.grid->InplaceEditor()->setText(QStringLiteral("typed"));
        f.log.clear();
        if (c.rows)
            f.grid->SetRowCount(5);
        else
            f.grid->SetColCount(3);
        Process();
        EXPECT_EQ(f.grid->Col(), c.to.X);
        EXPECT_EQ(f.grid->Row(), c.to.Y);
        const QString from = QStringLiteral("%1,%2").arg(c.from.X).arg(c.from.Y);
        const QString to = QStringLiteral("%1,%2").arg(c.to.X).arg(c.to.Y);
        const QStringList cellEvents = f.log.filter(QRegularExpression(QStringLiteral("^(Exit|Select|Enter)Cell")));
        EXPECT_EQ(cellEvents, (QStringList{"ExitCell " + from, "SelectCell " + to, "EnterCell " + to}));
        TssInplaceEdit* ed = f.grid->InplaceEditor();
        EXPECT_EQ(ed->isVisible(), c.alwaysShow);
        if (ed->isVisible()) {
            EXPECT_EQ(ed->Text(), QStringLiteral("kept"));
        }
        // A later move hands nothing of the vanished cell to any cell.
        f.log.clear();
        f.grid->SetRow(1);
        Process();
        EXPECT_EQ(f.grid->Cells(c.to.X, c.to.Y), QStringLiteral("kept"));
        EXPECT_TRUE(f.log.filter(QStringLiteral("typed")).isEmpty()) << f.log.join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(ssGridTest, AttributePrecedenceAndNormalising)
{
    TssStringGrid g;
    g.SetColor(clWhite);
    // Own colour equal to what the cell shows anyway is no override.
    g.SetCellColor(2, 2, clWhite);
    EXPECT_EQ(g.CellInfo().Color(), -1);
    EXPECT_EQ(g.CellColor(2, 2), clWhite);
    g.SetRowColor(2, clYellow);
    EXPECT_EQ(g.CellColor(2, 2), clYellow);
    g.SetColColor(2, clAqua);
    EXPECT_EQ(g.CellColor(2, 2), clAqua);          // column before row
    EXPECT_EQ(g.CellColor(2, 0), g.FixedColor());  // the title keeps the fixed colour
    EXPECT_EQ(g.CellColor(0, 2), g.FixedColor());
    g.SetCellColor(2, 2, clRed);
    EXPECT_EQ(g.CellColor(2, 2), clRed);
    // The pinned title follows a new fixed colour.
    g.SetFixedColor(clGray);
    EXPECT_EQ(g.CellColor(2, 0), clGray);
    EXPECT_TRUE(g.WriteCellExtents().contains(QStringLiteral("CellColor")));

    // Fonts: a copy of the grid's font is no column font.
    g.SetColFont(1, g.Font());
    EXPECT_FALSE(g.IsSetColFont(1));
    TFont red = g.CellFont(3, 3);
    red.Color = clRed;
    g.SetCellFont(3, 3, red);
    EXPECT_TRUE(g.IsSetCellFont(3, 3));
    EXPECT_EQ(g.ResolveCellFont(3, 3).Color, clRed);
    // Lines: the canvas pen is the grid line.
    g.SetColLine(1, g.DefLine());
    EXPECT_EQ(g.LineWidthAfter(true, 1), g.GridLineWidth());
}

TEST_F(ssGridTest, CellLinesReadFillsSidesAndMovesKeepRowRecords)
{
    TssStringGrid g;
    TssCellLine line = g.CellOuterLine(2, 2);
    ASSERT_TRUE(line.BottomLine().has_value());
    TPen p = *line.BottomLine();
    p.Width = 2;
    line.SetBottomLine(p);
    g.SetCellOuterLine(2, 2, line);
    g.CellInfo().SetCol(2);
    g.CellInfo().SetRow(2);
    const TssCellLine* stored = g.CellInfo().CellOuterLine();
    ASSERT_NE(stored, nullptr);
    EXPECT_TRUE(stored->UpperLine() && stored->LeftLine() && stored->RightLine());
    EXPECT_EQ(stored->BottomLine()->Width, 2);
    // An empty line object changes nothing.
    g.SetCellOuterLine(2, 2, TssCellLine());
    EXPECT_TRUE(g.IsSetCellLine(2, 2));

    g.SetRowCount(6);
    g.SetCellColor(1, 2, clRed);
    g.SetRowColor(2, clYellow);
    g.MoveRow(2, 5);
    EXPECT_EQ(g.CellColor(1, 5), clRed);
    EXPECT_EQ(g.RowColor(2), clYellow);
}

TEST_F(ssGridTest, StoredFormRoundTripAndScaling)
{
    TssStringGrid a;
    a.SetColColor(2, clAqua);
    TFont f = a.Font();
    f.SetSize(10);
    f.Style << fsBold;
    a.SetColFont(3, f);
    TssCellLine l;
    TPen pen;
    pen.Color = clBlue;
    l.SetRightLine(pen);
    a.SetCellOuterLine(1, 1, l);
    const auto props = a.WriteCellExtents();
    TssStringGrid b;
    b.ReadCellExtents(props);
    EXPECT_EQ(b.ColColor(2), clAqua);
    EXPECT_TRUE(b.IsSetColFont(3));
    EXPECT_TRUE(b.ColFont(3).Style().Contains(fsBold));
    EXPECT_TRUE(b.IsSetCellLine(1, 1));
    EXPECT_EQ(b.WriteCellExtents(), props);

    b.ChangeScale(3, 2);
    EXPECT_EQ(b.ColFont(3).Size(), 15);
    EXPECT_EQ(b.ColWidths(1), 64);
}

// A font that differs from the one in force only in its character spacing
// is an override of its own, and the stored form keeps that spacing.
TEST_F(ssGridTest, AFontDifferingOnlyInPitchStaysAndSurvivesTheStoredForm)
{
    enum Kind { Col, Row, Cell };
    struct Case {
        Kind kind;
        TFontPitch pitch;
    };
    const Case cases[] = {{Col, fpFixed}, {Col, fpVariable}, {Row, fpFixed}, {Row, fpVariable}, {Cell, fpFixed},
        {Cell, fpVariable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " pitch " << static_cast<int>(c.pitch));
        TssStringGrid a;
        TFont f = a.Font();
        f.Pitch = c.pitch;
        const auto set = [&](TssStringGrid& g, const TFont& font) {
            if (c.kind == Col)
                g.SetColFont(2, font);
            else if (c.kind == Row)
                g.SetRowFont(3, font);
            else
                g.SetCellFont(2, 3, font);
        };
        const auto isSet = [&](const TssStringGrid& g) {
            return c.kind == Col ? g.IsSetColFont(2) : c.kind == Row ? g.IsSetRowFont(3) : g.IsSetCellFont(2, 3);
        };
        set(a, f);
        ASSERT_TRUE(isSet(a));
        EXPECT_EQ(a.ResolveCellFont(2, 3).Pitch, c.pitch);
        TssStringGrid b;
        b.ReadCellExtents(a.WriteCellExtents());
        EXPECT_TRUE(isSet(b));
        EXPECT_EQ(b.ResolveCellFont(2, 3).Pitch, c.pitch);
        EXPECT_EQ(b.WriteCellExtents(), a.WriteCellExtents());
        // Setting the inherited font again, pitch and all, removes the override.
        set(a, a.Font());
        EXPECT_FALSE(isSet(a));
    }
    // A pitch code other than 1 and 2 reads as the face's own spacing.
    TssStringGrid g;
    const TFont base = g.Font();
    g.ReadCellExtents({{QStringLiteral("ColFont"),
        {2, base.Charset, static_cast<int>(clRed), base.Height(), base.Name, 7, 1}}});
    ASSERT_TRUE(g.IsSetColFont(2));
    EXPECT_EQ(g.ResolveCellFont(2, 3).Pitch, fpDefault);
    EXPECT_EQ(g.ResolveCellFont(2, 3).Color, clRed);
}

// A font, pen or cell line the grid hands out writes itself back when it is
// changed in place: the grid then draws and stores what the setter would
// have given it.
TEST_F(ssGridTest, ChangingAHandedOutFontPenOrCellLineWritesItBack)
{
    struct Case {
        const char* name;
        std::function<void(TssStringGrid&)> inPlace;
        std::function<void(TssStringGrid&)> viaSetter;
    };
    const auto widerBottom = [](TssCellLine& l) {
        TPen p = *l.BottomLine();
        p.Width = 2;
        l.SetBottomLine(p);
    };
    const Case cases[] = {
        {"column font", [](TssStringGrid& g) { g.ColFont(2).SetColor(clRed); },
            [](TssStringGrid& g) {
                TFont f = g.ColFont(2);
                f.Color = clRed;
                g.SetColFont(2, f);
            }},
        {"row font", [](TssStringGrid& g) { g.RowFont(2).SetStyle(fsBold); },
            [](TssStringGrid& g) {
                TFont f = g.RowFont(2);
                f.Style = fsBold;
                g.SetRowFont(2, f);
            }},
        {"cell font", [](TssStringGrid& g) { g.CellFont(2, 2).SetColor(clRed); },
            [](TssStringGrid& g) {
                TFont f = g.CellFont(2, 2);
                f.Color = clRed;
                g.SetCellFont(2, 2, f);
            }},
        {"column line", [](TssStringGrid& g) { g.ColLine(1).SetWidth(3); },
            [](TssStringGrid& g) {
                TPen p = g.ColLine(1);
                p.Width = 3;
                g.SetColLine(1, p);
            }},
        {"row line", [](TssStringGrid& g) { g.RowLine(1).SetColor(clRed); },
            [](TssStringGrid& g) {
                TPen p = g.RowLine(1);
                p.Color = clRed;
                g.SetRowLine(1, p);
            }},
        {"cell outer line", [&](TssStringGrid& g) { widerBottom(g.CellOuterLine(2, 2)); },
            [&](TssStringGrid& g) {
                TssCellLine l = g.CellOuterLine(2, 2);
                widerBottom(l);
                g.SetCellOuterLine(2, 2, l);
            }},
        {"cell inner line", [&](TssStringGrid& g) { widerBottom(g.CellInnerLine(2, 2)); },
            [&](TssStringGrid& g) {
                TssCellLine l = g.CellInnerLine(2, 2);
                widerBottom(l);
                g.SetCellInnerLine(2, 2, l);
            }},
    };
    const auto makeGrid = [](TssStringGrid& g) {
        g.resize(330, 130);
        for (int c = 0; c < g.ColCount(); ++c)
            for (int r = 0; r < g.RowCount(); ++r)
                g.SetCells(c, r, QStringLiteral("WM%1").arg(c * 10 + r));
    };
    TssStringGrid plain;
    makeGrid(plain);
    const QImage untouched = plain.grab().toImage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssStringGrid a, b;
        makeGrid(a);
        makeGrid(b);
        c.inPlace(a);
        c.viaSetter(b);
        EXPECT_FALSE(b.WriteCellExtents().isEmpty());
        EXPECT_EQ(a.WriteCellExtents(), b.WriteCellExtents());
        const QImage drawn = a.grab().toImage();
        EXPECT_NE(drawn, untouched);
        EXPECT_EQ(drawn, b.grab().toImage());
    }
    // A handed-out object read and left alone changes nothing.
    TssStringGrid g;
    makeGrid(g);
    TFont copy = g.ColFont(2);
    copy.Color = clRed;
    g.CellOuterLine(2, 2);
    EXPECT_TRUE(g.WriteCellExtents().isEmpty());
    EXPECT_FALSE(g.IsSetColFont(2));
}

TEST_F(ssGridTest, KeysFireExitSelectEnterClickInOrder)
{
    GridForm f;
    ShowFocused(f, f.grid);
    EXPECT_EQ(f.log, (QStringList{"Enter", "EnterCell 1,1"}));
    f.log.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(f.log, (QStringList{"ExitCell 1,1", "SelectCell 1,2", "EnterCell 1,2", "Click"}));
    EXPECT_EQ(f.grid->Row(), 2);
}

TEST_F(ssGridTest, RefusedExitKeepsCellAndFocus)
{
    GridForm f;
    ShowFocused(f, f.grid);
    f.allowExit = false;
    f.log.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.log, (QStringList{"ExitCell 1,1", "Click"}));
    f.log.clear();
    f.after->SetFocus();
    Process();
    EXPECT_TRUE(f.grid->GridOrEditorFocused());
    EXPECT_FALSE(f.log.contains("Exit"));
    // Row writes are refused too.
    f.grid->SetRow(3);
    EXPECT_EQ(f.grid->Row(), 1);
    // Page Down still scrolls the view.
    f.grid->SetRowCount(200);
    f.log.clear();
    Key(Qt::Key_PageDown);
    EXPECT_GT(f.grid->TopRow(), 1);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_TRUE(f.log.contains("Click"));
    // Allowed again: the focus may leave.
    f.allowExit = true;
    f.after->SetFocus();
    Process();
    EXPECT_TRUE(f.after->hasFocus());
    EXPECT_TRUE(f.log.contains("Exit"));
}

TEST_F(ssGridTest, WithoutAHandlerTheLastExitAnswerStands)
{
    // A grid never given a handler lets the cell and the focus go.
    {
        GridForm f;
        f.grid->OnExitCell = nullptr;
        ShowFocused(f, f.grid);
        Key(Qt::Key_Down);
        EXPECT_EQ(f.grid->Row(), 2);
        f.grid->SetRow(3);
        EXPECT_EQ(f.grid->Row(), 3);
        f.after->SetFocus();
        Process();
        EXPECT_TRUE(f.after->hasFocus());
        EXPECT_TRUE(f.log.contains("Exit"));
    }
    // A handler refuses once and is then taken away: the refusal stands for
    // keys, Row writes and the focus alike.
    GridForm f;
    ShowFocused(f, f.grid);
    f.allowExit = false;
    Key(Qt::Key_Down);
    ASSERT_EQ(f.grid->Row(), 1);
    f.grid->OnExitCell = nullptr;
    f.log.clear();
    Key(Qt::Key_Down);
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.log, (QStringList{"Click"}));
    f.grid->SetRow(3);
    EXPECT_EQ(f.grid->Row(), 1);
    f.after->SetFocus();
    Process();
    EXPECT_TRUE(f.grid->GridOrEditorFocused());
    EXPECT_FALSE(f.log.contains("Exit"));
}

TEST_F(ssGridTest, RowOutOfRangeFiresExitThenRaises)
{
    GridForm f;
    ShowFocused(f, f.grid);
    f.log.clear();
    EXPECT_THROW(f.grid->SetRow(f.grid->RowCount()), EInvalidGridOperation);
    EXPECT_EQ(f.log.value(0), "ExitCell 1,1");
}

TEST_F(ssGridTest, ClickIntoGridFiresOneEnterCellForClickedCell)
{
    GridForm f;
    ShowFocused(f, f.after);
    f.log.clear();
    QTest::mouseClick(f.grid, Qt::LeftButton, Qt::NoModifier, f.CellCentre(3, 2));
    Process();
    EXPECT_EQ(f.log, (QStringList{"Enter", "SelectCell 3,2", "EnterCell 3,2", "MouseDown", "Click"}));
    EXPECT_EQ(f.grid->Col(), 3);
    EXPECT_EQ(f.grid->Row(), 2);
}

TEST_F(ssGridTest, ClickOnFixedCellEntersCurrentCell)
{
    GridForm f;
    ShowFocused(f, f.after);
    f.log.clear();
    QTest::mouseClick(f.grid, Qt::LeftButton, Qt::NoModifier, f.CellCentre(2, 0));
    Process();
    EXPECT_EQ(f.log.mid(0, 3), (QStringList{"Enter", "EnterCell 1,1", "MouseDown"}));
}

TEST_F(ssGridTest, RowSelectMovesWithinRowFireNoCellEvents)
{
    GridForm f;
    f.grid->SetColCount(10);
    TGridOptions o = f.grid->Options();
    o << goRowSelect;
    f.grid->SetOptions(o);
    ShowFocused(f, f.grid);
    f.log.clear();
    Key(Qt::Key_Right);
    EXPECT_FALSE(f.log.contains("ExitCell 1,1"));
    Key(Qt::Key_Down);
    EXPECT_TRUE(f.log.contains("ExitCell 1,1"));
    EXPECT_TRUE(f.log.contains("EnterCell 1,2"));
}

// Shift held keeps the anchor, Shift+Tab too: with range selection
// Shift+Tab stretches the selection back over the cell it leaves; without
// it the selection is the current cell alone.
TEST_F(ssGridTest, ShiftTabKeepsTheAnchorAsShiftDoes)
{
    for (const bool range : {true, false}) {
        SCOPED_TRACE(range);
        GridForm f;
        f.grid->SetColCount(6);
        TGridOptions o = f.grid->Options();
        o << goTabs;
        if (range)
            o << goRangeSelect;
        else
            o >> goRangeSelect;
        f.grid->SetOptions(o);
        ShowFocused(f, f.grid);
        f.grid->SetCol(3);
        Process();
        Key(Qt::Key_Tab);
        EXPECT_EQ(f.grid->Col(), 4);
        EXPECT_EQ(f.grid->Selection(), (TGridRect{4, 1, 4, 1})) << "Tab moves the anchor";
        Key(Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(f.grid->Col(), 3);
        EXPECT_EQ(f.grid->Selection(), range ? (TGridRect{3, 1, 4, 1}) : (TGridRect{3, 1, 3, 1}));
    }
}

TEST_F(ssGridTest, WheelScrollsOrMovesRow)
{
    GridForm f;
    ShowActive(&f.form);
    // No vertical scroll bar: the row moves and stops at the last row.
    f.grid->SetFocus();
    Process();
    for (int i = 0; i < 10; ++i)
        f.grid->DoMouseWheel(TShiftState(), -120, {50, 50});
    EXPECT_EQ(f.grid->Row(), 4);
    for (int i = 0; i < 10; ++i)
        f.grid->DoMouseWheel(TShiftState(), 120, {50, 50});
    EXPECT_EQ(f.grid->Row(), 1);
    f.grid->SetRowCount(300);
    f.grid->DoMouseWheel(TShiftState(), -120, {50, 50});
    EXPECT_EQ(f.grid->Row(), 1);
    EXPECT_EQ(f.grid->TopRow(), 2);
}

// The grid's scroll bars are part of the grid: a wheel turned over either
// of them is the grid's wheel (its event, one line), not a slide of the
// bar's thumb that leaves the rows where they are.
TEST_F(ssGridTest, WheelOverTheScrollBarsIsTheGridsWheel)
{
    GridForm f;
    f.grid->SetColCount(40);
    f.grid->SetRowCount(300);
    ShowActive(&f.form);
    f.grid->SetFocus();
    Process();
    QScrollBar* bars[2] = {};
    for (QScrollBar* bar : f.grid->findChildren<QScrollBar*>())
        bars[bar->orientation() == Qt::Vertical ? 0 : 1] = bar;
    ASSERT_TRUE(bars[0] && bars[0]->isVisible());
    ASSERT_TRUE(bars[1] && bars[1]->isVisible());
    QStringList heard;
    f.grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool&) { heard << QStringLiteral("down"); };
    f.grid->OnMouseWheelUp = [&](TObject*, TShiftState, TPoint, bool&) { heard << QStringLiteral("up"); };
    // Where the cells' wheel leaves the vertical bar after one line down.
    f.grid->DoMouseWheel(TShiftState(), -120, {50, 50});
    ASSERT_EQ(f.grid->TopRow(), 2);
    const int oneLineDown = bars[0]->value();
    f.grid->DoMouseWheel(TShiftState(), 120, {50, 50});
    ASSERT_EQ(f.grid->TopRow(), 1);
    const int atTop = bars[0]->value();
    for (const char* name : {"vertical", "horizontal"}) {
        QScrollBar* bar = bars[name[0] == 'h'];
        heard.clear();
        const auto turn = [&](int Delta) {
            const QPointF at(bar->width() / 2, bar->height() / 2);
            QWheelEvent ev(at, bar->mapToGlobal(at), QPoint(), QPoint(0, Delta), Qt::NoButton, Qt::NoModifier,
                           Qt::NoScrollPhase, false);
            QApplication::sendEvent(bar, &ev);
        };
        turn(-120);
        EXPECT_EQ(f.grid->TopRow(), 2) << name;
        EXPECT_EQ(f.grid->Row(), 1) << name;
        EXPECT_EQ(f.grid->LeftCol(), 1) << name;
        EXPECT_EQ(bars[0]->value(), oneLineDown) << name;
        turn(120);
        EXPECT_EQ(f.grid->TopRow(), 1) << name;
        EXPECT_EQ(bars[0]->value(), atTop) << name;
        EXPECT_EQ(bars[1]->value(), 0) << name;
        EXPECT_EQ(heard, (QStringList{QStringLiteral("down"), QStringLiteral("up")})) << name;
    }
}

TEST_F(ssGridTest, PaintsHighlightOnlyWithCanReverse)
{
    TssStringGrid g;
    g.SetBorderStyle(TBorderStyle::bsNone);
    g.SetScrollBars(TScrollStyle::ssNone);
    g.resize(400, 200);
    g.SetSelection({1, 1, 3, 3});
    const QPoint inside(65 + 65 + 10, 25 + 25 + 10); // cell (2, 2)
    QImage img = g.grab().toImage();
    EXPECT_EQ(QColorToColor(img.pixelColor(inside)), ColorToRGB(clHighlight));
    TGridOptions o = g.Options();
    o >> goCanReverse;
    g.SetOptions(o);
    img = g.grab().toImage();
    EXPECT_EQ(QColorToColor(img.pixelColor(inside)), ColorToRGB(clWindow));
    // Grid lines are silver, dark grey on a silver grid.
    EXPECT_EQ(QColorToColor(img.pixelColor(64 + 65 + 65, 60)), clSilver);
    g.SetColor(clSilver);
    img = g.grab().toImage();
    EXPECT_EQ(QColorToColor(img.pixelColor(64 + 65 + 65, 60)), clGray);
}

// With the editor always shown, it is filled while another control has the
// focus; coming into the grid then finds the whole text selected, so that
// typing replaces it, however the focus arrives.
TEST_F(ssGridTest, AnEditorFilledBeforeTheGridHadTheFocusComesInAllSelected)
{
    enum class Entry { SetFocus, BackTab, ClickAboveTheEditor };
    for (const Entry entry : {Entry::SetFocus, Entry::BackTab, Entry::ClickAboveTheEditor}) {
        SCOPED_TRACE(static_cast<int>(entry));
        GridForm f;
        f.grid->SetCells(1, 1, QStringLiteral("abc"));
        f.grid->SetRowHeights(1, 40); // room above the editor, which sits at the bottom
        ShowFocused(f, f.after);
        TGridOptions o = f.grid->Options();
        o << goEditing << goAlwaysShowEditor;
        f.grid->SetOptions(o);
        Process();
        ASSERT_TRUE(f.grid->InplaceEditor() && f.grid->InplaceEditor()->isVisible());
        ASSERT_TRUE(f.after->hasFocus());
        const TRect cell = f.grid->CellRect(1, 1);
        switch (entry) {
        case Entry::SetFocus: f.grid->SetFocus(); break;
        case Entry::BackTab: Key(Qt::Key_Backtab, Qt::ShiftModifier); break;
        case Entry::ClickAboveTheEditor:
            ASSERT_GT(f.grid->InplaceEditor()->geometry().top() - f.grid->ClientOrigin().y(), cell.Top + 1);
            QTest::mouseClick(f.grid, Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 5, cell.Top + 1) + f.grid->ClientOrigin());
            break;
        }
        Process();
        ASSERT_TRUE(f.grid->InplaceEditor()->hasFocus());
        EXPECT_EQ(f.grid->InplaceEditor()->selectedText(), QStringLiteral("abc"));
        Type(QStringLiteral("z"));
        EXPECT_EQ(f.grid->Cells(1, 1), QStringLiteral("z"));
    }
}

// Closing or moving the editor hands the focus straight back to the grid:
// it never passes through another control of the form, so that control's
// entry and exit handlers stay quiet and the grid is not left and entered
// again. A column sized too narrow for the editor keeps the focus on the
// grid too.
TEST_F(ssGridTest, TheEditorGivesTheFocusBackToTheGridWithoutPassingThroughAnotherControl)
{
    enum class Step { EnterOpensEnterCloses, ArrowMovesAnOpenEditor, ColumnTooNarrow };
    for (const Step step : {Step::EnterOpensEnterCloses, Step::ArrowMovesAnOpenEditor, Step::ColumnTooNarrow}) {
        SCOPED_TRACE(static_cast<int>(step));
        TForm form;
        form.resize(500, 400);
        auto* before = new TEdit(&form, &form); // first in the tab order
        before->SetBounds(10, 250, 100, 24);
        auto* grid = new TssStringGrid(&form, &form);
        grid->SetBounds(10, 10, 400, 200);
        grid->SetCells(1, 1, QStringLiteral("abc"));
        TGridOptions o = grid->Options();
        o << goEditing;
        grid->SetOptions(o);
        int beforeEnter = 0, beforeExit = 0, gridExit = 0, gridEnter = 0;
        QStringList cellEvents;
        before->OnEnter = [&](TObject*) { ++beforeEnter; };
        before->OnExit = [&](TObject*) { ++beforeExit; };
        grid->OnEnter = [&](TObject*) { ++gridEnter; };
        grid->OnExit = [&](TObject*) { ++gridExit; };
        grid->OnEnterCell = [&](TObject*, int c, int r) { cellEvents << QStringLiteral("EnterCell %1,%2").arg(c).arg(r); };
        grid->OnExitCell = [&](TObject*, int c, int r, bool&) { cellEvents << QStringLiteral("ExitCell %1,%2").arg(c).arg(r); };
        ShowActive(&form);
        grid->SetFocus();
        Process();
        ASSERT_TRUE(grid->hasFocus());
        beforeEnter = beforeExit = gridEnter = gridExit = 0;
        cellEvents.clear();
        Key(Qt::Key_Return);
        Process();
        TssInplaceEdit* ed = grid->InplaceEditor();
        ASSERT_TRUE(ed && ed->isVisible() && ed->hasFocus());
        switch (step) {
        case Step::EnterOpensEnterCloses:
            Key(Qt::Key_Return);
            Process();
            EXPECT_FALSE(ed->isVisible());
            Key(Qt::Key_Down);
            Key(Qt::Key_Right);
            Process();
            EXPECT_EQ(cellEvents.join(QStringLiteral("; ")), QStringList({"ExitCell 1,1", "EnterCell 1,2", "ExitCell 1,2", "EnterCell 2,2"}).join(QStringLiteral("; ")));
            break;
        case Step::ArrowMovesAnOpenEditor:
            Key(Qt::Key_Down);
            Process();
            EXPECT_EQ(grid->Row(), 2);
            EXPECT_EQ(cellEvents.join(QStringLiteral("; ")), QStringList({"ExitCell 1,1", "EnterCell 1,2"}).join(QStringLiteral("; ")));
            break;
        case Step::ColumnTooNarrow:
            grid->SetColWidths(1, 3);
            Process();
            EXPECT_FALSE(ed->isVisible());
            break;
        }
        EXPECT_TRUE(grid->hasFocus()) << (Focus() ? Focus()->metaObject()->className() : "none");
        EXPECT_EQ(beforeEnter, 0);
        EXPECT_EQ(beforeExit, 0);
        EXPECT_EQ(gridExit, 0);
        EXPECT_EQ(gridEnter, 0);
    }
}

// A key typed on a closed editor opens it over the whole selected text and
// acts there as it would have acted in the editor: Backspace empties the
// text, a character replaces it.
TEST_F(ssGridTest, AKeyThatOpensTheEditorActsOnItsSelectedText)
{
    struct Case { const char* name; std::function<void()> press; QString text; };
    const Case cases[] = {
        {"backspace", [] { Key(Qt::Key_Backspace); }, QString()},
        {"letter", [] { Type(QStringLiteral("z")); }, QStringLiteral("z")},
        {"digit", [] { Type(QStringLiteral("7")); }, QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridForm f;
        f.grid->SetCells(1, 1, QStringLiteral("abc"));
        TGridOptions o = f.grid->Options();
        o << goEditing;
        f.grid->SetOptions(o);
        ShowFocused(f, f.grid);
        ASSERT_FALSE(f.grid->EditorMode());
        c.press();
        Process();
        TssInplaceEdit* ed = f.grid->InplaceEditor();
        ASSERT_TRUE(ed && ed->isVisible() && ed->hasFocus());
        EXPECT_EQ(ed->Text(), c.text);
        EXPECT_EQ(f.grid->Cells(1, 1), c.text);
    }
}

// The press that brings the editor up over the current cell is the first
// half of a double click; the second press, landing on the editor, makes it
// one only when it comes within the double-click interval.
TEST_F(ssGridTest, ASecondPressOnTheEditorItsFirstPressBroughtUpIsADoubleClick)
{
    struct Case { qint64 gap; bool dbl; };
    const qint64 interval = QApplication::doubleClickInterval();
    for (const Case c : {Case{interval / 4, true}, Case{interval + 50, false}}) {
        SCOPED_TRACE(c.gap);
        GridForm f;
        int dblClicks = 0;
        f.grid->OnDblClick = [&](TObject*) { ++dblClicks; };
        TGridOptions o = f.grid->Options();
        o << goEditing;
        f.grid->SetOptions(o);
        ShowFocused(f, f.grid);
        const QPoint at = f.CellCentre(1, 1);
        const qint64 t0 = 100000;
        auto press = [](QWidget* w, QPoint pos, qint64 t) {
            QMouseEvent down(QEvent::MouseButtonPress, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            down.setTimestamp(static_cast<quint64>(t));
            QApplication::sendEvent(w, &down);
            QMouseEvent up(QEvent::MouseButtonRelease, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            up.setTimestamp(static_cast<quint64>(t + 1));
            QApplication::sendEvent(w, &up);
        };
        press(f.grid, at, t0);
        Process();
        TssInplaceEdit* ed = f.grid->InplaceEditor();
        ASSERT_TRUE(ed && ed->isVisible());
        EXPECT_EQ(dblClicks, 0);
        press(ed, ed->mapFrom(f.grid, at), t0 + c.gap);
        Process();
        EXPECT_EQ(dblClicks, c.dbl ? 1 : 0);
    }
}

// A cell the grid lets nobody change refuses the mouse's roads into the
// editor as it refuses keys: the menu offers no cut, paste or delete there,
// where a changeable cell's menu does.
TEST_F(ssGridTest, TheEditorsMenuOffersNoChangeToACellThatCannotBeChanged)
{
    struct FixedGrid : TssStringGrid {
        using TssStringGrid::TssStringGrid;
        bool fixed = false;
        int GetEditLimit() override { return fixed ? -1 : 0; }
    };
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        TForm form;
        form.resize(400, 300);
        auto* grid = new FixedGrid(&form, &form);
        grid->fixed = fixed;
        grid->SetBounds(10, 10, 300, 200);
        grid->SetCells(1, 1, QStringLiteral("abc"));
        TGridOptions o = grid->Options();
        o << goEditing << goAlwaysShowEditor;
        grid->SetOptions(o);
        form.show();
        grid->SetFocus();
        Process();
        TssInplaceEdit* ed = grid->InplaceEditor();
        ASSERT_TRUE(ed && ed->isVisible());
        QApplication::clipboard()->setText(QStringLiteral("xyz"));
        ed->selectAll();
        QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(5, 5), ed->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(ed, &menuAsked);
        Process();
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
                menu = m;
        ASSERT_TRUE(menu);
        for (const auto& [name, caption] : {std::pair{"edit-cut", "Cu&t"}, std::pair{"edit-paste", "&Paste"}, std::pair{"edit-delete", "Delete"}}) {
            QAction* a = ssStandardEditAction(menu, name, caption);
            ASSERT_TRUE(a) << name;
            EXPECT_EQ(a->isEnabled(), !fixed) << name;
        }
        menu->close();
        Process();
        EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("abc"));
    }
}

// Inserting and deleting rows or columns: the lines after the index move
// with their sizes and attributes, and the current cell and the anchor stay
// on their lines or land on the index when theirs went. Line i starts with
// the size base + i; new lines take the default size.
TEST_F(ssGridTest, AdjustSizeInsertsAndDeletesLinesKeepingTheirSizesAndTheCurrentCell)
{
    constexpr int D = 24, W = 64; // the default row height and column width
    struct Case {
        const char* name;
        bool rows;
        int index;
        int amount;
        TGridRect before; // the anchor at the top left, the current cell at the bottom right
        int count;
        std::vector<int> sizes;
        TGridRect after;
    };
    const Case cases[] = {
        {"insert rows in the middle", true, 3, 2, {1, 2, 2, 5}, 10, {30, 31, 32, D, D, 33, 34, 35, 36, 37}, {1, 2, 2, 7}},
        {"insert rows at the end", true, 8, 2, {1, 5, 1, 5}, 10, {30, 31, 32, 33, 34, 35, 36, 37, D, D}, {1, 5, 1, 5}},
        {"delete rows before the current", true, 2, -2, {1, 6, 1, 6}, 6, {30, 31, 34, 35, 36, 37}, {1, 4, 1, 4}},
        {"delete rows including the current", true, 4, -2, {1, 2, 1, 5}, 6, {30, 31, 32, 33, 36, 37}, {1, 2, 1, 4}},
        {"delete the last rows with the current", true, 6, -2, {1, 7, 1, 7}, 6, {30, 31, 32, 33, 34, 35}, {1, 5, 1, 5}},
        {"insert columns in the middle", false, 2, 2, {3, 1, 3, 1}, 8, {40, 41, W, W, 42, 43, 44, 45}, {5, 1, 5, 1}},
        {"insert columns at the end", false, 6, 1, {3, 1, 3, 1}, 7, {40, 41, 42, 43, 44, 45, W}, {3, 1, 3, 1}},
        {"delete columns before the current", false, 1, -2, {4, 1, 4, 1}, 4, {40, 43, 44, 45}, {2, 1, 2, 1}},
        {"delete columns including the current", false, 2, -2, {1, 1, 3, 1}, 4, {40, 41, 44, 45}, {1, 1, 2, 1}},
    };
    // The line marked with a colour: row 5, column 3.
    constexpr int markedRow = 5, markedCol = 3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TssStringGrid g;
        g.resize(600, 400);
        g.SetColCount(6);
        g.SetRowCount(8);
        for (int i = 0; i < 8; ++i)
            g.SetRowHeights(i, 30 + i);
        for (int i = 0; i < 6; ++i)
            g.SetColWidths(i, 40 + i);
        g.SetRowColor(markedRow, clRed);
        g.SetColColor(markedCol, clGreen);
        g.SetCellColor(markedCol, markedRow, clBlue);
        g.SetSelection(c.before);
        g.AdjustSize(c.index, c.amount, c.rows);

        EXPECT_EQ(c.rows ? g.RowCount() : g.ColCount(), c.count);
        EXPECT_EQ(c.rows ? g.ColCount() : g.RowCount(), c.rows ? 6 : 8);
        std::vector<int> sizes;
        for (int i = 0; i < c.count; ++i)
            sizes.push_back(c.rows ? g.RowHeights(i) : g.ColWidths(i));
        EXPECT_EQ(sizes, c.sizes);
        EXPECT_EQ(g.Selection(), c.after);
        EXPECT_EQ(g.Col(), c.after.Right);
        EXPECT_EQ(g.Row(), c.after.Bottom);
        // The marked line's colours are where its size went.
        const int markedSize = c.rows ? 30 + markedRow : 40 + markedCol;
        const auto at = std::find(c.sizes.begin(), c.sizes.end(), markedSize);
        const int moved = at == c.sizes.end() ? -1 : int(at - c.sizes.begin());
        for (int i = 0; i < c.count; ++i) {
            const bool marked = i == moved;
            if (c.rows) {
                EXPECT_EQ(g.RowColor(i) == clRed, marked) << "row " << i;
                EXPECT_EQ(g.CellColor(markedCol, i) == clBlue, marked) << "row " << i;
            } else {
                EXPECT_EQ(g.ColColor(i) == clGreen, marked) << "column " << i;
                EXPECT_EQ(g.CellColor(i, markedRow) == clBlue, marked) << "column " << i;
            }
        }
    }

    // A deletion past the last line or of every line, and an index outside
    // the grid, change nothing.
    struct Bad {
        bool rows;
        int index;
        int amount;
        const char* message;
    };
    const Bad bad[] = {
        {true, 7, -2, "削除する行または列が多すぎます"},
        {false, 0, -6, "削除する行または列が多すぎます"},
        {true, 9, 1, "グリッドインデックス が範囲を超えています"},
        {false, -1, 1, "グリッドインデックス が範囲を超えています"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.index * 10 + b.amount);
        TssStringGrid g;
        g.SetColCount(6);
        g.SetRowCount(8);
        g.SetRowHeights(7, 50);
        try {
            g.AdjustSize(b.index, b.amount, b.rows);
            ADD_FAILURE() << "no exception";
        } catch (const EInvalidGridOperation& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(b.message));
        }
        EXPECT_EQ(g.ColCount(), 6);
        EXPECT_EQ(g.RowCount(), 8);
        EXPECT_EQ(g.RowHeights(7), 50);
    }
}

// A grid that drags by itself starts dragging on a press (picking no cell);
// moving over another grid asks its OnDragOver with the source, and the
// release drops the source there when it took the drop.
TEST_F(ssGridTest, AnAutomaticDragGridDropsOnAnotherGridThatTakesIt)
{
    struct Case {
        const char* name;
        TDragMode mode;
        bool accept;
        bool drags;
        bool drops;
    };
    const Case cases[] = {
        {"automatic, taken", TDragMode::dmAutomatic, true, true, true},
        {"automatic, refused", TDragMode::dmAutomatic, false, true, false},
        {"manual", TDragMode::dmManual, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridForm f;
        auto* target = new TssStringGrid(&f.form, &f.form);
        target->SetBounds(120, 220, 370, 150);
        f.grid->SetDragMode(c.mode);
        int started = 0, ended = 0;
        f.grid->OnStartDrag = [&](TObject*) { ++started; };
        f.grid->OnEndDrag = [&](TObject*) { ++ended; };
        QStringList over;
        QList<TObject*> sources;
        target->OnDragOver = [&](TObject* Sender, TObject* Source, int X, int Y, TDragState State, bool& Accept) {
            EXPECT_EQ(Sender, target);
            sources << Source;
            over << QStringLiteral("%1 %2,%3").arg(State == TDragState::dsDragEnter ? "enter" : State == TDragState::dsDragMove ? "move" : "leave").arg(X).arg(Y);
            Accept = c.accept;
        };
        QStringList drops;
        target->OnDragDrop = [&](TObject* Sender, TObject* Source, int X, int Y) {
            EXPECT_EQ(Sender, target);
            EXPECT_EQ(Source, f.grid);
            drops << QStringLiteral("%1,%2").arg(X).arg(Y);
        };
        ShowFocused(f, f.after);

        const QPoint press = f.CellCentre(2, 3);
        QTest::mousePress(f.grid, Qt::LeftButton, Qt::NoModifier, press);
        Process();
        EXPECT_EQ(f.grid->Dragging(), c.drags);
        EXPECT_EQ(started, c.drags ? 1 : 0);
        EXPECT_EQ(f.grid->hasFocus(), true);
        // A drag's press picks no cell; a plain press does.
        EXPECT_EQ(f.grid->Row(), c.drags ? 1 : 3);

        const TRect cell = target->CellRect(1, 1);
        const QPoint client((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
        const QPoint global = target->mapToGlobal(client + target->ClientOrigin());
        auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(f.grid->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(f.grid, &e);
        };
        send(QEvent::MouseMove, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, Qt::NoButton);
        Process();

        const QString at = QStringLiteral("%1,%2").arg(client.x()).arg(client.y());
        EXPECT_EQ(over, c.drags ? QStringList({"enter " + at, "move " + at}) : QStringList());
        for (TObject* s : sources)
            EXPECT_EQ(s, f.grid);
        EXPECT_EQ(drops, c.drops ? QStringList({at}) : QStringList());
        EXPECT_FALSE(f.grid->Dragging());
        EXPECT_EQ(ended, c.drags ? 1 : 0);
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    }
}
