/*
 * Builds and shows a ranking by sales or gross profit as a list, a totals grid and a bar chart
 * that scroll together. Execute stores the conditions and shows the form; FormShow derives the
 * period, and FormActivate then loads the data module's rows through BuildList into FList and
 * displays them with ShowList. FList is the shared state: ShowList sorts its items in place, so
 * grid row r stands for item r - 1 and for the bar at r - 1. The period has to be set before the
 * list is loaded. Subclasses supply the title, names and extra columns, and the caller collects
 * the outcome with Return.
 */
#include "reports/QBCFJuni.h"

#include "controls/ssButtons.h"
#include "controls/ssSplitter.h"
#include "controls/ssStringGrid.h"
#include "controls/ssSysWrappers.h"
#include "core/TDM_CTRLINFO.h"
#include "platform/chart/Chart.h"
#include "platform/rtl/ResStrings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/FormatFloat.h"
#include "platform/vcl/Keys.h"
#include "platform/vcl/StdCtrls.h"
#include "reports/QBAPBunpu.h"
#include "reports/QBGridChartSplit.h"
#include "reports/QBMonthInquiry.h"
#include "shell/QBGridUtils.h"
#include "shell/QBTextUtils.h"
#include "util/ssStrUtils.h"

#include <vector>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace QBJuni {

namespace {

// Copies a source row into the fixed-width record used for ranking. The memset also leaves
// ClientSu at 0, which ShowList displays as blank until the staff ranking fills it in.
TJuniItem MakeItem(TJuniSubject Subject, const TJuniSource& R)
{
    TJuniItem it;
    std::memset(static_cast<void*>(&it), 0, sizeof it);
    StrToFixed(it.Code, 16, R.Code);
    // The sort key is the numeric key padded with zeros, so that comparing text gives numeric
    // order: 42 becomes "000042", or "042" for a group. Unpadded, "10" would come before "9".
    // Goods keep their code text as the key.
    QString key = R.Code;
    if (Subject == TJuniSubject::jsGroup)
        key = QStringLiteral("%1").arg(R.Key, 3, 10, QLatin1Char('0'));
    else if (Subject != TJuniSubject::jsGoods)
        key = QStringLiteral("%1").arg(R.Key, 6, 10, QLatin1Char('0'));
    StrToFixed(it.SortKey, 16, key);
    StrToFixed(it.Name, 40, R.Name);
    StrToFixed(it.ShortName, 20, R.ShortName);
    it.Uri = R.Uri;
    it.Arari = R.Arari;
    return it;
}

} // namespace

// The code under which a subject's collective "others" row arrives. BuildList compares it with the
// row's whole code, so it must match in length and padding. Groups leave the switch by the break
// and get the three-digit value.
QString ReservedCode(TJuniSubject Subject)
{
    switch (Subject) {
    case TJuniSubject::jsTanto:
    case TJuniSubject::jsCstm:
        return QStringLiteral("999999");
    case TJuniSubject::jsGoods:
        return QString(16, QChar(0xFF9F));
    case TJuniSubject::jsGroup:
        break;
    }
    return QStringLiteral("999");
}

// Sorts the source rows into ranked items and the others sum. Amount receives what goes to either
// side, so it equals Others plus the sum of Items, and shares are taken from that total. Index 0
// is sales, index 1 gross profit.
TJuniList BuildList(TJuniSubject Subject, const std::vector<TJuniSource>& Rows, bool ExZero, bool ShowHidden)
{
    TJuniList l;
    const QString reserved = ReservedCode(Subject);
    const bool cstm = Subject == TJuniSubject::jsCstm;
    const auto addToOthers = [&l](const TJuniSource& R) {
        l.Others[0] += R.Uri;
        l.Others[1] += R.Arari;
        l.Amount[0] += R.Uri;
        l.Amount[1] += R.Arari;
    };
    for (const TJuniSource& r : Rows) {
        const bool isReserved = r.Code == reserved;
        // Zero is judged on the thousand-yen values, as displayed, and both amounts must be zero:
        // a row with sales but no gross profit stays. A dropped row is not added to Amount either,
        // so its few yen are missing from the company total too.
        if (ExZero && ToThousandYen(r.Uri) == Currency() && ToThousandYen(r.Arari) == Currency()) {
            // IsCntZero is cleared once a customer other than the reserved one was dropped here or
            // folded into the others row below. The customer ranking passes it on when the others
            // row is double-clicked.
            if (cstm && !isReserved)
                l.IsCntZero = false;
            continue;
        }
        if (isReserved) {
            addToOthers(r);
            continue;
        }
        // Customers not flagged for display lose their own row, but their amounts still count in
        // the others row and the total. With ShowHidden they are ranked like the rest.
        if (cstm && r.IsDsp != 1 && !ShowHidden) {
            addToOthers(r);
            l.IsCntZero = false;
            continue;
        }
        l.Items.push_back(MakeItem(Subject, r));
        l.Amount[0] += r.Uri;
        l.Amount[1] += r.Arari;
    }
    return l;
}

