#pragma once
// The company registry: qbmain.INI in the user's configuration folder (code
// page 932), one section per company named by its code as three digits
// ("001"), with the keys "Name", "DbFolder", "DbName", "DbServer",
// "IsDemo", "CSMode" and "LastUserID".
//
// A new company gets its data folder (UserDataFolder()/QBDATA/<ccc>), its
// database created from the schema with its month rows, and its registry
// entry - all or nothing: when any step fails, the entry is not written and
// the half-made database and the folder made for it are removed again.
#include <QList>
#include <QString>
#include <functional>

class TFDConnection;

struct TQBCompanyEntry {
    int CompanyCd = 0;
    QString Name;
    QString DbFolder;
    QString DbName;
    QString DbServer;
    bool IsDemo = false;
    QString CSMode;
    QString LastUserID;

    // The registry section: the code as three digits.
    QString Section() const;
    // DbFolder + "/" + DbName (empty when either is missing).
    QString DbPath() const;
};

// The registry file (the same file QBSystemIni.h's CompanyListIniFileName
// names).
QString CompanyRegistryFileName();

// The registered companies in file order: every numeric section of the
// registry whose code lies in 0..999.
QList<TQBCompanyEntry> ReadRegisteredCompanies();
// One company's entry; false when the registry has no section of that code.
bool ReadRegisteredCompany(int CompanyCd, TQBCompanyEntry& Entry);
// The smallest code 1..999 that no section uses; 0 when all are taken.
int NextFreeCompanyCode();
// The data folder a new company of this code gets:
// UserDataFolder()/QBDATA/<ccc>.
QString DefaultCompanyDataFolder(int CompanyCd);
// The database file name a new company gets.
QString DefaultCompanyDbName();

// What a new company's database starts with.
struct TQBNewCompanyParams {
    // Month (1..12) of the fiscal year's last month.
    int KessanTuki = 3;
    // Closing day of an ordinary month (0 = month end, else 1..28).
    int CloseDay = 0;
    // First open month yyyymm; 0 = the month of today.
    int FirstOpenYm = 0;
};

// Extra rows written into the new database inside the transaction of its
// month rows (the demo company's tax rates...). Raising makes the
// registration fail as a whole.
using TQBCompanyFillFunc = std::function<void(TFDConnection* Conn)>;

// Creates the database of a new company: the folder (made private to the
// user when it did not exist), the database file from the schema, the month
// rows and Fill, in one transaction. Refuses an existing database file. On
// failure nothing it made stays behind (file removed, folder removed when
// made here and empty); the reason is answered, empty on success.
QString CreateCompanyDataFiles(const QString& DbFolder, const QString& DbName, const TQBNewCompanyParams& Params,
                               const TQBCompanyFillFunc& Fill = {});

// Writes the whole section of the entry in one write of the registry file
// (under the file's lock). Refuses a code outside 0..999, a code that is
// registered already, and an entry without Name, DbFolder or DbName. The
// reason is answered, empty on success.
QString WriteCompanyRegistryEntry(const TQBCompanyEntry& Entry);

// The accounting office code of a registered company: the key "AOCD" of
// its section, which the start reads into the running program. Read gives
// 0 when none is stored; Write refuses a company that is not registered and
// answers the reason it failed, empty on success.
int ReadCompanyOfficeCode(int CompanyCd);
QString WriteCompanyOfficeCode(int CompanyCd, int Code);

// Registers a new company. Entry.CompanyCd 0 takes NextFreeCompanyCode();
// an empty DbFolder / DbName takes the defaults above. Entry is completed
// with the values used. The reason of a refusal or failure is answered
// (nothing is left behind then), empty on success.
QString RegisterNewCompany(TQBCompanyEntry& Entry, const TQBNewCompanyParams& Params = {},
                           const TQBCompanyFillFunc& Fill = {});
