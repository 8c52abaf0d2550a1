#pragma once
// TFMWNSuiiMenu: "推移表の問合せ" - the 22 trend tables of the sales side,
// the sales trends (1-11) and the gross-profit trends (12-22), each panel
// grouped by the table's main key, chosen by a click or by their number.
// Tables of keys the company does not use cannot be chosen.
#include "shell/TFMWGPR_031.h"

class TPanel;
class TLabel;
class TssButton;
class TssEdit;

// Whether the company's use of staff, departments, categories and goods
// groups allows the trend table of Tag (51..72).
bool IsSuiiTagUsable(int Tag);

class TFMWNSuiiMenu : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMWNSuiiMenu(TComponent* AOwner = nullptr);
    ~TFMWNSuiiMenu() override;

    // LK_Mode: the side (100); LK_SelNo: the tag chosen last time (0 none).
    // Shows the menu without waiting.
    void Execute(int LK_Mode, int LK_SelNo);
    // LK_ModeEx := FMode + FSelNo, LK_SelNo := FSelNo; 13 chosen, 121
    // ended, 0 otherwise.
    Word Return(int& LK_ModeEx, int& LK_SelNo) const;

    int FMode = 100;
    int FSelNo = 0;
    Word FRetKey = 0;

    // The entry of Tag (51..72).
    TssButton* Entry(int Tag) const { return Tag >= 51 && Tag <= 72 ? FEntries[Tag - 51] : nullptr; }
    TPanel* pnlUri = nullptr;
    TPanel* pnlArari = nullptr;
    TLabel* lblKey[2][6] = {};
    TssEdit* edtMenuNo = nullptr;
    TPanel* pnlMenuNo = nullptr;
    TLabel* imgHeart = nullptr;
    TssButton* btnF10 = nullptr;

    void btnClick(TssButton* Button);
    void btnF10Click();
    void NumberEntered();
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormShow(TObject* Sender) override;

private:
    TssButton* FEntries[22] = {};
};
