/*
 * Shows sales totals per business category for a period and lets the user pick a cell to see its
 * slips. TotalKBN decides between two tables: the fixed eleven-column one in sgrJigyo, or one with
 * a column per trade kind in sgrJigyo2. Execute stores the conditions and shows the window, the
 * first activation asks for conditions unless the user comes back from the slips, and ShowData
 * fills the table. ChooseCell records the trade code and cell and closes the window, after which
 * Return gives the caller the slip conditions. Both tables hold two heading rows, then a cash and
 * a credit row per category, then two total rows.
 */
#include "reports/QBCFJigyo.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBAPJigyo.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRJigyo.h"
#include "reports/QBReportsCommon.h"
#include "reports/QBSLTradeKind.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <memory>

using namespace QBJigyo;

namespace {

// A single function shared by all windows of this class, created on first use. While it is empty,
// AskConditions opens the real dialog.
TFMCFJigyo::TCondFunc& JigyoCondFunc()
{
    static TFMCFJigyo::TCondFunc f;
    return f;
}

const QString kJigyoLayout = QStringLiteral("TFMCFJigyo/sgrJigyo");
// The colour value is stored as blue, green, red, so this is a pale yellow.
constexpr TColor kJigyoTotal = static_cast<TColor>(0xE5FFFF);
constexpr TColor kJigyoHead = static_cast<TColor>(3168521);

QString CfjAmount(double V)
{
    return FormatFloat(QStringLiteral("#,##0"), V);
}

// Ratios arrive in thousandths: 125 is shown as 12.5.
QString CfjRatio(double PerMille)
{
    return FormatFloat(QStringLiteral("0.0"), PerMille / 10.0);
}

// Headings in logical column order. ShowData and ChooseCell use the same indexes, so a change of
// order affects both.
const char16_t* const kJigyoTitles[11] = {u"事業区分", u"売上１", u"売上２", u"売上３", u"値引", u"返品",
                                          u"諸掛", u"(内、消費税等)", u"請求時転嫁", u"合計", u"構成比"};

} // namespace

void TFMCFJigyo::SetConditionFunc(TCondFunc Func)
{
    JigyoCondFunc() = std::move(Func);
}

TFMCFJigyo::TFMCFJigyo(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMCFJigyo"));
    setProperty("QBClassName", QStringLiteral("TFMCFJigyo"));
    SetClientSize(1016, 640);
    auto panel = [this](const QString& Name, int X, int W) {
        auto* p = new TPanel(this, this);
        p->SetName(Name);
        p->SetBounds(X, 66, W, 28);
        return p;
    };
    pnlTitle = panel(QStringLiteral("pnlTitle"), 4, 260);
    pnlKikan = panel(QStringLiteral("pnlKikan"), 268, 460);
    pnlZeiritsu = panel(QStringLiteral("pnlZeiritsu"), 732, 160);
    // Both tables are built alike, with two fixed heading rows and the category names as a fixed
    // column.
    auto grid = [this](const QString& Name) {
        auto* g = new TssStringGrid(this, this);
        g->SetName(Name);
        g->SetColCount(11);
        g->SetRowCount(16);
        g->SetFixedRows(2);
        g->SetFixedCols(1);
        g->SetDefaultRowHeight(21);
        g->SetDefaultColWidth(118);
        g->SetColWidths(0, 180);
        g->SetBounds(4, 100, 1008, 400);
        // Flat, and the two heading rows read as one: no line under the
        // first.
        g->Ctl3D = false;
        TPen none;
        none.Width = 0;
        g->SetRowLine(0, none);
        g->OnDblClick = [this](TObject*) { ChooseCell(); };
        g->OnKeyDown = [this](TObject*, Word& Key, TShiftState) {
            if (Key == 13) {
                // Clearing the key marks Enter as used, so it is not handled again after the cell
                // is chosen.
                Key = 0;
                ChooseCell();
            }
        };
        g->OnDrawCell = [this, g](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
            DrawLines(g, ACol, ARow, Rect);
        };
        return g;
    };
    sgrJigyo = grid(QStringLiteral("sgrJigyo"));
    // Only the fixed table lets the user move columns. FCols follows the moves, since titles,
    // figures and cell choice all look columns up in it.
    sgrJigyo->SetOptions(sgrJigyo->Options() << goColMoving << goColSizing);
    sgrJigyo->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, FCols); };
    sgrJigyo2 = grid(QStringLiteral("sgrJigyo2"));
    sgrJigyo2->hide();
    for (int c = 0; c < 11; ++c)
        FCols << c;
    btnF4->OnClick = [this](TObject*) { Close(); };
    btnF10->OnClick = [this](TObject*) {
        // Tells the caller that F10 closed the window. F4 leaves RetKey at 0, and a chosen cell
        // sets 13.
        RetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) { AskConditions(); };
    btnTb5->OnClick = [this](TObject*) {
        if (CanOutputMenu(MenuString()))
            ExportGridText(VisibleGrid(), MenuString(), true, true);
    };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
    FDM = new TDMJigyo(this);
    FList = EmptyList();
    DoCreate();
}