// Orders the items from the largest amount down, by gross profit or by sales.
void SortItems(std::vector<TJuniItem>& Items, bool ByArari)
{
    // A merge sort: "equal within a yen" is no strict order, and a merge
    // never leaves the range whatever the comparison answers.
    std::stable_sort(Items.begin(), Items.end(), [ByArari](const TJuniItem& A, const TJuniItem& B) {
        const Currency d = ByArari ? A.Arari - B.Arari : A.Uri - B.Uri;
        // The fraction of a yen is cut off before comparing: 1500.60 against 1500.20 differs by
        // 0.40, which truncates to 0, so the sort key decides. A difference of 1 yen or more
        // decides by amount.
        const double whole = std::trunc(d.ToDouble());
        if (whole != 0)
            return whole > 0;
        return QString::localeAwareCompare(FixedToStr(A.SortKey), FixedToStr(B.SortKey)) < 0;
    });
}

// An amount that comes to zero in thousands is shown as an empty cell, the same test BuildList
// uses to exclude zero rows.
QString ThousandText(Currency V)
{
    const Currency k = ToThousandYen(V);
    return k == Currency() ? QString() : FormatFloat(QStringLiteral("#,0"), k.ToDouble());
}

// The percentage of V in Total with one decimal: 1,250 of 10,000 gives "12.5". A zero total
// returns empty before the division, and a share that formats as "0.0", such as 4 of 10,000, is
// blank as well.
QString ShareText(Currency V, Currency Total)
{
    if (Total == Currency())
        return QString();
    const QString t = FormatFloat(QStringLiteral("#,0.0"), (V * Currency(100) / Total).ToDouble());
    return t == QStringLiteral("0.0") ? QString() : t;
}

// Longer titles follow the prefix directly; shorter ones are spread out with a space between width
// units 1-2 and the part from unit 3 on, to match the spaced prefix.
QString OthersCaption(const QString& Title)
{
    if (ByteLength(Title) > 5)
        return QStringLiteral("その他の") + Title;
    return QStringLiteral("そ の 他 ") + CopyByWidth(Title, 1, 2) + QStringLiteral(" ") + CopyByWidth(Title, 3, 3);
}

} // namespace QBJuni

namespace {


} // namespace

