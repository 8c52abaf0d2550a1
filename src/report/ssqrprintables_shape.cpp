// The shape printable: rules, boxes, circles, diagonals, arrow heads and
// custom dot patterns.
#include "report/ssqrprintables.h"

#include <QPainter>
#include <cmath>

// ---- options -----------------------------------------------------------------------

void TShapeOptions::SetAngle(int Value)
{
    // Setting the same angle again returns here, so the handler runs only on a real change.
    if (Value == FAngle)
        return;
    FAngle = Value;
    // The field is written before the call, so a handler that repaints reads the new angle.
    // Without a handler the change is simply stored.
    if (OnChange)
        OnChange(this);
}

// Single exit for change notices: the setters call it after a field really differs, Assign calls
// it unconditionally.
void TOriginalDot::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TOriginalDot::SetEnabled(bool Value)
{
    if (Value != FEnabled) {
        FEnabled = Value;
        Changed();
    }
}

void TOriginalDot::SetLength(double Value)
{
    // Exact comparison of doubles, with no tolerance: even a tiny difference counts as a change
    // and notifies.
    if (Value != FLength) {
        FLength = Value;
        Changed();
    }
}

void TOriginalDot::SetWidth(double Value)
{
    if (Value != FWidth) {
        FWidth = Value;
        Changed();
    }
}

void TOriginalDot::SetPitch(double Value)
{
    if (Value != FPitch) {
        FPitch = Value;
        Changed();
    }
}

// Writes the fields directly rather than through the setters, so the handler runs once, after all
// four values are in place, instead of up to four times with a half-copied state. It runs even
// when nothing differs. The source's OnChange is not taken over.
void TOriginalDot::Assign(const TOriginalDot& Source)
{
    FEnabled = Source.FEnabled;
    FLength = Source.FLength;
    FWidth = Source.FWidth;
    FPitch = Source.FPitch;
    Changed();
}

// Yields only values that differ from 1, so a reader must start from an object whose length, width
// and pitch are 1. Enabled is not part of the list. The names must match those tested in
// ReadStoredValue. QString::number keeps six significant digits by default, so 1.2345678 is stored
// as 1.23457.
QList<QPair<QString, QString>> TOriginalDot::StoredValues() const
{
    QList<QPair<QString, QString>> out;
    if (FLength != 1)
        out << qMakePair(QStringLiteral("Length_str"), QString::number(FLength));
    if (FWidth != 1)
        out << qMakePair(QStringLiteral("Width_str"), QString::number(FWidth));
    if (FPitch != 1)
        out << qMakePair(QStringLiteral("Pitch_str"), QString::number(FPitch));
    return out;
}

void TOriginalDot::ReadStoredValue(const QString& Name, const QString& Text)
{
    bool ok = false;
    const double v = Text.toDouble(&ok);
    // Text that is not a number leaves the object untouched, and so does an unknown name below.
    // Accepted values go through the setters and therefore notify when they differ.
    if (!ok)
        return;
    if (Name == QLatin1String("Length_str"))
        SetLength(v);
    else if (Name == QLatin1String("Width_str"))
        SetWidth(v);
    else if (Name == QLatin1String("Pitch_str"))
        SetPitch(v);
}

// ---- geometry ----------------------------------------------------------------------

TPoint ssQRShortenDiagonal(TPoint From, TPoint To, int W)
{
    // Moves From towards To until the point lies at least W away in both x and y, or the line runs
    // out. A vertical line has no slope to follow, so From comes back unchanged, as it does for W
    // of 0 or less.
    const int dx = To.X - From.X;
    if (W <= 0 || dx == 0)
        return From;
    const int dir = dx > 0 ? 1 : -1;
    const double slope = static_cast<double>(To.Y - From.Y) / dx;
    // Starts one step short because the loop advances x before computing y. From (0,0) to (100,50)
    // with W = 3, x starts at 2; x = 3, 4, 5 give y = 1, 2, 2, and x = 6 gives y = 3, so the
    // result is (6,3).
    int x = From.X + dir * (W - 1);
    int y = From.Y;
    while (std::abs(y - From.Y) < W) {
        x += dir;
        // Stops once x has passed To, which ends the walk on lines too flat to ever gain W in y.
        if ((dir > 0 && x > To.X) || (dir < 0 && x < To.X))
            break;
        y = From.Y + static_cast<int>(std::trunc(slope * (x - From.X)));
    }
    return TPoint{x, y};
}

