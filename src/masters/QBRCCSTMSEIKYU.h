#pragma once
// A screen uses it: SeikyuFrame = TFRM_001::Create<TFRMRcSeikyu>(this, pnlTab), then Initialize() (host: TRcTokuHost);
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when shown; F2 on the page: Input_btnF2Click(); edtOyaCode for refusals.
//
// The invoicing page of the customer screen ("請求書等"): whether invoices
// and their mailing copy are printed, the billing party of parent/child
// billing, the own bank accounts printed on the invoices, and the bank
// transfer request form with its account and the requester's kana name.
// Suppliers have no such page.
#include "masters/QBRcCstmTab.h"

#include <QStringList>

class TssButton;

class TFRMRcSeikyu : public TFRMRcCstmTab<TLK_TokuRec> {
public:
    TFRMRcSeikyu(TComponent* AOwner, QWidget* AParent);

    TssRadioButton* rbPrnYes = nullptr;
    TssRadioButton* rbPrnNo = nullptr;
    TssCheckBox* cbSoufuyou = nullptr;
    TssEdit* edtOyaCode = nullptr;
    TssButton* btnSeikyusaki = nullptr;
    TPanel* pnlOyaName = nullptr;
    TssRadioButton* rbJisyaYes = nullptr;
    TssRadioButton* rbJisyaNo = nullptr;
    TPanel* pnlKouza = nullptr;
    TssComboBox* cmbFuriKouza1 = nullptr;
    TssComboBox* cmbFuriKouza2 = nullptr;
    TssComboBox* cmbFuriKouza3 = nullptr;
    TssRadioButton* rbIraiYes = nullptr;
    TssRadioButton* rbiraiNo = nullptr;
    TssComboBox* cmbIraiKouza = nullptr;
    TssEdit* edtIrainin = nullptr;

    // The display texts of the company's own bank accounts and, at the same
    // positions, their BANK_SEQ as text (rebuilt on every display; the
    // empty item "0" last).
    QStringList BankList;
    QStringList SEQLIST;

    void Initialize() override;
    void DspKoumoku(const TLK_TokuRec& ARec) override;
    void SetDspKoumokuEnabled(const TLK_TokuRec& ARec) override;
    void SetInpKoumokuEnabled(const TLK_TokuRec& ARec) override;
    // F2 of the host on this page: the customer list of the billing party.
    void Input_btnF2Click();
    void btnSeikyusakiClick();

protected:
    TRcTokuHost* FTokuHost = nullptr;
    void SelectAccount(TssComboBox* Box, int Seq);
    int AccountOf(const TssComboBox* Box) const;
    // The billing-party code typed (blank 0).
    int OyaCode() const;
};
