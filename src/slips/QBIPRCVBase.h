#pragma once
// TFMQBIPRCVBase: what the four list screens of the day's receipts and
// payments share. Each grid row is one receipt from a customer (or one
// payment to a supplier) and becomes a slip of its own when the input ends:
//   TFMQBIPSLIP3A / TFMQBIPSLIP4A  cash, bills, electronic claims, other
//                                  kinds (13 columns, four column views);
//   TFMQBIPSLIP3B / TFMQBIPSLIP4B  bank transfers into / from one own bank
//                                  account, with the transfer fee (9
//                                  columns).
// The screen keeps its rows (List_Slip, records TSlipRcv_Rec); the slip
// model checks them (RCV_TotalCheck, RCV_CheckBil) and stores them in one
// transaction (RCV_MakeSlip). A store that did not commit keeps the screen
// open with every row; only a committed store closes it.
//
// The windows the screens open (partner lists, the account list, the
// memo-phrase list, the small dialogs) are reached through std::function
// members that default to the real windows; tests answer them instead.
#include "shell/TFMWGPR_011.h"
#include "masters/QBSlipRecords.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <functional>
#include <vector>
#include <QList>

#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTOKU.h"
#include "slips/QBSlipPartnerHold.h"

class TDMQBPRMSLIP;
class TObj_GridControl;
class TObj_List;
class TssStringGrid;
class TssEdit;
class TssComboBox;
class TPanel;
class TLabel;
class TStringList;
class QLabel;

// The ledger and the supplier information window belong to another part of
// the program, which installs them here; an empty entry is told on the
// guide line as a screen this version does not have.
struct TQBMoneySlipHooks {
    // TFMQBMCMOTO.Execute_Slip(MenuWord, partner, billing code, month).
    std::function<void(TComponent* Owner, const QString& MenuWord, int CstmCD, int SeikyuCD, int ProcYM)> Ledger;
    // TFMQBCFSIIREINFO.execute(Code).
    std::function<void(TComponent* Owner, int Code)> SiireInfo;
};
TQBMoneySlipHooks& QBMoneySlipHooks();

// What every slip screen opens for its partner, one code for both sides.
// The information window of a customer (IsToku) or of a supplier.
void QBShowPartnerInfo(TFMWGPR_011* Owner, bool IsToku, int Code);
// The partner's ledger: the controller takes the screen's menu id, which is
// the ledger's of the side ("E1_1" customers, "E2_1" suppliers) while it
// opens; View is the ledger's view ("URIAGE", "SIIRE", "NYUKIN",
// "SIHARAI"). A window the program did not install is told on the screen's
// guide line under Name.
// The partner list of a money slip's code field, one partner chosen: the
// customers that are billing parties (IsToku) or all suppliers, each on the
// search conditions the screen keeps for its side. 13 with Code.
Word QBPickMoneySlipPartner(TComponent* Owner, bool IsToku, int& Code, TQBSLTOKU_AP_Rec& TokuAP,
                            TQBSLSIIRE_AP_Rec& SiireAP);
void QBShowPartnerLedger(TFMWGPR_011* Owner, bool IsToku, const QString& View, int CstmCD, int SeikyuCD, int ProcYM,
                         const QString& Name);

// What the kind screens ask of the shared-master link: whether it is in use
// and started for this company, its side database (opened while the screen
// is shown) and the partner pairing between customers and suppliers that
// gives an offset row its default partner. The screen's member defaults to
// DMQB_MRL; tests answer it instead.
struct TQBMoneySlipMrl {
    // Link version at least 1, and the link in use and started for the
    // company with this system's kind.
    std::function<bool()> InUse;
    std::function<bool()> OpenSubDB;
    std::function<void()> CloseSubDB;
    // The paired code of the other side: TokuToSire a customer's supplier,
    // else a supplier's customer; 0 when there is no pair.
    std::function<int(int Code, bool TokuToSire)> PairedCode;
};