// Creates the controls and wires their events; the data comes later, in FormActivate. The subclass
// constructors run afterwards and finish with DoCreate.
TFMCFJuni::TFMCFJuni(TComponent* AOwner) : TFMWGPR_011(AOwner)
{
    SetClientSize(1016, 660);
    pnlSeq = new TPanel(this, this);
    pnlSeq->SetName(QStringLiteral("pnlSeq"));
    pnlSeq->SetBounds(4, 68, 120, 24);
    pnlSeq->Alignment = TAlignment::taLeftJustify;
    pnlKikan = new TPanel(this, this);
    pnlKikan->SetName(QStringLiteral("pnlKikan"));
    pnlKikan->SetBounds(128, 68, 400, 24);
    pnlKikan->Alignment = TAlignment::taLeftJustify;
    lblTani = new TLabel(this, this);
    lblTani->SetName(QStringLiteral("lblTani"));
    lblTani->SetCaption(SenryakuUnitCaption);
    lblTani->SetBounds(900, 72, 100, 18);

    sgrJuni = new TssStringGrid(this, this);
    sgrJuni->SetName(QStringLiteral("sgrJuni"));
    sgrJuni->SetColCount(5);
    sgrJuni->SetRowCount(2);
    sgrJuni->SetFixedCols(0);
    sgrJuni->SetFixedRows(1);
    sgrJuni->SetScrollBars(TScrollStyle::ssNone);
    sgrJuni->SetOptions(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRowSelect});
    sgrJuni->SetDefaultRowHeight(24);
    sgrJuni->SetBounds(4, 96, 500, 440);
    // Rank, name, two amounts and share: 495 pixels in a list 500 wide. ShowList sets other widths
    // when a subject has one more column.
    const int widths[] = {38, 220, 90, 90, 57};
    for (int c = 0; c < 5; ++c)
        sgrJuni->SetColWidths(c, widths[c]);
    sgrGoukei = new TssStringGrid(this, this);
    sgrGoukei->SetName(QStringLiteral("sgrGoukei"));
    sgrGoukei->SetColCount(4);
    sgrGoukei->SetRowCount(2);
    sgrGoukei->SetFixedCols(0);
    sgrGoukei->SetFixedRows(0);
    sgrGoukei->SetScrollBars(TScrollStyle::ssNone);
    sgrGoukei->SetOptions(TGridOptions{goVertLine, goHorzLine, goRowSelect});
    sgrGoukei->SetDefaultRowHeight(24);
    sgrGoukei->SetBounds(4, 540, 500, 52);
    sgrGoukei->SetColor(static_cast<TColor>(0xE1FFFF));
    // The captions stand left, the amounts and shares right under the
    // list's columns.
    for (int c = 0; c < sgrGoukei->ColCount(); ++c)
        sgrGoukei->SetColAlignment(c, c == 0 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);

    FChart = std::make_unique<TChart>();
    FChart->Legend.Visible = false;
    FChart->Title.Visible = false;
    // Inverted so that index 0 is drawn at the top: the bar of item i then lies beside grid row i
    // + 1.
    FChart->LeftAxis()->Inverted = true;
    FChart->LeftAxis()->Visible = false;
    FSeriesUri = new THorizBarSeries;
    FSeriesArari = new THorizBarSeries;
    FSeriesUri->SeriesColor = clSenryakuCur;
    FSeriesArari->SeriesColor = clSenryakuPrev;
    FSeriesUri->Title = QStringLiteral("期間売上");
    FSeriesArari->Title = QStringLiteral("期間粗利");
    FChart->AddSeries(FSeriesUri);
    FChart->AddSeries(FSeriesArari);
    chtJuni = new TChartView(FChart.get(), this);
    chtJuni->setObjectName(QStringLiteral("chtJuni"));
    chtJuni->setGeometry(510, 96, 480, 496);
    sbrJuni = new TssScrollBar(this, this);
    sbrJuni->SetName(QStringLiteral("sbrJuni"));
    sbrJuni->SetKind(TScrollBarKind::sbVertical);
    sbrJuni->SetBounds(992, 96, 20, 496);
    pnlLegend = new TPanel(this, this);
    pnlLegend->SetName(QStringLiteral("pnlLegend"));
    pnlLegend->SetBevelOuter(TPanelBevel::bvNone);
    pnlLegend->SetBounds(650, 596, 220, 20);
    const auto legend = [this](int X, TColor Color) {
        auto* l = new TLabel(this, pnlLegend);
        l->SetBounds(X, 2, 100, 16);
        TFont f = l->Font();
        f.Color = Color;
        l->SetFont(f);
        return l;
    };
    lblLegend1 = legend(4, clSenryakuCur);
    lblLegend2 = legend(112, clSenryakuPrev);

    WireChooseKeys(sgrJuni, [this] { ChooseRow(); });
    sgrJuni->OnDblClick = [this](TObject*) { ChooseRow(); };
    sgrJuni->OnEnterCell = [this](TObject*, int, int) { AlignChartToGrid(); };
    // The scroll bar moves the list, and AlignChartToGrid then brings the bars to the new top row.
    // The list has no scroll bars of its own.
    sbrJuni->OnChange = [this](TObject*) {
        ScrollGridRowsTo(sgrJuni, sbrJuni->Position());
        AlignChartToGrid();
    };
    sgrJuni->OnTopLeftChanged = [this](TObject*) { AlignChartToGrid(); };
    // Moving the splitter stretches the columns that are not fixed; the
    // totals follow the list's columns.
    FSplit = std::make_unique<TGridChartSplit>(this, this, sgrJuni, sgrJuni, FFixCols);
    ssSplitter1 = FSplit->Splitter;
    ssSplitter1->SetName(QStringLiteral("ssSplitter1"));
    FSplit->OnLayout = [this] { LayoutContent(); };
    FSplit->OnColumns = [this] {
        AlignTotalColumns();
        AlignChartToGrid();
    };
    btnF2->OnClick = [this](TObject*) {
        PageGridRows(sgrJuni, -1);
        AlignChartToGrid();
    };
    btnF3->OnClick = [this](TObject*) {
        PageGridRows(sgrJuni, 1);
        AlignChartToGrid();
    };
    // Each button is paired with the key code that Return hands to the caller through FRetKey. A
    // chosen row reports 13 instead, set in ChooseRow.
    WireCloseButtons(this, FRetKey, {{btnF4, 115}, {btnF10, 121}, {btnTb1, 129}, {btnTb2, 130}});
    btnF5->OnClick = [this](TObject*) { RunConditions(); };
    // Switching the order needs no new query: FList holds both amounts, and ShowList sorts again
    // and recomputes the shares on the other basis.
    btnF6->OnClick = [this](TObject*) {
        FMode = !FMode;
        ShowSortMode();
        ShowList();
    };
}

