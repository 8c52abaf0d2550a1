#include "controls/ssLabel.h"

#include <QEvent>
#include <QPainterPath>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

// ---- TssAlignmentOptions ----

void TssAlignmentOptions::Assign(const TObject* Source)
{
    if (auto* o = dynamic_cast<const TssAlignmentOptions*>(Source))
        SetSelfPitch(o->SelfPitch());
}

void TssAlignmentOptions::SetSelfPitch(bool Value)
{
    if (Value == FSelfPitch)
        return;
    FSelfPitch = Value;
    if (Value)
        if (auto* l = dynamic_cast<TssLabel*>(FOwner))
            l->SetPitch(l->SelfPitchValue());
}

// ---- TssLabel ----

namespace {
// The caption is drawn character by character, so its width is the sum of
// the characters' widths.
int sslCharsWidth(const QFontMetrics& fm, const QString& s)
{
    int w = 0;
    for (QChar c : s)
        w += fm.horizontalAdvance(c);
    return w;
}

// The caption as the system's text output shows it: with accelerator
// processing "&&" shows one "&" and a lone "&" (the accelerator mark) is
// not shown; without it every character shows as it stands.
QString sslShownCaption(const QString& Caption, bool ShowAccelChar)
{
    if (!ShowAccelChar)
        return Caption;
    QString s;
    s.reserve(Caption.size());
    for (qsizetype i = 0; i < Caption.size(); ++i) {
        if (Caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < Caption.size() && Caption.at(i + 1) == QLatin1Char('&')) {
                s += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        s += Caption.at(i);
    }
    return s;
}

// Cut at carriage return plus line feed, a lone carriage return or a lone
// line feed.
QStringList sslSplitLines(QString s)
{
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    s.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    return s.split(QLatin1Char('\r'));
}
} // namespace

TssLabel::TssLabel(TComponent* AOwner, QWidget* parent)
    : TLabel(AOwner, parent), FAlignmentOptions(new TssAlignmentOptions(this))
{
}

TssLabel::~TssLabel()
{
    delete FAlignmentOptions;
}

void TssLabel::Loaded()
{
    AdjustBounds();
}

void TssLabel::SetCaption(const QString& c)
{
    TLabel::SetCaption(c);
    update();
    AdjustBounds();
}

void TssLabel::SetOldStyle(bool Value)
{
    FOldStyle = Value;
    update();
}

void TssLabel::SetShowAccelChar(bool Value)
{
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    update();
    AdjustBounds();
}

QString TssLabel::PaintedCaption() const
{
    return sslShownCaption(text(), FShowAccelChar);
}

int TssLabel::SelfPitchValue() const
{
    const QString s = PaintedCaption();
    if (s.size() < 2)
        return 0;
    const int p = (width() - sslCharsWidth(fontMetrics(), s)) / static_cast<int>(s.size() - 1);
    return p < 0 ? 0 : p;
}

int TssLabel::Pitch()
{
    if (FAlignmentOptions->SelfPitch())
        FPitch = SelfPitchValue();
    return FPitch;
}

void TssLabel::SetPitch(int Value)
{
    FPitch = Value;
    update();
    AdjustBounds();
}

void TssLabel::SetWordWrap(bool Value)
{
    if (Value == FWordWrap)
        return;
    FWordWrap = Value;
    AdjustBounds();
    update();
}

void TssLabel::SetAutoSize(bool Value)
{
    FAutoSize = Value;
    AdjustBounds();
}

void TssLabel::SetLayout(TTextLayout Value)
{
    FLayout = Value;
    update();
}

void TssLabel::SetAlignment(TAlignment Value)
{
    FAlignment = Value;
    TLabel::SetAlignment(Value);
    update();
}

void TssLabel::changeEvent(QEvent* e)
{
    TLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        AdjustBounds();
}

void TssLabel::GetTextLines(QStringList& Lines) const
{
    Lines = sslSplitLines(text());
}

void TssLabel::GetWrappedLines(QStringList& Lines, const TRect& Rect) const
{
    // The lines of the caption as shown.
    const QStringList parts = sslSplitLines(PaintedCaption());
    Lines.clear();
    if (!FWordWrap) {
        Lines = parts;
        return;
    }
    const QFontMetrics fm = fontMetrics();
    const int less = FAlignment == TAlignment::taLeftJustify ? 0 : 1;
    for (const QString& part : parts) {
        QString line;
        int w = 0;
        for (QChar c : part) {
            const int cw = fm.horizontalAdvance(c) + FPitch;
            if (!line.isEmpty() && w + cw - less > Rect.Width()) {
                Lines << line;
                line.clear();
                w = 0;
            }
            line += c;
            w += cw;
        }
        Lines << line;
    }
}

bool TssLabel::SelfPitchSpreads(const TRect& Rect) const
{
    if (!FAlignmentOptions->SelfPitch())
        return false;
    QStringList lines;
    GetWrappedLines(lines, Rect);
    if (lines.isEmpty() || lines.first().isEmpty())
        return false;
    const QString& line = lines.first();
    const int len = static_cast<int>(line.size());
    const int W = Rect.Width();
    const int w = sslCharsWidth(fontMetrics(), line);
    const int p = len < 2 ? 0 : qMax(0, (W - w) / (len - 1));
    return W - p * (len - 1) - w > 0;
}

std::vector<int> TssLabel::CharLefts(const QString& Line, const TRect& Rect) const
{
    const QFontMetrics fm = fontMetrics();
    std::vector<int> lefts;
    const int len = static_cast<int>(Line.size());
    if (FAlignmentOptions->SelfPitch()) {
        const int W = Rect.Width();
        const int w = sslCharsWidth(fm, Line);
        const int p = len < 2 ? 0 : qMax(0, (W - w) / (len - 1));
        const int n = W - p * (len - 1) - w;
        if (n > 0) {
            if (len == 1) {
                lefts.push_back(Rect.Left + (W - w) / 2);
                return lefts;
            }
            const int G = len - 1;
            const int G2 = (G + 1) / 2 * 2;
            const int n2 = G % 2 == 0 ? n : n + 1;
            const int N2 = (n2 + 1) / 2 * 2;
            const int b = G2 / 2 - N2 / 2 + 1;
            int x = Rect.Left;
            for (int i = 0; i < len; ++i) {
                if (i >= b && i < b + n)
                    ++x;
                lefts.push_back(x);
                x += fm.horizontalAdvance(Line.at(i)) + p;
            }
            return lefts;
        }
    }
    const int pitch = FPitch;
    const int lineW = fm.horizontalAdvance(Line) + pitch * (len - 1);
    int x = Rect.Left;
    if (FAlignment == TAlignment::taRightJustify)
        x = Rect.Right - pitch - (lineW + pitch) + pitch;
    else if (FAlignment == TAlignment::taCenter)
        x = Rect.Left + (Rect.Width() - pitch - (lineW)) / 2;
    for (int i = 0; i < len; ++i) {
        lefts.push_back(x);
        x += fm.horizontalAdvance(Line.at(i)) + pitch;
    }
    return lefts;
}

TRect TssLabel::DoDrawText(QPainter* P, TRect Rect, bool Calc) const
{
    if (FPitch == 0 && !SelfPitchSpreads(Rect)) {
        // No spacing of its own: the platform's text output, which wraps at
        // words and expands tabs.
        QString s = PaintedCaption();
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        int flags = Qt::AlignTop | Qt::TextExpandTabs
                    | (FAlignment == TAlignment::taRightJustify ? Qt::AlignRight
                       : FAlignment == TAlignment::taCenter     ? Qt::AlignHCenter
                                                                : Qt::AlignLeft);
        if (FWordWrap)
            flags |= Qt::TextWordWrap;
        const QRect box(Rect.Left, Rect.Top, Rect.Width(), Rect.Height());
        if (Calc) {
            // An empty caption (a lone accelerator mark included) measures
            // as a blank.
            const QRect m = fontMetrics().boundingRect(box, flags, s.isEmpty() ? QStringLiteral(" ") : s);
            return TRect(Rect.Left, Rect.Top, Rect.Left + m.width(), Rect.Top + m.height());
        }
        P->drawText(box, flags, s);
        return Rect;
    }
    QStringList lines;
    GetWrappedLines(lines, Rect);
    const QFontMetrics fm = fontMetrics();
    const int lh = fm.height();
    if (Calc) {
        // As on the unspaced road, nothing to show (an empty caption or a
        // lone accelerator mark) measures as a blank, spacing included, so
        // an auto-sized label keeps a visible size.
        if (PaintedCaption().isEmpty())
            lines = QStringList{QStringLiteral(" ")};
        int w = 0;
        for (const QString& l : lines)
            w = qMax(w, fm.horizontalAdvance(l) + static_cast<int>(l.size()) * FPitch);
        // An auto-sized label ends at its last character: the spacing after
        // it is not part of its width.
        if (FAutoSize)
            w -= FPitch;
        return TRect(Rect.Left, Rect.Top, Rect.Left + w, Rect.Top + static_cast<int>(lines.size()) * lh);
    }
    int y = Rect.Top;
    for (const QString& l : lines) {
        const std::vector<int> lefts = CharLefts(l, Rect);
        for (std::size_t i = 0; i < lefts.size(); ++i)
            P->drawText(lefts[i], y + fm.ascent(), QString(l.at(static_cast<int>(i))));
        y += lh;
    }
    return Rect;
}

void TssLabel::paintEvent(QPaintEvent* /*e*/)
{
    // A self pitch follows the label's current width and caption: a zoom
    // or a new caption since it was last worked out changes it.
    Pitch();
    QPainter p(this);
    if (!Transparent)
        p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(font());
    p.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    TRect r(0, 0, width(), height());
    TRect pitched = r;
    if (FPitch > 0 && FAlignment != TAlignment::taLeftJustify)
        pitched.Right += FPitch;
    if (FLayout != TTextLayout::tlTop && SelfPitchSpreads(pitched)) {
        // A spread caption is placed in the rectangle as it is drawn; the
        // old style keeps it at the top.
        if (!FOldStyle) {
            const int h = DoDrawText(&p, r, true).Height();
            r.Top = FLayout == TTextLayout::tlBottom ? r.Bottom - h : r.Top + (r.Bottom - r.Top - h) / 2;
        }
    } else if (FLayout != TTextLayout::tlTop) {
        const TRect m = DoDrawText(&p, r, true);
        const int d = height() - m.Bottom;
        r.Top += FLayout == TTextLayout::tlBottom ? d : d / 2;
    }
    r.Right = pitched.Right;
    // A label follows its own Enabled, not its container's: a label on a
    // disabled panel keeps its look. Disabled, it is drawn raised: once in
    // the highlight colour one pixel right and down, then in the shadow colour.
    if (testAttribute(Qt::WA_ForceDisabled)) {
        p.setPen(ColorToQColor(clBtnHighlight));
        DoDrawText(&p, TRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1), false);
        p.setPen(ColorToQColor(clBtnShadow));
    }
    DoDrawText(&p, r, false);
}

