#pragma once
// TFMQBMBAPSLIP "検索条件指定": the condition dialog of the e-book ledgers.
// It edits a copy of the slip condition record on three pages (slip, line
// and input information) with fewer conditions than the ordinary dialog,
// lets the user search for empty texts ("空欄"), checks each field when it
// is left and writes the fields into the record only at OK. On the sales
// side the billing customer is the required partner.
#include "core/QBMasterRecords.h"
#include "shell/TFMWGPR_031.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QGroupBox;
class TLabel;
class TPanel;
class TssButton;
class TssCheckBox;
class TssComboBox;
class TssEdit;
class TssPageControl;
class TssPanel;
class TssTabSheet;
class TaaInputDate;

// What the slip condition dialogs (this one and the slip export's) build,
// show, check and read alike.
namespace SlipCond {

const QString& DateError();  // "日付の指定に誤りがあります。"
const QString& OrderError(); // "大小関係に誤りがあります。"

// A drop-down list (Edit: one that also takes typed text) and a date
// field of the conditions.
TssComboBox* Combo(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y, int W, bool Edit = false);
TaaInputDate* DateField(TComponent* Owner, QWidget* Parent, const QString& Name, int X, int Y);
// A date field's date yyyymmdd, -1 when empty; a date of 0 or less
// empties the field.
int Ymd(TaaInputDate* D);
void SetYmd(TaaInputDate* D, int Ymd);
// "（問合せ可能期間：<from> ～ <to>）" in era dates.
QString PeriodCaption(int MinYmd, int MaxYmd);
// The tax kinds of the tax-kind list, the first empty.
QStringList WtaxItems();
// The company's tax rates valid on day Ymd (yyyymmdd), in hundredths of a
// percent; without a day those of the working day.
QList<int> TaxRates(int Ymd);
QList<int> TaxRates();
// The name of account item Code; false when there is none.
bool ItemName(int Code, QString& Name);
// A range whose start lies after its end: texts (both given), whole
// numbers (both readable), dates (both given).
bool TextsOutOfOrder(const TssEdit* St, const TssEdit* Ed);
bool NumbersOutOfOrder(const TssEdit* St, const TssEdit* Ed);
bool DatesOutOfOrder(TaaInputDate* St, TaaInputDate* Ed);

// The fields both dialogs have for the same conditions of the record.
struct TFields {
    TaaInputDate* StTrd;
    TaaInputDate* EdTrd;
    TssEdit* StSlipNo;
    TssEdit* EdSlipNo;
    TssEdit* StGak;
    TssEdit* EdGak;
    TssEdit* Otln;
    TssEdit* BankNm;
    TssEdit* BranchNm;
    TssEdit* Kouza;
    TssEdit* GoodsType;
    TssEdit* MeisaiOtln;
    TaaInputDate* StInp;
    TaaInputDate* EdInp;
    TssEdit* StRSeq;
    TssEdit* EdRSeq;
    TssEdit* StJido;
    TssEdit* EdJido;
};
// The conditions of R into the fields; the fields into R.
void Show(const TFields& F, const TLK_APIPDT& R);
void Read(const TFields& F, TLK_APIPDT& R);

// A slip kind of the record on one side, Row 1 the credit kind, 2 the cash
// kind, 3 the money kind (receipts, payments): whether it is asked for and
// its trade kind (9999 every one).
template <class B, class I>
struct TKindOf {
    B& On;
    I& TradeSeq;
};
using TKind = TKindOf<bool, int>;
TKind Kind(TLK_APIPDT& R, bool Sales, int Row);
TKindOf<const bool, const int> Kind(const TLK_APIPDT& R, bool Sales, int Row);
// Asks for none of the kinds of the other side.
void ClearOtherSide(TLK_APIPDT& R, bool Sales);

} // namespace SlipCond

