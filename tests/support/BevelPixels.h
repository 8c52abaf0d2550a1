#pragma once
// Reading a rendered bevel back: one line of pixels from an edge inwards,
// L for the palette's highlight colour, D for its shadow colour, C for the
// given colour, ? for anything else.
#include <QColor>
#include <QImage>
#include <QPalette>
#include <string>

inline std::string BevelPixels(const QImage& Img, const QPalette& Pal, QColor Fill, int Count, int X, int Y, int Dx,
                               int Dy)
{
    std::string out;
    for (int i = 0; i < Count; ++i) {
        const QRgb c = Img.pixel(X + i * Dx, Y + i * Dy) | 0xff000000u;
        out += c == Pal.color(QPalette::Light).rgb() ? 'L'
            : c == Pal.color(QPalette::Dark).rgb()   ? 'D'
            : c == Fill.rgb()                        ? 'C'
                                                     : '?';
    }
    return out;
}
