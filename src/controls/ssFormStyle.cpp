#include "controls/ssFormStyle.h"

#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPicture>

namespace {

const char* const kssCloseDisabledProperty = "ssSysMenuCloseDisabled";
const char* const kssPinningProperty = "ssPreventPinning";

TssFormStyleHook*& ssStyleHookSlot()
{
    static TssFormStyleHook* hook = nullptr;
    return hook;
}

QString& ssStyleAppID()
{
    static QString id;
    return id;
}

// The main window: the registered main form, else the first top-level form.
QWidget* ssStyleMainWindow()
{
    if (TForm* f = TssButton::MainForm())
        return f;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TForm*>(w))
            return w;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------- hook

void TssFormStyleHook::Register()
{
    if (ssStyleHookSlot() || !qApp)
        return;
    ssStyleHookSlot() = new TssFormStyleHook();
    qApp->installEventFilter(ssStyleHookSlot());
}

void TssFormStyleHook::Unregister()
{
    if (!ssStyleHookSlot())
        return;
    if (qApp)
        qApp->removeEventFilter(ssStyleHookSlot());
    delete ssStyleHookSlot();
    ssStyleHookSlot() = nullptr;
}

bool TssFormStyleHook::Registered()
{
    return ssStyleHookSlot() != nullptr;
}

bool TssFormStyleHook::eventFilter(QObject* Watched, QEvent* Event)
{
    // Close events reach a form from the window system's close box (the
    // form's own Close hides it without one).
    if (Event->type() != QEvent::Close)
        return false;
    auto* form = dynamic_cast<TForm*>(Watched);
    if (!form || !form->isWindow())
        return false;
    // The close box acts only when the system menu allows Close.
    if (!TssWin7Utils::CanCloseBySysMenu(form)) {
        Event->ignore();
        return true;
    }
    // A close request for the main window waits while a modal form is open.
    if (form == ssStyleMainWindow()) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* other = dynamic_cast<TForm*>(w);
            if (other && other != form && other->isVisible() && other->Modal()) {
                Event->ignore();
                return true;
            }
        }
    }
    return false;
}

QRect TssFormStyleHook::MaximizedBounds(const TMaxInfo& Info)
{
    const QRect& B = Info.Bounds;
    const QRect& W = Info.WorkArea;
    int maxW = W.width() + Info.FrameLeft + Info.FrameRight;
    int maxH = W.height() + 2 * Info.FrameBottom;
    int x = W.left() > B.left() ? W.left() - B.left() - Info.FrameLeft : 0;
    int y = W.top() > B.top() ? W.top() - B.top() - Info.FrameBottom : 0;
    switch (Info.HiddenTaskbar) {
    case tsTop: y = 2; break;
    case tsBottom: maxH = W.height() - y - 2; break;
    case tsLeft: x = 2; break;
    case tsRight: maxW = W.width() - x - 2; break;
    case tsNone: break;
    }
    return QRect(x, y, maxW, maxH);
}

// ---------------------------------------------------------------- Win7 utils

bool TssWin7Utils::CanCloseBySysMenu(const QWidget* hWnd)
{
    if (!hWnd || !hWnd->isWindow())
        return false;
    const Qt::WindowFlags f = hWnd->windowFlags();
    // A window that customises its title bar without a close button has no
    // usable system-menu Close.
    if (f.testFlag(Qt::CustomizeWindowHint) && !f.testFlag(Qt::WindowCloseButtonHint))
        return false;
    return !hWnd->property(kssCloseDisabledProperty).toBool();
}

void TssWin7Utils::EnableSysMenuClose(QWidget* hWnd, bool Enabled)
{
    if (!hWnd || !hWnd->isWindow())
        return;
    hWnd->setProperty(kssCloseDisabledProperty, !Enabled);
    const bool visible = hWnd->isVisible();
    Qt::WindowFlags f = hWnd->windowFlags();
    if (!Enabled)
        f |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    f.setFlag(Qt::WindowCloseButtonHint, Enabled);
    hWnd->setWindowFlags(f);
    if (visible)
        hWnd->show();
}

