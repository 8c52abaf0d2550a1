/*
 * Shows the plan lines of one partner for the day held by the shared data module and lets the user
 * change a line, look at its slip or export the list. ShowLines asks the module for one hidden
 * data grid and spreads it over two views, by slip and by offset, with a row number meaning the
 * same line in all three grids. Row 0 is the heading, row 1 the totals, and lines start at row 2.
 * The line actions read keys and flags from the data grid at the cursor row of the visible view. A
 * changed line sets a flag, and FormCloseQuery then asks for the split before the window may
 * close.
 */
#include "links/QBCFPlanDetail.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "links/QBCFRvPayPlan.h"
#include "links/QBDMRvPayPlan.h"
#include "links/QBIPPayDetail.h"
#include "links/QBRCPlanDetail.h"
#include "platform/db/FDConnection.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "masters/QBMasterStore.h"
#include "shell/QBExport.h"
#include "shell/QBTabGrids.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/QBMCSLIPDISP.h"

#include <QApplication>
#include <memory>

namespace {

using DDM = TDMQBDMRvPayPlan;

// Source columns of the slip view in display order. Widths, headings and the copy loop in
// ShowLines use the same six positions, so a column added or moved here has to change in all of
// them.
const int kSlipCols[] = {DDM::dtDate, DDM::dtSlipNo, DDM::dtClss, DDM::dtTanto, DDM::dtOtln, DDM::dtNet};
const int kSlipWidths[] = {90, 70, 140, 140, 330, 130};
// Seven columns: five plain copies, then the held amount joined with its date, then the planned
// amount.
const int kSousaiWidths[] = {110, 110, 110, 110, 110, 220, 130};

const QList<TPlanHeadCell>& SlipHeads()
{
    static const QList<TPlanHeadCell> h{{0, 0, 0, 0, QStringLiteral("取引日")},     {1, 0, 1, 0, QStringLiteral("伝番")},
                                        {2, 0, 2, 0, QStringLiteral("部門")},       {3, 0, 3, 0, QStringLiteral("担当者")},
                                        {4, 0, 4, 0, QStringLiteral("伝 票 摘 要")}, {5, 0, 5, 0, QStringLiteral("支払予定額")}};
    return h;
}

const QList<TPlanHeadCell>& SousaiHeads()
{
    static const QList<TPlanHeadCell> h{
        {0, 0, 0, 0, QStringLiteral("前回保留額")}, {1, 0, 1, 0, QStringLiteral("仕入高等")},
        {2, 0, 2, 0, QStringLiteral("売掛金相殺")}, {3, 0, 3, 0, QStringLiteral("仕入値引")},
        {4, 0, 4, 0, QStringLiteral("仕入割引等")}, {5, 0, 5, 0, QStringLiteral("今回支払保留額")},
        {6, 0, 6, 0, QStringLiteral("支払予定額")}};
    return h;
}

} // namespace

