#pragma once
// QBSECURITY: the automatic recovery of a company ("データ自動復旧機能").
// At every normal end the company is backed up into the automatic backup
// folder (one generation, a backup set of QBBackupSet.h); the overwrite
// save of the menu takes the same copy on demand; a start after an
// abnormal end checks the database and offers to restore that copy when
// the database is damaged. Outcomes go to the trace log as single words.
#include "util/TDM_001.h"

#include <QString>

class TDMSECURITY : public TDM_001 {
public:
    explicit TDMSECURITY(TComponent* AOwner = nullptr);
    ~TDMSECURITY() override;

    QString EXEDir, DbFld, BackUpFld, P2PFld, DBPath, BackUpDBPath;
    double MotoSize = 0;
    double SakiSize = 0;

    // The normal end (connection closed), after a manual backup or a
    // restore: copies when automatic recovery or the upload is in use;
    // always writes [Control] "ABNORMALEND" = "0". Nothing in edition 4.
    void DoAutoBackUp(bool ShowDialog);
    // The overwrite save: asks (4614), copies, then recomputes the index
    // statistics outside edition 4.
    void UwagakiBackUp(bool ShowDialog);
    // At start-up with the company connection closed: false ends the start.
    bool DoAutoRestore();
    // The company connection exists and is inside a transaction.
    static bool IsDBInTransaction();

    // The copy into the automatic backup folder; true when it was made.
    bool CopyToBackupFolder(bool ShowDialog);
    // The restore from the automatic backup folder; true when restored.
    bool RestoreFromBackupFolder();
};
