#pragma once
// TFMQBIPSlipFrame: what the slip-entry screens share. The sales slip
// (TFMQBIPSLIP1), the purchase slip (TFMQBIPSLIP2), the estimate
// (TFMQBIPESTM) and the stock slips (TFMQBIPNyuSyuBase and its three
// members) each edit one slip of a slip model their caller owns: a head, a
// line grid with the line being edited laid over it (pnlLine on sgrMeisai),
// the hidden number field edtNo where the last confirmation waits, and the
// bars of TFMWGPR_011.
//
// The frame owns
//   - the state every slip screen keeps (the model, the dialog flags, the
//     last store's result, the line clipboard);
//   - the message wrapper: no box while DontDispMessage is set, and
//     NowDispDialog while one is shown, so that the fields' exit steps know
//     a box took the focus;
//   - the confirmation field: Enter after the last field parks the focus
//     in edtNo (IsLastKakunin), where the slip's final confirmation runs;
//   - the field ring: FldAllItems in tab order, FldSelItems the fields the
//     user chose to enter; Enter and the cursor keys walk the chosen fields
//     that can take input (what "can take input" means is the screen's);
//   - the head fields' steps: the value a field had when entered, no
//     steps in the display mode or while a store runs, the old value back
//     when F1 leaves a field;
//   - the line grid's row operations: the line menu (move, copy, paste,
//     insert, delete), the marked row drawn in the number column, and the
//     Enter and F1 keys of the grid controller (TObj_GridControl);
//   - the grid controller's row events: a row entered loads its line into
//     the line editor, a row left keeps the edits, the line's first cell
//     entered puts the focus into the field the screen names;
//   - set goods: the members the goods master lists, the walk over a
//     set's member lines, a set taken apart;
//   - the totals panel: amounts within the model's bounds, the lump-sum
//     tax rate, the minus slip's totals in red;
//   - storing: the screen held (bars cleared, the slip's panel disabled)
//     while the store call runs under the wait message, and the flags of a
//     committed store;
//   - the tools every slip shows the same way: the quantity breakdown of
//     a shown slip, the ledger view kept (the partner's information and
//     ledger windows are the ones every slip screen of either side opens,
//     QBShowPartnerInfo and QBShowPartnerLedger);
//   - closing with unsaved edits: a new slip with lines asks first.
// Each screen keeps its head fields, columns, trade kinds, tax rules and
// store.
#include "shell/TFMWGPR_011.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSlipRecords.h"
#include "slips/QBSlipPartnerHold.h"

#include "platform/rtl/Currency.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TCanvas;
class TCustomMemo;
enum class TMouseButton;
class TLabel;
class TaaInputDate;
class TDMQBPRMSLIP;
class TObj_GridControl;
class TObj_List;
class TPanel;
class TssComboBox;
class TssEdit;
class TssStringGrid;
struct TMeisai_Rec;
struct TSlip_Rec;
struct TRect;

class TFMQBIPSlipFrame : public TFMWGPR_011 {
    Q_OBJECT

public:
    ~TFMQBIPSlipFrame() override;

    // ---- state ----
    TDMQBPRMSLIP* DMQBPRMSlip = nullptr;
    TNotifyEvent FOnCloseSlip;
    // A slip was stored or deleted while the screen was open.
    bool FIsRN = false;
    bool FIsExec = false;
    // The focus went to edtNo to confirm the slip.
    bool IsLastKakunin = false;
    // PressEnter waits for the screen's activation.
    bool FEnterOnActivation = false;
    bool NowDispDialog = false;
    bool DontDispMessage = false;
    // A store is running (its questions and calls): field steps wait.
    bool FStoring = false;
    int OldDate = 0;
    // The value of the field being edited when it was entered (an edit's
    // text, a combo box's index).
    QVariant OldValue;
    int SV_CSTM_CD = 0;
    // The conditions the user left in the goods list: it opens again on
    // them, from one slip to the next.
    TQBSLGOODS_AP_Rec SLGOODS_AP_Rec{};
    // The line clipboard: FCopyMode 0 none, 1 move, 2 copy of row FCopyRow.
    int FCopyMode = 0;
    int FCopyRow = -1;
    // How the caller opened the screen: FModify 1 forbids correcting and
    // deleting, FPrint the print after storing; FKnd_ReadData the slip's
    // source (0 stored, above 0 read from another system, 99 a CSV file).
    int FModify = 0;
    int FPrint = 0;
    int FKnd_ReadData = 0;
    // The shown slip of the model's list.
    int SlipIndex = 0;
    // The key that closed the screen (121: F10, to the full menu).
    Word RetKey = 0;
    // After the screen closed: the key that closed it, IsRN whether a slip
    // was stored or deleted.
    Word Return(bool& IsRN) const
    {
        IsRN = FIsRN;
        return RetKey;
    }
    // The line to recompute (-1 all of them).
    int UpdateMeisaiIdx = -1;
    // The last field check's refusal (0 none).
    int ErrCode = 0;
    // The slip is a copy of an earlier one.
    bool IsCopyDenpyo = false;
    // The start of the slip (a list closed with F10) closes the screen.
    bool IsCloseSlip = false;
    // Settings: the tax rate shown with the lines, quantities by the case.
    bool DspFlg_Zeiritu = false;
    bool IsInp_BaraSu = false;

