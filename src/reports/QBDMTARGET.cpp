/*
 * Builds a ranked list of customers or goods whose recent sales, set against an earlier period,
 * meet a threshold, and turns that list into an export grid. The caller sets SEL_MENU and the
 * matching selection code, then Excute reads the saved conditions, lays out eighteen months in
 * FPROC_YM and fills LIST_TARGET. The sums come from one query with a column per month; Compare
 * filters them, List_Master supplies names, prices and stock, and SortTargets ranks what is left.
 * FPROC_YM is the shared state that the captions, the query and the comparison index by position,
 * so its order must not change. MakeKiridasiData reads the finished list and the same selection
 * fields, so it belongs after Excute.
 */
#include "reports/QBDMTARGET.h"

#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDRowReader.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/F_Senryaku.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "shell/TObj_List.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"
#include "util/ssWareki.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Closes the query when the scope ends, so early returns and exceptions leave no cursor open. It
// holds a plain pointer and does not own the query.
struct TTargetCloser {
    TFDQuery* Q;
    ~TTargetCloser() { Q->Close(); }
};

// yyyymm moved by Delta months.
int TgAddYm(int Ym, int Delta)
{
    // The month becomes a count from year 0 with January as 0, so the carry across years is plain
    // division. 202401 moved by -1 gives 24288 - 1 = 24287, which is year 2023 with remainder 11,
    // hence 202312.
    const int m = (Ym / 100) * 12 + (Ym % 100 - 1) + Delta;
    return (m / 12) * 100 + m % 12 + 1;
}

using QBTarget::YmText;

int TgReadInt(const QString& Section, const QString& Key, int Default)
{
    // toInt returns 0 for text it cannot read, so ok is needed to tell a stored 0 from an empty or
    // malformed entry, which gives Default.
    bool ok = false;
    const int v = ReadCompanyIni(Section, Key).trimmed().toInt(&ok);
    return ok ? v : Default;
}

// A currency as a plain number: no separators, up to four decimals.
QString TgCurrText(Currency V) { return FormatFloat(QStringLiteral("0.####"), V.ToDouble()); }

// Orders two fixed texts by raw UTF-16 value, independent of locale. Size bounds the scan, so a
// text that fills its array without a terminator is not read past its end.
int TgCompareCodeUnits(const char16_t* A, const char16_t* B, int Size)
{
    for (int i = 0; i < Size; ++i) {
        if (A[i] != B[i])
            return A[i] < B[i] ? -1 : 1;
        // Both texts end here, because the units were just found equal; whatever follows the
        // terminator must not affect the order.
        if (A[i] == 0)
            break;
    }
    return 0;
}

TTargetItem TgZeroItem()
{
    TTargetItem it;
    // The struct has no member initialisers, so the ints and character arrays would otherwise hold
    // garbage. Zero bytes give empty texts, and the fill relies on them also meaning a zero
    // Currency. The cast to void* tells the compiler that the raw write over a class-type member
    // is intended.
    std::memset(static_cast<void*>(&it), 0, sizeof it);
    return it;
}

// Compares KeyCd alone, so an item with nothing but its key filled in can serve as the search
// value for IndexOf. Comparing instead of subtracting avoids integer overflow.
void TgSetKeyOrder(TObj_List& List)
{
    List.SetCompareItemsOf<TTargetItem>([](const TTargetItem& A, const TTargetItem& B) {
        return A.KeyCd < B.KeyCd ? -1 : A.KeyCd > B.KeyCd ? 1 : 0;
    });
}

} // namespace

