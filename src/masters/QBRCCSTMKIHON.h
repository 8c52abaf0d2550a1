#pragma once
// A screen uses it: KihonFrame = TFRM_001::Create<TFRMRcKihon>(this, pnlTab), then Initialize() and IsCanOutPut;
// DspKoumoku(FRec) with SetInp/SetDspKoumokuEnabled when the page is shown; F2 on the page: Input_btnF2Click().
//
// The basic-information page ("基本情報") of the customer screen: corporate
// number, names and readings, initial, short name, honorific, registration
// and establishment dates, statement heading, representative, our staff
// member in charge and the region. The supplier page (TFRMRcKinonS) is the
// same page on the supplier's record. Every field exit stores into the
// host's record at once; the host writes the database.
#include "masters/QBRcCstmTab.h"

class TssButton;
class TssKanaEdit;
class TaaInputDate;

template <class TRec>
class TFRMRcKihonT : public TFRMRcCstmTab<TRec> {
public:
    TFRMRcKihonT(TComponent* AOwner, QWidget* AParent);

    // ---- controls (in focus order) ----
    QGroupBox* gbTrihikisaki = nullptr;
    TssEdit* edtCorporateNo = nullptr;
    TssButton* btnCorporateNo = nullptr;
    TssKanaEdit* edtToriName = nullptr;
    TssEdit* edtToriFuri = nullptr;
    TssEdit* edtKasira = nullptr;
    TssEdit* edtRyakusyo = nullptr;
    TssKanaEdit* edtEigyo = nullptr;
    TssEdit* edtEigyoFuri = nullptr;
    TssComboBox* cmbKeisyo = nullptr;
    TaaInputDate* ipdTradeYMD = nullptr;
    TaaInputDate* ipdSeturitubi = nullptr;
    TssComboBox* cmbUtiwkesyo = nullptr;
    TssComboBox* cmbKatagaki = nullptr;
    TssEdit* edtName = nullptr;
    TaaInputDate* ipdBirth = nullptr;
    TssComboBox* cmbSex = nullptr;
    TLabel* lblOld = nullptr;
    TLabel* lblToriName = nullptr;
    QGroupBox* gbTanto = nullptr;
    TssEdit* edtTantoCode = nullptr;
    TssButton* btnTanto = nullptr;
    TPanel* pnlTantoName = nullptr;
    TPanel* pnlBumonName = nullptr;
    QGroupBox* gbTiiki = nullptr;
    TssEdit* edtTiiki = nullptr;
    TssButton* btnTiiki = nullptr;
    TPanel* pnlTiikiName = nullptr;

    // The user's output right for the host's menu, handed to the
    // corporate-number search program; set by the host.
    bool IsCanOutPut() const { return FIsCanOutPut; }
    void SetIsCanOutPut(bool Value) { FIsCanOutPut = Value; }

    void Initialize() override;
    void DspKoumoku(const TRec& ARec) override;
    void SetDspKoumokuEnabled(const TRec& ARec) override;
    void SetInpKoumokuEnabled(const TRec& ARec) override;
    // F2 of the host on this page: the staff list in the staff code, the
    // region list in the region code, else nothing.
    void Input_btnF2Click();

    void btnTantoClick();
    void btnTiikiClick();
    // The search by name and address ("S2").
    void btnCorporateNoClick();

    // "NN 歳" for the full years from the birth date to Today, "   歳" for
    // a birth date after Today.
    static QString AgeText(int BirthYmd, int TodayYmd);
    // The short name derived from a name: the company-form words removed,
    // blanks trimmed, the part within 16 display columns.
    static QString DeriveShortName(const QString& Name);

protected:
    // The search by number ("S1") that leaving the corporate number posts
    // when the name is empty; runs after the exit has finished.
    void SearchByNumber();
    // The redisplay of the name: record shown, the host's name panel, and
    // the F4 caption by mode and name.
    void NameRedisplay(bool WithF4);
    bool AskDuplicate(const QString& Name, const QString& Branch);

    bool FIsCanOutPut = false;
    bool FIsExec = false;
    // Name, reading, initial and short name when the name was entered (a
    // name left empty other than by Enter gets them back).
    TRec FNameEntryRec;
    // The branch reading when the branch name was entered.
    QString FBranchEntryKana;
};

class TFRMRcKihon : public TFRMRcKihonT<TLK_TokuRec> {
public:
    using TFRMRcKihonT<TLK_TokuRec>::TFRMRcKihonT;
};

extern template class TFRMRcKihonT<TLK_TokuRec>;
extern template class TFRMRcKihonT<TLK_SiireRec>;
