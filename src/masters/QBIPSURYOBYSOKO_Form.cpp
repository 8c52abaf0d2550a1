// The quantity-by-warehouse window itself (the candidate list is in
// QBIPSURYOBYSOKO.cpp).
#include "masters/QBIPSURYOBYSOKO.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QCollator>
#include <QStyle>
#include <algorithm>

namespace {

constexpr TColor kGreyRow = 8421504;     // the header warehouse's row
constexpr TColor kRedDiff = 2704588;     // a difference that is not zero
constexpr TColor kZaikoTitle = 3168521;  // the opening-stock window's title
constexpr int kFixedRows = 1;
constexpr int kMinRows = 9;

// Stock is tested first, so Issue has no effect for the stock modes.
QString Word3(bool Issue, bool Stock, const char* IssueText, const char* ReceiptText, const char* StockText)
{
    return QString::fromUtf8(Stock ? StockText : Issue ? IssueText : ReceiptText);
}

// Zero conflicts with nothing: for A = 10 an entry of -3 is refused, 0 and 3 pass; for A = 0
// either sign passes.
bool SignConflicts(Currency A, Currency V)
{
    return (A.Raw() > 0 && V.Raw() < 0) || (A.Raw() < 0 && V.Raw() > 0);
}

} // namespace

// The controls are built once and serve all later runs; what depends on the mode is set in
// SetCaptions when the window is shown.
TFMQBIPSURYOBYSOKO::TFMQBIPSURYOBYSOKO(TComponent* AOwner)
    : TFMWGPR_0B1(AOwner), FList(std::make_unique<TObj_List>(static_cast<int>(sizeof(TSokoMeisai_Rec))))
{
    SetName(QStringLiteral("FMQBIPSURYOBYSOKO"));
    setProperty("QBClassName", QStringLiteral("TFMQBIPSURYOBYSOKO"));
    KeyPreview = true;
    // Over the slip it belongs to, and on the screen.
    Position = TPosition::poOwnerFormCenter;
    // The four columns whole beside the list's vertical scroll bar, which
    // shows once there are more warehouses than rows.
    const int bodyW = 585 + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A first size; the height is set again below, once the position of lblMsg is known.
    SetClientSize(bodyW + 16, 390);

    pnlHead = new TPanel(this, this);
    pnlHead->SetName(QStringLiteral("pnlHead"));
    pnlHead->SetBevelOuter(TPanelBevel::bvLowered);
    pnlHead->SetBounds(8, 6, bodyW, 52);
    lblGoodsT = new TLabel(this, pnlHead);
    lblGoodsT->SetCaption(QStringLiteral("商　　品"));
    lblGoodsT->SetBounds(8, 6, 70, 18);
    lblGoods = new TLabel(this, pnlHead);
    lblGoods->SetName(QStringLiteral("lblGoods"));
    lblGoods->SetBounds(80, 6, 440, 18);
    lblSuryoT = new TLabel(this, pnlHead);
    lblSuryoT->SetName(QStringLiteral("lblSuryoT"));
    lblSuryoT->SetBounds(8, 28, 110, 18);
    lblSuryo = new TLabel(this, pnlHead);
    lblSuryo->SetName(QStringLiteral("lblSuryo"));
    lblSuryo->SetAlignment(TAlignment::taRightJustify);
    lblSuryo->SetBounds(120, 28, 130, 18);
    lblHenpin = new TLabel(this, pnlHead);
    lblHenpin->SetName(QStringLiteral("lblHenpin"));
    lblHenpin->SetCaption(QStringLiteral("返品"));
    lblHenpin->setStyleSheet(QStringLiteral("color: red;"));
    lblHenpin->SetBounds(270, 28, 60, 18);

    sgrSoko = new TssStringGrid(this, this);
    sgrSoko->SetName(QStringLiteral("sgrSoko"));
    sgrSoko->SetColCount(4);
    sgrSoko->SetFixedCols(0);
    sgrSoko->SetFixedRows(kFixedRows);
    sgrSoko->SetRowCount(kMinRows + kFixedRows);
    const int widths[4] = {58, 270, 123, 123};
    for (int c = 0; c < 4; ++c)
        sgrSoko->SetColWidths(c, widths[c]);
    sgrSoko->SetColAlignment(2, TAlignment::taRightJustify);
    sgrSoko->SetColAlignment(3, TAlignment::taRightJustify);
    for (int c = 0; c < 4; ++c)
        sgrSoko->SetFixedColAlignment(c, TAlignment::taCenter);
    // Rows of 21 pixels and their lines: the minimum rows without a bar.
    sgrSoko->SetDefaultRowHeight(21);
    sgrSoko->SetBounds(8, 62, bodyW, 22 * (kMinRows + kFixedRows) + 4);
    // The cursor can stand in the quantity column alone, the one that pnlSu covers for input.
    sgrSoko->OnSelectCell = [](TObject*, int ACol, int, bool& CanSelect) { CanSelect = CanSelect && ACol == 2; };
    sgrSoko->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int c = -1, r = -1;
        sgrSoko->MouseToCell(X, Y, c, r);
        if (r == 0 && c >= 0)
            TitleClick(c);
    };
    // Draws the cells of the header warehouse's line again in grey, with the quantity and stock
    // columns aligned right as in the other lines. The title row gives index -1 and is left alone.
    sgrSoko->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        const int index = ARow - kFixedRows;
        if (index < 0 || !IsHeadLine(index))
            return;
        TCanvas& cv = sgrSoko->Canvas();
        cv.Font.Color = kGreyRow;
        cv.Brush.Color = clWindow;
        const QString text = sgrSoko->Cells(ACol, ARow);
        const int w = cv.TextWidth(text);
        const int x = ACol >= 2 ? Rect.Right - w - 3 : Rect.Left + 3;
        cv.TextRect(Rect, x, Rect.Bottom - cv.TextHeight(text) - 2, text);
    };

    pnlSu = new TPanel(this, this);
    pnlSu->SetName(QStringLiteral("pnlSu"));
    pnlSu->SetBevelOuter(TPanelBevel::bvNone);
    pnlSu->hide();
    edtSu = new TssEdit(this, pnlSu);
    edtSu->SetName(QStringLiteral("edtSu"));
    edtSu->SetInputMode(imNumeric);
    edtSu->SetNumSpaceOK(true);
    edtSu->SetAlignment(TAlignment::taRightJustify);
    edtSu->SetBounds(0, 0, 123, 21);

    pnlTotal = new TPanel(this, this);
    pnlTotal->SetName(QStringLiteral("pnlTotal"));
    pnlTotal->SetBevelOuter(TPanelBevel::bvLowered);
    pnlTotal->setFocusPolicy(Qt::StrongFocus);
    pnlTotal->SetBounds(8, 62 + 22 * (kMinRows + kFixedRows) + 8, bodyW, 48);
    lblTotalT = new TLabel(this, pnlTotal);
    lblTotalT->SetBounds(200, 4, 120, 18);
    lblTotal = new TLabel(this, pnlTotal);
    lblTotal->SetName(QStringLiteral("lblTotal"));
    lblTotal->SetAlignment(TAlignment::taRightJustify);
    lblTotal->SetBounds(334, 4, 117, 18);
    lblStockTotal = new TLabel(this, pnlTotal);
    lblStockTotal->SetName(QStringLiteral("lblStockTotal"));
    lblStockTotal->SetAlignment(TAlignment::taRightJustify);
    lblStockTotal->SetBounds(457, 4, 117, 18);
    lblDiffT = new TLabel(this, pnlTotal);
    lblDiffT->SetCaption(QStringLiteral("差　異(A-B)"));
    lblDiffT->SetBounds(200, 26, 120, 18);
    lblDiff = new TLabel(this, pnlTotal);
    lblDiff->SetName(QStringLiteral("lblDiff"));
    lblDiff->SetAlignment(TAlignment::taRightJustify);
    lblDiff->SetBounds(334, 26, 117, 18);

    lblMsg = new TLabel(this, this);
    lblMsg->SetName(QStringLiteral("lblMsg"));
    lblMsg->SetBounds(8, pnlTotal->geometry().bottom() + 6, bodyW, 18);
    SetClientSize(bodyW + 16, lblMsg->geometry().bottom() + 8 + 29);

    GridCtrl = new TObj_GridControl(this);
    GridCtrl->SetGrid(sgrSoko);
    // The grid control gets the bare pointer, so FList must keep the same TObj_List for the
    // window's life; Run empties it and does not replace it.
    GridCtrl->SetList(FList.get());
    GridCtrl->SetMaxRec(0);
    GridCtrl->SetMinRec(kMinRows);
    GridCtrl->SetCellPanel(2, pnlSu);
    GridCtrl->OnDispRow = [this](TObject*, int, int, int Index, bool) { ShowRow(Index); };
    GridCtrl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < 4; ++c)
            sgrSoko->SetCells(c, ARow, QString());
    };
    // Remembers the line and its quantity on entry. CommitEntry writes to FEditIndex and falls
    // back to FOldValue, so both must be set before the user types.
    GridCtrl->OnCellEnter = [this](TObject*, int, int, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= FList->Count())
            return;
        FEditIndex = Index;
        const TSokoMeisai_Rec r = Line(Index);
        FOldValue = r.TRD_SU;
        edtSu->SetAsCurrency(r.TRD_SU);
        // The header warehouse's quantity can be seen but not typed over; CommitEntry skips that
        // line too.
        edtSu->setReadOnly(IsHeadLine(Index));
        edtSu->selectAll();
        lblMsg->SetCaption(edtSu->Hint());
    };
    // The result is not needed here: on a refused value CommitEntry itself puts the cursor back on
    // the line.
    GridCtrl->OnRowExit = [this](TObject*, int, int, int, bool) { CommitEntry(); };
    // Enter walks down the lines, and on the last one it tries to finish the whole input.
    GridCtrl->OnGridReturnKey = [this](TObject*, int, int, int Index, bool) {
        if (!CommitEntry())
            return;
        if (Index + 1 < FList->Count())
            MoveToLine(Index + 1);
        else
            Accept();
    };

    btnF1->OnClick = [this](TObject*) {
        if (!FEdit)
            return;
        // From a later line F1 goes up one line, provided the entry can stand.
        if (FEditIndex > 0) {
            if (CommitEntry())
                MoveToLine(FEditIndex - 1);
            return;
        }
        // F1 on the first line: back to the caller's previous field, the
        // line as it was.
        FF1Closing = true;
        // The text still in the edit is not committed; the line gets back the value it had on
        // entry or at its last commit.
        if (FEditIndex == 0) {
            TSokoMeisai_Rec r = Line(0);
            r.TRD_SU = FOldValue;
            FList->Update(0, &r);
        }
        FinishWith(112);
    };
    btnF3->OnClick = [this](TObject*) {
        // Goes round 0, 1, 2 and back to 0: name, standard, code.
        FHeadKind = (FHeadKind + 1) % 3;
        ShowHead();
    };
    btnF4->OnClick = [this](TObject*) {
        if (!FEdit) {
            FinishWith(13);
            return;
        }
        Accept();
    };
    btnF6->OnClick = [this](TObject*) {
        if (FEdit)
            FinishWith(3);
    };
    DoCreate();
}

