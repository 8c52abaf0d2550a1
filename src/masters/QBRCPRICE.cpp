/*
 * Shows goods prices in a grid and lets the user correct them row by row, on the sales or the
 * purchase side, or as reserved sales prices for a coming revision date. LoadList reads the goods
 * into List, ShowSorted orders them and places the cursor, and the grid controller's events drive
 * the rest: RowEnter copies a record into CurrRec, CellEnter fills the cell's edit, PriceExit
 * applies the typed price to CurrRec, and RowExit stores the row through StoreRow. FInputMode and
 * FKind decide which prices all these steps handle. Actions that reload, sort or switch the
 * display call LeaveGrid first, because that stores the row being edited or reports that it could
 * not be left.
 */
#include "masters/QBRCPRICE.h"

#include "controls/ssButtons.h"
#include "controls/ssEdit.h"
#include "controls/ssStringGrid.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_CmtxInfo.h"
#include "core/TDMQB_MASTER.h"
#include "util/TDM_001.h"
#include "core/TDM_CTRLINFO.h"
#include "masters/KENTO.h"
#include "masters/QBAPGOODSHD.h"
#include "masters/QBAPReserveKomiTan.h"
#include "masters/QBDMGOODS.h"
#include "masters/QBKRReservePrice.h"
#include "masters/QBMasterStore.h"
#include "masters/QBRCGOODS.h"
#include "masters/QBWNPriceRevisionYMD.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "shell/QBGridUtils.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_GridControl.h"
#include "shell/TObj_List.h"

#include <QApplication>
#include <QHBoxLayout>
#include <algorithm>

namespace {

// Goods whose code is exactly this text are kept out of the list by the query in LoadList.
const QString kPricePlaceholder = QString(16, QChar(0xFF9F));
constexpr int kPriceColCount = 11;
const int kPriceDesignWidths[kPriceColCount] = {32, 138, 24, 291, 162, 110, 105, 105, 105, 105, 105};
const QString kPriceCellFont = QStringLiteral("ＭＳ Ｐゴシック");
const QString kPriceTitleFont = QStringLiteral("ＭＳ ゴシック");

// Builds the hidden panel and the borderless edit for one price column and hands the edit back
// through Edit. The layout without margins makes the edit follow the panel's size, so placing the
// panel over a cell is enough.
TPanel* PriceCellPanel(TComponent* Owner, QWidget* Parent, const QString& Name, TssEdit*& Edit, const QString& EditName)
{
    auto* p = new TPanel(Owner, Parent);
    p->SetName(Name);
    p->SetBevelOuter(TPanelBevel::bvNone);
    p->hide();
    Edit = new TssEdit(Owner, p);
    Edit->SetName(EditName);
    Edit->setFrame(false);
    Edit->SetInputMode(imNumeric);
    Edit->SetNumSpaceOK(true);
    Edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* fill = new QHBoxLayout(p);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(Edit);
    return p;
}

// Text for a grid cell. The number of decimals is held to 0 to 4, so a Keta of 6 counts as 4.
// Without DMQB_MASTER the plain number is shown with no fixed decimals.
QString PriceCellText(Currency V, int Keta)
{
    return DMQB_MASTER ? DMQB_MASTER->SyousuDisp(std::clamp(Keta, 0, 4), V.ToDouble()) : QString::number(V.ToDouble());
}

// Text for the edit, with fixed decimals and no display formatting: 12.5 with a Keta of 2 gives
// "12.50".
QString PriceEditText(Currency V, int Keta)
{
    return QString::number(V.ToDouble(), 'f', std::clamp(Keta, 0, 4));
}

} // namespace