std::vector<TssQRDotQuad> ssQRDotQuads(TssQRShapeType Kind, int X1, int Y1, int X2, int Y2, int T, int D, int G)
{
    std::vector<TssQRDotQuad> dots;
    if (T <= 0)
        T = 1;
    // With D at least 1, a gap G of 0 or more makes the advance at least 1. The loops below rely
    // on that to end, so G must not be negative.
    if (D <= 0)
        D = 1;
    const int advance = D + G;
    if (Kind == TssQRShapeType::qrsVertLine) {
        const int cx = X1 - T / 2;
        // A dot is kept only if its last row lies before Y2, so no partial dot is produced. With
        // Y1 = 0, Y2 = 10, D = 3 and G = 2, dots start at 0 and 5; one at 10 would end at 12.
        // Corners are inclusive, hence the - 1, and X2 plays no part.
        for (int cy = Y1; cy + D - 1 < Y2; cy += advance)
            dots.push_back({TPoint{cx, cy}, TPoint{cx + T - 1, cy}, TPoint{cx + T - 1, cy + D - 1}, TPoint{cx, cy + D - 1}});
        return dots;
    }
    if (Kind == TssQRShapeType::qrsHorLine) {
        const int cy = Y1 - T / 2;
        for (int cx = X1; cx + D - 1 < X2; cx += advance)
            dots.push_back({TPoint{cx, cy}, TPoint{cx + D - 1, cy}, TPoint{cx + D - 1, cy + T - 1}, TPoint{cx, cy + T - 1}});
        return dots;
    }
    // Diagonals: parallelograms along the line.
    if (X1 >= X2)
        return dots;
    // Diagonals must run left to right; the caller orders the ends that way for both directions.
    const double dx = X2 - X1;
    const double dy = Y2 - Y1;
    const double len = std::sqrt(dx * dx + dy * dy);
    if (len <= 0)
        return dots;
    const double cs = dx / len;
    const double sn = dy / len;
    // The two edge vectors of a dot, along and across the line, are truncated once and shared, so
    // every dot has the same shape. For (0,0) to (30,40), D = 10 and T = 5, the length is 50 and
    // the edges are (6,8) and (-4,3).
    const int alongX = static_cast<int>(std::trunc(dx * D / len));
    const int alongY = static_cast<int>(std::trunc(dy * D / len));
    const int acrossX = static_cast<int>(std::trunc(-dy * T / len));
    const int acrossY = static_cast<int>(std::trunc(dx * T / len));
    const bool rightUp = Kind == TssQRShapeType::qrsRightUpLine;
    for (double along = 0;; along += advance) {
        const double across = -(T / 2);
        // Only the first corner is rounded per dot, from the exact distance, so rounding errors do
        // not add up along the line. It sits half a thickness off the line to centre the dot: in
        // the example above the first dot has corners (2,-1), (8,7), (4,10) and (-2,2).
        const TPoint c1{X1 + static_cast<int>(std::lround(along * cs - across * sn)),
                        Y1 + static_cast<int>(std::lround(along * sn + across * cs))};
        const TPoint c2{c1.X + alongX, c1.Y + alongY};
        const TPoint c3{c2.X + acrossX, c2.Y + acrossY};
        const TPoint c4{c3.X - alongX, c3.Y - alongY};
        // Tests the corners that reach furthest right and furthest up or down, which swap roles
        // with the direction. A dot is dropped only when it has passed the end on both axes, so
        // the last one may overshoot on one axis. The size check caps the list.
        const bool inside = rightUp ? (c3.X < X2 || c2.Y > Y2) : (c2.X < X2 || c3.Y < Y2);
        if (!inside || dots.size() > 100000)
            break;
        dots.push_back({c1, c2, c3, c4});
    }
    return dots;
}

// ---- TssQRShape ----------------------------------------------------------------------

