#include "core/QBCompanyRegistry.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"
#include "shell/QBSystemIni.h"
#include "util/ssIniFile.h"
#include "util/ssStrUtils.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString& cpnyRegKey(int Index)
{
    static const QString keys[] = {QStringLiteral("Name"),   QStringLiteral("DbFolder"), QStringLiteral("DbName"),
                                   QStringLiteral("DbServer"), QStringLiteral("IsDemo"), QStringLiteral("CSMode"),
                                   QStringLiteral("LastUserID")};
    return keys[Index];
}

QString cpnyRegRead(TssIniFile& Ini, const QString& Section, int Key)
{
    return Ini.ReadString(Section, cpnyRegKey(Key), QString()).trimmed();
}

TQBCompanyEntry cpnyRegEntryOf(TssIniFile& Ini, const QString& Section)
{
    TQBCompanyEntry e;
    e.CompanyCd = Section.toInt();
    e.Name = cpnyRegRead(Ini, Section, 0);
    e.DbFolder = cpnyRegRead(Ini, Section, 1);
    e.DbName = cpnyRegRead(Ini, Section, 2);
    e.DbServer = cpnyRegRead(Ini, Section, 3);
    e.IsDemo = cpnyRegRead(Ini, Section, 4) == QLatin1String("1");
    e.CSMode = cpnyRegRead(Ini, Section, 5);
    e.LastUserID = cpnyRegRead(Ini, Section, 6);
    return e;
}

// A section name is a company code when it is digits only and 0..999
// ("1" and "001" both name company 1, as the platform's number reading did).
bool cpnyRegCodeOf(const QString& Section, int& Code)
{
    if (Section.isEmpty() || Section.size() > 3 || !IsDigitOnly(Section))
        return false;
    Code = Section.toInt();
    return true;
}

} // namespace

QString TQBCompanyEntry::Section() const
{
    return QStringLiteral("%1").arg(CompanyCd, 3, 10, QLatin1Char('0'));
}

QString TQBCompanyEntry::DbPath() const
{
    if (DbFolder.isEmpty() || DbName.isEmpty())
        return {};
    QString folder = DbFolder;
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    return folder + QLatin1Char('/') + DbName;
}

QString CompanyRegistryFileName()
{
    return CompanyListIniFileName();
}

QList<TQBCompanyEntry> ReadRegisteredCompanies()
{
    QList<TQBCompanyEntry> result;
    const QString file = CompanyRegistryFileName();
    // Only a plain file is read: the settings reader does not come back from
    // a folder in the file's place.
    if (!QFileInfo(file).isFile())
        return result;
    try {
        TssIniFile ini(file);
        for (const QString& section : GetNumericSections(file)) {
            int code = 0;
            if (cpnyRegCodeOf(section, code))
                result << cpnyRegEntryOf(ini, section);
        }
    } catch (const std::exception& e) {
        qWarning("Company registry %s could not be read: %s", qPrintable(file), e.what());
    }
    return result;
}

bool ReadRegisteredCompany(int CompanyCd, TQBCompanyEntry& Entry)
{
    for (const TQBCompanyEntry& e : ReadRegisteredCompanies()) {
        if (e.CompanyCd == CompanyCd) {
            Entry = e;
            return true;
        }
    }
    return false;
}

int NextFreeCompanyCode()
{
    QList<int> used;
    for (const TQBCompanyEntry& e : ReadRegisteredCompanies())
        used << e.CompanyCd;
    for (int code = 1; code <= 999; ++code)
        if (!used.contains(code))
            return code;
    return 0;
}

QString DefaultCompanyDataFolder(int CompanyCd)
{
    return UserDataFolder() + QStringLiteral("/QBDATA/") + QStringLiteral("%1").arg(CompanyCd, 3, 10, QLatin1Char('0'));
}

QString DefaultCompanyDbName()
{
    return QStringLiteral("QB2.FDB");
}

QString CreateCompanyDataFiles(const QString& DbFolder, const QString& DbName, const TQBNewCompanyParams& Params,
                               const TQBCompanyFillFunc& Fill)
{
    if (DbFolder.isEmpty() || DbName.isEmpty())
        return QStringLiteral("会社のデータフォルダが決まっていません");
    const QString path = DbFolder + QLatin1Char('/') + DbName;
    if (QFileInfo::exists(path))
        return QStringLiteral("会社のデータベースが既にあります: ") + path;
    // Remember which folders are ours, so that a failure removes only them.
    QStringList madeFolders;
    for (QString f = QDir::cleanPath(QFileInfo(DbFolder).absoluteFilePath()); !f.isEmpty() && !QFileInfo::exists(f);
         f = QFileInfo(f).path()) {
        madeFolders << f;
        if (QFileInfo(f).path() == f)
            break;
    }
    if (!ForcePrivateFolder(DbFolder))
        return QStringLiteral("フォルダを作成できません: ") + DbFolder;

    auto undo = [&]() {
        QFile::remove(path);
        for (const QString& f : madeFolders)
            QDir().rmdir(f); // only when empty: never anything that was there
    };
    try {
        CreateCompanyDatabase(path);
        TFDConnection db;
        db.Params->SetDatabase(path);
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        db.StartTransaction();
        try {
            const QDate today = QDate::currentDate();
            const int firstOpenYm = Params.FirstOpenYm > 0 ? Params.FirstOpenYm : today.year() * 100 + today.month();
            MakeMosInfoRows(&db, Params.KessanTuki, Params.CloseDay, firstOpenYm);
            if (Fill)
                Fill(&db);
            db.Commit();
        } catch (...) {
            db.Rollback();
            db.Close();
            throw;
        }
        db.Close();
    } catch (const Exception& e) {
        undo();
        return e.Message();
    } catch (const std::exception& e) {
        undo();
        return QString::fromUtf8(e.what());
    }
    return {};
}

