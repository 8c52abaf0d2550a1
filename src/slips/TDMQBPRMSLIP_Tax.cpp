// TDMQBPRMSLIP: the tax-rate table of the slip date, the rounding and range
// checks of quantities, unit prices and amounts, the taxation kinds and
// accounting tax codes of lines, and the business-kind table of a date.
//
// The rounding itself is TDMQB_MASTER::HasuSyori with the company's kinds
// of the control row; this unit only chooses the kind and holds the limits.
#include "slips/TDMQBPRMSLIP.h"

#include "core/TDMQB_MASTER.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/Classes.h"
#include "shell/QBTextUtils.h"
#include "shell/TObj_List.h"
#include "util/ssRound.h"
#include "util/ssStrUtils.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// A rate of this size or more marks a slot of the table that is not in use
// (the control row stores 10000, i.e. 100.00 percent).
const Currency SlipTaxUnusedRate = Currency::FromRaw(999000);
// Values beyond the range of Currency count as this amount (with their sign).
constexpr long long SlipTaxTooLarge = 1000000000;

TDMQB_MASTER* SlipTaxMaster()
{
    if (!DMQB_MASTER)
        throw Exception(QStringLiteral("TDMQB_MASTER が作成されていません。"));
    return DMQB_MASTER;
}

// An integer column of the control row read through the model's cached
// control query.
int SlipTaxCtrlInt(TDMQBPRMSLIP* M, const char* Column)
{
    return M->CtrlInteger(QString::fromLatin1(Column));
}

// Source as Currency (four decimals); a value that Currency cannot hold
// becomes SlipTaxTooLarge. The sign is kept so that a huge negative value is
// held at the negative limit, not turned into a positive one.
Currency SlipTaxToCurrency(long double Source)
{
    if (std::isnan(Source))
        return Currency(SlipTaxTooLarge);
    try {
        return Currency(static_cast<double>(Source));
    } catch (const ECurrencyError&) {
        return Source < 0 ? Currency(-SlipTaxTooLarge) : Currency(SlipTaxTooLarge);
    }
}

// Quantities and unit prices: held in the limit of KETA, then cut toward
// zero to KETA decimals (0..4); another KETA keeps the Currency rounding.
// Check: CheckTanka or CheckSuu of the model.
template <class TCheck>
Currency SlipTaxCut(int KETA, long double Source, TCheck Check)
{
    Currency v = SlipTaxToCurrency(Source);
    if (!Check(KETA, v))
        return v;
    if (KETA >= 0 && KETA <= 4)
        return Currency(RoundDown(-(KETA + 1), static_cast<double>(Source)));
    return v;
}

// Rounds an amount by Kbn (0: the company's kind in CompanyColumn). The
// clamp is tested on the Currency value, the rounding works on Source as
// passed in.
Currency SlipTaxHasuu(TDMQBPRMSLIP* M, int Kbn, const char* CompanyColumn, long double Source)
{
    Currency v = SlipTaxToCurrency(Source);
    if (!M->CheckGak(v))
        return v;
    const int company = SlipTaxCtrlInt(M, CompanyColumn);
    const bool kiriageEx = SlipTaxCtrlInt(M, "IS_KIRIAGE_EX") == 1;
    return Currency(SlipTaxMaster()->HasuSyori(Kbn, company, kiriageEx, static_cast<double>(Source)));
}

// Holds Source within +-Limit; false when it had to be clamped.
bool SlipTaxClamp(Currency& Source, Currency Limit)
{
    if (Source > Limit) {
        Source = Limit;
        return false;
    }
    if (Source < -Limit) {
        Source = -Limit;
        return false;
    }
    return true;
}

// 10^n for n 0..4.
std::int64_t SlipTaxPow10(int n)
{
    std::int64_t r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// Integer part Whole followed by KETA nines as decimals (KETA 1..4):
// 9,999,999 and KETA 2 gives 9,999,999.99.
Currency SlipTaxNines(std::int64_t Whole, int KETA)
{
    return Currency::FromRaw(Whole * Currency::Scale + (Currency::Scale - SlipTaxPow10(4 - KETA)));
}

// The accounting tax code as a number after trimming half- and full-width
// blanks; false for an empty or non-numeric code.
bool SlipTaxCodeNumber(const QString& WTax, int& Value)
{
    const QString t = TrimZen(WTax);
    if (t.isEmpty())
        return false;
    bool ok = false;
    const int v = t.toInt(&ok);
    if (!ok)
        return false;
    Value = v;
    return true;
}

bool SlipTaxIn(int Value, std::initializer_list<int> Set)
{
    for (int v : Set)
        if (v == Value)
            return true;
    return false;
}

bool SlipTaxIn(const QString& Value, std::initializer_list<const char*> Set)
{
    for (const char* v : Set)
        if (Value == QLatin1String(v))
            return true;
    return false;
}

// The mapped code of a pair table, or Code itself when it is not listed.
QString SlipTaxMapCode(const QString& Code, std::initializer_list<std::pair<const char*, const char*>> Map)
{
    const QString t = TrimZen(Code);
    for (const auto& m : Map)
        if (t == QLatin1String(m.first))
            return QString::fromLatin1(m.second);
    return Code;
}

} // namespace

