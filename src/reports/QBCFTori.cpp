/*
 * Shows one month of a transaction class day by day, with a total row, in one of two grids lying
 * on the same spot. FAPToriRec, filled by the condition dialog, drives it: TotalKBN picks the grid
 * and its builder, TrhkKbn the class and so the columns. Execute shows the screen, FormShow
 * prepares the month list, and the first FormActivate asks for the conditions and builds the grid.
 * Choosing or stepping the month and the refresh command build it again. In sgrTrhkKbn the user
 * may move columns, so its cells are addressed through FCols, which is saved and restored with the
 * layout.
 */
#include "reports/QBCFTori.h"

#include "controls/ssButtons.h"
#include "controls/ssComboBox.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBAPTori.h"
#include "reports/QBMonthInquiry.h"
#include "reports/QBPRTori.h"
#include "reports/QBPRTori2.h"
#include "shell/QBCommon.h"
#include "shell/QBExport.h"
#include "shell/QBGridUtils.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssStrUtils.h"

#include <QAction>
#include <memory>

using namespace QBTori;

namespace {

// Shared by all instances of the screen; while it is empty, AskConditions opens the real dialog.
TFMCFTori::TCondFunc& ToriCondFunc()
{
    static TFMCFTori::TCondFunc f;
    return f;
}

// A TColor keeps blue in the high byte and red in the low one, so this is red 255, green 255, blue
// 229.
constexpr TColor kToriTotalColor = static_cast<TColor>(0xE5FFFF);
constexpr TColor kToriLineColor = static_cast<TColor>(3168521);

// The last digit of the pattern is 0, so zero shows as 0 and not as a blank; 1234567 reads
// 1,234,567.
QString AmountText(double V)
{
    return FormatFloat(QStringLiteral("#,###,###,##0"), V);
}

// Paints a freshly built grid: the heading row in the fixed colour, the
// total row pale yellow and every other row white, column 0 included (a
// row colour alone leaves the fixed column in the fixed colour). Each cell
// is painted too, so nothing of an earlier build with other rows stays.
void PaintRows(TssStringGrid* Grid, int TotalRow)
{
    for (int r = 0; r < Grid->RowCount(); ++r) {
        const TColor color = r < Grid->FixedRows() ? Grid->FixedColor() : r == TotalRow ? kToriTotalColor : clWhite;
        Grid->SetRowColor(r, color);
        for (int c = 0; c < Grid->ColCount(); ++c)
            Grid->SetCellColor(c, r, color);
    }
}

} // namespace

void TFMCFTori::SetConditionFunc(TCondFunc Func)
{
    ToriCondFunc() = std::move(Func);
}