// The series are deleted here while FChart still exists, because members are destroyed after the
// destructor's body.
TFMCFJuni::~TFMCFJuni()
{
    DoDestroy();
    delete FSeriesUri;
    delete FSeriesArari;
}

// Stores the conditions before Show, because FormShow and FormActivate read them. With LK_GraphRtn
// the row of LK_Code is selected again; a nonzero LK_BtnState starts in gross-profit order.
// LK_Juni is not owned and has to outlive its use by this form.
void TFMCFJuni::Execute(TDMJuni* LK_Juni, bool LK_GraphRtn, const QString& LK_Code, const TAPBunpuRec& LK_BunpuRec,
                        Word LK_BtnState)
{
    FAPBunpuRec = LK_BunpuRec;
    FDMJuni = LK_Juni;
    FMode = LK_BtnState != 0;
    FGraphRtn = LK_GraphRtn;
    FCode = LK_Code;
    FRetKey = 0;
    FChart->Color = clWhite;
    Show();
}

// Reports how the form was closed. After a row was chosen (13) the code and the order are handed
// back and the data stays open, so the caller can pass them to Execute again on the way back. Any
// other key clears both and closes the data. The conditions are returned in either case, as they
// may have been changed here.
Word TFMCFJuni::Return(QString& LK_Code, TAPBunpuRec& LK_BunpuRec, Word& LK_BtnState)
{
    LK_BunpuRec = FAPBunpuRec;
    if (FRetKey == 13) {
        LK_Code = FItemCode;
        LK_BtnState = FMode ? 1 : 0;
    } else {
        LK_Code.clear();
        LK_BtnState = 0;
        CloseData();
    }
    return FRetKey;
}

// Prepares the captions, keys and period. SetPeriod has to be done by the time FormActivate calls
// ReloadList, which queries by FBeginYM and FEndYM.
void TFMCFJuni::FormShow(TObject* Sender)
{
    TFMWGPR_011::FormShow(Sender);
    SetCaption(FTitle + QStringLiteral("売上順位表"));
    SetButtons();
    ShowSortMode();
    SetPeriod();
    DspGuideMessage(FmtLoadStr(1103, FTitle));
    SetDrillPanelVisible(true);
}

void TFMCFJuni::FormActivate(TObject* Sender)
{
    // Runs once per showing (the base form's activation guard).
    TFMWGPR_011::FormActivate(Sender);
    ReloadList();
    ShowList();
    sgrJuni->SetFocus();
}

void TFMCFJuni::FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift)
{
    // The page keys move the list wherever the focus is.
    if (SendPageKeyToGrid(this, sgrJuni, Key, Shift)) {
        AlignChartToGrid();
        return;
    }
    // The focus is noted before the base handler, which may move it; the Enter rule below depends
    // on where the key was pressed. A Key of 0 afterwards means that the base has used it up.
    QWidget* f = focusWidget();
    TFMWGPR_011::FormKeyDown(Sender, Key, Shift);
    if (Key == 0 || !Shift.Empty())
        return;
    // Enter off the list moves on; F1, unless its key switches the names,
    // steps back.
    if (Key == VK_RETURN && f != sgrJuni) {
        Key = 0;
        focusNextChild();
    } else if (Key == VK_F1) {
        Key = 0;
        focusPreviousChild();
    }
}

void TFMCFJuni::mnuitmRefreshClick(TObject* Sender)
{
    TFMWGPR_011::mnuitmRefreshClick(Sender);
    Refresh();
}

void TFMCFJuni::SetButtons()
{
    SetRankingKeys(this);
    BeginControlButtonUpdate();
    ClearControlButtons();
    if (FEnableSeni) {
        SetControlButton(1, 920);
        SetControlButton(2, 920);
        btnTb1->SetCaption(QStringLiteral("成長動向"));
        btnTb2->SetCaption(QStringLiteral("粗利益率"));
    }
    EndControlButtonUpdate();
}

// The panel names the current order while the F6 caption names the one it would switch to, so the
// two texts are opposites.
void TFMCFJuni::ShowSortMode()
{
    pnlSeq->SetCaption(FMode ? QStringLiteral(" 粗利益順") : QStringLiteral(" 売上高順"));
    BeginFunctionButtonUpdate();
    SetFunctionButton(6, 586);
    btnF6->SetCaption(FMode ? QStringLiteral("売上高順") : QStringLiteral("粗利益順"));
    EndFunctionButtonUpdate();
}

