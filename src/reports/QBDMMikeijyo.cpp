/*
 * Works out, for one month, the tax lines of each customer and the totals over them.
 * MakeMikeijyoList drives it in a fixed order: month values, then slip sums (TrhkGakList,
 * IkkatuList, FZeiBetu), then customer rows crossed with those tax groups (MikeMstrList), and last
 * CalcMikeijyo, which joins the two sides into FList. The later steps read what the earlier ones
 * left in the members, so the order cannot change. The functions in QBMikeijyo hold no state:
 * callers feed them the records of FList in list order to build customer, tax-group and grand
 * totals.
 */
#include "reports/QBDMMikeijyo.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/FormatFloat.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <algorithm>
#include <tuple>
#include <cstring>

namespace QBMikeijyo {

TCFMikeijyoRec EmptyRec()
{
    TCFMikeijyoRec r;
    // The cast to void* lets memset clear a record that has Currency members. The totals rely on
    // this start, since all-zero bytes have to read as amounts of 0 and empty names.
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

TCFMikeijyoTrhkGakRec EmptyTrhkGakRec()
{
    TCFMikeijyoTrhkGakRec r;
    std::memset(static_cast<void*>(&r), 0, sizeof r);
    return r;
}

// The slip sums and the customer rows must both go through this mapping. If one side kept a raw 4
// while the other held 3, CalcMikeijyo would find no match and the sums would be left out.
int MappedKind(int WTax)
{
    if (WTax == 4)
        return 3;
    if (WTax == 6)
        return 5;
    return WTax;
}

int GroupZeiRitsu(int WTax, int Rate)
{
    // Rates and kind codes share one int: kind 1 at rate 1000 gives 1000, kind 4 gives 3 whatever
    // its rate. Rates are in hundredths of a percent, so a rate such as 800 stays well clear of
    // the codes 2, 3 and 5.
    const int k = MappedKind(WTax);
    return k == 1 ? Rate : k;
}

QString ZeiRitsuText(int ZeiRitsu)
{
    switch (ZeiRitsu) {
    case 2:
        return QStringLiteral("輸出");
    case 3:
        return QStringLiteral("非課税");
    case 5:
        return QStringLiteral("不課税");
    default:
        // A rate of 1000 is shown as "10.0%" and 800 as "8.0%".
        return FormatFloat(QStringLiteral("##0.0"), ZeiRitsu / 100.0) + QLatin1Char('%');
    }
}

QString SouKeiRitsuText(int Key)
{
    switch (Key) {
    case 100000:
        return ZeiRitsuText(2);
    case 200000:
        return ZeiRitsuText(3);
    case 300000:
        return ZeiRitsuText(5);
    default:
        // In the tax-group totals the kinds arrive as 100000 and up, so a bare 2, 3 or 5 is not a
        // kind here. Passing it on would print a kind name; it is shown as rate 0 instead.
        return ZeiRitsuText(Key == 2 || Key == 3 || Key == 5 ? 0 : Key);
    }
}

QString HasuText(int Hasu, int CompanyHasu)
{
    static const char16_t* const texts[7] = {u"自社に従う",       u"円未満切り捨て",   u"円未満四捨五入",  u"円未満切り上げ",
                                             u"10円未満切り捨て", u"10円未満四捨五入", u"10円未満切り上げ"};
    // When the customer and the company are both 0, the index stays 0 and the first text is
    // returned.
    const int k = Hasu == 0 ? CompanyHasu : Hasu;
    if (k < 0 || k > 6)
        return QString();
    return QString::fromUtf16(texts[k]);
}

QString JigyoText(int Jigyo)
{
    return DMQB_MASTER ? DMQB_MASTER->DispJigyoKND(Jigyo) : QString();
}

bool IsZeroRow(const TCFMikeijyoRec& R)
{
    // Balances, collections and the unposted tax are not tested. A customer with nothing but a
    // previous balance therefore counts as a zero row.
    return R.SouUri == Currency() && R.NebikiModori == Currency() && R.JyunUri == Currency() && R.Tax == Currency() &&
           R.MikeijyoJyunUri == Currency();
}

void AddTokuiKei(TCFMikeijyoRec& K, const TCFMikeijyoRec& R)
{
    K.CstmCd = R.CstmCd;
    std::memcpy(K.CstmNm, R.CstmNm, sizeof K.CstmNm);
    std::memcpy(K.BranchNm, R.BranchNm, sizeof K.BranchNm);
    K.ZeiRitsu = R.ZeiRitsu;
    K.Jigyo = R.Jigyo;
    K.Simebi = R.Simebi;
    K.Hasu = R.Hasu;
    // These three are per-customer figures that CalcMikeijyo repeats on each tax-group row, so
    // they are assigned, not added. With a previous balance of 1000 on two rows the total must
    // stay 1000, not become 2000.
    K.ZenZan = R.ZenZan;
    K.Nyukin = R.Nyukin;
    K.IkkatuTax = R.IkkatuTax;
    K.SouUri += R.SouUri;
    K.NebikiModori += R.NebikiModori;
    K.JyunUri += R.JyunUri;
    K.Tax += R.Tax;
    K.MikeijyoJyunUri += R.MikeijyoJyunUri;
    K.MikeijyoTax += R.MikeijyoTax;
    K.MikeijyoUri += R.MikeijyoUri;
    K.UtiCmtxGak += R.UtiCmtxGak;
    // Recomputed in full from the accumulated figures, so it is right after any number of rows.
    // Previous 1000, net sales 500, unposted tax 50 and collected 300, with the other two at 0,
    // give 1250. K has to start from EmptyRec for each new customer.
    K.Touzan = K.ZenZan + K.JyunUri + K.IkkatuTax + K.MikeijyoTax - K.Nyukin + K.UtiCmtxGak;
}

int SouKeiKey(int ZeiRitsu)
{
    switch (ZeiRitsu) {
    case 2:
        return 100000;
    case 3:
        return 200000;
    case 5:
        return 300000;
    default:
        return ZeiRitsu;
    }
}

// Only figures that belong to a tax group are summed here. Balances, collections and IkkatuTax
// would be counted once per group, so they reach the grand total through CloseTokuiKei instead.
void AddSouKei(QList<TCFMikeijyoRec>& SouKei, const TCFMikeijyoRec& R)
{
    const int key = SouKeiKey(R.ZeiRitsu);
    for (TCFMikeijyoRec& e : SouKei)
        if (e.ZeiRitsu == key && e.Jigyo == R.Jigyo) {
            e.SouUri += R.SouUri;
            e.NebikiModori += R.NebikiModori;
            e.JyunUri += R.JyunUri;
            e.Tax += R.Tax;
            e.MikeijyoJyunUri += R.MikeijyoJyunUri;
            e.MikeijyoTax += R.MikeijyoTax;
            e.MikeijyoUri += R.MikeijyoUri;
            return;
        }
    TCFMikeijyoRec n = EmptyRec();
    n.ZeiRitsu = key;
    n.Jigyo = R.Jigyo;
    n.SouUri = R.SouUri;
    n.NebikiModori = R.NebikiModori;
    n.JyunUri = R.JyunUri;
    n.Tax = R.Tax;
    n.MikeijyoJyunUri = R.MikeijyoJyunUri;
    n.MikeijyoTax = R.MikeijyoTax;
    n.MikeijyoUri = R.MikeijyoUri;
    // Ordered by key plus business kind; a new entry goes before the first
    // larger one, after every equal one.
    const long long order = static_cast<long long>(key) + n.Jigyo;
    // With entries of order 801 and 1002 in the list, a new one of 1001 stops at the 1002 and goes
    // in at index 1. If nothing is larger, it goes to the end. Keys from 100000 up put the kinds
    // after the ordinary rates.
    int at = static_cast<int>(SouKei.size());
    for (int i = 0; i < SouKei.size(); ++i)
        if (static_cast<long long>(SouKei.at(i).ZeiRitsu) + SouKei.at(i).Jigyo > order) {
            at = i;
            break;
        }
    SouKei.insert(at, n);
}

// Call it once per customer, after that customer's last record and also for the final customer. It
// does not clear TokuiKei, so the caller resets that before the next one.
void CloseTokuiKei(TTotals& T)
{
    T.TTL_TouZan += T.TokuiKei.Touzan;
    // Tax already invoiced on the lines is merged into this sum, so the grand total carries it in
    // IkkatuTax and its own UtiCmtxGak stays 0.
    T.TTL_IkkatsuTax += T.TokuiKei.IkkatuTax + T.TokuiKei.UtiCmtxGak;
    T.TTL_ZENURI += T.TokuiKei.ZenZan;
    T.TTL_NYUKIN += T.TokuiKei.Nyukin;
}

// Draws on two sources: sales and tax from the tax-group totals, balances and collections from the
// company sums. Every customer must be closed before this is called, or the two halves cover
// different customers.
TCFMikeijyoRec ZentaiKei(const TTotals& T)
{
    TCFMikeijyoRec z = EmptyRec();
    for (const TCFMikeijyoRec& e : T.SouKei) {
        z.SouUri += e.SouUri;
        z.NebikiModori += e.NebikiModori;
        z.JyunUri += e.JyunUri;
        z.Tax += e.Tax;
        z.MikeijyoJyunUri += e.MikeijyoJyunUri;
        z.MikeijyoTax += e.MikeijyoTax;
        z.MikeijyoUri += e.MikeijyoUri;
    }
    z.IkkatuTax = T.TTL_IkkatsuTax;
    z.Touzan = T.TTL_TouZan;
    z.ZenZan = T.TTL_ZENURI;
    z.Nyukin = T.TTL_NYUKIN;
    return z;
}

} // namespace QBMikeijyo

using namespace QBMikeijyo;

namespace {

bool MkIsSalesType(int T)
{
    return (T >= 201 && T <= 203) || T == 230;
}

bool MkIsReturnType(int T)
{
    return T == 210 || T == 220;
}

// Closes the query also when reading failed.
struct TMkCloser {
    TFDQuery* Q;
    ~TMkCloser() { Q->Close(); }
};

TFDQuery* MkQuery(TComponent* Owner, const QString& Name)
{
    // The owner frees the query together with its other components, so nothing here deletes it.
    auto* q = new TFDQuery(Owner);
    q->SetName(Name);
    return q;
}

} // namespace

TDMMikeijyo::TDMMikeijyo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryTrhkGak = MkQuery(this, QStringLiteral("qryTrhkGak"));
    qryUri = MkQuery(this, QStringLiteral("qryUri"));
    qryBLRireki = MkQuery(this, QStringLiteral("qryBLRireki"));
    // This text is fixed, so it is set once and only its parameters change per run. The grouping
    // gives at most one row per customer, which suits the lookup by customer code that
    // ReadLastInvoices fills.
    qryBLRireki->SQL->SetText(
        QStringLiteral("SELECT BIL_CSTM_CD, MAX(BIL_PRT_YMD) AS BIL_PRT_YMD FROM QB_BLRIREKI"
                       " WHERE BIL_PRT_YMD BETWEEN :PSTYMD AND :PEDYMD AND IS_LAST_BIL = 1 GROUP BY BIL_CSTM_CD"));
    DataModuleCreate(this);
}

