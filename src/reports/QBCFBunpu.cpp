/*
 * Shows the distribution chart as a matrix of counts with a ranking list of the chosen cell beside
 * it. FormActivate loads and merges the rows through the subject's LoadList, Classify files them
 * in FMatrix, and ShowCellList fills the list from one cell. FMatrix and FShown both hold indexes
 * into FList, so they must be rebuilt whenever FList changes. FMode picks the view and with it one
 * of two boundary sets. Execute only shows the form; the outcome waits in FRetKey until Return
 * hands it over.
 */
#include "reports/QBCFBunpu.h"

#include "controls/ssButtons.h"
#include "controls/ssStringGrid.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPBunpu.h"
#include "reports/QBAPMemori.h"
#include "reports/QBMonthInquiry.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "shell/QBWaitMsg.h"

#include <memory>
#include <algorithm>
#include <cmath>

namespace {

// Cell colours from low rate and low sales to high rate and high sales.
const TColor kCellColors[7] = {static_cast<TColor>(12040180), static_cast<TColor>(12113139),
                               static_cast<TColor>(12120561), static_cast<TColor>(13103843),
                               static_cast<TColor>(14087124), static_cast<TColor>(15070149),
                               static_cast<TColor>(16053431)};
constexpr TColor kTotalColor = static_cast<TColor>(15073279);
constexpr TColor kEvenLine = static_cast<TColor>(13421772);
constexpr TColor kOddLine = static_cast<TColor>(6579300);

// A bar button with a caption of its own, for keys whose captions the
// string table does not hold (set after the key was set with any id).
void BunpuButtonText(TssButton* B, const QString& Caption)
{
    if (!B)
        return;
    B->SetCaption(Caption);
    // An empty caption also disables the button.
    B->SetEnabled(!Caption.isEmpty());
}

TLabel* BunpuLabel(TComponent* Owner, QWidget* Parent, const QString& Text, int X, int Y, int W, int H = 18)
{
    auto* l = new TLabel(Owner, Parent);
    l->SetCaption(Text);
    l->SetBounds(X, Y, W, H);
    return l;
}

// Zero becomes an empty text, which DrawMatrixCell leaves out.
QString BunpuCountText(Currency V) { return V == Currency() ? QString() : V.ToString(); }

} // namespace

