#include "app/DemoCompany.h"
#include "app/QBDemoMasters.h"

#include "core/QBCompanyRegistry.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServer.h"
#include "shell/QBSystemIni.h"
#include "platform/vcl/SysUtils.h"
#include "platform/win/NamedObjects.h"

#include <QApplication>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>

QString DemoCompanyName(bool Server)
{
    return Server ? QStringLiteral("デモ会社（サーバ）") : QStringLiteral("デモ会社");
}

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

// The delivery-note and invoice styles name their issuer from the start:
// the company's name and the basic data of its control record, as
// "基本情報から複写" would copy them, so a note or an invoice shows who
// issued it before the user has filled in a style (a style's block prints
// as it stands). The invoice styles also head the ruled form's date, goods
// and purchase columns, which print the style's headings.
void demoFillStyles(TFDConnection* db, const QString& Name)
{
    auto ctrl = [](const char* Column) {
        return QStringLiteral("(SELECT COALESCE(%1, '') FROM QB_CTRLINFO WHERE REC_NO = 1)").arg(QLatin1String(Column));
    };
    const QString issuer = QStringLiteral("JISYA_NM1 = :N, JISYA_DAIHYO_POST_NM = %1, JISYA_DAIHYO_NM = %2, "
                                          "JISYA_POSTNO = %3, JISYA_ADDRESS1 = %4, JISYA_ADDRESS2 = %5, "
                                          "JISYA_PHONENO = %6, JISYA_FAXNO = %7")
                               .arg(ctrl("DAIHYO_POST_NM"), ctrl("DAIHYO_NM"), ctrl("POSTNO"), ctrl("ADDRESS1"),
                                    ctrl("ADDRESS2"), ctrl("PHONENO"), ctrl("FAXNO"));
    db->ExecSQL(QStringLiteral("UPDATE QB_DVSTYLE SET ") + issuer, {Name});
    db->ExecSQL(QStringLiteral("UPDATE QB_BLSTYLE SET ") + issuer
                    + QStringLiteral(", DLV_YMD_TITLE = :D, GOODS_NM_TITLE = :G, MEISAI_OKAIAGE_TITLE = :O"),
                {Name, QStringLiteral("日付"), QStringLiteral("品名"), QStringLiteral("御買上額")});
}

