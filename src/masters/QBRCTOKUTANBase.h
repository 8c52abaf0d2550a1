#pragma once
// TFMQBRCTokTanBase: what the two customer-price screens share -
// "得意先別商品単価(得意先毎)" (TFMQBRCTOKTAN2, one customer, a row per goods)
// and "得意先別商品単価(商品毎)" (TFMQBRCTOKTAN, one goods, a row per customer).
// A key field (the customer or the goods) loads the rows; the grid edits the
// two prices of a row, with an editable new row at the bottom whose key
// (the goods or the customer) is typed. A row is stored when the cursor
// leaves it (the new row only when left by Enter), the focus going back to
// the key field included; F1 drops the row's edits.
// Tool 3 deletes a stored row's price, tool 7 opens the price list.
// A screen that only shows keeps the grid in selection mode: the grid
// itself holds the cursor, with no cell editor and no F1.
//
// Reservation mode (tool 4, "売上単価予約"/"予約確認") shows the prices after
// the revision date beside the current ones: a revised price in bold red,
// a kept one as the current price; edits are stored as reserved customer
// prices (QB_GODSRSVT), tool 1 computes reserved tax-included prices in
// bulk, tool 5 exports the reservations, "変更" changes the revision date.
//
// A store that failed keeps the row's typed prices on screen and the cursor
// on the row.
#include "masters/QBDMTOKUTAN.h"
#include "shell/TFMWGPR_011.h"

#include <QList>

class TssEdit;
class TssButton;
class TssStringGrid;
class TPanel;
class TLabel;

class TFMQBRCTokTanBase : public TFMWGPR_011 {
    Q_OBJECT

public:
    using TDisp_Rec = TokuTan::TPriceRow;

    explicit TFMQBRCTokTanBase(TComponent* AOwner = nullptr);
    ~TFMQBRCTokTanBase() override;

    // 115 closed by F4, 121 by F10, 0 otherwise.
    Word Execute(bool LK_DispF10);

    // ---- controls ----
    TLabel* lblKey = nullptr;
    TssEdit* edtKey = nullptr;   // edtTCode / edtSCode
    TPanel* pnlName = nullptr;   // pnlTName / pnlSName
    TssButton* btnIchiran = nullptr;
    TPanel* pnlReserve = nullptr;
    TLabel* lblRevisionYmd = nullptr;
    TssButton* btnChangeRevisionYmd = nullptr;
    TssStringGrid* sgrMain = nullptr;
    TssEdit* edtCode = nullptr;      // key of the new row
    TssEdit* edtNukiTanka = nullptr;
    TssEdit* edtKomiTanka = nullptr;

    // ---- state ----
    bool FDspF10 = false;
    Word RetKey = 0;
    QList<TDisp_Rec> List;
    TDisp_Rec CurrRec;
    QString OldValue;
    int FInputMode = 0;
    int FRevisionYmd = 0;
    bool FLoaded = false;  // a valid key is entered and its rows loaded
    int FRow = -1;         // list index of the cursor (List.size() = new row)
    int FCol = -1;         // grid column of the editor shown, -1 none
    bool FNewKeyOk = false;
    bool FPlacing = false;
    bool FKeyChecking = false;
    QString FKeyText; // the key field's value at entry or after its check
    bool FClosing = false;
    // An editor being hidden: the focus it had passes to the key field for
    // a moment, which is no move of the user's out of the grid.
    bool FHidingEditor = false;
    // Counts the screen's own placements of the cursor (a cell entered, the
    // key field focused); the count when the screen last lost the
    // activation tells an activation whether a handler moved it meanwhile.
    int FCursorMoves = 0;
    int FMovesAtDeactivation = 0;

    bool Updatable() const;
    // The grid row of the new row (editable screens with a loaded key).
    bool HasNewRow() const { return FLoaded && Updatable(); }
    bool OnNewRow() const { return HasNewRow() && FRow == List.size(); }

