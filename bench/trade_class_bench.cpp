// A month of 100,000 sales lines: the report by trade class in both
// layouts (category and trade kind, class 1) and the business-category
// table of both groupings, against the plain aggregate pass over the same
// lines that the database makes for them. The goal: every report at least
// half as fast as that pass (its time at most twice the pass's).
#include "BenchModules.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "platform/db/FDQuery.h"
#include "reports/QBDMJigyo.h"
#include "reports/QBDMTori.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLinesPerSlip = 10;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20240415, TLK_EXEINFO.LinkCd);
    C.ExecSQL(QStringLiteral("DELETE FROM QB_TRADKIND"));
    const int types[] = {101, 102, 103, 110, 120, 130, 201, 202, 203, 210, 220, 230, 290};
    int seq = 0;
    for (int t : types)
        for (int k = 0; k < 2; ++k) {
            ++seq;
            C.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_TYPE, TRADE_NM, TRADE_SNM2, KND_SEL_TRADE, "
                                     "WTAX, DSP_ORDER) VALUES (:S, :T, :N, :N2, :K, '1', :O)"),
                      {seq, t, QStringLiteral("区分%1").arg(seq), QStringLiteral("区分%1").arg(seq), t / 100, seq});
        }
    // The lines are made by the database in one block: slip i is a cash
    // (odd) or credit (even) sale on day 1 + i mod 30; its lines cycle
    // through the trade kinds of its side, the categories and two rates.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; DECLARE K INTEGER; DECLARE T INTEGER; "
        "DECLARE S INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
        "K = 1 + MOD(I, 2); "
        "INSERT INTO QB_URDENPYO (DENPYO_ID, KND_DENPYO_INP, PROC_YM, TRD_YMD, IS_MUKO) VALUES "
        "('B' || :I, :K, 202404, 20240401 + MOD(:I, 30), 0); "
        "J = 0; WHILE (J < %2) DO BEGIN "
        "S = MOD(I + J, 12) + 1 + (K - 1) * 12; "
        "SELECT TRADE_TYPE FROM QB_TRADKIND WHERE TRADE_SEQ = :S INTO :T; "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, QB_WTAX, "
        "CMTX_RIT, KND_CMTX_SHIFT, KIND) VALUES ('B' || :I, :J, :S, :T, 1000 + :J, 80, 1, "
        "IIF(MOD(:J, 3) = 0, 1000, 800), 1, 1 + MOD(:I + :J, 6)); "
        "J = J + 1; END I = I + 1; END END")
                       .arg(kSlips)
                       .arg(kLinesPerSlip));
}

// The plain pass: the sums of the month's lines per day and trade type.
void BM_PlainAggregate(benchmark::State& state)
{
    TFDQuery q(nullptr);
    q.ConnectionName = QStringLiteral("DB_QB2");
    q.SQL->SetText(QStringLiteral("SELECT D.TRD_YMD, M.TRADE_TYPE, SUM(M.KW_TRD_GAK), SUM(M.KW_CMTX_GAK) FROM "
                                  "QB_URDENPYO D INNER JOIN QB_URMEISAI M ON (M.DENPYO_ID = D.DENPYO_ID) WHERE "
                                  "D.PROC_YM = :YM GROUP BY D.TRD_YMD, M.TRADE_TYPE"));
    for (auto _ : state) {
        q.ParamByName(QStringLiteral("YM"))->Value = 202404;
        q.Open();
        int n = 0;
        for (; !q.Eof(); q.Next())
            ++n;
        q.Close();
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_PlainAggregate)->Unit(benchmark::kMillisecond);

void BM_TradeClassCategory(benchmark::State& state)
{
    TDMTori dm;
    const QList<int> days = QBTori::MakeDateTbl(202404);
    for (auto _ : state) {
        const QList<QBTori::TRow> rows = dm.ReadRows(1, 202404, false, false, Currency(8));
        QBTori::TCategory cat;
        QBTori::CalcCategory(1, rows, 0, static_cast<int>(rows.size()), days, {}, true, cat);
        benchmark::DoNotOptimize(cat.Data.size());
    }
}
BENCHMARK(BM_TradeClassCategory)->Unit(benchmark::kMillisecond);

void BM_TradeClassKinds(benchmark::State& state)
{
    TDMTori dm;
    const QList<int> days = QBTori::MakeDateTbl(202404);
    QStringList texts;
    for (int d = 0; d < days.size(); ++d)
        texts << QBTori::DayText(days, d);
    for (auto _ : state) {
        const QBTori::TKindCols cols = dm.ReadKindCols(1);
        QVector<TQBWorkGrid> g(1);
        QBTori::LayoutKindGrid(1, cols, texts, g[0]);
        QVector<bool> reached;
        QBTori::FillKindGrids(1, cols, days, dm.ReadRows(1, 202404, true, false, Currency(8)), {}, g, reached);
        QBTori::CleanKindGrid(1, g[0]);
        benchmark::DoNotOptimize(g[0].ColCount());
    }
}
BENCHMARK(BM_TradeClassKinds)->Unit(benchmark::kMillisecond);

void BM_BusinessCategoryMonthly(benchmark::State& state)
{
    TDMJigyo dm;
    TAPJigyoRec rec{20240401, 20240430, 8.0f, true, 0};
    for (auto _ : state) {
        QBJigyo::TList list;
        dm.AddUpMonthly(rec, list);
        benchmark::DoNotOptimize(list.size());
    }
}
BENCHMARK(BM_BusinessCategoryMonthly)->Unit(benchmark::kMillisecond);

void BM_BusinessCategoryKinds(benchmark::State& state)
{
    TDMJigyo dm;
    TAPJigyoRec rec{20240401, 20240430, 8.0f, true, 1};
    for (auto _ : state) {
        TQBWorkGrid g;
        dm.LayoutKindGrid(dm.MakeTradeKindList(), false, g);
        dm.AddUpKind(rec, false, g);
        benchmark::DoNotOptimize(g.ColCount());
    }
}
BENCHMARK(BM_BusinessCategoryKinds)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillMonth);
}
