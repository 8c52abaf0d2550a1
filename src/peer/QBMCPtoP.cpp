#include "peer/QBMCPtoP.h"

#include "peer/QBCPPtoP.h"
#include "peer/QBMSGPtoP.h"
#include "peer/QB_PtoP.h"

#include "controls/ssFileControl.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/win/Drives.h"
#include "shell/QBCommon.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBWaitMsg.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssDrive.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QDir>
#include <QFileInfo>

namespace {

TFMQBMCPtoP::TExchangeDialogFunc& DialogFunc()
{
    static TFMQBMCPtoP::TExchangeDialogFunc f;
    return f;
}

// Closes the progress window on every way out.
struct TProgressGuard {
    TFMQBMCPtoP* Form;
    bool Shown;
    ~TProgressGuard()
    {
        if (Shown)
            Form->Close();
    }
};

} // namespace

TFMQBMCPtoP::TFMQBMCPtoP(TComponent* AOwner) : TFMWGPR_031(AOwner)
{
    SetName(QStringLiteral("FMQBMCPtoP"));
    SetCaption(QStringLiteral("最新マスターの複写"));
    Position = TPosition::poScreenCenter;
    SetClientSize(328, 114);
    // The copy's moving picture: a busy bar that runs while the form shows.
    aviInfo = new QProgressBar(this);
    aviInfo->setObjectName(QStringLiteral("aviInfo"));
    aviInfo->setGeometry(20, 30, 288, 18);
    aviInfo->setRange(0, 0);
    aviInfo->setTextVisible(false);
    lblInfo = new TLabel(this, this);
    lblInfo->SetName(QStringLiteral("lblInfo"));
    lblInfo->SetBounds(20, 76, 288, 20);
    lblInfo->SetCaption(QStringLiteral("最新マスターの複写中..."));
    // Whole folders with everything in them, each file replaced.
    fctlBackUp = new TssFileControl(this);
    fctlBackUp->CopyMode = TssCopyMode::cmOverwrite;
    fctlBackUp->CopyFiles = TssCopyFiles::cfAllFiles;
    fctlBackUp->Attribute = TssFileType{TssFileAttr::atReadOnly, TssFileAttr::atHidden, TssFileAttr::atSystem,
                                        TssFileAttr::atDirectory};
    DoCreate();
}

TFMQBMCPtoP::~TFMQBMCPtoP() { DoDestroy(); }

void TFMQBMCPtoP::SetExchangeDialogFunc(TExchangeDialogFunc Func) { DialogFunc() = std::move(Func); }

Word TFMQBMCPtoP::ExchangeDialog(bool DspBtn, const QString& Mode)
{
    if (DialogFunc())
        return DialogFunc()(DspBtn, Mode);
    TFMMSGPtoP dlg;
    return dlg.Execute(DspBtn, Mode);
}

void TFMQBMCPtoP::ShowProgress(const QString& Caption, const QString& Info)
{
    SetCaption(Caption);
    lblInfo->SetCaption(Info);
    Show();
    // Painted before the transfer starts, as every wait window is; the
    // transfer's steps let it paint again as they go.
    ShowAndPaint(this);
}

bool TFMQBMCPtoP::PackMSTData(bool IsConfirm, bool DispDialog, bool NoCheck)
{
    // The pack is a copy of the standalone edition's company file; the
    // server edition works without peer PCs, whatever sharing settings of
    // a standalone installation the user folder holds.
    if (TLK_EXEINFO.PcRole != 0 || TLK_EXEINFO.Edition != 2)
        return true;
    if (ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("NETSHARE")) != QLatin1String("1"))
        return true;
    if (IsConfirm
        && ConfirmMessageW(QStringLiteral("ピアＰＣおよび社長専用ＰＣが複写する「ピアＰＣ複写用マスター」を作成します。\nＯＫですか？"),
                           kBtnOkCancel, kDefOk)
               != dmrOk)
        return false;
    TProgressGuard guard{this, DispDialog};
    if (DispDialog)
        ShowProgress(QStringLiteral("ピアＰＣ複写用マスターの作成"), QStringLiteral("ピアＰＣ複写用マスターの作成中..."));
    TDMCPPtoP dm;
    return dm.PackMSTDATA(NoCheck);
}

Word TFMQBMCPtoP::RunTransfer(bool IsConfirm, bool DispDialog, const QString& Mode, const QString& Caption,
                              const QString& Info, const std::function<bool(TDMCPPtoP&)>& Transfer)
{
    if (IsConfirm && ExchangeDialog(false, Mode) != 13)
        return 3;
    TProgressGuard guard{this, DispDialog};
    if (DispDialog)
        ShowProgress(Caption, Info);
    TDMCPPtoP dm;
    return Transfer(dm) ? 13 : 0;
}

Word TFMQBMCPtoP::GetMSTData(bool IsConfirm, bool DispDialog, bool NoCheck, bool IsPressMenu)
{
    return RunTransfer(IsConfirm, DispDialog, QStringLiteral("GET"), QStringLiteral("最新マスターの複写"),
                       QStringLiteral("最新マスターの複写中..."),
                       [&](TDMCPPtoP& dm) { return dm.GetMSTDATA(NoCheck, IsPressMenu); });
}

Word TFMQBMCPtoP::SendPCData(bool IsConfirm, bool DispDialog)
{
    int slips = 0;
    int estimates = 0;
    const Word r = RunTransfer(IsConfirm, DispDialog, QStringLiteral("SEND"), QStringLiteral("取引データの送信"),
                               QStringLiteral("取引データの送信中..."), [&](TDMCPPtoP& dm) {
                                   const bool sent = dm.SendMSTDATA();
                                   slips = dm.FDenCnt;
                                   estimates = dm.FEstCnt;
                                   return sent;
                               });
    // The send ends with its result, once the progress window is gone: the
    // user sees that the data went and how much of it.
    if (r == 13 && DispDialog)
        InfoMessage(SendDoneText(slips, estimates), {dbkOk});
    return r;
}

