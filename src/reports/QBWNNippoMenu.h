#pragma once
// TFMWNNippoMenu: "売上日報の選択" / "仕入日報の選択" - the six daily
// reports of one side, chosen by a click or by their number. Entries of
// masters the company does not use are disabled.
#include "shell/TFMWGPR_031.h"

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

class TFMWNNippoMenu : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMWNNippoMenu(TComponent* AOwner = nullptr);
    ~TFMWNNippoMenu() override;

    // LK_Mode: the side (100 or 200); LK_SelNo the entry chosen last time
    // (0 none). Shows the window without waiting.
    void Execute(int LK_Mode, int LK_SelNo);
    // 13 after a choice (AMode the report mode, ASelNo the entry), 121
    // after F10 and after "0", 3 after any other close.
    Word Return(int& AMode, int& ASelNo) const;

    int FMode = 100;
    int FSelNo = 0;
    bool bZero = false;
    Word FResultKey = 3;

    TssButton* btn[6] = {};
    TLabel* lblPrompt = nullptr;
    TLabel* imgHeart = nullptr;
    TPanel* pnlMenuNo = nullptr;
    TssEdit* edtMenu = nullptr;
    TPanel* pnlBottom = nullptr;
    TssButton* btnF10 = nullptr;

    void EntryClick(TssButton* Button);
    void NumberEntered();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormShow(TObject* Sender) override;
};
