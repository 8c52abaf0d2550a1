#pragma once
// TFMQBIPSLIP1: the sales slip input screen. Cash and credit sales slips are
// entered, shown, corrected, deleted and printed here. The screen works on
// a slip model that its caller owns: it copies one slip of the model's list
// (Slip_Rec, MList), lets the user edit it field by field, keeps the
// copies of the last recomputation (Old_Rec, OldList) and hands the slip
// back to the model to store.
//
// The unit is split over several files:
//   QBIPSLIP1.cpp        creation, layout, start modes, start sequence, display
//   QBIPSLIP1_Head.cpp   header fields and checks, function keys, navigation
//   QBIPSLIP1_Lines.cpp  the line grid and the line fields
//   QBIPSLIP1_Store.cpp  whole-slip checks, storing, closing, starting and copying
//   QBIPSLIP1_Calc.cpp   the line arithmetic, totals and tax spreading
#include "platform/rtl/Currency.h"
#include "platform/vcl/Memo.h"
#include "slips/QBIPSlipFrame.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBIPSLIP1_Calc.h"
#include "masters/QBSlipRecords.h"
#include "masters/QBSuryoModes.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TFMQBMCSLIPDISP;
class TFDQuery;
class TssComboBox;
class TStringList;
class TWinControl;

// Hooks to units that are joined to this screen elsewhere: the stored-slip
// display controller (previous slips of F6 "直前確認"), the customer and
// goods lists, the after-slip choice and the stock warning. A test or the
// program fills them in; an empty display hook means "not available here".
struct TQBIPSLIP1Hooks {
    // TFMQBMCSLIPDISP.Execute(LK_ID, LK_Kind, LK_Modify, LK_Print,
    // LK_OnPrevSlip, LK_OnNextSlip, LK_OnTermSlip) on the screen's display
    // controller.
    std::function<void(TFMQBMCSLIPDISP* Disp, const QString& ID, int Kind, int Modify, int Print,
                        TSlip_ChangeEvent OnPrev, TSlip_ChangeEvent OnNext, std::function<void()> OnTerm)>
        ExecuteSlipDisplay;
    // The customer list (TFMQBSLTOKU.Execute); 13 with Code set. Empty: the
    // screen opens the list itself.
    std::function<int(TComponent* Owner, const QString& DispKbn, int& Code)> SelectCustomer;
    // The goods list (TFMQBSLGOODS.Execute); 13 with Code set.
    std::function<int(TComponent* Owner, int CstmCD, const QString& DispPrice, QString& Code)> SelectGoods;
    // The staff list (TFMQBSLTANT.Execute), the department list
    // (TFMQBWNCLSS.Execute) and the unit list (TFMQBWNUNIT.Execute): 13 with
    // Code (Unit) set, 112 left with F1. Empty: the screen opens the list.
    std::function<int(TComponent* Owner, int& Code)> SelectStaff;
    std::function<int(TComponent* Owner, int& Code)> SelectClass;
    std::function<int(TComponent* Owner, QString& Unit)> SelectUnit;
    // The after-slip dialog (TFMQBMsgAfterSlip): 13 OK (Pattern: the print
    // pattern), 27 stop input, 0 cancel.
    std::function<int(TComponent* Owner, int CstmCD, int Kind, bool IsNew, int& Pattern)> AfterSlip;
    // The stock warning window (TFMQBMsgStockCheck.Execute).
    std::function<int(TComponent* Owner, int Kbn, int Msg, const QString& Code, Currency StockSu)> StockCheck;
    // The print menu of a cash slip (TFMQBMENUSLIPPRINT.Execute): 13 with
    // MenuNo 1 (delivery note) or 2 (receipt). Empty: the delivery note is
    // printed at once.
    std::function<int(TComponent* Owner, int DispMenu, int& MenuNo)> SlipPrintMenu;
    // The deposit warehouse window (TFMQBIPAZUSOKO "T"): Input entered
    // (13 with Code and Name), else shown. Empty: the window itself.
    std::function<int(TComponent* Owner, bool Input, int& Code, QString& Name)> DepositWarehouse;
    // The goods list of the list pattern (TFMQBSLGOODS.Execute2): 13 with
    // the chosen GOODS_SEQ texts in Seqs, 121 F10.
    std::function<int(TComponent* Owner, int CstmCD, const QString& DispPrice, QStringList& Seqs)> SelectGoodsList;
    // The line menu popMeisai: the chosen item (0 move, 1 copy, 2 paste,
    // 3 insert, 4 delete) or -1; Enabled tells which items are offered.
    std::function<int(TComponent* Owner, const bool Enabled[5])> LineMenu;
    // The quantity-by-warehouse window of the line being edited
    // (TFMQBIPSURYOBYSOKO.ExecuteIP, headed in PanelColor): the split of
    // Line's quantity edited in SokoList, 13 accepted. Empty: the window
    // itself.
    std::function<int(TComponent* Owner, TColor PanelColor, TkndSuryo Mode, const TMeisai_Rec& Line,
                      TObj_List* SokoList, bool New)>
        LineWarehouses;
};
TQBIPSLIP1Hooks& QBIPSLIP1Hooks();
void ResetQBIPSLIP1Hooks();

