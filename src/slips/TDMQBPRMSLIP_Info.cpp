/*
 * Fills slip headers, slip lines and warehouse lines with values from the master tables:
 * customers, suppliers, staff, departments, goods, trade kinds, account items, banks and
 * warehouses. There are two routes to most of the same values: the plain setters read a query row
 * straight into the caller's record, while the ByList setters copy from a sorted cache that the
 * GetInfo_...ByList methods fill through the plain setters on a miss. A customer or supplier leads
 * on to its staff member and the staff member to a department, so each step must have stored its
 * code before the next one looks it up. IsInit decides whether the identifying codes and names are
 * written too, or only the values that hang on them. Cached records, with their balances and stock
 * quantities, stay as first read until ClearInfoCaches empties the lists.
 */
#include "slips/TDMQBPRMSLIP_Info.h"

#include "core/QBMasterRecords.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/TObj_List.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Reads from the row Q stands on at that moment, as the other column helpers do. Callers must
// therefore take what they need from a row before the same query is used for another lookup.
int SlipInfoInt(TFDQuery* Q, const char* Column)
{
    return Q->FieldByName(QString::fromLatin1(Column))->AsInteger();
}

QString SlipInfoStr(TFDQuery* Q, const char* Column)
{
    return Q->FieldByName(QString::fromLatin1(Column))->AsString();
}

// Amount columns (unscaled).
Currency SlipInfoGak(TFDQuery* Q, const char* Column)
{
    return Q->FieldByName(QString::fromLatin1(Column))->AsCurrency();
}

// Quantity and price columns, stored x 10,000: the stored integer is the
// Currency's own count.
Currency SlipInfoPrc(TFDQuery* Q, const char* Column)
{
    // Taken as an integer and handed over as the raw count, so no floating point step can change
    // the value: a stored 125000 becomes 12.5.
    return Currency::FromRaw(Q->FieldByName(QString::fromLatin1(Column))->AsLargeInt());
}

// Rate columns, stored x 100 (percent with two decimals).
Currency SlipInfoRit(TFDQuery* Q, const char* Column)
{
    // Two decimals are stored and Currency counts four, hence the factor 100: a stored 1250
    // becomes the raw count 125000, which is 12.5 percent.
    return Currency::FromRaw(Q->FieldByName(QString::fromLatin1(Column))->AsLargeInt() * 100);
}

// Compares instead of subtracting, because A - B could overflow for codes far apart and turn the
// order round.
int SlipInfoCmpInt(int A, int B)
{
    return A < B ? -1 : (A > B ? 1 : 0);
}

// The goods cache key: the code as 17 wide characters compared by value.
int SlipInfoCmpGoods(const TMeisai_Rec& A, const TMeisai_Rec& B)
{
    // The order is that of the character values, not of numbers: "10" comes before "9", and "12"
    // and "0012" are different keys. A shorter code comes before a longer one that starts with it,
    // since its terminating 0 is the smaller character.
    for (std::size_t i = 0; i < sizeof(A.GOODS_CD) / sizeof(A.GOODS_CD[0]); ++i) {
        if (A.GOODS_CD[i] != B.GOODS_CD[i])
            return A.GOODS_CD[i] < B.GOODS_CD[i] ? -1 : 1;
        // Both codes end here, so they are equal. Whatever stands in the arrays behind the
        // terminator must not count.
        if (A.GOODS_CD[i] == 0)
            break;
    }
    return 0;
}

// The closing days and collection or payment terms of a customer or
// supplier, copied from a cached record into the slip.
void SlipInfoCopyTerms(const TSlip_Rec& From, TSlip_Rec& SRec)
{
    // Both closing days and both sets of terms are copied together, zeros included, so that
    // nothing of a partner set earlier remains among them.
    SRec.WKT_BIL_DAY1 = From.WKT_BIL_DAY1;
    SRec.WKT_BIL_DAY2 = From.WKT_BIL_DAY2;
    SRec.WKT_SIGHT1 = From.WKT_SIGHT1;
    SRec.WKT_RCV_PAY_DAY1 = From.WKT_RCV_PAY_DAY1;
    SRec.WKT_SIGHT2 = From.WKT_SIGHT2;
    SRec.WKT_RCV_PAY_DAY2 = From.WKT_RCV_PAY_DAY2;
    SRec.WKT_KND_RCV_PAY_HOLIDAY = From.WKT_KND_RCV_PAY_HOLIDAY;
    SRec.WK_RCVPAYINFO = From.WK_RCVPAYINFO;
}

// The billing values of a customer: its last invoice and its terms.
void SlipInfoCopyBilling(const TSlip_Rec& From, TSlip_Rec& SRec)
{
    SRec.WKT_BIL_LAST_PRT_YMD = From.WKT_BIL_LAST_PRT_YMD;
    SlipInfoCopyTerms(From, SRec);
}

// The values customers and suppliers share, copied from a cached record
// into the slip (with IsInit also the partner itself, its names and staff).
void SlipInfoCopyPartner(int Code, const TSlip_Rec& From, TSlip_Rec& SRec, bool IsInit)
{
    // Without IsInit the slip keeps its own partner code, names and staff code, and takes only the
    // settings below. The staff code matters beyond this function: the callers look up the staff
    // member by SRec.TANTO_CD afterwards.
    if (IsInit) {
        SRec.CSTM_CD = Code;
        QBSetFixed(SRec.CSTM_NM, QBFixedText(From.CSTM_NM));
        QBSetFixed(SRec.BRANCH_NM, QBFixedText(From.BRANCH_NM));
        SRec.TANTO_CD = From.TANTO_CD;
        SRec.WKT_IS_JAPAN = From.WKT_IS_JAPAN;
    }
    SRec.CSTM_CAT = From.CSTM_CAT;
    SRec.WK_KND_CMTX_HASU = From.WK_KND_CMTX_HASU;
    SRec.WK_KND_HASU = From.WK_KND_HASU;
    SRec.WKT_KND_CMTX_SHIFT = From.WKT_KND_CMTX_SHIFT;
    QBSetFixed(SRec.WKT_MEMO1, QBFixedText(From.WKT_MEMO1));
    QBSetFixed(SRec.WKT_MEMO2, QBFixedText(From.WKT_MEMO2));
    QBSetFixed(SRec.WKT_MEMO3, QBFixedText(From.WKT_MEMO3));
}