TFMQBRCPRICE::TFMQBRCPRICE(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBRCPRICE"));
    setProperty("QBClassName", QStringLiteral("TFMQBRCPRICE"));
    SetCaption(QStringLiteral("商品単価"));
    SetClientSize(1040, 640);
    KeyPreview = true;

    pnlKind = new TPanel(this, this);
    pnlKind->SetName(QStringLiteral("pnlKind"));
    pnlReserve = new TPanel(this, this);
    pnlReserve->SetName(QStringLiteral("pnlReserve"));
    auto* lbl = new TLabel(this, pnlReserve);
    lbl->SetCaption(QStringLiteral("単価の改定日："));
    lbl->SetBounds(8, 5, 110, 18);
    pnlRevisionYmd = new TPanel(this, pnlReserve);
    pnlRevisionYmd->SetName(QStringLiteral("pnlRevisionYmd"));
    pnlRevisionYmd->SetBevelOuter(TPanelBevel::bvNone);
    pnlRevisionYmd->SetBounds(118, 2, 220, 24);
    btnChange = new TssButton(this, pnlReserve);
    btnChange->SetName(QStringLiteral("btnChange"));
    btnChange->SetCaption(QStringLiteral("変更"));
    // The button takes no focus, so a click leaves the cell edit focused and LeaveGrid can still
    // see that a row is open and close it in order.
    btnChange->setFocusPolicy(Qt::NoFocus);
    btnChange->SetBounds(344, 1, 60, 26);
    btnChange->OnClick = [this](TObject*) { ChangeRevisionDate(); };
    pnlReserve->hide();

    sgrPrice = new TssStringGrid(this, this);
    sgrPrice->SetName(QStringLiteral("sgrPrice"));
    sgrPrice->SetColCount(kPriceColCount);
    sgrPrice->SetFixedCols(0);
    sgrPrice->SetFixedRows(1);
    sgrPrice->SetRowCount(2);
    const char16_t* titles[kPriceColCount] = {u"組",       u"コード",     u"頭",       u"商品名",     u"規格",    u"税抜き単価",
                                         u"税込み単価", u"本体価格", u"税抜き単価", u"税込み単価", u"本体価格"};
    for (int c = 0; c < kPriceColCount; ++c) {
        sgrPrice->SetCells(c, 0, QString::fromUtf16(titles[c]));
        sgrPrice->SetFixedColAlignment(c, TAlignment::taCenter);
        // Columns 0 and 2 are centred, 1, 3 and 4 stand left, and the prices from 5 on stand
        // right.
        sgrPrice->SetColAlignment(c, c == 0 || c == 2   ? TAlignment::taCenter
                                     : c <= 4           ? TAlignment::taLeftJustify
                                                        : TAlignment::taRightJustify);
    }
    // The prices in the proportional gothic, whatever the grid's font.
    for (int c = 5; c < kPriceColCount; ++c) {
        TFont f = sgrPrice->Font();
        f.Name = kPriceCellFont;
        sgrPrice->SetColFont(c, f);
    }
    // The cursor may stand only in the price columns of the side shown. Code that places it
    // elsewhere must first bring the column into this range, as SortBy and RowExit do.
    sgrPrice->OnSelectCell = [this](TObject*, int ACol, int, bool& CanSelect) {
        CanSelect = ACol >= FirstPriceCol() && ACol <= LastPriceCol();
    };
    sgrPrice->OnMouseUp = [this](TObject*, TMouseButton, TShiftState, int X, int Y) {
        int col = -1, row = -1;
        sgrPrice->MouseToCell(X, Y, col, row);
        if (row != 0 || col < 0)
            return;
        // The column number is used directly as the sort key, so TKindSort must keep the order of
        // the columns, followed by the three reserved prices. In reservation mode columns 5 to 7
        // show the reserved prices and are moved on by 6: a click on column 5 gives key 11.
        TKindSort key = static_cast<TKindSort>(col);
        if (FInputMode == Reserve && col >= 5 && col <= 7)
            key = static_cast<TKindSort>(col + 6);
        // The open row is stored before sorting, since a sort changes the index under which the
        // row is found. If the row cannot be left, the order stays as it is.
        if (LeaveGrid())
            SortBy(key);
    };

    pnlUriNuki = PriceCellPanel(this, this, QStringLiteral("pnlUriNuki"), edtUriNuki, QStringLiteral("edtUriNuki"));
    pnlUriKomi = PriceCellPanel(this, this, QStringLiteral("pnlUriKomi"), edtUriKomi, QStringLiteral("edtUriKomi"));
    pnlUriHontai = PriceCellPanel(this, this, QStringLiteral("pnlUriHontai"), edtUriHontai, QStringLiteral("edtUriHontai"));
    pnlSiNuki = PriceCellPanel(this, this, QStringLiteral("pnlSiNuki"), edtSiNuki, QStringLiteral("edtSiNuki"));
    pnlSiKomi = PriceCellPanel(this, this, QStringLiteral("pnlSiKomi"), edtSiKomi, QStringLiteral("edtSiKomi"));

    // Prices that are only shown have no row entry: F5 follows the cursor.
    sgrPrice->OnEnterCell = [this](TObject*, int, int) {
        if (IsViewOnly())
            OfferSpecialPrice();
    };

    List = new TObj_List(sizeof(TDisp_Rec));
    GridControl = new TObj_GridControl(this);
    GridControl->SetGrid(sgrPrice);
    GridControl->SetList(List);
    // Columns 5 to 9 get an edit, matching EditOf. Column 10 has none and is only displayed.
    GridControl->SetCellPanel(5, pnlUriNuki);
    GridControl->SetCellPanel(6, pnlUriKomi);
    GridControl->SetCellPanel(7, pnlUriHontai);
    GridControl->SetCellPanel(8, pnlSiNuki);
    GridControl->SetCellPanel(9, pnlSiKomi);
    // The row being edited is drawn from CurrRec, because its new values reach List only after
    // RowExit has stored them. Drawing it from List would bring back the old prices on screen.
    GridControl->OnDispRow = [this](TObject*, int, int ARow, int Index, bool) {
        ShowRow(ARow == CurrRow ? CurrRec : List->Item<TDisp_Rec>(Index), ARow);
    };
    GridControl->OnClearRow = [this](TObject*, int, int ARow, int, bool) {
        for (int c = 0; c < kPriceColCount; ++c)
            sgrPrice->SetCells(c, ARow, QString());
    };
    GridControl->OnRowEnter = [this](TObject*, int, int ARow, int Index, bool) { RowEnter(ARow, Index); };
    GridControl->OnCellEnter = [this](TObject*, int ACol, int ARow, int, bool) { CellEnter(ACol, ARow); };
    GridControl->OnRowExit = [this](TObject*, int, int ARow, int Index, bool) { RowExit(ARow, Index); };
    GridControl->OnGridReturnKey = [this](TObject*, int, int ARow, int, bool) {
        if (ARow < GridControl->LastRow()) {
            Word k = VK_DOWN;
            GridControl->GridKeyDown(k, {});
        } else {
            // The last row stays; the cell is entered again.
            GridControl->SetCellPos(sgrPrice->Col(), ARow);
        }
    };
    // F1 drops the changes of the row and moves up. FDropRow makes PriceExit put the old text back
    // and RowExit skip the store. It is set only around the GridKeyDown call, so later exits store
    // as usual. The first data row has no row above it, and the key does nothing there.
    GridControl->OnGridF1Key = [this](TObject*, int, int ARow, int, bool) {
        if (ARow <= sgrPrice->FixedRows())
            return;
        FDropRow = true;
        Word k = VK_UP;
        GridControl->GridKeyDown(k, {});
        FDropRow = false;
    };
    // The column is captured by value, so each edit keeps its own number after the loop has ended.
    for (int c = 5; c <= 9; ++c)
        EditOf(c)->OnExit = [this, c](TObject*) { PriceExit(c); };

    btnCF4Reserve = new TssButton(this, pnlTop);
    btnCF4Reserve->SetName(QStringLiteral("btnCF4Reserve"));
    btnCF4Reserve->SetCaption(QStringLiteral("売上単価予約"));
    btnCF4Reserve->setFocusPolicy(Qt::NoFocus);
    btnCF4Reserve->OnClick = [this](TObject*) { EnterReserveMode(); };
    btnCF1ForReserve = new TssButton(this, pnlTop);
    btnCF1ForReserve->SetName(QStringLiteral("btnCF1ForReserve"));
    btnCF1ForReserve->SetCaption(QStringLiteral("税込一括計算"));
    btnCF1ForReserve->setFocusPolicy(Qt::NoFocus);
    btnCF1ForReserve->hide();
    // The open row is stored before the dialog starts. The goods under the cursor must be
    // remembered before LoadList, which empties the list it is looked up in.
    btnCF1ForReserve->OnClick = [this](TObject*) {
        if (!LeaveGrid())
            return;
        std::unique_ptr<TFMQBAPReserveKomiTan> d(TFMWGPR_001::Create<TFMQBAPReserveKomiTan>(this));
        if (d->ExecuteGoodsIchiran()) {
            RememberCursorGoods();
            LoadList();
        } else {
            sgrPrice->SetFocus();
        }
    };

    btnTb1->OnClick = [this](TObject*) {
        if (FInputMode == Nomal)
            SwitchSide();
    };
    btnTb5->OnClick = [this](TObject*) {
        if (FInputMode != Reserve || !CanOutputMenu(MenuString()))
            return;
        std::unique_ptr<TFMQBKRReservePrice> d(TFMWGPR_001::Create<TFMQBKRReservePrice>(this));
        d->ExecuteForRCPRICE();
    };
    btnTb7->OnClick = [this](TObject*) {
        if (FInputMode != Nomal || !CanOutputMenu(MenuString()))
            return;
        std::unique_ptr<TFMKENTO> d(TFMWGPR_001::Create<TFMKENTO>(this));
        d->Execute(500, true);
    };
    // These function buttons go through FormKeyDown, so a click and the key itself obey the same
    // conditions.
    auto key = [this](Word K) {
        Word k = K;
        FormKeyDown(this, k, {});
    };
    btnF1->OnClick = [this](TObject*) {
        if (GridControl->IsInGrid(QApplication::focusWidget())) {
            SetLastKey(VK_F1);
            Word k = VK_F1;
            GridControl->GridKeyDown(k, {});
        }
    };
    // A list that is only shown (the grid in selection mode) pages as the
    // grid itself does.
    auto page = [this, key](Word K) {
        if (GridControl->EditMode())
            key(K);
        else
            SendKey(sgrPrice, K, {});
    };
    btnF2->OnClick = [page](TObject*) { page(VK_PRIOR); };
    btnF3->OnClick = [page](TObject*) { page(VK_NEXT); };
    btnF4->OnClick = [key](TObject*) { key(VK_F4); };
    btnF5->OnClick = [key](TObject*) { key(VK_F5); };
    btnF8->OnClick = [key](TObject*) { key(VK_F8); };
    btnF10->OnClick = [key](TObject*) { key(VK_F10); };
    DoCreate();
}