TFMCFJigyo::~TFMCFJigyo()
{
    DoDestroy();
}

// Starts a new round with RetKey cleared, so a result from an earlier use cannot be returned.
void TFMCFJigyo::Execute(const TAPJigyoRec& LK_APJigyo, bool LK_FromDenpyo, QPoint LK_Point)
{
    FAPJigyoRec = LK_APJigyo;
    FFromDenpyo = LK_FromDenpyo;
    FPoint = LK_Point;
    RetKey = 0;
    Show();
    // The way back from the slip inquiry needs no dialog: the table is
    // there at once, whenever the window gets activated.
    if (FFromDenpyo && FFirst) {
        // Show may already have activated the window and loaded the table, which FFirst tells.
        // Clearing it here keeps a later activation from loading again.
        FFirst = false;
        ShowPanels();
        ShowData();
    }
}

// Fills the slip conditions only after a cell was chosen. For other ways of closing it hands back
// the key alone and leaves the arguments untouched.
Word TFMCFJigyo::Return(TLK_APIPDT& LK_APIPDT, TAPJigyoRec& LK_APJigyo, QPoint& LK_Point)
{
    if (RetKey != 13)
        return RetKey;
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    const int row = FPoint.y();
    // Data starts at row 2 with cash first, so even rows are cash and odd rows credit.
    const bool cash = row % 2 == 0;
    StrToFixed(LK_APIPDT.Menu, 2, QStringLiteral("UR"));
    LK_APIPDT.Is_Need_Cstm = true;
    LK_APIPDT.Is_Genuri = cash;
    if (cash)
        LK_APIPDT.Genuri_Trade_Seq = LK_TRADE_SEQ;
    LK_APIPDT.Is_Kakeuri = !cash;
    if (!cash)
        LK_APIPDT.Kakeuri_Trade_Seq = LK_TRADE_SEQ;
    LK_APIPDT.Is_Nyukin = false;
    LK_APIPDT.Is_Kakesi = false;
    LK_APIPDT.Is_Gensi = false;
    LK_APIPDT.Is_Siharai = false;
    LK_APIPDT.St_Trd_YMD = FAPJigyoRec.BeginYMD;
    LK_APIPDT.Ed_Trd_YMD = FAPJigyoRec.EndYMD;
    // Two rows share a category: rows 2 and 3 give 1, rows 4 and 5 give 2. The check keeps the
    // total rows from setting a category.
    const int kind = row / 2;
    if (kind >= 1 && kind <= KindCount())
        LK_APIPDT.Kind = kind;
    LK_APIPDT.Cmtx_Rit = RateRit(FAPJigyoRec.Zeiritsu);
    StrToFixed(LK_APIPDT.Order, 12, QStringLiteral("TRD_YMD"));
    // Conditions and cell go back in the form Execute takes, so the caller can reopen the window
    // at the same place.
    LK_APJigyo = FAPJigyoRec;
    LK_Point = FPoint;
    return RetKey;
}

