#pragma once
// TFMQBRCCodeGridMaster: the pattern of the two small code tables edited in
// place in a grid, the customer categories and the goods groups. One line
// per row visible to the user's link group and, while updating is allowed,
// one entry line below them (at most 998 rows). Leaving a line stores it:
// an existing line when its name changed; the entry line only when Enter
// leaves it with a free code (left any other way it is drawn again empty);
// F1 drops the line's edits.
//
// Deleting a code never refuses: everything that refers to it is re-pointed
// to 999 (no entry) inside the deletion's transaction.
#include "shell/TFMWGPR_011.h"

class TssStringGrid;
class TssEdit;
class TObj_GridControl;
class TObj_List;
class TFDConnection;

class TFMQBRCCodeGridMaster : public TFMWGPR_011 {
    Q_OBJECT

public:
    struct TDisp_Rec {
        int Code;
        char16_t Name[25];
    };

    ~TFMQBRCCodeGridMaster() override;

    // LK_DspF10: true from the main menu (mode 1, F10 offered), false from
    // the selection list (mode 0). LK_Code: the code of the last new row
    // stored, 0 when none. 115 after F4, 121 after F10, else 0.
    Word Execute(bool LK_DspF10, int& LK_Code);
    // The menu's rights as Execute takes them, without showing the window,
    // for rows the program stores itself with StoreRec (the demo company).
    // False without the update right.
    bool BeginStore();

    TPanel* pnlTitle = nullptr;
    TPanel* pnlDel = nullptr;
    TssStringGrid* Grid = nullptr;
    TPanel* pnlCode = nullptr;
    TssEdit* edtCode = nullptr;
    TPanel* pnlName = nullptr;
    TssEdit* edtName = nullptr;
    TObj_GridControl* GridControl = nullptr;
    TObj_List* List = nullptr;
    TDisp_Rec CrntRec{};

    bool FDspF10 = true;
    int FCode = 0;
    Word RetKey = 0;
    // Closing without leaving the grid first (the window's end).
    bool FClosing = false;

    bool IsUpdatable() const;
    void LoadList();
    // The row being edited is left (and stored); then the screen closes
    // with 115. Nothing happens while a refused line keeps the cursor.
    void FinishInput();
    // "削除" on the current existing line.
    void DeleteCurrent();
    // Stores Rec (IsNew: the entry line); false after the message when
    // nothing was stored. The overwrite question is asked before the
    // transaction starts.
    bool StoreRec(const TDisp_Rec& Rec, bool IsNew);
    // The code may be given to a new line: 1-998 and in no link group yet.
    bool IsFreeCode(int Code) const;

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void mnuitmRefreshClick(TObject* Sender) override;

protected:
    TFMQBRCCodeGridMaster(TComponent* AOwner, const QString& ClassName, const QString& GridName);

    // What the two tables differ in.
    virtual QString MenuIdOf() const = 0;
    // The display word: the category name or "商品組".
    virtual QString DisplayWord() const = 0;
    virtual QString Table() const = 0;
    virtual QString CodeCol() const = 0;
    virtual QString NameCol() const = 0;
    virtual QString LinkTable() const = 0;
    virtual QString LogNote() const = 0;
    virtual int PrintMode() const = 0;
    // Store duplicate / store changed / delete duplicate / delete changed.
    virtual int ErrNo(int Which) const = 0;
    virtual void InsLink(int Code) = 0;
    virtual void DelRefs(int Code) = 0;
    virtual void DelLink(int Code) = 0;
    // After the deletion was committed: the shared-master side (categories).
    virtual void DeleteShared(int /*Code*/) {}
    // Before each load (the category name is read again).
    virtual void BeforeLoad() {}

    void ApplyWords();

private:
    enum class TLeave { None, F1, Enter };
    TLeave FLeave = TLeave::None;
    QString FOldValue;
    bool FReturnToRow = false;
    void SetKeys(bool IsNew);
    void RowExit(int ARow, int Index, bool IsNew);
    void ReturnKey(int ACol, int ARow);
    void F1Key(int ACol, int ARow);
    void CodeExit();
    void NameExit();
    // F2 "前頁" / F3 "次頁": Page Up / Page Down in the list.
    void PageKey(Word Key);
    bool LeaveGrid();
};