namespace QBTarget {

// Negative values count as no month too, so they never reach the date conversion.
QString YmText(const QString& Pattern, int Ym) { return Ym <= 0 ? QString() : FormatWareki(Pattern, YmToDate(Ym)); }

bool IsCustomerMenu(int Menu) { return Menu >= 11 && Menu <= 13; }

// The lists of one family share one set of saved conditions: a change made for menu 11 also shows
// up in 12 and 13. Any menu outside 11 to 13 falls into the goods section.
QString Section(int Menu) { return IsCustomerMenu(Menu) ? QStringLiteral("TargetCstm") : QStringLiteral("TargetGoods"); }

TMenuNames MenuNames(int Menu)
{
    // Menu is the lookup key, so the order of the rows does not matter.
    static const struct {
        int Menu;
        const char16_t* Caption;
        const char16_t* Title;
        const char16_t* Kind;
    } kinds[] = {{11, u"得意先順位表", u"得　意　先　順　位　表", u""},
                 {12, u"担当者別ターゲット得意先選定リスト", u"担当者別ターゲット得意先選定リスト", u"担当者"},
                 {13, u"商品別得意先順位表", u"商品別得意先順位表", u"商品"},
                 {21, u"商品順位表", u"商　品　順　位　表", u""},
                 {22, u"担当者別ターゲット商品選定リスト", u"担当者別ターゲット商品選定リスト", u"担当者"},
                 {23, u"得意先別商品順位表", u"得意先別商品順位表", u"得意先"}};
    for (const auto& k : kinds)
        if (k.Menu == Menu)
            return {QString::fromUtf16(k.Caption), QString::fromUtf16(k.Title), QString::fromUtf16(k.Kind)};
    return {};
}

Currency RateOf(Currency Cur, Currency Cmp)
{
    // Besides avoiding a division by zero, this gives a key with no earlier sales the rate 0. In
    // ratio mode such a key therefore passes an "at or below" search and fails an "at or above"
    // one with a positive threshold.
    if (Cmp == Currency())
        return Currency();
    // Sales of 200 against 300 give 66.666..., which is stored as 66.7.
    return Currency(RoundOff(-2, Cur.ToDouble() * 100.0 / Cmp.ToDouble()));
}

bool Compare(TTargetItem& Item, const TTARGET_AP_INFO& Info, Currency Threshold)
{
    // The codes 3 and 4 differ just in the month the period ends with, which SetProcMonths has
    // already applied, so here they count alike.
    const bool six = Info.CALCTERM == 3 || Info.CALCTERM == 4;
    // s is the distance in months between a current month and its counterpart. The largest reach
    // is a six-month period against the previous year, where 13 - 12 = 1 is the first element;
    // this is why eighteen months are kept.
    const int s = Info.COMPAREMODE == 1 ? 12 : (six ? 6 : 3);
    // Elements are counted from 1 as the months of FPROC_YM.
    const auto m = [&Item](int Element) { return Item.MonthUri[Element - 1]; };
    // A six-month period still has three parts: the first takes four months and the other two one
    // month each. Against the preceding months s is 6, so elements 13 to 18 are set against 7 to
    // 12. With three months s is 3, and 16 to 18 are set against 13 to 15.
    if (six) {
        Item.CurPart1 = m(13) + m(14) + m(15) + m(16);
        Item.CmpPart1 = m(13 - s) + m(14 - s) + m(15 - s) + m(16 - s);
    } else {
        Item.CurPart1 = m(16);
        Item.CmpPart1 = m(16 - s);
    }
    Item.CurPart2 = m(17);
    Item.CmpPart2 = m(17 - s);
    Item.CurPart3 = m(18);
    Item.CmpPart3 = m(18 - s);
    Item.CurTotal = Item.CurPart1 + Item.CurPart2 + Item.CurPart3;
    Item.CmpTotal = Item.CmpPart1 + Item.CmpPart2 + Item.CmpPart3;
    // The total rate and difference are both filled whatever the search mode, because the export
    // prints both. The part figures below are filled for the active mode alone and otherwise keep
    // the zeros of the item.
    Item.RateTotal = RateOf(Item.CurTotal, Item.CmpTotal);
    Item.DiffTotal = Item.CurTotal - Item.CmpTotal;
    // The test is on the totals, so a key whose sales and returns cancel out in both periods is
    // dropped as well.
    if (Item.CurTotal == Currency() && Item.CmpTotal == Currency())
        return false;
    Currency value;
    if (Info.SEARCHMODE == 1) {
        Item.RatePart1 = RateOf(Item.CurPart1, Item.CmpPart1);
        Item.RatePart2 = RateOf(Item.CurPart2, Item.CmpPart2);
        Item.RatePart3 = RateOf(Item.CurPart3, Item.CmpPart3);
        value = Item.RateTotal;
    } else {
        Item.DiffPart1 = Item.CurPart1 - Item.CmpPart1;
        Item.DiffPart2 = Item.CurPart2 - Item.CmpPart2;
        Item.DiffPart3 = Item.CurPart3 - Item.CmpPart3;
        value = Item.DiffTotal;
    }
    // Equality passes in both directions. The rate was rounded before this test: 119,960 against
    // 100,000 is 119.96, becomes 120.0 and meets a threshold of 120.
    return Info.SEARCHHANI == 2 ? value <= Threshold : value >= Threshold;
}

void FindMaxUri(TTargetItem& Item, const AryPROC& Months)
{
    // Starting from a real month instead of 0 gives a correct month even if the amounts are all
    // negative. The three oldest months are skipped, in line with the fifteen months exported.
    Item.MaxUri = Item.MonthUri[3];
    Item.MaxUriYm = Months[3];
    for (int i = 4; i < 18; ++i)
        if (Item.MonthUri[i] >= Item.MaxUri) {
            // With equal amounts the later month replaces the earlier one; a row of zeros
            // therefore ends with the last month.
            Item.MaxUri = Item.MonthUri[i];
            Item.MaxUriYm = Months[i];
        }
}

void PartCaptions(const AryTouPROC& Months, QString (&Parts)[3])
{
    const QString one = QStringLiteral("ze\"年\"zm\"月\"");
    // Months[0] is nonzero just for six-month periods, where the first part spans four months. For
    // a period ending in 202406 it holds 202401 and Months[1] holds 202404, which reads as 1～4月.
    Parts[0] = Months[0] != 0 ? YmText(QStringLiteral("zm\"～\""), Months[0]) + YmText(QStringLiteral("zm\"月\""), Months[1])
                              : YmText(one, Months[1]);
    Parts[1] = YmText(one, Months[2]);
    Parts[2] = YmText(one, Months[3]);
}

void SortTargets(TObj_List& List, const TTARGET_AP_INFO& Info, bool Customers)
{
    const bool ratio = Info.SEARCHMODE == 1;
    // Anything but 2 means descending, matching the test in Compare, so the keys furthest beyond
    // the threshold come first in either direction.
    const bool desc = Info.SEARCHHANI != 2;
    // The comparer captures the conditions by value, so it stays valid in the list after this
    // function returns and does not follow later changes to Info.
    List.SetCompareItemsOf<TTargetItem>([ratio, desc, Customers](const TTargetItem& A, const TTargetItem& B) {
        const Currency a = ratio ? A.RateTotal : A.DiffTotal;
        const Currency b = ratio ? B.RateTotal : B.DiffTotal;
        if (a != b)
            return (a > b) == desc ? -1 : 1;
        // For goods KeyCd is the internal GOODS_SEQ, so ties are settled by the goods code that
        // the user sees. 17 is the full length of the array with its terminator.
        if (Customers)
            return A.KeyCd < B.KeyCd ? -1 : A.KeyCd > B.KeyCd ? 1 : 0;
        return TgCompareCodeUnits(A.GoodsCd, B.GoodsCd, 17);
    });
    // Sort works with the comparer set just above, so that call has to come first.
    List.Sort();
}

QString GoodsFigureText(TGoodsFigure Kind, Currency Value)
{
    int digits = 0;
    // Without the control data the digits stay 0.
    if (DM_CTRLINFO) {
        switch (Kind) {
        case TGoodsFigure::SalesPrice: digits = DM_CTRLINFO->AsInteger(QStringLiteral("UR_PRC_KETA")); break;
        case TGoodsFigure::PurchasePrice: digits = DM_CTRLINFO->AsInteger(QStringLiteral("SI_PRC_KETA")); break;
        case TGoodsFigure::Stock:
            digits = std::max(DM_CTRLINFO->AsInteger(QStringLiteral("UR_SU_KETA")),
                              DM_CTRLINFO->AsInteger(QStringLiteral("SI_SU_KETA")));
            break;
        }
    }
    if (!DMQB_MASTER)
        return FormatFloat(QStringLiteral("#,##0.####"), Value.ToDouble());
    // The clamp keeps a configured digit count within the four decimals that a Currency can hold.
    return DMQB_MASTER->JisyaSyousuDisp(std::clamp(digits, 0, 4), Value.ToDouble());
}

} // namespace QBTarget