// ---- tax-rate table ----------------------------------------------------------

void TDMQBPRMSLIP::SetZeiTable(int ADate)
{
    static const char* const newCols[5] = {"NEW_CMTX_RIT1", "NEW_CMTX_RIT2", "NEW_CMTX_RIT3", "NEW_CMTX_RIT4",
                                           "NEW_CMTX_RIT5"};
    static const char* const oldCols[5] = {"OLD_CMTX_RIT1", "OLD_CMTX_RIT2", "OLD_CMTX_RIT3", "OLD_CMTX_RIT4",
                                           "OLD_CMTX_RIT5"};
    const bool useNew = SlipTaxMaster()->SelectZeirituTable(ADate);
    for (int i = 1; i <= 5; ++i) {
        // Hundredths of a percent in the column, percent in the table.
        const int rate = SlipTaxCtrlInt(this, useNew ? newCols[i - 1] : oldCols[i - 1]);
        ZeiTbl[i] = Currency::FromRaw(static_cast<std::int64_t>(rate) * 100);
    }
}

int TDMQBPRMSLIP::SearchZeiNo(Currency ARit)
{
    for (int i = 1; i <= 5; ++i)
        if (ZeiTbl[i] == ARit)
            return i;
    return 0;
}

int TDMQBPRMSLIP::GetNextZeiNo(int ANo)
{
    // At most one round: a table without any slot in use (which the control
    // row never holds) answers 0 instead of looping for ever.
    int no = ANo;
    for (int step = 0; step < 5; ++step) {
        ++no;
        if (no > 5 || no < 1)
            no = 1;
        if (ZeiTbl[no] < SlipTaxUnusedRate)
            return no;
    }
    return 0;
}

// ---- rounding and limits ---------------------------------------------------------

bool TDMQBPRMSLIP::CheckTanka(int KETA, Currency& Source)
{
    const Currency limit = (KETA >= 1 && KETA <= 4) ? SlipTaxNines(9999999, KETA) : Currency(999999999);
    return SlipTaxClamp(Source, limit);
}

bool TDMQBPRMSLIP::CheckSuu(int KETA, Currency& Source)
{
    const Currency limit = (KETA >= 1 && KETA <= 4) ? SlipTaxNines(999999, KETA) : Currency(99999999);
    return SlipTaxClamp(Source, limit);
}

bool TDMQBPRMSLIP::CheckGak(Currency& Source)
{
    return SlipTaxClamp(Source, Currency(999999999));
}

bool TDMQBPRMSLIP::CheckLineProduct(const TMeisai_Rec& L)
{
    // Exact product of the two four-decimal values.
    const long double v = static_cast<long double>(L.TRD_PRC1.Raw()) * static_cast<long double>(L.TRD_SU.Raw())
                          / 100000000.0L;
    return v <= 999999999.0L && v >= -999999999.0L;
}

bool TDMQBPRMSLIP::CheckZan(Currency& Source)
{
    return SlipTaxClamp(Source, Currency(99999999999LL));
}

Currency TDMQBPRMSLIP::ProcHasuu_Tanka(int KETA, long double Source)
{
    return SlipTaxCut(KETA, Source, [this](int k, Currency& v) { return CheckTanka(k, v); });
}

Currency TDMQBPRMSLIP::ProcHasuu_Suu(int KETA, long double Source)
{
    return SlipTaxCut(KETA, Source, [this](int k, Currency& v) { return CheckSuu(k, v); });
}

void TDMQBPRMSLIP::ProcHasuu_Suu_SokoList(int KETA, TObj_List* SokoList)
{
    if (!SokoList)
        return;
    for (int i = 0; i < SokoList->Count(); ++i) {
        TSokoMeisai_Rec rec;
        SokoList->ItemByIndex(i, rec);
        rec.TRD_SU = ProcHasuu_Suu(KETA, rec.TRD_SU.ToDouble());
        SokoList->Update(i, rec);
    }
}

Currency TDMQBPRMSLIP::ProcHasuu_GAK(int Kbn, long double Source)
{
    return SlipTaxHasuu(this, Kbn, "KND_HASU", Source);
}

