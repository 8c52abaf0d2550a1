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
#include "shell/TFMWGPR_011.h"
#include "slips/QBIPSLIP1_Calc.h"
#include "slips/QBSlipRecords.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TDMQBPRMSLIP;
class TFMQBMCSLIPDISP;
class TFDQuery;
class TLabel;
class TPanel;
class TssEdit;
class TssComboBox;
class TssStringGrid;
class TaaInputDate;
class TObj_GridControl;
class TObj_List;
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
    // The after-slip dialog (TFMQBMsgAfterSlip): 13 OK (Pattern: the print
    // pattern), 27 stop input, 0 cancel.
    std::function<int(TComponent* Owner, int CstmCD, int Kind, bool IsNew, int& Pattern)> AfterSlip;
    // The stock warning window (TFMQBMsgStockCheck.Execute).
    std::function<int(TComponent* Owner, int Kbn, int Msg, const QString& Code, Currency StockSu)> StockCheck;
};
TQBIPSLIP1Hooks& QBIPSLIP1Hooks();
void ResetQBIPSLIP1Hooks();

class TFMQBIPSLIP1 : public TFMWGPR_011 {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP1(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP1() override;

    // ---- start modes ----
    void ExecuteIP(TDMQBPRMSLIP* Model);
    void ExecuteCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TSlip_ChangeEvent OnPrevSlip,
                   TSlip_ChangeEvent OnNextSlip, TNotifyEvent OnCloseSlip);
    void ExecuteReadDataCR(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print, TWKSlip_ChangeEvent OnPrevSlipWK,
                           TWKSlip_ChangeEvent OnNextSlipWK, TNotifyEvent OnCloseSlip);
    bool ExecuteReadDataAuto(TDMQBPRMSLIP* Model, int LK_Modify, int LK_Print);
    void ExecuteCSVDataCR(TDMQBPRMSLIP* Model, int LK_Idx, int LK_Modify, int LK_Print,
                          TCSVSlip_ChangeEvent OnPrevSlipCSV, TCSVSlip_ChangeEvent OnNextSlipCSV,
                          TNotifyEvent OnCloseSlip);
    Word Return(bool& IsRN) const;

    // ---- the trade import's entries ----
    void Init_PUB();
    void SetTotal_PUB(int Idx, TDMQBPRMSLIP* Model);
    void BeforeUpdate_PUB(int Idx, TDMQBPRMSLIP* Model);

    // ---- public fields ----
    TFMQBMCSLIPDISP* LK_FMQBMCSLIPDISP = nullptr;
    bool IsUseGoodsDict = false;

    // ---- state (the screen's working copy) ----
    TDMQBPRMSLIP* DMQBPRMSlip = nullptr;
    int FModify = 0;
    int FPrint = 0;
    int FKnd_ReadData = 0;
    bool IsFromCSV = false;
    int SlipIndex = 0;
    TSlip_ChangeEvent FOnPrevSlip, FOnNextSlip;
    TWKSlip_ChangeEvent FOnPrevSlipWK, FOnNextSlipWK;
    TCSVSlip_ChangeEvent FOnPrevSlipCSV, FOnNextSlipCSV;
    TNotifyEvent FOnCloseSlip;
    bool FIsRN = false;
    Word RetKey = 0;
    TSlip_Rec Slip_Rec{}; // no lists of its own: the lines are MList
    TSlip_Rec Old_Rec{};
    TObj_List* MList = nullptr;
    TObj_List* OldList = nullptr;
    TMeisai_Rec CurrRec{};
    TObj_List* CurrSokoList = nullptr;
    int UpdateMeisaiIdx = -1;
    QVariant OldValue;
    int OldDate = 0;
    int ErrCode = 0;
    int SV_CSTM_CD = 0;
    bool IsCopyDenpyo = false;
    bool IsCopyEstm = false;
    bool IsCloseSlip = false;
    bool IsLastKakunin = false;
    TSlip_MeisaiDisp FMeisaiDispCnt = SLIP_DISP_4;
    bool IsDispHeaderPanel = true;
    bool FixDispHeader = false;
    bool DspFlg_Zeiritu = false, DspFlg_Kind = false, IsInp_BaraSu = false, IsDsp_RcvYotei = false;
    int FJigyoMaxValue = 0;
    bool FIsExec = false;
    bool NowDispDialog = false;
    bool DontDispMessage = false;
    QStringList TokuList, GoodsList;
    TWinControl* PreControl = nullptr;
    std::vector<int> TradeSeqList;
    int FCopyMode = 0;
    int FCopyRow = -1;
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
    TssEdit* edtSlipNo = nullptr;
    TssEdit* edtCstmCD = nullptr;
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
    TssEdit* edtTantoCD = nullptr;
    TLabel* lblTantoNM = nullptr;
    TssEdit* edtClssCD = nullptr;
    TLabel* lblClssNM = nullptr;
    TssComboBox* cbxYoteiT = nullptr;
    TLabel* lblBilYoteiYMD = nullptr;
    TPanel* pnlMeisaiALL = nullptr;
    TPanel* pnlMidasi = nullptr;
    TssStringGrid* sgrMeisai = nullptr;
    TPanel* pnlLine = nullptr;
    TssComboBox* cbxTrade = nullptr;
    TssComboBox* cbxKazei = nullptr;
    TssEdit* edtGoodsCD = nullptr;
    TssEdit* edtGoodsNM = nullptr;
    TssEdit* edtGoodsType = nullptr;
    TssEdit* edtUnit = nullptr;
    TssEdit* edtSuu = nullptr;
    TssEdit* edtPrice1 = nullptr;
    TssEdit* edtGak = nullptr;
    TssEdit* edtPrice2 = nullptr;
    TLabel* lblPrcMark = nullptr;
    TLabel* lblArari = nullptr;
    TLabel* lblZeiRit = nullptr;
    TLabel* lblZeiGak = nullptr;
    TssComboBox* cbxJigyoKbn = nullptr;
    TssEdit* edtTekiyo = nullptr;
    TPanel* pnlFooter = nullptr;
    TPanel* pnlInfo = nullptr;
    TLabel* lblStockRow = nullptr;
    TLabel* lblStockSu = nullptr;
    TMemo* memMemo = nullptr;
    TPanel* pnlInfo2 = nullptr;
    TLabel* lblInfo_Bil = nullptr;
    TLabel* lblInfo_Moto = nullptr;
    TLabel* lblInfo_Dlv = nullptr;
    TLabel* lblInfo_KW = nullptr;
    TLabel* lblInfo_RNo = nullptr;
    TLabel* lblInfo_Inp = nullptr;
    TssEdit* edtOTLN = nullptr;
    TPanel* pnlTotal = nullptr;
    TLabel* lblNukiTotal = nullptr;
    TLabel* lblSotoZeiTotal = nullptr;
    TLabel* lblKomiTotal = nullptr;
    TLabel* lblUtiZeiTotal = nullptr;
    TLabel* lblTotal = nullptr;
    TLabel* lblZeiTotal = nullptr;
    TLabel* lblArariTotalT = nullptr;
    TLabel* lblArariTotal = nullptr;
    TLabel* lblAraRitTotalT = nullptr;
    TLabel* lblAraRitTotal = nullptr;
    TLabel* lblIkkatuT = nullptr;
    TLabel* lblIkkatuZeiRit = nullptr;
    TObj_GridControl* GridCtrl = nullptr;
    TFDQuery* qryCopySlip = nullptr;
    TFDQuery* qryCopyPrice = nullptr;
    TFDQuery* qryDispSlip = nullptr;

