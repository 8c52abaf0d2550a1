#pragma once
// Drags a splitter with the mouse and releases the mouse over a grid, the
// way a user moves the border between a list and its chart.
#include "controls/ssSplitter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouse(QWidget* W, QEvent::Type T, QPoint Local, Qt::MouseButton B, Qt::MouseButtons Held)
{
    QMouseEvent e(T, QPointF(Local), QPointF(W->mapToGlobal(Local)), B, Held, Qt::NoModifier);
    QApplication::sendEvent(W, &e);
}

// Presses the bar, moves the mouse Dx pixels in two steps and lets go.
inline void DragSplitter(TssSplitter* Bar, int Dx)
{
    const QPoint start = Bar->rect().center();
    const QPoint g = Bar->mapToGlobal(start);
    SendMouse(Bar, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Bar, QEvent::MouseMove, Bar->mapFromGlobal(g + QPoint(Dx / 2, 0)), Qt::NoButton, Qt::LeftButton);
    SendMouse(Bar, QEvent::MouseMove, Bar->mapFromGlobal(g + QPoint(Dx, 0)), Qt::NoButton, Qt::LeftButton);
    SendMouse(Bar, QEvent::MouseButtonRelease, Bar->mapFromGlobal(g + QPoint(Dx, 0)), Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}

// A click into the grid at a point of its client area.
inline void ClickInto(QWidget* Grid, QPoint At)
{
    SendMouse(Grid, QEvent::MouseButtonPress, At, Qt::LeftButton, Qt::LeftButton);
    SendMouse(Grid, QEvent::MouseButtonRelease, At, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
}