TFMCFTori::TFMCFTori(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMCFTori"));
    setProperty("QBClassName", QStringLiteral("TFMCFTori"));
    SetClientSize(1016, 640);
    pnlHeader = new TPanel(this, this);
    pnlHeader->SetName(QStringLiteral("pnlHeader"));
    pnlHeader->SetBounds(0, 64, 1016, 36);
    pnlTitle = new TPanel(this, pnlHeader);
    pnlTitle->SetName(QStringLiteral("pnlTitle"));
    pnlTitle->SetBounds(4, 4, 420, 28);
    pnlZei = new TPanel(this, pnlHeader);
    pnlZei->SetName(QStringLiteral("pnlZei"));
    pnlZei->SetBounds(430, 4, 160, 28);
    cbxNengetsu = new TssComboBox(this, pnlHeader);
    cbxNengetsu->SetName(QStringLiteral("cbxNengetsu"));
    cbxNengetsu->SetStyle(csDropDownList);
    cbxNengetsu->SetBounds(640, 5, 170, 26);
    cbxNengetsu->OnSelect = [this](TObject*) { MonthChosen(); };
    // The base form's two buttons move into the header on either side of the month list, where
    // they step one month back and forward.
    btnF11->setParent(pnlHeader);
    btnF11->SetBounds(600, 5, 34, 26);
    btnF12->setParent(pnlHeader);
    btnF12->SetBounds(816, 5, 34, 26);
    btnF11->SetCaption(QStringLiteral("＜"));
    btnF12->SetCaption(QStringLiteral("＞"));
    // Qt hides a widget when its parent changes, so both buttons must be shown again.
    btnF11->show();
    btnF12->show();
    btnF11->OnClick = [this](TObject*) { StepMonth(-1); };
    btnF12->OnClick = [this](TObject*) { StepMonth(1); };
    // Both grids come from here with the same bounds; ShowGrid makes sure only one is visible.
    auto grid = [this](const QString& Name) {
        auto* g = new TssStringGrid(this, this);
        g->SetName(Name);
        g->SetFixedCols(1);
        g->SetFixedRows(1);
        g->SetDefaultRowHeight(21);
        g->SetBounds(4, 104, 1008, 440);
        g->OnKeyPress = [](TObject*, char16_t& Key) {
            if (Key == 13)
                Key = 0;
        };
        // The grid pointer is captured by value because the one drawing method serves both grids.
        g->OnDrawCell = [this, g](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
            DrawCell(g, ACol, ARow, Rect);
        };
        return g;
    };
    sgrTrhkKbn = grid(QStringLiteral("sgrTrhkKbn"));
    // Only this grid lets the user move and size columns, and each move is recorded in FCols.
    sgrTrhkKbn->SetOptions(sgrTrhkKbn->Options() << goColMoving << goColSizing);
    sgrTrhkKbn->OnColumnMoved = [this](TObject*, int From, int To) { MoveGridColumnOrder(From, To, FCols); };
    sgrTrhkKbn2 = grid(QStringLiteral("sgrTrhkKbn2"));
    sgrTrhkKbn2->hide();
    // Goes up by one page but not into the heading: with 10 visible rows, top row 12 becomes 2 and
    // then 1.
    btnF2->OnClick = [this](TObject*) {
        if (TssStringGrid* g = VisibleGrid())
            g->SetTopRow(std::max(g->FixedRows(), g->TopRow() - std::max(1, g->VisibleRowCount())));
    };
    // Goes down by one page and stops where the last row is in view: with 33 rows and 20 visible,
    // top row 1 becomes 13, not 21.
    btnF3->OnClick = [this](TObject*) {
        if (TssStringGrid* g = VisibleGrid())
            g->SetTopRow(std::min(std::max(g->FixedRows(), g->RowCount() - g->VisibleRowCount()),
                                  g->TopRow() + std::max(1, g->VisibleRowCount())));
    };
    // Closes with RetKey as Execute set it, 3, whereas F10 sets 121, so the two ways out can be
    // told apart.
    btnF4->OnClick = [this](TObject*) { Close(); };
    btnF8->OnClick = [this](TObject*) {
        cbxNengetsu->SetFocus();
        cbxNengetsu->SetDroppedDown(true);
    };
    btnF10->OnClick = [this](TObject*) {
        RetKey = 121;
        Close();
    };
    btnTb2->OnClick = [this](TObject*) {
        if (AskConditions())
            if (TssStringGrid* g = VisibleGrid())
                g->SetFocus();
    };
    btnTb5->OnClick = [this](TObject*) { ExportText(); };
    btnTb6->OnClick = [this](TObject*) { PrintOut(true); };
    btnTb7->OnClick = [this](TObject*) { PrintOut(false); };
    // Created with the screen as its owner, so the destructor has no delete for it.
    FDM = new TDMTori(this);
    DoCreate();
}

TFMCFTori::~TFMCFTori()
{
    DoDestroy();
}

void TFMCFTori::Execute(int LK_Mode)
{
    FMode = LK_Mode;
    RetKey = 3;
    Show();
}

// Each mode keeps its own column layout; mode 2, for example, uses the section ending in /2.
QString TFMCFTori::LayoutSection() const
{
    return QStringLiteral("TFMCFTori/sgrTrhkKbn/%1").arg(FMode);
}