TDMQBDMTARGET::TDMQBDMTARGET(TComponent* AOwner) : TDM_001(AOwner)
{
    // The queries are created with this module as owner, so the destructor deletes just the two
    // lists, which have no owner.
    const auto make = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QLatin1String(Name));
        return q;
    };
    sqlTaget = make("sqlTaget");
    sqlMstr = make("sqlMstr");
    qryGodsmstr = make("qryGodsmstr");
    qryTokumstr = make("qryTokumstr");
    qryStock = make("qryStock");
    // The lists hold records of one fixed size, so the size given here must be that of the type
    // later passed to Add and Item.
    List_Master = new TObj_List(sizeof(TTargetItem));
    LIST_TARGET = new TObj_List(sizeof(TTargetItem));
    // Comes last so that the queries and lists already exist when the common module setup runs.
    DataModuleCreate(this);
}

TDMQBDMTARGET::~TDMQBDMTARGET()
{
    delete List_Master;
    delete LIST_TARGET;
}

int TDMQBDMTARGET::Count() const { return LIST_TARGET->Count(); }

TTargetItem TDMQBDMTARGET::Item(int Index) const { return LIST_TARGET->Item<TTargetItem>(Index); }

void TDMQBDMTARGET::Excute()
{
    // The order of these calls matters. The conditions decide where the period ends, SetProcMonths
    // lays out FPROC_YM from them, and the remaining steps read that array.
    ReadAPTarget(SEL_MENU, ARGET_AP_INFO);
    SetProcMonths();
    SetCurrentMonths();
    SetCompareMonths();
    MakeConditionText();
    SelectTargets();
}

void TDMQBDMTARGET::ReadAPTarget(int LK_MENU, TTARGET_AP_INFO& AP_INFO)
{
    const QString sec = QBTarget::Section(LK_MENU);
    // Clears whatever the caller's structure held before, so no earlier condition survives a read.
    AP_INFO = TTARGET_AP_INFO();
    // In management report mode the report month replaces the saved term, and just the two
    // three-month terms can result. The other conditions still come from the saved settings.
    if (TLK_EXEINFO.ManagementReportMode && TLK_EXEINFO.ManagementReportYM > 0 && DM_MOSINFO)
        AP_INFO.CALCTERM = DM_MOSINFO->YMToProcIdx(TLK_EXEINFO.ManagementReportYM) == 62 ? 2 : 1;
    else
        AP_INFO.CALCTERM = static_cast<short>(TgReadInt(sec, QStringLiteral("CalcTerm"), 2));
    AP_INFO.COMPAREMODE = static_cast<short>(TgReadInt(sec, QStringLiteral("CompareMode"), 1));
    AP_INFO.SEARCHMODE = static_cast<short>(TgReadInt(sec, QStringLiteral("SearchMode"), 1));
    bool ok = false;
    // SEARCHMODE must be read before this line because it selects the key. Rate and amount are
    // remembered separately, so switching the mode does not turn a percentage into an amount.
    const double base =
        ReadCompanyIni(sec, AP_INFO.SEARCHMODE == 2 ? QStringLiteral("BaseAmnt") : QStringLiteral("BaseRate")).trimmed().toDouble(&ok);
    AP_INFO.BASE = ok && std::isfinite(base) && std::fabs(base) < 1e12 ? Currency(base) : Currency();
    AP_INFO.SEARCHHANI = static_cast<short>(TgReadInt(sec, QStringLiteral("SearchHani"), 1));
}