// The collection terms of a customer row (Pay false) or the payment terms of
// a supplier row (Pay true): the same values under RCV_ or PAY_ names.
void SlipInfoReadRcvPay(TFDQuery* Q, TRcvPayInfo& r, bool Pay)
{
    // The one column here that has the same name in both tables. Pay must match the table Q was
    // opened on, as the other names exist under one prefix or the other.
    r.IS_RATE = SlipInfoInt(Q, "IS_DRF_RIT");
    r.MAX_GAK = SlipInfoGak(Q, Pay ? "PAY_MAX_GAK" : "RCV_MAX_GAK");
    r.KND_1 = SlipInfoInt(Q, Pay ? "KND_PAY1" : "KND_RCV1");
    r.KND_2 = SlipInfoInt(Q, Pay ? "KND_PAY2" : "KND_RCV2");
    r.OVERPAYSELKND = SlipInfoInt(Q, Pay ? "PAY_OVERPAYSELKND" : "RCV_OVERPAYSELKND");
    r.CASH_RIT = SlipInfoRit(Q, Pay ? "PAY_1111_RIT" : "RCV_1111_RIT");
    r.YOKIN_RIT = SlipInfoRit(Q, Pay ? "PAY_1112_RIT" : "RCV_1112_RIT");
    r.AUTO_RIT = SlipInfoRit(Q, Pay ? "PAY_AUTO_RIT" : "RCV_AUTO_RIT");
    r.DRFT_RIT = SlipInfoRit(Q, Pay ? "PAY_DRFT_RIT" : "RCV_DRFT_RIT");
}

// A record of a cache list (kept sorted by its key) equal to Key, copied
// into Out; false when the list does not hold it yet.
template <class Rec>
bool SlipInfoCached(TObj_List* List, const Rec& Key, Rec& Out)
{
    // Key needs only the field that the list's comparer reads; the callers leave the rest zeroed.
    const int i = List->IndexOf(Key);
    if (i < 0)
        return false;
    // The caller gets a copy of the record, so changing plain fields of Out does not change the
    // cached one. On a miss Out is left as it was.
    Out = List->Item<Rec>(i);
    return true;
}

// Keeps a record read from the master in a cache list, sorted by its key.
template <class Rec>
void SlipInfoKeep(TObj_List* List, const Rec& R)
{
    // There is no check for an equal record here: the callers come only after a failed lookup,
    // which keeps one record per key. The sort after each addition restores the key order.
    List->Add(R);
    List->Sort();
}

} // namespace

TDMQBPRMSLIP_Info::TDMQBPRMSLIP_Info(TComponent* AOwner) : TDMQBPRMSLIP_Query(AOwner)
{
    // The slip caches hold information records only: no nested lists.
    ListTokuInfo = new TObj_List(int(sizeof(TSlip_Rec)));
    // Customers and suppliers are both keyed by CSTM_CD, so they need separate lists: the same
    // number may stand for a customer in one and a supplier in the other.
    ListTokuInfo->SetCompareItemsOf<TSlip_Rec>(
        [](const TSlip_Rec& A, const TSlip_Rec& B) { return SlipInfoCmpInt(A.CSTM_CD, B.CSTM_CD); });
    ListSireInfo = new TObj_List(int(sizeof(TSlip_Rec)));
    ListSireInfo->SetCompareItemsOf<TSlip_Rec>(
        [](const TSlip_Rec& A, const TSlip_Rec& B) { return SlipInfoCmpInt(A.CSTM_CD, B.CSTM_CD); });
    // Staff and department records use the slip record type as well, but with a different key
    // field. A search key for these lists must have TANTO_CD or CLSS_CD filled, not CSTM_CD.
    ListTantoInfo = new TObj_List(int(sizeof(TSlip_Rec)));
    ListTantoInfo->SetCompareItemsOf<TSlip_Rec>(
        [](const TSlip_Rec& A, const TSlip_Rec& B) { return SlipInfoCmpInt(A.TANTO_CD, B.TANTO_CD); });
    ListClssInfo = new TObj_List(int(sizeof(TSlip_Rec)));
    ListClssInfo->SetCompareItemsOf<TSlip_Rec>(
        [](const TSlip_Rec& A, const TSlip_Rec& B) { return SlipInfoCmpInt(A.CLSS_CD, B.CLSS_CD); });
    // The list is told only a size in bytes, so the type given here, the type of the comparer and
    // the type used with Item must be the same one.
    ListGoodsInfo = new TObj_List(int(sizeof(TMeisai_Rec)));
    ListGoodsInfo->SetCompareItemsOf<TMeisai_Rec>(SlipInfoCmpGoods);
    ListSokoInfo = new TObj_List(int(sizeof(TSokoMeisai_Rec)));
    ListSokoInfo->SetCompareItemsOf<TSokoMeisai_Rec>([](const TSokoMeisai_Rec& A, const TSokoMeisai_Rec& B) {
        return SlipInfoCmpInt(A.WK_SOKO_CD, B.WK_SOKO_CD);
    });
    ListBankInfo = new TObj_List(int(sizeof(TBankInfo_Rec)));
    ListBankInfo->SetCompareItemsOf<TBankInfo_Rec>(
        [](const TBankInfo_Rec& A, const TBankInfo_Rec& B) { return SlipInfoCmpInt(A.BANK_SEQ, B.BANK_SEQ); });
    ListItemInfo = new TObj_List(int(sizeof(TItemInfo_Rec)));
    ListItemInfo->SetCompareItemsOf<TItemInfo_Rec>(
        [](const TItemInfo_Rec& A, const TItemInfo_Rec& B) { return SlipInfoCmpInt(A.REAL_CD, B.REAL_CD); });
}

TDMQBPRMSLIP_Info::~TDMQBPRMSLIP_Info()
{
    // Records put in by others may carry nested lists: free them with the
    // list helpers.
    SlipList_Free(ListTokuInfo);
    SlipList_Free(ListSireInfo);
    SlipList_Free(ListTantoInfo);
    SlipList_Free(ListClssInfo);
    MeisaiList_Free(ListGoodsInfo);
    delete ListSokoInfo;
    delete ListBankInfo;
    delete ListItemInfo;
}

// Empties the lists but keeps them and their comparers, so the next ByList call simply reads the
// master again. Needed whenever master data, balances or stock may have changed since they were
// cached.
void TDMQBPRMSLIP_Info::ClearInfoCaches()
{
    SlipList_Clear(ListTokuInfo);
    SlipList_Clear(ListSireInfo);
    SlipList_Clear(ListTantoInfo);
    SlipList_Clear(ListClssInfo);
    MeisaiList_Clear(ListGoodsInfo);
    ListSokoInfo->Clear();
    ListBankInfo->Clear();
    ListItemInfo->Clear();
}

// ---- control row --------------------------------------------------------------

bool TDMQBPRMSLIP_Info::InfoUseTanto()
{
    // The cached control value is asked first and the control row is queried only when there is
    // none. Just the value 1 switches staff on; a missing control row counts as off.
    if (int v = 0; CtrlCachedInteger(QStringLiteral("IS_USE_TANTO"), v))
        return v == 1;
    TFDQuery* q = nullptr;
    GetQuery_CTRL(q);
    return !q->IsEmpty() && SlipInfoInt(q, "IS_USE_TANTO") == 1;
}

// Works like InfoUseTanto, for departments: off means that slips get department 999 and a blank
// name.
bool TDMQBPRMSLIP_Info::InfoUseClss()
{
    if (int v = 0; CtrlCachedInteger(QStringLiteral("IS_USE_CLSS"), v))
        return v == 1;
    TFDQuery* q = nullptr;
    GetQuery_CTRL(q);
    return !q->IsEmpty() && SlipInfoInt(q, "IS_USE_CLSS") == 1;
}

