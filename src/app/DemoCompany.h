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
    bool IsDemo = false;
    QString DbPath() const { return DbFolder + QLatin1Char('/') + DbName; }
};

constexpr const char* kDemoCompanyCode = "001";

// The company registry file of this user.
QString CompanyRegistryFile();
// Reads the entry of a company code; false when the registry has none.
bool ReadCompanyEntry(const QString& code, TDemoCompanyEntry& entry);
// Writes the demo company's data into its new database: the 84 month rows
// (March year-end, month-end close, the month of today first open) and the
// tax rates in force. Raises on a database error.
void FillDemoCompany(const QString& dbPath, const QDate& today);
// Creates the demo company (registry entry and database) unless it exists;
// answers a message on failure, empty on success.
QString EnsureDemoCompany();
