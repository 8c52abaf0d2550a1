/*
 * Ranks goods that are in stock but did not ship within a chosen span of months, by amount or
 * quantity, and lets the user pick one for the caller. Execute sets the start state, FormShow
 * loads the column layout, FormActivate settles the conditions and fills the list, and Return
 * hands back the choice after closing. FList is kept in display order, so grid row r stands for
 * item r - 1. Cols maps a logical column to its present grid position, and FFromMenu decides
 * whether stock is read afresh.
 */
#include "reports/QBCFStockRank.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "reports/QBAPStockRank.h"
#include "reports/QBDMSenryaku.h"
#include "reports/QBMonthInquiry.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssAppDate.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSrCols = 9;
// Indexed by logical column, not by grid position. The ninth column has width 0 and carries no
// text.
constexpr int kSrWidths[kSrCols] = {38, 40, 150, 393, 110, 110, 78, 60, 0};

// Compares byte by byte and stops at the terminating zero, so a shorter code sorts before a longer
// one that begins with it. The limit of 17 covers 16 characters and their terminator.
int SrCompareCode(const TStockRankItem& A, const TStockRankItem& B)
{
    for (int i = 0; i < 17; ++i) {
        if (A.GoodsCd[i] != B.GoodsCd[i])
            return A.GoodsCd[i] < B.GoodsCd[i] ? -1 : 1;
        if (A.GoodsCd[i] == 0)
            break;
    }
    return 0;
}

} // namespace

namespace QBStockRank {

// Both results stay 0 when DM_MOSINFO is absent. Otherwise the span ends at the current month's
// index or, in management report mode with a month set, at that month's.
void Period(int Months, int& BeginYM, int& EndYM)
{
    BeginYM = EndYM = 0;
    if (!DM_MOSINFO)
        return;
    DM_MOSINFO->Refresh();
    int endIdx = DM_MOSINFO->Tougetu();
    if (TLK_EXEINFO.ManagementReportMode && TLK_EXEINFO.ManagementReportYM > 0)
        endIdx = DM_MOSINFO->YMToProcIdx(TLK_EXEINFO.ManagementReportYM);
    EndYM = DM_MOSINFO->AsInteger(endIdx, QStringLiteral("PROC_YM"));
    // The end month counts as one of the months: with 3 months and end index 14 the span begins at
    // 12. A count below 1 is taken as 1, and a span reaching before the first entry is cut at
    // index 0.
    BeginYM = DM_MOSINFO->AsInteger(std::max(0, endIdx - (std::max(1, Months) - 1)), QStringLiteral("PROC_YM"));
}

// Shipped must be in ascending order, because it is searched by halving; an unsorted list would
// let shipped goods into the ranking. The target list is emptied first, so a second call does not
// add to the first.
void BuildItems(const std::vector<TSenryakuStockRow>& Rows, const std::vector<int>& Shipped, bool UseGroups,
                TObj_List& List)
{
    List.Clear();
    for (const TSenryakuStockRow& r : Rows) {
        if (std::binary_search(Shipped.begin(), Shipped.end(), r.GoodsSeq))
            continue;
        TStockRankItem it;
        // Clears the whole record before it is filled, so no byte of the text fields is left
        // undefined.
        std::memset(static_cast<void*>(&it), 0, sizeof it);
        // Without goods groups -1 marks the group as absent, which BuildList shows as a blank
        // cell.
        it.GoodsGr = UseGroups ? r.GoodsGr : -1;
        StrToFixed(it.GoodsCd, 16, r.GoodsCd);
        StrToFixed(it.GoodsNm, 40, r.GoodsNm);
        it.DspSiPrc = r.DspSiPrc;
        it.DspStockGak = r.DspStockGak;
        it.StockSu = r.StockSu;
        it.LastTradeYmd = r.LastTradeYmd;
        it.GoodsSeq = r.GoodsSeq;
        List.Add(it);
    }
}

// Larger values come first. Equal values fall back to the goods code in ascending order, so the
// ranking does not depend on the order in which rows were read.
void SortItems(TObj_List& List, bool ByQuantity)
{
    List.SetCompareItemsOf<TStockRankItem>([ByQuantity](const TStockRankItem& A, const TStockRankItem& B) {
        const Currency a = ByQuantity ? A.StockSu : A.DspStockGak;
        const Currency b = ByQuantity ? B.StockSu : B.DspStockGak;
        if (a != b)
            return a > b ? -1 : 1;
        return SrCompareCode(A, B);
    });
    List.Sort();
}

// Goods without a last trade date give an empty text, since there is no day to count from.
QString FormatIdleDays(int LastTradeYmd, int WorkYmd, int LastProcYmd)
{
    if (LastTradeYmd == 0)
        return QString();
    // The later of the two dates ends the count: with a work date of 20240125 and a last
    // processing date of 20240120 it runs to 20240125. The number is padded with blanks to three
    // places, so 7 lines up under 120.
    const int upTo = std::max(WorkYmd, LastProcYmd);
    const int days = DiffDates(YmdToDate(LastTradeYmd), YmdToDate(upTo), false).toInt();
    return QStringLiteral("%1日").arg(days, 3);
}

QString FormatTradeDate(int Ymd)
{
    return Ymd == 0 ? QString() : FormatWareki(QStringLiteral("ze.zm.zd"), YmdToDate(Ymd));
}

} // namespace QBStockRank

