#pragma once
// QBBkRtInfo: what a backup medium holds beside what the current data are,
// shown before a backup (after [データ確認]) and before every restore.
#include "shell/TFMWGPR_031.h"

#include <QString>

class QGroupBox;
class TLabel;
class TPanel;
class TssButton;

class TFMQBBkRtInfo : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBBkRtInfo(TComponent* AOwner = nullptr);
    ~TFMQBBkRtInfo() override;

    bool FIsFromBackUP = true;
    QString FsDrive, FsBackupDate, FsBackupTime, FsBackupVer;
    bool FResult = false;

    TPanel* pnlMain = nullptr;
    QGroupBox* gbxBackupDtInfo = nullptr;
    QGroupBox* gbxUnyouDtInfo = nullptr;
    TLabel* lblDataInfo = nullptr;
    TLabel* lblCD = nullptr;
    TLabel* lblTradeNM = nullptr;
    TLabel* lblDtInfoFromBk = nullptr;
    TLabel* lblDtInfoFromSp = nullptr;
    TLabel* lblDtInfoFromRt = nullptr;
    TLabel* lblZenDtInfoFromBt = nullptr;
    TLabel* lblZenDtInfoFromSp = nullptr;
    TLabel* lblZenDtInfoFromRt = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    // True when the user pressed the start button (and, before a restore,
    // confirmed 4884).
    bool Execute(bool IsFromBackup, const QString& sDrive, const QString& sBackupDate, const QString& sBackupTime,
                 const QString& sBackupVer, const QString& sTradeName, const QString& sLastSlipDate);

    void btnOKClick(TObject* Sender);
    // The start button takes the first focus: Enter starts.
    void FormShow(TObject* Sender) override;

private:
    TLabel* FTitles[8] = {};
    void Prepare(const QString& sTradeName, const QString& sLastSlipDate);
};

// "yyyy年mm月版" and the release mark of a version value; empty for empty.
QString BackupVersionText(const QString& Version);
// This program's display version as the dialog shows it: "yyyy年mm月版"
// followed by its seventh character, whatever it is; empty for empty.
QString ProgramVersionText(const QString& Version);
// The client code text "ccccc/ccc".
QString BackupClientCodeText();