void TssLabel::AdjustBounds()
{
    if (!FAutoSize)
        return;
    Pitch();
    const TRect m = DoDrawText(nullptr, TRect(0, 0, FWordWrap ? width() : 100000, 100000), true);
    int left = x();
    if (FAlignment == TAlignment::taRightJustify)
        left += width() - m.Width();
    setGeometry(left, y(), m.Width(), m.Height());
}

// ---- TssPanel ----

TssPanel::TssPanel(TComponent* AOwner, QWidget* parent) : TPanel(AOwner, parent) {}

void TssPanel::SetShowAccelChar(bool Value)
{
    if (Value == FShowAccelChar)
        return;
    FShowAccelChar = Value;
    update();
}

QString TssPanel::PaintedCaption() const
{
    return sslShownCaption(Caption(), FShowAccelChar);
}

void TssPanel::paintEvent(QPaintEvent* e)
{
    // The classic look: the outer bevel, the border in the panel's colour,
    // the inner bevel and the inside in the panel's colour, then the caption
    // on one line centred vertically in the inside.
    const QString shown = PaintedCaption();
    QFrame::paintEvent(e);
    {
        QPainter p(this);
        PaintBorderAndInnerBevel(p);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        const int flags = (Alignment == TAlignment::taLeftJustify ? Qt::AlignLeft
                           : Alignment == TAlignment::taRightJustify ? Qt::AlignRight
                                                                      : Qt::AlignHCenter)
            | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
        p.drawText(InsideRect(), flags, shown);
    }
    // The panel's own painter has ended: the handler paints over the
    // panel with one of its own.
    if (OnPaint)
        OnPaint(this);
}

