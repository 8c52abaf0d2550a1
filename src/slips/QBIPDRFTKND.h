#pragma once
// TFMQBIPDRFTKND: the kind of marking the bills inquiry applies to the bills
// the user then selects. Bills payable: "「決済」した" (1) or "「決済」の
// 取消し" (0); bills receivable: settled (1), endorsed (2), discounted (3)
// or " 上記の取消し" (0).
#include "shell/TFMWGPR_031.h"

class TRadioButton;
class TssButton;
class QGroupBox;

class TFMQBIPDRFTKND : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBIPDRFTKND(TComponent* AOwner = nullptr);
    ~TFMQBIPDRFTKND() override;

    // Modal; LK_KND_PROC preselects and receives the marking. 13 "ＯＫ",
    // 0 "ｷｬﾝｾﾙ".
    Word Execute(int LK_KND_DRFT, int& LK_KND_PROC);

    QGroupBox* grpKind = nullptr;
    TRadioButton* rdoSettle = nullptr;
    TRadioButton* rdoEndorse = nullptr;
    TRadioButton* rdoDiscount = nullptr;
    TRadioButton* rdoUndo = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;
    Word RetKey = 0;

    void FormActivate(TObject* Sender) override;
    // The marking of the checked button.
    int Chosen() const;

private:
    int FKndDrft = 1;
};
