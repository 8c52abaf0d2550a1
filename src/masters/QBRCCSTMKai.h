#pragma once
// A screen uses it: CstmKaiFrame = TFRM_001::Create<TFRMRcCstmKai>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled whenever the page is shown (no F2, no checks of its own).
//
// The trade-terms page of the supplier screen ("買掛･仕入"): the customer
// page (QBRCCSTMUri) on the supplier's record, without credit limit,
// receivable class, business kind and unit-price rate.
#include "masters/QBRCCSTMUri.h"

class TFRMRcCstmKai : public TFRMRcTermsT<TLK_SiireRec> {
public:
    using TFRMRcTermsT<TLK_SiireRec>::TFRMRcTermsT;
    TssEdit*& edtKaiZan = edtZan;
};
