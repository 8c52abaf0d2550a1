#pragma once
// TFRMApSlipMei: the tab "明細情報" of the slip inquiry dialog - account,
// own bank account, goods, goods group, goods standard (規格), tax kind,
// line memo, tax rate and (sales side) business kind.
#include "inquiry/QBAPSlipFrame.h"

#include <QList>
#include <QStringList>
#include <functional>

class TssComboBox;
class TLabel;

class TFRMApSlipMei : public TFRMApSlipBase {
public:
    TFRMApSlipMei(TComponent* AOwner, QWidget* AParent);
    ~TFRMApSlipMei() override;

    void Initialize() override;
    void DspKoumoku(const TLK_APIPDT& ARec) override;
    void btnF2Click() override;

    TssEdit* edtRealCd = nullptr;
    TssEdit* edtSitmCd = nullptr;
    TssPanel* pnlItemNm = nullptr;
    TssEdit* edtBankCo = nullptr;
    TssEdit* edtBankBo = nullptr;
    TssEdit* edtKouza = nullptr;
    TssButton* btnBank = nullptr;
    TssEdit* edtGoodsCd = nullptr;
    TssEdit* edtGoodsNm = nullptr;
    TssButton* btnGoods = nullptr;
    TssEdit* edtGoodsGr = nullptr;
    TssPanel* pnlGoodsGrNm = nullptr;
    TssButton* btnGoodsGr = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssComboBox* cmbWtax = nullptr;
    TssEdit* edtMeiOtln = nullptr;
    TssComboBox* cmbRitu = nullptr;
    TssComboBox* cmbKind = nullptr;
    TssPanel* pnlKindRow = nullptr;

    QList<int> aryZei;
    QString stRitu;
    int iZeiritu = -1;

    void RealCdExit();
    void SitmCdExit();
    void BankExit();
    void GoodsCdExit();
    void GoodsNmExit();
    void GoodsGrExit();
    void GoodsTypeExit();
    void WtaxExit();
    void MeiOtlnExit();
    void RituExit();
    void KindExit();
    // The own bank account list with the typed texts (the search and the
    // list, then the three fields written).
    void BankList();

    // The lists of the line conditions, shared with the e-book condition
    // dialog. The tax rates: a blank entry, then the company's rates valid
    // today (not on the working date) as FormatRate shows them; Rates gets
    // the rates themselves. The business kinds: a blank entry, then the
    // short name of each kind, the index being the kind's number.
    static QStringList TaxRateItems(QList<int>* Rates = nullptr);
    static QStringList KindItems();

    // Reads a rate text ("8", " 8.0", "6.24") as hundredths of a percent;
    // false when it holds no number.
    static bool ReadRate(const QString& Text, int& Rate);
    // The editable rate list, shared with the e-book condition dialog:
    // entering it switches the input method off; leaving it reads its text
    // as it stands (a rate shown with one decimal is taken as shown), and a
    // text that is no rate keeps the focus there (false).
    static void EnterRate(TssComboBox* Combo);
    static bool LeaveRate(TssComboBox* Combo, int& Rate);
    // The first own bank account whose bank and branch names contain the
    // texts (typed % and _ match themselves) and whose account number is
    // Kouza when given; 0 when none.
    static int FindBankSeq(const QString& BankCo, const QString& BankBo, const QString& Kouza);
    // The account number, bank and branch names of own bank account
    // BankSeq; false when there is no such account.
    static bool ReadBank(int BankSeq, QString& Kouza, QString& BankCo, QString& BankBo);

    // The list screens (tests replace them): Field "BANK" (Code: BANK_SEQ),
    // "GOODS" (Text: goods code), "GOODSGR"; 13 when chosen.
    using TListFunc = std::function<Word(TFRMApSlipMei* Frame, const QString& Field, int& Code, QString& Text)>;
    static TListFunc SetListFunc(TListFunc Func);

private:
    void OpenList(const QString& Field);
};