TDMMikeijyo::~TDMMikeijyo()
{
    DataModuleDestroy(this);
}

void TDMMikeijyo::DataModuleCreate(TObject* Sender)
{
    TDM_001::DataModuleCreate(Sender);
    FList.clear();
    TrhkGakList.clear();
    MikeMstrList.clear();
    IkkatuList.clear();
    Indx = iStDay = iEdDay = YYMM = Sime = 0;
    bFromUtiwake = false;
    cUtiwakeTax = Currency();
    InitAPMikeijyoRec(JyoukenRec);
    // The company's rounding and tax settings are read here and not again by MakeMikeijyoList, so
    // a module that lives on keeps the values it started with. Without DM_CTRLINFO they stay 0 and
    // false.
    if (DM_CTRLINFO) {
        DM_CTRLINFO->Refresh();
        JisyaHasu = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_HASU"));
        JisyaCMTX = DM_CTRLINFO->AsInteger(QStringLiteral("KND_CMTX_SHIFT"));
        FIsKiriageEX = DM_CTRLINFO->AsInteger(QStringLiteral("IS_KIRIAGE_EX")) == 1;
    }
}

void TDMMikeijyo::DataModuleDestroy(TObject* Sender)
{
    TDM_001::DataModuleDestroy(Sender);
    FList.clear();
    TrhkGakList.clear();
    MikeMstrList.clear();
    IkkatuList.clear();
}

