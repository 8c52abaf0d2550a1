#include "app/DemoCompany.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/Folders.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

QString CompanyRegistryFile()
{
    return UserConfigFolder() + QStringLiteral("/qbmain.INI");
}

bool ReadCompanyEntry(const QString& code, TDemoCompanyEntry& entry)
{
    QFile f(CompanyRegistryFile());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QStringDecoder decode("windows-31j");
    const QString text = decode(f.readAll());
    bool inSection = false;
    bool found = false;
    entry = TDemoCompanyEntry();
    entry.Code = code;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.mid(1, line.size() - 2).compare(code, Qt::CaseInsensitive) == 0;
            found = found || inSection;
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (!inSection || eq < 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
            entry.Name = value;
        else if (key.compare(QLatin1String("DbFolder"), Qt::CaseInsensitive) == 0)
            entry.DbFolder = value;
        else if (key.compare(QLatin1String("DbName"), Qt::CaseInsensitive) == 0)
            entry.DbName = value;
        else if (key.compare(QLatin1String("IsDemo"), Qt::CaseInsensitive) == 0)
            entry.IsDemo = value == QLatin1String("1");
    }
    return found && !entry.DbFolder.isEmpty() && !entry.DbName.isEmpty();
}

void FillDemoCompany(const QString& dbPath, const QDate& today)
{
    TFDConnection db;
    db.Params->SetDatabase(dbPath);
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    db.Open();
    db.StartTransaction();
    try {
        // March year-end, month-end close; the month of today is the first
        // open month, so the demo starts on a fresh opening balance.
        MakeMosInfoRows(&db, 3, 0, today.year() * 100 + today.month());
        // The consumption tax rates in force since 2014 and 2019 (10 % and
        // the reduced 8 %).
        db.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = :OY, OLD_CMTX_RIT1 = :O1, "
                                  "NEW_CMTX_YMD = :NY, NEW_CMTX_RIT1 = :N1, NEW_CMTX_RIT2 = :N2 WHERE REC_NO = 1"),
                   {20140401, 800, 20191001, 1000, 800});
        db.Commit();
    } catch (...) {
        db.Rollback();
        throw;
    }
}

QString EnsureDemoCompany()
{
    TDemoCompanyEntry entry;
    const QString code = QString::fromLatin1(kDemoCompanyCode);
    if (ReadCompanyEntry(code, entry) && QFile::exists(entry.DbPath()))
        return {};
    entry.Code = code;
    entry.Name = QStringLiteral("デモ会社");
    entry.DbFolder = UserDataFolder() + QStringLiteral("/QBDATA/") + code;
    entry.DbName = QStringLiteral("QB2.FDB");
    entry.IsDemo = true;
    if (!ForcePrivateFolder(entry.DbFolder))
        return QStringLiteral("フォルダを作成できません: ") + entry.DbFolder;
    if (!QFile::exists(entry.DbPath())) {
        try {
            CreateCompanyDatabase(entry.DbPath());
            FillDemoCompany(entry.DbPath(), QDate::currentDate());
        } catch (const Exception& e) {
            // A database without its month rows would be taken as complete
            // by the next run: it goes.
            QFile::remove(entry.DbPath());
            return e.Message();
        }
    }
    if (QFile::exists(CompanyRegistryFile()))
        return {}; // an existing registry is the user's: never overwritten here
    const QString text = QStringLiteral("[%1]\r\nName=%2\r\nDbFolder=%3\r\nDbName=%4\r\nIsDemo=1\r\n")
                             .arg(code, entry.Name, entry.DbFolder, entry.DbName);
    QStringEncoder encode("windows-31j");
    if (!WriteFileAtomically(CompanyRegistryFile(), encode(text)))
        return QStringLiteral("会社の登録を書き込めません: ") + CompanyRegistryFile();
    return {};
}
