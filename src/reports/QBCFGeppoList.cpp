/*
 * Turns the month rows loaded by MakeMonthList into the lines shown on screen and writes them to
 * the detail and summary grids. MakeMonthList has to run first, because it fills FList and sets
 * the selected month and the term bounds that MakeDspList works with. DispList then drives the
 * rest: it clears the grids, lets MakeDspList replace FList with sorted detail lines and closing
 * lines, writes the rows, and finally sets colours, captions and the cursor. FMode picks the
 * figure columns, titles and key handling throughout. Cells are addressed by logical column
 * through GridCol, since the user can move columns.
 */
#include "reports/QBCFGeppoList.h"

#include "controls/ssStringGrid.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "shell/QBTextUtils.h"

using namespace QBGeppo;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// Stripe for even grid rows and pale yellow for the total line. DispList paints both after the
// rows are written.
constexpr TColor kCfGpEven = RGB(247, 247, 247);
constexpr TColor kCfGpTotal = RGB(255, 255, 229);

// The figure columns of the two grids.
enum TCfGpCol { cQty, cSou, cNm, cNmRatio, cJun, cZenJun, cJunTaihi, cArari, cArariRatio, cZenArari, cArariTaihi, cKosei };

// Gives an empty text when the control data module is absent, so titles and the other line then
// lack the category word.
QString CfGpCatNm()
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
}

QString CfGpAmount(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

// The part comes first and the base second, for example net amount against previous year's net
// amount.
QString CfGpRatio(Currency A, Currency B)
{
    QString t;
    FormatRatio(0, t, A.ToDouble(), B.ToDouble());
    return t;
}

} // namespace

TCFGeppoList::TCFGeppoList()
{
    for (TCFGeppoRec& r : FSumRec)
        ResetGeppoRowRec(r);
}

TCFGeppoList::~TCFGeppoList() = default;

// Maps a mode to a layout kind with two facts packed into it: an odd kind has a quantity column,
// and kind / 2 selects the figure set in FigureColumns. Modes from 201 mirror those from 101 with
// 4 added, so 104 gives 1 and 204 gives 5. An unlisted mode falls back to kind 0.
int TCFGeppoList::GridKind(int Mode)
{
    switch (Mode) {
    case 101: case 109: case 112: case 115: case 118: return 0;
    case 104: return 1;
    case 103: case 110: case 111: case 113: case 114: case 116: case 117:
    case 119: case 120: case 121: case 122: return 2;
    case 102: case 105: case 106: case 107: case 108: return 3;
    case 201: case 209: case 212: case 215: case 218: return 4;
    case 204: return 5;
    case 203: case 210: case 211: case 213: case 214: case 216: case 217:
    case 219: case 220: case 221: case 222: return 6;
    case 202: case 205: case 206: case 207: case 208: return 7;
    default: return 0;
    }
}

// Counts the number and name columns plus what FigureColumns(false) yields, so the two must change
// together. Kind 1 has quantity, eleven figures and the two leading columns, which makes 14.
int TCFGeppoList::GepoColCount(int Kind)
{
    static const int n[8] = {13, 14, 9, 10, 9, 10, 7, 8};
    return n[Kind >= 0 && Kind < 8 ? Kind : 0];
}

// The same sum for the summary grid, which has neither quantity nor composition. Kind 0 has seven
// figures plus two leading columns, which makes 9.
int TCFGeppoList::KanniColCount(int Kind)
{
    static const int n[8] = {9, 9, 8, 8, 8, 8, 6, 6};
    return n[Kind >= 0 && Kind < 8 ? Kind : 0];
}

// Lists the logical figure columns from left to right. Entry i belongs to logical grid column i +
// 2, because number and name take 0 and 1; titles and cell texts both rely on this order.
QList<int> TCFGeppoList::FigureColumns(bool Kanni) const
{
    const int kind = GridKind(FMode);
    const bool qty = kind % 2 == 1;
    QList<int> c;
    switch (kind / 2) {
    case 0:
        c = Kanni ? QList<int>{cJun, cZenJun, cJunTaihi, cArari, cArariRatio, cZenArari, cArariTaihi}
                  : QList<int>{cSou, cNm, cNmRatio, cJun, cZenJun, cJunTaihi, cArari, cArariRatio, cZenArari,
                               cArariTaihi, cKosei};
        break;
    case 1:
        c = {cSou, cNm, cNmRatio, cJun, cArari, cArariRatio};
        if (!Kanni)
            c << cKosei;
        break;
    case 2:
        c = {cSou, cNm, cNmRatio, cJun, cZenJun, cJunTaihi};
        if (!Kanni)
            c << cKosei;
        break;
    default:
        c = {cSou, cNm, cNmRatio, cJun};
        if (!Kanni)
            c << cKosei;
        break;
    }
    // Quantity goes in front of the amounts and appears in the detail grid only.
    if (qty && !Kanni)
        c.prepend(cQty);
    return c;
}

