// The ledger of one customer with 10,000 slips of 10 lines: the builder's
// lists (MakeDenpyoListIkkatu) against one plain pass over the same joined
// rows and columns, prepared once on the client (the goal: at most twice
// its time), and the detail ledger of the same customer written to a PDF
// file beside it. The plain pass runs the statement the builder ran, as it
// ran it: no ORDER BY, since the builder puts the slips in order in memory
// rather than have the engine sort the wide rows; and the two take turns
// in one run, both warmed. The CPU is the process's (the engine's threads
// included).
#include "BenchCompany.h"
#include "BenchPlainSelect.h"
#include "LedgerBenchCase.h"

#include "core/TDMQB_MASTER.h"
#include "inquiry/QBMotoReports.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDQuery.h"
#include "report/QBPR_001.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;

QTemporaryDir* gRoot = nullptr;
TFDConnection* gConn = nullptr;

void FillLedger(TFDConnection& C)
{
    FillCustomerLedger(C, kSlips, kLines);
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (101, 202403, 0)"));
}

void SetUpBuilder(TDMQBSTMOTO& DM)
{
    DM.SetMenuString(QStringLiteral("E1_2"));
    DM.IS_TOKUISAKI = 1;
    DM.KND_CHOHYO = 1;
    DM.KND_PRT = 1;
    DM.ST_TRD_YMD = 20240401;
    DM.ED_TRD_YMD = 20240430;
    DM.LK_APIPDT = TLK_APIPDT();
    DM.LK_APIPDT.St_Trd_YMD = 20240401;
    DM.LK_APIPDT.Ed_Trd_YMD = 20240430;
    DM.LK_APIPDT.Is_Kakeuri = true;
    DM.LK_APIPDT.Is_Nyukin = true;
    DM.LK_APIPDT.Bil_Cstm_CD = 101;
    DM.IS_CSTM_ALL = false;
    DM.LIST_CSTM_CD = {QStringLiteral("101")};
}

// The builder's lists against the plain pass over the very statement the
// builder ran (noted as it ran), the two taking turns.
void BM_LedgerLists(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBSTMOTO dm(nullptr);
    SetUpBuilder(dm);
    const auto lists = [&] {
        TMTRIREKI r;
        r.CSTM_CD = 101;
        dm.MakeDenpyoListIkkatu(r);
        benchmark::DoNotOptimize(dm.List_Meisai.size());
    };
    // Warmed, and the statement of the slips and lines noted.
    const TBenchCapturedSelect st = BenchCaptureSelect(dm.SlipColumns(), lists);
    if (!st.Found()) {
        state.SkipWithError("the lists ran no statement of their slips and lines");
        DMQB_MASTER = nullptr;
        return;
    }
    TBenchPlainSelect plain(*gConn, st.Text);
    int64_t sum = 0;
    int64_t plainRows = plain.Pass(st.Values, sum);
    TBenchSide ours, theirs;
    bool plainFirst = false;
    for (auto _ : state) {
        const auto plainTurn = [&] {
            state.PauseTiming();
            theirs.Turn([&] { plainRows = plain.Pass(st.Values, sum); });
            state.ResumeTiming();
        };
        // Each side goes first every other time.
        if (plainFirst)
            plainTurn();
        ours.Turn(lists);
        if (!plainFirst)
            plainTurn();
        plainFirst = !plainFirst;
    }
    benchmark::DoNotOptimize(sum);
    // The statement's rows, which both sides read (one line a row).
    if (int64_t(dm.List_Meisai.size()) != plainRows)
        state.SkipWithError("the plain pass read other rows than the lists");
    state.counters["lines"] = double(dm.List_Meisai.size());
    state.counters["plain_rows"] = double(plainRows);
    BenchReportSides(state, ours, theirs);
    DMQB_MASTER = nullptr;
}

void BM_DetailLedgerPdf(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    // Each repetition writes a file of its own: the file of the one before
    // would stop the output at the question whether to overwrite it.
    static int repetition = 0;
    const QString pdf = gRoot->filePath(QStringLiteral("ledger-%1.pdf").arg(++repetition));
    BenchUseOfficePrinter(pdf);
    TDMQBSTMOTO dm(nullptr);
    SetUpBuilder(dm);
    int pages = 0;
    std::int64_t all = 0;
    for (auto _ : state) {
        dm.MakeCstmList(1);
        BeginPdfOutputState(pdf);
        RunMotoReport(QStringLiteral("MEISAI"), &dm);
        EndPdfOutputState();
        pages = dm.Lastpage;
        all += pages;
    }
    state.counters["pages"] = pages;
    state.counters["pdf_pages"] = BenchPdfPages(pdf);
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(all), benchmark::Counter::kIsRate);
    state.counters["peak_rss_MB"] = BenchPeakRssMB();
    DMQB_MASTER = nullptr;
}

} // namespace

// The time and CPU columns are the builder's lists alone.
BENCHMARK(BM_LedgerLists)->Unit(benchmark::kMillisecond)->Iterations(4)->MeasureProcessCPUTime()->UseRealTime();
// Pages per second of wall time, the time waited for them.
BENCHMARK(BM_DetailLedgerPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();


int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillLedger))
        return 1;
    gRoot = &root;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    BenchRunAll(argc, argv);
    return 0;
}
