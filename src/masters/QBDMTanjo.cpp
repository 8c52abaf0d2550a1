/*
 * Runs one grouped query over the customers of a link group and leaves it open, for the caller to
 * read through qryTanjo.
 */
#include "masters/QBDMTanjo.h"

#include "platform/db/FDQuery.h"

TDMTanjo::TDMTanjo(TComponent* AOwner) : TDM_001(AOwner)
{
    qryTanjo = new TFDQuery(this);
    qryTanjo->ConnectionName = DMConnectionName();
}

TDMTanjo::~TDMTanjo() = default;

void TDMTanjo::Open(int LinkCd, bool Sales, int FromYm, int ToYm)
{
    qryTanjo->Close();
    // The month window belongs to the ON clause of the outer join. In the WHERE clause it would
    // drop customers without sales in the window, who now come out with 0.
    qryTanjo->SQL->SetText(
        QStringLiteral("SELECT M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM, M.DAIHYO_POST_NM, M.DAIHYO_NM, M.IS_MAN, "
                       "M.DAIHYO_BIRTH_YMD, COALESCE(SUM(A.JUN_GAK), 0) AS TOTAL_SALES FROM QB_TOKUMSTR M JOIN QB_TOKULINK L "
                       "ON L.CSTM_CD = M.CSTM_CD AND L.LINK_CD = :LINK LEFT JOIN QB_MOTHAMNT A ON A.CSTM_CD = M.CSTM_CD AND "
                       "A.IS_TOKUISAKI = 1%1 WHERE M.CSTM_CD <> 999999 GROUP BY M.CSTM_CD, M.CSTM_NM, M.BRANCH_NM, "
                       "M.DAIHYO_POST_NM, M.DAIHYO_NM, M.IS_MAN, M.DAIHYO_BIRTH_YMD ORDER BY M.CSTM_CD")
            .arg(Sales ? QStringLiteral(" AND A.PROC_YM >= :F AND A.PROC_YM <= :T") : QString()));
    qryTanjo->ParamByName(QStringLiteral("LINK"))->Value = LinkCd;
    // F and T stand in the SQL text only with Sales; without it the sum covers all months.
    if (Sales) {
        qryTanjo->ParamByName(QStringLiteral("F"))->Value = FromYm;
        qryTanjo->ParamByName(QStringLiteral("T"))->Value = ToYm;
    }
    qryTanjo->Open();
}