TssQRShape::TssQRShape(TComponent* AOwner)
    : TssQRPrintable(AOwner), FShapeOptions(std::make_unique<TShapeOptions>()), FOriginalDot(std::make_unique<TOriginalDot>())
{
    SetBounds(Left(), Top(), 65, 65);
    // Pen, brush and both option objects belong to the shape, so the captured this stays valid
    // while they exist. Any notice from them ends in a repaint of the report.
    FPen.OnChange = [this](TObject*) { RepaintReport(); };
    FBrush.OnChange = [this](TObject*) { RepaintReport(); };
    FShapeOptions->OnChange = [this](TObject*) { RepaintReport(); };
    FOriginalDot->OnChange = [this](TObject*) { RepaintReport(); };
}

void TssQRShape::SetShape(TssQRShapeType Value)
{
    // This and the setters below skip the repaint when the value is unchanged.
    if (Value == FShape)
        return;
    FShape = Value;
    RepaintReport();
}

void TssQRShape::SetArrow(TssQrArrow Value)
{
    if (Value == FArrow)
        return;
    FArrow = Value;
    RepaintReport();
}

void TssQRShape::SetArrowWidth(int Value)
{
    if (Value == FArrowWidth)
        return;
    FArrowWidth = Value;
    RepaintReport();
}

void TssQRShape::SetArrowHeight(int Value)
{
    if (Value == FArrowHeight)
        return;
    FArrowHeight = Value;
    RepaintReport();
}

void TssQRShape::SetOldStyle(bool Value)
{
    if (Value == FOldStyle)
        return;
    FOldStyle = Value;
    RepaintReport();
}

namespace {

void ssqrpShapeFillPolygon(TCanvas* C, const std::vector<TPoint>& pts, TColor color)
{
    // The pen and brush are put back afterwards because callers draw several polygons in a row and
    // read the pen colour between them. The outline is one unit wide in the fill colour, so a
    // thick line pen does not swell the polygon.
    const TPen savedPen = C->Pen;
    const TBrush savedBrush = C->Brush;
    C->Pen.Width = 1;
    C->Pen.Style = TPenStyle::psSolid;
    C->Pen.Color = color;
    C->Brush.Style = TBrushStyle::bsSolid;
    C->Brush.Color = color;
    C->Polygon(pts);
    C->Pen = savedPen;
    C->Brush = savedBrush;
}

void ssqrpShapeSetPixel(TCanvas* C, TPoint p, TColor color)
{
    // Goes straight to the painter, bypassing the canvas pen and brush; without a painter nothing
    // is drawn.
    if (!C->Painter())
        return;
    C->Painter()->fillRect(QRect(p.X, p.Y, 1, 1), ColorToQColor(color));
}

} // namespace

int TssQRShape::Leng(bool Horizontal, double Value, bool Screen) const
{
    // Design pixels: converted for the printer, rounded on the screen.
    if (Screen)
        return ssQRRound(Value);
    // The printer is used without a check, so Screen = false is valid only once Print has made
    // sure that one is active.
    TssQRPrinter* prn = ssQRActivePrinter(this);
    return Horizontal ? prn->XLeng(Value) : prn->YLeng(Value);
}