class TFMQBIPRCVBase : public TFMWGPR_011 {
    Q_OBJECT

public:
    // Side: 1 receipts (customers), 2 payments (suppliers); Bank: the bank
    // transfer screens.
    TFMQBIPRCVBase(TComponent* AOwner, int Side, bool Bank);
    ~TFMQBIPRCVBase() override;

    // Keeps the model and shows the screen modeless.
    void Execute(TDMQBPRMSLIP* LK_DMQBPRMSLIP);

    // ---- the screen's state ----
    TDMQBPRMSLIP* DMQBPRMSLIP = nullptr;
    TObj_List* List_Slip = nullptr;
    TSlipRcv_Rec CurrRec{};
    QString OldValue;
    int OldDate = 0;
    TObj_GridControl* GridControl = nullptr;
    bool IsEndOK = false;
    bool IsCloseDialog = false;
    bool IsInpClssCD = false;
    bool IsOpenCmtx = false;
    TSlip_Menu wkSlipMenu = SMenu_Else;
    int wk_BankNo = 0;
    TQBSLTOKU_AP_Rec SLTOKU_AP_Rec{};
    TQBSLSIIRE_AP_Rec SLSIIRE_AP_Rec{};
    QList<int> TradeNoList;
    // The last store committed (the screen then closed).
    bool FStored = false;
    // The shared-master side database was opened when the screen was shown.
    bool FMRLSubDBOpen = false;
    TQBMoneySlipMrl Mrl;
    // Widths of the title panels that cover the main view's titles from
    // their column to the right edge: bills (_D), memo (_T), offset partner
    // (_S suppliers on receipts, _C customers on payments); on the bank
    // screens the memo title panel (SavePnlWidth).
    int SavePanelWidth_D = 0;
    int SavePanelWidth_T = 0;
    int SavePanelWidth_S = 0;
    int SavePanelWidth_C = 0;
    int SavePnlWidth = 0;

    // ---- controls ----
    TPanel* pnlIpHead = nullptr;
    QLabel* lblSlip = nullptr;
    QLabel* lblIpKbnTL = nullptr;
    QLabel* lblIpKbn = nullptr;
    QLabel* lblItemCd = nullptr;
    QLabel* lblItemNm = nullptr;
    QLabel* lblBkNm = nullptr;
    QLabel* lblKozaNo = nullptr;
    QLabel* lblNote = nullptr;
    TPanel* pnlTitle = nullptr;
    // The main view's column titles on pnlTitle (one per grid column; the
    // columns of the other views have none there).
    QList<QLabel*> lblTitles;
    // Title panels of the other views, aligned to the right edge of the
    // strip: bills from column 4, memo and offset partner from column 3
    // (bank screens: the memo from column 4, after the date).
    TPanel* pnlDrftTL = nullptr;
    TPanel* pnlOtlnTL = nullptr;
    TPanel* pnlAiteTL = nullptr;
    TssStringGrid* sgrIpSlip = nullptr;
    TPanel* pnlCstmCd = nullptr;
    TssEdit* edtCstmCd = nullptr;
    TPanel* pnlTrdYMD = nullptr;
    TssEdit* edtTrdY = nullptr;
    TssEdit* edtTrdM = nullptr;
    TssEdit* edtTrdD = nullptr;
    TPanel* pnlTrdNo = nullptr;
    TssComboBox* cbxTrdNo = nullptr;
    TPanel* pnlGak = nullptr;
    TssEdit* edtGak = nullptr;
    TPanel* pnlFuriGak = nullptr;
    TssEdit* edtFuriGak = nullptr;
    TPanel* pnlDrftNo = nullptr;
    TssEdit* edtDrftNo = nullptr;
    TPanel* pnlDrftYMD = nullptr;
    TssEdit* edtDrftY = nullptr;
    TssEdit* edtDrftM = nullptr;
    TssEdit* edtDrftD = nullptr;
    TPanel* pnlOtln = nullptr;
    TssEdit* edtOtln = nullptr;
    TPanel* pnlAiteCd = nullptr;
    TssEdit* edtAiteCd = nullptr;
    TLabel* lblGakSmT = nullptr; // "合計" before the totals
    TLabel* lblGakSm = nullptr;
    TLabel* lblFuriGakSm = nullptr;
    TLabel* lblTotalGakSm = nullptr;

