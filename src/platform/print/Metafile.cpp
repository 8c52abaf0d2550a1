#include "platform/print/Metafile.h"

#include "platform/print/GlyphRuns.h"

#include <QDataStream>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtEndian>
#include <cstring>
#include <optional>

namespace {
// The first four bytes of a saved page.
constexpr char kPrintMetafileMagic[4] = {'Q', 'R', 'P', 'M'};
constexpr int kPrintMetafileHeadSize = 8;  // magic and total length

// The records of a page: one byte names the command, its values follow.
enum TPageRecordOp : quint8 {
    proEnd = 0,         // what follows is not drawn
    proPen,
    proBrush,
    proBrushOrigin,
    proBackground,
    proBackgroundMode,
    proTransform,
    proClipEnabled,
    proClipRegion,
    proClipPath,
    proHints,
    proComposition,
    proOpacity,
    proRects = 32,
    proLines,
    proEllipse,
    proPath,
    proPoints,
    proPolygon,
    proPixmap,
    proTiledPixmap,
    proImage,
    proSolidPen = 48,   // style, cap, join, width, colour: a pen of one colour
    proColorBrush,      // style, colour: a brush of one colour and a pattern
    proText = 64,       // font, baseline, text: in the pen's colour
    proColorText,       // font, colour, baseline, text
};

void PageRecordStreamSetup(QDataStream& S)
{
    S.setByteOrder(QDataStream::LittleEndian);
    S.setVersion(QDataStream::Qt_6_0);
}

// The resolution a recording reports to what draws on it: a QPicture's,
// so that pictures, fonts and images drawn on a page come out as they did
// when the page was one.
int PageRecordDpi()
{
    static const int dpi = [] {
        const QPicture reference;
        return reference.logicalDpiY() > 0 ? reference.logicalDpiY() : kScreenPixelsPerInch;
    }();
    return dpi;
}

// The pen and the brush a few bytes of the records stand for; the records
// hold them so only when they are exactly the painter's.
QPen PageRecordPen(quint8 Style, quint8 Cap, quint8 Join, double Width, quint32 Rgba)
{
    QPen p(QBrush(QColor::fromRgba(Rgba)), Width, Qt::PenStyle(Style), Qt::PenCapStyle(quint32(Cap) << 4),
           Qt::PenJoinStyle(quint32(Join) << 6));
    return p;
}

QBrush PageRecordBrush(quint8 Style, quint32 Rgba)
{
    return QBrush(QColor::fromRgba(Rgba), Qt::BrushStyle(Style));
}

} // namespace

// Writes records as QDataStream (little-endian, Qt 6.0) would, straight into
// the page's bytes: a page writes thousands of small values, and a stream
// hands each of them through its device one at a time. Values of Qt's own
// forms (pens, brushes, paths, images) go through a stream of their own.
class TPageRecordWriter {
public:
    explicit TPageRecordWriter(QByteArray& AOut) : FOut(AOut) {}
    TPageRecordWriter& operator<<(quint8 v) { return Raw(v); }
    TPageRecordWriter& operator<<(qint8 v) { return Raw(v); }
    TPageRecordWriter& operator<<(bool v) { return Raw(qint8(v ? 1 : 0)); }
    TPageRecordWriter& operator<<(quint16 v) { return Raw(qToLittleEndian(v)); }
    TPageRecordWriter& operator<<(qint32 v) { return Raw(qToLittleEndian(v)); }
    TPageRecordWriter& operator<<(quint32 v) { return Raw(qToLittleEndian(v)); }
    TPageRecordWriter& operator<<(double v)
    {
        quint64 bits;
        memcpy(&bits, &v, 8);
        return Raw(qToLittleEndian(bits));
    }
    TPageRecordWriter& operator<<(const QPointF& p) { return *this << double(p.x()) << double(p.y()); }
    TPageRecordWriter& operator<<(const QRectF& r)
    {
        return *this << double(r.x()) << double(r.y()) << double(r.width()) << double(r.height());
    }
    TPageRecordWriter& operator<<(const QLineF& l) { return *this << l.p1() << l.p2(); }
    // Values of fixed size as the operators write them, in one append: a
    // record's head is several small values.
    template <class... T>
    TPageRecordWriter& Fixed(T... v)
    {
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            char bytes[(sizeof(T) + ... + 0)];
            char* at = bytes;
            ((std::memcpy(at, &v, sizeof v), at += sizeof v), ...);
            FOut.append(bytes, qsizetype(sizeof bytes));
        } else {
            (*this << ... << v);
        }
        return *this;
    }
    TPageRecordWriter& operator<<(const QString& t)
    {
        if (t.isNull())
            return *this << quint32(0xFFFFFFFFu);
        *this << quint32(t.size() * 2);
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            FOut.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
        } else {
            for (QChar c : t)
                *this << quint16(c.unicode());
        }
        return *this;
    }
    template <class T>
    TPageRecordWriter& operator<<(const T& v)
    {
        QByteArray bytes;
        {
            QDataStream s(&bytes, QIODevice::WriteOnly);
            PageRecordStreamSetup(s);
            s << v;
        }
        FOut.append(bytes);
        return *this;
    }

