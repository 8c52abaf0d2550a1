#include "peer/QBBACKUPRESTORE.h"

#include "controls/ssButtons.h"
#include "controls/ssDriveSelect.h"
#include "controls/ssFileControl.h"
#include "controls/ssMsgBar.h"
#include "core/QBConvert.h"
#include "core/QBProgramMutex.h"
#include "shell/QBTraceLog.h"
#include "core/TDMMAINDB.h"
#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDMQB_MRL.h"
#include "core/TDMSUBDB.h"
#include "core/TDMCONVBRCommon.h"
#include "peer/QBBackupSet.h"
#include "peer/QBBkRtInfo.h"
#include "peer/QBCheckDB.h"
#include "peer/QBDMBACKUPLOG.h"
#include "peer/QBDMLastSlip.h"
#include "peer/QBDirectoryWalk.h"
#include "peer/QBSECURITY.h"
#include "peer/QB_PtoP.h"
#include "peer/QB_UploadDataUtility.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "platform/win/Folders.h"
#include "shell/QBDialogs.h"
#include "shell/QBFolders.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDate.h"
#include "util/ssDrive.h"
#include "util/ssIniFile.h"
#include "util/ssBackupFolder.h"
#include "util/ssStrCrypt.h"
#include "util/ssWareki.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <algorithm>
#include <QStorageInfo>
#include <QTime>
#include <memory>

// shell/QBCommon.h (not included: its CompanyCode() meets a helper of the
// peer exchange in this folder's unity build).
int GetProgramVariant();

namespace {

const QString kControl = QStringLiteral("Control");

QString brCompanyIni(const char* Key)
{
    return ReadCompanyIni(kControl, QLatin1String(Key));
}

QString brCcc()
{
    return CompanyCode3(TLK_EXEINFO.CompanyCd);
}

QString brEraDate(const QDate& d)
{
    const TssDate sd = TssDate::CreateFromSeirekiINT(d.year() * 10000 + d.month() * 100 + d.day());
    return FormatWareki(QStringLiteral("gggze\"年\"zm\"月\"zd\"日\""), sd.DateTime());
}

QString brTimeText(const QTime& t)
{
    return QString::asprintf("%02d", t.hour()) + QStringLiteral("時") + QString::asprintf("%02d", t.minute())
         + QStringLiteral("分") + QString::asprintf("%02d", t.second()) + QStringLiteral("秒");
}

QString brToday()
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
}

TBackupSetSource brSource()
{
    TBackupSetSource s;
    s.CompanyCd = TLK_EXEINFO.CompanyCd;
    s.DatabaseFile = CompanyDatabasePath();
    s.DataFolder = RemoveTrailingDelimiter(GetDataFolder());
    if (s.DataFolder.isEmpty() && !s.DatabaseFile.isEmpty())
        s.DataFolder = QFileInfo(s.DatabaseFile).absolutePath();
    s.P2PFolder = CompanyP2PFolder(TLK_EXEINFO.CompanyCd);
    return s;
}

double brFolderSize(const QString& Folder, bool IsDb, bool Recursive = true)
{
    TQBDirWalk w;
    w.Execute_DirSize(Folder, QStringLiteral("*.*"), Recursive, IsDb);
    return static_cast<double>(w.TotalSize);
}

std::int64_t brFreeSpace(const QString& LocalFolder)
{
    QString f = LocalFolder;
    while (!f.isEmpty() && !QFileInfo(f).exists())
        f = QFileInfo(f).absolutePath() == f ? QString() : QFileInfo(f).absolutePath();
    return f.isEmpty() ? 0 : QStorageInfo(f).bytesAvailable();
}

// The trade name a medium carries: the scrambled "ClientName2", else
// "ClientName", else the current one.
QString brTradeName(const TBackupSetInfo& Info)
{
    if (!Info.ClientName2.isEmpty()) {
        TssStrCrypt crypt;
        const QString name = crypt.Decode(Info.ClientName2);
        if (!name.isEmpty())
            return name;
    }
    if (!Info.ClientName.isEmpty())
        return Info.ClientName;
    return TLK_EXEINFO.TradeName();
}

TDMQB_MRL* brMrl(std::unique_ptr<TDMQB_MRL>& Own)
{
    if (DMQB_MRL)
        return DMQB_MRL;
    Own.reset(new TDMQB_MRL(nullptr));
    return Own.get();
}

} // namespace

int RunBackupRestoreScreen(TComponent* Owner, const QString& Mode)
{
    SetAbnormalEnd(false);
    int r = 0;
    try {
        TFMQBBACKUPRESTORE f(Owner);
        r = f.ExecuteS(Mode);
    } catch (...) {
        SetAbnormalEnd(true);
        throw;
    }
    SetAbnormalEnd(true);
    return r;
}

