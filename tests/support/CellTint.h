#pragma once
// Reading the colour of a grid cell's text back from the drawn widget. Text
// is drawn smoothed, so its pixels are told by their tint rather than by an
// exact colour; a margin of three pixels keeps the grid lines and the focus
// frame out of the reading.
#include "controls/ssGrid.h"

#include <QColor>
#include <QImage>

#include <algorithm>

enum class TextTint { RedBrown, Black };

inline bool CellTextHasTint(TssCustomGrid* Grid, int ACol, int ARow, TextTint Want)
{
    const TRect r = Grid->CellRect(ACol, ARow);
    const QImage img = Grid->grab().toImage();
    for (int y = r.Top + 3; y < r.Bottom - 3; ++y)
        for (int x = r.Left + 3; x < r.Right - 3; ++x) {
            const QColor c = img.pixelColor(x, y);
            const bool red = c.red() >= 150 && c.green() < 110 && c.blue() < 100;
            const bool black = std::max({c.red(), c.green(), c.blue()}) < 70;
            if (Want == TextTint::RedBrown ? red : black)
                return true;
        }
    return false;
}