Currency TDMMikeijyo::Estimate(int Hasu, int Rate, Currency Amount) const
{
    if (!DMQB_MASTER || Rate == 0 || Amount == Currency())
        return Currency();
    // The rate is in hundredths of a percent, hence the division by 10000: rate 1000 on 12345
    // gives 1234.5, which HasuSyori then rounds by the customer's kind or the company's.
    const Currency raw = Currency::MulDiv(Currency(Rate), Amount, Currency(10000));
    return Currency(DMQB_MASTER->HasuSyori(Hasu, JisyaHasu, FIsKiriageEX, raw.ToDouble()));
}

void TDMMikeijyo::SetMonthValues()
{
    YYMM = JyoukenRec.YYYYMM;
    Indx = 0;
    // Cleared first so that without DM_MOSINFO no value of an earlier month survives.
    iStDay = iEdDay = Sime = 0;
    if (!DM_MOSINFO)
        return;
    Indx = DM_MOSINFO->YMToProcIdx(YYMM);
    iStDay = DM_MOSINFO->AsInteger(Indx, QStringLiteral("ST_YMD"));
    iEdDay = DM_MOSINFO->AsInteger(Indx, QStringLiteral("ED_YMD"));
    Sime = DM_MOSINFO->AsInteger(Indx, QStringLiteral("CLOSE_DAY"));
    if (Sime == 0)
        Sime = 99;
}

// The closing-day, code-range and invoice-time conditions on the customer
// master (alias Alias) that every customer read shares.
QString TDMMikeijyo::CustomerConditions(const QString& Alias) const
{
    // Each placeholder written here is bound in BindCustomerConditions under the same test, so the
    // two must be changed together. A range bound of -1 means no limit on that side.
    QString t;
    const TAPMikeijyoRec& c = JyoukenRec;
    if (c.StartTokuiCd != -1)
        t += QStringLiteral(" AND %1.CSTM_CD >= :ST_CD").arg(Alias);
    if (c.EndTokuiCd != -1)
        t += QStringLiteral(" AND %1.CSTM_CD <= :ED_CD").arg(Alias);
    // Kind 3 keeps customers whose closing day equals the one asked for; kind 1 keeps those whose
    // day differs from the month's own closing day, Sime. Other kinds add no condition and leave
    // SIMEBI out of the statement.
    if (c.SimebiKbn == 3)
        t += QStringLiteral(" AND %1.BIL_DAY1 = :SIMEBI").arg(Alias);
    else if (c.SimebiKbn == 1)
        t += QStringLiteral(" AND %1.BIL_DAY1 <> :SIMEBI").arg(Alias);
    // A customer with 0 here is taken as kind 3 only when the company setting is itself 3.
    if (c.IkkatuOnly)
        t += JisyaCMTX == 3 ? QStringLiteral(" AND %1.KND_CMTX_SHIFT IN (0, 3)").arg(Alias)
                            : QStringLiteral(" AND %1.KND_CMTX_SHIFT = 3").arg(Alias);
    return t;
}

