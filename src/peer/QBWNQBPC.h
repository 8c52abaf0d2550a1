#pragma once
// TFMQBWNQBPC: "共有設定", making this PC the master PC of the peer exchange
// (set mode: the set-up medium with QBMSTPC.INI, the shares "QB2-PG" and
// "QB2-P2P", MSTPC.INI [INFO] "NETSHARE" = "1") or stopping it from being
// one (reset mode: the shares removed, the exchange folder emptied, the
// master set up again).
#include "shell/TFMWGPR_031.h"

class TaaMessageBar;
class TLabel;
class TButton;
class QGroupBox;

enum class TExecMode { Mode_Set, Mode_Reset };

class TFMQBWNQBPC : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNQBPC(TComponent* AOwner = nullptr);
    ~TFMQBWNQBPC() override;

    // Shows the window modally: 13 when the operation succeeded, else 3.
    static int Execute(TComponent* Owner, TExecMode LK_ExecMode);

    TExecMode ExecMode = TExecMode::Mode_Set;
    int ReturnKey = 3;
    bool bExistSlip = false;
    bool bSyoukakuCancel = false;

    TaaMessageBar* mbarMsg = nullptr;
    TPanel* pnlSettings = nullptr;
    TLabel* lblIP = nullptr;
    QGroupBox* grpPg = nullptr;
    QGroupBox* grpP2P = nullptr;
    TLabel* lblPgFolder = nullptr;
    TLabel* lblPgShare = nullptr;
    TLabel* lblPgAccess = nullptr;
    TLabel* lblP2PFolder = nullptr;
    TLabel* lblP2PShare = nullptr;
    TLabel* lblP2PAccess = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnReset = nullptr;

    void FormShow(TObject* Sender) override;
    // OK of the set mode; answers whether the window is to close.
    bool DoSet();
    // 初期化 of the reset mode (the window closes afterwards).
    void DoReset();

    // A peer status file "QBPC*.INI" lies in the exchange folder (or below).
    static bool ExistsPeerStatusFile(const QString& P2PFolder);

private:
    void ApplyMode();
    // The master set-up of the exchange after the reset (kind "MSTPC").
    bool SetUpMasterPc();
};
