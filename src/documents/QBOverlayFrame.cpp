#include "documents/QBOverlayFrame.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPicture>

namespace {

const QRect kSheetFrame(0, 0, 794, 1123);

} // namespace

QRect OverlaySheetFrame()
{
    return kSheetFrame;
}

bool RecordOverlay(const QString& FileName, const std::function<bool(QPainter&)>& Draw)
{
    QPicture pic;
    {
        QPainter P(&pic);
        // The whole sheet, so the picture stretches over the page as drawn.
        P.setBrush(Qt::NoBrush);
        P.setPen(Qt::NoPen);
        P.drawRect(kSheetFrame);
        if (!Draw(P))
            return false;
    }
    pic.setBoundingRect(kSheetFrame);
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return pic.save(FileName);
}

bool IsOverlayInSheetFrame(const QString& FileName)
{
    QPicture recorded;
    return QFileInfo::exists(FileName) && recorded.load(FileName) && recorded.boundingRect() == kSheetFrame;
}