// The company-wide setting that stands in when a customer or supplier has no valid KND_CMTX_HASU
// of its own. The result is 0 when there is no control row, and it is not checked against the
// range 1 to 6.
int TDMQBPRMSLIP_Info::InfoCompanyCmtxHasu()
{
    if (int v = 0; CtrlCachedInteger(QStringLiteral("KND_CMTX_HASU"), v))
        return v;
    TFDQuery* q = nullptr;
    GetQuery_CTRL(q);
    return q->IsEmpty() ? 0 : SlipInfoInt(q, "KND_CMTX_HASU");
}

// The same kind of fallback for KND_TRDAMNT_HASU of a partner; note that the control row names the
// column KND_HASU.
int TDMQBPRMSLIP_Info::InfoCompanyHasu()
{
    if (int v = 0; CtrlCachedInteger(QStringLiteral("KND_HASU"), v))
        return v;
    TFDQuery* q = nullptr;
    GetQuery_CTRL(q);
    return q->IsEmpty() ? 0 : SlipInfoInt(q, "KND_HASU");
}

// ---- customers ------------------------------------------------------------------

void TDMQBPRMSLIP_Info::SetInfo_Toku(int Code, TSlip_Rec& SRec, bool IsInit, bool IsBilCstm)
{
    // Works in three steps: the customer's own row, then the row of the customer who is billed,
    // then the staff member. An unknown code leaves the slip untouched.
    TFDQuery* q = nullptr;
    if (!GetQuery_Toku(Code, q))
        return;
    if (IsInit) {
        SRec.CSTM_CD = Code;
        QBSetFixed(SRec.CSTM_NM, SlipInfoStr(q, "CSTM_NM"));
        QBSetFixed(SRec.BRANCH_NM, SlipInfoStr(q, "BRANCH_NM"));
        SRec.TANTO_CD = SlipInfoInt(q, "TANTO_CD");
        QBSetFixed(SRec.AITE_TANTO, SlipInfoStr(q, "AITE_NM"));
        SRec.WKT_IS_JAPAN = SlipInfoInt(q, "IS_JAPAN");
    }
    // With IsBilCstm the customer is treated as its own billing customer, so the second lookup
    // below fetches its own terms and balances. The cache is filled this way.
    SRec.BIL_CSTM_CD = IsBilCstm ? Code : SlipInfoInt(q, "BIL_CSTM_CD");
    SRec.CSTM_CAT = SlipInfoInt(q, "CSTM_CAT");
    const int cmtxHasu = SlipInfoInt(q, "KND_CMTX_HASU");
    const int hasu = SlipInfoInt(q, "KND_TRDAMNT_HASU");
    // Read the partner's values before the control row: GetQuery_CTRL uses
    // another component, so q stays on the customer.
    SRec.WKT_KND_CMTX_SHIFT = SlipInfoInt(q, "KND_CMTX_SHIFT");
    SRec.WKT_KIND = SlipInfoInt(q, "KIND");
    // The stored integer is hundredths, and rounding to three decimals removes the noise of the
    // binary division: 8525 gives 85.25.
    SRec.WKT_PRC_RIT = Currency(std::round(double(SlipInfoInt(q, "PRC_RIT")) / 100.0 * 1000.0) / 1000.0);
    SRec.WKT_IS_USE_PRC_RIT = SlipInfoInt(q, "IS_USE_PRC_RIT");
    SRec.WKT_SPECIAL_PRC_NO = SlipInfoInt(q, "SPECIAL_PRC_NO");
    QBSetFixed(SRec.WKT_MEMO1, SlipInfoStr(q, "MEMO1"));
    QBSetFixed(SRec.WKT_MEMO2, SlipInfoStr(q, "MEMO2"));
    QBSetFixed(SRec.WKT_MEMO3, SlipInfoStr(q, "MEMO3"));
    QBSetFixed(SRec.AITE_EMAIL, SlipInfoStr(q, "AITE_EMAIL"));
    // The billing customer from the master is kept here even when IsBilCstm has put Code into
    // BIL_CSTM_CD. SetInfo_TokuByList needs it to find the billing customer of a cached record.
    SRec.WKT_BIL_CSTM_CD = SlipInfoInt(q, "BIL_CSTM_CD");
    SRec.WKT_IS_BIL_TARGET = SlipInfoInt(q, "IS_BIL_TARGET");
    // Only 1 to 6 counts as the customer's own choice; a 0, for instance, takes the company's
    // setting. The next line does the same with the range 1 to 3.
    SRec.WK_KND_CMTX_HASU = (cmtxHasu >= 1 && cmtxHasu <= 6) ? cmtxHasu : InfoCompanyCmtxHasu();
    SRec.WK_KND_HASU = (hasu >= 1 && hasu <= 3) ? hasu : InfoCompanyHasu();

    // The billing customer's closing days, terms and balances.
    if (!GetQuery_Toku(SRec.BIL_CSTM_CD, q))
        return;
    // From here on q stands on the billing customer's row, so every value of the customer itself
    // has to be read above the second lookup. If that lookup fails, the customer's values stay
    // set, while terms, balances and staff are not touched.
    SRec.WKT_BIL_LAST_PRT_YMD = SlipInfoInt(q, "BIL_LAST_PRT_YMD");
    SRec.WKT_BIL_DAY1 = SlipInfoInt(q, "BIL_DAY1");
    SRec.WKT_BIL_DAY2 = SlipInfoInt(q, "BIL_DAY2");
    SRec.WKT_SIGHT1 = SlipInfoInt(q, "SIGHT1");
    SRec.WKT_RCV_PAY_DAY1 = SlipInfoInt(q, "RCV_PAY_DAY1");
    SRec.WKT_SIGHT2 = SlipInfoInt(q, "SIGHT2");
    SRec.WKT_RCV_PAY_DAY2 = SlipInfoInt(q, "RCV_PAY_DAY2");
    SRec.WKT_KND_RCV_PAY_HOLIDAY = SlipInfoInt(q, "KND_RCV_HOLIDAY");
    SlipInfoReadRcvPay(q, SRec.WK_RCVPAYINFO, false);
    // The sum of both balances goes here and the first alone into WK_TODAY_ZAN: with 100000 and
    // 50000 the slip gets 150000 and 100000.
    SRec.WK_UR_SAIKEN_ZAN = SlipInfoGak(q, "TODAY_ZAN") + SlipInfoGak(q, "TODAY_DRF_ZAN");
    SRec.WK_TODAY_ZAN = SlipInfoGak(q, "TODAY_ZAN");

    // With IsInit this is the staff code just taken from the customer, otherwise the one the slip
    // already had.
    SetInfo_Tanto(SRec.TANTO_CD, SRec, IsInit);
}

// Returns a copy of the cached record, reading the master on a miss. CSTM_CD 0 in the result means
// that the customer was not found; such a result is not kept, so the next call asks the master
// again.
TSlip_Rec TDMQBPRMSLIP_Info::GetInfo_TokuByList(int Code)
{
    TSlip_Rec key{};
    key.CSTM_CD = Code;
    TSlip_Rec r{};
    if (SlipInfoCached(ListTokuInfo, key, r))
        return r;
    // The record is loaded as its own billing customer, so it holds the customer's own terms and
    // balances. One cached record can then serve both as a customer and as the billing customer of
    // others.
    SetInfo_Toku(Code, r, true, true);
    if (r.CSTM_CD > 0)
        SlipInfoKeep(ListTokuInfo, r);
    return r;
}