TFMQBBACKUPRESTORE::TFMQBBACKUPRESTORE(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    // Enter walks past the buttons as past the fields; Space or a click
    // presses them.
    EnterPressesButton = false;
    SetName(QStringLiteral("FMQBBACKUPRESTORE"));
    SetBorderStyle(TFormBorderStyle::bsDialog);
    SetClientSize(560, 380);
    DMQBBACKUPLOG = new TDMQBBACKUPLOG(this);
    pnlInfo = new TPanel(this, this);
    pnlInfo->SetName(QStringLiteral("pnlInfo"));
    pnlInfo->setGeometry(8, 8, 544, 170);
    pnlMessage = new TLabel(this, pnlInfo);
    pnlMessage->SetName(QStringLiteral("pnlMessage"));
    pnlMessage->SetBounds(0, 0, 544, 30);
    pnlMessage->setAutoFillBackground(true);
    pnlMessage->setAlignment(Qt::AlignCenter);
    for (int i = 0; i < 4; ++i) {
        lblLineTitle[i] = new TLabel(this, pnlInfo);
        lblLineTitle[i]->SetName(QStringLiteral("lblLineTitle%1").arg(i + 1));
        lblLineTitle[i]->SetBounds(16, 40 + i * 30, 140, 24);
        lblLine[i] = new TLabel(this, pnlInfo);
        lblLine[i]->SetName(QStringLiteral("lblLine%1").arg(i + 1));
        lblLine[i]->SetBounds(160, 40 + i * 30, 370, 24);
    }
    msgBar = new TaaMessageBar(this, this);
    msgBar->SetName(QStringLiteral("msgBar"));
    msgBar->SetBounds(8, 184, 544, 56);
    lblDrvInfo = new TLabel(this, this);
    lblDrvInfo->SetName(QStringLiteral("lblDrvInfo"));
    lblDrvInfo->SetBounds(8, 250, 110, 24);
    dvcDrive = new TssDriveComboBox(this, this);
    dvcDrive->SetName(QStringLiteral("dvcDrive"));
    dvcDrive->setGeometry(120, 248, 300, 28);
    dvcDrive->SetVisibleDriveType(dcvSet(dcvDRIVE_REMOVABLE) | dcvSet(dcvDRIVE_FIXED) | dcvSet(dcvDRIVE_REMOTE));
    // A floppy disk cannot hold a company's backup: it is not offered.
    bool floppyHidden = false;
    for (int i = 0; i < dvcDrive->DriveCount(); ++i) {
        TssDrvComboInfo* e = dvcDrive->Drives(i);
        TssDrive d;
        d.SetDriveLetter(e->DriveLetter());
        if (e->Visible() && d.IsFloppy()) {
            e->SetVisible(false);
            floppyHidden = true;
        }
    }
    if (floppyHidden && dvcDrive->currentIndex() < 0) {
        for (int i = 0; i < dvcDrive->DriveCount(); ++i)
            if (dvcDrive->Drives(i)->Visible()) {
                dvcDrive->SetDriveIndex(i);
                break;
            }
    }
    dvcDrive->OnChange = [this](TObject*) {
        // A drive chosen again replaces a chosen folder.
        FFolder.clear();
        TssDrive d;
        d.SetDriveLetter(Drive());
        btnConfirmation->setEnabled(!Drive().isNull() && !d.IsFloppy());
        ShowDriveFolder();
    };
    btnFolder = new TssButton(this, this);
    btnFolder->SetName(QStringLiteral("btnFolder"));
    btnFolder->SetCaption(QStringLiteral("フォルダー指定..."));
    btnFolder->setGeometry(428, 248, 124, 28);
    btnFolder->OnClick = [this](TObject* Sender) { btnFolderClick(Sender); };
    lblDrvFolder = new TLabel(this, this);
    lblDrvFolder->SetName(QStringLiteral("lblDrvFolder"));
    lblDrvFolder->SetBounds(120, 278, 432, 22);
    lblExplanation = new TLabel(this, this);
    lblExplanation->SetName(QStringLiteral("lblExplanation"));
    lblExplanation->SetCaption(QStringLiteral("（「リムーバブルディスク」とは、ＵＳＢフラッシュメモリ等を表します。）"));
    lblExplanation->SetBounds(8, 304, 544, 24);
    btnConfirmation = new TssButton(this, this);
    btnConfirmation->SetName(QStringLiteral("btnConfirmation"));
    btnConfirmation->SetCaption(QStringLiteral("データ確認"));
    btnConfirmation->setGeometry(8, 336, 130, 34);
    btnConfirmation->OnClick = [this](TObject* Sender) { btnConfirmationClick(Sender); };
    btnOK = new TssButton(this, this);
    btnOK->SetName(QStringLiteral("btnOK"));
    btnOK->setGeometry(284, 336, 130, 34);
    btnOK->OnClick = [this](TObject* Sender) { btnOKClick(Sender); };
    btnCancel = new TssButton(this, this);
    btnCancel->SetName(QStringLiteral("btnCancel"));
    btnCancel->SetCaption(LoadStr(921));
    btnCancel->setGeometry(422, 336, 130, 34);
    btnCancel->OnClick = [this](TObject* Sender) { btnCancelClick(Sender); };
    fctlBackup = new TssFileControl(this);
    fctlBackup->CopyMode = TssCopyMode::cmOverwrite;
    fctlBackup->CopyFiles = TssCopyFiles::cfAllFiles;
    fctlBackup->Attribute = TssFileType{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem};
    fctlBackup->EnabledDialog = true;
    fctlBackup->Dialog()->Title = QStringLiteral("データのバックアップ");
    DoCreate();
}