QString TssWin7Utils::GetAppID()
{
    return ssStyleAppID();
}

void TssWin7Utils::SetAppID(const QString& appID)
{
    if (!ssStyleAppID().isEmpty() || appID.isEmpty())
        return;
    ssStyleAppID() = appID;
    SetApplicationUserModelId(appID);
}

namespace {

// The window that carries the mark: the one given, else the application
// itself, which stands for the application window that the program has
// from its start, before any form exists.
QObject* ssPinningTarget(QWidget* hWnd)
{
    if (hWnd)
        return hWnd;
    return qApp;
}

} // namespace

void TssWin7Utils::DisablePinning(QWidget* hWnd)
{
    if (QObject* w = ssPinningTarget(hWnd))
        w->setProperty(kssPinningProperty, true);
}

void TssWin7Utils::EnablePinning(QWidget* hWnd)
{
    if (QObject* w = ssPinningTarget(hWnd))
        w->setProperty(kssPinningProperty, false);
}

void TssWin7Utils::ClearPinning(QWidget* hWnd)
{
    if (QObject* w = ssPinningTarget(hWnd))
        w->setProperty(kssPinningProperty, QVariant());
}

QVariant TssWin7Utils::Pinning(QWidget* hWnd)
{
    QObject* w = ssPinningTarget(hWnd);
    return w ? w->property(kssPinningProperty) : QVariant();
}

void TssWin7Utils::Startup()
{
    static bool started = false;
    if (!qApp || started)
        return;
    started = true;
    // The program's full path names the process on the taskbar.
    SetAppID(QCoreApplication::applicationFilePath());
    TssFormStyleHook::Register();
    DisablePinning(nullptr);
    // The end of the program ends the unit.
    qAddPostRoutine(&TssWin7Utils::Finish);
}

void TssWin7Utils::Finish()
{
    TssFormStyleHook::Unregister();
    ClearPinning(nullptr);
}

// ---------------------------------------------------------------- high DPI

bool TssHighDPIUtils::IsDPIVirtualized()
{
    return false;
}

bool TssHighDPIUtils::IsDPIVirtualizedFor(bool DpiAware, int LogicalPixelsPerInch, int ReferenceWidth, int ScreenWidth)
{
    if (DpiAware)
        return false;
    return LogicalPixelsPerInch == 96 && ScreenWidth != ReferenceWidth;
}

void TssHighDPIUtils::AdjustEMF(QPicture* /*EMF*/)
{
    // Pages are recorded in device-independent units here; without
    // virtualisation there is nothing to rescale.
    if (!IsDPIVirtualized())
        return;
}

// ---------------------------------------------------------------- theme

bool TssXPTheme::Loaded() { return false; }
HRESULT TssXPTheme::CloseThemeData(HTHEME) { return S_FALSE_; }
bool TssXPTheme::IsAppThemed() { return false; }
bool TssXPTheme::IsThemeActive() { return false; }
HRESULT TssXPTheme::DrawThemeBackground(HTHEME, void*, int, int, const QRect*, const QRect*) { return S_FALSE_; }
HRESULT TssXPTheme::GetCurrentThemeName(char16_t*, int, char16_t*, int, char16_t*, int) { return S_FALSE_; }
HRESULT TssXPTheme::GetThemeColor(HTHEME, int, int, int, std::uint32_t*) { return S_FALSE_; }
HRESULT TssXPTheme::GetThemeEnumValue(HTHEME, int, int, int, int*) { return S_FALSE_; }
HRESULT TssXPTheme::GetThemeMetric(HTHEME, void*, int, int, int, int*) { return S_FALSE_; }
HTHEME TssXPTheme::GetWindowTheme(QWidget*) { return 0; }
HRESULT TssXPTheme::SetWindowTheme(QWidget*, const char16_t*, const char16_t*) { return S_FALSE_; }
HTHEME TssXPTheme::OpenThemeData(QWidget*, const char16_t*) { return 0; }
std::uint32_t TssXPTheme::GetThemeAppProperties() { return 0; }
void TssXPTheme::SetThemeAppProperties(std::uint32_t) {}
