// The per-warehouse stock list of one warehouse, as the stocktaking count
// entry and its sheet read it: every goods item kept in stock and visible
// to the access group that has a month row, with that warehouse's stock row
// of the month or none; rows of other months, other warehouses, other
// access groups and goods not kept in stock stay out.
#include "StockListFixture.h"

#include "platform/db/FDQuery.h"

#include <string>
#include <vector>

// A month row of the goods item without its stock row, or a stock row of
// a month.
struct TStocktakingMonthRow {
    int Seq, Soko, Ym;
    qlonglong Stock;
};

struct TOneSokoCase {
    const char* Name;
    int Soko;
    bool Jisya;
    int NeedZero;
    bool CountOnly;
    const char* Order;
    std::vector<std::string> Rows;
};

class StocktakingListData : public StockListDb, public ::testing::WithParamInterface<TOneSokoCase> {
protected:
    void SetUp() override
    {
        StockListDb::SetUp();
        if (HasFatalFailure())
            return;
        // C1 has no stock rows, C2 stock only in the customers' warehouse 5,
        // C3 a zero stock row in warehouse 1.
        StockItem(104, QStringLiteral("C1"), QStringLiteral("ﾀ"), 2);
        StockItem(105, QStringLiteral("C2"), QStringLiteral("ﾀ"), 2);
        Move(105, 5, 20000, {});
        StockItem(106, QStringLiteral("C3"), QStringLiteral("ﾅ"), 1);
        Move(106, 1, 0, {});
        // Other months: A1 and A2 also in May and March; D1 only in May.
        for (const TStocktakingMonthRow& r : {TStocktakingMonthRow{101, 1, 202405, 990000}, TStocktakingMonthRow{102, 1, 202403, 50000}}) {
            Row("QB_GODSAMNT", {{"GOODS_SEQ", r.Seq}, {"PROC_YM", r.Ym}});
            Row("QB_SOKOAMNT", {{"GOODS_SEQ", r.Seq}, {"SOKO_CD", r.Soko}, {"PROC_YM", r.Ym}, {"STOCK_SU", r.Stock}});
        }
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 107}, {"GOODS_CD", "D1"}, {"IS_STOCK_SU", 1}, {"GOODS_GR", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", 107}, {"LINK_CD", -1}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", 107}, {"PROC_YM", 202405}});
        Row("QB_SOKOAMNT", {{"GOODS_SEQ", 107}, {"SOKO_CD", 1}, {"PROC_YM", 202405}, {"STOCK_SU", 10000}});
        // E1 belongs to another access group, F1 is not kept in stock.
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 108}, {"GOODS_CD", "E1"}, {"IS_STOCK_SU", 1}, {"GOODS_GR", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", 108}, {"LINK_CD", 2}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", 108}, {"PROC_YM", 202404}});
        Move(108, 1, 40000, {});
        Row("QB_GODSMSTR", {{"GOODS_SEQ", 109}, {"GOODS_CD", "F1"}, {"IS_STOCK_SU", 0}, {"GOODS_GR", 1}});
        Row("QB_GODSLINK", {{"GOODS_SEQ", 109}, {"LINK_CD", -1}});
        Row("QB_GODSAMNT", {{"GOODS_SEQ", 109}, {"PROC_YM", 202404}});
        Move(109, 1, 60000, {});
    }
    static QString Raw(TField* F)
    {
        return F->GetIsNull() ? QStringLiteral("-") : QString::number(F->GetAsLargeInt());
    }
    // "code=stock" per row in the list's order, with the previous stock and
    // the outgoing quantity where all columns are read; every row is of the
    // warehouse asked for.
    std::vector<std::string> List(const TOneSokoCase& C)
    {
        TDMQBDMSTOCK dm;
        dm.CountColumnsOnly = C.CountOnly;
        TFDQuery* q = nullptr;
        dm.Execute(QLatin1String(C.Order), QString(), QString(), -1, -1, 1, QString(), 202404, C.NeedZero, 2, C.Soko,
                   -2, C.Jisya, q);
        std::vector<std::string> rows;
        for (q->First(); !q->Eof(); q->Next()) {
            EXPECT_EQ(q->FieldByName(QStringLiteral("SOKO_CD"))->GetAsInteger(), C.Soko);
            QString r = q->FieldByName(QStringLiteral("GOODS_CD"))->GetAsString() + QLatin1Char('=')
                + Raw(q->FieldByName(QStringLiteral("STOCK_SU")));
            if (!C.CountOnly)
                r += QLatin1Char('/') + Raw(q->FieldByName(QStringLiteral("ZEN_STOCK_SU"))) + QLatin1Char('/')
                    + Raw(q->FieldByName(QStringLiteral("JUN_UR_SU")));
            rows.push_back(r.toStdString());
        }
        return rows;
    }
};

TEST_P(StocktakingListData, OneWarehouseListsEveryMonthItemWithItsStockRowOrNone)
{
    EXPECT_EQ(List(GetParam()), GetParam().Rows);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StocktakingListData,
    ::testing::Values(
        TOneSokoCase{"Own1", 1, false, 0, true, "GOODS_CD", {"A1=100000", "A2=30000", "B1=0", "C1=-", "C2=-", "C3=0", "G7=0"}},
        TOneSokoCase{"Own2AllColumns", 2, false, 0, false, "GOODS_CD",
                     {"A1=50000/50000/0", "A2=-/-/-", "B1=70000/0/0", "C1=-/-/-", "C2=-/-/-", "C3=-/-/-", "G7=0/0/0"}},
        TOneSokoCase{"Own1ByGroup", 1, false, 0, true, "GOODS_GR",
                     {"A1=100000", "A2=30000", "C3=0", "B1=0", "C1=-", "C2=-", "G7=0"}},
        TOneSokoCase{"Own1WithStockOnly", 1, false, 3, true, "GOODS_CD", {"A1=100000", "A2=30000", "B1=0"}},
        TOneSokoCase{"Customers5", 5, false, 0, true, "GOODS_CD",
                     {"A1=-", "A2=-", "B1=-", "C1=-", "C2=20000", "C3=-", "G7=0"}},
        TOneSokoCase{"Customers5OwnOnly", 5, true, 0, true, "GOODS_CD", {}},
        TOneSokoCase{"Own1OwnOnly", 1, true, 0, true, "GOODS_CD", {"A1=100000", "A2=30000", "B1=0", "C1=-", "C2=-", "C3=0", "G7=0"}},
        TOneSokoCase{"NoSuchWarehouse", 9, false, 0, true, "GOODS_CD", {}}),
    [](const ::testing::TestParamInfo<TOneSokoCase>& I) { return std::string(I.param.Name); });