void TDMQBDMTARGET::SaveAPTarget(int LK_MENU, const TTARGET_AP_INFO& AP_INFO)
{
    const QString sec = QBTarget::Section(LK_MENU);
    WriteCompanyIni(sec, QStringLiteral("CalcTerm"), QString::number(AP_INFO.CALCTERM));
    WriteCompanyIni(sec, QStringLiteral("CompareMode"), QString::number(AP_INFO.COMPAREMODE));
    WriteCompanyIni(sec, QStringLiteral("SearchMode"), QString::number(AP_INFO.SEARCHMODE));
    // Writes the threshold of the active mode and leaves the other mode's saved value alone. The
    // key choice must match the one in ReadAPTarget.
    WriteCompanyIni(sec, AP_INFO.SEARCHMODE == 2 ? QStringLiteral("BaseAmnt") : QStringLiteral("BaseRate"),
                    TgCurrText(AP_INFO.BASE));
    WriteCompanyIni(sec, QStringLiteral("SearchHani"), QString::number(AP_INFO.SEARCHHANI));
}

// The result 0 stands for no month information; callers do not get an error.
int TDMQBDMTARGET::OpenMonthYM() const
{
    if (!DM_MOSINFO)
        return 0;
    return DM_MOSINFO->AsInteger(DM_MOSINFO->Tougetu(), QStringLiteral("PROC_YM"));
}

void TDMQBDMTARGET::SetProcMonths()
{
    // The open month can move on while this module exists, so it is read again before the period
    // is built.
    if (DM_MOSINFO)
        DM_MOSINFO->Refresh();
    const int base = OpenMonthYM();
    const bool toOpen = ARGET_AP_INFO.CALCTERM == 2 || ARGET_AP_INFO.CALCTERM == 4;
    const int last = toOpen ? base : TgAddYm(base, -1);
    // The months run upward and end with the last month of the period at index 17. With 202406
    // open and CALCTERM 1 the last month is 202405, and index 0 is seventeen months earlier,
    // 202212.
    for (int i = 0; i < 18; ++i)
        FPROC_YM[i] = TgAddYm(last, i - 17);
}

void TDMQBDMTARGET::SetCurrentMonths()
{
    const bool six = ARGET_AP_INFO.CALCTERM == 3 || ARGET_AP_INFO.CALCTERM == 4;
    // A 0 here is the sign of a three-month period that PartCaptions looks for.
    FTOU_PROC_YM[0] = six ? FPROC_YM[12] : 0;
    for (int i = 1; i <= 3; ++i) {
        FTOU_PROC_YM[i] = FPROC_YM[14 + i];
        // Elements 4 to 6 hold the three months after the period; for a period ending in 202405
        // they are 202406 to 202408.
        FTOU_PROC_YM[3 + i] = TgAddYm(FPROC_YM[17], i);
    }
}

void TDMQBDMTARGET::SetCompareMonths()
{
    const bool six = ARGET_AP_INFO.CALCTERM == 3 || ARGET_AP_INFO.CALCTERM == 4;
    const bool year = ARGET_AP_INFO.COMPAREMODE == 1;
    FZEN_PROC_YM[0] = six ? FPROC_YM[year ? 0 : 6] : 0;
    // Elements 4-6 (previous year), 13-15 (three months before), 10-12
    // (six months before).
    const int first = year ? 4 : six ? 10 : 13;
    // first counts from 1 while the array counts from 0, hence the -2: with first = 4 and i = 1
    // the index is 3, exactly twelve months before index 15.
    for (int i = 1; i <= 3; ++i) {
        FZEN_PROC_YM[i] = FPROC_YM[first + i - 2];
        // Indexes 6 to 8 lie one year before the three months that follow the period, whichever
        // comparison is chosen. They pair with elements 4 to 6 of FTOU_PROC_YM.
        FZEN_PROC_YM[3 + i] = FPROC_YM[5 + i];
    }
}

void TDMQBDMTARGET::MakeConditionText()
{
    const TTARGET_AP_INFO& a = ARGET_AP_INFO;
    const bool six = a.CALCTERM == 3 || a.CALCTERM == 4;
    QString t = YmText(six ? QStringLiteral("ze\"年\"zm\"月までの６か月の売上高\"") : QStringLiteral("ze\"年\"zm\"月までの３か月の売上高\""),
                       FPROC_YM[17]);
    t += a.COMPAREMODE == 1 ? QStringLiteral("前年") : QStringLiteral("直前");
    t += a.SEARCHMODE == 1 ? QStringLiteral("比") : QStringLiteral("差額");
    // The text shows the percentage cut to a whole number and padded to six places, so 120.5 reads
    // as 120; the selection itself uses the unrounded BASE. A difference stays in thousands of yen
    // here.
    if (a.SEARCHMODE == 1)
        t += QStringLiteral("%1 ％ ").arg(static_cast<long long>(std::trunc(a.BASE.ToDouble())), 6);
    else
        t += QStringLiteral("%1千円").arg(FormatFloat(QStringLiteral("###,0"), a.BASE.ToDouble()), 8);
    t += a.SEARCHHANI == 2 ? QStringLiteral("以下") : QStringLiteral("以上");
    FJOKEN_STRING = t;
}

