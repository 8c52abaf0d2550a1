// The image printable, its overlays and their recolouring.
#include "report/ssqrprintables.h"

#include "platform/rtl/AtomicFile.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "util/ssCommonFolder.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"
#include "platform/win/Folders.h"

#include <QBuffer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>
#include <QTime>
#include <QtEndian>
#include <mutex>
#include <cmath>

// ---- TssQRGraphic ----------------------------------------------------------------------

int TssQRGraphic::Width() const
{
    return IsPicture ? Picture.boundingRect().width() : Image.width();
}

int TssQRGraphic::Height() const
{
    return IsPicture ? Picture.boundingRect().height() : Image.height();
}

// The edges are scaled and rounded, then joined through two corner points, which QRect counts as
// inclusive. A 96 pixel wide picture at 0 gives corners 0 and 2540, so width() reports 2541;
// LoadOverlay rounds this back to 96 pixels.
QRect TssQRGraphic::Frame01mm() const
{
    // Pictures are recorded in screen pixels; a raster image by its own
    // resolution (96 per inch when it has none).
    if (IsPicture) {
        const QRect b = Picture.boundingRect();
        auto c = [](int v) { return static_cast<int>(std::lround(v * 2540.0 / kScreenPixelsPerInch)); };
        return QRect(QPoint(c(b.left()), c(b.top())), QPoint(c(b.left() + b.width()), c(b.top() + b.height())));
    }
    // Works in dots per metre: 96 per inch is about 3779.5, and a metre holds 100000 hundredths of
    // a millimetre. An image 960 pixels wide at that resolution measures 25400.
    const double dpmX = Image.dotsPerMeterX() > 0 ? Image.dotsPerMeterX() : kScreenPixelsPerInch / 0.0254;
    const double dpmY = Image.dotsPerMeterY() > 0 ? Image.dotsPerMeterY() : kScreenPixelsPerInch / 0.0254;
    return QRect(QPoint(0, 0), QPoint(static_cast<int>(std::lround(Image.width() / dpmX * 100000.0)),
                                      static_cast<int>(std::lround(Image.height() / dpmY * 100000.0))));
}

// The former content is dropped first, so a failed load leaves the graphic empty. The kind is
// decided by the leading bytes rather than the extension, which lets Execute keep either kind in a
// file named .EMF.
bool TssQRGraphic::LoadFromFile(const QString& FileName)
{
    Clear();
    if (!QFileInfo::exists(FileName))
        return false;
    QFile f(FileName);
    if (f.open(QIODevice::ReadOnly)) {
        // A recorded picture starts with "QPIC".
        const QByteArray head = f.peek(4);
        f.close();
        if (head == "QPIC") {
            QPicture p;
            if (p.load(FileName)) {
                Picture = p;
                IsPicture = true;
                return true;
            }
        }
    }
    // Also reached when the head says picture but QPicture cannot read the file; the image readers
    // then get their try.
    QImage img;
    if (img.load(FileName)) {
        Image = img;
        IsPicture = false;
        return true;
    }
    return false;
}

// The format follows the content and ignores the extension: a recorded picture in QPicture's own
// format, a raster image as PNG. LoadFromFile reads both back.
bool TssQRGraphic::SaveToFile(const QString& FileName) const
{
    // Made in memory and written whole: a failed write keeps the former file.
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    const bool made = IsPicture ? const_cast<QPicture&>(Picture).save(&buf) : Image.save(&buf, "PNG");
    return made && WriteFileAtomically(FileName, buf.data());
}

// Maps the whole bounding rectangle of the graphic onto R without keeping the proportions. An
// empty graphic or rectangle draws nothing, so callers need not test for it.
void TssQRGraphic::StretchDraw(QPainter& P, const QRect& R) const
{
    if (Empty() || R.width() <= 0 || R.height() <= 0)
        return;
    if (!IsPicture) {
        P.drawImage(R, Image);
        return;
    }
    const QRect b = Picture.boundingRect();
    if (b.width() <= 0 || b.height() <= 0)
        return;
    // A picture played on a device scales itself by the device's resolution
    // over its own (a printer or PDF page at 300 per inch would get it three
    // times too large); the frame alone maps it onto the rectangle.
    double dx = 1.0, dy = 1.0;
    if (const QPaintDevice* dev = P.device()) {
        if (dev->logicalDpiX() > 0 && Picture.logicalDpiX() > 0)
            dx = static_cast<double>(Picture.logicalDpiX()) / dev->logicalDpiX();
        if (dev->logicalDpiY() > 0 && Picture.logicalDpiY() > 0)
            dy = static_cast<double>(Picture.logicalDpiY()) / dev->logicalDpiY();
    }
    P.save();
    // Painter transforms apply to the points in reverse order of these calls: first the resolution
    // correction, then the shift of the bounding corner to the origin, then the stretch, then the
    // move to R. With a 96 per inch picture on a 300 per inch device dx is 0.32, which cancels the
    // factor 3.125 that playing adds.
    P.translate(R.left(), R.top());
    P.scale(static_cast<double>(R.width()) / b.width(), static_cast<double>(R.height()) / b.height());
    P.translate(-b.left(), -b.top());
    P.scale(dx, dy);
    P.drawPicture(0, 0, Picture);
    P.restore();
}