// Builds the controls and wires their events. DoCreate is not called here but at the end of each
// subject's constructor, once name, class name and title are set.
TFMCFBunpu::TFMCFBunpu(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetClientSize(1016, 660);
    pnlKikan = new TPanel(this, this);
    pnlKikan->SetName(QStringLiteral("pnlKikan"));
    pnlKikan->SetBounds(4, 68, 420, 24);
    pnlKikan->Alignment = TAlignment::taLeftJustify;
    pnlMonths = new TPanel(this, this);
    pnlMonths->SetName(QStringLiteral("pnlMonths"));
    pnlMonths->SetBounds(428, 68, 300, 24);
    pnlMonths->Alignment = TAlignment::taLeftJustify;

    pnlMatrix = new TPanel(this, this);
    pnlMatrix->SetName(QStringLiteral("pnlMatrix"));
    pnlMatrix->SetBounds(4, 96, 560, 500);
    pnlMatrix->SetBevelOuter(TPanelBevel::bvNone);
    pnlMatrix->SetColor(clWhite);
    BunpuLabel(this, pnlMatrix, QStringLiteral("（千円）"), 4, 4, 70);
    // These labels follow the grid's measures by plain numbers: columns start at x 80 and are 90
    // wide, bands start at y 28 and take two rows of 44, that is 88. A change to the grid's sizes
    // must be carried over here.
    const char16_t* const circled[] = {u"④", u"③", u"②", u"①"};
    for (int c = 0; c < 4; ++c)
        BunpuLabel(this, pnlMatrix, QString::fromUtf16(circled[c]), 80 + c * 90 + 38, 8, 20);
    BunpuLabel(this, pnlMatrix, QStringLiteral("合計"), 80 + 4 * 90 + 28, 8, 40);
    const char16_t* const bands[] = {u"Ａ", u"Ｂ", u"Ｃ", u"Ｄ"};
    for (int b = 0; b < 4; ++b)
        BunpuLabel(this, pnlMatrix, QString::fromUtf16(bands[b]), 60, 28 + b * 88 + 34, 20);
    BunpuLabel(this, pnlMatrix, QStringLiteral("合計"), 48, 28 + 4 * 88 + 18, 30);

    sgrBunpu = new TssStringGrid(this, pnlMatrix);
    sgrBunpu->SetName(QStringLiteral("sgrBunpu"));
    sgrBunpu->SetColCount(5);
    sgrBunpu->SetRowCount(10);
    sgrBunpu->SetFixedCols(0);
    sgrBunpu->SetFixedRows(0);
    sgrBunpu->SetScrollBars(TScrollStyle::ssNone);
    // With default drawing off, the content of the cells comes from DrawMatrixCell.
    sgrBunpu->SetDefaultDrawing(false);
    sgrBunpu->SetOptions(TGridOptions{});
    for (int c = 0; c < 5; ++c)
        sgrBunpu->SetColWidths(c, 90);
    for (int r = 0; r < 10; ++r)
        sgrBunpu->SetRowHeights(r, r < 8 ? 44 : 28);
    sgrBunpu->SetBounds(80, 28, 5 * 90 + 2, 8 * 44 + 2 * 28 + 2);
    // Each label is 18 high and starts 9 above a band border, so the figure is level with the line
    // it stands for: 28 + 88 - 9 = 107, middle 116, the lower edge of the first band.
    lblGessyo1 = BunpuLabel(this, pnlMatrix, QString(), 0, 28 + 88 - 9, 76);
    lblGessyo2 = BunpuLabel(this, pnlMatrix, QString(), 0, 28 + 176 - 9, 76);
    lblGessyo3 = BunpuLabel(this, pnlMatrix, QString(), 0, 28 + 264 - 9, 76);
    for (TLabel* l : {lblGessyo1, lblGessyo2, lblGessyo3})
        l->SetAlignment(TAlignment::taRightJustify);
    // Each label is 80 wide and starts 40 left of a column border, so its centred text lies under
    // the line: 80 + 90 - 40 = 130, middle 170. The 410 is the grid height set above, 8 * 44 + 2 *
    // 28 + 2.
    lblRitsu1 = BunpuLabel(this, pnlMatrix, QString(), 80 + 90 - 40, 28 + 410 + 4, 80);
    lblRitsu2 = BunpuLabel(this, pnlMatrix, QString(), 80 + 180 - 40, 28 + 410 + 4, 80);
    lblRitsu3 = BunpuLabel(this, pnlMatrix, QString(), 80 + 270 - 40, 28 + 410 + 4, 80);
    for (TLabel* l : {lblRitsu1, lblRitsu2, lblRitsu3})
        l->SetAlignment(TAlignment::taCenter);
    lblRitsu = BunpuLabel(this, pnlMatrix, QString(), 80 + 180 - 40, 28 + 410 + 26, 80);
    lblRitsu->SetAlignment(TAlignment::taCenter);
    TLabel* dotCur = BunpuLabel(this, pnlMatrix, QStringLiteral("●"), 380, 474, 16);
    dotCur->SetFont([&] {
        TFont f = dotCur->Font();
        f.Color = clSenryakuCur;
        return f;
    }());
    BunpuLabel(this, pnlMatrix, QStringLiteral("当年"), 398, 474, 40);
    TLabel* dotPrev = BunpuLabel(this, pnlMatrix, QStringLiteral("●"), 450, 474, 16);
    dotPrev->SetFont([&] {
        TFont f = dotPrev->Font();
        f.Color = clSenryakuPrev;
        return f;
    }());
    BunpuLabel(this, pnlMatrix, QStringLiteral("前年"), 468, 474, 40);

    pnlRanking = new TPanel(this, this);
    pnlRanking->SetName(QStringLiteral("pnlRanking"));
    pnlRanking->SetBounds(570, 96, 442, 24);
    pnlRanking->Alignment = TAlignment::taLeftJustify;
    sgrRanking = new TssStringGrid(this, this);
    sgrRanking->SetName(QStringLiteral("sgrRanking"));
    sgrRanking->SetColCount(4);
    sgrRanking->SetRowCount(2);
    sgrRanking->SetFixedCols(0);
    sgrRanking->SetFixedRows(1);
    sgrRanking->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    sgrRanking->SetBounds(570, 122, 442, 474);
    const int widths[] = {44, 250, 60, 60};
    for (int c = 0; c < 4; ++c) {
        sgrRanking->SetColWidths(c, widths[c]);
        sgrRanking->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrRanking->SetColAlignment(c, c == 0 ? TAlignment::taRightJustify
                                              : c == 1 ? TAlignment::taLeftJustify
                                                       : TAlignment::taCenter);
    }

    sgrBunpu->OnDrawCell = [this](TObject*, int ACol, int ARow, TRect Rect, TGridDrawState) {
        DrawMatrixCell(ACol, ARow, Rect);
    };
    // The totals cannot be chosen.
    sgrBunpu->OnSelectCell = [](TObject*, int ACol, int ARow, bool& CanSelect) { CanSelect = ACol < 4 && ARow < 8; };
    // The list follows the cell cursor at once; choosing a cell only moves the focus into the
    // list.
    sgrBunpu->OnEnterCell = [this](TObject*, int Col, int Row) { ShowCellList(Col, Row); };
    sgrBunpu->OnEnter = [this](TObject*) {
        SetListKeys(false);
        DspGuideMessage(1104);
    };
    WireChooseKeys(sgrBunpu, [this] { EnterCellList(); });
    // Only a double click on the chosen count cell opens its list, not
    // one on a total.
    WireDblClickCell(sgrBunpu, [this](int Col, int Row) {
        if (Col == sgrBunpu->Col() && Row == sgrBunpu->Row())
            EnterCellList();
    });
    sgrRanking->OnEnter = [this](TObject*) {
        SetListKeys(true);
        DspGuideMessage(FmtLoadStr(1103, FTitle));
    };
    // The row left behind stays tinted, so it can still be found while the focus is in the matrix.
    // ClearCellList turns it white again.
    sgrRanking->OnExit = [this](TObject*) {
        SetListKeys(false);
        if (sgrRanking->Row() >= 1)
            sgrRanking->SetRowColor(sgrRanking->Row(), cl3DLight);
    };
    sgrRanking->OnEnterCell = [this](TObject*, int, int Row) { ShowMarkers(Row); };
    WireChooseKeys(sgrRanking, [this] { ChooseItem(); });
    // A double click on the header chooses no item.
    WireDblClickCell(sgrRanking, [this](int, int Row) {
        if (Row >= 1 && Row == sgrRanking->Row())
            ChooseItem();
    });

    // F1 to F3 test the focus themselves and do nothing while it is outside the list.
    btnF1->OnClick = [this](TObject*) {
        if (sgrRanking->hasFocus())
            sgrBunpu->SetFocus();
    };
    btnF2->OnClick = [this](TObject*) {
        if (sgrRanking->hasFocus())
            PageGridRows(sgrRanking, -1);
    };
    btnF3->OnClick = [this](TObject*) {
        if (sgrRanking->hasFocus())
            PageGridRows(sgrRanking, 1);
    };
    // Each pair is a button and the FRetKey it closes with. Of these three only 131 makes Return
    // fill its arguments; the other such key, 13, is set by ChooseItem.
    WireCloseButtons(this, FRetKey, {{btnF4, 115}, {btnF10, 121}, {btnTb3, 131}});
    btnF5->OnClick = [this](TObject*) { RunConditions(); };
    btnF6->OnClick = [this](TObject*) { RunScale(); };
    // false asks for the growth view, true for the gross-profit view.
    btnTb1->OnClick = [this](TObject*) { SwitchView(false); };
    btnTb2->OnClick = [this](TObject*) { SwitchView(true); };
}