// The form owns List and deletes it after DoDestroy has run.
TFMQBRCPRICE::~TFMQBRCPRICE()
{
    DoDestroy();
    delete List;
}

// Starts with no search conditions, in normal mode, sorted by goods code ascending. Any LK_Kind
// other than "S" shows the sales side.
void TFMQBRCPRICE::Execute(const QString& LK_Kind)
{
    FKind = LK_Kind == QStringLiteral("S") ? QStringLiteral("S") : QStringLiteral("U");
    AP_Name.clear();
    AP_Kasira.clear();
    AP_Code.clear();
    AP_ECode.clear();
    AP_Type.clear();
    AP_GRCD = 0;
    AP_SireCd = 0;
    FKindSort = ksGoodsCD;
    SortFlg = true;
    FInputMode = Nomal;
    pnlReserve->hide();
    // The menu string must be set before the next step, because the right to update is looked up
    // by it. A caller's own string is kept.
    if (MenuString().isEmpty())
        SetMenuString(QStringLiteral("H3_7"));
    FIsCanUpdate = CanUpdateMenu(MenuString());
    ShowModal();
}

// Either condition alone makes the screen display-only. ShowSorted then leaves edit mode off,
// StoreRow refuses to write, and EnterReserveMode does not offer to set a missing revision date.
bool TFMQBRCPRICE::IsViewOnly() const
{
    return TLK_EXEINFO.PcRole == 1 || !FIsCanUpdate;
}

// Gives null for every column without an edit, column 10 among them, so callers with an arbitrary
// column have to test the result.
TssEdit* TFMQBRCPRICE::EditOf(int Col) const
{
    switch (Col) {
    case 5:
        return edtUriNuki;
    case 6:
        return edtUriKomi;
    case 7:
        return edtUriHontai;
    case 8:
        return edtSiNuki;
    case 9:
        return edtSiKomi;
    default:
        return nullptr;
    }
}

// Builds one text per grid column, in column order. Prices that do not apply to the goods become
// blank, not zero: IS_UTIZEI of 1 blanks column 5, a KND_UR_KAZEI other than 1 blanks 6 and 7, and
// a KND_SI_KAZEI other than 1 blanks 9 and 10. Column 5 to 7 take the reserved or the current
// prices depending on the mode.
QStringList TFMQBRCPRICE::RowTexts(const TDisp_Rec& R) const
{
    QStringList t;
    // The group is padded with zeros to three digits, so 7 is shown as 007.
    t << QStringLiteral("%1").arg(R.GOODS_GR, 3, 10, QLatin1Char('0')) << FixedToStr(R.GOODS_CD)
      << QString::asprintf("%-2s", FixedToStr(R.GOODS_INI).toUtf8().constData()) << FixedToStr(R.GOODS_NM)
      << FixedToStr(R.GOODS_TYPE);
    const bool utizei = R.IS_UTIZEI == 1;
    const bool urTax = R.KND_UR_KAZEI == 1, siTax = R.KND_SI_KAZEI == 1;
    const int uk = R.UR_PRICE_KETA, sk = R.SI_PRICE_KETA;
    if (FInputMode == Reserve) {
        t << (utizei ? QString() : PriceCellText(R.RSV_UR_NUKI_PRC, uk))
          << (urTax ? PriceCellText(R.RSV_UR_KOMI_PRC, uk) : QString())
          << (urTax ? PriceCellText(R.RSV_UR_HONTAI_PRC, uk) : QString());
    } else {
        t << (utizei ? QString() : PriceCellText(R.UR_NUKI_PRC, uk)) << (urTax ? PriceCellText(R.UR_KOMI_PRC, uk) : QString())
          << (urTax ? PriceCellText(R.UR_HONTAI_PRC, uk) : QString());
    }
    t << PriceCellText(R.SI_NUKI_PRC, sk) << (siTax ? PriceCellText(R.SI_KOMI_PRC, sk) : QString())
      << (siTax ? PriceCellText(R.SI_HONTAI_PRC, sk) : QString());
    return t;
}

// Writes the texts and fonts of one row. The font is set for all three sales price cells even when
// nothing is red, since a cell that was red before would otherwise keep that look after the mode
// or the price has changed.
void TFMQBRCPRICE::ShowRow(const TDisp_Rec& R, int ARow)
{
    const QStringList t = RowTexts(R);
    for (int c = 0; c < kPriceColCount; ++c)
        sgrPrice->SetCells(c, ARow, t.value(c));
    // A reserved price that differs from the current one: bold red.
    const bool utizei = R.IS_UTIZEI == 1;
    // An IS_KEEP value of 0 marks a difference. For the third price it counts only when IS_UTIZEI
    // is 1, the case in which RowEnter lets that price be typed.
    const bool red[3] = {R.IS_KEEP_NUKI == 0, R.IS_KEEP_KOMI == 0, R.IS_KEEP_HONTAI == 0 && utizei};
    for (int i = 0; i < 3; ++i) {
        TFont f = sgrPrice->ColFont(5 + i);
        if (FInputMode == Reserve && red[i]) {
            f.Color = RGB(204, 68, 41);
            f.Style << fsBold;
        }
        sgrPrice->SetCellFont(5 + i, ARow, f);
    }
}

// Both sides always exist in the grid; the one not shown gets width 0. On the sales side columns 5
// to 7 are 110 wide and 8 to 10 are 0, on the purchase side the reverse.
void TFMQBRCPRICE::SetColumnWidths()
{
    const bool urSide = FKind == QStringLiteral("U");
    for (int c = 0; c < kPriceColCount; ++c) {
        int w = kPriceDesignWidths[c];
        if (c >= 5)
            w = (c <= 7) == urSide ? kPriceDesignWidths[5] : 0;
        sgrPrice->SetColWidths(c, w);
    }
}

