/*
 * Prints the monthly report, each row with a line for the month above a line for the term to date.
 * BuildReport works out the months, sets captions and column places for the mode, has DMGepo read
 * the rows and turns them into a print list closed by subtotal, others and total lines. The report
 * engine then pulls that list: qrpBaseNeedData decides on more rows and page breaks, and the
 * detail band prints the current row and moves on. FIndex, FCount and the running share are shared
 * between those events and are reset before each run.
 */
#include "reports/QBPRGeppo.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "report/ssquickrpt.h"
#include "shell/QBTextUtils.h"
#include "util/ssWareki.h"

using namespace QBGeppo;

namespace {

constexpr int kGpWidth = 1376;
// The page heading ends at the double rule of the base; sixteen rows of 45
// follow down to 905.
constexpr int kGpHeadHeight = 185;
constexpr int kGpRowH = 45;
constexpr int kGpRowsPerPage = 16;
// Right limit of the figures: the last column, which has no neighbour to end at, takes its width
// from here.
constexpr int kGpRight = 1336;
constexpr int kGpTop1 = 14; // month line of a row
constexpr int kGpTop2 = 32; // term line of a row
constexpr int kGpTopMiddle = 22; // a name alone, in the middle of the row

// Left edges of the twelve figure columns in the four layouts (-1: not
// printed): quantity, gross, discounts, ratio, net, previous net, against,
// gross profit, ratio, previous gross profit, against, composition.
constexpr int kGpLayout[4][12] = {
    {395, 502, 603, 703, 746, 847, 947, 990, 1090, 1133, 1233, 1277},
    {412, 560, 702, 842, 926, 1068, 1200, -1, -1, -1, -1, 1268},
    {-1, 408, 518, 626, 678, 788, 896, 948, 1056, 1108, 1216, 1268},
    {-1, 424, 590, 754, 862, 1020, 1176, -1, -1, -1, -1, 1268},
};

// Returns the text that FormatCurrencyComma writes to its argument, so that it can stand in the
// figure lists of PrintRow.
QString GpAmount(Currency V)
{
    QString t;
    FormatCurrencyComma(V, t);
    return t;
}

// The ratio of A to B, A being the part and B the base.
QString GpRatio(Currency A, Currency B)
{
    QString t;
    FormatRatio(0, t, A.ToDouble(), B.ToDouble());
    return t;
}

} // namespace

TFMQBPRGeppo::TFMQBPRGeppo(TComponent* AOwner) : TFMQBPR_012(AOwner)
{
    SetName(QStringLiteral("FMQBPRGeppo"));
    const auto L = TAlignment::taLeftJustify;
    const auto C = TAlignment::taCenter;
    const auto R = TAlignment::taRightJustify;
    SizeBand96(PageHeaderBand1, kGpWidth, kGpHeadHeight);
    TssQRBand* h = PageHeaderBand1;
    qrlKikan = MakeLabel(h, QStringLiteral("qrlKikan"), QString(), 60, 124, 300, 16, 10, L);
    qrlSortName = MakeLabel(h, QStringLiteral("qrlSortName"), QString(), 370, 124, 260, 16, 10, L);
    qrlCd = MakeLabel(h, QStringLiteral("qrlCd"), QString(), 640, 124, 170, 16, 10, L);
    qrlNm = MakeLabel(h, QStringLiteral("qrlNm"), QString(), 812, 124, 380, 16, 10, L);
    qrlRank = MakeLabel(h, QStringLiteral("qrlRank"), QStringLiteral("行"), 58, 160, 36, 14, 9, C);
    qrlCodeHead = MakeLabel(h, QStringLiteral("qrlCodeHead"), QStringLiteral("コード"), 96, 160, 60, 14, 9, L);
    qrlNameTop = MakeLabel(h, QStringLiteral("qrlNameTop"), QString(), 160, 152, 230, 14, 9, L);
    qrlNameButtom = MakeLabel(h, QStringLiteral("qrlNameButtom"), QString(), 160, 168, 230, 14, 9, L);
    // Left edge and width are only provisional here; SetColumnLayout places the figure columns
    // once the mode is known.
    for (int i = 0; i < kColumns; ++i)
        qrlHead[i] = MakeLabel(h, QStringLiteral("qrlHead%1").arg(i), QString(), 0, 160, 100, 14, 9, C);
    qrlHead2 = MakeLabel(h, QStringLiteral("qrlHead2"), QStringLiteral("累計構成"), 0, 168, 60, 14, 9, C);

    ssQRBand1 = MakeReportBand(TssQRBandType::rbDetail, QStringLiteral("ssQRBand1"), kGpWidth, kGpRowH);
    TssQRBand* d = ssQRBand1;
    qrlRowNo = MakeLabel(d, QStringLiteral("qrlRowNo"), QString(), 58, kGpTop1, 34, 14, 9, R);
    qrlCode = MakeLabel(d, QStringLiteral("qrlCode"), QString(), 96, kGpTop1, 60, 14, 9, L);
    qrlName = MakeLabel(d, QStringLiteral("qrlName"), QString(), 160, kGpTop1, 200, 14, 9, L);
    qrlKikaku = MakeLabel(d, QStringLiteral("qrlKikaku"), QString(), 160, kGpTop2, 120, 14, 9, L);
    qrlTan_i = MakeLabel(d, QStringLiteral("qrlTan_i"), QString(), 282, kGpTop2, 80, 14, 9, L);
    qrlTougetu = MakeLabel(d, QStringLiteral("qrlTougetu"), QStringLiteral("当月"), 360, kGpTop1, 32, 14, 8, C);
    qrlRuikei = MakeLabel(d, QStringLiteral("qrlRuikei"), QStringLiteral("累計"), 360, kGpTop2, 32, 14, 8, C);
    for (int i = 0; i < kColumns; ++i) {
        qrlMonth[i] = MakeLabel(d, QStringLiteral("qrlMonth%1").arg(i), QString(), 0, kGpTop1, 100, 14, 9, R);
        qrlTerm[i] = MakeLabel(d, QStringLiteral("qrlTerm%1").arg(i), QString(), 0, kGpTop2, 100, 14, 9, R);
    }
    d->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { ssQRBand1BeforePrint(PrintBand); };
    qrpBase->OnNeedData = [this](TObject*, bool& MoreData) { qrpBaseNeedData(MoreData); };
    PageFooterBand1->BeforePrint = [this](TssQRCustomBand*, bool& PrintBand) { PageFooterBand1BeforePrint(PrintBand); };
    DMGepo = new TDMGepo(this);
    InitAPGeppoRecSort(FAPGeppoRec, FMode);
    for (TCFGeppoRec& r : FSumRec)
        ResetGeppoRowRec(r);
}

