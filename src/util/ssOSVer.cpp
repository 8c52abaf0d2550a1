/*
 * Answers which Windows the program is taken to run on, from a version record and a product type
 * text that a TssOSVer object holds from its construction on. The version tests compare the basic
 * record, and the server and workstation tests compare the text, so releases that share a number
 * are told apart by both together. Around it stand free helpers for waiting, privileges and
 * class-name tests. The window helpers find, activate and quieten Qt widgets; they and the
 * ancestry test share the demangling of C++ type names.
 */
#include "util/ssOSVer.h"

#include "platform/vcl/Controls.h"
#include "platform/win/Registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QWidget>

#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// The system a current supported Windows reports to a program that declares
// it knows Windows 10 and later: Windows 11 24H2, no service pack.
TOSVersionInfoExW ssOSVerCurrentSystem()
{
    TOSVersionInfoExW v;
    // This is the byte size of the Windows record, not sizeof of this struct, whose service-pack
    // text is a QString.
    v.OSVersionInfoSize = 284;
    v.MajorVersion = 10;
    v.MinorVersion = 0;
    v.BuildNumber = 26100;
    v.PlatformId = VER_PLATFORM_WIN32_NT;
    v.SuiteMASK = VER_SUITE_SINGLEUSERTS;
    v.ProductType = VER_NT_WORKSTATION;
    return v;
}

// Without the key or the value the answer is "WinNT", a workstation. The empty text after an
// exception is different: isNTServer and isNTWorkstation then both answer false.
QString ssOSVerReadProductType()
{
    try {
        TRegistry reg(KEY_READ);
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        if (reg.OpenKeyReadOnly(QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\ProductOptions"))
            && reg.ValueExists(QStringLiteral("ProductType")))
            return reg.ReadString(QStringLiteral("ProductType"));
    } catch (const ERegistryException&) {
        // A value of another type is unreadable: no product type.
        return {};
    }
    return QStringLiteral("WinNT");
}

TOSVersionInfoW ssOSVerBasic(const TOSVersionInfoExW& ex)
{
    TOSVersionInfoW v;
    // Five 32-bit fields and 128 UTF-16 units make 20 + 256 = 276 bytes. The extended record has 8
    // more, hence 284 there.
    v.OSVersionInfoSize = 276;
    v.MajorVersion = ex.MajorVersion;
    v.MinorVersion = ex.MinorVersion;
    v.BuildNumber = ex.BuildNumber;
    v.PlatformId = ex.PlatformId;
    v.CSDVersion = ex.CSDVersion;
    return v;
}

// Folds only a to z, independent of the locale, so "tfrmmain" equals "TfrmMain" while letters
// outside ASCII must match exactly.
bool ssOSVerAsciiSameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x = char16_t(x - 32);
        if (y >= u'a' && y <= u'z')
            y = char16_t(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// The class name without namespaces, as a class of the system was named.
QString ssOSVerDemangle(const std::type_info& t)
{
    int status = 0;
    // The runtime allocates this buffer with malloc, so it is released with free, after the text
    // has been copied into result. On failure the pointer is null, which free accepts, and the
    // mangled name is used instead.
    char* name = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && name ? name : t.name());
    std::free(name);
    int depth = 0;
    qsizetype start = 0;
    // A "::" counts only outside angle brackets and parentheses. In "ns::TList<ns::TItem>" the
    // first one sets start to 4, the second is met at depth 1 and skipped, and the result is
    // "TList<ns::TItem>".
    for (qsizetype i = 0; i + 1 < result.size(); ++i) {
        const QChar c = result[i];
        if (c == u'<' || c == u'(')
            ++depth;
        else if (c == u'>' || c == u')')
            --depth;
        else if (depth == 0 && c == u':' && result[i + 1] == u':')
            start = i + 2;
    }
    return result.mid(start);
}

// The class and its ancestors, through the C++ runtime's own type records.
bool ssOSVerInherits(const std::type_info& t, const QString& name, int depth)
{
    // Bounds the recursion: the object's own class is depth 0, and an ancestor more than 64 steps
    // up is not compared.
    if (depth > 64)
        return false;
    if (ssOSVerAsciiSameText(ssOSVerDemangle(t), name))
        return true;
    // The Itanium C++ ABI describes a class with one public, non-virtual base at offset zero by
    // the first record type, and other classes with bases by the second. A class without bases
    // matches neither and ends the search with false.
    if (auto* si = dynamic_cast<const abi::__si_class_type_info*>(&t))
        return ssOSVerInherits(*si->__base_type, name, depth + 1);
    if (auto* vmi = dynamic_cast<const abi::__vmi_class_type_info*>(&t)) {
        for (unsigned i = 0; i < vmi->__base_count; ++i)
            if (ssOSVerInherits(*vmi->__base_info[i].__base_type, name, depth + 1))
                return true;
    }
    return false;
}

} // namespace

// ---- TssOSVer ----

TssOSVer::TssOSVer() : TssOSVer(ssOSVerCurrentSystem(), ssOSVerReadProductType()) {}