// Brings captions, colours, column widths and buttons in line with FInputMode, FKind and the right
// to update. It does not redraw the data rows, so a caller that changes the mode or the side
// follows it with RefreshAll.
void TFMQBRCPRICE::SetModeDisplay()
{
    const bool view = IsViewOnly();
    const bool rsv = FInputMode == Reserve;
    const bool urSide = FKind == QStringLiteral("U");
    SetCaption(rsv ? QStringLiteral("売上単価改定の予約") : QStringLiteral("商品単価"));
    if (view)
        pnlKind->SetCaption(urSide ? QStringLiteral("売上単価の確認") : QStringLiteral("仕入単価の確認"));
    else if (rsv)
        pnlKind->SetCaption(QStringLiteral("売上単価改定の予約"));
    else
        pnlKind->SetCaption(urSide ? QStringLiteral("売上単価の連続修正") : QStringLiteral("仕入単価の連続修正"));
    pnlKind->SetColor(rsv ? RGB(192, 224, 255) : RGB(238, 238, 238));
    sgrPrice->SetFixedColor(rsv ? clNavy : RGB(9, 89, 48));
    TFont title = sgrPrice->Font();
    title.Color = clWhite;
    sgrPrice->SetRowFont(0, title);
    // The price titles in the fixed-pitch gothic (a column's font would
    // take their colour as well).
    title.Name = kPriceTitleFont;
    for (int c = 5; c < kPriceColCount; ++c)
        sgrPrice->SetCellFont(c, 0, title);
    pnlReserve->setVisible(rsv);
    // A revision date of 0 means that none is set, and the caption stays blank.
    if (rsv)
        pnlRevisionYmd->SetCaption(FRevisionYmd > 0 ? FormatEraDateWithWeekday(YmdToDate(FRevisionYmd)) : QString());
    SetColumnWidths();

    // The buttons are cleared first and then only those with a function in this state are set. F1
    // is left out when nothing can be typed, and F10 in reservation mode, where FormKeyDown
    // ignores that key too.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    if (!view)
        SetFunctionButton(1, 512);
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    // F4 leaves the reservation mode whether its prices are typed or only
    // shown; a screen that only shows reads 確認終了 in either mode.
    if (view)
        SetFunctionButton(4, 586);
    else if (rsv) {
        btnF4->SetCaption(QStringLiteral("予約終了"));
        btnF4->SetEnabled(true);
    } else
        SetFunctionButton(4, 585);
    // F5 depends on the goods under the cursor, so its caption and state are worked out separately
    // and again on each row change.
    OfferSpecialPrice();
    btnF8->SetCaption(QStringLiteral("条件検索"));
    btnF8->SetEnabled(true);
    if (!rsv)
        SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();

    BeginControlButtonUpdate();
    ClearControlButtons();
    auto tool = [](TssButton* B, const QString& Caption, bool On) {
        B->SetCaption(On ? Caption : QString());
        B->SetEnabled(On);
    };
    tool(btnTb1, urSide ? QStringLiteral("仕入単価") : QStringLiteral("売上単価"), !rsv);
    tool(btnTb5, QStringLiteral("ﾌｧｲﾙ切出"), rsv && CanOutputMenu(MenuString()));
    tool(btnTb7, QStringLiteral("一覧表印刷"), !rsv && CanOutputMenu(MenuString()));
    EndControlButtonUpdate();
    // Reservations that are only shown can be looked at; the batch
    // computation and the company-wide revision date store, and are not
    // offered then.
    btnCF4Reserve->setVisible(!rsv && urSide);
    btnCF1ForReserve->setVisible(rsv && !view);
    btnChange->SetEnabled(!view);
    // Puts the two reservation buttons back over the toolbar buttons whose places they share, now
    // that their visibility has changed.
    FormResize(this);
    if (view)
        DspGuideMessage(1045);
}

// Reads everything again from the database and ends with the sorted display. An open row must have
// been left before, because its unsaved values are discarded here, and FSaveGoodsCD must already
// name the goods the cursor is to return to.
void TFMQBRCPRICE::LoadList()
{
    // Without DM_CTRLINFO the price setting and the revision date keep the values they had.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        FIsIntPrcCmtx = DM_CTRLINFO->AsInteger(QStringLiteral("IS_INT_PRC_CMTX")) == 1;
        FRevisionYmd = DM_CTRLINFO->AsInteger(QStringLiteral("NEXT_PRC_REVISION_YMD"));
    }
    if (!FCmtx)
        FCmtx = std::make_unique<TDMQB_CmtxInfo>(nullptr);
    FCmtx->Refresh();
    // Editing is switched off and CurrRow cleared before the list is emptied, so no row counts as
    // being edited while the records are replaced.
    GridControl->SetEditMode(false);
    CurrRow = -1;
    List->Clear();
    // The prefix must be the alias the query below gives to QB_GODSMSTR. The condition text is
    // appended directly behind an existing WHERE term, so it has to continue it or be empty; its
    // values travel as parameters.
    TQBSqlText cond = TFMQBAPGOODSHD::ConditionSql(QStringLiteral("G"), AP_Name, AP_Kasira, AP_GRCD, AP_Code, AP_ECode,
                                                   AP_SireCd, AP_Type);
    TFDQuery q(nullptr);
    q.ConnectionName = DMConnectionName();
    // The inner join limits the list to goods linked to the current LINK_CD. The reservation is
    // joined with LEFT JOIN and its PRC_NO test stands in the ON part: in the WHERE part it would
    // drop all goods without a reservation. The RSV_ names keep the reserved columns apart from
    // those of the same name in G.*.
    q.SQL->SetText(QStringLiteral("SELECT G.*, R.GOODS_SEQ AS RSV_GOODS_SEQ, R.IS_KEEP_NUKI_PRC AS RSV_IS_KEEP_NUKI_PRC,"
                                  " R.IS_KEEP_KOMI_PRC AS RSV_IS_KEEP_KOMI_PRC, R.IS_UTIZEI_PRC AS RSV_IS_UTIZEI_PRC,"
                                  " R.UR_NUKI_PRC AS RSV_UR_NUKI_PRC, R.UR_KOMI_PRC AS RSV_UR_KOMI_PRC,"
                                  " R.UR_HONTAI_PRC AS RSV_UR_HONTAI_PRC, R.UR_PRC_CMTX AS RSV_UR_PRC_CMTX"
                                  " FROM QB_GODSMSTR G JOIN QB_GODSLINK K ON K.GOODS_SEQ = G.GOODS_SEQ AND K.LINK_CD = :LINK_CD"
                                  " LEFT JOIN QB_GODSRSVU R ON R.GOODS_SEQ = G.GOODS_SEQ AND R.PRC_NO = 1"
                                  " WHERE G.GOODS_CD <> :PH")
                   + cond.Text + QStringLiteral(" ORDER BY G.GOODS_CD"));
    q.ParamByName(QStringLiteral("LINK_CD"))->AsInteger = TLK_EXEINFO.LinkCd;
    q.ParamByName(QStringLiteral("PH"))->AsString = kPricePlaceholder;
    for (const auto& p : cond.Params)
        q.ParamByName(p.first)->Value = p.second;
    q.Open();
    TDMQB_CmtxInfo* cmtx = FCmtx.get();
    // The callback holds a plain pointer, which stays valid through the loop because FCmtx belongs
    // to the form.
    const QBRCPRICE::TRateFunc rate = [cmtx](int No, int Ymd, int& Rit) { return cmtx->Check_GoodsCmtxNo_Ex(No, Ymd, Rit); };
    try {
        for (; !q.Eof(); q.Next()) {
            // Each record gets its current and its reserved prices in one pass, which is why both
            // the working date and the revision date are handed over. Switching the mode or the
            // side later needs no new read for that reason.
            const TDisp_Rec r = QBRCPRICE::FillRec(QBRCPRICE::ReadGoodsRow(q), TLK_EXEINFO.WorkYmd, FRevisionYmd,
                                                   FIsIntPrcCmtx, rate);
            List->Add(r);
        }
    } catch (const std::exception& E) {
        // No tax table: no prices can be computed, none are shown.
        List->Clear();
        ErrorMessage(ExceptionText(E));
    }
    q.Close();
    // The current order; the cursor goes to the goods remembered before the
    // load, on the first price column of the side shown.
    ShowSorted(FirstPriceCol());
}