// The sales or purchase wording follows FIsTokuisaki, which MakeMonthList derives from the mode.
// The summary grid gets the shorter previous-year titles.
QString TCFGeppoList::ColumnTitle(int Column, bool Kanni) const
{
    const bool sales = FIsTokuisaki == 1;
    const QString trade = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
    switch (Column) {
    case cQty: return QStringLiteral("純%1数量").arg(trade);
    case cSou: return QStringLiteral("総%1高").arg(trade);
    case cNm: return QStringLiteral("値引返品額");
    case cNmRatio:
    case cArariRatio: return QStringLiteral("比率");
    case cJun: return QStringLiteral("純%1高").arg(trade);
    case cZenJun: return Kanni ? QStringLiteral("前年実績") : QStringLiteral("前年純%1高").arg(trade);
    case cJunTaihi:
    case cArariTaihi: return QStringLiteral("対比");
    case cArari: return QStringLiteral("粗利益額");
    case cZenArari: return Kanni ? QStringLiteral("前年実績") : QStringLiteral("前年粗利益額");
    case cKosei: return QStringLiteral("構成比") + kCrLf + QStringLiteral("累計構成比");
    default: return QString();
    }
}

// Picks the heading by the last two digits of the mode, so 110 and 210 both give the staff
// heading. The upper line names the key and the lower line its code, which matches the cells
// NameCell builds in the nmCode state.
QString TCFGeppoList::NameTitle() const
{
    const int sub = FMode % 100;
    const bool sales = FMode < 200;
    const QString partner = sales ? QStringLiteral("得意先") : QStringLiteral("仕入先");
    if (sub >= 1 && sub <= 3)
        return partner + QStringLiteral("名") + kCrLf + partner + QStringLiteral("コード  頭");
    if (sub >= 4 && sub <= 8)
        return QStringLiteral("商品名") + kCrLf + QStringLiteral("商品コード　　    頭");
    if (sub >= 9 && sub <= 11)
        return FIsUseClss ? QStringLiteral("担当者") + kCrLf + QStringLiteral("担当者コード  (部門)")
                          : QStringLiteral("担当者") + kCrLf + QStringLiteral("担当者コード");
    if (sub >= 12 && sub <= 14)
        return QStringLiteral("部門名") + kCrLf + QStringLiteral("部門コード");
    if (sub >= 15 && sub <= 17)
        return CfGpCatNm() + QStringLiteral("名") + kCrLf + CfGpCatNm() + QStringLiteral("コード");
    return QStringLiteral("商品組") + kCrLf + QStringLiteral("商品組コード");
}

// Sets the month, the term bounds and the sales or purchase side, then has the data module build
// the rows. Without either data module it returns early and leaves FList and the month fields as
// they were.
void TCFGeppoList::MakeMonthList(int ProcIdx)
{
    if (!DM_MOSINFO || !DMGepo)
        return;
    DM_MOSINFO->Refresh();
    SelNengetuIdx = ProcIdx;
    SelNengetu = DM_MOSINFO->AsInteger(ProcIdx, QStringLiteral("PROC_YM"));
    FTermFrom = DM_MOSINFO->AsInteger(DM_MOSINFO->GetKisyuIndex(ProcIdx), QStringLiteral("PROC_YM"));
    FTermTo = DM_MOSINFO->AsInteger(DM_MOSINFO->GetKessanIndex(ProcIdx), QStringLiteral("PROC_YM"));
    FIsTokuisaki = FMode <= 200 ? 1 : 0;
    DMGepo->TokKisyu = FTermFrom;
    // The loaded range stops at the selected month, while FTermTo keeps the closing month of the
    // term for MakeDspList.
    DMGepo->TokKimatu = SelNengetu;
    // Months are year-and-month numbers, so subtracting 100 moves back one year: 202404 becomes
    // 202304.
    DMGepo->ZnkKisyu = FTermFrom - 100;
    DMGepo->ZnkKimatu = SelNengetu - 100;
    DMGepo->FromGamen = true;
    DMGepo->FromPrtMenu = false;
    DMGepo->GepoMode = FMode;
    DMGepo->FIsTokuisaki = FIsTokuisaki;
    DMGepo->FGepoFindRec = FFindRec;
    DMGepo->MakeGepoList();
    FList = DMGepo->GepoList;
}