TFMQBCFPlanDetail::TFMQBCFPlanDetail(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetName(QStringLiteral("FMQBCFPlanDetail"));
    setProperty("QBClassName", QStringLiteral("TFMQBCFPlanDetail"));
    SetCaption(QStringLiteral("支払予定明細の確認"));
    SetClientSize(1016, 640);
    sgrTitle = MakePlanGrid(this, this, QStringLiteral("sgrTitle"), 4, 1);
    sgrTitle->SetRowCount(2);
    sgrTitle->SetBounds(4, 66, 1000, 46);
    for (int c = 0; c < 4; ++c)
        sgrTitle->SetColWidths(c, c == 2 ? 520 : 150);
    sgrTitle->setFocusPolicy(Qt::NoFocus);
    // The name heading spans columns 1 and 2, so the partner code and the partner name stand under
    // one title. Column 3, the balance, is right-aligned.
    sgrTitle->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        static const QList<TPlanHeadCell> h{{0, 0, 0, 0, QStringLiteral("支払予定日")},
                                            {1, 0, 2, 0, QStringLiteral("支 払 先 名")},
                                            {3, 0, 3, 0, QStringLiteral("買掛金残高")}};
        if (ARow == 0)
            PlanPaintHeading(sgrTitle, ACol, ARow, Rect, h);
        else
            PlanPaintCell(sgrTitle, Rect, sgrTitle->Cells(ACol, ARow), clWhite, clWindowText, ACol == 3 ? 2 : 0);
    };
    sgrDetail = MakePlanGrid(this, this, QStringLiteral("sgrDetail"), 6, 1);
    sgrSousai = MakePlanGrid(this, this, QStringLiteral("sgrSousai"), 7, 1);
    for (int c = 0; c < 6; ++c)
        sgrDetail->SetColWidths(c, kSlipWidths[c]);
    for (int c = 0; c < 7; ++c)
        sgrSousai->SetColWidths(c, kSousaiWidths[c]);
    // Both views share these handlers. The grid is captured by value, so each handler keeps its
    // own grid after the loop has moved on.
    for (TssStringGrid* g : {sgrDetail, sgrSousai}) {
        g->OnDrawCell = [this, g](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState State) {
            if (ARow == 0) {
                PlanPaintHeading(g, ACol, ARow, Rect, g == sgrDetail ? SlipHeads() : SousaiHeads());
                return;
            }
            // The totals are an ordinary row for the grid. It is this test and the selection rule
            // below, not a fixed row, that set them apart.
            const bool total = ARow == 1;
            const bool current = !total && State.Contains(gdSelected);
            TColor font = current ? clHighlightText : clWindowText;
            // On the current line the highlight colour wins over red, so a minus line looks like
            // any other while the cursor is on it.
            if (!current && !total && IsRedRow(ARow))
                font = kPlanRedColor;
            // Alignment codes are those of PlanPaintCell: 0 left, 1 centred, 2 right. In the slip
            // view the date and slip number are centred, the three text columns go left and the
            // amount right; the offset view is right-aligned throughout.
            const int align = g == sgrDetail ? (ACol == 5 ? 2 : ACol == 4 || ACol == 2 || ACol == 3 ? 0 : 1) : 2;
            PlanPaintCell(g, Rect, g->Cells(ACol, ARow), total ? kPlanTotalColor : current ? clHighlight : clWhite, font,
                          align);
            // Columns 1 and 5 of the offset view get a right edge in the heading colour. It is
            // drawn after the cell because the cell's fill would cover it.
            if (g == sgrSousai && (ACol == 1 || ACol == 5)) {
                TCanvas& cv = g->Canvas();
                cv.Pen.Color = kPlanHeadColor;
                cv.MoveTo(Rect.Right - 1, Rect.Top);
                cv.LineTo(Rect.Right - 1, Rect.Bottom);
            }
        };
        // A double click opens the line it was made on: on the heading or
        // the totals row, which cannot be selected, it does nothing.
        g->OnMouseDown = [this, g](TObject*, TMouseButton, TShiftState, int X, int Y) {
            int c = -1;
            // Cleared before the lookup, so that a press outside the cells cannot leave the row of
            // an earlier press behind.
            FPressRow = -1;
            g->MouseToCell(X, Y, c, FPressRow);
        };
        // The double click event carries no position, so the row stored by the press decides.
        // OpenLine itself then works on the cursor row.
        g->OnDblClick = [this](TObject*) {
            if (FPressRow >= 2)
                OpenLine();
        };
        g->OnSelectCell = [this, g](TObject*, int, int ARow, bool& CanSelect) {
            CanSelect = ARow >= 2;
            // The hidden grid follows the visible one.
            TssStringGrid* other = g == sgrDetail ? sgrSousai : sgrDetail;
            // FSyncing stops the two grids from answering each other's row change without end. The
            // row count test matters while ShowLines resizes them one after the other, when the
            // other grid may still be shorter.
            if (CanSelect && !FSyncing && ARow < other->RowCount() && other->Row() != ARow) {
                FSyncing = true;
                other->SetRow(ARow);
                FSyncing = false;
            }
        };
    }
    sgrSousai->setVisible(false);
    pnlMessage = new TPanel(this, this);
    pnlMessage->SetName(QStringLiteral("pnlMessage"));
    pnlMessage->Alignment = TAlignment::taLeftJustify;
    pnlMessage->SetCaption(QStringLiteral("伝票の訂正・削除により作成されたマイナス金額の支払予定明細は赤色で表示しています。"));
    pnlMessage->setVisible(false);

    // The visible grid is looked up at the moment of the click, so paging follows the view
    // switched to with F5.
    btnF2->OnClick = [this](TObject*) { StepGridRowPage(VisibleGrid(), -1); };
    btnF3->OnClick = [this](TObject*) { StepGridRowPage(VisibleGrid(), 1); };
    btnF4->OnClick = [this](TObject*) { Close(); };
    btnF5->OnClick = [this](TObject*) { SwitchView(); };
    btnF7->OnClick = [this](TObject*) { ShowSlip(); };
    btnTb2->OnClick = [this](TObject*) { OpenLine(); };
    btnTb5->OnClick = [this](TObject*) { ExportLines(); };
    // The dialog lives just for this call: the unique_ptr deletes it as soon as its answer has
    // been returned. The split input below works the same way.
    RunLineEdit = [this](int S, int C, int D, int M, int Y) -> Word {
        std::unique_ptr<TFMQBRCPlanDetail> f(TFMWGPR_001::Create<TFMQBRCPlanDetail>(this));
        return f->Execute(S, C, D, M, Y);
    };
    RunSplitInput = [this](bool T, int C, int Y) -> Word {
        std::unique_ptr<TFMQBIPPayDetail> f(TFMWGPR_001::Create<TFMQBIPPayDetail>(this));
        return f->Execute(T, C, Y);
    };
    // Unlike the dialogs above, the slip display is created on first use and kept for later calls.
    // It is handed callbacks that step through the lines of this window.
    OpenSlipForm = [this](const QString& Id) {
        if (!FMQBMCSLIPDISP)
            FMQBMCSLIPDISP = TFMWGPR_001::Create<TFMQBMCSLIPDISP>(this);
        TSlip_ChangeEvent prev = [this](QString& ID, int& K, bool& IsEOF) {
            // The kind given back is the same 6 that Execute receives below. IsEOF becomes true
            // when there is no line in that direction, and ID is then left as it was.
            K = 6;
            IsEOF = !StepSlip(-1, ID);
        };
        TSlip_ChangeEvent next = [this](QString& ID, int& K, bool& IsEOF) {
            K = 6;
            IsEOF = !StepSlip(1, ID);
        };
        FMQBMCSLIPDISP->Execute(Id, 6, 1, 2, prev, next, [this](TObject*) {
            bool rn = false;
            FMQBMCSLIPDISP->Return(rn);
            // The display may be closed while this window is already hidden, so focus returns to
            // the grid only if the window is still visible.
            if (isVisible())
                VisibleGrid()->SetFocus();
        });
    };
    DoCreate();
}