TFMCFBunpu::~TFMCFBunpu()
{
    DoDestroy();
}

void TFMCFBunpu::Execute(TDMBunpu* LK_DMBunpu, bool LK_FromMenu, const TAPBunpuRec& LK_BunpuRec, QPoint LK_SelPoint,
                         int LK_SelRow, bool LK_IsArari)
{
    FDMBunpu = LK_DMBunpu;
    FFromMenu = LK_FromMenu;
    // Cell and row are only stored here, because the list they refer to does not exist until
    // FormActivate has loaded it.
    FSelPoint = LK_SelPoint;
    FSelRow = LK_SelRow;
    FMode = LK_IsArari;
    // Cleared so that Return cannot report the key of an earlier showing.
    FRetKey = 0;
    // From the menu the stored conditions are read and LK_BunpuRec is ignored.
    FAPBunpuRec = LK_FromMenu ? QBBunpuConds::Read(SettingsNo()) : LK_BunpuRec;
    Show();
}

// Writes the arguments only for 13 and 131; after any other key the caller's values stay as they
// were. 13 hands over the chosen item, while 131 gives an empty code and the row the list stands
// on, which FSelRow does not follow as the cursor moves.
Word TFMCFBunpu::Return(QString& LK_Code, TAPBunpuRec& LK_BunpuRec, QPoint& LK_SelPoint, int& LK_SelRow, bool& LK_IsArari)
{
    if (FRetKey == 13 || FRetKey == 131) {
        LK_Code = FRetKey == 13 ? FCode : QString();
        LK_SelPoint = FPoint;
        LK_SelRow = FRetKey == 13 ? FSelRow : sgrRanking->Row();
        LK_BunpuRec = FAPBunpuRec;
        LK_IsArari = FMode;
    }
    return FRetKey;
}

