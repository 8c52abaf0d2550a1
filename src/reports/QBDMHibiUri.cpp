/*
 * Prepares the dated read of the daily totals on one query object made in the constructor. Jsk_Sql
 * leaves that query closed with both inclusive bounds set, so the caller has to open it to get
 * rows.
 */
#include "reports/QBDMHibiUri.h"

#include "platform/db/FDQuery.h"

TDMHibiUri::TDMHibiUri(TComponent* AOwner) : TDM_001(AOwner)
{
    qryUriage = new TFDQuery(this);
    qryUriage->SetName(QStringLiteral("qryUriage"));
    DataModuleCreate(this);
}

TDMHibiUri::~TDMHibiUri()
{
    DataModuleDestroy(this);
}

void TDMHibiUri::Jsk_Sql(int LK_StartYMD, int LK_EndYMD)
{
    qryUriage->Close();
    qryUriage->SQL->SetText(QStringLiteral("SELECT PROC_YMD, UR_GAK FROM QB_DAYLAMNT "
                                           "WHERE PROC_YMD BETWEEN :ST_YMD AND :ED_YMD ORDER BY PROC_YMD"));
    qryUriage->ParamByName(QStringLiteral("ST_YMD"))->SetAsInteger(LK_StartYMD);
    qryUriage->ParamByName(QStringLiteral("ED_YMD"))->SetAsInteger(LK_EndYMD);
}