void TDMQBPRMSLIP_Info::SetInfo_TokuByList(int Code, TSlip_Rec& SRec, bool IsInit, bool IsBilCstm)
{
    const TSlip_Rec c = GetInfo_TokuByList(Code);
    if (c.CSTM_CD == 0)
        return;
    SlipInfoCopyPartner(Code, c, SRec, IsInit);
    if (IsInit)
        QBSetFixed(SRec.AITE_TANTO, QBFixedText(c.AITE_TANTO));
    SRec.WKT_KIND = c.WKT_KIND;
    SRec.WKT_PRC_RIT = c.WKT_PRC_RIT;
    SRec.WKT_IS_USE_PRC_RIT = c.WKT_IS_USE_PRC_RIT;
    SRec.WKT_SPECIAL_PRC_NO = c.WKT_SPECIAL_PRC_NO;
    QBSetFixed(SRec.AITE_EMAIL, QBFixedText(c.AITE_EMAIL));
    SRec.WKT_IS_BIL_TARGET = c.WKT_IS_BIL_TARGET;
    // One record is enough when the caller asks for it or when the slip's customer is the billing
    // customer. With IsInit, SRec.CSTM_CD was set to Code just above, so the comparison has to
    // come after SlipInfoCopyPartner.
    if (IsBilCstm || SRec.CSTM_CD == c.WKT_BIL_CSTM_CD) {
        SRec.BIL_CSTM_CD = Code;
        SlipInfoCopyBilling(c, SRec);
        SRec.WK_UR_SAIKEN_ZAN = c.WK_UR_SAIKEN_ZAN;
        SRec.WK_TODAY_ZAN = c.WK_TODAY_ZAN;
    } else {
        // Only one step is followed. If customer 100 is billed to 200 and 200 to 300, a slip for
        // 100 gets BIL_CSTM_CD 200 with the terms and balances of 200, because the record of 200
        // was cached with its own values.
        const TSlip_Rec b = GetInfo_TokuByList(c.WKT_BIL_CSTM_CD);
        if (b.CSTM_CD == 0)
            return;
        SRec.BIL_CSTM_CD = b.CSTM_CD;
        SlipInfoCopyBilling(b, SRec);
        SRec.WK_UR_SAIKEN_ZAN = b.WK_UR_SAIKEN_ZAN;
        SRec.WK_TODAY_ZAN = b.WK_TODAY_ZAN;
    }
    // Uses the staff code now in the slip, so it must follow the copying of the partner.
    SetInfo_TantoByList(SRec.TANTO_CD, SRec, IsInit);
}

// ---- suppliers ------------------------------------------------------------------

void TDMQBPRMSLIP_Info::SetInfo_Sire(int Code, TSlip_Rec& SRec, bool IsInit)
{
    // Runs like SetInfo_Toku but with a single row, since a supplier has no separate billing
    // partner. An unknown code leaves the slip untouched.
    TFDQuery* q = nullptr;
    if (!GetQuery_Sire(Code, q))
        return;
    if (IsInit) {
        SRec.CSTM_CD = Code;
        QBSetFixed(SRec.CSTM_NM, SlipInfoStr(q, "CSTM_NM"));
        QBSetFixed(SRec.BRANCH_NM, SlipInfoStr(q, "BRANCH_NM"));
        SRec.TANTO_CD = SlipInfoInt(q, "TANTO_CD");
        SRec.WKT_IS_JAPAN = SlipInfoInt(q, "IS_JAPAN");
    }
    // The supplier settles its own account, so both codes are the same when IsInit is set.
    SRec.BIL_CSTM_CD = Code;
    SRec.CSTM_CAT = SlipInfoInt(q, "CSTM_CAT");
    const int cmtxHasu = SlipInfoInt(q, "KND_CMTX_HASU");
    const int hasu = SlipInfoInt(q, "KND_TRDAMNT_HASU");
    SRec.WKT_KND_CMTX_SHIFT = SlipInfoInt(q, "KND_CMTX_SHIFT");
    QBSetFixed(SRec.WKT_MEMO1, SlipInfoStr(q, "MEMO1"));
    QBSetFixed(SRec.WKT_MEMO2, SlipInfoStr(q, "MEMO2"));
    QBSetFixed(SRec.WKT_MEMO3, SlipInfoStr(q, "MEMO3"));
    SRec.WKT_BIL_DAY1 = SlipInfoInt(q, "CLOSE_DAY");
    // The supplier row gives one closing day and one set of terms. The second set is zeroed so
    // that a slip record filled before does not keep old values there.
    SRec.WKT_BIL_DAY2 = 0;
    SRec.WKT_SIGHT1 = SlipInfoInt(q, "SIGHT");
    SRec.WKT_RCV_PAY_DAY1 = SlipInfoInt(q, "RCV_PAY_DAY");
    SRec.WKT_SIGHT2 = 0;
    SRec.WKT_RCV_PAY_DAY2 = 0;
    SRec.WKT_KND_RCV_PAY_HOLIDAY = SlipInfoInt(q, "KND_PAY_HOLIDAY");
    SlipInfoReadRcvPay(q, SRec.WK_RCVPAYINFO, true);
    // The sum has a field of its own, apart from the customers' WK_UR_SAIKEN_ZAN. WK_TODAY_ZAN is
    // shared, so it holds the balance of whichever partner was set last.
    SRec.WK_SI_SAIMU_ZAN = SlipInfoGak(q, "TODAY_ZAN") + SlipInfoGak(q, "TODAY_DRF_ZAN");
    SRec.WK_TODAY_ZAN = SlipInfoGak(q, "TODAY_ZAN");
    SRec.WK_KND_CMTX_HASU = (cmtxHasu >= 1 && cmtxHasu <= 6) ? cmtxHasu : InfoCompanyCmtxHasu();
    SRec.WK_KND_HASU = (hasu >= 1 && hasu <= 3) ? hasu : InfoCompanyHasu();
    SetInfo_Tanto(SRec.TANTO_CD, SRec, IsInit);
}

// The supplier counterpart of GetInfo_TokuByList, on its own list: CSTM_CD 0 means not found, and
// only found suppliers are kept.
TSlip_Rec TDMQBPRMSLIP_Info::GetInfo_SireByList(int Code)
{
    TSlip_Rec key{};
    key.CSTM_CD = Code;
    TSlip_Rec r{};
    if (SlipInfoCached(ListSireInfo, key, r))
        return r;
    SetInfo_Sire(Code, r, true);
    if (r.CSTM_CD > 0)
        SlipInfoKeep(ListSireInfo, r);
    return r;
}

