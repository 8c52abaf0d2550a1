/*
 * Builds the collection (sales) or payment (purchase) control table: one row per partner with
 * carried-over, current and later amounts and what is still outstanding. LoadKaishuRows runs
 * SetSQL and MakeKaishuList, which sorts each database row into a bucket with AddKaishuBucket and
 * completes each partner with FinishKaishuRow. The rows come back unfiltered; MakeReportSubTotal
 * or MakeInquirySubTotal then applies the conditions through IsOutOfTarget and adds the sum rows.
 * For the report, SortKaishuList has to come first, because its subtotals are made wherever a
 * group changes between neighbouring rows.
 */
#include "reports/QBDMKaishu.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMKakekin.h"
#include "reports/QBPartnerConds.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>
#include <algorithm>
#include <cstring>

TKaishuRec EmptyKaishuRec()
{
    TKaishuRec r;
    // Clears the character arrays and amounts in one go. This works only while TKaishuRec is a
    // flat record; a member such as a QString would be destroyed by it.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

namespace QBKaishu {

// IsKaishu 0 marks an amount due, 1 an amount settled; other values are ignored. For Month 202404,
// 1000 due and 300 settled in 202403 give Kurikoshi 700, while the amounts of 202404 itself stay
// apart in Togetu and Jisseki. Settlements dated after Month are not counted.
void AddKaishuBucket(TKaishuRec& Row, int IsKaishu, int ProcYm, Currency Gak, int Month, int Ahead)
{
    if (IsKaishu != 0 && IsKaishu != 1)
        return;
    if (ProcYm < Month) {
        if (IsKaishu == 0)
            Row.Kurikoshi += Gak;
        else
            Row.Kurikoshi -= Gak;
    } else if (ProcYm == Month) {
        if (IsKaishu == 0)
            Row.Togetu += Gak;
        else
            Row.Jisseki += Gak;
    } else if (IsKaishu == 0 && Ahead >= 1) {
        // One month ahead goes to index 0; six months and more share index 5. An Ahead below 1
        // adds nothing.
        Row.Yoteigak[std::min(Ahead, 6) - 1] += Gak;
    }
}

// Sets the settled amount against the carried-over balance first and the current month after it.
// With Kurikoshi 1000, Togetu 500 and Jisseki 1200, Yokaishu is 1500, Tairyu2 0 and Tairyu1 500 -
// 200 = 300. Call it once per row, after the last bucket: it may overwrite Togetu, and a second
// call would offset a negative balance again.
void FinishKaishuRow(TKaishuRec& Row)
{
    const Currency zero;
    // Taken before Togetu can change below, so it holds the full amount due.
    Row.Yokaishu = Row.Kurikoshi + Row.Togetu;
    Row.Tairyu2 = Row.Kurikoshi;
    Currency rest = Row.Jisseki;
    // A negative carry-over is a credit that uses up the current month: -300 with 500 leaves
    // Togetu 200 and Tairyu2 0, while -800 with 500 leaves Togetu 0 and Tairyu2 -300.
    if (Row.Kurikoshi < zero) {
        const Currency t = Row.Kurikoshi + Row.Togetu;
        if (t > zero) {
            Row.Togetu = t;
            Row.Tairyu2 = zero;
        } else {
            Row.Togetu = zero;
            Row.Tairyu2 = t;
        }
    } else if (Row.Kurikoshi > zero) {
        Row.Tairyu2 = Row.Kurikoshi - Row.Jisseki;
        rest = zero;
        if (Row.Tairyu2 < zero) {
            // What was settled beyond the carry-over counts toward the current month.
            rest = -Row.Tairyu2;
            Row.Tairyu2 = zero;
        }
    }
    Row.Tairyu1 = Row.Togetu - rest;
}

QString KaishuRatioText(const TKaishuRec& Row)
{
    QString t;
    FormatRatio(6, t, Row.Jisseki.ToDouble(), Row.Yokaishu.ToDouble());
    return t;
}

// AddKaishuRec does not touch Ratio, so a sum row needs this call once its amounts are complete.
void SetKaishuRatio(TKaishuRec& Row)
{
    StrToFixed(Row.Ratio, 7, KaishuRatioText(Row));
}

QString KaishuTermText(const TKaishuRec& Row)
{
    QString t;
    FormatClosingDays(Row.CloseDay, Row.Sight, Row.RcvPayDay, t);
    return t;
}

// Tells whether a row fails the conditions and belongs to the others. TairyuMsg is only ever
// raised, not reset, so one flag can collect over a whole list.
bool IsOutOfTarget(const TKaishuRec& Row, const TAPKaishuRec& Cond, TKaishuCaller Caller, bool IsDspGepo,
                   bool& TairyuMsg)
{
    const Currency zero;
    // Tested before any return, so a row that is filtered out raises the message too.
    if (Row.Yokaishu < zero)
        TairyuMsg = true;
    // The sundry partner is never listed by itself; its amounts go to the others row.
    if (Row.CstmCd == kKaishuSundryCd)
        return true;
    // From the menu the staff codes form a range whose negative bounds are open; the other callers
    // use StartTantoCd as the one staff member wanted.
    if (Caller == TKaishuCaller::ReportFromMenu) {
        if ((Cond.StartTantoCd >= 0 && Row.TantoCd < Cond.StartTantoCd) ||
            (Cond.EndTantoCd >= 0 && Row.TantoCd > Cond.EndTantoCd))
            return true;
    } else if (Cond.StartTantoCd >= 0 && Row.TantoCd != Cond.StartTantoCd) {
        return true;
    }
    // An inquiry by staff member ignores the partner range.
    if (!(Caller == TKaishuCaller::Inquiry && Cond.TantoEnabled)) {
        if ((Cond.StartCstmCd >= 0 && Row.CstmCd < Cond.StartCstmCd) ||
            (Cond.EndCstmCd >= 0 && Row.CstmCd > Cond.EndCstmCd))
            return true;
    }
    if (Cond.BilDay >= 1 && Row.CloseDay != Cond.BilDay)
        return true;
    if (!Cond.KakekinZeroVisible && Row.TodayZan == zero)
        return true;
    // One positive outstanding amount is enough to keep the row; zero and negative ones count as
    // nothing outstanding.
    if (!Cond.TairyuZeroVisible && Row.Tairyu1 <= zero && Row.Tairyu2 <= zero)
        return true;
    // Partners not marked for monthly analyses pass only when IsDspGepo is on.
    return !IsDspGepo && Row.IsDsp != 1;
}

namespace {

int KsCompare3(int A, int B)
{
    return A < B ? -1 : A > B ? 1 : 0;
}

int KsCompareInitial(const TKaishuRec& A, const TKaishuRec& B)
{
    for (int i = 0; i < 3; ++i)
        if (A.InitialWord[i] != B.InitialWord[i])
            return A.InitialWord[i] < B.InitialWord[i] ? -1 : 1;
    return 0;
}

} // namespace

// Puts the rows in the order the report's group breaks need. TantoFirst keeps each staff member's
// rows together, and the terms order sorts by RcvPayDay and Sight, the two values in the subtotal
// caption, before CloseDay.
void SortKaishuList(QList<TKaishuRec>& List, const TAPKaishuRec& Cond, bool TantoFirst)
{
    const int dir = Cond.AscendSort ? 1 : -1;
    const int mode = static_cast<int>(Cond.SortMode);
    std::sort(List.begin(), List.end(), [&](const TKaishuRec& A, const TKaishuRec& B) {
        // Staff codes ascend even when a descending order is chosen.
        if (TantoFirst && A.TantoCd != B.TantoCd)
            return A.TantoCd < B.TantoCd;
        int c = 0;
        if (mode == kismInitial) {
            c = KsCompareInitial(A, B);
        } else if (mode == kismYakutei) {
            c = KsCompare3(A.RcvPayDay, B.RcvPayDay);
            if (c == 0)
                c = KsCompare3(A.Sight, B.Sight);
            if (c == 0)
                c = KsCompare3(A.CloseDay, B.CloseDay);
        } else {
            return dir > 0 ? A.CstmCd < B.CstmCd : A.CstmCd > B.CstmCd;
        }
        // The direction turns only the chosen key: with c = -1, A comes first when ascending and B
        // when descending.
        if (c != 0)
            return c * dir < 0;
        // Equal keys fall back to the ascending partner code, which keeps the result definite
        // although std::sort is not stable.
        return A.CstmCd < B.CstmCd;
    });
}

// Adds amounts only; codes, names and terms of Total stay as they are, so a labelled row can be
// filled this way. Togetu is added only on request, as the inquiry does.
void AddKaishuRec(TKaishuRec& Total, const TKaishuRec& Row, bool WithTogetu)
{
    Total.Kurikoshi += Row.Kurikoshi;
    Total.Tairyu1 += Row.Tairyu1;
    Total.Tairyu2 += Row.Tairyu2;
    for (int i = 0; i < 6; ++i)
        Total.Yoteigak[i] += Row.Yoteigak[i];
    Total.Yokaishu += Row.Yokaishu;
    Total.Jisseki += Row.Jisseki;
    Total.TodayZan += Row.TodayZan;
    if (WithTogetu)
        Total.Togetu += Row.Togetu;
}

QString KaishuPartnerWord(int Mode)
{
    return QBKakekin::PartnerWord(Mode);
}

QString KaishuTitle(int Mode)
{
    return IsSalesMode(Mode) ? QStringLiteral("売掛金回収管理表") : QStringLiteral("買掛金支払管理表");
}

QString KaishuSortCaption(int Mode, int SortMode)
{
    switch (SortMode) {
    case kismInitial:
        return QStringLiteral("頭文字順");
    case kismYakutei:
        return QStringLiteral("約定順");
    default:
        return KaishuPartnerWord(Mode) + QStringLiteral("コード順");
    }
}

// Sight 1 and RcvPayDay 5 in a sales mode give "   翌月 5日回収  小計"; day 99 stands for the end of the
// month. A Sight outside 0..6 leaves out the month text.
QString GetYakujoCaption(int Mode, int Sight, int RcvPayDay)
{
    static const char16_t* const sights[7] = {u"   当月", u"   翌月", u"2か月後", u"3か月後",
                                               u"4か月後", u"5か月後", u"6か月後"};
    QString t = Sight >= 0 && Sight <= 6 ? QString::fromUtf16(sights[Sight]) : QString();
    t += RcvPayDay == 99 ? QStringLiteral("末日") : QString::asprintf("%2d", RcvPayDay) + QStringLiteral("日");
    t += IsSalesMode(Mode) ? QStringLiteral("回収  小計") : QStringLiteral("支払  小計");
    return t;
}

QString BilDayText(int BilDay)
{
    return BilDay == 99 ? QStringLiteral("末") : PadText(QString::number(BilDay), 2, false);
}

namespace {

// Makes a sum row: zero amounts, a label in the name field, and a code that tells the kind of row.
TKaishuRec KsLabelRow(const QString& Label, int Cd, int Tanto)
{
    TKaishuRec r = EmptyKaishuRec();
    r.CstmCd = Cd;
    r.TantoCd = Tanto;
    StrToFixed(r.CstmNm, 32, Label);
    return r;
}

// The others row of the report holds nothing worth a line.
bool KsIsZeroOthers(const TKaishuRec& R)
{
    const Currency zero;
    if (R.Yokaishu != zero || R.Jisseki != zero || R.Tairyu1 != zero || R.Tairyu2 != zero)
        return false;
    return std::all_of(std::begin(R.Yoteigak), std::end(R.Yoteigak), [](Currency c) { return c == Currency(); });
}

} // namespace

// Replaces List with the printable rows: kept rows with their subtotals, then subtotal, others and
// total. Expects the list sorted for the chosen breaks. An empty list stays empty.
TKaishuReportInfo MakeReportSubTotal(QList<TKaishuRec>& List, int Mode, const TAPKaishuRec& Cond, bool FromMenu,
                                     bool IsDspGepo)
{
    TKaishuReportInfo info;
    if (List.isEmpty())
        return info;
    const TKaishuCaller caller = FromMenu ? TKaishuCaller::ReportFromMenu : TKaishuCaller::Report;
    const bool staffBreak = FromMenu && Cond.TantoEnabled;
    const bool termOrder = Cond.SortMode == kismYakutei;
    const QString word = KaishuPartnerWord(Mode);
    auto caption = [Mode](const TKaishuRec& R) { return GetYakujoCaption(Mode, R.Sight, R.RcvPayDay); };
    QList<TKaishuRec> out;
    out.reserve(List.size() + 8);
    TKaishuRec staffSum = EmptyKaishuRec();
    TKaishuRec termSum = EmptyKaishuRec();
    TKaishuRec subtotal = EmptyKaishuRec();
    TKaishuRec others = EmptyKaishuRec();
    int count = 0;
    int groupRows = 0;
    int staff = 0;
    QString termCaption;
    // Uses the caption and staff code of the group that ends, so both must be changed only after
    // this call.
    auto closeTerm = [&] {
        TKaishuRec s = KsLabelRow(termCaption, kKaishuTermSubtotalCd, staff);
        AddKaishuRec(s, termSum);
        out << s;
        termSum = EmptyKaishuRec();
    };
    // Writes the sums of the staff member who ends and starts the next ones from zero.
    auto closeStaff = [&] {
        TKaishuRec s = KsLabelRow(QStringLiteral("担当者　小計"), kKaishuStaffSubtotalCd, staff);
        AddKaishuRec(s, staffSum);
        out << s;
        staffSum = EmptyKaishuRec();
        groupRows = 0;
    };
    for (const TKaishuRec& row : List) {
        // Until a row is kept, the group starts with the row at hand.
        if (out.isEmpty()) {
            staff = row.TantoCd;
            termCaption = caption(row);
        }
        if (IsOutOfTarget(row, Cond, caller, IsDspGepo, info.TairyuMsg)) {
            // Filtered rows are not lost: their amounts enter the others row and through it the
            // total. The sundry partner adds its amounts but is not counted as a partner.
            AddKaishuRec(others, row);
            if (row.CstmCd != kKaishuSundryCd)
                ++count;
            continue;
        }
        // A change of staff also ends the open terms group, even if the next row has the same
        // terms. The terms subtotal comes first, so it stands above the staff subtotal that
        // includes it.
        if (staffBreak && !out.isEmpty() && row.TantoCd != staff) {
            if (termOrder) {
                closeTerm();
                termCaption = caption(row);
            }
            closeStaff();
            staff = row.TantoCd;
        } else if (termOrder && !out.isEmpty() && caption(row) != termCaption) {
            // Groups are told apart by the caption text, so rows that differ only in CloseDay stay
            // in one group.
            closeTerm();
            termCaption = caption(row);
        }
        ++groupRows;
        AddKaishuRec(staffSum, row);
        AddKaishuRec(subtotal, row);
        AddKaishuRec(termSum, row);
        out << row;
    }
    // Must be taken here, while out holds nothing but kept rows and their group subtotals.
    info.ExistTarget = !out.isEmpty();
    const bool zeroOthers = KsIsZeroOthers(others) && count == 0;
    TKaishuRec o = KsLabelRow(QStringLiteral("その他の%1（%2件）").arg(word).arg(count, 4), kKaishuSundryCd, staff);
    AddKaishuRec(o, others);
    TKaishuRec total = KsLabelRow(QStringLiteral("合　　計"), kKaishuSundryCd, staff);
    // Subtotal and others together make up the total, so it covers every row of the input.
    AddKaishuRec(total, subtotal);
    AddKaishuRec(total, others);
    // The last groups have no following row to end them, so they are closed here, terms before
    // staff. With nothing in the others, the subtotal would repeat the total and is left out.
    if (info.ExistTarget) {
        if (termOrder)
            closeTerm();
        if (staffBreak && groupRows > 0)
            closeStaff();
        if (!zeroOthers) {
            TKaishuRec s = KsLabelRow(staffBreak ? word + QStringLiteral("　小計") : QStringLiteral("小　　計"), kKaishuSundryCd, 0);
            AddKaishuRec(s, subtotal);
            out << s << o;
        }
        out << total;
    } else if (!zeroOthers) {
        out << o << total;
    }
    // If no row was kept and the others are zero, this leaves an empty list.
    List = std::move(out);
    return info;
}

// The sum rows to display: all three when there are listed rows and others, only the total when
// there are no others, and none when there are neither.
QList<TKaishuRec> TKaishuSummary::Shown(bool HasRows) const
{
    QList<TKaishuRec> r;
    if (HasRows && OthersExist)
        r << Subtotal;
    if (OthersExist)
        r << Others;
    if (HasRows || OthersExist)
        r << Total;
    return r;
}

// Reduces List to the rows that pass and returns the sums separately, so the inquiry's list holds
// partners only. Unlike the report's sums, these include Togetu.
TKaishuSummary MakeInquirySubTotal(QList<TKaishuRec>& List, int Mode, const TAPKaishuRec& Cond, bool IsDspGepo)
{
    TKaishuSummary s;
    s.Subtotal = KsLabelRow(QStringLiteral("　小　　計"), kKaishuSundryCd, 0);
    s.Others = EmptyKaishuRec();
    s.Total = KsLabelRow(QStringLiteral("　合　　計"), kKaishuSundryCd, 0);
    // One pass that moves the kept rows up in place.
    TKaishuRec* rows = List.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < List.size(); ++i) {
        const TKaishuRec& row = rows[i];
        if (IsOutOfTarget(row, Cond, TKaishuCaller::Inquiry, IsDspGepo, s.TairyuMsg)) {
            AddKaishuRec(s.Others, row, true);
            if (row.CstmCd != kKaishuSundryCd)
                ++s.OtherCount;
            continue;
        }
        AddKaishuRec(s.Subtotal, row, true);
        // kept never exceeds i, so a row is overwritten only after it was read. If the second of
        // three rows is filtered out, the third moves to index 1 and the list is cut to 2.
        if (kept != i)
            rows[kept] = row;
        ++kept;
    }
    List.resize(kept);
    const Currency zero;
    const TKaishuRec& o = s.Others;
    s.OthersExist = s.OtherCount != 0 || o.Yokaishu != zero || o.Jisseki != zero || o.Kurikoshi != zero ||
                    o.Tairyu1 != zero || o.Tairyu2 != zero || o.TodayZan != zero ||
                    std::any_of(std::begin(o.Yoteigak), std::end(o.Yoteigak), [](Currency c) { return c != Currency(); });
    StrToFixed(s.Others.CstmNm, 32,
               QStringLiteral("　その他の%1（%2件）").arg(KaishuPartnerWord(Mode)).arg(s.OtherCount, 4));
    // In the others row the partner code field carries the number of partners. The total is not
    // affected, as AddKaishuRec adds no codes.
    s.Others.CstmCd = s.OtherCount;
    AddKaishuRec(s.Total, s.Subtotal, true);
    AddKaishuRec(s.Total, s.Others, true);
    return s;
}

void ReadKaishuConditions(const QString& Section, TAPKaishuRec& Rec)
{
    QBPartnerConds::ReadPartnerConds(Section, Rec, kismYakutei);
    // 0 means no closing day is chosen: IsOutOfTarget filters by it only from 1 up.
    Rec.BilDay = 0;
}

void WriteKaishuConditions(const QString& Section, const TAPKaishuRec& Rec)
{
    QBPartnerConds::WritePartnerConds(Section, Rec);
    QBPartnerConds::WriteNumber(Section, "BilDay", Rec.BilDay);
}

} // namespace QBKaishu

