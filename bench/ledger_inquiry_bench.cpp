// The ledger inquiry of one customer with 10,000 slips of 10 lines, as the
// transaction list (kind 3): the builder's lists turned into the screen's
// rows and grid, against one plain pass over the same joined rows and
// columns prepared once on the client (the goal: at most 1.5 times its
// time, and below 150 MB at the peak). Each runs over the first 3 days of
// the month (a tenth of the rows) and over the whole month, so that the
// time a row shows whether the list grows with its rows alone. Both sides
// warmed; the CPU is the process's (the engine's threads included).
#include "BenchCompany.h"
#include "BenchMemory.h"
#include "BenchPlainSelect.h"
#include "LedgerBenchCase.h"

#include "controls/ssInputDate.h"
#include "controls/ssStringGrid.h"
#include "core/TDMQB_MASTER.h"
#include "inquiry/QBCFMOTOSLIP.h"
#include "inquiry/TDMQBSTMOTO.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;

TFDConnection* gConn = nullptr;

void FillLedger(TFDConnection& C)
{
    FillCustomerLedger(C, kSlips, kLines);
}

// The conditions the controller hands the customer's transaction list,
// April 2024 up to the day EndYmd.
TLK_APIPDT ListConditions(int EndYmd)
{
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    StrToFixed(c.Menu, 2, QStringLiteral("UR"));
    c.Is_Kakeuri = true;
    c.Is_Nyukin = true;
    c.Is_Genuri = true;
    c.St_Trd_YMD = 20240401;
    c.Ed_Trd_YMD = EndYmd;
    return c;
}

void BM_LedgerInquiryKind3(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBSTMOTO dm(nullptr);
    dm.SetMenuString(QStringLiteral("E1_1"));
    TFMQBCFMOTOSLIP screen(nullptr);
    screen.SetMenuString(QStringLiteral("E1_1"));
    const int endYmd = int(state.range(0));
    const TLK_APIPDT c = ListConditions(endYmd);
    screen.iCstmCD = 101;
    screen.LK_APIPDT = c;
    screen.IN_APIPDT = c;
    screen.iMin_Trd_Ymd = 20190501;
    screen.iMax_Trd_Ymd = 20240630;
    screen.DMQBSTMOTO = &dm;
    screen.stKind = QStringLiteral("3");
    screen.ApplyKindLayout();
    screen.ipdStDen->Date()->SetSeirekiINT(20240401);
    screen.ipdEdDen->Date()->SetSeirekiINT(endYmd);
    screen.LoadLedger();
    ResetPeakRss();
    for (auto _ : state) {
        screen.LoadLedger();
        benchmark::DoNotOptimize(screen.grdMoto->RowCount());
    }
    state.counters["rows"] = double(screen.RowCount());
    state.counters["us_per_row"] = benchmark::Counter(double(screen.RowCount()) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // The peak while the list was built and shown (the program and the
    // database included), and what the process holds with it.
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["rss_with_list_mb"] = CurrentRssMb();
    state.counters["lines_mb"] = double(dm.List_Meisai.PackedBytes() + dm.List_Denpyo.PackedBytes()) / (1024.0 * 1024.0);
    DMQB_MASTER = nullptr;
}

void BM_PlainPass(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBSTMOTO dm(nullptr);
    dm.SetMenuString(QStringLiteral("E1_1"));
    TLK_APIPDT c = ListConditions(int(state.range(0)));
    c.Cstm_CD = 101;
    const TQBSqlText w = master.MakeSlipSql(2, 1, c, false);
    // The statement the builder runs, every column of every row read once.
    TBenchPlainSelect plain(*gConn, dm.SlipColumns() + w.Text + QStringLiteral(" ORDER BY D.TRD_YMD, D.DENPYO_ID, M.MEISAI_NO"));
    const QVariantList values = plain.ValuesOf(w.Params);
    int64_t sum = 0;
    int64_t rows = plain.Pass(values, sum);
    ResetPeakRss();
    for (auto _ : state)
        rows = plain.Pass(values, sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = double(rows);
    state.counters["us_per_row"] = benchmark::Counter(double(rows) * double(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_rss_mb"] = PeakRssMb();
    DMQB_MASTER = nullptr;
}

} // namespace

// The last day of the period: the first 3 days, the whole month.
BENCHMARK(BM_PlainPass)->Arg(20240403)->Arg(20240430)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_LedgerInquiryKind3)->Arg(20240403)->Arg(20240430)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillLedger))
        return 1;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    BenchRunAll(argc, argv);
    return 0;
}