TFMQBIPSURYOBYSOKO::~TFMQBIPSURYOBYSOKO()
{
    DoDestroy();
}

// ---- running -------------------------------------------------------------------

Word TFMQBIPSURYOBYSOKO::ExecuteIP(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList, bool LK_New)
{
    return Run(LK_Mode, LK_MeisaiRec, LK_SokoList, true, LK_New, false);
}

Word TFMQBIPSURYOBYSOKO::ExecuteCF(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList)
{
    return Run(LK_Mode, LK_MeisaiRec, LK_SokoList, false, false, false);
}

Word TFMQBIPSURYOBYSOKO::ExecuteIPZaiko(TkndSuryo LK_Mode, TMeisai_Rec& LK_MeisaiRec, TObj_List* LK_SokoList)
{
    return Run(LK_Mode, LK_MeisaiRec, LK_SokoList, true, false, true);
}

void TFMQBIPSURYOBYSOKO::MakeSokoList(TkndSuryo LK_Mode, TObj_List* LK_SokoList)
{
    MakeSokoCandidates(LK_Mode, FMeisai.GOODS_SEQ, CstmCD, BilCstmCD, LK_SokoList);
}

// The common course of the three Execute calls: reset the state, copy the caller's lines, choose
// the decimals, show the window and hand the lines back on 13. HeadSokoCD, CstmCD and BilCstmCD
// are not reset here, so the caller sets them before the call.
Word TFMQBIPSURYOBYSOKO::Run(TkndSuryo Mode, TMeisai_Rec& Rec, TObj_List* List, bool Edit, bool New, bool Zaiko)
{
    FMode = Mode;
    FEdit = Edit;
    FNew = New;
    FMeisai = Rec;
    FCallerList = List;
    FRetKey = 0;
    FBuilt = false;
    FEntered = false;
    FF1Closing = false;
    FEditIndex = -1;
    // Emptied in place, since the grid control points to this very list.
    while (FList->Count() > 0)
        FList->Delete(FList->Count() - 1);
    // Without a caller's list the window starts from the candidates alone, and nothing is handed
    // back at the end.
    for (int i = 0; List && i < List->Count(); ++i)
        FList->Add(List->ItemPtr(i));
    // The goods carry two counts of decimals, and the mode picks the one for input; modes that
    // belong to neither group take the larger. With ur = 0 and si = 2, srUri takes whole numbers,
    // srSire two decimals and srFuriFuri two. The stock column uses the larger count in all modes.
    const int ur = Rec.WKG_UR_SURYO_KETA, si = Rec.WKG_SI_SURYO_KETA;
    const int larger = std::max(ur, si);
    switch (Mode) {
    case srUri:
    case srUriMod:
    case srSyuko:
    case srSyukoMod:
        FInpKeta = ur;
        break;
    case srSire:
    case srSireMod:
    case srNyuko:
    case srNyukoMod:
        FInpKeta = si;
        break;
    default:
        FInpKeta = larger;
    }
    if (Zaiko)
        FInpKeta = larger;
    FStockKeta = larger;
    HasPanelColor = HasPanelColor || Zaiko;
    // The opening-stock window has its own title colour, which replaces one set by the caller.
    if (Zaiko)
        PanelColor = kZaikoTitle;
    ShowModal();
    // Read after ShowModal because FormClose may still change FRetKey. The caller's list object is
    // refilled, not exchanged, so pointers to the list itself stay valid; on other results it is
    // not touched.
    if (FRetKey == 13 && List) {
        while (List->Count() > 0)
            List->Delete(List->Count() - 1);
        for (int i = 0; i < FList->Count(); ++i)
            List->Add(FList->ItemPtr(i));
    }
    return FRetKey;
}