TFMQBPRGeppo::~TFMQBPRGeppo()
{
    DoDestroy();
    // The handler captures this form, so it is taken off the report base before the form is gone.
    qrpBase->OnNeedData = nullptr;
}

QString TFMQBPRGeppo::CatNm() const
{
    return DM_CTRLINFO ? DM_CTRLINFO->AsString(QStringLiteral("CAT_NM")) : QString();
}

// Empty for a row of a key; MakePrintList marks its closing lines S (subtotal), O (others) and T
// (total).
QString TFMQBPRGeppo::Flag(const TCFGeppoRec& Row)
{
    return FixedToStr(Row.rec_flg);
}

bool TFMQBPRGeppo::IsKeyRow(const TCFGeppoRec& Row)
{
    return Row.rec_flg[0] == 0;
}

void TFMQBPRGeppo::SetFlagAndName(TCFGeppoRec& Row, const QString& Flag, const QString& Name)
{
    StrToFixed(Row.rec_flg, 2, Flag);
    StrToFixed(Row.name, 40, Name);
}

// Sets the month spans from the report month; FKimatu is that month, not the last month of the
// business year. Taking 100 from a year-month gives the same month a year earlier: report month
// 202403 with a term from 202304 is compared with 202303 and with 202204 to 202303. When the month
// is not found, or without the month module, the term is the report month alone.
void TFMQBPRGeppo::SetTermMonths()
{
    FKimatu = FAPGeppoRec.LK_YYYYMM;
    FKisyu = FKimatu;
    if (DM_MOSINFO) {
        DM_MOSINFO->Refresh();
        const int idx = DM_MOSINFO->YMToProcIdx(FKimatu);
        if (idx > 0)
            FKisyu = DM_MOSINFO->AsInteger(DM_MOSINFO->GetKisyuIndex(idx), QStringLiteral("PROC_YM"));
    }
    FZenNengetu = FKimatu - 100;
    FZenKimatu = FKimatu - 100;
    FZenKisyu = FKisyu - 100;
}

void TFMQBPRGeppo::ReadUseFlags()
{
    FIsUseTanto = IsUseTanto();
    FIsUseClss = IsUseClss();
    FIsUseCat = IsUseCategory();
    FIsUseGr = IsUseGoodsGr();
}