// Recognises the reserved key that belongs to the other line instead of a line of its own.
// Customer and staff codes have six digits, so theirs is 999999; goods use a text code, and the
// remaining families use 999.
bool TCFGeppoList::IsOtherKey(const TCFGeppoRec& Line) const
{
    switch (KeyFamily(FMode)) {
    case gfCustomer:
    case gfStaff: return Line.code == 999999;
    case gfGoods: return FixedToStr(Line.goods_cd) == NoneGoodsCode;
    default: return Line.code == 999;
    }
}

bool TCFGeppoList::IsMonthZero(const TCFGeppoRec& Line, bool WithPrevYear) const
{
    const int sub = FMode % 100;
    // The second flag holds for the goods family and for modes 102 and 202, which GridKind gives a
    // quantity column. IsTermZero and MakeDspList build the same pair, so the three places must
    // stay in step.
    return QBGeppo::IsMonthZero(Line, WithPrevYear,
                                {FIsTokuisaki == 1, KeyFamily(FMode) == gfGoods || sub == 2});
}

bool TCFGeppoList::IsTermZero(const TCFGeppoRec& Line, bool WithPrevYear) const
{
    const int sub = FMode % 100;
    return QBGeppo::IsTermZero(Line, WithPrevYear, {FIsTokuisaki == 1, KeyFamily(FMode) == gfGoods || sub == 2});
}

// Answers true when a line is to be left out. The code range is tested first, then the two zero
// filters, and last the line's own Dsp mark.
bool TCFGeppoList::IsOutOfList(const TCFGeppoRec& Line) const
{
    // The code range applies to reports with a single key. An empty bound is open and both bounds
    // are inclusive: with a start of "000120", code 119 is out and 120 stays.
    if (!IsTwoKeyMode(FMode)) {
        const QString st = FixedToStr(FFindRec.LK_CodeStart).trimmed();
        const QString ed = FixedToStr(FFindRec.LK_CodeEnd).trimmed();
        // Goods codes are text and need their own comparison; other keys are compared as numbers.
        if (FMode == 104 || FMode == 204) {
            if (!st.isEmpty() && CompareGoodsCode(Line.goods_cd, st) < 0)
                return true;
            if (!ed.isEmpty() && CompareGoodsCode(Line.goods_cd, ed) > 0)
                return true;
        } else {
            if (!st.isEmpty() && Line.code < st.toInt())
                return true;
            if (!ed.isEmpty() && Line.code > ed.toInt())
                return true;
        }
    }
    // A set flag drops the lines that test as zero, although its name speaks of visibility. Both
    // filters look at the current year only.
    if (FFindRec.LK_TogetuZeroDataVisible && IsMonthZero(Line, false))
        return true;
    if (FFindRec.LK_TokiZeroDataVisible && IsTermZero(Line, false))
        return true;
    return Line.Dsp != 1;
}

void TCFGeppoList::SortList()
{
    const int sub = FMode % 100;
    // The last argument tells the sort that goods codes are the key, which holds for modes ending
    // in 04 to 08.
    SortGeppoList(FList, FFindRec.LK_SortMode, FFindRec.LK_AscendSort, sub >= 4 && sub <= 8);
}

