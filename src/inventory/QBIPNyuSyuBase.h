#pragma once
// TFMQBIPNyuSyuBase: what the three stock slip inputs share - the receipt
// input TFMQBIPNYUKO (receipts from suppliers and their returns), the issue
// input TFMQBIPSYUKO (issues to customers and their returns) and the
// transfer input TFMQBIPFurikae (between warehouses). Each edits one slip of
// a slip model its caller owns, stores it through the model's stock-slip
// calls (Call_NyuSyuRN / CR / DL), shows stored slips read-only with paging,
// corrects, deletes and copies them.
//
// The unit is split over several files:
//   QBIPNyuSyuBase.cpp         creation, layout, start, display, modes
//   QBIPNyuSyuBase_Head.cpp    head fields, keys, function keys
//   QBIPNyuSyuBase_Lines.cpp   the line grid, quantities, warehouses, stock
//                              warning, line operations, set goods
//   QBIPNyuSyuBase_Store.cpp   checks, storing, correction, deletion,
//                              copying and browsing stored slips
#include "platform/rtl/Currency.h"
#include "slips/QBIPSlipFrame.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSuryoModes.h"
#include "masters/QBSlipRecords.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TFMQBMCNYUSYUDISP;
class TFDQuery;
class TssComboBox;
class TWinControl;

// The three members of the family.
enum class TNyuSyuFamily { Nyuko, Syuko, Furikae };

class TFMQBIPNyuSyuBase : public TFMQBIPSlipFrame {
    Q_OBJECT

public:
    ~TFMQBIPNyuSyuBase() override;

    // ---- entry points ----
    // The frame's: ExecuteIP for a new slip (the caller set the model's Mode
    // (new), Menu, Pattern and Init_YMD), ExecuteCR for a stored slip (model
    // Mode display, Denpyo_ID set).

    // The display controller used by "直前確認" (unset: not offered).
    TFMQBMCNYUSYUDISP* LK_FMQBMCSLIPDISP = nullptr;

    const TNyuSyuFamily Family;

    // ---- state ----
    TSlip_Rec Slip_Rec{}; // its lines are MList
    TObj_List* MList = nullptr;
    TMeisai_Rec CurrRec{};
    TObj_List* CurrSokoList = nullptr;
    QStringList PartnerList; // SireList / TokuList of the list method
    QStringList GoodsList;
    TQBSLSIIRE_AP_Rec SLSIIRE_AP_Rec;
    TQBSLTOKU_AP_Rec SLTOKU_AP_Rec;
    TWinControl* PreControl = nullptr;
    bool MemoOpen = false; // the line-memo column is open
    // The open line-memo column: from the quantity's left to the end of the line.
    static constexpr int kMemoLeft = 674;
    static constexpr int kMemoWidth = 295;

    // ---- controls ----
    TPanel* pnlForm = nullptr;
    TPanel* pnlHead = nullptr;
    TssComboBox* cmbDenpyoKubun = nullptr;
    TLabel* lblCstmT = nullptr;
    TLabel* lblCstmNM = nullptr;
    TLabel* lblBranchNM = nullptr;
    TPanel* pnlSokoCD = nullptr;
    TssEdit* edtFriSokoCD = nullptr;
    TLabel* lblFriSokoNM = nullptr;
    TLabel* lblStockFriRow = nullptr;
    TLabel* lblStockFri = nullptr;
    TssEdit* edtUkeSokoCD = nullptr;
    TLabel* lblUkeSokoNM = nullptr;
    TLabel* lblStockUkeRow = nullptr;
    TLabel* lblStockUke = nullptr;
    TssEdit* edtClssCD = nullptr;
    TLabel* lblClssNM = nullptr;
    TssEdit* edtSlipNo = nullptr;
    TLabel* lblYMD = nullptr;
    TaaInputDate* ipdYMD = nullptr;
    TLabel* lblSlipStatus = nullptr;
    TLabel* lblHenpin = nullptr;
    TLabel* lblSuuTitle = nullptr;
    TLabel* lblTekiyoTitle = nullptr;
    TPanel* pnlTekiyo = nullptr;
    TLabel* lblStockTitle = nullptr;
    TLabel* lblStockRow = nullptr;
    TLabel* lblStockSu = nullptr;
    TssEdit* edtOTLN = nullptr;
    TLabel* lblInpTantoT = nullptr;
    TLabel* lblInpTanto = nullptr;
    std::unique_ptr<TFDQuery> qryDispSlip;


    // ---- what the family member tells ----
    // Start kind of a new slip, and the kinds of combo items 1 and 2.
    int StartKind() const;
    int ComboKind(int Item) const;
    bool IsReturnKind(int Kind) const { return Kind == 14 || Kind == 11; }
    QString WindowCaption(int Mode) const;
    QString StatusCaption(int Kind) const;
    QString KindName(int Kind) const { return StatusCaption(Kind); }
    QString DateCaption(int Kind) const;
    QString SuuCaption(int Kind) const;
    TColor HeadColor(int Kind) const;
    int NumberingKind() const;
    QString RightsMenuId() const;
    QString PartnerWord() const;
    bool IsToku() const { return Family == TNyuSyuFamily::Syuko; }
    // Quantity decimals of a line.
    int LineKeta(const TMeisai_Rec& L) const;
    // The warehouse window's mode of the slip kind.
    TkndSuryo SuryoMode() const;