// Prepares what needs no rows; the load itself waits for FormActivate. SetPeriod has to run before
// that, because LoadList uses the period, month count and zero filter it sets.
void TFMCFBunpu::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    sgrRanking->SetCells(0, 0, QStringLiteral("順位"));
    sgrRanking->SetCells(1, 0, FTitle + QStringLiteral("名"));
    sgrRanking->SetCells(2, 0, QStringLiteral("当年"));
    sgrRanking->SetCells(3, 0, QStringLiteral("前年"));
    SetKeys();
    SetPeriod();
    ReadBoundaries();
    SetViewCaptions();
    SetDrillPanelVisible(true);
    DspGuideMessage(1104);
}

void TFMCFBunpu::FormActivate(TObject* Sender)
{
    // Runs once per showing (the base form's activation guard).
    TFMWGPR_011::FormActivate(Sender);
    // Loading comes before Classify, which stores positions in the loaded list.
    ReloadList();
    Classify();
    if (FFromMenu) {
        const QPoint p = FMatrix.StartCell();
        sgrBunpu->SetCol(p.x());
        sgrBunpu->SetRow(p.y());
        ShowCellList(p.x(), p.y());
        sgrBunpu->SetFocus();
    } else {
        // The caller's cell is pulled into the count cells, since a total has no list: (4, 9)
        // becomes (3, 7).
        const int col = std::clamp(FSelPoint.x(), 0, 3);
        const int row = std::clamp(FSelPoint.y(), 0, 7);
        sgrBunpu->SetCol(col);
        sgrBunpu->SetRow(row);
        // The list must be filled before its row is restored, because ShowCellList puts the row
        // back to 1.
        ShowCellList(col, row);
        // An empty list still has a blank row 1, which would pass the range test alone, so FShown
        // is asked as well.
        if (FSelRow >= 1 && FSelRow < sgrRanking->RowCount() && !FShown.empty()) {
            sgrRanking->SetRow(FSelRow);
            ShowMarkers(FSelRow);
            sgrRanking->SetFocus();
        } else {
            sgrBunpu->SetFocus();
        }
    }
}

void TFMCFBunpu::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
}

void TFMCFBunpu::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    // The period is worked out again from the base date first, so that a refresh also follows a
    // changed date.
    SetPeriod();
    Rebuild(true);
}

void TFMCFBunpu::SetKeys()
{
    // The captions are set between Begin and End calls, for the function keys here and for the
    // control bar below. BunpuButtonText must come after the SetFunctionButton or SetControlButton
    // call for the same key, or its caption would be replaced.
    BeginFunctionButtonUpdate();
    ClearFunctionButtons();
    SetFunctionButton(4, 586);
    SetFunctionButton(5, 3616);
    SetFunctionButton(6, 3616);
    BunpuButtonText(btnF6, QStringLiteral("目盛設定"));
    SetFunctionButton(10, 728);
    EndFunctionButtonUpdate();
    // The keys were cleared above, so F1 to F3 are set again to suit the present focus.
    SetListKeys(sgrRanking->hasFocus());
    BeginControlButtonUpdate();
    ClearControlButtons();
    SetControlButton(1, 920);
    SetControlButton(2, 920);
    SetControlButton(3, 920);
    BunpuButtonText(btnTb1, QStringLiteral("成長動向"));
    BunpuButtonText(btnTb2, QStringLiteral("粗利益率"));
    BunpuButtonText(btnTb3, QStringLiteral("順位表"));
    // Only the button of the other view is offered.
    btnTb1->SetVisible(FMode);
    btnTb2->SetVisible(!FMode);
    EndControlButtonUpdate();
}

