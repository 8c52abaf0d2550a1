#include "reports/QBDMUrExpect.h"

#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "shell/TLK_EXEINFO.h"

namespace {

void SetRange(TFDQuery* Q, int Start, int End)
{
    Q->Close();
    Q->ParamByName(QStringLiteral("START"))->SetAsInteger(Start);
    Q->ParamByName(QStringLiteral("END"))->SetAsInteger(End);
    if (Q->FindParam(QStringLiteral("LINK_CD")))
        Q->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
}

int ProcYm(int Idx)
{
    return DM_MOSINFO ? DM_MOSINFO->AsInteger(Idx, QStringLiteral("PROC_YM")) : 0;
}

} // namespace

TDMUrExpect::TDMUrExpect(TComponent* AOwner, int KndRec) : TDM_001(AOwner), FKndRec(KndRec)
{
    auto make = [this](const char* Name) {
        auto* q = new TFDQuery(this);
        q->SetName(QLatin1String(Name));
        return q;
    };
    qryTouki = make("qryTouki");
    qryToukiTrn = make("qryToukiTrn");
    qryKijun_Jsk = make("qryKijun_Jsk");
    qryKijun_Ysk = make("qryKijun_Ysk");
    qryRaiki = make("qryRaiki");
    qryZenki = make("qryZenki");
}

TDMUrExpect::~TDMUrExpect() = default;

void TDMUrExpect::SetStatements(const QString& Keys, const QString& Trn, const QString& Kijun, const QString& Raiki,
                                const QString& Zenki)
{
    qryTouki->SQL->SetText(Keys);
    qryToukiTrn->SQL->SetText(Trn);
    qryKijun_Jsk->SQL->SetText(Kijun);
    qryKijun_Ysk->SQL->SetText(Kijun);
    qryRaiki->SQL->SetText(Raiki);
    qryZenki->SQL->SetText(Zenki);
}

void TDMUrExpect::Execute1(int LK_Start, int LK_End)
{
    const int t = DM_MOSINFO ? DM_MOSINFO->Tougetu() : 60;
    qryTouki->Close();
    qryTouki->ParamByName(QStringLiteral("LINK_CD"))->SetAsInteger(TLK_EXEINFO.LinkCd);
    SetRange(qryToukiTrn, LK_Start, LK_End);
    SetRange(qryKijun_Jsk, ProcYm(t - 11), ProcYm(t));
    SetRange(qryKijun_Ysk, ProcYm(t - 12), ProcYm(t - 1));
    qryTouki->Open();
    qryToukiTrn->Open();
    qryKijun_Jsk->Open();
    qryKijun_Ysk->Open();
}

void TDMUrExpect::Execute2(int LK_Start, int LK_End)
{
    SetRange(qryRaiki, LK_Start, LK_End);
    qryRaiki->Open();
}

void TDMUrExpect::Execute3(int LK_Start, int LK_End)
{
    SetRange(qryZenki, LK_Start, LK_End);
    qryZenki->Open();
}

void TDMUrExpect::AllClose()
{
    for (TFDQuery* q : {qryTouki, qryToukiTrn, qryKijun_Jsk, qryKijun_Ysk, qryRaiki, qryZenki})
        q->Close();
}

// ---- customers ----------------------------------------------------------------

TDMUrTokuExpect::TDMUrTokuExpect(TComponent* AOwner) : TDMUrExpect(AOwner, 1)
{
    DataModuleCreate(this);
    SetStatements(
        QStringLiteral("SELECT M.CSTM_CD AS CODE, M.CSTM_NM AS NAME, M.CSTM_NM2 AS NAME2, L.IS_DSP FROM QB_TOKUMSTR M "
                       "INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK_CD) ORDER BY M.CSTM_CD"),
        QStringLiteral("SELECT M.KEY_CD, M.PROC_YM, SUM(M.EST_GAK) AS EST_GAK, SUM(M.EST_CNT) AS EST_CNT, "
                       "SUM(M.EST_UR_GAK) AS EST_UR_GAK FROM QB_ESTMAMNT M INNER JOIN QB_TOKULINK L ON "
                       "(L.CSTM_CD = M.KEY_CD AND L.LINK_CD = :LINK_CD) WHERE M.KND_REC = 1 AND M.PROC_YM BETWEEN :START "
                       "AND :END GROUP BY M.KEY_CD, M.PROC_YM ORDER BY M.KEY_CD, M.PROC_YM"),
        QStringLiteral("SELECT M.KEY_CD, SUM(M.EST_GAK) AS EST_GAK, SUM(M.EST_CNT) AS EST_CNT, SUM(M.EST_UR_GAK) AS "
                       "EST_UR_GAK FROM QB_ESTMAMNT M INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = M.KEY_CD AND L.LINK_CD = "
                       ":LINK_CD) WHERE M.KND_REC = 1 AND M.PROC_YM BETWEEN :START AND :END GROUP BY M.KEY_CD ORDER BY "
                       "M.KEY_CD"),
        QStringLiteral("SELECT M.CSTM_CD AS CODE, M.CSTM_NM AS NAME, M.CSTM_NM2 AS NAME2, L.IS_DSP, SUM(E.EST_GAK) AS "
                       "EST_GAK, SUM(E.EST_CNT) AS EST_CNT FROM QB_TOKUMSTR M INNER JOIN QB_ESTMAMNT E ON (E.KEY_CD = "
                       "M.CSTM_CD) INNER JOIN QB_TOKULINK L ON (L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK_CD) WHERE "
                       "E.KND_REC = 1 AND E.PROC_YM BETWEEN :START AND :END GROUP BY M.CSTM_CD, M.CSTM_NM, M.CSTM_NM2, "
                       "L.IS_DSP ORDER BY M.CSTM_CD"),
        QStringLiteral("SELECT M.CSTM_CD AS CODE, M.CSTM_NM AS NAME, M.CSTM_NM2 AS NAME2, L.IS_DSP, SUM(E.EST_UR_GAK) AS "
                       "EST_UR_GAK FROM QB_TOKUMSTR M INNER JOIN QB_ESTMAMNT E ON (E.KEY_CD = M.CSTM_CD) INNER JOIN "
                       "QB_TOKULINK L ON (L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK_CD) WHERE E.KND_REC = 1 AND "
                       "E.PROC_YM BETWEEN :START AND :END GROUP BY M.CSTM_CD, M.CSTM_NM, M.CSTM_NM2, L.IS_DSP ORDER BY "
                       "M.CSTM_CD"));
}

