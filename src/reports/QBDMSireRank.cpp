/*
 * Collects the source rows of the supplier ranking in two passes: first the period's sums per
 * supplier, kept in a hash, then the supplier master, where each supplier picks up its sums by
 * code. Driving the result from the master keeps suppliers without purchases in the list.
 * ExecuteSireRank refills FRows on every call, and the rows stay available after both queries are
 * closed.
 */
#include "reports/QBDMSireRank.h"

#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

#include <QHash>

namespace {

// Closes the query when the scope is left, also when opening or reading throws.
struct TSireCloser {
    TFDQuery* Q;
    ~TSireCloser() { Q->Close(); }
};

} // namespace

TDMSireRank::TDMSireRank(TComponent* AOwner) : TDM_001(AOwner)
{
    qrySireRank = new TFDQuery(this);
    qrySireRank->SetName(QStringLiteral("qrySireRank"));
    QrySireTrn = new TFDQuery(this);
    QrySireTrn->SetName(QStringLiteral("QrySireTrn"));
    DataModuleCreate(this);
}

TDMSireRank::~TDMSireRank() = default;

void TDMSireRank::ExecuteSireRank(int LK_Start, int LK_End)
{
    FRows.clear();
    // Per supplier code: the purchase sum first, the discount sum second. GROUP BY CSTM_CD gives
    // one row a code, so no insert replaces another.
    QHash<int, std::pair<Currency, Currency>> sums;
    {
        TFDQuery* q = QrySireTrn;
        q->Close();
        q->SQL->SetText(QStringLiteral(
            "SELECT M.CSTM_CD, SUM(M.JUN_GAK) AS SIRE_GAK, SUM(M.NM_GAK) AS WARI_GAK FROM QB_MOTHAMNT M "
            "INNER JOIN QB_SIRELINK L ON L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK_CD "
            "WHERE M.IS_TOKUISAKI = 0 AND M.PROC_YM BETWEEN :START_YM AND :END_YM GROUP BY M.CSTM_CD ORDER BY M.CSTM_CD"));
        q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
        q->ParamByName(QStringLiteral("START_YM"))->SetAsInteger(LK_Start);
        q->ParamByName(QStringLiteral("END_YM"))->SetAsInteger(LK_End);
        TSireCloser closer{q};
        q->Open();
        for (; !q->Eof(); q->Next())
            sums.insert(q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger(),
                        {q->FieldByName(QStringLiteral("SIRE_GAK"))->GetAsCurrency(),
                         q->FieldByName(QStringLiteral("WARI_GAK"))->GetAsCurrency()});
    }
    TFDQuery* q = qrySireRank;
    q->Close();
    q->SQL->SetText(QStringLiteral("SELECT S.CSTM_CD, S.CSTM_NM, S.CSTM_NM2, L.IS_DSP FROM QB_SIREMSTR S INNER JOIN QB_SIRELINK L "
                                   "ON L.CSTM_CD = S.CSTM_CD AND L.LINK_CD = :LINK_CD ORDER BY S.CSTM_CD"));
    q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    TSireCloser closer{q};
    q->Open();
    for (; !q->Eof(); q->Next()) {
        TJuniSource r;
        r.Key = q->FieldByName(QStringLiteral("CSTM_CD"))->GetAsInteger();
        r.Code = QString::number(r.Key);
        r.Name = q->FieldByName(QStringLiteral("CSTM_NM"))->GetAsString().left(32);
        r.ShortName = q->FieldByName(QStringLiteral("CSTM_NM2"))->GetAsString().left(20);
        r.IsDsp = q->FieldByName(QStringLiteral("IS_DSP"))->GetAsInteger();
        const auto it = sums.constFind(r.Key);
        // A supplier without rows in the period keeps the amounts TJuniSource starts with.
        if (it != sums.constEnd()) {
            r.Uri = it->first;
            r.Arari = it->second;
        }
        FRows.push_back(std::move(r));
    }
}
