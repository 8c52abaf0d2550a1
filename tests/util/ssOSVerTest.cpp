/*
 * Compares the Windows version queries with tables of expected answers, then exercises the helpers
 * that wait, build errors, match class names, find windows and drop pending keys. The version
 * table passes hand-built records to the TssOSVer constructor, while the test after it uses the
 * default constructor together with the registry store on disk. That store outlives a single
 * object, so the test clears it before it starts and again when it ends. The window tests create
 * widgets and post events themselves, then choose when the queue is delivered, because the moment
 * of delivery decides what ClearKeyBuf can still remove. They need a running QApplication.
 */
#include "util/ssOSVer.h"

#include "platform/vcl/Forms.h"
#include "platform/win/Registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QTimer>
#include <QTest>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using OsvQuery = bool (TssOSVer::*)() const;

// Maps each query's name to its member pointer, so one loop can call them on an object and name
// the one that failed. A query missing from this map is not checked by the table test. A
// misspelled name in an expected set is not looked up either, but the real query then fails as an
// unexpected true.
const std::map<std::string, OsvQuery>& OsvQueries()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::map<std::string, OsvQuery> q = {
        {"isWinNT", &TssOSVer::isWinNT},           {"isWin9x", &TssOSVer::isWin9x},
        {"isWin95", &TssOSVer::isWin95},           {"isWin98", &TssOSVer::isWin98},
        {"isWinME", &TssOSVer::isWinME},           {"isOSR2", &TssOSVer::isOSR2},
        {"isWin2000", &TssOSVer::isWin2000},       {"isWinXP", &TssOSVer::isWinXP},
        {"isWin2003", &TssOSVer::isWin2003},       {"isWinVista", &TssOSVer::isWinVista},
        {"isWin7", &TssOSVer::isWin7},             {"isWin8", &TssOSVer::isWin8},
        {"isWin8_1", &TssOSVer::isWin8_1},         {"isWin2008", &TssOSVer::isWin2008},
        {"isWin2008R2", &TssOSVer::isWin2008R2},   {"isWin2012", &TssOSVer::isWin2012},
        {"isWin2012R2", &TssOSVer::isWin2012R2},   {"isNTServer", &TssOSVer::isNTServer},
        {"isNTWorkstation", &TssOSVer::isNTWorkstation},
        {"isAboveWinXP", &TssOSVer::isAboveWinXP}, {"isAboveWinVista", &TssOSVer::isAboveWinVista},
        {"isAboveWin7", &TssOSVer::isAboveWin7},   {"isAboveWin8", &TssOSVer::isAboveWin8},
        {"isAboveWin8_1", &TssOSVer::isAboveWin8_1}, {"isAboveWin10", &TssOSVer::isAboveWin10},
        {"isWinXPHome", &TssOSVer::isWinXPHome},   {"isHomeEdition", &TssOSVer::isHomeEdition},
    };
    return q;
}

// Build number and suite default to 0, so a row gives them just where they decide an answer, such
// as 1111 for OSR2 or VER_SUITE_PERSONAL for a home edition.
TOSVersionInfoExW OsvRecord(Cardinal platform, Cardinal major, Cardinal minor, Cardinal build = 0, Word suite = 0)
{
    TOSVersionInfoExW v;
    v.PlatformId = platform;
    v.MajorVersion = major;
    v.MinorVersion = minor;
    v.BuildNumber = build;
    v.SuiteMASK = suite;
    return v;
}

// The class has no Q_OBJECT, so Qt's meta-object reports the name of a base class for it. The
// tests below still expect the name "OsvTestForm" to be found, which a lookup through Qt's class
// name alone could not give.
class OsvTestForm : public TForm {
public:
    using TForm::TForm;
};

