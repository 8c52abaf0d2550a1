#pragma once
// Clicks and double-clicks on a grid's cells the way a user does.
#include "controls/ssStringGrid.h"

#include <QApplication>
#include <QTest>

inline void DoubleClickCell(TssStringGrid* Grid, int Col, int Row)
{
    const TRect r = Grid->CellRect(Col, Row);
    const QPoint p = Grid->ClientOrigin() + QPoint(r.Left + 4, r.Top + 4);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, p);
    QTest::mouseDClick(Grid, Qt::LeftButton, {}, p);
    QApplication::processEvents();
}

// One click in the middle of a cell.
inline void ClickCell(TssCustomGrid* Grid, int Col, int Row)
{
    const TRect r = Grid->CellRect(Col, Row);
    QTest::mouseClick(Grid, Qt::LeftButton, {}, Grid->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}