    // ---- operations (public for the tests) ----
    void ResetSlip();
    void StartSlip();
    void DispSlip();
    void SetEditMode();
    void SetDispMode();
    // The stock row of the footer (caption, row, figure): hidden in display
    // mode.
    void ShowStockFooter(bool On);
    void SetFunctionKeys();
    void SetEntryFunctionKeys() override { SetFunctionKeys(); }
    // A function key or tool button whose caption is not in the string
    // table.
    void SetKeyText(int No, const QString& Text);
    void SetToolText(int No, const QString& Text);
    void EnableFields();
    QWidget* FirstInputItem() const;
    void FocusControl(QWidget* W) override;

    // Head fields: whether accepted.
    bool ApplyKind(int Item);
    bool ApplyPartner(int Code);
    bool ApplyStaffText(const QString& Text);
    bool ApplyClassText(const QString& Text);
    bool CheckTradeDate(int Ymd, bool ByEnter);
    bool ApplySoko(bool IsFri, const QString& Text);
    // The transfer's kind rule on leaving the warehouse panel: false when
    // the two warehouses are equal (the focus goes back).
    bool ApplySokoKindRule();

    // Lines.
    void StoreCurrentLine();
    void RecalcSlip();
    bool ApplyGoodsCode(const QString& Code, bool ByEnter);
    bool ApplyQuantity(bool ByEnter);
    // The warehouse window for the line being edited; 13 when accepted.
    int EditLineWarehouses();
    // Own-stock movement of a line; the warning kind (0 none) for the line.
    Currency LineStockMove(const TMeisai_Rec& L, const TSlip_Rec& Head) const;
    int StockWarningKind(const TMeisai_Rec& L, int Index) const;
    void CheckStock(const TMeisai_Rec& L, int Index);
    // The stock warning of the line being edited, counted over the
    // warehouse lines it holds now.
    void CheckCurrentStock();
    void InsertLine(int Row) override;
    void DeleteLine(int Row) override;
    void PasteLine() override;
    void MarkLine(int Mode) override;
    void CopyPreviousLine();
    void AddListedGoods(const QStringList& Seqs);
    void ExpandSetGoods(int HeadIndex);
    void ReleaseSet(int HeadIndex);
    void DissolveSet(int Index);
    void SpreadSetQuantity(int HeadIndex);
    void GoToGrid(int Row = 0) override;
    void KeepLineField(QWidget* W) override { PreControl = dynamic_cast<TWinControl*>(W); }
    // The cursor to line Row of the grid with that line as the one being
    // edited; Field (goods code, quantity, memo) takes the focus.
    void GoToRow(int Row, QWidget* Field);
    void ToggleMemoColumn();
    // Opens or closes the line-memo column: open, the memo panel and its
    // heading lie over the quantity and the right part of the line; closed,
    // the panel has no width and the quantity and its heading show.
    void SetMemoOpen(bool Open);

    // Storing and the display mode.
    bool CheckSlip();
    void FinalConfirm();
    bool StoreSlip();
    void AfterStore(bool Stored);
    void PrevNextSlip(bool Next);
    void CorrectSlip();
    void CancelCorrection();
    void DeleteSlip();
    bool CanCorrectSlip() const;
    void CopyLastSlip();
    void ShowLastSlips();
    void RunKey(int No) override;

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void btnF1Click(TObject* Sender) override;
    // F1 on field F, Focus being the widget inside it that holds the cursor
    // (a date part); also the F1 of a window opened from the field, when
    // no widget holds the focus.
    void F1On(QWidget* F, QWidget* Focus);

    // ---- the frame's questions ----
    bool CanEnterField(QWidget* W) const override;
    bool EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift) override;
    bool EnterOnField(QWidget* F, char16_t& Key) override;

protected:
    TFMQBIPNyuSyuBase(TComponent* AOwner, TNyuSyuFamily AFamily);
    TObj_List* LineList() const override { return MList; }
    void ConfirmSlip() override
    {
        IsLastKakunin = false;
        FinalConfirm();
    }
    bool CloseWithoutQuestion() const override { return IsCloseSlip; }
    // A shown slip closes by F4 only; F10 is not offered there.
    bool DispF10Closes() const override { return false; }

private:
    QMetaObject::Connection FFocusWatch;
    bool FInputItemsSet = false;
    bool FDestroying = false;

    void BuildHead();
    void BuildLines();
    void BuildFooter();
    void BindEvents();
    void BindLineEvents();
    // ---- the frame's row events ----
    void LoadLine(int ARow, bool IsNew) override;
    void AddEditedLine() override { StoreCurrentLine(); }
    void KeepEditedLine(int ARow) override;
    QWidget* EnterLineCell(int ARow) override;
    void FocusLineField(QWidget* W) override { W->setFocus(); }
    void LoadSlipFromModel();
    void SetCaptions();
    void ShowLine();
    void DispLineStock();
    void HeadFieldExit(QWidget* W);
    void LineFieldExit(QWidget* W);
    void StartByCode();
    void StartByList();
    void StartTransfer();
    // The slip's partner Code with its details and a new slip number.
    void StartWithPartner(int Code);
    // The goods chosen together in the goods list (partner side Side, "T"
    // or "S", of partner Code; Kind "R" for a receipt or issue, "S" for a
    // transfer) added as lines; F10 in the list closes the screen.
    void AddGoodsFromList(const QString& Side, int Code, const QString& Kind);
    void RefreshFromMasters(bool Mark);
    void ListKey(QWidget* F);
    void LineMenu();
    void SwapLineSides();
    void ClearLineWarehouses();
};
