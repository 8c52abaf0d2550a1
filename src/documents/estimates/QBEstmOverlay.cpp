#include "documents/estimates/QBEstmOverlay.h"

#include "documents/QBMkDataDom.h"
#include "documents/invoices/QBPR_021.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>

namespace {

// The report's bands are laid out in screen pixels (96 to the inch) from
// the 10 mm margins; the drawing is in tenths of a millimetre.
int EsX(int Px) { return 100 + int(Px * 254 / 96); }
int EsY(int Px) { return 100 + int(Px * 254 / 96); }

} // namespace

bool WriteEstmOverlay(const QString& FileName)
{
    QPicture pic;
    {
        QPainter P(&pic);
        // The whole sheet, so the picture stretches over the page as drawn.
        P.setPen(Qt::NoPen);
        P.setBrush(Qt::NoBrush);
        P.drawRect(QRect(0, 0, 2100, 2970));
        P.setPen(QPen(Qt::black, 3));
        // The estimate total and the own company.
        P.drawRect(QRect(EsX(6), EsY(352), EsX(382) - EsX(6), EsY(390) - EsY(352)));
        P.drawRect(QRect(EsX(394), EsY(130), EsX(718) - EsX(394), EsY(312) - EsY(130)));
        // The lines: heading (416..442) and fifteen lines of 35 below it.
        const int top = EsY(416), head = EsY(442), bottom = EsY(443 + 15 * 35);
        const int cols[] = {0, 32, 284, 356, 398, 480, 582, 718};
        P.drawRect(QRect(EsX(0), top, EsX(718) - EsX(0), bottom - top));
        P.drawLine(EsX(0), head, EsX(718), head);
        for (int i = 1; i + 1 < int(std::size(cols)); ++i)
            P.drawLine(EsX(cols[i]), top, EsX(cols[i]), bottom);
        // The totals of the footer.
        P.drawRect(QRect(EsX(398), bottom + 4, EsX(580) - EsX(398), EsY(443 + 15 * 35 + 40) - bottom - 4));
        P.drawLine(EsX(480), bottom + 4, EsX(480), EsY(443 + 15 * 35 + 40));
    }
    pic.setBoundingRect(QRect(0, 0, 2100, 2970));
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return pic.save(FileName);
}

QString EstmOverlayFile()
{
    const QString name = QString::fromLatin1(kEstmOverlayName);
    // The program folder's overlays are looked up without regard to case.
    const QDir installed(TFMQBPR_021::OverlayFolder());
    for (const QString& f : installed.entryList(QDir::Files))
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return installed.filePath(f);
    const QString own = QDir(TfmQBMkDataDom::OverlayFolder()).filePath(name);
    if (QFileInfo::exists(own) || WriteEstmOverlay(own))
        return own;
    return QString();
}