TFMQBCFPlanDetail::~TFMQBCFPlanDetail()
{
    DoDestroy();
}

// Resets the state of the previous showing before the modal loop starts: slip view, first line, no
// change made. The lines themselves are loaded later by FormActivate. The data module is borrowed,
// not owned, and has to stay alive until ShowModal returns.
void TFMQBCFPlanDetail::Execute(int LK_IsTokuisaki, int LK_CstmCD, TDMQBDMRvPayPlan* LK_DM)
{
    FIsTokuisaki = LK_IsTokuisaki;
    FCstmCD = LK_CstmCD;
    DMQBDMRvPayPlan = LK_DM;
    FIsToriInfo = true;
    FSelRow = 2;
    IsDspPayDetail = false;
    sgrDetail->setVisible(true);
    sgrSousai->setVisible(false);
    ShowModal();
}

TssStringGrid* TFMQBCFPlanDetail::VisibleGrid() const
{
    return FIsToriInfo ? sgrDetail : sgrSousai;
}

// Works on the data grid, so the answer is the same for both views. A line is red when its
// dtUpdDel is 3 or 5, or its dtMinus is 1. Heading, totals and rows without a planned amount are
// not red.
bool TFMQBCFPlanDetail::IsRedRow(int Row) const
{
    if (!FDataGrid || Row < 2 || Row >= FDataGrid->RowCount() || FDataGrid->Cells(DDM::dtNet, Row).isEmpty())
        return false;
    const QString upd = FDataGrid->Cells(DDM::dtUpdDel, Row);
    return upd == QLatin1String("3") || upd == QLatin1String("5") || FDataGrid->Cells(DDM::dtMinus, Row) == QLatin1String("1");
}

