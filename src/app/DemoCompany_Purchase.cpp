// The purchase trade kinds of the demo company: cash (selection kind 5) and
// credit (6) purchases, returns, discounts, charges and the tax line of
// credit purchases, numbered by their trade types.
#include "app/DemoCompany.h"

#include "platform/db/FDConnection.h"

void FillDemoPurchaseTradeKinds(TFDConnection* db)
{
    struct Kind {
        int Seq, No, Sel, Knd, Order;
        const char* Name;
        const char* Short;
    };
    const Kind kinds[] = {
        {501, 1, 5, 1, 1, "現金仕入", "仕入"},      {520, 2, 5, 3, 2, "現金仕入返品", "返品"},
        {510, 3, 5, 2, 3, "現金仕入値引", "値引"},  {601, 1, 6, 1, 1, "掛仕入", "仕入"},
        {620, 2, 6, 3, 2, "掛仕入返品", "返品"},    {610, 3, 6, 2, 3, "掛仕入値引", "値引"},
        {630, 4, 6, 4, 4, "仕入諸掛", "諸掛"},      {690, 0, 6, 1, 9, "仕入消費税", "消費税"},
    };
    for (const Kind& k : kinds)
        db->ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, "
                                   "KND_TRADE, TRADE_SNM, TRADE_SNM2, WTAX, DSP_ORDER) "
                                   "VALUES (:S, :N, :T, :NM, :SEL, :K, :SNM, :SNM2, :W, :O)"),
                    {k.Seq, k.No, k.Seq, QString::fromUtf8(k.Name), k.Sel, k.Knd, QString::fromUtf8(k.Short),
                     QString::fromUtf8(k.Short), QStringLiteral("5"), k.Order});
}