void TDMQBDMTARGET::SelectTargets()
{
    // Cleared before anything else, so a search without hits leaves an empty list and not the
    // previous result.
    LIST_TARGET->Clear();
    const bool cstm = QBTarget::IsCustomerMenu(SEL_MENU);
    // This setting matters to the customer lists alone; the goods statement has no display
    // condition.
    const bool showHidden = DM_CTRLINFO && DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
    // The statement; the keys and months are bound, the optional parts are
    // fixed texts chosen by the list kind. The engine sums the totals per
    // key and month, then turns each key's months into one row of eighteen
    // columns, and only then meets the access group's link rows: one
    // fetched row per key instead of one per key and month, and a link
    // lookup per key instead of one per totals row (each costs about as
    // much as reading the row).
    QString inner;
    QString link;
    if (cstm) {
        inner = QStringLiteral(
            "SELECT M.CSTM_CD AS KEY_CD, M.PROC_YM, SUM(M.JUN_GAK) AS JUN_GAK FROM QB_MOTHAMNT M "
            "WHERE M.PROC_YM BETWEEN :ST_YM AND :ED_YM AND M.IS_TOKUISAKI = 1 AND M.CSTM_CD <> 999999");
        // Menu 12 picks customers by the TANTO_CD in their master record, so their whole sales
        // count. Menu 22 below filters the sales rows by their own TANTO_CD instead.
        if (SEL_MENU == 12)
            inner += QStringLiteral(" AND M.CSTM_CD IN (SELECT T.CSTM_CD FROM QB_TOKUMSTR T WHERE T.TANTO_CD = :TANTO_CD)");
        else if (SEL_MENU == 13)
            inner += QStringLiteral(" AND M.GOODS_SEQ = :GOODS_SEQ");
        inner += QStringLiteral(" GROUP BY M.CSTM_CD, M.PROC_YM");
        // The inner join also acts as a filter: a customer without a link row for the current
        // LinkCd does not appear.
        link = QStringLiteral("INNER JOIN QB_TOKULINK L ON L.CSTM_CD = P.KEY_CD AND L.LINK_CD = :LINK_CD");
        if (!showHidden)
            link += QStringLiteral(" AND L.IS_DSP = 1");
    } else {
        inner = QStringLiteral(
            "SELECT M.GOODS_SEQ AS KEY_CD, M.PROC_YM, SUM(M.JUN_GAK) AS JUN_GAK FROM QB_MOTHAMNT M "
            "WHERE M.PROC_YM BETWEEN :ST_YM AND :ED_YM AND M.IS_TOKUISAKI = 1 AND M.GOODS_SEQ <> 0");
        if (SEL_MENU == 22)
            inner += QStringLiteral(" AND M.TANTO_CD = :TANTO_CD");
        else if (SEL_MENU == 23)
            inner += QStringLiteral(" AND M.CSTM_CD = :CSTM_CD");
        inner += QStringLiteral(" GROUP BY M.GOODS_SEQ, M.PROC_YM");
        link = QStringLiteral("INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = P.KEY_CD AND L.LINK_CD = :LINK_CD");
    }
    QString months;
    // Both %1 marks take the same number, giving :YM0 with M0 up to :YM17 with M17. A month
    // without sales yields 0 and not a missing column, so the positions stay fixed.
    for (int i = 0; i < 18; ++i)
        months += QStringLiteral(", SUM(IIF(D.PROC_YM = :YM%1, D.JUN_GAK, 0)) AS M%1").arg(i);
    // The three texts are passed to arg in one call, which replaces the marks in a single pass and
    // does not search the inserted texts for further marks.
    const QString sql = QStringLiteral("SELECT P.* FROM (SELECT D.KEY_CD%1 FROM (%2) D GROUP BY D.KEY_CD) P %3 ORDER BY P.KEY_CD")
                            .arg(months, inner, link);
    TFDQuery* q = sqlTaget;
    q->Close();
    q->SQL->SetText(sql);
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("ST_YM"))->SetAsInteger(FPROC_YM[0]);
    q->ParamByName(QStringLiteral("ED_YM"))->SetAsInteger(FPROC_YM[17]);
    for (int i = 0; i < 18; ++i)
        q->ParamByName(QStringLiteral("YM%1").arg(i))->SetAsInteger(FPROC_YM[i]);
    // These branches mirror the optional conditions added above. A parameter exists just when its
    // text was added, so both places must change together.
    if (SEL_MENU == 12 || SEL_MENU == 22)
        q->ParamByName(QStringLiteral("TANTO_CD"))->SetAsInteger(SEL_TANTO_CD);
    else if (SEL_MENU == 13)
        q->ParamByName(QStringLiteral("GOODS_SEQ"))->SetAsInteger(SEL_GOODS_SEQ);
    else if (SEL_MENU == 23)
        q->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(SEL_CSTM_CD);
    // Candidates are collected first so that the master is loaded once, and just when there is
    // something to look up.
    TObj_List items(sizeof(TTargetItem));
    // The columns: the key, then the eighteen months in order.
    q->ForEachRow([&items](const TFDFetchedRow& R) {
        TTargetItem cur = TgZeroItem();
        cur.KeyCd = FDRowInteger(R, 0);
        for (int i = 0; i < 18; ++i)
            cur.MonthUri[i] = FDRowCurrency(R, 1 + i);
        items.Add(cur);
    });
    if (items.Count() == 0)
        return;
    // The difference threshold is entered in thousands of yen while the sums are in yen: a BASE of
    // 50 becomes 50,000. A rate is used as it stands.
    const Currency threshold = ARGET_AP_INFO.SEARCHMODE == 2 ? ARGET_AP_INFO.BASE * Currency(1000) : ARGET_AP_INFO.BASE;
    if (cstm)
        LoadCustomerMaster();
    else
        LoadGoodsMaster();
    for (int n = 0; n < items.Count(); ++n) {
        TTargetItem it = items.Item<TTargetItem>(n);
        if (!QBTarget::Compare(it, ARGET_AP_INFO, threshold))
            continue;
        // The search works on KeyCd through the comparer the loader set. A key missing from the
        // master gives a negative index, and the item is still listed, with blank names and zero
        // figures.
        const int m = List_Master->IndexOf(it);
        if (cstm) {
            if (m >= 0) {
                // Points into the list's own storage to avoid copying the large record; valid
                // because List_Master does not change during this loop.
                const TTargetItem& mm = *static_cast<const TTargetItem*>(List_Master->ItemPtr(m));
                std::memcpy(it.CstmNm, mm.CstmNm, sizeof it.CstmNm);
                std::memcpy(it.BranchNm, mm.BranchNm, sizeof it.BranchNm);
                std::memcpy(it.InitialWord, mm.InitialWord, sizeof it.InitialWord);
                std::memcpy(it.PhoneNo, mm.PhoneNo, sizeof it.PhoneNo);
                it.BilLastPrtYmd = mm.BilLastPrtYmd;
                it.BilLastPrtGak = mm.BilLastPrtGak;
                it.TodayZan = mm.TodayZan;
                it.BilDay1 = mm.BilDay1;
                it.Sight1 = mm.Sight1;
                it.RcvPayDay1 = mm.RcvPayDay1;
                StrToFixed(it.CloseTerms, 12, FormatCloseTerms(mm.BilDay1, mm.Sight1, mm.RcvPayDay1));
            }
            // Needs just the month sums, so it runs for customers without a master record too.
            QBTarget::FindMaxUri(it, FPROC_YM);
        } else if (m >= 0) {
            const TTargetItem& mm = *static_cast<const TTargetItem*>(List_Master->ItemPtr(m));
            it.GoodsGr = mm.GoodsGr;
            std::memcpy(it.GoodsCd, mm.GoodsCd, sizeof it.GoodsCd);
            std::memcpy(it.GoodsIni, mm.GoodsIni, sizeof it.GoodsIni);
            std::memcpy(it.GoodsNm, mm.GoodsNm, sizeof it.GoodsNm);
            std::memcpy(it.GoodsType, mm.GoodsType, sizeof it.GoodsType);
            std::memcpy(it.GoodsUnit, mm.GoodsUnit, sizeof it.GoodsUnit);
            it.UrNukiPrc1 = mm.UrNukiPrc1;
            // Without a last purchase price the selling price takes its place, which makes the
            // margin below come out as 0 and not 100.
            it.SiLastPrcNuki = mm.SiLastPrcNuki == Currency() ? mm.UrNukiPrc1 : mm.SiLastPrcNuki;
            it.HattyuStockSu = mm.HattyuStockSu;
            it.MaxStockSu = mm.MaxStockSu;
            it.StockSu = mm.StockSu;
            // Guards the division; without a selling price the margin keeps its 0. A price of 1000
            // with a purchase price of 750 gives 250 * 100 / 1000 = 25.
            if (it.UrNukiPrc1 != Currency())
                it.ArariRitu = (it.UrNukiPrc1 - it.SiLastPrcNuki) * Currency(100) / it.UrNukiPrc1;
        }
        LIST_TARGET->Add(it);
    }
    QBTarget::SortTargets(*LIST_TARGET, ARGET_AP_INFO, cstm);
}