// Packs the months for MergeMonthRows; valid only after SetTermMonths.
TGeppoSpans TFMQBPRGeppo::Spans() const
{
    TGeppoSpans s;
    s.Month = FAPGeppoRec.LK_YYYYMM;
    s.PrevMonth = FZenNengetu;
    s.TermFrom = FKisyu;
    s.TermTo = FKimatu;
    s.PrevTermFrom = FZenKisyu;
    s.PrevTermTo = FZenKimatu;
    return s;
}

// What a row stands for: 0 a customer or supplier, 1 goods, 2 a goods group, 3 a staff member, 4 a
// department, any other value a customer category. Captions, code width, code format and the range
// test all branch on it.
int TFMQBPRGeppo::RowKeyKind() const
{
    return GetReportGroup(FMode);
}

bool TFMQBPRGeppo::QuantityLayout() const
{
    return RowKeyKind() == 1;
}

TZeroTest TFMQBPRGeppo::ZeroTest() const
{
    return {FIsTokuisaki == 1, RowKeyKind() == 1};
}

// Tells the catch-all key of each kind: 999999 where codes print with six digits (partners,
// staff), 999 where they print with three, and for goods whatever IsNoneGoodsCode accepts.
bool TFMQBPRGeppo::IsOtherKey(const TCFGeppoRec& Row) const
{
    switch (RowKeyKind()) {
    case 0:
    case 3: return Row.code == 999999;
    case 1: return IsNoneGoodsCode(Row.goods_cd);
    default: return Row.code == 999;
    }
}

// True for a row that fails one of the conditions. Both ends of the code range belong to it and an
// empty end is open: from 100 to 200 keeps 100 and 200 and rejects 201, and with no end 201 stays
// too. Goods codes are text and go through CompareGoodsCode; the others are compared as numbers.
bool TFMQBPRGeppo::IsOutOfList(const TCFGeppoRec& Row) const
{
    const QString st = FixedToStr(FAPGeppoRec.LK_CodeStart).trimmed();
    const QString ed = FixedToStr(FAPGeppoRec.LK_CodeEnd).trimmed();
    if (RowKeyKind() == 1) {
        if (!st.isEmpty() && CompareGoodsCode(Row.goods_cd, st) < 0)
            return true;
        if (!ed.isEmpty() && CompareGoodsCode(Row.goods_cd, ed) > 0)
            return true;
    } else {
        if (!st.isEmpty() && Row.code < st.toInt())
            return true;
        if (!ed.isEmpty() && Row.code > ed.toInt())
            return true;
    }
    // Despite the names, a set flag takes rows out: those whose month, or below whose term, is
    // zero.
    if (FAPGeppoRec.LK_TogetuZeroDataVisible && QBGeppo::IsMonthZero(Row, false, ZeroTest()))
        return true;
    if (FAPGeppoRec.LK_TokiZeroDataVisible && QBGeppo::IsTermZero(Row, false, ZeroTest()))
        return true;
    return Row.Dsp != 1;
}

void TFMQBPRGeppo::SortPrintList(TGeppoList& List) const
{
    SortGeppoList(List, FAPGeppoRec.LK_SortMode, FAPGeppoRec.LK_AscendSort, RowKeyKind() == 1);
}

void TFMQBPRGeppo::SetColumnCaptions()
{
    const bool sales = FIsTokuisaki == 1;
    const QString t = sales ? QStringLiteral("売上") : QStringLiteral("仕入");
    // Sort modes from gsmTogetuJunGaku on rank the rows by a figure, so the column is headed as a
    // rank instead of a row number. PrintRow makes the same test for its contents.
    qrlRank->SetCaption(FAPGeppoRec.LK_SortMode >= gsmTogetuJunGaku ? QStringLiteral("順位") : QStringLiteral("行"));
    // The order is that of the columns in kGpLayout. %1 takes the word for sales or purchases, so
    // 純%1高 becomes 純売上高 or 純仕入高.
    const QString heads[kColumns] = {QStringLiteral("純%1数量").arg(t), QStringLiteral("総%1高").arg(t),
                                     QStringLiteral("値引返品額"),       QStringLiteral("比 率"),
                                     QStringLiteral("純%1高").arg(t),   QStringLiteral("前年純%1高").arg(t),
                                     QStringLiteral("対 比"),           QStringLiteral("粗利益額"),
                                     QStringLiteral("比 率"),           QStringLiteral("前年粗利益額"),
                                     QStringLiteral("対 比"),           QStringLiteral("構成比")};
    for (int i = 0; i < kColumns; ++i)
        qrlHead[i]->SetCaption(heads[i]);
    // The two lines of the name heading. The second stays empty for goods groups, departments and
    // categories, and for staff when departments are not in use.
    QString top, bottom;
    switch (RowKeyKind()) {
    case 0:
        top = sales ? QStringLiteral("得　　 意　 　先　 　名") : QStringLiteral("仕　　 入　 　先　 　名");
        bottom = FIsUseTanto ? QStringLiteral("営　業　所　名     （担当者）") : QStringLiteral("営　業　所　名");
        break;
    case 1:
        top = QStringLiteral("商　 　品　 　名");
        bottom = FIsUseGr ? QStringLiteral("規    格           単 位（組）") : QStringLiteral("規    格           単 位");
        break;
    case 2: top = QStringLiteral("商　 　品　　 組　　 名"); break;
    case 3:
        top = QStringLiteral("担　 　当　 　者　 　名");
        bottom = FIsUseClss ? QStringLiteral("　　　　　　　　 　（部門）") : QString();
        break;
    case 4: top = QStringLiteral("部　 　門　 　名"); break;
    default: top = CatNm() + QStringLiteral("名"); break;
    }
    qrlNameTop->SetCaption(top);
    qrlNameButtom->SetCaption(bottom);
    // Without a second line the name sits in the middle of the row.
    FNameMiddle = bottom.isEmpty();
}

