#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QTest>

class ssStringGridTest : public WidgetFixture {};

TEST_F(ssStringGridTest, SparseCellsBeyondTheGrid)
{
    TssStringGrid g;
    g.SetCells(2, 1000, QStringLiteral("遠い"));
    EXPECT_EQ(g.Cells(2, 1000), QStringLiteral("遠い"));
    EXPECT_EQ(g.Cells(3, 1000), QString());
    EXPECT_EQ(g.Cells(2, 999), QString());
    g.SetRowCount(1001);
    EXPECT_EQ(g.Cells(2, 1000), QStringLiteral("遠い"));
    // Rows cut off come back when the count grows again.
    g.SetRowCount(5);
    g.SetRowCount(1001);
    EXPECT_EQ(g.Cells(2, 1000), QStringLiteral("遠い"));
    EXPECT_THROW(g.SetCells(-1, 0, "x"), EStringListError);

    TObject obj;
    g.SetCells(1, 1, "a");
    g.SetObjects(1, 1, &obj);
    g.SetCells(1, 1, QString());
    EXPECT_EQ(g.Objects(1, 1), &obj); // the object keeps the item
    g.SetObjects(1, 1, nullptr);
    g.SetCells(1, 1, QString());
    EXPECT_EQ(g.Objects(1, 1), nullptr);
}

TEST_F(ssStringGridTest, RowAndColumnViews)
{
    TssStringGrid g;
    for (int c = 0; c < 5; ++c)
        g.SetCells(c, 1, QString::number(c));
    EXPECT_EQ(g.Rows(1).Add("x"), -1);
    EXPECT_EQ(g.Rows(1).Get(4), "4");
    EXPECT_EQ(g.Rows(2).Add("x"), 0);
    EXPECT_EQ(g.Cells(0, 2), "x");
    try {
        g.Rows(1).Delete(0);
        FAIL();
    } catch (const EInvalidGridOperation& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("グリッドの行を追加/削除することはできません"));
    }
    TStringList src(QStringList{"a", "b"});
    g.Cols(3).Assign(src);
    EXPECT_EQ(g.Cells(3, 0), "a");
    EXPECT_EQ(g.Cells(3, 1), "b");
    EXPECT_EQ(g.Cells(3, 2), QString()); // beyond the source: kept
    g.Rows(1).Clear();
    EXPECT_EQ(g.Cells(4, 1), QString());

    // Moving a column carries its texts and cell attributes.
    g.SetCells(1, 0, "one");
    g.SetCellColor(1, 2, clRed);
    g.MoveColumn(1, 3);
    EXPECT_EQ(g.Cells(3, 0), "one");
    EXPECT_EQ(g.Cols(3).Get(0), "one");
    EXPECT_EQ(g.CellColor(3, 2), clRed);
}

// A long list kept by its owner: the rows below the fixed ones are read
// from the source (views and drawing included), only the cells drawn are
// asked for, the fixed rows stay the grid's own, and ending the mode gives
// the rows back to the grid, empty.
TEST_F(ssStringGridTest, RowSourceServesTheRowsBelowTheFixedOnes)
{
    TssStringGrid g;
    g.SetColCount(3);
    g.SetRowCount(100001);
    g.SetFixedRows(1);
    g.SetBounds(0, 0, 300, 120);
    g.SetCells(0, 0, QStringLiteral("題"));
    g.SetCells(1, 5, QStringLiteral("前の"));
    int asked = 0;
    g.SetRowSource([&asked](int ACol, int ARow) {
        ++asked;
        return QStringLiteral("%1:%2").arg(ACol).arg(ARow);
    });
    EXPECT_TRUE(g.HasRowSource());
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("題"));
    EXPECT_EQ(g.Cells(1, 5), QStringLiteral("1:5"));
    EXPECT_EQ(g.Cells(2, 100000), QStringLiteral("2:100000"));
    EXPECT_EQ(g.Rows(7).Get(2), QStringLiteral("2:7"));
    EXPECT_EQ(g.Cols(1).Get(9), QStringLiteral("1:9"));
    g.SetCells(1, 5, QStringLiteral("書いた"));
    EXPECT_EQ(g.Cells(1, 5), QStringLiteral("1:5")) << "the source keeps its rows";
    g.SetCells(1, 0, QStringLiteral("題2"));
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("題2"));

    asked = 0;
    g.show();
    g.grab();
    EXPECT_GT(asked, 0) << "the cells drawn come from the source";
    EXPECT_LT(asked, 200) << "only the rows in sight are asked for";

    g.SetRowSource(nullptr);
    EXPECT_FALSE(g.HasRowSource());
    EXPECT_EQ(g.Cells(1, 5), QString());
    EXPECT_EQ(g.Cells(1, 0), QStringLiteral("題2"));
    g.SetCells(1, 5, QStringLiteral("また"));
    EXPECT_EQ(g.Cells(1, 5), QStringLiteral("また"));
}