void TDMMikeijyo::BindCustomerConditions(TFDQuery* Q) const
{
    const TAPMikeijyoRec& c = JyoukenRec;
    Q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(FLinkCd);
    if (c.StartTokuiCd != -1)
        Q->ParamByName(QStringLiteral("ST_CD"))->SetAsInteger(c.StartTokuiCd);
    if (c.EndTokuiCd != -1)
        Q->ParamByName(QStringLiteral("ED_CD"))->SetAsInteger(c.EndTokuiCd);
    if (c.SimebiKbn == 3)
        Q->ParamByName(QStringLiteral("SIMEBI"))->SetAsInteger(c.Simebi);
    else if (c.SimebiKbn == 1)
        Q->ParamByName(QStringLiteral("SIMEBI"))->SetAsInteger(Sime);
}

QString TDMMikeijyo::MakeTrhkGakSQL() const
{
    // The range bounds go on the billing customer of the slip, which the
    // join makes equal to the master's code.
    QString sql = QStringLiteral(
        "SELECT D.BIL_CSTM_CD, D.PROC_YM, M.QB_WTAX, M.CMTX_RIT, M.KIND, M.TRADE_TYPE, M.KND_REC, M.KND_CMTX_SHIFT,"
        " D.BIL_PRT_YMD, D.BIL_PRT_YOTEI_YMD, SUM(M.KW_TRD_GAK - M.KW_CMTX_GAK) AS KAKEURI,"
        " SUM(M.KW_TRD_GAK - M.KW_CMTX_GAK) AS NEBIKIMODORI, SUM(M.KW_CMTX_GAK) AS TOUGETU_TAX"
        " FROM QB_URDENPYO D INNER JOIN QB_URMEISAI M ON D.DENPYO_ID = M.DENPYO_ID"
        " INNER JOIN QB_TOKUMSTR T ON D.BIL_CSTM_CD = T.CSTM_CD"
        " INNER JOIN QB_TOKULINK L ON T.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD"
        " WHERE D.IS_MUKO = 0 AND D.KND_DENPYO_INP = 2");
    sql += CustomerConditions(QStringLiteral("T"));
    // Takes the month's own lines of every shift kind, plus earlier months' lines of shift kind 3
    // that were not invoiced by the month's end: no invoice date at all, or one after ED_YMD.
    sql += QStringLiteral(" AND (D.PROC_YM = :YM OR (D.PROC_YM < :YM AND (D.BIL_PRT_YMD > :ED_YMD OR D.BIL_PRT_YMD = 0)"
                          " AND M.KND_CMTX_SHIFT = 3))");
    // D.CSTM_CD and T.INITIAL_WORD are grouped only because the ORDER BY below uses them. One
    // billing customer can therefore come back in several runs of rows; CalcMikeijyo adds up all
    // records that match, so the split does no harm to the sums.
    sql += QStringLiteral(" GROUP BY D.BIL_CSTM_CD, D.PROC_YM, M.QB_WTAX, M.CMTX_RIT, M.KIND, M.TRADE_TYPE, M.KND_REC,"
                          " M.KND_CMTX_SHIFT, D.BIL_PRT_YMD, D.BIL_PRT_YOTEI_YMD, D.CSTM_CD, T.INITIAL_WORD");
    const QString dir = JyoukenRec.AscendSort ? QString() : QStringLiteral(" DESC");
    if (JyoukenRec.SortMode == mkjKashira)
        sql += QStringLiteral(" ORDER BY T.INITIAL_WORD") + dir + QStringLiteral(", D.CSTM_CD");
    else
        sql += QStringLiteral(" ORDER BY D.CSTM_CD") + dir;
    // MakeTrhkGakList closes a record whenever customer, kind, rate or business kind changes, so
    // rows of one group should arrive next to each other.
    sql += QStringLiteral(", M.QB_WTAX, M.CMTX_RIT, M.KIND, D.PROC_YM");
    return sql;
}

void TDMMikeijyo::AddIkkatuTax(int CstmCd, Currency Tax)
{
    // Inserting at the lower bound keeps the list sorted by customer without duplicates, which the
    // binary search in GetIkkatuTax depends on.
    auto it = std::lower_bound(IkkatuList.begin(), IkkatuList.end(), CstmCd,
                               [](const TIkkatuTaxRec& R, int Cd) { return R.CstmCd < Cd; });
    if (it != IkkatuList.end() && it->CstmCd == CstmCd) {
        it->Tax += Tax;
        return;
    }
    IkkatuList.insert(it, TIkkatuTaxRec{CstmCd, Tax});
}

