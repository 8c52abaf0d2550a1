/*
 * Creates, drops, validates, backs up and restores Firebird databases through the client's object
 * interface, and reads the login these calls need from the user's file. Each database or service
 * call builds a parameter block, attaches, does its work and gives the handle back. A status
 * wrapper turns engine errors into FbException, which fbsRaise converts to EFDDBEngineException at
 * the edge of the call. All service actions run through fbsRunService; an empty server name there
 * selects the embedded engine.
 */
#include "platform/db/FbServer.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FbServiceOutput.h"
#include "platform/win/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <firebird/Interface.h>
#include <functional>
#include <ibase.h>

using namespace Firebird;

namespace {

// The master interface is fetched once, on first use, and shared by every helper here; the
// language makes that first initialisation thread-safe.
IMaster* fbsMaster()
{
    static IMaster* master = fb_get_master_interface();
    return master;
}

// Owns one status vector for the length of a call. Interface calls given &W throw FbException when
// the engine reports an error, which is why the code below tests no return values. Copying is
// barred because two owners would dispose the same status twice.
struct FbsStatus {
    IStatus* Status;
    // Declared after Status because members are initialised in declaration order and W wraps that
    // pointer.
    ThrowStatusWrapper W;
    FbsStatus() : Status(fbsMaster()->getStatus()), W(Status) {}
    ~FbsStatus() { Status->dispose(); }
    FbsStatus(const FbsStatus&) = delete;
    FbsStatus& operator=(const FbsStatus&) = delete;
};

// Releases a reference-counted interface of the client when it goes.
template <class T>
struct FbsRef {
    T* P = nullptr;
    ~FbsRef()
    {
        // P stays null when nothing was obtained, and then there is nothing to release.
        if (P)
            P->release();
    }
};

// Owns a parameter block builder; kind selects the block (DPB, SPB_ATTACH or SPB_START). The
// pointer from getBuffer belongs to the builder, so the object must live until the call that
// receives the buffer has returned.
struct FbsXpb {
    IXpbBuilder* B;
    FbsXpb(FbsStatus& st, unsigned kind) : B(fbsMaster()->getUtilInterface()->getXpbBuilder(&st.W, kind, nullptr, 0)) {}
    ~FbsXpb() { B->dispose(); }
    FbsXpb(const FbsXpb&) = delete;
    FbsXpb& operator=(const FbsXpb&) = delete;
};

// Converts an engine error to the program's exception and never returns. Text and SQL code are
// both taken from the status inside e, so it has to be called while e is still alive, in the catch
// block. What names the failed operation, such as "CREATE DATABASE".
[[noreturn]] void fbsRaise(const FbException& e, const QString& what)
{
    char buf[2048];
    fbsMaster()->getUtilInterface()->formatStatus(buf, sizeof buf, e.getStatus());
    const int code = static_cast<int>(isc_sqlcode(e.getStatus()->getErrors()));
    const QString message = QString::fromUtf8(buf).trimmed();
    throw EFDDBEngineException(FDErrorKindOf(code, message), code, message, what);
}

// Adds the login to a database parameter block. The password goes in even when it is empty, unlike
// in fbsRunService, which leaves an empty one out.
void fbsLoginDpb(FbsStatus& st, IXpbBuilder* dpb, const TFbServerLogin& Login)
{
    dpb->insertString(&st.W, isc_dpb_user_name, Login.User.toUtf8().constData());
    dpb->insertString(&st.W, isc_dpb_password, Login.Password.toUtf8().constData());
}

// An empty server is the embedded engine of this process (a database
// file of this computer).
QString fbsServiceTarget(const QString& Server)
{
    if (Server.isEmpty()) {
        // The embedded engine needs its environment in place before the attach that uses this
        // name.
        EnsureEmbeddedEnvironment();
        return QStringLiteral("service_mgr");
    }
    // "host/3050" becomes "host/3050:service_mgr".
    return Server + QStringLiteral(":service_mgr");
}

// Starts a service action and reads its output to the end, which is the
// service's end (platform/db/FbServiceOutput.h): a restore has then brought
// the new database online and let it go, a backup has closed its file, a
// validation has let the database go. A failure of the action shows as an
// error of the reading.
QStringList fbsRunService(const QString& Server, const TFbServerLogin& Login,
                          const std::function<void(FbsStatus&, IXpbBuilder*)>& Start, const QString& What,
                          const TFbServiceLineSink& OnLine = {})
{
    FbsStatus st;
    QStringList lines;
    try {
        FbsXpb spb(st, IXpbBuilder::SPB_ATTACH);
        spb.B->insertString(&st.W, isc_spb_user_name, Login.User.toUtf8().constData());
        // The embedded login has no password; the block then carries the user name alone.
        if (!Login.Password.isEmpty())
            spb.B->insertString(&st.W, isc_spb_password, Login.Password.toUtf8().constData());
        // Lives in the outer block, so the provider is released only after the service handle has
        // been detached or released.
        FbsRef<IProvider> provider{fbsMaster()->getDispatcher()};
        IService* svc = provider.P->attachServiceManager(&st.W, fbsServiceTarget(Server).toUtf8().constData(),
                                                         spb.B->getBufferLength(&st.W), spb.B->getBuffer(&st.W));
        try {
            FbsXpb start(st, IXpbBuilder::SPB_START);
            // The caller's function writes the action tag and its arguments into the start block;
            // it runs here, before start, so it may capture its caller's parameters by reference.
            Start(st, start.B);
            svc->start(&st.W, start.B->getBufferLength(&st.W), start.B->getBuffer(&st.W));
            const unsigned char receive[] = {isc_info_svc_line};
            lines = FbReadServiceOutput(
                [&](unsigned char* Reply, unsigned Size) {
                    // A failing query throws through st.W into FbReadServiceOutput, which keeps
                    // the first failure, reads on to the end of the output and then raises it
                    // again.
                    svc->query(&st.W, 0, nullptr, sizeof receive, receive, Size, Reply);
                },
                What, OnLine);
            // A successful detach also gives up the handle, so release belongs only to the failure
            // path; doing both would release it twice.
            svc->detach(&st.W);
        } catch (...) {
            svc->release();
            throw;
        }
    } catch (const FbException& e) {
        fbsRaise(e, What);
    }
    return lines;
}

// The backup tool of the engine reports some failures only in its output
// and ends the service normally (a cut backup file: "ERROR: Backup
// incomplete" after asking for the next volume): such a run failed.
void fbsRaiseOnReportedError(const QStringList& Lines, const QString& What)
{
    // One line with the marker is enough to fail the run. The message is the whole output, because
    // the lines around the marker hold the context, and the code is 0 because the engine supplied
    // none.
    for (const QString& line : Lines) {
        if (line.contains(QLatin1String("ERROR:"))) {
            const QString message = Lines.join(QLatin1Char('\n')).trimmed();
            throw EFDDBEngineException(FDErrorKindOf(0, message), 0, message, What);
        }
    }
}

} // namespace