private:
    template <class T>
    TPageRecordWriter& Raw(T v)
    {
        FOut.append(reinterpret_cast<const char*>(&v), sizeof v);
        return *this;
    }
    QByteArray& FOut;
};

// Reads the records back as QDataStream would, with the same answers to a
// short or damaged record (zeroes, and a status that stays bad): the small
// values straight from the bytes, values of Qt's own forms through a stream
// on the same bytes. A page holds hundreds of small values for each of its
// records a stream reads through its device one at a time.
class TPageRecordReader {
public:
    explicit TPageRecordReader(const QByteArray& Bytes)
        : FData(Bytes.constData()), FSize(Bytes.size()),
          FBytes(QByteArray::fromRawData(Bytes.constData(), Bytes.size())), FStream(FBytes)
    {
        PageRecordStreamSetup(FStream);
    }
    bool Ok() const { return FOk; }
    bool AtEnd() const { return FPos >= FSize; }
    qint64 Left() const { return FSize - FPos; }

    TPageRecordReader& operator>>(quint8& v) { return Raw(v); }
    TPageRecordReader& operator>>(qint8& v) { return Raw(v); }
    TPageRecordReader& operator>>(bool& v)
    {
        qint8 b = 0;
        Raw(b);
        v = b != 0;
        return *this;
    }
    TPageRecordReader& operator>>(quint16& v) { return Raw(v); }
    TPageRecordReader& operator>>(qint32& v) { return Raw(v); }
    TPageRecordReader& operator>>(quint32& v) { return Raw(v); }
    TPageRecordReader& operator>>(double& v)
    {
        quint64 bits = 0;
        Raw(bits);
        memcpy(&v, &bits, 8);
        return *this;
    }
    TPageRecordReader& operator>>(QPointF& p)
    {
        double x = 0, y = 0;
        *this >> x >> y;
        p = QPointF(x, y);
        return *this;
    }
    TPageRecordReader& operator>>(QRectF& r)
    {
        double x = 0, y = 0, w = 0, h = 0;
        *this >> x >> y >> w >> h;
        r = QRectF(x, y, w, h);
        return *this;
    }
    TPageRecordReader& operator>>(QLineF& l)
    {
        QPointF a, b;
        *this >> a >> b;
        l = QLineF(a, b);
        return *this;
    }
    TPageRecordReader& operator>>(QString& t)
    {
        quint32 bytes = 0;
        Raw(bytes);
        if (!FOk || bytes == 0xFFFFFFFFu) {
            t = QString();
            return *this;
        }
        // An odd length or one beyond the bytes left is damage.
        if ((bytes & 1) != 0 || qint64(bytes) > Left()) {
            t = QString();
            return Fail();
        }
        // A string of the caller's that no one shares keeps its room.
        if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
            t.resize(qsizetype(bytes / 2));
            memcpy(t.data(), FData + FPos, bytes);
        } else {
            t.resize(qsizetype(bytes / 2));
            for (qsizetype i = 0; i < t.size(); ++i)
                t[i] = QChar(qFromLittleEndian<quint16>(FData + FPos + 2 * i));
        }
        FPos += bytes;
        return *this;
    }
    template <class T>
    TPageRecordReader& operator>>(T& v)
    {
        if (!FOk)
            return *this;
        FStream.device()->seek(FPos);
        FStream >> v;
        if (FStream.status() != QDataStream::Ok)
            return Fail();
        FPos = FStream.device()->pos();
        return *this;
    }