// Decides by the condition and not by widget visibility, so it is right even before the screen is
// shown. ShowGrid, Build and PrintOut must test TotalKBN the same way.
TssStringGrid* TFMCFTori::VisibleGrid() const
{
    return FAPToriRec.TotalKBN == 1 ? sgrTrhkKbn2 : sgrTrhkKbn;
}

void TFMCFTori::SetKeys()
{
    SetMonthInquiryKeys(this, 0);
    SetReportToolBar(this);
}

void TFMCFTori::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    pnlHeader->SetColor(GetInputPanelColor());
    for (TssStringGrid* g : {sgrTrhkKbn, sgrTrhkKbn2}) {
        g->SetDefaultColWidth(ScaleByFormScale(136));
        g->SetColWidths(0, ScaleByFormScale(90));
    }
    // The index of the first month in the list; SelectedYM needs the same value to turn a list
    // position back into a month.
    FViewStartIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    sgrTrhkKbn->SetColCount(13);
    // FCols starts as the plain order 0 to 12, which a stored layout may then replace.
    FCols.clear();
    for (int c = 0; c < 13; ++c)
        FCols << c;
    LoadGridLayout(LayoutSection(), sgrTrhkKbn, FCols, 13);
    if (DM_MOSINFO) {
        TStringList months;
        const int last = DM_MOSINFO->Tougetu();
        DM_MOSINFO->SetProcYMList(FViewStartIdx, last, &months);
        QStringList items;
        for (int i = 0; i < months.Count(); ++i)
            items << months.Strings(i);
        cbxNengetsu->SetItems(items);
        const int idx = DM_MOSINFO->DateToProcIdx(TLK_EXEINFO.WorkYmd);
        // List positions count from FViewStartIdx: index 65 with a start of 60 selects item 5. An
        // index of 0 or less, or one beyond the end of the list, selects nothing.
        cbxNengetsu->SetItemIndex(idx > 0 && idx - FViewStartIdx < items.size() ? idx - FViewStartIdx : -1);
    }
    SetKeys();
    DspGuideMessage(1052);
}

void TFMCFTori::FormActivate(TObject* Sender)
{
    TFMWGPR_011::FormActivate(Sender);
    if (!FFirst)
        return;
    // Cleared before the dialog opens, because closing the dialog can activate the screen again
    // and would ask a second time.
    FFirst = false;
    InitAPToriRec(FAPToriRec);
    // Without conditions there is nothing to show, so cancelling the first dialog closes the
    // screen. A later cancel keeps the present list.
    if (!AskConditions())
        Close();
}

bool TFMCFTori::AskConditions()
{
    // The dialog edits a copy, so FAPToriRec changes only when it returns 13.
    TAPToriRec r = FAPToriRec;
    Word key = 0;
    if (ToriCondFunc())
        key = ToriCondFunc()(this, r);
    else {
        std::unique_ptr<TFMAPTori> d(new TFMAPTori(this));
        key = d->Execute(r, false);
    }
    if (key != 13)
        return false;
    FAPToriRec = r;
    ShowGrid();
    SetTitle();
    // Has to be known before Build, since it affects the number of columns, the headings and the
    // sums. Only class 10 looks it up; for the others it is true.
    FIsPrtPayFri = FAPToriRec.TrhkKbn == 10 ? FDM->IsPrtPayFri(SelectedYM()) : true;
    Build();
    return true;
}

void TFMCFTori::ShowGrid()
{
    sgrTrhkKbn->setVisible(FAPToriRec.TotalKBN != 1);
    sgrTrhkKbn2->setVisible(FAPToriRec.TotalKBN == 1);
}