void TDMQBPRMSLIP_Info::SetInfo_SireByList(int Code, TSlip_Rec& SRec, bool IsInit)
{
    const TSlip_Rec c = GetInfo_SireByList(Code);
    if (c.CSTM_CD == 0)
        return;
    // Must come before the staff lookup at the end, which uses the TANTO_CD that this call stores
    // when IsInit is set.
    SlipInfoCopyPartner(Code, c, SRec, IsInit);
    SRec.BIL_CSTM_CD = Code;
    // A supplier's record carries no last invoice: the slip keeps its own.
    SlipInfoCopyTerms(c, SRec);
    SRec.WK_SI_SAIMU_ZAN = c.WK_SI_SAIMU_ZAN;
    SRec.WK_TODAY_ZAN = c.WK_TODAY_ZAN;
    SetInfo_TantoByList(SRec.TANTO_CD, SRec, IsInit);
}

// ---- staff and departments --------------------------------------------------------

void TDMQBPRMSLIP_Info::TakeTanto(int Code, int Clss, const QString& Name, TSlip_Rec& SRec, bool IsInit)
{
    // With staff switched on, the name is written in either case but the staff and department
    // codes only with IsInit. Switched off, the slip gets 999999 and a blank name even without
    // IsInit, while department 999 still needs IsInit.
    if (InfoUseTanto()) {
        if (IsInit) {
            SRec.TANTO_CD = Code;
            SRec.CLSS_CD = Clss;
        }
        QBSetFixed(SRec.TANTO_NM, Name);
    } else {
        SRec.TANTO_CD = 999999;
        QBSetFixed(SRec.TANTO_NM, QString());
        if (IsInit)
            SRec.CLSS_CD = 999;
    }
}

void TDMQBPRMSLIP_Info::SetInfo_Tanto(int Code, TSlip_Rec& SRec, bool IsInit)
{
    // A staff code without its row changes nothing, the department included.
    TFDQuery* q = nullptr;
    if (!GetQuery_Tanto(Code, q))
        return;
    // Code, department and name are all read from the row before TakeTanto runs, which may itself
    // query the control row.
    TakeTanto(Code, SlipInfoInt(q, "CLSS_CD"), SlipInfoStr(q, "TANTO_NM"), SRec, IsInit);
    // The department looked up is the one TakeTanto left in the slip: the staff member's with
    // IsInit, otherwise the slip's own.
    SetInfo_Clss(SRec.CLSS_CD, SRec, IsInit);
}

// TANTO_CD 0 in the result means not found. With staff switched on, code 12 comes back as 12 and
// is kept; switched off, it comes back as 999999, which is returned but not cached, so each call
// reads again.
TSlip_Rec TDMQBPRMSLIP_Info::GetInfo_TantoByList(int Code)
{
    TSlip_Rec key{};
    key.TANTO_CD = Code;
    TSlip_Rec r{};
    if (SlipInfoCached(ListTantoInfo, key, r))
        return r;
    SetInfo_Tanto(Code, r, true);
    // Kept under its own code only (with staff switched off the record
    // carries 999999, which is not the key asked for).
    if (r.TANTO_CD > 0 && r.TANTO_CD == Code)
        SlipInfoKeep(ListTantoInfo, r);
    return r;
}

void TDMQBPRMSLIP_Info::SetInfo_TantoByList(int Code, TSlip_Rec& SRec, bool IsInit)
{
    const TSlip_Rec c = GetInfo_TantoByList(Code);
    if (c.TANTO_CD == 0)
        return;
    // The staff switch is applied again while copying, so a record cached with staff switched on
    // still gives 999999 and a blank name once InfoUseTanto answers false.
    TakeTanto(c.TANTO_CD, c.CLSS_CD, QBFixedText(c.TANTO_NM), SRec, IsInit);
    SetInfo_ClssByList(SRec.CLSS_CD, SRec);
}

void TDMQBPRMSLIP_Info::SetInfo_Clss(int Code, TSlip_Rec& SRec, bool IsInit)
{
    TFDQuery* q = nullptr;
    if (!GetQuery_Clss(Code, q))
        return;
    // Taken while q stands on the department's row, before InfoUseClss may run a query.
    const QString name = SlipInfoStr(q, "CLSS_NM");
    if (InfoUseClss()) {
        if (IsInit)
            SRec.CLSS_CD = Code;
        // The name is written even without IsInit, so callers pass the slip's own department code
        // in that case, as SetInfo_Tanto does; otherwise code and name would not belong together.
        QBSetFixed(SRec.CLSS_NM, name);
    } else {
        // Departments are switched off: the fixed code and blank name replace the slip's values
        // whatever IsInit says.
        SRec.CLSS_CD = 999;
        QBSetFixed(SRec.CLSS_NM, QString());
    }
}

TSlip_Rec TDMQBPRMSLIP_Info::GetInfo_ClssByList(int Code)
{
    TSlip_Rec key{};
    key.CLSS_CD = Code;
    TSlip_Rec r{};
    if (SlipInfoCached(ListClssInfo, key, r))
        return r;
    // -1 marks "not found": 0 is a valid department code.
    r = TSlip_Rec{};
    r.CLSS_CD = -1;
    // Leaves the -1 in place when there is no row, which is how the callers recognise a missing
    // department. The mark must therefore be set before this call.
    SetInfo_Clss(Code, r, true);
    // With departments switched off, a request for code 5 yields 999, which is not the key asked
    // for, so the record is returned without being cached.
    if (r.CLSS_CD != -1 && r.CLSS_CD == Code)
        SlipInfoKeep(ListClssInfo, r);
    return r;
}

void TDMQBPRMSLIP_Info::SetInfo_ClssByList(int Code, TSlip_Rec& SRec)
{
    const TSlip_Rec c = GetInfo_ClssByList(Code);
    if (c.CLSS_CD == -1)
        return;
    // The switch is asked again at copying time, so a department cached while departments were in
    // use does not reach the slip once they are not. There is no IsInit here: the code written is
    // the one that was looked up.
    if (InfoUseClss()) {
        SRec.CLSS_CD = c.CLSS_CD;
        QBSetFixed(SRec.CLSS_NM, QBFixedText(c.CLSS_NM));
    } else {
        SRec.CLSS_CD = 999;
        QBSetFixed(SRec.CLSS_NM, QString());
    }
}

// ---- goods ------------------------------------------------------------------------

void TDMQBPRMSLIP_Info::SetGoodsBasic(TFDQuery* Q, TMeisai_Rec& MRec, bool IsInit)
{
    // Without IsInit the line keeps its own texts, codes, GOODS_SEQ and IRI_SU; only the goods
    // group below is refreshed.
    if (IsInit) {
        QBSetFixed(MRec.GOODS_NM, SlipInfoStr(Q, "GOODS_NM"));
        QBSetFixed(MRec.GOODS_TYPE, SlipInfoStr(Q, "GOODS_TYPE"));
        QBSetFixed(MRec.GOODS_UNIT, SlipInfoStr(Q, "GOODS_UNIT"));
        const QString code = SlipInfoStr(Q, "GOODS_CD");
        // Both code fields take the spelling of the master, not the text that was searched for. A
        // code found by adding zeros thus ends up in the line in full.
        QBSetFixed(MRec.INP_GOODS_CD, code);
        QBSetFixed(MRec.GOODS_CD, code);
        MRec.GOODS_SEQ = SlipInfoInt(Q, "GOODS_SEQ");
        MRec.IRI_SU = SlipInfoPrc(Q, "IRI_SU");
    }
    MRec.GOODS_GR = SlipInfoInt(Q, "GOODS_GR");
}

