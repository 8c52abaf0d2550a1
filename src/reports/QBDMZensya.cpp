#include "reports/QBDMZensya.h"

#include "platform/db/FDQuery.h"

namespace {

void SetCompanySQL(TFDQuery* Q, int Kisyu, int Kimatu)
{
    Q->Close();
    Q->SQL->SetText(QStringLiteral("SELECT a.PROC_YM, a.UR_GAK, a.ARARI_GAK FROM QB_CPNYAMNT a "
                                   "WHERE a.PROC_YM BETWEEN :KISYU AND :KIMATU ORDER BY a.PROC_YM"));
    Q->ParamByName(QStringLiteral("KISYU"))->SetAsInteger(Kisyu);
    Q->ParamByName(QStringLiteral("KIMATU"))->SetAsInteger(Kimatu);
}

} // namespace

TDMZensya::TDMZensya(TComponent* AOwner) : TDM_001(AOwner)
{
    qrycompany = new TFDQuery(this);
    qrycompany->SetName(QStringLiteral("qrycompany"));
    qrycmpuch = new TFDQuery(this);
    qrycmpuch->SetName(QStringLiteral("qrycmpuch"));
    qrySelJissekiPeriod = new TFDQuery(this);
    qrySelJissekiPeriod->SetName(QStringLiteral("qrySelJissekiPeriod"));
    qrySelJissekiPeriod->SQL->SetText(
        QStringLiteral("SELECT MIN(PROC_YM) AS MIN_PROC_YM, MAX(PROC_YM) AS MAX_PROC_YM FROM QB_CPNYAMNT"));
    DataModuleCreate(this);
}

TDMZensya::~TDMZensya()
{
    DataModuleDestroy(this);
}

void TDMZensya::SetSQL(int Kisyu, int Kimatu)
{
    SetCompanySQL(qrycompany, Kisyu, Kimatu);
}

void TDMZensya::SetSQL2(int Kisyu, int Kimatu)
{
    SetCompanySQL(qrycmpuch, Kisyu, Kimatu);
}