// Reads the whole customer master in one statement, so SelectTargets can look keys up in memory
// and needs no query per customer.
void TDMQBDMTARGET::LoadCustomerMaster()
{
    List_Master->Clear();
    TFDQuery* q = sqlMstr;
    q->Close();
    q->SQL->SetText(QStringLiteral(
        "SELECT CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, PHONENO, BIL_LAST_PRT_YMD, BIL_LAST_PRT_GAK, TODAY_ZAN, "
        "BIL_DAY1, SIGHT1, RCV_PAY_DAY1 FROM QB_TOKUMSTR ORDER BY CSTM_CD"));
    // The columns in the order of the statement, each row into its item as
    // it is fetched.
    q->ForEachRow([this](const TFDFetchedRow& R) {
        TTargetItem it = TgZeroItem();
        it.KeyCd = FDRowInteger(R, 0);
        // The length passed is one less than the array, which leaves room for the terminator; a
        // change of the array size in the struct must be carried over here.
        StrToFixed(it.CstmNm, 32, FDRowString(R, 1));
        StrToFixed(it.BranchNm, 32, FDRowString(R, 2));
        StrToFixed(it.InitialWord, 2, FDRowString(R, 3));
        StrToFixed(it.PhoneNo, 20, FDRowString(R, 4));
        it.BilLastPrtYmd = FDRowInteger(R, 5);
        it.BilLastPrtGak = FDRowCurrency(R, 6);
        it.TodayZan = FDRowCurrency(R, 7);
        it.BilDay1 = FDRowInteger(R, 8);
        it.Sight1 = FDRowInteger(R, 9);
        it.RcvPayDay1 = FDRowInteger(R, 10);
        List_Master->Add(it);
    });
    // Ascending KeyCd is also the ORDER BY of the statement. The two must stay in agreement, since
    // lookups depend on this order.
    TgSetKeyOrder(*List_Master);
    List_Master->SetSorted(true);
}