// The slip inquiry's condition dialogs (TFMQBAPSLIP and this one): each
// edits a copy of the caller's condition record within the inquiry period
// (yyyymmdd) and hands it back when confirmed; "条件取消" returns to
// IN_APIPDT.
class TFMQBSlipCondDialog : public TFMWGPR_031 {
    Q_OBJECT

public:
    using TFMWGPR_031::TFMWGPR_031;

    // Builds the dialog for the records without showing it.
    virtual void Prepare(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                         const TLK_APIPDT& pIN_APIPDT) = 0;

    TLK_APIPDT LK_APIPDT;
    TLK_APIPDT IN_APIPDT;
    int iMin_Trd_Ymd = 0;
    int iMax_Trd_Ymd = 0;
    // 13 once confirmed, else 3.
    Word wKey = 3;

protected:
    // Prepares, shows the dialog modally and, confirmed (13), replaces
    // pLK_APIPDT by the edited record; answers wKey.
    Word RunModal(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT);
    // The start of Prepare: the records and the period taken, wKey 3.
    void TakeRecords(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                     const TLK_APIPDT& pIN_APIPDT);
};

class TFMQBMBAPSLIP : public TFMQBSlipCondDialog {
    Q_OBJECT

public:
    explicit TFMQBMBAPSLIP(TComponent* AOwner = nullptr);
    ~TFMQBMBAPSLIP() override;

    // 13 with the edited record in pLK_APIPDT, or 3 with it untouched.
    Word Execute(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, TLK_APIPDT& pLK_APIPDT, const TLK_APIPDT& pIN_APIPDT)
    {
        return RunModal(Lk_Min_Trd_Ymd, Lk_Max_Trd_Ymd, pLK_APIPDT, pIN_APIPDT);
    }
    // The dialog built for the records, before it is shown.
    void Prepare(int Lk_Min_Trd_Ymd, int Lk_Max_Trd_Ymd, const TLK_APIPDT& pLK_APIPDT,
                 const TLK_APIPDT& pIN_APIPDT) override;

    // ---- controls ----
    QGroupBox* gbxKind = nullptr;
    TssCheckBox* ckxKind1 = nullptr;
    TssComboBox* cmbKind1 = nullptr;
    TssCheckBox* ckxKind3 = nullptr;
    TssComboBox* cmbKind3 = nullptr;
    TssPageControl* pgcMain = nullptr;
    TssTabSheet* tbsDen = nullptr;
    TssTabSheet* tbsMei = nullptr;
    TssTabSheet* tbsInp = nullptr;
    TaaInputDate* ipdStTrd = nullptr;
    TaaInputDate* ipdEdTrd = nullptr;
    TLabel* lblPeriod = nullptr;
    TssEdit* edtStSlipNo = nullptr;
    TssEdit* edtEdSlipNo = nullptr;
    TssEdit* edtStGak = nullptr;
    TssEdit* edtEdGak = nullptr;
    TLabel* lblCstm = nullptr;
    TssEdit* edtCstmCd = nullptr;
    TssEdit* edtCstmNm = nullptr;
    TssButton* btnCstmList = nullptr;
    TLabel* lblBil = nullptr;
    TssEdit* edtBilCd = nullptr;
    TLabel* lblBilNm = nullptr;
    TssButton* btnBilList = nullptr;
    TssEdit* edtOtln = nullptr;
    TssEdit* edtItemCd = nullptr;
    TssEdit* edtSitmCd = nullptr;
    TLabel* lblItemNm = nullptr;
    TssEdit* edtBankNm = nullptr;
    TssEdit* edtBranchNm = nullptr;
    TssEdit* edtKouza = nullptr;
    TssEdit* edtGoodsCd = nullptr;
    TssEdit* edtGoodsNm = nullptr;
    TssButton* btnGoodsList = nullptr;
    TssButton* btnBankList = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssComboBox* cmbWtax = nullptr;
    TssEdit* edtMeisaiOtln = nullptr;
    TssComboBox* cmbRate = nullptr;
    TssComboBox* cmbJigyo = nullptr;
    TaaInputDate* ipdStInp = nullptr;
    TaaInputDate* ipdEdInp = nullptr;
    TssEdit* edtStRSeq = nullptr;
    TssEdit* edtEdRSeq = nullptr;
    TssEdit* edtStJido = nullptr;
    TssEdit* edtEdJido = nullptr;
    TssButton* btnOK = nullptr;
    TssButton* btnClear = nullptr;
    TssButton* btnClose = nullptr;
    // The titles of the input rows (white on the side's colour) and that of
    // the business kind, which the purchase side has not.
    QList<TLabel*> Titles;
    TLabel* lblJigyo = nullptr;
    // The input panel of each row (behind its controls, with the row
    // border), in the order of Titles; those of the billing customer and
    // of the business kind hide with their rows.
    QList<TssPanel*> Rows;
    TssPanel* pnlBilRow = nullptr;
    TssPanel* pnlJigyoRow = nullptr;
    // The blank-search button and its overlay of each row, by TBlankItem.
    TssButton* btnBlank[6] = {};
    TPanel* pnlBlank[6] = {};

