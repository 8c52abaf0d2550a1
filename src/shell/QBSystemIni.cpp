#include "shell/QBSystemIni.h"

#include "platform/db/FDConnection.h"
#include "platform/win/Folders.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"
#include "util/ssVersion.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

// Set by SetCompanyIniFolder; empty = find it from the open company.
QString QBSystemIniCompanyFolder;

const QString& QBSystemIniControl()
{
    static const QString s = QStringLiteral("Control");
    return s;
}

QString QBSystemIniCompanySection(int CompanyCd)
{
    return QString::asprintf("%.3d", CompanyCd);
}

}  // namespace

// ---- any settings file ----

namespace {

// Blanks and control characters trimmed, as the settings file object
// stores names and values.
QString QBSystemIniTrim(const QString& Text)
{
    qsizetype b = 0, e = Text.size();
    while (b < e && Text[b].unicode() <= 0x20)
        ++b;
    while (e > b && Text[e - 1].unicode() <= 0x20)
        --e;
    return Text.mid(b, e - b);
}

// Names compare without case.
QString QBSystemIniName(const QString& Name)
{
    return QBSystemIniTrim(Name).toUpper();
}

// The values of one file as last read, and what the file was then (device,
// inode, size, change times). Settings are read far more often than they
// change (the edition tests on every screen); a file replaced by a write
// (a new inode) or changed in place is read again.
struct TQBSystemIniImage {
    bool Exists = false;
    dev_t Dev = 0;
    ino_t Ino = 0;
    off_t Size = 0;
    qint64 MTimeNs = 0;
    qint64 CTimeNs = 0;
    // When the image was read. A file changed within a clock tick of that
    // can change again without a new time stamp: its image is not trusted.
    qint64 ReadNs = 0;
    QHash<QString, QHash<QString, QString>> Values;
};

QMutex QBSystemIniCacheLock;
QHash<QString, TQBSystemIniImage> QBSystemIniCache;

qint64 QBSystemIniClockNs()
{
    struct timespec ts;
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

void QBSystemIniStamp(const QString& FileName, TQBSystemIniImage& Image)
{
    Image.ReadNs = QBSystemIniClockNs();
    struct stat st;
    Image.Exists = ::stat(QFile::encodeName(FileName).constData(), &st) == 0;
    if (!Image.Exists)
        return;
    Image.Dev = st.st_dev;
    Image.Ino = st.st_ino;
    Image.Size = st.st_size;
    Image.MTimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    Image.CTimeNs = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
}

// Cached is the image kept, Now the file's stamp at this moment.
bool QBSystemIniSameStamp(const TQBSystemIniImage& Cached, const TQBSystemIniImage& Now)
{
    constexpr qint64 kTickNs = 100 * 1000000;
    if (Cached.Exists && std::max(Cached.MTimeNs, Cached.CTimeNs) + kTickNs > Cached.ReadNs)
        return false;
    return Cached.Exists == Now.Exists && Cached.Dev == Now.Dev && Cached.Ino == Now.Ino && Cached.Size == Now.Size &&
           Cached.MTimeNs == Now.MTimeNs && Cached.CTimeNs == Now.CTimeNs;
}

bool QBSystemIniLoad(const QString& FileName, TQBSystemIniImage& Image)
{
    Image.Values.clear();
    if (!Image.Exists)
        return true;
    try {
        TssIniFile ini(FileName);
        TStringList sections;
        try {
            ini.ReadSections(&sections);
        } catch (const EssIniError&) {
            // The file was read but holds bytes that are no code page 932
            // text: what could be read answers (the file is never written
            // back from such an image).
            ini.ReadSections(&sections);
        }
        for (int i = 0; i < sections.Count(); ++i) {
            const QString section = QBSystemIniName(sections.Strings(i));
            // The first section of a name is the one that answers.
            if (Image.Values.contains(section))
                continue;
            QHash<QString, QString>& values = Image.Values[section];
            TStringList keys;
            ini.ReadSection(sections.Strings(i), &keys);
            for (int k = 0; k < keys.Count(); ++k) {
                const QString key = QBSystemIniName(keys.Strings(k));
                if (!values.contains(key))
                    values.insert(key, ini.ReadString(sections.Strings(i), keys.Strings(k), QString()));
            }
        }
    } catch (const std::exception& e) {
        // A file that cannot be opened reads as empty, as the platform's
        // profile functions answer.
        qWarning("Settings file %s could not be read: %s", qPrintable(FileName), e.what());
        Image.Values.clear();
        return false;
    }
    return true;
}

}  // namespace

QString ReadProfileString(const QString& FileName, const QString& Section, const QString& Key)
{
    if (FileName.isEmpty())
        return {};
    const QString section = QBSystemIniName(Section);
    const QString key = QBSystemIniName(Key);
    TQBSystemIniImage now;
    QBSystemIniStamp(FileName, now);
    {
        QMutexLocker lock(&QBSystemIniCacheLock);
        const auto it = QBSystemIniCache.constFind(FileName);
        if (it != QBSystemIniCache.constEnd() && QBSystemIniSameStamp(*it, now))
            return it->Values.value(section).value(key);
    }
    // Read without holding the lock: opening the file may wait (and let
    // events run) while another program writes it. Stamped before reading,
    // so a change meanwhile shows at the next read; a file that could not
    // be read is tried again next time.
    const bool loaded = QBSystemIniLoad(FileName, now);
    const QString value = now.Values.value(section).value(key);
    QMutexLocker lock(&QBSystemIniCacheLock);
    if (loaded)
        QBSystemIniCache.insert(FileName, now);
    else
        QBSystemIniCache.remove(FileName);
    return value;
}

namespace {

// Read, change and write under the file's lock, so that two programs
// writing keys of one file at once do not lose each other's key.
bool QBSystemIniChange(const QString& FileName, const std::function<void(TssIniFile&)>& Change, QString* Error)
{
    if (FileName.isEmpty()) {
        if (Error)
            *Error = QStringLiteral("設定ファイルの場所が決まっていません");
        return false;
    }
    const QFileInfo folder(QFileInfo(FileName).absolutePath());
    if (!folder.isDir()) {
        const QString why = QStringLiteral("設定ファイルのフォルダがありません：%1").arg(folder.filePath());
        if (Error)
            *Error = why;
        qWarning("%s", qPrintable(why));
        return false;
    }
    try {
        TssIniFile ini(FileName);
        // Without the lock (another program kept it too long) the key is
        // still written: the platform's profile functions never waited. A
        // folder we may not write fails below without waiting for a lock.
        if (folder.isWritable())
            ini.Lock();
        Change(ini);
        ini.Unlock();
        return true;
    } catch (const std::exception& e) {
        if (Error)
            *Error = QString::fromUtf8(e.what());
        qWarning("Settings file %s was not written: %s", qPrintable(FileName), e.what());
        return false;
    }
}

}  // namespace

bool WriteProfileString(const QString& FileName, const QString& Section, const QString& Key, const QString& Value,
                        QString* Error)
{
    return QBSystemIniChange(
        FileName,
        [&](TssIniFile& ini) {
            // The screens store their settings at every close: a value that
            // is already there leaves the file alone.
            if (ini.EntryExists(Section, Key) && ini.ReadString(Section, Key, QString()) == QBSystemIniTrim(Value))
                return;
            ini.WriteString(Section, Key, Value);
        },
        Error);
}

// ---- QB2.INI ----

QString SystemIniFileName()
{
    // Per user (and so per PC in edition 4), never in the program folder.
    return UserConfigFolder() + QStringLiteral("/QB2.INI");
}

QString ReadSystemIni(const QString& Section, const QString& Key)
{
    return ReadProfileString(SystemIniFileName(), Section, Key);
}

void ReadSystemIni(const QString& Section, const QString& Key, QString& Value)
{
    Value = ReadSystemIni(Section, Key);
}

QString ReadDispVersion()
{
    const QString v = ReadSystemIni(QStringLiteral("Control"), QStringLiteral("DispVersion")).trimmed();
    return v.isEmpty() ? QString::fromLatin1(SS_PROGRAM_VERSION) : v;
}

bool TryWriteSystemIni(const QString& Section, const QString& Key, const QString& Value, QString* Error)
{
    return WriteProfileString(SystemIniFileName(), Section, Key, Value, Error);
}

void WriteSystemIni(const QString& Section, const QString& Key, const QString& Value)
{
    TryWriteSystemIni(Section, Key, Value);
}

// ---- qbmain.INI ----

QString CompanyListIniFileName()
{
    // Where the demo company is registered (app/DemoCompany.cpp).
    return UserConfigFolder() + QStringLiteral("/qbmain.INI");
}

QString ReadCompanyListIni(const QString& Section, const QString& Key)
{
    return ReadProfileString(CompanyListIniFileName(), Section, Key);
}

void ReadCompanyListIni(const QString& Section, const QString& Key, QString& Value)
{
    Value = ReadCompanyListIni(Section, Key);
}

bool TryWriteCompanyListIni(const QString& Section, const QString& Key, const QString& Value, QString* Error)
{
    return WriteProfileString(CompanyListIniFileName(), Section, Key, Value, Error);
}

void WriteCompanyListIni(const QString& Section, const QString& Key, const QString& Value)
{
    TryWriteCompanyListIni(Section, Key, Value);
}

void EraseCompanyListSection(const QString& Section)
{
    QBSystemIniChange(
        CompanyListIniFileName(), [&](TssIniFile& ini) { ini.EraseSection(Section); }, nullptr);
}

QStringList GetNumericSections(const QString& IniFileName)
{
    QStringList result;
    try {
        TssIniFile ini(IniFileName);
        TStringList sections;
        try {
            ini.ReadSections(&sections);
        } catch (const EssIniError&) {
            ini.ReadSections(&sections);
        }
        for (int i = 0; i < sections.Count(); ++i) {
            const QString name = sections.Strings(i);
            if (!name.isEmpty() && IsDigitOnly(name))
                result << name;
        }
    } catch (const std::exception& e) {
        qWarning("Settings file %s could not be read: %s", qPrintable(IniFileName), e.what());
    }
    return result;
}

// ---- QBKANYO.INI ----

void SetCompanyIniFolder(const QString& Folder)
{
    QBSystemIniCompanyFolder = Folder;
}

QString CompanyDataFolder()
{
    if (!QBSystemIniCompanyFolder.isEmpty())
        return QBSystemIniCompanyFolder;
    if (TFDConnection* db = FDManager()->FindConnection(QStringLiteral("DB_QB2"))) {
        const QString file = db->Params->Database();
        if (!file.isEmpty() && db->Params->Server().isEmpty())
            return QFileInfo(file).absolutePath();
    }
    QString folder = ReadCompanyListIni(QBSystemIniCompanySection(TLK_EXEINFO.CompanyCd), QStringLiteral("DbFolder"));
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder;
}

QString CompanyIniFolder()
{
    if (TLK_EXEINFO.Edition == 4 && QBSystemIniCompanyFolder.isEmpty())
        // The database lies on the server: the company's settings stay with
        // this user, one folder per company.
        return UserConfigFolder() + QStringLiteral("/QBKANYO/") + QBSystemIniCompanySection(TLK_EXEINFO.CompanyCd);
    return CompanyDataFolder();
}

QString GetCompanyIniFileName()
{
    const QString folder = CompanyIniFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/QBKANYO.INI");
}

void ReadCompanyIni(const QString& Section, const QString& Key, QString& Value)
{
    Value.clear();
    Value = ReadProfileString(GetCompanyIniFileName(), Section, Key);
}

QString ReadCompanyIni(const QString& Section, const QString& Key)
{
    return ReadProfileString(GetCompanyIniFileName(), Section, Key);
}

bool TryWriteCompanyIni(const QString& Section, const QString& Key, const QString& Value, QString* Error)
{
    const QString file = GetCompanyIniFileName();
    if (TLK_EXEINFO.Edition == 4 && QBSystemIniCompanyFolder.isEmpty())
        ForcePrivateFolder(QFileInfo(file).absolutePath());
    return WriteProfileString(file, Section, Key, Value, Error);
}

void WriteCompanyIni(const QString& Section, const QString& Key, const QString& Value)
{
    TryWriteCompanyIni(Section, Key, Value);
}

bool TryDeleteCompanyIniKey(const QString& Section, const QString& Key, QString* Error)
{
    return QBSystemIniChange(
        GetCompanyIniFileName(), [&](TssIniFile& ini) { ini.DeleteKey(Section, Key); }, Error);
}

void DeleteCompanyIniKey(const QString& Section, const QString& Key)
{
    TryDeleteCompanyIniKey(Section, Key);
}

// ---- [Control] tests ----

bool IsCloudEdition()
{
    return ReadSystemIni(QBSystemIniControl(), QStringLiteral("ISQB4CLOUD")) == QLatin1String("1");
}

bool IsDemoEnvironment()
{
    return ReadSystemIni(QBSystemIniControl(), QStringLiteral("DEMOENV")) == QLatin1String("1");
}

bool IsInspect4Cloud()
{
    return ReadSystemIni(QBSystemIniControl(), QStringLiteral("IsQBInspect4Cloud")) == QLatin1String("1");
}

bool IsEditionQB3()
{
    return ReadSystemIni(QBSystemIniControl(), QStringLiteral("SysKnd")) == QLatin1String("3");
}

bool IsMetaFrame()
{
    return ReadSystemIni(QBSystemIniControl(), QStringLiteral("MetaFrame")) == QLatin1String("1");
}
