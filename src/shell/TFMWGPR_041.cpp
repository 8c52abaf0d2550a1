/*
 * Fixes the size of a controller's screens at creation and hands control back to the flow once a
 * screen has closed. PostAfterExecute puts the notice in the event queue; AfterExecuteNotify then
 * hides the screen, runs FAfterExecute and releases the screen if it asked for that.
 */
#include "shell/TFMWGPR_041.h"

#include "shell/QBSystemIni.h"

#include <QMetaObject>
#include <QPointer>

TFMWGPR_041::TFMWGPR_041(TComponent* AOwner) : TFMWGPR_001(AOwner)
{
}

TFMWGPR_041::~TFMWGPR_041()
{
    DoDestroy();
}

QString TFMWGPR_041::ScreenSizeFor(const QString& Scale, int ScreenWidth, int& Width, int& Height)
{
    const QString scale = Scale.trimmed();
    if (scale == QLatin1String("1536") && ScreenWidth >= 1536) {
        Width = 1536;
        Height = 1090;
        return QStringLiteral("1536");
    }
    if (scale == QLatin1String("1280") && ScreenWidth >= 1280) {
        Width = 1280;
        Height = 858;
        return QStringLiteral("1280");
    }
    // There is no stepping down by one size: "1536" on a screen 1366 pixels wide fails both tests
    // and gives 1024 x 727, not 1280 x 858.
    Width = 1024;
    Height = 727;
    return QStringLiteral("1024");
}

void TFMWGPR_041::FormCreate(TObject* Sender)
{
    TFMWGPR_001::FormCreate(Sender);
    const QString scale = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"));
    FScaleUsed = ScreenSizeFor(scale, TssScreenInfo::Width(), FScreenWidth, FScreenHeight);
    resize(FScreenWidth, FScreenHeight);
    if (scale != FScaleUsed)
        WriteSystemIni(QStringLiteral("Control"), QStringLiteral("Form.Scale"), FScaleUsed);
}

void TFMWGPR_041::FormDestroy(TObject* Sender)
{
    DoExitForm();
    TFMWGPR_001::FormDestroy(Sender);
}

void TFMWGPR_041::PostAfterExecute(TFMWGPR_001* Screen)
{
    // Either form may be destroyed before the queue is served; its QPointer then reads null and
    // the notice is dropped.
    QPointer<TFMWGPR_041> self(this);
    QPointer<TFMWGPR_001> screen(Screen);
    QMetaObject::invokeMethod(
        this,
        [self, screen] {
            if (self && screen)
                self->AfterExecuteNotify(screen);
        },
        Qt::QueuedConnection);
}

void TFMWGPR_041::AfterExecuteNotify(TFMWGPR_001* Screen)
{
    if (!Screen || !Screen->FClosedForController)
        return;
    if (Screen->isVisible())
        Screen->hide();
    // Read before the handler runs, because the handler may destroy the screen; afterwards only
    // the two locals are used.
    const bool release = Screen->FReleaseAfterNotify;
    Screen->FReleaseAfterNotify = false;
    QPointer<TFMWGPR_001> screen(Screen);
    if (FAfterExecute)
        FAfterExecute(this);
    if (release && screen)
        screen->Release();
}