// ---- recolouring -------------------------------------------------------------------------

namespace {

// A paint device whose engine replays every command onto a painter of a new
// picture, with the colours mapped on the way.
class ssqrpRecolorEngine : public QPaintEngine {
public:
    // AllFeatures makes QPainter pass transforms, clips and brushes on as they are instead of
    // emulating them. The target painter is borrowed and must stay active for the whole replay.
    ssqrpRecolorEngine(QPainter* Target, TssQRRecolorMaps Maps)
        : QPaintEngine(QPaintEngine::AllFeatures), FTarget(Target), FMaps(std::move(Maps))
    {
    }
    // Nothing to open or close here: the target painter is begun and ended by ssQRRecolorGraphic.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Pen and brush are kept unmapped, since their colour depends on what is drawn next: text
    // takes the Text map, shapes the Graphic map. The other state goes straight to the target, and
    // just the parts flagged as changed are read.
    void updateState(const QPaintEngineState& s) override
    {
        const auto f = s.state();
        if (f & DirtyPen)
            FPen = s.pen();
        if (f & DirtyBrush)
            FBrush = s.brush();
        if (f & DirtyFont)
            FTarget->setFont(s.font());
        if (f & DirtyTransform)
            FTarget->setTransform(s.transform());
        if (f & DirtyClipEnabled)
            FTarget->setClipping(s.isClipEnabled());
        if (f & DirtyClipPath)
            FTarget->setClipPath(s.clipPath(), s.clipOperation());
        if (f & DirtyClipRegion)
            FTarget->setClipRegion(s.clipRegion(), s.clipOperation());
        if (f & DirtyHints)
            FTarget->setRenderHints(s.renderHints());
        if (f & DirtyBackgroundMode)
            FTarget->setBackgroundMode(s.backgroundMode());
        if (f & DirtyBackground)
            FTarget->setBackground(MapBrush(s.backgroundBrush(), FMaps.Background));
    }

    void drawPath(const QPainterPath& path) override
    {
        ApplyGraphic();
        FTarget->drawPath(path);
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        ApplyGraphic();
        // A polyline is open and has no fill, so it must not go through drawPolygon, which would
        // close it. Of the other modes, winding keeps its rule and the rest are filled odd-even.
        if (mode == PolylineMode) {
            FTarget->drawPolyline(points, count);
        } else {
            FTarget->drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        }
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override
    {
        ApplyGraphic();
        if (mode == PolylineMode)
            FTarget->drawPolyline(points, count);
        else
            FTarget->drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    }
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override
    {
        // Text is coloured by the pen. This overwrites the target's pen, which is why each shape
        // call runs ApplyGraphic again before it draws.
        QPen pen = FPen;
        pen.setColor(MapColor(FPen.color(), FMaps.Text));
        FTarget->setPen(pen);
        FTarget->setFont(textItem.font());
        FTarget->drawText(p, textItem.text());
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        // Pixmaps are turned into images so that both kinds of raster go through the same map.
        FTarget->drawImage(r, MapImage(pm.toImage(), FMaps.Raster), sr);
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        FTarget->drawImage(r, MapImage(image, FMaps.Raster), sr);
    }

    // An empty map or a fully transparent colour comes back unchanged. The map sees a colour
    // without its alpha, so the alpha is put back afterwards: red at alpha 128 mapped to blue
    // becomes blue at alpha 128.
    static QColor MapColor(const QColor& c, const TssQRColorMap& map)
    {
        if (!map || c.alpha() == 0)
            return c;
        QColor out = ColorToQColor(map(QColorToColor(c)));
        out.setAlpha(c.alpha());
        return out;
    }
    // Takes the brush by value, so the recorded one is untouched. Setting the colour has no effect
    // on how a gradient brush paints.
    static QBrush MapBrush(QBrush b, const TssQRColorMap& map)
    {
        b.setColor(MapColor(b.color(), map));
        return b;
    }
    static QImage MapImage(const QImage& src, const TssQRColorMap& map)
    {
        if (!map)
            return src;
        // This format has 32 bits per pixel and colours not multiplied by alpha, so a scan line
        // can be read as QRgb values and mapped directly. Palette images are expanded too. The
        // source keeps its pixels, as Qt images are copied on write.
        QImage img = src.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < img.height(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = QColor::fromRgba(line[x]);
                line[x] = MapColor(c, map).rgba();
            }
        }
        return img;
    }

private:
    // Must run before each shape is drawn, because a text item may have left its own pen on the
    // target.
    void ApplyGraphic()
    {
        QPen pen = FPen;
        pen.setColor(MapColor(FPen.color(), FMaps.Graphic));
        // Set after the colour, because setColor gives the pen a plain brush; this puts back the
        // recorded brush with its pattern, mapped.
        pen.setBrush(MapBrush(FPen.brush(), FMaps.Graphic));
        FTarget->setPen(pen);
        FTarget->setBrush(MapBrush(FBrush, FMaps.Graphic));
    }
    QPainter* FTarget;
    TssQRRecolorMaps FMaps;
    QPen FPen;
    QBrush FBrush;
};

// Couples the engine with the measures QPainter asks a device for. The bounds are those of the
// source picture.
class ssqrpRecolorDevice : public QPaintDevice {
public:
    ssqrpRecolorDevice(QPainter* Target, TssQRRecolorMaps Maps, const QRect& Bounds)
        : FEngine(Target, std::move(Maps)), FBounds(Bounds)
    {
    }
    // Qt declares this method const but wants an engine it can change, hence the cast.
    QPaintEngine* paintEngine() const override { return const_cast<ssqrpRecolorEngine*>(&FEngine); }

protected:
    // Sizes run from the origin to the far edge of the bounds, so an offset picture still fits.
    // With a right edge of 959 the width is 960 pixels and 254 mm. The lower limit of 1 keeps an
    // empty rectangle from giving a zero size. The resolution equals the screen's, so pictures
    // recorded at it replay at their own scale.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return std::max(1, FBounds.right() + 1);
        case PdmHeight: return std::max(1, FBounds.bottom() + 1);
        case PdmWidthMM: return std::max(1, (FBounds.right() + 1) * 254 / 960);
        case PdmHeightMM: return std::max(1, (FBounds.bottom() + 1) * 254 / 960);
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return kScreenPixelsPerInch;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    ssqrpRecolorEngine FEngine;
    QRect FBounds;
};

} // namespace

