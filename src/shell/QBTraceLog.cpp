/*
 * Builds text entries for two logs and appends them to files that are opened and closed for each
 * entry. WriteTraceLog and WriteErrorLog turn their arguments into payload lines and hand them to
 * traceLogWriteEntry, which finds the folder, puts the stamp in front, encodes the lines and
 * appends them to the day's file. The first entry of a day also clears out old files. A folder set
 * by SetTraceLogFolder stays in force for later calls. WriteEventLogInfo goes its own way, to a
 * per-user file in UTF-8 with plain line feeds.
 */
#include "shell/QBTraceLog.h"

#include "shell/QBDBErrors.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/Classes.h"
#include "platform/win/Folders.h"
#include "platform/win/SysInfo.h"
#include "shell/TLK_EXEINFO.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QSysInfo>
#include <cxxabi.h>
#include <cstdlib>
#include <typeinfo>

namespace {

// Held in a function so that the string is constructed at the first call, whatever the start order
// of static objects elsewhere. The reference is to the variable itself, and SetTraceLogFolder
// assigns through it.
QString& traceLogFolderSetting()
{
    static QString folder;
    return folder;
}

QString traceLogTypeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates the name with malloc, hence free and not delete. When it fails the
    // raw type name is used, and freeing null does nothing.
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString result = QString::fromLatin1(status == 0 && name ? name : type.name());
    std::free(name);
    return result;
}

// Lines joined with CR LF, line breaks inside a line made CR LF too.
QByteArray traceLogEncode(const QStringList& Lines)
{
    QString text;
    for (const QString& line : Lines) {
        QString l = line;
        // Every break becomes a single LF first, otherwise an existing CR LF would end up as CR CR
        // LF. "a\r\nb\rc" becomes "a\nb\nc" here and "a\r\nb\r\nc" in the next step.
        l.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        l.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        text += l + QLatin1String("\r\n");
    }
    QStringEncoder encode("windows-31j");
    return encode(text);
}

// Files "<yyyymmdd>.log" of days before the keeping period.
void traceLogDeleteOld(const QString& Folder, const QDate& Today)
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d{8})\\.log$"), QRegularExpression::CaseInsensitiveOption);
    // The limit day itself is kept: with today 31 March it is 1 March, whose file stays, while the
    // file of the last day of February goes.
    const QDate oldest = Today.addDays(-TRACELOG_KEEP_DAYS);
    const QStringList files = QDir(Folder).entryList({QStringLiteral("*.log"), QStringLiteral("*.LOG")}, QDir::Files);
    for (const QString& name : files) {
        const QRegularExpressionMatch m = pattern.match(name);
        if (!m.hasMatch())
            continue;
        // Eight digits need not be a date: 20241399.log matches the pattern but gives an invalid
        // day and is left alone.
        const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyyMMdd"));
        if (day.isValid() && day < oldest)
            QFile::remove(QDir(Folder).filePath(name));
    }
}

// One entry: the stamp line, then the payload lines. Every failure is
// swallowed.
void traceLogWriteEntry(const QStringList& Payload) noexcept
{
    try {
        if (TLK_EXEINFO.Edition == 4)
            return;
        const QString folder = TraceLogFolder();
        // A folder that does not exist ends the entry; it is not created here.
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        // The clock is read once, so that the file name and the stamp agree even when midnight
        // passes during the call.
        const QDateTime now = QDateTime::currentDateTime();
        const QDate today = now.date();
        const int ymd = today.year() * 10000 + today.month() * 100 + today.day();
        const QString path = TraceLogFileName(ymd);
        // Has to be asked before the open, which creates the file. Asked later it would be true
        // for a new day as well, and old files would stay for good.
        const bool begun = QFile::exists(path);
        QStringList lines;
        lines << TraceLogStamp(ymd, now.time().hour(), now.time().minute(), now.time().second());
        lines << Payload;
        QFile f(path);
        // The log lies in the company folder and is the user's alone, as
        // the rest of the company data.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFilePermissions))
            return;
        f.write(traceLogEncode(lines));
        f.close();
        if (!begun)
            traceLogDeleteOld(folder, today);
    } catch (...) {
        // logging errors are ignored
    }
}