    // ---- how the screen was opened ----
    // The entry points of the slip screens (the sales, purchase and stock
    // slips take them all; the estimate ExecuteIP and ExecuteReadDataAuto,
    // and it browses by estimate number through entry points of its own).
    // Each takes the caller's model, FModify and FPrint and the browsing
    // events of the slip's source, forgets the others, and shows the screen:
    //   ExecuteIP          a new slip (the model in SMode_New);
    //   ExecuteCR          a stored slip (the model's Denpyo_ID);
    //   ExecuteReadDataCR  a slip read from another system (FKnd_ReadData 1);
    //   ExecuteReadDataAuto such a slip completed modally (FKnd_ReadData 2):
    //                      true when a slip was stored;
    //   ExecuteCSVDataCR   slip LK_Idx of a model read from a CSV file
    //                      (FKnd_ReadData 99).
    // OnCloseSlip hears of the screen's close.
    void ExecuteIP(TDMQBPRMSLIP* Model);
    void ExecuteCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                   TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip);
    void ExecuteReadDataCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TWKSlip_ChangeEvent OnPrevSlipWK,
                           TWKSlip_ChangeEvent OnNextSlipWK, TNotifyEvent OnCloseSlip);
    bool ExecuteReadDataAuto(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print);
    void ExecuteCSVDataCR(TDMQBPRMSLIP* Model, int LK_Idx, int LK_Modify, int LK_Print,
                          TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                          TNotifyEvent OnCloseSlip);
    // The trade import works on slips of Model without showing the screen:
    // the model taken as a CSV slip's.
    void TakeImportModel(TDMQBPRMSLIP* Model);
    // The browsing events of the source the screen was opened on (one pair
    // at the most is set).
    TSlip_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TWKSlip_ChangeEvent FOnPrevSlipWK, FOnNextSlipWK;
    TCSVSlip_ChangeEvent FOnPrevSlipCSV, FOnNextSlipCSV;
    // The slip comes from a CSV file or the trade import.
    bool IsFromCSV = false;
    // DMQBPRMSlip (and IsFromCSV) were just set: the screen's calculation
    // takes what it needs of them.
    virtual void ModelBound() {}

protected:
    // An entry point's common part: the model, the rights, no browsing
    // events, OnCloseSlip, no closing key yet; then ModelBound.
    void TakeCall(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TNotifyEvent OnCloseSlip);

