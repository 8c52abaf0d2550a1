#pragma once
// TFMQBDSPTOKU: the two-grid screen on which partners move between the
// shown and the hidden side of the user's access group. In the designation
// mode the left grid holds the shown partners and ">" hides; in the release
// mode the left grid holds the hidden ones and ">" shows them again. Moves
// change only the working columns of the link rows (IS_TMP_DSP,
// TMP_CHG_ORDER); F4 or a confirmed F10 stores them into the master and
// link flags in one transaction.
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QStringList>

class TPanel;
class TaaMessageBar;
class TssButton;
class TssStringGrid;
class TssTabControl;
class TLabel;

class TFMQBDSPTOKU : public TFMWGPR_011 {
    Q_OBJECT

public:
    // The conditions of the search tab; zero or empty is no condition (a
    // member type: the folder-search record of the drives layer is also
    // called TSearchRec).
    struct TSearchRec {
        int AP_TAB = 0;
        QString AP_Kasira;
        int AP_Code = 0;
        int AP_ECode = 0;
        QString AP_Name;
        int AP_TantoCD = 0;
        QString AP_Kana;
        int AP_CatCd = 0;
        QString AP_Tel;
        QString AP_Fax;
        QString AP_Mail;
    };

    explicit TFMQBDSPTOKU(TComponent* AOwner = nullptr);
    ~TFMQBDSPTOKU() override;

    // Shows the screen modally: 13 when a store of moves was attempted.
    Word execute(bool IsTokui, bool ISFromDsp);

    TSearchRec LK_APRecord() const;
    void SetLK_APRecord(const TSearchRec& Rec);

    // The partner search-condition dialog of F8 (kind "T" or "S"); 13 with
    // the conditions changed. Installed by the program.
    using TSearchDialogFunc = std::function<Word(TComponent* Owner, const QString& Kbn, TSearchRec& Rec)>;
    static void SetSearchDialogFunc(TSearchDialogFunc Func);

    TPanel* pnlTitleL = nullptr;
    TPanel* pnlTitleR = nullptr;
    TssTabControl* tabLeft = nullptr;
    TssStringGrid* dbgLeft = nullptr;
    TssStringGrid* dbgRight = nullptr;
    TssButton* btnToRight = nullptr;
    TssButton* btnToLeft = nullptr;
    // Read-only: the spade and why, in place of the guide line.
    TaaMessageBar* msgBar = nullptr;

    // One grid row.
    struct TRow {
        int Code = 0;
        QString Initial;
        QString Name;
    };
    QList<TRow> LeftRows, RightRows;
    QStringList FList_LtoR, FList_RtoL, FList_SelL, FList_SelR;
    bool ReadOnly() const { return FReadOnly; }

    // Re-reads one grid (with its order and, on the left, the tab).
    void QueryLeft();
    void QueryRight();
    // Toggles the selection of data row Row (0-based) of a grid.
    void ToggleSelect(bool Right, int Row);
    // ">" and "<".
    void MoveToRight();
    void MoveToLeft();
    // A click on column Col (0 code, 1 initial, 2 name) of a grid's title.
    void SortByColumn(bool Right, int Col);
    // Changes the tab of the left grid (0..13).
    void ChangeTab(int Tab);
    // Stores the moves; true when committed.
    bool StoreMoves();
    // F4 and F10.
    void FinishMoves();
    void Leave();
    // The first-activation steps (lock row, reset of the working columns,
    // queries); also the refresh item.
    void Prepare();

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    // The two grids share the width beside the move buttons: the right
    // half (with the buttons) takes (client width + strip) / 2, each title
    // the width of its grid.
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;

private:
    bool FIsTokui = true;
    bool FIsFromDsp = true;
    bool FIsCanUpdateDsp = false;
    bool FReadOnly = false;
    bool FLockWritten = false;
    bool FPrepared = false;
    bool FSettingsWritten = false;
    Word FRetKey = 0;
    int FChgOrder = 0;
    // A read-only screen orders its right grid by the clicked column alone
    // without writing the move order the holding workstation works with.
    bool FRightByColumn = false;
    QString FSortName_L = QStringLiteral("CSTM_CD"), FSortName_R = QStringLiteral("CSTM_CD");
    bool FSortFlg_L = true, FSortFlg_R = true;
    TSearchRec FSearch;
    int FTab = 0;

    int LinkCd() const;
    QString LockMenu() const;
    QString SortSection(bool Right) const;
    void ReadSortSettings();
    void WriteSortSettings();
    int FlagOfSide(bool Right) const;
    void Query(bool Right);
    void ShowGrid(bool Right);
    void SetWorkFlags(const QStringList& Codes, int Flag, int Order);
    static void Carry(TssStringGrid* Grid, const QList<TRow>& Rows, const QStringList& Sel, int& Code);
    void PutOn(TssStringGrid* Grid, const QList<TRow>& Rows, int Code, bool LastWhenMissing);
};
