#pragma once
// The common ground of the three condition pages of the stock slip
// inquiry's condition dialog: the reference to the dialog, the re-entry
// guard of DspKoumoku, the dark green row-label panels, the field makers
// and the exit frame every field follows (copy the dialog's record, change
// it, write it back, show the page again from the record; a field left
// with F1 changes nothing).
#include "core/QBMasterRecords.h"
#include "masters/QBFRM_001.h"

#include <functional>
#include <vector>

class TFMQBAPNYUSYU;
class TPanel;
class TssButton;
class TssEdit;
class TaaInputDate;
class TWinControl;

// Colours of the pages.
constexpr TColor kNsApLabelColor = static_cast<TColor>(0x305909);
constexpr TColor kNsApGreyColor = static_cast<TColor>(0xEEEEEE);

class TFRMApSlipNSBase : public TFRM_001 {
public:
    TFRMApSlipNSBase(TComponent* AOwner, QWidget* AParent);
    ~TFRMApSlipNSBase() override;

    void Initialize(TFMQBAPNYUSYU* ADialog);
    // The caption panels get white text.
    void SetFontProperty();
    // Shows the page's fields from ARec (nothing while it already runs).
    void DspKoumoku(const TLK_APNSIPDT& ARec);
    // The selection list of the focused code field; nothing elsewhere.
    virtual void btnF2Click(TObject* Sender) = 0;
    // The page's fields in tab order.
    const std::vector<TWinControl*>& Fields() const { return FFields; }
    TWinControl* FirstField() const { return FFields.empty() ? nullptr : FFields.front(); }
    TWinControl* LastField() const { return FFields.empty() ? nullptr : FFields.back(); }

    TFMQBAPNYUSYU* Dialog() const { return FDialog; }

protected:
    virtual void Show(const TLK_APNSIPDT& ARec) = 0;
    // A row label at (X, Y).
    TPanel* RowLabel(const QString& Caption, int X, int Y, int W = 76);
    // The "～" between the two fields of a range.
    TPanel* RangeTilde(int X, int Y);
    // Numeric code of Digits digits shown with Format; blank allowed.
    TssEdit* CodeEdit(const QString& Name, const QString& Hint, int X, int Y, int W, int Digits, const QString& Format);
    // Text of at most MaxLen characters (half-width only when Hankaku).
    TssEdit* TextEdit(const QString& Name, const QString& Hint, int X, int Y, int W, int MaxLen, bool Hankaku);
    TssButton* ListButton(const QString& Name, int X, int Y);
    // A read-only name panel.
    TPanel* NamePanel(const QString& Name, int X, int Y, int W);
    // The exit frame: Change edits a copy of the dialog's record and
    // answers whether it is to be kept (false: refused).
    void ExitField(const std::function<bool(TLK_APNSIPDT&)>& Change);
    // An error of the string table with its number; the focus goes to
    // FocusTo (the field left when null is not re-focused).
    void Refuse(int MsgID, int ErrNo, TWinControl* FocusTo);
    // yyyymmdd of a date input, 0 when empty.
    static int DateOf(TaaInputDate* D);
    // A numeric code field shows Code (-1: empty).
    static void SetCode(TssEdit* E, int Code);
    // The code of a numeric field, -1 when empty.
    static int CodeOf(TssEdit* E);
    // Opens a list for a code field (Run answers 13 with the chosen code);
    // the chosen code goes into the field and its exit rule runs at once.
    void RunList(TssEdit* Field, const std::function<int(QString& Code)>& Run);

    std::vector<TWinControl*> FFields;
    std::vector<TPanel*> FCaptionPanels;
    // DspKoumoku is filling the fields: the exits and clicks it causes
    // change nothing.
    bool FInDsp = false;

private:
    TFMQBAPNYUSYU* FDialog = nullptr;
};

// "伝票情報": period, slip numbers, partners, staff, department, outline,
// entry user, deleted slips.
class TFRMApSlipNSDen : public TFRMApSlipNSBase {
public:
    TFRMApSlipNSDen(TComponent* AOwner, QWidget* AParent);
    ~TFRMApSlipNSDen() override;

    TaaInputDate* ipdStDen = nullptr;
    TaaInputDate* ipdEdDen = nullptr;
    TPanel* lblKikan = nullptr;
    TssEdit* edtStSlipNo = nullptr;
    TssEdit* edtEdSlipNo = nullptr;
    TssEdit* edtTokuCD = nullptr;
    TssButton* btnToku = nullptr;
    TssEdit* edtTokuNm = nullptr;
    TssEdit* edtSireCD = nullptr;
    TssButton* btnSire = nullptr;
    TssEdit* edtSireNm = nullptr;
    TssEdit* edtTantoCD = nullptr;
    TssButton* btnTanto = nullptr;
    TPanel* pnlTantoNm = nullptr;
    TssEdit* edtClssCD = nullptr;
    TssButton* btnClss = nullptr;
    TPanel* pnlClssNm = nullptr;
    TssEdit* edtOtln = nullptr;
    class TssComboBox* cmbInpTanto = nullptr;
    class TssCheckBox* chkMuko = nullptr;
    // The user id of each drop-down entry (the first empty: all users).
    QStringList InpUsers;

    void btnF2Click(TObject* Sender) override;
    void ipdStDenExit();
    void ipdEdDenExit();
    // Fills the entry-user drop-down (TDMQB_MASTER.MakeInpTanto).
    void FillInpTanto();

protected:
    void Show(const TLK_APNSIPDT& ARec) override;
};

// "明細情報": goods and line quantity.
class TFRMAPSlipNSMei : public TFRMApSlipNSBase {
public:
    TFRMAPSlipNSMei(TComponent* AOwner, QWidget* AParent);
    ~TFRMAPSlipNSMei() override;

    TssEdit* edtGoodsCD = nullptr;
    TssEdit* edtGoodsNm = nullptr;
    TssButton* btnGoods = nullptr;
    TssEdit* edtStSu = nullptr;
    TssEdit* edtEdSu = nullptr;

    void btnF2Click(TObject* Sender) override;

protected:
    void Show(const TLK_APNSIPDT& ARec) override;
};

// "　倉庫　": from-warehouse and to-warehouse.
class TFRMAPSlipNSSoko : public TFRMApSlipNSBase {
public:
    TFRMAPSlipNSSoko(TComponent* AOwner, QWidget* AParent);
    ~TFRMAPSlipNSSoko() override;

    TssButton* btnFSoko = nullptr;
    TssEdit* edtFSokoCD = nullptr;
    TPanel* pnlFSokoNm = nullptr;
    TssButton* btnUSoko = nullptr;
    TssEdit* edtUSokoCD = nullptr;
    TPanel* pnlUSokoNm = nullptr;

    void btnF2Click(TObject* Sender) override;
    // Stock kept per warehouse (QB_CTRLINFO.IS_SOKO_STOCK).
    static bool SokoStockKept();

protected:
    void Show(const TLK_APNSIPDT& ARec) override;
};
