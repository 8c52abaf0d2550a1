#pragma once
// A recorded page: the drawing commands of one page, with the page's size
// in device pixels, the resolution it was drawn at and the two description
// texts (creator and description) that the engine writes into every page
// it stores.
//
// The commands are the page's own compact records: each text keeps its
// font, its place and its characters, and takes its glyphs from the shared
// glyph-run fonts where it is played, so a text that every page repeats is
// shaped once, not on every page where it is recorded and again where it
// is played. Pages saved by earlier versions hold a QPicture instead and
// play as before.
//
// TMetafileCanvas records onto a metafile: it owns a QPainter on the
// recording while it lives; freeing it closes the recording and hands it to
// the metafile (as freeing a metafile canvas did).
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Streams.h"

#include <QByteArray>
#include <QPicture>
#include <QString>
#include <memory>
#include <vector>

class QPainter;
class QImage;
class TGlyphRunFont;
class TPageRecorderDevice;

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
    // The page as an earlier version saved it.
    QPicture Picture;
    // The page's records and the fonts its texts refer to by number.
    QByteArray Records;
    std::vector<std::shared_ptr<TGlyphRunFont>> Fonts;

    bool Empty() const { return Picture.isNull() && Records.isEmpty(); }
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
    // Records Text in Font and Color with its baseline starting at Baseline
    // (the painter's coordinates), without shaping it here: false when the
    // painter's state (a clip) asks for ordinary drawing instead.
    bool RecordText(const std::shared_ptr<TGlyphRunFont>& Font, const QColor& Color, const QPointF& Baseline,
                    const QString& Text);

private:
    TMetafile* FMetafile;
    std::unique_ptr<TPageRecorderDevice> FDevice;
    std::unique_ptr<QPainter> FPainter;
};
