/*
 * Records backups and restores as rows of the company database's QB_BACKUP table. Execute picks a
 * connection, reads the data version and, inside a transaction, writes the row for the given step.
 * The caller's record links the steps: a before step fills it and gives it a number, and the
 * matching after step needs that same record back. A finished backup updates its row, while a
 * finished restore inserts a new one.
 */
#include "peer/QBDMBACKUPLOG.h"

#include "core/TDMMAINDB.h"
#include "core/TDMSUBDB.h"
#include "platform/db/FDConnection.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDateTime>
#include <cmath>
#include <memory>

namespace {

constexpr int kFirstVersionWithTable = 20141000;

QString blFixed(const char16_t* Field)
{
    return FixedToStr(Field, 20);
}

int blNowDate()
{
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// hhmmss00: hours x 1,000,000 + minutes x 10,000 + seconds x 100.
int blNowTime()
{
    // 09:05:07 gives 9000000 + 50000 + 700 = 9050700, so an hour below 10 leaves a number of seven
    // digits or fewer.
    const QTime t = QTime::currentTime();
    return t.hour() * 1000000 + t.minute() * 10000 + t.second() * 100;
}

} // namespace

int BackupLogSystemKind(bool ForScreen)
{
    if (ForScreen && IsCloudEdition())
        return 0;
    if (TLK_EXEINFO.Edition != 4)
        return 2;
    return IsEditionQB3() ? 3 : 4;
}

int BytesToMegabytes(double Bytes)
{
    // Zero and negative sizes give 0. From there 1 byte gives 1, 1048576 bytes still give 1 and
    // 1048577 give 2.
    if (Bytes <= 0)
        return 0;
    return static_cast<int>(std::ceil(Bytes / 1048576.0));
}

TDMQBBACKUPLOG::TDMQBBACKUPLOG(TComponent* AOwner) : TDM_001(AOwner) {}

TDMQBBACKUPLOG::~TDMQBBACKUPLOG() = default;

void TDMQBBACKUPLOG::Fill(TBackup_Rec& Rec, TFDConnection* Conn)
{
    // The caller sets drive and size before the step. They are put aside because the reset below
    // clears the whole record, including flags and end times left by an earlier run.
    const char16_t drive = Rec.BACKUP_DRIVE;
    const int size = Rec.DATA_SIZE_MB;
    Rec = TBackup_Rec();
    Rec.BACKUP_DRIVE = drive;
    Rec.DATA_SIZE_MB = size;
    Rec.BACKUP_SEQ = Conn->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(BACKUP_SEQ), 0) FROM QB_BACKUP")).toInt() + 1;
    Rec.KND_SYSTEM = BackupLogSystemKind();
    StrToFixed(Rec.USER_ID, 20, TLK_EXEINFO.UserID);
    StrToFixed(Rec.COMPUTER_NM, 15, TLK_EXEINFO.ComputerName().left(15));
    Rec.START_DATE = blNowDate();
    Rec.START_TIME = blNowTime();
}

void TDMQBBACKUPLOG::Insert(const TBackup_Rec& Rec, TFDConnection* Conn)
{
    // A drive of 0 is passed as a null QString, not as a text holding a NUL character.
    Conn->ExecSQL(QStringLiteral("INSERT INTO QB_BACKUP (BACKUP_SEQ, KND_SYSTEM, IS_RESTORE, IS_SUCCESS, START_DATE, "
                                 "START_TIME, END_DATE, END_TIME, BACKUP_DRIVE, DATA_SIZE_MB, DATA_VERSION, USER_ID, "
                                 "COMPUTER_NM) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11, :P12, :P13)"),
                  {Rec.BACKUP_SEQ, Rec.KND_SYSTEM, Rec.IS_RESTORE, Rec.IS_SUCCESS, Rec.START_DATE, Rec.START_TIME,
                   Rec.END_DATE, Rec.END_TIME, Rec.BACKUP_DRIVE ? QString(QChar(Rec.BACKUP_DRIVE)) : QString(),
                   Rec.DATA_SIZE_MB, Rec.DATA_VERSION, blFixed(Rec.USER_ID), blFixed(Rec.COMPUTER_NM)});
}

