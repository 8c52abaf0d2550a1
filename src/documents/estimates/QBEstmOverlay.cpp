#include "documents/estimates/QBEstmOverlay.h"

#include "documents/QBOverlayFrame.h"

#include <QPainter>
#include <QPicture>

#include <iterator>

namespace {

// The report's bands are laid out in screen pixels from the 10 mm margins;
// the drawing is recorded in the screen pixels of the whole sheet.
double EsX(int Px) { return 100 * kOverlayPixelsPer01mm + Px; }
double EsY(int Px) { return 100 * kOverlayPixelsPer01mm + Px; }
QRectF EsRect(int Left, int Top, int Right, int Bottom)
{
    return QRectF(QPointF(EsX(Left), EsY(Top)), QPointF(EsX(Right), EsY(Bottom)));
}

} // namespace

bool WriteEstmOverlay(const QString& FileName)
{
    return RecordOverlay(FileName, [](QPainter& P) {
        // Rules 0.3 mm wide.
        P.setPen(QPen(Qt::black, 3 * kOverlayPixelsPer01mm));
        // The estimate total and the own company.
        P.drawRect(EsRect(6, 352, 382, 390));
        P.drawRect(EsRect(394, 130, 718, 312));
        // The lines: heading (416..442) and fifteen lines of 35 below it.
        const int top = 416, head = 442, bottom = 443 + 15 * 35;
        const int cols[] = {0, 32, 284, 356, 398, 480, 582, 718};
        P.drawRect(EsRect(0, top, 718, bottom));
        P.drawLine(QPointF(EsX(0), EsY(head)), QPointF(EsX(718), EsY(head)));
        for (int i = 1; i + 1 < int(std::size(cols)); ++i)
            P.drawLine(QPointF(EsX(cols[i]), EsY(top)), QPointF(EsX(cols[i]), EsY(bottom)));
        // The totals of the page footer, which prints at the foot of the
        // sheet's printable height (A4 less the two margins; the footer is
        // 57 high): its "合計" and "消費税等" rows at 4 and 22 in the box.
        const int footer = int(2970 * kOverlayPixelsPer01mm - 2 * 100 * kOverlayPixelsPer01mm) - 57;
        const int boxTop = footer + 1, boxBottom = footer + 40;
        P.drawRect(EsRect(398, boxTop, 580, boxBottom));
        P.drawLine(QPointF(EsX(480), EsY(boxTop)), QPointF(EsX(480), EsY(boxBottom)));
        return true;
    });
}

QString EstmOverlayFile()
{
    return FormOverlayFile(QString::fromLatin1(kEstmOverlayName), WriteEstmOverlay);
}
