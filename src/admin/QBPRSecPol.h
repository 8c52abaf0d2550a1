#pragma once
// TFMQBPRSecPol: "セキュリティポリシー一覧表", every rule of the password and
// lock-out policy the internal-control manager holds, marked "○" (set) or
// "×" (not set) with its number of characters, days, times or minutes. One
// fixed page on the B4 portrait base: no detail band, every caption and
// value stands on the report itself.
#include "report/QBPR_0xx.h"

class TFMQBPRSecPol : public TFMQBPR_033 {
public:
    explicit TFMQBPRSecPol(TComponent* AOwner = nullptr);
    ~TFMQBPRSecPol() override;

    // 3 when the run was cancelled, else 13.
    Word Execute();

    // The eleven mark labels in table order (1_1 .. 1_8, 2_1 .. 2_3).
    std::vector<TssQRLabel*> MarkLabels;
    // The detail labels (1_2 .. 1_6, 2_2, 2_3).
    std::vector<TssQRLabel*> DetailLabels;
    TssQRMemo* qmemOtln1_1;
    TssQRMemo* qmem2_1;
    TssQRShape* qshpB1;
    TssQRShape* qshpB2;

    void qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport) override;
    void qrpBaseCancelPrint(TObject* Sender) override;

private:
    void InitSecPolList();
    Word wkRet = 0;
};
