#include "documents/QBOverlayFrame.h"

#include "platform/rtl/AtomicFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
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
    QByteArray bytes;
    {
        QBuffer buf(&bytes);
        if (!buf.open(QIODevice::WriteOnly) || !pic.save(&buf))
            return false;
    }
    // A copy recorded by an earlier version (other sizes, another frame) is
    // recorded again; one that holds this drawing already is left alone.
    QFile old(FileName);
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes)
        return true;
    old.close();
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return WriteFileAtomically(FileName, bytes);
}

bool IsOverlayInSheetFrame(const QString& FileName)
{
    QPicture recorded;
    return QFileInfo::exists(FileName) && recorded.load(FileName) && recorded.boundingRect() == kSheetFrame;
}