Currency TDMMikeijyo::GetIkkatuTax(int CstmCd) const
{
    auto it = std::lower_bound(IkkatuList.cbegin(), IkkatuList.cend(), CstmCd,
                               [](const TIkkatuTaxRec& R, int Cd) { return R.CstmCd < Cd; });
    return it != IkkatuList.cend() && it->CstmCd == CstmCd ? it->Tax : Currency();
}

void TDMMikeijyo::MakeTrhkGakList()
{
    TFDQuery* q = qryTrhkGak;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(MakeTrhkGakSQL());
    BindCustomerConditions(q);
    q->ParamByName(QStringLiteral("YM"))->SetAsInteger(YYMM);
    q->ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(iEdDay);
    // Declared before Open, so the query is closed on every way out, including an exception while
    // reading fields.
    TMkCloser closer{q};
    q->Open();
    TField* fCstm = q->FieldByName(QStringLiteral("BIL_CSTM_CD"));
    TField* fYm = q->FieldByName(QStringLiteral("PROC_YM"));
    TField* fWtax = q->FieldByName(QStringLiteral("QB_WTAX"));
    TField* fRit = q->FieldByName(QStringLiteral("CMTX_RIT"));
    TField* fKind = q->FieldByName(QStringLiteral("KIND"));
    TField* fType = q->FieldByName(QStringLiteral("TRADE_TYPE"));
    TField* fShift = q->FieldByName(QStringLiteral("KND_CMTX_SHIFT"));
    TField* fBil = q->FieldByName(QStringLiteral("BIL_PRT_YMD"));
    TField* fYotei = q->FieldByName(QStringLiteral("BIL_PRT_YOTEI_YMD"));
    TField* fKake = q->FieldByName(QStringLiteral("KAKEURI"));
    TField* fNebiki = q->FieldByName(QStringLiteral("NEBIKIMODORI"));
    TField* fTax = q->FieldByName(QStringLiteral("TOUGETU_TAX"));

    TCFMikeijyoTrhkGakRec body = EmptyTrhkGakRec();
    bool started = false;
    int keyCstm = 0, keyKind = 0, keyRit = 0, keyJigyo = 0;
    for (; !q->Eof(); q->Next()) {
        const int cstm = fCstm->GetAsInteger();
        const int type = fType->GetAsInteger();
        const Currency tax = fTax->GetAsCurrency();
        // These lines carry only tax for the customer as a whole. They are set aside before the
        // group test, so they neither open nor split a group.
        if (type == 290) {
            AddIkkatuTax(cstm, tax);
            continue;
        }
        const int wtax = fWtax->GetAsInteger();
        const int rit = fRit->GetAsInteger();
        const bool month = fYm->GetAsInteger() == YYMM;
        const int kind = MappedKind(wtax);
        // Earlier months get -1 in place of a business kind. That keeps them out of the month's
        // groups and is the mark by which CalcMikeijyo recognises them.
        const int jigyo = month ? fKind->GetAsInteger() : -1;
        if (!started || cstm != keyCstm || kind != keyKind || rit != keyRit || jigyo != keyJigyo) {
            if (started)
                TrhkGakList << body;
            body = EmptyTrhkGakRec();
            started = true;
            keyCstm = cstm;
            keyKind = kind;
            keyRit = rit;
            keyJigyo = jigyo;
        }
        const int shift = fShift->GetAsInteger();
        if (month) {
            body.CstmCd = cstm;
            body.ZeiRitsu = GroupZeiRitsu(wtax, rit);
            body.Jigyo = jigyo;
            const bool sale = MkIsSalesType(type);
            const bool ret = MkIsReturnType(type);
            // Stays 0 for a type that is neither sale nor return, so such a line adds nothing to
            // the net amounts below.
            Currency amount;
            if (sale) {
                amount = fKake->GetAsCurrency();
                body.KakeUri += amount;
            } else if (ret) {
                amount = fNebiki->GetAsCurrency();
                body.NebikiModori += amount;
            }
            if (shift == 3)
                body.SeiJyunUri += amount;
            const int bil = fBil->GetAsInteger();
            // Invoiced means an invoice date no later than the month's end, or no planned invoice
            // date at all. A date after iEdDay counts as not invoiced, even though the invoice
            // exists by now.
            const bool invoiced = (bil != 0 && bil <= iEdDay) || fYotei->GetAsInteger() == 0;
            if (invoiced) {
                body.UtiCmtxGak += tax;
            } else {
                // The tax of an open line is taken by one route only. Shift kind 3 puts the net
                // amount aside for an estimate later; other kinds add the tax already on the line.
                body.MikeijyoGak += amount;
                if (shift == 3)
                    body.SeiMikeijyoGak += amount;
                else
                    body.MikeTax += tax;
            }
            if (sale || ret)
                body.TougetuTax += tax;
            // The month's tax groups of the customer list.
            if (sale || ret)
                FZeiBetu << TZeiBetu{cstm, wtax, rit, jigyo};
        } else if (fYotei->GetAsInteger() != 0) {
            // The plain rate is stored here, not the result of GroupZeiRitsu, because CalcMikeijyo
            // passes it straight to Estimate.
            body.CstmCd = cstm;
            body.ZeiRitsu = rit;
            body.Jigyo = -1;
            body.SeiMikeijyoGak += fKake->GetAsCurrency();
        }
    }
    // The loop stores a record only when the next group begins, so the last one is stored here. An
    // empty result stores nothing.
    if (started)
        TrhkGakList << body;
    // Distinct, in customer, kind, rate and business kind order.
    std::sort(FZeiBetu.begin(), FZeiBetu.end(), [](const TZeiBetu& A, const TZeiBetu& B) {
        return std::tie(A.CstmCd, A.WTax, A.CmtxRit, A.Kind) < std::tie(B.CstmCd, B.WTax, B.CmtxRit, B.Kind);
    });
    // std::unique drops only neighbouring equals, so the sort has to come first. MakeMikeMstrList
    // also relies on the customer order when it walks this list.
    FZeiBetu.erase(std::unique(FZeiBetu.begin(), FZeiBetu.end(),
                               [](const TZeiBetu& A, const TZeiBetu& B) {
                                   return A.CstmCd == B.CstmCd && A.WTax == B.WTax && A.CmtxRit == B.CmtxRit &&
                                          A.Kind == B.Kind;
                               }),
                   FZeiBetu.end());
}

