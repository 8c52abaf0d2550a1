/*
 * Shows the monthly sales or purchase results of 26 months beside the previous year, for the whole
 * company or one chosen key, and lets the early months be typed in. Execute fixes the side and the
 * kind of key, FormActivate builds the months, and except for the company FindCode must accept a
 * code before LoadData reads its figures. ListJISK holds the figures in full units, while the
 * grid, the totals and the cell editors show amounts in thousands. CellLeft carries typed figures
 * into that list, and they reach the database when StoreEntry calls WriteRows, which stores them
 * in one transaction.
 */
#include "reports/QBRCKAKOJISSEKI.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "masters/QBMasterStore.h"
#include "masters/QBWNCATEGORY.h"
#include "masters/QBWNCLSS.h"
#include "masters/QBWNGOODSGR.h"
#include "masters/QBSLSIIRE.h"
#include "masters/QBSLTANT.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/SysUtils.h"
#include "report/QBReportConds.h"
#include "reports/QBMonthTotalsSql.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"
#include "masters/QBSLGOODS.h"
#include "masters/QBSLTOKU.h"
#include "util/ssRound.h"
#include "util/ssWareki.h"

#include <QApplication>
#include <QHBoxLayout>
#include <memory>

namespace {

TFMQBRCKAKOJISSEKI::TPickFunc& KjPickFunc()
{
    // One function for the whole process, so it applies to forms created later too. While it is
    // empty, btnSelectClick opens the real selection dialogs.
    static TFMQBRCKAKOJISSEKI::TPickFunc f;
    return f;
}

// Process month indexes: list row 0 is index 37 and list row 25 is index 62 (37 + 26 - 1). The
// grid has a heading row, so list row 0 is drawn on grid row 1.
constexpr int kKjFirst = 37;
constexpr int kKjRows = 26;
constexpr int kColGak = 1;
constexpr int kColArari = 4;

// The totals' key column of a key kind (1..6).
QString KeyColumn(int Kind)
{
    switch (Kind) {
    case 1: return QStringLiteral("CSTM_CD");
    case 2: return QStringLiteral("GOODS_SEQ");
    case 3: return QStringLiteral("GOODS_GR");
    case 4: return QStringLiteral("TANTO_CD");
    case 5: return QStringLiteral("CLSS_CD");
    // Kind 0 would also end here, but LoadData reads the company's figures from QB_CPNYAMNT and
    // asks for no key column.
    default: return QStringLiteral("CSTM_CAT");
    }
}

TMonthTotalsKey KeyMaster(int Kind, bool Sales)
{
    // The partner is the one kind whose master depends on the side: customers for sales, suppliers
    // for purchases.
    switch (Kind) {
    case 1: return PartnerTotalsKey(Sales);
    case 2: return GoodsTotalsKey();
    case 3: return GoodsGrTotalsKey();
    case 4: return StaffTotalsKey();
    case 5: return ClssTotalsKey();
    default: return CategoryTotalsKey();
    }
}

// A as a percentage of B: 1,200,000 against 1,000,000 gives 120. When B is zero the result is 0,
// so a month without a previous year shows 0.0 instead of dividing by zero.
Currency Ratio(Currency A, Currency B)
{
    if (B == Currency())
        return Currency();
    return Currency(RoundOff(-2, A.ToDouble() * 100.0 / B.ToDouble()));
}

// Gross profit as a percentage of the amount: 300,000 of 1,200,000 is 25. A month without an
// amount gets 0 even when a gross profit was entered for it.
Currency Margin(Currency GrossProfit, Currency Amount)
{
    if (Amount == Currency())
        return Currency();
    return Currency(GrossProfit.ToDouble() * 100.0 / Amount.ToDouble());
}

// The amount as the grid shows it and as the totals add it: truncated to
// thousands.
Currency AsShown(Currency V)
{
    // 1,234,567 becomes 1,234,000.
    return Currency(RoundDown(3, V.ToDouble()));
}

} // namespace

void TFMQBRCKAKOJISSEKI::SetPickFunc(TPickFunc Func)
{
    // Passing an empty function brings the real dialogs back.
    KjPickFunc() = std::move(Func);
}

int TFMQBRCKAKOJISSEKI::KeyKind(int Mode)
{
    // The last digit of the menu number is the kind of key, and its size gives the side: 12 is
    // goods in the sales view, 22 goods in the purchase view.
    return Mode % 10;
}

// Recalculates differences, ratios and margins from the six base figures (amount, gross profit and
// quantity of both years) and leaves those six alone. It must run after a change to one of them;
// the total rows use it too. An amount of 1,200,000 with profit 300,000 against 1,000,000 with
// 200,000 gives difference 200,000, ratio 120, margins 25 and 20, and margin difference 5.
void TFMQBRCKAKOJISSEKI::DeriveRow(TJISSEKI& R)
{
    R.cSaGak = R.cTouGak - R.cZenGak;
    R.cGakTaihi = Ratio(R.cTouGak, R.cZenGak);
    R.cSaSuRyou = R.cTSuRyou - R.cZSuRyou;
    R.cSuTaihi = Ratio(R.cTSuRyou, R.cZSuRyou);
    // Margins stay unrounded so that their difference is exact; only the
    // display rounds them.
    R.cTArariRit = Margin(R.cTArariGak, R.cTouGak);
    R.cZArariRit = Margin(R.cZArariGak, R.cZenGak);
    R.cSaRit = R.cTArariRit - R.cZArariRit;
}