void TFMCFTori::SetTitle()
{
    const int k = FAPToriRec.TrhkKbn;
    const QString caption = QStringLiteral("取引区分月報") + InquirySuffix(k);
    SetCaption(caption);
    pnlTitle->SetCaption(QStringLiteral(" ") + caption);
    const QString nm = FixedToStr(FAPToriRec.ZeiNM, 32);
    // The tax choice matters only for goods classes. A rate of 0 or more gets the taxable prefix;
    // a negative one shows the name alone.
    pnlZei->setVisible(IsGoodsClass(k));
    pnlZei->SetCaption(FAPToriRec.Zei.ToDouble() >= 0 ? QStringLiteral("課税  ") + nm : nm);
}

int TFMCFTori::SelectedYM() const
{
    return ChosenProcYM(cbxNengetsu, FViewStartIdx);
}

void TFMCFTori::StepMonth(int Delta)
{
    // Builds only if the step succeeded, so nothing is read again at either end of the list.
    if (StepMonthList(cbxNengetsu, Delta))
        MonthChosen();
}

void TFMCFTori::MonthChosen()
{
    // For class 10 the answer depends on the month, so it is fetched again before the build.
    FIsPrtPayFri = FAPToriRec.TrhkKbn == 10 ? FDM->IsPrtPayFri(SelectedYM()) : true;
    Build();
    if (TssStringGrid* g = VisibleGrid())
        if (isVisible())
            g->SetFocus();
}

void TFMCFTori::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    SetTitle();
    Build();
}

void TFMCFTori::Build()
{
    if (FAPToriRec.TotalKBN == 1)
        BuildKind();
    else
        BuildCategory();
}

void TFMCFTori::BuildCategory()
{
    // Saved first, because changing the column count and resetting FCols below would lose the
    // moves and widths the user has made since the last build.
    SaveGridLayout(LayoutSection(), sgrTrhkKbn, FCols);
    const int k = FAPToriRec.TrhkKbn;
    // Counts the value columns only; the grid has one more for the date.
    const int n = CategoryColumns(k, FIsPrtPayFri);
    const int cols = n + 1;
    sgrTrhkKbn->SetColCount(cols);
    FCols.clear();
    for (int c = 0; c < cols; ++c)
        FCols << c;
    LoadGridLayout(LayoutSection(), sgrTrhkKbn, FCols, cols);
    QList<int> banks;
    QStringList heads;
    // Only classes 4 and 9 have columns per bank; for the others the lists stay empty.
    if (k == 4 || k == 9)
        FDM->ReadBanks(banks, heads);
    QStringList titles{QStringLiteral("日付")};
    titles << CategoryHeadings(k, heads, QStringLiteral("　　　　(     )"), FIsPrtPayFri);
    DateTbl = MakeDateTbl(SelectedYM());
    const int days = static_cast<int>(DateTbl.size());
    const bool taxRow = k == 1 || k == 3 || k == 5 || k == 6 || k == 8 || k == 10;
    // Heading, days and total make days + 2 rows, and the tax row one more. A month of 31 days has
    // its total in row 32 and the tax in row 33, for 34 rows in all.
    const int rows = days + (taxRow ? 3 : 2);
    sgrTrhkKbn->SetRowCount(rows);
    PaintRows(sgrTrhkKbn, days + 1);
    // Emptied completely, as the tax loop below fills only some cells and would leave old figures
    // in the others.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            sgrTrhkKbn->SetCells(c, r, QString());
    // FCols holds, per logical column, the grid column that shows it.
    for (int c = 0; c < cols; ++c) {
        // With FCols 0, 2, 1 the first value column appears in grid column 2. Should the list be
        // short, the column's own number is used.
        sgrTrhkKbn->SetCells(FCols.value(c, c), 0, titles.value(c));
        sgrTrhkKbn->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrTrhkKbn->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
    }
    const QList<TRow> data = FDM->ReadRows(k, SelectedYM(), false, false, FAPToriRec.Zei);
    CalcCategory(k, data, 0, static_cast<int>(data.size()), DateTbl, banks, FIsPrtPayFri, Cat);
    const bool goods = IsGoodsClass(k);
    auto put = [&](int Row, int Logical, const QString& Text) {
        sgrTrhkKbn->SetCells(FCols.value(Logical, Logical), Row, Text);
    };
    // Runs one step past the last day: the entry at index days holds the totals and lands in the
    // row PaintRows coloured.
    for (int d = 0; d <= days; ++d) {
        put(d + 1, 0, d < days ? DayText(DateTbl, d) : QStringLiteral("   計"));
        for (int c = 0; c < n; ++c)
            put(d + 1, c + 1, AmountText(ShownCategoryValue(k, c, Cat.Data.value(d).value(c))));
    }
    if (taxRow) {
        put(days + 2, 0, QStringLiteral("内消費税等"));
        for (int c = 0; c < n; ++c) {
            // Tax is shown only under columns where it applies: all but 6 for goods, 2, 4 and 6
            // for class 5, and for class 10 a set that follows FIsPrtPayFri. A class outside these
            // gets just the row's label.
            bool show = false;
            if (goods)
                show = c != 6;
            else if (k == 5)
                show = c == 2 || c == 4 || c == 6;
            else if (k == 10)
                show = FIsPrtPayFri ? (c == 2 || c == 4 || c == 6) : (c == 3 || c == 5);
            if (show)
                put(days + 2, c + 1, AmountText(ShownCategoryValue(k, c, Cat.SumTax.value(c))));
        }
    }
    sgrTrhkKbn->SetRow(std::min(1, rows - 1));
    sgrTrhkKbn->SetCol(std::min(1, cols - 1));
    sgrTrhkKbn->update();
}