TssStringGrid* TFMCFJigyo::VisibleGrid() const
{
    return FAPJigyoRec.TotalKBN == 1 ? sgrJigyo2 : sgrJigyo;
}

void TFMCFJigyo::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(4, 586);
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    SetReportToolBar(this);
}

void TFMCFJigyo::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    for (TPanel* p : {pnlTitle, pnlKikan, pnlZeiritsu})
        p->SetColor(GetInputPanelColor());
    SetCaption(QStringLiteral("事業区分別集計表"));
    sgrJigyo->setVisible(FAPJigyoRec.TotalKBN != 1);
    sgrJigyo2->setVisible(FAPJigyoRec.TotalKBN == 1);
    DspGuideMessage(QStringLiteral("ダブルクリックまたはエンター・キーで選択してください。"));
    // The saved column order must be in FCols before ShowData writes the cells.
    LoadGridLayout(kJigyoLayout, sgrJigyo, FCols, 11);
    for (int c = 0; c < 11; ++c) {
        sgrJigyo->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrJigyo->SetColAlignment(c, TAlignment::taRightJustify);
    }
    SetKeys();
    SetDrillPanelVisible(true);
}

// Acts on the first activation only. A fresh start begins with blank conditions, and cancelling
// that first dialog closes the window, as there would be nothing to show.
void TFMCFJigyo::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!FFirst)
        return;
    FFirst = false;
    if (FFromDenpyo) {
        ShowPanels();
        ShowData();
        return;
    }
    FAPJigyoRec = TAPJigyoRec{};
    FAPJigyoRec.KikanShitei = true;
    FAPJigyoRec.Zeiritsu = -1;
    if (!AskConditions())
        Close();
}

bool TFMCFJigyo::AskConditions()
{
    // The dialog edits a copy, so cancelling keeps the conditions that belong to the table on
    // screen.
    TAPJigyoRec r = FAPJigyoRec;
    Word key = 0;
    if (JigyoCondFunc())
        key = JigyoCondFunc()(this, r);
    else {
        std::unique_ptr<TFMAPJigyo> d(new TFMAPJigyo(this));
        key = d->Execute(false, r);
    }
    if (key != 13)
        return false;
    FAPJigyoRec = r;
    // The new conditions may ask for the other table, so the visible grid is switched before the
    // data is filled in.
    sgrJigyo->setVisible(FAPJigyoRec.TotalKBN != 1);
    sgrJigyo2->setVisible(FAPJigyoRec.TotalKBN == 1);
    ShowPanels();
    ShowData();
    return true;
}

void TFMCFJigyo::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    ShowPanels();
    ShowData();
}

void TFMCFJigyo::ShowPanels()
{
    pnlTitle->SetCaption(QStringLiteral(" 事業区分別集計表"));
    pnlKikan->SetCaption(EraDateRangeText(FAPJigyoRec.BeginYMD, FAPJigyoRec.EndYMD));
    pnlZeiritsu->SetCaption(QStringLiteral(" ") +
                            QString::asprintf("課税　%.1f%%", static_cast<double>(FAPJigyoRec.Zeiritsu)));
}

