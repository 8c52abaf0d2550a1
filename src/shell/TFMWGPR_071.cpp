#include "shell/TFMWGPR_071.h"

#include "controls/ssFormBase.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBCommon.h"
#include "shell/QBSystemIni.h"
#include "shell/TFMWGPR_041.h"

#include <QFont>
#include <QMoveEvent>

TFMWGPR_071::TFMWGPR_071(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
    SetCaption(QStringLiteral("業務の選択"));
}

TFMWGPR_071::~TFMWGPR_071()
{
    DoDestroy();
}

TButton* TFMWGPR_071::FunctionKey(int No) const
{
    if (No < 1 || No > 10)
        return nullptr;
    return FFunctionKeys[static_cast<std::size_t>(No - 1)];
}

QString TFMWGPR_071::PositionSection() const
{
    return QString::fromLatin1(metaObject()->className());
}

void TFMWGPR_071::FormCreate(TObject* Sender)
{
    TFMWGPR_001::FormCreate(Sender);
    for (int i = 1; i <= 10; ++i)
        FFunctionKeys[static_cast<std::size_t>(i - 1)] =
            dynamic_cast<TButton*>(FindComponent(QStringLiteral("btnF") + QString::number(i)));
    SetCaption(QStringLiteral("業務の選択"));
}

void TFMWGPR_071::FormShow(TObject* Sender)
{
    TFMWGPR_001::FormShow(Sender);
    // Window size from the scale the resize dialog stored; a scale the
    // screen is too small for falls back as the controllers' screens do.
    int w = 0, h = 0;
    FScaleApplied = TFMWGPR_041::ScreenSizeFor(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale")),
                                               TssScreenInfo::Width(), w, h);
    if (!isMaximized())
        resize(w, h);
    QFont f = font();
    f.setBold(ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Font.FsBold")) == QLatin1String("1"));
    setFont(f);
    // The position the window had when the size was last changed.
    bool okTop = false, okLeft = false;
    const int top = ReadSystemIni(PositionSection(), QStringLiteral("Top")).toInt(&okTop);
    const int left = ReadSystemIni(PositionSection(), QStringLiteral("Left")).toInt(&okLeft);
    if (okTop && okLeft && !isMaximized())
        move(left, top);
    MenuFormTop() = y();
    MenuFormLeft() = x();
}

void TFMWGPR_071::FormClose(TObject* Sender, TCloseAction& Action)
{
    TFMWGPR_001::FormClose(Sender, Action);
}

void TFMWGPR_071::moveEvent(QMoveEvent* e)
{
    TFMWGPR_001::moveEvent(e);
    // The screens open 20 pixels right of and below the main window.
    MenuFormTop() = y();
    MenuFormLeft() = x();
}
