/*
 * Starts the stock slip inquiry: it reads the period limits, builds the default conditions and
 * passes them with new search data to the modeless screen. Closing the screen releases the
 * controller.
 */
#include "inventory/QBMCNyuSyu.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_MOSINFO.h"
#include "inventory/QBCFNyuSyu.h"
#include "inventory/QBSTNyuSyu.h"

TFMQBMCNyuSyu::TFMQBMCNyuSyu(TComponent* AOwner) : TFMWGPR_041(AOwner)
{
    SetName(QStringLiteral("FMQBMCNyuSyu"));
    setProperty("QBClassName", QStringLiteral("TFMQBMCNyuSyu"));
    DoCreate();
}

TFMQBMCNyuSyu::~TFMQBMCNyuSyu()
{
    // The screen goes before the search data it shows.
    delete FMQBCFNyuSyu.data();
    delete FMQBSTNyuSyu;
    FMQBSTNyuSyu = nullptr;
    DoDestroy();
}

void TFMQBMCNyuSyu::Execute()
{
    const int edYmd = DM_MOSINFO ? DM_MOSINFO->AsInteger(62, QStringLiteral("ED_YMD")) : -1;
    const int viewIdx = DMQB_MASTER ? DMQB_MASTER->GetViewStartIdx() : 60;
    const int stYmd = DM_MOSINFO ? DM_MOSINFO->AsInteger(viewIdx, QStringLiteral("ST_YMD")) : -1;
    FMQBSTNyuSyu = new TFMQBSTNyuSyu(this);
    const int st60 = DM_MOSINFO ? DM_MOSINFO->AsInteger(60, QStringLiteral("ST_YMD")) : -1;
    // The default conditions start from index 60, whereas stYmd, given to the screen separately,
    // follows the master's view index. Without the month module the dates are -1.
    LK_APNSIPDT = NsDefaultConditions(st60, edYmd);
    FMQBCFNyuSyu = TFMWGPR_001::Create<TFMQBCFNyuSyu>(this);
    FMQBCFNyuSyu->SetMenuString(MenuString());
    FAfterExecute = [this](TObject*) { Release(); };
    FMQBCFNyuSyu->Execute(stYmd, edYmd, LK_APNSIPDT, FMQBSTNyuSyu);
}
