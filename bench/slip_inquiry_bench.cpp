// The slip inquiry of one customer with 10,000 slips of 10 lines: the
// slip-and-line list (Execute2) with every display text asked once per row,
// against one plain pass over the same statement prepared once on the
// client, reading every column once (the goal: at most 1.5 times its time
// and below 150 MB at the peak), and the daily totals over the same lines
// (the goal: at most 1.5 times the plain pass). Both sides warmed; the
// CPU is the process's (the engine's threads included).
#include "BenchCompany.h"
#include "BenchMemory.h"
#include "BenchPlainSelect.h"
#include "LedgerBenchCase.h"

#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <algorithm>
#include <memory>
#include <sys/resource.h>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;

TFDConnection* gConn = nullptr;

void FillSlips(TFDConnection& C)
{
    FillInquirySlips(C, kSlips, kLines, [](int s) { return 20240401 + (s % 28); });
}

TLK_APIPDT Condition(TDMQB_MASTER& Master)
{
    TLK_APIPDT c;
    Master.InitializeLK_APIPDT(c);
    StrToFixed(c.Menu, 2, QStringLiteral("UR"));
    c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = true;
    c.St_Trd_YMD = 20240401;
    c.Ed_Trd_YMD = 20240430;
    c.Cstm_CD = 101;
    return c;
}

const char* const kTexts[] = {"TRD_YMD", "SLIP_NO", "CSTM_CD", "DSP_CSTM_CD", "CSTM_NM", "TANTO_NM", "CLSS_NM",
                              "KIND", "GOODS_CD", "GOODS_NM", "TRD_SU", "TRD_PRC1", "TRD_PRC2", "MEI_TRD_GAK",
                              "KND_CMTX_SHIFT", "CMTX_RIT", "MEISAI_OTLN", "SOTO_TRD_GAK", "SOTO_CMTX_GAK",
                              "UTI_TRD_GAK", "UTI_CMTX_GAK", "ARARI_GAK", "ARARI_RIT", "KW_TRD_GAK", "BANK_NM"};

void BM_SlipLinesWithTexts(benchmark::State& state)
{
    // What the process holds before the list (the database, its page
    // cache, the program), so that the list's own share shows.
    const double before = CurrentRssMb();
    rusage fill{};
    getrusage(RUSAGE_SELF, &fill);
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TFMQBSTSLIP dm(nullptr);
    const TLK_APIPDT c = Condition(master);
    QList<QString> names;
    for (const char* n : kTexts)
        names << QString::fromLatin1(n);
    std::size_t rows = 0;
    // Warmed: the statement prepared and the pages read once.
    dm.Execute2(c);
    dm.qryMei->Close();
    ResetPeakRss();
    for (auto _ : state) {
        dm.Execute2(c);
        std::size_t n = 0;
        rows = 0;
        for (; !dm.qryMei->Eof(); dm.qryMei->Next()) {
            ++rows;
            for (const QString& f : names)
                n += dm.MeiText(f).size();
        }
        benchmark::DoNotOptimize(n);
    }
    state.counters["rss_before_mb"] = before;
    state.counters["rss_with_list_mb"] = CurrentRssMb();
    // The peak while the list was read and held (the program and the
    // database included): the inquiry's peak memory.
    state.counters["peak_rss_list_mb"] = PeakRssMb();
    state.counters["rows"] = double(rows);
    // The process's peak so far: the database fill, then the list held
    // with its records (the larger of the two).
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = double(std::max(usage.ru_maxrss, fill.ru_maxrss)) / 1024.0;
    DMQB_MASTER = nullptr;
}

void BM_PlainPass(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    const TLK_APIPDT c = Condition(master);
    TFMQBSTSLIP dm(nullptr);
    dm.Execute2(c);
    // The same statement the list runs, prepared once on the client, every
    // column of every row read once.
    const QString sql = dm.qryMei->SQL->Text;
    const TQBSqlText w = master.MakeSlipSql(2, 1, c, true);
    dm.qryMei->Close();
    TBenchPlainSelect plain(*gConn, sql);
    const QVariantList values = plain.ValuesOf(w.Params);
    int64_t sum = 0;
    plain.Pass(values, sum);
    ResetPeakRss();
    for (auto _ : state)
        benchmark::DoNotOptimize(plain.Pass(values, sum));
    benchmark::DoNotOptimize(sum);
    // The peak of the plain pass (the rows fetched one by one, nothing
    // held), beside the inquiry's own.
    state.counters["peak_rss_mb"] = PeakRssMb();
    DMQB_MASTER = nullptr;
}

void BM_DailyTotals(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TFMQBSTSLIP dm(nullptr);
    TLK_APIPDT c = Condition(master);
    c.Prt_Nikkei = -1;
    QList<TDay_Rec>* days = nullptr;
    for (auto _ : state) {
        dm.ExecuteNikeihyo(c, days);
        benchmark::DoNotOptimize(days->size());
    }
    state.counters["days"] = days ? double(days->size()) : 0.0;
    DMQB_MASTER = nullptr;
}

} // namespace

BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_SlipLinesWithTexts)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DailyTotals)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillSlips))
        return 1;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    TDM_CTRLINFO ctrl(nullptr);
    TDM_MOSINFO mos(nullptr);
    DM_CTRLINFO = &ctrl;
    DM_MOSINFO = &mos;
    try {
        // Processing months from April 2024 on, so that the daily totals
        // find the days of the period.
        MakeMosInfoRows(&conn, 3, 0, 202404);
        ctrl.Refresh();
        mos.Refresh();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    BenchRunAll(argc, argv);
    DM_MOSINFO = nullptr;
    DM_CTRLINFO = nullptr;
    return 0;
}
