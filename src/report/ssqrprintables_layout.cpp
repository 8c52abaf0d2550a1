// Layout rules of the text printables: wrapping, line placement, logical
// fonts, the automatic stretch search, the zoom font and masks.
#include "report/ssqrprintables.h"

#include "platform/db/FDQuery.h"
#include "platform/print/GlyphRuns.h"
#include "platform/print/Metafile.h"
#include "platform/vcl/FormatFloat.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

int ssQRRound(double Value)
{
    return static_cast<int>(std::nearbyint(Value)); // default mode: to nearest, ties to even
}

int ssQRFrameWidthNative(double FrameWidthPt)
{
    return ssQRRound(FrameWidthPt / 72.0 * 254.0);
}

int ssQRStretchDiv(int p, int d)
{
    if (d == 0)
        return 0;
    int q = p / d;
    if (p % d >= 1)
        ++q;
    return q;
}

// ---- wrapping ----------------------------------------------------------------

namespace {

// Length of the character starting at index i: 2 for a surrogate pair when
// pairs count as one character.
int ssqrpWrapCharLen(const QString& s, int i, bool TaskKind)
{
    if (TaskKind && i + 1 < s.size() && s[i].isHighSurrogate() && s[i + 1].isLowSurrogate())
        return 2;
    return 1;
}

} // namespace

