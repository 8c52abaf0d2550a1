/*
 * Paints a geometric outline on a widget and scales its bounds. The setters store a value and ask
 * for a repaint; paintEvent then lends a stack painter to the shared canvas, loads the pen and
 * brush into it and calls Paint. Outside that call the canvas has no painter, so drawing belongs
 * in Paint.
 */
#include "platform/vcl/Shape.h"

#include <QPainter>
#include <QPaintEvent>

#include <cstdint>

int MulDiv(int a, int m, int d)
{
    if (d == 0)
        return -1;
    const std::int64_t p = static_cast<std::int64_t>(a) * m;
    // Widened before the sign is dropped, as the lowest int has no positive int. Halves go away
    // from zero: -5 * 1 / 2 gives (5 + 1) / 2 = 3, then -3.
    const std::int64_t ad = d < 0 ? -static_cast<std::int64_t>(d) : d;
    const std::int64_t ap = p < 0 ? -p : p;
    std::int64_t q = (ap + ad / 2) / ad;
    if ((p < 0) != (d < 0))
        q = -q;
    return static_cast<int>(q);
}

TShape::TShape(TComponent* AOwner, QWidget* parent)
    : TWinControlT<QWidget>(AOwner, parent), FCanvas(new TCanvas)
{
    // A shape is only drawn: the focus passes it by, as it passes a label.
    setFocusPolicy(Qt::NoFocus);
    resize(65, 65);
}

TShape::~TShape()
{
    delete FCanvas;
}

void TShape::SetShape(TShapeType Value)
{
    if (Value == FShape)
        return;
    FShape = Value;
    update();
}

void TShape::SetPen(const TPen& Value)
{
    FPen = Value;
    update();
}

void TShape::SetBrush(const TBrush& Value)
{
    FBrush = Value;
    update();
}

void TShape::ChangeScale(int M, int D)
{
    if (M == D)
        return;
    // Each value is rounded alone, so edges can shift: left 1 and width 1 at 3/2 become 2 and 2.
    SetBounds(MulDiv(Left(), M, D), MulDiv(Top(), M, D), MulDiv(Width(), M, D), MulDiv(Height(), M, D));
}

void TShape::Paint()
{
    TCanvas* C = FCanvas;
    // The pen is centred on the outline, so the outline is inset by half
    // its width to stay inside the control.
    const int pw = FPen.Width;
    int x = pw / 2;
    int y = x;
    // Right and bottom are exclusive: width 65 with pen 3 gives x 1 and w 63, so the rectangle
    // runs from 1 to 64.
    int w = Width() - pw + 1;
    int h = Height() - pw + 1;
    if (pw == 0) {
        --w;
        --h;
    }
    const int s = w < h ? w : h;
    if (FShape == TShapeType::stSquare || FShape == TShapeType::stRoundSquare || FShape == TShapeType::stCircle) {
        // The square forms take the shorter side and sit in the middle: 65 by 41 with pen 1 gives
        // s 41 and x 12.
        x += (w - s) / 2;
        y += (h - s) / 2;
        w = s;
        h = s;
    }
    switch (FShape) {
    case TShapeType::stRectangle:
    case TShapeType::stSquare:
        C->Rectangle(x, y, x + w, y + h);
        break;
    case TShapeType::stRoundRect:
    case TShapeType::stRoundSquare: {
        // The canvas has no rounded rectangle: draw it with the painter in
        // the canvas's pen and brush.
        QPainter* P = C->Painter();
        P->save();
        if (C->Pen.Style == TPenStyle::psClear) {
            P->setPen(Qt::NoPen);
        } else {
            QPen qp(ColorToQColor(C->Pen.Color));
            qp.setWidth(C->Pen.Width);
            P->setPen(qp);
        }
        if (C->Brush.Style == TBrushStyle::bsClear)
            P->setBrush(Qt::NoBrush);
        else
            P->setBrush(ColorToQColor(C->Brush.Color));
        // The whole-number division comes first: s 65 gives 16, so the radius is 8.
        const qreal r = (s / 4) / 2.0;
        P->drawRoundedRect(QRectF(x, y, w - 1, h - 1), r, r);
        P->restore();
        break;
    }
    case TShapeType::stEllipse:
    case TShapeType::stCircle:
        C->Ellipse(TRect(x, y, x + w, y + h));
        break;
    }
}

void TShape::paintEvent(QPaintEvent* e)
{
    Q_UNUSED(e);
    QPainter p(this);
    FCanvas->SetPainter(&p);
    FCanvas->Pen = FPen;
    FCanvas->Brush = FBrush;
    Paint();
    // Cleared while p still exists, so the canvas keeps no pointer to a dead painter.
    FCanvas->SetPainter(nullptr);
}
