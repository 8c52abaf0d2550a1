#pragma once
// TFMQBRCKAKOJISSEKI: "実績登録" - per month the sales or purchase results of
// processing months 37 to 62 against the same months a year earlier, for
// the whole company or for one customer, supplier, goods item, goods
// group, staff member, department or customer category. The months before
// the company's start month take typed results (amount and gross profit in
// thousand yen, for goods the quantity), which are stored into the monthly
// totals the reports read: the key's row and the remainder row move
// together, so that the keys and the remainder always add up to the
// company total, and a goods item's past quantities never move its stock.
// On a peer PC, or without the update right, the screen only shows.
#include "platform/rtl/Currency.h"
#include "shell/TFMWGPR_011.h"

#include <functional>

class TssStringGrid;
class TssEdit;
class TObj_GridControl;
class TObj_List;

// One month of the grid.
struct TJISSEKI {
    int iProc;
    int iYM;
    Currency cTouGak;
    Currency cZenGak;
    Currency cSaGak;
    Currency cSaSuRyou;
    Currency cGakTaihi;
    Currency cSuTaihi;
    Currency cTArariGak;
    Currency cTArariRit;
    Currency cZArariGak;
    Currency cZArariRit;
    Currency cSaRit;
    Currency cTSuRyou;
    Currency cZSuRyou;
};

class TFMQBRCKAKOJISSEKI : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBRCKAKOJISSEKI(TComponent* AOwner = nullptr);
    ~TFMQBRCKAKOJISSEKI() override;

    // Shows the screen of mode iMenyu (10..16 sales, 20..26 purchases)
    // modally; 121 when it was left with F10, else 0.
    Word Execute(int iMenyu);

    // The list dialog of the mode (tests replace it): 13 with Code chosen.
    using TPickFunc = std::function<Word(TFMQBRCKAKOJISSEKI* Screen, int Mode, QString& Code)>;
    static void SetPickFunc(TPickFunc Func);

    // Derives the differences, comparisons and margins of a row.
    static void DeriveRow(TJISSEKI& Row);
    // The key kind of a mode: 0 whole company, 1 partner, 2 goods, 3 goods
    // group, 4 staff, 5 department, 6 category.
    static int KeyKind(int Mode);

    int iWkmenyu = 10;
    int iNowCode = 0;
    bool bTokuisaki = true;
    bool bKingakuDisp = true;
    bool bToukiKei = true;
    Currency cDispKeta = Currency(1000);
    int iKeta = 0;
    QString sNumFormat = QStringLiteral("#,##0");
    QString sTani;
    int iKisyuIdx = 0;
    int iQBPROCYM = 0;
    TObj_List* ListJISK = nullptr;
    TObj_GridControl* GridControl = nullptr;
    TJISSEKI CurrRec{};
    TJISSEKI IdouKeiRec{};
    TJISSEKI ToukiKeiRec{};
    QString OldValue;
    Word RetKey = 0;
    QString sToukiMSG;
    QString sRuikeiMSG;
    bool FEditing = false;
    bool FKeyChosen = false;
    // The code of the key as typed or chosen (goods: the goods code).
    QString FCodeText;
    QString FCodeName;

    TPanel* pnlTitle = nullptr;
    TssEdit* edtCode = nullptr;
    TPanel* pnlName = nullptr;
    TssButton* btnSelect = nullptr;
    TLabel* lblTani = nullptr;
    TssStringGrid* sgrJisseki = nullptr;
    TssStringGrid* sgrSum = nullptr;
    TLabel* lblSumMsg = nullptr;
    TPanel* pnlGak = nullptr;
    TssEdit* edtGak = nullptr;
    TPanel* pnlArari = nullptr;
    TssEdit* edtArari = nullptr;

    TJISSEKI Row(int Index) const;
    // Looks a typed code up among the masters of the user's group; true
    // with the key, its name (and for goods unit and decimals).
    bool FindCode(const QString& Code);
    // Reads the stored figures of the chosen key (or the company).
    void LoadData();
    void ComputeTotals();
    void ShowGrid();
    // Whether "登録" may be offered.
    bool CanEnter() const;
    void StartEntry();
    // F4 in edit mode: asks, stores and leaves edit mode; true when stored.
    bool StoreEntry();
    // Stores the editable rows; false after the failure was told.
    bool WriteRows();
    void EndEntry();
    // The editable rows: 1 .. iQBPROCYM - 37.
    int EditableRows() const;
    void CellLeft(int ACol, int ARow);

    void btnSelectClick();
    // False when a typed code was refused (the previous one came back).
    bool edtCodeExit();
    void btnF4Click();
    void btnF6Click();
    void btnF7Click();
    void btnF10Click();
    void btnTb1Click();
    void btnTb5Click();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    bool FActivated = false;
    void SetViewKeys();
    void SetEditKeys();
    void MoveCell(int ACol, int ARow);
    // F2/F3: a screen of rows up (-1) or down (1).
    void PageGrid(int Dir);
    QString Thousands(Currency V) const;
    QString Quantity(Currency V) const;
    void ShowRow(int GridRow, const TJISSEKI& R, TssStringGrid* Grid);
};