public:
    // ---- controls every slip screen has ----
    // The partner and the staff member of the head.
    TssEdit* edtCstmCD = nullptr;
    TssEdit* edtTantoCD = nullptr;
    TLabel* lblTantoNM = nullptr;
    // The headings above the grid, the grid, the line editor over it and
    // the footer below.
    TPanel* pnlMidasi = nullptr;
    TssStringGrid* sgrMeisai = nullptr;
    TPanel* pnlLine = nullptr;
    TPanel* pnlFooter = nullptr;
    // The goods fields and the line memo of the line editor.
    TssEdit* edtGoodsCD = nullptr;
    TssEdit* edtGoodsNM = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssEdit* edtUnit = nullptr;
    TssEdit* edtSuu = nullptr;
    TssEdit* edtTekiyo = nullptr;
    // The title of the footer's stock line.
    TLabel* lblStockT = nullptr;
    // W, a text field of the line editor, left: its text into Line (the
    // goods name, type and unit, the line memo); false for another field.
    bool TakeLineText(QWidget* W, TMeisai_Rec& Line) const;

    // ---- messages ----
    // A confirmation box (ConfirmMessageW's buttons and default); 0 without
    // a box while DontDispMessage is set.
    int ShowMsg(const QString& Text, Word Buttons = 2, Word Default = 1);
    // Posts a left-button release so that a press a box interrupted ends.
    void EndPendingMouseCapture();
    // F5 on a new slip's head. After the user agrees, the partner's last
    // slip of the same kind and entry on its own side (sales when Sales,
    // else purchases) since the first month searched goes into the model as
    // slip 0, a new slip that keeps Current's number and date. False when the
    // user declines or there is none (said with the months searched); the
    // caller then shows what the model holds.
    bool LoadPartnersLastSlip(bool Sales, const TSlip_Rec& Current);
    // The minus slip of a correction is dated the day the error was found:
    // whether that day (TrdYmd) takes another rate table than the stored
    // slip (the model's old record 0) while AnyTaxed says a line is taxed.
    bool TaxTableDiffersFromStored(int TrdYmd, bool AnyTaxed) const;
    // The question before the corrected transaction is entered; when the
    // rate table changed, the note that the line rates stay and where F2
    // changes them (the line memo on goods lines, the amount otherwise).
    static QString CorrectionFollowsText(bool TableChanged, bool GoodsLines);

    // ---- the field ring ----
    std::vector<QWidget*> FldAllItems;
    std::vector<QWidget*> FldSelItems;
    bool IsSelectedField(QWidget* W) const;
    // FldSelItems: the fields of Items whose flag is set, in that order.
    void SelectFields(std::initializer_list<std::pair<QWidget*, bool>> Items);
    // Whether W can take input now (shown, enabled, not read-only, as the
    // screen sees it).
    virtual bool CanEnterField(QWidget* W) const = 0;
    // The chosen field after (before) Control that can take input; Control
    // itself when there is none or Control is no field of the ring.
    QWidget* NextInputItem(QWidget* Control) const;
    QWidget* PrevInputItem(QWidget* Control) const;
    // The field of the ring (or edtNo, or the grid) that holds the focus.
    QWidget* ActiveField() const;
    // W is the grid or within the line being edited.
    bool InLineArea(QWidget* W) const;

    // ---- the head fields ----
    // OldValue from W as it is entered.
    void RememberValue(QWidget* W);
    // The fields' enter and exit steps do nothing: no slip, the display
    // mode, or a store running.
    bool FieldStepsOff() const;
    // F1 left W: an edit takes OldValue back, a date field OldDate.
    void RestoreValue(QWidget* W);
    // The date of D as yyyymmdd, 0 when it is empty or no date.
    static int DateOf(TaaInputDate* D);
    // D shows Ymd; empty for 0.
    static void SetDate(TaaInputDate* D, int Ymd);

    // ---- the line grid ----
    // The grid controller: it lays the line editor over the grid (the
    // purchase slip's editor stands over the current row, see
    // TObj_GridControl::SetPanelStands).
    TObj_GridControl* GridCtrl = nullptr;
    // The line grid sgrMeisai in Parent at X, Y, 1016 wide and H high: the
    // number column and the line column, 99 rows RowHeight high at first.
    void MakeLineGrid(QWidget* Parent, int X, int Y, int H, int RowHeight);
    // The line editor takes the colour of the row it edits (odd rows
    // F7F7F7, even ones white, as the grid paints them).
    void ColourLinePanel(int ARow);
    // The line editor pnlLine, W by H, hidden until a row is entered.
    void MakeLinePanel(int W, int H);
    // GridCtrl over sgrMeisai and the lines: at least 99 rows shown, the
    // line editor over the line column.
    void MakeGridControl();
    // The row of the line being edited.
    virtual int CurrentRow() const;
    bool RowHasLine(int Row) const;
    // The field being edited runs its exit step on the way to the hidden
    // number field, without message boxes; false when it kept the focus
    // (the line operation then stops).
    bool LeaveFieldForLineOp();
    // The line operations of the line menu and its keys.
    // The current line marked for moving (1) or copying (2).
    virtual void MarkLine(int Mode);
    virtual void PasteLine() = 0;
    virtual void InsertLine(int Row) = 0;
    virtual void DeleteLine(int Row) = 0;
    // A copy of Line with its warehouse lines put into List at Index
    // (appended when Index is not below the list's count); its index.
    static int PutLine(TObj_List* List, int Index, const TMeisai_Rec& Line);
    // The marked line (FCopyRow) moved (FCopyMode 1) or copied in front of
    // line Target (after the last line when beyond it), OldList following
    // the move. A set head moved takes its set apart; a pasted member stays
    // one only right below its own set, and an ordinary line pasted inside
    // a set takes that set apart. The mark is forgotten and OldList takes
    // the lines. Answers the pasted line's index.
    int PasteMarkedLine(TObj_List* OldList, int Target);
    // The set headed by line Head taken apart (its head too).
    virtual void ReleaseSetAt(int Head) { ReleaseSetLines(LineList(), Head, true); }
    // Item 0 move, 1 copy, 2 paste, 3 insert, 4 delete of the line menu on
    // the current row.
    void RunLineMenu(int Item);
    // An answer in place of the line menu (tests, the program): the chosen
    // item or -1.
    using TLineMenuAsk = std::function<int(TComponent* Owner, const bool Enabled[5])>;

    // Into the lines at row Row (the grid in edit mode, the row entered).
    virtual void GoToGrid(int Row = 0);
    // The lines shown from the first one, the grid out of edit mode and on
    // its first row: how every slip the screen shows starts.
    void ShowFromFirstLine();
    // The keys of the line area with the focus at Focus (the grid in edit
    // mode): Ctrl+Insert and Ctrl+Delete insert and delete a line at the
    // current row (true: the key is done); Page Up, Page Down, Up and Down
    // move to another row, a field that is no drop-down list named to
    // KeepLineField first so that the row entered takes the focus there.
    bool LineKeyDown(QWidget* Focus, Word& Key, TShiftState Shift);
    virtual void KeepLineField(QWidget* /*W*/) {}
    // Enter on W, a field of the line editor: the next chosen field of the
    // line, or after the last one the grid's Enter (on to the next row).
    void NextLineField(QWidget* W);
    // Enter on the field with the focus, as the keyboard gives it: a window
    // answered with a value goes on the same way a typed one does (the
    // field's exit applies it, then the next stop is found from the line as
    // it left it). Right after a modal window the screen may not have its
    // activation back yet; the key then waits for it.
    void PressEnter();
    // Enter leaving W, a line field that does not end its line: W is applied
    // first (the focus is held on the line panel itself, so no other field
    // is entered or left and the row stays entered), and only then is the
    // next field picked, from the line as the change left it: a field it
    // made read-only is passed over, one it made writable is taken.
    // Moved: the focus went there; Stayed: W refused to be left (or its exit
    // put the focus elsewhere itself); LineEnded: no field of the line
    // follows any more, the caller ends the line.
    enum class TLineMove { Moved, Stayed, LineEnded };
    TLineMove MoveOnAfterField(QWidget* W);

    // Focus to W: a VCL control through its SetFocus (the focus rules of
    // its enter and exit events), another widget directly.
    virtual void FocusControl(QWidget* W);

    // ---- set goods ----
    // A member of set goods: its goods and its quantity in one set.
    struct TSetPart {
        int Seq;
        Currency Su;
    };
    // The members of set goods GoodsSeq; false when the model has none to
    // read.
    bool ReadSetParts(int GoodsSeq, std::vector<TSetPart>& Parts) const;
    // Loaded lines: each member of a set learns its quantity per set from
    // the composition of the head above it (a quantity typed on the head is
    // spread by it).
    void ReadSetQuantities(TObj_List* List) const;
    // The head line of the set that line Index belongs to; -1 when it
    // belongs to none.
    int SetHeadOf(int Index) const;
    // Change on each member line of the set headed by line Head (the lines
    // after it marked 2), each written back.
    static void ForSetMembers(TObj_List* List, int Head, const std::function<void(TMeisai_Rec& Line)>& Change);
    // The set headed by line Head taken apart: its members, and the head
    // too when WithHead, become plain lines.
    static void ReleaseSetLines(TObj_List* List, int Head, bool WithHead);
    // The goods-dictionary lines left with quantity, amount and tax 0 taken
    // out of List (and of Old where it holds them), from the last to the
    // first; a set head taken out first makes its members plain lines, so no
    // member is left without its head. Answers whether any line went.
    static bool DropEmptyLines(TObj_List* List, TObj_List* Old);

    // ---- the totals panel ----
    // The six totals: the amounts outside tax and their tax, the amounts
    // with tax inside and their tax, the slip's total and the tax in it. A
    // screen whose outside tax is an input field has no lblSotoZeiTotal.
    TLabel* lblNukiTotal = nullptr;
    TLabel* lblSotoZeiTotal = nullptr;
    TLabel* lblKomiTotal = nullptr;
    TLabel* lblUtiZeiTotal = nullptr;
    TLabel* lblTotal = nullptr;
    TLabel* lblZeiTotal = nullptr;
    // The lump-sum tax rate and its title (the screens that tax a slip as a
    // whole).
    TLabel* lblIkkatuT = nullptr;
    TLabel* lblIkkatuZeiRit = nullptr;
    // A total of Parent: its title Caption (110 wide) at X, Y and its value
    // Name (120 wide, right-aligned) 112 to the right; the title into Title
    // when asked.
    TLabel* AddTotalPair(QWidget* Parent, const QString& Caption, const QString& Name, int X, int Y,
                         TLabel** Title = nullptr);
    // Amount V as the totals show it: kept within the model's bounds
    // (CheckGak), "#,0".
    QString TotalText(Currency V) const;
    void ShowTotal(TLabel* L, Currency V) const;
    // The six totals of S, Total and Tax as the slip's total and its tax,
    // and the lump-sum rate where the screen has it.
    void ShowTotals(const TSlip_Rec& S, Currency Total, Currency Tax);
    // The lump-sum tax rate of a slip taxed as a whole (WK_CMTX_NO > 0)
    // beside its title; both empty otherwise.
    static void ShowLumpRate(TLabel* Title, TLabel* Rate, const TSlip_Rec& S);
    // The six totals and Extra in red for a minus slip, in the usual colour
    // otherwise. A total shown in an edit (the purchase slip's outside tax)
    // keeps its colours while the panel it sits on is disabled.
    void ColourTotals(bool Minus, std::initializer_list<QWidget*> Extra = {});
    // The footer's stock line, its title "在庫数量" (lblStockT), the row
    // Row and the stock Stock: slips entered by amount keep no stock and
    // hide it.
    void ShowStockLine(bool Goods, TLabel* Row, TLabel* Stock);
    // The stock of the current line is shown only while that line is being
    // edited: the grid in edit mode and the focus in the line area.
    bool LineStockShown() const;
    // The stock line redrawn for the current row (each screen its own): a
    // field entered and a row left (the focus leaving the lines) redraw it.
    virtual void DispLineStock() {}
    // A quantity or price with Decimals places as the line grid shows it:
    // the places beyond Decimals only when present; no thousands separators
    // past 13 characters.
    static QString GridNumber(Currency V, int Decimals);

    // ---- looks ----
    // The looks a slip screen takes as it is first shown (once): the slip's
    // state labels StateLabels (its kind or status, the correction chain)
    // and the captions of the heading band pnlMidasi white, each label on
    // its own colour (ShowStateLabel); the line's drop-down lists Lists a
    // face three points smaller than the fields; the figures Figures (the
    // number fields and totals) in the proportional gothic at their own
    // size. Null entries are skipped.
    void SetShownFonts(std::initializer_list<TLabel*> StateLabels, std::initializer_list<QWidget*> Lists,
                       std::initializer_list<QWidget*> Figures);
    // State label L shows Text in white on Color; shown unless HideEmpty and
    // Text is empty.
    static void ShowStateLabel(TLabel* L, const QString& Text, TColor Color, bool HideEmpty);

    // ---- storing ----
    // Hold: the function-key and tool bars cleared and Panel (the slip)
    // disabled while a store runs; Panel enabled again when released (the
    // screen sets its bars again as its next step needs).
    void HoldForStore(TPanel* Panel, bool Hold);
    // Call, the model's store, under the wait message "伝票更新中" (its
    // window titled Title, the window's title when empty); FIsRN once it
    // committed. An exception passes on after the message closed.
    bool CallStore(const std::function<bool()>& Call, const QString& Title = QString());

    // ---- tools ----
    // The quantity breakdown of the lines of slip S (a shown slip's tool
    // 4), its title in TitleColor.
    void ShowQuantityBreakdown(const TSlip_Rec& S, TObj_List* Lines, int TitleColor);
    // The ledger view remembered in QB2.INI turned into the view of a cash
    // slip or peer PC (CashOrPeer: views 3 and 4) or of a credit slip
    // (views 1 and 2).
    static QString LedgerKindFor(const QString& Stored, bool CashOrPeer);

    // ---- a fresh slip ----
    // The entry state of a fresh slip: no remembered value or date, no box
    // shown or held back, no check refusal, no confirmation waiting, no
    // marked line, every line recomputed.
    void ResetEntryState();
    // The start of the slip asked to close the screen (IsCloseSlip): it
    // closes once the present events are done. True when it does.
    bool CloseIfAsked();

    // ---- keys of the slip screens ----
    // The form's keys. In an entry mode EntryKeyFirst has them before the
    // bars (what the bars must not see: Enter through a date's parts, ...).
    // Then the bars. In the display mode F10 alone closes where
    // DispF10Closes, Enter is the key 3 of the bars (RunKey) and a paging
    // key goes to DispPagingKey; in an entry mode the line area's keys
    // follow (LineKeyDown).
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    // Enter in an entry mode: nothing in edtNo (its confirmation runs
    // there); EnterOnField first, then the grid's Enter on the grid or after
    // the line's last field (IsEndOfLine), the next field of the line, or
    // the next chosen head field.
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    bool event(QEvent* e) override;
    // A digit 1 to 9 on a combo box picks that item when the combo has it;
    // answers whether the key was a digit on a combo (Key is 0 once taken).
    static bool ComboDigitKey(QWidget* Focus, char16_t& Key);
    virtual bool EntryKeyFirst(QWidget* /*Focus*/, Word& /*Key*/, TShiftState /*Shift*/) { return false; }
    // After the bars, in every mode: a screen's own selector keys (true when
    // the key was taken).
    virtual bool SelectorKey(QWidget* /*Focus*/, Word& /*Key*/, TShiftState /*Shift*/) { return false; }
    virtual bool DispF10Closes() const { return true; }
    // A display mode's paging key: every slip screen pages its lines.
    virtual void DispPagingKey(QWidget* Focus, Word& Key, TShiftState Shift) { SendPagingKeyToGrid(Focus, Key, Shift); }
    // A display mode's paging key sent on to the line grid, the focus left
    // where it is.
    void SendPagingKeyToGrid(QWidget* Focus, Word& Key, TShiftState Shift);
    virtual void RunKey(int /*No*/) {}
    // The screen's own Enter on field F (the date parts and the fields that
    // end the head, ...): true when it took the key (Key 0 unless the field
    // is to have it).
    virtual bool EnterOnField(QWidget* /*F*/, char16_t& /*Key*/) { return false; }
    // W is the line editor's last field: the line memo, or no chosen field
    // of the line after it; or the line ends early where EndsEmptyDictLine.
    bool IsEndOfLine(QWidget* W) const;
    // A line of the goods dictionary passed over: Enter on W ends it there
    // (each screen answers by IsEmptyDictLine).
    virtual bool EndsEmptyDictLine(QWidget* /*W*/) const { return false; }
    // With the goods dictionary (UseDict) a line whose quantity, Amount (as
    // typed) and tax are all 0 ends at its amount (OnAmount): the goods the
    // user passes over stay empty and are dropped on storing.
    static bool IsEmptyDictLine(bool UseDict, bool OnAmount, const TMeisai_Rec& Line, const Currency& Amount);
    // Nothing typed into the line (no trade, goods, texts, figures or memo):
    // a new row left so adds no line.
    static bool IsBlankLine(const TMeisai_Rec& L);
    // Plain Enter (Key, Shift) in a part of date D holding Focus: era to
    // year, year to month, month to day, and from the day AfterDay. Key is
    // taken (0) and recorded as the last key; false when Focus is not in D.
    bool EnterInDate(TaaInputDate* D, QWidget* Focus, Word& Key, TShiftState Shift,
                     const std::function<void()>& AfterDay);
    // F1 in the day (month) of date D holding Focus: back to its month
    // (year); false elsewhere.
    bool BackInDate(TaaInputDate* D, QWidget* Focus);
    // F1 on W in the line area: from the grid or the line's first field
    // First back to the row before (the grid's F1), else to the field
    // before. With KeepFirst the row before is entered at First too.
    void BackInLine(QWidget* W, QWidget* First, bool KeepFirst = false);
    // F1 to the grid: to the row before, or out of the lines from the first
    // row. Field, when given, is where the row before is entered (kept by
    // KeepLineField on the rows after the first).
    void BackToRowAbove(QWidget* Field);
    // Date Ymd lies beyond the working day: ErrCode 1, and said when
    // ByEnter.
    bool BeyondWorkingDay(int Ymd, bool ByEnter);
    // Enter on the slip's outline Outline (its text into Field) ends the
    // head: the focus waits in edtNo to confirm the slip.
    void EndHeadAtOutline(char16_t (&Field)[53], TssEdit* Outline);
    // The staff member Code into S (999999 none, with an empty name): the
    // master's name, and with a changed code its department. Another code
    // than S's must be in the master, and in the linked company's where the
    // company is linked; false when it is not (S unchanged).
    bool TakeStaff(TSlip_Rec& S, int Code) const;
    // The department typed in Text into S likewise: empty is none (999),
    // "999" typed is refused.
    bool TakeClassText(TSlip_Rec& S, const QString& Text) const;
    // The code typed in E, 0 when it is empty.
    static int CodeOf(TssEdit* E);
    // E shows the code it had when entered again (empty for none).
    void RestoreCode(TssEdit* E);
    // Combo takes the trade kinds of selection Kind (their trades into
    // Seqs), an empty item (trade 0) and Current's trade when it is none of
    // them; empty without a model.
    void FillTradeKinds(TssComboBox* Combo, std::vector<int>& Seqs, int Kind, int Current);
    // The trade of Combo's item (0 for none).
    static int TradeSeqOf(TssComboBox* Combo, const std::vector<int>& Seqs);
    // The goods code edit of a line: half-width, of the company's code
    // length (nine when its codes have nine digits, else sixteen).
    static void SetGoodsCodeInput(TssEdit* E);
    // The goods type edit starts in half-width input where the company
    // types its goods types so.
    static void SetGoodsTypeInput(TssEdit* E);
    // The line's quantity and unit price edits follow the goods' decimals
    // (1 to 4; any other none): a quantity keeps 6 whole digits beside its
    // decimals (8 without), a price 7 (9 without); "#,0" with the decimals.
    static void SetQuantityDecimals(TssEdit* E, int Decimals);
    static void SetPriceDecimals(TssEdit* E, int Decimals);
    // The same for the line whose unit price is Price: a price that its
    // format writes wider than 13 characters is shown without the thousands
    // separators, as the line's rows show it.
    static void SetPriceDecimals(TssEdit* E, int Decimals, const Currency& Price);
    // The start of drawing cell (ACol, ARow) of the line grid: the row's
    // band and the number column (DrawLineNumber); true when the cell is
    // one of a line, for the screen to draw.
    bool BeginLineCell(TCanvas& Cv, int ACol, int ARow, const TRect& Rect);
    // The row of the right button's release at (X, Y) on the number column
    // of a line or the new row, in an entry mode with the grid in edit mode;
    // -1 for any other button or place.
    int LineMenuRowAt(TMouseButton Button, int X, int Y) const;
    // The start of line field W's exit step: false when there is nothing
    // more to do (the field steps are off, or F1 left an edit, which took
    // its value on entry back). ByEnter: Enter left the field.
    bool BeginLineExit(QWidget* W, bool& ByEnter);
    // The display mode's panels: Form enabled, Head and the footer not, the
    // grid out of edit mode; the focus waits in an empty edtNo.
    void EnterViewMode(TPanel* Form, TPanel* Head);
    // The display mode's guide line: the slip's (SlipWord) partner
    // (PartnerWord) deleted when PartnerDeleted, the function keys to choose
    // with otherwise.
    void GuideForViewing(bool PartnerDeleted, const QString& SlipWord, const QString& PartnerWord);
    // Target takes the focus, and again once the window's own activation
    // took it elsewhere: not out of the line editor, nor while a box is shown
    // where NotUnderBox. A later call before that moment names the field
    // taken again: the last entry field set is the one that stands.
    void FocusEntryField(QWidget* Target, bool NotUnderBox);
    // The head of a fresh slip: Edits and Dates empty, the memo Memo too, no
    // guide message, the entry state reset (ResetEntryState); the model's
    // slips dropped unless one is being corrected or KeepSlips.
    void ClearSlipHead(std::initializer_list<TssEdit*> Edits, std::initializer_list<TaaInputDate*> Dates,
                       TCustomMemo* Memo, bool KeepSlips);
    // The function keys and tool buttons for the field holding the focus:
    // each screen its own (the entry modes', and the display mode's where
    // the screen has one list for both).
    virtual void SetEntryFunctionKeys() {}
    // Field W entered: its keys (SetEntryFunctionKeys), its input guide, its
    // value kept for F1 and the exit (RememberValue), and the stock line,
    // which shows only while a line field holds the focus.
    void FieldEnter(QWidget* W);
    // The captions of the keys every entry mode offers.
    struct TEntryKeyIds {
        int Correcting;    // F7 in a correction
        int CloseNew;      // F10 in a new slip
        int CloseEditing;  // F10 in a correction
    };
    // The start of the entry modes' function keys: the bar cleared (inside
    // Begin/EndFunctionButtonUpdate, which the caller ends), F1 back, F4 to
    // end the entry, F10 and in a correction F7 by Ids. False, with nothing
    // begun, without a model or in the display mode.
    bool BeginEntryKeys(const TEntryKeyIds& Ids);
    // Caption on key B, enabled when there is one; nothing without B.
    static void ShowKeyCaption(TssButton* B, const QString& Caption);

    // ---- closing ----
    // A new slip with lines asks "入力を中止しますか？" first.
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;

