/*
 * Joins the visible cells of a string grid's current row with tabs and registers that text with
 * the walk probe for TssStringGrid.
 */
#include "controls/ssGridWalkText.h"

#include "controls/ssStringGrid.h"
#include "platform/vcl/WalkProbe.h"

#include <QStringList>

QString GridWalkText(const TssStringGrid& Grid)
{
    const int row = Grid.Row();
    // A current row outside the grid gives an empty text.
    if (row < 0 || row >= Grid.RowCount())
        return QString();
    QStringList cells;
    for (int col = 0; col < Grid.ColCount(); ++col)
        if (Grid.ColWidths(col) > 0)
            cells << Grid.Cells(col, row);
    return cells.join(QLatin1Char('\t'));
}

void InstallGridWalkText()
{
    AddWalkProbeTextOf<TssStringGrid>([](const TssStringGrid& c) { return GridWalkText(c); });
}