// A raster image is mapped pixel by pixel with the Raster map; a recorded picture is replayed
// through the recolouring device into a new one. The source is not changed, and an empty source
// gives an empty result.
TssQRGraphic ssQRRecolorGraphic(const TssQRGraphic& Source, const TssQRRecolorMaps& Maps)
{
    TssQRGraphic out;
    if (Source.Empty())
        return out;
    if (!Source.IsPicture) {
        out.Image = ssqrpRecolorEngine::MapImage(Source.Image, Maps.Raster);
        return out;
    }
    out.IsPicture = true;
    QPainter target(&out.Picture);
    ssqrpRecolorDevice dev(&target, Maps, Source.Picture.boundingRect());
    QPainter replay(&dev);
    replay.drawPicture(0, 0, Source.Picture);
    // The replay ends first, while its target is still active; ending the target then completes
    // the recording. The bounding rectangle is copied last so that the result fills the same frame
    // as the source in StretchDraw.
    replay.end();
    target.end();
    out.Picture.setBoundingRect(Source.Picture.boundingRect());
    return out;
}

// The short form: everything that is not text, raster pixels and background included, goes through
// GraphicMap.
TssQRGraphic ssQRRecolorGraphic(const TssQRGraphic& Source, const TssQRColorMap& TextMap, const TssQRColorMap& GraphicMap)
{
    return ssQRRecolorGraphic(Source, TssQRRecolorMaps{TextMap, GraphicMap, GraphicMap, GraphicMap});
}

// ---- TssMetaColor ---------------------------------------------------------------------------

TssMetaColor::TssMetaColor() = default;

// Called by the setters after the new value is stored, so a handler reads the new state. Setting
// an equal value does not notify.
void TssMetaColor::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TssMetaColor::SetText(bool v)
{
    if (v != FText) {
        FText = v;
        Changed();
    }
}

void TssMetaColor::SetGraphic(bool v)
{
    if (v != FGraphic) {
        FGraphic = v;
        Changed();
    }
}

void TssMetaColor::SetDraw(bool v)
{
    if (v != FDraw) {
        FDraw = v;
        Changed();
    }
}

void TssMetaColor::SetTextColor(TColor v)
{
    if (v != FTextColor) {
        FTextColor = v;
        Changed();
    }
}

void TssMetaColor::SetGraphicColor(TColor v)
{
    if (v != FGraphicColor) {
        FGraphicColor = v;
        Changed();
    }
}

void TssMetaColor::SetDrawColor(TColor v)
{
    if (v != FDrawColor) {
        FDrawColor = v;
        Changed();
    }
}

// Copies the three switches and their three colours. It writes the fields directly, so OnChange is
// not called, and ChangeMetafile and ChangeWhite stay as they are.
void TssMetaColor::Assign(const TssMetaColor& Source)
{
    FText = Source.FText;
    FGraphic = Source.FGraphic;
    FDraw = Source.FDraw;
    FTextColor = Source.FTextColor;
    FGraphicColor = Source.FGraphicColor;
    FDrawColor = Source.FDrawColor;
}

