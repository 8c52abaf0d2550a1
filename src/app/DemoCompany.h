#pragma once
// The demo company that the run script starts the main program on: its
// entry in the company registry (qbmain.INI in the user's configuration
// folder, code page 932, one section per company code) and its embedded
// database in the user's data folder.
#include <QString>

class QDate;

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
// answers a message on failure, empty on success.
QString EnsureDemoCompany();
// Creates the server edition's demo company on Server ("host/port") unless
// it is registered there: its database DbFolder + "/WGNDT004.FDB" on the
// server, made through the server with this user's login for it, and its
// registry entry naming server and database (never a login). An entry of
// the code that names another server (a server set up anew) is replaced.
// Answers a message on failure, empty on success.
QString EnsureServerDemoCompany(const QString& Server, const QString& DbFolder);
