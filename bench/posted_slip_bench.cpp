// A year of 100,000 posted sales lines (10,000 slips of 10 lines, two
// journals a slip): the posted journals rebuilt from the slips as the
// inquiry rebuilds them (TDMPastSlip::MakeJournals; the lines are read only
// for printing and the slip display), against one aggregate pass grouping
// the same lines by their journal number, prepared once straight through
// the Firebird client. The goal: at most twice that pass.
#include "BenchModules.h"
#include "BenchPlainFb.h"
#include "links/QBDMPastSlip.h"
#include "platform/db/FDConnection.h"
#include "shell/TObj_List.h"

#include <benchmark/benchmark.h>

namespace {

const int kSlips = BenchSize(10000);

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20250331, -1);
    C.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20240401, KND_RENDO = 2, KND_RENDO_SYSTEM = 2,"
                             " KND_RENDO_LINK = 0"));
    DM_CTRLINFO->Refresh();
    C.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, OTLN, "
                             "DSP_ORDER) VALUES (9002, 9002, 201, '掛売上', 2, '掛売上', 1) MATCHING (TRADE_SEQ)"));
    // Slip i: day i mod 365 of the year, department i mod 20 + 1; its odd
    // lines are journal 2i - 1, its even lines journal 2i (a profit-and-loss
    // credit account).
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; DECLARE D DATE; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "D = DATEADD(MOD(:I, 365) DAY TO DATE '2024-04-01'); "
        "INSERT INTO QB_URDENPYO (DENPYO_ID, KND_DENPYO_INP, TRD_YMD, CSTM_CD, CSTM_NM, BIL_CSTM_CD, SLIP_NO, "
        "KND_CLSS_CD_SLIP, CLSS_CD, KND_KW_CNV, KND_CMTXACC) VALUES ('U' || LPAD(:I, 15, '0'), 2, "
        "EXTRACT(YEAR FROM :D) * 10000 + EXTRACT(MONTH FROM :D) * 100 + EXTRACT(DAY FROM :D), MOD(:I, 500) + 1, "
        "'得意先' || MOD(:I, 500), MOD(:I, 500) + 1, LPAD(MOD(:I, 999999), 6, '0'), 1, MOD(:I, 20) + 1, 2, 1); "
        "M = 1; WHILE (M <= 10) DO BEGIN "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, WTAX, KIND, "
        "DC_ITEM_CD, DC_ITEM_NM, CC_ITEM_CD, CC_ITEM_NM, JIDO_SIWAKE_NO) VALUES ('U' || LPAD(:I, 15, '0'), :M, 9002, 201, "
        "1000 + :M * 37, 100, 1000, '11', 1, 1122, '売掛金', IIF(MOD(:M, 2) = 0, 4111, 3111), '売上高', "
        "2 * :I - MOD(:M, 2)); "
        "M = M + 1; END "
        "I = I + 1; END END")
                          .arg(kSlips));
}

// The aggregate pass: the posted lines of the year grouped by journal
// number; prepared once, straight through the client.
void BM_AggregatePass(benchmark::State& state)
{
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb plain(conn->Params->Database(),
                        "SELECT M.JIDO_SIWAKE_NO, MAX(D.TRD_YMD), MAX(M.DC_ITEM_CD), MAX(M.CC_ITEM_CD), SUM(M.KW_TRD_GAK), "
                        "SUM(M.KW_CMTX_GAK), COUNT(*) "
                        "FROM QB_URDENPYO D INNER JOIN QB_URMEISAI M ON D.DENPYO_ID = M.DENPYO_ID "
                        "WHERE M.JIDO_SIWAKE_NO > 0 AND D.KND_KW_CNV IN (1, 2) AND D.TRD_YMD BETWEEN 20240401 AND 20250331 "
                        "GROUP BY M.JIDO_SIWAKE_NO");
    int64_t rows = 0, sum = 0;
    for (auto _ : state)
        rows = plain.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters["journals"] = static_cast<double>(rows);
}
BENCHMARK(BM_AggregatePass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Sql of one side for the year through the client, every value of every
// row read once per pass.
void PlainYear(benchmark::State& state, QString Sql, const char* Counter)
{
    Sql.replace(QStringLiteral(":ST_YMD"), QStringLiteral("20240401")).replace(QStringLiteral(":ED_YMD"), QStringLiteral("20250331"));
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb plain(conn->Params->Database(), Sql.toUtf8().constData());
    int64_t rows = 0, sum = 0;
    for (auto _ : state)
        rows = plain.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters[Counter] = static_cast<double>(rows);
}

// Not the goal's measure: the journals' statement run and counted inside
// the engine (one row comes back), the engine's share of MakeJournals.
void BM_JournalsInEngine(benchmark::State& state)
{
    PlainYear(state,
              QStringLiteral("SELECT COUNT(*), SUM(J.CNT) FROM (") + TDMPastSlip::JournalSql(true, TAPPastMeisaiRec{}, QString()) +
                  QStringLiteral(") J"),
              "rows");
}
BENCHMARK(BM_JournalsInEngine)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The lines' selection (for printing), through the client.
void BM_SelectionPlain(benchmark::State& state)
{
    PlainYear(state, TDMPastSlip::SelectionSql(true, TAPPastMeisaiRec{}, QString()), "lines");
}
BENCHMARK(BM_SelectionPlain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The journals of the year rebuilt, as the inquiry does: the goal's measure.
void BM_PastSlipMakeJournals(benchmark::State& state)
{
    TAPPastMeisaiRec r;
    r.START_YMD = 20240401;
    r.END_YMD = 20250331;
    int64_t journals = 0;
    for (auto _ : state) {
        TDMPastSlip dm;
        dm.MakeJournals(r);
        journals = dm.SiwakeList->Count();
    }
    state.counters["journals"] = static_cast<double>(journals);
}
BENCHMARK(BM_PastSlipMakeJournals)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The journals and every line of the year (what printing the list reads).
void BM_PastSlipMakeList(benchmark::State& state)
{
    TAPPastMeisaiRec r;
    r.START_YMD = 20240401;
    r.END_YMD = 20250331;
    int64_t journals = 0, lines = 0;
    for (auto _ : state) {
        TDMPastSlip dm;
        dm.MakeList(r);
        journals = dm.SiwakeList->Count();
        lines = dm.MeisaiList->Count();
    }
    state.counters["journals"] = static_cast<double>(journals);
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(BM_PastSlipMakeList)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillYear);
}