// Reads the working values of the goods, independent of IsInit. The helper must fit how the column
// is stored: SlipInfoInt as it is, SlipInfoPrc for x 10,000 and SlipInfoRit for x 100. A field
// added here must also be added to SetInfo_GoodsByList, or lines filled from the cache will lack
// it.
void TDMQBPRMSLIP_Info::SetGoodsWork(TFDQuery* Q, TMeisai_Rec& MRec)
{
    MRec.WKG_CSTM_CD = SlipInfoInt(Q, "CSTM_CD");
    MRec.WKG_IS_SET_GOODS = SlipInfoInt(Q, "IS_SET_GOODS");
    MRec.WKG_KND_SET_GOODS_PRC_DEF = SlipInfoInt(Q, "KND_SET_GOODS_PRC_DEF");
    MRec.WKG_IS_UTIZEI = SlipInfoInt(Q, "IS_UTIZEI");
    MRec.WKG_UR_CMTX_NO = SlipInfoInt(Q, "UR_CMTX_NO");
    MRec.WKG_SI_CMTX_NO = SlipInfoInt(Q, "SI_CMTX_NO");
    MRec.WKG_KIND = SlipInfoInt(Q, "KIND");
    MRec.WKG_IS_USE_SPECIAL_PRC = SlipInfoInt(Q, "IS_USE_SPECIAL_PRC");
    MRec.WKG_UR_NUKI_PRC1 = SlipInfoPrc(Q, "UR_NUKI_PRC1");
    MRec.WKG_UR_KOMI_PRC1 = SlipInfoPrc(Q, "UR_KOMI_PRC1");
    MRec.WKG_SI_NUKI_PRC = SlipInfoPrc(Q, "SI_NUKI_PRC");
    MRec.WKG_SI_KOMI_PRC = SlipInfoPrc(Q, "SI_KOMI_PRC");
    MRec.WKG_MAX_STOCK_SU = SlipInfoPrc(Q, "MAX_STOCK_SU");
    MRec.WKG_HATTYU_STOCK_SU = SlipInfoPrc(Q, "HATTYU_STOCK_SU");
    MRec.WKG_IS_STOCK_SU = SlipInfoInt(Q, "IS_STOCK_SU");
    MRec.WKG_UR_HONTAI_PRC = SlipInfoPrc(Q, "UR_HONTAI_PRC");
    MRec.WKG_UR_PRC_CMTX = SlipInfoPrc(Q, "UR_PRC_CMTX");
    MRec.WKG_UR_TRADE_NO = SlipInfoInt(Q, "UR_TRADE_NO");
    MRec.WKG_SI_TRADE_NO = SlipInfoInt(Q, "SI_TRADE_NO");
    MRec.WKG_IS_STOCK_MESSAGE = SlipInfoInt(Q, "IS_STOCK_MESSAGE");
    MRec.WKG_UR_SURYO_KETA = SlipInfoInt(Q, "UR_SURYO_KETA");
    MRec.WKG_SI_SURYO_KETA = SlipInfoInt(Q, "SI_SURYO_KETA");
    MRec.WKG_UR_PRICE_KETA = SlipInfoInt(Q, "UR_PRICE_KETA");
    MRec.WKG_SI_PRICE_KETA = SlipInfoInt(Q, "SI_PRICE_KETA");
    MRec.WKG_KND_UR_KAZEI = SlipInfoInt(Q, "KND_UR_KAZEI");
    MRec.WKG_KND_SI_KAZEI = SlipInfoInt(Q, "KND_SI_KAZEI");
    MRec.WKG_IS_USE_UR_CMTX_NO = SlipInfoInt(Q, "IS_USE_UR_CMTX_NO");
    MRec.WKG_IS_USE_SI_CMTX_NO = SlipInfoInt(Q, "IS_USE_SI_CMTX_NO");
    MRec.WKG_UR_FIX_CMTX_RIT = SlipInfoRit(Q, "UR_FIX_CMTX_RIT");
    MRec.WKG_SI_FIX_CMTX_RIT = SlipInfoRit(Q, "SI_FIX_CMTX_RIT");
    MRec.WKG_IS_REVERSE_KAZEI_FUKAZEI = SlipInfoInt(Q, "IS_REVERSE_KAZEI_FUKAZEI");
    MRec.WKG_IS_USE_WTAX_7SERIES = SlipInfoInt(Q, "IS_USE_WTAX_7SERIES");
    // Takes GOODS_SEQ from the row, not from MRec: without IsInit the line may still carry the
    // number of other goods.
    MRec.WKST_STOCK_SU = InfoGoodsStockSu(SlipInfoInt(Q, "GOODS_SEQ"));
}

// Asks the master module for the stock in the month that PROC_YM gives. The result is zero when
// one of the two modules does not exist, so a zero does not prove that the stock is empty.
Currency TDMQBPRMSLIP_Info::InfoGoodsStockSu(int Goods_SEQ)
{
    if (DMQB_MASTER == nullptr || DM_MOSINFO == nullptr)
        return Currency();
    return DMQB_MASTER->Get_StockSu(Goods_SEQ, DM_MOSINFO->AsInteger(62, QStringLiteral("PROC_YM")));
}

// Finds the row by goods code and passes it to the two readers; SetInfo_GoodsBySEQ does the same
// by number. An unknown code leaves the line untouched, which GetInfo_GoodsByList relies on to
// notice missing goods.
void TDMQBPRMSLIP_Info::SetInfo_Goods(const QString& Code, TMeisai_Rec& MRec, bool IsInit)
{
    TFDQuery* q = nullptr;
    if (!GetQuery_Goods(Code, q))
        return;
    SetGoodsBasic(q, MRec, IsInit);
    SetGoodsWork(q, MRec);
}

void TDMQBPRMSLIP_Info::SetInfo_GoodsBySEQ(int SeqNo, TMeisai_Rec& MRec, bool IsInit)
{
    TFDQuery* q = nullptr;
    if (!GetQuery_GoodsBySEQ(SeqNo, q))
        return;
    SetGoodsBasic(q, MRec, IsInit);
    SetGoodsWork(q, MRec);
}

int TDMQBPRMSLIP_Info::FindGoodsInList(const QString& Code, bool IsAutoCD)
{
    // The key field holds 16 characters and a terminator, so a longer code is cut before it is
    // compared.
    QString code = Code.left(16);
    TMeisai_Rec key{};
    QBSetFixed(key.GOODS_CD, code);
    int i = ListGoodsInfo->IndexOf(key);
    if (i >= 0 || !IsAutoCD)
        return i;
    // Adds one leading zero at a time and stops at the first hit: "123" is tried as "0123", then
    // "00123", and so on up to 16 characters. The least padded cached code therefore wins.
    while (code.size() < 16) {
        code.prepend(QLatin1Char('0'));
        QBSetFixed(key.GOODS_CD, code);
        i = ListGoodsInfo->IndexOf(key);
        if (i >= 0)
            return i;
    }
    return -1;
}

