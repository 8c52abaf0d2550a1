#include "admin/aaMRLUser.h"

#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_MRL.h"
#include "platform/win/Drives.h"
#include "platform/win/WindowMessages.h"
#include "shell/QBSystemIni.h"
#include "util/ssCommonFolder.h"
#include "util/ssIniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTimeZone>
#include <chrono>
#include <cmath>

namespace {

// A function of the user store, looked up in the shared-master library when
// it is called; nullptr when the library does not offer it.
template <typename Proc>
Proc mrluserFunc(const char* Name)
{
    return reinterpret_cast<Proc>(GetMrlFunc(MRL_FUNC_LOOKUP, QString::fromLatin1(Name)));
}

void mrluserCall(const char* Name)
{
    if (const TMrlUserProc f = mrluserFunc<TMrlUserProc>(Name))
        f();
}

void mrluserClearUserInfo() { mrluserCall("CLEARAAMRLUSERINFO"); }

// "GETAAMRLUSERINFO" into three buffers; false when it is not offered.
bool mrluserGetUserInfo(QString& User, QString& Password, QString& ProgID)
{
    const auto f = mrluserFunc<TMrlGetUserInfo>("GETAAMRLUSERINFO");
    if (!f)
        return false;
    char16_t user[MrlUserInfoBufferChars] = {};
    char16_t password[MrlUserInfoBufferChars] = {};
    char16_t prog[MrlUserInfoBufferChars] = {};
    f(user, password, prog);
    // A library that fills a buffer to its end leaves no zero: the text ends
    // with the buffer.
    const auto text = [](const char16_t* b) {
        int n = 0;
        while (n < MrlUserInfoBufferChars && b[n])
            ++n;
        return QString::fromUtf16(b, n);
    };
    User = text(user);
    Password = text(password);
    ProgID = text(prog);
    return true;
}

void mrluserInsertUserInfo(const QString& User, const QString& Password, const QString& ProgID)
{
    if (const auto f = mrluserFunc<TMrlInsertUserInfo>("INSERTAAMRLUSERINFO"))
        f(reinterpret_cast<const char16_t*>(User.utf16()), reinterpret_cast<const char16_t*>(Password.utf16()),
          reinterpret_cast<const char16_t*>(ProgID.utf16()));
}

const QString mrluserLastSection = QStringLiteral("LAST");
const QString mrluserLauncherSection = QStringLiteral("VRMJQV21");

// The library's buffers hold 260 characters with the terminating zero.
QString mrluserBuffer(const QString& Value)
{
    const int zero = Value.indexOf(QChar(0));
    return (zero >= 0 ? Value.left(zero) : Value).left(259);
}

// yyyymmdd and the date-time of a TDateTime (days since 1899-12-30).
QDateTime mrluserToDateTime(TDateTime Dt)
{
    const qint64 ms = std::llround(Dt * 86400000.0);
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc()).addMSecs(ms);
}

int mrluserYmd(const QDateTime& Dt)
{
    const QDate d = Dt.date();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

} // namespace

QString TaaMRLUser::ExtractProgramPath(const QString& Value)
{
    const QString path = Value.trimmed();
    if (path.isEmpty())
        return path;
    const QString upper = path.toUpper();
    for (const char* ext : {".EXE ", ".PIF ", ".COM ", ".LNK "}) {
        const int at = upper.indexOf(QLatin1String(ext));
        if (at >= 0)
            return path.left(at + 4);
    }
    return path;
}

TaaMRLUser::TaaMRLUser()
{
    const QString shared = GetCommonFolderObject()->SharedFolder();
    if (!shared.isEmpty()) {
        const QString wmenu = QDir(shared).filePath(QStringLiteral("wmenu.ini"));
        QString exe = ExtractProgramPath(ReadProfileString(wmenu, mrluserLauncherSection, QStringLiteral("ExeNameXP")));
        if (exe.isEmpty())
            exe = ExtractProgramPath(ReadProfileString(wmenu, mrluserLauncherSection, QStringLiteral("ExeName")));
        // The launcher's settings were written on Windows: its drive letters
        // and shares name the folders of the drive table.
        exe = ToLocalPath(exe);
        const QFileInfo fi(exe);
        if (!exe.isEmpty() && fi.isFile())
            FLauncherPath = fi.absolutePath();
    }
    FFileAge = -1;
    mrluserCall("OPENMRL_TMPUSER");
    LoadHandover();
}

TaaMRLUser::~TaaMRLUser()
{
    UpdateIniFile();
    mrluserCall("CLOSEMRL_TMPUSER");
    // The digest was the login's for the moment of the read; nothing keeps it.
    FPassword.fill(QChar(0));
    FPassword.clear();
}

QString TaaMRLUser::UserIniFileName() const
{
    return FLauncherPath.isEmpty() ? QString() : QDir(FLauncherPath).filePath(QStringLiteral("mrluser.ini"));
}

qint64 TaaMRLUser::CurrentFileAge() const
{
    const QFileInfo fi(UserIniFileName());
    if (FLauncherPath.isEmpty() || !fi.exists())
        return -1;
    return fi.lastModified().toMSecsSinceEpoch();
}