QString TFMQBMCPtoP::SendDoneText(int Slips, int Estimates)
{
    QString text = QStringLiteral("取引データを送信しました。（伝票 %1 件").arg(Slips);
    if (Estimates > 0)
        text += QStringLiteral("、見積書 %1 件").arg(Estimates);
    return text + QStringLiteral("）");
}

bool TFMQBMCPtoP::StartQBPC()
{
    if (!IsMasterPcDataReachable())
        return true;
    bool result = true;
    if (ReadCompanyIni(QStringLiteral("QBPC"), QStringLiteral("STATUS")) == QLatin1String("1")) {
        result = SendPCData(true, true) != 0;
    } else if (IsAnyPeerIniPresent()) {
        ErrorMessage(QStringLiteral("前回送信した取引データがマスターＰＣで読み込まれていません。\n今回は最新マスターの複写はできません。"),
                     {dbkOk}, dbkOk, 300);
    } else {
        result = GetMSTData(true, true, false, false) != 0;
    }
    if (!TDMCPPtoP::HasCompanyDatabase())
        result = false;
    return result;
}

Word TFMQBMCPtoP::CheckVersion()
{
    if (!IsMasterPcDataReachable())
        return 0;
    switch (CompareMasterVersion()) {
    case 1: return ExchangeDialog(true, QStringLiteral("POLD")) == 13 ? 0 : 3;
    case -1: ExchangeDialog(false, QStringLiteral("MOLD")); return 0;
    default: return 0;
    }
}

void TFMQBMCPtoP::SetUpPC(const QString& Kind, bool CheckOS, const QString& Drive, const QString& DataDrive,
                          const QString& Version, const QString& DispVersion)
{
    if (Kind == QLatin1String("MSTPC")) {
        ForceP2PFolder(true);
        // Every system here is later than the oldest one the exchange
        // supports; a master set up before keeps its versions.
        if ((CheckOS && !IsWin2000OrLater())
            || ReadMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP")).trimmed() == QLatin1String("1"))
            return;
        WriteMstPcIniString(QStringLiteral("INFO"), QStringLiteral("SETUP"), QStringLiteral("1"));
        WriteMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("VERSION"),
                            Version.isEmpty() ? ReadSystemIni(QStringLiteral("CONTROL"), QStringLiteral("VERSION")) : Version);
        WriteMstPcIniString(QStringLiteral("CONTROL"), QStringLiteral("DISPVERSION"),
                            DispVersion.isEmpty() ? ReadDispVersion()
                                                  : DispVersion);
    } else if (Kind == QLatin1String("QBPC")) {
        ForceP2PFolder(true);
    } else if (Kind == QLatin1String("PRESPC")) {
        SetUpLocalPeer(Drive, DataDrive);
    }
}

namespace {

// The master's folder Sub as it lies on a drive: a drive that is not fixed
// (a medium carried over from the master) holds it at its root, a fixed one
// below the company-root folder of that drive. Without a drive, the folder
// of this PC's own installation (Own).
QString MasterFolderOnDrive(const QString& Drive, const QString& Sub, const QString& Own)
{
    const QString drive = Drive.trimmed();
    if (drive.isEmpty() || !drive.at(0).isLetter())
        return Own;
    const QChar letter = drive.at(0).toUpper();
    TssDrive drv;
    drv.SetDriveLetter(letter);
    if (!drv.IsFixed())
        return RemoveTrailingDelimiter(ToLocalPath(QString(letter) + QStringLiteral(":\\")));
    return ToLocalPath(GetCompanyRootSubFolder(QString(letter)) + Sub);
}

} // namespace

QString TFMQBMCPtoP::LocalPeerFolder() { return GetP2PProgramFolder() + QStringLiteral("/qbpeer"); }

void TFMQBMCPtoP::SetUpLocalPeer(const QString& Drive, const QString& DataDrive)
{
    const QString peer = LocalPeerFolder();
    const QString peerIni = peer + QStringLiteral("/QB2.INI");
    const QString mstPcIni =
        MasterFolderOnDrive(DataDrive, QStringLiteral("/qbmain/P2P"), GetP2PFolder(true)) + QStringLiteral("/MSTPC.INI");
    // A peer installation of the master's version is left as it is: copying
    // again would only throw away its own settings.
    if (QFileInfo::exists(peerIni)
        && ReadProfileString(peerIni, QStringLiteral("CONTROL"), QStringLiteral("DispVersion"))
               == ReadProfileString(mstPcIni, QStringLiteral("CONTROL"), QStringLiteral("DispVersion")))
        return;
    MakeExchangeFolder(peer);
    MakeExchangeFolder(peer + QStringLiteral("/P2P"));
    const QString master = MasterFolderOnDrive(Drive, QStringLiteral("/qbmain"), GetP2PProgramFolder());
    const QString target = peer + u'/';
    for (const char* item : {"*.DLL", "WGN_KT.EXE", "_VERSION.VRM", "BMP/", "EMF/", "INITDB/", "HELP/", "*.vsf"}) {
        const QString name = QString::fromLatin1(item);
        fctlBackUp->ssCopyFile(master + u'/' + name, name.endsWith(u'/') ? target + name : target);
    }
    // The copied settings are the master's; the peer starts without the
    // master's link state and takes it up on its own.
    if (fctlBackUp->ssCopyFile(master + QStringLiteral("/QB2.INI"), target))
        WriteProfileString(peerIni, QStringLiteral("CONTROL"), QStringLiteral("LINK_VERSION"), QStringLiteral("0"));
}
