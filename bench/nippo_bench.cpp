// The daily reports over a month of 10,000 slips of 10 lines (spread over
// the thirty days of April 2024) with 100,000 monthly total rows over
// 2,000 customers and 2,000 goods: the row lists of the reports by
// customer (101) and by goods (102) for 15 April against the same three
// statements (key master, the day, the month) run as plain passes that
// read every column of every row (BenchReadAll). The goal: each list at
// least half as fast as those passes (its time at most twice theirs). The
// batch of the seven daily reports run into the page store is timed
// beside them, with the pass over the day's rows that its reports share,
// and with each report's own statements.
#include "BenchMemory.h"
#include "BenchModules.h"
#include "BenchPlainFb.h"

#include "reports/QBDMNippo.h"
#include "reports/QBPRNippo.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The totals rows take distinct pairs of partners (customers and goods
// alike), at most the partners squared: the smoke run's hundredth of the
// rows has a tenth of the partners.
const int kPartners = BenchSmoke() ? 200 : 2000;
const int kSlips = BenchSize(10000);
const int kRows = BenchSize(100000);
constexpr int kYm = 202404;
constexpr int kDay = 20240415;

void FillMonth(TFDConnection& C)
{
    BenchMakeMonthModules(C, kYm, kDay, 1);
    BenchExecBlock(C, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN WHILE (I <= %1) DO BEGIN "
        "INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM, BRANCH_NM, INITIAL_WORD, TANTO_CD, CSTM_CAT) VALUES "
        "(:I, '得意先' || :I, '支店', 'ア', MOD(:I, 20), MOD(:I, 10)); "
        "INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (1, :I, 1); "
        "INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_GR, IS_STOCK_SU, JI_STOCK_SU) VALUES "
        "(:I, 'G' || LPAD(:I, 6, '0'), '商品' || :I, MOD(:I, 30), MOD(:I, 2), 10000 * :I); "
        "INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (1, :I); "
        "I = I + 1; END "
        "I = 0; WHILE (I < 30) DO BEGIN "
        "INSERT INTO QB_GODSGRUP (GOODS_GR, GOODS_GR_NM) VALUES (:I, '組' || :I); "
        "INSERT INTO QB_GDGRLINK (LINK_CD, GOODS_GR) VALUES (1, :I); "
        "INSERT INTO QB_TANTMSTR (TANTO_CD, TANTO_NM, CLSS_CD) VALUES (:I, '担当' || :I, MOD(:I, 5)); "
        "INSERT INTO QB_TANTLINK (LINK_CD, TANTO_CD) VALUES (1, :I); "
        "INSERT INTO QB_CLSSMSTR (CLSS_CD, CLSS_NM) VALUES (:I, '部門' || :I); "
        "INSERT INTO QB_CLSSLINK (LINK_CD, CLSS_CD) VALUES (1, :I); "
        "INSERT INTO QB_CATEMSTR (CSTM_CAT, CSTM_CAT_NM) VALUES (:I, '地区' || :I); "
        "INSERT INTO QB_CATELINK (LINK_CD, CSTM_CAT) VALUES (1, :I); "
        "I = I + 1; END "
        "I = 0; WHILE (I < %2) DO BEGIN "
        "INSERT INTO QB_URDENPYO (DENPYO_ID, PROC_YM, TRD_YMD, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT) VALUES "
        "('U' || :I, %3, 20240401 + MOD(:I, 30), MOD(:I, %1) + 1, MOD(:I, 20), MOD(:I, 5), MOD(:I, 10)); "
        "J = 0; WHILE (J < 10) DO BEGIN "
        "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_TYPE, TRD_SU, KW_TRD_GAK, KW_CMTX_GAK, ARARI_GAK, "
        "GOODS_SEQ, GOODS_GR) VALUES ('U' || :I, :J + 1, IIF(:J = 9, 120, IIF(:J = 8, 110, 101)), 10000 * (:J + 1), "
        "IIF(:J >= 8, -100, 1000 * (:J + 1)), IIF(:J >= 8, -10, 100 * (:J + 1)), 300, MOD(:I * 10 + :J, %1) + 1, "
        "MOD(MOD(:I * 10 + :J, %1) + 1, 30)); "
        "J = J + 1; END "
        "I = I + 1; END "
        "I = 0; WHILE (I < %4) DO BEGIN "
        "INSERT INTO QB_MOTHAMNT (IS_TOKUISAKI, CSTM_CD, TANTO_CD, CLSS_CD, CSTM_CAT, GOODS_SEQ, GOODS_GR, PROC_YM, "
        "JUN_SU, JUN_GAK, NM_GAK, NE_GAK, MO_GAK, MO_SU, ARARI_GAK) VALUES (1, MOD(:I, %1) + 1, MOD(:I, 20), "
        "MOD(:I, 5), MOD(:I, 10), MOD(:I / %1 + :I, %1) + 1, MOD(MOD(:I / %1 + :I, %1) + 1, 30), %3, "
        "10000 * MOD(:I, 9), 100 * MOD(:I, 97), 10, 5, 5, 10000, 30 * MOD(:I, 13)); "
        "I = I + 1; END END")
                          .arg(kPartners)
                          .arg(kSlips)
                          .arg(kYm)
                          .arg(kRows));
}

TAPNippoRec Cond(int Mode)
{
    TAPNippoRec r;
    InitAPNippoRec(r, Mode);
    r.YYYYMMDD = kDay;
    r.NoTradeVisible = false;
    r.GroupVisible = Mode % 100 == 7;
    return r;
}

