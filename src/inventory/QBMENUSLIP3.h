#pragma once
// TFMQBMENUIPSLIP3: "入力方式の選択" of the stock receipt and issue inputs:
// " 1 一覧入力方式" (partners and goods chosen from the lists) or
// " 2 コード入力方式" (codes typed). The number edit takes the method's
// number; 0 (or F10) is the full menu.
#include "shell/TFMWGPR_031.h"

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

class TFMQBMENUIPSLIP3 : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBMENUIPSLIP3(TComponent* AOwner = nullptr);
    ~TFMQBMENUIPSLIP3() override;

    // LK_Kind: "S" issues, "N" receipts (kept, not used). 13: LK_MenuNo is
    // the method chosen; 121 the full menu.
    Word Execute(const QString& LK_Kind, int& LK_MenuNo);

    TPanel* pnlButtons = nullptr;
    TPanel* pnlBottom = nullptr;
    TLabel* lblMessage = nullptr;
    TPanel* pnlMenu = nullptr;
    TssEdit* edtMenu = nullptr;
    TssButton* btn001 = nullptr;
    TssButton* btn002 = nullptr;
    TssButton* btnF10 = nullptr;

    QString FKind;
    int FMenuNo = 0;
    Word RetKey = 0;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void edtMenuKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void Choose(int No);
    void btnF10Click(TObject* Sender);
};
