/*
 * Joins master rows with period totals in memory: Execute reads a subject's grouped sums into a
 * hash by key, then walks the master rows of the user's link code and attaches the sums it finds.
 * The subject's enum value indexes the statements, the queries, the row lists and the open flags
 * alike, so all of them must keep one order. An open flag makes further calls return at once until
 * Close clears it. ExecuteClient and CloseClient handle the customer counts in the same way.
 */
#include "reports/QBDMJuni.h"

#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

namespace {

// Closes the query at the end of the scope, also when reading throws; the rows live on in the
// module's own lists.
struct TJuniCloser {
    TFDQuery* Q;
    ~TJuniCloser() { Q->Close(); }
};

// The statements of a subject: its master rows in the user's group and its period totals.
struct TJuniSql {
    const char* Master;
    const char* Totals;
};

// Indexed by TJuniSubject: staff, customers, goods, groups. Execute relies on the shared aliases
// KEY_ID, KEY_NM, URI and ARARI; only the customers deliver KEY_NM2 and IS_DSP, and only the goods
// KEY_CD.
const TJuniSql kSql[4] = {
    {"SELECT M.TANTO_CD AS KEY_ID, M.TANTO_NM AS KEY_NM FROM QB_TANTMSTR M INNER JOIN QB_TANTLINK L "
     "ON L.TANTO_CD = M.TANTO_CD AND L.LINK_CD = :LINK_CD ORDER BY M.TANTO_CD",
     "SELECT A.TANTO_CD AS KEY_ID, SUM(A.JUN_GAK) AS URI, SUM(A.ARARI_GAK) AS ARARI FROM QB_MOTHAMNT A "
     "WHERE A.PROC_YM BETWEEN :BEGIN_YM AND :END_YM AND A.IS_TOKUISAKI = 1 GROUP BY A.TANTO_CD"},
    {"SELECT M.CSTM_CD AS KEY_ID, M.CSTM_NM AS KEY_NM, M.CSTM_NM2 AS KEY_NM2, L.IS_DSP FROM QB_TOKUMSTR M "
     "INNER JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK_CD ORDER BY M.CSTM_CD",
     "SELECT A.CSTM_CD AS KEY_ID, SUM(A.JUN_GAK) AS URI, SUM(A.ARARI_GAK) AS ARARI FROM QB_MOTHAMNT A "
     "WHERE A.PROC_YM BETWEEN :BEGIN_YM AND :END_YM AND A.IS_TOKUISAKI = 1 GROUP BY A.CSTM_CD"},
    {"SELECT M.GOODS_SEQ AS KEY_ID, M.GOODS_CD AS KEY_CD, M.GOODS_NM AS KEY_NM FROM QB_GODSMSTR M "
     "INNER JOIN QB_GODSLINK L ON L.GOODS_SEQ = M.GOODS_SEQ AND L.LINK_CD = :LINK_CD ORDER BY M.GOODS_SEQ",
     "SELECT A.GOODS_SEQ AS KEY_ID, SUM(A.JUN_GAK) AS URI, SUM(A.ARARI_GAK) AS ARARI FROM QB_MOTHAMNT A "
     "WHERE A.PROC_YM BETWEEN :BEGIN_YM AND :END_YM AND A.IS_TOKUISAKI = 1 GROUP BY A.GOODS_SEQ"},
    {"SELECT M.GOODS_GR AS KEY_ID, M.GOODS_GR_NM AS KEY_NM FROM QB_GODSGRUP M INNER JOIN QB_GDGRLINK L "
     "ON L.GOODS_GR = M.GOODS_GR AND L.LINK_CD = :LINK_CD ORDER BY M.GOODS_GR",
     "SELECT A.GOODS_GR AS KEY_ID, SUM(A.JUN_GAK) AS URI, SUM(A.ARARI_GAK) AS ARARI FROM QB_MOTHAMNT A "
     "WHERE A.PROC_YM BETWEEN :BEGIN_YM AND :END_YM AND A.IS_TOKUISAKI = 1 GROUP BY A.GOODS_GR"},
};

} // namespace

TDMJuni::TDMJuni(TComponent* AOwner) : TDM_001(AOwner)
{
    // The module is the owner of each query, so the destructor has nothing to delete by hand.
    const auto make = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QLatin1String(Name));
        return q;
    };
    qryTanto = make("qryTanto");
    qryCstm = make("qryCstm");
    qryGods = make("qryGods");
    qryGroup = make("qryGroup");
    qryTantoTrn = make("qryTantoTrn");
    qryCstmTrn = make("qryCstmTrn");
    qryGodsTrn = make("qryGodsTrn");
    qryGroupTrn = make("qryGroupTrn");
    qryClient = make("qryClient");
    DataModuleCreate(this);
}

TDMJuni::~TDMJuni() = default;