// ---- TssRect ----

void TssRect::Changed()
{
    if (FOwner && doRefresh) {
        ++FRefreshes;
        FOwner->update();
    }
}

void TssRect::Assign(const TObject* Source)
{
    if (auto* r = dynamic_cast<const TssRect*>(Source))
        Frect = r->Frect;
}

void TssRect::Shift(int Right, int Down)
{
    Frect.Left += Right;
    Frect.Right += Right;
    Frect.Top += Down;
    Frect.Bottom += Down;
}

void TssRect::Grow(int Width, int Height)
{
    Frect.Right += Width;
    Frect.Bottom += Height;
}

// ---- TssScrollBox ----

TssScrollBox::TssScrollBox(TComponent* AOwner, QWidget* parent)
    : TScrollBox(AOwner, parent), FtmScroll(new TTimer(this))
{
    FFormerVertScrollBarPosition = VertScrollBar()->Position();
    FFormerHorzScrollBarPosition = HorzScrollBar()->Position();
    FtmScroll->SetEnabled(false);
    FtmScroll->SetInterval(50);
    FtmScroll->OnTimer = [this](TObject* Sender) { tmScrollTimer(Sender); };
}

TssScrollBox::~TssScrollBox()
{
    FDestroying = true;
    FtmScroll->OnTimer = nullptr;
    FtmScroll->SetEnabled(false);
    delete FtmScroll;
    FtmScroll = nullptr;
}