// Places code, name and figure columns for the mode. It needs FIsTokuisaki and the FNameMiddle
// that SetColumnCaptions works out, so it has to run after that.
void TFMQBPRGeppo::SetColumnLayout()
{
    const bool sales = FIsTokuisaki == 1;
    const bool goods = QuantityLayout();
    // Goods use layouts 0 and 1, which have a quantity column, the other kinds 2 and 3; purchases
    // take the second of each pair. Goods purchases give 0 + 1 = 1, staff sales 2 + 0 = 2.
    const int layout = (goods ? 0 : 2) + (sales ? 0 : 1);
    const int* x = kGpLayout[layout];
    // Layouts without quantity hold -1 in x[0], so there the gross column is the leftmost.
    const int first = goods ? x[0] : x[1];
    // Key columns: the code, then the name up to the line marks.
    const int kind = RowKeyKind();
    // The name gets what is left between the code and the line marks. For customers the first
    // figure stands at 408: the code is 50 wide, the name starts at 96 + 50 + 4 = 150, the marks
    // at 408 - 34 = 374, and the name is 374 - 150 - 2 = 222 wide.
    const int codeW = kind == 1 ? 108 : (kind == 0 || kind == 3 ? 50 : 28);
    const int nameX = 96 + codeW + 4;
    const int markX = first - 34;
    const int nameW = markX - nameX - 2;
    const int unitW = kind == 1 ? 88 : 70;
    PlaceAt96(qrlCode, 96, kGpTop1, codeW, 14);
    PlaceAt96(qrlName, nameX, FNameMiddle ? kGpTopMiddle : kGpTop1, nameW, 14);
    PlaceAt96(qrlNameTop, nameX, FNameMiddle ? 160 : 152, nameW, 14);
    PlaceAt96(qrlNameButtom, nameX, 168, nameW, 14);
    // The second line shares the name's width: the unit keeps its fixed width at the right and
    // this label takes the rest, with 4 between them.
    PlaceAt96(qrlKikaku, nameX, kGpTop2, nameW - unitW - 4, 14);
    PlaceAt96(qrlTan_i, markX - unitW - 2, kGpTop2, unitW, 14);
    PlaceAt96(qrlTougetu, markX, kGpTop1, 32, 14);
    PlaceAt96(qrlRuikei, markX, kGpTop2, 32, 14);
    for (int i = 0; i < kColumns; ++i) {
        const bool on = x[i] >= 0;
        int next = kGpRight;
        // Looks for the next printed column, so that a column ends before it and not before a
        // skipped one. In layout 3 column 6 at 1176 is followed by four skipped columns; the next
        // is 1268, which leaves 1268 - 1176 - 4 = 88.
        for (int j = i + 1; j < kColumns; ++j)
            if (x[j] >= 0) {
                next = x[j];
                break;
            }
        ShowPrintable(qrlHead[i], on);
        ShowPrintable(qrlMonth[i], on);
        ShowPrintable(qrlTerm[i], on);
        if (!on)
            continue;
        const int w = next - x[i] - 4;
        // The last heading is raised to leave room for qrlHead2 below it, as that column shows the
        // share above the cumulative share.
        PlaceAt96(qrlHead[i], x[i], i == kColumns - 1 ? 152 : 160, w, 14);
        PlaceAt96(qrlMonth[i], x[i], kGpTop1, w, 14);
        PlaceAt96(qrlTerm[i], x[i], kGpTop2, w, 14);
    }
    PlaceAt96(qrlHead2, x[kColumns - 1], 168, kGpRight - x[kColumns - 1] - 4, 14);
}

