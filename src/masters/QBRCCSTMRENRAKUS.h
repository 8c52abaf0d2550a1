#pragma once
// A screen uses it: RenrakuSFrame = TFRM_001::Create<TFRMRcRenrakuS>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled whenever the page is shown (no F2, no checks of its own).
//
// The contact page of the supplier screen: the customer page
// (QBRCCSTMRENRAKU) on the supplier's record.
#include "masters/QBRCCSTMRENRAKU.h"

class TFRMRcRenrakuS : public TFRMRcRenrakuT<TLK_SiireRec> {
public:
    using TFRMRcRenrakuT<TLK_SiireRec>::TFRMRcRenrakuT;
};