// Orders by the chosen column and then by goods code; for ksGoodsCD the first step leaves 0 and
// the code alone decides. Descending order negates the whole result, including the second step:
// two goods at 100 with codes A1 and A2 come as A1, A2 ascending and as A2, A1 descending.
int TFMQBRCPRICE::CompareRec(const TDisp_Rec& A, const TDisp_Rec& B) const
{
    auto cmpText = [](const auto& a, const auto& b) { return QString::compare(FixedToStr(a), FixedToStr(b)); };
    auto cmpVal = [](Currency a, Currency b) { return a < b ? -1 : a > b ? 1 : 0; };
    int r = 0;
    switch (FKindSort) {
    case ksGoodsGR: r = A.GOODS_GR < B.GOODS_GR ? -1 : A.GOODS_GR > B.GOODS_GR ? 1 : 0; break;
    case ksGoodsCD: r = 0; break;
    case ksGoodsINI: r = cmpText(A.GOODS_INI, B.GOODS_INI); break;
    case ksGoodsNM: r = cmpText(A.GOODS_NM, B.GOODS_NM); break;
    case ksGoodsType: r = cmpText(A.GOODS_TYPE, B.GOODS_TYPE); break;
    case ksUrNukiPrc: r = cmpVal(A.UR_NUKI_PRC, B.UR_NUKI_PRC); break;
    case ksUrKomiPrc: r = cmpVal(A.UR_KOMI_PRC, B.UR_KOMI_PRC); break;
    case ksUrHontaiPrc: r = cmpVal(A.UR_HONTAI_PRC, B.UR_HONTAI_PRC); break;
    case ksSiNukiPrc: r = cmpVal(A.SI_NUKI_PRC, B.SI_NUKI_PRC); break;
    case ksSiKomiPrc: r = cmpVal(A.SI_KOMI_PRC, B.SI_KOMI_PRC); break;
    case ksSiHontaiPrc: r = cmpVal(A.SI_HONTAI_PRC, B.SI_HONTAI_PRC); break;
    case ksRsvUrNukiPrc: r = cmpVal(A.RSV_UR_NUKI_PRC, B.RSV_UR_NUKI_PRC); break;
    case ksRsvUrKomiPrc: r = cmpVal(A.RSV_UR_KOMI_PRC, B.RSV_UR_KOMI_PRC); break;
    case ksRsvUrHontaiPrc: r = cmpVal(A.RSV_UR_HONTAI_PRC, B.RSV_UR_HONTAI_PRC); break;
    }
    if (r == 0)
        r = cmpText(A.GOODS_CD, B.GOODS_CD);
    return SortFlg ? r : -r;
}

// Keeps the code and not the index, because a sort or a reload moves the goods to another index.
// With no record under the cursor the remembered code is cleared.
void TFMQBRCPRICE::RememberCursorGoods()
{
    const int cursor = GridControl->RowToIndex(sgrPrice->Row());
    FSaveGoodsCD = cursor >= 0 && cursor < List->Count() ? FixedToStr(List->Item<TDisp_Rec>(cursor).GOODS_CD) : QString();
}

// The same key again turns the order round, a new key starts ascending. As Execute starts with
// goods code ascending, the first click on the code title gives descending order.
void TFMQBRCPRICE::SortBy(TKindSort Key)
{
    SortFlg = Key == FKindSort ? !SortFlg : true;
    FKindSort = Key;
    // The goods under the cursor stays under it (the row has been left
    // before a sort; the grid still has its cursor there).
    RememberCursorGoods();
    ShowSorted(sgrPrice->Col() >= FirstPriceCol() && sgrPrice->Col() <= LastPriceCol() ? sgrPrice->Col() : FirstPriceCol());
}

// Sorts List and rebuilds the display from it, then puts the cursor on the goods in FSaveGoodsCD
// at column Col. List must be filled and the open row left before the call.
void TFMQBRCPRICE::ShowSorted(int Col)
{
    List->SetCompareItemsOf<TDisp_Rec>([this](const TDisp_Rec& A, const TDisp_Rec& B) { return CompareRec(A, B); });
    List->Sort();
    const int col = Col;
    CurrRow = -1;
    GridControl->SetMaxRec(List->Count());
    GridControl->SetEditMode(false);
    SetModeDisplay();
    // With no records there is no cell to enter, so edit mode stays off and the cursor is not
    // placed.
    if (List->Count() == 0) {
        GridControl->RefreshAll();
        return;
    }
    // If the remembered goods are no longer in the list, for instance after new search conditions,
    // the cursor goes to the first record.
    int at = 0;
    for (int i = 0; i < List->Count(); ++i)
        if (FixedToStr(List->Item<TDisp_Rec>(i).GOODS_CD) == FSaveGoodsCD) {
            at = i;
            break;
        }
    if (IsViewOnly()) {
        // Only shown: the cursor still stands in a price column, the only
        // cells it may move to.
        GridControl->RefreshAll();
        sgrPrice->SetFocus();
        GridControl->SetCellPos(col, GridControl->IndexToRow(at));
        // Called after the cursor has been placed, because in a display-only screen F5 depends on
        // the row the cursor is in.
        OfferSpecialPrice();
        return;
    }
    GridControl->SetEditMode(true);
    sgrPrice->SetFocus();
    GridControl->SetCellPos(col, GridControl->IndexToRow(at));
}

// Makes CurrRec the working copy of the row. List keeps the values as loaded or last stored, which
// RowExit needs in order to see a change or to drop it.
void TFMQBRCPRICE::RowEnter(int ARow, int Index)
{
    if (Index < 0 || Index >= List->Count())
        return;
    CurrRec = List->Item<TDisp_Rec>(Index);
    CurrRow = ARow;
    const bool utizei = CurrRec.IS_UTIZEI == 1;
    // With IS_UTIZEI of 1 the first sales price is locked and the other two can be typed.
    // Otherwise the first is open, the second only when KND_UR_KAZEI is 1, and the third is
    // locked. CellEnter empties a locked edit and PriceExit ignores it.
    edtUriNuki->setReadOnly(utizei);
    edtUriKomi->setReadOnly(!utizei && CurrRec.KND_UR_KAZEI != 1);
    edtUriHontai->setReadOnly(!utizei);
    edtSiKomi->setReadOnly(CurrRec.KND_SI_KAZEI != 1);
    edtSiNuki->setReadOnly(false);
    OfferSpecialPrice();
}

// Decides whether F5 is offered: only on the sales side and only for goods whose IS_UTIZEI is not
// 1. While editing, the open row in CurrRec is asked; a display-only screen has no open row, so
// the record under the cursor is taken from List. SpecialPrice tests the button's state, so this
// also governs the F5 key.
void TFMQBRCPRICE::OfferSpecialPrice()
{
    bool on = false;
    if (FKind == QStringLiteral("U")) {
        if (!IsViewOnly()) {
            on = GridControl->EditMode() && CurrRow >= 0 && CurrRec.IS_UTIZEI != 1;
        } else {
            const int index = GridControl->RowToIndex(sgrPrice->Row());
            on = index >= 0 && index < List->Count() && List->Item<TDisp_Rec>(index).IS_UTIZEI != 1;
        }
    }
    btnF5->SetCaption(on ? QStringLiteral("特別単価") : QString());
    btnF5->SetEnabled(on);
}