void TFMQBCFPlanDetail::SetKeys()
{
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(2, 536);
    SetFunctionButton(3, 560);
    SetFunctionButton(4, 586);
    // The caption of F5 names the view it leads to, not the one being shown. SwitchView has to set
    // it again after each change.
    SetPlanKey(btnF5, FIsToriInfo ? QStringLiteral("相殺情報") : QStringLiteral("取引情報"), true);
    SetPlanKey(btnF7, QStringLiteral("明細確認"), true);
    EndFunctionButtonUpdate();
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetPlanKey(btnTb2, QStringLiteral("相殺等入力"), false);
    if (CanOutputMenu(MenuString()))
        SetControlButton(5, 912);
    EndControlButtonUpdate();
    DspGuideMessage(QStringLiteral("支払日および支払予定額を変更する行をダブルクリックまたはエンター・キーで選択してください。"));
}

void TFMQBCFPlanDetail::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetKeys();
}

// Both views get the same rectangle because they take turns in one place. Their height does not
// fall below 120, even in a very low window.
void TFMQBCFPlanDetail::FormResize(TObject* Sender)
{
    TFMWGPR_011::FormResize(Sender);
    int w = 0, bottom = 0;
    if (PlanLayoutFoot(this, pnlMessage, w, bottom))
        for (TssStringGrid* g : {sgrDetail, sgrSousai})
            g->SetBounds(4, 116, w, std::max(120, bottom - 116));
}

void TFMQBCFPlanDetail::FormActivate(TObject* Sender)
{
    // The base runs this once per showing.
    TFMWGPR_011::FormActivate(Sender);
    ShowLines();
}

// Reloads everything from the data module and is used after activation, a line change, a refused
// close and a refresh. Without a data module it does nothing.
void TFMQBCFPlanDetail::ShowLines()
{
    if (!DMQBDMRvPayPlan)
        return;
    for (TssStringGrid* g : {sgrDetail, sgrSousai}) {
        // Old texts are cleared first because the fill below skips some cells: the held column of
        // a row without a planned amount is not written and would otherwise keep its previous
        // text.
        for (int r = 1; r < g->RowCount(); ++r)
            g->Rows(r).Clear();
        g->SetRowCount(3);
    }
    const int ymd = DMQBDMRvPayPlan->DspYMD();
    sgrTitle->SetCells(0, 1, FormatEraDateWithWeekday(YmdToDate(ymd)));
    // The code is padded with zeros to six digits: 123 is shown as 000123.
    sgrTitle->SetCells(1, 1, QStringLiteral("%1").arg(FCstmCD, 6, 10, QLatin1Char('0')));
    sgrTitle->SetCells(2, 1, DMQBDMRvPayPlan->GetCstmNM(FIsTokuisaki, FCstmCD));
    sgrTitle->SetCells(3, 1, DMQBDMRvPayPlan->GetTodayZan(FIsTokuisaki, FCstmCD));
    FDataGrid = DMQBDMRvPayPlan->MakeDetailGrid(FIsTokuisaki, FCstmCD, ymd);
    const int rows = FDataGrid->RowCount();
    // Both views take the row count of the data grid, empty rows included. This keeps a row number
    // valid in all three grids.
    sgrDetail->SetRowCount(rows);
    sgrSousai->SetRowCount(rows);
    bool red = false;
    for (int r = 1; r < rows; ++r) {
        for (int c = 0; c < 6; ++c)
            sgrDetail->SetCells(c, r, FDataGrid->Cells(kSlipCols[c], r));
        // These five go straight into columns 0 to 4 of the offset view. Columns 5 and 6 are
        // written separately below.
        const int src[] = {DDM::dtPrevHoryu, DDM::dtYotei, DDM::dtSosai, DDM::dtNebiki, DDM::dtWaribiki};
        for (int c = 0; c < 5; ++c)
            sgrSousai->SetCells(c, r, FDataGrid->Cells(src[c], r));
        const QString held = FDataGrid->Cells(DDM::dtNextHoryu, r);
        const QString date = FDataGrid->Cells(DDM::dtNextYmd, r);
        // The totals row has no date, so ten spaces stand in for it. That is the length of the
        // blank date text used for the lines, which keeps the amounts in line as far as the font
        // gives every character the same width.
        if (r == 1)
            sgrSousai->SetCells(5, r, held + QString(10, QLatin1Char(' ')));
        else if (!FDataGrid->Cells(DDM::dtNet, r).isEmpty())
            sgrSousai->SetCells(5, r, held + (date.isEmpty() ? QStringLiteral("(  .  .  )") : QStringLiteral("(") + date + QStringLiteral(")")));
        sgrSousai->SetCells(6, r, FDataGrid->Cells(DDM::dtNet, r));
        red = red || IsRedRow(r);
    }
    pnlMessage->setVisible(red);
    // The remembered row may be gone after a change. With FSelRow 9 and 5 rows, sel becomes 4; the
    // lower bound of 2 keeps the cursor off the totals.
    const int sel = std::min(FSelRow, rows - 1);
    sgrDetail->SetRow(std::max(2, sel));
    sgrSousai->SetRow(std::max(2, sel));
    sgrDetail->update();
    sgrSousai->update();
    if (isVisible())
        VisibleGrid()->SetFocus();
}