// Total and available memory in MB from the kernel (0 when unknown).
void traceLogMemory(qint64& TotalMB, qint64& AvailMB)
{
    TotalMB = 0;
    AvailMB = 0;
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray& line : lines) {
        // The values are padded with several spaces, so they are collapsed before the split.
        // "MemTotal: 16384000 kB" gives 16384000 as the second part, and 16000 MB after the
        // division.
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        if (parts[0] == "MemTotal:")
            TotalMB = parts[1].toLongLong() / 1024;
        else if (parts[0] == "MemAvailable:")
            AvailMB = parts[1].toLongLong() / 1024;
    }
}

QStringList traceLogEnvironment()
{
    QStringList lines;
    lines << QStringLiteral("OS=%1 (%2 %3)")
                 .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion());
    // Both stay 0 when the kernel gives no figures, and RESOURCE then reads 0% without a division
    // by zero. With 16000 MB in total and 4000 MB available it reads 25%.
    qint64 total = 0;
    qint64 avail = 0;
    traceLogMemory(total, avail);
    lines << QStringLiteral("MEMORY=%1MB (free %2MB)").arg(total).arg(avail);
    // Both names go into one arg call, so a percent sign with a digit in the first is not taken as
    // the place of the second.
    lines << QStringLiteral("USER=%1 (%2)").arg(TLK_EXEINFO.UserID, GetUserName());
    lines << QStringLiteral("COMPUTER=%1").arg(TLK_EXEINFO.ComputerName().isEmpty() ? GetComputerName()
                                                                                    : TLK_EXEINFO.ComputerName());
    lines << QStringLiteral("AUTHORITY=%1").arg(TLK_EXEINFO.AuthSeq);
    const QString version =
        TLK_EXEINFO.Version.isEmpty() ? QCoreApplication::applicationVersion() : TLK_EXEINFO.Version;
    lines << QStringLiteral("VERSION=%1").arg(version);
    // The free share of memory stands where the free system resources were.
    lines << QStringLiteral("RESOURCE=%1%").arg(total > 0 ? avail * 100 / total : 0);
    lines << QStringLiteral("PRINTER=%1").arg(qEnvironmentVariable("PRINTER"));
    lines << QStringLiteral("EDITION=%1").arg(TLK_EXEINFO.Edition);
    // At least three digits, filled with zeros: company 7 is written as 007.
    lines << QStringLiteral("COMPANY=%1").arg(TLK_EXEINFO.CompanyCd, 3, 10, QLatin1Char('0'));
    return lines;
}

} // namespace