void TaaMRLUser::LoadHandover()
{
    if (FLauncherPath.isEmpty()) {
        FUser.clear();
        FPassword.clear();
        FProgID.clear();
        mrluserClearUserInfo();
        return;
    }
    const qint64 age = CurrentFileAge();
    if (age >= 0 && age == FFileAge)
        return;
    FFileAge = age;
    const QString file = UserIniFileName();
    bool hasLast = false;
    if (age >= 0) {
        TssIniFile ini(file);
        hasLast = ini.SectionExists(mrluserLastSection);
    }
    if (!hasLast) {
        FUser.clear();
        FPassword.clear();
        FProgID.clear();
        mrluserClearUserInfo();
        return;
    }
    QString user, password, prog;
    if (mrluserGetUserInfo(user, password, prog)) {
        FUser = mrluserBuffer(user);
        FPassword = mrluserBuffer(password);
        FProgID = mrluserBuffer(prog);
    }
    FIsAlt = false;
}

QString TaaMRLUser::UserID()
{
    LoadHandover();
    return FUser;
}

void TaaMRLUser::SetUserID(const QString& Value)
{
    if (Value != FUser) {
        FUser = Value;
        FIsAlt = true;
    }
    NotifyLauncher();
}

void TaaMRLUser::SetPassword(const QString& Value)
{
    if (Value != FPassword) {
        FPassword = Value;
        FIsAlt = true;
    }
}

void TaaMRLUser::SetProgramID(const QString& Value)
{
    if (Value != FProgID) {
        FProgID = Value;
        FIsAlt = true;
    }
}

void TaaMRLUser::UpdateIniFile()
{
    if (!FIsAlt)
        return;
    const QString file = UserIniFileName();
    if (!FLauncherPath.isEmpty() && QFileInfo::exists(file)) {
        {
            TssIniFile ini(file);
            ini.WriteString(mrluserLastSection, QStringLiteral("User"), FUser);
            ini.WriteString(mrluserLastSection, QStringLiteral("ProgramID"), FProgID);
            ini.UpdateFile();
        }
        mrluserClearUserInfo();
        mrluserInsertUserInfo(FUser, FPassword, FProgID);
        FFileAge = CurrentFileAge();
        FIsAlt = false;
    } else {
        mrluserClearUserInfo();
    }
}

void TaaMRLUser::ClearIniFile()
{
    const QString file = UserIniFileName();
    if (FLauncherPath.isEmpty() || !QFileInfo::exists(file))
        return;
    {
        TssIniFile ini(file);
        ini.EraseSection(mrluserLastSection);
        ini.UpdateFile();
    }
    FUser.clear();
    FPassword.clear();
    FProgID.clear();
    FFileAge = CurrentFileAge();
    FIsAlt = false;
}

void TaaMRLUser::NotifyLauncher()
{
    const QString file = UserIniFileName();
    if (FLauncherPath.isEmpty() || !QFileInfo::exists(file))
        return;
    bool okH = false, okM = false;
    const qint64 handle = ReadProfileString(file, mrluserLauncherSection, QStringLiteral("Handle")).trimmed().toLongLong(&okH);
    const int message = ReadProfileString(file, mrluserLauncherSection, QStringLiteral("Message")).trimmed().toInt(&okM);
    const qint64 h = okH ? handle : -1;
    const int m = okM ? message : -1;
    // A handle that names no window (-1 of a missing key among them) is a
    // failed post the user never sees: the launcher only misses a refresh.
    if (h != 0)
        PostWindowMessage(h, static_cast<quint32>(m), 0, 0);
}

QString TaaMRLUser::MakeOneTimePassword(const QString& StoredHash, int Ymd, qint64 TickMinutes)
{
    return TCICManager::GetHash(StoredHash + QLatin1Char(',') + QString::number(Ymd) + QLatin1Char(',')
                                + QString::number(TickMinutes));
}

bool TaaMRLUser::IsValidOneTimePassword(const QString& StoredHash, const QString& Candidate, TDateTime NowDt,
                                        qint64 TickMinutes)
{
    if (StoredHash.isEmpty() || Candidate.trimmed().isEmpty())
        return false;
    const QDateTime now = mrluserToDateTime(NowDt);
    if (MakeOneTimePassword(StoredHash, mrluserYmd(now), TickMinutes) == Candidate)
        return true;
    // The minute before: its date is that of one minute ago, so a password
    // made at 23:59 is still good at 00:00.
    return MakeOneTimePassword(StoredHash, mrluserYmd(now.addSecs(-60)), TickMinutes - 1) == Candidate;
}

bool TaaMRLUser::IsValidOneTimePassword(const QString& StoredHash, const QString& Candidate)
{
    // The wall clock as it reads, without zone arithmetic: TDateTime is a
    // plain count of days.
    const QDateTime local = QDateTime::currentDateTime();
    const QDateTime now(local.date(), local.time(), QTimeZone::utc());
    const TDateTime dt = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc()).msecsTo(now) / 86400000.0;
    return IsValidOneTimePassword(StoredHash, Candidate, dt, WorkstationMinutes());
}

qint64 TaaMRLUser::WorkstationMinutes()
{
    // The monotonic clock counts from the start of the system, as the
    // workstation's tick counter does.
    return std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