TFMCFStockRank::TFMCFStockRank(TComponent* AOwner)
    : TFMWGPR_011(AOwner), FList(std::make_unique<TObj_List>(sizeof(TStockRankItem))),
      FExcludeList(std::make_unique<TObj_List>(sizeof(TStockRankItem)))
{
    SetName(QStringLiteral("FMCFStockRank"));
    setProperty("QBClassName", QStringLiteral("TFMCFStockRank"));
    SetClientSize(1016, 660);
    pnlHead2 = new TPanel(this, this);
    pnlHead2->SetName(QStringLiteral("pnlHead2"));
    pnlHead2->SetBevelOuter(TPanelBevel::bvNone);
    pnlHead2->SetBounds(4, 68, 1000, 26);
    pnlTitle = new TPanel(this, pnlHead2);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->Alignment = TAlignment::taLeftJustify;
    pnlTitle->SetBounds(0, 0, 400, 24);
    pnlSort = new TPanel(this, pnlHead2);
    pnlSort->SetName(QStringLiteral("pnlSort"));
    pnlSort->Alignment = TAlignment::taLeftJustify;
    pnlSort->SetBounds(404, 0, 200, 24);

    sgrStock = new TssStringGrid(this, this);
    sgrStock->SetName(QStringLiteral("sgrStock"));
    sgrStock->SetColCount(kSrCols);
    sgrStock->SetRowCount(2);
    sgrStock->SetFixedCols(0);
    sgrStock->SetFixedRows(1);
    sgrStock->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect, goColSizing,
                                      goColMoving});
    sgrStock->SetDefaultRowHeight(21);
    sgrStock->SetBounds(4, 98, 1008, 500);
    // The widths of a first use; a stored layout replaces them on show.
    for (int i = 0; i < kSrCols; ++i) {
        // Starts with every column in its own place, so that Cols is usable before a layout has
        // been loaded.
        Cols << i;
        sgrStock->SetColWidths(i, kSrWidths[i]);
    }
    // The grid carries a dragged column's cells, width and alignment; the
    // order follows it so the next fill, and the stored layout, put each
    // column's texts under its own header.
    sgrStock->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, Cols); };

    WireChooseKeys(sgrStock, [this] { ChooseRow(); });
    // A double click chooses a goods row, never the header.
    WireDblClickCell(sgrStock, [this](int, int Row) {
        // ChooseRow takes the grid's current row, not the clicked one, so the two must agree
        // before it may run.
        if (Row >= 1 && Row == sgrStock->Row())
            ChooseRow();
    });
    btnF2->OnClick = [this](TObject*) { PageGridRows(sgrStock, -1); };
    btnF3->OnClick = [this](TObject*) { PageGridRows(sgrStock, 1); };
    WireCloseButtons(this, FRetKey, {{btnF4, 115}, {btnF10, 121}});
    btnF5->OnClick = [this](TObject*) { RunConditions(); };
    btnTb5->OnClick = [this](TObject*) {
        if (CanOutputMenu(MenuString()))
            ExportGridText2(sgrStock, MenuString(), true);
    };
    // Runs after the controls are built and wired, so that creation handling can use them.
    DoCreate();
}

TFMCFStockRank::~TFMCFStockRank()
{
    // Called here while this class's lists and controls still exist.
    DoDestroy();
}

// Only stores the start state and shows the screen; the list is built on activation. FRetKey is
// reset to 3 so that a 13 from an earlier run neither blocks ChooseRow nor passes for a new
// choice.
void TFMCFStockRank::Execute(TDMSenryaku* LK_DMSenryaku, bool LK_FromMenu, const QString& LK_Code,
                             const TAPStockRec& LK_StockRec)
{
    FDMSenryaku = LK_DMSenryaku;
    FFromMenu = LK_FromMenu;
    FCode = LK_Code;
    FAPStockRec = LK_StockRec;
    FRetKey = 3;
    Show();
}