// Hands months, mode and conditions to the data module; the rows themselves are made later by
// MakeGepoList.
void TFMQBPRGeppo::ReadGepoRows()
{
    DMGepo->TokKisyu = FKisyu;
    DMGepo->TokKimatu = FKimatu;
    DMGepo->ZnkKisyu = FZenKisyu;
    DMGepo->ZnkKimatu = FZenKimatu;
    DMGepo->FromGamen = false;
    DMGepo->FromPrtMenu = false;
    DMGepo->GepoMode = FMode;
    DMGepo->FIsTokuisaki = FIsTokuisaki;
    DMGepo->FGepoFindRec = FAPGeppoRec;
}

// The name of the others line, with the number of keys behind it when there are any. The number is
// padded with blanks on the left to the given width: 12 customers print as 12 after four blanks in
// the brackets.
QString TFMQBPRGeppo::OthersName(int Count) const
{
    QString word;
    QString fmt = QStringLiteral("（%1件）");
    int width = 6;
    switch (RowKeyKind()) {
    case 0: word = FIsTokuisaki == 1 ? QStringLiteral("得意先") : QStringLiteral("仕入先"); break;
    case 1: word = QStringLiteral("商品"); fmt = QStringLiteral("（%1点）"); break;
    case 2: word = QStringLiteral("商品組"); width = 4; break;
    case 3: word = QStringLiteral("担当者"); break;
    case 4: word = QStringLiteral("部門"); width = 4; break;
    default: word = CatNm(); width = 4; break;
    }
    QString t = QStringLiteral("その他の") + word;
    if (Count >= 1)
        t += fmt.arg(Count, width);
    return t;
}

// Turns the rows read into the list to print. Sorting comes before the selection, and the list of
// ranks grows in step with the rows, because the band looks up both with the same index.
void TFMQBPRGeppo::MakePrintList()
{
    TGeppoList rows = MergeMonthRows(FList, Spans());
    SortPrintList(rows);
    TGeppoSelection sel = SelectGeppoRows(
        std::move(rows), FAPGeppoRec, [this](const TCFGeppoRec& R) { return IsOtherKey(R); },
        [this](const TCFGeppoRec& R) { return IsOutOfList(R); }, ZeroTest());
    FSumRec[0] = sel.Subtotal;
    FSumRec[1] = sel.Others;
    // The total starts as a copy of the subtotal and has the others added: a subtotal of 800 and
    // others of 200 give 1000. It is therefore complete even when the others line is not printed.
    FSumRec[2] = sel.Subtotal;
    AddAllFigures(sel.Others, FSumRec[2]);
    SetFlagAndName(FSumRec[0], QStringLiteral("S"), QStringLiteral("小    計"));
    SetFlagAndName(FSumRec[1], QStringLiteral("O"), OthersName(sel.OtherCount));
    // The code field of this line carries the number of keys, not a code; PrintRow prints codes
    // for key rows only.
    FSumRec[1].code = sel.OtherCount;
    SetFlagAndName(FSumRec[2], QStringLiteral("T"), QStringLiteral("合    計"));
    const bool hasFigures = !(QBGeppo::IsMonthZero(FSumRec[1], true, ZeroTest()) &&
                              QBGeppo::IsTermZero(FSumRec[1], true, ZeroTest()));
    const bool bothZero = FAPGeppoRec.LK_TogetuZeroDataVisible && FAPGeppoRec.LK_TokiZeroDataVisible;
    FList = std::move(sel.Kept);
    QList<int> ranks = std::move(sel.Ranks);
    // With both zero conditions on, the others line needs figures of its own; otherwise a count is
    // enough. Three other keys with nothing but zeros thus print a line unless both conditions are
    // set.
    if (bothZero ? hasFigures : (sel.OtherCount >= 1 || hasFigures)) {
        // A subtotal without rows above it would say nothing, so it goes in only when rows were
        // kept. Rank 0 marks a line without a rank.
        if (!FList.isEmpty()) {
            FList << FSumRec[0];
            ranks << 0;
        }
        FList << FSumRec[1];
        ranks << 0;
    }
    // The total goes in unconditionally, so the list to print has at least this row.
    FList << FSumRec[2];
    ranks << 0;
    // The paging code works on a list of groups; here the whole list is its only group.
    FListAry = {FList};
    FRankAry = {ranks};
    FRecCnt = static_cast<int>(FList.size());
}