using namespace QBKaishu;

TDMKaishu::TDMKaishu(TComponent* AOwner) : TDM_001(AOwner)
{
    qryAgeamnt = new TFDQuery(this);
    qryAgeamnt->SetName(QStringLiteral("qryAgeamnt"));
    DataModuleCreate(this);
}

TDMKaishu::~TDMKaishu() = default;

bool TDMKaishu::IsDspGepo(int Mode)
{
    // The same switch as the balance lists'.
    return TDMKakekin::IsDspGepo(Mode);
}

// Prepares the statement for sales or purchase partners and binds the link code; the partner flag
// is left for LoadKaishuRows. FMode is kept because MakeKaishuList must ask for the same
// mode-dependent column names. The outer join keeps partners without any bucket, and the order by
// partner code is what lets the rows be grouped in one walk.
void TDMKaishu::SetSQL(int LK_Mode, const TAPKaishuRec& /*LK_APKaishuRec*/)
{
    // Every condition is applied to the rows afterwards.
    FMode = LK_Mode;
    const bool sales = IsSalesMode(LK_Mode);
    QString sql = QStringLiteral("SELECT a.CSTM_CD, a.CSTM_NM, a.TANTO_CD, a.INITIAL_WORD, a.BRANCH_NM, a.TODAY_ZAN, "
                                 "b.IS_KAISHU, b.PROC_YM, L.IS_DSP, ");
    sql += sales ? QStringLiteral("a.BIL_DAY1, a.SIGHT1, a.RCV_PAY_DAY1, ")
                 : QStringLiteral("a.CLOSE_DAY, a.SIGHT, a.RCV_PAY_DAY, ");
    sql += QStringLiteral("b.TRD_GAK FROM ");
    sql += sales ? QStringLiteral("QB_TOKUMSTR a INNER JOIN QB_TOKULINK L") : QStringLiteral("QB_SIREMSTR a INNER JOIN QB_SIRELINK L");
    sql += QStringLiteral(" ON (a.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD) LEFT OUTER JOIN QB_AGEAMNT b ON "
                          "(b.IS_TOKUISAKI = :得意先フラグ AND a.CSTM_CD = b.CSTM_CD) ORDER BY a.CSTM_CD, b.IS_KAISHU");
    qryAgeamnt->Close();
    qryAgeamnt->SQL->Clear();
    qryAgeamnt->SQL->SetText(sql);
    qryAgeamnt->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
}