// What a new demo company holds besides its months and what every new
// company database has (the standard trade kinds and invoice sheets among
// it), written with the months in one transaction: the tax rates and the
// issuer of the styles.
void demoFill(TFDConnection* db, const QString& Name)
{
    demoFillTaxRates(db);
    demoFillStyles(db, Name);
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
            demoFill(&db, DemoCompanyName(false));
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

namespace {

// A registered demo company is the user's and is never made again here.
// One without its month rows is what the set-up once registered after an
// interrupted run (the months are the first thing written after the
// schema): it cannot be worked in, and the reason is told with what to
// remove. A database that cannot be opened now (in use by another program)
// is left to the step that opens it, which tells why.
QString demoRegisteredProblem(const TDemoCompanyEntry& Entry)
{
    if (!Entry.DbServer.isEmpty())
        return {};
    TFDConnection db;
    db.Params->SetDatabase(Entry.DbPath());
    db.Params->SetUserName(QStringLiteral("SYSDBA"));
    try {
        db.Open();
    } catch (const Exception&) {
        return {};
    }
    QString why;
    try {
        if (db.ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_MOSINFO")).toInt() > 0)
            return {};
    } catch (const Exception& e) {
        why = e.Message();
    }
    return QStringLiteral("デモ会社のデータベースが未完成です（中断された作成の残り）: %1\n"
                          "作り直すにはフォルダ %2 と %3 の会社[%4]を削除してください。%5")
        .arg(Entry.DbPath(), Entry.DbFolder, CompanyRegistryFile(), Entry.Code, why);
}

} // namespace

QString DemoDatabaseBeingMade(const QString& DbPath)
{
    return DbPath + QStringLiteral(".making");
}

QString DemoDatabaseSetAside(const QString& DbPath)
{
    return DbPath + QStringLiteral(".unfinished");
}

QString EnsureDemoCompany(const std::function<void(const QString&)>& Notice)
{
    auto notice = [&Notice](const QString& Text) {
        if (Notice)
            Notice(Text);
    };
    TDemoCompanyEntry entry;
    const QString code = QString::fromLatin1(kDemoCompanyCode);
    const bool registered = ReadCompanyEntry(code, entry);
    if (registered && QFile::exists(entry.DbPath()))
        return demoRegisteredProblem(entry);
    TQBCompanyEntry company;
    company.CompanyCd = code.toInt();
    company.Name = DemoCompanyName(false);
    company.DbFolder = DefaultCompanyDataFolder(company.CompanyCd);
    company.DbName = DefaultCompanyDbName();
    company.IsDemo = true;
    const QString path = company.DbPath();
    const QString making = DemoDatabaseBeingMade(path);
    // The set-up lock is held: a file being made is what a set-up that did
    // not end left behind.
    if (QFile::exists(making)) {
        notice(QStringLiteral("removing the unfinished demo company of an interrupted set-up: %1").arg(making));
        if (!QFile::remove(making))
            return QStringLiteral("未完成のデモ会社のデータベースを削除できません: ") + making;
    }
    // Registered, the database is the user's; unregistered, an earlier
    // set-up ended between making it and registering it, or (before the
    // database was made under another name) in the middle of making it.
    if (!registered && QFile::exists(path)) {
        const QString aside = DemoDatabaseSetAside(path);
        notice(QStringLiteral("the demo company's database is not registered (an interrupted set-up?): moved to %1 and made again")
                   .arg(aside));
        QFile::remove(aside);
        if (!QFile::rename(path, aside))
            return QStringLiteral("登録されていないデモ会社のデータベースを移動できません: ") + path;
    }
    if (!QFile::exists(path)) {
        notice(QStringLiteral("making the demo company in %1").arg(company.DbFolder));
        // March year-end, month-end close; the month of today is the first
        // open month, so the demo starts on a fresh opening balance. A
        // failure leaves no database behind.
        QString why =
            CreateCompanyDataFiles(company.DbFolder, QFileInfo(making).fileName(), TQBNewCompanyParams{},
                                   [](TFDConnection* Db) { demoFill(Db, DemoCompanyName(false)); });
        if (!why.isEmpty())
            return why;
        why = FillDemoMastersAsAdministrator(making, QString(), QDate::currentDate());
        if (!why.isEmpty()) {
            QFile::remove(making);
            return why;
        }
        if (!QFile::rename(making, path)) {
            QFile::remove(making);
            return QStringLiteral("デモ会社のデータベースを置けません: ") + path;
        }
    }
    if (registered)
        return {}; // the user's entry: never overwritten here
    // A registry of the user's other companies gets the demo's section
    // beside theirs (written under the file's lock); without it the
    // database just made would stay unregistered and be made again by
    // every run.
    return WriteCompanyRegistryEntry(company);
}

// ---- the set-up lock ----

TDemoSetupLock::TDemoSetupLock() : FMutex(std::make_unique<TNamedMutex>(QStringLiteral("qbmain_demo_setup"))) {}

TDemoSetupLock::~TDemoSetupLock() = default;

QString TDemoSetupLock::FileName() const
{
    return FMutex->FileName();
}

QString TDemoSetupLock::Take(int WaitMs, const std::function<void(const QString&)>& Notice)
{
    if (FMutex->TryAcquire())
        return {};
    if (!FMutex->HeldByOther())
        return QStringLiteral("デモ会社の作成のロックを取れません: ") + FileName();
    const qint64 holder = FMutex->OwnerProcessId();
    if (Notice)
        Notice(QStringLiteral("waiting for another demo set-up (process %1) to end: %2")
                   .arg(holder ? QString::number(holder) : QStringLiteral("?"), FileName()));
    if (FMutex->Acquire(WaitMs))
        return {};
    return QStringLiteral("他のデモ会社の作成（プロセス%1）が%2秒で終わりません。ロック: %3")
        .arg(holder ? QString::number(holder) : QStringLiteral("?"))
        .arg(WaitMs / 1000)
        .arg(FileName());
}

// ---- no window waits during the set-up ----

TDemoSetupWindowGuard::TDemoSetupWindowGuard(TWindowFunc OnWindow) : FOnWindow(std::move(OnWindow))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

TDemoSetupWindowGuard::~TDemoSetupWindowGuard()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

QString TDemoSetupWindowGuard::WindowText(QWidget* Window)
{
    QStringList parts;
    if (!Window->windowTitle().isEmpty())
        parts << QStringLiteral("[%1]").arg(Window->windowTitle());
    for (const QLabel* label : Window->findChildren<QLabel*>())
        if (!label->text().trimmed().isEmpty())
            parts << label->text().trimmed();
    return parts.join(QLatin1Char(' '));
}

bool TDemoSetupWindowGuard::eventFilter(QObject* Watched, QEvent* Event)
{
    if (Event->type() == QEvent::Show && Watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(Watched);
        if (w->isWindow() && w->windowModality() != Qt::NonModal) {
            const QString text = WindowText(w);
            if (FOnWindow) {
                FOnWindow(text, w);
            } else {
                std::fflush(stdout);
                std::fprintf(stderr, "demo set-up stopped: a window waits for an answer: %s\n", qPrintable(text));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }
    return QObject::eventFilter(Watched, Event);
}

void PrepareDemoSetupProcess(int argc, char** argv)
{
    if (argc < 2 || std::strncmp(argv[1], "--demo-setup", 12) != 0)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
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
                demoFill(&c, DemoCompanyName(true));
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
    company.Name = DemoCompanyName(true);
    company.DbFolder = DbFolder;
    company.DbName = database;
    company.DbServer = Server;
    company.IsDemo = true;
    return WriteCompanyRegistryEntry(company);
}