TFMQBBACKUPRESTORE::~TFMQBBACKUPRESTORE()
{
    DoDestroy();
}

namespace {
int brRemovableSettleMs = 7000;
}

int TFMQBBACKUPRESTORE::RemovableSettleMs() { return brRemovableSettleMs; }

void TFMQBBACKUPRESTORE::SetRemovableSettleMs(int Ms) { brRemovableSettleMs = Ms; }

QChar TFMQBBACKUPRESTORE::Drive() const
{
    return dvcDrive->Drive();
}

void TFMQBBACKUPRESTORE::SetDrive(QChar Letter)
{
    FFolder.clear();
    dvcDrive->SetDrive(Letter.toUpper());
    ShowDriveFolder();
}

QString TFMQBBACKUPRESTORE::BackupFolderOf(QChar Letter)
{
    if (Letter.isNull())
        return QString();
    // Where a backup would be written, also before the first one: the
    // folder is named, not made.
    QString folder;
    try {
        GetBackupFolder(QString(Letter), QStringLiteral("WGN_Q2DT\\DATA") + QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd),
                        0, folder, false);
    } catch (const EBakdtException&) {
        return QString();
    }
    return folder.isEmpty() ? QString() : ToLocalPath(folder);
}

void TFMQBBACKUPRESTORE::SetChosenFolder(const QString& Folder)
{
    FFolder = Folder.isEmpty() ? QString() : QDir::cleanPath(ToLocalPath(Folder));
    if (!FFolder.isEmpty())
        btnConfirmation->setEnabled(true);
    ShowDriveFolder();
}

QString TFMQBBACKUPRESTORE::TargetFolder() const
{
    if (FFolder.isEmpty())
        return BackupFolderOf(Drive());
    return QDir(FFolder).filePath(QStringLiteral("WGN_Q2DT/DATA") + QString::asprintf("%.3d", TLK_EXEINFO.CompanyCd));
}

void TFMQBBACKUPRESTORE::btnFolderClick(TObject* /*Sender*/)
{
    // The browser starts where the last choice was, else in the documents
    // folder.
    QString start = FFolder;
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = GetMyDocumentsFolder();
    QString chosen;
    if (RunSelectFolderDialog(start, chosen) && !chosen.isEmpty())
        SetChosenFolder(chosen);
}

void TFMQBBACKUPRESTORE::ShowDriveFolder()
{
    // A drive letter alone does not tell the user where the data go: the
    // folder it stands for is shown beside it.
    const QString folder = TargetFolder();
    lblDrvFolder->SetCaption(folder.isEmpty() ? QString() : QStringLiteral("フォルダー：") + folder);
}

void TFMQBBACKUPRESTORE::Measure()
{
    const TBackupSetSource src = brSource();
    motoFreeSpace = brFolderSize(src.DataFolder, true) + brFolderSize(src.P2PFolder, false) + 5000000.0;
}

