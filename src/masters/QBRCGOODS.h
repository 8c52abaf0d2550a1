#pragma once
// TFMQBRCGOODS: "商品台帳", the maintenance screen of the goods master. A new
// goods is registered (its code typed or numbered automatically), an
// existing one corrected or, on a peer PC and without the update right,
// only shown. Four pages: basic information, tax and account settings,
// prices (decimals, purchase price, ten selling prices with their taxes and
// margins) and stock (stock management, proper range, opening stock by
// warehouse, pieces per case). Every way of leaving a record goes through
// StoreGoods; a store that failed keeps the record on the screen.
//
// Prices and quantities are fixed point with four decimals (Currency); the
// tax of a unit price is computed on the fixed-point values, rounded half
// away from zero to the price decimals (or to whole yen).
//
// The goods selection list belongs to slip entry, which this version lacks;
// it is reached through QBRCGOODSHooks(), and the keys that open it are not
// offered while it is not there.
#include "masters/QBRCGOODS_Store.h"
#include "shell/TFMWGPR_011.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>

class TssEdit;
class TssKanaEdit;
class TssButton;
class TssColorBtn;
class TssCheckBox;
class TssRadioButton;
class TssComboBox;
class TssStringGrid;
class TssPageControl;
class TssTabSheet;
class TaaInputDate;
class TaaMessageBar;
class TPanel;
class TLabel;
class TObj_List;
class TDMQB_CmtxInfo;
class QGroupBox;
class TFMQBRCGOODS;

// Fixed-point price arithmetic of the screen (values x 10,000).
namespace GoodsPrice {
// The tax on a tax-excluded amount: Amount x Rate / 100 (Rate in hundredths
// of a percent: 1000 = 10 %), rounded half away from zero to Decimals (0 to
// 4) or to whole units when WholeYen.
Currency TaxExclusive(Currency Amount, int RateH, int Decimals, bool WholeYen);
// The tax contained in a tax-included amount: Amount x Rate / (Rate + 100).
Currency TaxInclusive(Currency Amount, int RateH, int Decimals, bool WholeYen);
// Cut toward zero to Decimals.
Currency CutDecimals(Currency Value, int Decimals);
// (Price - Cost) x 100 / Price rounded half away from zero to one decimal;
// 0 when Price is 0.
Currency Margin(Currency Price, Currency Cost);
// "#,##0" ... "#,##0.0000": the value with Decimals decimals.
QString Format(Currency Value, int Decimals);
} // namespace GoodsPrice

struct TQBRCGOODSHooks {
    // The goods selection list: 13 with the chosen code, 121 for F10.
    std::function<Word(TFMQBRCGOODS* Screen, QString& Code)> SelectGoods;
};
TQBRCGOODSHooks& QBRCGOODSHooks();

class TFMQBRCGOODS : public TFMWGPR_011 {
    Q_OBJECT

public:
    using TDisp_Rec = QBRCGOODS::TDisp_Rec;

    explicit TFMQBRCGOODS(TComponent* AOwner = nullptr);
    ~TFMQBRCGOODS() override;

    // From the menu: registration with the update right, else the goods
    // LK_Code read-only. 0, 115 (F4 read-only) or 121 (F10 read-only);
    // LK_Code becomes the code registered last (empty when none).
    Word Execute(bool LK_DspF10, QString& LK_Code);
    // The goods LK_Code for correction from another screen, on the prices.
    Word Execute2(bool LK_DspF10, QString& LK_Code);
    // The goods LK_Code from another screen, straight in reservation mode;
    // leaving the mode closes the screen.
    Word Execute3(bool LK_DspF10, QString& LK_Code);

    // ---- header ----
    TLabel* lblGoods = nullptr;
    TPanel* pnlGoodsCode = nullptr;
    TssEdit* edtGoodsCode = nullptr;
    TssButton* btnGoods = nullptr;
    TPanel* pnlGoodsNM = nullptr;
    TssPageControl* pcGoods = nullptr;
    TssTabSheet* tbsKihon = nullptr;
    TssTabSheet* tbsSettei = nullptr;
    TssTabSheet* tbsTanka = nullptr;
    TssTabSheet* tbsZaiko = nullptr;
    TssTabSheet* tbsYoyaku = nullptr;

