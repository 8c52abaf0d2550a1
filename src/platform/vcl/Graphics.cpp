#include "platform/vcl/Graphics.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <QFontMetrics>
#include <QPainter>
#include <QPolygon>

namespace {

// The classic Windows scheme, so that screens look the same on every
// desktop theme.
constexpr std::uint32_t kSystemColors[] = {
    0xC8C8C8, // scroll bar
    0x000000, // background
    0xD1B499, // active caption
    0xDBCDBF, // inactive caption
    0xF0F0F0, // menu
    0xFFFFFF, // window
    0x646464, // window frame
    0x000000, // menu text
    0x000000, // window text
    0x000000, // caption text
    0xB4B4B4, // active border
    0xFCF7F4, // inactive border
    0xABABAB, // app work space
    0xFF9933, // highlight (BGR of #3399FF)
    0xFFFFFF, // highlight text
    0xF0F0F0, // button face
    0xA0A0A0, // button shadow
    0x6D6D6D, // gray text
    0x000000, // button text
    0x544E43, // inactive caption text
    0xFFFFFF, // button highlight
    0x696969, // 3D dark shadow
    0xE3E3E3, // 3D light
    0x000000, // info text
    0xE1FFFF, // info background
    0xB5B5B5, // (unused index 25)
    0xCC6600, // hot light
    0xEAD1B9, // gradient active caption
    0xF2E4D7, // gradient inactive caption
    0xFF9933, // menu highlight
    0xF0F0F0, // menu bar
};

} // namespace

TColor ColorToRGB(TColor c)
{
    if ((static_cast<std::uint32_t>(c) & 0xFF000000u) == 0xFF000000u) {
        const std::uint32_t index = static_cast<std::uint32_t>(c) & 0xFFu;
        if (index < std::size(kSystemColors))
            return static_cast<TColor>(kSystemColors[index]);
        return clBlack;
    }
    if (c == clNone)
        return clWhite;
    if (c == clDefault)
        return clBlack;
    return c & 0xFFFFFF;
}

