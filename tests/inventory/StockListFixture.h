#pragma once
// A company with a small stock list in April 2024: goods A1, A2 in group 1
// ("文具") and B1 in group 2 ("家具"), with stock in the own warehouses 1
// and 2; G7 of the stock slip company stays in group 999 with no stock.
#include "NyuSyuFixture.h"

#include "inventory/QBDMSTOCK.h"

class StockListDb : public NyuSyuDb {
protected:
    void SetUp() override
    {
        NyuSyuDb::SetUp();
        if (HasFatalFailure())
            return;
        Row("QB_GODSGRUP", {{"GOODS_GR", 1}, {"GOODS_GR_NM", "文具"}});
        Row("QB_GODSGRUP", {{"GOODS_GR", 2}, {"GOODS_GR_NM", "家具"}});
        for (int g : {1, 2})
            Row("QB_GDGRLINK", {{"LINK_CD", -1}, {"GOODS_GR", g}});
        StockItem(101, QStringLiteral("A1"), QStringLiteral("ｱ"), 1);
        StockItem(102, QStringLiteral("A2"), QStringLiteral("ｶ"), 1);
        StockItem(103, QStringLiteral("B1"), QStringLiteral("ｻ"), 2);
        // Warehouse 1: A1 stock 10 (bought 4), A2 stock 3 (sold 2); warehouse
        // 2: A1 stock 5, B1 stock 7 (transferred in 7 from warehouse 1).
        Move(101, 1, 100000, {{"SI_SOU_SU", 40000}});
        Move(102, 1, 30000, {{"UR_SOU_SU", 20000}});
        Move(101, 2, 50000, {});
        Move(103, 2, 70000, {{"JISOKO_NYU_SU", 70000}});
        Move(103, 1, 0, {{"JISOKO_SYU_SU", 70000}});
    }
    void StockItem(int Seq, const QString& Code, const QString& Ini, int Gr)
    {
        Row("QB_GODSMSTR", {{"GOODS_SEQ", Seq}, {"GOODS_CD", Code}, {"GOODS_NM", QStringLiteral("品%1").arg(Code)},
                            {"GOODS_INI", Ini}, {"IS_STOCK_SU", 1}, {"GOODS_GR", Gr}, {"SI_NUKI_PRC", 1000000},
                            {"UR_NUKI_PRC1", 1500000}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", Seq}, {"LINK_CD", -1}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", Seq}, {"PROC_YM", 202404}, {"STOCK_GAK_NUKI", 1000}});
    }
    void Move(int Seq, int Soko, qlonglong Stock, std::initializer_list<std::pair<const char*, qlonglong>> Moves)
    {
        QVariantMap cols{{QStringLiteral("GOODS_SEQ"), Seq}, {QStringLiteral("SOKO_CD"), Soko},
                         {QStringLiteral("PROC_YM"), 202404}, {QStringLiteral("STOCK_SU"), Stock}};
        for (const auto& [c, v] : Moves)
            cols[QLatin1String(c)] = v;
        Row(QStringLiteral("QB_SOKOAMNT"), cols);
    }
};