TDMUrTokuExpect::~TDMUrTokuExpect()
{
    DataModuleDestroy(this);
}

// ---- staff --------------------------------------------------------------------

TDMUrTantExpect::TDMUrTantExpect(TComponent* AOwner) : TDMUrExpect(AOwner, 2)
{
    DataModuleCreate(this);
    SetStatements(
        QStringLiteral("SELECT M.TANTO_CD AS CODE, M.TANTO_NM AS NAME, '' AS NAME2, 1 AS IS_DSP FROM QB_TANTMSTR M "
                       "INNER JOIN QB_TANTLINK L ON (L.TANTO_CD = M.TANTO_CD AND L.LINK_CD = :LINK_CD) ORDER BY M.TANTO_CD"),
        QStringLiteral("SELECT M.KEY_CD, M.PROC_YM, SUM(M.EST_GAK) AS EST_GAK, SUM(M.EST_CNT) AS EST_CNT, "
                       "SUM(M.EST_UR_GAK) AS EST_UR_GAK FROM QB_ESTMAMNT M INNER JOIN QB_TANTLINK L ON "
                       "(L.TANTO_CD = M.KEY_CD AND L.LINK_CD = :LINK_CD) WHERE M.KND_REC = 2 AND M.PROC_YM BETWEEN :START "
                       "AND :END GROUP BY M.KEY_CD, M.PROC_YM ORDER BY M.KEY_CD, M.PROC_YM"),
        QStringLiteral("SELECT M.KEY_CD, SUM(M.EST_GAK) AS EST_GAK, SUM(M.EST_CNT) AS EST_CNT, SUM(M.EST_UR_GAK) AS "
                       "EST_UR_GAK FROM QB_ESTMAMNT M INNER JOIN QB_TANTLINK L ON (L.TANTO_CD = M.KEY_CD AND L.LINK_CD = "
                       ":LINK_CD) WHERE M.KND_REC = 2 AND M.PROC_YM BETWEEN :START AND :END GROUP BY M.KEY_CD ORDER BY "
                       "M.KEY_CD"),
        QStringLiteral("SELECT M.TANTO_CD AS CODE, M.TANTO_NM AS NAME, '' AS NAME2, 1 AS IS_DSP, SUM(E.EST_GAK) AS "
                       "EST_GAK, SUM(E.EST_CNT) AS EST_CNT FROM QB_TANTMSTR M INNER JOIN QB_ESTMAMNT E ON (E.KEY_CD = "
                       "M.TANTO_CD) INNER JOIN QB_TANTLINK L ON (L.TANTO_CD = M.TANTO_CD AND L.LINK_CD = :LINK_CD) WHERE "
                       "E.KND_REC = 2 AND E.PROC_YM BETWEEN :START AND :END GROUP BY M.TANTO_CD, M.TANTO_NM ORDER BY "
                       "M.TANTO_CD"),
        QStringLiteral("SELECT M.TANTO_CD AS CODE, M.TANTO_NM AS NAME, '' AS NAME2, 1 AS IS_DSP, SUM(E.EST_UR_GAK) AS "
                       "EST_UR_GAK FROM QB_TANTMSTR M INNER JOIN QB_ESTMAMNT E ON (E.KEY_CD = M.TANTO_CD) INNER JOIN "
                       "QB_TANTLINK L ON (L.TANTO_CD = M.TANTO_CD AND L.LINK_CD = :LINK_CD) WHERE E.KND_REC = 2 AND "
                       "E.PROC_YM BETWEEN :START AND :END GROUP BY M.TANTO_CD, M.TANTO_NM ORDER BY M.TANTO_CD"));
}

TDMUrTantExpect::~TDMUrTantExpect()
{
    DataModuleDestroy(this);
}