// Builds the display list in FList in a fixed order: merging must come before sorting, since the
// sort needs one finished line per key, and selection works on the sorted lines to give the ranks.
// The loaded month rows are overwritten on the way.
void TCFGeppoList::MakeDspList()
{
    TGeppoSpans spans;
    spans.Month = SelNengetu;
    spans.PrevMonth = SelNengetu - 100;
    spans.TermFrom = FTermFrom;
    spans.TermTo = FTermTo;
    spans.PrevTermFrom = FTermFrom - 100;
    spans.PrevTermTo = FTermTo - 100;
    FList = MergeMonthRows(FList, spans);
    SortList();
    IsSonota = false;
    IsCntZero = true;
    for (TCFGeppoRec& r : FSumRec)
        ResetGeppoRowRec(r);
    const int sub = FMode % 100;
    const TZeroTest zero{FIsTokuisaki == 1, KeyFamily(FMode) == gfGoods || sub == 2};
    TGeppoSelection sel = SelectGeppoRows(
        FList, FFindRec, [this](const TCFGeppoRec& R) { return IsOtherKey(R); },
        [this](const TCFGeppoRec& R) { return IsOutOfList(R); }, zero);
    FList = std::move(sel.Kept);
    FRanks = std::move(sel.Ranks);
    FRankStart = sel.FirstRank;
    FSumRec[0] = sel.Subtotal;
    FSumRec[1] = sel.Others;
    // The total starts as a copy of the subtotal and then takes in the other line: a subtotal of
    // 800 and others of 200 give 1000. FormatShare and FormatCumShare divide by this record.
    FSumRec[2] = sel.Subtotal;
    AddAllFigures(sel.Others, FSumRec[2]);
    // The flags S, O and T mark the closing lines. Detail lines have an empty flag, and the name
    // cell, the running share and the line numbering all depend on that difference.
    StrToFixed(FSumRec[0].rec_flg, 2, QStringLiteral("S"));
    StrToFixed(FSumRec[0].name, 40, QStringLiteral("  小　　計"));
    TCFGeppoRec& o = FSumRec[1];
    StrToFixed(o.rec_flg, 2, QStringLiteral("O"));
    const bool prev = !IsTwoKeyMode(FMode);
    // In the other line proc_ym is no month but a mark: 1 when the line has some figure to show, 0
    // when month and term both test as zero. Previous-year figures count only in single-key modes.
    o.proc_ym = IsMonthZero(o, prev) && IsTermZero(o, prev) ? 0 : 1;
    const int n = sel.OtherCount;
    // The code field of the other line carries the number of keys gathered in it.
    o.code = n;
    QString word;
    QString fmt = QStringLiteral("(%1件)");
    // Field width of the count, padded with blanks on the left. With width 6, a count of 12 reads
    // "(    12件)".
    int width = 6;
    switch (KeyFamily(FMode)) {
    case gfCustomer: word = FIsTokuisaki == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case gfGoods: word = QStringLiteral("商品"); fmt = QStringLiteral("(%1点)"); break;
    case gfGoodsGr: word = QStringLiteral("商品組"); width = 4; break;
    case gfStaff: word = QStringLiteral("担当者"); break;
    case gfClss: word = QStringLiteral("部門"); width = 4; break;
    case gfCategory: word = CfGpCatNm(); width = 4; break;
    }
    QString name = QStringLiteral("  その他の") + word;
    if (n > 0)
        name += fmt.arg(n, width);
    StrToFixed(o.name, 40, name);
    if (KeyFamily(FMode) == gfCustomer) {
        IsSonota = true;
        IsCntZero = n == 0;
    }
    StrToFixed(FSumRec[2].rec_flg, 2, QStringLiteral("T"));
    StrToFixed(FSumRec[2].name, 40, QStringLiteral("  合　　計"));
    const bool bothZero = FFindRec.LK_TogetuZeroDataVisible && FFindRec.LK_TokiZeroDataVisible;
    // With both zero filters on, the other line needs a real figure to appear; otherwise a count
    // is enough. Three gathered keys with zero figures are therefore shown unless both filters are
    // set.
    const bool showOther = bothZero ? o.proc_ym == 1 : (o.code != 0 || o.proc_ym == 1);
    if (showOther) {
        // A subtotal makes sense only between detail lines and an other line, so it is left out
        // when there are no details. The total line is appended in any case, which keeps FList
        // from being empty.
        if (!FList.isEmpty())
            FList << FSumRec[0];
        FList << FSumRec[1];
    }
    FList << FSumRec[2];
}

// Translates a logical column into the grid column now showing it. An index the map does not hold
// comes back unchanged, so an empty map means the original order.
int TCFGeppoList::GridCol(TssStringGrid* Grid, int Logical) const
{
    const QList<int>& map = Grid == sgrKanni ? FKanniCols : Fcols;
    return map.value(Logical, Logical);
}