// Recalculates and rewrites the table TotalKBN selects, then places the cursor. The fixed table
// goes through FCols, while the trade-kind table is copied from DataGrid column by column.
void TFMCFJigyo::ShowData()
{
    const int n = KindCount();
    if (FAPJigyoRec.TotalKBN != 1) {
        FList = EmptyList();
        FDM->AddUpMonthly(FAPJigyoRec, FList);
        // Two heading rows, two rows per category and two total rows: five categories make 14.
        sgrJigyo->SetRowCount(2 * n + 4);
        // FCols holds, per logical column, the grid column that shows it.
        for (int logical = 0; logical < 11; ++logical) {
            const int c = FCols.value(logical, logical);
            sgrJigyo->SetCells(c, 0, QString::fromUtf16(kJigyoTitles[logical]));
            // The heading of column 8 runs over both heading rows; the other columns leave the
            // second one empty.
            sgrJigyo->SetCells(c, 1, logical == 8 ? QStringLiteral("消費税等") : QString());
        }
        for (int r = 0; r < 2 * n + 2; ++r) {
            const int g = r + 2;
            sgrJigyo->SetRowColor(g, r >= 2 * n ? kJigyoTotal : clWhite);
            for (int logical = 0; logical < 11; ++logical) {
                const int c = FCols.value(logical, logical);
                // Logical columns 1 to 9 show list figures 0 to 8, and column 10 shows figure 9 as
                // a ratio. Column 8, tax charged on invoicing, stays blank on the even rows, which
                // are the cash ones.
                QString t;
                if (logical == 0)
                    t = ScreenRowText(r);
                else if (logical == 10)
                    t = CfjRatio(FList[r][9]);
                else if (logical == 8 && r % 2 == 0)
                    t.clear();
                else
                    t = CfjAmount(FList[r][logical - 1]);
                sgrJigyo->SetCells(c, g, t);
            }
            sgrJigyo->SetCellColor(0, g, r >= 2 * n ? kJigyoTotal : clWhite);
        }
    } else {
        FLists = FDM->MakeTradeKindList();
        // The layout has to exist before the sums are added to it, and it depends on the trade
        // kinds just read.
        FDM->LayoutKindGrid(FLists, false, DataGrid);
        FDM->AddUpKind(FAPJigyoRec, false, DataGrid);
        const int cols = DataGrid.ColCount();
        sgrJigyo2->SetColCount(cols);
        // The last three rows of DataGrid stay off the screen. ChooseCell reads trade codes from
        // the rows below the totals.
        sgrJigyo2->SetRowCount(DataGrid.RowCount() - 3);
        sgrJigyo2->SetFixedRows(2);
        for (int r = 0; r < DataGrid.RowCount() - 3; ++r) {
            const bool data = r >= 2;
            const bool total = r >= 2 + 2 * n;
            sgrJigyo2->SetRowColor(r, !data ? kJigyoHead : total ? kJigyoTotal : clWhite);
            // The row texts are a fixed column, which a row colour leaves
            // in the fixed colour: they take the row's colour themselves.
            if (data)
                sgrJigyo2->SetCellColor(0, r, total ? kJigyoTotal : clWhite);
            if (!data) {
                // The headings read white on the dark green.
                TFont f = sgrJigyo2->RowFont(r);
                f.Color = clWhite;
                sgrJigyo2->SetRowFont(r, f);
            }
            for (int c = 0; c < cols; ++c) {
                const QString v = DataGrid.Cells(c, r);
                QString t = v;
                if (data && c > 0) {
                    // Category names and headings are copied as they are. Among the data columns,
                    // the ratio is converted from thousandths, the invoice tax is blanked on cash
                    // rows, and a text that is no number stays unformatted.
                    if (c == RatioCol(DataGrid))
                        t = CfjRatio(v.toDouble());
                    else if (c == InvoiceCol(DataGrid) && r % 2 == 0)
                        t.clear();
                    else if (TQBWorkGrid::IsNumber(v))
                        t = CfjAmount(v.toDouble());
                }
                sgrJigyo2->SetCells(c, r, t);
                if (r < 2)
                    sgrJigyo2->SetFixedColAlignment(c, TAlignment::taCenter);
                sgrJigyo2->SetColAlignment(c, TAlignment::taRightJustify);
            }
        }
        // Set after the loop, which would otherwise overwrite it with the text from DataGrid.
        sgrJigyo2->SetCells(0, 0, QStringLiteral("事業区分"));
    }
    TssStringGrid* g = VisibleGrid();
    if (FFromDenpyo) {
        // The remembered cell is pulled into the data area, because the table may have shrunk: row
        // 40 in a 14-row grid becomes row 13. It is then reset, so a refresh starts at the first
        // figure.
        g->SetCol(std::clamp(FPoint.x(), 1, g->ColCount() - 1));
        g->SetRow(std::clamp(FPoint.y(), 2, g->RowCount() - 1));
        FPoint = QPoint(1, 2);
    } else {
        g->SetCol(1);
        g->SetRow(2);
    }
    g->update();
}

