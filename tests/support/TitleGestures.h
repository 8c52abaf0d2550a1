#pragma once
// A user's mouse on a grid's title row: a click in the middle of a title,
// and a drag of a title's right edge that widens its column.
#include "controls/ssGrid.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QTest>

// The middle of Col's title, in the grid widget's coordinates.
inline QPoint TitleMiddle(const TssCustomGrid* Grid, int Col)
{
    const TRect r = Grid->CellRect(Col, 0);
    return Grid->ClientOrigin() + QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

inline void ClickTitle(TssCustomGrid* Grid, int Col)
{
    QTest::mouseClick(Grid, Qt::LeftButton, {}, TitleMiddle(Grid, Col));
    QApplication::processEvents();
}

// Presses just inside the right edge of Col's title, drags By to the right
// (and Down rows' heights down) and lets go there. Without Down the release
// stays inside the widened title, the same cell the press was on. Answers
// whether the press took the edge (a sizing began).
inline bool WidenByTitleEdge(TssCustomGrid* Grid, int Col, int By, int Down = 0)
{
    const TRect r = Grid->CellRect(Col, 0);
    const QPoint edge = Grid->ClientOrigin() + QPoint(r.Right - 1, (r.Top + r.Bottom) / 2);
    const QPoint to = edge + QPoint(By, Down * (r.Bottom - r.Top));
    QTest::mousePress(Grid, Qt::LeftButton, {}, edge);
    const bool sizing = Grid->GridState() == TGridState::gsColSizing;
    QMouseEvent move(QEvent::MouseMove, QPointF(to), Grid->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Grid, &move);
    QTest::mouseRelease(Grid, Qt::LeftButton, {}, to);
    QApplication::processEvents();
    return sizing;
}
