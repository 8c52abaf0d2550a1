#pragma once
// TFMQBIPCHGCSTMADRS: "市町村合併に伴う取引先の住所情報変更". Lists the
// addresses of every customer and supplier, replaces an old municipality
// name by the new one (one occurrence at a time or all remaining), lets the
// user correct lines that became longer than 40 bytes, and stores the
// changed addresses in one transaction. Nothing is written before the user
// confirms the store; a failed store keeps the changes on screen.
#include "masters/QBDMCtiReplace.h"
#include "shell/TFMWGPR_011.h"

#include <QList>

class TLabel;
class TPanel;
class TssComboBox;
class TssEdit;
class TssStringGrid;

enum TAddressNarrowDiv { andAll = 0, andFinish = 1, andReserve = 2, andBoth = 3 };

class TFMQBIPCHGCSTMADRS : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBIPCHGCSTMADRS(TComponent* AOwner = nullptr);
    ~TFMQBIPCHGCSTMADRS() override;

    void Execute();

    // iRow: 0-based row of the rows shown; iCol: 1-based position in its
    // address cell. The row of the next occurrence, or -1.
    int FindAddress(int iRow, int& iCol, const QString& sOldWord);
    void ReplaceAddress(const QString& sOldWoed, const QString& sNewWord);
    QString SetAddressToRec(TssEdit* AEdt, const QString& sOldWord, const QString& sNewWord);
    int ReplaceAllAddress(int iRow, int iCol, const QString& oldKey, const QString& newKey);

    // The dialog of F8 (tests replace it).
    using TReplaceDialogFunc = std::function<Word(TFMQBIPCHGCSTMADRS* Screen)>;
    static void SetReplaceDialogFunc(TReplaceDialogFunc Func);

    TLabel* lblCount = nullptr;
    TLabel* lblChgCount = nullptr;
    TssComboBox* cbxNarrowDiv = nullptr;
    TLabel* lblExplain = nullptr;
    TssStringGrid* sgrAddressLst = nullptr;
    TPanel* pnlAddress = nullptr;
    TssEdit* EdtAddress1 = nullptr;
    TssEdit* EdtAddress2 = nullptr;
    TssEdit* EdtAddress3 = nullptr;
    TPanel* pnlNeutral = nullptr;

    QList<TSLCstmAdrsRec> ListAllCstmAdrs;
    QList<TSLCstmAdrsRec> DspList;
    TAddressNarrowDiv FNarrowDiv = andAll;
    bool bIsReplaceAllAddress = false;
    bool FFirst = true;
    int CurrentRow() const { return FCurRow; }
    // The line (1..3) holding the current hit, 0 for none.
    int HitLine() const { return ATarget; }

    // Reads the rows from the database and shows them with filter 0.
    void ReadRows(bool Wait);
    void ApplyFilter();
    // The rows shown sorted (to correct, changed, the others; each by key),
    // drawn again with the first row's address current.
    void SortRows();
    void SetFilter(int Div);
    // Makes row Index current (ends the edit of the row left).
    void EnterRow(int Index);
    // Makes row Index current with the cursor in its first address line:
    // the row moves by page, to the first or last row and by the mouse.
    void GoToRow(int Index);
    // Writes the edits back; false when nothing is current.
    bool EndEdit();
    // Edits line N (1..3) of the current row as the user types it.
    void EditLine(int N, const QString& Text);
    // The text colour of a row's state: red to correct, blue changed,
    // black unchanged; line N's field in Colour.
    static TColor StateColour(const TSLCstmAdrsRec& R);
    void SetLineColour(int N, TColor Colour);
    int CountChanged() const;
    int CountOver() const;
    // F4, F5 and F10; true when stored (F4, F10) or discarded (F5).
    bool StoreChanges(bool Ask = true);
    bool CancelChanges();
    void Leave();
    // F8: the dialog, then the rows are sorted again.
    void OpenReplaceDialog();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;

private:
    TDMCheCstmAdrs* DMChgCstmAdres = nullptr;
    bool FIsFirstDsp = true;
    int FCurRow = -1;
    int ATarget = 0;
    int AStPoint = 0;
    int iSelStart = 0;
    bool FLoading = false;
    void ShowRow(int Index);
    void ShowGrid();
    void ShowCounts();
    void PlacePanel();
    void FocusFirstLine();
    // The address line (1..3) that has the focus, 0 for none.
    int FocusedLine() const;
    // Back into line Line of the current row (the first row when none is)
    // when ending an edit left the cursor on the neutral panel.
    void ReturnToLines(int Line);
    void SyncBack(const TSLCstmAdrsRec& R);
    void FillFilterItems(bool AllEntries);
    void SelectHit(int Row, int Pos, int Len);
    TssEdit* EditOf(int N) const;
    // F1 "前項目" on address line N (1..3): the line's edit undone, back to
    // the line before (the key and the button alike).
    void AddressBack(int N);
};