    std::vector<QWidget*> FldAllItems;
    std::vector<QWidget*> FldSelItems;

    // ---- operations (public for the trade import and the tests) ----
    void InitSlip();
    void RestartSlip();
    void StartSequence();
    void DispSlip();
    void DispTotals();
    void DispDueDate();
    void EnableFields();
    void ApplySlipDefaults();
    void FlipLineTaxation();
    void SetInputItems();
    void SetEntryFunctionKeys();
    void SetViewFunctionKeys();
    QWidget* FirstInputItem() const;
    QWidget* NextInputItem(QWidget* Control) const;
    QWidget* PrevInputItem(QWidget* Control) const;
    void LeaveToLinesOrOutline();
    int ShowMsg(const QString& Text, Word Buttons = 2, Word Default = 1);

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
    void ShowLastSlips();

    // Lines.
    void StoreCurrentLine();
    void RecalcAndShow(int Index);
    bool ApplyGoodsCode(const QString& Code, bool ByEnter);
    void RunStockWarnings(const TMeisai_Rec& Line, int Index);
    void DeleteLine(int Index);
    void InsertLine(int Index);
    // The quantity-by-warehouse window for the line being edited; true when
    // accepted.
    bool EditLineWarehouses();

    // Storing.
    bool CheckSlip();
    bool CheckCredit();
    bool CheckOverdue();
    bool CheckBilledPeriod();
    void FinishSlipFields();
    bool PostSlip();
    void AfterStore();
    void StoreSlip();
    void DropEmptyDictLines();

    // The trade kinds of the slip (for the tests).
    TSalesSlipCalc& SlipCalc() { return Calc; }

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormDestroy(TObject* Sender) override;
    void btnF1Click(TObject* Sender) override;

private:
    bool FStarted = false;
    bool FInputItemsSet = false;
    bool FStoring = false;
    std::unique_ptr<TStringList> FDispIds;
    int FDispPos = -1;
    QString FOldText;

    void BuildHeader();
    void BuildLines();
    void BuildFooter();
    void BindEvents();
    void BindLineEvents();
    void SetScreenCaptions();
    void DispInfoPanel();
    void DispLineStock();
    void SetEntryMode();
    void SetViewMode();
    void ShowLine();
    void FillTradeCombo();
    void LoadSlipFromModel();
    void SetNewSlipDefaults();
    bool IsMinusSlip() const { return Slip_Rec.KND_UPD_DEL == 3 || Slip_Rec.KND_UPD_DEL == 5; }
    bool IsGoodsSlip() const { return Slip_Rec.KND_MEISAI_INP == 1; }
    bool InLineArea(QWidget* W) const;
    bool IsEndOfLine(QWidget* W) const;
    int CurrentRow() const;
    bool RowHasLine(int Row) const;
    void GoToGrid();
    void FocusControl(QWidget* W);
    QWidget* ActiveField() const;
    void FieldEnter(QWidget* W);
    void HeaderFieldExit(QWidget* W);
    void LineFieldExit(QWidget* W);
    void RunKey(int No);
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
