#pragma once
// TFMMENUDspToku: "得意先の非表示設定" / "仕入先の非表示設定", the small
// numbered menu of the hiding of partners: 1 designation of hidden
// partners, 2 release of hidden partners, 3 how far hiding reaches.
#include "masters/QBNumberMenu.h"

class TssButton;
class TLabel;
class TPanel;
class TssEdit;

enum TDspToku_MstKind { dmkToku = 0, dmkSire = 1 };

class TFMMENUDspToku : public TFMQBNumberMenu {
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
    // The number box and its panel (the number menu's edtMenu, pnlMenu).
    TPanel* pnlNo = nullptr;
    TssEdit* edtNo = nullptr;
    TssButton* btnF10 = nullptr;

    // Item 1..3 as its button.
    void RunItem(int No);
    // 0 closes the menu as F10 does; an item runs, and the number box is
    // emptied and keeps the focus.
    void Choose(int No) override;

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TDspToku_MstKind FKind = dmkToku;
    Word FRetKey = 0;
};