QString TDMMikeijyo::MakeUriSQL() const
{
    // The previous balance is worked back from the month's closing balance: take off net sales
    // with their tax, then add back the collections. Closing 1500, sales 800 and collected 300
    // give 1000. The test on TA.PROC_YM leaves only customers that have a totals row for the
    // month.
    QString sql = QStringLiteral(
        "SELECT T.CSTM_CD, T.INITIAL_WORD, T.BRANCH_NM, T.KND_CMTX_HASU, T.CSTM_NM,"
        " (TA.RCV_CAS_GAK + TA.RCV_YOKIN_GAK + TA.RCV_DRF_GAK + TA.RCV_FURIKOMI_GAK + TA.RCV_NEBIKI_GAK"
        " + TA.RCV_WARIBIKI_GAK + TA.RCV_SHOKUTI_GAK + TA.RCV_SOSAI_GAK + TA.RCV_DENSAI_GAK) AS NYUKIN,"
        " TA.URK_TOU_ZAN - ((TA.UR_URK_SOU_GAK - TA.URNM_URK_GAK) + (TA.UR_URK_SOU_SOTO_GAK - TA.URNM_URK_SOTO_GAK))"
        " + (TA.RCV_CAS_GAK + TA.RCV_YOKIN_GAK + TA.RCV_DRF_GAK + TA.RCV_FURIKOMI_GAK + TA.RCV_NEBIKI_GAK"
        " + TA.RCV_WARIBIKI_GAK + TA.RCV_SHOKUTI_GAK + TA.RCV_SOSAI_GAK + TA.RCV_DENSAI_GAK) AS ZENGETUZAN"
        " FROM QB_TOKUMSTR T INNER JOIN QB_TOKULINK L ON T.CSTM_CD = L.CSTM_CD AND L.LINK_CD = :LINK_CD"
        " LEFT OUTER JOIN QB_TOKUAMNT TA ON T.CSTM_CD = TA.CSTM_CD"
        " WHERE TA.PROC_YM = :YM AND T.CSTM_CD < 999999");
    sql += CustomerConditions(QStringLiteral("T"));
    // Must stay ascending by code whatever order the user chose, because MakeMikeMstrList merges
    // these rows with FZeiBetu. The chosen order is applied afterwards.
    sql += QStringLiteral(" ORDER BY T.CSTM_CD");
    return sql;
}