TFMQBRCKAKOJISSEKI::TFMQBRCKAKOJISSEKI(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCKAKOJISSEKI"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCKAKOJISSEKI"));
    SetCaption(QStringLiteral("実績登録"));
    SetClientSize(900, 700);
    KeyPreview = true;
    pnlTitle = new TPanel(this, this);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    edtCode = new TssEdit(this, this);
    edtCode->SetName(QStringLiteral("edtCode"));
    edtCode->OnExit = [this](TObject*) { edtCodeExit(); };
    pnlName = new TPanel(this, this);
    pnlName->SetName(QStringLiteral("pnlName"));
    pnlName->Alignment = TAlignment::taLeftJustify;
    btnSelect = new TssButton(this, this);
    btnSelect->SetName(QStringLiteral("btnSelect"));
    btnSelect->SetCaption(QStringLiteral("一覧"));
    btnSelect->OnClick = [this](TObject*) { btnSelectClick(); };
    lblTani = new TLabel(this, this);
    lblTani->SetName(QStringLiteral("lblTani"));
    lblTani->SetCaption(QStringLiteral("(単位千円)"));

    sgrJisseki = new TssStringGrid(this, this);
    sgrJisseki->SetName(QStringLiteral("sgrJisseki"));
    sgrJisseki->SetColCount(7);
    sgrJisseki->SetFixedCols(1);
    sgrJisseki->SetFixedRows(1);
    sgrJisseki->SetRowCount(kKjRows + 1);
    for (int c = 0; c < 7; ++c) {
        sgrJisseki->SetColWidths(c, c == 1 || c == 2 || c == 4 ? 140 : 90);
        sgrJisseki->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    sgrJisseki->OnSelectCell = [this](TObject*, int ACol, int ARow, bool& CanSelect) {
        // Outside entry CanSelect stays as the grid passed it, so browsing also reaches the months
        // that can't be edited.
        if (!FEditing)
            return;
        // Only the months before the start month, and on the purchase side
        // only the amount.
        CanSelect = ARow >= 1 && ARow <= EditableRows() && (ACol == kColGak || (ACol == kColArari && bTokuisaki));
    };
    sgrSum = new TssStringGrid(this, this);
    sgrSum->SetName(QStringLiteral("sgrSum"));
    sgrSum->SetColCount(7);
    sgrSum->SetFixedCols(1);
    sgrSum->SetFixedRows(0);
    sgrSum->SetRowCount(1);
    for (int c = 0; c < 7; ++c) {
        sgrSum->SetColWidths(c, c == 1 || c == 2 || c == 4 ? 140 : 90);
        sgrSum->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    lblSumMsg = new TLabel(this, this);
    lblSumMsg->SetName(QStringLiteral("lblSumMsg"));

    // Builds an editor inside a hidden panel of its own. GridControl is given both panels below as
    // the editors of their columns; the layout without margins makes the edit fill its panel.
    auto makeEdit = [this](const QString& Panel, const QString& Edit, TPanel*& P, TssEdit*& E) {
        P = new TPanel(this, this);
        P->SetName(Panel);
        P->SetBevelOuter(TPanelBevel::bvNone);
        P->hide();
        E = new TssEdit(this, P);
        E->SetName(Edit);
        E->setFrame(false);
        SetEditDigits(E, 3, 0);
        auto* fill = new QHBoxLayout(P);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(E);
    };
    makeEdit(QStringLiteral("pnlGak"), QStringLiteral("edtGak"), pnlGak, edtGak);
    makeEdit(QStringLiteral("pnlArari"), QStringLiteral("edtArari"), pnlArari, edtArari);

    // The list is told the size of one record, and the Item<TJISSEKI> reads rely on it: no other
    // type may be stored here.
    ListJISK = new TObj_List(sizeof(TJISSEKI));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrJisseki);
    GridControl->SetList(ListJISK);
    GridControl->SetCellPanel(kColGak, pnlGak);
    GridControl->SetCellPanel(kColArari, pnlArari);
    // Minimum and maximum are the same, so the number of rows is fixed. The position of a row in
    // the list stands for its month, which LoadData and CellLeft use when they look 12 rows back
    // or ahead.
    GridControl->SetMinRec(kKjRows);
    GridControl->SetMaxRec(kKjRows);
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        if (Index >= 0 && Index < ListJISK->Count())
            ShowRow(ARow, ListJISK->Item<TJISSEKI>(Index), sgrJisseki);
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < 7; ++c)
            sgrJisseki->SetCells(c, ARow, QString());
    };
    // CurrRec is a working copy of the row being edited; CellLeft changes it and writes it back to
    // the list.
    GridControl->OnRowEnter = [this](TObject*, int, int, int Index, bool IsNew) {
        if (!IsNew && Index >= 0 && Index < ListJISK->Count())
            CurrRec = ListJISK->Item<TJISSEKI>(Index);
    };
    GridControl->OnCellEnter = [this](TObject*, int ACol, int, int Index, bool) {
        // The moves within the grid enter cells without row events: the
        // row comes from the list every time.
        if (Index >= 0 && Index < ListJISK->Count())
            CurrRec = ListJISK->Item<TJISSEKI>(Index);
        // Amounts and gross profits open in thousands, quantities as they are: 1,234,567 opens as
        // 1,234. OldValue keeps the opening text so that F1 can put it back.
        TssEdit* e = ACol == kColArari ? edtArari : edtGak;
        Currency v;
        if (ACol == kColArari)
            v = Currency(RoundDown(0, (CurrRec.cTArariGak / cDispKeta).ToDouble()));
        else if (bKingakuDisp)
            v = Currency(RoundDown(0, (CurrRec.cTouGak / cDispKeta).ToDouble()));
        else
            v = CurrRec.cTSuRyou;
        e->SetAsCurrency(v);
        OldValue = e->Text();
        e->SelectAll();
    };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool IsNew) {
        if (IsNew || Index < 0 || Index >= ListJISK->Count())
            return;
        GridControl->RefreshRow(ARow);
    };
    // Return runs down the column. After the last editable month it goes on at row 1 of the other
    // editable column, so the sales side alternates between amount and gross profit. The purchase
    // side has one editable column and stays on its last row.
    GridControl->OnGridReturnKey = [this](TObject*, int ACol, int ARow, int, bool) {
        const int last = EditableRows();
        if (ARow < last) {
            MoveCell(ACol, ARow + 1);
            return;
        }
        if (!bTokuisaki)
            return;
        MoveCell(ACol == kColGak ? kColArari : kColGak, 1);
    };
    GridControl->OnGridF1Key = [this](TObject*, int ACol, int ARow, int, bool) {
        // The value the cell had when it was entered, then one step back.
        TssEdit* e = ACol == kColArari ? edtArari : edtGak;
        e->SetText(OldValue);
        // The way back mirrors the Return key: from row 1 of the gross profit to the last editable
        // row of the amount. In row 1 of the amount the cursor stays where it is.
        if (ARow > 1)
            MoveCell(ACol, ARow - 1);
        else if (ACol == kColArari)
            MoveCell(kColGak, EditableRows());
    };
    for (TssEdit* e : {edtGak, edtArari})
        e->OnExit = [this, e](TObject*) {
            // Row() must still be the row being left at this moment, because CellLeft writes
            // CurrRec to the list position of the row it is given.
            const int row = sgrJisseki->Row();
            CellLeft(e == edtArari ? kColArari : kColGak, row);
        };
    btnF4->OnClick = [this](TObject*) { btnF4Click(); };
    btnF5->OnClick = [this](TObject*) { btnSelectClick(); };
    btnF6->OnClick = [this](TObject*) { btnF6Click(); };
    btnF7->OnClick = [this](TObject*) { btnF7Click(); };
    btnF10->OnClick = [this](TObject*) { btnF10Click(); };
    btnF2->OnClick = [this](TObject*) { PageGrid(-1); };
    btnF3->OnClick = [this](TObject*) { PageGrid(1); };
    btnTb1->OnClick = [this](TObject*) { btnTb1Click(); };
    btnTb5->OnClick = [this](TObject*) { btnTb5Click(); };
    // The resize handler did nothing until the grid existed, so the controls get their first
    // layout here.
    FormResize(this);
    DoCreate();
}

TFMQBRCKAKOJISSEKI::~TFMQBRCKAKOJISSEKI()
{
    // DoDestroy runs while the list still exists. The list was created without an owner, so it is
    // deleted here.
    DoDestroy();
    delete ListJISK;
}

// Moves by one screen of rows, and by at least one when the grid reports none visible. During
// entry the target is also held to the editable months: with 14 of them, a page of 20 from row 1
// ends on row 14 instead of 21.
void TFMQBRCKAKOJISSEKI::PageGrid(int Dir)
{
    const int page = std::max(1, sgrJisseki->VisibleRowCount());
    const int row = std::clamp(sgrJisseki->Row() + Dir * page, 1, kKjRows);
    if (FEditing) {
        MoveCell(sgrJisseki->Col(), std::min(row, EditableRows()));
        return;
    }
    sgrJisseki->SetRow(row);
}

TJISSEKI TFMQBRCKAKOJISSEKI::Row(int Index) const
{
    return ListJISK->Item<TJISSEKI>(Index);
}

// The editable months are those before the start month, counted from index 37. A start index of 51
// gives 14 rows (37 to 50); an index of 37 or less, including the 0 used for an unknown start
// month, gives none. Cell selection, cursor moves, CellLeft and WriteRows share this limit, so
// changing it changes what is typed and what is stored together.
int TFMQBRCKAKOJISSEKI::EditableRows() const
{
    return std::clamp(iQBPROCYM - kKjFirst, 0, kKjRows);
}

bool TFMQBRCKAKOJISSEKI::CanEnter() const
{
    // With a start index of 37 there is no month before it in the grid, so the comparison is
    // strict.
    return TLK_EXEINFO.PcRole != 1 && CanUpdateMenu(MenuString()) && iQBPROCYM > kKjFirst;
}