namespace {

// Reads byte by byte order-independent, so the block needs no alignment and gives the same value
// on any processor.
qint32 ssqrpBlockValue(const void* Block, int Offset)
{
    return qFromLittleEndian<qint32>(static_cast<const unsigned char*>(Block) + Offset);
}

// Our own stand-in for the library's recolouring: the file is replayed with
// text into TextColor, pens and brushes into GraphicColor (a raster
// overlay's pixels into DrawColor when Draw is set), white kept unless
// ChangeWhite.
int ssqrpChangeColorFile(const char* Source, const char* Dest, void* Block, bool ChangeWhite)
{
    if (!Source || !Dest || !Block)
        return 0;
    TssQRGraphic g;
    if (!g.LoadFromFile(AnsiToString(QByteArray(Source))))
        return 0;
    // The block is six 32-bit values: a switch followed by its colour, for text, graphic and draw
    // in turn. Any nonzero switch counts as on. Execute writes the same layout, so both must
    // change together.
    const bool text = ssqrpBlockValue(Block, 0) != 0;
    const TColor textColor = static_cast<TColor>(ssqrpBlockValue(Block, 4));
    const bool graphic = ssqrpBlockValue(Block, 8) != 0;
    const TColor graphicColor = static_cast<TColor>(ssqrpBlockValue(Block, 12));
    const bool draw = ssqrpBlockValue(Block, 16) != 0;
    const TColor drawColor = static_cast<TColor>(ssqrpBlockValue(Block, 20));
    // Builds a map that sends every colour to one target. The values are captured by copy because
    // the map outlives the call that makes it.
    auto into = [ChangeWhite](TColor target) {
        return [ChangeWhite, target](TColor c) {
            if (!ChangeWhite && ColorToRGB(c) == clWhite)
                return c;
            return target;
        };
    };
    TssQRColorMap textMap = text ? TssQRColorMap(into(textColor)) : TssQRColorMap();
    // The recolouring uses GraphicMap for raster pixels, so for an image the choice is made here:
    // Draw comes before Graphic, and with both off the pixels stay. The text map has no effect on
    // an image.
    TssQRColorMap graphicMap;
    if (g.IsPicture)
        graphicMap = graphic ? TssQRColorMap(into(graphicColor)) : TssQRColorMap();
    else
        graphicMap = draw ? TssQRColorMap(into(drawColor)) : (graphic ? TssQRColorMap(into(graphicColor)) : TssQRColorMap());
    g = ssQRRecolorGraphic(g, textMap, graphicMap);
    return !g.Empty() && g.SaveToFile(AnsiToString(QByteArray(Dest))) ? 1 : 0;
}

// White is recoloured like any other colour.
int ccMetaChangeColor(const char* Source, const char* Dest, void* Block)
{
    return ssqrpChangeColorFile(Source, Dest, Block, true);
}

// White keeps its colour, so white areas of an overlay stay white.
int ccMetaChangeColorEx(const char* Source, const char* Dest, void* Block)
{
    return ssqrpChangeColorFile(Source, Dest, Block, false);
}

} // namespace

std::vector<TLibraryExport> ssQRColorLibraryExports()
{
    // Going through typed pointers lets the compiler check both signatures before the casts to
    // FARPROC discard them.
    TssQRMetaChangeColor change = &ccMetaChangeColor;
    TssQRMetaChangeColor changeEx = &ccMetaChangeColorEx;
    return {{QByteArray("ccMetaChangeColor"), reinterpret_cast<FARPROC>(change)},
            {QByteArray("ccMetaChangeColorEx"), reinterpret_cast<FARPROC>(changeEx)}};
}

// Registers the built-in functions under the library's name once per process, even with several
// threads calling. It must run before LoadLibrary asks for that name.
void ssQRInstallColorLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        InstallLibrary(ProgramFolder(), QString::fromLatin1(ssQRColorLibraryFileName), ssQRColorLibraryExports());
    });
}