    // ---- actions (also used by tests) ----
    void LoadRows();
    // The rows read again with the cursor on the same row; IntoGrid false
    // leaves the cursor's row marked on the grid and the focus in the key.
    void ReloadKeepCursor(bool IntoGrid = true);
    void ShowRows();
    void EnterCell(int Row, int Col);
    // Takes the editor's value; false when refused (the editor keeps the
    // focus).
    bool LeaveCell(bool ByF1);
    // Stores the row left; false when the store failed (the row stays).
    bool LeaveRow(bool ByEnter, bool ByF1);
    void MoveTo(int Row, int Col, bool ByEnter, bool ByF1);
    void KeyEnter();
    // Leaving the key field otherwise than by Enter or F4 (Tab, a click):
    // a changed key is checked and loads its rows; false when refused (the
    // remembered key is back and the field keeps the focus).
    bool LeaveKey();
    bool KeyLetsModeSwitch();
    void KeyF1();
    void KeyF4();
    void DeleteRow();
    void EnterReserveMode();
    void LeaveReserveMode(bool IntoGrid = true);
    void ChangeRevisionYmd();
    void BulkCalc();
    void ExportReserve();
    void PrintList();
    void SetKeyCaptions();
    // The cursor out of the grid into the key field.
    void FocusKey();
    // The focus went from the grid to the key field: the cell and the row
    // are left as by a move that is not Enter (a changed stored row is
    // stored, a new price row not kept). False when the store failed (the
    // cursor is back on the row).
    bool LeaveGrid();
    // The cell and the row being edited left as by a move off the row that
    // is not Enter, the cursor staying where it is: the value taken, a
    // changed stored row stored; KeepNewRow stores an accepted new row as
    // Enter would, else it is not kept. False when the value is refused or
    // the store failed (the cursor is back in the row's input).
    bool LeaveEditing(bool KeepNewRow);

    // Input the user typed and has not left: a changed key or cell, a new
    // row with something entered, a stored row with changed prices.
    bool InputTyped() const;
    // What every activation does: the control record read again, then the
    // rows (where the screen reads them again) and the focus in the key,
    // unless input is being typed; MoveCursor false keeps the rows and the
    // focus where they are.
    void ShowAgain(bool MoveCursor);

    void Activate() override;
    void Deactivate() override;
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    // ---- what each screen says ----
    int KeyCol = 0, NukiCol = 4, KomiCol = 5;
    QString FNormalCaption;
    virtual void SetupGrid() = 0;
    // The key field: false when refused (silently or with its message).
    virtual bool CheckKey(bool Load) = 0;
    // The key field still holds the key whose rows are loaded.
    virtual bool KeyUnchanged() const;
    virtual void OpenKeyList() = 0;
    // The new row's key from edtCode; false when refused.
    virtual bool CheckRowKey(bool Fill) = 0;
    virtual void OpenRowKeyList() = 0;
    virtual void RowCells(int GridRow, const TDisp_Rec& R) = 0;
    virtual QList<TDisp_Rec> Load(bool Reserve) = 0;
    virtual int RateOf(const TDisp_Rec& R) const = 0;
    virtual int KazeiOf(const TDisp_Rec& R) const = 0;
    virtual int CstmOf(const TDisp_Rec& R) const = 0;
    virtual int SeqOf(const TDisp_Rec& R) const = 0;
    virtual bool SameRow(const TDisp_Rec& A, const TDisp_Rec& B) const = 0;
    virtual QString DeleteQuestion(const TDisp_Rec& R) const = 0;
    virtual int ErrNo(int Which) const = 0; // 0 dup store, 1 changed store, 2 dup delete, 3 changed delete
    virtual bool BulkCalcRun() = 0;
    virtual bool ExportByGoods() const = 0;
    virtual bool PrintByCustomer() const = 0;
    // The rows are read again on every activation, not only by a refresh.
    virtual bool ReadsRowsOnActivation() const { return false; }
    // The revision date moved: a screen whose rows share one rate takes it
    // again at the new date.
    virtual void RevisionYmdChanged() {}
    void ShowPriceCells(int GridRow, const TDisp_Rec& R);
    QString Price(const TDisp_Rec& R, Currency V) const;

private:
    void Layout();
    void ShowModeLook();
    void ShowRevisionYmd();
    TssEdit* EditorOf(int Col) const;
    void HideEditor(TssEdit* E);
    void HideEditors();
    void PlaceEditor();
    void SetPriceLimits(const TDisp_Rec& R);
    bool TakePrice(bool Nuki, bool ByF1);
};