void TFMQBIPSURYOBYSOKO::FinishWith(Word Key)
{
    // Set before Close, because FormClose takes 0 as a window closed without a key.
    FRetKey = Key;
    Close();
}

// ---- helpers -------------------------------------------------------------------

QString TFMQBIPSURYOBYSOKO::SideWord() const
{
    // The word becomes part of the settings section, so stock, issue and receipt each remember
    // their own sort; changing a word would lose the sort stored under it.
    if (SuryoIsStockMode(FMode))
        return QStringLiteral("Zaiko");
    return SuryoIsIssueSide(FMode) ? QStringLiteral("Syuko") : QStringLiteral("Nyuko");
}

QString TFMQBIPSURYOBYSOKO::SortSection() const
{
    return QStringLiteral("TFMQBIPSURYOBYSOKO/sgrSoko/") + SideWord();
}

// Returns a copy: a change to it counts only after FList->Update with the same index.
TSokoMeisai_Rec TFMQBIPSURYOBYSOKO::Line(int Index) const
{
    TSokoMeisai_Rec r{};
    FList->ItemByIndex(Index, &r);
    return r;
}

Currency TFMQBIPSURYOBYSOKO::StockAfter(const TSokoMeisai_Rec& R) const
{
    return R.WK_IS_FRI_MEI ? R.WKST_STOCK_SU - R.TRD_SU : R.WKST_STOCK_SU + R.TRD_SU;
}