// Recolours ChangeMetafile by way of a file: save, let the library rewrite it, load it back,
// delete it. Returns false without touching the picture when it is empty, when no switch is on, or
// when the library cannot be loaded.
bool TssMetaColor::Execute()
{
    if (ChangeMetafile.Empty() || !(FText || FGraphic || FDraw))
        return false;
    ssQRInstallColorLibrary();
    const QString libName = QString::fromLatin1(ssQRColorLibraryFileName);
    HMODULE lib = LoadLibrary(libName);
    if (!lib) {
        // Read at once, before another call can replace the error code.
        const Cardinal err = GetLastError();
        ShowMessageDialog(libName + QStringLiteral("が見つかりません。") + QString::number(err), {dbkOk}, dbkOk,
                          mtCustom);
        return false;
    }
    // A fresh name in the temporary folder: the library changes the file in
    // place.
    const QDir temp(GetCommonFolderObject()->TempFolder());
    QString file;
    // The name is built from seconds and milliseconds: at 7.123 seconds it is VRM07123.EMF. If
    // that file exists, the loop asks the clock again until a free name turns up.
    do {
        file = temp.filePath(QStringLiteral("VRM") + QTime::currentTime().toString(QStringLiteral("sszzz")) +
                             QStringLiteral(".EMF"));
    } while (QFileInfo::exists(file));
    ChangeMetafile.SaveToFile(file);
    // Six values of four bytes each, in the order ssqrpChangeColorFile reads them.
    QByteArray block(24, '\0');
    auto put = [&block](int offset, qint32 v) {
        qToLittleEndian<qint32>(v, reinterpret_cast<unsigned char*>(block.data()) + offset);
    };
    put(0, FText ? -1 : 0);
    put(4, static_cast<qint32>(FTextColor));
    put(8, FGraphic ? -1 : 0);
    put(12, static_cast<qint32>(FGraphicColor));
    put(16, FDraw ? -1 : 0);
    put(20, static_cast<qint32>(FDrawColor));
    // ChangeWhite picks the export; the block itself has no field for it.
    const auto change = reinterpret_cast<TssQRMetaChangeColor>(
        GetProcAddress(lib, ChangeWhite ? "ccMetaChangeColor" : "ccMetaChangeColorEx"));
    const QByteArray name = StringToAnsi(file);
    const bool result = change && change(name.constData(), name.constData(), block.data()) != 0;
    // Must come before the file is removed. It runs whatever the result was; where the library
    // refused without writing, this brings back the picture as saved.
    ChangeMetafile.LoadFromFile(file);
    FreeLibrary(lib);
    QFile::remove(file);
    return result;
}

namespace {

// The section's table: colour = new colour, decimal Windows colour values.
// Empty when the table or the section is missing or empty.
std::vector<std::pair<TColor, QString>> ssqrpImageReadTable(const QString& TableName, const QString& SectionName)
{
    // The pairs stay in the order of the section's keys. The new colours are kept as text and
    // parsed at lookup, so an entry with a bad value still matches its colour and leaves it
    // unchanged.
    std::vector<std::pair<TColor, QString>> table;
    if (SectionName.isEmpty() || !QFileInfo::exists(TableName))
        return table;
    TssIniFile ini(TableName);
    TStringList keys;
    ini.ReadSection(SectionName, &keys);
    for (int i = 0; i < keys.Count(); ++i) {
        bool ok = false;
        const qlonglong k = keys[i].trimmed().toLongLong(&ok);
        if (!ok)
            continue; // a key that is not a number never matches a colour
        table.emplace_back(static_cast<TColor>(k), ini.ReadString(SectionName, keys[i], QString()));
    }
    return table;
}

} // namespace

bool TssMetaColor::ConvertRGB(TssQRGraphic& TargetMeta, const QString& TableName, const QString& SectionName)
{
    const auto table = ssqrpImageReadTable(TableName, SectionName);
    if (table.empty() || TargetMeta.Empty())
        return false;
    // The first matching entry wins, and a result is not looked up again, so a table can swap two
    // colours. With 255 = 16711680 a red pen turns blue. The table is copied into the map.
    const TssQRColorMap map = [table](TColor c) {
        for (const auto& e : table) {
            if (e.first == c) {
                bool ok = false;
                const int v = e.second.trimmed().toInt(&ok);
                return ok ? static_cast<TColor>(v) : c;
            }
        }
        return c;
    };
    // The table changes the text-colour, pen and brush records; pictures
    // embedded in the overlay, the background colour and a raster overlay
    // keep their colours.
    if (TargetMeta.IsPicture)
        TargetMeta = ssQRRecolorGraphic(TargetMeta, TssQRRecolorMaps{map, map, {}, {}});
    // True means that the table had entries and the picture was not empty, not that a colour
    // changed; a raster image returns true unchanged.
    return true;
}

bool TssMetaColor::ConvertRGB(const QString& TargetMeta, const QString& TableName, const QString& SectionName,
                              const QString& NewMetaFileName)
{
    if (!QFileInfo::exists(TargetMeta))
        return false;
    // Without a name the result is "New.emf" of the program folder.
    const QString out = NewMetaFileName.isEmpty() ? QDir(GetProgramFolder()).filePath(QStringLiteral("New.emf"))
                                                  : NewMetaFileName;
    TssQRGraphic g;
    if (!g.LoadFromFile(TargetMeta))
        return false;
    // Converted before anything is written, so a missing table or section leaves an existing
    // result file alone.
    if (!ConvertRGB(g, TableName, SectionName))
        return false;
    if (!g.SaveToFile(out))
        return false;
    // The result is read back as proof; a file that cannot be loaded is deleted rather than left
    // behind.
    TssQRGraphic check;
    if (!check.LoadFromFile(out)) {
        QFile::remove(out);
        return false;
    }
    return true;
}

