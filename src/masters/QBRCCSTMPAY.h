#pragma once
// A screen uses it: CstmPayFrame = TFRM_001::Create<TFRMRcCstmPay>(this, pnlTab), then Initialize(); SetGuideStyle() on show;
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when shown; edtSime gets the focus when the store refuses missing terms.
//
// The payment-terms page of the supplier screen ("支払約定"): the
// collection-terms page (QBRCCSTMNYUKIN) on the supplier's record, with one
// condition, the transfer kind, the fee calculation and its explanation
// window (TFMQBCSTMBTBKFE).
#include "masters/QBRCCSTMNYUKIN.h"

class TFRMRcCstmPay : public TFRMRcSettleT<TLK_SiireRec> {
public:
    TFRMRcCstmPay(TComponent* AOwner, QWidget* AParent);

    TssEdit*& edtSime = edtSime1;
    TssComboBox*& cmbSaito = cmbSaito1;
    TssEdit*& edtPayDay = edtKaisyuDay1;
    TssRadioButton*& rbPayGak = rbGak;
    TssRadioButton*& rbPayRit = rbRit;
    TssComboBox*& cmbPayhou1 = cmbHou1;
    TssComboBox*& cmbPayhou2 = cmbHou2;
    TPanel*& pnlPayGak = pnlGak;
    TPanel*& pnlPayRit = pnlRit;

    // The explanation button's look; the supplier screen calls it when it
    // is shown.
    void SetGuideStyle();
    // Opens the explanation window of the fee calculation modally.
    void btnGuideClick();
};
