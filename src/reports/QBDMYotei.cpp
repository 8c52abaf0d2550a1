#include "reports/QBDMYotei.h"

#include "platform/db/FDQuery.h"
#include "reports/QBDMKakekin.h"
#include "reports/QBPartnerConds.h"
#include "shell/QBSystemIni.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QDate>
#include <algorithm>
#include <cstring>

TCFYoteiRec EmptyYoteiRec()
{
    TCFYoteiRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    r.kake_zan = Currency();
    r.tairyu_gak = Currency();
    for (Currency& c : r.yotei_gak)
        c = Currency();
    r.seikyu_zan = Currency();
    return r;
}

namespace QBYotei {

int YoteiBucket(int ProcYmd, int FirstDay)
{
    for (int i = 0; i < 5; ++i)
        if (ProcYmd < FirstDay + 5 * (i + 1))
            return i;
    return 5;
}

void AddAgeAmount(TCFYoteiRec& Row, int IsKaishu, int ProcYmd, Currency Gak, int FirstDay)
{
    if (ProcYmd < FirstDay) {
        if (IsKaishu == 0)
            Row.tairyu_gak += Gak;
        else if (IsKaishu == 1)
            Row.tairyu_gak -= Gak;
        return;
    }
    if (IsKaishu == 0)
        Row.yotei_gak[YoteiBucket(ProcYmd, FirstDay)] += Gak;
}

void FoldAdvance(TCFYoteiRec& Row)
{
    if (Row.tairyu_gak >= Currency())
        return;
    for (Currency& y : Row.yotei_gak) {
        Row.tairyu_gak += y;
        y = Currency();
        if (Row.tairyu_gak > Currency()) {
            y = Row.tairyu_gak;
            Row.tairyu_gak = Currency();
            break;
        }
    }
    if (Row.tairyu_gak < Currency())
        Row.tairyu_gak = Currency();
}

namespace {

// The initial over all three positions, by code value.
int CompareInitial(const TCFYoteiRec& A, const TCFYoteiRec& B)
{
    for (int i = 0; i < 3; ++i)
        if (A.initial[i] != B.initial[i])
            return A.initial[i] < B.initial[i] ? -1 : 1;
    return 0;
}

int Compare3(int A, int B)
{
    return A < B ? -1 : A > B ? 1 : 0;
}

} // namespace

void SortYoteiRows(QList<TCFYoteiRec>& List, const TAPYoteiRec& Cond, bool TantoFirst)
{
    const int dir = Cond.AscendSort ? 1 : -1;
    const TYoteiSortMode mode = Cond.SortMode;
    std::stable_sort(List.begin(), List.end(), [&](const TCFYoteiRec& A, const TCFYoteiRec& B) {
        if (TantoFirst && A.tanto_cd != B.tanto_cd)
            return A.tanto_cd < B.tanto_cd;
        int c = 0;
        switch (mode) {
        case ysmInitial:
            c = CompareInitial(A, B) * dir;
            break;
        case ysmYakutei:
            c = Compare3(A.rcv_pay_day, B.rcv_pay_day);
            if (c == 0)
                c = Compare3(A.sight, B.sight);
            if (c == 0)
                c = Compare3(A.close_day, B.close_day);
            c *= dir;
            break;
        default:
            return dir > 0 ? A.cstm_cd < B.cstm_cd : A.cstm_cd > B.cstm_cd;
        }
        if (c != 0)
            return c < 0;
        return A.cstm_cd < B.cstm_cd;
    });
}

bool IsOtherPartner(const TCFYoteiRec& Row, const TAPYoteiRec& Cond, TYoteiCaller Caller, bool IsDspGepo)
{
    if (Row.cstm_cd == kSundryCd)
        return true;
    if (Caller == TYoteiCaller::ReportFromMenu) {
        if (Cond.StartTantoCd >= 0 && Row.tanto_cd < Cond.StartTantoCd)
            return true;
        if (Cond.EndTantoCd >= 0 && Row.tanto_cd > Cond.EndTantoCd)
            return true;
    } else if (Cond.StartTantoCd >= 0 && Row.tanto_cd != Cond.StartTantoCd) {
        return true;
    }
    if (!(Caller == TYoteiCaller::Inquiry && Cond.TantoEnabled)) {
        if (Cond.StartCstmCd >= 0 && Row.cstm_cd < Cond.StartCstmCd)
            return true;
        if (Cond.EndCstmCd >= 0 && Row.cstm_cd > Cond.EndCstmCd)
            return true;
    }
    if (!Cond.KakekinZeroVisible && Row.kake_zan == Currency())
        return true;
    if (!Cond.TairyuZeroVisible && Row.tairyu_gak == Currency())
        return true;
    if (!IsDspGepo && Row.is_dsp != 1)
        return true;
    return false;
}

void AddYoteiAmounts(TCFYoteiRec& Target, const TCFYoteiRec& Row)
{
    Target.kake_zan += Row.kake_zan;
    Target.tairyu_gak += Row.tairyu_gak;
    for (int i = 0; i < 6; ++i)
        Target.yotei_gak[i] += Row.yotei_gak[i];
    Target.seikyu_zan += Row.seikyu_zan;
}

bool HasYoteiAmounts(const TCFYoteiRec& Row)
{
    if (Row.kake_zan != Currency() || Row.tairyu_gak != Currency() || Row.seikyu_zan != Currency())
        return true;
    return std::any_of(std::begin(Row.yotei_gak), std::end(Row.yotei_gak), [](Currency c) { return c != Currency(); });
}

QString YoteiPartnerWord(int Mode)
{
    return QBKakekin::PartnerWord(Mode);
}

QString YoteiSortName(int Mode, TYoteiSortMode SortMode)
{
    switch (SortMode) {
    case ysmInitial:
        return QStringLiteral("頭文字順");
    case ysmYakutei:
        return QStringLiteral("約定順");
    default:
        return YoteiPartnerWord(Mode) + QStringLiteral("コード順");
    }
}

QString YoteiTitle(int Mode)
{
    return IsSalesMode(Mode) ? QStringLiteral("入金予定表") : QStringLiteral("支払予定表");
}

namespace {

TCFYoteiRec LabelRow(const QString& Label, int Cd, int Tanto)
{
    TCFYoteiRec r = EmptyYoteiRec();
    r.cstm_cd = Cd;
    r.tanto_cd = Tanto;
    StrToFixed(r.cstm_nm, 32, Label);
    return r;
}

} // namespace

void ComposeYoteiReport(QList<TCFYoteiRec>& List, int Mode, const TAPYoteiRec& Cond, bool FromMenu, bool IsDspGepo)
{
    const TYoteiCaller caller = FromMenu ? TYoteiCaller::ReportFromMenu : TYoteiCaller::Report;
    const bool staffMode = FromMenu && Cond.TantoEnabled;
    const QString word = YoteiPartnerWord(Mode);
    QList<TCFYoteiRec> out;
    out.reserve(List.size() + 8);
    TCFYoteiRec others = EmptyYoteiRec();
    TCFYoteiRec subtotal = EmptyYoteiRec();
    TCFYoteiRec staffSum = EmptyYoteiRec();
    int count = 0;
    int staffRows = 0;
    int staff = 0;
    auto closeStaff = [&] {
        TCFYoteiRec s = LabelRow(QStringLiteral("担当者　小計"), -1, staff);
        AddYoteiAmounts(s, staffSum);
        out << s;
        staffSum = EmptyYoteiRec();
        staffRows = 0;
    };
    for (const TCFYoteiRec& row : List) {
        if (IsOtherPartner(row, Cond, caller, IsDspGepo)) {
            AddYoteiAmounts(others, row);
            if (row.cstm_cd != kSundryCd)
                ++count;
            continue;
        }
        if (staffMode && !out.isEmpty() && row.tanto_cd != staff && staffRows > 0)
            closeStaff();
        staff = row.tanto_cd;
        out << row;
        AddYoteiAmounts(staffSum, row);
        AddYoteiAmounts(subtotal, row);
        ++staffRows;
    }
    if (staffMode && staffRows > 0)
        closeStaff();
    const bool kept = !out.isEmpty();
    TCFYoteiRec total = LabelRow(QStringLiteral("合　　計"), kSundryCd, kSundryCd);
    AddYoteiAmounts(total, subtotal);
    AddYoteiAmounts(total, others);
    if (count >= 1 || HasYoteiAmounts(others)) {
        if (kept) {
            TCFYoteiRec s = LabelRow(staffMode ? word + QStringLiteral("　小計") : QStringLiteral("小　　計"), kSundryCd,
                                     kSundryCd);
            AddYoteiAmounts(s, subtotal);
            out << s;
        }
        QString label = QStringLiteral("その他の") + word;
        if (count >= 1)
            label += QString::asprintf("（%4d件）", count);
        TCFYoteiRec o = LabelRow(label, kSundryCd, kSundryCd);
        AddYoteiAmounts(o, others);
        out << o << total;
    } else if (kept) {
        out << total;
    }
    List = std::move(out);
}

QList<TCFYoteiRec> TYoteiSummary::Shown(bool HasRows) const
{
    QList<TCFYoteiRec> r;
    if (HasRows && OthersNonEmpty)
        r << Subtotal;
    if (OthersNonEmpty)
        r << Others;
    if (HasRows || OthersNonEmpty)
        r << Total;
    return r;
}

TYoteiSummary ComposeYoteiInquiry(QList<TCFYoteiRec>& List, int Mode, const TAPYoteiRec& Cond, bool IsDspGepo)
{
    TYoteiSummary s;
    s.Subtotal = LabelRow(QStringLiteral("　　 小　　計"), 0, 0);
    s.Others = EmptyYoteiRec();
    s.Total = LabelRow(QStringLiteral("　　 合　　計"), 0, 0);
    // One pass that moves the kept rows up in place: taking the others out
    // one by one would move the rest of the list each time.
    TCFYoteiRec* rows = List.data();
    qsizetype kept = 0;
    for (qsizetype i = 0; i < List.size(); ++i) {
        const TCFYoteiRec& row = rows[i];
        if (IsOtherPartner(row, Cond, TYoteiCaller::Inquiry, IsDspGepo)) {
            AddYoteiAmounts(s.Others, row);
            if (row.cstm_cd != kSundryCd)
                ++s.OtherCount;
            continue;
        }
        AddYoteiAmounts(s.Subtotal, row);
        if (kept != i)
            rows[kept] = row;
        ++kept;
    }
    List.resize(kept);
    QString label = QStringLiteral("　　 その他の") + YoteiPartnerWord(Mode);
    if (s.OtherCount > 0)
        label += QString::asprintf("（%4d件）", s.OtherCount);
    StrToFixed(s.Others.cstm_nm, 32, label);
    s.Others.cstm_cd = s.OtherCount;
    AddYoteiAmounts(s.Total, s.Subtotal);
    AddYoteiAmounts(s.Total, s.Others);
    s.OthersNonEmpty = s.OtherCount != 0 || HasYoteiAmounts(s.Others);
    return s;
}

bool HasYoteiConditions(const QString& Section)
{
    return !ReadCompanyIni(Section, QStringLiteral("TantoEnabled")).trimmed().isEmpty();
}

void ReadYoteiConditions(const QString& Section, TAPYoteiRec& Rec)
{
    QBPartnerConds::ReadPartnerConds(Section, Rec, ysmYakutei);
}

void WriteYoteiConditions(const QString& Section, const TAPYoteiRec& Rec)
{
    QBPartnerConds::WritePartnerConds(Section, Rec);
}

} // namespace QBYotei