QString FbServerLoginFile()
{
    return UserConfigFolder() + QStringLiteral("/dblogins.ini");
}

bool ReadFbServerLogin(const QString& Server, TFbServerLogin& Login, QString* Why)
{
    auto fail = [Why](const QString& why) {
        if (Why)
            *Why = why;
        return false;
    };
    // Cleared first, so a refusal before the file is read leaves no earlier login in the caller's
    // variable.
    Login = TFbServerLogin();
    const QString path = FbServerLoginFile();
    QFile f(path);
    if (!f.exists())
        return fail(QStringLiteral("データベースサーバのログインファイルがありません: ") + path);
    // A password file that others can read is not used: it is not this
    // user's secret any more.
    const QFileDevice::Permissions open = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                                        | QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    // Any single group or other bit refuses the file: mode 0600 or 0400 passes, 0640 does not.
    if (f.permissions() & open)
        return fail(QStringLiteral("データベースサーバのログインファイルが他のユーザに読めるため使いません: ") + path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("データベースサーバのログインファイルを読めません: ") + path);
    const QString wanted = Server.trimmed();
    bool inSection = false;
    bool found = false;
    while (!f.atEnd()) {
        const QString line = QString::fromUtf8(f.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // Each header switches the state, so keys count only until the next section. "[
            // Host/3050 ]" matches the server "host/3050", since spaces inside the brackets and
            // case are ignored.
            inSection = line.mid(1, line.size() - 2).trimmed().compare(wanted, Qt::CaseInsensitive) == 0;
            // Stays true once the section was seen, even when other sections follow it.
            found = found || inSection;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Cut at the first "=", so "Password=a=b" gives "a=b". The password keeps spaces right
        // after the "=", while those at the line's end went with the trim above.
        const QString value = line.mid(eq + 1);
        if (key.compare(QLatin1String("User"), Qt::CaseInsensitive) == 0)
            Login.User = value.trimmed();
        else if (key.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
            Login.Password = value;
    }
    // A user name is required; a missing password is accepted and stays empty.
    if (!found || Login.User.isEmpty())
        return fail(QStringLiteral("データベースサーバ%1のログインがありません: %2").arg(wanted, path));
    return true;
}

QString FbServerTarget(const QString& Server, const QString& Database)
{
    // "host/3050" and "shop" give "host/3050:shop"; without a server the database name stands
    // alone.
    return Server.isEmpty() ? Database : Server + QLatin1Char(':') + Database;
}

void CreateFbServerDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login)
{
    FbsStatus st;
    try {
        FbsXpb dpb(st, IXpbBuilder::DPB);
        fbsLoginDpb(st, dpb.B, Login);
        dpb.B->insertInt(&st.W, isc_dpb_page_size, 8192);
        dpb.B->insertString(&st.W, isc_dpb_set_db_charset, "UTF8");
        dpb.B->insertInt(&st.W, isc_dpb_sql_dialect, SQL_DIALECT_V6);
        FbsRef<IProvider> provider{fbsMaster()->getDispatcher()};
        IAttachment* att = provider.P->createDatabase(&st.W, FbServerTarget(Server, Database).toUtf8().constData(),
                                                      dpb.B->getBufferLength(&st.W), dpb.B->getBuffer(&st.W));
        try {
            // Creating also attaches; the attachment is closed at once so that the caller can open
            // its own. Detach consumes the handle on success, release only on failure.
            att->detach(&st.W);
        } catch (...) {
            att->release();
            throw;
        }
    } catch (const FbException& e) {
        fbsRaise(e, QStringLiteral("CREATE DATABASE"));
    }
}

void DropFbServerDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login)
{
    FbsStatus st;
    try {
        FbsXpb dpb(st, IXpbBuilder::DPB);
        fbsLoginDpb(st, dpb.B, Login);
        FbsRef<IProvider> provider{fbsMaster()->getDispatcher()};
        // A drop works on an open attachment, so the database must first accept this login.
        IAttachment* att = provider.P->attachDatabase(&st.W, FbServerTarget(Server, Database).toUtf8().constData(),
                                                      dpb.B->getBufferLength(&st.W), dpb.B->getBuffer(&st.W));
        try {
            // Success ends the attachment along with the database; only a failed drop leaves a
            // handle to release.
            att->dropDatabase(&st.W);
        } catch (...) {
            att->release();
            throw;
        }
    } catch (const FbException& e) {
        fbsRaise(e, QStringLiteral("DROP DATABASE"));
    }
}