// VerInfo is derived from Info here once. Both records are public fields, so code that changes one
// later must change the other too.
TssOSVer::TssOSVer(const TOSVersionInfoExW& Info, const QString& ProductType)
    : VerInfo(ssOSVerBasic(Info)), VerInfoEx(Info), FProductType(ProductType)
{
}

bool TssOSVer::IsVersion(Cardinal Major, Cardinal Minor) const
{
    return VerInfo.MajorVersion == Major && VerInfo.MinorVersion == Minor;
}

bool TssOSVer::isWinNT() const { return VerInfo.PlatformId == VER_PLATFORM_WIN32_NT; }
bool TssOSVer::isWin9x() const { return VerInfo.PlatformId == VER_PLATFORM_WIN32_WINDOWS; }
bool TssOSVer::isWin95() const { return isWin9x() && VerInfo.MajorVersion == 4 && VerInfo.MinorVersion < 10; }
// Version 4.90 passes this test and isWinME as well, while 4.10 passes only this one.
bool TssOSVer::isWin98() const { return isWin9x() && VerInfo.MajorVersion > 3 && VerInfo.MinorVersion >= 10; }
bool TssOSVer::isWinME() const { return isWin9x() && VerInfo.MajorVersion > 3 && VerInfo.MinorVersion >= 90; }
bool TssOSVer::isOSR2() const { return isWin95() && VerInfo.BuildNumber > 1000; }
bool TssOSVer::isWin2000() const { return isWinNT() && IsVersion(5, 0); }
bool TssOSVer::isWinXP() const { return isWinNT() && IsVersion(5, 1); }
bool TssOSVer::isWin2003() const { return isWinNT() && IsVersion(5, 2); }
// From 6.0 on a desktop and a server release share each version number, so the product type
// decides: 6.1 with "WinNT" is isWin7, 6.1 with "ServerNT" is isWin2008R2.
bool TssOSVer::isWinVista() const { return isWinNT() && isNTWorkstation() && IsVersion(6, 0); }
bool TssOSVer::isWin7() const { return isWinNT() && isNTWorkstation() && IsVersion(6, 1); }
bool TssOSVer::isWin8() const { return isWinNT() && isNTWorkstation() && IsVersion(6, 2); }
bool TssOSVer::isWin8_1() const { return isWinNT() && isNTWorkstation() && IsVersion(6, 3); }
bool TssOSVer::isWin2008() const { return isWinNT() && isNTServer() && IsVersion(6, 0); }
bool TssOSVer::isWin2008R2() const { return isWinNT() && isNTServer() && IsVersion(6, 1); }
bool TssOSVer::isWin2012() const { return isWinNT() && isNTServer() && IsVersion(6, 2); }
bool TssOSVer::isWin2012R2() const { return isWinNT() && isNTServer() && IsVersion(6, 3); }

bool TssOSVer::isNTServer() const
{
    // LANMANNT is the text of a domain controller, which counts as a server. The ProductType byte
    // of VerInfoEx is not consulted.
    return FProductType.compare(QLatin1String("SERVERNT"), Qt::CaseInsensitive) == 0
           || FProductType.compare(QLatin1String("LANMANNT"), Qt::CaseInsensitive) == 0;
}

bool TssOSVer::isNTWorkstation() const
{
    return FProductType.compare(QLatin1String("WINNT"), Qt::CaseInsensitive) == 0;
}

// The isAbove tests include the named release itself: 5.1 answers true here and 5.0 false. They
// compare numbers only, without the platform or the product type.
bool TssOSVer::isAboveWinXP() const
{
    return VerInfo.MajorVersion > 5 || (VerInfo.MajorVersion == 5 && VerInfo.MinorVersion > 0);
}

bool TssOSVer::isAboveWinVista() const { return VerInfo.MajorVersion > 5; }

bool TssOSVer::isAboveWin7() const
{
    return VerInfo.MajorVersion > 6 || (VerInfo.MajorVersion == 6 && VerInfo.MinorVersion > 0);
}

bool TssOSVer::isAboveWin8() const
{
    // Windows 8 is 6.2, so a minor version above 1 includes it; 6.1 answers false and 10.0 passes
    // by its major version.
    return VerInfo.MajorVersion > 6 || (VerInfo.MajorVersion == 6 && VerInfo.MinorVersion > 1);
}

bool TssOSVer::isAboveWin8_1() const
{
    return VerInfo.MajorVersion > 6 || (VerInfo.MajorVersion == 6 && VerInfo.MinorVersion > 2);
}

bool TssOSVer::isAboveWin10() const { return VerInfo.MajorVersion > 9; }

bool TssOSVer::isWinXPHome() const { return isWinXP() && isHomeEdition(); }

bool TssOSVer::isHomeEdition() const
{
    // The system's own check compares the suite mask of the running system,
    // which is the one in the extended record.
    if (!isAboveWinXP() || !isWinNT())
        return false;
    // The default record carries 0x0100, and 0x0100 & 0x0200 is 0, so it is no home edition.
    return (VerInfoEx.SuiteMASK & VER_SUITE_PERSONAL) != 0;
}

