#pragma once
// Whether a grid's rows fill its height, for the screens whose rows are
// fitted to their grid.
#include "controls/ssStringGrid.h"

#include <gtest/gtest.h>

// The rows together are no taller than the grid and short of it by less
// than a pixel a row.
inline testing::AssertionResult RowsFillTheGrid(TssStringGrid* G)
{
    const int rows = G->RowCount();
    const int used = rows * (G->DefaultRowHeight() + G->GridLineWidth());
    const int room = G->ClientHeight();
    if (rows > 0 && used <= room && room - used < rows)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << rows << " rows of " << G->DefaultRowHeight() << " px in " << room << " px";
}