void TssQRShape::DrawDots(TCanvas* C, TPoint S, TPoint E, bool Screen)
{
    const TOriginalDot* od = FOriginalDot.get();
    // A dot without extent or a negative gap draws nothing at all; there is no fallback to a solid
    // line.
    if (!(od->Width() > 0 && od->Length() > 0 && od->Pitch() >= 0))
        return;
    int t = Leng(false, od->Width(), Screen);
    int d = Leng(true, od->Length(), Screen);
    int g = Leng(true, od->Pitch(), Screen);
    // Small positive sizes can convert to 0, and are raised to 1 to stay visible. A pitch of 0.3
    // on the screen becomes 1, while a pitch of exactly 0 stays 0 and lets the dots touch.
    if (t == 0)
        t = 1;
    if (d == 0)
        d = 1;
    if (g == 0 && od->Pitch() > 0)
        g = 1;
    const TColor color = C->Pen.Color;
    const bool diagonal = FShape == TssQRShapeType::qrsRightUpLine || FShape == TssQRShapeType::qrsRightDownLine;
    if (diagonal) {
        // Both ends are computed from the original S and E before either is replaced; otherwise
        // the second would follow an already shortened line.
        const TPoint s2 = ssQRShortenDiagonal(S, E, t / 2);
        const TPoint e2 = ssQRShortenDiagonal(E, S, t / 2);
        if (s2 == e2) {
            ssqrpShapeSetPixel(C, s2, color);
            return;
        }
        S = s2;
        E = e2;
    }
    for (const TssQRDotQuad& q : ssQRDotQuads(FShape, S.X, S.Y, E.X, E.Y, t, d, g)) {
        // Equal opposite corners mean a dot of one pixel, which is set directly instead of as a
        // polygon without area.
        if (q[0] == q[2])
            ssqrpShapeSetPixel(C, q[0], color);
        else
            ssqrpShapeFillPolygon(C, {q[0], q[1], q[2], q[3]}, color);
    }
}

void TssQRShape::DrawLineShape(TCanvas* C, TPoint S, TPoint E, int W, bool Screen)
{
    // Dot patterns replace the whole line, arrow heads included, and ignore W and the old style.
    if (FOriginalDot->Enabled()) {
        DrawDots(C, S, E, Screen);
        return;
    }
    const bool vertical = FShape == TssQRShapeType::qrsVertLine;
    const bool horizontal = FShape == TssQRShapeType::qrsHorLine;
    const bool startHead = FArrow.Contains(TssQrArrowKind::qraStart);
    const bool stopHead = FArrow.Contains(TssQrArrowKind::qraStop);
    const bool fill = FArrow.Contains(TssQrArrowKind::qraFill);
    const bool arrows = startHead || stopHead;

    auto shorten = [&](TPoint From, TPoint To) {
        if (vertical)
            return TPoint{From.X, From.Y + (To.Y > From.Y ? W : -W)};
        if (horizontal)
            return TPoint{From.X + (To.X > From.X ? W : -W), From.Y};
        return ssQRShortenDiagonal(From, To, W);
    };
    TPoint s = S;
    TPoint e = E;
    // W is half the pen width, and pulling an end in by it leaves room for the thick stroke: 0 to
    // 100 with W = 3 becomes 3 to 97. An end with a filled head keeps its place, since the tip
    // itself has to reach it. Old style without arrows keeps the full length.
    if (!FOldStyle || arrows) {
        if (!(fill && startHead))
            s = shorten(S, E);
        if (!(fill && stopHead))
            e = shorten(E, S);
    }

    int aw = 0, ah = 0;
    // Arrow width is measured across the line and height along it, so the axis used for conversion
    // swaps between vertical and horizontal lines. Diagonals use the vertical scale for both.
    if (arrows) {
        if (vertical) {
            aw = Leng(true, FArrowWidth, Screen);
            ah = Leng(false, FArrowHeight, Screen);
        } else if (horizontal) {
            aw = Leng(false, FArrowWidth, Screen);
            ah = Leng(true, FArrowHeight, Screen);
        } else {
            aw = Leng(false, FArrowWidth, Screen);
            ah = Leng(false, FArrowHeight, Screen);
        }
    }
    const double dx = e.X - s.X;
    const double dy = e.Y - s.Y;
    const double len = std::sqrt(dx * dx + dy * dy);
    struct Head {
        TPoint Tip, Base, C1, C2;
    };
    // The head is no longer than the shortened line, and its base corners lie aw / 2 to either
    // side. With the tip at (50,0), direction (0,1), aw = 10 and ah = 20, the base is (50,20) and
    // the corners are (45,20) and (55,20).
    auto makeHead = [&](TPoint tip, double ux, double uy) {
        // ux, uy: unit vector from the tip back along the line.
        const double dist = std::min<double>(ah, ssQRRound(len));
        const double bx = tip.X + ux * dist;
        const double by = tip.Y + uy * dist;
        const double px = -uy * aw / 2.0;
        const double py = ux * aw / 2.0;
        return Head{tip, TPoint{static_cast<int>(std::lround(bx)), static_cast<int>(std::lround(by))},
                    TPoint{static_cast<int>(std::lround(bx + px)), static_cast<int>(std::lround(by + py))},
                    TPoint{static_cast<int>(std::lround(bx - px)), static_cast<int>(std::lround(by - py))}};
    };
    std::vector<Head> heads;
    TPoint from = s;
    TPoint to = e;
    // A line of zero length has no direction, so it gets no heads and the division is avoided.
    if (arrows && len > 0) {
        const double ux = dx / len;
        const double uy = dy / len;
        if (startHead) {
            heads.push_back(makeHead(s, ux, uy));
            // With a filled head the line starts at the head's base, so a thick pen does not stick
            // out around the tip.
            if (fill)
                from = heads.back().Base;
        }
        if (stopHead) {
            heads.push_back(makeHead(e, -ux, -uy));
            if (fill)
                to = heads.back().Base;
        }
    }
    C->MoveTo(from.X, from.Y);
    C->LineTo(to.X, to.Y);
    for (const Head& h : heads) {
        if (fill) {
            ssqrpShapeFillPolygon(C, {h.Tip, h.C1, h.C2}, C->Pen.Color);
        } else {
            C->MoveTo(h.C1.X, h.C1.Y);
            C->LineTo(h.Tip.X, h.Tip.Y);
            C->MoveTo(h.C2.X, h.C2.Y);
            C->LineTo(h.Tip.X, h.Tip.Y);
        }
    }
}