// Writes to the caller's variables only after a choice (13); on any other key they keep their
// values. The row is read from the grid, so grid and FList must still be as they were when the row
// was chosen.
Word TFMCFStockRank::Return(QString& LK_Code, TAPStockRec& LK_StockRec)
{
    if (FRetKey == 13) {
        const int r = sgrStock->Row();
        if (r >= 1 && r <= FList->Count())
            LK_Code = FixedToStr(FList->Item<TStockRankItem>(r - 1).GoodsCd);
        LK_StockRec = FAPStockRec;
    }
    return FRetKey;
}

int TFMCFStockRank::Count() const { return FList->Count(); }

TStockRankItem TFMCFStockRank::ItemAt(int Index) const { return FList->Item<TStockRankItem>(Index); }

void TFMCFStockRank::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(QStringLiteral("商品在庫数量順位表"));
    // Must come before the headers and rows are written, because both are placed through Cols.
    LoadGridLayout(QStringLiteral("TFMCFStockRank/sgrStock"), sgrStock, Cols, kSrCols);
    SetButtons();
    SetDrillPanelVisible(true);
}

void TFMCFStockRank::SetButtons()
{
    SetRankingKeys(this);
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
}

void TFMCFStockRank::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    // Coming from the menu, the saved conditions apply, or the defaults if none are saved.
    // Otherwise the conditions handed to Execute stay in force.
    if (FFromMenu)
        FAPStockRec = QBStockRankConds::HasSavedConditions() ? QBStockRankConds::ReadSavedConditions() : InitAPStockRec();
    ShowHeaders();
    RefreshList();
    sgrStock->SetFocus();
}

void TFMCFStockRank::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // Clearing Key keeps the same Enter from being handled again further on. Enter with a modifier
    // is passed on.
    if (Key == VK_RETURN && Shift.Empty()) {
        Key = 0;
        ChooseRow();
        return;
    }
    if (SendPageKeyToGrid(this, sgrStock, Key, Shift))
        return;
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMCFStockRank::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Uses the same name as the load in FormShow, so widths and column order return at the next
    // opening.
    SaveGridLayout(QStringLiteral("TFMCFStockRank/sgrStock"), sgrStock, Cols);
    TFMWGPR_011::FormClose(Sender, Action);
}

void TFMCFStockRank::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // Makes BuildList read the stock again even though it is already open, and makes RefreshList
    // ignore FCode.
    FFromMenu = true;
    RefreshList();
    sgrStock->SetRow(1);
}

void TFMCFStockRank::ShowHeaders()
{
    pnlTitle->SetCaption(StockMonthCaption(FAPStockRec));
    pnlSort->SetCaption(StockSortCaption(FAPStockRec));
    // BuildList makes the same test to pick the price it asks for, so heading and figures must
    // change together if the rule changes.
    const bool master = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_STOCK_PRC")) == 1;
    const bool qty = FAPStockRec.SortMode == TStockSortMode::ssmQuantity;
    static const TAlignment align[kSrCols] = {TAlignment::taRightJustify, TAlignment::taCenter, TAlignment::taLeftJustify,
                                            TAlignment::taLeftJustify, TAlignment::taRightJustify, TAlignment::taRightJustify,
                                            TAlignment::taCenter, TAlignment::taCenter, TAlignment::taCenter};
    const QString heads[kSrCols] = {QStringLiteral("順位"),
                                  QStringLiteral("組"),
                                  QStringLiteral("コード"),
                                  QStringLiteral("商品名"),
                                  master ? QStringLiteral("台帳仕入単価") : QStringLiteral("最終仕入単価"),
                                  qty ? QStringLiteral("現在在庫数量") : QStringLiteral("現在在庫金額"),
                                  QStringLiteral("前回出荷"),
                                  QStringLiteral("滞留"),
                                  QString()};
    for (int i = 0; i < kSrCols; ++i) {
        // Falls back to the column's own index when Cols has no entry for it.
        const int c = Cols.value(i, i);
        sgrStock->SetCells(c, 0, heads[i]);
        sgrStock->SetColAlignment(c, align[i]);
        sgrStock->SetFixedColAlignment(c, TAlignment::taCenter);
        // The last column stays hidden whatever the stored layout says.
        if (i == 8)
            sgrStock->SetColWidths(c, kSrWidths[i]);
    }
}

