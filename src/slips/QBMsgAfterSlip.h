#pragma once
// TFMQBMsgAfterSlip: "確認" / "入力ＯＫですか？" - the last question of slip
// entry: store the slip (13, with the documents to print right after a new
// slip), go back to the slip ("再入力", 0) or abandon it ("入力中止", 27).
// The print choices of a new cash sale, credit sale or receipt are
// remembered per kind in QB2.INI [TFMQBMsgAfterSlip] ("DLV1", "RCT1",
// "DLV2", "RCT4"), written by OK only.
#include "shell/TFMWGPR_031.h"

class TButton;
class TCheckBox;
class TLabel;

class TFMQBMsgAfterSlip : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgAfterSlip(TComponent* AOwner = nullptr);
    ~TFMQBMsgAfterSlip() override;

    // LK_Kind: the slip's KND_DENPYO_INP; LK_Pattern (set on 13 only): 0 no
    // print, 1 delivery note, 2 receipt, 3 both.
    Word Execute(int LK_Kind, bool LK_IsNew, int& LK_Pattern);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;

    TLabel* imgQuestion = nullptr;
    TLabel* lblMessage = nullptr;
    TCheckBox* chkNouhin = nullptr;
    TButton* btnNouhinStyle = nullptr;
    TCheckBox* chkRyosyu = nullptr;
    TButton* btnRyosyuStyle = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;
    TButton* btnAbort = nullptr;
    TLabel* lblEdition = nullptr;

    int FKind = 0;
    bool FIsNew = false;
    int FDispCheck = 0;
    int FPattern = 0;
    Word RetKey = 0;
    bool FIsNouhinCanOutput = false;
    bool FIsNouhinStyleCanUse = false;
    bool FIsRyosyuCanOutput = false;
    bool FIsRyosyuStyleCanUse = false;
    int LK_CstmCD = 0;

    // The customer's delivery layout (0 when none or the customer is
    // missing).
    int DeliveryLayout() const;

private:
    void OkClick();
    void NouhinStyleClick();
    void RyosyuStyleClick();
    void Layout();
};