TEST_F(ssStringGridTest, UpdateBracketClosesEditor)
{
    TForm form;
    auto* g = new TssStringGrid(&form, &form);
    g->SetBounds(0, 0, 400, 200);
    TGridOptions o = g->Options();
    o << goEditing;
    g->SetOptions(o);
    ShowActive(&form);
    g->SetFocus();
    Process();
    g->SetEditorMode(true);
    Process();
    ASSERT_TRUE(g->InplaceEditor() && g->InplaceEditor()->isVisible());
    g->Rows(1).BeginUpdate();
    g->SetCells(2, 1, "x");
    EXPECT_FALSE(g->EditorMode());
    g->Rows(1).EndUpdate();
    EXPECT_EQ(g->Cells(2, 1), "x");
}

TEST_F(ssStringGridTest, TypingWritesCellsAfterEachCharacter)
{
    TForm form;
    auto* g = new TssStringGrid(&form, &form);
    g->SetBounds(0, 0, 400, 200);
    TGridOptions o = g->Options();
    o << goEditing;
    g->SetOptions(o);
    QStringList seen;
    g->OnSetEditText = [&](TObject*, int c, int r, const QString& v) { seen << QStringLiteral("%1,%2=%3").arg(c).arg(r).arg(v); };
    ShowActive(&form);
    g->SetFocus();
    Process();
    g->SetCol(2);
    g->SetRow(3);
    Key(Qt::Key_F2);
    ASSERT_TRUE(g->InplaceEditor()->hasFocus());
    Type(QStringLiteral("ab"));
    EXPECT_EQ(g->Cells(2, 3), "ab");
    EXPECT_EQ(seen, (QStringList{"2,3=a", "2,3=ab"}));
    EXPECT_EQ(g->InplaceEditor()->cursorPosition(), 2);
    // Enter closes the editor, a second Enter opens it with all selected.
    Key(Qt::Key_Return);
    EXPECT_FALSE(g->EditorMode());
    EXPECT_TRUE(g->hasFocus());
    Key(Qt::Key_Return);
    EXPECT_TRUE(g->EditorMode());
    EXPECT_EQ(g->InplaceEditor()->selectedText(), "ab");
    // The editor sits at the bottom of the cell, 2 pixels in.
    const TRect cell = g->CellRect(2, 3);
    const QRect ed = g->InplaceEditor()->geometry().translated(-g->ClientOrigin());
    EXPECT_EQ(ed.left(), cell.Left + 2);
    EXPECT_EQ(ed.top() + ed.height(), cell.Bottom);
    // Down from the editor: text handed back, next row.
    Key(Qt::Key_Down);
    EXPECT_EQ(g->Row(), 4);
    EXPECT_FALSE(g->EditorMode());
}

TEST_F(ssStringGridTest, TypingOnTheGridOpensTheEditor)
{
    TForm form;
    auto* g = new TssStringGrid(&form, &form);
    g->SetBounds(0, 0, 400, 200);
    TGridOptions o = g->Options();
    o << goEditing;
    g->SetOptions(o);
    g->SetCells(1, 1, "old");
    ShowActive(&form);
    g->SetFocus();
    Process();
    Type(QStringLiteral("7"));
    Process();
    EXPECT_EQ(g->Cells(1, 1), "7");
}

TEST_F(ssStringGridTest, FixedCellMouseEventsSuppressed)
{
    TForm form;
    auto* g = new TssStringGrid(&form, &form);
    g->SetBounds(0, 0, 400, 200);
    g->SetDisableFixedCellEvent({TssDisableEvent::dfeMouse});
    int downs = 0;
    g->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++downs; };
    ShowActive(&form);
    const TRect title = g->CellRect(2, 0);
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, QPoint(title.Left + 5, title.Top + 5) + g->ClientOrigin());
    EXPECT_EQ(downs, 0);
    const TRect cell = g->CellRect(2, 2);
    QTest::mouseClick(g, Qt::LeftButton, Qt::NoModifier, QPoint(cell.Left + 5, cell.Top + 5) + g->ClientOrigin());
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(g->Col(), 2);
}

