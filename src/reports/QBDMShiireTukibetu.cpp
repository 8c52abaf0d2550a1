/*
 * Prepares three queries for one supplier and opens none of them. Two carry the same monthly
 * purchase statement, so both can be open at once; the third looks up the supplier itself. Each
 * setter closes its query before changing text and values, and the caller must open it afterwards.
 */
#include "reports/QBDMShiireTukibetu.h"

#include "platform/db/FDQuery.h"

namespace {

void SetPurchaseSQL(TFDQuery* Q, int CstmCd, int Kisyu, int Kimatu)
{
    Q->Close();
    // A month without purchase rows gives no row at all, so the result can be shorter than the
    // period.
    Q->SQL->SetText(QStringLiteral("SELECT PROC_YM, SUM(JUN_GAK) AS SIR_GAK FROM QB_MOTHAMNT "
                                   "GROUP BY PROC_YM, CSTM_CD, IS_TOKUISAKI HAVING PROC_YM BETWEEN :KISYU AND :KIMATU "
                                   "AND CSTM_CD = :CSTM_CD AND IS_TOKUISAKI = 0 ORDER BY PROC_YM, CSTM_CD"));
    Q->ParamByName(QStringLiteral("KISYU"))->SetAsInteger(Kisyu);
    Q->ParamByName(QStringLiteral("KIMATU"))->SetAsInteger(Kimatu);
    Q->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(CstmCd);
}

} // namespace

TDMShiireTukibetu::TDMShiireTukibetu(TComponent* AOwner) : TDM_001(AOwner)
{
    qrysiire = new TFDQuery(this);
    qrysiire->SetName(QStringLiteral("qrysiire"));
    qryutiwake = new TFDQuery(this);
    qryutiwake->SetName(QStringLiteral("qryutiwake"));
    qrysireMei = new TFDQuery(this);
    qrysireMei->SetName(QStringLiteral("qrysireMei"));
    DataModuleCreate(this);
}

TDMShiireTukibetu::~TDMShiireTukibetu()
{
    DataModuleDestroy(this);
}

void TDMShiireTukibetu::SetSQL(int CstmCd, int Kisyu, int Kimatu)
{
    SetPurchaseSQL(qrysiire, CstmCd, Kisyu, Kimatu);
}

void TDMShiireTukibetu::SetSQL2(int CstmCd, int Kisyu, int Kimatu)
{
    SetPurchaseSQL(qryutiwake, CstmCd, Kisyu, Kimatu);
}

void TDMShiireTukibetu::GetCstmName(int CstmCd)
{
    qrysireMei->Close();
    // The left join keeps a supplier whose staff code has no master row; TANTO_NM is then null.
    qrysireMei->SQL->SetText(QStringLiteral("SELECT S.CSTM_NM, S.BRANCH_NM, T.TANTO_NM, S.TANTO_CD FROM QB_SIREMSTR S "
                                            "LEFT JOIN QB_TANTMSTR T ON (T.TANTO_CD = S.TANTO_CD) WHERE S.CSTM_CD = :CSTM_CD"));
    qrysireMei->ParamByName(QStringLiteral("CSTM_CD"))->SetAsInteger(CstmCd);
}