// Returns a copy of the cached goods, loading them on a miss; an empty GOODS_CD in the result
// means not found. With IsAutoCD one miss may load several goods, since every candidate code is
// looked up.
TMeisai_Rec TDMQBPRMSLIP_Info::GetInfo_GoodsByList(const QString& Code, bool IsAutoCD)
{
    TMeisai_Rec result{};
    int i = FindGoodsInList(Code, IsAutoCD);
    if (i >= 0)
        return ListGoodsInfo->Item<TMeisai_Rec>(i);

    QString code = Code;
    QStringList candidates;
    if (IsAutoCD) {
        QString all;
        // Returns the code to search for below and fills the comma-separated candidates. Without
        // the master module the list stays empty, and the method ends with an empty record.
        if (DMQB_MASTER != nullptr)
            code = DMQB_MASTER->ChangeAutoGoodsCD(Code, all);
        // A trailing comma would give an empty last candidate: "0123,00123," must split into two
        // codes, not three.
        if (all.endsWith(QLatin1Char(',')))
            all.chop(1);
        if (all.isEmpty())
            return result;
        candidates = all.split(QLatin1Char(','));
    } else {
        candidates << code;
    }
    for (const QString& c : candidates) {
        TMeisai_Rec line{};
        // Starts from a zeroed line for each candidate, so a code without a row leaves GOODS_CD
        // empty and is skipped below.
        SetInfo_Goods(c, line, true);
        // A candidate already cached is not added twice.
        if (line.GOODS_CD[0] != 0 && ListGoodsInfo->IndexOf(line) < 0)
            ListGoodsInfo->Add(line);
    }
    // Sorted once after the loop rather than for each candidate, and before the list is searched
    // again.
    ListGoodsInfo->Sort();
    // The search is repeated instead of remembering an index, because sorting may have moved the
    // records. It again tries added zeros when IsAutoCD is set.
    i = FindGoodsInList(code, IsAutoCD);
    if (i >= 0)
        return ListGoodsInfo->Item<TMeisai_Rec>(i);
    return result;
}

void TDMQBPRMSLIP_Info::SetInfo_GoodsByList(const QString& Code, TMeisai_Rec& MRec, bool IsInit, bool IsAutoCD)
{
    const TMeisai_Rec c = GetInfo_GoodsByList(Code, IsAutoCD);
    // Goods that were not found leave the line as it was.
    if (c.GOODS_CD[0] == 0)
        return;
    if (IsInit) {
        // Copies the arrays in full, terminator included; both sides are the same record type, so
        // the lengths agree.
        std::copy(std::begin(c.GOODS_NM), std::end(c.GOODS_NM), std::begin(MRec.GOODS_NM));
        std::copy(std::begin(c.GOODS_TYPE), std::end(c.GOODS_TYPE), std::begin(MRec.GOODS_TYPE));
        std::copy(std::begin(c.GOODS_UNIT), std::end(c.GOODS_UNIT), std::begin(MRec.GOODS_UNIT));
        std::copy(std::begin(c.INP_GOODS_CD), std::end(c.INP_GOODS_CD), std::begin(MRec.INP_GOODS_CD));
        std::copy(std::begin(c.GOODS_CD), std::end(c.GOODS_CD), std::begin(MRec.GOODS_CD));
        MRec.GOODS_SEQ = c.GOODS_SEQ;
        MRec.IRI_SU = c.IRI_SU;
    }
    MRec.GOODS_GR = c.GOODS_GR;
    // From here the fields are those SetGoodsWork reads, copied whatever IsInit says. The two
    // lists of fields have to stay in step.
    MRec.WKG_CSTM_CD = c.WKG_CSTM_CD;
    MRec.WKG_IS_SET_GOODS = c.WKG_IS_SET_GOODS;
    MRec.WKG_KND_SET_GOODS_PRC_DEF = c.WKG_KND_SET_GOODS_PRC_DEF;
    MRec.WKG_IS_UTIZEI = c.WKG_IS_UTIZEI;
    MRec.WKG_UR_CMTX_NO = c.WKG_UR_CMTX_NO;
    MRec.WKG_SI_CMTX_NO = c.WKG_SI_CMTX_NO;
    MRec.WKG_KIND = c.WKG_KIND;
    MRec.WKG_IS_USE_SPECIAL_PRC = c.WKG_IS_USE_SPECIAL_PRC;
    MRec.WKG_UR_NUKI_PRC1 = c.WKG_UR_NUKI_PRC1;
    MRec.WKG_UR_KOMI_PRC1 = c.WKG_UR_KOMI_PRC1;
    MRec.WKG_SI_NUKI_PRC = c.WKG_SI_NUKI_PRC;
    MRec.WKG_SI_KOMI_PRC = c.WKG_SI_KOMI_PRC;
    MRec.WKG_MAX_STOCK_SU = c.WKG_MAX_STOCK_SU;
    MRec.WKG_HATTYU_STOCK_SU = c.WKG_HATTYU_STOCK_SU;
    MRec.WKG_IS_STOCK_SU = c.WKG_IS_STOCK_SU;
    MRec.WKG_UR_HONTAI_PRC = c.WKG_UR_HONTAI_PRC;
    MRec.WKG_UR_PRC_CMTX = c.WKG_UR_PRC_CMTX;
    MRec.WKG_UR_TRADE_NO = c.WKG_UR_TRADE_NO;
    MRec.WKG_SI_TRADE_NO = c.WKG_SI_TRADE_NO;
    MRec.WKG_IS_STOCK_MESSAGE = c.WKG_IS_STOCK_MESSAGE;
    MRec.WKG_UR_SURYO_KETA = c.WKG_UR_SURYO_KETA;
    MRec.WKG_SI_SURYO_KETA = c.WKG_SI_SURYO_KETA;
    MRec.WKG_UR_PRICE_KETA = c.WKG_UR_PRICE_KETA;
    MRec.WKG_SI_PRICE_KETA = c.WKG_SI_PRICE_KETA;
    MRec.WKG_KND_UR_KAZEI = c.WKG_KND_UR_KAZEI;
    MRec.WKG_KND_SI_KAZEI = c.WKG_KND_SI_KAZEI;
    MRec.WKG_IS_USE_UR_CMTX_NO = c.WKG_IS_USE_UR_CMTX_NO;
    MRec.WKG_IS_USE_SI_CMTX_NO = c.WKG_IS_USE_SI_CMTX_NO;
    MRec.WKG_UR_FIX_CMTX_RIT = c.WKG_UR_FIX_CMTX_RIT;
    MRec.WKG_SI_FIX_CMTX_RIT = c.WKG_SI_FIX_CMTX_RIT;
    MRec.WKG_IS_REVERSE_KAZEI_FUKAZEI = c.WKG_IS_REVERSE_KAZEI_FUKAZEI;
    MRec.WKG_IS_USE_WTAX_7SERIES = c.WKG_IS_USE_WTAX_7SERIES;
    // This is the stock at the time the goods were cached, not at the time of this call.
    MRec.WKST_STOCK_SU = c.WKST_STOCK_SU;
}

