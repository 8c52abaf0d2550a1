/*
 * Records form drawings as QPicture files in one fixed sheet frame and finds the file a form
 * should use. RecordOverlay builds the picture in memory and touches the disk only when the bytes
 * differ. FormOverlayFile prefers an installed copy and otherwise calls the given Record on each
 * request.
 */
#include "documents/QBOverlayFrame.h"

#include "documents/QBMkDataDom.h"
#include "documents/invoices/QBPR_021.h"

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
        // The painter lives in this inner block because it must end before the picture is framed
        // and saved.
        QPainter P(&pic);
        // The whole sheet, so the picture stretches over the page as drawn.
        P.setBrush(Qt::NoBrush);
        P.setPen(Qt::NoPen);
        P.drawRect(kSheetFrame);
        if (!Draw(P))
            return false;
    }
    // Set after painting, so the frame is the sheet whatever extent Draw covered.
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
    // Comparing sizes first spares reading a file of another length.
    if (old.open(QIODevice::ReadOnly) && old.size() == bytes.size() && old.readAll() == bytes)
        return true;
    // Closed before the write, since Windows can refuse to replace an open file.
    old.close();
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    return WriteFileAtomically(FileName, bytes);
}

bool IsOverlayInSheetFrame(const QString& FileName)
{
    QPicture recorded;
    return QFileInfo::exists(FileName) && recorded.load(FileName) && recorded.boundingRect() == kSheetFrame;
}

QString FormOverlayFile(const QString& Name, const std::function<bool(const QString&)>& Record,
                        const QString& OwnName)
{
    const QDir installed(TFMQBPR_021::OverlayFolder());
    for (const QString& f : installed.entryList(QDir::Files))
        if (f.compare(Name, Qt::CaseInsensitive) == 0)
            return installed.filePath(f);
    const QString own = QDir(TfmQBMkDataDom::OverlayFolder()).filePath(OwnName.isEmpty() ? Name : OwnName);
    return Record(own) ? own : QString();
}