QString TFMQBIPSURYOBYSOKO::FormatSu(Currency V, int Keta) const
{
    return FormatNumberTrim(Keta, Keta, V.ToDouble());
}

QString TFMQBIPSURYOBYSOKO::FormatTotal(Currency V) const
{
    // Beyond what the panel shows: the limit's whole part with the sign.
    static const qint64 limits[5] = {9999999990000LL, 9999999999000LL, 9999999999900LL, 9999999999990LL, 9999999999LL};
    // Limits are raw values in ten-thousandths, one for each count of decimals: index 2 is
    // 999,999,999.99, index 4 only 999,999.9999. The clamp keeps an odd count from reading outside
    // the table. With two decimals a total of 1,234,567,890 is shown as the whole number
    // 999,999,999; just the display is cut, the sums are not.
    const qint64 lim = limits[std::clamp(FStockKeta, 0, 4)];
    if (V.Raw() > lim || V.Raw() < -lim) {
        const qint64 whole = lim / Currency::Scale;
        return FormatSu(Currency(V.Raw() < 0 ? -whole : whole), 0);
    }
    return FormatSu(V, FStockKeta);
}

// HeadSokoCD 0 means there is no such warehouse. The test reads WK_SOKO_CD, so it holds only after
// PrepareLines has run.
bool TFMQBIPSURYOBYSOKO::IsHeadLine(int Index) const
{
    if (!FEdit || HeadSokoCD == 0 || Index < 0 || Index >= FList->Count())
        return false;
    return Line(Index).WK_SOKO_CD == HeadSokoCD;
}

// ---- showing -------------------------------------------------------------------