// The estimate list in pick mode, open estimates only (TFMQBCFESTM.execute
// of the estimates): 13 with the chosen EST_SEQ in Seq (which comes in as
// the slip's own). Installed by the program; empty: the guide line says the
// list is not part of this version.
using TSlipEstimatePickFunc = std::function<int(TComponent* Owner, int& Seq)>;
TSlipEstimatePickFunc SetSlipEstimatePickFunc(TSlipEstimatePickFunc Func);

class TFMQBIPSLIP1 : public TFMQBIPSlipFrame {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP1(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP1() override;

    // ---- start modes (the frame's entry points) ----
    void ModelBound() override { Calc.Model = DMQBPRMSlip; }

    // ---- the trade import's entries ----
    void Init_PUB();
    void SetTotal_PUB(int Idx, TDMQBPRMSLIP* Model);
    void BeforeUpdate_PUB(int Idx, TDMQBPRMSLIP* Model);

    // ---- public fields ----
    TFMQBMCSLIPDISP* LK_FMQBMCSLIPDISP = nullptr;
    bool IsUseGoodsDict = false;

    // ---- state (the screen's working copy) ----
    TSlip_Rec Slip_Rec{}; // no lists of its own: the lines are MList
    TSlip_Rec Old_Rec{};
    TObj_List* MList = nullptr;
    TObj_List* OldList = nullptr;
    TMeisai_Rec CurrRec{};
    TObj_List* CurrSokoList = nullptr;
    bool IsCopyEstm = false;
    TSlip_MeisaiDisp FMeisaiDispCnt = SLIP_DISP_4;
    bool IsDispHeaderPanel = true;
    bool FixDispHeader = false;
    bool DspFlg_Kind = false, IsDsp_RcvYotei = false;
    int FJigyoMaxValue = 0;
    QStringList TokuList, GoodsList;
    // The conditions the user left in the customer and goods lists: each
    // list opens again on them, from one slip to the next.
    TQBSLTOKU_AP_Rec SLTOKU_AP_Rec;
    TWinControl* PreControl = nullptr;
    std::vector<int> TradeSeqList;
    TSalesSlipCalc Calc;

    // ---- controls ----
    TPanel* pnlForm = nullptr;
    TPanel* pnlHead2 = nullptr;
    TLabel* lblCstmNM = nullptr;
    TLabel* lblSlipNo = nullptr;
    TLabel* lblTrdYMD = nullptr;
    TPanel* pnlMeisaiHead = nullptr;
    TLabel* lblSlipStatus = nullptr;
    TLabel* lblSlipCaption = nullptr;
    TLabel* lblSlipJigyoKbn = nullptr;
    TPanel* pnlSlipNoT = nullptr; // "No." mark of the slip number
    TssEdit* edtSlipNo = nullptr;
    TssEdit* edtCstmNM = nullptr;
    TssEdit* edtBranchNM = nullptr;
    TLabel* lblBillT = nullptr;
    TLabel* lblBillCD = nullptr;
    TaaInputDate* ipdYMD = nullptr;
    TLabel* lblAzuSokoT = nullptr;
    TLabel* lblAzuSoko = nullptr;
    TLabel* lblSaikenGak = nullptr;
    TssComboBox* cbxDomain = nullptr;
    TssComboBox* cbxSlipTenka = nullptr;
    TssEdit* edtClssCD = nullptr;
    TLabel* lblClssNM = nullptr;
    TssComboBox* cbxYoteiT = nullptr;
    TLabel* lblBilYoteiYMD = nullptr;
    TPanel* pnlMeisaiALL = nullptr;
    TssComboBox* cbxTrade = nullptr;
    TssComboBox* cbxKazei = nullptr;
    TssEdit* edtPrice1 = nullptr;
    TssEdit* edtGak = nullptr;
    TssEdit* edtPrice2 = nullptr;
    TLabel* lblPrcMark = nullptr;
    TLabel* lblArari = nullptr;
    TLabel* lblZeiRit = nullptr;
    TLabel* lblPrice1 = nullptr;
    TLabel* lblZeiGak = nullptr;
    TssComboBox* cbxJigyoKbn = nullptr;
    TPanel* pnlInfo = nullptr;
    TLabel* lblStockRow = nullptr;
    TLabel* lblStockSu = nullptr;
    TMemo* memMemo = nullptr;
    TPanel* pnlInfo2 = nullptr;
    // Display mode: each state beside its title, the title in the panel's
    // own colour and the state in red or blue.
    TLabel* lblInfo_BilT = nullptr;
    TLabel* lblInfo_Bil = nullptr;
    TLabel* lblInfo_MotoT = nullptr;
    TLabel* lblInfo_Moto = nullptr;
    TLabel* lblInfo_DlvT = nullptr;
    TLabel* lblInfo_Dlv = nullptr;
    TLabel* lblInfo_KWT = nullptr;
    TLabel* lblInfo_KW = nullptr;
    TLabel* lblInfo_RNo = nullptr;
    TLabel* lblInfo_Inp = nullptr;
    TLabel* lblInfo_CSV = nullptr;
    TssEdit* edtOTLN = nullptr;
    TPanel* pnlTotal = nullptr;
    TLabel* lblArariTotalT = nullptr;
    TLabel* lblArariTotal = nullptr;
    TLabel* lblAraRitTotalT = nullptr;
    TLabel* lblAraRitTotal = nullptr;
    TFDQuery* qryCopyPrice = nullptr;
    TFDQuery* qryDispSlip = nullptr;
    TPanel* pnlOtlnUnderLine = nullptr;


    // ---- operations (public for the trade import and the tests) ----
    void InitSlip();
    void RestartSlip();
    void StartSequence();
    void DispSlip();
    void DispTotals();
    void DispDueDate();
    // The due-date change (tool button 5): the slip's own billing and
    // receipt dates offered, or, for a slip put on the next invoice, the
    // closing after the last invoice printed and the receipt date of that
    // closing.
    void ChangeDueDates(bool NextInvoice);
    void EnableFields();
    void ApplySlipDefaults();
    void FlipLineTaxation();
    void SetInputItems();
    void SetEntryFunctionKeys() override;
    void SetViewFunctionKeys();
    QWidget* FirstInputItem() const;
    void LeaveToLinesOrOutline();
    // The focus to the day part of the delivery date.
    void BackToDay();

    // Header field checks; each answers whether the value was accepted.
    bool ApplyCustomerCode(int Code);
    bool ApplyStaffText(const QString& Text);
    bool ApplyClassText(const QString& Text);
    bool CheckTradeDate(int Ymd, bool ByEnter);
    void ApplyTradeDate(int Ymd);

    // Starting and copying.
    void StartByCode();
    void StartByList();
    void PrepareStoredSlip();
    void ApplyTaxLine();
    void CopyLastSlip();
    // The estimate pattern and F2 on the slip number or date: an estimate
    // picked from the list becomes the slip being entered; false when
    // none was picked.
    bool CopyEstimate();
    void ShowLastSlips();

    // Lines.
    // CurrRec into the list and the slip recomputed; a new row that may not
    // be appended (no trade or goods yet) is computed in place.
    // Append: the new row is being left with Enter, and then keeps any line
    // that is not blank; field exits append only a line with a trade and
    // (goods lines) real goods.
    void StoreCurrentLine(bool Append = false);
    void RecalcAndShow(int Index);
    bool ApplyGoodsCode(const QString& Code, bool ByEnter);
    // Whether goods Code may stand on Line of this slip: 0 yes, 1 to 3 the
    // reason a refusal tells (GoodsRefusalText), -1 a refusal without a
    // word (no such goods). Q is left on the goods' row.
    int GoodsCodeRefusal(const QString& Code, const TMeisai_Rec& Line, TFDQuery*& Q);
    static QString GoodsRefusalText(int Reason);
    // The stock warnings of Line (row Index) after its quantity changed,
    // and of the members of the set it heads when stock is not kept by
    // warehouse.
    void RunStockWarnings(const TMeisai_Rec& Line, int Index);
    void WarnLineStock(const TMeisai_Rec& Line, int Index);
    // Entering W opens its list as F2 does: the quantity breakdown of goods
    // sold by the case, the special prices on the sales price.
    bool OpensListOnEntry(QWidget* W) const;
    // The special prices of the line's goods (F2 on the sales price, and
    // its entry where the company asks so): the chosen price into the
    // field, then on as by Enter.
    void OpenSpecialPrices();
    // The field whose list opened on its entry: the focus coming back to it
    // when the list closes is no new entry.
    QWidget* FListOpenedOn = nullptr;
    // The quantity the line held before F3's warehouse window took a typed
    // one (the row it was taken on, -1 none): leaving the quantity compares
    // with it, so a set's members and the stock warnings follow the change.
    Currency FSuuBeforeWindow;
    int FSuuBeforeWindowRow = -1;
    void DeleteLine(int Index) override;
    void InsertLine(int Index) override;
    // The quantity-by-warehouse window for the line being edited; answers
    // the window's result (13 accepted, 112 left with F1).
    int EditLineWarehouses();
    // The mode of that window for the line being edited.
    TkndSuryo LineSuryoMode() const;

    // Storing.
    bool CheckSlip();
    // The error box of a customer whose bill-to customer is not registered.
    static QString BillToMissingText(const TSlip_Rec& S);
    bool CheckCredit();
    bool CheckOverdue();
    bool CheckBilledPeriod();
    void FinishSlipFields();
    bool PostSlip();
    void AfterStore();
    void StoreSlip();
    void DropEmptyDictLines();

    bool InLineAreaForTest(QWidget* W) const { return InLineArea(W); }
    // The trade kinds of the slip (for the tests).
    TSalesSlipCalc& SlipCalc() { return Calc; }

    // Display size and header (Tb7, F3 in the lines, panel entry).
    void SaveLayoutSizes();
    void ApplyDisplaySize(TSlip_MeisaiDisp Size, bool HeaderShown);
    void ShowHeaderPanel(bool Shown);
    void ToggleDisplaySize();
    void ToggleHeaderInLines();
    // The height and font size a control had when the layout was recorded.
    int RecordedHeight(QWidget* W) const;
    // Tool buttons 1 (ledger) and 3 (deposit warehouse), F7 in display mode.
    void LedgerClick();
    void DepositWarehouseClick();
    // The underline of the slip outline's linked part (entry of edtOTLN).
    bool OtlnUnderLineWanted() const;
    void UpdateOtlnUnderLine();

    // Set goods and the line clipboard.
    void ExpandSetGoods(int HeadIndex);
    // The set's price definition on the set headed by HeadIndex (every set
    // of the slip for -1): 2 clears the head's prices and amount, 1 those of
    // its members; after an estimate copy only the purchase prices. A line
    // the slip has not computed before takes the goods' prices when it is,
    // so a set just appended is completed once the slip was recomputed, and
    // the slip is recomputed again.
    void ApplySetPriceDefinition(int HeadIndex);
    void DissolveSet(int Index);
    void SpreadSetQuantity(int HeadIndex);
    void SpreadSetTrade(int HeadIndex);
    // The line menu at At (global), or 10 pixels into the focused control.
    void ShowLineMenu(const QPoint* At = nullptr);
    void PasteLine() override;
    void CopyPreviousLine();
    // Lines of the goods chosen in the list pattern (GOODS_SEQ texts).
    void AddListedGoods(const QStringList& Seqs);

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormActivate(TObject* Sender) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormDestroy(TObject* Sender) override;
    void btnF1Click(TObject* Sender) override;
    // What a list opened with F2 on Field answered: 13 puts Text into the
    // field and leaves it as Enter does (the field checks it then), 112 is
    // F1 on the field, anything else gives the field the focus back.
    void TakeListAnswer(int Result, TssEdit* Field, const QString& Text);
    // A window's accepted answer: Put writes it into Field, then Enter.
    void TakeWindowAnswer(TssEdit* Field, const std::function<void()>& Put);
    // A window opened from Field closed without a choice: the field gets
    // the focus back, and F1 in the window (112) is F1 on the field.
    void BackFromWindow(int Result, TssEdit* Field);
    // Whether the typed quantity is a number the quantity windows can start
    // from; a beep when it is not.
    bool QuantityTypedIsNumber();
    // F1 on field F: back to the field before it (or the line before).
    void F1On(QWidget* F);

    // ---- the frame's questions ----
    bool CanEnterField(QWidget* W) const override;

protected:
    TObj_List* LineList() const override { return MList; }
    void ConfirmFieldEntered() override;
    void ConfirmSlip() override { StoreSlip(); }
    bool CloseWithoutQuestion() const override { return FKnd_ReadData == 2; }

private:
    bool FInputItemsSet = false;
    std::unique_ptr<TStringList> FDispIds;
    int FDispPos = -1;
    QString FOldText;
    struct TLayoutSize {
        QPointer<QWidget> W;
        int Top = 0, Height = 0;
        qreal FontSize = 0;
        bool FontPx = false;
        bool OwnFont = false;
    };
    std::vector<TLayoutSize> FLayout;
    int FHeadH = 0, FFootH = 0, FHead2H = 0, FLineH = 0, FGridTop = 0, FGuideH = 0, FGuideNoMsgH = 0, FFormH = 0;
    bool FLayoutSaved = false;
    void RecordLayout(QWidget* W, bool Recurse);
    void RelayoutPanels();
    void BindToolEvents();

    void BuildHeader();
    void BuildLines();
    void BuildFooter();
    void BindEvents();
    void BindLineEvents();
    // ---- the frame's row events ----
    void LoadLine(int ARow, bool IsNew) override;
    void AddEditedLine() override { StoreCurrentLine(true); }
    void KeepEditedLine(int ARow) override;
    QWidget* EnterLineCell(int ARow) override;
    void SetScreenCaptions();
    void DispInfoPanel();
    void DispLineStock() override;
    void SetEntryMode();
    void SetViewMode();
    void ShowLine();
    void FillTradeCombo();
    void LoadSlipFromModel();
    void SetNewSlipDefaults();
    bool IsMinusSlip() const { return Slip_Rec.KND_UPD_DEL == 3 || Slip_Rec.KND_UPD_DEL == 5; }
    bool IsGoodsSlip() const { return Slip_Rec.KND_MEISAI_INP == 1; }
    void KeepLineField(QWidget* W) override { PreControl = dynamic_cast<TWinControl*>(W); }
    bool EndsEmptyDictLine(QWidget* W) const override;
    bool EntryKeyFirst(QWidget* Focus, Word& Key, TShiftState Shift) override;
    // The paging keys and arrows on the due-date selector: its list drops
    // or moves, and the date shown follows the item.
    bool SelectorKey(QWidget* Focus, Word& Key, TShiftState Shift) override;
    void cbxYoteiTClick();
    bool EnterOnField(QWidget* F, char16_t& Key) override;
    void HeaderFieldExit(QWidget* W);
    void LineFieldExit(QWidget* W);
    // A line text, price or amount field's typed value put into the line
    // being edited; false for any other field.
    bool TakeLineValue(QWidget* W);
    // The amount shown as typed (a discount or return positive) and kept
    // for F1.
    void ShowAmountForEntry();
    void RunKey(int No) override;
    void DispKeyAction(int No);
    void EntryKeyAction(int No);
    void MoveSlip(bool Next);
    void CorrectSlip();
    void DeleteSlip();
    void PrintSlip();
    bool CanCorrectSlip();
    bool CanDeleteSlip();
    bool CanPrintSlip();
    void CopyOutTo(TDMQBPRMSLIP* Model, int Idx);
};

// Opens the sales slip screen for a model prepared by the caller: Mode,
// Menu, Denpyo_ID set; Modify, Print, the callbacks as ExecuteCR takes them
// (display of a stored slip), or ExecuteIP when the model is in SMode_New.
// The screen is owned by Owner and frees itself when closed.
TFMQBIPSLIP1* OpenSalesSlipScreen(TComponent* Owner, TDMQBPRMSLIP* Model, int Modify, int Print,
                                  TSlip_ChangeEvent OnPrevSlip = {}, TSlip_ChangeEvent OnNextSlip = {},
                                  TNotifyEvent OnCloseSlip = {});

// Registers the screen with the slip-entry controller (menu A2_1, A2_2).
void RegisterSalesSlipInputScreen();