void TDMQBDMTARGET::LoadGoodsMaster()
{
    List_Master->Clear();
    const int lastYm = FPROC_YM[17];
    // The stock of a past month: the firm's own warehouses of that month.
    QHash<int, qint64> stock;
    // The goods master carries the present stock, which fits just when the period ends with the
    // open month. For an earlier end the stock is summed from the monthly warehouse rows.
    const bool current = lastYm == OpenMonthYM();
    if (!current) {
        TFDQuery* s = qryStock;
        s->Close();
        s->SQL->SetText(QStringLiteral(
            "SELECT S.GOODS_SEQ, SUM(S.STOCK_SU) AS STOCK_SU FROM QB_SOKOAMNT S "
            "INNER JOIN QB_SOKOMSTR K ON K.SOKO_CD = S.SOKO_CD AND K.KND_SOKO = 1 "
            "WHERE S.PROC_YM = :PROC_YM GROUP BY S.GOODS_SEQ ORDER BY S.GOODS_SEQ"));
        s->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(lastYm);
        // Set up before Open, so the query is closed even if opening or reading throws.
        TTargetCloser closer{s};
        s->Open();
        for (; !s->Eof(); s->Next())
            stock.insert(s->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger(),
                         s->FieldByName(QStringLiteral("STOCK_SU"))->GetAsLargeInt());
    }
    TFDQuery* q = sqlMstr;
    q->Close();
    // The price row must belong to the last month of the period. The inner join leaves out goods
    // without one, and SelectTargets then lists them without master data.
    q->SQL->SetText(QStringLiteral(
        "SELECT G.GOODS_CD, G.GOODS_SEQ, G.GOODS_INI, G.GOODS_GR, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, "
        "G.UR_NUKI_PRC1, G.HATTYU_STOCK_SU, G.JI_STOCK_SU, G.MAX_STOCK_SU, A.SI_LAST_PRC_NUKI FROM QB_GODSMSTR G "
        "INNER JOIN QB_GODSAMNT A ON A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = :PROC_YM ORDER BY G.GOODS_SEQ"));
    q->ParamByName(QStringLiteral("PROC_YM"))->SetAsInteger(lastYm);
    // The columns in the order of the statement, each row into its item as
    // it is fetched; the prices and quantities are stored with four decimals.
    q->ForEachRow([&](const TFDFetchedRow& R) {
        // Takes the stored integer as it is, with no trip through floating point: 125000 stands
        // for 12.5.
        const auto four = [&R](int Col) { return Currency::FromRaw(FDRowLargeInt(R, Col)); };
        TTargetItem it = TgZeroItem();
        StrToFixed(it.GoodsCd, 16, FDRowString(R, 0));
        it.KeyCd = FDRowInteger(R, 1);
        StrToFixed(it.GoodsIni, 2, FDRowString(R, 2));
        it.GoodsGr = FDRowInteger(R, 3);
        StrToFixed(it.GoodsNm, 32, FDRowString(R, 4));
        StrToFixed(it.GoodsType, 20, FDRowString(R, 5));
        StrToFixed(it.GoodsUnit, 6, FDRowString(R, 6));
        it.UrNukiPrc1 = four(7);
        it.HattyuStockSu = four(8);
        // The map holds raw four-decimal values like the columns do. Goods without warehouse rows
        // in that month are not in the map, and value() then returns 0.
        it.StockSu = current ? four(9) : Currency::FromRaw(stock.value(it.KeyCd));
        it.MaxStockSu = four(10);
        it.SiLastPrcNuki = four(11);
        List_Master->Add(it);
    });
    TgSetKeyOrder(*List_Master);
    List_Master->SetSorted(true);
}

void TDMQBDMTARGET::GetName_GODSMSTR(int LK_GOODS_SEQ, QString& LK_GOODS_CD, QString& LK_GOODS_NM, QString& LK_GOODS_TYPE,
                                     int& LK_GOODS_GR)
{
    TFDQuery* q = qryGodsmstr;
    q->Close();
    q->SQL->SetText(
        QStringLiteral("SELECT GOODS_CD, GOODS_NM, GOODS_GR, GOODS_TYPE FROM QB_GODSMSTR WHERE GOODS_SEQ = :GOODS_SEQ"));
    q->ParamByName(QStringLiteral("GOODS_SEQ"))->SetAsInteger(LK_GOODS_SEQ);
    TTargetCloser closer{q};
    q->Open();
    // The output arguments are not touched when nothing is found, so callers should preset them.
    if (q->Eof())
        return;
    LK_GOODS_CD = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString();
    LK_GOODS_NM = q->FieldByName(QStringLiteral("GOODS_NM"))->GetAsString();
    LK_GOODS_TYPE = q->FieldByName(QStringLiteral("GOODS_TYPE"))->GetAsString();
    LK_GOODS_GR = q->FieldByName(QStringLiteral("GOODS_GR"))->GetAsInteger();
}

QString TDMQBDMTARGET::GetPhoneNo(int LK_CSTM_CD)
{
    TFDQuery* q = qryTokumstr;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT PHONENO FROM QB_TOKUMSTR WHERE CSTM_CD = :CSTM_CD"));
    q->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(LK_CSTM_CD);
    TTargetCloser closer{q};
    q->Open();
    // The returned text is built before closer goes out of scope, so the field is read while the
    // query is still open.
    return q->Eof() ? QString() : q->FieldByName(QStringLiteral("PHONENO"))->GetAsString();
}

