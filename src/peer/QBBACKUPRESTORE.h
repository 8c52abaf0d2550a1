#pragma once
// QBBACKUPRESTORE: the backup and restore screen of one company. Backup
// mode ("BACKUP") writes a backup set (QBBackupSet.h) into the company's
// backup folder on the chosen drive, or below a folder the user chose
// instead of a drive; any other mode restores from it. A
// backup across several removable disks is not offered (the system counts
// as Windows 8 or later): a drive without room refuses with code 79, a
// medium of such a backup is refused with code 972. A backup may still
// write over such a backup: its description is read from the medium's
// manifest.
#include "shell/TFMWGPR_031.h"

#include <QString>
#include <functional>

class TLabel;
class TPanel;
class TaaMessageBar;
class TssButton;
class TssDriveComboBox;
class TssFileControl;
class TDMQBBACKUPLOG;
struct TBackupSetInfo;

class TFMQBBACKUPRESTORE : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBBACKUPRESTORE(TComponent* AOwner = nullptr);
    ~TFMQBBACKUPRESTORE() override;

    QString ProcKind;
    Word wk_Result = 0;
    double motoFreeSpace = 0;
    double sakiFreeSpace = 0;
    double DbFolderSize = 0;
    double RestoreSize = 0;
    bool FIsConfirm = false;
    QString sNowDateTime, sBackupDate, sBackupTime, sBackupVersion, sTradeName, sLastSlipDate;
    bool IsFinish = false;
    TDMQBBACKUPLOG* DMQBBACKUPLOG = nullptr;

    TPanel* pnlInfo = nullptr;
    TLabel* pnlMessage = nullptr;
    TLabel* lblLineTitle[4] = {};
    TLabel* lblLine[4] = {};
    TaaMessageBar* msgBar = nullptr;
    TssDriveComboBox* dvcDrive = nullptr;
    TLabel* lblDrvInfo = nullptr;
    // The folder that the chosen drive stands for, where the backup goes
    // (restore mode: where it is read from).
    TLabel* lblDrvFolder = nullptr;
    TLabel* lblExplanation = nullptr;
    // Chooses a folder of the user's own in place of a drive.
    TssButton* btnFolder = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    TssButton* btnConfirmation = nullptr;
    // Copies the backup (overwriting every file, read-only, hidden and
    // system ones included) with its progress window "データのバックアップ"
    // up for the whole copy.
    TssFileControl* fctlBackup = nullptr;

    // 13 done, 3 cancelled, 0 closed otherwise. "BACKUP" backs up, any
    // other text restores.
    Word ExecuteS(const QString& Mode);

    void btnOKClick(TObject* Sender);
    // The start button takes the first focus: Enter starts.
    void FormShow(TObject* Sender) override;
    void btnConfirmationClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void btnFolderClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

    // The chosen drive letter.
    QChar Drive() const;
    void SetDrive(QChar Letter);
    bool IsBackupMode() const { return ProcKind == QLatin1String("BACKUP"); }
    // The local folder of the backup of this company on a drive; empty
    // when the drive stands for no folder.
    static QString BackupFolderOf(QChar Letter);
    // A folder chosen in place of the drive (empty: the drive counts). The
    // backup goes into a folder of this company below it, as on the root
    // of a removable disk, so that several companies can share it.
    const QString& ChosenFolder() const { return FFolder; }
    void SetChosenFolder(const QString& Folder);
    // Where the backup goes (restore mode: where it is read from): below
    // the chosen folder, else on the chosen drive.
    QString TargetFolder() const;

    // How long a backup to a removable disk waits before the automatic
    // backup runs, in milliseconds (7 seconds unless set otherwise).
    static int RemovableSettleMs();
    static void SetRemovableSettleMs(int Ms);

private:
    QString FFolder;
    // The drive letter, or the chosen folder, as the information dialog
    // names the medium.
    QString DeviceText() const;
    void FillScreen();
    void ShowDriveFolder();
    void Measure();
    bool CheckMediumForConfirm();
    bool RunBackup();
    bool CreateBackup();
    bool RunRestore();
    // Takes what the medium says of its backup into sBackupDate and the
    // rest (sNowDateTime: the company's own last backup).
    void TakeMediumDescription(const TBackupSetInfo& Info);
    // The manifest of backups across several disks on the chosen medium:
    // "WGN_Q2DT/QBBackup.ini" on the drive (or below the chosen folder).
    QString ManifestFile() const;
};

// Opens the screen as the menus do: the abnormal-end mark cleared around
// it. Owner may be empty.
int RunBackupRestoreScreen(TComponent* Owner, const QString& Mode);