// Records the events it gets.
class OsvTestRecorder : public QWidget {
public:
    using QWidget::QWidget;
    // Types in the order of delivery, so comparing the vector checks both which events arrived and
    // their sequence.
    std::vector<QEvent::Type> Got;

protected:
    bool event(QEvent* e) override
    {
        // Showing or focusing a widget brings many other events that vary by platform. Recording
        // them would make the exact vector comparisons fail.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::User)
            Got.push_back(e->type());
        // Normal handling goes on after the recording, so focus and key processing behave as in an
        // ordinary widget.
        return QWidget::event(e);
    }
};

// Deletes the files behind both roots. If a file does not exist, QFile::remove just returns false,
// so this can be called at any time.
void OsvClearRegistry()
{
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE})
        QFile::remove(TRegistry::StoreFileName(root));
}

} // namespace

// Every version query against systems from Windows 95 to today: exactly the
// named queries hold, all others are false.
TEST(ssOSVer, VersionQueriesForEachSystem)
{
    const Cardinal NT = VER_PLATFORM_WIN32_NT, W9X = VER_PLATFORM_WIN32_WINDOWS;
    // One system: its version record, its product type text and the names of the queries that must
    // be true. A name left out of the set means the query must be false.
    struct Row {
        const char* what;
        TOSVersionInfoExW info;
        QString productType;
        std::set<std::string> expected;
    };
    // For 10.0 no query for a single named version holds, just the kind of system and the "above"
    // group.
    const std::set<std::string> above10 = {"isWinNT", "isNTWorkstation", "isAboveWinXP", "isAboveWinVista", "isAboveWin7",
                                           "isAboveWin8", "isAboveWin8_1", "isAboveWin10"};
    // The product type separates systems with equal numbers: 6.3 is isWin8_1 with "winnt" and
    // isWin2012R2 with "ServerNT", and neither when the text is missing. Its case is ignored. An
    // "above" query includes the named version itself, so 5.1 already satisfies isAboveWinXP. On
    // the 9x line, 4.90 counts as both isWin98 and isWinME, and for 4.0 build 1111 is OSR2 while
    // 950 is not. The personal suite makes a home edition at 5.1 but not at 5.0.
    const Row rows[] = {
        {"10.0 workstation", OsvRecord(NT, 10, 0, 26100), QStringLiteral("WinNT"), above10},
        {"6.3 server", OsvRecord(NT, 6, 3), QStringLiteral("ServerNT"),
         {"isWinNT", "isNTServer", "isWin2012R2", "isAboveWinXP", "isAboveWinVista", "isAboveWin7", "isAboveWin8", "isAboveWin8_1"}},
        {"6.3 unreadable product", OsvRecord(NT, 6, 3), QString(),
         {"isWinNT", "isAboveWinXP", "isAboveWinVista", "isAboveWin7", "isAboveWin8", "isAboveWin8_1"}},
        {"6.3 workstation", OsvRecord(NT, 6, 3), QStringLiteral("winnt"),
         {"isWinNT", "isNTWorkstation", "isWin8_1", "isAboveWinXP", "isAboveWinVista", "isAboveWin7", "isAboveWin8", "isAboveWin8_1"}},
        {"6.2 workstation", OsvRecord(NT, 6, 2), QStringLiteral("WinNT"),
         {"isWinNT", "isNTWorkstation", "isWin8", "isAboveWinXP", "isAboveWinVista", "isAboveWin7", "isAboveWin8"}},
        {"6.1 domain server", OsvRecord(NT, 6, 1), QStringLiteral("LanmanNT"),
         {"isWinNT", "isNTServer", "isWin2008R2", "isAboveWinXP", "isAboveWinVista", "isAboveWin7"}},
        {"6.0 workstation", OsvRecord(NT, 6, 0), QStringLiteral("WinNT"),
         {"isWinNT", "isNTWorkstation", "isWinVista", "isAboveWinXP", "isAboveWinVista"}},
        {"6.0 server", OsvRecord(NT, 6, 0), QStringLiteral("SERVERNT"),
         {"isWinNT", "isNTServer", "isWin2008", "isAboveWinXP", "isAboveWinVista"}},
        {"5.2", OsvRecord(NT, 5, 2), QStringLiteral("ServerNT"), {"isWinNT", "isNTServer", "isWin2003", "isAboveWinXP"}},
        {"5.1 home", OsvRecord(NT, 5, 1, 2600, VER_SUITE_PERSONAL), QStringLiteral("WinNT"),
         {"isWinNT", "isNTWorkstation", "isWinXP", "isAboveWinXP", "isHomeEdition", "isWinXPHome"}},
        {"5.1 professional", OsvRecord(NT, 5, 1, 2600), QStringLiteral("WinNT"),
         {"isWinNT", "isNTWorkstation", "isWinXP", "isAboveWinXP"}},
        {"5.0 with personal suite", OsvRecord(NT, 5, 0, 2195, VER_SUITE_PERSONAL), QStringLiteral("WinNT"),
         {"isWinNT", "isNTWorkstation", "isWin2000"}},
        {"4.90", OsvRecord(W9X, 4, 90, 3000), QString(), {"isWin9x", "isWin98", "isWinME"}},
        {"4.10", OsvRecord(W9X, 4, 10, 2222), QString(), {"isWin9x", "isWin98"}},
        {"4.0 OSR2", OsvRecord(W9X, 4, 0, 1111), QString(), {"isWin9x", "isWin95", "isOSR2"}},
        {"4.0 first", OsvRecord(W9X, 4, 0, 950), QString(), {"isWin9x", "isWin95"}},
    };
    // A set holds a name at most once, so count gives 1 for an expected query and 0 for the
    // others. This also catches queries that are true when they should not be.
    for (const Row& r : rows) {
        const TssOSVer v(r.info, r.productType);
        for (const auto& [name, query] : OsvQueries())
            EXPECT_EQ((v.*query)(), r.expected.count(name) == 1) << r.what << ": " << name;
    }
}