// A build that ends without a list counts as success and prints nothing; only PrintReport can
// answer false.
bool TFMQBPRGeppo::Execute(TCallingReport LK_CallingReport, int LK_Mode, TAPGeppoRec LK_APGeppoRec)
{
    return BuildReport(LK_CallingReport, LK_Mode, LK_APGeppoRec) ? PrintReport() : true;
}

// The order matters: the months come from the conditions just stored, the captions need the use
// flags and FIsTokuisaki, the layout needs the captions' result, and the data module takes over
// all of them before it makes its rows. False when the module makes no list.
bool TFMQBPRGeppo::BuildReport(TCallingReport LK_CallingReport, int LK_Mode, const TAPGeppoRec& LK_APGeppoRec)
{
    FAPGeppoRec = LK_APGeppoRec;
    FCallingReport = LK_CallingReport;
    FMode = LK_Mode;
    SetTermMonths();
    ReadUseFlags();
    QString title;
    MakeGeppoTitle(FMode, title);
    SetCaption(title);
    SetReportTitle(title);
    // Modes up to 200 are the sales side, those above it the purchase side.
    FIsTokuisaki = FMode <= 200 ? 1 : 0;
    SetColumnCaptions();
    SetColumnLayout();
    ReadGepoRows();
    if (!DMGepo->MakeGepoList())
        return false;
    FList = DMGepo->GepoList;
    MakePrintList();
    return true;
}

// The next group that has rows, empty ones being skipped. When none follows the last index is
// answered, which is -1 for no groups at all; CurrentRow turns that into null.
int TFMQBPRGeppo::NextGroupIndex(int From) const
{
    for (int i = From + 1; i < FListAry.size(); ++i)
        if (!FListAry.at(i).isEmpty())
            return i;
    return static_cast<int>(FListAry.size()) - 1;
}

// FIndex counts from 1, hence the bounds and the step back by one. Null when group or row is out
// of range.
const TCFGeppoRec* TFMQBPRGeppo::CurrentRow() const
{
    if (FNowListNo < 0 || FNowListNo >= FListAry.size())
        return nullptr;
    const TGeppoList& l = FListAry.at(FNowListNo);
    if (FIndex < 1 || FIndex > l.size())
        return nullptr;
    return &l.at(FIndex - 1);
}

// No row ends a group here, so FNewPage stays off and the list runs through as one group.
bool TFMQBPRGeppo::BreaksAfter(const TCFGeppoRec& Row) const
{
    Q_UNUSED(Row);
    return false;
}

void TFMQBPRGeppo::qrpBaseBeforePrint(TssQuickRep* Sender, bool& PrintReport)
{
    TFMQBPR_012::qrpBaseBeforePrint(Sender, PrintReport);
    // Position and running share start afresh with each run; left over from an earlier one, they
    // would end the report at once or add to the old share.
    FIndex = 1;
    FCount = 1;
    FNowListNo = NextGroupIndex(-1);
    FRuikeiKoseihi = Currency();
    FNewPage = false;
    GroupStarted();
    qrlKikan->SetCaption(MakeKikanText());
    QString sort;
    GetGeppoSortCaption(FMode, FAPGeppoRec.LK_SortMode, sort);
    qrlSortName->SetCaption(QStringLiteral("(%1)").arg(sort));
    QString title;
    MakeGeppoTitle(FMode, title);
    qlaTitle->SetCaption(title);
    if (DMQB_MASTER && DM_CTRLINFO)
        qlaDate->SetCaption(
            DMQB_MASTER->GepoDispYMD(FAPGeppoRec.LK_YYYYMM, DM_CTRLINFO->AsInteger(QStringLiteral("LAST_PROC_YMD"))));
    qrlCd->SetCaption(QString());
    qrlNm->SetCaption(QString());
}

void TFMQBPRGeppo::PageHeaderBand1BeforePrint(TssQRCustomBand* Sender, bool& PrintBand)
{
    TFMQBPR_012::PageHeaderBand1BeforePrint(Sender, PrintBand);
    SetGroupCaption();
}

// A single group has no heading, so the two labels cleared before the run stay blank.
void TFMQBPRGeppo::SetGroupCaption() {}