void TFMQBBACKUPRESTORE::FillScreen()
{
    const bool backup = IsBackupMode();
    SetColor(GetHeadPanelColor());
    SetCaption(backup ? QStringLiteral("ＱＢ２バックアップデータの作成") : QStringLiteral("ＱＢ２バックアップデータの復元"));
    pnlMessage->SetCaption(backup ? QStringLiteral("ＱＢ２のバックアップデータを作成します。")
                                  : QStringLiteral("ＱＢ２のバックアップデータを復元します。"));
    QPalette p = pnlMessage->palette();
    p.setColor(QPalette::Window, backup ? QColor(0, 77, 153) : QColor(204, 68, 41));
    p.setColor(QPalette::WindowText, Qt::white);
    pnlMessage->setPalette(p);
    const QString code = BackupClientCodeText();
    const QString size = QStringLiteral("約　") + QLocale(QLocale::English).toString(qRound64(motoFreeSpace / 1000000.0))
                       + QStringLiteral("ＭＢ");
    const QString titles[2][4] = {
        {QStringLiteral("分類コード　："), QStringLiteral("商号　　　　："), QStringLiteral("データ容量　："),
         QStringLiteral("前回実施　　：")},
        {QString(), QStringLiteral("分類コード　："), QStringLiteral("商号　　　　："), QString()}};
    const QString values[2][4] = {
        {code, TLK_EXEINFO.TradeName(), size, brCompanyIni("LastBackupDate") + QLatin1Char(' ') + brCompanyIni("LastBackupTime")},
        {QString(), code, TLK_EXEINFO.TradeName(), QString()}};
    for (int i = 0; i < 4; ++i) {
        lblLineTitle[i]->SetCaption(titles[backup ? 0 : 1][i]);
        lblLine[i]->SetCaption(values[backup ? 0 : 1][i]);
    }
    lblDrvInfo->SetCaption(backup ? QStringLiteral("作成先装置：") : QStringLiteral("復元元装置："));
    // The texts break their lines themselves: each \r starts a new line
    // (the label would show it as a blank inside a word).
    msgBar->SetCaption((backup ? QStringLiteral("安全性を高めるため、複数のディスクを利用した、複数世代のバック\rアップデータの管理を推奨します。")
                               : QStringLiteral("データの復元を行うと、現在の運用データは上書きされます。復元開\r始前に[データ確認]ボタンをクリックし、復元元装置のバックアップ\rデータの内容を確認してください。"))
                           .replace(u'\r', u'\n'));
    btnOK->SetCaption(backup ? LoadStr(960) : LoadStr(920));
}

Word TFMQBBACKUPRESTORE::ExecuteS(const QString& Mode)
{
    wk_Result = 0;
    if (TDMSUBDB::ExistsCompanyWfb()) {
        try {
            TDMQBLastSlip slip;
            slip.WriteIniLastSlipDate();
        } catch (const std::exception& e) {
            WriteErrorLog(this, e);
        }
    }
    ProcKind = Mode;
    // The drive of the previous backup, else the first removable one.
    const QString last = brCompanyIni("LastBackupDrv").trimmed();
    // The box holds its first drive once built; that is not a choice, so
    // without a previous drive the first removable disk is looked for.
    if (!last.isEmpty())
        SetDrive(last.at(0));
    else {
        for (int i = 0; i < dvcDrive->DriveCount(); ++i) {
            if (!dvcDrive->Drives(i)->Visible())
                continue;
            TssDrive d;
            d.SetDriveLetter(dvcDrive->Drives(i)->DriveLetter());
            if (d.IsRemovable() && !d.IsFloppy()) {
                SetDrive(d.DriveLetter());
                break;
            }
        }
    }
    // A folder chosen for the previous backup counts over its drive while
    // it is there.
    const QString lastFolder = brCompanyIni("LastBackupFolder").trimmed();
    if (!lastFolder.isEmpty() && QFileInfo(ToLocalPath(lastFolder)).isDir())
        SetChosenFolder(lastFolder);
    Measure();
    FillScreen();
    ShowModal();
    return wk_Result;
}

void TFMQBBACKUPRESTORE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_031::FormKeyDown(Sender, Key, Shift);
}

void TFMQBBACKUPRESTORE::btnCancelClick(TObject* /*Sender*/)
{
    wk_Result = 3;
    SetModalResult(mrCancel);
}

void TFMQBBACKUPRESTORE::btnConfirmationClick(TObject* Sender)
{
    FIsConfirm = true;
    try {
        btnOKClick(Sender);
    } catch (...) {
        FIsConfirm = false;
        throw;
    }
    FIsConfirm = false;
}

void TFMQBBACKUPRESTORE::btnOKClick(TObject* /*Sender*/)
{
    for (QWidget* w : {static_cast<QWidget*>(dvcDrive), static_cast<QWidget*>(btnFolder), static_cast<QWidget*>(btnOK),
                       static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnConfirmation)})
        w->setEnabled(false);
    IsFinish = false;
    const QString busy = IsBackupMode() ? LoadStr(4556) : LoadStr(4557);
    try {
        // Peer PCs are held off for the run and shown why; a lock held
        // elsewhere shows its holder's own text.
        if (LockP2PFolder(busy)) {
            try {
                IsBackupMode() ? RunBackup() : RunRestore();
            } catch (...) {
                UnlockP2PFolder();
                throw;
            }
            UnlockP2PFolder();
        }
    } catch (const std::exception& e) {
        WriteErrorLog(this, e);
        ErrorMessage(QString::fromUtf8(e.what()));
    }
    for (QWidget* w : {static_cast<QWidget*>(dvcDrive), static_cast<QWidget*>(btnFolder), static_cast<QWidget*>(btnOK),
                       static_cast<QWidget*>(btnCancel), static_cast<QWidget*>(btnConfirmation)})
        w->setEnabled(true);
    if (IsFinish)
        SetModalResult(mrOk);
}

