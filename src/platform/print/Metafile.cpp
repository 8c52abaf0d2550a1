#include "platform/print/Metafile.h"

#include <QDataStream>
#include <QImage>
#include <QPainter>
#include <QtEndian>

namespace {
// The first four bytes of a saved page.
constexpr char kPrintMetafileMagic[4] = {'Q', 'R', 'P', 'M'};
constexpr int kPrintMetafileHeadSize = 8;  // magic and total length
} // namespace

void TMetafile::Clear()
{
    Picture = QPicture();
    Width = Height = 0;
    CreatedBy.clear();
    Description.clear();
}

QByteArray TMetafile::SaveToBytes() const
{
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        s.setByteOrder(QDataStream::LittleEndian);
        s.setVersion(QDataStream::Qt_6_0);
        s << qint32(Width) << qint32(Height) << qint32(PixelsPerX) << qint32(PixelsPerY) << CreatedBy
          << Description;
        const QByteArray pic = Picture.isNull() ? QByteArray() : QByteArray(Picture.data(), int(Picture.size()));
        s << pic;
    }
    QByteArray out(kPrintMetafileHeadSize, '\0');
    memcpy(out.data(), kPrintMetafileMagic, 4);
    qToLittleEndian<quint32>(quint32(kPrintMetafileHeadSize + body.size()), out.data() + 4);
    out += body;
    return out;
}

void TMetafile::SaveToStream(TStream& Stream) const
{
    const QByteArray bytes = SaveToBytes();
    Stream.WriteBuffer(bytes.constData(), int(bytes.size()));
}

int TMetafile::SavedLength(const QByteArray& FirstBytes)
{
    if (FirstBytes.size() < kPrintMetafileHeadSize || memcmp(FirstBytes.constData(), kPrintMetafileMagic, 4) != 0)
        return 0;
    const quint32 len = qFromLittleEndian<quint32>(FirstBytes.constData() + 4);
    return len < quint32(kPrintMetafileHeadSize) || len > 0x7FFFFFFFu ? 0 : int(len);
}

bool TMetafile::LoadFromBytes(const QByteArray& Data)
{
    Clear();
    const int len = SavedLength(Data);
    if (len == 0 || len > Data.size())
        return false;
    QDataStream s(Data.mid(kPrintMetafileHeadSize, len - kPrintMetafileHeadSize));
    s.setByteOrder(QDataStream::LittleEndian);
    s.setVersion(QDataStream::Qt_6_0);
    qint32 w = 0, h = 0, px = 0, py = 0;
    QString creator, desc;
    QByteArray pic;
    s >> w >> h >> px >> py >> creator >> desc >> pic;
    if (s.status() != QDataStream::Ok)
        return false;
    if (!pic.isEmpty()) {
        Picture.setData(pic.constData(), uint(pic.size()));
        if (Picture.isNull())
            return false;
    }
    Width = w;
    Height = h;
    PixelsPerX = px > 0 ? px : kScreenPixelsPerInch;
    PixelsPerY = py > 0 ? py : kScreenPixelsPerInch;
    CreatedBy = creator;
    Description = desc;
    return true;
}

bool TMetafile::LoadFromStream(TStream& Stream)
{
    QByteArray head(kPrintMetafileHeadSize, '\0');
    if (Stream.Read(head.data(), kPrintMetafileHeadSize) != kPrintMetafileHeadSize) {
        Clear();
        return false;
    }
    const int len = SavedLength(head);
    if (len == 0) {
        Clear();
        return false;
    }
    // The stored length is checked against the bytes that remain before
    // anything is allocated for it.
    const int rest = len - kPrintMetafileHeadSize;
    if (rest > Stream.Size() - Stream.Position()) {
        Clear();
        return false;
    }
    QByteArray all = head;
    all.resize(len);
    if (rest > 0 && Stream.Read(all.data() + kPrintMetafileHeadSize, rest) != rest) {
        Clear();
        return false;
    }
    return LoadFromBytes(all);
}

void TMetafile::StretchDraw(QPainter& Painter, const QRectF& Target) const
{
    if (Picture.isNull() || Width <= 0 || Height <= 0)
        return;
    Painter.save();
    Painter.translate(Target.topLeft());
    // A picture played on a device scales itself by the device's resolution
    // over its own; the page's pixels are mapped onto the target here.
    double dx = 1.0, dy = 1.0;
    if (const QPaintDevice* dev = Painter.device()) {
        if (dev->logicalDpiX() > 0 && Picture.logicalDpiX() > 0)
            dx = double(Picture.logicalDpiX()) / dev->logicalDpiX();
        if (dev->logicalDpiY() > 0 && Picture.logicalDpiY() > 0)
            dy = double(Picture.logicalDpiY()) / dev->logicalDpiY();
    }
    Painter.scale(Target.width() / Width * dx, Target.height() / Height * dy);
    Painter.drawPicture(0, 0, Picture);
    Painter.restore();
}

QImage TMetafile::ToImage() const
{
    QImage img(qMax(1, Width), qMax(1, Height), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    if (!Picture.isNull()) {
        QPainter p(&img);
        p.drawPicture(0, 0, Picture);
    }
    return img;
}

// ---- TMetafileCanvas ----

TMetafileCanvas::TMetafileCanvas(TMetafile* AMetafile, const QString& CreatedBy, const QString& Description)
    : FMetafile(AMetafile)
{
    FMetafile->CreatedBy = CreatedBy;
    FMetafile->Description = Description;
    FMetafile->Picture = QPicture();
    FPainter = std::make_unique<QPainter>();
    FPainter->begin(&FMetafile->Picture);
    FPainter->setRenderHint(QPainter::TextAntialiasing);
    SetPainter(FPainter.get());
    Font.PixelsPerInch = FMetafile->PixelsPerY;
}

TMetafileCanvas::~TMetafileCanvas()
{
    Close();
}

void TMetafileCanvas::Close()
{
    if (!FPainter)
        return;
    FPainter->end();
    FPainter.reset();
    SetPainter(nullptr);
    FMetafile->Picture.setBoundingRect(QRect(0, 0, FMetafile->Width, FMetafile->Height));
}