    // ---- state ----
    bool bF1Flg = false;
    bool bErrFlg = false;
    // The rate (hundredths of a percent) read when the rate list was last
    // left, and the text it was read from.
    int iZeiritu = -1;
    QList<int> lstKind1; // TRADE_SEQ of each item, 9999 first
    QList<int> lstKind3;

    bool IsSales() const;
    // Shows a record in the controls.
    void ShowRecord(const TLK_APIPDT& R);
    // Toggles the blank search of a row.
    void ToggleBlank(TBlankItem Item);
    // "条件取消".
    void ClearConditions();
    // "検索実行": true when the record was written (the dialog closes).
    bool DoOK();
    // The exit check of a field (one of the numbered ones): 0 when it
    // passed, else the error number after its message.
    int CheckField(QWidget* Field);

    // The lists of the fields (tests answer them): Field the edit the list
    // fills (edtBankNm for the bank account list, Code its BANK_SEQ); 13
    // with Code chosen. Default: the ordinary lists, or those of the e-book
    // viewer edition there.
    using TListFunc = std::function<Word(TFMQBMBAPSLIP* Dialog, QWidget* Field, QString& Code)>;
    static void SetListFunc(TListFunc Func);

    void FormShow(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    // The input controls of a page in their order, those that can take
    // the focus (shown and enabled).
    QList<QWidget*> PageInputs(TssTabSheet* Page) const;
    // Enter: the next control, from a page's last control (but the last
    // page's) the next page's first one.
    void StepForward(QWidget* Focused);
    // F1: the previous control without taking the typed input, from a
    // page's first control (but the first page's) the previous page's
    // last one.
    void StepBack(QWidget* Focused);
    // F1 drops what was typed into the control being left: the value it
    // had when it was entered comes back and it is not checked.
    void KeepOnF1(TWinControl* Control);
    std::function<void()> FPutBack;

    void FillKinds();
    void FillTaxLists();
    // The conditions this dialog does not offer (the cash kind, the sort
    // order, category, staff, department, goods group, input user, deleted
    // slips, peer PC) sit in controls that stay hidden: they show the record
    // last shown - the working record, or after "条件取消" the initial one -
    // and OK takes them from there into R like the controls shown.
    TLK_APIPDT FShown;
    // Set while a shown record's codes are checked and the focus is then
    // placed: a report moves the focus to its field, and the fields left
    // on the way are not checked.
    bool FCheckingShown = false;
    void TakeHiddenConditions(TLK_APIPDT& R) const;
    SlipCond::TFields Fields() const;
    bool Fail(int ErrNo, const QString& Text, TssTabSheet* Page, QWidget* Focus);
    QString PartnerName(bool Customer, int Code) const;
    void OpenList(QWidget* Field);
    // The own bank account list for the three bank fields.
    void BankList();
    void ShowBlank(TBlankItem Item, bool On);
    void LookupNames();
    // Leaving the rate list reads its text into iZeiritu; a text that is
    // no rate keeps the focus.
    void RateExit();
};