// The heading with the first month of the term and the number of months, read from MOS_CNT of the
// report month. The number stays 0 when that month is not found.
QString TFMQBPRGeppo::MakeKikanText() const
{
    int months = 0;
    if (DM_MOSINFO) {
        const int idx = DM_MOSINFO->YMToProcIdx(FKimatu);
        if (idx > 0)
            months = DM_MOSINFO->AsInteger(idx, QStringLiteral("MOS_CNT"));
    }
    const QString first = FKisyu > 0 ? FormatWareki(QStringLiteral("ze\"年\"zm\"月\""), YmToDate(FKisyu)) : QString();
    return QStringLiteral("期首  %1から  %2か月").arg(first).arg(months);
}

// Asked before each detail row. It only looks at the counters, which the band advances after
// printing, and it breaks the page before the row that needs it.
void TFMQBPRGeppo::qrpBaseNeedData(bool& MoreData)
{
    MoreData = FCount <= FRecCnt;
    if (!MoreData)
        return;
    // A change of group is handled first: it sets FIndex back to 1 and starts a page itself, so
    // the test of full pages must not run as well.
    if (FNewPage) {
        FNewPage = false;
        FNowListNo = NextGroupIndex(FNowListNo);
        FIndex = 1;
        GroupStarted();
        qrpBase->NewPage();
    } else if (FIndex > kGpRowsPerPage && FIndex % kGpRowsPerPage == 1) {
        qrpBase->NewPage();
    }
}

// Shares are measured against the total line, in the figure the sort mode selects.
Currency TFMQBPRGeppo::ShareBase() const
{
    return GetSortValue(FSumRec[2], FAPGeppoRec.LK_SortMode);
}

QString TFMQBPRGeppo::FormatShare(const TCFGeppoRec& Row) const
{
    return FormatShareText(GetSortValue(Row, FAPGeppoRec.LK_SortMode), ShareBase());
}

// Adds to the running share as it formats, so it must be called once per row and in print order.
// With a total of 1000 and rows of 500 and 300 it shows the shares of 500 and 800; the subtotal
// sets the sum to 800, the others line of 200 shows 1000 without keeping it, and the total sets
// 1000.
QString TFMQBPRGeppo::FormatCumShare(const TCFGeppoRec& Row)
{
    const Currency v = GetSortValue(Row, FAPGeppoRec.LK_SortMode);
    const QString f = Flag(Row);
    if (f.isEmpty()) {
        FRuikeiKoseihi += v;
        return FormatShareText(FRuikeiKoseihi, ShareBase());
    }
    if (f == QLatin1String("O"))
        return FormatShareText(FRuikeiKoseihi + v, ShareBase());
    FRuikeiKoseihi = v;
    return FormatShareText(FRuikeiKoseihi, ShareBase());
}

