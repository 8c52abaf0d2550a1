#include "reports/QBDMTukibetu.h"

#include "platform/db/FDQuery.h"

TDMZenTukibetu::TDMZenTukibetu(TComponent* AOwner) : TDM_001(AOwner)
{
    qryZensya = new TFDQuery(this);
    qryZensya->SetName(QStringLiteral("qryZensya"));
    DataModuleCreate(this);
}

TDMZenTukibetu::~TDMZenTukibetu()
{
    DataModuleDestroy(this);
}

void TDMZenTukibetu::SetSQL(int Kisyu, int Kimatu)
{
    qryZensya->Close();
    qryZensya->SQL->SetText(QStringLiteral(
        "SELECT a.PROC_YM, SUM(a.EST_GAK) AS EST_GAK, SUM(a.EST_CNT) AS EST_CNT, SUM(a.EST_UR_GAK) AS EST_UR_GAK "
        "FROM QB_ESTMAMNT a GROUP BY a.PROC_YM, a.KND_REC HAVING a.PROC_YM BETWEEN :KISYU AND :KIMATU AND a.KND_REC = 1 "
        "ORDER BY a.PROC_YM"));
    qryZensya->ParamByName(QStringLiteral("KISYU"))->SetAsInteger(Kisyu);
    qryZensya->ParamByName(QStringLiteral("KIMATU"))->SetAsInteger(Kimatu);
}

TDMKeyTukibetu::TDMKeyTukibetu(TComponent* AOwner, int KndRec, const char* QueryName) : TDM_001(AOwner), FKndRec(KndRec)
{
    FQuery = new TFDQuery(this);
    FQuery->SetName(QLatin1String(QueryName));
}

TDMKeyTukibetu::~TDMKeyTukibetu() = default;

void TDMKeyTukibetu::SetSQL(int Kisyu, int Kimatu, int Code)
{
    FQuery->Close();
    FQuery->SQL->SetText(QStringLiteral(
        "SELECT PROC_YM, SUM(EST_GAK) AS EST_GAK, SUM(EST_CNT) AS EST_CNT, SUM(EST_UR_GAK) AS EST_UR_GAK "
        "FROM QB_ESTMAMNT GROUP BY PROC_YM, KND_REC, KEY_CD HAVING PROC_YM BETWEEN :KISYU AND :KIMATU AND "
        "KEY_CD = :CODE AND KND_REC = :KND ORDER BY PROC_YM"));
    FQuery->ParamByName(QStringLiteral("KISYU"))->SetAsInteger(Kisyu);
    FQuery->ParamByName(QStringLiteral("KIMATU"))->SetAsInteger(Kimatu);
    FQuery->ParamByName(QStringLiteral("CODE"))->SetAsInteger(Code);
    FQuery->ParamByName(QStringLiteral("KND"))->SetAsInteger(FKndRec);
}

TDMTantTukibetu::TDMTantTukibetu(TComponent* AOwner) : TDMKeyTukibetu(AOwner, 2, "qryTant")
{
    qryTant = FQuery;
    qryTantMei = new TFDQuery(this);
    qryTantMei->SetName(QStringLiteral("qryTantMei"));
    qryTantMei->SQL->SetText(QStringLiteral("SELECT TANTO_NM FROM QB_TANTMSTR WHERE TANTO_CD = :CODE"));
    DataModuleCreate(this);
}

TDMTantTukibetu::~TDMTantTukibetu()
{
    DataModuleDestroy(this);
}

QString TDMTantTukibetu::GetTantMei(int FCode)
{
    qryTantMei->Close();
    qryTantMei->ParamByName(QStringLiteral("CODE"))->SetAsInteger(FCode);
    qryTantMei->Open();
    const QString name = qryTantMei->Eof() ? QString() : QString(qryTantMei->FieldByName(QStringLiteral("TANTO_NM"))->AsString).trimmed();
    qryTantMei->Close();
    return name;
}

TDMTokuTukibetu::TDMTokuTukibetu(TComponent* AOwner) : TDMKeyTukibetu(AOwner, 1, "qryToku")
{
    qryToku = FQuery;
    DataModuleCreate(this);
}

TDMTokuTukibetu::~TDMTokuTukibetu()
{
    DataModuleDestroy(this);
}