void TFMQBBACKUPRESTORE::TakeMediumDescription(const TBackupSetInfo& Info)
{
    sNowDateTime = brCompanyIni("LastBackupDate") + QLatin1Char(' ') + brCompanyIni("LastBackupTime");
    sBackupVersion = BackupVersionText(Info.DispVersion.isEmpty() ? Info.Version : Info.DispVersion);
    sBackupDate = Info.LastBackupDate;
    sBackupTime = Info.LastBackupTime;
    sTradeName = brTradeName(Info);
    sLastSlipDate = Info.LastSlipDate;
}

QString TFMQBBACKUPRESTORE::ManifestFile() const
{
    if (!FFolder.isEmpty())
        return QDir(FFolder).filePath(QStringLiteral("WGN_Q2DT/QBBackup.ini"));
    if (Drive().isNull())
        return QString();
    return ToLocalPath(QString(Drive()) + QStringLiteral(":\\WGN_Q2DT\\QBBackup.ini"));
}

bool TFMQBBACKUPRESTORE::CheckMediumForConfirm()
{
    QString folder;
    if (FFolder.isEmpty()) {
        TssDriveStatus status;
        if (!status.DrvCheck(Drive(), 2))
            return false;
        QString msg;
        int code = 0;
        CheckBackupDevice(QString(Drive()), TLK_EXEINFO.CompanyCd, false, folder, msg, code);
        folder = folder.isEmpty() ? QString() : ToLocalPath(folder);
    } else if (QFileInfo(TargetFolder()).isDir()) {
        folder = TargetFolder();
    }
    // The set's own settings file describes it; a backup across several
    // disks is described by the medium's manifest instead.
    TBackupSetInfo found;
    if (!folder.isEmpty()) {
        found = ReadBackupSetInfo(folder, TLK_EXEINFO.CompanyCd);
        if (!found.HasSettings && IsMultiVolumeSet(folder) && QFileInfo::exists(ManifestFile()))
            found = ReadBackupManifestInfo(ManifestFile(), TLK_EXEINFO.CompanyCd);
    }
    TakeMediumDescription(found);
    // A manifest without this company's section describes no backup of it.
    if (!found.HasSettings)
        return ConfirmMessage(LoadStr(4742), {dbkYes, dbkNo}, dbkYes) == dmrYes;
    TFMQBBkRtInfo info(this);
    return info.Execute(true, DeviceText(), sBackupDate, sBackupTime, sBackupVersion, sTradeName, QString());
}

QString TFMQBBACKUPRESTORE::DeviceText() const
{
    return FFolder.isEmpty() ? QString(Drive()) : FFolder;
}

bool TFMQBBACKUPRESTORE::RunBackup()
{
    if (FIsConfirm && !CheckMediumForConfirm())
        return false;
    std::unique_ptr<TDMQB_MRL> own;
    TDMQB_MRL* mrl = brMrl(own);
    RunWithMainDbSuspended([&] { mrl->BackUpData(TLK_EXEINFO.CompanyCd, QB); });
    bool ok = false;
    try {
        ok = CreateBackup();
    } catch (...) {
        mrl->DeleteBackUpData(TLK_EXEINFO.CompanyCd, QB);
        throw;
    }
    mrl->DeleteBackUpData(TLK_EXEINFO.CompanyCd, QB);
    return ok;
}

