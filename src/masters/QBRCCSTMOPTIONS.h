#pragma once
// A screen uses it: OptionSFrame = TFRM_001::Create<TFRMRcOptionS>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when shown; MemoModified() tells whether the notes were edited.
//
// The notes page of the supplier screen: the customer page
// (QBRCCSTMOPTION) on the supplier's record.
#include "masters/QBRCCSTMOPTION.h"

class TFRMRcOptionS : public TFRMRcOptionT<TLK_SiireRec> {
public:
    using TFRMRcOptionT<TLK_SiireRec>::TFRMRcOptionT;
};