void TFMQBIPSURYOBYSOKO::SetCaptions()
{
    const bool issue = SuryoIsIssueSide(FMode);
    const bool stock = SuryoIsStockMode(FMode);
    SetCaption(Word3(issue, stock, "倉庫別出庫数量の", "倉庫別入庫数量の", "倉庫別在庫数量の")
               + (FEdit ? QStringLiteral("入力") : QStringLiteral("問合せ")));
    lblSuryoT->SetCaption((stock ? QStringLiteral("在庫数量") : QStringLiteral("取引数量"))
                          + (FEdit ? QStringLiteral("(A)") : QString()));
    lblHenpin->setVisible(FMode == srUriMod || FMode == srSireMod || FMode == srSyukoMod || FMode == srNyukoMod);
    const QString qty = Word3(issue, stock, "出庫数量", "入庫数量", "在庫数量");
    sgrSoko->SetCells(0, 0, QStringLiteral("ｺｰﾄﾞ"));
    sgrSoko->SetCells(1, 0, Word3(issue, stock, "振出倉庫", "受入倉庫", "倉庫"));
    sgrSoko->SetCells(2, 0, qty);
    sgrSoko->SetCells(3, 0, FNew ? QStringLiteral("在庫数量") : QString());
    // The quantity column's title tells what the column holds; no other
    // cell has a hint.
    sgrSoko->CellHint = [hint = Word3(issue, stock, "倉庫別の出庫数量", "倉庫別の入庫数量", "倉庫別の在庫数量")](
                            int ACol, int ARow) { return ACol == 2 && ARow == 0 ? hint : QString(); };
    edtSu->setToolTip(QStringLiteral("%1を入力してください。").arg(qty));
    edtSu->SetHint(QStringLiteral("%1を入力してください。").arg(qty));
    // For a slip that is not new the stock column stays in the grid with width 0, so the column
    // numbers are the same in both cases.
    sgrSoko->SetColWidths(3, FNew ? 123 : 0);
    lblStockTotal->setVisible(FNew);
    lblTotalT->SetCaption(FEdit ? QStringLiteral("合  計(B)") : QStringLiteral("合  計"));
    lblDiffT->setVisible(FEdit);
    lblDiff->setVisible(FEdit);
    // The caller's title colour goes to the header frame and the column
    // titles, so the window reads as part of the screen it was opened from.
    if (HasPanelColor) {
        pnlHead->setStyleSheet(QStringLiteral("background-color: %1;").arg(ColorToQColor(PanelColor).name()));
        sgrSoko->SetFixedColor(PanelColor);
    }
    // A key that is off loses its caption as well as its function. When the lines are only shown,
    // F3 and F4 remain.
    struct {
        TssButton* B;
        QString Caption;
        bool On;
    } keys[] = {{btnF1, QStringLiteral("前項目"), FEdit},
                {btnF2, QString(), false},
                {btnF3, QStringLiteral("商品規格"), true},
                {btnF4, FEdit ? QStringLiteral("入力終了") : QStringLiteral("確認終了"), true},
                {btnF5, QString(), false},
                {btnF6, QStringLiteral("入力中止"), FEdit}};
    for (auto& k : keys) {
        k.B->SetCaption(k.On ? k.Caption : QString());
        k.B->SetEnabled(k.On);
    }
    if (!FEdit)
        lblMsg->SetCaption(QStringLiteral("ファンクション・キーで選択してください。"));
}

void TFMQBIPSURYOBYSOKO::ShowHead()
{
    // The button names what the next press will show, so the table runs one step ahead of the
    // switch: with the name on display (0) it reads 商品規格.
    static const char* next[3] = {"商品規格", "商品ｺｰﾄﾞ", "商品名"};
    switch (FHeadKind) {
    case 1:
        lblGoods->SetCaption(FixedToStr(FMeisai.GOODS_TYPE));
        break;
    case 2:
        lblGoods->SetCaption(FixedToStr(FMeisai.GOODS_CD));
        break;
    default:
        lblGoods->SetCaption(FixedToStr(FMeisai.GOODS_NM));
    }
    btnF3->SetCaption(QString::fromUtf8(next[FHeadKind]));
}

void TFMQBIPSURYOBYSOKO::ShowRow(int Index)
{
    if (Index < 0 || Index >= FList->Count())
        return;
    const TSokoMeisai_Rec r = Line(Index);
    const int row = Index + kFixedRows;
    // The code is filled with zeros to six digits: 42 becomes 000042.
    sgrSoko->SetCells(0, row, QStringLiteral("%1").arg(r.WK_SOKO_CD, 6, 10, QLatin1Char('0')));
    sgrSoko->SetCells(1, row, FixedToStr(r.WK_IS_FRI_MEI ? r.FRI_SOKO_NM : r.UKE_SOKO_NM));
    sgrSoko->SetCells(2, row, FormatSu(r.TRD_SU, FInpKeta));
    sgrSoko->SetCells(3, row, FNew ? FormatSu(StockAfter(r), FStockKeta) : QString());
}

