#pragma once
// TFRMApSlipDen: the tab "伝票情報" of the slip inquiry dialog - trade
// dates, slip numbers, slip total, partner, billing customer, customer
// category, staff, department and slip memo. Each field is checked and
// written into the dialog's record when its control is left.
#include "inquiry/QBAPSlipFrame.h"

#include <functional>

class TLabel;

class TFRMApSlipDen : public TFRMApSlipBase {
public:
    TFRMApSlipDen(TComponent* AOwner, QWidget* AParent);
    ~TFRMApSlipDen() override;

    void Initialize() override;
    void DspKoumoku(const TLK_APIPDT& ARec) override;
    void btnF2Click() override;

    TaaInputDate* ipdStTrd = nullptr;
    TaaInputDate* ipdEdTrd = nullptr;
    TLabel* lblPeriod = nullptr;
    TssEdit* edtStSlipNo = nullptr;
    TssEdit* edtEdSlipNo = nullptr;
    TssEdit* edtStGak = nullptr;
    TssEdit* edtEdGak = nullptr;
    TssEdit* edtCstmCd = nullptr;
    TssEdit* edtCstmNm = nullptr;
    TssButton* btnCstm = nullptr;
    TssEdit* edtBilCd = nullptr;
    TssPanel* pnlBilNm = nullptr;
    TssButton* btnBil = nullptr;
    TssEdit* edtCatCd = nullptr;
    TssPanel* pnlCatNm = nullptr;
    TssButton* btnCat = nullptr;
    TssEdit* edtTantoCd = nullptr;
    TssPanel* pnlTantoNm = nullptr;
    TssButton* btnTanto = nullptr;
    TssEdit* edtClssCd = nullptr;
    TssPanel* pnlClssNm = nullptr;
    TssButton* btnClss = nullptr;
    TssEdit* edtOtln = nullptr;
    TssPanel* pnlBilRow = nullptr;

    // The exit handling of each field (also run by the list buttons).
    void StTrdExit();
    void EdTrdExit();
    void EdSlipNoExit();
    void StSlipNoExit();
    void StGakExit();
    void EdGakExit();
    void CstmCdExit();
    void CstmNmExit();
    void BilCdExit();
    void CatCdExit();
    void TantoCdExit();
    void ClssCdExit();
    void OtlnExit();

    // The partner row edits the billing customer (Knd_Cstm 3).
    bool BillingMode() const;

    // The list screens of the code fields (tests replace them): Field is
    // "CSTM", "BIL", "CAT", "TANTO" or "CLSS"; 13 with Code chosen.
    using TListFunc = std::function<Word(TFRMApSlipDen* Frame, const QString& Field, int& Code)>;
    static TListFunc SetListFunc(TListFunc Func);

private:
    void OpenList(const QString& Field, TssEdit* Edit, void (TFRMApSlipDen::*Exit)());
    // A code field whose name is looked up without a check.
    void CodeExit(TssEdit* Edit, const std::function<void(TLK_APIPDT& R, int Code)>& Write);
};
