#include "documents/invoices/QBSeikyuOverlay.h"

#include "documents/QBMkDataDom.h"
#include "documents/invoices/QBPR_021.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>
#include <QSaveFile>

namespace {

// The frames and headings of the cover block's amounts row and of the
// message block; Top: the cover block's top, Lines: the detail heading
// (0: none, 1: goods columns, 2: totals columns), Half: the cover form's
// two invoices to a page.
void DrawCover(QPainter& P, int Top, int Lines, int MessageTop)
{
    QFont f(QStringLiteral("IPAexGothic"));
    f.setPixelSize(22);
    P.setFont(f);
    const QStringList heads = {QStringLiteral("前回御請求額"), QStringLiteral("御入金額"), QStringLiteral("繰越金額"),
                               QStringLiteral("今回御買上額"), QStringLiteral("値引・返品"), QStringLiteral("差引御買上額"),
                               QStringLiteral("消費税額"), QStringLiteral("合計"), QStringLiteral("今回御請求額")};
    const int left = 50 + 53, width = 217;
    const int y = Top + 700;
    for (int i = 0; i < heads.size(); ++i) {
        const QRect head(left + i * width, y, width, 50);
        P.drawRect(head);
        P.drawText(head, Qt::AlignCenter, heads[i]);
        P.drawRect(QRect(left + i * width, y + 50, width, 170));
    }
    QFont t(QStringLiteral("IPAexGothic"));
    t.setPixelSize(70);
    P.setFont(t);
    P.drawText(QRect(650, Top + 60, 800, 100), Qt::AlignCenter, QStringLiteral("請　求　書"));
    P.drawLine(700, Top + 165, 1400, Top + 165);
    P.setFont(f);
    if (Lines > 0) {
        const int ly = Top + 1020;
        P.drawRect(QRect(53 + 50, ly, 2000 - 53, 50));
        const QStringList cols = Lines == 1
                                     ? QStringList{QStringLiteral("日付・伝票番号"), QStringLiteral("品名・規格"),
                                                   QStringLiteral("数量"), QStringLiteral("単価"),
                                                   QStringLiteral("金額"), QStringLiteral("備考")}
                                     : QStringList{QStringLiteral("日付・伝票番号"), QStringLiteral("摘要"),
                                                   QStringLiteral("御買上額"), QStringLiteral("御入金額"),
                                                   QStringLiteral("備考")};
        const int w = (2000 - 53) / cols.size();
        for (int i = 0; i < cols.size(); ++i)
            P.drawText(QRect(103 + i * w, ly, w, 50), Qt::AlignCenter, cols[i]);
        P.drawRect(QRect(103, ly + 50, 2000 - 53, 17 * 85));
    }
    P.drawRect(QRect(103, MessageTop, 1400, 220));
}

} // namespace

bool WriteSeikyuOverlay(const QString& Name, const QString& FileName)
{
    const QString n = Name.toUpper();
    QPicture pic;
    {
        QPainter P(&pic);
        P.setPen(QPen(Qt::black, 3));
        // The whole sheet, so the picture stretches over the page as drawn.
        P.setBrush(Qt::NoBrush);
        P.setPen(Qt::NoPen);
        P.drawRect(QRect(0, 0, 2100, 2970));
        P.setPen(QPen(Qt::black, 3));
        if (n == QLatin1String("SEIMEI.EMF")) {
            DrawCover(P, 50, 1, 50 + 1090 + 17 * 85 + 40);
        } else if (n == QLatin1String("SEIGOU.EMF")) {
            DrawCover(P, 50, 2, 50 + 1090 + 17 * 85 + 40);
        } else if (n == QLatin1String("SEIKGM.EMF")) {
            DrawCover(P, 50, 0, 50 + 1045);
            DrawCover(P, 50 + 1482, 0, 50 + 1482 + 1045);
        } else {
            return false;
        }
    }
    pic.setBoundingRect(QRect(0, 0, 2100, 2970));
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return pic.save(FileName);
}

QString SeikyuOverlayFile(const QString& Name)
{
    const QString installed = QDir(TFMQBPR_021::OverlayFolder()).filePath(Name);
    if (QFileInfo::exists(installed))
        return installed;
    const QString own = QDir(TfmQBMkDataDom::OverlayFolder()).filePath(Name);
    if (QFileInfo::exists(own) || WriteSeikyuOverlay(Name, own))
        return own;
    return QString();
}