void TCFGeppoList::ClearGrids()
{
    for (TssStringGrid* g : {sgrGepo, sgrKanni}) {
        if (!g)
            continue;
        // Starts at row 1 to keep the headings, and runs before the row count drops because it
        // reaches only rows the grid still has.
        for (int r = 1; r < g->RowCount(); ++r) {
            for (int c = 0; c < g->ColCount(); ++c) {
                g->SetCells(c, r, QString());
                g->SetCellColor(c, r, clWhite);
            }
            g->SetRowColor(r, clWhite);
        }
    }
    // Both grids start again from one empty row, so that a shorter list
    // leaves nothing below its total line.
    for (TssStringGrid* g : {sgrGepo, sgrKanni})
        if (g)
            g->SetRowCount(2);
}

void TCFGeppoList::SetGridTitle(int Kind, int ColCount, TssStringGrid* Grid)
{
    // This empties both grids, whichever one is being titled, so titles have to be set before
    // DispList writes the rows.
    ClearGrids();
    if (!Grid)
        return;
    const bool kanni = Grid == sgrKanni;
    Grid->SetRowCount(2);
    if (Grid->ColCount() < ColCount)
        Grid->SetColCount(ColCount);
    Grid->SetCells(GridCol(Grid, 0), 0, FFindRec.LK_SortMode >= gsmTogetuJunGaku ? QStringLiteral("順位") : QStringLiteral(" 行 "));
    Grid->SetCells(GridCol(Grid, 1), 0, NameTitle());
    // Right alignment goes to the whole range first; the name column is then set back to the left
    // at the place the user has moved it to.
    for (int c = 0; c < ColCount; ++c) {
        Grid->SetFixedColAlignment(c, TAlignment::taCenter);
        Grid->SetColAlignment(c, TAlignment::taRightJustify);
    }
    Grid->SetFixedColAlignment(GridCol(Grid, 1), TAlignment::taLeftJustify);
    Grid->SetColAlignment(GridCol(Grid, 1), TAlignment::taLeftJustify);
    Q_UNUSED(Kind);
    const QList<int> cols = FigureColumns(kanni);
    for (int i = 0; i < cols.size() && i + 2 < ColCount; ++i) {
        QString t = ColumnTitle(cols.at(i), kanni);
        // A one-line title gets an empty lower line to stand level with the upper line of the name
        // heading. The composition title already has two lines.
        if (cols.at(i) != cKosei)
            t += kCrLf;
        Grid->SetCells(GridCol(Grid, i + 2), 0, t);
    }
}

// The share is taken on the figure the list is sorted by, so changing the sort mode changes its
// meaning. FSumRec[2] must already hold the total.
QString TCFGeppoList::FormatShare(const TCFGeppoRec& Line) const
{
    return FormatShareText(GetSortValue(Line, FFindRec.LK_SortMode), GetSortValue(FSumRec[2], FFindRec.LK_SortMode));
}

// Keeps a running sum, so it has to be called once per line, in list order. With details of 500
// and 300 and a total of 1000 it gives 50 and 80 percent. The subtotal line restarts the sum at
// 800, the other line of 200 shows 100 percent without moving it, and the total line sets it to
// 1000.
QString TCFGeppoList::FormatCumShare(const TCFGeppoRec& Line)
{
    const QString flg = FixedToStr(Line.rec_flg);
    const Currency v = GetSortValue(Line, FFindRec.LK_SortMode);
    const Currency base = GetSortValue(FSumRec[2], FFindRec.LK_SortMode);
    if (flg.isEmpty()) {
        FRunningShare += v;
        return FormatShareText(FRunningShare, base);
    }
    if (flg == QLatin1String("O"))
        return FormatShareText(FRunningShare + v, base);
    FRunningShare = v;
    return FormatShareText(FRunningShare, base);
}