void CreateFbServerCompanyDatabase(const QString& Server, const QString& Database, const TFbServerLogin& Login,
                                   void (*Fill)(TFDConnection& Conn, void* Ctx), void* Ctx)
{
    // Stays outside the try: when the server refuses because the database already exists, the
    // handler below must not run, or it would drop that existing database.
    CreateFbServerDatabase(Server, Database, Login);
    try {
        TFDConnection conn;
        conn.Params->SetServer(Server);
        conn.Params->SetDatabase(Database);
        conn.Params->SetUserName(Login.User);
        conn.Params->SetPassword(Login.Password);
        conn.Open();
        // The schema comes before Fill, which may then rely on its tables.
        FillDatabaseFromScripts(conn, LoadSchemaScripts());
        if (Fill) {
            // Fill's rows are committed together or rolled back together.
            conn.StartTransaction();
            try {
                Fill(conn, Ctx);
                conn.Commit();
            } catch (...) {
                conn.Rollback();
                throw;
            }
        }
        conn.Close();
    } catch (...) {
        try {
            // conn was declared inside the try block and is already destroyed here, before the
            // drop attaches for itself.
            DropFbServerDatabase(Server, Database, Login);
        } catch (...) {
            // the first failure is the one to report
        }
        // Rethrows the failure that led here; one from the drop has been swallowed by the inner
        // handler.
        throw;
    }
}