// ---- TssQRImage -----------------------------------------------------------------------------

TssQRImage::TssQRImage(TComponent* AOwner) : TssQRPrintable(AOwner), FSelf(std::make_shared<TssQRImage*>(this)) {}

TssQRImage::~TssQRImage()
{
    // The painter goes before the bitmap it paints on.
    EndCanvas(false);
    // Lets the weak pointer held by the page's margin handler expire, so a later margin change no
    // longer reaches this image.
    FSelf.reset();
}

// Opens a painter on the picture's bitmap at the first call and returns the same canvas until
// EndCanvas. The drawing reaches the shown picture at that point, not before. Returns null for a
// recorded picture, or when there is no picture and the box has no area.
TCanvas* TssQRImage::Canvas()
{
    if (FCanvasPainter)
        return &FCanvas;
    if (FPicture.IsPicture && !FPicture.Empty())
        return nullptr;
    if (FPicture.Empty()) {
        if (Width() <= 0 || Height() <= 0)
            return nullptr;
        // With no picture yet, a white bitmap of the box's present size is made to draw on.
        FPicture.Clear();
        FPicture.Image = QImage(Width(), Height(), QImage::Format_RGB32);
        FPicture.Image.fill(Qt::white);
    }
    FCanvasPainter = std::make_unique<QPainter>(&FPicture.Image);
    if (!FCanvasPainter->isActive()) {
        FCanvasPainter.reset();
        return nullptr;
    }
    FCanvas.SetPainter(FCanvasPainter.get());
    // Each session starts from default pen and brush, the image's own font and position 0, 0,
    // whatever the last session left.
    FCanvas.Pen = TPen();
    FCanvas.Brush = TBrush();
    FCanvas.Font = Font();
    FCanvas.MoveTo(0, 0);
    return &FCanvas;
}

// Does nothing when no canvas is open, so Paint, Print and PrepareForPrint can call it freely. The
// canvas lets go of the painter before the painter is destroyed.
void TssQRImage::EndCanvas(bool Changed)
{
    if (!FCanvasPainter)
        return;
    FCanvas.SetPainter(nullptr);
    FCanvasPainter.reset();
    // The main picture holds the bitmap as it was before the drawing.
    if (Changed)
        PictureChanged();
}

void TssQRImage::SetPicture(const TssQRGraphic& Value)
{
    // Closes an open canvas first, since its painter works on the bitmap about to be replaced.
    EndCanvas(false);
    FPicture = Value;
    PictureChanged();
}

void TssQRImage::SetOldStyle(bool Value)
{
    if (Value == FOldStyle)
        return;
    FOldStyle = Value;
    RepaintReport();
}

void TssQRImage::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    PictureChanged();
}

void TssQRImage::SetStretch(bool Value)
{
    FStretch = Value;
    PictureChanged();
}

void TssQRImage::SetCenter(bool Value)
{
    FCenter = Value;
    PictureChanged();
}

void TssQRImage::TakeMarginEvent()
{
    TssQuickRep* r = ParentReport();
    if (!r || !r->Page())
        return;
    // The page has one receiver: the image whose overlay name was set last.
    std::weak_ptr<TssQRImage*> weak = FSelf;
    // The handler holds a weak pointer to a small shared token, not to the image, so it neither
    // keeps the image alive nor calls a destroyed one.
    r->Page()->OnChangeMargin = [weak] {
        if (auto self = weak.lock())
            (*self)->SelectOverlay();
    };
}

void TssQRImage::SetColorPrintOverlay(const QString& Value)
{
    FColorPrintOverlay = Value;
    TakeMarginEvent();
    SelectOverlay();
}

void TssQRImage::SetMonochromePrintOverlay(const QString& Value)
{
    FMonochromePrintOverlay = Value;
    TakeMarginEvent();
    SelectOverlay();
}

// The offsets and AutoOrg are applied while an overlay is loaded, so changing them selects and
// places it again.
void TssQRImage::SetOffsetX(int Value)
{
    FOffsetX = Value;
    SelectOverlay();
}

void TssQRImage::SetOffsetY(int Value)
{
    FOffsetY = Value;
    SelectOverlay();
}

void TssQRImage::SetAutoOrg(bool Value)
{
    FAutoOrg = Value;
    SelectOverlay();
}