QString TraceLogStamp(int Ymd, int Hour, int Minute, int Second)
{
    // The date is filled with zeros but the time with spaces: 20240305 with 9, 5 and 7 gives
    // "2024/03/05  9: 5: 7". The month comes from 20240305 / 100 = 202403, whose remainder by 100
    // is 3.
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(Ymd / 10000, 4, 10, QLatin1Char('0'))
        .arg(Ymd / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(Ymd % 100, 2, 10, QLatin1Char('0'))
        .arg(Hour, 2)
        .arg(Minute, 2)
        .arg(Second, 2);
}

QString TraceLogFolder()
{
    if (!traceLogFolderSetting().isEmpty())
        return traceLogFolderSetting();
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    // A connection that names a server yields no folder, since its database is not taken as a
    // local file path.
    if (!conn || !conn->Params->Server().isEmpty())
        return {};
    const QString db = conn->Params->Database();
    if (db.isEmpty())
        return {};
    return QFileInfo(db).absolutePath();
}

void SetTraceLogFolder(const QString& Folder)
{
    traceLogFolderSetting() = Folder;
}

QString TraceLogFileName(int Ymd)
{
    const QString folder = TraceLogFolder();
    if (folder.isEmpty())
        return {};
    // Negative values count as today too, not just 0.
    if (Ymd <= 0) {
        const QDate d = QDate::currentDate();
        Ymd = d.year() * 10000 + d.month() * 100 + d.day();
    }
    // The eight digits and the extension must stay in step with the pattern in traceLogDeleteOld,
    // or old files are no longer recognised.
    return QDir(folder).filePath(QStringLiteral("%1.log").arg(Ymd, 8, 10, QLatin1Char('0')));
}

void WriteTraceLog(const QString& Text, int Kind)
{
    // traceLogWriteEntry catches its own errors; this guard is for building the payload, which can
    // fail before that call.
    try {
        QStringList payload;
        switch (Kind) {
        case tlkEnvironment:
            if (!Text.isEmpty())
                payload << Text;
            payload << traceLogEnvironment();
            break;
        case tlkStart:
            payload << QStringLiteral("Start ") + Text;
            break;
        case tlkEnd:
            payload << QStringLiteral("End ") + Text;
            break;
        case tlkEndQB:
            payload << QStringLiteral("ENDQB");
            if (!Text.isEmpty())
                payload << Text;
            break;
        // Takes tlkText and any number outside the enum. An empty text still gives an empty line
        // under the stamp.
        default:
            payload << Text;
            break;
        }
        traceLogWriteEntry(payload);
    } catch (...) {
        // logging errors are ignored
    }
}

void WriteErrorLog(TObject* Owner, const std::exception& E)
{
    try {
        QStringList payload;
        // A pointer cast that does not fit gives null instead of throwing, so any std::exception
        // can be logged. Without an engine exception the "Error=" line is still written, with
        // nothing after the sign.
        const auto* db = dynamic_cast<const EFDDBEngineException*>(&E);
        const auto* ex = dynamic_cast<const Exception*>(&E);
        payload << QStringLiteral("Error=") + (db ? QString::number(db->ErrorCode()) : QString());
        payload << QStringLiteral("CODE=%1").arg(QBDBErrorCode(E));
        payload << QStringLiteral("Message=") + (ex ? ex->Message() : QString::fromLocal8Bit(E.what()));
        payload << QStringLiteral("ClassName=") + (ex ? ex->ClassName() : traceLogTypeName(typeid(E)));
        QString object;
        if (Owner) {
            // Taken from the object, not the pointer, so that the actual class is named and not
            // TObject. The null test must come first, because typeid of a dereferenced null
            // pointer throws.
            object = traceLogTypeName(typeid(*Owner));
            if (const auto* comp = dynamic_cast<const TComponent*>(Owner); comp && !comp->Name().isEmpty())
                object += QLatin1Char(' ') + comp->Name();
        }
        payload << QStringLiteral("OBJECT=") + object;
        // The statement as sent: values are bound, so it carries none.
        if (db && !db->SQL().isEmpty())
            payload << QStringLiteral("SQL=") + db->SQL().simplified();
        traceLogWriteEntry(payload);
    } catch (...) {
        // never raises
    }
}

QString EventLogFileName()
{
    return UserDataFolder() + QStringLiteral("/QB4Event.log");
}

void WriteEventLogInfo(const QString& Text, int EventId)
{
    try {
        // Done before the open, which does not create folders; when it fails the entry is dropped.
        if (!ForcePrivateFolder(UserDataFolder()))
            return;
        QFile f(EventLogFileName());
        if (!f.open(QIODevice::WriteOnly | QIODevice::Append, kPrivateFilePermissions))
            return;
        const QString head = QStringLiteral("%1 QB4 Information %2")
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss")))
                                 .arg(EventId);
        QString body = Text;
        // Only LF is left in the body, so an entry is the head line followed by the text, which
        // may itself run over several lines.
        body.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        f.write((head + QLatin1Char('\n') + body + QLatin1Char('\n')).toUtf8());
    } catch (...) {
        // the event log is never a reason to fail
    }
}