using namespace QBYotei;

TDMYotei::TDMYotei(TComponent* AOwner) : TDM_001(AOwner)
{
    qryAgeamnt = new TFDQuery(this);
    qryAgeamnt->SetName(QStringLiteral("qryAgeamnt"));
    DataModuleCreate(this);
}

TDMYotei::~TDMYotei() = default;

bool TDMYotei::IsDspGepo(int Mode)
{
    // The same switch as the balance lists'.
    return TDMKakekin::IsDspGepo(Mode);
}

void TDMYotei::SetSQL(int LK_Mode, bool LK_TantoBreak)
{
    FMode = LK_Mode;
    FTantoBreak = LK_TantoBreak;
    const bool sales = IsSalesMode(LK_Mode);
    QString sql = QStringLiteral("SELECT b.CSTM_CD, a.IS_KAISHU, a.PROC_YMD, b.CSTM_NM, b.TANTO_CD, b.INITIAL_WORD, "
                                 "b.BRANCH_NM, b.TODAY_ZAN, b.PHONENO, ");
    if (sales)
        sql += QStringLiteral("b.BIL_LAST_PRT_YMD, b.BIL_LAST_PRT_GAK, b.BIL_DAY1, b.SIGHT1, b.RCV_PAY_DAY1, ");
    else
        sql += QStringLiteral("b.CLOSE_DAY, b.SIGHT, b.RCV_PAY_DAY, ");
    if (LK_TantoBreak)
        sql += QStringLiteral("t.TANTO_NM, ");
    sql += QStringLiteral("a.TRD_GAK, L.IS_DSP FROM ");
    sql += sales ? QStringLiteral("QB_TOKUMSTR") : QStringLiteral("QB_SIREMSTR");
    sql += QStringLiteral(" b LEFT OUTER JOIN QB_AGEAMNT a ON (a.CSTM_CD = b.CSTM_CD AND a.IS_TOKUISAKI = :得意先フラグ "
                          "AND a.PROC_YMD <= :終了年月日)");
    if (LK_TantoBreak)
        sql += QStringLiteral(" LEFT OUTER JOIN QB_TANTMSTR t ON (b.TANTO_CD = t.TANTO_CD)");
    sql += QStringLiteral(" INNER JOIN ");
    sql += sales ? QStringLiteral("QB_TOKULINK") : QStringLiteral("QB_SIRELINK");
    sql += QStringLiteral(" L ON (b.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD)");
    sql += LK_TantoBreak ? QStringLiteral(" ORDER BY b.TANTO_CD, b.CSTM_CD, a.IS_KAISHU")
                         : QStringLiteral(" ORDER BY b.CSTM_CD, a.IS_KAISHU");
    qryAgeamnt->Close();
    qryAgeamnt->SQL->Clear();
    qryAgeamnt->SQL->SetText(sql);
    qryAgeamnt->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
}

