#pragma once
// TFMQBRCPRICE: "商品単価", every goods item the user sees in one grid for
// the continuous correction of the first selling price or the purchase
// price, and - on the sales side - the reservation of the selling price
// that replaces price number 1 on the revision date. Each row is stored on
// its own when the cursor leaves it (F1 drops its edits); a row whose store
// failed keeps its values and the cursor. Without the update right or on a
// peer PC the screen only shows the prices.
#include "masters/QBRCPRICERec.h"
#include "shell/TFMWGPR_011.h"

#include <memory>

class TssButton;
class TssEdit;
class TssStringGrid;
class TObj_GridControl;
class TObj_List;
class TDMQB_CmtxInfo;

class TFMQBRCPRICE : public TFMWGPR_011 {
    Q_OBJECT

public:
    using TDisp_Rec = QBRCPRICE::TDisp_Rec;
    enum TInputMode { Nomal, Reserve };
    enum TKindSort {
        ksGoodsGR,
        ksGoodsCD,
        ksGoodsINI,
        ksGoodsNM,
        ksGoodsType,
        ksUrNukiPrc,
        ksUrKomiPrc,
        ksUrHontaiPrc,
        ksSiNukiPrc,
        ksSiKomiPrc,
        ksSiHontaiPrc,
        ksRsvUrNukiPrc,
        ksRsvUrKomiPrc,
        ksRsvUrHontaiPrc
    };

    explicit TFMQBRCPRICE(TComponent* AOwner = nullptr);
    ~TFMQBRCPRICE() override;

    // "U" the sales side, "S" the purchase side.
    void Execute(const QString& LK_Kind);

    TPanel* pnlKind = nullptr;
    TPanel* pnlReserve = nullptr;
    TPanel* pnlRevisionYmd = nullptr;
    TssButton* btnChange = nullptr;
    TssStringGrid* sgrPrice = nullptr;
    TPanel* pnlUriNuki = nullptr;
    TssEdit* edtUriNuki = nullptr;
    TPanel* pnlUriKomi = nullptr;
    TssEdit* edtUriKomi = nullptr;
    TPanel* pnlUriHontai = nullptr;
    TssEdit* edtUriHontai = nullptr;
    TPanel* pnlSiNuki = nullptr;
    TssEdit* edtSiNuki = nullptr;
    TPanel* pnlSiKomi = nullptr;
    TssEdit* edtSiKomi = nullptr;
    TssButton* btnCF4Reserve = nullptr;
    TssButton* btnCF1ForReserve = nullptr;
    TObj_GridControl* GridControl = nullptr;
    TObj_List* List = nullptr;

    QString FKind = QStringLiteral("U");
    TInputMode FInputMode = Nomal;
    int FRevisionYmd = 0;
    bool FIsIntPrcCmtx = false;
    QString AP_Name, AP_Kasira, AP_Code, AP_ECode, AP_Type;
    int AP_GRCD = 0, AP_SireCd = 0;
    TKindSort FKindSort = ksGoodsCD;
    bool SortFlg = true;
    QString FSaveGoodsCD;
    TDisp_Rec CurrRec{};
    int CurrRow = -1;
    // Closing without leaving the grid first (the window's end).
    bool FClosing = false;

    // Peer PC or no update right: the prices are only shown.
    bool IsViewOnly() const;
    void LoadList();
    // Sorts by Key (the same key again: the other direction).
    void SortBy(TKindSort Key);
    // Sorts the list by the current key and puts the cursor on the row of
    // FSaveGoodsCD (the first row when it is not listed) in column Col.
    void ShowSorted(int Col);
    // FSaveGoodsCD := the goods under the cursor (none on an empty list).
    void RememberCursorGoods();
    // Stores CurrRec over the list's copy; false after the message.
    bool StoreRow(const TDisp_Rec& Rec);
    void EnterReserveMode();
    void LeaveReserveMode();
    void SwitchSide();
    void ChangeRevisionDate();
    void SearchConditions();
    void SpecialPrice();
    // The grid is left (the row stored); false while a row keeps the cursor.
    bool LeaveGrid();
    // The edit over a grid column (5 to 9), nullptr for others.
    TssEdit* EditOf(int Col) const;
    // The texts of row Rec as shown in columns 0 to 10.
    QStringList RowTexts(const TDisp_Rec& Rec) const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;

private:
    std::unique_ptr<TDMQB_CmtxInfo> FCmtx;
    bool FDropRow = false;
    bool FLoaded = false;
    QString FEntryValue;
    void SetModeDisplay();
    void SetColumnWidths();
    void ShowRow(const TDisp_Rec& Rec, int ARow);
    void RowEnter(int ARow, int Index);
    // F5 "特別単価" while the cursor is on a sales-side row of a goods that
    // is not always tax-included.
    void OfferSpecialPrice();
    void CellEnter(int ACol, int ARow);
    void PriceExit(int Col);
    void RowExit(int ARow, int Index);
    void MoveCol(int Delta);
    int FirstPriceCol() const { return FKind == QStringLiteral("U") ? 5 : 8; }
    int LastPriceCol() const { return FKind == QStringLiteral("U") ? 7 : 9; }
    int CompareRec(const TDisp_Rec& A, const TDisp_Rec& B) const;
};