// Derives the month range and the zero-row option from the conditions. It has to run again
// whenever FAPBunpuRec changes, before ReloadList, or the query and the caption keep the old
// period.
void TFMCFJuni::SetPeriod()
{
    QBBunpuConds::Period(PeriodBaseYmd(), FAPBunpuRec, FBeginYM, FEndYM);
    FExZero = FAPBunpuRec.ExZero;
    pnlKikan->SetCaption(PeriodText());
}

int TFMCFJuni::PeriodBaseYmd() const { return QBBunpuConds::BaseYmd(); }

QString TFMCFJuni::PeriodText() const { return QBBunpuConds::PeriodCaption(FBeginYM, FEndYM); }

QString TFMCFJuni::AmountCaption(int Which) const
{
    return Which == 0 ? QStringLiteral("期間売上") : QStringLiteral("期間粗利");
}

QString TFMCFJuni::OthersRowCaption() const { return QBJuni::OthersCaption(FTitle); }

QString TFMCFJuni::TotalRowCaption() const { return QStringLiteral("全　社　合　計"); }

// The basis follows the order: in gross-profit order the share is that of total gross profit,
// otherwise that of total sales.
QString TFMCFJuni::ItemShare(const TJuniItem& Item) const
{
    return QBJuni::ShareText(FMode ? Item.Arari : Item.Uri, FList.Amount[FMode ? 1 : 0]);
}

QString TFMCFJuni::OthersShare() const { return QBJuni::ShareText(FList.Others[FMode ? 1 : 0], FList.Amount[FMode ? 1 : 0]); }

// Shows 100.0 as soon as either total is nonzero, whichever order is active.
QString TFMCFJuni::TotalShare() const
{
    return FList.Amount[0] != Currency() || FList.Amount[1] != Currency() ? QStringLiteral("100.0") : QString();
}

// Empties the list first, so that without a data module the form shows an empty ranking rather
// than old rows. LoadList is virtual and runs after the query it reads from.
void TFMCFJuni::ReloadList()
{
    FList = QBJuni::TJuniList();
    if (!FDMJuni)
        return;
    FDMJuni->Execute(Subject(), FBeginYM, FEndYM);
    LoadList();
}

void TFMCFJuni::LoadList()
{
    // Without control information the flag counts as off, and customers not meant for display go
    // to the others row.
    const bool showHidden = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
    FList = QBJuni::BuildList(Subject(), FDMJuni->Rows(Subject()), FExZero, showHidden);
}

void TFMCFJuni::CloseData()
{
    if (FDMJuni)
        FDMJuni->Close(Subject());
}

QString TFMCFJuni::NameOf(const TJuniItem& Item) const { return FixedToStr(Item.Name); }