void TDMQBBACKUPLOG::Execute(TBackupStep BackupStep, TBackup_Rec& Rec)
{
    if (!TDMSUBDB::ExistsCompanyWfb())
        return;
    // The company connection when it is open, else a connection of this
    // call to the company database file.
    std::unique_ptr<TFDConnection> own;
    // conn only borrows. A connection opened here belongs to own, which deletes it on every way
    // out, early returns and exceptions included.
    TFDConnection* conn = nullptr;
    if (DMMAINDB && !DMMAINDB->IsSuspended() && DMMAINDB->dtbMain->Connected()) {
        conn = DMMAINDB->dtbMain;
    } else {
        if (TLK_EXEINFO.Edition == 4 || CompanyDatabasePath().isEmpty())
            return;
        own.reset(new TFDConnection(nullptr));
        own->Params->SetDatabase(CompanyDatabasePath());
        own->Params->SetCharacterSet(QStringLiteral("UTF8"));
        own->Open();
        conn = own.get();
    }
    const QVariant v = conn->ExecSQLScalar(QStringLiteral("SELECT MAX(QB2VERSION) FROM QB_CTRLINFO"));
    // MAX over an empty table is NULL. It counts as version 0, which is below the limit, so
    // nothing is written.
    const int version = v.isNull() ? 0 : v.toInt();
    if (version < kFirstVersionWithTable)
        return;
    // The number is taken inside the transaction that writes the row; the
    // key refuses a second writer of the same number.
    const bool own_tx = !conn->InTransaction();
    // A transaction already running on the shared connection belongs to whoever began it: the row
    // joins it, and its commit or rollback is left to them.
    if (own_tx)
        conn->StartTransaction();
    try {
        switch (BackupStep) {
        case bsBeforeBackup:
            Fill(Rec, conn);
            // Set after Fill, whose reset would clear it; the same order holds for the restore
            // step.
            Rec.DATA_VERSION = version;
            Insert(Rec, conn);
            break;
        case bsAfterBackup:
            // Rec must be the record that bsBeforeBackup filled: its BACKUP_SEQ selects the row,
            // and all other columns are written again from its fields.
            Rec.IS_SUCCESS = 1;
            Rec.END_DATE = blNowDate();
            Rec.END_TIME = blNowTime();
            conn->ExecSQL(QStringLiteral("UPDATE QB_BACKUP SET KND_SYSTEM = :P1, IS_RESTORE = :P2, IS_SUCCESS = :P3, "
                                         "START_DATE = :P4, START_TIME = :P5, END_DATE = :P6, END_TIME = :P7, BACKUP_DRIVE = :P8, "
                                         "DATA_SIZE_MB = :P9, DATA_VERSION = :P10, USER_ID = :P11, COMPUTER_NM = :P12 "
                                         "WHERE BACKUP_SEQ = :P13"),
                          {Rec.KND_SYSTEM, Rec.IS_RESTORE, Rec.IS_SUCCESS, Rec.START_DATE, Rec.START_TIME, Rec.END_DATE,
                           Rec.END_TIME, Rec.BACKUP_DRIVE ? QString(QChar(Rec.BACKUP_DRIVE)) : QString(),
                           Rec.DATA_SIZE_MB, Rec.DATA_VERSION, blFixed(Rec.USER_ID), blFixed(Rec.COMPUTER_NM),
                           Rec.BACKUP_SEQ});
            break;
        case bsBeforeRestore:
            Fill(Rec, conn);
            Rec.IS_RESTORE = 1;
            Rec.DATA_VERSION = 0;
            Insert(Rec, conn);
            break;
        case bsAfterRestore: {
            // The restored database does not hold the row written before the
            // restore (that went into the replaced file): one new row.
            TBackup_Rec r = Rec;
            r.DATA_VERSION = version;
            r.IS_RESTORE = 1;
            r.IS_SUCCESS = 1;
            r.END_DATE = blNowDate();
            r.END_TIME = blNowTime();
            // The number in Rec counts for the replaced database, so a new one is taken from the
            // restored table: if its highest is 12, this row becomes 13. Start time, drive and
            // user still come from Rec.
            r.BACKUP_SEQ =
                conn->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(BACKUP_SEQ), 0) FROM QB_BACKUP")).toInt() + 1;
            Insert(r, conn);
            // Copied back only after the insert succeeded; if it throws, the caller's record is
            // unchanged.
            Rec = r;
            break;
        }
        }
        if (own_tx)
            conn->Commit();
    } catch (...) {
        // Only a transaction begun here and still open is rolled back; the error then goes on to
        // the caller.
        if (own_tx && conn->InTransaction())
            conn->Rollback();
        throw;
    }
}