// Sets the side and the view before the modal loop, because FormShow and FormActivate read them.
// Of the closing keys only 121 (F10) is passed on; closing with F4 leaves 115 in RetKey, and the
// caller gets 0.
Word TFMQBRCKAKOJISSEKI::Execute(int iMenyu)
{
    iWkmenyu = iMenyu;
    bTokuisaki = iMenyu < 20;
    bKingakuDisp = true;
    bToukiKei = true;
    RetKey = 0;
    ShowModal();
    return RetKey == 121 ? 121 : 0;
}

// Cuts off the part below a thousand instead of rounding it: 1,999 shows as 1. ComputeTotals
// truncates in the same way, so the two must change together.
QString TFMQBRCKAKOJISSEKI::Thousands(Currency V) const
{
    return FormatFloat(QStringLiteral("#,##0"), RoundDown(0, (V / cDispKeta).ToDouble()));
}

QString TFMQBRCKAKOJISSEKI::Quantity(Currency V) const
{
    // sNumFormat is set by FindCode from the decimal places of the item, so quantities need a
    // chosen item first.
    return FormatFloat(sNumFormat, V.ToDouble());
}

// Draws one record into the month grid or the total grid. The month label is written for the month
// grid alone; the label of the total row comes from ComputeTotals.
void TFMQBRCKAKOJISSEKI::ShowRow(int GridRow, const TJISSEKI& R, TssStringGrid* Grid)
{
    if (Grid == sgrJisseki && R.iYM > 0)
        Grid->SetCells(0, GridRow, FormatWareki(QStringLiteral("ze\".\"zm"), YmToDate(R.iYM)));
    Grid->SetCells(1, GridRow, bKingakuDisp ? Thousands(R.cTouGak) : Quantity(R.cTSuRyou));
    Grid->SetCells(2, GridRow, bKingakuDisp ? Thousands(R.cSaGak) : Quantity(R.cSaSuRyou));
    Grid->SetCells(3, GridRow, FormatFloat(QStringLiteral("#0.0"), (bKingakuDisp ? R.cGakTaihi : R.cSuTaihi).ToDouble()));
    // The purchase side has no gross profit columns. They are cleared here, as their headings are
    // in FormShow.
    if (!bTokuisaki) {
        for (int c = 4; c < 7; ++c)
            Grid->SetCells(c, GridRow, QString());
        return;
    }
    Grid->SetCells(4, GridRow, Thousands(R.cTArariGak));
    Grid->SetCells(5, GridRow, FormatFloat(QStringLiteral("#0.0"), R.cTArariRit.ToDouble()));
    const QString sa = FormatFloat(QStringLiteral("#0.0"), R.cSaRit.ToDouble());
    // A positive margin difference gets an explicit plus sign: margins of 25 and 20 show as +5.0.
    Grid->SetCells(6, GridRow, R.cSaRit > Currency() ? QStringLiteral("+") + sa : sa);
}

void TFMQBRCKAKOJISSEKI::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    const int kind = KeyKind(iWkmenyu);
    const QString side = bTokuisaki ? QStringLiteral("売上実績") : QStringLiteral("仕入実績");
    const QString cat = DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")).trimmed() : QString();
    // Indexed by kind. The table has no entry for kind 6 and an empty one for kind 1, so both must
    // be handled before the lookup below.
    static const char16_t* const keys[6] = {u"全社", u"", u"商品別", u"商品組別", u"担当者別", u"部門別"};
    QString title;
    if (kind == 1)
        title = bTokuisaki ? QStringLiteral("得意先別売上実績") : QStringLiteral("仕入先別仕入実績");
    else if (kind == 6)
        title = cat + QStringLiteral("別") + side;
    else
        title = QString::fromUtf16(keys[kind]) + side;
    pnlTitle->SetCaption(QStringLiteral(" ") + title);
    edtCode->SetEnabled(kind != 0);
    btnSelect->SetEnabled(kind != 0);
    // The input rules follow the code stored in each master: six digits for partners and staff,
    // three for goods groups, departments and categories, and up to 16 half-width characters for
    // goods.
    switch (kind) {
    case 1: case 4:
        edtCode->SetInputMode(imNumeric);
        edtCode->SetMaxLenSeisu(6);
        edtCode->SetMaxLenMoji(6);
        edtCode->SetNumFormat(QStringLiteral("000000"));
        break;
    case 2:
        edtCode->SetInputMode(imX_Hankaku);
        edtCode->SetMaxLength(16);
        break;
    case 3: case 5: case 6:
        edtCode->SetInputMode(imNumeric);
        edtCode->SetMaxLenSeisu(3);
        edtCode->SetMaxLenMoji(3);
        edtCode->SetNumFormat(QStringLiteral("000"));
        break;
    default:
        // The whole company: the trade name, and with a client code the
        // client and company codes in the (disabled) code field.
        edtCode->SetText(TLK_EXEINFO.OfficeCd != 0
                             ? QString::asprintf("%5.5d", TLK_EXEINFO.OfficeCd) + QStringLiteral("／")
                                   + QString::asprintf("%3.3d", TLK_EXEINFO.CompanyCd)
                             : QString());
        pnlName->SetCaption(TLK_EXEINFO.TradeName());
        break;
    }
    const QString heads[7] = {QStringLiteral("年月"),
                              bTokuisaki ? QStringLiteral("売上高") : QStringLiteral("仕入高"),
                              QStringLiteral("前年差額"),
                              QStringLiteral("前年比"),
                              bTokuisaki ? QStringLiteral("粗利高") : QString(),
                              bTokuisaki ? QStringLiteral("粗利率") : QString(),
                              bTokuisaki ? QStringLiteral("粗利率差異") : QString()};
    for (int c = 0; c < 7; ++c)
        sgrJisseki->SetCells(c, 0, heads[c]);
    // Divides amounts for display and multiplies typed ones back. It must be set before the first
    // row is drawn, since Thousands divides by it.
    cDispKeta = Currency(1000);
    SetViewKeys();
    DspGuideMessage(QStringLiteral("処理を選択してください。"));
}

// Rebuilds the buttons for viewing. It depends on FKeyChosen, bToukiKei and bKingakuDisp, so the
// code that changes one of them calls it, or SetEditKeys during entry, afterwards.
void TFMQBRCKAKOJISSEKI::SetViewKeys()
{
    const int kind = KeyKind(iWkmenyu);
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    if (kind != 0)
        SetFunctionButton(5, 538);
    // The caption names the total the key switches to, not the one on display; the F7 caption
    // works the same way.
    btnF6->SetCaption(PadText(bToukiKei ? QStringLiteral("移動計") : QStringLiteral("当期計"), 8, true));
    btnF6->SetEnabled(true);
    if (kind == 2) {
        btnF7->SetCaption(PadText(bKingakuDisp ? QStringLiteral("数量") : QStringLiteral("金額"), 8, true));
        btnF7->SetEnabled(true);
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    // Entry needs a known key, because WriteRows stores under iNowCode. The company view has no
    // code and needs none.
    if (CanEnter() && (kind == 0 || FKeyChosen))
        SetControlButton(1, 752);
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
}

// The buttons during entry. F5 and the entry button are absent, since the key can't change while
// figures are being typed, and F1 is offered for putting a cell back.
void TFMQBRCKAKOJISSEKI::SetEditKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 585);
    btnF6->SetCaption(PadText(bToukiKei ? QStringLiteral("移動計") : QStringLiteral("当期計"), 8, true));
    btnF6->SetEnabled(true);
    if (KeyKind(iWkmenyu) == 2) {
        btnF7->SetCaption(PadText(bKingakuDisp ? QStringLiteral("数量") : QStringLiteral("金額"), 8, true));
        btnF7->SetEnabled(true);
    }
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
}