int ReadCompanyOfficeCode(int CompanyCd)
{
    TQBCompanyEntry e;
    e.CompanyCd = CompanyCd;
    bool ok = false;
    const int code = ReadCompanyListIni(e.Section(), QStringLiteral("AOCD")).trimmed().toInt(&ok);
    return ok && code > 0 ? code : 0;
}

QString WriteCompanyOfficeCode(int CompanyCd, int Code)
{
    // Only into a registered company's section: a section of its own would
    // make a company of no name.
    TQBCompanyEntry e;
    if (!ReadRegisteredCompany(CompanyCd, e))
        return QStringLiteral("会社コード%1は登録されていません").arg(CompanyCd, 3, 10, QLatin1Char('0'));
    QString error;
    if (!TryWriteCompanyListIni(e.Section(), QStringLiteral("AOCD"), QString::number(Code), &error))
        return error.isEmpty() ? QStringLiteral("会計事務所コードを保存できません。") : error;
    return {};
}

QString WriteCompanyRegistryEntry(const TQBCompanyEntry& Entry)
{
    if (Entry.CompanyCd < 0 || Entry.CompanyCd > 999)
        return QStringLiteral("会社コードが正しくありません: %1").arg(Entry.CompanyCd);
    if (Entry.Name.isEmpty() || Entry.DbFolder.isEmpty() || Entry.DbName.isEmpty())
        return QStringLiteral("会社の登録内容が足りません");
    const QString file = CompanyRegistryFileName();
    if (!ForcePrivateFolder(QFileInfo(file).absolutePath()) || (QFileInfo::exists(file) && !QFileInfo(file).isFile()))
        return QStringLiteral("会社の登録を書き込めません: ") + file;
    const QString section = Entry.Section();
    try {
        TssIniFile ini(file);
        // Another program writing the registry at the same moment: nothing
        // is written rather than an entry checked against a stale image.
        if (!ini.Lock())
            return QStringLiteral("会社の登録を書き込めません（他のプログラムが使用中です）: ") + file;
        // Checked under the lock: two registrations at once never share a code.
        for (const QString& s : GetNumericSections(file)) {
            int code = 0;
            if (cpnyRegCodeOf(s, code) && code == Entry.CompanyCd) {
                ini.Unlock();
                return QStringLiteral("会社コード%1は既に登録されています").arg(section);
            }
        }
        const QString values[] = {Entry.Name,
                                  Entry.DbFolder,
                                  Entry.DbName,
                                  Entry.DbServer,
                                  Entry.IsDemo ? QStringLiteral("1") : QStringLiteral("0"),
                                  Entry.CSMode,
                                  Entry.LastUserID};
        for (int i = 0; i < 7; ++i)
            ini.WriteString(section, cpnyRegKey(i), values[i]);
        try {
            ini.Unlock();
        } catch (...) {
            // The image must not reach the file later (the destructor writes
            // pending changes): the section goes again, so the image is the
            // file as it was.
            ini.EraseSection(section);
            throw;
        }
    } catch (const std::exception& e) {
        return QStringLiteral("会社の登録を書き込めません: ") + QString::fromUtf8(e.what());
    }
    return {};
}

QString RegisterNewCompany(TQBCompanyEntry& Entry, const TQBNewCompanyParams& Params, const TQBCompanyFillFunc& Fill)
{
    if (Entry.Name.trimmed().isEmpty())
        return QStringLiteral("会社名がありません");
    if (Entry.CompanyCd == 0)
        Entry.CompanyCd = NextFreeCompanyCode();
    if (Entry.CompanyCd <= 0 || Entry.CompanyCd > 999)
        return QStringLiteral("これ以上会社を登録できません");
    TQBCompanyEntry existing;
    if (ReadRegisteredCompany(Entry.CompanyCd, existing))
        return QStringLiteral("会社コード%1は既に登録されています").arg(Entry.Section());
    if (Entry.DbFolder.isEmpty())
        Entry.DbFolder = DefaultCompanyDataFolder(Entry.CompanyCd);
    if (Entry.DbName.isEmpty())
        Entry.DbName = DefaultCompanyDbName();

    QString why = CreateCompanyDataFiles(Entry.DbFolder, Entry.DbName, Params, Fill);
    if (!why.isEmpty())
        return why;
    why = WriteCompanyRegistryEntry(Entry);
    if (!why.isEmpty()) {
        // No entry: the database made for it goes, with the folder when it
        // is left empty.
        QFile::remove(Entry.DbPath());
        QDir().rmdir(Entry.DbFolder);
        return why;
    }
    return {};
}
