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