void TDMYotei::SetParams(int YYYYMM)
{
    const QDate first(YYYYMM / 100, YYYYMM % 100, 1);
    const int days = first.isValid() ? first.daysInMonth() : 31;
    qryAgeamnt->ParamByName(QStringLiteral("得意先フラグ"))->SetAsInteger(IsSalesMode(FMode) ? 1 : 0);
    qryAgeamnt->ParamByName(QStringLiteral("終了年月日"))->SetAsInteger(YYYYMM * 100 + days);
}

namespace {

struct TYtCloser {
    TFDQuery* Q;
    ~TYtCloser() { Q->Close(); }
};

} // namespace

void TDMYotei::BuildYoteiRows(QList<TCFYoteiRec>& List, int FirstDay)
{
    List.clear();
    TFDQuery* q = qryAgeamnt;
    TYtCloser closer{q};
    q->Open();
    const bool sales = IsSalesMode(FMode);
    TField* fCd = q->FieldByName(QStringLiteral("CSTM_CD"));
    TField* fKaishu = q->FieldByName(QStringLiteral("IS_KAISHU"));
    TField* fYmd = q->FieldByName(QStringLiteral("PROC_YMD"));
    TField* fNm = q->FieldByName(QStringLiteral("CSTM_NM"));
    TField* fTanto = q->FieldByName(QStringLiteral("TANTO_CD"));
    TField* fInitial = q->FieldByName(QStringLiteral("INITIAL_WORD"));
    TField* fBranch = q->FieldByName(QStringLiteral("BRANCH_NM"));
    TField* fZan = q->FieldByName(QStringLiteral("TODAY_ZAN"));
    TField* fPhone = q->FieldByName(QStringLiteral("PHONENO"));
    TField* fBilYmd = sales ? q->FieldByName(QStringLiteral("BIL_LAST_PRT_YMD")) : nullptr;
    TField* fBilGak = sales ? q->FieldByName(QStringLiteral("BIL_LAST_PRT_GAK")) : nullptr;
    TField* fClose = q->FieldByName(sales ? QStringLiteral("BIL_DAY1") : QStringLiteral("CLOSE_DAY"));
    TField* fSight = q->FieldByName(sales ? QStringLiteral("SIGHT1") : QStringLiteral("SIGHT"));
    TField* fPay = q->FieldByName(sales ? QStringLiteral("RCV_PAY_DAY1") : QStringLiteral("RCV_PAY_DAY"));
    TField* fTantoNm = FTantoBreak ? q->FieldByName(QStringLiteral("TANTO_NM")) : nullptr;
    TField* fGak = q->FieldByName(QStringLiteral("TRD_GAK"));
    TField* fDsp = q->FieldByName(QStringLiteral("IS_DSP"));
    TCFYoteiRec* cur = nullptr;
    for (; !q->Eof(); q->Next()) {
        const int cd = fCd->GetAsInteger();
        const int tanto = fTanto->GetAsInteger();
        if (!cur || cur->cstm_cd != cd || (FTantoBreak && cur->tanto_cd != tanto)) {
            if (cur)
                FoldAdvance(*cur);
            TCFYoteiRec r = EmptyYoteiRec();
            r.cstm_cd = cd;
            StrToFixed(r.cstm_nm, 32, fNm->GetAsString());
            r.tanto_cd = tanto;
            if (fTantoNm)
                StrToFixed(r.tanto_nm, 32, fTantoNm->GetAsString());
            StrToFixed(r.initial, 2, fInitial->GetAsString());
            StrToFixed(r.branch_nm, 32, fBranch->GetAsString());
            r.kake_zan = fZan->GetAsCurrency();
            r.close_day = fClose->GetAsInteger();
            r.sight = fSight->GetAsInteger();
            r.rcv_pay_day = fPay->GetAsInteger();
            if (sales) {
                r.seikyu_zan = fBilGak->GetAsCurrency();
                r.seikyu_ymd = fBilYmd->GetAsInteger();
            }
            StrToFixed(r.phone_no, 20, fPhone->GetAsString());
            r.is_dsp = fDsp->GetAsInteger();
            List << r;
            cur = &List.last();
        }
        // A partner without bucket rows has empty bucket columns.
        if (!fYmd->GetValue().isNull())
            AddAgeAmount(*cur, fKaishu->GetAsInteger(), fYmd->GetAsInteger(), fGak->GetAsCurrency(), FirstDay);
    }
    if (cur)
        FoldAdvance(*cur);
}

QList<TCFYoteiRec> TDMYotei::LoadYoteiRows(int Mode, int YYYYMM, bool TantoBreak)
{
    SetSQL(Mode, TantoBreak);
    SetParams(YYYYMM);
    QList<TCFYoteiRec> rows;
    BuildYoteiRows(rows, YYYYMM * 100 + 1);
    return rows;
}