// Rebuilds grid, totals, bars and scroll bar from FList. It queries nothing, so it can be called
// again after a mere change of order.
void TFMCFJuni::ShowList()
{
    using namespace QBJuni;
    // The column of the first amount: 3 with a customer count, otherwise 2. Sales, gross profit
    // and share follow from there, hence a + 3 columns.
    const int a = AmountCol();
    if (sgrJuni->ColCount() != a + 3) {
        // The staff ranking's customer count takes its room from the name.
        sgrJuni->SetColCount(a + 3);
        const std::vector<int> widths = a == 3 ? std::vector<int>{38, 183, 36, 90, 90, 57} : std::vector<int>{38, 220, 90, 90, 57};
        for (int c = 0; c < static_cast<int>(widths.size()); ++c)
            sgrJuni->SetColWidths(c, widths[c]);
    }
    std::vector<TJuniItem>& items = FList.Items;
    // At least one row stays below the fixed header, even for an empty list. The loop below blanks
    // that row, so an empty result leaves no old text in it.
    sgrJuni->SetRowCount(std::max(2, static_cast<int>(items.size()) + 1));
    for (int c = 0; c < sgrJuni->ColCount(); ++c) {
        sgrJuni->SetCells(c, 1, QString());
        sgrJuni->SetFixedColAlignment(c, TAlignment::taCenter);
        sgrJuni->SetColAlignment(c, c == 1 ? TAlignment::taLeftJustify : TAlignment::taRightJustify);
    }
    FSeriesUri->Clear();
    FSeriesArari->Clear();
    sgrJuni->SetCells(0, 0, QStringLiteral("順位"));
    sgrJuni->SetCells(1, 0, FTitle + QStringLiteral("名"));
    if (a == 3)
        sgrJuni->SetCells(2, 0, QStringLiteral("客数"));
    lblLegend1->SetCaption(QStringLiteral("■") + AmountCaption(0));
    lblLegend2->SetCaption(QStringLiteral("■") + AmountCaption(1));
    FSeriesUri->Title = AmountCaption(0);
    FSeriesArari->Title = AmountCaption(1);
    AlignTotalColumns();
    sgrJuni->SetCells(a, 0, AmountCaption(0));
    sgrJuni->SetCells(a + 1, 0, AmountCaption(1));
    sgrJuni->SetCells(a + 2, 0, QStringLiteral("構成比"));
    // the totals grid: the others row and the whole company, also when
    // every row went to the others row
    sgrGoukei->SetCells(0, 0, OthersRowCaption());
    sgrGoukei->SetCells(0, 1, TotalRowCaption());
    // With no ranked item the totals appear only if the subject allows it through
    // TotalsWithoutRows.
    const bool listed = !items.empty() || TotalsWithoutRows();
    sgrGoukei->SetCells(1, 0, listed ? ThousandText(FList.Others[0]) : QString());
    sgrGoukei->SetCells(2, 0, listed ? ThousandText(FList.Others[1]) : QString());
    sgrGoukei->SetCells(3, 0, listed ? OthersShare() : QString());
    sgrGoukei->SetCells(1, 1, listed ? ThousandText(FList.Amount[0]) : QString());
    sgrGoukei->SetCells(2, 1, listed ? ThousandText(FList.Amount[1]) : QString());
    sgrGoukei->SetCells(3, 1, listed ? TotalShare() : QString());

    // Sorts FList.Items itself, not a copy. ChooseRow and ShowNameColumn rely on this when they
    // turn a row number into an item.
    SortItems(items, FMode);
    int select = 1;
    // Both limits start at 0, so the axis includes the zero line: values 120 and -30 give -30 to
    // 120, while 50 and 120 give 0 to 120.
    double lo = 0, hi = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const TJuniItem& it = items[i];
        const int r = i + 1;
        sgrJuni->SetCells(0, r, QString::number(r));
        sgrJuni->SetCells(1, r, NameOf(it));
        if (a == 3)
            sgrJuni->SetCells(2, r, it.ClientSu == 0 ? QString() : FormatFloat(QStringLiteral("#,0"), it.ClientSu));
        sgrJuni->SetCells(a, r, ThousandText(it.Uri));
        sgrJuni->SetCells(a + 1, r, ThousandText(it.Arari));
        sgrJuni->SetCells(a + 2, r, ItemShare(it));
        if (FGraphRtn && FixedToStr(it.Code) == FCode)
            select = r;
        // Bars are drawn from the same thousand-yen values as the cells, so a blank cell and a
        // missing bar go together. The null point still occupies index i and keeps the later bars
        // level with their rows.
        const double u = ToThousandYen(it.Uri).ToDouble(), g = ToThousandYen(it.Arari).ToDouble();
        // a zero is an empty place: no bar
        if (u == 0)
            FSeriesUri->AddNullXY(i);
        else
            FSeriesUri->AddXY(u, i, QString(), clSenryakuCur);
        if (g == 0)
            FSeriesArari->AddNullXY(i);
        else
            FSeriesArari->AddXY(g, i, QString(), clSenryakuPrev);
        lo = std::min({lo, u, g});
        hi = std::max({hi, u, g});
    }
    SetValueAxis(FChart->BottomAxis(), lo, hi);
    // Position p stands for top row p + 1, so 30 items need the range 0 to 29. AlignChartToGrid
    // uses the same offset of one.
    sbrJuni->SetMin(0);
    sbrJuni->SetMax(std::max(0, static_cast<int>(items.size()) - 1));
    sbrJuni->SetPageSize(std::max(1, sgrJuni->VisibleRowCount()));
    FSelectRow = select;
    sgrJuni->SetRow(select);
    // The column count may have changed: the parts are laid out again.
    LayoutContent();
}

// Rewrites just the name cells, the header and the F1 key, in the order ShowList last sorted.
// Amounts, bars and selection are untouched.
void TFMCFJuni::ShowNameColumn(bool Full, const QString& FullCaption, int ShortNamesMsg)
{
    const std::vector<TJuniItem>& items = FList.Items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        sgrJuni->SetCells(1, i + 1, NameOf(items[i]));
    sgrJuni->SetCells(1, 0, Full ? FullCaption : QStringLiteral("略称"));
    BeginFunctionButtonUpdate();
    SetFunctionButton(1, Full ? 5002 : ShortNamesMsg);
    EndFunctionButtonUpdate();
}