// Rows without a planned amount are placeholders and open nothing. The slip sequence and minus
// flag passed on come from the data grid, since neither view shows them.
void TFMQBCFPlanDetail::OpenLine()
{
    if (!FDataGrid || !DMQBDMRvPayPlan)
        return;
    const int row = VisibleGrid()->Row();
    if (row < 2 || row >= FDataGrid->RowCount() || FDataGrid->Cells(DDM::dtNet, row).isEmpty() || !RunLineEdit)
        return;
    const Word r = RunLineEdit(FIsTokuisaki, FCstmCD, FDataGrid->Cells(DDM::dtDenSeq, row).toInt(),
                               FDataGrid->Cells(DDM::dtMinus, row).toInt(), DMQBDMRvPayPlan->DspYMD());
    // An answer of 13 counts as a change. It sets the flag that makes closing ask for the split,
    // and the reload returns to this row.
    if (r == 13) {
        IsDspPayDetail = true;
        FSelRow = row;
        ShowLines();
    }
}

// The row is read before the flag flips, because VisibleGrid answers for the other view
// afterwards. The same line stays current in the new view.
void TFMQBCFPlanDetail::SwitchView()
{
    const int row = VisibleGrid()->Row();
    FIsToriInfo = !FIsToriInfo;
    sgrDetail->setVisible(FIsToriInfo);
    sgrSousai->setVisible(!FIsToriInfo);
    VisibleGrid()->SetRow(row);
    SetPlanKey(btnF5, FIsToriInfo ? QStringLiteral("相殺情報") : QStringLiteral("取引情報"), true);
    if (isVisible())
        VisibleGrid()->SetFocus();
}

// Serves the previous and next buttons of the slip display and moves the grid cursor along, so the
// user returns to the slip last seen. With lines in rows 2 to 5 and the cursor on 5, a step
// forward gives 6, which is past the end: the result is false, and cursor and Id stay unchanged.
bool TFMQBCFPlanDetail::StepSlip(int Dir, QString& Id)
{
    TssStringGrid* g = VisibleGrid();
    const int r = g->Row() + Dir;
    if (!FDataGrid || r < 2 || r >= FDataGrid->RowCount() || FDataGrid->Cells(DDM::dtNet, r).isEmpty())
        return false;
    g->SetRow(r);
    Id = FDataGrid->Cells(DDM::dtDenId, r);
    return true;
}

void TFMQBCFPlanDetail::ShowSlip()
{
    const int row = VisibleGrid()->Row();
    if (!FDataGrid || row < 2 || row >= FDataGrid->RowCount() || FDataGrid->Cells(DDM::dtNet, row).isEmpty())
        return;
    if (OpenSlipForm)
        OpenSlipForm(FDataGrid->Cells(DDM::dtDenId, row));
}

