#pragma once
// The backup folder of a company's data on a chosen drive: on removable
// media at the drive's root, on fixed drives below the company-root folder
// moved to that drive ("D:\<company root>\BAKDT\<sub folder>"). The drive is
// checked, a missing folder is made with the maker's access entry, and
// every problem is an EBakdtException with a numbered message.
#include "platform/vcl/Classes.h"

#include <QString>

class EBakdtException : public Exception {
public:
    EBakdtException(int Code, const QString& Msg) : Exception(Msg), ErrorCode(Code), ErrorMsg(Msg) {}
    QString ClassName() const override { return QStringLiteral("EBakdtException"); }
    int ErrorCode; // 0 ... 11
    QString ErrorMsg;
};

// The message of a code (two lines joined by CR LF where it has two);
// empty outside 0 ... 11.
QString BakdtErrorMessage(int Code);

// Drive: a drive text whose first character counts (empty: the drive of
// the command interpreter); SubFolder: a relative folder such as the
// company's backup-data folder; Mode 0 prepares a backup (writing), 1 a
// restore (reading); Create allows making a missing folder. Path receives
// the folder (in the Windows form). Raises EBakdtException 2 (no such
// drive), 3 (not ready), 4 (not formatted), 5 (write-protected or no
// access), 7 (no free space), 8 (the access entry failed), 9 (the folder
// could not be made), 10 (no backup data for a restore), 11 (the access
// library is missing).
void GetBackupFolder(const QString& Drive, const QString& SubFolder, int Mode, QString& Path, bool Create = true);