// Adds up all lines anew, so it has to be called after a quantity is stored in FList, not before.
// With A = 10 and lines of 4 and 3 the difference is 3 and turns red.
void TFMQBIPSURYOBYSOKO::ShowTotals()
{
    Currency total, stock;
    for (int i = 0; i < FList->Count(); ++i) {
        const TSokoMeisai_Rec r = Line(i);
        total += r.TRD_SU;
        stock += StockAfter(r);
    }
    lblTotal->SetCaption(FormatTotal(total));
    lblStockTotal->SetCaption(FNew && !SuryoIsStockMode(FMode) ? FormatTotal(stock) : QString());
    const Currency diff = FMeisai.TRD_SU - total;
    lblDiff->SetCaption(FormatTotal(diff));
    lblDiff->setStyleSheet(diff == Currency() ? QStringLiteral("color: black;")
                                              : QStringLiteral("color: %1;").arg(ColorToQColor(kRedDiff).name()));
}

void TFMQBIPSURYOBYSOKO::FillGrid()
{
    GridCtrl->SetEditMode(FEdit);
    GridCtrl->RefreshAll();
    // A short list still shows nine rows below the title; those without a line stay empty.
    if (sgrSoko->RowCount() < kMinRows + kFixedRows)
        sgrSoko->SetRowCount(kMinRows + kFixedRows);
    ShowTotals();
}

// ---- the list ----------------------------------------------------------------------

void TFMQBIPSURYOBYSOKO::PrepareLines()
{
    const bool issue = SuryoIsIssueSide(FMode);
    for (int i = 0; i < FList->Count(); ++i) {
        TSokoMeisai_Rec r = Line(i);
        r.WK_IS_FRI_MEI = issue;
        // Input works with the warehouse codes themselves; the read-only view takes the DSP_ codes
        // of the record.
        if (FEdit)
            r.WK_SOKO_CD = issue ? r.FRI_SOKO_CD : r.UKE_SOKO_CD;
        else
            r.WK_SOKO_CD = issue ? r.DSP_FRI_SOKO_CD : r.DSP_UKE_SOKO_CD;
        FList->Update(i, &r);
    }
}

// Sorts a copy and writes it back over the same indexes. FEditIndex does not move along with its
// line, so an open entry must be committed before and a line entered again afterwards.
void TFMQBIPSURYOBYSOKO::SortLines()
{
    std::vector<TSokoMeisai_Rec> rows;
    for (int i = 0; i < FList->Count(); ++i)
        rows.push_back(Line(i));
    QCollator coll;
    const QString key = FSortName;
    const bool desc = FSortDesc;
    std::stable_sort(rows.begin(), rows.end(), [&](const TSokoMeisai_Rec& a, const TSokoMeisai_Rec& b) {
        int c = 0;
        if (key == QLatin1String("SOKO_NM"))
            c = coll.compare(FixedToStr(a.WK_IS_FRI_MEI ? a.FRI_SOKO_NM : a.UKE_SOKO_NM),
                             FixedToStr(b.WK_IS_FRI_MEI ? b.FRI_SOKO_NM : b.UKE_SOKO_NM));
        else if (key == QLatin1String("TRD_SU"))
            c = a.TRD_SU < b.TRD_SU ? -1 : a.TRD_SU > b.TRD_SU ? 1 : 0;
        else if (key == QLatin1String("STOCK_SU")) {
            const Currency sa = StockAfter(a), sb = StockAfter(b);
            c = sa < sb ? -1 : sa > sb ? 1 : 0;
        } else
            c = a.WK_SOKO_CD < b.WK_SOKO_CD ? -1 : a.WK_SOKO_CD > b.WK_SOKO_CD ? 1 : 0;
        // The direction turns the key's order alone; the order among equal keys is the same both
        // ways.
        if (c != 0)
            return desc ? c > 0 : c < 0;
        // Ties by ascending warehouse code.
        return a.WK_SOKO_CD < b.WK_SOKO_CD;
    });
    for (int i = 0; i < int(rows.size()); ++i)
        FList->Update(i, &rows[i]);
}

void TFMQBIPSURYOBYSOKO::TitleClick(int ACol)
{
    if (!FEdit)
        return;
    // The name column has no key, so a click there does nothing; SOKO_NM can still come from the
    // stored setting.
    static const char* keys[4] = {"SOKO_CD", nullptr, "TRD_SU", "STOCK_SU"};
    if (ACol < 0 || ACol > 3 || !keys[ACol])
        return;
    // The entry is stored while FEditIndex still points to its line; a refused one leaves the
    // order as it is.
    if (!CommitEntry())
        return;
    const QString key = QLatin1String(keys[ACol]);
    // A second click on the same title turns the direction, another title keeps it: from STOCK_SU
    // descending a click on the code column gives SOKO_CD descending, the next one ascending.
    if (key == FSortName)
        FSortDesc = !FSortDesc;
    FSortName = key;
    SortLines();
    FillGrid();
    MoveToLine(0);
}

