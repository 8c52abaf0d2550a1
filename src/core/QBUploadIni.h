#pragma once
// The per-company settings of the data-centre upload utility,
// "DtUpload/QBUpUty.ini" in the user's data folder (nothing is written into
// the program folder): one section per company, named by its three-digit
// code; every value stored scrambled and in double quotes. The company
// selection names the company there, the backup and upload steps keep
// their state there.
#include <QString>

// The utility's settings file.
QString UploadIniFileName();

// A value of the open company's section (TLK_EXEINFO.CompanyCd).
void WriteUploadIniValue(const QString& Key, const QString& Value);
QString ReadUploadIniValue(const QString& Key);