    // ---- columns ----
    int ColCode() const { return 1; }
    int ColDate() const { return 3; }
    int ColKind() const { return FBank ? -1 : 4; }
    int ColGak() const { return FBank ? 4 : 5; }
    int ColFuri() const { return FBank ? 5 : -1; }
    int ColTax() const { return 6; }
    int ColTotal() const { return FBank ? 7 : -1; }
    int ColDrftNo() const { return FBank ? -1 : 7; }
    int ColDrftYMD() const { return FBank ? -1 : 8; }
    int ColMemo() const { return FBank ? 8 : 10; }
    // The partner name's column.
    int ColName() const { return 2; }
    int ColAite() const { return FBank ? -1 : 11; }

    bool IsReceipt() const { return FSide == 1; }
    bool IsBank() const { return FBank; }
    // The kind screens: cash, bills, electronic claims or other.
    bool IsOtherKind() const;
    bool IsBillKind() const;
    // Row classes (WK_KND_TRD).
    static bool IsFixedKind(const TSlipRcv_Rec& R) { return R.WK_KND_TRD < 4 || R.WK_KND_TRD == 10; }
    static bool IsBillRow(const TSlipRcv_Rec& R) { return R.WK_KND_TRD == 3; }
    static bool IsOffsetRow(const TSlipRcv_Rec& R) { return R.WK_KND_TRD == 9; }
    // A bill row whose bill columns can be entered (no accounting-link start
    // date on or before its date).
    bool BillColumnsOpen(const TSlipRcv_Rec& R) const;
    bool CanEnterCol(int ACol, const TSlipRcv_Rec& R) const;

    // The Western date of an era year, month and day typed into a date cell:
    // the year of the first open month, the next one for a month before its
    // start month; Spread: the two following years are tried as well (bill
    // due dates). 0 when no such date exists.
    static int ComposeDate(int EraYear, int Month, int Day, int Spread = 0);
    // Era year, month and day of a date (all 0 for 0).
    static void SplitDate(int Ymd, int& EraYear, int& Month, int& Day);
    static QString DateCellText(int Ymd);
    // A field's panel: the control configuration's active-edit colour while
    // one of its fields has the focus (Entered), Rest once left.
    static void PaintFieldPanel(QWidget* Panel, bool Entered, const QColor& Rest);
    // The code rules of the partner cell (and of the offset partner, which
    // is of the other side).
    bool AcceptPartner(int Code, int Present, int Side) const;
    bool RowValid(const TSlipRcv_Rec& R) const;

    // ---- rows ----
    void NewRowDefaults(TSlipRcv_Rec& R) const;
    void SetKndTrd(TSlipRcv_Rec& R) const;
    void RedoTax(TSlipRcv_Rec& R);
    void SetDefaultAite(TSlipRcv_Rec& R);
    void DispRec(int ARow, const TSlipRcv_Rec& R);
    void ClearRowCells(int ARow);
    void CalcTotal();
    int CurrentRow() const;
    // Puts the cursor on a cell of a row (clamped to the shown rows).
    void GoCell(int ACol, int ARow);
    // The columns the cursor's column shows: the main view, the bills, the
    // memo (beside the partner; on the bank screens also the date) and the
    // offset partner.
    void SetColumnView(int ACol);
    void SetKeys(int ACol);
    void SetFKey(int No, const QString& Caption);
    QString FKeyCaption(int No) const;