bool TFMQBBACKUPRESTORE::CreateBackup()
{
    const QChar letter = Drive();
    const bool inFolder = !FFolder.isEmpty();
    if (!inFolder) {
        if (letter.isNull())
            return false;
        TssDriveStatus status;
        if (!status.DrvCheck(letter, 2))
            return false;
    }
    if (!TLK_EXEINFO.TradeName().isEmpty()) {
        TssStrCrypt crypt;
        WriteCompanyIni(kControl, QStringLiteral("ClientName2"), crypt.Encode(TLK_EXEINFO.TradeName()));
    }
    DeleteCompanyIniKey(kControl, QStringLiteral("ClientName"));
    bool removable = false;
    QString target;
    if (inFolder) {
        target = TargetFolder();
        if (!ForcePrivateFolder(target)) {
            ErrorMessage(BakdtErrorMessage(9), {dbkOk}, dbkOk, 78);
            return false;
        }
    } else {
        TssDrive drv;
        drv.SetDriveLetter(letter);
        removable = drv.IsRemovable();
        QString folder, msg;
        int code = 0;
        if (!CheckBackupDevice(QString(letter), TLK_EXEINFO.CompanyCd, true, folder, msg, code)) {
            ErrorMessage(msg, {dbkOk}, dbkOk, 78);
            return false;
        }
        target = ToLocalPath(folder);
    }
    const TBackupSetSource src = brSource();
    const double data = brFolderSize(src.DataFolder, true) + brFolderSize(src.P2PFolder, false);
    motoFreeSpace = data + 5000000.0;
    const int sizeMb = BytesToMegabytes(data);
    sakiFreeSpace = static_cast<double>(brFreeSpace(target)) + brFolderSize(target, false);
    if (motoFreeSpace > sakiFreeSpace) {
        // No backup across several disks here: every drive without room
        // refuses.
        ErrorMessage(LoadStr(1361), {dbkOk}, dbkOk, 79);
        return false;
    }
    // What the medium holds.
    const QString previous = brCompanyIni("LastBackupDate") + QLatin1Char(' ') + brCompanyIni("LastBackupTime");
    auto askOverwritePrevious = [] {
        return WarningMessage(LoadStr(4741), {dbkAbort, dbkContinue}, dbkAbort) == dmrContinue;
    };
    // A stamp without date and time is no backup's: a company never backed
    // up and a medium that does not say when it was written are not the
    // same backup.
    auto isPrevious = [](const QString& Company, const QString& Medium) {
        return !Company.trimmed().isEmpty() && Company == Medium;
    };
    if (FIsConfirm) {
        if (isPrevious(sNowDateTime, sBackupDate + QLatin1Char(' ') + sBackupTime) && !askOverwritePrevious())
            return false;
    } else {
        // A backup across several disks is described by the manifest and
        // counts as a backup whatever the folder holds.
        const bool multiVolume = IsMultiVolumeSet(target);
        const TBackupSetInfo info = multiVolume ? ReadBackupManifestInfo(ManifestFile(), TLK_EXEINFO.CompanyCd)
                                                : ReadBackupSetInfo(target, TLK_EXEINFO.CompanyCd);
        sBackupDate = info.LastBackupDate;
        sBackupTime = info.LastBackupTime;
        if (multiVolume || info.HasDatabase) {
            if (isPrevious(previous, sBackupDate + QLatin1Char(' ') + sBackupTime)) {
                if (!askOverwritePrevious())
                    return false;
            } else if (ConfirmMessage(LoadStr(4740).replace(QStringLiteral("BackupDate"),
                                                              sBackupDate + QLatin1Char(' ') + sBackupTime),
                                      {dbkYes, dbkNo}, dbkYes) != dmrYes) {
                return false;
            }
        } else if (ConfirmMessage(LoadStr(4748), {dbkYes, dbkNo}, dbkYes) != dmrYes) {
            return false;
        }
    }
    // The database check.
    bool damaged = false;
    if (TDMSUBDB::ExistsCompanyWfb()) {
        bool check = true;
        if (GetProgramVariant() == 1)
            check = ConfirmMessage(LoadStr(4743), {dbkYes, dbkNo}, dbkYes) == dmrYes;
        if (check) {
            TDMQBCheckDB checker(this);
            bool sound = false;
            RunWithMainDbSuspended([&] { sound = checker.Execute(); });
            if (checker.FileInUse())
                return false;
            if (!sound) {
                if (WarningMessage(LoadStr(4744), {dbkAbort, dbkContinue}, dbkAbort) != dmrContinue
                    || WarningMessage(LoadStr(4745), {dbkAbort, dbkContinue}, dbkAbort) != dmrContinue)
                    return false;
                damaged = true;
            }
        }
    }
    TBackup_Rec rec;
    rec.BACKUP_DRIVE = inFolder ? 0 : letter.unicode();
    // A database that refuses the history row ends the run with its error,
    // before anything is written to the medium.
    DMQBBACKUPLOG->Execute(bsBeforeBackup, rec);
    QString why;
    RunWithMainDbSuspended([&] {
        // The copy, the engine's backup of the database and its check take
        // a while: the progress window stands for them and is gone before
        // any message of the run.
        TssFileControl::TProgressScope progress(fctlBackup, true);
        why = WriteBackupSet(src, target, [&](const QString& next) {
            // The stamp goes into the company's settings and travels in the
            // copy of them.
            const QDateTime now = QDateTime::currentDateTime();
            bool ok = TryWriteCompanyIni(kControl, QStringLiteral("LastBackup"), brToday());
            ok = ok && TryWriteCompanyIni(kControl, QStringLiteral("LastBackupDate"), brEraDate(now.date()));
            ok = ok && TryWriteCompanyIni(kControl, QStringLiteral("LastBackupTime"), brTimeText(now.time()));
            ok = ok && TryWriteCompanyIni(kControl, QStringLiteral("DispVersion"),
                                          ReadDispVersion());
            ok = ok && TryWriteCompanyIni(kControl, QStringLiteral("Version"),
                                          ProgramVersionText());
            return ok && CopyFileTo(GetCompanyIniFileName(), QDir(next).filePath(QStringLiteral("QBKANYO.INI")));
        });
    });
    if (!why.isEmpty()) {
        ErrorMessage(LoadStr(1440) + QStringLiteral("\n") + why, {dbkOk}, dbkOk, 84);
        return false;
    }
    if (removable) {
        const QString manifest = ManifestFile();
        if (QFileInfo::exists(manifest)) {
            // A plain backup replaces one across several disks.
            try {
                TssIniFile ini(manifest);
                ini.EraseSection(brCcc());
                ini.UpdateFile();
            } catch (const std::exception& e) {
                WriteErrorLog(this, e);
            }
        }
    }
    // A removable disk is given time to finish writing before the
    // automatic backup runs.
    if (removable)
        for (int left = RemovableSettleMs(); left > 0; left -= 1000)
            SleepUpTo(std::min(left, 1000));
    {
        TDMSECURITY sec(this);
        sec.DoAutoBackUp(true);
    }
    QString done = removable ? LoadStr(4746) : LoadStr(4910);
    std::unique_ptr<TDMQB_MRL> own;
    if (brMrl(own)->IsUseLink(TLK_EXEINFO.CompanyCd, QB))
        done += GetProgramVariant() != 0 ? LoadStr(4911) : LoadStr(4912);
    InfoMessage(done);
    rec.DATA_SIZE_MB = sizeMb;
    // The set on the medium is whole by now; a refused row still ends the
    // run with its error and without the finish of a backup.
    DMQBBACKUPLOG->Execute(bsAfterBackup, rec);
    if (damaged)
        ErrorMessage(LoadStr(4747), {dbkOk}, dbkOk, 744);
    IsFinish = true;
    WriteCompanyIni(kControl, QStringLiteral("LastBackup"), brToday());
    // The folder, when one was chosen, is offered next time; the drive of
    // the last backup to a drive stays for when it is gone.
    if (!inFolder)
        WriteCompanyIni(kControl, QStringLiteral("LastBackupDrv"), QString(letter));
    WriteCompanyIni(kControl, QStringLiteral("LastBackupFolder"), FFolder);
    wk_Result = 13;
    return true;
}