bool TssOSVer::is64bitOS() const { return F64bitOS; }

// ---- classless routines ----

void SleepMs(Cardinal Milliseconds)
{
    // Blocks without processing events, so a call from the user interface thread freezes the
    // windows for that time; WaitWithMessages is the variant that keeps them alive.
    QThread::msleep(Milliseconds);
}

void WaitWithMessages(Cardinal Milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QThread::msleep(1);
        // Without an application object the loop is a plain sleep. With one, event handlers run
        // inside this call, so a caller must expect its own objects to have changed or been
        // deleted when it returns.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    } while (timer.elapsed() <= qint64(Milliseconds));
}

EssInOutError CreateInOutError(int Code)
{
    return EssInOutError(QStringLiteral("I/Oエラー (%1)").arg(Code), Code);
}

bool SetProcessPrivilege(const QString& Name, Cardinal Attributes)
{
    // Enabling and disabling give the same answer, since it depends on the name alone.
    Q_UNUSED(Attributes);
    static const char* const known[] = {
        "SeBackupPrivilege", "SeRestorePrivilege", "SeShutdownPrivilege", "SeDebugPrivilege",
        "SeSecurityPrivilege", "SeTakeOwnershipPrivilege", "SeSystemtimePrivilege",
        "SeChangeNotifyPrivilege", "SeIncreaseQuotaPrivilege", "SeLoadDriverPrivilege",
    };
    for (const char* k : known)
        if (Name.compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool IsModuleDLL()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).suffix().toUpper() == QLatin1String("DLL");
}

bool InheritsFromClassName(const TObject* Obj, const QString& ClassName)
{
    // Tested first because typeid on a dereferenced null pointer to a polymorphic class throws
    // std::bad_typeid.
    if (!Obj)
        return false;
    return ssOSVerInherits(typeid(*Obj), ClassName, 0);
}

// ---- TssWinApi ----

QString TssWinApi::WindowClassName(QWidget* Window)
{
    if (!Window)
        return {};
    // The C++ type name is used for our controls because Qt's meta object names the nearest
    // ancestor with Q_OBJECT when a class does not declare it.
    if (auto* c = dynamic_cast<TWinControl*>(Window))
        return ssOSVerDemangle(typeid(*c));
    return QString::fromLatin1(Window->metaObject()->className());
}

QWidget* TssWinApi::ssFindWindow(const QString& sClass, const QString& sCaption)
{
    // Class names and captions were read into buffers of 256 characters.
    const QString wantClass = sClass.left(255);
    // Qt lists hidden top-level windows here too and promises no order, so when several match,
    // which one is returned is not fixed.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (WindowClassName(w).left(255).compare(wantClass, Qt::CaseInsensitive) != 0)
            continue;
        if (!sCaption.isEmpty()) {
            const QString caption = w->windowTitle().left(255);
            // Cuts the caption to the length wanted, so "Report" finds "Report - May". A shorter
            // caption stays short and does not match.
            if (caption.left(sCaption.size()).compare(sCaption, Qt::CaseInsensitive) != 0)
                continue;
        }
        return w;
    }
    return nullptr;
}

void TssWinApi::ClearKeyBuf(QWidget* hHandle)
{
    if (!hHandle)
        return;
    // First the events already posted inside Qt, for the window and its children at any depth. The
    // handle is not used after this step, so handlers that run below may delete it.
    QList<QObject*> targets{hHandle};
    for (QWidget* child : hHandle->findChildren<QWidget*>())
        targets << child;
    for (QObject* o : targets) {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease, QEvent::ShortcutOverride, QEvent::InputMethod})
            QCoreApplication::removePostedEvents(o, t);
    }
    // Keys the user typed meanwhile still wait in the window system's
    // queue: they are taken from it now and dropped. Timers wait, so that
    // nothing else runs ahead of its time.
    class TKeyDrop : public QObject {
    public:
        bool eventFilter(QObject* Watched, QEvent* e) override
        {
            switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::InputMethod:
                // What the window system hands in comes to a window first,
                // or straight to a control.
                if (e->spontaneous() || Watched->isWindowType())
                    return true;
                break;
            default:
                break;
            }
            return QObject::eventFilter(Watched, e);
        }
    } drop;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The filter lives on the stack, so it is installed only for the two passes below. Events
    // other than keys, such as painting and mouse clicks, are delivered normally during them.
    app->installEventFilter(&drop);
    // Once to read the window system's events, once to deliver them.
    for (int i = 0; i < 2; ++i)
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    app->removeEventFilter(&drop);
}

bool TssWinApi::ssSetForegroundWindowEx(QWidget* hTargetWnd)
{
    if (!hTargetWnd)
        return false;
    // A child control may be passed; its top-level window is the one raised. The result true means
    // that the request was made, as the window system may still refuse the activation.
    QWidget* w = hTargetWnd->window();
    w->raise();
    w->activateWindow();
    return true;
}
