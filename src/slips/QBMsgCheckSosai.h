#pragma once
// TFMQBMsgCheckSosai: "確認" before receipts or payments with automatic
// offset slips are stored: "相殺する仕入先の指定はＯＫですか？" (receipts)
// or "...得意先..." (payments). "ＯＫ" answers 13, the check button and Esc
// 3, the close box 0.
#include "shell/TFMWGPR_031.h"

class TButton;
class TLabel;

class TFMQBMsgCheckSosai : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMsgCheckSosai(TComponent* AOwner = nullptr);
    ~TFMQBMsgCheckSosai() override;

    // LK_Kind: 1 receipts, else payments.
    Word Execute(int LK_Kind);

    int FKind = 1;
    Word RetKey = 0;
    TLabel* lblMsg = nullptr;
    TLabel* imgQuestion = nullptr;
    TLabel* lblSysNm = nullptr;
    TButton* btnOK = nullptr;
    TButton* btnCancel = nullptr;

    void FormShow(TObject* Sender) override;
};
