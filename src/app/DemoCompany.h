#pragma once
// The demo company that the run script starts the main program on: its
// entry in the company registry (qbmain.INI in the user's configuration
// folder, code page 932, one section per company code) and its embedded
// database in the user's data folder.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QDate;
class QWidget;
class TNamedMutex;

struct TDemoCompanyEntry {
    QString Code;
    QString Name;
    QString DbFolder;
    QString DbName;
    QString DbServer; // the server edition's database server; empty for a file
    bool IsDemo = false;
    QString DbPath() const { return DbFolder + QLatin1Char('/') + DbName; }
};

constexpr const char* kDemoCompanyCode = "001";
// The demo company of the server edition: its database lies on the user's
// private database server (scripts/fbserver).
constexpr const char* kServerDemoCompanyCode = "004";
// The trade name the demo company is registered under (the server edition's
// with Server).
QString DemoCompanyName(bool Server);

// The company registry file of this user.
QString CompanyRegistryFile();
// Reads the entry of a company code; false when the registry has none.
bool ReadCompanyEntry(const QString& code, TDemoCompanyEntry& entry);
// Writes the demo company's data into its new database: the 84 month rows
// (March year-end, month-end close, the month of today first open), the
// tax rates in force and the invoice sheets in one transaction, then the
// starting masters (QBDemoMasters) stored by the administrator. Raises on a
// failure.
void FillDemoCompany(const QString& dbPath, const QDate& today);
// The starting masters of a new demo company stored through the masters'
// stores in a session of the demo administrator (TDemoSession) on the
// embedded database DbPath, or with Server the database DbPath on that
// server; Today is the session's working date. Answers the reason of a
// failure, empty on success.
QString FillDemoMastersAsAdministrator(const QString& DbPath, const QString& Server, const QDate& Today);
// Creates the demo company (registry entry and database) unless it exists;
// answers a message on failure, empty on success. The database is made
// under DemoDatabaseBeingMade(its path) and takes its own name only once it
// is complete, so an interrupted set-up never leaves a company that a later
// run takes as made: the next run removes the unfinished file and makes the
// company again. A database at the company's path that the registry does
// not name yet (an earlier set-up ended before registering it) is put
// aside as DemoDatabaseSetAside(its path) and made again. A registered one
// is the user's and never made again; one without its month rows (what an
// interrupted set-up once left registered) is reported with what to remove.
// Notice, when
// given, hears what the set-up does besides the ordinary (the long making,
// a leftover removed).
QString EnsureDemoCompany(const std::function<void(const QString&)>& Notice = {});
// The name of the demo database while it is being made, and the name an
// unregistered one found at the company's path is put aside under.
QString DemoDatabaseBeingMade(const QString& DbPath);
QString DemoDatabaseSetAside(const QString& DbPath);

// The demo set-up (qbmain --demo-setup) runs in one process of the user at a
// time: two at once would make the company twice and give the administrator
// two passwords. The lock is a named mutex in the user's data folder; one
// left behind by a killed process is taken over.
class TDemoSetupLock {
public:
    TDemoSetupLock();
    ~TDemoSetupLock();
    TDemoSetupLock(const TDemoSetupLock&) = delete;
    TDemoSetupLock& operator=(const TDemoSetupLock&) = delete;
    // Takes the lock; while another set-up holds it, tells Notice which
    // process and lock file it waits for and waits at most WaitMs. Answers
    // the reason when it was not taken, empty when held.
    QString Take(int WaitMs, const std::function<void(const QString&)>& Notice = {});
    // The lock file that stands for the set-up.
    QString FileName() const;

private:
    std::unique_ptr<TNamedMutex> FMutex;
};

// How long a set-up waits for another one: a complete set-up takes seconds,
// a few minutes on a busy disk.
constexpr int kDemoSetupLockWaitMs = 10 * 60 * 1000;

// The demo set-up runs without anyone to answer a window: a window that
// waits for an answer (a modal form or message box) while the guard lives
// would wait for ever, the more so without a display. The guard reports its
// title and texts to OnWindow instead; the default ends the process with
// them on the error output (exit code 1): nothing the set-up makes counts as
// made before it is complete, so the next run starts cleanly.
class TDemoSetupWindowGuard : public QObject {
public:
    using TWindowFunc = std::function<void(const QString& Text, QWidget* Window)>;
    explicit TDemoSetupWindowGuard(TWindowFunc OnWindow = {});
    ~TDemoSetupWindowGuard() override;
    // The title and the texts of a window's labels, as the report gives them.
    static QString WindowText(QWidget* Window);

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    TWindowFunc FOnWindow;
};

// Before the application object: the demo set-up shows no window, so it
// needs no display; without a chosen platform it takes the offscreen one
// (without a display the default one would abort the process). Does
// nothing for another start.
void PrepareDemoSetupProcess(int argc, char** argv);
// Creates the server edition's demo company on Server ("host/port") unless
// it is registered there: its database DbFolder + "/WGNDT004.FDB" on the
// server, made through the server with this user's login for it, and its
// registry entry naming server and database (never a login). An entry of
// the code that names another server (a server set up anew) is replaced.
// Answers a message on failure, empty on success.
QString EnsureServerDemoCompany(const QString& Server, const QString& DbFolder);