// Prepares the edit for the cell just entered, from CurrRec. RowEnter must have run for this row,
// since both the values and the locks come from it.
void TFMQBRCPRICE::CellEnter(int ACol, int ARow)
{
    TssEdit* e = EditOf(ACol);
    if (!e)
        return;
    const bool sales = ACol <= 7;
    const int keta = sales ? CurrRec.UR_PRICE_KETA : CurrRec.SI_PRICE_KETA;
    // Prices with decimals may have 7 digits before the point, those without may have 9.
    e->SetMaxLenSeisu(keta > 0 ? 7 : 9);
    e->SetMaxLenSyosu(std::clamp(keta, 0, 4));
    SetEditTextWidth(e);
    if (e->isReadOnly()) {
        e->SetText(QString());
        ClearGuideMessage();
        FEntryValue.clear();
        return;
    }
    const bool rsv = FInputMode == Reserve;
    Currency v;
    switch (ACol) {
    case 5: v = rsv ? CurrRec.RSV_UR_NUKI_PRC : CurrRec.UR_NUKI_PRC; break;
    case 6: v = rsv ? CurrRec.RSV_UR_KOMI_PRC : CurrRec.UR_KOMI_PRC; break;
    case 7: v = rsv ? CurrRec.RSV_UR_HONTAI_PRC : CurrRec.UR_HONTAI_PRC; break;
    case 8: v = CurrRec.SI_NUKI_PRC; break;
    default: v = CurrRec.SI_KOMI_PRC; break;
    }
    e->SetText(PriceEditText(v, keta));
    // The text is read back from the edit, so that PriceExit compares like with like even if the
    // edit has reformatted what it was given.
    FEntryValue = e->Text();
    if (rsv) {
        e->SetHint(QStringLiteral("売上単価(予約)"));
        DspGuideMessage(QStringLiteral("改定を予約した単価は赤色で表示されます。取り消す場合は、金額を空欄にしてください。"));
        // While column 5 or 6 is being typed, the cell of the third price shows the reserved value
        // held in CurrRec.
        if ((ACol == 5 || ACol == 6) && CurrRec.KND_UR_KAZEI == 1)
            sgrPrice->SetCells(7, ARow, PriceCellText(CurrRec.RSV_UR_HONTAI_PRC, CurrRec.UR_PRICE_KETA));
    } else {
        // The purchase side's price cells hold purchase prices: a hint
        // naming the selling price there would tell the user the wrong thing.
        e->SetHint(sales ? QStringLiteral("売上単価") : QStringLiteral("仕入単価"));
        DspInputGuideMessage(e);
    }
    e->SelectAll();
}

// Takes the typed price into CurrRec; nothing is written to the database until the row is left.
// When the input is refused, the old text and the focus go back to the edit, and that returned
// focus is what makes LeaveGrid report false.
void TFMQBRCPRICE::PriceExit(int Col)
{
    TssEdit* e = EditOf(Col);
    if (!e || CurrRow < 0 || e->isReadOnly())
        return;
    if (FDropRow) {
        e->SetText(FEntryValue);
        return;
    }
    // An untouched cell leaves CurrRec alone. Otherwise its displayed text would replace the exact
    // value: 12.346 shown with two decimals reads 12.35 and would be taken over as that.
    if (e->Text() == FEntryValue)
        return;
    // A blank counts as 0, but ApplyReserved is also told that the field was empty, because in
    // reservation mode a blank cancels the reserved price. ApplyPrice does not get this flag, so
    // in normal mode a blank is simply 0.
    const bool empty = e->Text().trimmed().isEmpty();
    Currency v;
    try {
        v = empty ? Currency() : e->AsCurrency();
    } catch (const std::exception&) {
        e->SetText(FEntryValue);
        e->SetFocus();
        return;
    }
    const bool ok = FInputMode == Reserve ? QBRCPRICE::ApplyReserved(CurrRec, Col, empty, v, FIsIntPrcCmtx)
                                          : QBRCPRICE::ApplyPrice(CurrRec, Col, v, FIsIntPrcCmtx);
    if (!ok) {
        ErrorMessage(QBRCPRICE::BodyPriceRefusedText(), {dbkOk}, dbkOk, 449);
        e->SetText(FEntryValue);
        e->SetFocus();
        return;
    }
    // The whole row is drawn again, since one typed price can change the others in CurrRec.
    ShowRow(CurrRec, CurrRow);
}

// Ends the editing of a row: drops it, leaves it unchanged, or stores it. CurrRow is set to -1 in
// each of these cases, meaning that no row is open.
void TFMQBRCPRICE::RowExit(int ARow, int Index)
{
    if (Index < 0 || Index >= List->Count())
        return;
    const TDisp_Rec old = List->Item<TDisp_Rec>(Index);
    // After F1 the row shows the record from List again, and the changes in CurrRec are given up.
    if (FDropRow) {
        CurrRow = -1;
        ShowRow(old, ARow);
        return;
    }
    if (!QBRCPRICE::IsChanged(CurrRec, old)) {
        CurrRow = -1;
        return;
    }
    // List is updated only after a successful store, so it goes on matching what was last read
    // from or written to the database.
    if (StoreRow(CurrRec)) {
        List->Update(Index, CurrRec);
        CurrRow = -1;
        ShowRow(CurrRec, ARow);
        return;
    }
    // Not stored: the row keeps its values and the cursor.
    const TDisp_Rec kept = CurrRec;
    // Once the grid is no longer visible, the cursor cannot be brought back to it.
    if (!sgrPrice->isVisible())
        return;
    const int col = sgrPrice->Col() >= FirstPriceCol() && sgrPrice->Col() <= LastPriceCol() ? sgrPrice->Col() : FirstPriceCol();
    sgrPrice->SetFocus();
    GridControl->SetCellPos(col, ARow);
    CurrRec = kept;
    CurrRow = ARow;
    ShowRow(kept, ARow);
}