// Here the columns are read from the data and not fixed by the class. The table is laid out and
// filled in DataGrid first and copied to the screen afterwards.
void TFMCFTori::BuildKind()
{
    const int k = FAPToriRec.TrhkKbn;
    const TKindCols cols = FDM->ReadKindCols(k);
    DateTbl = MakeDateTbl(SelectedYM());
    QStringList days;
    for (int d = 0; d < DateTbl.size(); ++d)
        days << DayText(DateTbl, d);
    LayoutKindGrid(k, cols, days, DataGrid);
    const QList<TRow> rows = FDM->ReadRows(k, SelectedYM(), true, false, FAPToriRec.Zei);
    // FillKindGrids works on a list of grids; the screen needs one, so it is wrapped and then
    // copied back.
    QVector<TQBWorkGrid> grids{DataGrid};
    QVector<bool> reached(1, false);
    FillKindGrids(k, cols, DateTbl, rows, {}, grids, reached);
    CleanKindGrid(k, grids[0]);
    DataGrid = grids[0];
    // Keeps the column width in use across a rebuild; the scaled default serves when there is no
    // value column yet.
    const int width = sgrTrhkKbn2->ColCount() > 1 ? sgrTrhkKbn2->ColWidths(1) : ScaleByFormScale(136);
    // The grid needs its heading row and at least one row below it, even when DataGrid has less.
    sgrTrhkKbn2->SetColCount(std::max(DataGrid.ColCount(), 1));
    sgrTrhkKbn2->SetRowCount(std::max(DataGrid.RowCount(), 2));
    const int total = static_cast<int>(DateTbl.size()) + 1;
    PaintRows(sgrTrhkKbn2, total);
    for (int r = 0; r < DataGrid.RowCount(); ++r) {
        for (int c = 0; c < DataGrid.ColCount(); ++c) {
            const QString v = DataGrid.Cells(c, r);
            // Headings and dates stay as text; below them numbers are formatted, 12345 becoming
            // 12,345, and any other text is kept.
            sgrTrhkKbn2->SetCells(c, r,
                                  r > 0 && c > 0 && TQBWorkGrid::IsNumber(v) ? AmountText(v.toDouble()) : v);
        }
    }
    for (int c = 0; c < sgrTrhkKbn2->ColCount(); ++c) {
        sgrTrhkKbn2->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrTrhkKbn2->SetColAlignment(c, c == 0 ? TAlignment::taCenter : TAlignment::taRightJustify);
        if (c > 0)
            sgrTrhkKbn2->SetColWidths(c, width);
    }
    // Row 1 and column 1 must exist before they are selected; the view then returns to the first
    // day and first value column.
    if (sgrTrhkKbn2->RowCount() > 1 && sgrTrhkKbn2->ColCount() > 1) {
        sgrTrhkKbn2->SetRow(1);
        sgrTrhkKbn2->SetCol(1);
        sgrTrhkKbn2->SetTopRow(1);
        sgrTrhkKbn2->SetLeftCol(1);
    }
    sgrTrhkKbn2->update();
}