Currency TDMQBPRMSLIP::ProcHasuu_ARARI_GAK(int Kbn, long double Source)
{
    return SlipTaxHasuu(this, Kbn, "KND_ARARI_HASU", Source);
}

Currency TDMQBPRMSLIP::ProcHasuu_CMTX_GAK(int Kbn, long double Source)
{
    return SlipTaxHasuu(this, Kbn, "KND_CMTX_HASU", Source);
}

// ---- business kinds ------------------------------------------------------------

int TDMQBPRMSLIP::GetJigyoTableNo(int ADate)
{
    ProcNo = 1;
    tblNo = -1;
    if (ADate < 1)
        return -1;
    const int oldKind = SlipTaxCtrlInt(this, "OLD_MAIN_KIND");
    const int oldS = SlipTaxCtrlInt(this, "OLD_KIND_SYMD");
    const int oldE = SlipTaxCtrlInt(this, "OLD_KIND_EYMD");
    const int newKind = SlipTaxCtrlInt(this, "NEW_MAIN_KIND");
    const int newS = SlipTaxCtrlInt(this, "NEW_KIND_SYMD");
    const int newE = SlipTaxCtrlInt(this, "NEW_KIND_EYMD");
    while (ProcNo != 3) {
        switch (ProcNo) {
        case 1:
            // The old table stops where the new one starts, even when the new
            // one has no main kind yet.
            if (oldKind > 0 && oldS != 0 && ADate >= oldS && (oldE <= 0 || ADate <= oldE) &&
                (newS <= 0 || oldS >= newS || ADate < newS)) {
                tblNo = 1;
                ProcNo = 3;
            } else {
                ProcNo = 2;
            }
            break;
        case 2:
            if (newKind > 0 && newS != 0 && ADate >= newS && (newE <= 0 || ADate <= newE)) {
                tblNo = 2;
                ProcNo = 3;
            } else {
                ProcNo = 99;
            }
            break;
        default:
            tblNo = -1;
            ProcNo = 3;
            break;
        }
    }
    return tblNo;
}

void TDMQBPRMSLIP::SetKindList(int ADate, TStrings* AList)
{
    if (!AList)
        return;
    AList->Clear();
    if (GetJigyoTableNo(ADate) < 1)
        return;
    TDMQB_MASTER* m = SlipTaxMaster();
    const int maxKind = m->Get_MaxKind();
    for (int k = 1; k <= maxKind; ++k) {
        QString nm, snm1, snm2;
        if (m->GetName_KINDNAME(k, nm, snm1, snm2))
            AList->Add(snm2);
    }
}

void TDMQBPRMSLIP::SetKazeiList(TStrings* AList)
{
    if (!AList)
        return;
    AList->Clear();
    AList->Add(QStringLiteral("課税"));
    AList->Add(QStringLiteral("非課税"));
    AList->Add(QStringLiteral("不課税"));
}

int TDMQBPRMSLIP::GetKindInp(int AKind)
{
    const char* col = nullptr;
    if (AKind == 1 || AKind == 2)
        col = "KND_UR_INP";
    else if (AKind == 5 || AKind == 6)
        col = "KND_SI_INP";
    else
        return 0;
    return SlipTaxCtrlInt(this, col);
}

// ---- taxation kinds and accounting tax codes ---------------------------------

int TDMQBPRMSLIP::GetQBWTax(int IsJapan, int Knd_Kazei)
{
    const bool domestic = IsJapan == 1;
    switch (Knd_Kazei) {
    case 1:
        return domestic ? 1 : 2;
    case 0:
        return domestic ? 3 : 4;
    case 2:
        return domestic ? 5 : 6;
    default:
        return 0;
    }
}

bool TDMQBPRMSLIP::IsMeisaiTaxable(const TSlip_Rec& SRec, const TMeisai_Rec& MRec)
{
    const int kind = SRec.KND_DENPYO_INP;
    if (kind == 1 || kind == 2 || kind == 4) {
        if (MRec.QB_WTAX == 1)
            return true;
        // A receipt from abroad bears tax when its accounting code is taxable.
        if (kind == 4 && MRec.QB_WTAX == 2)
            return RCV_IsKazei(FixedToStr(MRec.WTAX));
        return false;
    }
    return MRec.QB_WTAX == 1 || MRec.QB_WTAX == 2;
}

int TDMQBPRMSLIP::IsMeisaiJapan(TObj_List* AList)
{
    if (!AList || AList->Count() == 0)
        return 1;
    TMeisai_Rec rec;
    AList->ItemByIndex(0, rec);
    return (rec.QB_WTAX == 2 || rec.QB_WTAX == 4 || rec.QB_WTAX == 6) ? 0 : 1;
}