void TFMQBRCKAKOJISSEKI::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // The form may be activated again after it lost the focus. Without this test the list would be
    // rebuilt with empty figures and the selection dialog would open again.
    if (FActivated)
        return;
    FActivated = true;
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    // The index at which the current term's total starts. The fallback 51 makes that total cover
    // the same 12 months as the moving total, 51 to 62.
    iKisyuIdx = DM_MOSINFO ? DM_MOSINFO->GetKisyuIndex(62) : 51;
    const int start = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("QB_START_YM")) : 0;
    // Stays 0 without a start month, which turns entry off through CanEnter and EditableRows.
    iQBPROCYM = DM_MOSINFO && start > 0 ? DM_MOSINFO->YMToProcIdx(start) : 0;
    ListJISK->Clear();
    // Gives the 26 rows their index and month. LoadData later clears the figures but keeps these
    // two, and finds the row of a database month by iYM.
    for (int i = 0; i < kKjRows; ++i) {
        TJISSEKI r{};
        r.iProc = kKjFirst + i;
        r.iYM = DM_MOSINFO ? DM_MOSINFO->AsInteger(r.iProc, QStringLiteral("PROC_YM")) : 0;
        ListJISK->Add(r);
    }
    auto era = [](int Idx) {
        const int ym = DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")) : 0;
        return ym > 0 ? FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), YmToDate(ym)) : QString();
    };
    sToukiMSG = QStringLiteral("当期計は、") + era(iKisyuIdx) + QStringLiteral("～") + era(62) + QStringLiteral("の累計です。");
    sRuikeiMSG = QStringLiteral("移動計は、") + era(51) + QStringLiteral("～") + era(62) + QStringLiteral("の合計です。");
    if (TLK_EXEINFO.PcRole == 1 || !CanUpdateMenu(MenuString()))
        SetCaption(QStringLiteral("実績確認"));
    GridControl->SetEditMode(false);
    GridControl->RefreshAll();
    // The company view has nothing to choose and loads at once. The others draw the empty months
    // and then open the selection.
    if (KeyKind(iWkmenyu) == 0) {
        FKeyChosen = true;
        LoadData();
    } else {
        ShowGrid();
        btnSelectClick();
    }
    SetViewKeys();
    // Starts on the newest month, index 62, in the last row.
    sgrJisseki->SetRow(kKjRows);
}

// Looks a typed or selected code up in its master and, if it is found, makes it the current key.
// The members are set after the record has been read, so a False result leaves the previous key,
// name and number format in force. Loading the figures and refreshing the fields is left to the
// caller.
bool TFMQBRCKAKOJISSEKI::FindCode(const QString& Code)
{
    const int kind = KeyKind(iWkmenyu);
    const QString code = Code.trimmed();
    if (kind == 0 || code.isEmpty())
        return false;
    const TMonthTotalsKey key = KeyMaster(kind, bTokuisaki);
    QString cols;
    QString where;
    switch (kind) {
    case 1: cols = QStringLiteral("b.CSTM_NM AS NM, b.BRANCH_NM AS NM2"); break;
    case 2:
        cols = QStringLiteral("b.GOODS_NM AS NM, b.GOODS_TYPE AS NM2, b.GOODS_UNIT, b.UR_SURYO_KETA, b.SI_SURYO_KETA");
        break;
    case 3: cols = QStringLiteral("b.GOODS_GR_NM AS NM"); break;
    case 4: cols = QStringLiteral("b.TANTO_NM AS NM"); break;
    case 5: cols = QStringLiteral("b.CLSS_NM AS NM"); break;
    default: cols = QStringLiteral("b.CSTM_CAT_NM AS NM"); break;
    }
    where = kind == 2 ? QStringLiteral("b.GOODS_CD = :CD") : QStringLiteral("b.%1 = :CD").arg(key.KeyCol);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The join to the link table restricts the search to codes linked to the current LINK_CD. A
    // code that exists in the master without such a link counts as not found.
    q.SQL->SetText(QStringLiteral("SELECT b.%1 AS KEY_CODE, %2 FROM %3 b INNER JOIN %4 kl ON (kl.%1 = b.%1 AND kl.LINK_CD = "
                                  ":LINK_CD) WHERE %5")
                       .arg(key.KeyCol, cols, key.Master, key.Link, where));
    q.ParamByName(QStringLiteral("LINK_CD"))->AsInteger = TLK_EXEINFO.LinkCd;
    if (kind == 2) {
        q.ParamByName(QStringLiteral("CD"))->AsString = code;
    } else {
        bool ok = false;
        const int v = code.toInt(&ok);
        // Text that isn't a number can't be a code of these kinds and is treated like an unknown
        // code.
        if (!ok)
            return false;
        q.ParamByName(QStringLiteral("CD"))->AsInteger = v;
    }
    q.Open();
    if (q.Eof())
        return false;
    iNowCode = q.FieldByName(QStringLiteral("KEY_CODE"))->AsInteger();
    QString name = q.FieldByName(QStringLiteral("NM"))->AsString().trimmed();
    if (kind == 1 || kind == 2) {
        name += QStringLiteral("／") + q.FieldByName(QStringLiteral("NM2"))->AsString().trimmed();
    }
    if (kind == 2) {
        sTani = q.FieldByName(QStringLiteral("GOODS_UNIT"))->AsString().trimmed();
        // The clamp keeps iKeta inside the five formats below: 2 selects "#,##0.00". StartEntry
        // and btnF7Click use the same number for the decimals of the quantity editor.
        iKeta = std::clamp(q.FieldByName(bTokuisaki ? QStringLiteral("UR_SURYO_KETA") : QStringLiteral("SI_SURYO_KETA"))
                               ->AsInteger(),
                           0, 4);
        static const char* const formats[5] = {"#,##0", "#,##0.0", "#,##0.00", "#,##0.000", "#,##0.0000"};
        sNumFormat = QLatin1String(formats[iKeta]);
        lblTani->SetCaption(QStringLiteral("(単位千円/１") + sTani + QStringLiteral(")"));
    }
    q.Close();
    // Keeps the code in its full width, so partner 12 becomes 000012. edtCodeExit compares the
    // field with this text to see whether a new code was typed.
    FCodeText = kind == 2 ? code
                          : QString::asprintf(kind == 1 || kind == 4 ? "%06d" : "%03d", iNowCode);
    FCodeName = name;
    FKeyChosen = true;
    return true;
}

// Returns True when the focus may move on. An empty field or an unchanged code passes without a
// reload, so passing through the field costs no query. During entry the test at the top keeps a
// change of focus from loading other figures over the typed ones.
bool TFMQBRCKAKOJISSEKI::edtCodeExit()
{
    if (FEditing || KeyKind(iWkmenyu) == 0)
        return true;
    const QString typed = edtCode->Text().trimmed();
    if (typed.isEmpty() || (FKeyChosen && typed == FCodeText))
        return true;
    if (!FindCode(typed)) {
        // Not in the user's masters: the previous key stays.
        edtCode->SetText(FCodeText);
        pnlName->SetCaption(FCodeName);
        edtCode->SetFocus();
        return false;
    }
    edtCode->SetText(FCodeText);
    pnlName->SetCaption(FCodeName);
    LoadData();
    SetViewKeys();
    return true;
}

