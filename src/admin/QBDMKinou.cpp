/*
 * Builds the data module around its single query, and runs the create and destroy handlers from
 * the constructor and destructor.
 */
#include "admin/QBDMKinou.h"

#include "platform/db/FDQuery.h"

TDMKinou::TDMKinou(TComponent* AOwner) : TDM_001(AOwner)
{
    SetName(QStringLiteral("DMKinou"));
    qryKinou = new TFDQuery(this);
    qryKinou->SetName(QStringLiteral("qryKinou"));
    qryKinou->SQL->SetText(QStringLiteral("SELECT LAST_PROC_YMD FROM QB_CTRLINFO"));
    // Runs last, so the query already exists when the handler is called.
    DataModuleCreate(this);
}

TDMKinou::~TDMKinou()
{
    DataModuleDestroy(this);
}