void TDMQBDMTARGET::MakeKiridasiData(TssStringGrid* sgrid)
{
    const bool cstm = QBTarget::IsCustomerMenu(SEL_MENU);
    // lead holds the cells for the chosen person, goods or customer and is repeated at the start
    // of each data row. Both lists stay empty here for menus 11 and 21.
    QStringList head, lead;
    if (SEL_MENU == 12 || SEL_MENU == 22) {
        QString name;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TANTMSTR(SEL_TANTO_CD, name, false);
        head << QStringLiteral("担当者ｺｰﾄﾞ") << QStringLiteral("担当者名");
        lead << QString::number(SEL_TANTO_CD) << name;
    } else if (SEL_MENU == 13) {
        QString cd, nm, type;
        int gr = 0;
        GetName_GODSMSTR(SEL_GOODS_SEQ, cd, nm, type, gr);
        head << QStringLiteral("商品組ｺｰﾄﾞ") << QStringLiteral("商品ｺｰﾄﾞ") << QStringLiteral("商品名");
        // A leading apostrophe is the usual spreadsheet mark for text, under which a code such as
        // 0012 keeps its zeros.
        lead << QString::number(gr) << QStringLiteral("'") + cd << nm;
    } else if (SEL_MENU == 23) {
        QString nm, branch;
        if (DMQB_MASTER)
            DMQB_MASTER->GetName_TOKUMSTR(SEL_CSTM_CD, nm, branch, false);
        head << QStringLiteral("得意先ｺｰﾄﾞ") << QStringLiteral("得意先名") << QStringLiteral("電話番号");
        lead << QString::number(SEL_CSTM_CD) << nm << GetPhoneNo(SEL_CSTM_CD);
    }
    // These headings and the cells written per row further down must keep the same order and
    // number: nine for customers, eleven for goods, then fifteen months and four totals. Menu 12
    // adds two leading columns, which makes 30.
    if (cstm)
        head << QStringLiteral("取引先ｺｰﾄﾞ") << QStringLiteral("取引先名") << QStringLiteral("電話番号")
             << QStringLiteral("約　定") << QStringLiteral("前回請求日") << QStringLiteral("請求残高")
             << QStringLiteral("売掛金残高") << QStringLiteral("最高売上高") << QStringLiteral("最高売上月");
    else
        head << QStringLiteral("商品組ｺｰﾄﾞ") << QStringLiteral("商品ｺｰﾄﾞ") << QStringLiteral("商品名")
             << QStringLiteral("規　格") << QStringLiteral("単　位") << QStringLiteral("標準売上単価")
             << QStringLiteral("最終仕入単価") << QStringLiteral("粗利益率") << QStringLiteral("最低在庫数量")
             << QStringLiteral("上限在庫数量") << QStringLiteral("現在在庫数量");
    // Starts with the fourth month, so in a six-month comparison with the previous year the three
    // oldest months are part of the earlier total without a column of their own.
    for (int i = 3; i < 18; ++i)
        head << YmText(QStringLiteral("ze\"年\"zm\"月売上\""), FPROC_YM[i]);
    head << QStringLiteral("当期合計") << QStringLiteral("前期合計") << QStringLiteral("差　額") << QStringLiteral("対　比");
    sgrid->SetColCount(head.size());
    // One row more than the items, for the headings in row 0; item r therefore goes into row r +
    // 1.
    sgrid->SetRowCount(LIST_TARGET->Count() + 1);
    for (int c = 0; c < head.size(); ++c)
        sgrid->SetCells(c, 0, head[c]);
    for (int r = 0; r < LIST_TARGET->Count(); ++r) {
        const TTargetItem it = LIST_TARGET->Item<TTargetItem>(r);
        QStringList row = lead;
        // A last billing date of 0 means none and leaves its cell empty, because 0 is no date that
        // could be converted.
        if (cstm)
            row << QString::number(it.KeyCd) << FixedToStr(it.CstmNm) << FixedToStr(it.PhoneNo) << FixedToStr(it.CloseTerms)
                << (it.BilLastPrtYmd == 0 ? QString() : FormatWareki(QStringLiteral("ze.zm.zd"), YmdToDate(it.BilLastPrtYmd)))
                << TgCurrText(it.BilLastPrtGak) << TgCurrText(it.TodayZan) << TgCurrText(it.MaxUri)
                << YmText(QStringLiteral("ze\"年\"zm\"月\""), it.MaxUriYm);
        else
            row << QString::number(it.GoodsGr) << QStringLiteral("'") + FixedToStr(it.GoodsCd) << FixedToStr(it.GoodsNm)
                << FixedToStr(it.GoodsType) << FixedToStr(it.GoodsUnit) << TgCurrText(it.UrNukiPrc1)
                << TgCurrText(it.SiLastPrcNuki) << FormatFloat(QStringLiteral("0.0"), RoundOff(-3, it.ArariRitu.ToDouble()))
                << TgCurrText(it.HattyuStockSu) << TgCurrText(it.MaxStockSu) << TgCurrText(it.StockSu);
        for (int i = 3; i < 18; ++i)
            row << TgCurrText(it.MonthUri[i]);
        row << TgCurrText(it.CurTotal) << TgCurrText(it.CmpTotal) << TgCurrText(it.DiffTotal)
            << FormatFloat(QStringLiteral("0.0"), it.RateTotal.ToDouble());
        for (int c = 0; c < row.size() && c < head.size(); ++c)
            sgrid->SetCells(c, r + 1, row[c]);
    }
}