// Makes the first totals column as wide as the list's columns up to the one after the last skipped
// column, then gives each further column its partner's width. For the staff ranking, skipping 0
// and 1, that is 38 + 183 + 36 = 257, and the amounts and share line up with columns 3 to 5.
void TFMCFJuni::AlignTotalColumns()
{
    const int first = FSkipCols.isEmpty() ? 0 : FSkipCols.last() + 1;
    int w = 0;
    for (int c = 0; c <= first && c < sgrJuni->ColCount(); ++c)
        w += sgrJuni->ColWidths(c);
    sgrGoukei->SetColWidths(0, w);
    for (int c = first + 1, t = 1; c < sgrJuni->ColCount() && t < sgrGoukei->ColCount(); ++c, ++t)
        sgrGoukei->SetColWidths(t, sgrJuni->ColWidths(c));
}

void TFMCFJuni::AlignChartToGrid()
{
    AlignBarsToGrid(sgrJuni, chtJuni, FChart.get());
    const int top = std::max(1, sgrJuni->TopRow());
    // Written only on a difference, so that a scroll started by the bar does not set the bar again
    // and the two do not keep answering each other.
    if (sbrJuni->Position() != top - 1)
        sbrJuni->SetPosition(top - 1);
}

// Divides the space above the guide panel among list, totals, chart, scroll bar and legend. It
// runs after resizing, after a move of the splitter and at the end of ShowList.
void TFMCFJuni::LayoutContent()
{
    // A resize can arrive during construction, before the splitter object exists. It is created
    // after the controls placed here, so this one test covers them too.
    if (!FSplit)
        return;
    const int top = 96;
    const int bottom = (pnlBaseGuide ? pnlBaseGuide->y() : height()) - 2;
    const int legendH = 22;
    const int totalsH = 2 * sgrGoukei->DefaultRowHeight() + 4;
    const int sbW = 20;
    const QRect r(4, top, std::max(200, width() - 8), std::max(120, bottom - top));
    // Subtracts legend, totals and a gap of 4 from the height: 520 leaves 520 - 22 - 52 - 4 = 442
    // for the list. The chart gets 442 + 4 + 52 = 498 and so ends level with the totals.
    const int gridH = std::max(60, r.height() - legendH - totalsH - 4);
    lblTani->move(r.right() - lblTani->width(), lblTani->y());
    // The graph area: list, splitter and chart; the scroll bar at the right.
    const int cx = FSplit->Place(QRect(r.left(), r.top(), r.width() - sbW - 2, r.height() - legendH), gridH);
    // Has to follow Place, which sets the list's width that the totals grid takes over.
    sgrGoukei->SetBounds(r.left(), r.top() + gridH + 4, sgrJuni->Width(), totalsH);
    const int chartW = std::max(1, r.right() - sbW - 2 - cx);
    chtJuni->setGeometry(cx, r.top(), chartW, gridH + 4 + totalsH);
    // QRect's right edge is the last pixel inside, hence the + 1: at a form width of 1016 it is
    // 1011, and the bar covers 992 to 1011.
    sbrJuni->SetBounds(r.right() - sbW + 1, r.top(), sbW, gridH);
    pnlLegend->SetBounds(cx + (chartW - pnlLegend->Width()) / 2, r.top() + gridH + 4 + totalsH + 2, pnlLegend->Width(),
                         pnlLegend->Height());
    AlignTotalColumns();
    sbrJuni->SetPageSize(std::max(1, sgrJuni->VisibleRowCount()));
    AlignChartToGrid();
}

void TFMCFJuni::FormResize(TObject* Sender)
{
    // The base goes first, because LayoutContent reads the position of the guide panel.
    TFMWGPR_011::FormResize(Sender);
    LayoutContent();
}

// Remembers the item of the selected row and closes with 13, which makes Return deliver its code.
// The range check covers the blank row of an empty list, which can be selected but has no item.
void TFMCFJuni::ChooseRow()
{
    const int r = sgrJuni->Row();
    if (FList.Items.empty() || r < 1 || r > static_cast<int>(FList.Items.size()))
        return;
    const TJuniItem& it = FList.Items[r - 1];
    FItemCode = FixedToStr(it.Code);
    FItemName = FixedToStr(it.Name);
    FRetKey = 13;
    Close();
}

void TFMCFJuni::RunConditions()
{
    // The dialog edits a copy, so leaving it with anything but 13 keeps the current conditions and
    // list.
    TAPBunpuRec r = FAPBunpuRec;
    Word result;
    {
        std::unique_ptr<TFMAPBunpu> d(new TFMAPBunpu(this));
        d->SetMenuString(MenuString());
        result = d->Execute(FTitle, r);
    }
    if (result != 13)
        return;
    FAPBunpuRec = r;
    // New conditions drop the remembered item, otherwise ShowList would go on looking for FCode.
    // The open data is closed before the new period is set and queried.
    FGraphRtn = false;
    CloseData();
    SetPeriod();
    ReloadList();
    ShowList();
    sgrJuni->SetRow(1);
    sgrJuni->SetFocus();
}

