#include "core/QBProgramMutex.h"

#include "platform/win/Folders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"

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

void pgmMutexFront(const QString& caption)
{
    if (pgmMutexFrontFunc())
        pgmMutexFrontFunc()(caption);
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
    if (take)
        pgmMutexHeld()[key] = std::move(m);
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
    pgmMutexFront(pgmMutexCaption(name));
    return true;
}

bool CheckQbPeerRunning(bool takeOver)
{
    const QString name = QString::fromLatin1(kQbPeerProgramName);
    if (!pgmMutexExists(name, takeOver))
        return false;
    pgmMutexFront(pgmMutexCaption(name));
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
            pgmMutexFront(pgmMutexCaption(name));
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
        pgmMutexFront(pgmMutexCaption(own));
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
