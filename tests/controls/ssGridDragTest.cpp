// Sizing and moving columns and rows with the mouse: a drag on the line
// after a fixed cell sizes, a drag of a fixed cell moves its column or row,
// and the grid's options decide whether either may happen at all.
#include "controls/ssStringGrid.h"
#include "platform/vcl/Forms.h"
#include "support/WidgetFixture.h"

#include <QApplication>
#include <QMouseEvent>

// Gives each test a shown form with a five by five grid, whose row 0 and column 0 are fixed, and
// helpers that turn cell positions into mouse drags.
class ssGridDragTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        Form = std::make_unique<TForm>();
        Grid = new TssStringGrid(Form.get(), Form.get());
        // Large enough for all the cells at their default 64 by 24 with one-pixel lines, 325 by
        // 125 in total, so the drags need no scrolling.
        Grid->SetBounds(0, 0, 460, 220);
        // The letter names the column and the digit the row, so cell (3, 4) holds "c4" and a moved
        // text still tells where it came from.
        for (int c = 1; c < 5; ++c)
            for (int r = 1; r < 5; ++r)
                Grid->SetCells(c, r, QStringLiteral("%1%2").arg(QChar(u'a' + c - 1)).arg(r));
        ShowActive(Form.get());
        Process();
    }
    void TearDown() override
    {
        // The form goes before the base fixture cleans up, the reverse of SetUp; Grid must not be
        // used after this.
        Form.reset();
        WidgetFixture::TearDown();
    }
    void Allow(std::initializer_list<TGridOption> options)
    {
        // Adds to the options already set rather than replacing them.
        TGridOptions o = Grid->Options();
        for (TGridOption g : options)
            o << g;
        Grid->SetOptions(o);
    }
    // A left-button drag in client coordinates.
    void Drag(QPoint from, QPoint to)
    {
        // CellRect works in client coordinates, but mouse events take widget coordinates, so the
        // client origin is added.
        const QPoint o = Grid->ClientOrigin();
        auto send = [&](QEvent::Type type, QPoint p, Qt::MouseButtons buttons) {
            QMouseEvent e(type, QPointF(p + o), Grid->mapToGlobal(QPointF(p + o)), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(Grid, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // A stop halfway makes the pointer travel: from column 1 to column 3 it passes over column
        // 2.
        send(QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // The buttons argument is the state after the event, hence none on release.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        Process();
    }
    // The middle of the line after column c in the title row.
    QPoint ColumnLine(int c) const
    {
        const TRect r = Grid->CellRect(c, 0);
        // Right is exclusive and so already the line's first pixel; half the line width leads to
        // its middle, which adds 0 for a one-pixel line.
        return {r.Right + Grid->GridLineWidth() / 2, r.Top + r.Height() / 2};
    }
    QPoint RowLine(int r) const
    {
        const TRect rc = Grid->CellRect(0, r);
        return {rc.Left + rc.Width() / 2, rc.Bottom + Grid->GridLineWidth() / 2};
    }
    // Well away from the lines, so that a press here takes hold of the cell and not of its edge.
    QPoint Middle(int c, int r) const
    {
        const TRect rc = Grid->CellRect(c, r);
        return {rc.Left + rc.Width() / 2, rc.Top + rc.Height() / 2};
    }

    std::unique_ptr<TForm> Form;
    TssStringGrid* Grid = nullptr;
};

TEST_F(ssGridDragTest, DraggingTheLineAfterAFixedCellSizesItsColumnOrRow)
{
    Allow({goColSizing, goRowSizing});
    const int w = Grid->ColWidths(2);
    // Both points are worked out before the drag starts, so the new width cannot shift the target.
    Drag(ColumnLine(2), ColumnLine(2) + QPoint(30, 0));
    EXPECT_EQ(Grid->ColWidths(2), w + 30);
    const int h = Grid->RowHeights(3);
    Drag(RowLine(3), RowLine(3) + QPoint(0, 12));
    EXPECT_EQ(Grid->RowHeights(3), h + 12);
    // A drag back past the cell's start leaves a column of no width, not a
    // negative one.
    Drag(ColumnLine(2), ColumnLine(2) - QPoint(500, 0));
    EXPECT_GE(Grid->ColWidths(2), 0);
}

TEST_F(ssGridDragTest, DraggingAFixedCellMovesItsColumnOrRowWithTheCells)
{
    Allow({goColMoving, goRowMoving});
    std::vector<std::pair<int, int>> colMoves, rowMoves;
    Grid->OnColumnMoved = [&](TObject*, int from, int to) { colMoves.emplace_back(from, to); };
    Grid->OnRowMoved = [&](TObject*, int from, int to) { rowMoves.emplace_back(from, to); };
    Drag(Middle(1, 0), Middle(3, 0));
    // Stops the test here if no move was reported, as indexing an empty vector would be undefined.
    ASSERT_EQ(colMoves.size(), 1u);
    EXPECT_EQ(colMoves[0], std::make_pair(1, 3));
    EXPECT_EQ(Grid->Cells(3, 1), "a1");
    EXPECT_EQ(Grid->Cells(1, 1), "b1");
    EXPECT_EQ(Grid->Cells(2, 1), "c1");
    // Row 4 lands on 2 and pushes rows 2 and 3 down. Column "a" already sits at 3 from the first
    // drag, so "a4" is looked for in (3, 2) and "a2" in (3, 3).
    Drag(Middle(0, 4), Middle(0, 2));
    ASSERT_EQ(rowMoves.size(), 1u);
    EXPECT_EQ(rowMoves[0], std::make_pair(4, 2));
    EXPECT_EQ(Grid->Cells(3, 2), "a4");
    EXPECT_EQ(Grid->Cells(3, 3), "a2");
}

TEST_F(ssGridDragTest, WithoutTheOptionsTheSameDragsChangeNothing)
{
    // Allow is not called here, so the grid keeps its default options.
    const int w = Grid->ColWidths(2);
    const int h = Grid->RowHeights(3);
    bool moved = false;
    Grid->OnColumnMoved = [&](TObject*, int, int) { moved = true; };
    Grid->OnRowMoved = [&](TObject*, int, int) { moved = true; };
    Drag(ColumnLine(2), ColumnLine(2) + QPoint(30, 0));
    Drag(RowLine(3), RowLine(3) + QPoint(0, 12));
    Drag(Middle(1, 0), Middle(3, 0));
    Drag(Middle(0, 4), Middle(0, 2));
    EXPECT_EQ(Grid->ColWidths(2), w);
    EXPECT_EQ(Grid->RowHeights(3), h);
    EXPECT_FALSE(moved);
    // Catches a move that shifted the cells without firing an event.
    EXPECT_EQ(Grid->Cells(1, 1), "a1");
}