private:
    template <class T>
    TPageRecordReader& Raw(T& v)
    {
        if (!FOk || Left() < qint64(sizeof v)) {
            v = T();
            return Fail();
        }
        v = qFromLittleEndian<T>(FData + FPos);
        FPos += qint64(sizeof v);
        return *this;
    }
    TPageRecordReader& Fail()
    {
        FOk = false;
        FPos = FSize;
        return *this;
    }
    const char* FData;
    qint64 FSize;
    qint64 FPos = 0;
    bool FOk = true;
    QByteArray FBytes;
    QDataStream FStream;
};

// ---- recording ----

// The engine behind a recording page: QPainter hands it its state and its
// drawing, and it writes them as the page's records.
class TPageRecorderEngine : public QPaintEngine {
public:
    explicit TPageRecorderEngine(TMetafile* AMetafile)
        : QPaintEngine(QPaintEngine::AllFeatures), FMetafile(AMetafile), FStream(AMetafile->Records)
    {
    }
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState& s) override
    {
        const DirtyFlags f = s.state();
        // The painter hands over its pen and brush again after every
        // restore: only a change is written, a pen or brush of one colour
        // in a few bytes.
        if ((f & DirtyPen) && (!FPen || s.pen() != *FPen)) {
            FPen = s.pen();
            const QPen& pen = *FPen;
            const quint8 style = quint8(pen.style()), cap = quint8(pen.capStyle() >> 4), join = quint8(pen.joinStyle() >> 6);
            if (pen.style() <= Qt::DashDotDotLine && PageRecordPen(style, cap, join, pen.widthF(), pen.color().rgba()) == pen)
                FStream << quint8(proSolidPen) << style << cap << join << double(pen.widthF()) << quint32(pen.color().rgba());
            else
                FStream << quint8(proPen) << pen;
        }
        if ((f & DirtyBrush) && (!FBrush || s.brush() != *FBrush)) {
            FBrush = s.brush();
            const QBrush& brush = *FBrush;
            if (brush.style() <= Qt::DiagCrossPattern && PageRecordBrush(quint8(brush.style()), brush.color().rgba()) == brush)
                FStream << quint8(proColorBrush) << quint8(brush.style()) << quint32(brush.color().rgba());
            else
                FStream << quint8(proBrush) << brush;
        }
        if (f & DirtyBrushOrigin)
            FStream << quint8(proBrushOrigin) << s.brushOrigin();
        if (f & DirtyBackground)
            FStream << quint8(proBackground) << s.backgroundBrush();
        if (f & DirtyBackgroundMode)
            FStream << quint8(proBackgroundMode) << qint8(s.backgroundMode());
        // The transform before the clip: a clip is set in the coordinates
        // in force when it is handed over.
        if (f & DirtyTransform)
            WriteTransform(s.transform());
        if (f & DirtyClipEnabled)
            FStream << quint8(proClipEnabled) << s.isClipEnabled();
        if (f & DirtyClipRegion)
            FStream << quint8(proClipRegion) << qint8(s.clipOperation()) << s.clipRegion();
        if (f & DirtyClipPath)
            FStream << quint8(proClipPath) << qint8(s.clipOperation()) << s.clipPath();
        if (f & DirtyHints)
            WriteHints(s.renderHints());
        if (f & DirtyCompositionMode)
            FStream << quint8(proComposition) << qint32(s.compositionMode());
        if (f & DirtyOpacity)
            FStream << quint8(proOpacity) << double(s.opacity());
    }

    void drawRects(const QRectF* rects, int count) override
    {
        FStream << quint8(proRects) << qint32(count);
        for (int i = 0; i < count; ++i)
            FStream << rects[i];
    }
    void drawLines(const QLineF* lines, int count) override
    {
        FStream << quint8(proLines) << qint32(count);
        for (int i = 0; i < count; ++i)
            FStream << lines[i];
    }
    void drawEllipse(const QRectF& r) override { FStream << quint8(proEllipse) << r; }
    void drawPath(const QPainterPath& path) override { FStream << quint8(proPath) << path; }
    void drawPoints(const QPointF* points, int count) override
    {
        FStream << quint8(proPoints) << qint32(count);
        for (int i = 0; i < count; ++i)
            FStream << points[i];
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
    {
        FStream << quint8(proPolygon) << qint8(mode) << qint32(count);
        for (int i = 0; i < count; ++i)
            FStream << points[i];
    }
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override
    {
        FStream << quint8(proPixmap) << r << pm << sr;
    }
    void drawTiledPixmap(const QRectF& r, const QPixmap& pm, const QPointF& p) override
    {
        FStream << quint8(proTiledPixmap) << r << pm << p;
    }
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override
    {
        FStream << quint8(proImage) << r << image << sr << qint32(flags);
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        // The painter draws lines under, over and through the text itself.
        QFont f = ti.font();
        f.setUnderline(false);
        f.setOverline(false);
        f.setStrikeOut(false);
        if (f.pixelSize() <= 0)
            f.setPixelSize(qMax(1, qRound(f.pointSizeF() * PageRecordDpi() / 72.0)));
        FStream << quint8(proText) << FontIndex(GlyphRunFontOf(f)) << p << ti.text();
    }

    // A text the canvas hands over without shaping: the painter's
    // transform and hints it is drawn with come first when the records do
    // not have them yet.
    void RecordText(const QPainter& Painter, const std::shared_ptr<TGlyphRunFont>& Font, const QColor& Color,
                    const QPointF& Baseline, const QString& Text)
    {
        const QTransform t = Painter.combinedTransform();
        if (!FTransform || *FTransform != t)
            WriteTransform(t);
        if (!FHints || *FHints != Painter.renderHints())
            WriteHints(Painter.renderHints());
        FStream.Fixed(quint8(proColorText), FontIndex(Font), quint32(Color.rgba()), double(Baseline.x()),
                      double(Baseline.y()))
            << Text;
    }

private:
    void WriteTransform(const QTransform& t)
    {
        FTransform = t;
        FStream << quint8(proTransform) << t;
    }
    void WriteHints(QPainter::RenderHints h)
    {
        FHints = h;
        FStream << quint8(proHints) << qint32(h.toInt());
    }
    quint16 FontIndex(const std::shared_ptr<TGlyphRunFont>& Font)
    {
        auto& fonts = FMetafile->Fonts;
        for (std::size_t i = 0; i < fonts.size(); ++i)
            if (fonts[i] == Font)
                return quint16(i);
        fonts.push_back(Font);
        return quint16(fonts.size() - 1);
    }

    TMetafile* FMetafile;
    TPageRecordWriter FStream;
    // The pen and brush the records hold now (none at the start).
    std::optional<QPen> FPen;
    std::optional<QBrush> FBrush;
    std::optional<QTransform> FTransform;
    std::optional<QPainter::RenderHints> FHints;
};

