#pragma once
// TFMMENUDspToku: "得意先の非表示設定" / "仕入先の非表示設定", the small
// numbered menu of the hiding of partners: 1 designation of hidden
// partners, 2 release of hidden partners, 3 how far hiding reaches.
#include "shell/TFMWGPR_031.h"

class TssButton;
class TLabel;
class TPanel;
class TssEdit;

enum TDspToku_MstKind { dmkToku = 0, dmkSire = 1 };

class TFMMENUDspToku : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMMENUDspToku(TComponent* AOwner = nullptr);
    ~TFMMENUDspToku() override;

    // Shows the menu modally: 121 after F10 or the number 0, else 0.
    Word Execute(TDspToku_MstKind LK_MstKnd);
    // Runs item SubNo (1..3) at once without showing the menu.
    void Execute_SubNo(TDspToku_MstKind LK_MstKnd, int SubNo);

    TssButton* btnMenu1 = nullptr;
    TssButton* btnMenu2 = nullptr;
    TssButton* btnMenu3 = nullptr;
    TLabel* lblGuide = nullptr;
    TPanel* pnlNo = nullptr;
    TssEdit* edtNo = nullptr;
    TssButton* btnF10 = nullptr;

    // Item 1..3 as its button.
    void RunItem(int No);
    // Enter in the number box.
    void NumberEnter();

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TDspToku_MstKind FKind = dmkToku;
    Word FRetKey = 0;
};
