#pragma once
// TFMMSGPtoP: the one dialog of the peer exchange that asks before a copy
// or a send, and that reports a version mismatch between the master PC and
// this peer PC.
//
// Modes: "POLD" this peer is older than the master ("処理続行(後でﾚﾍﾞﾙｱｯﾌﾟ)"
// 13 only when allowed, "処理中止" 3); "MOLD" the master is older ("ＯＫ" 13);
// "SEND" the send question; any other the copy question ("ＯＫ" 13,
// "ｷｬﾝｾﾙ" 3). The close box answers 0.
#include "shell/TFMWGPR_031.h"

class TButton;
class TPanel;
class TaaMessageBar;

class TFMMSGPtoP : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMMSGPtoP(TComponent* AOwner = nullptr);
    ~TFMMSGPtoP() override;

    Word Execute(bool DspBtn, const QString& Mode);

    // A seven-character version yyyymmr as yyyy年mm月版r (missing characters
    // give empty parts).
    static QString FormatDispVersion(const QString& Version);
    // The version line below each message.
    static QString VersionLine();

    Word RetKey = 0;
    QString FMode;
    bool bDspBtn = false;

    TPanel* pnlClient = nullptr;
    TPanel* pnlPiaOld = nullptr;
    TPanel* pnlMasterOld = nullptr;
    TPanel* pnlGetSend = nullptr;
    TaaMessageBar* msgbPIA = nullptr;
    TaaMessageBar* MsgbMst = nullptr;
    TaaMessageBar* MsgbGetSend = nullptr;
    TButton* BtnContinue = nullptr;
    TButton* BtnCancel = nullptr;
    TButton* BtnOK = nullptr;
    TButton* Btn1 = nullptr;
    TButton* Btn2 = nullptr;

    void FormShow(TObject* Sender) override;

private:
    TButton* MakeButton(TPanel* Parent, const QString& Name, const QString& Caption, Word Result, int Left, int Top,
                        int Width);
};
