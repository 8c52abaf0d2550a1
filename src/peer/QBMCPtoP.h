#pragma once
// TFMQBMCPtoP: the entry to the peer exchange for the rest of the system.
// It asks for confirmation, shows a small progress window while a transfer
// runs, decides at the start of a peer PC whether unsent slips must go out
// before the latest masters are copied, checks the versions of master and
// peer, and records the master's exchange settings. Create it, call one
// method, free it.
//
// Results of the dialog-style methods: 13 done, 3 declined, 0 failed.
#include "shell/TFMWGPR_031.h"

#include <functional>

class QProgressBar;

class TDMCPPtoP;
class TLabel;
class TssFileControl;

class TFMQBMCPtoP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMCPtoP(TComponent* AOwner = nullptr);
    ~TFMQBMCPtoP() override;

    // True at once on a PC that is not a master with the exchange set up,
    // or before the sharing settings were made (MSTPC.INI [INFO]
    // "NETSHARE" not "1"). False when the user declines.
    bool PackMSTData(bool IsConfirm, bool DispDialog, bool NoCheck);
    Word GetMSTData(bool IsConfirm, bool DispDialog, bool NoCheck, bool IsPressMenu);
    // With DispDialog a send that went ends with an information message
    // naming the slips sent (SendDoneText).
    Word SendPCData(bool IsConfirm, bool DispDialog);
    // "取引データを送信しました。（伝票 N 件）", with "、見積書 M 件" when
    // estimates went too.
    static QString SendDoneText(int Slips, int Estimates);
    // The start of a peer PC: offline it goes on with what it has; unsent
    // slips are sent first (the masters are then not copied in this run); a
    // send the master has not read yet keeps the old masters (error 300);
    // otherwise the latest masters are copied. False when the copy or send
    // failed, or when the company has no database on this PC.
    bool StartQBPC();
    // 0 go on, 3 stop.
    Word CheckVersion();
    // "MSTPC": this PC becomes the master (MSTPC.INI [INFO] "SETUP" "1",
    // [CONTROL] "VERSION" and "DISPVERSION", empty ones from QB2.INI);
    // "QBPC": the exchange folder only.
    // "PRESPC": a second peer installation beside this one (LocalPeerFolder),
    // made anew from the master's program folder on Drive unless its QB2.INI
    // already has the DispVersion of the master's MSTPC.INI on DataDrive.
    // A drive that is not fixed holds the master's folders at its root, a
    // fixed one below its company-root folder ("qbmain", "qbmain/P2P");
    // without a drive, this installation's own folders.
    // Other kinds do nothing.
    void SetUpPC(const QString& Kind, bool CheckOS, const QString& Drive, const QString& DataDrive,
                 const QString& Version, const QString& DispVersion);

    TLabel* lblInfo = nullptr;
    // The file-copy animation: a busy bar while the form is shown.
    QProgressBar* aviInfo = nullptr;
    // The copies of the peer installation.
    TssFileControl* fctlBackUp = nullptr;

    // The folder of the peer installation beside this one.
    static QString LocalPeerFolder();

    // The exchange dialog (default TFMMSGPtoP::Execute); tests answer it.
    using TExchangeDialogFunc = std::function<Word(bool DspBtn, const QString& Mode)>;
    static void SetExchangeDialogFunc(TExchangeDialogFunc Func);
    static Word ExchangeDialog(bool DspBtn, const QString& Mode);

private:
    void ShowProgress(const QString& Caption, const QString& Info);
    void SetUpLocalPeer(const QString& Drive, const QString& DataDrive);
    Word RunTransfer(bool IsConfirm, bool DispDialog, const QString& Mode, const QString& Caption, const QString& Info,
                     const std::function<bool(TDMCPPtoP&)>& Transfer);
};
