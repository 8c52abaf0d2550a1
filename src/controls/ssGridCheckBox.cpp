/*
 * Paints a check box into a grid cell through the style of a reference widget, measures it by that
 * same style, and turns a mouse press and release into a cell click. Press stores the cell,
 * Release compares with it and then forgets it, so each Release needs its own Press.
 */
#include "controls/ssGridCheckBox.h"

#include "controls/ssGrid.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

void DrawGridCheckBox(QPainter* P, const QRect& Box, Qt::CheckState State, const QWidget* StyleOf)
{
    if (!P || !StyleOf)
        return;
    QStyleOptionButton opt;
    opt.initFrom(StyleOf);
    opt.state |= QStyle::State_Enabled;
    // initFrom copies the focus and hover of the reference widget, which must not show in the
    // cell.
    opt.state &= ~(QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_HasFocus |
                   QStyle::State_MouseOver);
    opt.state |= State == Qt::Checked          ? QStyle::State_On
                 : State == Qt::PartiallyChecked ? QStyle::State_NoChange
                                                 : QStyle::State_Off;
    opt.rect = Box;
    P->save();
    StyleOf->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, P, StyleOf);
    P->restore();
}

int GridCheckBoxSize(const QWidget* StyleOf)
{
    return StyleOf ? StyleOf->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, StyleOf) : 13;
}

void TssGridCellClick::Press(const TssCustomGrid* Grid, int X, int Y)
{
    FCol = FRow = -1;
    if (Grid)
        Grid->MouseToCell(X, Y, FCol, FRow);
}

bool TssGridCellClick::Release(const TssCustomGrid* Grid, int X, int Y, int& Col, int& Row)
{
    Col = Row = -1;
    if (Grid)
        Grid->MouseToCell(X, Y, Col, Row);
    // A drag of a title's edge starts and ends in one cell as often as not.
    const bool sizing = Grid && Grid->LastReleaseEndedSizing();
    // Without a Grid both stay -1, which must not match the -1 of a forgotten press.
    const bool same = !sizing && Col >= 0 && Row >= 0 && Col == FCol && Row == FRow;
    FCol = FRow = -1;
    return same;
}
