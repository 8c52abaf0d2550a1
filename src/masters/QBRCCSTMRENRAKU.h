#pragma once
// A screen uses it: RenrakuFrame = TFRM_001::Create<TFRMRcRenraku>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled whenever the page is shown (no F2, no checks of its own).
//
// The contact page ("連絡先等") of the customer screen: postal code and
// address, telephone and fax, home page and e-mail, the preferred contact
// methods and the partner's own contact person. The supplier page
// (TFRMRcRenrakuS) is the same page on the supplier's record.
#include "masters/QBRcCstmTab.h"

class TssEditZip7;

template <class TRec>
class TFRMRcRenrakuT : public TFRMRcCstmTab<TRec> {
public:
    TFRMRcRenrakuT(TComponent* AOwner, QWidget* AParent);

    QGroupBox* GbxRenraku = nullptr;
    TssEditZip7* edtYubin = nullptr;
    TssEdit* edtAdrs1 = nullptr;
    TssEdit* edtAdrs2 = nullptr;
    TssEdit* edtAdrs3 = nullptr;
    TssEdit* edtTel1 = nullptr;
    TssEdit* edtTel2 = nullptr;
    TssEdit* edtFax = nullptr;
    TssEdit* edtURL = nullptr;
    TssEdit* edtEmail = nullptr;
    TssCheckBox* chkTel = nullptr;
    TssCheckBox* chkFax = nullptr;
    TssCheckBox* chkEmail = nullptr;
    QGroupBox* gbxSenpo = nullptr;
    TssComboBox* cmbSenpoKatagaki = nullptr;
    TssEdit* edtSenpoName = nullptr;
    TssEdit* edtSenpoTel1 = nullptr;
    TssEdit* edtSenpoTel2 = nullptr;
    TssEdit* edtSenpoEmail = nullptr;

    void DspKoumoku(const TRec& ARec) override;
};

class TFRMRcRenraku : public TFRMRcRenrakuT<TLK_TokuRec> {
public:
    using TFRMRcRenrakuT<TLK_TokuRec>::TFRMRcRenrakuT;
};

extern template class TFRMRcRenrakuT<TLK_TokuRec>;
extern template class TFRMRcRenrakuT<TLK_SiireRec>;
