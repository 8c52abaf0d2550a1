#include "app/DemoCompany.h"
#include "app/QBDemoMasters.h"

#include "core/QBCompanyRegistry.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "shell/QBSystemIni.h"
#include "platform/vcl/SysUtils.h"

#include <QDate>
#include <QFile>

QString CompanyRegistryFile()
{
    return CompanyRegistryFileName();
}

bool ReadCompanyEntry(const QString& code, TDemoCompanyEntry& entry)
{
    entry = TDemoCompanyEntry();
    entry.Code = code;
    bool ok = false;
    const int cd = code.trimmed().toInt(&ok);
    TQBCompanyEntry e;
    if (!ok || !ReadRegisteredCompany(cd, e))
        return false;
    entry.Name = e.Name;
    entry.DbFolder = e.DbFolder;
    entry.DbName = e.DbName;
    entry.DbServer = e.DbServer;
    entry.IsDemo = e.IsDemo;
    return !entry.DbFolder.isEmpty() && !entry.DbName.isEmpty();
}

namespace {

// The consumption tax rates in force since 2014 and 2019 (10 % and the
// reduced 8 %).
void demoFillTaxRates(TFDConnection* db)
{
    db->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = :OY, OLD_CMTX_RIT1 = :O1, "
                               "NEW_CMTX_YMD = :NY, NEW_CMTX_RIT1 = :N1, NEW_CMTX_RIT2 = :N2 WHERE REC_NO = 1"),
                {20140401, 800, 20191001, 1000, 800});
}

// What a new demo company holds besides its months and what every new
// company database has (the standard trade kinds and invoice sheets among
// it), written with the months in one transaction: the tax rates.
void demoFill(TFDConnection* db)
{
    demoFillTaxRates(db);
}

int demoToday(const QDate& Today)
{
    return Today.year() * 10000 + Today.month() * 100 + Today.day();
}

} // namespace

QString FillDemoMastersAsAdministrator(const QString& DbPath, const QString& Server, const QDate& Today)
{
    TDemoSession session(DbPath, Server, demoToday(Today));
    if (!session.Error().isEmpty())
        return session.Error();
    return StoreDemoMasters(&session.Messages());
}

void FillDemoCompany(const QString& dbPath, const QDate& today)
{
    {
        TFDConnection db;
        db.Params->SetDatabase(dbPath);
        db.Params->SetUserName(QStringLiteral("SYSDBA"));
        db.Open();
        db.StartTransaction();
        try {
            // March year-end, month-end close; the month of today is the
            // first open month, so the demo starts on a fresh opening
            // balance.
            MakeMosInfoRows(&db, 3, 0, today.year() * 100 + today.month());
            demoFill(&db);
            db.Commit();
        } catch (...) {
            db.Rollback();
            throw;
        }
    }
    const QString why = FillDemoMastersAsAdministrator(dbPath, QString(), today);
    if (!why.isEmpty())
        throw Exception(why);
}

QString EnsureDemoCompany()
{
    TDemoCompanyEntry entry;
    const QString code = QString::fromLatin1(kDemoCompanyCode);
    if (ReadCompanyEntry(code, entry) && QFile::exists(entry.DbPath()))
        return {};
    TQBCompanyEntry company;
    company.CompanyCd = code.toInt();
    company.Name = QStringLiteral("デモ会社");
    company.DbFolder = DefaultCompanyDataFolder(company.CompanyCd);
    company.DbName = DefaultCompanyDbName();
    company.IsDemo = true;
    if (!QFile::exists(company.DbPath())) {
        // March year-end, month-end close; the month of today is the first
        // open month, so the demo starts on a fresh opening balance. A
        // failure leaves no database behind: the next run would take it as
        // complete.
        QString why = CreateCompanyDataFiles(company.DbFolder, company.DbName, TQBNewCompanyParams{}, demoFill);
        if (!why.isEmpty())
            return why;
        why = FillDemoMastersAsAdministrator(company.DbPath(), QString(), QDate::currentDate());
        if (!why.isEmpty()) {
            QFile::remove(company.DbPath());
            return why;
        }
    }
    if (QFile::exists(CompanyRegistryFile()))
        return {}; // an existing registry is the user's: never overwritten here
    return WriteCompanyRegistryEntry(company);
}

QString EnsureServerDemoCompany(const QString& Server, const QString& DbFolder)
{
    const QString code = QString::fromLatin1(kServerDemoCompanyCode);
    const QString database = DbFolder + QStringLiteral("/WGNDT%1.FDB").arg(code);
    TDemoCompanyEntry entry;
    const bool registered = ReadCompanyEntry(code, entry);
    if (registered && entry.DbServer == Server && entry.DbName == database && QFile::exists(database))
        return {};
    if (registered && (!entry.IsDemo || entry.DbServer.isEmpty()))
        return QStringLiteral("会社コード%1は他の会社に使われています").arg(code);
    TFbServerLogin login;
    QString why;
    if (!ReadFbServerLogin(Server, login, &why))
        return why;
    if (!QFile::exists(database)) {
        try {
            CreateFbServerCompanyDatabase(Server, database, login, [](TFDConnection& c, void*) {
                // The clock read once (two reads across a year's end would
                // open December of the new year).
                const QDate today = QDate::currentDate();
                MakeMosInfoRows(&c, 3, 0, today.year() * 100 + today.month());
                demoFill(&c);
            });
        } catch (const Exception& e) {
            return e.Message();
        }
        // As in the embedded demo, a database without its masters does not
        // stay behind.
        why = FillDemoMastersAsAdministrator(database, Server, QDate::currentDate());
        if (!why.isEmpty()) {
            try {
                DropFbServerDatabase(Server, database, login);
            } catch (const Exception&) {
                // the reason of the failure is what the caller needs
            }
            return why;
        }
    }
    if (registered)
        EraseCompanyListSection(code);
    TQBCompanyEntry company;
    company.CompanyCd = code.toInt();
    company.Name = QStringLiteral("デモ会社（サーバ）");
    company.DbFolder = DbFolder;
    company.DbName = database;
    company.DbServer = Server;
    company.IsDemo = true;
    return WriteCompanyRegistryEntry(company);
}
