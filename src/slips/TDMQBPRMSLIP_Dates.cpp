// TDMQBPRMSLIP: the scheduled invoice date (the closing that takes a trade
// up) and the scheduled collection or payment date of a slip, from the
// partner's terms that the master caches copied into the slip's working
// fields, and whether a slip gets scheduled dates at all.
#include "slips/TDMQBPRMSLIP.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "shell/QBTextUtils.h"
#include "util/ssAppDate.h"

namespace {

// The first open processing month.
constexpr int SlipDatesFirstOpenIdx = 60;

struct SlipDatesYmd {
    int Y = 0;
    int M = 0;
    int D = 0;
};

// A trade date split into its parts; an impossible date raises the
// date-conversion error ("日付に変換できない値が渡されました").
SlipDatesYmd SlipDatesSplit(int Ymd)
{
    YmdToDate(Ymd);
    return SlipDatesYmd{Ymd / 10000, Ymd / 100 % 100, Ymd % 100};
}

// Year and month moved by Months (either sign).
void SlipDatesAddMonths(int& Y, int& M, int Months)
{
    const int idx = Y * 12 + (M - 1) + Months;
    Y = idx / 12;
    M = idx % 12 + 1;
}

// Day D of the month, held at the month's last day; as yyyymmdd.
int SlipDatesClampedYmd(int Y, int M, int D)
{
    const int last = GetDaysInMonth(Y, M);
    if (D > last)
        D = last;
    EncodeDateChecked(Y, M, D);
    return Y * 10000 + M * 100 + D;
}

} // namespace

bool TDMQBPRMSLIP::IsMatubi(int YY, int MM, int DD)
{
    (void)YY; // the year does not enter: 29 stands for the end of every February
    if (MM == 2)
        return DD >= 29 || DD <= 0;
    return DD >= 30 || DD <= 0;
}

int TDMQBPRMSLIP::Get_BIL_PRT_YOTEI_YMD(int AYMD, const TSlip_Rec& SRec, int& No)
{
    const SlipDatesYmd t = SlipDatesSplit(AYMD);
    const int d1 = SRec.WKT_BIL_DAY1;
    const int d2 = SRec.WKT_BIL_DAY2;
    // The closing day that takes the trade up, compared as raw day numbers
    // (99 counts as 99).
    int c = d1;
    No = 1;
    if (d2 == 0) {
        c = d1;
        No = 1;
    } else if (d2 >= d1) {
        if (d1 >= t.D) {
            c = d1;
            No = 1;
        } else if (d2 >= t.D) {
            c = d2;
            No = 2;
        } else {
            c = d1;
            No = 1;
        }
    } else {
        if (d2 >= t.D) {
            c = d2;
            No = 2;
        } else if (d1 >= t.D) {
            c = d1;
            No = 1;
        } else {
            c = d2;
            No = 2;
        }
    }
    if (IsMatubi(t.Y, t.M, c))
        c = GetDaysInMonth(t.Y, t.M);
    int ymd = SlipDatesClampedYmd(t.Y, t.M, c);
    if (c < t.D) {
        // The closing of this month has passed: the same day next month.
        int y = t.Y;
        int m = t.M;
        SlipDatesAddMonths(y, m, 1);
        ymd = SlipDatesClampedYmd(y, m, c);
    }
    return ymd;
}

int TDMQBPRMSLIP::Get_NextBilPrtYoteiYmd(const TSlip_Rec& SRec)
{
    int no = 0;
    return Get_BIL_PRT_YOTEI_YMD(DateToYmd(YmdToDate(SRec.WKT_BIL_LAST_PRT_YMD) + 1), SRec, no);
}