    // ---- page 0 ----
    TssKanaEdit* edtGoodsNM = nullptr;
    TssEdit* edtInitial = nullptr;
    TssEdit* edtKikaku = nullptr;
    TssEdit* edtTani = nullptr;
    TssButton* btnTani = nullptr;
    TssEdit* edtRank = nullptr;
    TaaInputDate* ipdTradeYMD = nullptr;
    TssEdit* edtKumiCD = nullptr;
    TssButton* btnKumi = nullptr;
    TPanel* pnlKumiNM = nullptr;
    TssEdit* edtSiireCD = nullptr;
    TssButton* btnSiire = nullptr;
    TPanel* pnlSiireNM = nullptr;
    TPanel* pnlSiireBranch = nullptr;
    TssEdit* edtMemo1 = nullptr;
    TssEdit* edtMemo2 = nullptr;
    TssEdit* edtMemo3 = nullptr;

    // ---- page 1 ----
    TssRadioButton* rbSiKazei = nullptr;
    TssRadioButton* rbSiHiKazei = nullptr;
    TssRadioButton* rbSiFuKazei = nullptr;
    TssComboBox* cmbSiTaxRit = nullptr;
    TssCheckBox* cbxWtax7Series = nullptr;
    TssColorBtn* btnSiComment = nullptr;
    TssColorBtn* btnWtax7Series = nullptr;
    TssComboBox* cmbSiKamoku = nullptr;
    TssRadioButton* rbUriKazei = nullptr;
    TssRadioButton* rbUriHiKazei = nullptr;
    TssRadioButton* rbUriFuKazei = nullptr;
    TssComboBox* cmbUriTaxRit = nullptr;
    TssColorBtn* btnUriComment = nullptr;
    TssCheckBox* cbxUtiZei = nullptr;
    TLabel* msgUtizei = nullptr;
    TssComboBox* cmbUriKamoku = nullptr;
    TssComboBox* cmbJigyoKubun = nullptr;
    TssCheckBox* cbxReverseKazeiFukazei = nullptr;
    TssColorBtn* btnReverseKazeiFukazei = nullptr;

    // ---- page 2 ----
    TssComboBox* cmbSiTanka = nullptr;
    TssComboBox* cmbSiSuryo = nullptr;
    TssComboBox* cmbUriTanka = nullptr;
    TssComboBox* cmbUriSuryo = nullptr;
    TssStringGrid* sgrSiTanka = nullptr;
    TssEdit* edtSiNukiTan = nullptr;
    TssEdit* edtSiKomiTan = nullptr;
    TssEdit* edtSiTax = nullptr;
    TssStringGrid* sgrUriTanka = nullptr;
    TssEdit* edtUriNukiTan = nullptr;
    TssEdit* edtUriKomiTan = nullptr;
    TssEdit* edtTanTax = nullptr;
    TssEdit* edtTanbikou = nullptr;

    // ---- page 3 ----
    TssRadioButton* rbKanriYes = nullptr;
    TssRadioButton* rbKanriNo = nullptr;
    TssCheckBox* cbxStockMsg = nullptr;
    TssEdit* edtMinStock = nullptr;
    TssEdit* edtMaxStock = nullptr;
    TPanel* pnlZaiko = nullptr;
    TssEdit* edtStockNow = nullptr;
    TPanel* pnlStockNow = nullptr;
    TPanel* pnlJiStock = nullptr;
    TLabel* LblStockSu = nullptr;
    TLabel* lblJiStockSuT1 = nullptr;
    TLabel* lblJiStockSu = nullptr;
    TLabel* lblJiStockUnit = nullptr;
    TLabel* lblJiStockSuT2 = nullptr;
    TssEdit* edtIrisu = nullptr;
    TaaMessageBar* msgbIrisu = nullptr;
    QList<TLabel*> UnitLabels;

    // ---- reservation page (page 4) ----
    QGroupBox* gbUriTankaReserve = nullptr;
    TssStringGrid* sgrUriTankaReserve = nullptr;
    TssEdit* edtUriNukiTanReserve = nullptr;
    TssEdit* edtUriKomiTanReserve = nullptr;
    TssEdit* edtTanTaxReserve = nullptr;
    TssEdit* edtTanbikouReserve = nullptr;
    TssEdit* edtDummy = nullptr;
    TPanel* panelRevisionYmdOfPrice = nullptr;
    TLabel* lblRevisionYmdOfPrice = nullptr;
    TssButton* btnChangeRevisionYmd = nullptr;

