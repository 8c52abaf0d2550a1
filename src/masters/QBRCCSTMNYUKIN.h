#pragma once
// A screen uses it: NyukinFrame = TFRM_001::Create<TFRMRcNyukin>(this, pnlTab), then Initialize();
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when shown; edtSime1 gets the focus when the store refuses missing terms.
//
// The collection-terms page of the customer screen ("入金約定"): two
// closing days with the month and day of collection, the bill term, who
// bears the transfer fee, the collection date on bank holidays, and how an
// amount is split over the collection methods, by an amount limit or by
// percentages (the bills share being the remainder). The supplier's
// payment-terms page (TFRMRcCstmPay, "支払約定") is the same page with one
// condition, the transfer kind and the fee calculation.
//
// Days are stored as 1..29, 99 for the month end ("末") and 0 for not set;
// shares in hundredths of a percent.
#include "masters/QBRcCstmTab.h"

template <class TRec>
class TFRMRcSettleT : public TFRMRcCstmTab<TRec> {
public:
    static constexpr bool IsToku = std::is_same_v<TRec, TLK_TokuRec>;

    TFRMRcSettleT(TComponent* AOwner, QWidget* AParent);

    // ---- controls (second condition customer only; transfer kind, fee
    // calculation and explanation button supplier only) ----
    TssEdit* edtSime1 = nullptr;
    TssComboBox* cmbSaito1 = nullptr;
    TssEdit* edtKaisyuDay1 = nullptr;
    TssEdit* edtSime2 = nullptr;
    TssComboBox* cmbSaito2 = nullptr;
    TssEdit* edtKaisyuDay2 = nullptr;
    TssEdit* edtTegata = nullptr;
    TssRadioButton* rbSenpo = nullptr;
    TssRadioButton* rbTouho = nullptr;
    TssRadioButton* rbBunsyo = nullptr;
    TssRadioButton* rbDensin = nullptr;
    TssRadioButton* rbZenEigyo = nullptr;
    TssRadioButton* rbYotei = nullptr;
    TssRadioButton* rbYokuEigyo = nullptr;
    TssComboBox* cmbFEECALCKND = nullptr;
    TssColorBtn* btnGuide = nullptr;
    TssRadioButton* rbGak = nullptr;
    TssRadioButton* rbRit = nullptr;
    TPanel* pnlGak = nullptr;
    TssEdit* edtMaxGak = nullptr;
    TssComboBox* cmbHou1 = nullptr;
    TssComboBox* cmbOverPaySelKnd = nullptr;
    TssComboBox* cmbHou2 = nullptr;
    TPanel* pnlMaxGak = nullptr;
    TPanel* pnlRit = nullptr;
    TssEdit* edtRit1 = nullptr;
    TssEdit* edtRit2 = nullptr;
    TssEdit* edtRit3 = nullptr;
    TPanel* pnlRit4 = nullptr;

    void DspKoumoku(const TRec& ARec) override;

    // The text of a day: blank for 0, the number for 1..29, "末" for 30 and
    // more, in the edit that has the focus too.
    static QString DayText(int Day);
    // A day typed (blank 0): 1..29 kept, anything else the month end 99.
    static int DayValue(const QString& Text);

protected:
    void ShowDay(TssEdit* Edit, int Day);
    // The settlement terms of the day, month and closing edits.
    void BindDay(TssEdit* Edit, int32_t& (*Field)(TRec&));
    void BindClosing(TssEdit* Edit, bool Second);
    void BindRatio(TssEdit* Edit, int Kind);
};

class TFRMRcNyukin : public TFRMRcSettleT<TLK_TokuRec> {
public:
    using TFRMRcSettleT<TLK_TokuRec>::TFRMRcSettleT;
    TssRadioButton*& rbRcvGak = rbGak;
    TssRadioButton*& rbRcvRit = rbRit;
    TssComboBox*& cmbRcvhou1 = cmbHou1;
    TssComboBox*& cmbRcvhou2 = cmbHou2;
};

extern template class TFRMRcSettleT<TLK_TokuRec>;
extern template class TFRMRcSettleT<TLK_SiireRec>;