// Writes one row in a single transaction and returns false after showing the error. In reservation
// mode it touches only QB_GODSRSVU, in normal mode the goods record and the stock values that
// depend on it.
bool TFMQBRCPRICE::StoreRow(const TDisp_Rec& R)
{
    if (IsViewOnly())
        return false;
    TFDConnection* conn = nullptr;
    const bool rsv = FInputMode == Reserve;
    try {
        conn = MasterStoreConn();
        conn->StartTransaction();
        // A reservation with nothing left in it is removed as a row instead of being stored with
        // empty prices.
        if (rsv && QBRCPRICE::IsEmptyReservation(R)) {
            conn->ExecSQL(QStringLiteral("DELETE FROM QB_GODSRSVU WHERE GOODS_SEQ = :S AND PRC_NO = 1"), {R.GOODS_SEQ});
        } else if (rsv) {
            const QBRCPRICE::TRsvValues v = QBRCPRICE::RsvValues(R);
            // One list serves both the UPDATE and the INSERT, whose parameters stand in the same
            // order with GOODS_SEQ last. A new column must be added at the same place in both
            // statements and here. The prices go as the raw integers of Currency, with no
            // conversion to floating point.
            const QVariantList values{v.IS_KEEP_NUKI_PRC, v.IS_KEEP_KOMI_PRC, v.IS_UTIZEI_PRC,
                                      QVariant::fromValue<qint64>(v.UR_NUKI_PRC.Raw()),
                                      QVariant::fromValue<qint64>(v.UR_KOMI_PRC.Raw()),
                                      QVariant::fromValue<qint64>(v.UR_HONTAI_PRC.Raw()),
                                      QVariant::fromValue<qint64>(v.UR_PRC_CMTX.Raw()), v.SPECIAL_PRC_OTLN, R.GOODS_SEQ};
            // The update is tried first; if it meets no row, the goods had no reservation yet and
            // one is inserted.
            if (conn->ExecSQL(QStringLiteral("UPDATE QB_GODSRSVU SET IS_KEEP_NUKI_PRC = :A, IS_KEEP_KOMI_PRC = :B,"
                                             " IS_UTIZEI_PRC = :C, UR_NUKI_PRC = :D, UR_KOMI_PRC = :E, UR_HONTAI_PRC = :F,"
                                             " UR_PRC_CMTX = :G, SPECIAL_PRC_OTLN = :H WHERE GOODS_SEQ = :S AND PRC_NO = 1"),
                              values)
                == 0)
                conn->ExecSQL(QStringLiteral("INSERT INTO QB_GODSRSVU (IS_KEEP_NUKI_PRC, IS_KEEP_KOMI_PRC, IS_UTIZEI_PRC,"
                                             " UR_NUKI_PRC, UR_KOMI_PRC, UR_HONTAI_PRC, UR_PRC_CMTX, SPECIAL_PRC_OTLN,"
                                             " GOODS_SEQ, PRC_NO) VALUES (:A, :B, :C, :D, :E, :F, :G, :H, :S, 1)"),
                              values);
        } else {
            const QBRCPRICE::TGodsValues v = QBRCPRICE::GodsValues(R);
            // No row updated means that the goods record is gone. The exception skips the stock
            // update, the log and the commit.
            if (conn->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET UR_NUKI_PRC1 = :A, UR_KOMI_PRC1 = :B, UR_HONTAI_PRC = :C,"
                                             " UR_PRC_CMTX = :D, SI_NUKI_PRC = :E, SI_KOMI_PRC = :F WHERE GOODS_SEQ = :S"),
                              {QVariant::fromValue<qint64>(v.UR_NUKI_PRC1.Raw()),
                               QVariant::fromValue<qint64>(v.UR_KOMI_PRC1.Raw()),
                               QVariant::fromValue<qint64>(v.UR_HONTAI_PRC.Raw()),
                               QVariant::fromValue<qint64>(v.UR_PRC_CMTX.Raw()),
                               QVariant::fromValue<qint64>(v.SI_NUKI_PRC.Raw()),
                               QVariant::fromValue<qint64>(v.SI_KOMI_PRC.Raw()), R.GOODS_SEQ})
                == 0)
                RaiseRowChangedError(); // deleted on another workstation
            // Runs before the commit, so that a failure here also keeps the new goods prices from
            // being committed.
            TDMQBDMGOODS goods(nullptr);
            goods.GodsAmntRecUpd(QBRCPRICE::StockValues(R));
        }
        DMQB_MASTER->SetMasterUpdate(false);
        WriteMasterLog(MenuString(), rsv ? QStringLiteral("商品単価連続予約") : QStringLiteral("商品単価連続修正"));
        conn->Commit();
    } catch (const std::exception& E) {
        // A cancelled reservation tells its own error; a store names a
        // duplicate key or a row changed elsewhere, any other error (a
        // goods deleted meanwhile among them) in its own words.
        if (rsv && QBRCPRICE::IsEmptyReservation(R))
            ShowMasterDbError(conn, E, 0, 0);
        else
            ShowMasterDbError(conn, E, 450, 451, true, TKeyViolations::Unique);
        return false;
    }
    return true;
}

// Closes the open row by moving the focus to the dummy panel, which sets off PriceExit and
// RowExit. If the input is refused or the store fails, these put the focus back into the grid, and
// the result is false. A caller must then stop. With the focus already outside the grid there is
// nothing to close.
bool TFMQBRCPRICE::LeaveGrid()
{
    if (!GridControl->IsInGrid(QApplication::focusWidget()))
        return true;
    DummyPanel()->setFocus();
    return !GridControl->IsInGrid(QApplication::focusWidget());
}

// At the first or last price column the position does not change, and the cell is not entered a
// second time.
void TFMQBRCPRICE::MoveCol(int Delta)
{
    const int col = std::clamp(sgrPrice->Col() + Delta, FirstPriceCol(), LastPriceCol());
    if (col != sgrPrice->Col())
        GridControl->SetCellPos(col, sgrPrice->Row());
}

// Switches from the current sales prices to the reserved ones. A revision date is required;
// without one the mode is not entered.
void TFMQBRCPRICE::EnterReserveMode()
{
    if (FInputMode == Reserve || FKind != QStringLiteral("U") || !LeaveGrid())
        return;
    // Read after LeaveGrid, and before a reload or redraw can move the cursor.
    const int col = sgrPrice->Col(), row = sgrPrice->Row();
    // The date is read again because it may have been set or cleared elsewhere since the list was
    // loaded.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        FRevisionYmd = DM_CTRLINFO->AsInteger(QStringLiteral("NEXT_PRC_REVISION_YMD"));
    }
    bool reload = false;
    if (FRevisionYmd == 0) {
        // The revision date holds for the whole company: only a user who
        // may store prices sets it.
        bool given = false;
        if (!IsViewOnly()) {
            std::unique_ptr<TFMQBWNPriceRevisionYMD> d(TFMWGPR_001::Create<TFMQBWNPriceRevisionYMD>(this));
            // Only result 13 of the dialog counts as a date given; any other way of closing it
            // cancels the switch.
            given = d->Execute() == 13;
        }
        if (!given) {
            InfoMessage(QStringLiteral("「単価の改定日」は必須です。\n予約を中止します。 "), {dbkOk}, dbkOk);
            sgrPrice->SetFocus();
            return;
        }
        reload = true;
    }
    // Set before LoadList, because the display it builds depends on the mode.
    FInputMode = Reserve;
    if (reload) {
        RememberCursorGoods();
        LoadList(); // the reserved taxes follow the new date
        // The load finds the goods again; the cursor goes back to its column.
        if (List->Count() > 0)
            GridControl->SetCellPos(std::clamp(col, 5, 7), sgrPrice->Row());
        return;
    }
    // With the date already set, the records hold their reserved prices from the last load, and a
    // redraw is enough.
    SetModeDisplay();
    GridControl->RefreshAll();
    sgrPrice->SetFocus();
    if (List->Count() > 0)
        GridControl->SetCellPos(std::clamp(col, 5, 7), row);
}

// Goes back to the current prices without a reload, since each record holds both sets. If the open
// row cannot be left, the mode stays.
void TFMQBRCPRICE::LeaveReserveMode()
{
    if (FInputMode != Reserve || !LeaveGrid())
        return;
    const int col = sgrPrice->Col(), row = sgrPrice->Row();
    FInputMode = Nomal;
    SetModeDisplay();
    GridControl->RefreshAll();
    if (List->Count() > 0) {
        sgrPrice->SetFocus();
        GridControl->SetCellPos(col, row);
    }
}

// Shows the other side of the same records and keeps the row. The column is reset, because the old
// one now has width 0 and may not be selected.
void TFMQBRCPRICE::SwitchSide()
{
    if (FInputMode != Nomal || !LeaveGrid())
        return;
    const int row = sgrPrice->Row();
    FKind = FKind == QStringLiteral("U") ? QStringLiteral("S") : QStringLiteral("U");
    SetModeDisplay();
    GridControl->RefreshAll();
    if (List->Count() > 0) {
        sgrPrice->SetFocus();
        GridControl->SetCellPos(FirstPriceCol(), row);
    }
}

// Opens the dialog for the revision date. Results 13 and 12 both lead to a reload; with any other
// result the list stays as it is and only the focus goes back.
void TFMQBRCPRICE::ChangeRevisionDate()
{
    if (!LeaveGrid())
        return;
    std::unique_ptr<TFMQBWNPriceRevisionYMD> d(TFMWGPR_001::Create<TFMQBWNPriceRevisionYMD>(this));
    const Word r = d->Execute();
    // The mode is changed before the reload, so that LoadList builds the display for normal mode.
    if (r == 12)
        FInputMode = Nomal; // every reservation was cancelled
    if (r == 13 || r == 12) {
        RememberCursorGoods();
        LoadList();
        return;
    }
    sgrPrice->SetFocus();
}