    // ---- state ----
    Word RetKey = 0;
    QString sSelGoodsCD;
    QString sLastCode;
    QString sBefCode;
    bool btourokuMode = false;
    bool byoyakuMode = false;
    bool bFromDenpyo = false;
    bool bFromItiran = false;
    bool bDspF10 = false;
    bool bAutoCD = false;
    bool bInSyuseiDisp = false;
    bool bFukazei = false;
    int iNowSEQ = 0;
    int iGoodsKeta = 16;
    int iKndUrKazei = 1;
    int iIsUtizei = 0;
    int iUrPriceKeta = 0;
    // Rates in hundredths of a percent (1000 = 10 %).
    int siTaxRit = 0;
    int uriTaxRit = 0;
    QStringList DispZeiList;
    QStringList ZeiList;
    QList<int> slUrTradeNO;
    QList<int> slSitradeNO;
    QList<TDisp_Rec> TankaList;
    TDisp_Rec CurrRec;
    // The selling prices after the revision (row i: price number i + 1) and
    // the copy taken when the mode started.
    QList<TDisp_Rec> TankaListReserve;
    QList<TDisp_Rec> BackListReserve;
    TDisp_Rec CurrRecReserve;
    int FRevisionYmd = 0;
    int rsvTaxRit = 0; // the sales rate at FRevisionYmd (hundredths)
    bool CtrlF4 = false;
    bool bFromOther = false; // opened by Execute3
    int FRsvRow = 0;
    // The reservation row the cursor is in, and that row as it was entered.
    int FRsvEntryRow = -1;
    TDisp_Rec FRsvRowOnEntry;
    int FRsvCol = 1;
    bool FPlacingReserve = false;
    std::unique_ptr<TObj_List> SokoStockList;
    Currency FStockSu;
    Currency FJiStockSu;
    bool FIsIntPrcCmtx = false;
    bool FIsSokoStock = false;
    QString FMenuID;
    QString oldValue;
    int FOldItemIndex = -1; // a list's choice on entry, for F1
    TGoodsMstr_Rec FLoaded;
    // The record as the screen showed it after its last reset (loaded or
    // new), and its opening stock: what leaving the record compares with.
    TGoodsMstr_Rec FShown;
    Currency FShownOpening;
    void TakeShownRecord();
    bool RecordDiffers() const;

