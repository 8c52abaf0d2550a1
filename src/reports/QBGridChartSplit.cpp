#include "reports/QBGridChartSplit.h"

#include "controls/ssGrid.h"
#include "controls/ssSplitter.h"
#include "platform/chart/Chart.h"
#include "shell/QBGridUtils.h"

#include <QWidget>
#include <algorithm>

TGridChartSplit::TGridChartSplit(TComponent* Owner, QWidget* Parent, TWinControl* ALeft, TssCustomGrid* AGrid,
                                 const QList<int>& AFixedCols, int APercent)
    : Left(ALeft), Grid(AGrid), FixedCols(AFixedCols), Percent(APercent)
{
    Splitter = new TssSplitter(Owner, Parent);
    Splitter->SetControl(Left);
    Splitter->SetBeveled(true);
    Splitter->SetBounds(0, 0, BarWidth, 100);
    Splitter->OnMoved = [this](TObject*) { Moved(); };
    // Releasing the mouse over the grid, after a column was sized by hand
    // or a row clicked, fits the left part to the columns again.
    auto previous = Grid->OnMouseUp;
    Grid->OnMouseUp = [this, previous](TObject* S, TMouseButton B, TShiftState Sh, int X, int Y) {
        if (previous)
            previous(S, B, Sh, X, Y);
        Refit();
    };
}

int TGridChartSplit::Place(const QRect& Area, int LeftHeight)
{
    FArea = std::max(0, Area.width());
    const int limit = std::max(Splitter->MinSize(), Percent * FArea / 100);
    Splitter->SetMaxSize(limit);
    const int h = LeftHeight < 0 ? Area.height() : LeftHeight;
    int w;
    if (FUserWidth < 0) {
        FitPanelToGrid(Grid, Left, FArea, Percent);
        w = Left->Width();
    } else {
        // A narrower window keeps room for the chart after the bar.
        w = std::clamp(FUserWidth, Splitter->MinSize(), std::max(Splitter->MinSize(), std::min(limit, FArea - BarWidth - Splitter->MinSize())));
    }
    Left->SetBounds(Area.left(), Area.top(), w, std::max(0, h));
    Splitter->SetBounds(Area.left() + w, Area.top(), BarWidth, Area.height());
    Splitter->raise();
    return Area.left() + w + BarWidth;
}

void TGridChartSplit::Moved()
{
    FUserWidth = Left->Width();
    if (OnLayout)
        OnLayout();
    StretchGridColumns(Grid, FixedCols);
    if (OnColumns)
        OnColumns();
}

void TGridChartSplit::Refit()
{
    if (FArea <= 0)
        return;
    const int before = Left->Width();
    FitPanelToGrid(Grid, Left, FArea, Percent);
    const int now = Left->Width();
    // A width the user chose follows the columns; an untouched part stays
    // fitted on every layout anyway.
    if (FUserWidth >= 0)
        FUserWidth = now;
    if (now != before && OnLayout)
        OnLayout();
    if (OnColumns)
        OnColumns();
}

void AlignBarsToGrid(TssCustomGrid* Grid, QWidget* ChartView, TChart* Chart)
{
    const int h = std::max(1, ChartView->height());
    const int w = std::max(1, ChartView->width());
    const int top = Grid->TopRow();
    const int pitch = Grid->DefaultRowHeight() + Grid->GridLineWidth();
    // Every row the grid has room for, filled or not: the value axis stays
    // at the grid's foot however short the list.
    const int header = Grid->RowHeights(0) + Grid->GridLineWidth();
    const int visible = std::max(1, (Grid->ClientHeight() - header) / pitch);
    // The rows on screen in the chart's own pixels.
    const TRect first = Grid->CellRect(0, top);
    QWidget* window = ChartView->window();
    const QPoint origin = Grid->Widget()->mapTo(window, QPoint(0, 0)) - ChartView->mapTo(window, QPoint(0, 0));
    const int frame = (Grid->Height() - Grid->ClientHeight()) / 2;
    const int rowsTop = origin.y() + frame + first.Top;
    const int rowsBottom = rowsTop + visible * pitch - 1;
    // The plot covers exactly the rows on screen (the labels of the value
    // axis below it), so that bars of other rows are cut off.
    Chart->ClipToPlot = true;
    Chart->MarginTop = std::max(0, rowsTop) * 100.0 / h;
    Chart->MarginBottom = 0;
    Chart->ToImage(w, h);
    const int labels = (h - 1) - Chart->ChartRect().bottom();
    Chart->MarginBottom = std::max(0, (h - 1) - labels - rowsBottom) * 100.0 / h;
    Chart->LeftAxis()->SetMinMax(top - 1, top - 1 + std::max(1, visible - 1));
    Chart->ToImage(w, h);
    const QRect plot = Chart->ChartRect();
    const double len = std::max(1, plot.height());
    // Category top - 1 in the middle of the first row on screen, each
    // further one a row pitch lower.
    const double firstMid = rowsTop + pitch / 2.0 - plot.top();
    Chart->LeftAxis()->StartPosition = firstMid * 100.0 / len;
    Chart->LeftAxis()->EndPosition = (firstMid + std::max(1, visible - 1) * pitch) * 100.0 / len;
    ChartView->update();
}

void ScrollGridRowsTo(TssCustomGrid* Grid, int Position)
{
    const int visible = std::max(1, Grid->VisibleRowCount());
    const int rows = Grid->RowCount();
    int top = Position + 1;
    if (top > rows - visible)
        top = std::max(1, rows - visible);
    if (Grid->TopRow() != top)
        Grid->SetTopRow(top);
    const int row = std::clamp(Grid->Row(), top, std::max(top, top + visible - 1));
    if (row != Grid->Row() && row < rows)
        Grid->SetRow(row);
}