int TDMQBPRMSLIP::IsMeisaiJapan_Est(const TSlip_Rec& SRec, TObj_List* AList)
{
    if (!AList || AList->Count() == 0 || SRec.EST_CMTX_GAK != Currency())
        return 1;
    bool untaxed = false;
    for (int i = 0; i < AList->Count(); ++i) {
        TMeisai_Rec rec;
        AList->ItemByIndex(i, rec);
        if (rec.CMTX_GAK != Currency())
            return 1;
        if (rec.TRD_GAK != Currency() && rec.CMTX_RIT == Currency() && rec.KND_KAZEI == 1)
            untaxed = true;
    }
    if (untaxed)
        return 0;
    TFDQuery* q = nullptr;
    if (!GetQuery_Toku(SRec.CSTM_CD, q))
        return 1;
    TField* f = q->FindField(QStringLiteral("IS_JAPAN"));
    return f ? static_cast<int>(f->AsInteger) : 1;
}

bool TDMQBPRMSLIP::IsUriageKazei(const QString& WTax)
{
    return SlipTaxIn(WTax, {"1", "11", "12", "2", "21"});
}

bool TDMQBPRMSLIP::IsUriageHikazei(const QString& WTax)
{
    return SlipTaxIn(WTax, {"3", "31", "25", "26"});
}

bool TDMQBPRMSLIP::IsProcessSyohiZei(const QString& WTax)
{
    return !SlipTaxIn(WTax, {"2", "21", "25", "26", "3", "31", "4", "8", "9", "0", ""});
}

bool TDMQBPRMSLIP::RCV_IsKazei(const QString& AWTax)
{
    if (AWTax.isEmpty())
        return false;
    return IsValidTaxCode(AWTax);
}

bool TDMQBPRMSLIP::RCV_IsAutoCalcCmtxGak(const QString& AWTax)
{
    if (AWTax.isEmpty())
        return false;
    // A valid taxable code outside the import codes, whose tax is entered by hand.
    return IsTaxCodeOutOfSet(AWTax);
}

int TDMQBPRMSLIP::RCV_GetKndKazei(const QString& AWTax)
{
    int v = 0;
    if (!SlipTaxCodeNumber(AWTax, v))
        return 0;
    if (SlipTaxIn(v, {1, 2, 5, 6, 7, 11, 12, 21, 51, 55, 57, 58, 61, 65, 67, 68, 71, 75, 77, 78}))
        return 1;
    return v == 0 ? 2 : 0;
}

int TDMQBPRMSLIP::RCV_GetIsJapan(const QString& AWTax, int WKT_IS_JAPAN)
{
    int v = 0;
    if (!SlipTaxCodeNumber(AWTax, v))
        return WKT_IS_JAPAN;
    if (SlipTaxIn(v, {1, 3, 5, 6, 7, 11, 12, 31, 51, 61, 71}))
        return 1;
    if (SlipTaxIn(v, {2, 21, 25, 26, 55, 57, 58, 65, 67, 68, 75, 77, 78}))
        return 0;
    return WKT_IS_JAPAN;
}

QString TDMQBPRMSLIP::RCV_GetWTax(const TSlipRcv_Rec& RRec, const TMeisai_Rec& MRec)
{
    QString code;
    int selKind = 0;
    TFDQuery* q = nullptr;
    if (GetQuery_TradeBySEQ(MRec.TRADE_SEQ, q)) {
        code = q->FieldByName(QStringLiteral("WTAX"))->AsString;
        selKind = q->FieldByName(QStringLiteral("KND_SEL_TRADE"))->AsInteger;
    }
    const bool receipt = selKind == 4;
    if (RRec.IS_JAPAN == 0) {
        // A foreign partner: the domestic codes become their export or import twins.
        if (receipt)
            return SlipTaxMapCode(code, {{"1", "2"}, {"11", "21"}, {"3", "25"}, {"31", "26"}, {"12", "0"}});
        return SlipTaxMapCode(code, {{"5", "55"}, {"51", "55"}, {"6", "65"}, {"61", "65"}, {"7", "75"}, {"71", "75"}});
    }
    if (receipt)
        return SlipTaxMapCode(code, {{"2", "1"}, {"21", "11"}, {"25", "3"}, {"26", "31"}});
    return SlipTaxMapCode(code, {{"55", "5"},
                                 {"65", "6"},
                                 {"75", "7"},
                                 {"57", "5"},
                                 {"58", "51"},
                                 {"67", "6"},
                                 {"68", "61"},
                                 {"77", "7"},
                                 {"78", "71"}});
}