// Loads an overlay as the main picture and moves the image to the place given by the overlay's
// frame. On failure the main picture is left empty, so SelectOverlay falls back to the image's own
// picture.
bool TssQRImage::LoadOverlay(const QString& FileName)
{
    TssQRGraphic g;
    if (!g.LoadFromFile(FileName)) {
        // Selection runs again on every margin change and before printing, so the message appears
        // once per name until another overlay fails or one loads.
        if (FFailedOverlay != FileName)
            ShowMessageDialog(FileName + QStringLiteral("が開けません"), {dbkOk}, dbkOk, mtCustom);
        FFailedOverlay = FileName;
        FMainPicture.Clear();
        return false;
    }
    const QRect fr = g.Frame01mm();
    auto px = [](int v) { return static_cast<int>(std::lround(v * static_cast<double>(kScreenPixelsPerInch) / 2540.0)); };
    int left = px(fr.left());
    int top = px(fr.top());
    // Both edges are rounded before subtracting, so the size agrees with the rounded position.
    const int width = px(fr.left() + fr.width()) - left;
    const int height = px(fr.top() + fr.height()) - top;
    TssQuickRep* r = ParentReport();
    if (FAutoOrg && r) {
        // Adds the centring to the frame's own offset: a report 800 wide and an overlay 700 wide
        // shift it by 50.
        left += (r->Width() - width) / 2;
        top += (r->Height() - height) / 2;
    }
    const bool task = r && r->PrintDlgOptions.Kind == TssQRPrintDlgKind::qrTask;
    int newLeft, newTop;
    if (task && (FOldStyle || ParentBand() == nullptr)) {
        // Overlays are designed for 10 mm margins; a wider margin shifts
        // them at 3.8 pixels per millimetre.
        const double leftMargin = r->Page()->NativeValue(4);
        const double topMargin = r->Page()->NativeValue(2);
        // The margins come in tenths of a millimetre. A left margin of 150 is 15 mm, 5 more than
        // designed for, and moves the overlay 19 pixels right; one of 50 moves it 19 left.
        newLeft = ssQRRound((leftMargin / 10.0 - 10.0) * 3.8) + left + FOffsetX;
        newTop = ssQRRound((topMargin / 10.0 - 10.0) * 3.8) + top + FOffsetY;
    } else {
        newLeft = left + FOffsetX;
        newTop = top + FOffsetY;
    }
    SetBounds(newLeft, newTop, width - 2, height);
    // The overlay fills the box just set. Since this runs at each load, SetStretch(false) does not
    // last while an overlay is in use.
    FStretch = true;
    FMainPicture = g;
    FLoadedOverlay = FileName;
    FFailedOverlay.clear();
    return true;
}

// Turns text and graphics into the report's MasterColor. A failure clears the main picture, so the
// image's own picture is shown instead of a wrongly coloured overlay.
void TssQRImage::Recolor()
{
    TssQuickRep* r = ParentReport();
    if (!r || FMainPicture.Empty())
        return;
    TssMetaColor mc;
    mc.ChangeMetafile = FMainPicture;
    mc.SetText(true);
    mc.SetGraphic(true);
    mc.SetTextColor(r->MasterColor);
    mc.SetGraphicColor(r->MasterColor);
    mc.ChangeWhite = !ExceptWhite;
    if (mc.Execute())
        FMainPicture = mc.ChangeMetafile;
    else
        FMainPicture.Clear();
}

// Applies up to two tables in turn, each by the section named after the printer. The second sees
// the colours the first produced: 255 to 128, then 128 to 64, ends as 64. A missing table or
// section leaves the picture as it is.
void TssQRImage::ConvertByTables()
{
    TssQuickRep* r = ParentReport();
    if (!r || FMainPicture.Empty())
        return;
    const QString section = r->PrinterName();
    if (!r->OriginalColorTable.isEmpty() && QFileInfo::exists(r->OriginalColorTable))
        TssMetaColor::ConvertRGB(FMainPicture, r->OriginalColorTable, section);
    const QString table = GetCommonFolderObject()->DataFolder() + QStringLiteral("/ChgColor.ini");
    TssMetaColor::ConvertRGB(FMainPicture, table, section);
}

// Decides what is shown and printed. It starts from nothing each time, so recolouring works on a
// freshly loaded overlay and does not pile up.
void TssQRImage::SelectOverlay()
{
    // Loading moves the image and may show a message; a call that comes back here meanwhile
    // returns at once.
    if (FSelecting)
        return;
    FSelecting = true;
    FMainPicture.Clear();
    FLoadedOverlay.clear();
    TssQuickRep* r = ParentReport();
    const bool hasColor = !FColorPrintOverlay.isEmpty();
    const bool hasMono = !FMonochromePrintOverlay.isEmpty();
    if (r && (hasColor || hasMono)) {
        TssQRPrinter* prn = r->QRPrinter();
        const bool imitate = r->ChangeEffect() && ImitateColor;
        if (!prn) {
            LoadOverlay(hasColor ? FColorPrintOverlay : FMonochromePrintOverlay);
        } else if (r->IsColorPrint() || prn->Destination != qrdPrinter) {
            // Colour printing, or any destination but the printer, prefers the colour overlay. A
            // monochrome one standing in is tinted with MasterColor if the effect is on.
            if (hasColor) {
                LoadOverlay(FColorPrintOverlay);
            } else if (LoadOverlay(FMonochromePrintOverlay) && imitate) {
                Recolor();
            }
        } else {
            // Monochrome printing has the opposite preference; a colour overlay standing in is
            // recoloured under the same condition.
            if (hasMono) {
                LoadOverlay(FMonochromePrintOverlay);
            } else if (LoadOverlay(FColorPrintOverlay) && imitate) {
                Recolor();
            }
        }
        if (r->ChangeEffectEx() && ImitateColor)
            ConvertByTables();
    }
    // Covers both no overlay name and an overlay that failed to load or recolour.
    if (FMainPicture.Empty())
        FMainPicture = FPicture;
    FSelecting = false;
}

