#pragma once
// QBDMBACKUPLOG: the rows of QB_BACKUP that every backup and restore,
// manual or automatic, leaves in the company database.
#include "util/TDM_001.h"

#include <QString>

struct TBackup_Rec {
    int BACKUP_SEQ = 0;
    int KND_SYSTEM = 0;
    int IS_RESTORE = 0;
    int IS_SUCCESS = 0;
    int START_DATE = 0;
    int START_TIME = 0;
    int END_DATE = 0;
    int END_TIME = 0;
    char16_t BACKUP_DRIVE = 0;
    int DATA_SIZE_MB = 0;
    int DATA_VERSION = 0;
    char16_t USER_ID[21] = {};
    char16_t COMPUTER_NM[17] = {};
};

enum TBackupStep { bsBeforeBackup, bsAfterBackup, bsBeforeRestore, bsAfterRestore };

// The edition kind the rows carry: 2 in edition 2; in edition 4, 3 with
// SysKnd 3, else 4. ForScreen: the kind the history lists (0 in the cloud
// edition, which no row carries).
int BackupLogSystemKind(bool ForScreen = false);
// Megabytes of Bytes, rounded up.
int BytesToMegabytes(double Bytes);

class TDMQBBACKUPLOG : public TDM_001 {
public:
    explicit TDMQBBACKUPLOG(TComponent* AOwner = nullptr);
    ~TDMQBBACKUPLOG() override;

    // Writes the row of a step; Rec is updated in place. Nothing without a
    // company database file or below data version 20141000. Database
    // errors propagate.
    void Execute(TBackupStep BackupStep, TBackup_Rec& Rec);

private:
    void Fill(TBackup_Rec& Rec, class TFDConnection* Conn);
    void Insert(const TBackup_Rec& Rec, class TFDConnection* Conn);
};