bool TFMQBBACKUPRESTORE::RunRestore()
{
    // The conversion of the restored data must not offer a backup.
    TQBRestoreRunning restoring;
    const QChar letter = Drive();
    const bool inFolder = !FFolder.isEmpty();
    QString set;
    if (inFolder) {
        if (QFileInfo(TargetFolder()).isDir())
            set = TargetFolder();
    } else {
        if (letter.isNull())
            return false;
        TssDriveStatus status;
        if (!status.DrvCheck(letter, 0))
            return false;
        QString folder, msg;
        int code = 0;
        CheckBackupDevice(QString(letter), TLK_EXEINFO.CompanyCd, false, folder, msg, code);
        set = folder.isEmpty() ? QString() : ToLocalPath(folder);
    }
    if (IsMultiVolumeSet(set)) {
        ErrorMessage(LoadStr(4921), {dbkOk}, dbkOk, 972);
        return false;
    }
    if (set.isEmpty() && inFolder) {
        ErrorMessage(LoadStr(1441), {dbkOk}, dbkOk, 95);
        return false;
    }
    if (set.isEmpty()) {
        const QString root = QString(letter) + QStringLiteral(":\\VRMWIN\\");
        const QString older[2][2] = {{QStringLiteral("VRMQB2D"), QStringLiteral("ＱＢ２Ｄ")},
                                     {QStringLiteral("VRMQB2W"), QStringLiteral("ＱＢ２Ｗ")}};
        for (const auto& o : older) {
            if (QFileInfo(ToLocalPath(root + o[0] + QStringLiteral("\\DATA") + brCcc())).isDir()) {
                ErrorMessage(LoadStr(4859).replace(QStringLiteral("%S"), o[1]), {dbkOk}, dbkOk, 838);
                return false;
            }
        }
        ErrorMessage(LoadStr(1441), {dbkOk}, dbkOk, 95);
        return false;
    }
    QString problem;
    const TBackupSetInfo info = ReadBackupSetInfo(set, TLK_EXEINFO.CompanyCd, &problem);
    if (!problem.isEmpty()) {
        ErrorMessage(LoadStr(1442) + QStringLiteral("\n") + problem, {dbkOk}, dbkOk, 99);
        return false;
    }
    if (!info.HasSettings) {
        ErrorMessage(QStringLiteral("バックアップデータのバージョン情報が見つかりません。"), {dbkOk}, dbkOk, 97);
        return false;
    }
    if (info.Version.compare(QLatin1String("20131200")) < 0) {
        ErrorMessage(LoadStr(4960).replace(QStringLiteral("%s"), QStringLiteral("ＱＢ２")), {dbkOk}, dbkOk, 1005);
        return false;
    }
    if (info.Version.compare(ProgramVersionText()) > 0) {
        ErrorMessage(QStringLiteral("復元データのバージョンよりプログラムのバージョンが古いため復元できません"), {dbkOk},
                     dbkOk, 96);
        return false;
    }
    if (!info.HasDatabase)
        return false;
    TakeMediumDescription(info);
    {
        TFMQBBkRtInfo dlg(this);
        if (!dlg.Execute(false, DeviceText(), sBackupDate, sBackupTime, sBackupVersion, sTradeName, sLastSlipDate))
            return false;
    }
    const TBackupSetSource target = brSource();
    // what lies directly in the set and in its peer folder, measured as a
    // backup measures
    const double bytes = brFolderSize(set, false, false) + brFolderSize(set + QStringLiteral("/P2P"), false, false);
    RestoreSize = bytes + 5000000.0;
    DbFolderSize = static_cast<double>(brFreeSpace(target.DataFolder)) + brFolderSize(target.DataFolder, true, false);
    if (DbFolderSize < RestoreSize) {
        ErrorMessage(LoadStr(1361), {dbkOk}, dbkOk, 935);
        return false;
    }
    TBackup_Rec rec;
    rec.BACKUP_DRIVE = inFolder ? 0 : letter.unicode();
    rec.DATA_SIZE_MB = BytesToMegabytes(bytes);
    // A refused row ends the run with its error before anything is touched.
    DMQBBACKUPLOG->Execute(bsBeforeRestore, rec);
    // The restore replaces the files under the connection: it is closed
    // for the whole run.
    const bool hadDb = DMMAINDB != nullptr;
    if (hadDb)
        DMMAINDB->Suspend();
    TRestoreRefusal kind = rrNone;
    const QString why = RestoreBackupSet(set, target, 0, &kind);
    if (!why.isEmpty()) {
        if (hadDb)
            DMMAINDB->Resume();
        if (kind == rrDamaged)
            ErrorMessage(LoadStr(4751) + QStringLiteral("\n") + why, {dbkOk}, dbkOk, 746);
        else if (kind == rrNewer)
            ErrorMessage(why, {dbkOk}, dbkOk, 96);
        else
            ErrorMessage(LoadStr(1442) + QStringLiteral("\n") + why, {dbkOk}, dbkOk, 99);
        return false;
    }
    try {
        DMQBBACKUPLOG->Execute(bsAfterRestore, rec);
    } catch (...) {
        // The restored data are not taken on unconverted and without their
        // row: the replaced files come back and the error ends the run.
        RollBackRestoredCompany(target);
        if (hadDb)
            DMMAINDB->Resume();
        throw;
    }
    // The restored company must open and convert; until then the replaced
    // files stay as the safety copy.
    bool converted = false;
    {
        std::unique_ptr<TDMMAINDB> own;
        if (hadDb) {
            DMMAINDB->Resume();
        } else {
            own.reset(new TDMMAINDB(nullptr));
            DMMAINDB = own.get();
        }
        if (!DMMAINDB->IsForceTerminate() && DMMAINDB->VersionCovert() == 13) {
            if (DMQB_MASTER) {
                TWGNRec link;
                DMQB_MASTER->SetCtrlRendo(brCcc(), link);
            }
            converted = true;
        }
        if (!hadDb) {
            own.reset();
            DMMAINDB = nullptr;
        } else {
            DMMAINDB->Suspend();
        }
    }
    if (!converted) {
        RollBackRestoredCompany(target);
        if (hadDb)
            DMMAINDB->Resume();
        return false;
    }
    CommitRestoredCompany(target);
    // The check of the restored data decides the closing message.
    bool sound = false;
    {
        TDMQBCheckDB checker(this);
        sound = checker.Execute();
    }
    if (hadDb)
        DMMAINDB->Resume();
    if (sound) {
        IsFinish = true;
        InfoMessage(LoadStr(4752));
    } else {
        ErrorMessage(LoadStr(4751), {dbkOk}, dbkOk, 746);
    }
    wk_Result = 13;
    restoring.Finish();
    std::unique_ptr<TDMQB_MRL> own;
    brMrl(own)->RestoreData(TLK_EXEINFO.CompanyCd, QB, QB);
    if (ReadUploadIniValue(QStringLiteral("IsUseUpload")) == QLatin1String("1")) {
        TDMSECURITY sec(this);
        sec.DoAutoBackUp(true);
        WriteUploadIniValue(QStringLiteral("IsUploadFull"), QStringLiteral("1"));
    }
    return true;
}

void TFMQBBACKUPRESTORE::FormShow(TObject* Sender)
{
    TFMWGPR_031::FormShow(Sender);
    btnOK->setFocus();
}