// The system here answers as a current Windows: NT 10.0, a 64-bit
// workstation that is no home edition. A product type in our registry wins;
// one that is no text is unreadable.
TEST(ssOSVer, CurrentSystemAndProductTypeFromTheRegistry)
{
    // A product type left in the store would win over the default answer and make the workstation
    // checks fail.
    OsvClearRegistry();
    {
        const TssOSVer v;
        EXPECT_TRUE(v.isWinNT());
        EXPECT_EQ(v.GetMajorVersion(), 10);
        EXPECT_EQ(v.GetMinorVersion(), 0);
        EXPECT_GT(v.GetBuildNumber(), 0);
        EXPECT_EQ(v.GetCSDVersion(), QString());
        EXPECT_TRUE(v.isAboveWin10());
        EXPECT_TRUE(v.isNTWorkstation());
        EXPECT_TRUE(v.is64bitOS());
        EXPECT_FALSE(v.isHomeEdition());
    }
    TRegistry reg(KEY_ALL_ACCESS);
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    // The store was just removed, so the key has to be created here; true asks for that.
    ASSERT_TRUE(reg.OpenKey(QStringLiteral("\\SYSTEM\\CurrentControlSet\\Control\\ProductOptions"), true));
    reg.WriteString(QStringLiteral("ProductType"), QStringLiteral("ServerNT"));
    // A new object for each check keeps an answer taken before the write from being reused.
    EXPECT_TRUE(TssOSVer().isNTServer());
    EXPECT_FALSE(TssOSVer().isNTWorkstation());
    // Replaces the text with an integer. The result is the same as for the row without a product
    // type: neither server nor workstation.
    reg.WriteInteger(QStringLiteral("ProductType"), 3);
    EXPECT_FALSE(TssOSVer().isNTServer());
    EXPECT_FALSE(TssOSVer().isNTWorkstation());
    OsvClearRegistry();
}

// The wait processes pending events even for 0 milliseconds.
TEST(ssOSVer, WaitWithMessagesProcessesEvents)
{
    for (Cardinal ms : {0u, 5u}) {
        bool ran = false;
        // A zero timer fires when events are processed, not at this call, so the flag can turn
        // true only if the wait runs the event queue.
        QTimer::singleShot(0, [&ran] { ran = true; });
        WaitWithMessages(ms);
        EXPECT_TRUE(ran) << ms;
    }
}

