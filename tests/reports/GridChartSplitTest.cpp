// The splitter between a list and its chart: the left part fitted to the
// columns within 90 % of the area, the columns stretched when the splitter
// moves (the fixed ones keep their widths), the part fitted again when the
// mouse is released over the grid, and the user's width kept on resize.
#include "reports/QBGridChartSplit.h"

#include "SplitterDrag.h"
#include "controls/ssStringGrid.h"
#include "support/WidgetFixture.h"

#include <memory>

namespace {

int ColumnsWidth(TssStringGrid* G)
{
    int w = 0;
    for (int c = 0; c < G->ColCount(); ++c)
        w += G->ColWidths(c) + G->GridLineWidth();
    return w;
}

class GridChartSplit : public WidgetFixture {
protected:
    void SetUp() override
    {
        FHost = std::make_unique<QWidget>();
        FHost->resize(620, 300);
        FGrid = new TssStringGrid(nullptr, FHost.get());
        FGrid->SetColCount(4);
        FGrid->SetRowCount(5);
        FGrid->SetScrollBars(TScrollStyle::ssNone);
        const int widths[] = {50, 100, 100, 40};
        for (int c = 0; c < 4; ++c)
            FGrid->SetColWidths(c, widths[c]);
        FSplit = std::make_unique<TGridChartSplit>(nullptr, FHost.get(), FGrid, FGrid, QList<int>{0, 3});
        FSplit->OnLayout = [this] { FChartLeft = FSplit->Place(FArea); };
        FSplit->OnColumns = [this] { ++FColumns; };
        ShowActive(FHost.get());
        FChartLeft = FSplit->Place(FArea);
    }
    std::unique_ptr<QWidget> FHost;
    TssStringGrid* FGrid = nullptr;
    std::unique_ptr<TGridChartSplit> FSplit;
    QRect FArea{10, 0, 600, 300};
    int FChartLeft = 0;
    int FColumns = 0;
};

TEST_F(GridChartSplit, FittedStretchedLimitedAndFittedAgain)
{
    const int frame = FGrid->Width() - FGrid->ClientWidth();
    EXPECT_EQ(FGrid->Width(), ColumnsWidth(FGrid) + frame) << "as wide as its columns";
    EXPECT_EQ(FGrid->Left(), 10);
    EXPECT_EQ(FSplit->Splitter->x(), 10 + FGrid->Width());
    EXPECT_EQ(FChartLeft, FSplit->Splitter->x() + TGridChartSplit::BarWidth);

    // 80 pixels to the right: the two middle columns take them.
    const int before = FGrid->Width();
    DragSplitter(FSplit->Splitter, 80);
    EXPECT_EQ(FGrid->Width(), before + 80);
    EXPECT_EQ(FGrid->ColWidths(0), 50);
    EXPECT_EQ(FGrid->ColWidths(3), 40);
    EXPECT_NEAR(FGrid->ColWidths(1), 140, 1);
    EXPECT_NEAR(FGrid->ColWidths(2), 140, 1);
    EXPECT_EQ(ColumnsWidth(FGrid), FGrid->ClientWidth()) << "the columns fill the grid";
    EXPECT_EQ(FChartLeft, FSplit->Splitter->x() + TGridChartSplit::BarWidth) << "the chart follows the bar";
    EXPECT_GT(FColumns, 0);

    // Never more than 90 % of the area.
    DragSplitter(FSplit->Splitter, 400);
    EXPECT_EQ(FGrid->Width(), 540);
    // To the left: the middle columns shrink, the fixed ones stay.
    DragSplitter(FSplit->Splitter, -300);
    EXPECT_EQ(FGrid->Width(), 240);
    EXPECT_EQ(FGrid->ColWidths(0), 50);
    EXPECT_EQ(FGrid->ColWidths(3), 40);
    EXPECT_EQ(ColumnsWidth(FGrid), FGrid->ClientWidth());

    // The user narrows a column: releasing the mouse over the grid fits the
    // part to the columns again.
    FGrid->SetColWidths(1, 20);
    FColumns = 0;
    ClickInto(FGrid, QPoint(20, 30));
    EXPECT_EQ(FGrid->Width(), ColumnsWidth(FGrid) + frame);
    EXPECT_EQ(FSplit->UserWidth(), FGrid->Width());
    EXPECT_EQ(FColumns, 1);
    EXPECT_EQ(FSplit->Splitter->x(), 10 + FGrid->Width());
}

TEST_F(GridChartSplit, TheUsersWidthStaysOnResizeWithinTheArea)
{
    DragSplitter(FSplit->Splitter, 60);
    const int chosen = FGrid->Width();
    FChartLeft = FSplit->Place(QRect(10, 0, 700, 300));
    EXPECT_EQ(FGrid->Width(), chosen);
    // A narrow window: the part gives way, the chart keeps the splitter's
    // least room (300 - 4 - 30).
    FChartLeft = FSplit->Place(QRect(10, 0, 300, 300));
    EXPECT_EQ(FGrid->Width(), 266);
    EXPECT_EQ(FSplit->Splitter->height(), 300);
}

} // namespace