class TPageRecorderDevice : public QPaintDevice {
public:
    explicit TPageRecorderDevice(TMetafile* AMetafile) : Engine(AMetafile), FMetafile(AMetafile) {}
    QPaintEngine* paintEngine() const override { return const_cast<TPageRecorderEngine*>(&Engine); }
    TPageRecorderEngine Engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        const int dpi = PageRecordDpi();
        switch (m) {
        case PdmWidth: return qMax(1, FMetafile->Width);
        case PdmHeight: return qMax(1, FMetafile->Height);
        case PdmWidthMM: return qMax(1, FMetafile->Width * 254 / (dpi * 10));
        case PdmHeightMM: return qMax(1, FMetafile->Height * 254 / (dpi * 10));
        case PdmNumColors: return 16777216;
        case PdmDepth: return 24;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return dpi;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    TMetafile* FMetafile;
};

// ---- playing ----

namespace {

// Plays the records of Page on Painter, whose transform maps the page's
// pixels onto the target. Damaged records end the playing.
void PlayPageRecords(const TMetafile& Page, QPainter& Painter)
{
    TPageRecordReader s(Page.Records);
    const QTransform base = Painter.transform();
    // A list is believed only as far as the bytes that are left hold it
    // (each value of a list takes its own size in the records).
    auto list = [&]<class T>(QList<T>& Out) -> bool {
        qint32 n = 0;
        s >> n;
        if (n < 0 || qint64(n) * qint64(sizeof(T)) > s.Left())
            return false;
        Out.resize(n);
        for (T& x : Out)
            s >> x;
        return s.Ok();
    };
    auto font = [&](quint16 i) -> TGlyphRunFont* {
        return i < Page.Fonts.size() ? Page.Fonts[i].get() : nullptr;
    };
    // Texts of one font and colour that follow each other are drawn
    // together, before whatever comes after them.
    TGlyphRunBatch texts;
    // The characters of the texts, read into the same room one after another.
    QString text;
    const auto done = [&] {
        texts.Flush(Painter);
        Painter.restore();
    };
    Painter.save();
    while (!s.AtEnd() && s.Ok()) {
        quint8 op = 0;
        s >> op;
        if (op != proColorText)
            texts.Flush(Painter);
        switch (op) {
        case proPen: {
            QPen p;
            s >> p;
            Painter.setPen(p);
            break;
        }
        case proBrush: {
            QBrush b;
            s >> b;
            Painter.setBrush(b);
            break;
        }
        case proSolidPen: {
            quint8 style = 0, cap = 0, join = 0;
            double width = 0;
            quint32 rgba = 0;
            s >> style >> cap >> join >> width >> rgba;
            if (style > Qt::DashDotDotLine || cap > 2 || join > 4 || join == 3)
                return done();
            Painter.setPen(PageRecordPen(style, cap, join, width, rgba));
            break;
        }
        case proColorBrush: {
            quint8 style = 0;
            quint32 rgba = 0;
            s >> style >> rgba;
            if (style > Qt::DiagCrossPattern)
                return done();
            Painter.setBrush(PageRecordBrush(style, rgba));
            break;
        }
        case proBrushOrigin: {
            QPointF o;
            s >> o;
            Painter.setBrushOrigin(o);
            break;
        }
        case proBackground: {
            QBrush b;
            s >> b;
            Painter.setBackground(b);
            break;
        }
        case proBackgroundMode: {
            qint8 m = 0;
            s >> m;
            Painter.setBackgroundMode(m == Qt::OpaqueMode ? Qt::OpaqueMode : Qt::TransparentMode);
            break;
        }
        case proTransform: {
            QTransform t;
            s >> t;
            Painter.setTransform(t * base);
            break;
        }
        case proClipEnabled: {
            bool on = false;
            s >> on;
            Painter.setClipping(on);
            break;
        }
        case proClipRegion: {
            qint8 o = 0;
            QRegion r;
            s >> o >> r;
            if (o >= Qt::NoClip && o <= Qt::IntersectClip)
                Painter.setClipRegion(r, Qt::ClipOperation(o));
            break;
        }
        case proClipPath: {
            qint8 o = 0;
            QPainterPath path;
            s >> o >> path;
            if (o >= Qt::NoClip && o <= Qt::IntersectClip)
                Painter.setClipPath(path, Qt::ClipOperation(o));
            break;
        }
        case proHints: {
            qint32 h = 0;
            s >> h;
            const QPainter::RenderHints want = QPainter::RenderHints::fromInt(h);
            Painter.setRenderHints(~want, false);
            Painter.setRenderHints(want, true);
            break;
        }
        case proComposition: {
            qint32 m = 0;
            s >> m;
            Painter.setCompositionMode(QPainter::CompositionMode(m));
            break;
        }
        case proOpacity: {
            double o = 1.0;
            s >> o;
            Painter.setOpacity(o);
            break;
        }
        case proRects: {
            QList<QRectF> r;
            if (!list(r))
                return done();
            Painter.drawRects(r.constData(), int(r.size()));
            break;
        }
        case proLines: {
            QList<QLineF> l;
            if (!list(l))
                return done();
            Painter.drawLines(l.constData(), int(l.size()));
            break;
        }
        case proEllipse: {
            QRectF r;
            s >> r;
            Painter.drawEllipse(r);
            break;
        }
        case proPath: {
            QPainterPath path;
            s >> path;
            Painter.drawPath(path);
            break;
        }
        case proPoints: {
            QList<QPointF> p;
            if (!list(p))
                return done();
            Painter.drawPoints(p.constData(), int(p.size()));
            break;
        }
        case proPolygon: {
            qint8 mode = 0;
            s >> mode;
            QList<QPointF> p;
            if (!list(p))
                return done();
            const int n = int(p.size());
            if (mode == QPaintEngine::PolylineMode)
                Painter.drawPolyline(p.constData(), n);
            else if (mode == QPaintEngine::ConvexMode)
                Painter.drawConvexPolygon(p.constData(), n);
            else
                Painter.drawPolygon(p.constData(), n, mode == QPaintEngine::WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
            break;
        }
        case proPixmap: {
            QRectF r, sr;
            QPixmap pm;
            s >> r >> pm >> sr;
            Painter.drawPixmap(r, pm, sr);
            break;
        }
        case proTiledPixmap: {
            QRectF r;
            QPixmap pm;
            QPointF at;
            s >> r >> pm >> at;
            Painter.drawTiledPixmap(r, pm, at);
            break;
        }
        case proImage: {
            QRectF r, sr;
            QImage img;
            qint32 flags = 0;
            s >> r >> img >> sr >> flags;
            Painter.drawImage(r, img, sr, Qt::ImageConversionFlags::fromInt(flags));
            break;
        }
        case proText: {
            quint16 f = 0;
            QPointF at;
            s >> f >> at >> text;
            if (TGlyphRunFont* g = font(f); g && s.Ok())
                g->Draw(Painter, at, text);
            break;
        }
        case proColorText: {
            quint16 f = 0;
            quint32 rgba = 0;
            QPointF at;
            s >> f >> rgba >> at >> text;
            if (TGlyphRunFont* g = font(f); g && s.Ok())
                texts.Add(Painter, *g, QColor::fromRgba(rgba), at, text);
            break;
        }
        default:
            return done();
        }
    }
    done();
}

} // namespace

void TMetafile::Clear()
{
    Picture = QPicture();
    Records.clear();
    Fonts.clear();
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
        // The records and their fonts follow the picture of earlier
        // versions (empty on a page recorded now).
        // A font as its text form: read back from damaged bytes it can
        // never ask for more than the bytes hold.
        s << Records << quint32(Fonts.size());
        for (const auto& f : Fonts)
            s << f->Font.toString();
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
    if (!s.atEnd()) {
        QByteArray records;
        quint32 n = 0;
        s >> records >> n;
        // A font takes more than a few bytes: a count beyond the bytes
        // left is damage, not a page.
        if (s.status() != QDataStream::Ok || n > quint32(s.device()->bytesAvailable() / 8)) {
            Clear();
            return false;
        }
        std::vector<std::shared_ptr<TGlyphRunFont>> fonts;
        fonts.reserve(n);
        for (quint32 i = 0; i < n; ++i) {
            QString text;
            s >> text;
            QFont f;
            if (s.status() != QDataStream::Ok || !f.fromString(text)) {
                Clear();
                return false;
            }
            fonts.push_back(GlyphRunFontOf(f));
        }
        Records = records;
        Fonts = std::move(fonts);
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
    if (Width <= 0 || Height <= 0)
        return;
    if (!Records.isEmpty()) {
        Painter.save();
        Painter.translate(Target.topLeft());
        Painter.scale(Target.width() / Width, Target.height() / Height);
        PlayPageRecords(*this, Painter);
        Painter.restore();
        return;
    }
    if (Picture.isNull())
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
    if (!Records.isEmpty()) {
        QPainter p(&img);
        PlayPageRecords(*this, p);
    } else if (!Picture.isNull()) {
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
    FMetafile->Records.clear();
    FMetafile->Fonts.clear();
    FDevice = std::make_unique<TPageRecorderDevice>(FMetafile);
    FPainter = std::make_unique<QPainter>();
    FPainter->begin(FDevice.get());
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
    FDevice.reset();
    SetPainter(nullptr);
    // A page with nothing drawn is still a page.
    if (FMetafile->Records.isEmpty())
        FMetafile->Records = QByteArray(1, char(proEnd));
}

bool TMetafileCanvas::RecordText(const std::shared_ptr<TGlyphRunFont>& Font, const QColor& Color,
                                 const QPointF& Baseline, const QString& Text)
{
    if (!FPainter || !Font || FPainter->hasClipping())
        return false;
    FDevice->Engine.RecordText(*FPainter, Font, Color, Baseline, Text);
    return true;
}