// ---- editing -----------------------------------------------------------------------

bool TFMQBIPSURYOBYSOKO::CommitEntry()
{
    if (!FEdit || FEditIndex < 0 || FEditIndex >= FList->Count())
        return true;
    TSokoMeisai_Rec r = Line(FEditIndex);
    if (IsHeadLine(FEditIndex))
        return true;
    // Text that is no number stays in the edit for the user to correct, and the line keeps its
    // last quantity.
    if (!edtSu->isGoodNumeric()) {
        GridCtrl->SetCellPos(2, FEditIndex + kFixedRows);
        return false;
    }
    Currency v;
    try {
        v = edtSu->AsCurrency();
    } catch (const std::exception&) {
        GridCtrl->SetCellPos(2, FEditIndex + kFixedRows);
        return false;
    }
    if (SignConflicts(FMeisai.TRD_SU, v)) {
        // The other sign than the line's quantity: the old value comes back.
        edtSu->SetAsCurrency(FOldValue);
        r.TRD_SU = FOldValue;
        FList->Update(FEditIndex, &r);
        ShowRow(FEditIndex);
        ShowTotals();
        GridCtrl->SetCellPos(2, FEditIndex + kFixedRows);
        return false;
    }
    // Just a real change counts as an entry; walking through the lines does not make a later close
    // a stop.
    if (v != r.TRD_SU)
        FEntered = true;
    r.TRD_SU = v;
    FList->Update(FEditIndex, &r);
    // From now on a refused value falls back to this one, not to the value found on entering the
    // line.
    FOldValue = v;
    ShowRow(FEditIndex);
    ShowTotals();
    return true;
}

void TFMQBIPSURYOBYSOKO::MoveToLine(int Index)
{
    if (!FEdit || Index < 0 || Index >= FList->Count())
        return;
    GridCtrl->SetCellPos(2, Index + kFixedRows);
}

// Ends the input with 13 if the lines add up to the slip line's quantity; otherwise it shows the
// message and returns to the first line with the window open.
void TFMQBIPSURYOBYSOKO::Accept()
{
    // The entry first goes to the totals, which commits it.
    if (!CommitEntry())
        return;
    Currency total;
    for (int i = 0; i < FList->Count(); ++i)
        total += Line(i).TRD_SU;
    // Currency values are compared exactly, with no tolerance: 10 against 9.9999 is still refused.
    if (total != FMeisai.TRD_SU) {
        const bool stock = SuryoIsStockMode(FMode);
        const bool issue = SuryoIsIssueSide(FMode);
        const QString a = stock ? QStringLiteral("在庫") : QStringLiteral("取引");
        const QString b = Word3(issue, stock, "出庫", "入庫", "在庫");
        ErrorMessage(QStringLiteral("%1数量(A)＝%2数量合計(B)となるように、倉庫別%3数量を入力してください。").arg(a, b, b),
                     {dbkOk}, dbkOk, 263);
        MoveToLine(0);
        return;
    }
    // The candidates put a line in the list for every warehouse on offer, so those left at zero
    // are dropped before the slip gets them. Going from the end keeps the indexes still to be
    // visited valid. The stock modes keep their zero lines. A slip quantity of 0 with all lines at
    // zero passes and leaves an empty list.
    if (!SuryoIsStockMode(FMode)) {
        for (int i = FList->Count() - 1; i >= 0; --i)
            if (Line(i).TRD_SU == Currency())
                FList->Delete(i);
    }
    FinishWith(13);
}

// ---- form events -------------------------------------------------------------------

void TFMQBIPSURYOBYSOKO::FormShow(TObject* Sender)
{
    TFMWGPR_0B1::FormShow(Sender);
    // Each showing starts with the goods name, and ShowHead comes after SetCaptions because it
    // sets the caption of F3 once more.
    FHeadKind = 0;
    SetCaptions();
    ShowHead();
    lblSuryo->SetCaption(FormatSu(FMeisai.TRD_SU, FInpKeta));
    SetEditDecimals(edtSu, FInpKeta, SuryoIsStockMode(FMode));
    const QString section = SortSection();
    const QString name = ReadSystemIni(section, QStringLiteral("SortName"));
    static const QStringList allowed{QStringLiteral("SOKO_CD"), QStringLiteral("SOKO_NM"), QStringLiteral("TRD_SU"),
                                     QStringLiteral("STOCK_SU")};
    // An absent or unknown name falls back to the stock column, and any flag but "0" means
    // descending, so the first use starts with the largest stock. Both are read before BuildList,
    // which sorts by them.
    FSortName = allowed.contains(name) ? name : QStringLiteral("STOCK_SU");
    FSortDesc = ReadSystemIni(section, QStringLiteral("SortFlg")) != QLatin1String("0");
    BuildList();
}