void TDMMikeijyo::MakeMikeMstrList()
{
    TFDQuery* q = qryUri;
    q->Close();
    q->SQL->Clear();
    q->SQL->SetText(MakeUriSQL());
    BindCustomerConditions(q);
    q->ParamByName(QStringLiteral("YM"))->SetAsInteger(YYMM);
    TMkCloser closer{q};
    q->Open();
    TField* fCd = q->FieldByName(QStringLiteral("CSTM_CD"));
    TField* fInitial = q->FieldByName(QStringLiteral("INITIAL_WORD"));
    TField* fBranch = q->FieldByName(QStringLiteral("BRANCH_NM"));
    TField* fHasu = q->FieldByName(QStringLiteral("KND_CMTX_HASU"));
    TField* fNm = q->FieldByName(QStringLiteral("CSTM_NM"));
    TField* fNyukin = q->FieldByName(QStringLiteral("NYUKIN"));
    TField* fZen = q->FieldByName(QStringLiteral("ZENGETUZAN"));
    int z = 0;
    for (; !q->Eof(); q->Next()) {
        TMikeMstrRec m;
        // Leaves WTax, CmtxRit and Kind at 0 for a customer without tax groups.
        std::memset(static_cast<void*>(&m), 0, sizeof m);
        m.CstmCd = fCd->GetAsInteger();
        StrToFixed(m.CstmNm, 32, fNm->GetAsString());
        StrToFixed(m.BranchNm, 32, fBranch->GetAsString());
        StrToFixed(m.InitialWord, 2, fInitial->GetAsString());
        m.CmtxHasu = fHasu->GetAsInteger();
        m.ZenZan = fZen->GetAsCurrency();
        m.Nyukin = fNyukin->GetAsCurrency();
        bool any = false;
        // Both sides are in customer order, so one cursor passes over FZeiBetu once. Groups of
        // customers missing from this query are stepped over; those of the current customer each
        // become a row.
        while (z < FZeiBetu.size() && FZeiBetu.at(z).CstmCd <= m.CstmCd) {
            const TZeiBetu& g = FZeiBetu.at(z);
            if (g.CstmCd == m.CstmCd) {
                TMikeMstrRec r = m;
                r.WTax = g.WTax;
                r.CmtxRit = g.CmtxRit;
                r.Kind = g.Kind;
                MikeMstrList << r;
                any = true;
            }
            ++z;
        }
        // A customer without sales this month still gets one row. It carries the balance and
        // collections into the totals and gives the tax on earlier months' sales a row to land on.
        if (!any)
            MikeMstrList << m;
    }
    auto tail = [](const TMikeMstrRec& A, const TMikeMstrRec& B) {
        return std::tie(A.WTax, A.CmtxRit, A.Kind) < std::tie(B.WTax, B.CmtxRit, B.Kind);
    };
    const bool asc = JyoukenRec.AscendSort;
    if (JyoukenRec.SortMode == mkjKashira) {
        std::stable_sort(MikeMstrList.begin(), MikeMstrList.end(), [&](const TMikeMstrRec& A, const TMikeMstrRec& B) {
            // Ordinal comparison of the three characters of the word.
            const int c = std::memcmp(A.InitialWord, B.InitialWord, sizeof A.InitialWord) == 0
                              ? 0
                              : (std::lexicographical_compare(std::begin(A.InitialWord), std::end(A.InitialWord),
                                                              std::begin(B.InitialWord), std::end(B.InitialWord))
                                     ? -1
                                     : 1);
            // The direction applies to the word alone; within one word the codes run upward.
            // Either way a customer's rows stay together, which the totals per customer need.
            if (c != 0)
                return asc ? c < 0 : c > 0;
            if (A.CstmCd != B.CstmCd)
                return A.CstmCd < B.CstmCd;
            return tail(A, B);
        });
    } else {
        std::stable_sort(MikeMstrList.begin(), MikeMstrList.end(), [&](const TMikeMstrRec& A, const TMikeMstrRec& B) {
            if (A.CstmCd != B.CstmCd)
                return asc ? A.CstmCd < B.CstmCd : A.CstmCd > B.CstmCd;
            return tail(A, B);
        });
    }
}

void TDMMikeijyo::ReadLastInvoices()
{
    // Customers without an invoice in the month are simply absent, and CalcMikeijyo reads them as
    // 0.
    FLastBil.clear();
    TFDQuery* q = qryBLRireki;
    q->Close();
    q->ParamByName(QStringLiteral("PSTYMD"))->SetAsInteger(iStDay);
    q->ParamByName(QStringLiteral("PEDYMD"))->SetAsInteger(iEdDay);
    TMkCloser closer{q};
    q->Open();
    TField* fCd = q->FieldByName(QStringLiteral("BIL_CSTM_CD"));
    TField* fYmd = q->FieldByName(QStringLiteral("BIL_PRT_YMD"));
    for (; !q->Eof(); q->Next())
        FLastBil.insert(fCd->GetAsInteger(), fYmd->GetAsInteger());
}

