#pragma once
// A recorded page: the drawing commands of one page kept as a QPicture,
// with the page's size in device pixels, the resolution it was drawn at and
// the two description texts (creator and description) that the engine
// writes into every page it stores.
//
// TMetafileCanvas records onto a metafile: it owns a QPainter on the
// picture while it lives; freeing it closes the recording and hands the
// picture to the metafile (as freeing a metafile canvas did).
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Streams.h"

#include <QByteArray>
#include <QPicture>
#include <QString>
#include <memory>

class QPainter;
class QImage;

class TMetafile {
public:
    TMetafile() = default;
    TMetafile(int AWidth, int AHeight) : Width(AWidth), Height(AHeight) {}

    // Size of the page in device pixels and the resolution it was drawn at
    // (pixels per inch); playback stretches the page into any rectangle.
    int Width = 0;
    int Height = 0;
    int PixelsPerX = kScreenPixelsPerInch;
    int PixelsPerY = kScreenPixelsPerInch;
    // "Printer" or "Display" for pages of the engine; the description is
    // the paper code, a comma and "Portrait"/"Landscape".
    QString CreatedBy;
    QString Description;
    QPicture Picture;

    bool Empty() const { return Picture.isNull(); }
    void Clear();

    // The saved form: a small header that gives its own total length, so a
    // reader knows where the page ends, then the picture data.
    QByteArray SaveToBytes() const;
    void SaveToStream(TStream& Stream) const;
    // Reads one saved page from the stream's current position; false (and
    // the metafile empty) when the data are not a saved page.
    bool LoadFromStream(TStream& Stream);
    bool LoadFromBytes(const QByteArray& Data);
    // The length of a saved page from its first 8 bytes; 0 when they do
    // not start a saved page.
    static int SavedLength(const QByteArray& FirstBytes);

    // Plays the page stretched into the rectangle (device units of the
    // painter).
    void StretchDraw(QPainter& Painter, const QRectF& Target) const;
    // The page played onto a white image of Width x Height pixels.
    QImage ToImage() const;
};

// A canvas that records into a metafile. The metafile must outlive the
// canvas.
class TMetafileCanvas : public TCanvas {
public:
    // Creator and Description go into the metafile; the canvas font takes
    // the metafile's vertical resolution.
    TMetafileCanvas(TMetafile* AMetafile, const QString& CreatedBy, const QString& Description);
    ~TMetafileCanvas() override;
    TMetafileCanvas(const TMetafileCanvas&) = delete;
    TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;
    // Ends the recording now (the destructor does it otherwise).
    void Close();

private:
    TMetafile* FMetafile;
    std::unique_ptr<QPainter> FPainter;
};