// Turns the current cell into a trade code and closes the window with RetKey 13. Headings, the
// category column and the total rows are ignored.
void TFMCFJigyo::ChooseCell()
{
    TssStringGrid* g = VisibleGrid();
    const int row = g->Row();
    const int col = g->Col();
    const int n = KindCount();
    if (row < 2 || row >= 2 + 2 * n || col < 1)
        return;
    const bool cash = row % 2 == 0;
    int seq = 0;
    if (FAPJigyoRec.TotalKBN != 1) {
        // Looks up FCols backwards, from the grid column clicked to the logical column it shows.
        const int at = FCols.indexOf(col);
        const int logical = at < 0 ? col : at;
        static const int kLast[6] = {1, 2, 3, 10, 20, 30};
        if (logical < 1 || logical > 6)
            return;
        std::unique_ptr<TFMQBSLTradeKind> sl(new TFMQBSLTradeKind(this));
        // Only sales 1 to 3, discount, returns and charges lead to slips. The dialog gets 100 for
        // cash or 200 for credit plus the column's number, so returns on a credit row ask for 220.
        seq = sl->Execute((cash ? 100 : 200) + kLast[logical - 1]);
    } else {
        // The tax column and those to its right are computed figures with no trade kind behind
        // them.
        if (col >= TaxCol(DataGrid))
            return;
        // First row after the two headings, the category rows and the two totals. It holds the
        // cash codes and the next row the credit codes; an empty cell reads as 0.
        const int hidden = 2 + 2 * n + 2;
        seq = DataGrid.Cells(col, cash ? hidden : hidden + 1).toInt();
    }
    // Zero means no trade kind was found or chosen, and the window stays open.
    if (seq == 0)
        return;
    LK_TRADE_SEQ = seq;
    FPoint = QPoint(col, row);
    RetKey = 13;
    Close();
}

// Prints the report matching the table on screen, with the current conditions. The report object
// is gone before EndPreview runs, and an exception also ends the preview before it is passed on.
void TFMCFJigyo::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    TAPJigyoRec r = FAPJigyoRec;
    if (Preview)
        BeginPreview();
    try {
        if (r.TotalKBN == 1) {
            std::unique_ptr<TFMPRJigyo2> p(TFMQBPR_001::Create<TFMPRJigyo2>(this));
            p->Execute(false, r);
        } else {
            std::unique_ptr<TFMPRJigyo> p(TFMQBPR_001::Create<TFMPRJigyo>(this));
            p->Execute(false, r);
        }
    } catch (...) {
        if (Preview)
            EndPreview();
        throw;
    }
    if (Preview)
        EndPreview();
}

void TFMCFJigyo::DrawLines(TssStringGrid* Grid, int ACol, int ARow, TRect Rect)
{
    TCanvas& cv = Grid->Canvas();
    const int n = KindCount();
    if (ARow >= 2) {
        // Black under the credit row of a category, grey elsewhere.
        const bool credit = ARow % 2 == 1 && ARow < 2 + 2 * n;
        cv.Pen.Color = credit ? clBlack : clBtnFace;
        cv.MoveTo(Rect.Left, Rect.Bottom - 1);
        cv.LineTo(Rect.Right, Rect.Bottom - 1);
    }
    cv.Pen.Color = clBlack;
    cv.MoveTo(Rect.Right - 1, Rect.Top);
    cv.LineTo(Rect.Right - 1, Rect.Bottom);
    Q_UNUSED(ACol);
}

void TFMCFJigyo::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Only the fixed table has movable columns, so its layout is the only one stored.
    if (FAPJigyoRec.TotalKBN != 1)
        SaveGridLayout(kJigyoLayout, sgrJigyo, FCols);
    TFMWGPR_011::FormClose(Sender, Action);
}