// Fills all labels of a row for both lines. Through FormatCumShare it also moves the running share
// on, so a second call for the same row would count it twice.
void TFMQBPRGeppo::PrintRow(const TCFGeppoRec& Row, int Rank, int Number)
{
    const bool key = IsKeyRow(Row);
    const bool ranking = FAPGeppoRec.LK_SortMode >= gsmTogetuJunGaku;
    // In a ranking the closing lines and rows of rank 0 show no number; in code order each line
    // shows its place in the list.
    qrlRowNo->SetCaption(ranking ? (key && Rank > 0 ? QString::number(Rank) : QString()) : QString::number(Number));
    qrlName->SetCaption(FixedToStr(Row.name));
    QString code, second, unit;
    // The closing lines leave code, second line and unit blank, as their code field holds no key.
    if (key) {
        switch (RowKeyKind()) {
        case 0:
            code = QString::asprintf("%.6d", Row.code);
            second = FixedToStr(Row.eigyosyo_nm);
            if (FIsUseTanto && PrintsStaffCode(Row.cstm_tanto_cd))
                unit = QStringLiteral("（%1）").arg(QString::asprintf("%.6d", Row.cstm_tanto_cd));
            break;
        case 1:
            code = FixedToStr(Row.goods_cd);
            second = FixedToStr(Row.goods_type);
            // The goods group follows the unit, which is padded so that the brackets line up:
            // group 7 prints as （007）. Group 999 is left out.
            unit = FIsUseGr && Row.goods_gr_cd != 999
                       ? PadText(FixedToStr(Row.goods_unit), 6, true) +
                             QStringLiteral("（%1）").arg(QString::asprintf("%.3d", Row.goods_gr_cd))
                       : FixedToStr(Row.goods_unit);
            break;
        case 3:
            code = QString::asprintf("%.6d", Row.code);
            if (FIsUseClss && Row.tant_bumon_cd != 999)
                unit = QStringLiteral("（%1）").arg(QString::asprintf("%.3d", Row.tant_bumon_cd));
            break;
        default:
            // Goods groups, departments and categories come here; their catch-all code 999 prints
            // as a blank.
            code = Row.code == 999 ? QString() : QString::asprintf("%.3d", Row.code);
            break;
        }
    }
    qrlCode->SetCaption(code);
    qrlKikaku->SetCaption(second);
    qrlTan_i->SetCaption(unit);
    const int dec = static_cast<int>(FAPGeppoRec.LK_DecimalFormat);
    QString qa, qb;
    FormatQtyByKeta(dec, Row.jun_su, qa);
    FormatQtyByKeta(dec, Row.rui_jun_su, qb);
    // One entry per column of kGpLayout, filled also for columns that are not printed. The ratios
    // are discounts to gross, net to the previous year's net, gross profit to net, and gross
    // profit to the previous year's.
    const QString month[kColumns] = {qa,
                                     GpAmount(Row.sou_gak),
                                     GpAmount(Row.nm_gak),
                                     GpRatio(Row.nm_gak, Row.sou_gak),
                                     GpAmount(Row.jun_gak),
                                     GpAmount(Row.zen_jun_gak),
                                     GpRatio(Row.jun_gak, Row.zen_jun_gak),
                                     GpAmount(Row.arari_gak),
                                     GpRatio(Row.arari_gak, Row.jun_gak),
                                     GpAmount(Row.zen_arari_gak),
                                     GpRatio(Row.arari_gak, Row.zen_arari_gak),
                                     FormatShare(Row)};
    // The same columns for the term to date; only the last differs in kind, showing the cumulative
    // share instead of the row's own.
    const QString term[kColumns] = {qb,
                                    GpAmount(Row.rui_sou_gak),
                                    GpAmount(Row.rui_nm_gak),
                                    GpRatio(Row.rui_nm_gak, Row.rui_sou_gak),
                                    GpAmount(Row.rui_jun_gak),
                                    GpAmount(Row.rui_zen_jun_gak),
                                    GpRatio(Row.rui_jun_gak, Row.rui_zen_jun_gak),
                                    GpAmount(Row.rui_arari_gak),
                                    GpRatio(Row.rui_arari_gak, Row.rui_jun_gak),
                                    GpAmount(Row.rui_zen_arari_gak),
                                    GpRatio(Row.rui_arari_gak, Row.rui_zen_arari_gak),
                                    FormatCumShare(Row)};
    for (int i = 0; i < kColumns; ++i) {
        qrlMonth[i]->SetCaption(month[i]);
        qrlTerm[i]->SetCaption(term[i]);
    }
}

// Prints the current row and steps on. Without a row the band is held back and the counters stay
// as they are.
void TFMQBPRGeppo::ssQRBand1BeforePrint(bool& PrintBand)
{
    const TCFGeppoRec* row = CurrentRow();
    if (!row) {
        PrintBand = false;
        return;
    }
    const TCFGeppoRec r = *row;
    // value() answers 0 for an index outside the ranks, which prints as no rank.
    PrintRow(r, FRankAry.value(FNowListNo).value(FIndex - 1), FIndex);
    // FCount runs over the whole report and ends it, while FIndex is the place within the group.
    // At a break FIndex waits, as qrpBaseNeedData sets it for the next group.
    ++FCount;
    if (BreaksAfter(r))
        FNewPage = true;
    else
        ++FIndex;
}

// The words for the figure the shares are based on; sort modes without a case of their own take
// the net amount of the term.
QString TFMQBPRGeppo::FootNoteWord(int Mode, TGeppoSortMode SortMode)
{
    QString w;
    switch (SortMode) {
    case gsmTogetuJunGaku: w = QStringLiteral("当月純売上高"); break;
    case gsmTogetuArariGaku: w = QStringLiteral("当月粗利益額"); break;
    case gsmTokiArariGaku: w = QStringLiteral("当期粗利益額"); break;
    default: w = QStringLiteral("当期純売上高"); break;
    }
    // Only the net texts hold the word replaced: 当月純売上高 becomes 当月純仕入高, while the gross profit
    // texts stay as they are.
    if (!IsSalesMode(Mode))
        w.replace(QStringLiteral("売上"), QStringLiteral("仕入"));
    return w;
}

QString TFMQBPRGeppo::FootNote() const
{
    return QStringLiteral("※構成比は、%1合計の構成比を表示しています。").arg(FootNoteWord(FMode, FAPGeppoRec.LK_SortMode));
}

void TFMQBPRGeppo::PageFooterBand1BeforePrint(bool& PrintBand)
{
    Q_UNUSED(PrintBand);
    qlblFootNote1->SetCaption(FootNote());
}