    // ---- the flows ----
    void FirstActivation();
    void PlaceStartCursor(int Tries);
    void AddRowsFromCodes(const QStringList& Codes);
    void ChooseAccount(int BankSeq);
    // F4 "入力終了" (also Enter on an empty new row).
    void StoreInput();
    void DeleteCurrentRow();
    void NextRate();
    void OpenLedger();
    void OpenInputDefinition();
    void OpenPartnerInfo();
    // Leaves the grid so that the cell and row being edited are taken
    // over; false when a field kept the focus.
    bool LeaveGrid();
    // The specified-purchase rate test of a payment row (message 1015).
    bool CheckX7X8(const TSlipRcv_Rec& R, bool Show);
    // The partners of the rows (and of the row being typed) are held for
    // this workstation while the list is typed (TQBSlipPartnerHold, under
    // the screen's menu); stored or closed, they are given back.
    void HoldRowPartners();

    // ---- the windows it opens (tests replace them) ----
    std::function<Word(TStringList* Codes)> PartnerListMulti;
    std::function<Word(int& Code)> PartnerListOne;
    std::function<Word(bool DspF10, int& BankSeq)> KozaList;
    std::function<Word(QString& Otln)> OtlnList;
    std::function<Word(int Kind, int& Pattern)> AfterSlipAsk;
    std::function<Word(TSlipRcv_Rec& Rec, QPoint At)> ClssAsk;
    std::function<Word(int Kind)> SosaiAsk;
    std::function<Word(TMeisai_Rec& Line, QPoint At)> CmtxAsk;
    std::function<Word(const QString& Kbn)> InputDefAsk;

    // ---- handlers ----
    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    void FormClose(TObject* Sender, TCloseAction& Action) override;

    // The face of the amounts (edits, amount columns, totals).
    static QString AmountFontName();
    // Measures the title panels against the strip (on showing and on every
    // resize) and sizes the one of the present view.
    void MeasureTitlePanels();
    // The left edge of a column in the main view, from the strip's left.
    int MainColLeft(int ACol) const;
    // The design width of a column.
    int DesignWidth(int ACol) const { return OrgWidth.at(ACol); }
    // The column view the cursor stands in: 0 main, 1 bills, 2 memo, 3
    // offset partner.
    int FView = -1;

protected:
    int FSide;
    bool FBank;
    // F1 is leaving the row (its edits are dropped).
    bool FRowF1 = false;
    bool FRowEnter = false; // the row is being left with Enter
    QColor FRowColor{Qt::white}; // the cell panels' colour on the current row
    // A cell refused its value on this Enter.
    bool FRefused = false;
    bool FBillAmountChanged = false;
    bool FInStore = false;
    std::vector<int> OrgWidth;
    TQBSlipPartnerHold FPartnerHold;
    // What the partner name's column gives up on a grid narrower than the
    // main view.
    int FNameCut = 0;

    void BuildControls();
    void BindGrid();
    void BindCells();
    void LayoutTitles();
    void BuildTitlePanels();
    void ApplyAmountFont();
    // Leaving a cell, by column.
    bool LeaveCode();
    bool LeaveDate();
    bool LeaveKind();
    bool LeaveAmount(bool ByEnter);
    bool LeaveFee(bool ByEnter);
    bool LeaveDrftYMD();
    bool LeaveAite();
    bool AskClss(TssEdit* At);
    bool AskCmtx(TssEdit* At, const Currency& Amount);
    void ReturnKey(int ACol, int ARow, bool IsNew);
    void F1Key(int ACol, int ARow);
    void F2Key();
    void F3Key();
    bool InEdit(QWidget* W) const;
    QString RowTitle(int Col) const;
    // What the guide line asks for in the date and amount cells of a row:
    // a bill or an electronic claim names the date it was taken or issued
    // and its own amount, whatever the screen's kind.
    QString DateHint(const TSlipRcv_Rec& R) const;
    QString AmountHint(const TSlipRcv_Rec& R) const;
    QString SideWord() const;
    void ApplyTaxTitle(const TSlipRcv_Rec& R);
    QColor HeadColor() const;
};