void ssQRWrapParagraph(const QString& Paragraph, int Width, bool TaskKind, const TssQRTextWidthFunc& TextWidth,
                       QStringList& Lines)
{
    if (Width <= 0)
        return;
    QString rest = Paragraph;
    QString line;
    while (!rest.isEmpty()) {
        // The chunk grows while it is narrower than the control.
        // Widths grow with the text, so the chunk ends at the first
        // character boundary whose prefix reaches the control's width (or
        // at the end): the whole rest when it is narrower, else a binary
        // search over the boundaries rather than every prefix in turn.
        int taken = static_cast<int>(rest.size());
        if (TextWidth(rest) >= Width) {
            std::vector<int> ends{0};
            for (int i = 0; i < rest.size();) {
                i += ssqrpWrapCharLen(rest, i, TaskKind);
                ends.push_back(i);
            }
            std::size_t lo = 0, hi = ends.size() - 1; // the prefix at hi reaches the width
            while (lo < hi) {
                const std::size_t mid = lo + (hi - lo) / 2;
                if (TextWidth(rest.left(ends[mid])) < Width)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            taken = ends[lo];
        }
        if (taken > 1) {
            const bool endsInPair = rest[taken - 1].isLowSurrogate() && rest[taken - 2].isHighSurrogate();
            if (endsInPair) {
                if (taken != 2)
                    taken -= 2;
            } else {
                taken -= 1;
            }
        }
        QString chunk = rest.left(taken);
        rest.remove(0, taken);

        if (TextWidth(line + chunk) > Width) {
            if (line.isEmpty()) {
                // The chunk alone is too wide (one character wider than the control).
                if (TaskKind) {
                    int i = 0;
                    do {
                        const int n = ssqrpWrapCharLen(chunk, i, true);
                        line += chunk.mid(i, n);
                        i += n;
                    } while (i < chunk.size() && TextWidth(line + chunk.mid(i, ssqrpWrapCharLen(chunk, i, true))) <= Width);
                } else if (chunk.size() == 2 && chunk[0].isHighSurrogate() && chunk[1].isLowSurrogate()) {
                    if (TextWidth(line + chunk) < Width)
                        line += chunk;
                } else {
                    int i = 0;
                    while (i < chunk.size() && TextWidth(line + chunk.mid(i, 1)) < Width) {
                        const int step = ((chunk.size() - i) % 2 == 1) ? 1 : 2;
                        line += chunk.mid(i, step);
                        i += step;
                    }
                }
                chunk.clear(); // the rest of the chunk is dropped
            }
            Lines << line;
            line.clear();
            if (TextWidth(chunk) > Width) {
                while (!chunk.isEmpty() && TextWidth(chunk) > Width)
                    chunk.chop(1);
                Lines << chunk;
                chunk.clear();
            }
        }
        line += chunk;
    }
    Lines << line;
}

// ---- one line ------------------------------------------------------------------

QStringList ssQRLineUnits(const QString& Line)
{
    QStringList units;
    for (int i = 0; i < Line.size();) {
        const int n = (i + 1 < Line.size() && Line[i].isHighSurrogate() && Line[i + 1].isLowSurrogate()) ? 2 : 1;
        units << Line.mid(i, n);
        i += n;
    }
    return units;
}

namespace {

// The number of characters of ssQRLineUnits(Line), without making them.
int ssqrpLineUnitCount(const QString& Line)
{
    int n = 0;
    for (int i = 0; i < Line.size(); ++n)
        i += (i + 1 < Line.size() && Line[i].isHighSurrogate() && Line[i + 1].isLowSurrogate()) ? 2 : 1;
    return n;
}

} // namespace

namespace {

bool ssqrpPerCharLine(const TssQRLineParams& P)
{
    const int e = P.CharExtra;
    return (e != 0 && !P.Spreading) || (P.HalfPitch && e == 0 && !P.AutoHori && !P.AutoHoriPitch);
}

} // namespace

TssQRLineLayout ssQRLayoutLine(const QString& Line, const TssQRLineParams& P, const TssQRTextWidthFunc& Width)
{
    if (!ssqrpPerCharLine(P) && !P.Spreading)
        return ssQRLayoutLine(Line, P, Width, 0, 0); // a plain line takes neither width
    return ssQRLayoutLine(Line, P, Width, Width(QStringLiteral("8")), Width(QStringLiteral("８")));
}

TssQRLineLayout ssQRLayoutLine(const QString& Line, const TssQRLineParams& P, const TssQRTextWidthFunc& Width, int W8,
                               int WZ)
{
    TssQRLineLayout out;
    const int p = P.Pitch;
    const bool perChar = ssqrpPerCharLine(P);
    const int halfGap = 2 * W8 - WZ;
    if (!perChar && !P.Spreading) {
        // A plain line, the most of every report: one piece; its characters
        // are only counted, and it is measured only where its width moves it.
        out.Mode = TssQRLineMode::lmPlain;
        out.CharExtra = p;
        int x = P.X;
        if (P.CanvasAlign == TAlignment::taRightJustify || P.CanvasAlign == TAlignment::taCenter) {
            const int total = Width(Line) + p * ssqrpLineUnitCount(Line);
            x = P.CanvasAlign == TAlignment::taRightJustify ? P.X - total : P.X - total / 2;
        }
        out.Pieces.emplace_back(TssQRTextPiece{x, Line});
        return out;
    }
    const QStringList units = ssQRLineUnits(Line);

    if (perChar) {
        out.Mode = TssQRLineMode::lmPerChar;
        int total = 0;
        for (const QString& u : units)
            total += Width(u) + p;
        int x = P.X;
        if (P.CanvasAlign == TAlignment::taRightJustify)
            x = P.X - total;
        else if (P.CanvasAlign == TAlignment::taCenter)
            x = P.X - total / 2;
        for (const QString& u : units) {
            out.Pieces.push_back({x, u});
            if (P.HalfPitch && IsZenkakuString(u)) {
                x += Width(u) + P.FullPitch;
                if (halfGap != 0)
                    x += halfGap;
            } else {
                x += Width(u) + p;
            }
        }
        return out;
    }

    // Spread over the box.
    out.Mode = TssQRLineMode::lmSpread;
    const int n = static_cast<int>(units.size());
    int x = P.X;
    if (n <= 1) {
        x += (P.BoxWidth - Width(Line)) / 2;
        out.Pieces.push_back({x, Line});
        return out;
    }
    int h = 0, f = 0;
    for (const QString& u : units)
        (IsZenkakuString(u) ? f : h) += 1;
    const int freeW = P.BoxWidth - W8 * h - WZ * f - P.FrameDeduct;
    int g = 0, m = 0;
    if (!P.HalfPitch) {
        g = freeW / (n - 1);
        m = freeW % (n - 1);
    } else if (!IsZenkakuString(units.last())) {
        const int k = h + 2 * f - 1;
        const int free2 = (2 * W8 == WZ) ? freeW : freeW - halfGap * (f - 1);
        if (k != 0) {
            g = free2 / k;
            m = free2 % k;
        }
    } else {
        const int k = 2 * f + h - 2;
        if (k != 0) {
            int rest;
            if (2 * W8 == WZ) {
                const int s = freeW / k;
                rest = freeW - s;
            } else {
                const int d = halfGap * (f - 1);
                const int s = (freeW - d) / k;
                rest = freeW - s - d;
            }
            g = rest / k;
            m = rest % k;
        }
    }
    int base, a;
    if ((n - 1) % 2 == 0) {
        base = n - 1;
        a = std::abs(m);
    } else {
        base = n;
        a = std::abs(m) + 1;
    }
    if (a % 2 == 1)
        ++a;
    const int start = base / 2 - (a - 2) / 2;
    int extra = 0;
    int start2 = 0;
    if (P.HalfPitch) {
        extra = m - (n - 1);
        start2 = base / 2 - (extra - 2) / 2;
    }
    for (int i = 1; i <= n; ++i) {
        const QString& u = units[i - 1];
        out.Pieces.push_back({x, u});
        if (i - 1 >= start && m != 0) {
            const int s = m > 0 ? 1 : -1;
            x += s;
            m -= s;
        }
        if (P.HalfPitch && i - 1 >= start2 && extra != 0) {
            x += 1;
            m -= 1;
            extra -= 1;
        }
        if (P.HalfPitch && IsZenkakuString(u))
            x += Width(u) + 2 * g + halfGap;
        else
            x += Width(u) + g;
    }
    return out;
}

// ---- fonts ---------------------------------------------------------------------

QFont ssQRToQFont(const TssQRLogFont& F)
{
    QFont q = F.Font.ToQFont();
    const int h = std::abs(F.Height != 0 ? F.Height : F.Font.Height());
    q.setPixelSize(std::max(1, h));
    if (F.Width != 0 && h > 0) {
        // A Japanese face's half-width character is half the character height wide.
        const int stretch = std::clamp(static_cast<int>(std::lround(std::abs(F.Width) * 200.0 / h)), 1, 4000);
        q.setStretch(stretch);
    }
    return q;
}

TssQRLogFont ssQRFixedStretchFont(const TFont& Font, int VertRate, int HoriRate)
{
    TssQRLogFont f;
    f.Font = Font;
    f.Height = ssQRStretchDiv(Font.Height() * VertRate, 100);
    f.Width = ssQRStretchDiv(Font.Height() * HoriRate, 200);
    return f;
}

TssQRLogFont ssQRWariaiFont(const TFont& Font, int VertRate, int Wariai)
{
    return ssQRFixedStretchFont(Font, VertRate, 100 - Wariai);
}

namespace {

// A logical font's Qt font and metrics, and the widths of the texts
// measured with it. A report measures and draws the same few fonts and
// texts on every page; building the font and shaping the text each time
// was most of its time.
struct ssqrpMeasured {
    TssQRLogFont Key;
    QFont Font;
    QFontMetrics Metrics;
    QHash<QString, int> Widths;
    // The metrics' height and ascent: each call of theirs looks the font's
    // engine up again.
    int Height = 0, Ascent = 0;
    // The glyph-run fonts of the font by letter spacing (see ssqrpGlyphFont).
    std::vector<std::pair<int, std::shared_ptr<TGlyphRunFont>>> Glyphs;
    // The advances of the characters of figures (ssqrpFigureChars), once
    // the font is known to measure every pair of them as its two parts.
    enum class TFigures { Untried, Shaped, Added } Figures = TFigures::Untried;
    double FigureAdvance[16] = {};
};

// The characters of amounts, counts and ratios. Each figure of a list is a
// text of its own: measured as a whole, every one was shaped (and cached
// once, pushing out the captions that do repeat).
constexpr char16_t ssqrpFigureChars[] = u"0123456789,.-*% ";
constexpr int ssqrpFigureCount = sizeof ssqrpFigureChars / sizeof ssqrpFigureChars[0] - 1;
static_assert(ssqrpFigureCount <= 16);

int ssqrpFigureIndex(char16_t C)
{
    for (int i = 0; i < ssqrpFigureCount; ++i)
        if (ssqrpFigureChars[i] == C)
            return i;
    return -1;
}

// The width of a text of figure characters as the sum of their advances,
// which is the width the shaped text has when no pair of them kerns (the
// font is tried on every pair once); false for other texts and fonts.
bool ssqrpFigureWidth(ssqrpMeasured& M, const QString& Text, int& Width)
{
    if (Text.isEmpty() || Text.size() > 40 || M.Figures == ssqrpMeasured::TFigures::Shaped)
        return false;
    int index[40];
    for (qsizetype i = 0; i < Text.size(); ++i)
        if ((index[i] = ssqrpFigureIndex(Text[i].unicode())) < 0)
            return false;
    if (M.Figures == ssqrpMeasured::TFigures::Untried) {
        const QFontMetricsF f(M.Font);
        M.Figures = ssqrpMeasured::TFigures::Added;
        for (int i = 0; i < ssqrpFigureCount; ++i)
            M.FigureAdvance[i] = f.horizontalAdvance(QString(QChar(ssqrpFigureChars[i])));
        for (int i = 0; i < ssqrpFigureCount && M.Figures == ssqrpMeasured::TFigures::Added; ++i)
            for (int j = 0; j < ssqrpFigureCount; ++j) {
                const QChar pair[2] = {QChar(ssqrpFigureChars[i]), QChar(ssqrpFigureChars[j])};
                if (f.horizontalAdvance(QString(pair, 2)) != M.FigureAdvance[i] + M.FigureAdvance[j]) {
                    M.Figures = ssqrpMeasured::TFigures::Shaped;
                    return false;
                }
            }
    }
    // Advances are sixty-fourths of a pixel: the sum is exact, and rounds as
    // the whole text's width does.
    double sum = 0;
    for (qsizetype i = 0; i < Text.size(); ++i)
        sum += M.FigureAdvance[index[i]];
    Width = static_cast<int>(std::floor(sum + 0.5));
    return true;
}

bool ssqrpSameFont(const TssQRLogFont& A, const TssQRLogFont& B)
{
    return A.Height == B.Height && A.Width == B.Width && A.Font == B.Font;
}

// The cache lives in the application's thread and goes with the
// application (the fonts must not outlive it); elsewhere each call builds
// its own.
std::vector<std::unique_ptr<ssqrpMeasured>>* ssqrpMeasureCache()
{
    static std::vector<std::unique_ptr<ssqrpMeasured>>* cache = nullptr;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    if (!cache) {
        cache = new std::vector<std::unique_ptr<ssqrpMeasured>>();
        qAddPostRoutine([] {
            delete cache;
            cache = nullptr;
        });
    }
    return cache;
}

// The measured font of F, or null outside the application's thread.
ssqrpMeasured* ssqrpMeasuredFont(const TssQRLogFont& F)
{
    auto* cache = ssqrpMeasureCache();
    if (!cache)
        return nullptr;
    // The font asked for last stands first: a label measures and draws
    // with one font many times over.
    for (auto it = cache->begin(); it != cache->end(); ++it)
        if (ssqrpSameFont((*it)->Key, F)) {
            if (it != cache->begin())
                std::rotate(cache->begin(), it, it + 1);
            return cache->front().get();
        }
    if (cache->size() >= 32)
        cache->pop_back();
    const QFont q = ssQRToQFont(F);
    cache->insert(cache->begin(), std::make_unique<ssqrpMeasured>(ssqrpMeasured{F, q, QFontMetrics(q), {}, 0, 0, {}, {}, {}}));
    ssqrpMeasured* m = cache->front().get();
    m->Height = m->Metrics.height();
    m->Ascent = m->Metrics.ascent();
    return m;
}

// The glyph-run font of M's font with Extra pixels of letter spacing (Q);
// the glyphs of the texts a report draws on every page are shaped once.
const std::shared_ptr<TGlyphRunFont>& ssqrpGlyphFont(ssqrpMeasured& M, const QFont& Q, int Extra)
{
    for (const auto& g : M.Glyphs)
        if (g.first == Extra)
            return g.second;
    M.Glyphs.emplace_back(Extra, GlyphRunFontOf(Q));
    return M.Glyphs.back().second;
}

} // namespace

int ssQRLogTextWidth(const TssQRLogFont& F, const QString& Text)
{
    ssqrpMeasured* m = ssqrpMeasuredFont(F);
    if (!m)
        return QFontMetrics(ssQRToQFont(F)).horizontalAdvance(Text);
    int w = 0;
    if (ssqrpFigureWidth(*m, Text, w))
        return w;
    auto it = m->Widths.constFind(Text);
    if (it != m->Widths.constEnd())
        return *it;
    if (m->Widths.size() >= 4096)
        m->Widths.clear();
    w = m->Metrics.horizontalAdvance(Text);
    m->Widths.insert(Text, w);
    return w;
}

int ssQRLogTextHeight(const TssQRLogFont& F)
{
    ssqrpMeasured* m = ssqrpMeasuredFont(F);
    return m ? m->Height : QFontMetrics(ssQRToQFont(F)).height();
}

void ssQRDrawLine(TCanvas* Canvas, const TssQRLogFont& F, int Y, const TssQRLineLayout& L)
{
    if (!Canvas || !Canvas->Painter())
        return;
    QPainter* p = Canvas->Painter();
    ssqrpMeasured* m = ssqrpMeasuredFont(F);
    QFont q = m ? m->Font : ssQRToQFont(F);
    // Letter spacing changes neither the ascent nor the cached metrics.
    const int ascent = m ? m->Ascent : QFontMetrics(q).ascent();
    const int extra = L.Mode == TssQRLineMode::lmPlain ? L.CharExtra : 0;
    if (extra != 0)
        q.setLetterSpacing(QFont::AbsoluteSpacing, extra);
    const QColor color = ColorToQColor(F.Font.Color);
    // Glyphs carry no lines of their own: underlined or struck-out text is
    // drawn as text. A picture keeps texts, not glyphs: it is drawn as text
    // too; a recorded page takes the texts as they are and gives them their
    // glyphs where it is played.
    const bool glyphs = m && p->device() && p->device()->devType() != QInternal::Picture && !q.underline() &&
                        !q.strikeOut() && !q.overline();
    if (glyphs) {
        const std::shared_ptr<TGlyphRunFont>& g = ssqrpGlyphFont(*m, q, extra);
        if (auto* recording = dynamic_cast<TMetafileCanvas*>(Canvas)) {
            bool recorded = true;
            for (const TssQRTextPiece& piece : L.Pieces)
                recorded = recorded && recording->RecordText(g, color, QPointF(piece.X, Y + ascent), piece.Text);
            if (recorded)
                return;
        }
        // Only the pen's colour counts for glyphs; the painter's font and
        // background mode stay untouched, its pen comes back.
        const QPen pen = p->pen();
        const bool other = pen.color() != color || pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern;
        if (other)
            p->setPen(color);
        for (const TssQRTextPiece& piece : L.Pieces)
            g->Draw(*p, QPointF(piece.X, Y + ascent), piece.Text);
        if (other)
            p->setPen(pen);
        return;
    }
    p->save();
    p->setFont(q);
    p->setPen(color);
    p->setBackgroundMode(Qt::TransparentMode);
    for (const TssQRTextPiece& piece : L.Pieces)
        p->drawText(piece.X, Y + ascent, piece.Text);
    p->restore();
}

// ---- stretch search ------------------------------------------------------------

void ssQRAutoHoriSearch(const TssQRAutoHoriParams& P, const TssQRStretchMeasure& Measure, int& FontSize, int& Wariai,
                        bool& AutoPitch)
{
    const int baseSize = FontSize;
    int step = 0;
    Wariai = 0;
    const int A = P.Available;
    int T = Measure(baseSize, 0, false);
    auto apply = [&] { T = Measure(baseSize - step, Wariai, true); };
    auto estimate = [&] {
        const int r = T > 0 ? static_cast<int>(std::trunc(static_cast<double>(P.ControlWidth) / T * 100.0)) : 0;
        return std::min(99 - r, 100 - P.MinHoriStretchRate);
    };
    if (A < T) {
        Wariai = 1;
        apply();
        Wariai = std::max(0, estimate());
        for (;;) {
            bool giveUp = false;
            if (100 - Wariai >= P.MinHoriStretchRate) {
                ++Wariai;
                apply();
            } else if (P.AutoFontResize && baseSize - step - 1 >= P.MinFontSize) {
                Wariai = 0;
                ++step;
                apply();
                Wariai = estimate();
                apply();
            } else {
                giveUp = true;
            }
            if (T <= A) {
                if (P.AutoHoriPitch)
                    AutoPitch = true;
                break;
            }
            if (giveUp)
                break;
        }
    } else if (A > T) {
        int remWariai = 0;
        int remStep = 0;
        for (;;) {
            if (100 - Wariai <= P.MaxHoriStretchRate) {
                remWariai = Wariai;
                --Wariai;
                apply();
            } else if (P.AutoHoriPitch) {
                AutoPitch = true;
                break;
            } else if (P.AutoFontResize) {
                Wariai = 0;
                remStep = step;
                --step;
                apply();
            } else {
                break;
            }
            if (T == A)
                break;
            if (T < A)
                continue;
            Wariai = remWariai;
            step = remStep;
            apply();
            if (P.AutoHoriPitch)
                AutoPitch = true;
            break;
        }
    }
    if (P.AutoFontResize)
        FontSize = baseSize - step;
}

int ssQRDesignStretchEstimate(const TssQRDesignStretchParams& P, int Wariai, int DownFontSize)
{
    const int h0 = P.FontSize * P.PixelsPerInch / 72 / 2;
    if (h0 <= 0)
        return 0;
    const int size = (P.FontSize - DownFontSize) * P.PixelsPerInch / 72;
    const int b = ssQRStretchDiv(size * (100 - Wariai), 200);
    return b * P.WideWidth / h0 * P.FullCount + b * P.NarrowWidth / h0 * P.HalfCount;
}

void ssQRDesignStretchSearch(const TssQRDesignStretchParams& P, int& Wariai, int& DownFontSize, bool& AutoPitch)
{
    Wariai = 0;
    DownFontSize = 0;
    if (P.FontSize * P.PixelsPerInch / 72 / 2 <= 0 || P.FullCount + P.HalfCount == 0)
        return;
    auto estimate = [&] { return ssQRDesignStretchEstimate(P, Wariai, DownFontSize); };
    int oldWariai = 0;
    int oldDown = 0;
    // Each step moves the estimate by at least a pixel or a point: the
    // bound only guards against a control of no sensible size.
    constexpr int kMaxSteps = 100000;
    if (estimate() <= P.Width) {
        int steps = 0;
        while (estimate() < P.Width && ++steps < kMaxSteps) {
            oldWariai = Wariai;
            --Wariai;
            if (100 - Wariai > P.MaxHoriStretchRate) {
                if (P.AutoHoriPitch) {
                    Wariai = oldWariai;
                    AutoPitch = true;
                    return;
                }
                if (!P.AutoFontResize) {
                    Wariai = oldWariai;
                    return;
                }
                Wariai = 0;
                oldDown = DownFontSize;
                --DownFontSize;
            }
        }
        if (estimate() > P.Width) {
            Wariai = oldWariai;
            DownFontSize = oldDown;
        }
        return;
    }
    for (int steps = 0; estimate() > P.Width && steps < kMaxSteps; ++steps) {
        oldWariai = Wariai;
        ++Wariai;
        if (100 - Wariai < P.MinHoriStretchRate) {
            if (!P.AutoFontResize || P.FontSize - DownFontSize - 1 < P.MinFontSize) {
                Wariai = oldWariai;
                return;
            }
            Wariai = 0;
            ++DownFontSize;
        }
    }
}

int ssQRZoomFontSize(const QString& Line, bool Zoom, int MaxLength, int ZoomFontSize, int NormalSize)
{
    if (Zoom && ZoomFontSize > 0 && ByteLength(Line) > MaxLength)
        return ZoomFontSize;
    return NormalSize;
}

// ---- masks ---------------------------------------------------------------------

QString ssQRFormatMaskedValue(const QVariant& Value, const QString& Mask, bool NullSpace)
{
    try {
        const int type = Value.metaType().id();
        const bool isNull = Value.isNull();
        switch (type) {
        case QMetaType::QString:
        case QMetaType::QChar:
            return Value.toString();
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime: {
            if (isNull)
                return QString();
            if (Mask.isEmpty())
                return Value.toString();
            TDateTime dt = 0;
            if (type == QMetaType::QDate)
                dt = ssQDateToDateTime(Value.toDate());
            else if (type == QMetaType::QDateTime)
                dt = ssQDateTimeToDateTime(Value.toDateTime());
            else
                dt = Value.toTime().msecsSinceStartOfDay() / 86400000.0;
            return ssFormatDateTime(Mask, dt);
        }
        case QMetaType::Double:
        case QMetaType::Float:
            if (isNull && NullSpace)
                return QString();
            if (Mask.isEmpty())
                return isNull ? QString() : Value.toString();
            return FormatFloat(Mask, isNull ? 0.0 : Value.toDouble());
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            if (isNull && NullSpace)
                return QString();
            if (Mask.isEmpty())
                return isNull ? QString() : Value.toString();
            return FormatDecimal(Mask, Int64ToDecimal(isNull ? 0 : Value.toLongLong()));
        default:
            // A null without a type (a memory table's cleared value) counts as
            // a number: a mask formats 0, NullSpace prints nothing.
            if (!Value.isValid()) {
                if (NullSpace || Mask.isEmpty())
                    return QString();
                return FormatFloat(Mask, 0.0);
            }
            return Value.toString();
        }
    } catch (...) {
        return QString();
    }
}

QString ssQRDBTextCaption(TField* Field, const QString& Mask, bool NullSpace, bool& MemoLines, QStringList& Lines)
{
    MemoLines = false;
    if (!Field)
        return QString();
    try {
        const QVariant v = Field->GetValue();
        if (v.metaType().id() == QMetaType::QByteArray) {
            MemoLines = true;
            Lines = Field->GetAsString().split(QLatin1Char('\n'));
            for (QString& l : Lines)
                if (l.endsWith(QLatin1Char('\r')))
                    l.chop(1);
            return QString();
        }
        if (Mask.isEmpty())
            return Field->GetAsString();
        return ssQRFormatMaskedValue(v, Mask, NullSpace);
    } catch (...) {
        return QString();
    }
}

TssQRPrinter* ssQRActivePrinter(const TssQRPrintable* P)
{
    if (!P)
        return nullptr;
    if (TssQRPrinter* p = P->QRPrinter())
        return p;
    return P->ParentReport() ? P->ParentReport()->QRPrinter() : nullptr;
}