void TssQRImage::PictureChanged()
{
    SelectOverlay();
    // Runs after the selection because it measures the picture chosen there. With AutoSize on,
    // this size replaces the one LoadOverlay set.
    if (FAutoSize && !FMainPicture.Empty())
        SetBounds(Left(), Top(), FMainPicture.Width(), FMainPicture.Height());
    RepaintReport();
}

void TssQRImage::PrepareForPrint()
{
    EndCanvas(true);
    TssQRPrintable::PrepareForPrint();
    // The printer, its colour mode or the destination may differ from the last selection, so the
    // overlay is chosen afresh.
    if (!FColorPrintOverlay.isEmpty() || !FMonochromePrintOverlay.isEmpty())
        SelectOverlay();
}

void TssQRImage::Print(double OfsX, double OfsY)
{
    EndCanvas(true);
    TssQRPrinter* prn = ssQRActivePrinter(this);
    TCanvas* C = PrintCanvas();
    if (!Visible() || !prn || !C || !C->Painter())
        return;
    const double L = Size()->NativeValue(1) + OfsX;
    const double T = Size()->NativeValue(2) + OfsY;
    const double W = Size()->NativeValue(3);
    const double H = Size()->NativeValue(0);
    // QRect corners are inclusive, hence the 1 taken off: edges at 100 and 300 give a corner at
    // 299 and a width of 200.
    const QRect box(QPoint(prn->XPos(L), prn->YPos(T)), QPoint(prn->XPos(L + W) - 1, prn->YPos(T + H) - 1));
    QPainter* p = C->Painter();
    if (FStretch) {
        FMainPicture.StretchDraw(*p, box);
    } else if (!FMainPicture.Empty()) {
        p->save();
        // Unstretched, the picture keeps its natural size and may exceed the box; the clip cuts it
        // there and restore lifts it again.
        p->setClipRect(box, Qt::IntersectClip);
        // Screen pixels become tenths of a millimetre, then device units: 96 pixels are 254
        // tenths, and a factor of 2 makes them 508.
        const int w = ssQRRound(FMainPicture.Width() / static_cast<double>(kScreenPixelsPerInch) * 254.0 * prn->XFactor());
        const int h = ssQRRound(FMainPicture.Height() / static_cast<double>(kScreenPixelsPerInch) * 254.0 * prn->YFactor());
        QRect target(box.left(), box.top(), w, h);
        // For a picture larger than the box the shift is negative, so it is cut equally on both
        // sides.
        if (FCenter)
            target.translate((box.width() - w) / 2, (box.height() - h) / 2);
        FMainPicture.StretchDraw(*p, target);
        p->restore();
    }
    TssQRPrintable::Print(OfsX, OfsY);
}

// True for a raster image at least as large in pixels as the box. A recorded picture does not
// count, since it may leave parts unpainted.
bool TssQRImage::Opaque() const
{
    return !FMainPicture.IsPicture && !FMainPicture.Image.isNull() && FMainPicture.Width() >= Width() &&
           FMainPicture.Height() >= Height();
}

void TssQRImage::Paint(TCanvas& ACanvas)
{
    EndCanvas(true);
    TssQRPrintable::Paint(ACanvas);
    // The dashed outline shows where the image lies when it has no picture
    // or a picture smaller than its box.
    const TPen savedPen = ACanvas.Pen;
    const TBrush savedBrush = ACanvas.Brush;
    ACanvas.Pen = TPen{clBlack, 1, TPenStyle::psDash};
    ACanvas.Brush.Style = TBrushStyle::bsClear;
    ACanvas.Rectangle(TRect(0, 0, Width(), Height()));
    ACanvas.Pen = savedPen;
    ACanvas.Brush = savedBrush;
    QPainter* p = ACanvas.Painter();
    if (!p || FMainPicture.Empty())
        return;
    QRect target(0, 0, Width(), Height());
    if (!FStretch) {
        // The picture's own size follows the zoom: 200 pixels at 50 percent are drawn as 100. When
        // stretching, the box alone sets the size.
        const int w = QRRoundExt(FMainPicture.Width() * Zoom() / 100.0);
        const int h = QRRoundExt(FMainPicture.Height() * Zoom() / 100.0);
        target = FCenter ? QRect((Width() - w) / 2, (Height() - h) / 2, w, h) : QRect(0, 0, w, h);
    }
    FMainPicture.StretchDraw(*p, target);
}