void TFMCFBunpu::SetListKeys(bool ListFocused)
{
    // F1 to F3 work on the list only and carry captions only while it has
    // the focus.
    if (ListFocused) {
        SetFunctionButton(1, 512);
        SetFunctionButton(2, 536);
        SetFunctionButton(3, 560);
    } else {
        for (int k = 1; k <= 3; ++k)
            SetFunctionButton(k, 0);
    }
}

// Derives the fields that LoadList reads from FAPBunpuRec. It must run after each change of the
// conditions and before the next ReloadList.
void TFMCFBunpu::SetPeriod()
{
    const int base = QBBunpuConds::BaseYmd();
    QBBunpuConds::Period(base, FAPBunpuRec, FBeginYM, FEndYM);
    FExZero = FAPBunpuRec.ExZero;
    // LoadList gets at least 1 month even when the record holds 0; the caption shows the record's
    // own value.
    FMonths = std::max(1, FAPBunpuRec.Months);
    pnlKikan->SetCaption(QBBunpuConds::PeriodCaption(FBeginYM, FEndYM));
    pnlMonths->SetCaption(QBBunpuConds::MonthsCaption(FAPBunpuRec.Months));
}

void TFMCFBunpu::SetViewCaptions()
{
    SetCaption((FMode ? QStringLiteral("売上・粗利 ") : QStringLiteral("売上・成長動向 ")) + FTitle + QStringLiteral("分布表"));
    lblRitsu->SetCaption(FMode ? QStringLiteral("粗利益率") : QStringLiteral("成長率"));
    // Switched here as well as in SetKeys, because SwitchView changes FMode without setting the
    // keys again.
    btnTb1->SetVisible(FMode);
    btnTb2->SetVisible(!FMode);
    ShowBoundaryLabels();
}

// Fetches the boundaries of both views, growth into index 0 and gross profit into index 1.
// TFMAPMemori is made only to supply the record and is not executed here.
void TFMCFBunpu::ReadBoundaries()
{
    const QString cls = property("QBClassName").toString();
    for (int v = 0; v < 2; ++v) {
        std::unique_ptr<TFMAPMemori> d(new TFMAPMemori(this));
        d->Initialize(cls, v == 1);
        FAPMemoriRec[v] = d->APMemoriRec();
    }
    ShowBoundaryLabels();
}

void TFMCFBunpu::ShowBoundaryLabels()
{
    const TAPMemoriRec& b = FAPMemoriRec[FMode ? 1 : 0];
    // Gessyo ascends while the bands run down from Ａ, so the order is reversed: [2], the border
    // between Ａ and Ｂ, goes to the top label.
    lblGessyo1->SetCaption(b.Gessyo[2].ToString());
    // Only the top label is fitted. It holds the largest of the ascending boundaries, and the
    // other two take over its font so that the three look alike.
    FitLabelFont(lblGessyo1);
    for (TLabel* l : {lblGessyo2, lblGessyo3})
        l->SetFont(lblGessyo1->Font());
    lblGessyo2->SetCaption(b.Gessyo[1].ToString());
    lblGessyo3->SetCaption(b.Gessyo[0].ToString());
    // The rate columns ascend from left to right, so these keep the order of the array.
    lblRitsu1->SetCaption(b.Ritsu[0].ToString() + QStringLiteral("%"));
    lblRitsu2->SetCaption(b.Ritsu[1].ToString() + QStringLiteral("%"));
    lblRitsu3->SetCaption(b.Ritsu[2].ToString() + QStringLiteral("%"));
}

void TFMCFBunpu::ReloadList()
{
    // From here until the next Classify the indexes in FMatrix and FShown do not match FList. A
    // caller must classify straight afterwards, as FormActivate and Rebuild do.
    FList.clear();
    ShowWaitMessage(this, FTitle + QStringLiteral("の集計中"), FTitle + QStringLiteral("の集計中"));
    struct TCloseWait {
        // The destructor closes the wait message on each way out, also when LoadList throws.
        ~TCloseWait() { CloseWaitMessage(); }
    } closeWait;
    LoadList();
    QBBunpu::MergeItems(FList);
}

void TFMCFBunpu::Classify()
{
    // The shown list goes first, since its rows and markers belong to the previous classification.
    ClearCellList();
    const TAPMemoriRec& b = FAPMemoriRec[FMode ? 1 : 0];
    FMatrix.Classify(FList, b.Gessyo, b.Ritsu, FMode);
    sgrBunpu->InvalidateGrid();
}

