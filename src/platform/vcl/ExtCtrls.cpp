/*
 * Paints a captioned panel on top of QFrame and wraps a QTimer as a component. The panel's setters
 * store values that paintEvent reads later, working from the outside in: the frame's outer bevel,
 * the border and inner bevel, then the caption in what is left. The timer's setters both end in
 * Update, which alone starts or stops the QTimer.
 */
#include "platform/vcl/ExtCtrls.h"

#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>
#include <QTimer>

TPanel::TPanel(TComponent* AOwner, QWidget* parent) : TWinControlT<QFrame>(AOwner, parent)
{
    // A panel is a container: it takes the focus only through its controls.
    setFocusPolicy(Qt::NoFocus);
    FColor = clBtnFace;
    ApplyFont();
    ApplyColor();
    // The field's initial value does not reach the frame by itself; this call turns it into a
    // frame style.
    SetBevelOuter(FBevelOuter);
}

void TPanel::SetCaption(const QString& c)
{
    FCaption = c;
    update();
}

void TPanel::SetBevelOuter(TPanelBevel b)
{
    FBevelOuter = b;
    switch (b) {
    case TPanelBevel::bvNone:
    case TPanelBevel::bvSpace: setFrameStyle(QFrame::NoFrame); break;
    case TPanelBevel::bvLowered: setFrameStyle(QFrame::Panel | QFrame::Sunken); break;
    case TPanelBevel::bvRaised: setFrameStyle(QFrame::Panel | QFrame::Raised); break;
    }
}

void TPanel::SetBevelInner(TPanelBevel b)
{
    FBevelInner = b;
    update();
}

void TPanel::SetBorderWidth(int w)
{
    FBorderWidth = std::max(0, w);
    update();
}

void TPanel::SetBevelWidth(int w)
{
    FBevelWidth = std::max(1, w);
    setLineWidth(FBevelWidth);
    update();
}

static bool tpnlBevelDrawn(TPanelBevel b)
{
    return b == TPanelBevel::bvRaised || b == TPanelBevel::bvLowered;
}

QRect TPanel::InsideRect() const
{
    // contentsRect already leaves out the outer bevel. With a border of 3 and a raised inner bevel
    // of width 2 the inset is 5; with bvNone or bvSpace it is 3.
    const int inset = FBorderWidth + (tpnlBevelDrawn(FBevelInner) ? FBevelWidth : 0);
    return contentsRect().adjusted(inset, inset, -inset, -inset);
}

void TPanel::PaintBorderAndInnerBevel(QPainter& p) const
{
    if (FBorderWidth == 0 && !tpnlBevelDrawn(FBevelInner))
        return;
    // The border and the inside are both in the panel's colour.
    const QRect within = contentsRect();
    p.fillRect(within, palette().color(QPalette::Window));
    if (tpnlBevelDrawn(FBevelInner))
        qDrawShadePanel(&p, within.adjusted(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth),
                        palette(), FBevelInner == TPanelBevel::bvLowered, FBevelWidth);
}

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    {
        // The block ends this painter before the caption's begins: a widget takes only one active
        // painter at a time.
        QPainter bp(this);
        PaintBorderAndInnerBevel(bp);
    }
    if (FCaption.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    // The text colour the font set, or a style sheet's colour over it.
    p.setPen(palette().color(QPalette::WindowText));
    Qt::Alignment h = Qt::AlignHCenter;
    if (Alignment == TAlignment::taLeftJustify)
        h = Qt::AlignLeft;
    else if (Alignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    p.drawText(InsideRect(), int(h | Qt::AlignVCenter), FCaption);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(new QTimer)
{
    // FTimer is also the connection's context, so deleting it in the destructor drops the lambda
    // and its captured this.
    QObject::connect(FTimer, &QTimer::timeout, FTimer, [this] {
        if (OnTimer)
            OnTimer(this);
    });
    Update();
}

TTimer::~TTimer()
{
    delete FTimer;
}

void TTimer::SetInterval(int ms)
{
    FInterval = ms;
    Update();
}

void TTimer::SetEnabled(bool b)
{
    FEnabled = b;
    Update();
}

void TTimer::Update()
{
    // Stopping first makes every setter call restart the full interval, even with an unchanged
    // value. An interval of 0 or less stays stopped, whereas a bare QTimer at 0 would fire
    // continually.
    FTimer->stop();
    if (FEnabled && FInterval > 0) {
        FTimer->setInterval(FInterval);
        FTimer->start();
    }
}
