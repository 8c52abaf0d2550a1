#pragma once
// TFMQBIPSLIP2: the purchase slip screen. It enters new credit and cash
// purchase slips, shows stored ones, corrects and deletes them, and shows or
// completes purchase slips read from other systems. It works on a slip model
// that its caller owns: the slip-entry controller for new slips, the
// stored-slip display controller for stored, imported and CSV slips.
//
// The arithmetic (line and slip recomputation, totals, checks before
// storing, preparation for the posting) is TQBIPSLIP2Calc; this form holds
// one and keeps the widgets in step with it. Its members are defined in
//   QBIPSLIP2.cpp        creation, layout, modes, start of a slip, header
//   QBIPSLIP2_Lines.cpp  the line grid and the line fields
//   QBIPSLIP2_Keys.cpp   keys, function keys, browsing, display-mode actions
//   QBIPSLIP2_Store.cpp  totals fields, confirmation, storing, closing, *_PUB
#include "masters/QBSLSIIRE.h"
#include "platform/vcl/Memo.h"
#include "slips/QBIPSlipFrame.h"
#include "masters/QBSLGOODS.h"
#include "slips/QBIPSLIP2_Calc.h"
#include "masters/QBSlipRecords.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <memory>

class TDMQBPRMSLIP;
class TFMQBMCSLIPDISP;
class TaaInputDate;
class TssComboBox;
class TssEdit;
class TssStringGrid;
class TLabel;
class TPanel;
class TStringList;
class TFDQuery;

class TFMQBIPSLIP2 : public TFMQBIPSlipFrame {
    Q_OBJECT

public:
    explicit TFMQBIPSLIP2(TComponent* AOwner = nullptr);
    ~TFMQBIPSLIP2() override;

    // ---- entry points (the frame's) ----
    // The calculation works on the screen's model, and on a CSV slip as one.
    void ModelBound() override
    {
        Calc.DM = DMQBPRMSlip;
        Calc.IsFromCSV = IsFromCSV;
    }

    // ---- public fields set by the creator ----
    TFMQBMCSLIPDISP* LK_FMQBMCSLIPDISP = nullptr;
    bool IsUseGoodsDict = false;

    // ---- the trade-data import's routines (the form is never shown) ----
    void Init_PUB();
    void SetTotal_PUB(int Idx, TDMQBPRMSLIP* LK_DMPRMSLIP, bool NeedCMTX_Culc);
    void BeforeUpdate_PUB(int Idx, TDMQBPRMSLIP* LK_DMPRMSLIP);

    // ---- components ----
    TPanel* pnlSlip = nullptr;      // the whole slip (the scroll box)
    TPanel* pnlHeadSlip = nullptr;  // header
    TssEdit* edtCstmNM = nullptr;
    TssEdit* edtBranchNM = nullptr;
    TssEdit* edtClssCD = nullptr;
    TLabel* lblClssNM = nullptr;
    TssEdit* edtSlipNo = nullptr;
    TaaInputDate* ipdYMD = nullptr;
    TssComboBox* cbxDomain = nullptr;
    TssComboBox* cbxSlipTenka = nullptr;
    TLabel* lblSaikenGakT = nullptr;
    TLabel* lblSaikenGak = nullptr;
    TLabel* lblBillYoteiT = nullptr;
    TLabel* lblBilYoteiYMD = nullptr;
    TLabel* ssLabelAzuSoko = nullptr;
    TLabel* LblAzuSokoCD = nullptr;
    TLabel* lblSlipStatus = nullptr;
    TLabel* lblSlipCaption = nullptr;
    TPanel* pnlHead2 = nullptr;     // compact header of the enlarged line area
    TLabel* lblCstmNM = nullptr;
    TLabel* lblSlipNo = nullptr;
    TPanel* pnlSlipNoT = nullptr;   // "No." caption of the slip number
    TLabel* lblTrdYMD = nullptr;
    TssComboBox* cbxTrade = nullptr;
    TssComboBox* cbxKazei = nullptr;
    TssEdit* edtPrice1 = nullptr;
    TssEdit* edtGak = nullptr;
    TLabel* lblZeiGak = nullptr;
    TLabel* lblZeiRit = nullptr;
    TLabel* lblPrcMark = nullptr;
    TLabel* lblPriceTitle = nullptr; // heading of the price column
    TLabel* lblRateTitle = nullptr;  // heading of the rate column
    TPanel* pnlSotoZeiTotal = nullptr; // frame of the outside tax total
    TssEdit* edtSotoZeiTotal = nullptr;
    TssEdit* edtOTLN = nullptr;
    TPanel* pnlInfo = nullptr;      // entry modes: stock and supplier memo
    TLabel* lblStockGyo = nullptr;
    TLabel* lblStock = nullptr;
    // The supplier's three memo lines, one a line, read-only.
    TMemo* memMemo = nullptr;
    TPanel* pnlInfo2 = nullptr;     // display mode: print and posting states
    TLabel* lblInfo_MotoT = nullptr;
    TLabel* lblInfo_Moto = nullptr;
    TLabel* lblInfo_KWT = nullptr;
    TLabel* lblInfo_KW = nullptr;
    TLabel* lblInfo_RNo = nullptr;
    TLabel* lblInfo_Inp = nullptr;
    TLabel* lblInfo_CSV = nullptr;
    // The line under the part of the slip memo that the accounting link
    // takes over.
    QWidget* shpOTLNLine = nullptr;

