#pragma once
// TFMQBSLSeikyuToku "請求一覧表": the past invoices of one customer, with
// the customer's current master data above and one row per invoice below
// (previous balance, receipts, sales, returns, tax, totals).
#include "shell/TFMWGPR_011.h"

#include <functional>

class TDMQBDMSEIKYU;
class TssStringGrid;

class TFMQBSLSeikyuToku : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBSLSeikyuToku(TComponent* AOwner = nullptr);
    ~TFMQBSLSeikyuToku() override;

    void Execute(TDMQBDMSEIKYU* LK_DMSEIKYU);
    // 13 an invoice chosen, 3 "ﾌﾙﾒﾆｭｰ" (also when the lock failed), 121 other.
    Word Return() const { return Retkey; }

    TssStringGrid* sgrHead = nullptr;
    TssStringGrid* sgrBody = nullptr;
    TDMQBDMSEIKYU* LK_DMSEIKYU = nullptr;
    Word Retkey = 121;

    void Refresh();
    void DrillDown(int Row);
    bool CanOpen(int Row) const;
    void OtherCustomer();

    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void mnuitmRefreshClick(TObject* Sender) override;

    // The customer selection of tool 1 (tests replace it): 13 with Code.
    using TCustomerFunc = std::function<Word(TComponent* Owner, int& Code)>;
    static void SetCustomerFunc(TCustomerFunc Func);

private:
    void HeadRow();
    void PageMove(int Dir);
};