TEST_F(ssStringGridTest, MultiLineCells)
{
    TssStringGrid g;
    g.SetCells(1, 2, QStringLiteral("a\r\nb\r\n"));
    TStringList lines = g.MultiItems(1, 2);
    ASSERT_EQ(lines.Count(), 2);
    lines.Add("c");
    g.SetMultiItems(1, 2, lines);
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("a\r\nb\r\nc\r\n"));
    g.SetCells(1, 1, QStringLiteral("x\ry"));
    EXPECT_EQ(g.MultiItems(1, 1).Count(), 2);

    TFont red = g.MultiLine(1, 2, 0).Font();
    red.Color = clRed;
    g.MultiLine(1, 2, 0).SetFont(red);
    EXPECT_FALSE(g.MultiLine(1, 2, 0).DefaultFont());
    EXPECT_EQ(g.MultiLine(1, 2, 0).Font().Color(), clRed);
    EXPECT_TRUE(g.MultiLine(1, 2, 1).DefaultFont());
    g.MultiLine(1, 2, 0).SetDefaultFont(true);
    EXPECT_NE(g.MultiLine(1, 2, 0).Font().Color(), clRed);
    // Attributes stay with their line index when the text changes.
    g.MultiLine(1, 2, 2).SetAlignment(TAlignment::taRightJustify);
    g.SetCells(1, 2, QStringLiteral("b\r\nc\r\n"));
    EXPECT_EQ(g.MultiLine(1, 2, 2).Alignment(), TAlignment::taRightJustify);
    EXPECT_FALSE(g.MultiLine(1, 2, 2).DefaultAlignment());
}

// The list and the font handed out are changed in place: the list's
// changes write the cell text, the font's give the line its own font.
TEST_F(ssStringGridTest, MultiLineListAndFontWriteTheirChangesBack)
{
    TssStringGrid g;
    g.SetCells(1, 2, QStringLiteral("a\r\nb\r\n"));
    ASSERT_EQ(g.MultiItems(1, 2).Count(), 2);
    g.MultiItems(1, 2).Add(QStringLiteral("c"));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("a\r\nb\r\nc\r\n"));
    g.MultiItems(1, 2).Delete(0);
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("b\r\nc\r\n"));
    // A whole text set at once is one write; reading writes nothing.
    g.SetCells(1, 3, QStringLiteral("x\ry"));
    TNotifyStringList& items = g.MultiItems(1, 3);
    EXPECT_EQ(g.Cells(1, 3), QStringLiteral("x\ry"));
    items.SetText(QStringLiteral("p\nq"));
    EXPECT_EQ(g.Cells(1, 3), QStringLiteral("p\r\nq\r\n"));
    items.Clear();
    EXPECT_EQ(g.Cells(1, 3), QString());
    // A copy of the list is only a copy.
    TStringList copy = g.MultiItems(1, 2);
    copy.Add(QStringLiteral("d"));
    EXPECT_EQ(g.Cells(1, 2), QStringLiteral("b\r\nc\r\n"));

    const TColor cellColor = g.MultiLine(1, 2, 1).Font().Color();
    ASSERT_NE(cellColor, clRed);
    EXPECT_TRUE(g.MultiLine(1, 2, 0).DefaultFont()); // reading gives no own font
    g.MultiLine(1, 2, 0).Font().SetColor(clRed);
    EXPECT_FALSE(g.MultiLine(1, 2, 0).DefaultFont());
    EXPECT_EQ(g.MultiLine(1, 2, 0).Font().Color(), clRed);
    EXPECT_TRUE(g.MultiLine(1, 2, 1).DefaultFont());
    EXPECT_EQ(g.MultiLine(1, 2, 1).Font().Color(), cellColor);
    // A further change of the line's own font keeps the first one.
    g.MultiLine(1, 2, 0).Font().SetStyle(TFontStyles(fsBold));
    EXPECT_EQ(g.MultiLine(1, 2, 0).Font().Color(), clRed);
    EXPECT_TRUE(g.MultiLine(1, 2, 0).Font().Style().Contains(fsBold));
    g.MultiLine(1, 2, 0).SetDefaultFont(true);
    EXPECT_EQ(g.MultiLine(1, 2, 0).Font().Color(), cellColor);
}
