#pragma once
// Which Windows the program runs on, and a few helpers that many units need:
// a wait that keeps the user interface alive, privileges, identity tests of
// the module and of objects, and the window helpers of the menu and the
// dialogs.
//
// There is no Windows here. The version object answers as a current
// supported Windows does (Windows 11, version 10.0, the NT platform, a
// workstation, 64-bit), so that every caller's branch takes the way it takes
// on the systems the program supports.
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"

#include <QString>
#include <cstdint>

class QWidget;

// Platform ids of the version record.
constexpr Cardinal VER_PLATFORM_WIN32s = 0;
constexpr Cardinal VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr Cardinal VER_PLATFORM_WIN32_NT = 2;

// Product types of the extended record.
constexpr std::uint8_t VER_NT_WORKSTATION = 1;
constexpr std::uint8_t VER_NT_DOMAIN_CONTROLLER = 2;
constexpr std::uint8_t VER_NT_SERVER = 3;

// Suite mask bits.
constexpr Word VER_SUITE_PERSONAL = 0x0200;
constexpr Word VER_SUITE_SINGLEUSERTS = 0x0100;

// The operating system's version record.
struct TOSVersionInfoW {
    Cardinal OSVersionInfoSize = 0;
    Cardinal MajorVersion = 0;
    Cardinal MinorVersion = 0;
    Cardinal BuildNumber = 0;
    Cardinal PlatformId = 0;
    QString CSDVersion; // service-pack text
};

// The extended version record.
struct TOSVersionInfoExW {
    Cardinal OSVersionInfoSize = 0;
    Cardinal MajorVersion = 0;
    Cardinal MinorVersion = 0;
    Cardinal BuildNumber = 0;
    Cardinal PlatformId = 0;
    QString CSDVersion;
    Word ServicePackMajor = 0;
    Word ServicePackMinor = 0;
    Word SuiteMASK = 0;
    std::uint8_t ProductType = 0;
    std::uint8_t Reserved = 0;
};

class TssOSVer : public TObject {
public:
    // Reads the system's version and the product type "ProductType" of
    // HKEY_LOCAL_MACHINE \SYSTEM\CurrentControlSet\Control\ProductOptions.
    // Our registry holds that value only when someone put it there; without
    // it the answer is the one of the current Windows, "WinNT".
    TssOSVer();
    // A given system: the version record and the product type text as the
    // registry would have held them (empty: unreadable). For the code that
    // must decide for another system, and for tests.
    TssOSVer(const TOSVersionInfoExW& Info, const QString& ProductType);

    TOSVersionInfoW VerInfo;
    TOSVersionInfoExW VerInfoEx;

    bool isWinNT() const;
    bool isWin9x() const;
    bool isWin95() const;
    bool isWin98() const;
    bool isWinME() const;
    bool isOSR2() const;
    bool isWin2000() const;
    bool isWinXP() const;
    bool isWin2003() const;
    bool isWinVista() const;
    bool isWin7() const;
    bool isWin8() const;
    bool isWin8_1() const;
    bool isWin2008() const;
    bool isWin2008R2() const;
    bool isWin2012() const;
    bool isWin2012R2() const;
    bool isNTServer() const;
    bool isNTWorkstation() const;
    bool isAboveWinXP() const;
    bool isAboveWinVista() const;
    bool isAboveWin7() const;
    bool isAboveWin8() const;
    bool isAboveWin8_1() const;
    bool isAboveWin10() const;
    bool isWinXPHome() const;
    // From Windows XP on: whether the suite mask holds the personal (home)
    // suite. The program runs on business editions: a current system
    // answers false.
    bool isHomeEdition() const;
    // Whether the operating system is a 64-bit one (the program was a
    // 32-bit process and asked its emulation layer).
    bool is64bitOS() const;

    int GetMajorVersion() const { return int(VerInfo.MajorVersion); }
    int GetMinorVersion() const { return int(VerInfo.MinorVersion); }
    int GetBuildNumber() const { return int(VerInfo.BuildNumber); }
    QString GetCSDVersion() const { return VerInfo.CSDVersion; }
    int GetServicePackMajor() const { return VerInfoEx.ServicePackMajor; }
    int GetServicePackMinor() const { return VerInfoEx.ServicePackMinor; }
    int MajorVersion() const { return GetMajorVersion(); }
    int MinorVersion() const { return GetMinorVersion(); }
    int BuildNumber() const { return GetBuildNumber(); }
    QString CSDVersion() const { return GetCSDVersion(); }
    int ServicePackMajor() const { return GetServicePackMajor(); }
    int ServicePackMinor() const { return GetServicePackMinor(); }
    const QString& ProductType() const { return FProductType; }

private:
    QString FProductType;
    bool F64bitOS = true;

    bool IsVersion(Cardinal Major, Cardinal Minor) const;
};

// The runtime's input/output error carries its error code itself.
using EssInOutError = EInOutError;

// Suspends the calling thread.
void SleepMs(Cardinal Milliseconds);
// Sleeps a millisecond and processes the pending events of the application,
// again and again until more than Milliseconds have passed; at least once.
void WaitWithMessages(Cardinal Milliseconds);
// The input/output error "I/Oエラー (<code>)" with that code, not raised.
EssInOutError CreateInOutError(int Code);

// Privilege attributes.
constexpr Cardinal SE_PRIVILEGE_ENABLED = 2;
// Enables (2) or disables (0) a privilege of the process. The privileges
// the program asks for (backup and restore of the registry) guard nothing
// here: our registry is a file of the user's own, so a privilege the system
// knows is granted. An unknown name answers false.
bool SetProcessPrivilege(const QString& Name, Cardinal Attributes);
// Whether the running module is a library (".DLL"); the program file here
// is never one.
bool IsModuleDLL();
// Whether the object's class, or one of its ancestors, has the class name
// (ASCII case ignored); false for no object.
bool InheritsFromClassName(const TObject* Obj, const QString& ClassName);

// Window helpers. A window handle is the top-level widget; nullptr is none.
// Windows of other programs are not visible here.
class TssWinApi : public TComponent {
public:
    using TComponent::TComponent;
    // The first top-level window whose class name equals sClass (case
    // ignored) and, when sCaption is not empty, whose caption begins with
    // sCaption (case ignored). The class name of one of our controls is its
    // class in the code ("TfrmMain"); of a plain Qt window, its Qt class.
    static QWidget* ssFindWindow(const QString& sClass, const QString& sCaption);
    // Drops the key and character events that wait for the window or one of
    // its controls, and the keys typed ahead that wait in the window
    // system's queue, so that type-ahead is not delivered after a long
    // operation.
    static void ClearKeyBuf(QWidget* hHandle);
    // Brings the window to the front and activates it; false for no window.
    static bool ssSetForegroundWindowEx(QWidget* hTargetWnd);
    // The class name that ssFindWindow compares.
    static QString WindowClassName(QWidget* Window);
};

// What the search of ssFindWindow takes and answers.
struct TFindWndPrm {
    QWidget* hTargetWin = nullptr;
    QString sClass;
    QString sCaption;
};