// Joins the month figure and the term figure, taken from the rui_ fields. Asking for the
// composition column also advances the running share, so a repeated call for the same line would
// count it twice.
QString TCFGeppoList::FigureCell(const TCFGeppoRec& L, int Column, bool Kanni)
{
    Q_UNUSED(Kanni);
    auto two = [](const QString& A, const QString& B) { return A + kCrLf + B; };
    switch (Column) {
    case cQty: {
        QString a, b;
        FormatQtyByKeta(FFindRec.LK_DecimalFormat, L.jun_su, a);
        FormatQtyByKeta(FFindRec.LK_DecimalFormat, L.rui_jun_su, b);
        return two(a, b);
    }
    case cSou: return two(CfGpAmount(L.sou_gak), CfGpAmount(L.rui_sou_gak));
    case cNm: return two(CfGpAmount(L.nm_gak), CfGpAmount(L.rui_nm_gak));
    // Each ratio has its own base: returns are set against gross, profit against net, and the
    // comparisons against the same figure of the previous year.
    case cNmRatio: return two(CfGpRatio(L.nm_gak, L.sou_gak), CfGpRatio(L.rui_nm_gak, L.rui_sou_gak));
    case cJun: return two(CfGpAmount(L.jun_gak), CfGpAmount(L.rui_jun_gak));
    case cZenJun: return two(CfGpAmount(L.zen_jun_gak), CfGpAmount(L.rui_zen_jun_gak));
    case cJunTaihi: return two(CfGpRatio(L.jun_gak, L.zen_jun_gak), CfGpRatio(L.rui_jun_gak, L.rui_zen_jun_gak));
    case cArari: return two(CfGpAmount(L.arari_gak), CfGpAmount(L.rui_arari_gak));
    case cArariRatio: return two(CfGpRatio(L.arari_gak, L.jun_gak), CfGpRatio(L.rui_arari_gak, L.rui_jun_gak));
    case cZenArari: return two(CfGpAmount(L.zen_arari_gak), CfGpAmount(L.rui_zen_arari_gak));
    case cArariTaihi:
        return two(CfGpRatio(L.arari_gak, L.zen_arari_gak), CfGpRatio(L.rui_arari_gak, L.rui_zen_arari_gak));
    case cKosei: {
        const QString up = FormatShare(L);
        return two(up, FormatCumShare(L));
    }
    default: return QString();
    }
}

QString TCFGeppoList::NameCell(const TCFGeppoRec& L) const
{
    const QString name = FixedToStr(L.name);
    // A closing line's name keeps an empty lower line, so it sits level
    // with the month figures rather than at the foot of the row.
    if (!FixedToStr(L.rec_flg).isEmpty())
        return name + kCrLf;
    QString lower;
    // The lower line follows the toggle state for customers and goods. Staff 999999 and goods
    // group 999 mean none assigned here and leave it blank; code 42 of a customer is written as
    // 000042.
    switch (KeyFamily(FMode)) {
    case gfCustomer:
        if (FToggleNameAndCode == nmName)
            lower = FixedToStr(L.eigyosyo_nm);
        else if (FToggleNameAndCode == nmTantOrGR)
            lower = L.cstm_tanto_cd == 999999
                        ? QString()
                        : PadText(FixedToStr(L.cstm_tanto_nm), 18, true) + QString::asprintf("(%.6d)", L.cstm_tanto_cd);
        else
            lower = QString::asprintf("%.6d        ", L.code) + PadText(FixedToStr(L.initial), 2, true);
        break;
    case gfGoods:
        if (FToggleNameAndCode == nmName)
            lower = FixedToStr(L.goods_type);
        else if (FToggleNameAndCode == nmTantOrGR)
            lower = L.goods_gr_cd == 999
                        ? QString()
                        : PadText(FixedToStr(L.goods_gr_nm), 20, true) + QString::asprintf("(%.3d)", L.goods_gr_cd);
        else
            lower = PadText(FixedToStr(L.goods_cd), 16, true) + QStringLiteral("  ") + PadText(FixedToStr(L.initial), 2, true);
        break;
    case gfStaff:
        // The department is added only when departments are in use and the staff member has one
        // other than 999.
        lower = FIsUseClss && L.tant_bumon_cd != 999 ? QString::asprintf("%.6d        (%.3d)", L.code, L.tant_bumon_cd)
                                                      : QString::asprintf("%.6d", L.code);
        break;
    default:
        lower = QString::asprintf("%.3d", L.code);
        break;
    }
    return name + kCrLf + lower;
}

// Writes one display line to whichever grids exist and lengthens them as needed, since ClearGrids
// leaves a single row below the headings.
void TCFGeppoList::WriteRow(int Row, const TCFGeppoRec& Line, const QString& Col0)
{
    for (TssStringGrid* g : {sgrGepo, sgrKanni}) {
        if (!g)
            continue;
        if (g->RowCount() < Row + 1)
            g->SetRowCount(Row + 1);
        g->SetCellColor(GridCol(g, 0), Row, clWhite);
        g->SetCellColor(GridCol(g, 1), Row, clWhite);
        // Two lines like every other cell: the number stands on the upper
        // line with the month figures.
        g->SetCells(GridCol(g, 0), Row, Col0 + kCrLf);
        g->SetCells(GridCol(g, 1), Row, NameCell(Line));
    }
    // The running composition sum moves once per line: the detail grid
    // writes it, the summary grid has no composition column.
    if (sgrGepo) {
        const QList<int> cols = FigureColumns(false);
        for (int i = 0; i < cols.size(); ++i)
            sgrGepo->SetCells(GridCol(sgrGepo, i + 2), Row, FigureCell(Line, cols.at(i), false));
    } else {
        // Called for its effect on the running share alone; the text is dropped.
        FormatCumShare(Line);
    }
    if (sgrKanni) {
        const QList<int> cols = FigureColumns(true);
        for (int i = 0; i < cols.size(); ++i)
            sgrKanni->SetCells(GridCol(sgrKanni, i + 2), Row, FigureCell(Line, cols.at(i), true));
    }
}