// Queries again with the period already set and returns to the first row; the conditions are not
// evaluated anew.
void TFMCFJuni::Refresh()
{
    FGraphRtn = false;
    CloseData();
    ReloadList();
    ShowList();
    sgrJuni->SetRow(1);
}

// ---- the subjects ----

TFMCFCstmJuni::TFMCFCstmJuni(TComponent* AOwner) : TFMCFJuni(AOwner)
{
    SetName(QStringLiteral("FMCFCstmJuni"));
    setProperty("QBClassName", QStringLiteral("TFMCFCstmJuni"));
    FTitle = QStringLiteral("得意先");
    btnF1->OnClick = [this](TObject*) {
        // Only the names change: the row and the scroll position stay.
        ChgFlg = !ChgFlg;
        ShowNames();
    };
    sgrGoukei->OnDblClick = [this](TObject*) {
        // Reacts to the others row alone, and only if it shows an amount. The focus goes back to
        // the list in either case, so the keys keep working there.
        if (sgrGoukei->Row() == 0 && (!sgrGoukei->Cells(1, 0).isEmpty() || !sgrGoukei->Cells(2, 0).isEmpty()))
            GetDeletedCustomerNote(true, FList.IsCntZero,
                                   DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1);
        sgrJuni->SetFocus();
    };
    // Called here rather than in the base constructor, where virtual calls would not yet reach
    // this class and the title would still be unset.
    DoCreate();
}

QString TFMCFCstmJuni::NameOf(const TJuniItem& Item) const
{
    return ChgFlg ? FixedToStr(Item.Name) : FixedToStr(Item.ShortName);
}

// The base has already filled the names through NameOf but always writes the full-name header;
// ShowNames corrects the header and the F1 key to match ChgFlg.
void TFMCFCstmJuni::ShowList()
{
    TFMCFJuni::ShowList();
    ShowNames();
}

void TFMCFCstmJuni::ShowNames()
{
    ShowNameColumn(ChgFlg, QStringLiteral("得意先名"), 5619);
}

TFMCFTantoJuni::TFMCFTantoJuni(TComponent* AOwner) : TFMCFJuni(AOwner)
{
    SetName(QStringLiteral("FMCFTantoJuni"));
    setProperty("QBClassName", QStringLiteral("TFMCFTantoJuni"));
    FTitle = QStringLiteral("担当者");
    FEnableSeni = false;
    // Rank, name, customer count and share keep their widths, which leaves the two amount columns
    // to stretch. The splitter object was built by the base constructor with the earlier list, so
    // it is given the new one as well.
    FFixCols = {0, 1, 2, 5};
    FSplit->FixedCols = FFixCols;
    FSkipCols = {0, 1};
    DoCreate();
}

// Adds the customer counts once the items exist. ExecuteClient has to come before the ClientCount
// calls, and CloseData below is its counterpart.
void TFMCFTantoJuni::LoadList()
{
    TFMCFJuni::LoadList();
    FDMJuni->ExecuteClient();
    for (TJuniItem& it : FList.Items)
        it.ClientSu = FDMJuni->ClientCount(FixedToStr(it.Code).toInt());
}

void TFMCFTantoJuni::CloseData()
{
    TFMCFJuni::CloseData();
    if (FDMJuni)
        FDMJuni->CloseClient();
}

// Uses the base behavior throughout; the title alone sets the captions. Equal amounts are ordered
// by code text, as MakeItem does not pad goods keys.
TFMCFGoodsJuni::TFMCFGoodsJuni(TComponent* AOwner) : TFMCFJuni(AOwner)
{
    SetName(QStringLiteral("FMCFGoodsJuni"));
    setProperty("QBClassName", QStringLiteral("TFMCFGoodsJuni"));
    FTitle = QStringLiteral("商品");
    DoCreate();
}

// Also plain base behavior, with equal amounts ordered by the three-digit group key.
TFMCFGroupJuni::TFMCFGroupJuni(TComponent* AOwner) : TFMCFJuni(AOwner)
{
    SetName(QStringLiteral("FMCFGroupJuni"));
    setProperty("QBClassName", QStringLiteral("TFMCFGroupJuni"));
    FTitle = QStringLiteral("商品組");
    DoCreate();
}