    // ---- state ----
    TQBIPSLIP2Calc Calc;
    TSlip_Rec& Slip_Rec;
    TSlip_Rec& Old_Rec;
    TStringList* SireList = nullptr;
    TStringList* GoodsList = nullptr;
    QList<int> TradeSeqList;
    TQBSLSIIRE_AP_Rec SLSIIRE_AP_Rec{};
    TSlip_MeisaiDisp FMeisaiDispCnt = SLIP_DISP_4;
    bool IsDispHeaderPanel = true;
    bool FixDispHeader = false;
    // Shows the full header and footer, or the compact header only.
    void SetHeaderShown(bool Shown);
    // The layout of the line area: every control of the header, compact
    // header, line and footer panels takes top, height and font size times
    // N / 12 (12 normal, 9 enlarged) of its designed value.
    void ApplyLayout(int N);
    // A mouse button released over the grid: a row click moves the line
    // editor there, the right button over the row number opens the row menu.
    void GridMouseUp(bool RightButton, int X, int Y, const QPoint& Global);
    // The print and posting states of a displayed slip, or the stock and
    // memo of the slip being entered.
    void DspInfoPanel();
    // The slip memo's underline of the accounting link (shown while the
    // memo is edited and the link takes memos over).
    bool MemoLinkOn() const;
    void ShowMemoUnderline();
    // Width of the first 40 bytes of display width of Text (padded to 40),
    // as the accounting link cuts the memo.
    static QString MemoLinkPart(const QString& Text);
    // Tool button 7: the enlarged line area on and off.
    void ToggleLineArea();
    bool IsOpenCmtx = false;
    // The line being edited (of the grid's current row; MList->Count() is
    // the new row).
    TMeisaiRecOwner CurrRec;
    std::unique_ptr<TFDQuery> qryRecent; // the supplier's recent slips (F6)
    // Answers of the confirmation after storing (tests and the trade import
    // may fix it): TFMQBMsgAfterSlip unless set.
    std::function<Word(int Kind, bool IsNew)> AfterSlipAsk;

    // ---- operations ----
    Word ConfirmMsg(const QString& Text, bool YesNo = false, bool DefaultNo = false);
    void InitSlipScreen();
    void RestartSlip();
    void DspSlip();
    void DspHeader();
    void DspTotal();
    void SetFieldEnabled();
    void FocusNextAfter(QWidget* Control);
    QWidget* FirstField() const;
    void FocusTo(QWidget* W);
    void SetEntryButtons();
    void SetDispButtons();
    void ReCalcSlip();
    void ConfirmUpdate();
    // With the goods dictionary: lines left without quantity, amount and
    // tax are dropped (entering the footer, confirming).
    void DropEmptyDictLines();
    bool ExecuteUpdate();
    void NextSlip();
    void CheckStock();
    bool IsDispMode() const;
    bool IsNewMode() const;
    // The quantities by warehouse of the current line: true when accepted;
    // Changed then says whether the breakdown differs from the one before.
    bool OpenSokoBreakdown(bool* Changed = nullptr);
    int KindOfSlip() const { return Slip_Rec.KND_DENPYO_INP; }
    int HeadColor() const;

    // line operations
    void ShowCurrMeisai();
    // The stock of the current line's goods, while the line is edited.
    void DispLineStock() override;
    // The line being edited kept (an existing row) or added (the new row
    // with a trade kind and, in a goods slip, goods): every field of the
    // line does this when left. The slip is recomputed and shown.
    void UpdateCurrMeisai();
    // Into the lines at row Row (at most the new row): the line editor's
    // field for that row takes the focus. The enlarged line area hides the
    // header first.
    void GoToGrid(int Row = 0) override;
    void DeleteLine(int Row) override;
    void StartEntry();
    void StartDisplay();
    void SetToolButtons();
    // F2 on a field with a list or a rate; false when the field has none.
    bool FieldF2(QWidget* F);
    void CopyPrevMemo();
    // F3 in the enlarged line area: header and footer shown or hidden, the
    // choice kept while the lines are edited.
    void ToggleHeaderInLines();
    void CopyPrevMeisai();
    // The field the next row entered goes to, when its line has a trade
    // kind and the field can take the focus.
    QWidget* FPreControl = nullptr;
    bool CommitField();
    void InsertLine(int Row) override;
    void PasteLine() override;
    void ShowRowMenu(const QPoint& At);
    // The rate table of the new date differs from the old date's: lines
    // whose goods take their rate by date follow it, and the user is told.
    void TaxTableChanged(int OldYmd, int NewYmd);

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;
    void FormDestroy(TObject* Sender) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void btnF1Click(TObject* Sender) override;