void TFMQBRCKAKOJISSEKI::btnSelectClick()
{
    const int kind = KeyKind(iWkmenyu);
    if (FEditing || kind == 0)
        return;
    QString code = FCodeText;
    Word key = 0;
    // A function set through SetPickFunc replaces the dialogs of all kinds. It gets the current
    // code, may change it, and answers 13 for a choice.
    if (KjPickFunc()) {
        key = KjPickFunc()(this, iWkmenyu, code);
    } else {
        // An empty code gives 0 here, so the numeric dialogs start from 0 when no key has been
        // chosen yet.
        int n = code.toInt();
        switch (kind) {
        case 1:
            if (bTokuisaki) {
                std::unique_ptr<TFMQBSLTOKU> d(new TFMQBSLTOKU(this));
                key = d->Execute(false, QStringLiteral("ALL"), n);
            } else {
                std::unique_ptr<TFMQBSLSIIRE> d(new TFMQBSLSIIRE(this));
                key = d->Execute(false, QStringLiteral("ALL"), n);
            }
            code = QString::number(n);
            break;
        case 2: {
            std::unique_ptr<TFMQBSLGOODS> d(new TFMQBSLGOODS(this));
            // Goods are the one kind chosen by code text; the dialog works on code directly and n
            // isn't used.
            key = d->Execute(false, QString(), 0, QString(), QStringLiteral("NUKI"), code);
            break;
        }
        case 3: {
            std::unique_ptr<TFMQBWNGOODSGR> d(new TFMQBWNGOODSGR(this));
            key = d->Execute(n);
            code = QString::number(n);
            break;
        }
        case 4: {
            std::unique_ptr<TFMQBSLTANT> d(new TFMQBSLTANT(this));
            key = d->Execute(n);
            code = QString::number(n);
            break;
        }
        case 5: {
            std::unique_ptr<TFMQBWNCLSS> d(new TFMQBWNCLSS(this));
            key = d->Execute(n);
            code = QString::number(n);
            break;
        }
        default: {
            std::unique_ptr<TFMWNCATEGORY> d(new TFMWNCATEGORY(this));
            key = d->Execute(n);
            code = QString::number(n);
            break;
        }
        }
    }
    // A choice goes through FindCode like a typed code, so one without a link is turned down as
    // well and the previous key stays on the screen.
    if (key == 13 && FindCode(code)) {
        edtCode->SetText(FCodeText);
        pnlName->SetCaption(FCodeName);
        LoadData();
        SetViewKeys();
    }
    if (edtCode->isEnabled() && isVisible())
        edtCode->SetFocus();
}

// Fills the list in three steps: this year's figures of 37 to 62, the previous year of rows 12 and
// later from the list itself, and the previous year of the first 12 rows from a second query. The
// order matters, because the second step copies what the first has loaded. Typed figures that
// weren't stored are lost.
void TFMQBRCKAKOJISSEKI::LoadData()
{
    // Clears the figures of the previous key first. The queries return no record for a month
    // without data, and that month must show zero.
    for (int i = 0; i < ListJISK->Count(); ++i) {
        TJISSEKI r = Row(i);
        const int proc = r.iProc;
        const int ym = r.iYM;
        r = TJISSEKI{};
        r.iProc = proc;
        r.iYM = ym;
        ListJISK->Update(i, r);
    }
    const int kind = KeyKind(iWkmenyu);
    if (kind == 2 && !FKeyChosen) {
        ShowGrid();
        return;
    }
    // The figures of the months from FromIdx: per month the amount, the
    // gross profit and the quantity.
    auto read = [&](int FromIdx, int ToIdx, const std::function<void(int Ym, Currency Gak, Currency Arari, Currency Su)>& Put) {
        if (!DM_MOSINFO)
            return;
        // The tables are keyed by calendar month, so the indexes are translated first.
        const int from = DM_MOSINFO->AsInteger(FromIdx, QStringLiteral("PROC_YM"));
        const int to = DM_MOSINFO->AsInteger(ToIdx, QStringLiteral("PROC_YM"));
        TFDQuery q(nullptr);
        q.ConnectionName = DMConnectionName();
        if (kind == 0) {
            // The company table holds both sides in one record per month and has no quantity,
            // hence the constant 0.
            q.SQL->SetText(QStringLiteral("SELECT PROC_YM, %1 AS JUNGAK, ARARI_GAK AS ARARIGAK, 0 AS JUNSU FROM QB_CPNYAMNT "
                                          "WHERE PROC_YM BETWEEN :F AND :T ORDER BY PROC_YM")
                               .arg(bTokuisaki ? QStringLiteral("UR_GAK") : QStringLiteral("SI_GAK")));
        } else {
            // Adds up the records of one key for a month, however many combinations with other
            // keys they are split into.
            q.SQL->SetText(QStringLiteral("SELECT PROC_YM, SUM(JUN_SU) AS JUNSU, SUM(JUN_GAK) AS JUNGAK, SUM(ARARI_GAK) AS "
                                          "ARARIGAK FROM QB_MOTHAMNT WHERE IS_TOKUISAKI = :SIDE AND %1 = :CD AND PROC_YM "
                                          "BETWEEN :F AND :T GROUP BY PROC_YM ORDER BY PROC_YM")
                               .arg(KeyColumn(kind)));
            q.ParamByName(QStringLiteral("SIDE"))->AsInteger = bTokuisaki ? 1 : 0;
            q.ParamByName(QStringLiteral("CD"))->AsInteger = iNowCode;
        }
        q.ParamByName(QStringLiteral("F"))->AsInteger = from;
        q.ParamByName(QStringLiteral("T"))->AsInteger = to;
        q.Open();
        for (; !q.Eof(); q.Next())
            Put(q.FieldByName(QStringLiteral("PROC_YM"))->AsInteger(),
                Currency(q.FieldByName(QStringLiteral("JUNGAK"))->AsFloat()),
                Currency(q.FieldByName(QStringLiteral("ARARIGAK"))->AsFloat()),
                Currency(q.FieldByName(QStringLiteral("JUNSU"))->AsFloat() / 10000.0));
        q.Close();
    };
    auto indexOf = [this](int Ym) {
        for (int i = 0; i < ListJISK->Count(); ++i)
            if (Row(i).iYM == Ym)
                return i;
        return -1;
    };
    read(kKjFirst, 62, [&](int Ym, Currency Gak, Currency Arari, Currency Su) {
        const int i = indexOf(Ym);
        if (i < 0)
            return;
        TJISSEKI r = Row(i);
        r.cTouGak = Gak;
        r.cTArariGak = Arari;
        r.cTSuRyou = Su;
        ListJISK->Update(i, r);
    });
    // The months 37..50 are the previous year of the rows 12 later; the 12
    // months before 37 that of the first rows.
    for (int i = 0; i < ListJISK->Count(); ++i) {
        TJISSEKI r = Row(i);
        // Row 12 (index 49) takes its previous year from row 0 (index 37), and row 25 from row 13.
        if (i >= 12) {
            const TJISSEKI p = Row(i - 12);
            r.cZenGak = p.cTouGak;
            r.cZArariGak = p.cTArariGak;
            r.cZSuRyou = p.cTSuRyou;
        }
        DeriveRow(r);
        ListJISK->Update(i, r);
    }
    // Indexes 25 to 36 have no row of their own. A month is matched by its calendar value: 202204
    // fills the previous year of the row for 202304. DeriveRow runs again because these figures
    // arrive after the first pass has calculated the ratios.
    read(kKjFirst - 12, kKjFirst - 1, [&](int Ym, Currency Gak, Currency Arari, Currency Su) {
        for (int i = 0; i < 12 && i < ListJISK->Count(); ++i) {
            TJISSEKI r = Row(i);
            if (r.iYM / 100 - 1 != Ym / 100 || r.iYM % 100 != Ym % 100)
                continue;
            r.cZenGak = Gak;
            r.cZArariGak = Arari;
            r.cZSuRyou = Su;
            DeriveRow(r);
            ListJISK->Update(i, r);
        }
    });
    ShowGrid();
}

