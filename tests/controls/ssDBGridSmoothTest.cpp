// The smooth-scrolling data grid on a real dataset: the record-wide scroll
// range, thumb and line moves, whole-page moves, the wheel, and the line
// pens of single columns and rows.
#include "controls/ssDBGrid.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

class ssDBGridSmoothTest : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE T_SLIP (SLIPNO INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(40))"));
        for (int i = 1; i <= 200; ++i)
            Conn()->ExecSQL(QStringLiteral("INSERT INTO T_SLIP (SLIPNO, NAME) VALUES (:N, :S)"), {i, QStringLiteral("伝票%1").arg(i)});
        Q = std::make_unique<TFDQuery>();
        Q->Connection = Conn();
        Q->SQL->SetText(QStringLiteral("SELECT SLIPNO, NAME FROM T_SLIP ORDER BY SLIPNO"));
        DS = std::make_unique<TDataSource>();
        DS->SetDataSet(Q.get());
        Grid = std::make_unique<TssDBGrid>();
        Grid->resize(400, 300);
        Grid->SetDataSource(DS.get());
    }
    void TearDown() override
    {
        Grid.reset();
        DS.reset();
        Q.reset();
        DbFixture::TearDown();
    }
    int Window() const { return Grid->DataLink()->BufferCount(); }
    // Record number shown on the first data row.
    int TopRecord() const { return Grid->AbsoluteTopRow() - Grid->TitleOffset() + 1; }
    std::unique_ptr<TFDQuery> Q;
    std::unique_ptr<TDataSource> DS;
    std::unique_ptr<TssDBGrid> Grid;
};

TEST_F(ssDBGridSmoothTest, RangeCoversEveryRecordAndFollowsTheCurrentOne)
{
    Q->Open();
    ASSERT_TRUE(Grid->SmoothScroll());
    const int v = Window();
    ASSERT_GT(v, 2);
    EXPECT_EQ(Grid->RowInfoCount(), 200 + 1);
    const auto& vs = Grid->VertScroll();
    EXPECT_EQ(vs.Min, 1);
    EXPECT_EQ(vs.Page, v);
    EXPECT_EQ(vs.Max, 200 + v - 1);
    EXPECT_EQ(vs.Pos, 1);
    EXPECT_EQ(Grid->AbsoluteTopRow(), 1);

    Q->SetRecNo(120);
    EXPECT_EQ(Grid->VertScroll().Pos, 120);
    EXPECT_EQ(TopRecord() + Grid->DataLink()->ActiveRecord(), 120);
    Q->Last();
    EXPECT_EQ(Grid->VertScroll().Pos, 200);
    EXPECT_EQ(TopRecord(), 200 - v + 1);
    Q->First();
    EXPECT_EQ(Grid->VertScroll().Pos, 1);
    EXPECT_EQ(Grid->AbsoluteTopRow(), 1);
}

TEST_F(ssDBGridSmoothTest, ThumbGoesToRecordFirstOrLast)
{
    Q->Open();
    struct Case {
        int Pos;
        int RecNo;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{57, 57}, Case{199, 199}, Case{200, 200}, Case{500, 200}}) {
        Q->SetRecNo(100);
        Grid->VScroll(TssVScrollCode::ThumbPosition, c.Pos);
        EXPECT_EQ(Q->RecNo(), c.RecNo) << "thumb " << c.Pos;
        EXPECT_EQ(Grid->VertScroll().Pos, c.RecNo) << "thumb " << c.Pos;
    }
}

TEST_F(ssDBGridSmoothTest, LineMovesLeaveTheWindowOrStepWithScrollAllRow)
{
    Q->Open();
    const int v = Window();
    Grid->VScroll(TssVScrollCode::LineDown);
    EXPECT_EQ(Q->RecNo(), v + 1); // the record below the window
    Grid->VScroll(TssVScrollCode::Top);
    Grid->SetScrollAllRow(true);
    Grid->VScroll(TssVScrollCode::LineDown);
    EXPECT_EQ(Q->RecNo(), 2);
    Grid->VScroll(TssVScrollCode::LineUp);
    EXPECT_EQ(Q->RecNo(), 1);
    Grid->VScroll(TssVScrollCode::Bottom);
    EXPECT_EQ(Q->RecNo(), 200);
}