// Without Reload the merged rows are kept and only placed anew.
void TFMCFBunpu::Rebuild(bool Reload)
{
    if (Reload)
        ReloadList();
    Classify();
    sgrBunpu->InvalidateGrid();
}

// Empties the list and hides the markers but leaves FPoint alone, so the frame stays on the
// current cell.
void TFMCFBunpu::ClearCellList()
{
    pnlRanking->SetCaption(QString());
    // Texts and colours are wiped before the row count shrinks, so that none of them can reappear
    // when the list grows again.
    for (int r = 1; r < sgrRanking->RowCount(); ++r) {
        for (int c = 0; c < 4; ++c)
            sgrRanking->SetCells(c, r, QString());
        sgrRanking->SetRowColor(r, clWhite);
    }
    // The header and one blank row remain.
    sgrRanking->SetRowCount(2);
    FShown.clear();
    // -1 matches no grid cell, so neither marker is drawn.
    FBunpuUpperCol = FBunpuUpperRow = FBunpuLowerCol = FBunpuLowerRow = -1;
    sgrBunpu->InvalidateGrid();
}

void TFMCFBunpu::ShowCellList(int Col, int Row)
{
    // Totals have no list; leaving here keeps the present list and FPoint.
    if (Col < 0 || Col > 3 || Row < 0 || Row > 7)
        return;
    // Set before the test for an empty cell, so the frame also moves to a cell without items and
    // Return reports it.
    FPoint = QPoint(Col, Row);
    ClearCellList();
    const std::vector<int>* cell = FMatrix.CellList(Col, Row);
    if (!cell || cell->empty())
        return;
    FShown = QBBunpu::SortedCellItems(FList, *cell);
    sgrRanking->SetRowCount(static_cast<int>(FShown.size()) + 1);
    // Row 5 and column 2 give label 4 * 2 + 2 = 10, "Ｃ②", and the odd row gives 前年.
    pnlRanking->SetCaption(QStringLiteral("該当%1の一覧（%2:%3）月商順")
                               .arg(FTitle, QBBunpu::CellLabel(4 * (Row / 2) + Col),
                                    Row % 2 == 0 ? QStringLiteral("当年") : QStringLiteral("前年")));
    for (int i = 0; i < static_cast<int>(FShown.size()); ++i) {
        const TBunpuItem& it = FList[FShown[i]];
        sgrRanking->SetCells(0, i + 1, QString::number(i + 1));
        sgrRanking->SetCells(1, i + 1, FixedToStr(it.Name));
        sgrRanking->SetCells(2, i + 1, FixedToStr(it.CurLabel));
        sgrRanking->SetCells(3, i + 1, FixedToStr(it.PrevLabel));
    }
    // The markers are set directly afterwards, so they are right even if the list already stood on
    // row 1.
    sgrRanking->SetRow(1);
    ShowMarkers(1);
}

// Places the two dots of one list item in the matrix: this year's cell in the Upper fields, the
// previous year's in the Lower ones.
void TFMCFBunpu::ShowMarkers(int ListRow)
{
    FBunpuUpperCol = FBunpuUpperRow = FBunpuLowerCol = FBunpuLowerRow = -1;
    // List rows count from 1 below the header, FShown from 0. The header and the blank row of an
    // empty list fail this test and leave no markers.
    if (ListRow >= 1 && ListRow <= static_cast<int>(FShown.size())) {
        const TBunpuItem& it = FList[FShown[ListRow - 1]];
        // Without sales the label is "新規" or " － ", which names no cell to mark.
        if (it.Sales[0] != Currency()) {
            const QPoint p = QBBunpu::LabelCell(FixedToStr(it.CurLabel), 0);
            FBunpuUpperCol = p.x();
            FBunpuUpperRow = p.y();
        }
        if (it.Sales[1] != Currency()) {
            const QPoint p = QBBunpu::LabelCell(FixedToStr(it.PrevLabel), 1);
            FBunpuLowerCol = p.x();
            FBunpuLowerRow = p.y();
        }
    }
    sgrBunpu->InvalidateGrid();
}