QStringList FbServiceValidate(const QString& Server, const QString& Database, const TFbServerLogin& Login)
{
    return fbsRunService(
        Server, Login,
        [&Database](FbsStatus& st, IXpbBuilder* spb) {
            // The report lines go back to the caller unexamined, unlike those of backup and
            // restore.
            spb->insertTag(&st.W, isc_action_svc_validate);
            spb->insertString(&st.W, isc_spb_dbname, Database.toUtf8().constData());
        },
        QStringLiteral("validate"));
}

void FbServiceBackup(const QString& Server, const QString& Database, const QString& BackupFile,
                     const TFbServerLogin& Login)
{
    fbsRaiseOnReportedError(fbsRunService(
        Server, Login,
        [&](FbsStatus& st, IXpbBuilder* spb) {
            spb->insertTag(&st.W, isc_action_svc_backup);
            spb->insertString(&st.W, isc_spb_dbname, Database.toUtf8().constData());
            spb->insertString(&st.W, isc_spb_bkp_file, BackupFile.toUtf8().constData());
            // Asks for progress lines; the joined output becomes the message when one of them
            // reports an error.
            spb->insertTag(&st.W, isc_spb_verbose);
        },
        QStringLiteral("backup")),
        QStringLiteral("backup"));
}

void FbServiceRestore(const QString& Server, const QString& BackupFile, const QString& Database,
                      const TFbServerLogin& Login, bool Replace)
{
    fbsRaiseOnReportedError(fbsRunService(
        Server, Login,
        [&](FbsStatus& st, IXpbBuilder* spb) {
            spb->insertTag(&st.W, isc_action_svc_restore);
            spb->insertString(&st.W, isc_spb_bkp_file, BackupFile.toUtf8().constData());
            spb->insertString(&st.W, isc_spb_dbname, Database.toUtf8().constData());
            // The create option makes the engine refuse an existing database; replace overwrites
            // it.
            spb->insertInt(&st.W, isc_spb_options, Replace ? isc_spb_res_replace : isc_spb_res_create);
            spb->insertTag(&st.W, isc_spb_verbose);
        },
        QStringLiteral("restore")),
        QStringLiteral("restore"));
}

TFbServerLogin FbEmbeddedLogin()
{
    // The embedded engine trusts the process that runs it; the name only
    // gives the attachment its owner.
    return TFbServerLogin{QStringLiteral("SYSDBA"), QString()};
}

QStringList FbServiceRepairValidate(const QString& Server, const QString& Database, const TFbServerLogin& Login,
                                    bool CheckOnly, const TFbServiceLineSink& OnLine)
{
    return fbsRunService(
        Server, Login,
        [&](FbsStatus& st, IXpbBuilder* spb) {
            spb->insertTag(&st.W, isc_action_svc_repair);
            spb->insertString(&st.W, isc_spb_dbname, Database.toUtf8().constData());
            unsigned options = isc_spb_rpr_validate_db | isc_spb_rpr_full;
            // The full validation is requested in both modes; CheckOnly adds the flag that keeps
            // the engine from repairing what it finds.
            if (CheckOnly)
                options |= isc_spb_rpr_check_db | isc_spb_rpr_ignore_checksum;
            spb->insertInt(&st.W, isc_spb_options, static_cast<int>(options));
        },
        QStringLiteral("validate"), OnLine);
}

void FbLocalServiceBackup(const QString& Database, const QString& BackupFile)
{
    EnsureEmbeddedEnvironment();
    // The empty server name selects the embedded engine, so both paths are files of this computer.
    FbServiceBackup(QString(), Database, BackupFile, TFbServerLogin{QStringLiteral("SYSDBA"), QString()});
}

void FbLocalServiceRestore(const QString& BackupFile, const QString& Database, bool Replace)
{
    EnsureEmbeddedEnvironment();
    FbServiceRestore(QString(), BackupFile, Database, TFbServerLogin{QStringLiteral("SYSDBA"), QString()}, Replace);
}
