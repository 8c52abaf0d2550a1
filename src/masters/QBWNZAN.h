#pragma once
// TFMQBWNZAN: the balance-correction window ("売掛金残高の修正" /
// "買掛金残高の修正"). It shows a partner's opening receivable (customer,
// mode 100) or payable (supplier, any other mode) balance, takes a new
// value and stores it in one transaction: the opening balance, the current
// balance (and, for customers, the last invoice amount) move by the
// difference, and so do the partner's histories and totals.
//
// The difference is taken against the opening balance read again inside
// the transaction, so a change made meanwhile elsewhere is not lost. The
// note that the ledger must be printed again comes after the commit. A
// store that failed keeps the window open with the typed value.
//
// The caller holds the partner lock of "ZANMN" around the call.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_031.h"

class TPanel;
class TLabel;
class TssEdit;
class TssButton;

class TFMQBWNZAN : public TFMWGPR_031 {
    Q_OBJECT

public:
    explicit TFMQBWNZAN(TComponent* AOwner = nullptr);
    ~TFMQBWNZAN() override;

    // LK_Mode 100 customer, else supplier; LK_CODE the partner. True when the
    // new opening balance was stored; Sagak then holds new minus old (0
    // otherwise).
    bool ExeCute(int LK_Mode, int LK_CODE, Currency& Sagak);

    TPanel* pnlKikan = nullptr;
    TssEdit* edtZan = nullptr;
    TLabel* lblYen = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnCancel = nullptr;

    int iMode = 100;
    int iCode = 0;
    bool bRetKey = false;
    Currency cSagak;
    Currency cbefSTZan;

    // The store alone; False (rolled back, told) when it failed.
    bool StoreZan();

    void FormActivate(TObject* Sender) override;
    void btnOKClick(TObject* Sender);
    void btnCancelClick(TObject* Sender);
    void edtZanExit(TObject* Sender);

private:
    bool IsToku() const { return iMode == 100; }
};