void TFMCFBunpu::EnterCellList()
{
    const int col = sgrBunpu->Col(), row = sgrBunpu->Row();
    const std::vector<int>* cell = FMatrix.CellList(col, row);
    // Right after a new classification the list is still empty; the
    // focus goes there all the same, as the cell holds items.
    if (cell && !cell->empty())
        sgrRanking->SetFocus();
}

void TFMCFBunpu::ChooseItem()
{
    const int row = sgrRanking->Row();
    // Turns away the header and the blank row of an empty list, where FShown has no entry to
    // index.
    if (row < 1 || row > static_cast<int>(FShown.size()))
        return;
    FCode = FixedToStr(FList[FShown[row - 1]].Code);
    FSelRow = row;
    // Return pairs this key with FCode and FSelRow, so both are set before the form closes.
    FRetKey = 13;
    Close();
}

// Paints one cell in layers: fill, lines, count, markers, frame. The order matters, because a
// later layer covers an earlier one.
void TFMCFBunpu::DrawMatrixCell(int ACol, int ARow, TRect Rect)
{
    TCanvas& cv = sgrBunpu->Canvas();
    const bool total = ACol == 4 || ARow >= 8;
    // The colour follows the diagonal: column 3 in band 0 gives 6, column 0 in band 3 gives 0, and
    // columns 0 to 3 in bands 0 to 3 respectively give 3.
    cv.Brush.Color = total ? kTotalColor : kCellColors[std::clamp(ACol - ARow / 2 + 3, 0, 6)];
    cv.FillRect(Rect);
    // Lines: under even rows light, under odd rows dark, dark between the
    // columns; none after the last column and row.
    cv.Pen.Width = 1;
    if (ARow < 9) {
        cv.Pen.Color = ARow % 2 == 0 ? kEvenLine : kOddLine;
        cv.MoveTo(Rect.Left, Rect.Bottom - 1);
        cv.LineTo(Rect.Right, Rect.Bottom - 1);
    }
    if (ACol < 4) {
        cv.Pen.Color = kOddLine;
        cv.MoveTo(Rect.Right - 1, Rect.Top);
        cv.LineTo(Rect.Right - 1, Rect.Bottom);
    }
    // The texts go over the cell's fill and lines: TextRect with a solid
    // brush would repaint the whole cell, wiping the lines and a count
    // drawn before the marker.
    cv.Brush.Style = TBrushStyle::bsClear;
    const QString text = BunpuCountText(FMatrix.GridValue(ACol, ARow));
    cv.Font.Color = clBlack;
    if (!text.isEmpty())
        cv.TextRect(Rect, Rect.Right - 8 - cv.TextWidth(text), Rect.Top + (Rect.Height() - cv.TextHeight(text)) / 2, text);
    if (!total) {
        const auto dot = [&](TColor Color) {
            cv.Font.Color = Color;
            const QString d = QStringLiteral("●");
            cv.TextRect(Rect, Rect.Left + 8, Rect.Top + (Rect.Height() - cv.TextHeight(d)) / 2, d);
        };
        // This year's marker lies on an even row and the previous year's on an odd one, so a cell
        // gets at most one dot.
        if (ACol == FBunpuUpperCol && ARow == FBunpuUpperRow)
            dot(clSenryakuCur);
        if (ACol == FBunpuLowerCol && ARow == FBunpuLowerRow)
            dot(clSenryakuPrev);
        // The frame follows FPoint and not the focus, so the cell stays marked while the list is
        // in use. Its four strips need a solid brush again after the texts.
        if (FPoint == QPoint(ACol, ARow)) {
            cv.Brush.Style = TBrushStyle::bsSolid;
            cv.Brush.Color = clSenryakuCur;
            cv.FillRect(TRect(Rect.Left + 1, Rect.Top + 1, Rect.Right, Rect.Top + 3));
            cv.FillRect(TRect(Rect.Left + 1, Rect.Top + 1, Rect.Left + 3, Rect.Bottom));
            cv.FillRect(TRect(Rect.Right - 2, Rect.Top + 1, Rect.Right, Rect.Bottom));
            cv.FillRect(TRect(Rect.Left + 1, Rect.Bottom - 2, Rect.Right, Rect.Bottom));
        }
    }
    // Brush and font are put back for the next cell, whose first step is a fill.
    cv.Brush.Style = TBrushStyle::bsSolid;
    cv.Font.Color = clBlack;
}