void TFMQBIPSURYOBYSOKO::FormActivate(TObject* Sender)
{
    TFMWGPR_0B1::FormActivate(Sender);
    // The first line's quantity takes the cursor once the window is there.
    if (FEdit && FList->Count() > 0 && !pnlSu->isVisible()) {
        sgrSoko->SetFocus();
        // Coming back to the window returns to the line last edited, not to the top.
        MoveToLine(FEditIndex < 0 ? 0 : FEditIndex);
    }
}

void TFMQBIPSURYOBYSOKO::BuildList()
{
    // Once per run: a second pass would sort the lines again and move the cursor to the first one.
    if (FBuilt)
        return;
    FBuilt = true;
    // Refreshes the names and stocks of the caller's lines and appends the remaining warehouses. A
    // read-only view shows the caller's lines alone.
    if (FEdit)
        MakeSokoCandidates(FMode, FMeisai.GOODS_SEQ, CstmCD, BilCstmCD, FList.get());
    PrepareLines();
    if (FEdit && HeadSokoCD != 0) {
        // SortLines works from the two sort fields, so they are lent to this pass and put back;
        // otherwise FormClose would store this order as the user's choice.
        const QString keep = FSortName;
        FSortName = QStringLiteral("SOKO_CD");
        const bool keepDesc = FSortDesc;
        FSortDesc = false;
        SortLines();
        FSortName = keep;
        FSortDesc = keepDesc;
        for (int i = 0; i < FList->Count(); ++i) {
            TSokoMeisai_Rec r = Line(i);
            if (r.WK_SOKO_CD != HeadSokoCD)
                continue;
            // That warehouse takes the other half of the transfer.
            r.WKST_STOCK_SU = r.WK_IS_FRI_MEI ? r.WKST_STOCK_SU + FMeisai.TRD_SU : r.WKST_STOCK_SU - FMeisai.TRD_SU;
            FList->Update(i, &r);
        }
    }
    // The read-only view keeps the order in which the caller listed the lines.
    if (FEdit)
        SortLines();
    FillGrid();
    sgrSoko->SetFocus();
    if (FEdit && FList->Count() > 0)
        MoveToLine(0);
}

void TFMQBIPSURYOBYSOKO::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    const bool inGrid = GridCtrl->IsInGrid(QApplication::focusWidget());
    if (FEdit && inGrid && (Key == VK_UP || Key == VK_DOWN || Key == VK_PRIOR || Key == VK_NEXT)) {
        // A value that cannot stand keeps the cursor on its line.
        if (!CommitEntry()) {
            // The key is used up, so the cursor does not move off the refused value.
            Key = 0;
            return;
        }
        GridCtrl->GridKeyDown(Key, Shift);
        return;
    }
    // Keys outside the grid, and those that do not move between lines, go to the base window.
    TFMWGPR_0B1::FormKeyDown(Sender, Key, Shift);
}

void TFMQBIPSURYOBYSOKO::FormKeyPress(TObject* Sender, char16_t& Key)
{
    // Enter inside the grid goes to the grid control, whose OnGridReturnKey commits and moves on.
    // Clearing Key and returning keeps the base window from acting on the same key press.
    if (FEdit && Key == u'\r' && GridCtrl->IsInGrid(QApplication::focusWidget())) {
        GridCtrl->GridKeyPress(Key);
        Key = 0;
        return;
    }
    TFMWGPR_0B1::FormKeyPress(Sender, Key);
}

void TFMQBIPSURYOBYSOKO::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Closed another way after a quantity was entered: stopped.
    if (FRetKey == 0 && FEdit && FEntered)
        FRetKey = 3;
    // The sort is stored however the window was closed, in the form that FormShow reads back: the
    // key's name and "1" or "0".
    WriteSystemIni(SortSection(), QStringLiteral("SortName"), FSortName);
    WriteSystemIni(SortSection(), QStringLiteral("SortFlg"), FSortDesc ? QStringLiteral("1") : QStringLiteral("0"));
    TFMWGPR_0B1::FormClose(Sender, Action);
}