// Checks the functions that belong to no class: the I/O error with its code in the message, the
// process privileges and the module kind.
TEST(ssOSVer, ClasslessHelpers)
{
    // The code goes into both ErrorCode and the text: 80 gives "(80)". ClassName reports
    // "EInOutError" although the C++ type is EssInOutError.
    const EssInOutError e = CreateInOutError(80);
    EXPECT_EQ(e.Message(), QStringLiteral("I/Oエラー (80)"));
    EXPECT_EQ(e.ErrorCode, 80);
    EXPECT_EQ(e.ClassName(), QStringLiteral("EInOutError"));
    try {
        // Thrown as the derived type and caught as EInOutError, so handlers written for the base
        // class must keep working.
        throw CreateInOutError(100);
    } catch (const EInOutError& caught) {
        EXPECT_EQ(caught.Message(), QStringLiteral("I/Oエラー (100)"));
    }

    // A known privilege is accepted both with the enabling attribute and with 0. An unknown name
    // must return false.
    EXPECT_TRUE(SetProcessPrivilege(QStringLiteral("SeBackupPrivilege"), SE_PRIVILEGE_ENABLED));
    EXPECT_TRUE(SetProcessPrivilege(QStringLiteral("SeRestorePrivilege"), 0));
    EXPECT_FALSE(SetProcessPrivilege(QStringLiteral("SeNoSuchPrivilege"), SE_PRIVILEGE_ENABLED));
    // The test runs as a program of its own, not as a library.
    EXPECT_FALSE(IsModuleDLL());
}

// Class names of the object and its ancestors, ASCII case ignored.
TEST(ssOSVer, InheritsFromClassName)
{
    TssOSVer ver;
    TssWinApi api;
    OsvTestForm form;
    struct Row {
        const TObject* obj;
        const char* name;
        bool expected;
    };
    // TssOSVer reaches TObject without passing TComponent, while TssWinApi has both as ancestors.
    // A form answers to the names of its TForm line and to the Qt classes below it. An empty name
    // and a null object give false instead of failing.
    const Row rows[] = {
        {&ver, "TssOSVer", true},    {&ver, "TSSOSVER", true},     {&ver, "TObject", true},
        {&ver, "TComponent", false}, {&api, "TComponent", true},   {&api, "tobject", true},
        {&form, "OsvTestForm", true}, {&form, "TForm", true},      {&form, "TWinControl", true},
        {&form, "QWidget", true},    {&form, "QObject", true},     {&form, "TssWinApi", false},
        {&form, "", false},          {nullptr, "TObject", false},
    };
    for (const Row& r : rows)
        EXPECT_EQ(InheritsFromClassName(r.obj, QString::fromLatin1(r.name)), r.expected) << r.name;
}

// Top-level windows by class and caption prefix, case ignored; an empty
// caption matches on the class alone.
TEST(ssOSVer, FindWindowByClassAndCaption)
{
    // Both forms have the same class, so the caption alone tells them apart. None of these windows
    // is shown, which means hidden ones must be found too.
    OsvTestForm a, b;
    a.SetCaption(QStringLiteral("受注入力 Order"));
    b.SetCaption(QStringLiteral("Other"));
    QWidget plain;
    plain.setWindowTitle(QStringLiteral("plain"));

    struct Row {
        QString cls, caption;
        QWidget* expected;
    };
    // The caption must match from its start: "oth" finds "Other", but "rder" from the middle of
    // "Order" finds nothing, nor does a text longer than the caption. The class must be the
    // window's own, so "TForm" does not find forms derived from it.
    const Row rows[] = {
        {QStringLiteral("OsvTestForm"), QStringLiteral("受注"), &a},
        {QStringLiteral("osvtestform"), QStringLiteral("受注入力 ORDER"), &a},
        {QStringLiteral("OsvTestForm"), QStringLiteral("oth"), &b},
        {QStringLiteral("OsvTestForm"), QStringLiteral("受注入力 Order and more"), nullptr},
        {QStringLiteral("OsvTestForm"), QStringLiteral("rder"), nullptr},
        {QStringLiteral("TForm"), QString(), nullptr},
        {QStringLiteral("QWidget"), QStringLiteral("plain"), &plain},
    };
    for (const Row& r : rows)
        EXPECT_EQ(TssWinApi::ssFindWindow(r.cls, r.caption), r.expected) << r.cls.toStdString() << "/" << r.caption.toStdString();
    // Two windows fit the class, and the order of the search is not fixed, so either is accepted.
    QWidget* any = TssWinApi::ssFindWindow(QStringLiteral("OsvTestForm"), QString());
    EXPECT_TRUE(any == &a || any == &b);
}

