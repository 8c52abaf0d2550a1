#pragma once
// A screen uses it: KihonSFrame = TFRM_001::Create<TFRMRcKinonS>(this, pnlTab), then Initialize() and IsCanOutPut;
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when the page is shown; F2 on the page: Input_btnF2Click().
//
// The basic-information page of the supplier screen: the customer page
// (QBRCCSTMKIHON) on the supplier's record, captioned "仕入先名".
#include "masters/QBRCCSTMKIHON.h"

class TFRMRcKinonS : public TFRMRcKihonT<TLK_SiireRec> {
public:
    using TFRMRcKihonT<TLK_SiireRec>::TFRMRcKihonT;
};