void TssScrollBox::CreateWnd()
{
    // The first sizing of the new window is not a change the screen made.
    TChangeEvent saved = std::move(OnChange);
    OnChange = nullptr;
    try {
        TScrollBox::CreateWnd();
    } catch (...) {
        OnChange = std::move(saved);
        throw;
    }
    OnChange = std::move(saved);
}

void TssScrollBox::Notify(int ScrollCode, TControlScrollBar* Bar)
{
    // Only the moves that end somewhere: not while the thumb is dragged,
    // not the end-of-scroll message, not the jumps to either end.
    switch (ScrollCode) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
    case SB_THUMBPOSITION:
        DoScroll(this, Bar);
        break;
    default:
        break;
    }
}

void TssScrollBox::WMHScroll(int ScrollCode)
{
    TScrollBox::WMHScroll(ScrollCode);
    Notify(ScrollCode, HorzScrollBar());
}

void TssScrollBox::WMVScroll(int ScrollCode)
{
    TScrollBox::WMVScroll(ScrollCode);
    Notify(ScrollCode, VertScrollBar());
}

void TssScrollBox::DoScroll(TObject* Sender, TControlScrollBar* ScrollBar)
{
    if (!OnScroll)
        return;
    if (FisChange) {
        // The positions are still settling; the screen hears of the scroll
        // once the re-alignment has ended.
        FScrollSender = Sender;
        FScrollBar = ScrollBar;
        FtmScroll->SetEnabled(true);
    } else {
        OnScroll(Sender, ScrollBar);
    }
}

void TssScrollBox::tmScrollTimer(TObject* Sender)
{
    Q_UNUSED(Sender);
    if (FisChange)
        return;
    FtmScroll->SetEnabled(false);
    TObject* s = FScrollSender;
    TControlScrollBar* b = FScrollBar;
    FScrollSender = nullptr;
    FScrollBar = nullptr;
    if (OnScroll)
        OnScroll(s, b);
}

