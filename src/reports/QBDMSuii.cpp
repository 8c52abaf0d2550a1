/*
 * Builds the sales trend lists: twelve months of sales per key, set either against the same months
 * a year earlier or against the ARARI_GAK sums, with ratios, half-year and year totals.
 * MakeBaseSuiiList fixes the period, generates the statement and reads one record per key into
 * FBaseList. ReConstSuiiList then turns a copy of those records into the listed rows through
 * BuildSuiiList, so new sort, range or ranking conditions need no second read. Amounts stay in yen
 * until the last step of BuildSuiiList. Rows that the conditions leave out are added to an others
 * row.
 */
#include "reports/QBDMSuii.h"

#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "reports/QBMonthTotalsSql.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssRound.h"

#include <algorithm>
#include <cstring>

// Zero amounts, empty texts, flags off, and Dsp 1. The memset clears the whole record, so
// TCFSuiiRec must not gain a member such as a QString, whose state it would destroy; the Currency
// fields are assigned again afterwards.
TCFSuiiRec EmptySuiiRec()
{
    TCFSuiiRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    for (int i = 0; i < 12; ++i) {
        r.Month_Gak1[i] = Currency();
        r.Month_Gak2[i] = Currency();
        r.Month_Rate[i] = Currency();
    }
    for (int j = 0; j < 3; ++j) {
        r.Total_Gak1[j] = Currency();
        r.Total_Gak2[j] = Currency();
        r.Total_Rate[j] = Currency();
    }
    r.Dsp = 1;
    return r;
}