// Rebuilds the list and then redraws everything. The running share must be reset before the first
// row, and the colours must follow WriteRow, which paints the two leading cells white.
void TCFGeppoList::DispList()
{
    ClearGrids();
    MakeDspList();
    MeisaiEnd = 0;
    FRunningShare = Currency();
    const bool ranking = FFindRec.LK_SortMode >= gsmTogetuJunGaku;
    const QString noTitle = ranking ? QStringLiteral("順位") : QStringLiteral(" 行 ");
    for (TssStringGrid* g : {sgrGepo, sgrKanni})
        if (g)
            g->SetCells(GridCol(g, 0), 0, noTitle);
    for (int i = 0; i < FList.size(); ++i) {
        const TCFGeppoRec& line = FList.at(i);
        const int row = i + 1;
        const bool detail = FixedToStr(line.rec_flg).isEmpty();
        QString col0;
        if (detail) {
            // FRanks runs parallel to the detail lines at the head of FList, so the same index
            // fits both. In code order the closing lines are numbered on; in a ranking they stay
            // blank.
            col0 = ranking ? QString::number(FRanks.value(i)) : QString::number(row);
            ++MeisaiEnd;
        } else if (!ranking) {
            col0 = QString::number(row);
        }
        WriteRow(row, line, col0);
    }
    const int rows = static_cast<int>(FList.size());
    TPen vert;
    vert.Color = clBlack;
    TPen horz;
    horz.Color = clBtnFace;
    for (TssStringGrid* g : {sgrGepo, sgrKanni}) {
        if (!g)
            continue;
        for (int r = 1; r <= rows; ++r) {
            const TColor c = r % 2 == 1 ? clWhite : kCfGpEven;
            g->SetRowColor(r, c);
            g->SetCellColor(GridCol(g, 0), r, c);
            g->SetCellColor(GridCol(g, 1), r, c);
        }
        // The last row is the total line, because MakeDspList appends it last. Painting it after
        // the stripes lets its colour win.
        if (rows > 0) {
            g->SetRowColor(rows, kCfGpTotal);
            for (int c = 0; c < g->ColCount(); ++c)
                g->SetCellColor(c, rows, kCfGpTotal);
        }
        for (int c = 0; c < g->ColCount(); ++c)
            g->SetColLine(c, vert);
        for (int r = 1; r < g->RowCount(); ++r)
            g->SetRowLine(r, horz);
    }
    if (pnlTitle) {
        QString sort;
        GetGeppoSortCaption(FMode, FFindRec.LK_SortMode, sort);
        pnlTitle->SetCaption(QStringLiteral(" ") + FCaption + QStringLiteral("  (%1)").arg(sort));
    }
    // Two-key reports show the fixed key above the grid. Staff and partner codes are filled to six
    // digits, goods codes stay as typed, and other codes get three digits, so 7 reads 007.
    if (IsTwoKeyMode(FMode)) {
        const QString code = FixedToStr(FFindRec.LK_KindCode);
        QString shown;
        switch (GetReportKeyKind(FMode)) {
        case mkTanto:
        case mkTokuisaki:
        case mkShiresaki: shown = QString::asprintf("%.6d", code.toInt()); break;
        case mkGoods: shown = code; break;
        default: shown = QString::asprintf("%.3d", code.toInt()); break;
        }
        if (pnlCode)
            pnlCode->SetCaption(QStringLiteral(" ") + shown);
        if (pnlName)
            pnlName->SetCaption(QStringLiteral(" ") + FixedToStr(FFindRec.LK_KindName));
    }
    TssStringGrid* visible = FKanni == QLatin1String("1") ? sgrKanni : sgrGepo;
    if (visible) {
        // Coming back from the slips, the cursor returns to the remembered cell if the new list
        // still reaches that far; otherwise it goes to the first figure of the first row.
        if (FFromDenpyo && FPoint.y() >= 1 && FPoint.y() < visible->RowCount() && FPoint.x() >= 0 &&
            FPoint.x() < visible->ColCount()) {
            visible->SetRow(FPoint.y());
            visible->SetCol(FPoint.x());
        } else {
            visible->SetRow(1);
            visible->SetCol(std::min(2, visible->ColCount() - 1));
        }
        visible->update();
    }
    // The remembered cell serves once; a later redraw starts from the first figure again.
    FPoint = QPoint(2, 1);
    if (GuideMessage)
        GuideMessage(MeisaiEnd > 0 ? 1060 : 1052);
}