// Pending key events of the window and its controls are dropped, other
// events are delivered.
TEST(ssOSVer, ClearKeyBufDropsOnlyKeys)
{
    OsvTestRecorder window;
    // The parent deletes this child, so it must be created with new and not deleted here.
    auto* child = new OsvTestRecorder(&window);
    OsvTestRecorder other;
    for (OsvTestRecorder* w : {&window, child, &other}) {
        // postEvent takes ownership and only queues the event. All nine stay pending until
        // sendPostedEvents, which leaves ClearKeyBuf something to remove.
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QCoreApplication::postEvent(w, new QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")));
        QCoreApplication::postEvent(w, new QEvent(QEvent::User));
    }
    TssWinApi::ClearKeyBuf(&window);
    QCoreApplication::sendPostedEvents();
    const std::vector<QEvent::Type> userOnly{QEvent::User};
    // The window outside the cleared family must get its three events in the order they were
    // posted.
    const std::vector<QEvent::Type> all{QEvent::KeyPress, QEvent::KeyRelease, QEvent::User};
    EXPECT_EQ(window.Got, userOnly);
    EXPECT_EQ(child->Got, userOnly);
    EXPECT_EQ(other.Got, all);
    // A null window must be accepted and simply return.
    TssWinApi::ClearKeyBuf(nullptr);
}

// Keys the window system delivers to the program's window after a long
// operation: the ones typed before ClearKeyBuf are dropped, later ones
// come through.
TEST(ssOSVer, ClearKeyBufDropsKeysTypedAhead)
{
    OsvTestRecorder window;
    window.setFocusPolicy(Qt::StrongFocus);
    window.show();
    window.activateWindow();
    // Keys sent to a window that is not yet exposed and focused might not reach the widget, so the
    // order is show, activate, wait, then set focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setFocus();
    // The native window exists only once the widget has been shown.
    QWindow* native = window.windowHandle();
    ASSERT_NE(native, nullptr);
    // Posts to the QWindow rather than to the widget, so the key takes the path of real input and
    // Qt passes it on to the focused widget. The spontaneous flag marks it as coming from the
    // window system.
    auto typed = [native] {
        auto* e = new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QSpontaneKeyEvent::setSpontaneous(e);
        QCoreApplication::postEvent(native, e);
    };
    typed();
    QCoreApplication::processEvents();
    // Proves that the path works before anything is dropped. Without this, the empty result
    // further down could also mean that keys do not arrive at all.
    ASSERT_EQ(window.Got, std::vector<QEvent::Type>{QEvent::KeyPress}) << "the window gets what is typed";
    window.Got.clear();
    // Typed but not yet processed, so the key still waits at the native window when ClearKeyBuf is
    // called for the widget.
    typed();
    TssWinApi::ClearKeyBuf(&window);
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.Got.empty());
    typed();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.Got, std::vector<QEvent::Type>{QEvent::KeyPress});
}

// A shown form can be brought to the front; a null one must return false.
TEST(ssOSVer, SetForegroundWindow)
{
    OsvTestForm form;
    form.Show();
    EXPECT_TRUE(TssWinApi::ssSetForegroundWindowEx(&form));
    EXPECT_FALSE(TssWinApi::ssSetForegroundWindowEx(nullptr));
}