namespace {

// Ends the query with the scope, also when a field is missing or a read throws.
struct TKsCloser {
    TFDQuery* Q;
    ~TKsCloser() { Q->Close(); }
};

} // namespace

// Folds the joined rows into one record per partner. Query must hold the statement SetSQL made,
// with its parameters bound, and deliver each partner's rows one after another.
void TDMKaishu::MakeKaishuList(QList<TKaishuRec>& List, TFDQuery* Query, int ProcIdx)
{
    List.clear();
    // Without DM_MOSINFO the month is 0 and aheadOf gives 0, so dated buckets count as later
    // months and add nothing.
    const int month = DM_MOSINFO ? DM_MOSINFO->AsInteger(ProcIdx, QStringLiteral("PROC_YM")) : 0;
    // The processing index of a later month, looked up once per month.
    QHash<int, int> ahead;
    auto aheadOf = [&](int Ym) {
        auto it = ahead.constFind(Ym);
        if (it != ahead.constEnd())
            return it.value();
        // The distance is a difference of processing indexes: with ProcIdx 3, a month at index 5
        // is 2 ahead and lands in Yoteigak[1].
        const int a = DM_MOSINFO ? DM_MOSINFO->YMToProcIdx(Ym) - ProcIdx : 0;
        ahead.insert(Ym, a);
        return a;
    };
    TFDQuery* q = Query;
    TKsCloser closer{q};
    q->Open();
    const bool sales = IsSalesMode(FMode);
    TField* fCd = q->FieldByName(QStringLiteral("CSTM_CD"));
    TField* fNm = q->FieldByName(QStringLiteral("CSTM_NM"));
    TField* fTanto = q->FieldByName(QStringLiteral("TANTO_CD"));
    TField* fInitial = q->FieldByName(QStringLiteral("INITIAL_WORD"));
    TField* fBranch = q->FieldByName(QStringLiteral("BRANCH_NM"));
    TField* fZan = q->FieldByName(QStringLiteral("TODAY_ZAN"));
    TField* fKaishu = q->FieldByName(QStringLiteral("IS_KAISHU"));
    TField* fYm = q->FieldByName(QStringLiteral("PROC_YM"));
    TField* fDsp = q->FieldByName(QStringLiteral("IS_DSP"));
    TField* fClose = q->FieldByName(sales ? QStringLiteral("BIL_DAY1") : QStringLiteral("CLOSE_DAY"));
    TField* fSight = q->FieldByName(sales ? QStringLiteral("SIGHT1") : QStringLiteral("SIGHT"));
    TField* fPay = q->FieldByName(sales ? QStringLiteral("RCV_PAY_DAY1") : QStringLiteral("RCV_PAY_DAY"));
    TField* fGak = q->FieldByName(QStringLiteral("TRD_GAK"));
    TKaishuRec* cur = nullptr;
    for (; !q->Eof(); q->Next()) {
        const int cd = fCd->GetAsInteger();
        // A new partner code ends the previous record. It is finished before the append, since
        // growing the list may move its records and leave cur dangling; cur is then set to the new
        // last one.
        if (!cur || cur->CstmCd != cd) {
            if (cur)
                FinishKaishuRow(*cur);
            TKaishuRec r = EmptyKaishuRec();
            r.CstmCd = cd;
            StrToFixed(r.CstmNm, 32, fNm->GetAsString());
            r.TantoCd = fTanto->GetAsInteger();
            StrToFixed(r.InitialWord, 2, fInitial->GetAsString());
            StrToFixed(r.BranchNm, 32, fBranch->GetAsString());
            // The master columns repeat on each joined row, so they are taken from the partner's
            // first row alone.
            r.TodayZan = fZan->GetAsCurrency();
            r.IsDsp = fDsp->GetAsInteger();
            r.CloseDay = fClose->GetAsInteger();
            r.Sight = fSight->GetAsInteger();
            r.RcvPayDay = fPay->GetAsInteger();
            List << r;
            cur = &List.last();
        }
        // A partner without buckets has one row with empty bucket columns.
        if (fYm->GetValue().isNull())
            continue;
        const int ym = fYm->GetAsInteger();
        // The distance matters only for later months, so earlier and current ones skip the lookup.
        AddKaishuBucket(*cur, fKaishu->GetAsInteger(), ym, fGak->GetAsCurrency(), month, ym > month ? aheadOf(ym) : 0);
    }
    // No further code follows the last partner, so it is finished here; an empty result leaves cur
    // null.
    if (cur)
        FinishKaishuRow(*cur);
}

// The flag selects the sales (1) or purchase (0) buckets and is bound after SetSQL, which sets the
// statement it belongs to. Cond does not narrow the result; the rows come in partner code order
// for the caller to sort and filter.
QList<TKaishuRec> TDMKaishu::LoadKaishuRows(int Mode, const TAPKaishuRec& Cond, int ProcIdx)
{
    SetSQL(Mode, Cond);
    qryAgeamnt->ParamByName(QStringLiteral("得意先フラグ"))->SetAsInteger(IsSalesMode(Mode) ? 1 : 0);
    QList<TKaishuRec> rows;
    MakeKaishuList(rows, qryAgeamnt, ProcIdx);
    return rows;
}
