#pragma once
// QBCFBackupLog: the history of the finished backups and restores of the
// company (QB_BACKUP), newest last with the cursor on it.
#include "shell/TFMWGPR_031.h"

class QTableWidget;
class TLabel;
class TssButton;

class TFMQBCFBackupLog : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBCFBackupLog(TComponent* AOwner = nullptr);
    ~TFMQBCFBackupLog() override;

    TLabel* lblTitle = nullptr;
    QTableWidget* dbgMain = nullptr;
    TssButton* btnClose = nullptr;

    void Execute();
    // Reads the rows (the activation does it).
    void OpenHistory();
    void FormActivate(TObject* Sender) override;

    // "yyyy/mm/dd" and the time "h:nn:ss" right-aligned in nine characters.
    static QString DateTimeText(int StartDate, int StartTime);

private:
    bool FOpened = false;
    bool FShowDebugColumns = false;
};