protected:
    explicit TFMQBIPSlipFrame(TComponent* AOwner);
    // The first activation with a model: true once, so that the slip starts
    // then; the entry in progress stays as it is when the screen comes to
    // the front again.
    bool FirstActivation();
    // The lines of the slip being entered.
    virtual TObj_List* LineList() const = 0;
    int InputLineCount() const;
    // The screen closes without the question in its present state.
    virtual bool CloseWithoutQuestion() const { return false; }
    // The line menu at At (global position); Ask answers in its place when
    // set. Enabled tells the items offered; Shortcuts shows Ctrl+Insert and
    // Ctrl+Delete beside insert and delete. An offered item chosen runs.
    void OfferLineMenu(const bool Enabled[5], const QPoint& At, bool Shortcuts, const TLineMenuAsk& Ask = {});
    // Enter on the number column enters the row, on a line goes to the next
    // row (a new one after the last line); F1 goes to the row before, from
    // the first row LeaveBackwards (back into the head).
    void BindGridKeys(std::function<void()> LeaveBackwards);
    // The grid itself entered with the focus (a click on the row numbers) in
    // an edit mode: the guide line of the last field goes and the keys are
    // set for the grid.
    void BindGridEnter();
    // The row events of the grid controller. A row entered runs LoadLine. A
    // row left redraws the grid and the stock line and, unless F1 left it,
    // keeps the edits: the new row is added by Enter only (AddEditedLine),
    // an existing row takes them (KeepEditedLine). The line's first cell (column 1) entered runs
    // EnterLineCell; the field it answers gets the focus (FocusLineField)
    // once the grid's events are done, while the line editor is shown (at
    // once when the editor stands over the grid).
    void BindRowEvents();
    virtual void LoadLine(int /*ARow*/, bool /*IsNew*/) {}
    virtual void AddEditedLine() {}
    virtual void KeepEditedLine(int /*ARow*/) {}
    virtual QWidget* EnterLineCell(int /*ARow*/) { return nullptr; }
    virtual void FocusLineField(QWidget* W) { FocusControl(W); }
    // Row ARow of List takes Rec; the row keeps its own warehouse list,
    // which takes the items of Soko when both are there.
    static void KeepLine(TObj_List* List, int ARow, const TMeisai_Rec& Rec, TObj_List* Soko);
    // The first field of a line whose goods are known, in a new slip: the
    // field the setting FirstInp names (2 the name, 3 the unit, else the
    // code), or the chosen field after it when that is in the line editor.
    QWidget* FirstGoodsLineField(int FirstInp, QWidget* Code, QWidget* Name, QWidget* Unit) const;
    // The number column of row ARow: the row marked for moving in red, for
    // copying in blue, both bold; the number TextTop below the cell's top.
    void DrawLineNumber(TCanvas& Cv, int ARow, const TRect& Rect, int TextTop);
    // edtNo entered in an edit mode: once the focus stayed there,
    // ConfirmFieldEntered, and after the last field (IsLastKakunin)
    // ConfirmSlip. Leaving edtNo forgets IsLastKakunin.
    void BindConfirmField();
    // The function keys F2..F10 run RunKey with their number; tool buttons
    // 1..Tools RunTool with theirs.
    void BindKeyBars(std::function<void(int No)> RunKey, int Tools = 0, std::function<void(int No)> RunTool = {});
    virtual void ConfirmFieldEntered() {}
    virtual void ConfirmSlip() = 0;

    // The partner of the slip on screen is held for this workstation from
    // the moment it is entered (TQBSlipPartnerHold, under the screen's
    // menu). Customer: the customer side; Codes: the slip's partner and
    // billing partner.
    void HoldSlipPartners(bool Customer, const QList<int>& Codes);
    // Frees what HoldSlipPartners took (stored, cleared, closed, shown only).
    void ReleaseSlipPartners();

private:
    bool FStarted = false;
    // The field FocusEntryField takes again after the activation.
    QPointer<QWidget> FEntryFocus;
    TQBSlipPartnerHold FPartnerHold;
    bool FShownFontsSet = false;
};
