#include "core/QBProgramMutex.h"

#include "controls/ssButtons.h"
#include "platform/vcl/Forms.h"
#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>
#include <algorithm>
#include <map>

namespace {

TProgramWindowFrontFunc& pgmMutexFrontFunc()
{
    static TProgramWindowFrontFunc func;
    return func;
}

TProgramMutexMessageFunc& pgmMutexMessageFunc()
{
    static TProgramMutexMessageFunc func;
    return func;
}

// The program mutexes this process holds, by program name (lower case).
std::map<QString, std::unique_ptr<TNamedMutex>>& pgmMutexHeld()
{
    static std::map<QString, std::unique_ptr<TNamedMutex>> held;
    return held;
}

QString pgmMutexFullName(const QString& name)
{
    return QStringLiteral("Global\\") + name;
}

QString pgmMutexCaption(const QString& programName);

// The request a second start sends to the running copy of a program.
const char kPgmFrontRequest[] = "FRONT\n";

// The local channel a running program listens on for that request: named
// after its mutex's lock file, so it is the user's own and one per data
// folder as the mutex is.
QString pgmFrontChannel(const QString& name)
{
    TNamedMutex m(pgmMutexFullName(name));
    return QStringLiteral("qb2front-") +
           QString::fromLatin1(QCryptographicHash::hash(m.FileName().toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

// The channels this process listens on, by program name (lower case).
std::map<QString, std::unique_ptr<QLocalServer>>& pgmFrontServers()
{
    static std::map<QString, std::unique_ptr<QLocalServer>> servers;
    return servers;
}

// Restores and fronts this program's window the way the user brings it
// back: a minimised main window comes back with the screens that went down
// with it, a screen minimised on its own comes back with the main window
// behind it. Then the modal window on top (else the main window) is
// raised. Without a main window: the window with the program's title,
// else the first one shown.
void pgmRaiseOwnWindow(const QString& caption)
{
    QWidget* main = TssButton::MainForm();
    if (main) {
        if (main->isMinimized()) {
            main->showNormal();
        } else if (!main->isVisible()) {
            for (QWidget* t : QApplication::topLevelWidgets())
                if (dynamic_cast<TForm*>(t) && t->isMinimized()) {
                    t->showNormal();
                    break;
                }
        }
    }
    QWidget* w = QApplication::activeModalWidget();
    if (!w)
        w = main && main->isVisible() ? main : nullptr;
    if (!w) {
        QWidget* first = nullptr;
        for (QWidget* t : QApplication::topLevelWidgets()) {
            if (!t->isVisible() && !t->isMinimized())
                continue;
            if (!t->isWindow() || t->windowType() == Qt::ToolTip || t->windowType() == Qt::Popup)
                continue;
            if (!first)
                first = t;
            if (t->windowTitle().startsWith(caption)) {
                w = t;
                break;
            }
        }
        if (!w)
            w = first;
    }
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

// This process now holds the program's mutex: it answers a second start's
// request by fronting its window. Without an application object (no event
// loop) there is nothing to listen with.
void pgmFrontListen(const QString& name)
{
    if (!QCoreApplication::instance())
        return;
    const QString key = name.toLower();
    if (pgmFrontServers().count(key))
        return;
    const QString channel = pgmFrontChannel(name);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // A channel left by a copy that died: this process holds the mutex, so
    // no running copy uses it.
    QLocalServer::removeServer(channel);
    if (!server->listen(channel))
        return;
    QLocalServer* srv = server.get();
    const QString caption = pgmMutexCaption(name);
    QObject::connect(srv, &QLocalServer::newConnection, srv, [srv, caption] {
        while (QLocalSocket* socket = srv->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, caption] {
                // Only the one request is known; anything else is ignored.
                if (socket->readAll().startsWith(QByteArrayLiteral("FRONT")))
                    pgmRaiseOwnWindow(caption);
                socket->disconnectFromServer();
            });
        }
    });
    pgmFrontServers()[key] = std::move(server);
}

// A second start: the running copy of the program is asked to restore and
// front its window.
void pgmMutexFront(const QString& name)
{
    const QString caption = pgmMutexCaption(name);
    if (pgmMutexFrontFunc()) {
        pgmMutexFrontFunc()(caption);
        return;
    }
    QLocalSocket socket;
    socket.connectToServer(pgmFrontChannel(name));
    if (!socket.waitForConnected(2000))
        return;
    socket.write(kPgmFrontRequest);
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(1000);
}

void pgmMutexMessage(const QString& text, int code)
{
    if (pgmMutexMessageFunc())
        pgmMutexMessageFunc()(text, code);
    else
        ErrorMessage(text, {dbkOk}, dbkOk, code);
}

// True when another holder has the program's mutex. With take, a free
// mutex stays held by this process; otherwise it is let go again at once.
bool pgmMutexExists(const QString& name, bool take)
{
    const QString key = name.toLower();
    if (pgmMutexHeld().count(key))
        return false; // this process is the holder
    auto m = std::make_unique<TNamedMutex>(pgmMutexFullName(name));
    if (!m->TryAcquire())
        // A lock folder that cannot be used is no other program: the start
        // goes on, as the platform did when the mutex could not be made.
        return m->HeldByOther();
    if (take) {
        pgmMutexHeld()[key] = std::move(m);
        pgmFrontListen(name);
    }
    return false;
}

QString pgmMutexCaption(const QString& programName)
{
    return programName.compare(QLatin1String(kQbPeerProgramName), Qt::CaseInsensitive) == 0
               ? QStringLiteral("ＱＢ２（ピアＰＣ）")
               : QStringLiteral("ＱＢ２");
}

// A map: the references handed out stay valid while others are added.
std::map<QString, TAddressViolationErrorControl>& pgmMutexAvControls()
{
    static std::map<QString, TAddressViolationErrorControl> controls;
    return controls;
}

int pgmMutexIniInt(const QString& file, const QString& section, const QString& key)
{
    bool ok = false;
    const int v = ReadProfileString(file, section, key).trimmed().toInt(&ok);
    return ok ? v : 0;
}

} // namespace

QString ProgramWindowFrontChannel(const QString& name)
{
    return pgmFrontChannel(name);
}

bool ListenForProgramWindowFront(const QString& name)
{
    pgmFrontListen(name);
    return pgmFrontServers().count(name.toLower()) != 0;
}

bool IsProgramRunningElsewhere(const QString& name)
{
    return pgmMutexExists(name, false);
}

TProgramWindowFrontFunc SetProgramWindowFrontFunc(TProgramWindowFrontFunc Func)
{
    TProgramWindowFrontFunc old = std::move(pgmMutexFrontFunc());
    pgmMutexFrontFunc() = std::move(Func);
    return old;
}

TProgramMutexMessageFunc SetProgramMutexMessageFunc(TProgramMutexMessageFunc Func)
{
    TProgramMutexMessageFunc old = std::move(pgmMutexMessageFunc());
    pgmMutexMessageFunc() = std::move(Func);
    return old;
}

bool CheckQb2Running(bool take)
{
    const QString name = QString::fromLatin1(kQbMainProgramName);
    if (!pgmMutexExists(name, take))
        return false;
    pgmMutexFront(name);
    return true;
}

bool CheckQbPeerRunning(bool takeOver)
{
    const QString name = QString::fromLatin1(kQbPeerProgramName);
    if (!pgmMutexExists(name, takeOver))
        return false;
    pgmMutexFront(name);
    return true;
}

QString ProgramNameOfKind(int kind)
{
    return QString::fromLatin1(kind == 3 ? kQbPeerProgramName : kQbMainProgramName);
}

bool IsConflictingProgramRunningFor(int kind)
{
    const QString own = ProgramNameOfKind(kind);
    // Our own family first: a running copy is fronted, without a message.
    for (const char* p : {kQbMainProgramName, kQbPeerProgramName}) {
        const QString name = QString::fromLatin1(p);
        if (pgmMutexExists(name, false)) {
            pgmMutexFront(name);
            return true;
        }
    }
    struct Sibling {
        const char* Name;
        const char* Text;
        int Code;
    };
    static const Sibling siblings[] = {
        {kKw2ProgramName, "ＫＷ２を終了させてから起動してください。", 699},
        {kYh2ProgramName, "ＹＨ２を終了させてから起動してください。", 700},
        {kCstmSireProgramName, "顧客仕入先情報を終了させてから起動してください。", 701},
    };
    for (const Sibling& s : siblings) {
        if (pgmMutexExists(QString::fromLatin1(s.Name), false)) {
            pgmMutexMessage(QString::fromUtf8(s.Text), s.Code);
            return true;
        }
    }
    // Free: this process holds its own mutex from now on. Another start
    // that took it between the test above and here is still a running copy.
    if (pgmMutexExists(own, true)) {
        pgmMutexFront(own);
        return true;
    }
    return false;
}

bool IsConflictingProgramRunning()
{
    return IsConflictingProgramRunningFor(0);
}

std::unique_ptr<TNamedMutex> CreateProgramMutex(const QString& name)
{
    auto m = std::make_unique<TNamedMutex>(pgmMutexFullName(name));
    if (!m->TryAcquire())
        return nullptr;
    return m;
}

void ReleaseProgramMutex(const QString& name)
{
    pgmFrontServers().erase(name.toLower());
    pgmMutexHeld().erase(name.toLower());
}

bool IsProgramMutexHeld(const QString& name)
{
    return pgmMutexHeld().count(name.toLower()) != 0;
}

void SetAbnormalEnd(bool flag)
{
    if (TLK_EXEINFO.Edition == 4 || GetCompanyIniFileName().isEmpty())
        return;
    WriteCompanyIni(QStringLiteral("Control"), QStringLiteral("ABNORMALEND"),
                    flag ? QStringLiteral("1") : QStringLiteral("0"));
}

QString AddressViolationErrorControlFileName()
{
    return UserConfigFolder() + QStringLiteral("/QB4Cavec.ini");
}

const TAddressViolationErrorControl& GetAddressViolationErrorControl(const QString& section)
{
    auto& controls = pgmMutexAvControls();
    const QString key = section.toUpper();
    auto it = controls.find(key);
    if (it == controls.end()) {
        TAddressViolationErrorControl c;
        const QString file = AddressViolationErrorControlFileName();
        c.FChildControl = pgmMutexIniInt(file, section, QStringLiteral("ControlType"));
        if (c.FChildControl < 0 || c.FChildControl > 2)
            c.FChildControl = 0;
        c.FSleepTime = std::max(0, pgmMutexIniInt(file, section, QStringLiteral("SleepTime")));
        it = controls.emplace(key, c).first;
    }
    return it->second;
}

void ResetAddressViolationErrorControls()
{
    pgmMutexAvControls().clear();
}
