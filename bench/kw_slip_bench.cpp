// A year of 100,000 pending sales lines (10,000 slips of 10 lines over 500
// customers, per-slip entries with departments on profit-and-loss lines):
// journal making (MakeList) plus writing the link-file pair, against one
// aggregate pass of the same lines grouped as the entries group them,
// prepared once straight through the Firebird client. The goal: at most
// three times that pass.
#include "BenchModules.h"
#include "BenchPlainFb.h"
#include "links/QBSTKWSLIP.h"
#include "links/QBSTKWSLIP_Lines.h"
#include "platform/db/FDConnection.h"
#include "shell/TObj_List.h"

#include <benchmark/benchmark.h>

namespace {

const int kSlips = BenchSize(10000);

void FillYear(TFDConnection& C)
{
    BenchMakeMonthModules(C, 202404, 20250331, -1);
    C.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET RENDO_START_YMD = 20240401, KND_RENDO = 2, LAST_PROC_YMD = 20250331,"
                             " KND_RENDO_SYSTEM = 4, KND_UR_CAS_SLIP = 3, KND_UR_URK_SLIP = 3, KND_UR_RCV_SLIP = 3,"
                             " KND_SI_CAS_SLIP = 3, KND_SI_KAK_SLIP = 3, KND_SI_PAY_SLIP = 3, KND_RENDO_LINK = 0"));
    DM_CTRLINFO->Refresh();
    C.ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, KND_SEL_TRADE, OTLN, "
                             "DSP_ORDER) VALUES (9002, 9002, 201, '掛売上', 2, '掛売上', 1) MATCHING (TRADE_SEQ)"));
    // Slip i: day i mod 365 of the year, customer i mod 500 + 1, department
    // i mod 20 + 1; its lines alternate two account pairs, one on a
    // profit-and-loss account.
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE M INTEGER; DECLARE D DATE; BEGIN "
        "WHILE (I <= %1) DO BEGIN "
        "D = DATEADD(MOD(:I, 365) DAY TO DATE '2024-04-01'); "
        "INSERT INTO QB_URDENPYO (DENPYO_ID, KND_DENPYO_INP, TRD_YMD, CSTM_CD, CSTM_NM, BIL_CSTM_CD, SLIP_NO, "
        "KND_CLSS_CD_SLIP, CLSS_CD) VALUES ('U' || LPAD(:I, 15, '0'), 2, "
        "EXTRACT(YEAR FROM :D) * 10000 + EXTRACT(MONTH FROM :D) * 100 + EXTRACT(DAY FROM :D), MOD(:I, 500) + 1, "
        "'得意先' || MOD(:I, 500), MOD(:I, 500) + 1, LPAD(MOD(:I, 999999), 6, '0'), 1, MOD(:I, 20) + 1); "
        "M = 1; WHILE (M <= 10) DO BEGIN "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, KW_TRD_GAK, KW_CMTX_GAK, CMTX_RIT, WTAX, KIND, "
        "DC_ITEM_CD, CC_ITEM_CD, DC_REAL_CD, CC_REAL_CD, MEISAI_OTLN) VALUES ('U' || LPAD(:I, 15, '0'), :M, 9002, 201, "
        "1000 + :M * 37, 100, 10, '11', 1, 1122, IIF(MOD(:M, 2) = 0, 4111, 5111), 11220000, "
        "IIF(MOD(:M, 2) = 0, 41110000, 51110000), '明細' || :M); "
        "M = M + 1; END "
        "I = I + 1; END END")
                          .arg(kSlips));
}

// Sql through the client, every value of every row read once per pass;
// Counter names the rows.
void PlainPasses(benchmark::State& state, const QByteArray& Sql, const char* Counter)
{
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb plain(conn->Params->Database(), Sql.constData());
    int64_t rows = 0, sum = 0;
    for (auto _ : state)
        rows = plain.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters[Counter] = static_cast<double>(rows);
}

// The aggregate pass: the pending lines grouped by day, slip and account
// pair; prepared once, straight through the client.
void BM_AggregatePass(benchmark::State& state)
{
    PlainPasses(state,
                "SELECT D.TRD_YMD, D.DENPYO_ID, M.DC_ITEM_CD, M.CC_ITEM_CD, D.CLSS_CD, SUM(M.KW_TRD_GAK), "
                "SUM(M.KW_CMTX_GAK), COUNT(*) "
                "FROM QB_URDENPYO D INNER JOIN QB_URMEISAI M ON D.DENPYO_ID = M.DENPYO_ID "
                "WHERE D.TRD_YMD BETWEEN 20240401 AND 20250331 AND ((D.KND_KW_CNV = 0 AND D.IS_MUKO <> 1) OR "
                "D.KND_KW_CNV = 1) "
                "GROUP BY D.TRD_YMD, D.DENPYO_ID, M.DC_ITEM_CD, M.CC_ITEM_CD, D.CLSS_CD",
                "groups");
}
BENCHMARK(BM_AggregatePass)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Not the goal's measure, its floor: the two selections MakeList reads (the
// pending slip heads, then their lines), through the client as the
// aggregate pass is; what journal making adds is the rest.
void BM_SelectionsPlain(benchmark::State& state)
{
    auto plain = [](QString Sql) {
        Sql.replace(QStringLiteral(":ST_YMD"), QStringLiteral("20240401")).replace(QStringLiteral(":ED_YMD"), QStringLiteral("20250331"));
        return Sql.toUtf8();
    };
    TFDConnection* conn = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    TBenchPlainFb heads(conn->Params->Database(), plain(TKwPendingLines::HeadsSql(true, QString())).constData());
    TBenchPlainFb lines(conn->Params->Database(), plain(TKwPendingLines::LinesSql(true)).constData());
    int64_t rows = 0, sum = 0;
    for (auto _ : state)
        rows = heads.Pass(sum) + lines.Pass(sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_SelectionsPlain)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The entries of the year and the pair written from them.
void BM_MakeListAndPair(benchmark::State& state)
{
    int64_t entries = 0;
    for (auto _ : state) {
        TDMQBSTKWSLIP dm;
        dm.MakeList(20250331);
        dm.WritePair(QStringLiteral("BENCH"), 0, 99999999, false);
        entries = dm.lstSiwak->Count();
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_MakeListAndPair)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return BenchMainWithModules(argc, argv, FillYear);
}