namespace QBSuii {

namespace {

bool SuIsNumericKind(int KeyKind)
{
    return KeyKind != 3;
}

int SuCodeDigits(int KeyKind)
{
    return KeyKind == 0 || KeyKind == 1 || KeyKind == 2 ? 6 : 3;
}

QString SuKindName(int Kind)
{
    QString n;
    GetKeyKindName(Kind, n);
    return n;
}

QString SuOtherCaption(const QString& Word, int Count)
{
    if (Count > 0)
        return QStringLiteral("その他の%1（ %2件）").arg(Word).arg(Count);
    return QStringLiteral("その他の") + Word;
}

// The flags and caption of a summary row (kinds 0 to 8).
void SuSetSummaryCaption(const TSuiiShape& S, TCFSuiiRec& R, int Kind, int Count, const QString& GroupCd,
                       const QString& GroupNm)
{
    QString caption;
    // Kinds 0 to 2 close a one-key list, 3 to 5 one group of a two-key list, and 6 to 8 are the
    // company-wide rows.
    switch (Kind) {
    case 0:
    case 3:
        caption = QStringLiteral("【小計】");
        R.IsSubTotal = true;
        break;
    case 1:
        caption = SuOtherCaption(SuKindName(S.IsOneDimension ? S.KeyKind : S.GroupKind), Count);
        R.IsOther = true;
        break;
    case 4:
        caption = SuOtherCaption(SuKindName(S.KeyKind), Count);
        R.IsOther = true;
        break;
    case 2:
        caption = QStringLiteral("【合計】");
        R.IsTotal = true;
        break;
    case 5:
        caption = QStringLiteral("【%1計】").arg(SuKindName(S.GroupKind));
        R.IsTotal = true;
        R.IsBreak = true;
        break;
    case 6:
        caption = QStringLiteral("【出力%1合計】").arg(SuKindName(S.GroupKind));
        R.IsSubTotal_Last = true;
        break;
    case 7:
        caption = SuOtherCaption(SuKindName(S.GroupKind), Count);
        R.IsOther_Last = true;
        break;
    case 8:
        caption = QStringLiteral("【全社合計】");
        R.IsTotal_Last = true;
        break;
    default:
        break;
    }
    StrToFixed(R.Name1, 32, caption);
    // The closing rows of a group carry its code and name. The print filter of ReConstSuiiList
    // drops rows with an empty CD2, save the company-wide ones.
    if (Kind >= 3 && Kind <= 5) {
        StrToFixed(R.CD2, 16, GroupCd);
        StrToFixed(R.Name2, 24, GroupNm);
    }
}

// AddAmounts sums only the months, so a summed row needs this call before its totals and ratios
// mean anything. Its ratios thus come from the summed amounts, not from an average of the rows'
// ratios.
void SuFinish(const TSuiiShape& S, TCFSuiiRec& R)
{
    CalcMonthRates(S, R);
    CalcTotals(S, R);
}

// The sort value of the ranking orders.
Currency SuSortValue(const TCFSuiiRec& R, TSuiiSortMode Mode)
{
    switch (Mode) {
    case ssmGaku:
        return R.Total_Gak1[2];
    case ssmArariGaku:
        return R.Total_Gak2[2];
    default:
        return R.Total_Rate[2];
    }
}

// Decides whether a row is left out of the list; SuReConstRun adds such a row to the others, so
// the total does not change. The row must already have its totals.
bool SuIsExcludedRow(const TSuiiShape& S, const TAPSuiiRec& C, const TCFSuiiRec& R, int SelectIdx)
{
    // Both sides are padded to the same width, so the text comparison follows the numbers:
    // customer codes 99 and 1000 become 000099 and 001000. Unpadded, 99 would come after 1000.
    const QString code = FormatKeyCode(S.KeyKind, FixedToStr(R.CD1));
    if (IsOutsideRange(code, FormatKeyCode(S.KeyKind, FixedToStr(C.LK_CodeStart1)),
                       FormatKeyCode(S.KeyKind, FixedToStr(C.LK_CodeEnd1))))
        return true;
    if (C.LK_TogetuZeroDataCheck && SelectIdx >= 0 && SelectIdx < 12 && R.Month_Gak1[SelectIdx] == Currency())
        return true;
    if (C.LK_TokiZeroDataCheck && R.Total_Gak1[2] == Currency())
        return true;
    const bool customerKey = (S.Mode >= 151 && S.Mode <= 154) || (S.Mode >= 162 && S.Mode <= 165);
    return !S.DspToku && customerKey && R.Dsp != 1;
}

// Steps 2 to 6 of a list (or of one group of a two-key list) on rows that
// already carry their ratios and totals. Group: kinds 3, 4, 5 with the
// group code and name instead of 0, 1, 2.
QList<TCFSuiiRec> SuReConstRun(const TSuiiShape& S, const TAPSuiiRec& C, QList<TCFSuiiRec> Rows, bool Group,
                             const QString& GroupCd, const QString& GroupNm, int& SonotaCnt)
{
    // Sorting comes first because ranks are given by position; in ascending order rank 1 is
    // therefore the smallest value.
    SortRows(Rows, C.LK_SortMode, C.LK_AscendSort);
    SonotaCnt = 0;
    TCFSuiiRec O = EmptySuiiRec();
    TCFSuiiRec Sum = EmptySuiiRec();
    const QString otherCode = OtherCode(S.KeyKind);
    bool otherMet = false;
    const int selectIdx = S.DspIdx;
    QList<TCFSuiiRec> kept;
    kept.reserve(Rows.size() + 3);
    for (const TCFSuiiRec& r : Rows) {
        // The "none" key joins the others without being counted in SonotaCnt, the number shown in
        // the others caption.
        if (FixedToStr(r.CD1) == otherCode) {
            AddAmounts(r, O);
            otherMet = true;
            continue;
        }
        if (SuIsExcludedRow(S, C, r, selectIdx)) {
            AddAmounts(r, O);
            ++SonotaCnt;
            continue;
        }
        kept << r;
    }
    // Ranking over the rows left, in sorted order.
    QList<TCFSuiiRec> shown;
    shown.reserve(kept.size() + 3);
    if (C.LK_SortMode == ssmCode || C.LK_SortMode == ssmInitial) {
        for (const TCFSuiiRec& r : kept) {
            AddAmounts(r, Sum);
            shown << r;
        }
    } else {
        // A limit of 0 or less is open. Equal values share a rank and the next one skips ahead:
        // 50, 50, 30 get 1, 1, 3, so a ranking end of 2 lists both fifties and moves the 30 to the
        // others.
        const int from = C.LK_RankingStart > 0 ? C.LK_RankingStart : 1;
        const int to = C.LK_RankingEnd > 0 ? C.LK_RankingEnd : static_cast<int>(kept.size());
        int rank = 0;
        int shared = 0;
        Currency previous;
        for (int i = 0; i < kept.size(); ++i) {
            TCFSuiiRec r = kept.at(i);
            const Currency v = SuSortValue(r, C.LK_SortMode);
            if (i == 0) {
                rank = 1;
                shared = 1;
            } else if (v == previous) {
                ++shared;
            } else {
                rank += shared;
                shared = 1;
            }
            previous = v;
            if (rank < from || rank > to) {
                AddAmounts(r, O);
                ++SonotaCnt;
                continue;
            }
            r.Rank = rank;
            AddAmounts(r, Sum);
            shown << r;
        }
    }
    TCFSuiiRec T = Sum;
    AddAmounts(O, T);
    SuFinish(S, Sum);
    SuFinish(S, O);
    SuFinish(S, T);
    const bool rowsLeft = !shown.isEmpty();
    const bool withOther = SonotaCnt > 0 || !IsAllZero(S, O);
    if (rowsLeft)
        SuSetSummaryCaption(S, Sum, Group ? 3 : 0, 0, GroupCd, GroupNm);
    if (SonotaCnt > 0 || otherMet)
        SuSetSummaryCaption(S, O, Group ? 4 : 1, SonotaCnt, GroupCd, GroupNm);
    SuSetSummaryCaption(S, T, Group ? 5 : 2, 0, GroupCd, GroupNm);
    // Without others the subtotal would equal the total, so the total stands alone.
    if (rowsLeft && withOther) {
        shown << Sum << O;
    } else if (!rowsLeft && withOther) {
        shown << O;
    }
    // Only the print menu leaves out the total of a list or group that has neither rows nor
    // others; elsewhere a zero total remains.
    if (!(S.PrintMenu && !rowsLeft && !withOther))
        shown << T;
    // In code and initial order Rank is a running number that also covers the closing rows; in
    // ranking order those keep 0.
    if (C.LK_SortMode == ssmCode || C.LK_SortMode == ssmInitial)
        for (int i = 0; i < shown.size(); ++i)
            shown[i].Rank = i + 1;
    return shown;
}

int SuCompareCode(const TCFSuiiRec& A, const TCFSuiiRec& B)
{
    for (int i = 0; i < 17; ++i) {
        if (A.CD1[i] != B.CD1[i])
            return A.CD1[i] < B.CD1[i] ? -1 : 1;
        if (A.CD1[i] == 0)
            break;
    }
    return 0;
}

int SuCompareMain(const TCFSuiiRec& A, const TCFSuiiRec& B, TSuiiSortMode Mode)
{
    switch (Mode) {
    case ssmCode:
        return 0;
    case ssmInitial:
        for (int i = 0; i < 3; ++i)
            if (A.Initial[i] != B.Initial[i])
                return A.Initial[i] < B.Initial[i] ? -1 : 1;
        return 0;
    default: {
        const Currency a = SuSortValue(A, Mode);
        const Currency b = SuSortValue(B, Mode);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    }
}

} // namespace

// The code of the "none" key, in the same width as FormatKeyCode writes it, since the lists find
// that key by comparing texts.
QString OtherCode(int KeyKind)
{
    switch (KeyKind) {
    case 0:
    case 1:
    case 2:
        return QStringLiteral("999999");
    case 3:
        return QString(16, QChar(0xFF9F));
    default:
        return QStringLiteral("999");
    }
}

// Pads a numeric code, 42 to 000042 or 042 by kind. An empty code stays empty, which
// IsOutsideRange reads as no limit; text that is no number is returned as it is.
QString FormatKeyCode(int KeyKind, const QString& Code)
{
    if (!SuIsNumericKind(KeyKind) || Code.trimmed().isEmpty())
        return Code;
    bool ok = false;
    const int v = Code.trimmed().toInt(&ok);
    if (!ok)
        return Code;
    return QString::asprintf(SuCodeDigits(KeyKind) == 6 ? "%.6d" : "%.3d", v);
}

// BuildSuiiList compares this text with OtherCode: code 999 of a three-digit kind becomes "999"
// and is recognised as the "none" group.
QString FormatGroupCode(int GroupKind, int Code)
{
    return QString::asprintf(GroupKind == 0 ? "%.6d" : "%.3d", Code);
}

// Numerator as a percentage of the denominator: 150 of 200 gives 75. The result is 0 both for a
// true zero and where no ratio exists, so callers also keep CanShowRate's answer to tell the two
// apart.
Currency CalcRate(Currency Denominator, Currency Numerator)
{
    if (!CanShowRate(Denominator, Numerator))
        return Currency();
    return Currency(RoundOff(-2, Numerator.ToDouble() * 100.0 / Denominator.ToDouble()));
}

// The test of the denominator keeps CalcRate from dividing by zero. A negative amount on either
// side means no ratio, while a numerator of 0 is accepted.
bool CanShowRate(Currency Denominator, Currency Numerator)
{
    return Denominator > Currency() && Numerator >= Currency();
}

// With IsUriage the ratio of a month is cumulative: 100 and 200 against 80 and 170 give 125 for
// the first month and 300 of 250, so 120, for the second. Otherwise each month stands for itself,
// Month_Gak2 as a share of Month_Gak1.
void CalcMonthRates(const TSuiiShape& S, TCFSuiiRec& R)
{
    Currency a;
    Currency b;
    for (int i = 0; i < 12; ++i) {
        if (i > S.DspIdx) {
            R.Month_Rate[i] = Currency();
            R.Dsp_Rate[i] = false;
            continue;
        }
        if (S.IsUriage) {
            a += R.Month_Gak1[i];
            b += R.Month_Gak2[i];
            R.Month_Rate[i] = CalcRate(b, a);
            R.Dsp_Rate[i] = CanShowRate(b, a);
        } else {
            R.Month_Rate[i] = CalcRate(R.Month_Gak1[i], R.Month_Gak2[i]);
            R.Dsp_Rate[i] = CanShowRate(R.Month_Gak1[i], R.Month_Gak2[i]);
        }
    }
}

// Index 0 is the first six months, 1 the last six, 2 the whole; months after DspIdx are not added.
// With DspIdx 3, index 0 holds four months, index 1 stays 0 and shows no ratio, and index 2 equals
// index 0.
void CalcTotals(const TSuiiShape& S, TCFSuiiRec& R)
{
    for (int j = 0; j < 3; ++j) {
        R.Total_Gak1[j] = Currency();
        R.Total_Gak2[j] = Currency();
        R.Total_Rate[j] = Currency();
        R.Total_Dsp_Rate[j] = false;
    }
    for (int i = 0; i <= std::min(5, S.DspIdx); ++i) {
        R.Total_Gak1[0] += R.Month_Gak1[i];
        R.Total_Gak2[0] += R.Month_Gak2[i];
    }
    const bool second = S.DspIdx >= 6;
    if (second)
        for (int i = 6; i <= std::min(11, S.DspIdx); ++i) {
            R.Total_Gak1[1] += R.Month_Gak1[i];
            R.Total_Gak2[1] += R.Month_Gak2[i];
        }
    R.Total_Gak1[2] = R.Total_Gak1[0] + R.Total_Gak1[1];
    R.Total_Gak2[2] = R.Total_Gak2[0] + R.Total_Gak2[1];
    for (int j = 0; j < 3; ++j) {
        if (j == 1 && !second)
            continue;
        // Sales: the comparison amounts are the denominators; the second
        // half's ratio is the cumulative one, the year's.
        const int k = S.IsUriage && j == 1 ? 2 : j;
        const Currency den = S.IsUriage ? R.Total_Gak2[k] : R.Total_Gak1[k];
        const Currency num = S.IsUriage ? R.Total_Gak1[k] : R.Total_Gak2[k];
        R.Total_Rate[j] = CalcRate(den, num);
        R.Total_Dsp_Rate[j] = CanShowRate(den, num);
    }
}

// Leaves totals, ratios and texts of the target untouched; SuFinish has to follow once the last
// row is in. All twelve months are added, also those after DspIdx.
void AddAmounts(const TCFSuiiRec& From, TCFSuiiRec& To)
{
    for (int i = 0; i < 12; ++i) {
        To.Month_Gak1[i] += From.Month_Gak1[i];
        To.Month_Gak2[i] += From.Month_Gak2[i];
    }
}

// Looks only at the displayed months and at the totals, so amounts in later months do not count;
// the totals must be current.
bool IsAllZero(const TSuiiShape& S, const TCFSuiiRec& R)
{
    for (int i = 0; i <= std::min(11, S.DspIdx); ++i)
        if (R.Month_Gak1[i] != Currency() || R.Month_Gak2[i] != Currency())
            return false;
    for (int j = 0; j < 3; ++j)
        if (R.Total_Gak1[j] != Currency() || R.Total_Gak2[j] != Currency())
            return false;
    return true;
}

QString RateText(Currency Rate)
{
    return FormatFloat(QStringLiteral("#,##0.0"), Rate.ToDouble());
}

Currency ToThousandYen(Currency Value)
{
    // Integer division cuts toward zero: -1,999 yen is -1 thousand.
    return Currency::FromRaw(Value.Raw() / (Currency::Scale * 1000) * Currency::Scale);
}

// Runs once, on the finished list: ratios, sort order and totals are already worked out in yen.
// Each amount is cut on its own, so two rows of 1,600 yen show 1 each while their total of 3,200
// shows 3.
void ConvertToThousandYen(QList<TCFSuiiRec>& List)
{
    for (TCFSuiiRec& r : List) {
        for (int i = 0; i < 12; ++i) {
            r.Month_Gak1[i] = ToThousandYen(r.Month_Gak1[i]);
            r.Month_Gak2[i] = ToThousandYen(r.Month_Gak2[i]);
        }
        for (int j = 0; j < 3; ++j) {
            r.Total_Gak1[j] = ToThousandYen(r.Total_Gak1[j]);
            r.Total_Gak2[j] = ToThousandYen(r.Total_Gak2[j]);
        }
    }
}

// Both limits are inclusive and an empty one is open. With a start above the end every code is
// outside. The comparison is by text, so numeric codes must come in padded.
bool IsOutsideRange(const QString& Code, const QString& Start, const QString& End)
{
    const bool hasStart = !Start.isEmpty();
    const bool hasEnd = !End.isEmpty();
    if (hasStart && hasEnd) {
        if (Start == End)
            return Code != Start;
        return Code < Start || Code > End;
    }
    if (hasStart)
        return Code < Start;
    if (hasEnd)
        return Code > End;
    return false;
}

// Equal main values are ordered by code, in the same direction. The comparison stays strict both
// ways; accepting equality would break the ordering std::stable_sort requires.
void SortRows(QList<TCFSuiiRec>& Rows, TSuiiSortMode Mode, bool Ascend)
{
    std::stable_sort(Rows.begin(), Rows.end(), [Mode, Ascend](const TCFSuiiRec& A, const TCFSuiiRec& B) {
        int c = SuCompareMain(A, B, Mode);
        if (c == 0)
            c = SuCompareCode(A, B);
        return Ascend ? c < 0 : c > 0;
    });
}

// Works on a copy, so Base keeps its yen amounts for the next call. A one-key list is a single
// run; a two-key list first loses the groups out of range and is then run group by group, with
// company-wide rows added for the print menu.
QList<TCFSuiiRec> BuildSuiiList(const TSuiiShape& S, const TAPSuiiRec& C, const QList<TCFSuiiRec>& Base,
                                int& SonotaCnt)
{
    SonotaCnt = 0;
    QList<TCFSuiiRec> rows = Base;
    // Exclusion and sorting read the totals and ratios, so each row needs them before SuReConstRun
    // starts.
    for (TCFSuiiRec& r : rows)
        SuFinish(S, r);
    QList<TCFSuiiRec> list;
    if (S.IsOneDimension) {
        list = SuReConstRun(S, C, rows, false, QString(), QString(), SonotaCnt);
    } else {
        // Groups outside the range, and the "none" group, go to the group
        // others.
        TCFSuiiRec GO = EmptySuiiRec();
        int G = 0;
        const QString otherGroup = OtherCode(S.GroupKind);
        const QString start = FormatKeyCode(S.GroupKind, FixedToStr(C.LK_CodeStart2));
        const QString end = FormatKeyCode(S.GroupKind, FixedToStr(C.LK_CodeEnd2));
        QList<TCFSuiiRec> inner;
        inner.reserve(rows.size());
        for (const TCFSuiiRec& r : rows) {
            const QString cd2 = FixedToStr(r.CD2);
            if (cd2 == otherGroup) {
                AddAmounts(r, GO);
                continue;
            }
            if (IsOutsideRange(cd2, start, end)) {
                AddAmounts(r, GO);
                ++G;
                continue;
            }
            inner << r;
        }
        // With no group left the list still gets one zero total row without a group code, which
        // ReConstSuiiList removes again for a print.
        if (inner.isEmpty()) {
            TCFSuiiRec z = EmptySuiiRec();
            SuSetSummaryCaption(S, z, 5, 0, QString(), QString());
            StrToFixed(z.CD2, 16, QString());
            list << z;
        } else {
            int i = 0;
            while (i < inner.size()) {
                const QString cd2 = FixedToStr(inner.at(i).CD2);
                const QString nm2 = FixedToStr(inner.at(i).Name2);
                int j = i;
                QList<TCFSuiiRec> run;
                // Takes neighbouring rows as one group, which works because the statement orders
                // by group first; unordered rows would split a group into several, each with its
                // own total.
                while (j < inner.size() && FixedToStr(inner.at(j).CD2).toInt() == cd2.toInt())
                    run << inner.at(j++);
                list << SuReConstRun(S, C, run, true, cd2, nm2, SonotaCnt);
                i = j;
            }
        }
        if (S.PrintMenu) {
            TCFSuiiRec OT = EmptySuiiRec();
            // Only the group totals are added; with the rows and subtotals above them the amounts
            // would count more than once.
            for (const TCFSuiiRec& r : list)
                if (r.IsTotal)
                    AddAmounts(r, OT);
            SuFinish(S, GO);
            if (!list.isEmpty() && (G > 0 || !IsAllZero(S, GO))) {
                TCFSuiiRec ot = OT;
                SuFinish(S, ot);
                SuSetSummaryCaption(S, ot, 6, 0, QString(), QString());
                TCFSuiiRec go = GO;
                SuSetSummaryCaption(S, go, 7, G, QString(), QString());
                list << ot << go;
            }
            TCFSuiiRec all = OT;
            AddAmounts(GO, all);
            SuFinish(S, all);
            SuSetSummaryCaption(S, all, 8, 0, QString(), QString());
            list << all;
        }
    }
    ConvertToThousandYen(list);
    return list;
}

} // namespace QBSuii

using namespace QBSuii;

namespace {

// The tables and columns of a key kind; every identifier comes from here.
struct TSuKeyTable {
    TMonthTotalsKey Key;
    QString Code, Name;
    // Joins on the master b after the totals are summed, and their columns
    // (empty: none).
    QString ParentJoin, ParentCols;
};

const TSuKeyTable& SuKeyTable(int KeyKind)
{
    static const TSuKeyTable tanto{StaffTotalsKey(), QStringLiteral("TANTO_CD"), QStringLiteral("TANTO_NM"),
                                   QStringLiteral(" LEFT OUTER JOIN QB_CLSSMSTR c ON b.CLSS_CD = c.CLSS_CD"),
                                   QStringLiteral(", b.CLSS_CD AS CD3, c.CLSS_NM AS NAME3")};
    static const TSuKeyTable toku{
        PartnerTotalsKey(true), QStringLiteral("CSTM_CD"), QStringLiteral("CSTM_NM"),
        QStringLiteral(" LEFT OUTER JOIN QB_TOKULINK lnk1 ON b.CSTM_CD = lnk1.CSTM_CD AND lnk1.LINK_CD = :LINK_CD"
                       " LEFT OUTER JOIN QB_TANTMSTR c ON b.TANTO_CD = c.TANTO_CD"),
        QStringLiteral(", b.TANTO_CD AS CD3, c.TANTO_NM AS NAME3, b.BRANCH_NM AS SUBNAME1, b.INITIAL_WORD AS INI_WORD, "
                       "lnk1.IS_DSP AS KEY_DSP")};
    static const TSuKeyTable goods{
        GoodsTotalsKey(), QStringLiteral("GOODS_CD"), QStringLiteral("GOODS_NM"),
        QStringLiteral(" LEFT OUTER JOIN QB_GODSGRUP c ON b.GOODS_GR = c.GOODS_GR"),
        QStringLiteral(", b.GOODS_GR AS CD3, c.GOODS_GR_NM AS NAME3, b.GOODS_TYPE AS SUBNAME1, b.GOODS_INI AS INI_WORD")};
    static const TSuKeyTable clss{ClssTotalsKey(), QStringLiteral("CLSS_CD"), QStringLiteral("CLSS_NM"), QString(),
                                  QString()};
    static const TSuKeyTable cate{CategoryTotalsKey(), QStringLiteral("CSTM_CAT"), QStringLiteral("CSTM_CAT_NM"),
                                  QString(), QString()};
    static const TSuKeyTable gr{GoodsGrTotalsKey(), QStringLiteral("GOODS_GR"), QStringLiteral("GOODS_GR_NM"),
                                QString(), QString()};
    switch (KeyKind) {
    case 0:
        return tanto;
    case 1:
        return toku;
    case 3:
        return goods;
    case 4:
        return clss;
    case 5:
        return cate;
    default:
        return gr;
    }
}

// The group of a two-key mode: key expression, name and join. Groups whose
// master row is missing keep their code (left joins) and stay listed.
struct TSuGroup {
    QString Key, Name, Join;
};

// The alias d is the group's master. Modes 153 and 164 take CLSS_CD from c, the customer's staff
// member, so the key table's own join has to stand before this one. A customer whose staff row is
// missing gets 999, the "none" group.
TSuGroup SuGroupOf(int Mode)
{
    switch (Mode) {
    case 152:
    case 163:
        return {QStringLiteral("b.TANTO_CD"), QStringLiteral("d.TANTO_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_TANTMSTR d ON b.TANTO_CD = d.TANTO_CD")};
    case 153:
    case 164:
        return {QStringLiteral("COALESCE(c.CLSS_CD, 999)"), QStringLiteral("d.CLSS_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_CLSSMSTR d ON c.CLSS_CD = d.CLSS_CD")};
    case 154:
    case 165:
        return {QStringLiteral("b.CSTM_CAT"), QStringLiteral("d.CSTM_CAT_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_CATEMSTR d ON b.CSTM_CAT = d.CSTM_CAT")};
    case 156:
    case 167:
        return {QStringLiteral("b.GOODS_GR"), QStringLiteral("d.GOODS_GR_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_GODSGRUP d ON b.GOODS_GR = d.GOODS_GR")};
    default: // 159, 170
        return {QStringLiteral("b.CLSS_CD"), QStringLiteral("d.CLSS_NM"),
                QStringLiteral(" LEFT OUTER JOIN QB_CLSSMSTR d ON b.CLSS_CD = d.CLSS_CD")};
    }
}

// Sums by key and month in a derived table first and then joins the names onto the summed rows.
// The column aliases are a contract with ReadBaseRows, which looks them up by name and starts a
// new record when KEY_SEQ changes.
QString SuMakeSql(int Mode, bool IsUriage, bool OneDimension, int KeyKind)
{
    const TSuKeyTable& t = SuKeyTable(KeyKind);
    TMonthTotalsSql totals;
    totals.Key = t.Key;
    totals.Sums = QStringLiteral("SUM(a.JUN_GAK) AS SUM_URI_GAK");
    if (!IsUriage)
        totals.Sums += QStringLiteral(", SUM(a.ARARI_GAK) AS SUM_ARARI_GAK");
    totals.Period = QStringLiteral("%1 BETWEEN :STYM AND :EDYM AND %2 = :IS_TOKUISAKI");
    QString sql = QStringLiteral("SELECT x.PROC_YM, x.SUM_URI_GAK");
    if (!IsUriage)
        sql += QStringLiteral(", x.SUM_ARARI_GAK");
    sql += QStringLiteral(", x.KEY_CODE AS KEY_SEQ, b.%1 AS KEY_CODE, b.%2 AS KEY_NAME").arg(t.Code, t.Name);
    sql += t.ParentCols;
    TSuGroup g;
    if (!OneDimension) {
        g = SuGroupOf(Mode);
        sql += QStringLiteral(", %1 AS SUB_KEY, %2 AS SUB_NAME").arg(g.Key, g.Name);
    }
    // The masters are joined left: every summed key has its master and link
    // row (the derived table joins them), and the summed rows lead the plan.
    sql += QStringLiteral(" FROM (%1) x LEFT OUTER JOIN %2 b ON b.%3 = x.KEY_CODE")
               .arg(MonthTotalsByKeySql(totals), t.Key.Master, t.Key.KeyCol);
    sql += t.ParentJoin;
    if (!OneDimension)
        sql += g.Join;
    // The group leads the order so that BuildSuiiList meets each group in one piece, and the keys
    // stay together within it for ReadBaseRows.
    sql += OneDimension ? QStringLiteral(" ORDER BY x.KEY_CODE, x.PROC_YM")
                        : QStringLiteral(" ORDER BY %1, x.KEY_CODE, x.PROC_YM").arg(g.Key);
    return sql;
}

struct TSuCloser {
    TFDQuery* Q;
    ~TSuCloser() { Q->Close(); }
};

} // namespace

TDMSuii::TDMSuii(TComponent* AOwner) : TDM_001(AOwner)
{
    qryOneDimension = new TFDQuery(this);
    qryOneDimension->SetName(QStringLiteral("qryOneDimension"));
    qryOneHalfDimension = new TFDQuery(this);
    qryOneHalfDimension->SetName(QStringLiteral("qryOneHalfDimension"));
    qryGetGoodsSeq = new TFDQuery(this);
    qryGetGoodsSeq->SetName(QStringLiteral("qryGetGoodsSeq"));
    DataModuleCreate(this);
}

TDMSuii::~TDMSuii() = default;

// Sets the twelve column months, the months of the comparison and the range to read. FIsUriage
// must be set before. Without DM_MOSINFO the title lists are left empty and the range keeps its
// earlier values.
void TDMSuii::SetSuiiPeriod(const TAPSuiiRec& Rec)
{
    FSuiiTitleList.clear();
    FSubSuiiTitleList.clear();
    if (!DM_MOSINFO)
        return;
    int p = Rec.LK_SelectYM > 0 ? DM_MOSINFO->YMToProcIdx(Rec.LK_SelectYM) : 0;
    if (p == 0)
        p = DM_MOSINFO->Tougetu();
    const bool fromKisyu = Rec.LK_Term == 0;
    FStartIdx = fromKisyu ? DM_MOSINFO->GetKisyuIndex(p) : p - 11;
    auto ym = [](int Idx) { return DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")); };
    for (int i = 0; i < 12; ++i) {
        const int m = ym(FStartIdx + i);
        FSuiiTitleList << QString::number(m);
        // One year earlier: the same month of the year before.
        FSubSuiiTitleList << QString::number(FIsUriage ? m - 100 : m);
    }
    // With FIsUriage the range starts twelve months earlier, so one statement brings both years,
    // 24 months in all.
    FStartYM = ym(FIsUriage ? FStartIdx - 12 : FStartIdx);
    FEndYM = ym(FStartIdx + 11);
    // The column of the selected month, 0 to 11: a term starting at index 40 with index 43
    // selected gives 3. The clamp keeps the value within the twelve columns.
    FSuiiDspIdx = fromKisyu ? std::clamp(p - FStartIdx, 0, 11) : 11;
}

// The order of the steps matters: the mode decides FIsUriage and, through MakeSuiiTitle,
// FIsOneDimension. Both shape the statement, and SetSuiiPeriod needs FIsUriage for the months
// bound below.
void TDMSuii::MakeBaseSuiiList(int LK_ModeEx, const TAPSuiiRec& LK_APRec)
{
    FModeEx = LK_ModeEx;
    FIsUriage = LK_ModeEx < 162;
    QString title;
    MakeSuiiTitle(LK_ModeEx, FIsOneDimension, title);
    SetSuiiPeriod(LK_APRec);
    FBaseList.clear();
    const int keyKind = FIsOneDimension ? GetReportKeyKind(FModeEx) : GetTrendKeyKind(FModeEx);
    TFDQuery* q = FIsOneDimension ? qryOneDimension : qryOneHalfDimension;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(SuMakeSql(FModeEx, FIsUriage, FIsOneDimension, keyKind));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    q->ParamByName(QStringLiteral("STYM"))->SetAsInteger(FStartYM);
    q->ParamByName(QStringLiteral("EDYM"))->SetAsInteger(FEndYM);
    q->ParamByName(QStringLiteral("IS_TOKUISAKI"))->SetAsInteger(1);
    TSuCloser closer{q};
    q->Open();
    ReadBaseRows(q);
}

void TDMSuii::ReadBaseRows(TFDQuery* Q)
{
    const int keyKind = FIsOneDimension ? GetReportKeyKind(FModeEx) : GetTrendKeyKind(FModeEx);
    const int groupKind = FIsOneDimension ? -1 : GetReportKeyKind(FModeEx);
    // These flags mirror the extra columns in SuKeyTable: CD3 and NAME3 for kinds 0, 1 and 3,
    // SUBNAME1 and INI_WORD for 1 and 3, KEY_DSP for 1. A column added or removed there has to be
    // followed here.
    const bool parent = keyKind == 0 || keyKind == 1 || keyKind == 3;
    const bool sub = keyKind == 1 || keyKind == 3;
    TField* fYm = Q->FieldByName(QStringLiteral("PROC_YM"));
    TField* fUri = Q->FieldByName(QStringLiteral("SUM_URI_GAK"));
    TField* fArari = FIsUriage ? nullptr : Q->FieldByName(QStringLiteral("SUM_ARARI_GAK"));
    TField* fSeq = Q->FieldByName(QStringLiteral("KEY_SEQ"));
    TField* fCode = Q->FieldByName(QStringLiteral("KEY_CODE"));
    TField* fName = Q->FieldByName(QStringLiteral("KEY_NAME"));
    TField* fCd3 = parent ? Q->FieldByName(QStringLiteral("CD3")) : nullptr;
    TField* fName3 = parent ? Q->FieldByName(QStringLiteral("NAME3")) : nullptr;
    TField* fSub = sub ? Q->FieldByName(QStringLiteral("SUBNAME1")) : nullptr;
    TField* fIni = sub ? Q->FieldByName(QStringLiteral("INI_WORD")) : nullptr;
    TField* fDsp = keyKind == 1 ? Q->FieldByName(QStringLiteral("KEY_DSP")) : nullptr;
    TField* fSubKey = groupKind >= 0 ? Q->FieldByName(QStringLiteral("SUB_KEY")) : nullptr;
    TField* fSubName = groupKind >= 0 ? Q->FieldByName(QStringLiteral("SUB_NAME")) : nullptr;
    int months[12];
    int subMonths[12];
    for (int i = 0; i < 12; ++i) {
        months[i] = FSuiiTitleList.value(i).toInt();
        subMonths[i] = FSubSuiiTitleList.value(i).toInt();
    }
    bool first = true;
    int lastSeq = 0;
    TCFSuiiRec* cur = nullptr;
    for (; !Q->Eof(); Q->Next()) {
        const int seq = fSeq->GetAsInteger();
        // The first flag is needed because a key sequence of 0 would otherwise equal the starting
        // lastSeq and leave cur null.
        if (first || seq != lastSeq) {
            first = false;
            lastSeq = seq;
            TCFSuiiRec r = EmptySuiiRec();
            r.SEQ = FIsOneDimension ? 0 : seq;
            StrToFixed(r.CD1, 16, FormatKeyCode(keyKind, fCode->GetAsString()));
            StrToFixed(r.Name1, 32, fName->GetAsString());
            if (fSubKey) {
                StrToFixed(r.CD2, 16, FormatGroupCode(groupKind, fSubKey->GetAsInteger()));
                StrToFixed(r.Name2, 24, fSubName->GetAsString());
            }
            if (parent) {
                r.CD3 = fCd3->GetAsInteger();
                StrToFixed(r.Name3, 24, fName3->GetAsString());
            }
            if (sub) {
                StrToFixed(r.SubName1, 32, fSub->GetAsString());
                StrToFixed(r.Initial, 2, fIni->GetAsString());
            }
            r.Dsp = fDsp ? fDsp->GetAsInteger() : 1;
            FBaseList << r;
            // The pointer into the list is used only until the next append, which sets it anew.
            cur = &FBaseList.last();
        }
        const int ym = fYm->GetAsInteger();
        if (ym == 0)
            continue;
        const Currency uri = fUri->GetAsCurrency();
        int at = -1;
        for (int i = 0; i < 12; ++i)
            if (months[i] == ym) {
                at = i;
                break;
            }
        if (at >= 0) {
            cur->Month_Gak1[at] += uri;
            if (fArari)
                cur->Month_Gak2[at] += fArari->GetAsCurrency();
            continue;
        }
        // A month outside the twelve columns can belong to the year before: with columns from
        // 202404 on, 202310 is 202410 less 100 and goes to Month_Gak2[6], beside the later
        // October.
        if (FIsUriage)
            for (int i = 0; i < 12; ++i)
                if (subMonths[i] == ym) {
                    cur->Month_Gak2[i] += uri;
                    break;
                }
    }
}

// Lists the records read last under new conditions; it can run repeatedly, as FBaseList is not
// changed. FStartIdx and the titles come from MakeBaseSuiiList, so another span of months needs
// that call first.
void TDMSuii::ReConstSuiiList(const TAPSuiiRec& LK_APSuiiRec, bool LK_IsPrint)
{
    TSuiiShape s;
    s.Mode = FModeEx;
    s.IsUriage = FIsUriage;
    s.IsOneDimension = FIsOneDimension;
    s.KeyKind = FIsOneDimension ? GetReportKeyKind(FModeEx) : GetTrendKeyKind(FModeEx);
    s.GroupKind = FIsOneDimension ? -1 : GetReportKeyKind(FModeEx);
    int selected = FStartIdx + 11;
    if (DM_MOSINFO && LK_APSuiiRec.LK_SelectYM > 0)
        selected = DM_MOSINFO->YMToProcIdx(LK_APSuiiRec.LK_SelectYM);
    // Worked out again because the selected month may differ from the one at the time of the read;
    // amounts after it then stay out of totals and ratios.
    FSuiiDspIdx = LK_APSuiiRec.LK_Term == 0 ? std::clamp(selected - FStartIdx, 0, 11) : 11;
    s.DspIdx = FSuiiDspIdx;
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        s.DspToku = DM_CTRLINFO->AsInteger(QStringLiteral("IS_DSP_TOKU_GEPO")) == 1;
    }
    // Printing from the trend inquiry lists like the screen; the print menu
    // and the batch print add the company-wide rows.
    s.PrintMenu = LK_IsPrint && MenuString() != QLatin1String("E3_5");
    QList<TCFSuiiRec> list = BuildSuiiList(s, LK_APSuiiRec, FBaseList, FSonotaCnt);
    // Drops rows without a group code other than the company-wide ones. If a company-wide row then
    // comes first, no group is left and the printed list becomes empty.
    if (!FIsOneDimension && LK_IsPrint && !list.isEmpty()) {
        QList<TCFSuiiRec> kept;
        for (const TCFSuiiRec& r : list)
            if (r.CD2[0] != 0 || r.IsSubTotal_Last || r.IsOther_Last || r.IsTotal_Last)
                kept << r;
        if (!kept.isEmpty() && (kept.first().IsSubTotal_Last || kept.first().IsOther_Last || kept.first().IsTotal_Last))
            kept.clear();
        list = kept;
    }
    if (!list.isEmpty())
        list.last().IsBreak = false;
    FSuiiList = list;
}

// A limit of 0 is switched off. The lower limit is exclusive and the upper inclusive: with 50 and
// 200, the values 49.9 and 200 are abnormal, 50 is not.
bool TDMSuii::IsAbnormalValue(const TAPSuiiRec& LK_APRec, Currency LK_Value)
{
    return (LK_APRec.LK_AbnormalLess != 0 && LK_Value < Currency(LK_APRec.LK_AbnormalLess)) ||
           (LK_APRec.LK_AbnormalMore != 0 && LK_Value >= Currency(LK_APRec.LK_AbnormalMore));
}

// Returns 0 for an unknown code. The value is read before the closer closes the query at the end
// of the function.
int TDMSuii::GetGoodsSeq(const QString& LK_GoodsCD)
{
    TFDQuery* q = qryGetGoodsSeq;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(QStringLiteral("SELECT GOODS_SEQ FROM QB_GODSMSTR WHERE GOODS_CD = :PGOODS_CD"));
    q->ParamByName(QStringLiteral("PGOODS_CD"))->SetAsString(LK_GoodsCD);
    TSuCloser closer{q};
    q->Open();
    return q->Eof() ? 0 : q->FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger();
}