    // ---- operations ----
    // True: the caller may go on (stored, declined or nothing to store).
    bool StoreGoods(bool Explicit);
    bool CheckGoodsRecord();
    void LoadGoods();
    void ResetScreen();
    void InitNewGoods();
    void ShowExistingGoods();
    void AssignNextGoodsCode();
    void SetReadOnlyMode();
    bool CheckQuantityDigits();
    void ApplyQuantityDecimals();
    Word EnterStockByWarehouse();
    bool IsStockBreakdownConsistent();
    // The input of the store routines from the screen.
    QBRCGOODS::TGoodsStoreInput StoreInput() const;
    // Whether the screen may store (not a peer, update right).
    bool CanStore() const;
    // Key actions.
    // F1 "前項目": back to the previous field, the field left taking back
    // the value it had on entry (the key and the button alike).
    void KeyF1();
    void KeyF4();
    // F2: the list of the focused field; false when it has none.
    bool ListOfFocusedField();
    void KeyF10();
    void OpenGoodsList(bool AfterStore);
    void MoveGoods(bool Next);
    void ReservationOnShownGoods();
    void CopyPreviousGoods();
    void Registration();
    void PrintGoodsList();
    void DeleteGoods();
    // Price rows.
    void CalcFromNuki(TDisp_Rec& Row, int RateH) const;
    void CalcFromKomi(TDisp_Rec& Row) const;
    void CalcMargins();
    void ShowPriceRows();
    // The purchase tax shown: Tax when given, else tax-included less
    // tax-excluded.
    void ShowPurchase(const Currency* Tax = nullptr);
    void SetUtizei(bool On);
    // The current price cell (row 0-based, column 1, 2, 3 or 5).
    int FPriceRow = 0;
    int FPriceCol = 1;
    // The row as it was when the grid entered it: F1 out of the row
    // drops the row's edits.
    TDisp_Rec FRowOnEntry;
    bool FMovingInRow = false;
    // A price cell is being left (its editor's exit comes with the hiding).
    bool FLeavingPrice = false;
    void EnterPriceCell(int Row, int Col);
    // Takes the price editor's value into its row and hides it; false when
    // the value was refused and the editor keeps the focus (Refusable
    // false: the previous value stays and the editor goes anyway).
    bool LeavePriceCell(bool Refusable = true);
    bool CanChoosePriceCell(int Col) const;
    void PriceEnter();
    void PriceBack();
    // Leaves the price cell with F1 out of its row; false when refused.
    bool LeavePriceRowBack();
    // Tax classes.
    int SiKazei() const;
    int UrKazei() const;
    void SiKazeiClick(int Kazei);
    void UrKazeiClick(int Kazei);
    // Purchases made taxable outside the display of a record: rate item 0,
    // no tax-included price and no tax.
    void SiTaxableStep();
    void ApplyTaxEnabling();
    void RateChanged();
    void UriDecimalsChanged();
    void SiDecimalsChanged();
    // Page 0 checks.
    void CodeExit();
    void NameExit();
    void GroupExit(bool Changed);
    void SupplierExit(bool Changed);
    void RankExit();
    void PickGroup();
    void PickSupplier();
    void PickUnit();
    void ShowHeaderName();
    void ShowUnitLabels();
    void ShowStockFigures();
    // The stock held and its own-stock part in the opening stock's format.
    void WriteStockFigures();
    void StockManagedClick();
    void OpeningStockExit();
    // ---- reservation mode ----
    void btnCF4ReserveClick();
    // StoreFirst: the record on the screen is offered for storing first
    // (not when the screen opens on the goods for its reservations).
    void EnterReservation(bool StoreFirst);
    void LeaveReservationMode(bool Restore);
    // What StoreGoods does in reservation mode; True: the caller may go on.
    // A failed store answers False and keeps the reservations typed.
    bool StoreReservedPrices(bool Explicit);
    void PrepareReservation();
    void CalcReserveFromKomi(TDisp_Rec& Row) const;
    void ShowReserveRow(const TDisp_Rec& Current, const TDisp_Rec& Reserved, int Row);
    void ShowReserveRows();
    void ChangeRevisionYmd();
    void ReserveBatch();
    void LoadReservations();
    int RateAt(int Ymd) const;
    bool CanChooseReserveCell(int Col) const;
    // EnterReserveCell, and the row left empties its tax cell.
    void MoveReserveCell(int Row, int Col);
    void EnterReserveCell(int Row, int Col);
    bool LeaveReserveCell(bool ByF1);
    void ReserveEnter();
    void ReserveBack();
    bool InReserveEditor() const;
    // The fields of the screen in tab order (page by page).
    QList<QWidget*> FieldOrder() const;
    // The field a page opens on (0 the basic page ... 3 the stock page).
    QWidget* FirstFieldOfPage(int Page) const;
    void FocusField(QWidget* W);
    void ShowPage(int Index);

    void FormShow(TObject* Sender) override;
    void FormActivate(TObject* Sender) override;
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift) override;
    void FormKeyPress(TObject* Sender, char16_t& Key) override;
    void FormResize(TObject* Sender) override;
    using TssFormFmBase::FormResize;
    void FormCloseQuery(TObject* Sender, bool& CanClose) override;
    // "最新の情報に更新(&R)": outside registration the record is read again.
    void mnuitmRefreshClick(TObject* Sender) override;

private:
    void BuildHeader();
    void BuildBasicPage();
    void BuildSettingsPage();
    void BuildPricePage();
    void BuildStockPage();
    void BuildReservePage();
    void WireFields();
    void SetFKey(int No, const QString& Caption);
    void SetTool(int No, const QString& Caption);
    // The screen's activation step: the control record read again, the
    // lists filled, the screen reset. Run at the first activation, after
    // previous or next goods and on refresh; not named as the window's own
    // activation, which comes again whenever a dialog or message box closes
    // and would throw the typed record away.
    void ActivationStep();
    void FillAccountLists();
    void FillRateLists();
    int RateOfItem(TssComboBox* Combo) const;
    void RecordToScreen(const TGoodsMstr_Rec& R, bool Copy);
    int PriceDecimals() const;
    int SiPriceDecimals() const;
    void SetPriceEditDecimals();
    TssEdit* PriceEditor(int Col) const;
    void PlacePriceEditor();
    void MovePriceCell(int Row, int Col);
    bool FAdvancing = false;
    bool FStarted = false;
    bool FStartReserve = false; // Execute3: reservation mode once the goods is shown
    int FFirstPage = 0;
    int FPrevSiKazei = 1;
    int FPrevUrKazei = 1;
    std::unique_ptr<TDMQB_CmtxInfo> FCmtx;
    QString FOldGroup;
    // The registration date on entry (yyyymmdd, 0 for none), for F1.
    int FOldTradeYmd = 0;
    QString FOldSupplier;
    Currency FOldOpening;
};