// ---- trade kinds and account items --------------------------------------------------

void TDMQBPRMSLIP_Info::SetInfo_Trade(int SeqNo, int Is_Japan, TMeisai_Rec& MRec)
{
    (void)Is_Japan;
    // A line without a trade kind (0, as the slips' other lookups of trade
    // kinds take it) has none to take: no lookup for each such line.
    TFDQuery* q = nullptr;
    if (SeqNo == 0 || !GetQuery_TradeBySEQ(SeqNo, q))
        return;
    // An account already in the line takes precedence, and each side is decided alone: with
    // DC_REAL_CD 500 and CC_REAL_CD 0, only the CC_ side comes from the trade kind. The SITM code
    // is taken together with its account so that the two belong together.
    if (MRec.DC_REAL_CD == 0) {
        MRec.DC_REAL_CD = SlipInfoInt(q, "DC_REAL_CD");
        QBSetFixed(MRec.DC_SITM_CD, SlipInfoStr(q, "DC_SITM_CD"));
    }
    if (MRec.CC_REAL_CD == 0) {
        MRec.CC_REAL_CD = SlipInfoInt(q, "CC_REAL_CD");
        QBSetFixed(MRec.CC_SITM_CD, SlipInfoStr(q, "CC_SITM_CD"));
    }
    int itemCd = 0;
    QString itemNm;
    // Runs for accounts the line already had as well as for those just taken, so item code and
    // name follow DC_REAL_CD in both cases. It must come after the trade kind has filled the empty
    // sides; an account that is not found leaves the item fields alone.
    if (GetItemByRealCD(MRec.DC_REAL_CD, itemCd, itemNm)) {
        MRec.DC_ITEM_CD = itemCd;
        QBSetFixed(MRec.DC_ITEM_NM, itemNm);
    }
    if (GetItemByRealCD(MRec.CC_REAL_CD, itemCd, itemNm)) {
        MRec.CC_ITEM_CD = itemCd;
        QBSetFixed(MRec.CC_ITEM_NM, itemNm);
    }
}

// Goes the opposite way to the end of SetInfo_Trade: from the item codes in the line to REAL_CD
// and name. The two sides are independent, and one whose code is not found keeps its old values.
void TDMQBPRMSLIP_Info::SetInfo_ItemByItemCD(TMeisai_Rec& MRec)
{
    TFDQuery* item = nullptr;
    if (GetQuery_ItemByItemCD(MRec.DC_ITEM_CD, item)) {
        MRec.DC_REAL_CD = SlipInfoInt(item, "REAL_CD");
        QBSetFixed(MRec.DC_ITEM_NM, SlipInfoStr(item, "ITEM_NM"));
    }
    // The same query pointer is used again, so the DC_ values have to be read before this lookup.
    if (GetQuery_ItemByItemCD(MRec.CC_ITEM_CD, item)) {
        MRec.CC_REAL_CD = SlipInfoInt(item, "REAL_CD");
        QBSetFixed(MRec.CC_ITEM_NM, SlipInfoStr(item, "ITEM_NM"));
    }
}

// ---- bank and warehouses ---------------------------------------------------------------

void TDMQBPRMSLIP_Info::SetInfo_Bank(int SeqNo, TSlip_Rec& SRec)
{
    TFDQuery* q = nullptr;
    if (!GetQuery_Bank(SeqNo, q))
        return;
    // Stored only once the row is found, so an unknown number leaves the slip's former bank
    // complete instead of mixing two.
    SRec.BANK_SEQ = SeqNo;
    QBSetFixed(SRec.WK_KOUZA_NO, SlipInfoStr(q, "KOUZA_NO"));
    QBSetFixed(SRec.WK_BANK_NM, SlipInfoStr(q, "BANK_NAME"));
    SRec.WK_KND_YOKIN = SlipInfoInt(q, "KND_YOKIN");
    SRec.BANK_HIST_SEQ = SlipInfoInt(q, "BANK_HIST_SEQ");
}

void TDMQBPRMSLIP_Info::SetInfo_Soko(bool IsFriSoko, int Code, TSlip_Rec& SRec, bool IsInit)
{
    TFDQuery* q = nullptr;
    if (!GetQuery_Soko(Code, q))
        return;
    // One warehouse row serves either side of the slip, FRI_ or UKE_, and the other side is not
    // touched. Name and kind are refreshed in any case, the code only with IsInit.
    if (IsFriSoko) {
        if (IsInit)
            SRec.FRI_SOKO_CD = Code;
        QBSetFixed(SRec.FRI_SOKO_NM, SlipInfoStr(q, "SOKO_NM"));
        SRec.WK_KND_SOKO_FRI = SlipInfoInt(q, "KND_SOKO");
    } else {
        if (IsInit)
            SRec.UKE_SOKO_CD = Code;
        QBSetFixed(SRec.UKE_SOKO_NM, SlipInfoStr(q, "SOKO_NM"));
        SRec.WK_KND_SOKO_UKE = SlipInfoInt(q, "KND_SOKO");
    }
}

// Passes one side's warehouse from the slip header to a warehouse line without a lookup, so
// SetInfo_Soko or its equivalent must have filled the header first. The names are copied over the
// full length of the slip's array, so the line's array must be at least as long.
void TDMQBPRMSLIP_Info::SetInfo_SokoFromSlip(bool IsFriSoko, const TSlip_Rec& SRec, TSokoMeisai_Rec& SokoRec)
{
    if (IsFriSoko) {
        SokoRec.FRI_SOKO_CD = SRec.FRI_SOKO_CD;
        std::copy(std::begin(SRec.FRI_SOKO_NM), std::end(SRec.FRI_SOKO_NM), std::begin(SokoRec.FRI_SOKO_NM));
        SokoRec.KND_SOKO_FRI = SRec.WK_KND_SOKO_FRI;
    } else {
        SokoRec.UKE_SOKO_CD = SRec.UKE_SOKO_CD;
        std::copy(std::begin(SRec.UKE_SOKO_NM), std::end(SRec.UKE_SOKO_NM), std::begin(SokoRec.UKE_SOKO_NM));
        SokoRec.KND_SOKO_UKE = SRec.WK_KND_SOKO_UKE;
    }
}

// Resets the same three values that SetInfo_Soko sets for a side, so no name or kind is left
// behind without its code. The other side keeps its warehouse.
void TDMQBPRMSLIP_Info::ClearInfo_Soko(bool IsFriSoko, TSlip_Rec& SRec)
{
    if (IsFriSoko) {
        SRec.FRI_SOKO_CD = 0;
        QBSetFixed(SRec.FRI_SOKO_NM, QString());
        SRec.WK_KND_SOKO_FRI = 0;
    } else {
        SRec.UKE_SOKO_CD = 0;
        QBSetFixed(SRec.UKE_SOKO_NM, QString());
        SRec.WK_KND_SOKO_UKE = 0;
    }
}