void TssQRShape::Print(double OfsX, double OfsY)
{
    TssQuickRep* r = ParentReport();
    TssQRPrinter* prn = ssQRActivePrinter(this);
    // Nothing is printed, not even by the base class, before the final pass of a report; a shape
    // without a parent report skips that test.
    TCanvas* C = PrintCanvas();
    if (!prn || !C || (r && !r->FinalPass()) || !IsPrintable())
        return;
    const TPen savedCanvasPen = C->Pen;
    const TBrush savedCanvasBrush = C->Brush;
    TPen pen = FPen;
    pen.Color = MapFrameColor(pen.Color);
    TBrush brush = FBrush;
    if (brush.Style != TBrushStyle::bsClear)
        brush.Color = MapFrameColor(brush.Color);

    // The shape's pen and brush go onto the canvas after the base class has printed, so they are
    // what the drawing below uses.
    TssQRPrintable::Print(OfsX, OfsY);
    C->Brush = brush;
    C->Pen = pen;
    // Width 1 is left unscaled as the thinnest line, and then w is 0, so line ends are not
    // shortened.
    if (pen.Width != 1)
        C->Pen.Width = FOldStyle ? prn->XSize(pen.Width) : prn->XLeng(pen.Width);
    const int w = C->Pen.Width / 2;

    // Index 0 holds the height, while 1, 2 and 3 are left, top and width. Edges are added up in
    // these units and converted once, so position and size are not rounded separately.
    const double L = Size()->NativeValue(1) + OfsX;
    const double T = Size()->NativeValue(2) + OfsY;
    const double W = Size()->NativeValue(3);
    const double H = Size()->NativeValue(0);
    const TRect box(prn->XPos(L), prn->YPos(T), prn->XPos(L + W), prn->YPos(T + H));
    switch (FShape) {
    case TssQRShapeType::qrsRectangle:
        C->Rectangle(box);
        break;
    case TssQRShapeType::qrsRoundRect:
        C->RoundRect(box, prn->XLeng(FShapeOptions->Angle()), prn->YLeng(FShapeOptions->Angle()));
        break;
    case TssQRShapeType::qrsCircle:
        C->Ellipse(box);
        break;
    case TssQRShapeType::qrsTopAndBottom:
        C->MoveTo(prn->XPos(L), prn->YPos(T));
        C->LineTo(prn->XPos(L + W), prn->YPos(T));
        // The 1 is taken off before conversion, so it counts in the units of T and H, not in
        // printer dots.
        C->MoveTo(prn->XPos(L), prn->YPos(T + H - 1));
        C->LineTo(prn->XPos(L + W), prn->YPos(T + H - 1));
        break;
    case TssQRShapeType::qrsRightAndLeft:
        C->MoveTo(prn->XPos(L), prn->YPos(T));
        C->LineTo(prn->XPos(L), prn->YPos(T + H));
        C->MoveTo(prn->XPos(L + W - 1), prn->YPos(T));
        C->LineTo(prn->XPos(L + W - 1), prn->YPos(T + H));
        break;
    case TssQRShapeType::qrsVertLine:
        DrawLineShape(C, TPoint{prn->XPos(L + W / 2), prn->YPos(T)}, TPoint{prn->XPos(L + W / 2), prn->YPos(T + H)}, w,
                      false);
        break;
    case TssQRShapeType::qrsHorLine:
        DrawLineShape(C, TPoint{prn->XPos(L), prn->YPos(T + H / 2)}, TPoint{prn->XPos(L + W), prn->YPos(T + H / 2)}, w,
                      false);
        break;
    case TssQRShapeType::qrsRightUpLine:
        // Runs from bottom left to top right, which keeps X ascending as ssQRDotQuads needs for
        // diagonals.
        DrawLineShape(C, TPoint{prn->XPos(L), prn->YPos(T + H)}, TPoint{prn->XPos(L + W), prn->YPos(T)}, w, false);
        break;
    case TssQRShapeType::qrsRightDownLine:
        DrawLineShape(C, TPoint{prn->XPos(L), prn->YPos(T)}, TPoint{prn->XPos(L + W), prn->YPos(T + H)}, w, false);
        break;
    }
    C->Pen = savedCanvasPen;
    C->Brush = savedCanvasBrush;
}