// Steps the lower name line from code to name to staff or goods group and back to code. Only the
// customer and goods families have these steps.
int TCFGeppoList::ToggleNameCell()
{
    const TGeppoFamily fam = KeyFamily(FMode);
    if (fam != gfCustomer && fam != gfGoods)
        return 0;
    const bool cust = fam == gfCustomer;
    const QString partner = FMode < 200 ? QStringLiteral("得意先名") : QStringLiteral("仕入先名");
    const QString head = cust ? partner : QStringLiteral("商品名");
    QString lowerTitle;
    int next = 0;
    switch (FToggleNameAndCode) {
    case nmCode:
        FToggleNameAndCode = nmName;
        lowerTitle = cust ? QStringLiteral("営業所名") : QStringLiteral("規格");
        next = cust ? 5412 : 5413;
        break;
    case nmName:
        FToggleNameAndCode = nmTantOrGR;
        lowerTitle = cust ? QStringLiteral("担当者") : QStringLiteral("商品組");
        next = 3620;
        break;
    case nmTantOrGR:
        FToggleNameAndCode = nmCode;
        next = cust ? 3618 : 3619;
        break;
    }
    // The state has already moved on here, so the heading describes what the cells are about to
    // show.
    const QString title = FToggleNameAndCode == nmCode ? NameTitle() : head + kCrLf + lowerTitle;
    for (TssStringGrid* g : {sgrGepo, sgrKanni}) {
        if (!g)
            continue;
        g->SetCells(GridCol(g, 1), 0, title);
        g->SetFixedColAlignment(GridCol(g, 1), TAlignment::taLeftJustify);
        // Detail lines come first, so rows 1 to MeisaiEnd are exactly those with a changing lower
        // line. Closing lines do not depend on the toggle.
        for (int r = 1; r <= MeisaiEnd && r <= FList.size(); ++r)
            g->SetCells(GridCol(g, 1), r, NameCell(FList.at(r - 1)));
        g->update();
    }
    return next;
}

void TCFGeppoList::SetGridGeometry()
{
    // Widths go by grid position and not through GridCol, so they suit the original column order.
    for (TssStringGrid* g : {sgrGepo, sgrKanni}) {
        if (!g)
            continue;
        g->Ctl3D = false;
        g->SetDefaultRowHeight(40);
        g->SetOptions(g->Options() << goColSizing << goColMoving);
        g->SetColWidths(0, 40);
        for (int c = 2; c < g->ColCount(); ++c)
            g->SetColWidths(c, 113);
    }
    if (sgrGepo && sgrGepo->ColCount() > 1)
        sgrGepo->SetColWidths(1, 260);
    if (!sgrKanni || sgrKanni->ColCount() < 2)
        return;
    // Narrows the ratio columns of the summary grid; the index check skips positions the current
    // kind lacks.
    auto narrow = [this](std::initializer_list<int> Cols) {
        for (int c : Cols)
            if (c < sgrKanni->ColCount())
                sgrKanni->SetColWidths(c, 60);
    };
    const bool single = !IsTwoKeyMode(FMode);
    if (single && FMode < 200) {
        sgrKanni->SetColWidths(1, 208);
        // These positions follow FigureColumns(true): in the seven-figure set the ratios are
        // figures 2, 4 and 6, which puts them in columns 4, 6 and 8. A changed column set needs
        // changed numbers here.
        narrow({4, 6, 8});
    } else if (FMode < 200 || single) {
        sgrKanni->SetColWidths(1, 256);
        narrow({4, 7});
    } else {
        sgrKanni->SetColWidths(1, 208);
        narrow({4});
    }
}
