#pragma once
// TFMQBRCGOODSPRICE: "得意先別商品単価" - one customer-specific selling price
// of one goods item, kept from within slip entry. The user types the price
// without (mode 1) or with (mode 2) consumption tax, F3 switches the mode;
// the other price is derived by the goods' tax rate. Enter stores both
// prices in QB_GODSPRCE and hands them back (13); F1 leaves without storing
// (112).
//
// The prices are customer prices shared by every workstation: a role
// without the update right of the customer prices (H3_3 or H3_4) cannot
// store them. A store that failed says why and keeps the window and the
// typed price open, so the caller never takes a price that was not stored.
#include "slips/TFMWGPR_0C1.h"

#include "platform/rtl/Currency.h"

class TPanel;
class TLabel;
class TssEdit;
class TaaMessageBar;
class TFDQuery;

class TFMQBRCGOODSPRICE : public TFMWGPR_0C1 {
    Q_OBJECT

public:
    explicit TFMQBRCGOODSPRICE(TComponent* AOwner = nullptr);
    ~TFMQBRCGOODSPRICE() override;

    // LK_CmtxKbn: 1 the price is typed without tax, 2 with tax. 13 stored
    // (the two prices are handed back), 112 left with F1, 0 otherwise.
    Word Execute(int LK_CstmCD, int LK_GoodsSeq, int LK_CmtxKbn, Currency& LK_NukiPrice, Currency& LK_KomiPrice);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    TPanel* pnlCstmCD = nullptr;
    TPanel* pnlCstmNM = nullptr;
    TPanel* pnlBranchNM = nullptr;
    TPanel* pnlGoodsCD = nullptr;
    TPanel* pnlGoodsNM = nullptr;
    TPanel* pnlGoodsType = nullptr;
    TLabel* lblZeiKbn = nullptr;
    TLabel* lblKazeiKbn = nullptr;
    TssEdit* edtPrice = nullptr;
    TaaMessageBar* msgGuide = nullptr;
    TFDQuery* qryToku = nullptr;
    TFDQuery* qryGoods = nullptr;
    TFDQuery* qryPrice = nullptr;

    Word FRetKey = 0;
    int FCstmCD = 0;
    int FGoodsSeq = 0;
    int FCmtxKbn = 1;
    Currency FNukiPrice;
    Currency FKomiPrice;
    Currency FFstNukiPrice;
    Currency FFstKomiPrice;
    Currency FZeiRit;

    // Takes the typed price into the current mode's price and derives the
    // other one (only when it differs from the current mode's price).
    void TakePrice(Currency Typed);
    // Stores the two prices; false (message shown, transaction rolled
    // back) when it failed or the role may not store them.
    bool StorePrice();

private:
    void ReadData();
    void DispMode();
    // Moves the focus off the price edit; false when the edit refused.
    bool LeaveEdit();
    void OnF1();
    void OnF3();
    void OnEnter();
    void CloseDataSets();
};
