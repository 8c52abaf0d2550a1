#include "platform/vcl/ExtCtrls.h"

#include <QPainter>
#include <QTimer>

TPanel::TPanel(TComponent* AOwner, QWidget* parent) : TWinControlT<QFrame>(AOwner, parent)
{
    // A panel is a container: it takes the focus only through its controls.
    setFocusPolicy(Qt::NoFocus);
    FColor = clBtnFace;
    ApplyFont();
    ApplyColor();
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

void TPanel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (FCaption.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(ColorToQColor(FFont.Color));
    Qt::Alignment h = Qt::AlignHCenter;
    if (Alignment == TAlignment::taLeftJustify)
        h = Qt::AlignLeft;
    else if (Alignment == TAlignment::taRightJustify)
        h = Qt::AlignRight;
    p.drawText(contentsRect(), int(h | Qt::AlignVCenter), FCaption);
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner), FTimer(new QTimer)
{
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
    FTimer->stop();
    if (FEnabled && FInterval > 0) {
        FTimer->setInterval(FInterval);
        FTimer->start();
    }
}