// Calculates the moving total (51 to 62) and the current term's total (from iKisyuIdx) and shows
// the one selected by bToukiKei. Ratios and margins are derived from the summed figures, not
// averaged over the months.
void TFMQBRCKAKOJISSEKI::ComputeTotals()
{
    auto sum = [this](int FromIdx, TJISSEKI& T) {
        T = TJISSEKI{};
        for (int i = 0; i < ListJISK->Count(); ++i) {
            TJISSEKI r = Row(i);
            if (r.iProc < FromIdx || r.iProc > 62)
                continue;
            // Adding the truncated amounts makes the total agree with the column above it: two
            // months of 1,999 show 1 and 1, and their total shows 2, where the exact sum of 3,998
            // would show 3. Quantities are shown in full and added as they are.
            T.cTouGak += AsShown(r.cTouGak);
            T.cZenGak += AsShown(r.cZenGak);
            T.cTArariGak += AsShown(r.cTArariGak);
            T.cZArariGak += AsShown(r.cZArariGak);
            T.cTSuRyou += r.cTSuRyou;
            T.cZSuRyou += r.cZSuRyou;
        }
        DeriveRow(T);
    };
    sum(51, IdouKeiRec);
    sum(iKisyuIdx, ToukiKeiRec);
    sgrSum->SetCells(0, 0, bToukiKei ? QStringLiteral("当期計") : QStringLiteral("移動計"));
    ShowRow(0, bToukiKei ? ToukiKeiRec : IdouKeiRec, sgrSum);
    lblSumMsg->SetCaption(bToukiKei ? sToukiMSG : sRuikeiMSG);
}

void TFMQBRCKAKOJISSEKI::ShowGrid()
{
    // The headings follow the unit chosen with F7, so they are rewritten with the rows.
    sgrJisseki->SetCells(1, 0, bKingakuDisp ? (bTokuisaki ? QStringLiteral("売上高") : QStringLiteral("仕入高"))
                                            : (bTokuisaki ? QStringLiteral("売上数量") : QStringLiteral("仕入数量")));
    sgrJisseki->SetCells(2, 0, bKingakuDisp ? QStringLiteral("前年差額") : QStringLiteral("前年差数量"));
    GridControl->RefreshAll();
    ComputeTotals();
}

// Requests for rows outside the editable months are ignored, so the key handlers can ask for a
// neighbouring row without checking it first.
void TFMQBRCKAKOJISSEKI::MoveCell(int ACol, int ARow)
{
    if (ARow < 1 || ARow > EditableRows())
        return;
    GridControl->SetCellPos(ACol, ARow);
}

// Takes the value of the cell editor into CurrRec, the list and the grid. CurrRec must already
// hold the record of ARow, which OnCellEnter sees to. Which figure is set depends on the column
// and, in the amount column, on whether amounts or quantities are shown.
void TFMQBRCKAKOJISSEKI::CellLeft(int ACol, int ARow)
{
    if (!FEditing || ARow < 1 || ARow > EditableRows())
        return;
    TssEdit* e = ACol == kColArari ? edtArari : edtGak;
    // The number is in the displayed unit: 1,234 typed as an amount becomes 1,234,000, and as a
    // quantity it stays 1,234.
    const Currency v = e->AsCurrency();
    if (ACol == kColArari)
        CurrRec.cTArariGak = v * cDispKeta;
    else if (bKingakuDisp)
        CurrRec.cTouGak = v * cDispKeta;
    else
        CurrRec.cTSuRyou = v;
    DeriveRow(CurrRec);
    const int index = GridControl->RowToIndex(ARow);
    if (index >= 0 && index < ListJISK->Count())
        ListJISK->Update(index, CurrRec);
    ShowRow(ARow, CurrRec, sgrJisseki);
    // The months 37..50 are also the previous year of the row 12 later.
    if (index >= 0 && index < 14 && index + 12 < ListJISK->Count()) {
        // A change in grid row 1 (index 37) is also the previous year of grid row 13 (index 49),
        // so that row's difference and ratios are derived again and redrawn.
        TJISSEKI next = Row(index + 12);
        next.cZenGak = CurrRec.cTouGak;
        next.cZArariGak = CurrRec.cTArariGak;
        next.cZSuRyou = CurrRec.cTSuRyou;
        DeriveRow(next);
        ListJISK->Update(index + 12, next);
        GridControl->RefreshRow(GridControl->IndexToRow(index + 12));
    }
    // Comes last, because both changed rows can belong to the totals.
    ComputeTotals();
}

void TFMQBRCKAKOJISSEKI::btnTb1Click()
{
    if (FEditing || !CanEnter() || (KeyKind(iWkmenyu) != 0 && !FKeyChosen))
        return;
    StartEntry();
}

// FEditing is set first: the cell selection rule depends on it, and if disabling the code field
// makes it lose the focus, edtCodeExit then returns without loading anything.
void TFMQBRCKAKOJISSEKI::StartEntry()
{
    FEditing = true;
    SetEditKeys();
    edtCode->SetEnabled(false);
    btnSelect->SetEnabled(false);
    // The month before the start month is the last one open for entry and is named in the guide
    // text.
    const int prev = DM_MOSINFO ? DM_MOSINFO->AsInteger(iQBPROCYM - 1, QStringLiteral("PROC_YM")) : 0;
    DspGuideMessage(FormatWareki(QStringLiteral("gggze\"年\"zm\"月\""), YmToDate(prev)) +
                    QStringLiteral("分までの実績が入力できます。"));
    if (bKingakuDisp)
        SetEditDigits(edtGak, 3, 0);
    else if (iKeta > 0)
        SetEditDigits(edtGak, 5, iKeta);
    else
        SetEditDigits(edtGak, 1, 0);
    GridControl->SetEditMode(true);
    GridControl->RefreshAll();
    sgrJisseki->SetFocus();
    GridControl->SetCellPos(kColGak, 1);
}

// Goes back to viewing without reading the database, so the grid keeps the figures in the list.
// Clearing FEditing first makes a late exit of a cell editor harmless, since CellLeft then returns
// at once.
void TFMQBRCKAKOJISSEKI::EndEntry()
{
    FEditing = false;
    GridControl->SetEditMode(false);
    const bool company = KeyKind(iWkmenyu) == 0;
    edtCode->SetEnabled(!company);
    btnSelect->SetEnabled(!company);
    SetViewKeys();
    DspGuideMessage(QStringLiteral("処理を選択してください。"));
    ShowGrid();
}

bool TFMQBRCKAKOJISSEKI::StoreEntry()
{
    // Cancel leaves edit mode and the open cell as they were.
    if (ConfirmMessageW(QStringLiteral("更新します。ＯＫですか？"), kBtnOkCancel, kDefOk) != mrOk)
        return false;
    // The open cell goes into its row first.
    if (GridControl->IsInGrid(QApplication::focusWidget()))
        CellLeft(sgrJisseki->Col(), sgrJisseki->Row());
    const bool stored = WriteRows();
    DummyPanel()->setFocus();
    // Edit mode ends either way; after a failure the typed figures stay on
    // the screen, so a second "登録" stores them without typing them again.
    EndEntry();
    return stored;
}

