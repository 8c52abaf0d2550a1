#pragma once
// TFMQBSLSEIKYUCHECK "印刷漏れ請求書一覧": the billing customers the
// unprinted-invoice check found - invoices needing a replacement print and
// closing dates passed without an invoice. A passed closing date opens the
// invoice in the detail screen; the button below the grid prints what is
// missing.
#include "shell/TFMWGPR_011.h"

class TDMQBDMSEIKYU;
class TssButton;
class TssStringGrid;

class TFMQBSLSEIKYUCHECK : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBSLSEIKYUCHECK(TComponent* AOwner = nullptr);
    ~TFMQBSLSEIKYUCHECK() override;

    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 13 a customer chosen, 115 "確認終了" (also a failed lock), 3
    // "ﾌﾙﾒﾆｭｰ", 0 other.
    Word Return() const { return Retkey; }

    TssStringGrid* sgrMain = nullptr;
    TssButton* btnIchiranAll = nullptr;
    TDMQBDMSEIKYU* LK_DMSEIKYU = nullptr;
    Word Retkey = 0;

    void Refresh();
    void DrillDown(int Row);
    void btnIchiranAllClick();
    void btnTb2Click();

    void FormActivate(TObject* Sender) override;
    // The list lives from its showing to its closing: it frees itself.
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void PageMove(int Dir);
};