void TDMJuni::Execute(TJuniSubject Subject, int BeginYM, int EndYM)
{
    const int s = static_cast<int>(Subject);
    // The period is not compared: a caller that wants other months must Close the subject first,
    // or it keeps the rows of the earlier period.
    if (FOpen[s])
        return;
    // Both arrays follow the order of TJuniSubject, like kSql.
    TFDQuery* const masters[] = {qryTanto, qryCstm, qryGods, qryGroup};
    TFDQuery* const totals[] = {qryTantoTrn, qryCstmTrn, qryGodsTrn, qryGroupTrn};
    ++FReads;
    std::vector<TJuniSource>& rows = FRows[s];
    // A read that failed half way may have left rows here without setting the open flag; they
    // would otherwise appear twice.
    rows.clear();
    // The period totals, found by key from the master walk in memory. They
    // are summed over the totals alone: the master walk holds only the keys
    // of the user's group, so the others are never looked up, and joining
    // the link table to every totals row cost more than the whole sum.
    QHash<int, std::pair<Currency, Currency>> sums;
    {
        TFDQuery* q = totals[s];
        q->Close();
        q->SQL->SetText(QLatin1String(kSql[s].Totals));
        q->ParamByName(QStringLiteral("BEGIN_YM"))->SetAsInteger(BeginYM);
        q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(EndYM);
        TJuniCloser closer{q};
        q->Open();
        // The fields are looked up once before the loop rather than by name for each row.
        TField* k = q->FieldByName(QStringLiteral("KEY_ID"));
        TField* u = q->FieldByName(QStringLiteral("URI"));
        TField* a = q->FieldByName(QStringLiteral("ARARI"));
        for (; !q->Eof(); q->Next())
            sums.insert(k->GetAsInteger(), {u->GetAsCurrency(), a->GetAsCurrency()});
    }
    TFDQuery* q = masters[s];
    q->Close();
    q->SQL->SetText(QLatin1String(kSql[s].Master));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    TJuniCloser closer{q};
    q->Open();
    TField* k = q->FieldByName(QStringLiteral("KEY_ID"));
    TField* n = q->FieldByName(QStringLiteral("KEY_NM"));
    // These columns exist only in the statement of their subject, so the pointers stay null for
    // the others and are tested in the loop.
    TField* cd = Subject == TJuniSubject::jsGoods ? q->FieldByName(QStringLiteral("KEY_CD")) : nullptr;
    TField* n2 = Subject == TJuniSubject::jsCstm ? q->FieldByName(QStringLiteral("KEY_NM2")) : nullptr;
    TField* dsp = Subject == TJuniSubject::jsCstm ? q->FieldByName(QStringLiteral("IS_DSP")) : nullptr;
    for (; !q->Eof(); q->Next()) {
        TJuniSource r;
        r.Key = k->GetAsInteger();
        // Goods show their own code, as their key is the internal GOODS_SEQ; for the other
        // subjects the key is the code.
        r.Code = cd ? cd->GetAsString() : QString::number(r.Key);
        r.Name = n->GetAsString();
        if (n2)
            r.ShortName = n2->GetAsString();
        if (dsp)
            r.IsDsp = dsp->GetAsInteger();
        // A master row without sales in the period stays in the list with zero amounts.
        const auto it = sums.constFind(r.Key);
        if (it != sums.constEnd()) {
            r.Uri = it->first;
            r.Arari = it->second;
        }
        rows.push_back(std::move(r));
    }
    // Set last, so that an exception on the way leaves the subject closed and the next call reads
    // again.
    FOpen[s] = true;
}

void TDMJuni::Close(TJuniSubject Subject)
{
    // Drops the rows as well, so a reference obtained from Rows shows an empty list afterwards.
    const int s = static_cast<int>(Subject);
    FOpen[s] = false;
    FRows[s].clear();
}

void TDMJuni::ExecuteClient()
{
    if (FClientOpen)
        return;
    ++FReads;
    FClients.clear();
    TFDQuery* q = qryClient;
    q->Close();
    // Every customer of a staff member counts, whatever its own group.
    q->SQL->SetText(QStringLiteral("SELECT M.TANTO_CD, (SELECT COUNT(*) FROM QB_TOKUMSTR T WHERE T.TANTO_CD = M.TANTO_CD) "
                                   "AS CLIENT_SU FROM QB_TANTMSTR M INNER JOIN QB_TANTLINK L ON L.TANTO_CD = M.TANTO_CD "
                                   "AND L.LINK_CD = :LINK_CD"));
    // The link code limits the staff listed, not the customers counted for them.
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    TJuniCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next())
        FClients.insert(q->FieldByName(QStringLiteral("TANTO_CD"))->GetAsInteger(),
                        q->FieldByName(QStringLiteral("CLIENT_SU"))->GetAsInteger());
    // As in Execute, the flag is set only after the whole read. Staff without customers are stored
    // with 0, and ClientCount also gives 0 for a code that was not read.
    FClientOpen = true;
}

void TDMJuni::CloseClient()
{
    FClientOpen = false;
    FClients.clear();
}