void TDMMikeijyo::CalcMikeijyo()
{
    ReadLastInvoices();
    // The work records of each customer in list order; a used one is gone.
    QHash<int, QList<int>> byCstm;
    for (int i = 0; i < TrhkGakList.size(); ++i)
        byCstm[TrhkGakList.at(i).CstmCd] << i;
    // Each slip record may be used once. A customer's earlier-month records match any of its rows,
    // so without this mark they would be added again on every tax group; as it is, they go to the
    // first row.
    QList<bool> used(TrhkGakList.size(), false);

    bool first = true;
    int pCd = 0, pKind = 0, pRit = 0, pJigyo = 0;
    char16_t pInitial[3] = {};
    for (const TMikeMstrRec& m : MikeMstrList) {
        const int kind = MappedKind(m.WTax);
        // Compared by mapped kind, so neighbouring rows that differ only in raw kind, such as 3
        // and 4, give one line. The first of them has already taken the sums of both.
        if (!first && m.CstmCd == pCd && kind == pKind && m.CmtxRit == pRit && m.Kind == pJigyo &&
            std::memcmp(m.InitialWord, pInitial, sizeof pInitial) == 0)
            continue;
        first = false;
        pCd = m.CstmCd;
        pKind = kind;
        pRit = m.CmtxRit;
        pJigyo = m.Kind;
        std::memcpy(pInitial, m.InitialWord, sizeof pInitial);

        TCFMikeijyoRec r = EmptyRec();
        r.CstmCd = m.CstmCd;
        std::memcpy(r.CstmNm, m.CstmNm, sizeof r.CstmNm);
        std::memcpy(r.BranchNm, m.BranchNm, sizeof r.BranchNm);
        r.Jigyo = m.Kind;
        r.Hasu = m.CmtxHasu;
        r.ZenZan = m.ZenZan;
        r.Nyukin = m.Nyukin;
        r.ZeiRitsu = GroupZeiRitsu(m.WTax, m.CmtxRit);
        const auto it = byCstm.constFind(m.CstmCd);
        if (it != byCstm.cend()) {
            for (int i : it.value()) {
                if (used.at(i))
                    continue;
                const TCFMikeijyoTrhkGakRec& w = TrhkGakList.at(i);
                if (w.ZeiRitsu == r.ZeiRitsu && w.Jigyo == r.Jigyo) {
                    r.SouUri += w.KakeUri;
                    r.NebikiModori += w.NebikiModori;
                    // Returns are added, so they have to arrive as negative amounts to lower net
                    // sales: 1000 and -200 give 800.
                    r.JyunUri += w.KakeUri + w.NebikiModori;
                    r.Tax += w.TougetuTax;
                    r.MikeijyoTax += w.MikeTax;
                    r.JyunUriSei += w.SeiJyunUri;
                    r.MikeijyoJyunUri += w.MikeijyoGak;
                    r.MikeGakSei += w.SeiMikeijyoGak;
                    r.UtiCmtxGak += w.UtiCmtxGak;
                    used[i] = true;
                } else if (w.Jigyo == -1) {
                    // Earlier months' sales add only their estimated tax. Their net amount stays
                    // out of this month's unposted sales.
                    const Currency e = Estimate(r.Hasu, w.ZeiRitsu, w.SeiMikeijyoGak);
                    r.MikeijyoTax += e;
                    // The figure for FromUtiwake gathers estimates only; tax already on the slip
                    // lines (MikeTax) is not part of it.
                    if (bFromUtiwake)
                        cUtiwakeTax += e;
                    used[i] = true;
                }
            }
        }
        // Only a taxable group gets the estimate of the invoice-time tax.
        const int rate = kind == 1 ? r.ZeiRitsu : 0;
        // Estimated on the sum of the row, so rounding happens once. At rate 1000 two sales of 105
        // give 21 from 210, where rounding 10.5 twice could give 20 or 22.
        r.Tax += Estimate(r.Hasu, rate, r.JyunUriSei);
        const Currency mike = Estimate(r.Hasu, rate, r.MikeGakSei);
        r.MikeijyoTax += mike;
        // Comes after both estimates, so the amount with tax includes them.
        r.MikeijyoUri = r.MikeijyoJyunUri + r.MikeijyoTax;
        if (bFromUtiwake)
            cUtiwakeTax += mike;
        r.Simebi = FLastBil.value(r.CstmCd, 0);
        r.IkkatuTax = GetIkkatuTax(r.CstmCd);
        // The balance makes sense only per customer, so the row leaves it 0 and AddTokuiKei works
        // it out.
        r.Touzan = Currency();
        FList << r;
    }
}

bool TDMMikeijyo::MakeMikeijyoList()
{
    FList.clear();
    TrhkGakList.clear();
    MikeMstrList.clear();
    IkkatuList.clear();
    // MakeTrhkGakList only appends to this list, so groups of an earlier run would otherwise come
    // back as extra rows.
    FZeiBetu.clear();
    // FromUtiwake has already chosen its own link code, which must not be replaced by the user's.
    if (!bFromUtiwake)
        FLinkCd = TLK_EXEINFO.LinkCd;
    SetMonthValues();
    MakeTrhkGakList();
    MakeMikeMstrList();
    const bool found = !MikeMstrList.isEmpty();
    // Without customers FList stays empty and the result is false.
    if (found)
        CalcMikeijyo();
    return found;
}

Currency TDMMikeijyo::FromUtiwake(int LK_YM)
{
    // The flag and the conditions below stay set after the call, so a later MakeMikeijyoList on
    // the same object still runs with FLinkCd -1. The sum is reset here because CalcMikeijyo only
    // adds to it.
    bFromUtiwake = true;
    cUtiwakeTax = Currency();
    JyoukenRec.YYYYMM = LK_YM;
    // Kind 2 matches neither closing-day test in CustomerConditions, so every closing day is
    // included and the Simebi set next is not read by the queries.
    JyoukenRec.SimebiKbn = 2;
    JyoukenRec.Simebi = 99;
    JyoukenRec.TotalOnly = true;
    JyoukenRec.StartTokuiCd = 0;
    JyoukenRec.EndTokuiCd = 999999;
    JyoukenRec.IkkatuOnly = false;
    JyoukenRec.SortMode = mkjCode;
    JyoukenRec.AscendSort = true;
    // Every customer, whatever the user's access group.
    FLinkCd = -1;
    MakeMikeijyoList();
    return cUtiwakeTax;
}

bool TDMMikeijyo::NeedPrtAri()
{
    // Without DMQB_MASTER the answer is false.
    return DMQB_MASTER && DMQB_MASTER->GetCnt_NeedPrt_Seikyu(iEdDay, true) > 0;
}