void TFMCFTori::PrintOut(bool Preview)
{
    if (!CanOutputMenu(MenuString()))
        return;
    // The report receives the month, class and tax choice, not the cells on screen.
    TAPTori2Rec r{};
    r.YYYYMM = SelectedYM();
    r.TrhkKbn = FAPToriRec.TrhkKbn;
    r.Zei = FAPToriRec.Zei;
    StrToFixed(r.ZeiNM, 32, FixedToStr(FAPToriRec.ZeiNM, 32));
    if (Preview)
        BeginPreview();
    // EndPreview must follow BeginPreview even when printing throws; the exception is then passed
    // on.
    try {
        if (FAPToriRec.TotalKBN == 1) {
            std::unique_ptr<TFMPRTori2> p(TFMQBPR_001::Create<TFMPRTori2>(this));
            p->Execute(false, r);
        } else {
            std::unique_ptr<TFMPRTori> p(TFMQBPR_001::Create<TFMPRTori>(this));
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

void TFMCFTori::ExportText()
{
    if (!CanOutputMenu(MenuString()))
        return;
    // Hands over the grid now on screen, whichever of the two that is.
    ExportGridText(VisibleGrid(), MenuString(), true, true);
}

void TFMCFTori::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    // A key of 0 means the base form has used it up.
    if (Key == 0)
        return;
    // While the month list has the focus, its navigation keys belong to it and must not move the
    // focus.
    if (cbxNengetsu->hasFocus() && ComboNavigationKey(cbxNengetsu, Key, Shift))
        return;
    // Enter moves on from every control, the grids too (their typed Enter
    // character is swallowed by the grid itself).
    if (Key == 13) {
        Key = 0;
        focusNextChild();
    } else if (Key == VK_F1 && Shift.Empty()) {
        // F1 carries no function here: it steps back to the previous control.
        Key = 0;
        focusPreviousChild();
    }
}

void TFMCFTori::DrawCell(TssStringGrid* Grid, int ACol, int ARow, TRect Rect)
{
    TCanvas& cv = Grid->Canvas();
    if (ARow == 0) {
        const QString t = Grid->Cells(ACol, 0);
        // A heading of 13 bytes or more is drawn again over the normal one, two points smaller but
        // not below 6. It is centred, a text 100 wide in a cell of 136 starting at 18, with a left
        // margin of at least 2 if it is too wide.
        if (ByteLength(t) >= 13) {
            cv.Brush.Color = Grid->FixedColor();
            cv.FillRect(Rect);
            cv.Font.SetSize(std::max(6, cv.Font.Size() - 2));
            const int w = cv.TextWidth(t);
            cv.TextRect(Rect, Rect.Left + std::max(2, (Rect.Width() - w) / 2), Rect.Top + 3, t);
        }
        return;
    }
    // Draws the separating line just inside the right edge of the date column.
    if (ACol == 0) {
        cv.Pen.Color = kToriLineColor;
        cv.MoveTo(Rect.Right - 1, Rect.Top);
        cv.LineTo(Rect.Right - 1, Rect.Bottom);
    }
}

void TFMCFTori::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Keeps moves and widths changed since the last build; only sgrTrhkKbn has a stored layout.
    SaveGridLayout(LayoutSection(), sgrTrhkKbn, FCols);
    TFMWGPR_011::FormClose(Sender, Action);
}