void TssScrollBox::DoChange(TObject* Sender, TControlScrollBar* ScrollBar)
{
    if (OnChange)
        OnChange(Sender, ScrollBar);
}

void TssScrollBox::AlignControls()
{
    TScrollBox::AlignControls();
    if (Destroying())
        return;
    struct EndChange {
        bool& flag;
        ~EndChange() { flag = false; }
    } endChange{FisChange};
    FisChange = true;
    if (VertScrollBar()->Position() != FFormerVertScrollBarPosition) {
        FFormerVertScrollBarPosition = VertScrollBar()->Position();
        DoChange(this, VertScrollBar());
    }
    if (HorzScrollBar()->Position() != FFormerHorzScrollBarPosition) {
        FFormerHorzScrollBarPosition = HorzScrollBar()->Position();
        DoChange(this, HorzScrollBar());
    }
}

// ---- TssShape ----

TssShape::TssShape(TComponent* AOwner, QWidget* parent) : TShape(AOwner, parent)
{
}

void TssShape::SetShape(TssShapeType Value)
{
    FShape = Value;
    if (Value <= TssShapeType::stCircle)
        TShape::SetShape(static_cast<TShapeType>(Value));
    update();
}

void TssShape::SetArrow(TssArrow Value)
{
    if (Value == FArrow)
        return;
    FArrow = Value;
    update();
}

void TssShape::SetArrowHeight(int Value)
{
    if (Value == FArrowHeight)
        return;
    FArrowHeight = Value;
    update();
}

void TssShape::SetArrowWidth(int Value)
{
    if (Value == FArrowWidth)
        return;
    FArrowWidth = Value;
    update();
}

void TssShape::ChangeScale(int M, int D)
{
    TShape::ChangeScale(M, D);
    FArrowHeight = MulDiv(FArrowHeight, M, D);
    FArrowWidth = MulDiv(FArrowWidth, M, D);
}

namespace {
int sshRound(double v)
{
    return static_cast<int>(std::lround(v));
}

// The head at tip pointing away from toward: tip, then the two corners of
// its base; the base centre goes to baseCentre.
std::vector<TPoint> sshArrowHead(TPoint tip, TPoint toward, int height, int width, TPoint& baseCentre)
{
    const double dx = toward.X - tip.X;
    const double dy = toward.Y - tip.Y;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len;
    const double uy = dy / len;
    const int h = std::min(height, sshRound(len));
    const double bx = tip.X + ux * h;
    const double by = tip.Y + uy * h;
    const double half = width / 2.0;
    baseCentre = {sshRound(bx), sshRound(by)};
    return {tip, {sshRound(bx - uy * half), sshRound(by + ux * half)}, {sshRound(bx + uy * half), sshRound(by - ux * half)}};
}

// The triangle between corner c and the perpendicular to the line (along
// d) through its end point p; empty when there is nothing between them.
std::vector<double> sshCornerTriangle(TPoint c, TPoint p, double dx, double dy)
{
    if (dx == 0 || dy == 0 || (c.X == p.X && c.Y == p.Y))
        return {};
    const double qx = p.X - (c.Y - p.Y) * dy / dx; // on the edge y = c.Y
    const double qy = p.Y - (c.X - p.X) * dx / dy; // on the edge x = c.X
    return {double(c.X), double(c.Y), qx, double(c.Y), double(c.X), qy};
}
} // namespace