// Joins both views into one hidden grid of 16 columns, which lives on the stack and ends with the
// call. It needs the output right of the menu, like the tool button.
void TFMQBCFPlanDetail::ExportLines()
{
    if (!FDataGrid || !DMQBDMRvPayPlan || !CanOutputMenu(MenuString()))
        return;
    const int rows = sgrDetail->RowCount();
    TssStringGrid g(nullptr, nullptr);
    g.hide();
    g.SetColCount(16);
    g.SetRowCount(rows);
    const QStringList heads{QStringLiteral("支払予定日"), QStringLiteral("支払先コード"), QStringLiteral("支払先名"),
                            QStringLiteral("取引日"),     QStringLiteral("伝番"),         QStringLiteral("部門"),
                            QStringLiteral("担当者"),     QStringLiteral("伝票摘要"),     QStringLiteral("前回保留額"),
                            QStringLiteral("仕入高等"),   QStringLiteral("売掛金相殺"),   QStringLiteral("仕入値引"),
                            QStringLiteral("仕入割引等"), QStringLiteral("今回支払保留額"), QStringLiteral("保留後の支払予定日"),
                            QStringLiteral("支払予定額")};
    for (int c = 0; c < 16; ++c)
        g.SetCells(c, 0, heads[c]);
    const int ymd = DMQBDMRvPayPlan->DspYMD();
    const QString code = QStringLiteral("%1").arg(FCstmCD, 6, 10, QLatin1Char('0'));
    const QString name = sgrTitle->Cells(2, 1);
    for (int r = 1; r < rows; ++r) {
        // A skipped row stays blank in the export, because target and source share the row number.
        // The totals row is let through whatever its amount.
        if (r > 1 && FDataGrid->Cells(DDM::dtNet, r).isEmpty())
            continue;
        if (r > 1) {
            g.SetCells(0, r, PlanDotDate(ymd));
            g.SetCells(1, r, code);
            g.SetCells(2, r, name);
        }
        // Columns 0 to 4 of the slip view land in 3 to 7 and those of the offset view in 8 to 12:
        // for c = 2 the targets are 5 and 10.
        for (int c = 0; c < 5; ++c) {
            g.SetCells(3 + c, r, sgrDetail->Cells(c, r));
            g.SetCells(8 + c, r, sgrSousai->Cells(c, r));
        }
        // Amount and date are taken from the data grid because the offset view holds them joined
        // in one text, while the export has a column for each.
        g.SetCells(13, r, FDataGrid->Cells(DDM::dtNextHoryu, r));
        g.SetCells(14, r, r > 1 ? FDataGrid->Cells(DDM::dtNextYmd, r) : QString());
        g.SetCells(15, r, FDataGrid->Cells(DDM::dtNet, r));
    }
    ExportGridText(&g, MenuString(), true, false);
}

// Asks the database directly, since the loaded lines can be older than an approval given
// elsewhere. If no row matches, the scalar is invalid and the answer is false.
bool TFMQBCFPlanDetail::IsApprovedElsewhere() const
{
    if (!DMQBDMRvPayPlan)
        return false;
    const QVariant v = MasterStoreConn()->ExecSQLScalar(
        QStringLiteral("SELECT IS_ADMIT FROM QB_AGEAMNT WHERE IS_TOKUISAKI = :S AND CSTM_CD = :C AND IS_KAISHU = 0 AND "
                       "PROC_YMD = :Y"),
        {FIsTokuisaki, FCstmCD, DMQBDMRvPayPlan->DspYMD()});
    return v.isValid() && v.toInt() == 1;
}

// The split is asked for only if a line was changed and the base class agrees to close. An answer
// of 13 lets the window close; any other answer keeps it open unless the plan has been approved in
// the meantime.
void TFMQBCFPlanDetail::FormCloseQuery(TObject* Sender, bool& CanClose)
{
    TFMWGPR_011::FormCloseQuery(Sender, CanClose);
    if (!CanClose || !IsDspPayDetail || !DMQBDMRvPayPlan || !RunSplitInput)
        return;
    if (RunSplitInput(FIsTokuisaki == 1, FCstmCD, DMQBDMRvPayPlan->DspYMD()) == 13)
        return;
    // A plan approved meanwhile on another workstation can no longer take a
    // split: the inquiry closes rather than holding the user.
    if (IsApprovedElsewhere())
        return;
    // The window stays open with fresh lines and the cursor where it was. IsDspPayDetail remains
    // set, so the next attempt to close asks again.
    CanClose = false;
    FSelRow = sgrDetail->Row();
    ShowLines();
}

void TFMQBCFPlanDetail::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    QWidget* focus = QApplication::focusWidget();
    const bool inGrid = focus == sgrDetail || focus == sgrSousai;
    if (Shift.Empty()) {
        // Key is set to 0 so that Enter is used up here and the base class does not act on it as
        // well.
        if (Key == VK_RETURN && inGrid) {
            Key = 0;
            OpenLine();
            return;
        }
        // Paging keys pressed while the focus is elsewhere are passed to the visible grid, so the
        // list can be scrolled from any control.
        if (!inGrid && (Key == VK_PRIOR || Key == VK_NEXT || Key == VK_END || Key == VK_HOME)) {
            SendKey(VisibleGrid(), Key, Shift);
            Key = 0;
            return;
        }
    }
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMQBCFPlanDetail::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // The cursor goes to FSelRow, the row remembered by the last line change or refused close, not
    // to the row it stood on before the refresh.
    ShowLines();
}