void TssQRShape::Paint(TCanvas& ACanvas)
{
    TssQRPrintable::Paint(ACanvas);
    const TPen savedPen = ACanvas.Pen;
    const TBrush savedBrush = ACanvas.Brush;
    // Draws in the control's own coordinates with unscaled pen width and angle, and unlike Print
    // uses the colours without MapFrameColor.
    ACanvas.Pen = FPen;
    ACanvas.Brush = FBrush;
    const int w = FPen.Width() / 2;
    const int W = Width(), H = Height();
    const TRect box(0, 0, W, H);
    switch (FShape) {
    case TssQRShapeType::qrsRectangle:
        ACanvas.Rectangle(box);
        break;
    case TssQRShapeType::qrsRoundRect:
        ACanvas.RoundRect(box, FShapeOptions->Angle(), FShapeOptions->Angle());
        break;
    case TssQRShapeType::qrsCircle:
        ACanvas.Ellipse(box);
        break;
    case TssQRShapeType::qrsTopAndBottom:
        ACanvas.MoveTo(0, 0);
        ACanvas.LineTo(W, 0);
        ACanvas.MoveTo(0, H - 1);
        ACanvas.LineTo(W, H - 1);
        break;
    case TssQRShapeType::qrsRightAndLeft:
        ACanvas.MoveTo(0, 0);
        ACanvas.LineTo(0, H);
        ACanvas.MoveTo(W - 1, 0);
        ACanvas.LineTo(W - 1, H);
        break;
    case TssQRShapeType::qrsVertLine:
        // The final true makes arrow and dot sizes round to pixels, so no printer is needed for
        // painting.
        DrawLineShape(&ACanvas, TPoint{W / 2, 0}, TPoint{W / 2, H}, w, true);
        break;
    case TssQRShapeType::qrsHorLine:
        DrawLineShape(&ACanvas, TPoint{0, H / 2}, TPoint{W, H / 2}, w, true);
        break;
    case TssQRShapeType::qrsRightUpLine:
        DrawLineShape(&ACanvas, TPoint{0, H}, TPoint{W, 0}, w, true);
        break;
    case TssQRShapeType::qrsRightDownLine:
        DrawLineShape(&ACanvas, TPoint{0, 0}, TPoint{W, H}, w, true);
        break;
    }
    // Every case falls through to here without returning, so the caller gets its canvas pen and
    // brush back.
    ACanvas.Pen = savedPen;
    ACanvas.Brush = savedBrush;
}
