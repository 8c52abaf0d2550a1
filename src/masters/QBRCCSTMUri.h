#pragma once
// A screen uses it: CstmUriFrame = TFRM_001::Create<TFRMRcCstmUri>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled whenever the page is shown (no F2, no checks of its own).
//
// The trade-terms page of the customer screen ("売掛･売上"): the opening
// receivable balance with the current balances beside it, the credit limit,
// the receivable class with its history, the consumption-tax handling, the
// rounding of line amounts, the unit-price rate, the trade kinds used in
// slips and three memo lines for slip entry. The supplier page
// (TFRMRcCstmKai, "買掛･仕入") is the same page without the customer-only
// fields.
#include "masters/QBRcCstmTab.h"

#include <QStringList>

class TaaMessageBar;

template <class TRec>
class TFRMRcTermsT : public TFRMRcCstmTab<TRec> {
public:
    static constexpr bool IsToku = std::is_same_v<TRec, TLK_TokuRec>;

    TFRMRcTermsT(TComponent* AOwner, QWidget* AParent);
    ~TFRMRcTermsT() override;

    // ---- controls (customer-only ones are nullptr on the supplier page) ----
    TPanel* pnlZan = nullptr;
    TssEdit* edtZan = nullptr; // edtUriZan / edtKaiZan
    TPanel* pnlZanDsp = nullptr;
    TssEdit* edtMiTegata = nullptr;
    TssEdit* edtSaiken = nullptr;
    TssEdit* edtYosinGak = nullptr;
    TssComboBox* cmbSaikenKbn = nullptr;
    TssComboBox* cmbTenka = nullptr;
    TssComboBox* cmbTaxHasu = nullptr;
    TssComboBox* cmbJigyo = nullptr;
    TssRadioButton* rbKokunai = nullptr;
    TssRadioButton* rbKaigai = nullptr;
    TssColorBtn* btnGuide = nullptr;
    TssComboBox* cmbGakHasu = nullptr;
    TssCheckBox* ChkTanka = nullptr;
    TssEdit* edtRitu = nullptr;
    TssCheckBox* ChkKake = nullptr;
    TssCheckBox* ChkGenkin = nullptr;
    TssEdit* edtMemo1 = nullptr;
    TssEdit* edtMemo2 = nullptr;
    TssEdit* edtMemo3 = nullptr;
    TaaMessageBar* msgTanka = nullptr;
    TaaMessageBar* msgMemo = nullptr;

    // The settings-file section of the receivable-class history (the
    // class name) and the two lists.
    QString SectionName;
    QStringList SaikenFixList;
    QStringList SaikenRirekiList;

    void Initialize() override;
    void DspKoumoku(const TRec& ARec) override;

    // Adds a typed class to the front of the history (not the fixed ones,
    // at most 6) and rebuilds the list.
    void AddSaikenRireki(const QString& Text);

protected:
    void SetSaikenItems();
    bool FRirekiChanged = false;
};

class TFRMRcCstmUri : public TFRMRcTermsT<TLK_TokuRec> {
public:
    using TFRMRcTermsT<TLK_TokuRec>::TFRMRcTermsT;
    TssEdit*& edtUriZan = edtZan;
};

extern template class TFRMRcTermsT<TLK_TokuRec>;
extern template class TFRMRcTermsT<TLK_SiireRec>;