TEST_F(ssDBGridSmoothTest, PageDownWithScrollAllRowKeepsTheLastRowAsTheFirst)
{
    Q->Open();
    Grid->SetScrollAllRow(true);
    const int v = Window();
    const int oldBottom = TopRecord() + v - 1;
    Word key = VK_NEXT;
    Grid->KeyDown(key, TShiftState());
    EXPECT_EQ(TopRecord(), oldBottom);
    // The current record stays on its row of the window.
    EXPECT_EQ(Q->RecNo(), oldBottom);
    EXPECT_EQ(Grid->VertScroll().Pos, oldBottom);
    Word up = VK_PRIOR;
    Grid->KeyDown(up, TShiftState());
    EXPECT_EQ(TopRecord() + v - 1, oldBottom);
}

TEST_F(ssDBGridSmoothTest, WheelScrollsEvenWhenTheHandlerAnsweredHandled)
{
    Q->Open();
    Grid->SetScrollAllRow(true);
    int calls = 0;
    Grid->OnMouseWheelDown = [&](TObject*, TShiftState, TPoint, bool& Handled) {
        ++calls;
        EXPECT_TRUE(Handled);
    };
    Grid->DoMouseWheel(TShiftState(), -120, TPoint{10, 10});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Q->RecNo(), 2);
    Grid->DoMouseWheel(TShiftState(), 120, TPoint{10, 10});
    EXPECT_EQ(Q->RecNo(), 1);
}

TEST_F(ssDBGridSmoothTest, SmoothScrollIsFixedWhileTheDatasetIsOpen)
{
    Grid->SetSmoothScroll(false);
    EXPECT_FALSE(Grid->SmoothScroll());
    Q->Open(); // a numbered dataset turns it on
    EXPECT_TRUE(Grid->SmoothScroll());
    Grid->SetSmoothScroll(false);
    EXPECT_TRUE(Grid->SmoothScroll());
    Q->Close();
    Grid->SetSmoothScroll(false);
    EXPECT_FALSE(Grid->SmoothScroll());
}

TEST_F(ssDBGridSmoothTest, ThickRowPenWidensEveryRowAndFollowsItsRecord)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int base = Grid->DefaultRowHeight();
    TPen thick = Grid->DefLine();
    thick.Width = 3;
    thick.Color = clRed;
    Grid->SetRowLine(5, thick);
    EXPECT_EQ(Grid->MaxRowLine(), 3);
    EXPECT_EQ(Grid->DefaultRowHeight(), base + 2);
    Q->SetRecNo(150);
    EXPECT_EQ(Grid->RowLine(5).Width, 3); // stays with absolute row 5
    EXPECT_EQ(Grid->RowLine(6).Width, Grid->DefLine().Width);
    // Back to the canvas pen: no own pen, height restored.
    Grid->SetRowLine(5, Grid->DefLine());
    EXPECT_EQ(Grid->MaxRowLine(), 0);
    EXPECT_EQ(Grid->DefaultRowHeight(), base);
    // Outside the store: ignored.
    Grid->SetRowLine(10000, thick);
    EXPECT_EQ(Grid->MaxRowLine(), 0);
}

TEST_F(ssDBGridSmoothTest, ColumnPenWidensOnlyFromTwoPixelsAndCanvasPenRemovesIt)
{
    Grid->SetOptions(Grid->Options() << dgRowLines << dgColLines);
    Q->Open();
    const int col = Grid->IndicatorOffset();
    const int w = Grid->ColWidths(col);
    ASSERT_EQ(Grid->ColDefaultWidths(col), w);
    struct Case {
        int PenWidth;
        int Width;
    };
    for (const Case c : {Case{4, w + 3}, Case{2, w + 1}, Case{1, w}, Case{0, w}}) {
        TPen p = Grid->DefLine();
        p.Width = c.PenWidth;
        p.Color = clBlue;
        Grid->SetColLine(col, p);
        EXPECT_EQ(Grid->ColLine(col).Width, c.PenWidth);
        EXPECT_EQ(Grid->ColWidths(col), c.Width) << "pen " << c.PenWidth;
        EXPECT_EQ(Grid->ColDefaultWidths(col), w) << "pen " << c.PenWidth;
    }
    // A user's resize with a thin pen keeps the width as it is: a pen
    // under two pixels takes no extra room.
    Grid->SetColWidths(col, w + 10);
    EXPECT_EQ(Grid->ColDefaultWidths(col), w + 10);
    Grid->SetColLine(col, Grid->DefLine());
    EXPECT_TRUE(ssSamePen(Grid->ColLine(col), Grid->DefLine()));
    EXPECT_EQ(Grid->ColWidths(col), w + 10);
}