// Stores the editable months of the current key in one transaction. Each month is compared with
// what is stored, the difference goes to the remainder row, and then the key's own record is
// updated or inserted. Goods also carry their quantity into the stock tables. False means the
// error has been shown; the list isn't changed either way.
bool TFMQBRCKAKOJISSEKI::WriteRows()
{
    const int kind = KeyKind(iWkmenyu);
    const int side = bTokuisaki ? 1 : 0;
    const bool goods = kind == 2;
    // The unsplit keys of a row of one key: every other key holds "none".
    int keys[6] = {999999, 999999, 999, 999, 0, 999}; // CSTM_CD TANTO_CD CLSS_CD CSTM_CAT GOODS_SEQ GOODS_GR
    // The positions follow the column order of the table, not the numbers of the kinds: goods,
    // kind 2, go to position 4. The company, kind 0, replaces nothing.
    switch (kind) {
    case 1: keys[0] = iNowCode; break;
    case 2: keys[4] = iNowCode; break;
    case 3: keys[5] = iNowCode; break;
    case 4: keys[1] = iNowCode; break;
    case 5: keys[2] = iNowCode; break;
    case 6: keys[3] = iNowCode; break;
    default: break;
    }
    const QString keyWhere = QStringLiteral("IS_TOKUISAKI = :SIDE AND CSTM_CD = :C1 AND TANTO_CD = :C2 AND CLSS_CD = :C3 AND "
                                            "CSTM_CAT = :C4 AND GOODS_SEQ = :C5 AND GOODS_GR = :C6 AND PROC_YM = :YM");
    TFDConnection* conn = nullptr;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        // Comes before the old figures are read, since the differences added to the remainder row
        // are calculated from them.
        LockMasterStore(MenuString());
        // The values must stand in the order in which keyWhere names its parameters: side, the six
        // keys, month. The INSERT column lists below rely on the same order.
        auto keyParams = [&](const int* K, int Ym) {
            return QVariantList{side, K[0], K[1], K[2], K[3], K[4], K[5], Ym};
        };
        // The row with no key set at all holds what isn't assigned to one key.
        const int remainder[6] = {999999, 999999, 999, 999, 0, 999};
        for (int i = 0; i < EditableRows() && i < ListJISK->Count(); ++i) {
            const TJISSEKI r = Row(i);
            const int ym = r.iYM;
            const Currency newGak = r.cTouGak;
            Currency newArari = r.cTArariGak;
            const Currency newSu = r.cTSuRyou;
            Currency oldGak, oldArari, oldSu;
            bool stored = false;
            {
                TFDQuery q(nullptr);
                q.Connection = conn;
                if (kind == 0) {
                    q.SQL->SetText(QStringLiteral("SELECT %1 AS GAK, ARARI_GAK, 0 AS SU FROM QB_CPNYAMNT WHERE PROC_YM = :YM")
                                       .arg(bTokuisaki ? QStringLiteral("UR_GAK") : QStringLiteral("SI_GAK")));
                    q.ParamByName(QStringLiteral("YM"))->AsInteger = ym;
                } else {
                    q.SQL->SetText(QStringLiteral("SELECT JUN_GAK AS GAK, ARARI_GAK, JUN_SU AS SU FROM QB_MOTHAMNT WHERE ") + keyWhere);
                    const QVariantList p = keyParams(keys, ym);
                    static const char* const names[8] = {"SIDE", "C1", "C2", "C3", "C4", "C5", "C6", "YM"};
                    for (int k = 0; k < 8; ++k)
                        q.ParamByName(QLatin1String(names[k]))->AsInteger = p.at(k).toInt();
                }
                q.Open();
                if (!q.Eof()) {
                    stored = true;
                    oldGak = Currency(q.FieldByName(QStringLiteral("GAK"))->AsFloat());
                    oldArari = Currency(q.FieldByName(QStringLiteral("ARARI_GAK"))->AsFloat());
                    oldSu = Currency(q.FieldByName(QStringLiteral("SU"))->AsFloat() / 10000.0);
                }
                q.Close();
            }
            // The purchase side has no gross profit of its own: the company's
            // gross profit stored with the month belongs to the sales side
            // and stays as it is.
            if (!bTokuisaki)
                newArari = oldArari;
            // A month without a record that was left at zero creates none. A stored month set to
            // zero goes on, so that its record becomes zero.
            if (!stored && newGak == Currency() && newArari == Currency() && newSu == Currency())
                continue;
            // The remainder row keeps keys + remainder = company total.
            const Currency sign = kind == 0 ? Currency(1) : Currency(-1);
            // Say the company has 100,000, of which a customer has 60,000 and the remainder
            // 40,000. Raising the customer to 70,000 adds -10,000 to the remainder, which becomes
            // 30,000. Raising the company to 120,000 instead adds 20,000 to the remainder.
            const Currency dGak = (newGak - oldGak) * sign;
            const Currency dArari = (newArari - oldArari) * sign;
            if (dGak != Currency() || dArari != Currency()) {
                const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_MOTHAMNT SET JUN_GAK = JUN_GAK + :DG, ARARI_GAK = "
                                                           "ARARI_GAK + :DA WHERE ") + keyWhere,
                                            QVariantList{dGak.ToDouble(), dArari.ToDouble()} + keyParams(remainder, ym));
                // No record was updated, so the remainder row doesn't exist yet and starts with
                // the difference. Its quantity stays 0, because quantities aren't balanced here.
                if (n == 0)
                    conn->ExecSQL(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, "
                                                 "GOODS_SEQ, GOODS_GR, PROC_YM, JUN_SU, JUN_GAK, ARARI_GAK) VALUES (:SIDE, :C1, "
                                                 ":C2, :C3, :C4, :C5, :C6, :YM, 0, :G, :A)"),
                                  keyParams(remainder, ym) + QVariantList{dGak.ToDouble(), dArari.ToDouble()});
            }
            if (kind == 0) {
                // An existing company record also holds the other side, so each side updates its
                // own columns and leaves the rest. A new record starts with zero for the other
                // side.
                if (stored && bTokuisaki)
                    conn->ExecSQL(QStringLiteral("UPDATE QB_CPNYAMNT SET UR_GAK = :G, ARARI_GAK = :A WHERE PROC_YM = :YM"),
                                  {newGak.ToDouble(), newArari.ToDouble(), ym});
                else if (stored)
                    conn->ExecSQL(QStringLiteral("UPDATE QB_CPNYAMNT SET SI_GAK = :G WHERE PROC_YM = :YM"),
                                  {newGak.ToDouble(), ym});
                else
                    conn->ExecSQL(QStringLiteral("INSERT INTO QB_CPNYAMNT (PROC_YM, UR_GAK, SI_GAK, ARARI_GAK) VALUES (:YM, "
                                                 ":U, :S, :A)"),
                                  {ym, bTokuisaki ? newGak.ToDouble() : 0.0, bTokuisaki ? 0.0 : newGak.ToDouble(),
                                   newArari.ToDouble()});
            } else {
                // Rounding to a whole number keeps a floating point error from costing a unit:
                // 12.5 is stored as 125000.
                const qint64 su = qRound64(newSu.ToDouble() * 10000.0);
                if (stored)
                    conn->ExecSQL(QStringLiteral("UPDATE QB_MOTHAMNT SET JUN_SU = :S, JUN_GAK = :G, ARARI_GAK = :A WHERE ") +
                                      keyWhere,
                                  QVariantList{su, newGak.ToDouble(), newArari.ToDouble()} + keyParams(keys, ym));
                else
                    conn->ExecSQL(QStringLiteral("INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, "
                                                 "GOODS_SEQ, GOODS_GR, PROC_YM, JUN_SU, JUN_GAK, ARARI_GAK) VALUES (:SIDE, :C1, "
                                                 ":C2, :C3, :C4, :C5, :C6, :YM, :S, :G, :A)"),
                                  keyParams(keys, ym) + QVariantList{su, newGak.ToDouble(), newArari.ToDouble()});
            }
            if (!goods)
                continue;
            // Past quantities never move the stock: the loss takes the change.
            const qint64 newQ = qRound64(newSu.ToDouble() * 10000.0);
            const qint64 oldQ = qRound64(oldSu.ToDouble() * 10000.0);
            const int godsRows = conn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_GODSAMNT WHERE GOODS_SEQ = :G AND "
                                                                    "PROC_YM = :YM"),
                                                     {iNowCode, ym})
                                     .toInt();
            // Makes sure the month has a goods record before a quantity is stored for it; a zero
            // quantity needs none.
            if (godsRows == 0 && newQ != 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSAMNT (GOODS_SEQ, PROC_YM) VALUES (:G, :YM)"), {iNowCode, ym});
            const QString qtyCol = bTokuisaki ? QStringLiteral("UR_SOU_SU") : QStringLiteral("SI_SOU_SU");
            // Sales raised from 10 to 12 add 2 to LOSS_SU, and purchases raised from 10 to 12 take
            // 2 away, both counted in ten-thousandths.
            const qint64 loss = bTokuisaki ? newQ - oldQ : -(newQ - oldQ);
            // Changes the record with warehouse code 999999; the records of other warehouse codes
            // stay as they are.
            const int n = conn->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET %1 = :Q, LOSS_SU = LOSS_SU + :L WHERE GOODS_SEQ = "
                                                       ":G AND PROC_YM = :YM AND SOKO_CD = 999999")
                                            .arg(qtyCol),
                                        {newQ, loss, iNowCode, ym});
            // No record existed, so the full quantity counts as the change.
            if (n == 0 && newQ != 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_SOKOAMNT (GOODS_SEQ, SOKO_CD, PROC_YM, %1, LOSS_SU) VALUES (:G, "
                                             "999999, :YM, :Q, :L)")
                                  .arg(qtyCol),
                              {iNowCode, ym, newQ, bTokuisaki ? newQ : -newQ});
        }
        // Reached after the last month has been written, so a run that failed earlier leaves no
        // log entry from here.
        WriteMasterLog(MenuString(), QStringLiteral("実績登録"));
        conn->Commit();
    } catch (const std::exception& E) {
        // conn is still null here if getting the connection was what failed.
        ShowMasterDbError(conn, E, 417, 418);
        return false;
    }
    return true;
}

