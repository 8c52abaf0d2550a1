#pragma once
// Pieces that adapt forms to the window system:
// - TssFormStyleHook: watches every form: a form whose system menu allows no
//   Close shows no close button and ignores the close box, and a close
//   request for the main window is ignored while a modal form is open.
//   It also holds the maximised-size correction that a styled border needs
//   (the work area less the frames, with a free strip for a self-hiding
//   taskbar), as a computation the window layer asks.
// - TssWin7Utils: the close rule of the system menu, the taskbar identity of
//   the process and the pinning mark of a window.
// - TssHighDPIUtils: DPI virtualisation (never here: the program is DPI
//   aware) and the rescaling of stored pages it would need.
// - TssXPTheme: the calls into the visual-theme library; that library does
//   not exist here, so every call answers its neutral value.
#include <QObject>
#include <QRect>
#include <QString>
#include <QVariant>
#include <cstdint>

class QWidget;
class QPicture;

class TssFormStyleHook : public QObject {
public:
    // Installs the hook for all forms (once); the form bases install it too.
    static void Register();
    static void Unregister();
    static bool Registered();

    enum TTaskbarSide { tsNone, tsTop, tsBottom, tsLeft, tsRight };
    struct TMaxInfo {
        QRect Bounds;       // the monitor
        QRect WorkArea;     // its work area
        int FrameLeft = 0, FrameRight = 0, FrameBottom = 0;
        // Side of a self-hiding taskbar on the primary monitor (its work
        // area as large as its bounds), tsNone otherwise.
        TTaskbarSide HiddenTaskbar = tsNone;
    };
    // The maximised size and position of a styled form: the work area
    // widened by the frames, moved to where the work area starts, leaving
    // 2 pixels for a hidden taskbar.
    static QRect MaximizedBounds(const TMaxInfo& Info);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TssFormStyleHook() = default;
};

class TssWin7Utils {
public:
    // True when the window is a window with a system menu whose Close is
    // enabled.
    static bool CanCloseBySysMenu(const QWidget* hWnd);
    // Enables or disables the Close item of the window's system menu; a
    // disabled Close also hides the close button.
    static void EnableSysMenuClose(QWidget* hWnd, bool Enabled);

    // The explicit taskbar identity of the process ("" when none is set).
    static QString GetAppID();
    // Sets it when none is set yet.
    static void SetAppID(const QString& appID);
    // The "prevent pinning" mark of a window: true, false or empty (an
    // invalid QVariant). nullptr means the application window.
    static void DisablePinning(QWidget* hWnd);
    static void EnablePinning(QWidget* hWnd);
    static void ClearPinning(QWidget* hWnd);
    static QVariant Pinning(QWidget* hWnd);
    // Start-up of the unit, once for the program: identity = the program's
    // full path, the hook on the main window, pinning of the application
    // window disabled; the program's end then runs Finish.
    static void Startup();
    // End of the unit: the hook is removed, the application window's
    // pinning mark cleared.
    static void Finish();
};

class TssHighDPIUtils {
public:
    // The program declares itself DPI aware: never virtualised.
    static bool IsDPIVirtualized();
    // The rule for a given state: not aware, 96 logical pixels per inch,
    // and a real horizontal resolution other than the reference width.
    static bool IsDPIVirtualizedFor(bool DpiAware, int LogicalPixelsPerInch, int ReferenceWidth, int ScreenWidth);
    // Rescales a stored page for virtualisation; nothing when not virtualised.
    static void AdjustEMF(QPicture* EMF);
};

using HTHEME = std::intptr_t;
using HRESULT = std::int32_t;

class TssXPTheme {
public:
    static constexpr HRESULT S_FALSE_ = 1;
    // Whether the visual-theme library was found (never on this platform).
    static bool Loaded();
    static HRESULT CloseThemeData(HTHEME hTheme);
    static bool IsAppThemed();
    static bool IsThemeActive();
    static HRESULT DrawThemeBackground(HTHEME hTheme, void* hDC, int iPartID, int iStateId, const QRect* pRect, const QRect* pClipRect);
    static HRESULT GetCurrentThemeName(char16_t* pszThemeFileName, int dwMaxNameChars, char16_t* pszColorBuff, int cchMaxColorChars, char16_t* pszSizeBuff, int cchMaxSizeChars);
    static HRESULT GetThemeColor(HTHEME hTheme, int iPartId, int iStateId, int iPropId, std::uint32_t* pColor);
    static HRESULT GetThemeEnumValue(HTHEME hTheme, int iPartId, int iStateId, int iPropId, int* piVal);
    static HRESULT GetThemeMetric(HTHEME hTheme, void* hDC, int iPartId, int iStateId, int iPropId, int* piVal);
    static HTHEME GetWindowTheme(QWidget* hWnd);
    static HRESULT SetWindowTheme(QWidget* hWnd, const char16_t* pszSubAppName, const char16_t* pszSubIdList);
    static HTHEME OpenThemeData(QWidget* hWnd, const char16_t* pszClassList);
    static std::uint32_t GetThemeAppProperties();
    static void SetThemeAppProperties(std::uint32_t dwFlags);
};
