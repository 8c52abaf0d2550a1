#pragma once
// TFMQBPSRYOSHUSEIKYU "請求額の領収書": receipts of issued invoices, for the
// billed amount or the amount bought, by closing date (empty: each billing
// customer's latest invoice), billing customers and order.
#include "documents/QBPSDocParts.h"
#include "shell/TFMWGPR_031.h"

#include <QStringList>

class TaaInputDate;
class TDMQBSTRYOSHU;
class TRadioButton;
class TssButton;

class TFMQBPSRYOSHUSEIKYU : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBPSRYOSHUSEIKYU(TComponent* AOwner = nullptr);
    ~TFMQBPSRYOSHUSEIKYU() override;

    void Execute(TDMQBSTRYOSHU* LK_DMSTRYOSHU);

    TDMQBSTRYOSHU* DM = nullptr;
    QStringList FCodes;
    int chkSymd = 0, chkEymd = 0;
    TRadioButton *rabSeikyu = nullptr, *rabKaiage = nullptr;
    TaaInputDate* ipdClose = nullptr;
    TRadioButton *rabAllCstm = nullptr, *rabListCstm = nullptr;
    TssButton* btnList = nullptr;
    QBPSDoc::TOrderGroup Order;
    TssButton *btnStyle = nullptr, *btnPrev = nullptr, *btnPrint = nullptr, *btnCancel = nullptr;

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // An empty date passes; else it lies in the first period month .. month 62.
    bool DateAccepted(int Ymd) const { return Ymd == 0 || (Ymd >= chkSymd && Ymd <= chkEymd); }
    bool StoreConditions();
    void RunPrint(const QString& Mode);
    void OpenList();

private:
    bool FShownOnce = false;
    int FOldDate = 0;
};
