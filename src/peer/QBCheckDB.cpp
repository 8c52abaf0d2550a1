/*
 * Checks the company database for damage and, in the full run, rebuilds it from a backup and
 * restore when validation fails. Execute validates with repair first; if that is not enough it
 * restores a backup into a second file, copies that over the database and validates once more.
 * ExecuteCheckOnly just validates and shows the findings. Both read the outcome from the
 * validator's ListResult, which also tells a file held by another program from a damaged one, and
 * that case ends the program instead of going on to a rebuild.
 */
#include "peer/QBCheckDB.h"

#include "core/TDMMAINDB.h"
#include "peer/FBValidate.h"
#include "peer/QBBackupSet.h"
#include "platform/rtl/ResStrings.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "platform/vcl/Forms.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssIniFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <memory>

namespace {

// A wait window for the length of one step.
struct CheckWait {
    // The window lives as long as the enclosing block, so the blocks in Execute and
    // ExecuteCheckOnly close it before any message is shown.
    std::unique_ptr<TFMQB_WaitMsg> W;
    CheckWait(const QString& Caption, const QString& Text) : W(new TFMQB_WaitMsg(nullptr)) { W->Execute(Caption, Text); }
    ~CheckWait()
    {
        if (W)
            W->CloseByProgram();
    }
};

} // namespace

QString CheckDbInUseMessage()
{
    return LoadStr(4775) + QStringLiteral("\r\n\r\n") + LoadStr(4776);
}

TDMQBCheckDB::TDMQBCheckDB(TComponent* AOwner) : TDM_001(AOwner), QB_FBValidate(new TDMFBValidate(this)) {}

TDMQBCheckDB::~TDMQBCheckDB() = default;

QString TDMQBCheckDB::Database() const
{
    return DatabaseFile.isEmpty() ? CompanyDatabasePath() : DatabaseFile;
}

// Execute takes the stamp once, so its log keys and the name of the kept copy share one time.
// 09:30:15 gives "09301500", the last two digits being fixed zeros.
void TDMQBCheckDB::TakeStamp()
{
    const QDateTime now = QDateTime::currentDateTime();
    FDateStr = now.date().toString(QStringLiteral("yyyyMMdd"));
    FTimeStr = now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00");
}

// Kind is "V" for validation or "R" for backup and restore. An entry may hold several lines; each
// non-empty one gets its own key, numbered on across entries, such as "20240105/09301500/V1", then
// "V2".
void TDMQBCheckDB::WriteLog(const QString& Kind)
{
    int n = 0;
    for (const QString& entry : QB_FBValidate->ListResult) {
        for (const QString& piece : entry.split(QStringLiteral("\r\n"))) {
            const QString line = piece.trimmed();
            if (line.isEmpty())
                continue;
            ++n;
            const QString key = QStringLiteral("%1/%2/%3%4").arg(FDateStr, FTimeStr, Kind).arg(n);
            if (!TryWriteCompanyIni(QStringLiteral("Validation"), key, line))
                break;
        }
    }
}

// The test rests on the engine's message texts. The first two must both appear, though they may
// stand in different entries, hence the join; each of the later ones is enough alone.
bool TDMQBCheckDB::ReportsInUse() const
{
    const QString all = QB_FBValidate->ListResult.join(u'\n');
    if (all.contains(QLatin1String("bad parameters on attach or create database"), Qt::CaseInsensitive)
        && all.contains(QLatin1String("secondary server attachments cannot validate databases"), Qt::CaseInsensitive))
        return true;
    // The embedded engine of another program holds the file.
    return all.contains(QLatin1String("Database already opened with engine instance"), Qt::CaseInsensitive)
        || all.contains(QLatin1String("lock time-out"), Qt::CaseInsensitive)
        || all.contains(QLatin1String("object in use"), Qt::CaseInsensitive);
}

void TDMQBCheckDB::ShowInUse()
{
    // Another program holds the file: nothing here can be done with it
    // until that ends, so the program ends after the message.
    FInUse = true;
    ErrorMessage(CheckDbInUseMessage(), {dbkOk}, dbkOk, 767);
    ApplicationTerminate();
}

bool TDMQBCheckDB::Execute()
{
    FInUse = false;
    TakeStamp();
    // Set before the first validation and still in force for the last one, which therefore checks
    // the replaced file.
    QB_FBValidate->DBName = Database();
    bool sound = false;
    {
        CheckWait wait(QStringLiteral("データベースの検査中"), QStringLiteral("データベースを検査中です。"));
        sound = QB_FBValidate->ValidateRepair();
        if (!sound)
            WriteLog(QStringLiteral("V"));
    }
    if (sound)
        return true;
    // Must come before the rebuild, which would otherwise start on a file another program is
    // using.
    if (ReportsInUse()) {
        ShowInUse();
        return false;
    }
    const QString ccc = CompanyCode3(TLK_EXEINFO.CompanyCd);
    const QString work = ValidationFolder(TLK_EXEINFO.CompanyCd);
    ForcePrivateFolder(work);
    const QString backup = QDir(work).filePath(QStringLiteral("BACKUP.") + ccc);
    const QString repair = QDir(work).filePath(QStringLiteral("REPAIR.") + ccc);
    {
        CheckWait wait(QStringLiteral("データベース検査中"), QStringLiteral("データベースを検査中です。"));
        QB_FBValidate->BackFileNm = backup;
        QB_FBValidate->RestDBName = repair;
        // On failure both work files are removed and the database has not been touched yet.
        if (!QB_FBValidate->BackupAndRestore()) {
            WriteLog(QStringLiteral("R"));
            QFile::remove(backup);
            QFile::remove(repair);
            return false;
        }
        if (!QFileInfo::exists(repair))
            return false;
        // With ccc 001 the name is like "20240105_09301500.001", so runs at different seconds keep
        // separate copies.
        const QString kept = QDir(work).filePath(FDateStr + QLatin1Char('_') + FTimeStr + QLatin1Char('.') + ccc);
        CopyFileTo(Database(), kept);
        // The rebuilt file replaces the database in one rename.
        if (!CopyFileTo(repair, Database()))
            return false;
        QFile::remove(repair);
        QFile::remove(backup);
    }
    CheckWait wait(QStringLiteral("データベースの検査中"), QStringLiteral("データベースを検査中です。"));
    // False here means the rebuilt file, already in place, still fails validation.
    if (QB_FBValidate->ValidateRepair())
        return true;
    WriteLog(QStringLiteral("V"));
    return false;
}

// Takes no stamp and writes no log; findings go only to the message.
bool TDMQBCheckDB::ExecuteCheckOnly()
{
    FInUse = false;
    QB_FBValidate->DBName = Database();
    bool sound = false;
    {
        CheckWait wait(QStringLiteral("データチェック"), QStringLiteral("データのチェック中です。"));
        sound = QB_FBValidate->ValidateCheckOnly();
    }
    if (sound)
        return true;
    if (ReportsInUse()) {
        ShowInUse();
        return false;
    }
    ErrorMessage(QB_FBValidate->ListResult.join(QStringLiteral("\r\n")));
    return false;
}
