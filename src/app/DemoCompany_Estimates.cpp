// The estimate trade kinds of the demo company (selection kind 0): sale,
// discount, return and sundry charge, so that estimates can be entered.
#include "app/DemoCompany.h"

#include "platform/db/FDConnection.h"

void FillDemoEstimateTradeKinds(TFDConnection* db)
{
    struct Kind {
        int Seq, No, Type, Knd;
        const char* Name;
        const char* Short;
    };
    const Kind kinds[] = {
        {21, 1, 201, 1, "見積売上", "売上"},
        {22, 2, 210, 2, "見積値引", "値引"},
        {23, 3, 220, 3, "見積返品", "返品"},
        {24, 4, 230, 4, "見積諸掛", "諸掛"},
    };
    for (const Kind& k : kinds)
        db->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, "
                                   "KND_TRADE, TRADE_SNM, TRADE_SNM2, WTAX, DSP_ORDER) "
                                   "VALUES (:S, :N, :T, :NM, 0, :K, :SNM, :SNM2, '1', :O)"),
                    {k.Seq, k.No, k.Type, QString::fromUtf8(k.Name), k.Knd, QString::fromUtf8(k.Short),
                     QString::fromUtf8(k.Short), k.No});
}