int TDMQBPRMSLIP::Get_RCV_PAY_YOTEI_YMD(int AYMD, const TSlip_Rec& SRec)
{
    const SlipDatesYmd t = SlipDatesSplit(AYMD);
    int no = 1;
    Get_BIL_PRT_YOTEI_YMD(AYMD, SRec, no);
    int sight = no == 1 ? SRec.WKT_SIGHT1 : SRec.WKT_SIGHT2;
    int payDay = no == 1 ? SRec.WKT_RCV_PAY_DAY1 : SRec.WKT_RCV_PAY_DAY2;
    // A payment day already passed in the trade month moves to the next one.
    if (sight == 0 && payDay < t.D)
        sight = 1;
    // The sight counts from the trade month, not from the closing month.
    int y = t.Y;
    int m = t.M;
    SlipDatesAddMonths(y, m, sight);
    if (IsMatubi(y, m, payDay))
        payDay = GetDaysInMonth(y, m);
    const int ymd = SlipDatesClampedYmd(y, m, payDay);
    switch (SRec.WKT_KND_RCV_PAY_HOLIDAY) {
    case 1:
        return DateToYmd(GetBusinessDay(false, true, YmdToDate(ymd)));
    case 2:
        return DateToYmd(GetBusinessDay(true, true, YmdToDate(ymd)));
    default:
        return ymd;
    }
}

bool TDMQBPRMSLIP::IsSetBilYotei(const TSlip_Rec& SRec)
{
    const int kind = SRec.KND_DENPYO_INP;
    if (kind == 1 || kind == 5 || SRec.IS_MUKO == 1)
        return false;
    const bool minus = SRec.KND_UPD_DEL == 3 || SRec.KND_UPD_DEL == 5;
    if (!minus || (kind != 2 && kind != 4))
        return true;
    // A minus slip of credit sales or a receipt.
    if (SRec.BIL_PRT_YMD == 0)
        return false;
    if (SRec.BIL_PRT_YMD != SRec.WKT_BIL_LAST_PRT_YMD || !CheckKWDateForBillPrtYmd(SRec, SRec.BIL_PRT_YMD))
        return true;
    const int firstOpen = DM_MOSINFO ? DM_MOSINFO->AsInteger(SlipDatesFirstOpenIdx, QStringLiteral("ST_YMD")) : 0;
    return SRec.BIL_PRT_YMD < firstOpen;
}

bool TDMQBPRMSLIP::IsSetRcvYotei(const TSlip_Rec& SRec)
{
    return IsSetBilYotei(SRec);
}

// The due-date bucket of a credit purchase. The system gives no algorithm of
// its own here; this is the least purchase posting needs: the bucket's date
// as this unit computes payment dates, and the split of the stored bucket
// after the slip's amount by the supplier's terms (TDMQB_MASTER's split).
bool TDMQBPRMSLIP::Calc_AgeUtiwake(const TSlip_Rec& SRec, int& YoteiYmd, TAgeUtiwake& Utiwake)
{
    YoteiYmd = 0;
    Utiwake = TAgeUtiwake();
    // Only credit purchases move the payment plan; the slip as it stood
    // before a deletion (2) is cancelled by its minus slip instead.
    if (SRec.KND_DENPYO_INP != 6 || SRec.KND_UPD_DEL == 2)
        return false;
    if (!DMQB_MASTER)
        throw Exception(QStringLiteral("TDMQB_MASTER が作成されていません。"));
    // The replaced or deleted version leaves the bucket it was posted to.
    const bool reversed = SRec.KND_UPD_DEL == 1 || SRec.KND_UPD_DEL == 4;
    if (reversed)
        YoteiYmd = SRec.WK_OLD_RCV_PAY_YOTEI_YMD;
    if (YoteiYmd == 0)
        YoteiYmd = SRec.RCV_PAY_YOTEI_YMD;
    if (YoteiYmd == 0)
        YoteiYmd = Get_RCV_PAY_YOTEI_YMD(SRec.TRD_YMD, SRec);
    const Currency amount = reversed ? -SRec.TRD_GAK : SRec.TRD_GAK;

    TAgeAmnt stored;
    DMQB_MASTER->Get_AgeAmnt(false, SRec.CSTM_CD, YoteiYmd, stored);
    TAgeUtiwake split;
    split.CASH_GAK = stored.CASH_GAK;
    split.YOKIN_GAK = stored.YOKIN_GAK;
    split.WITHDROW_GAK = stored.WITHDROW_GAK;
    split.DRFT_GAK = stored.DRFT_GAK;
    Utiwake = DMQB_MASTER->Calc_AgeUtiwake(split, amount, SRec.WK_RCVPAYINFO, false);
    return true;
}