    // ---- the frame's questions ----
    // The hidden header and footer of the enlarged line area come back when
    // one of their fields is entered, so their fields count as shown.
    bool CanEnterField(QWidget* W) const override;

protected:
    TObj_List* LineList() const override { return Calc.MList; }
    // Row ARow's line into the line editor (the new row: a blank taxable
    // line), its trade kinds, colour and fields.
    void LoadLine(int ARow, bool IsNew) override;
    // The frame's AddEditedLine and KeepEditedLine stay empty: a row left
    // has been kept already, every field of the line keeps or adds it when
    // left (UpdateCurrMeisai).
    QWidget* EnterLineCell(int ARow) override;
    void KeepLineField(QWidget* W) override { FPreControl = W; }
    bool EndsEmptyDictLine(QWidget* W) const override;
    void FocusLineField(QWidget* W) override { FocusTo(W); }
    void ConfirmFieldEntered() override;
    void ConfirmSlip() override { ConfirmUpdate(); }

private:
    struct TGeom {
        QPointer<QWidget> W;
        int Top = 0, Height = 0, FontSize = 0, FontPixels = 0;
        bool OwnFont = false;
    };
    QList<TGeom> FHeaderSizeList, FHeaderSizeList2, FMeisaiSizeList, FFooterSizeList;
    int FHeadH = 140, FHead2H = 26, FLineH = 45, FFootH = 110, FMidasiH = 36;
    bool FLayoutRemembered = false;
    void RememberLayout();
    void DrawGridCell(int ACol, int ARow, const TRect& Rect);
    void CreateComponents();
    void CreateLineComponents();
    void CreateFooterComponents();
    void WireHeader();
    void WireLines();
    void WireFooter();
    void WireKeys();
    void WireTools();
    void PrepareNew();
    // TaxCodeFlags: the lines' reverse-charge and 7-series flags are taken
    // from their stored tax code (else they keep the goods master's).
    void PrepareDisp(bool TaxCodeFlags = true);
    void PrepareEdit();
    void StartCodeMethod();
    void StartListMethod();
    void BuildFldSelItems();
    void BrowseSlip(bool Next);
    void ModifySlip();
    void DeleteSlip();
    void CopyPrevSlip();
    void ShowRecentSlips();
    void SwitchTaxMethod();
    void SwitchJapan();
    // The slip's tax method (KND_CMTX_SHIFT 1 outside, 2 inside) or its
    // domestic (1) or import trade changed: recomputed and shown again.
    void SetTaxMethod(int Shift);
    void SetDomain(int IsJapan);
    // The shown slip may still be corrected or deleted; otherwise the
    // screen reads its slips again.
    bool SlipStillOpen(const TSlip_Rec& S);
    // The correction (or minus slip) the model made starts on the screen.
    void RestartEditing();
    void EnterField(QWidget* W);
    void RefuseStay(QWidget* W);
    void StoreSlipTax();
    void CstmCDExit();
    void TantoCDExit();
    void ClssCDExit();
    // Code typed into E, a head code field (None: no code), checked against
    // its master (Known) and, when it differs from Current, against its link
    // to this company (Linked); Take stores it (and whether it changed), the
    // header is shown again and Enter moves on. False when it is refused.
    using THeadCodeCheck = std::function<bool(int Code, TFDQuery*& Query)>;
    void HeaderTextTaken();
    bool TakeHeadCode(TssEdit* E, int Code, int Current, int None, const THeadCodeCheck& Known,
                      const THeadCodeCheck& Linked, const std::function<void(int, bool)>& Take);
    void YMDExit();
    void GoodsCDExit();
    void OpenSupplierList();
    void OpenGoodsList();
    // The tax-amount dialog of the current line: true when accepted.
    bool OpenTaxDialog();
};

// Registers TFMQBIPSLIP2 with the slip-entry controller (new slips of menu
// numbers 3 and 4) and with the stored-slip display controller (kinds 5
// and 6).
void RegisterPurchaseSlipScreens();