TssShapeLine TssShape::LineGeometry() const
{
    TssShapeLine g;
    const int W = width();
    const int H = height();
    const int half = Pen().Width / 2;
    const bool start = FArrow.Contains(TssArrowKind::akStart);
    const bool stop = FArrow.Contains(TssArrowKind::akStop);
    const bool fill = FArrow.Contains(TssArrowKind::akFill);
    TPoint s, e, cs, ce;
    switch (FShape) {
    case TssShapeType::stHorLine: s = {0, H / 2}; e = {W, H / 2}; break;
    case TssShapeType::stVertLine: s = {W / 2, 0}; e = {W / 2, H}; break;
    case TssShapeType::stRightUpLine: s = {0, H}; e = {W, 0}; break;
    case TssShapeType::stRightDownLine: s = {0, 0}; e = {W, H}; break;
    default: return g;
    }
    cs = s;
    ce = e;
    const bool diagonal = FShape == TssShapeType::stRightUpLine || FShape == TssShapeType::stRightDownLine;
    if (!diagonal) {
        // An open head is stroked with the full pen; the line stops short
        // by half a pen so its end does not poke through the tip.
        if ((start || stop) && !fill) {
            const int dx = FShape == TssShapeType::stHorLine ? half : 0;
            const int dy = FShape == TssShapeType::stVertLine ? half : 0;
            if (start)
                s = {s.X + dx, s.Y + dy};
            if (stop)
                e = {e.X - dx, e.Y - dy};
        }
    } else if (W > 0) {
        // Along the line until half a pen away from the corner's edge, so a
        // thick line stays inside the control.
        const bool up = FShape == TssShapeType::stRightUpLine;
        auto yAt = [&](int x) {
            const double y = up ? H - double(x) * H / W : double(x) * H / W;
            return static_cast<int>(y);
        };
        int x = 0;
        while (x < W && std::abs(yAt(x) - cs.Y) < half)
            ++x;
        s = {x, yAt(x)};
        x = W;
        while (x > 0 && std::abs(yAt(x) - ce.Y) < half)
            --x;
        e = {x, yAt(x)};
        if (fill) {
            if (start)
                s = cs;
            if (stop)
                e = ce;
        }
    }
    if ((start || stop) && s != e) {
        TPoint bs = s, be = e;
        if (start)
            g.StartHead = sshArrowHead(s, e, FArrowHeight, FArrowWidth, bs);
        if (stop)
            g.StopHead = sshArrowHead(e, s, FArrowHeight, FArrowWidth, be);
        if (fill) {
            s = bs;
            e = be;
        }
    }
    if (diagonal) {
        const double dx = ce.X - cs.X;
        const double dy = ce.Y - cs.Y;
        if (!start) {
            std::vector<double> t = sshCornerTriangle(cs, s, dx, dy);
            if (!t.empty())
                g.ClipOut.push_back(t);
        }
        if (!stop) {
            std::vector<double> t = sshCornerTriangle(ce, e, dx, dy);
            if (!t.empty())
                g.ClipOut.push_back(t);
        }
    }
    g.Start = s;
    g.Stop = e;
    return g;
}

void TssShape::Paint()
{
    if (FShape <= TssShapeType::stCircle) {
        TShape::Paint();
        return;
    }
    const TssShapeLine g = LineGeometry();
    TCanvas* C = Canvas();
    C->Pen = Pen();
    QPainter* P = C->Painter();
    P->save();
    if (!g.ClipOut.empty()) {
        QPainterPath keep;
        keep.addRect(QRectF(rect()));
        for (const std::vector<double>& t : g.ClipOut) {
            QPainterPath tri;
            tri.moveTo(t[0], t[1]);
            tri.lineTo(t[2], t[3]);
            tri.lineTo(t[4], t[5]);
            tri.closeSubpath();
            keep = keep.subtracted(tri);
        }
        P->setClipPath(keep, Qt::IntersectClip);
    }
    const bool fill = FArrow.Contains(TssArrowKind::akFill);
    for (const auto* head : {&g.StartHead, &g.StopHead}) {
        if (!*head)
            continue;
        const std::vector<TPoint>& h = **head;
        if (fill) {
            const TPen pen = C->Pen;
            const TBrush brush = C->Brush;
            C->Pen.Width = 1;
            C->Brush.Color = C->Pen.Color;
            C->Brush.Style = TBrushStyle::bsSolid;
            C->Polygon(h);
            C->Pen = pen;
            C->Brush = brush;
        } else {
            C->MoveTo(h[1].X, h[1].Y);
            C->LineTo(h[0].X, h[0].Y);
            C->LineTo(h[2].X, h[2].Y);
        }
    }
    C->MoveTo(g.Start.X, g.Start.Y);
    C->LineTo(g.Stop.X, g.Stop.Y);
    P->restore();
}