QColor ColorToQColor(TColor c)
{
    if (c == clNone)
        return QColor(Qt::transparent);
    const TColor rgb = ColorToRGB(c);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor QColorToColor(const QColor& c)
{
    if (c.alpha() == 0)
        return clNone;
    return RGB(c.red(), c.green(), c.blue());
}

QString MapFontName(const QString& name)
{
    // Normalise full-width letters and spaces so that "ＭＳ Ｐ明朝" and
    // "MS PMincho" meet.
    const QString n = name.normalized(QString::NormalizationForm_KC).toLower().remove(QLatin1Char(' '));
    // Amounts and account numbers of the transfer forms ask for an OCR-B
    // face installed under this name; without one the gothic stands in.
    if (n == QLatin1String("vrmocrb")) {
        if (QGuiApplication::instance() && QFontDatabase::families().contains(QStringLiteral("VrmOcrB")))
            return QStringLiteral("VrmOcrB");
        return QStringLiteral("IPAexGothic");
    }
    if (n.contains(QStringLiteral("明朝")) || n.contains(QStringLiteral("mincho")))
        return QStringLiteral("IPAexMincho");
    return QStringLiteral("IPAexGothic");
}

void TFont::SetSize(int points)
{
    FSize = points;
    FPixels = 0;
}

void TFont::SetHeight(int pixels)
{
    const int px = pixels < 0 ? -pixels : pixels;
    FSize = (px * 72 + PixelsPerInch / 2) / PixelsPerInch;
    FPixels = 0;
}

void TFont::SetExactHeight(int pixels)
{
    SetHeight(pixels);
    FPixels = pixels < 0 ? -pixels : pixels;
}

int QFontPoints(const QFont& f)
{
    if (f.pointSize() > 0)
        return f.pointSize();
    const int px = qMax(0, f.pixelSize());
    return (px * 72 + kScreenPixelsPerInch / 2) / kScreenPixelsPerInch;
}

void SetQFontPoints(QFont& f, int points)
{
    if (f.pointSize() > 0)
        f.setPointSize(qMax(1, points));
    else
        f.setPixelSize(qMax(1, (points * kScreenPixelsPerInch + 36) / 72));
}

QFont TFont::ToQFont() const
{
    QFont f;
    f.setFamilies({MapFontName(Name)});
    f.setPixelSize(qMax(1, -Height()));
    f.setBold(Style.Contains(fsBold));
    f.setItalic(Style.Contains(fsItalic));
    f.setUnderline(Style.Contains(fsUnderline));
    f.setStrikeOut(Style.Contains(fsStrikeOut));
    // A fixed pitch asks the font matcher for a monospaced face; the default
    // and variable pitches leave the face as named.
    if (Pitch == fpFixed)
        f.setFixedPitch(true);
    return f;
}

// ---- TCanvas ----

int TCanvas::TextWidth(const QString& text) const
{
    return QFontMetrics(Font.ToQFont()).horizontalAdvance(text);
}

int TCanvas::TextHeight(const QString& text) const
{
    Q_UNUSED(text);
    return QFontMetrics(Font.ToQFont()).height();
}

void TCanvas::ApplyPen() const
{
    if (Pen.Style == TPenStyle::psClear) {
        FPainter->setPen(Qt::NoPen);
        return;
    }
    QPen p(ColorToQColor(Pen.Color));
    p.setWidth(Pen.Width);
    switch (Pen.Style) {
    case TPenStyle::psDash: p.setStyle(Qt::DashLine); break;
    case TPenStyle::psDot: p.setStyle(Qt::DotLine); break;
    case TPenStyle::psDashDot: p.setStyle(Qt::DashDotLine); break;
    case TPenStyle::psDashDotDot: p.setStyle(Qt::DashDotDotLine); break;
    default: p.setStyle(Qt::SolidLine); break;
    }
    FPainter->setPen(p);
}

void TCanvas::ApplyBrush() const
{
    Qt::BrushStyle s = Qt::SolidPattern;
    switch (Brush.Style) {
    case TBrushStyle::bsClear: s = Qt::NoBrush; break;
    case TBrushStyle::bsHorizontal: s = Qt::HorPattern; break;
    case TBrushStyle::bsVertical: s = Qt::VerPattern; break;
    case TBrushStyle::bsFDiagonal: s = Qt::FDiagPattern; break;
    case TBrushStyle::bsBDiagonal: s = Qt::BDiagPattern; break;
    case TBrushStyle::bsCross: s = Qt::CrossPattern; break;
    case TBrushStyle::bsDiagCross: s = Qt::DiagCrossPattern; break;
    default: break;
    }
    FPainter->setBrush(QBrush(ColorToQColor(Brush.Color), s));
}

void TCanvas::TextOut(int x, int y, const QString& text)
{
    if (!FPainter)
        return;
    const QFont f = Font.ToQFont();
    const QFontMetrics fm(f);
    if (Brush.Style != TBrushStyle::bsClear)
        FPainter->fillRect(QRect(x, y, fm.horizontalAdvance(text), fm.height()), ColorToQColor(Brush.Color));
    FPainter->setFont(f);
    FPainter->setPen(ColorToQColor(Font.Color));
    FPainter->drawText(x, y + fm.ascent(), text);
    FPen = {x + fm.horizontalAdvance(text), y};
}

void TCanvas::TextRect(const TRect& r, int x, int y, const QString& text)
{
    if (!FPainter)
        return;
    FPainter->save();
    if (Brush.Style != TBrushStyle::bsClear)
        FPainter->fillRect(r.ToQRect(), ColorToQColor(Brush.Color));
    FPainter->setClipRect(r.ToQRect(), Qt::IntersectClip);
    const QFont f = Font.ToQFont();
    FPainter->setFont(f);
    FPainter->setPen(ColorToQColor(Font.Color));
    FPainter->drawText(x, y + QFontMetrics(f).ascent(), text);
    FPainter->restore();
}

void TCanvas::FillRect(const TRect& r)
{
    if (!FPainter || Brush.Style == TBrushStyle::bsClear)
        return;
    FPainter->save();
    FPainter->setPen(Qt::NoPen);
    ApplyBrush();
    FPainter->drawRect(r.ToQRect());
    FPainter->restore();
}

void TCanvas::FrameRect(const TRect& r)
{
    if (!FPainter)
        return;
    FPainter->save();
    FPainter->setPen(ColorToQColor(Brush.Color));
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    FPainter->restore();
}

void TCanvas::DrawFocusRect(const TRect& r)
{
    if (!FPainter || r.Width() <= 0 || r.Height() <= 0)
        return;
    QPen pen(ColorToQColor(clBlack));
    pen.setStyle(Qt::DotLine);
    FPainter->save();
    FPainter->setPen(pen);
    FPainter->setBrush(Qt::NoBrush);
    FPainter->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    FPainter->restore();
}

void TCanvas::Rectangle(const TRect& r)
{
    if (!FPainter)
        return;
    FPainter->save();
    ApplyPen();
    ApplyBrush();
    FPainter->drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    FPainter->restore();
}

void TCanvas::LineTo(int x, int y)
{
    if (FPainter) {
        // Only the pen changes, and it is put back: a form draws its rules
        // line by line, and saving and restoring the painter's whole state
        // for each cost the printed page a state change of its own.
        const QPen before = FPainter->pen();
        ApplyPen();
        FPainter->drawLine(FPen.X, FPen.Y, x, y);
        if (FPainter->pen() != before)
            FPainter->setPen(before);
    }
    FPen = {x, y};
}

void TCanvas::Ellipse(const TRect& r)
{
    if (!FPainter)
        return;
    FPainter->save();
    ApplyPen();
    ApplyBrush();
    FPainter->drawEllipse(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
    FPainter->restore();
}

void TCanvas::RoundRect(const TRect& r, int ex, int ey)
{
    if (!FPainter)
        return;
    FPainter->save();
    ApplyPen();
    ApplyBrush();
    FPainter->drawRoundedRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1), ex / 2.0, ey / 2.0);
    FPainter->restore();
}

void TCanvas::Polygon(const std::vector<TPoint>& points)
{
    if (!FPainter)
        return;
    QPolygon poly;
    for (const TPoint& p : points)
        poly << QPoint(p.X, p.Y);
    FPainter->save();
    ApplyPen();
    ApplyBrush();
    FPainter->drawPolygon(poly);
    FPainter->restore();
}
