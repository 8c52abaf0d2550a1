#pragma once
// The program's settings files, read and written with the profile-file
// rules of the platform the system was designed on: keys and sections
// case-insensitive, a missing file/section/key reads as empty, section
// names may contain "/", every write reaches the file at once (written to a
// temporary file and renamed into place), code page 932.
//
//   QB2.INI      system settings: [Control] + one section per screen class
//   qbmain.INI   company registry: one section per company ("%.3d")
//   QBKANYO.INI  settings of the open company (in its data folder)
#include <QString>
#include <QStringList>

// QB2.INI (per-user; per PC in edition 4).
QString ReadSystemIni(const QString& Section, const QString& Key);
void ReadSystemIni(const QString& Section, const QString& Key, QString& Value);
// The program's display version: [Control] "DispVersion" as an installer
// writes it, else the program's own version (no installer writes it here),
// so that footers, backups and peer messages always name a version.
QString ReadDispVersion();
void WriteSystemIni(const QString& Section, const QString& Key, const QString& Value);
QString SystemIniFileName();

// qbmain.INI.
QString ReadCompanyListIni(const QString& Section, const QString& Key);
void ReadCompanyListIni(const QString& Section, const QString& Key, QString& Value);
void WriteCompanyListIni(const QString& Section, const QString& Key, const QString& Value);
void EraseCompanyListSection(const QString& Section);
// Sections whose names are numbers (the registered company codes), in file order.
QStringList GetNumericSections(const QString& IniFileName);
QString CompanyListIniFileName();

// QBKANYO.INI of the open company. Value is cleared first.
void ReadCompanyIni(const QString& Section, const QString& Key, QString& Value);
QString ReadCompanyIni(const QString& Section, const QString& Key);
void WriteCompanyIni(const QString& Section, const QString& Key, const QString& Value);
void DeleteCompanyIniKey(const QString& Section, const QString& Key);
QString GetCompanyIniFileName();

// [Control] tests of QB2.INI.
bool IsCloudEdition();       // "ISQB4CLOUD" = "1"
bool IsDemoEnvironment();    // "DEMOENV" = "1"
bool IsInspect4Cloud();      // "IsQBInspect4Cloud" = "1"
bool IsEditionQB3();         // "SysKnd" = "3"
bool IsMetaFrame();          // "MetaFrame" = "1"

// ---- added with the implementation ----

// The writers above never raise: a file that cannot be written (or that
// failed to load, and is therefore never written back) keeps its old
// content and the failure goes to the log. These forms answer it instead:
// false with the reason in Error.
bool TryWriteSystemIni(const QString& Section, const QString& Key, const QString& Value, QString* Error = nullptr);
bool TryWriteCompanyListIni(const QString& Section, const QString& Key, const QString& Value, QString* Error = nullptr);
bool TryWriteCompanyIni(const QString& Section, const QString& Key, const QString& Value, QString* Error = nullptr);
bool TryDeleteCompanyIniKey(const QString& Section, const QString& Key, QString* Error = nullptr);

// One value of any settings file with the rules above (empty when missing).
QString ReadProfileString(const QString& FileName, const QString& Section, const QString& Key);
bool WriteProfileString(const QString& FileName, const QString& Section, const QString& Key, const QString& Value,
                        QString* Error = nullptr);

// The folder of QBKANYO.INI: the one set here when not empty (tests, and the
// start steps before the company connection exists); else the folder of the
// open company database ("DB_QB2"); else qbmain.INI "DbFolder" of the open
// company (TLK_EXEINFO.CompanyCd). Edition 4 keeps a file per company in the
// user's configuration folder.
void SetCompanyIniFolder(const QString& Folder);
QString CompanyIniFolder();
// The open company's data folder without trailing separator: the folder set
// above; else the folder of the open company database ("DB_QB2", a file of
// this computer); else qbmain.INI "DbFolder" of TLK_EXEINFO.CompanyCd.
QString CompanyDataFolder();