void TFMCFStockRank::RefreshList()
{
    // Blanks the old rows before the grid shrinks, so that no earlier text turns up when it grows
    // again or the list is empty.
    for (int r = 1; r < sgrStock->RowCount(); ++r)
        for (int c = 0; c < sgrStock->ColCount(); ++c)
            sgrStock->SetCells(c, r, QString());
    sgrStock->SetRowCount(2);
    BuildList();
    int select = 1;
    // On a call with a code the cursor goes to that item's new rank: found at index 4, it selects
    // row 5. A code no longer in the list leaves the first row selected.
    if (!FFromMenu)
        for (int i = 0; i < FList->Count(); ++i)
            if (FixedToStr(FList->Item<TStockRankItem>(i).GoodsCd) == FCode) {
                select = i + 1;
                break;
            }
    sgrStock->SetRow(select);
}

void TFMCFStockRank::BuildList()
{
    if (DM_CTRLINFO)
        DM_CTRLINFO->Refresh();
    const bool master = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("KND_STOCK_PRC")) == 1;
    const bool withTax = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_STOCK_KOMI")) == 1;
    int beginYm = 0, endYm = 0;
    QBStockRank::Period(StockMonthCount(FAPStockRec), beginYm, endYm);
    // An open data set is used again unless the start was from the menu, so a call that passes its
    // own code and conditions can skip the read. Changed conditions need FFromMenu set, as the
    // period only takes effect through OpenStock.
    if (FDMSenryaku && (FFromMenu || !FDMSenryaku->IsOpen()))
        FDMSenryaku->OpenStock(beginYm, endYm, master, withTax);
    FExcludeList->Clear();
    FList->Clear();
    if (FDMSenryaku) {
        for (int seq : FDMSenryaku->ShippedGoods()) {
            TStockRankItem e;
            std::memset(static_cast<void*>(&e), 0, sizeof e);
            e.GoodsSeq = seq;
            FExcludeList->Add(e);
        }
        QBStockRank::BuildItems(FDMSenryaku->StockRows(), FDMSenryaku->ShippedGoods(), UseGoodsGr(), *FList);
    }
    const bool qty = FAPStockRec.SortMode == TStockSortMode::ssmQuantity;
    QBStockRank::SortItems(*FList, qty);
    const int lastProc = DM_CTRLINFO ? DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD")) : 0;
    // Keeps one row under the header even for an empty list: 0 items give 2 rows, 5 items give 6.
    sgrStock->SetRowCount(std::max(2, FList->Count() + 1));
    for (int i = 0; i < FList->Count(); ++i) {
        const TStockRankItem it = FList->Item<TStockRankItem>(i);
        const int r = i + 1;
        // Texts stand in logical order and reach their grid column through Cols in the loop below.
        // A group of 7 shows as 007, while a negative group or 999 stays blank.
        const QString cells[kSrCols] = {
            QString::number(r),
            it.GoodsGr < 0 || it.GoodsGr == 999 ? QString() : QStringLiteral("%1").arg(it.GoodsGr, 3, 10, QLatin1Char('0')),
            FixedToStr(it.GoodsCd),
            FixedToStr(it.GoodsNm),
            FormatStockPrice(FAPStockRec, it.DspSiPrc.ToDouble()),
            FormatAmount(qty ? it.StockSu : it.DspStockGak),
            QBStockRank::FormatTradeDate(it.LastTradeYmd),
            QBStockRank::FormatIdleDays(it.LastTradeYmd, TLK_EXEINFO.WorkYmd, lastProc),
            QString()};
        for (int c = 0; c < kSrCols; ++c)
            sgrStock->SetCells(Cols.value(c, c), r, cells[c]);
    }
    DspGuideMessage(FList->Count() > 0 ? FmtLoadStr(1103, QStringLiteral("商品")) : FmtLoadStr(1106, QStringLiteral("商品")));
}

// Enter and a double click both end here, and a 13 already set stops a second close. The range
// test keeps the blank row of an empty list from being chosen.
void TFMCFStockRank::ChooseRow()
{
    const int r = sgrStock->Row();
    if (FRetKey == 13 || FList->Count() == 0 || r < 1 || r > FList->Count())
        return;
    // Set before closing, so that Return already finds the choice.
    FRetKey = 13;
    Close();
}

void TFMCFStockRank::RunConditions()
{
    Word result;
    TAPStockRec chosen;
    {
        // The block destroys the dialog before the list is rebuilt, which is why its result and
        // conditions are copied out first.
        std::unique_ptr<TFMAPStockRank> d(new TFMAPStockRank(this));
        d->SetMenuString(MenuString());
        result = d->Execute(FAPStockRec);
        chosen = d->FAPStockRec;
    }
    // Anything but 13 leaves conditions, headers and list untouched.
    if (result != 13)
        return;
    // The new conditions may cover another period, so the stock has to be read again.
    FFromMenu = true;
    FAPStockRec = chosen;
    ShowHeaders();
    RefreshList();
    sgrStock->SetFocus();
}