// F4 has two roles: during entry it stores and the form stays open, otherwise it closes the form.
void TFMQBRCKAKOJISSEKI::btnF4Click()
{
    if (FEditing) {
        StoreEntry();
        return;
    }
    RetKey = 115;
    Close();
}

void TFMQBRCKAKOJISSEKI::btnF6Click()
{
    bToukiKei = !bToukiKei;
    if (FEditing)
        SetEditKeys();
    else
        SetViewKeys();
    // The rows don't depend on this switch, so redrawing the total is enough.
    ComputeTotals();
}

void TFMQBRCKAKOJISSEKI::btnF7Click()
{
    if (KeyKind(iWkmenyu) != 2)
        return;
    // The open cell must be stored before the flag changes, because CellLeft uses the flag to read
    // the number. A quantity of 12 would otherwise be taken as an amount of 12,000.
    if (FEditing && GridControl->IsInGrid(QApplication::focusWidget()))
        CellLeft(sgrJisseki->Col(), sgrJisseki->Row());
    bKingakuDisp = !bKingakuDisp;
    if (bKingakuDisp)
        SetEditDigits(edtGak, 3, 0);
    else if (iKeta > 0)
        SetEditDigits(edtGak, 5, iKeta);
    else
        SetEditDigits(edtGak, 1, 0);
    if (FEditing)
        SetEditKeys();
    else
        SetViewKeys();
    ShowGrid();
    // Enters the cell again so that the editor follows the new unit. The inner max keeps the upper
    // bound of the clamp from falling below 1.
    if (FEditing)
        GridControl->SetCellPos(sgrJisseki->Col(), std::clamp(sgrJisseki->Row(), 1, std::max(1, EditableRows())));
}

void TFMQBRCKAKOJISSEKI::btnF10Click()
{
    RetKey = 121;
    // Ending edit mode before closing keeps the cell editor's exit from taking its value over.
    // Nothing is written and no question is asked.
    FEditing = false;
    Close();
}

void TFMQBRCKAKOJISSEKI::btnTb5Click()
{
    // The right is tested again here and not just when the button is shown.
    if (CanOutputMenu(MenuString()))
        ExportGridText(sgrJisseki, MenuString(), true, true);
}

void TFMQBRCKAKOJISSEKI::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // During entry the grid control sees the keys first, and a Key of 0 means it used the key up.
    // F4, F6, F7 and F10 are left out because they are commands of the form even inside a cell.
    if (FEditing && Key != VK_F4 && Key != VK_F10 && Key != VK_F6 && Key != VK_F7 &&
        GridControl->IsInGrid(QApplication::focusWidget())) {
        GridControl->GridKeyDown(Key, Shift);
        if (Key == 0)
            return;
    }
    if (Shift.Empty()) {
        switch (Key) {
        case VK_F1:
            if (focusWidget() == edtCode) {
                Key = 0;
                // Puts the last accepted code back, which is empty if there was none yet.
                edtCode->SetText(FCodeText);
                return;
            }
            break;
        case VK_F2: Key = 0; PageGrid(-1); return;
        case VK_F3: Key = 0; PageGrid(1); return;
        case VK_F4: Key = 0; btnF4Click(); return;
        case VK_F5:
            if (!FEditing && KeyKind(iWkmenyu) != 0) {
                Key = 0;
                btnSelectClick();
                return;
            }
            break;
        case VK_F6: Key = 0; btnF6Click(); return;
        case VK_F7: Key = 0; btnF7Click(); return;
        case VK_F10: Key = 0; btnF10Click(); return;
        case VK_PRIOR: case VK_NEXT: case VK_HOME: case VK_END: case VK_UP: case VK_DOWN:
            // In the code field these keys belong to the text. Elsewhere they move the row while
            // viewing, and the clamp holds the result to grid rows 1 to 26.
            if (!FEditing && focusWidget() != edtCode) {
                const int row = sgrJisseki->Row();
                int to = row;
                if (Key == VK_HOME) to = 1;
                else if (Key == VK_END) to = kKjRows;
                else if (Key == VK_UP) to = row - 1;
                else if (Key == VK_DOWN) to = row + 1;
                else if (Key == VK_PRIOR) to = row - std::max(1, sgrJisseki->VisibleRowCount());
                else to = row + std::max(1, sgrJisseki->VisibleRowCount());
                sgrJisseki->SetRow(std::clamp(to, 1, kKjRows));
                Key = 0;
                return;
            }
            break;
        default: break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCKAKOJISSEKI::FormKeyPress(TObject* Sender, char16_t& Key)
{
    if (Key == 13 && focusWidget() == edtCode) {
        // The code is checked, and a found one moves on.
        Key = 0;
        // Moving the focus fires the field's exit as well, but by then the field holds the
        // accepted code, so the second check returns at once without loading again.
        if (edtCodeExit())
            focusNextChild();
        return;
    }
    TFMWGPR_011::FormKeyPress(Sender, Key);
    // The form's own handler goes first; a key it has set to 0 doesn't reach the cell.
    if (Key != 0 && FEditing && GridControl->IsInGrid(QApplication::focusWidget()))
        GridControl->GridKeyPress(Key);
}

void TFMQBRCKAKOJISSEKI::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before the controls exist, as the constructor sets the client size
    // first.
    if (!sgrJisseki)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlTitle->setGeometry(8, top, 300, 26);
    edtCode->SetBounds(316, top, 150, 26);
    pnlName->SetBounds(470, top, 300, 26);
    btnSelect->SetBounds(776, top, 60, 26);
    lblTani->SetBounds(8, top + 32, 400, 18);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    // Leaves room above for the title and unit lines and below for the total row and its message.
    // With top 80 and bottom 620 the grid is 428 high and ends at 560, the total row takes 564 to
    // 592 and the message 594 to 612. In a very low window the grid keeps 60.
    const int gridH = std::max(60, bottom - top - 56 - 56);
    sgrJisseki->SetBounds(8, top + 52, width() - 16, gridH);
    sgrSum->SetBounds(8, top + 52 + gridH + 4, width() - 16, 28);
    lblSumMsg->SetBounds(8, top + 52 + gridH + 34, width() - 16, 18);
}
