// The ledger inquiry of one customer with 10,000 slips of 10 lines, as the
// transaction list (kind 3): the builder's lists turned into the screen's
// rows and grid, against one plain pass over the same joined rows and
// columns prepared once on the client (the goal: at most 1.5 times its
// time, and below 150 MB at the peak). The plain pass runs the statement
// the builder ran, as it ran it: no ORDER BY, since the builder puts the
// slips in order in memory rather than have the engine sort the wide
// rows; and the two take turns in one run. Each runs over the first 3
// days of the month (a tenth of the rows) and over the whole month, so
// that the time a row shows whether the list grows with its rows alone.
// Both sides warmed; the CPU is the process's (the engine's threads
// included).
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

// The screen's list against the plain pass over the very statement the
// screen's builder ran (noted as it ran), the two taking turns.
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
    // Warmed, and the statement of the slips and lines noted.
    const TBenchCapturedSelect st = BenchCaptureSelect(dm.SlipColumns(), [&] { screen.LoadLedger(); });
    if (!st.Found()) {
        state.SkipWithError("the list ran no statement of its slips and lines");
        DMQB_MASTER = nullptr;
        return;
    }
    TBenchPlainSelect plain(*gConn, st.Text);
    int64_t sum = 0;
    int64_t plainRows = plain.Pass(st.Values, sum);
    ResetPeakRss();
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
        ours.Turn([&] {
            screen.LoadLedger();
            benchmark::DoNotOptimize(screen.grdMoto->RowCount());
        });
        if (!plainFirst)
            plainTurn();
        plainFirst = !plainFirst;
    }
    benchmark::DoNotOptimize(sum);
    // The peak while the list was built and shown (the program and the
    // database included), and what the process holds with it.
    state.counters["peak_rss_mb"] = PeakRssMb();
    state.counters["rss_with_list_mb"] = CurrentRssMb();
    state.counters["lines_mb"] = double(dm.List_Meisai.PackedBytes() + dm.List_Denpyo.PackedBytes()) / (1024.0 * 1024.0);
    // The statement's rows, which both sides read (the builder's lines are
    // one a row), and the screen's rows (the lines with their slips').
    const double rows = double(dm.List_Meisai.size());
    if (int64_t(dm.List_Meisai.size()) != plainRows)
        state.SkipWithError("the plain pass read other rows than the list");
    state.counters["rows"] = rows;
    state.counters["plain_rows"] = double(plainRows);
    state.counters["screen_rows"] = double(screen.RowCount());
    BenchReportSides(state, ours, theirs);
    if (rows > 0 && ours.Turns > 0 && theirs.Turns > 0) {
        state.counters["us_per_row"] = ours.WallMs * 1000.0 / double(ours.Turns) / rows;
        state.counters["plain_us_per_row"] = theirs.WallMs * 1000.0 / double(theirs.Turns) / rows;
    }
    DMQB_MASTER = nullptr;
}

} // namespace

// The last day of the period: the first 3 days, the whole month.
// The time and CPU columns are the screen's list alone.
BENCHMARK(BM_LedgerInquiryKind3)->Arg(20240403)->Arg(20240430)->Unit(benchmark::kMillisecond)->Iterations(4)->MeasureProcessCPUTime()->UseRealTime();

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