// The plain passes: the three statements of a report, every column of
// every row read.
void PlainPasses(benchmark::State& state, int Mode)
{
    TDMNippo dm(nullptr);
    for (auto _ : state) {
        std::size_t n = 0;
        for (int step = 0; step < 3; ++step) {
            if (step == 0)
                dm.SetMasterSQL(Mode, kDay);
            else if (step == 1)
                dm.SetToDaySQL(Mode, kDay);
            else
                dm.SetMonthSQL(Mode, kDay);
            dm.qryNippo->Open();
            n += BenchReadAll(dm.qryNippo, false);
            dm.qryNippo->Close();
        }
        benchmark::DoNotOptimize(n);
    }
}

void RowList(benchmark::State& state, int Mode)
{
    TDMNippo dm(nullptr);
    const TAPNippoRec c = Cond(Mode);
    for (auto _ : state) {
        TNippoList l;
        QBNippo::BuildNippoList(dm, Mode, kDay, true, l);
        QBNippo::ListNippoRows(l, Mode, c, false, QStringLiteral("地区"));
        state.counters["rows"] = static_cast<double>(l.size());
        benchmark::DoNotOptimize(l.size());
    }
}

void BM_PlainPasses101(benchmark::State& state)
{
    PlainPasses(state, 101);
}
BENCHMARK(BM_PlainPasses101)->Unit(benchmark::kMillisecond);

void BM_List101(benchmark::State& state)
{
    RowList(state, 101);
}
BENCHMARK(BM_List101)->Unit(benchmark::kMillisecond);

void BM_PlainPasses102(benchmark::State& state)
{
    PlainPasses(state, 102);
}
BENCHMARK(BM_PlainPasses102)->Unit(benchmark::kMillisecond);

void BM_List102(benchmark::State& state)
{
    RowList(state, 102);
}
BENCHMARK(BM_List102)->Unit(benchmark::kMillisecond);

// The seven reports of the batch print built and run into the page store,
// sharing one pass over the day's lines and the month's totals as the
// batch print does (Shared), or each report with its own statements.
void RunBatch(benchmark::State& state, bool Shared)
{
    int pages = 0;
    std::int64_t all = 0;
    ResetPeakRss();
    for (auto _ : state) {
        pages = 0;
        TNippoDayRows shared(true, kDay);
        for (int n = 1; n <= 7; ++n) {
            std::unique_ptr<TFMPRNippo> r(TFMQBPR_001::Create<TFMPRNippo>(nullptr));
            if (Shared)
                r->ShareDayRows(&shared);
            if (!r->BuildReport(100 + n, Cond(100 + n), true))
                continue;
            r->qrpBase->Prepare();
            pages += r->qrpBase->PageNumber();
        }
        all += pages;
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(all), benchmark::Counter::kIsRate);
    state.counters["peak_rss_mb"] = PeakRssMb();
}

// The seven reports' rows alone (no pages), sharing the pass as above:
// beside BM_BatchPages it parts the data from the page building.
void BM_BatchLists(benchmark::State& state)
{
    for (auto _ : state) {
        TNippoDayRows shared(true, kDay);
        std::size_t rows = 0;
        for (int n = 1; n <= 7; ++n) {
            std::unique_ptr<TFMPRNippo> r(TFMQBPR_001::Create<TFMPRNippo>(nullptr));
            r->ShareDayRows(&shared);
            if (r->BuildReport(100 + n, Cond(100 + n), true))
                rows += r->FList.size();
        }
        state.counters["rows"] = static_cast<double>(rows);
    }
}
BENCHMARK(BM_BatchLists)->Unit(benchmark::kMillisecond);

// The batch's shared pass alone: the day's lines and the month's totals.
void BM_BatchSharedPass(benchmark::State& state)
{
    TDMNippo dm(nullptr);
    for (auto _ : state) {
        TNippoDayRows shared(true, kDay);
        shared.Load(dm);
        state.counters["rows"] = static_cast<double>(shared.Day().size() + shared.Month().size());
    }
}
BENCHMARK(BM_BatchSharedPass)->Unit(benchmark::kMillisecond);

// The shared pass's two statements straight through the client on an
// attachment of its own, warmed: the base of BM_BatchSharedPass.
void BM_PlainClientSharedPass(benchmark::State& state)
{
    const QString db = FDManager()->FindConnection(QStringLiteral("DB_QB2"))->Params->Database();
    // Our side's statements, their parameters written into the text.
    TDMNippo dm(nullptr);
    dm.SetDayLinesSQL(true, kDay);
    const QByteArray day = BenchPlainSqlText(dm.qryNippo->SQL->Text(), {{QStringLiteral("YMD"), kDay}});
    dm.SetMonthLinesSQL(true, kDay);
    const QByteArray month = BenchPlainSqlText(dm.qryNippo->SQL->Text(),
                                               {{QStringLiteral("PROC_YM"), kYm}, {QStringLiteral("SIDE"), 1}});
    TBenchPlainFb plainDay(db, day.constData());
    TBenchPlainFb plainMonth(db, month.constData());
    int64_t sum = 0;
    plainDay.Pass(sum); // warmed
    plainMonth.Pass(sum);
    int64_t rows = 0;
    for (auto _ : state) {
        rows = plainDay.Pass(sum) + plainMonth.Pass(sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_PlainClientSharedPass)->Unit(benchmark::kMillisecond);

void BM_BatchPages(benchmark::State& state)
{
    RunBatch(state, true);
}
BENCHMARK(BM_BatchPages)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchPagesOwnStatements(benchmark::State& state)
{
    RunBatch(state, false);
}
BENCHMARK(BM_BatchPagesOwnStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return BenchMainWithModules(argc, argv, FillMonth);
}