void TFMQBRCPRICE::SearchConditions()
{
    if (!LeaveGrid())
        return;
    std::unique_ptr<TFMQBAPGOODSHD> d(TFMWGPR_001::Create<TFMQBAPGOODSHD>(this));
    // The dialog works on copies. The conditions in use change only with result 13, so a cancelled
    // search leaves later reloads as they were.
    QString name = AP_Name, kasira = AP_Kasira, code = AP_Code, ecode = AP_ECode, type = AP_Type;
    int gr = AP_GRCD, sire = AP_SireCd;
    if (d->execute(name, kasira, gr, code, ecode, sire, type) == 13) {
        AP_Name = name;
        AP_Kasira = kasira;
        AP_GRCD = gr;
        AP_Code = code;
        AP_ECode = ecode;
        AP_SireCd = sire;
        AP_Type = type;
        // A new search starts at the first record instead of looking for the goods from the
        // previous one.
        FSaveGoodsCD.clear();
        LoadList();
        return;
    }
    sgrPrice->SetFocus();
}

// Opens the goods screen for the goods under the cursor. The enabled state of F5 is tested here as
// well, because the key arrives even when the button is off.
void TFMQBRCPRICE::SpecialPrice()
{
    if (FKind != QStringLiteral("U") || List->Count() == 0 || !btnF5->isEnabled() || !LeaveGrid())
        return;
    const int index = GridControl->RowToIndex(sgrPrice->Row());
    if (index < 0 || index >= List->Count())
        return;
    // The code is copied before the dialog opens and also names the goods to which the cursor
    // returns after the reload.
    QString code = FixedToStr(List->Item<TDisp_Rec>(index).GOODS_CD);
    FSaveGoodsCD = code;
    {
        std::unique_ptr<TFMQBRCGOODS> g(TFMWGPR_001::Create<TFMQBRCGOODS>(this));
        if (FInputMode == Reserve)
            g->Execute3(false, code);
        else
            g->Execute2(false, code);
    }
    // If no revision date is left after the dialog, reservation mode has no basis any more and the
    // screen goes back to normal mode before the reload.
    if (FInputMode == Reserve && DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        if (DM_CTRLINFO->AsInteger(QStringLiteral("NEXT_PRC_REVISION_YMD")) == 0)
            FInputMode = Nomal;
    }
    LoadList();
}

// Sets up captions and buttons for the still empty grid; the records follow in FormActivate.
void TFMQBRCPRICE::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetModeDisplay();
}

void TFMQBRCPRICE::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Activation can happen again, for example on return from a dialog. Only the first one loads
    // the list, so the cursor and the order stay as they were.
    if (FLoaded)
        return;
    FLoaded = true;
    LoadList();
}

// A close is refused while the open row cannot be left. FClosing means that F4 or F10 has already
// left the grid, so the checks are not made a second time.
void TFMQBRCPRICE::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose || FClosing)
        return;
    if (FInputMode == Reserve) {
        // Closing in reservation mode returns to normal mode first.
        CanClose = false;
        LeaveReserveMode();
        return;
    }
    if (!LeaveGrid())
        CanClose = false;
}

// Handles the keys of this screen before the base class sees them. Setting Key to 0 marks a key as
// used up; what is not handled here goes on to the base form.
void TFMQBRCPRICE::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* f = QApplication::focusWidget();
    const bool inGrid = GridControl->IsInGrid(f);
    if (Shift == TShiftState{ssCtrl}) {
        // The shortcuts follow the visibility that SetModeDisplay gives their buttons, so a
        // function that is not offered cannot be started by key either.
        if (Key == VK_F4 && btnCF4Reserve->isVisible()) {
            Key = 0;
            EnterReserveMode();
            return;
        }
        if (Key == VK_F1 && btnCF1ForReserve->isVisible()) {
            Key = 0;
            btnCF1ForReserve->Click();
            return;
        }
    }
    if (Shift.Empty()) {
        switch (Key) {
        case VK_F4:
            Key = 0;
            // In reservation mode F4 ends that mode and not the screen; a second F4 then closes
            // it.
            if (FInputMode == Reserve) {
                LeaveReserveMode();
                return;
            }
            if (LeaveGrid()) {
                FClosing = true;
                Close();
            }
            return;
        case VK_F10:
            Key = 0;
            // F10 has no function in reservation mode; the key is used up so that the base form
            // does not act on it.
            if (FInputMode == Reserve)
                return;
            if (LeaveGrid()) {
                FClosing = true;
                Close();
            }
            return;
        case VK_F5:
            Key = 0;
            SpecialPrice();
            return;
        case VK_F8:
            Key = 0;
            SearchConditions();
            return;
        // Inside the grid the arrows change the price column instead of moving within the edit's
        // text. Elsewhere they keep their usual meaning.
        case VK_LEFT:
        case VK_RIGHT:
            if (inGrid) {
                Key == VK_LEFT ? MoveCol(-1) : MoveCol(1);
                Key = 0;
                return;
            }
            break;
        case VK_F1:
            if (inGrid) {
                SetLastKey(VK_F1);
                GridControl->GridKeyDown(Key, Shift);
                return;
            }
            break;
        // Other keys are offered to the grid first. A key it does not use up stays nonzero and
        // goes on to the base form.
        default:
            if (inGrid) {
                GridControl->GridKeyDown(Key, Shift);
                if (Key == 0)
                    return;
            }
            break;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBRCPRICE::FormKeyPress(TObject* Sender, char16_t& Key)
{
    TFMWGPR_011::FormKeyPress(Sender, Key);
    // Enter goes to the grid after the base form has run, so a key the base form has set to 0 does
    // not reach it.
    if (Key == 13 && GridControl->IsInGrid(QApplication::focusWidget())) {
        SetLastKey(13);
        GridControl->GridKeyPress(Key);
    }
}

void TFMQBRCPRICE::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    // A resize can arrive before the controls exist, since the constructor sets the size first.
    // The panels placed below are created before sgrPrice, so testing the grid covers them too.
    if (!sgrPrice)
        return;
    const int top = pnlHead ? pnlHead->y() + pnlHead->height() + 4 : 80;
    pnlKind->setGeometry(8, top, 260, 28);
    pnlReserve->setGeometry(280, top, 420, 28);
    const int bottom = pnlBaseGuide ? pnlBaseGuide->y() - 4 : height() - 80;
    // The grid fills the space between the two panels and the guide line, but is at least 60 high.
    // With a top of 80, a bottom of 560 and a width of 1040 it starts at 112 and measures 1024 by
    // 448.
    sgrPrice->SetBounds(8, top + 32, width() - 16, std::max(60, bottom - top - 32));
    // The reservation buttons take the exact places of btnTb4 and btnTb1 and are raised, as they
    // would otherwise lie hidden behind them.
    if (btnTb4 && btnCF4Reserve)
        btnCF4Reserve->setGeometry(btnTb4->geometry());
    if (btnTb1 && btnCF1ForReserve)
        btnCF1ForReserve->setGeometry(btnTb1->geometry());
    if (btnCF4Reserve)
        btnCF4Reserve->raise();
    if (btnCF1ForReserve)
        btnCF1ForReserve->raise();
}
