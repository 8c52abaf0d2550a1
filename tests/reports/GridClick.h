#pragma once
// Double-clicks a cell of a grid the way a user does: a click, then the
// double click, on the same point inside the cell.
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
