#pragma once
// TFMQBMCSEIKYUCHECK "請求書の印刷漏れチェック": finds the billing
// customers whose invoice needs a replacement print or whose closing date
// passed without an invoice. Execute shows them (menu A4_1); ChkNeedPrt and
// MsgNeedPrt count them silently and tell the user, for the main menu at
// start-up and exit and for the monthly update.
#include "shell/TFMWGPR_041.h"

#include <QPointer>

class TDMQBDMSEIKYU;
class TFMQBSLSEIKYUCHECK;
class TFMQBCFSeikyu;

class TFMQBMCSEIKYUCHECK : public TFMWGPR_041 {
    Q_OBJECT

public:
    enum TMode { IsNomal, IsMoth };

    explicit TFMQBMCSEIKYUCHECK(TComponent* AOwner = nullptr);
    ~TFMQBMCSEIKYUCHECK() override;

    void Execute(const QString& LK_MENU);
    // Runs the check behind a cancellable wait window: 13 counted, 3 the
    // user cancelled (both counts 0). IsNomal hands back the check date in
    // iYMD; IsMoth checks up to iYMD.
    int ChkNeedPrt(TMode iMode, int& iYMD, int& iCntNeedPrt, int& iCntYetPrt);
    // Tells the user the counts. IsNomal: true when the user wants to see
    // the list now. IsMoth: true when the monthly update must stop.
    bool MsgNeedPrt(TMode iMode, int iYMD, int iCntNeedPrt, int iCntYetPrt);

    TDMQBDMSEIKYU* DMSEIKYU = nullptr;
    QPointer<TFMQBSLSEIKYUCHECK> FMQBSLSEIKYUCHECK;
    QPointer<TFMQBCFSeikyu> FMQBCFSeikyu;
    bool FEnded = false;

    void OpenList();
    void OpenDetail();

private:
    void End();
    void ApplyStored();
};
