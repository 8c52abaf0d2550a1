/*
 * Creates the page control, tabs and grids of a list screen at fixed start sizes, then resizes
 * them to the form and moves their current row by pages. A screen makes the pages first, then a
 * tab on them, then a grid on the tab, since each is the parent of the next. Nothing is kept here:
 * the form and the grids carry the state, and a grid's name is also part of the key of its stored
 * layout.
 */
#include "shell/QBTabGrids.h"

#include "controls/ssPageControl.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/TFMWGPR_011.h"

#include <algorithm>

TssPageControl* MakeTabPages(TFMWGPR_011* Form, const QString& Name)
{
    auto* p = new TssPageControl(Form, Form);
    p->SetName(Name);
    p->SetBounds(4, 98, 1008, 470);
    return p;
}

TssTabSheet* MakeTabPage(TComponent* Owner, TssPageControl* Pages, const QString& Name, const QString& Caption)
{
    auto* t = new TssTabSheet(Owner, Pages);
    t->SetName(Name);
    t->SetPageControl(Pages);
    t->SetCaption(Caption);
    return t;
}

TssStringGrid* MakeListGrid(TComponent* Owner, QWidget* Parent, const QString& Name, int Cols, bool Moving)
{
    auto* g = new TssStringGrid(Owner, Parent);
    g->SetName(Name);
    g->SetColCount(Cols);
    g->SetFixedCols(0);
    g->SetRowCount(2);
    g->SetFixedRows(1);
    g->SetDefaultRowHeight(21);
    TGridOptions o{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing};
    if (Moving)
        o << goColMoving;
    g->SetOptions(o);
    return g;
}

TssStringGrid* MakeTabGrid(TComponent* Owner, TssTabSheet* Page, const QString& Name, int Cols)
{
    TssStringGrid* g = MakeListGrid(Owner, Page, Name, Cols);
    g->SetBounds(2, 2, 998, 436);
    return g;
}

void FitTabGrids(TFMWGPR_011* Form, TssPageControl* Page, std::initializer_list<TssStringGrid*> Grids)
{
    if (!Page || !Form->pnlBaseGuide)
        return;
    // With the guide line at y 572 the height is 572 - 98 - 4 = 470. The lower bounds keep a small
    // form from giving a negative size.
    const int h = std::max(200, Form->pnlBaseGuide->y() - 98 - 4);
    const int w = std::max(400, Form->width() - 8);
    Page->SetBounds(4, 98, w, h);
    for (TssStringGrid* g : Grids)
        if (g)
            g->SetBounds(2, 2, w - 10, h - 34);
}

void StepGridRowPage(TssStringGrid* Grid, int Dir)
{
    // At least one row, so the key still moves when no full row is visible.
    const int page = std::max(1, Grid->VisibleRowCount());
    if (Dir < 0)
        Grid->SetRow(std::max(Grid->FixedRows(), Grid->Row() - page));
    else
        Grid->SetRow(std::min(Grid->RowCount() - 1, Grid->Row() + page));
}

void LoadTabGridLayouts(const QString& ClassName, std::initializer_list<TssStringGrid*> Grids)
{
    for (TssStringGrid* g : Grids) {
        QList<int> order;
        LoadGridLayout(ClassName + QLatin1Char('/') + g->Name(), g, order, g->ColCount());
    }
}

void SaveTabGridLayouts(const QString& ClassName, std::initializer_list<TssStringGrid*> Grids)
{
    // Saves the columns in plain order 0, 1, 2 and so on; these grids are created without column
    // moving.
    for (TssStringGrid* g : Grids) {
        QList<int> order;
        for (int c = 0; c < g->ColCount(); ++c)
            order << c;
        SaveGridLayout(ClassName + QLatin1Char('/') + g->Name(), g, order);
    }
}