void TFMCFBunpu::SwitchView(bool Arari)
{
    // Choosing the current view again would only clear the list.
    if (FMode == Arari)
        return;
    FMode = Arari;
    ReadBoundaries();
    SetViewCaptions();
    // No reload is needed: the merged items carry both sales and profit, and only the rate and the
    // boundaries differ between the views.
    Classify();
    sgrBunpu->SetFocus();
}

void TFMCFBunpu::RunConditions()
{
    // The dialog works on a copy, so any result but 13 leaves the current conditions unchanged.
    TAPBunpuRec r = FAPBunpuRec;
    Word result;
    {
        // The inner block ends the dialog's life before the rows are loaded again.
        std::unique_ptr<TFMAPBunpu> d(new TFMAPBunpu(this));
        d->SetMenuString(MenuString());
        result = d->Execute(FTitle, r);
    }
    if (result != 13)
        return;
    FAPBunpuRec = r;
    // Must come before Rebuild, which loads with the fields set here.
    SetPeriod();
    Rebuild(true);
    sgrBunpu->SetFocus();
}

void TFMCFBunpu::RunScale()
{
    Word result;
    TAPMemoriRec rec;
    {
        std::unique_ptr<TFMAPMemori> d(new TFMAPMemori(this));
        d->SetMenuString(MenuString());
        // The largest monthly sales are passed in whole thousand yen, the unit of the boundaries:
        // 1,234,567 yen becomes 1234. MaxRitsu is already a whole percentage. Both maxima come
        // from the last Classify.
        result = d->Execute(FTitle, property("QBClassName").toString(),
                            Currency(std::trunc((FMatrix.MaxGessyo / Currency(1000)).ToDouble())), FMatrix.MaxRitsu, FMode);
        // Read inside the block, while the dialog still exists.
        rec = d->APMemoriRec();
    }
    if (result != 13)
        return;
    FAPMemoriRec[FMode ? 1 : 0] = rec;
    // Fills both boundary sets and renews the labels. The rows themselves have not changed, so
    // classifying them again is enough.
    ReadBoundaries();
    Classify();
    sgrBunpu->SetFocus();
}

// ---- the subjects ----

TFMCFCstmBunpu::TFMCFCstmBunpu(TComponent* AOwner) : TFMCFBunpu(AOwner)
{
    SetName(QStringLiteral("FMCFCstmBunpu"));
    // ReadBoundaries and RunScale pass this property on to fetch the boundaries, so it must be set
    // before the form is shown.
    setProperty("QBClassName", QStringLiteral("TFMCFCstmBunpu"));
    FTitle = QStringLiteral("得意先");
    DoCreate();
}

// Called through ReloadList, which has emptied FList. Without a data module it stays empty and the
// matrix shows no counts.
void TFMCFCstmBunpu::LoadList()
{
    if (FDMBunpu)
        FDMBunpu->LoadItems(TBunpuSubject::bsCstm, FBeginYM, FEndYM, FMonths, FExZero, FList);
}

TFMCFGoodsBunpu::TFMCFGoodsBunpu(TComponent* AOwner) : TFMCFBunpu(AOwner)
{
    SetName(QStringLiteral("FMCFGoodsBunpu"));
    setProperty("QBClassName", QStringLiteral("TFMCFGoodsBunpu"));
    // The title goes into the window caption, the list heading, the name column, the wait message
    // and the dialogs.
    FTitle = QStringLiteral("商品");
    DoCreate();
}

// Uses the same period, month count and zero filter as the other subjects; only the subject value
// differs.
void TFMCFGoodsBunpu::LoadList()
{
    if (FDMBunpu)
        FDMBunpu->LoadItems(TBunpuSubject::bsGoods, FBeginYM, FEndYM, FMonths, FExZero, FList);
}

TFMCFGroupBunpu::TFMCFGroupBunpu(TComponent* AOwner) : TFMCFBunpu(AOwner)
{
    SetName(QStringLiteral("FMCFGroupBunpu"));
    setProperty("QBClassName", QStringLiteral("TFMCFGroupBunpu"));
    FTitle = QStringLiteral("商品組");
    // Comes last, as in the other subjects, after the name, property and title are in place.
    DoCreate();
}

void TFMCFGroupBunpu::LoadList()
{
    // The rows arrive unmerged; ReloadList folds them by code as soon as this returns.
    if (FDMBunpu)
        FDMBunpu->LoadItems(TBunpuSubject::bsGroup, FBeginYM, FEndYM, FMonths, FExZero, FList);
}
