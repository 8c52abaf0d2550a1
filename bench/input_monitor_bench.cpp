// The input monitor on a day of 10,000 unprinted credit sales of 10 lines:
// the print start into a PDF file (the sales detail list and the daily
// totals, then both printed marks), and the two markings alone against a
// plain UPDATE of the same DENPYO_IDs (the goal: at most twice its time).
// The plain read of the list's lines is the reference of the print.
#include "BenchCompany.h"
#include "BenchPlainFb.h"
#include "LedgerBenchCase.h"

#include "controls/ssCheckBox.h"
#include "core/TDMQB_MASTER.h"
#include "core/TDM_CTRLINFO.h"
#include "core/TDM_MOSINFO.h"
#include "inquiry/QBSTSLIP.h"
#include "platform/db/FDQuery.h"
#include "report/QBPR_001.h"
#include "reports/QBPSSLIP.h"
#include "shell/QBMessage.h"
#include "shell/QBPrintState.h"
#include "shell/QBTextUtils.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

const int kSlips = BenchSize(10000);
constexpr int kLines = 10;
constexpr int kDay = 20240410;

QTemporaryDir* gRoot = nullptr;
TFDConnection* gConn = nullptr;
QStringList gIds;

void FillDay(TFDConnection& C)
{
    FillInquirySlips(C, kSlips, kLines, [](int) { return kDay; }, &gIds);
}

void ResetMarks()
{
    gConn->ExecSQL(QStringLiteral("UPDATE QB_URDENPYO SET IS_PRT_MONI = 0, IS_PRT_NIKKEI = 0"));
}

int MarkedCount()
{
    return gConn
        ->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM QB_URDENPYO WHERE IS_PRT_MONI = 1 AND IS_PRT_NIKKEI = 1"))
        .toInt();
}

// Print start to PDF with the lists and the daily totals ticked, both
// markings included. Its time is the wall time the user waits.
void BM_PrintStartToPdf(benchmark::State& state)
{
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    // Each repetition writes a file of its own: the file of the one before
    // would stop the output at the question whether to overwrite it.
    static int repetition = 0;
    const QString pdf = gRoot->filePath(QStringLiteral("monitor-%1.pdf").arg(++repetition));
    BenchUseOfficePrinter(pdf);
    int marked = 0;
    std::int64_t pages = 0;
    TBenchSide print;
    for (auto _ : state) {
        state.PauseTiming();
        ResetMarks();
        auto* d = new TFMQBPSSLIP(nullptr);
        d->SetMenuString(QStringLiteral("A2_6"));
        d->Execute(QStringLiteral("URIAGE"));
        d->chkPrt[4]->SetChecked(true);
        state.ResumeTiming();
        print.Turn([d] { d->btnSkyPDFClick(); });
        state.PauseTiming();
        marked = MarkedCount();
        pages += BenchPdfPages(pdf);
        delete d;
        state.ResumeTiming();
    }
    state.counters["marked"] = marked;
    state.counters["pages"] = BenchPdfPages(pdf);
    // Pages in the time the user waits for them; beside them, per second
    // of the process's CPU (the engine's threads included).
    if (print.WallMs > 0 && print.CpuMs > 0) {
        state.counters["pages_per_s"] = double(pages) * 1000.0 / print.WallMs;
        state.counters["pages_per_cpu_s"] = double(pages) * 1000.0 / print.CpuMs;
    }
    state.counters["peak_rss_MB"] = BenchPeakRssMB();
    DMQB_MASTER = nullptr;
}

// The statement of the lines the list prints and its conditions, with
// the master data module in place while it lives.
struct TListStatement {
    TDMQB_MASTER Master{nullptr};
    QString Sql;
    TQBSqlText W;
    TListStatement()
    {
        DMQB_MASTER = &Master;
        TLK_APIPDT c;
        Master.InitializeLK_APIPDT(c);
        StrToFixed(c.Menu, 2, QStringLiteral("UR"));
        c.Is_Kakeuri = c.Is_Genuri = true;
        c.Prt_Moni = 0;
        c.Is_Dsp_Muko = true;
        TFMQBSTSLIP dm(nullptr);
        dm.Execute2(c);
        Sql = dm.qryMei->SQL->Text;
        dm.qryMei->Close();
        W = Master.MakeSlipSql(2, 1, c, true);
    }
    ~TListStatement() { DMQB_MASTER = nullptr; }
};

// The plain read of the lines the list prints.
void BM_PlainReadPass(benchmark::State& state)
{
    ResetMarks();
    const TListStatement list;
    for (auto _ : state) {
        const std::size_t n = ReadEveryColumn(gConn, list.Sql, list.W);
        benchmark::DoNotOptimize(n);
    }
}

// The same lines read straight through the client (the statement's
// conditions written into its text), on an attachment of its own, warmed.
void BM_PlainClientReadPass(benchmark::State& state)
{
    ResetMarks();
    const TListStatement list;
    const QByteArray text = BenchPlainSqlText(list.Sql, list.W.Params);
    TBenchPlainFb plain(gConn->Params->Database(), text.constData());
    int64_t sum = 0;
    plain.Pass(sum);
    int64_t rows = 0;
    for (auto _ : state) {
        rows = plain.Pass(sum);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

// The condition of the daily totals of the print start over every slip
// not yet printed in them.
TLK_APIPDT DailyTotalsCondition()
{
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    c.Is_Kakeuri = c.Is_Genuri = c.Is_Nyukin = c.Is_Kakesi = c.Is_Gensi = c.Is_Siharai = true;
    StrToFixed(c.Order, 12, QStringLiteral("TRD_YMD"));
    c.Prt_Moni = -1;
    c.Prt_Nikkei = 0;
    c.Is_Dsp_Muko = false;
    return c;
}

// Reads the list's lines as the list does, kept for the daily totals or
// not; the rows read.
std::int64_t ReadListLines(TFMQBSTSLIP& Dm, const TLK_APIPDT& List, bool Keep)
{
    Dm.ClearKeptDayLines();
    Dm.KeepDayLines = Keep;
    Dm.Execute2(List);
    std::int64_t rows = 0;
    for (; !Dm.qryMei->Eof(); Dm.qryMei->Next(), ++rows)
        Dm.KeepDayLine();
    Dm.qryMei->Close();
    Dm.KeepDayLines = false;
    return rows;
}

// A diagnostic of the print start's parts: the daily totals read on their
// own (Arg 0) or after the list's lines were kept (Arg 1, the read of the
// list not timed), and the list's read of lines without and with keeping
// them (Args 2 and 3). Over the slips as the print finds them, none yet
// printed (a print before marks them all, and would leave nothing to read).
void BM_DailyTotalsParts(benchmark::State& state)
{
    ResetMarks();
    const TListStatement list;
    TLK_APIPDT c;
    DMQB_MASTER->InitializeLK_APIPDT(c);
    StrToFixed(c.Menu, 2, QStringLiteral("UR"));
    c.Is_Kakeuri = c.Is_Genuri = true;
    c.Prt_Moni = 0;
    c.Is_Dsp_Muko = true;
    StrToFixed(c.Order, 12, QStringLiteral("INP_YMD"));
    const TLK_APIPDT totals = DailyTotalsCondition();
    TFMQBSTSLIP dm(nullptr);
    const int part = int(state.range(0));
    std::int64_t rows = 0;
    int printed = 0;
    for (auto _ : state) {
        if (part >= 2) {
            rows = ReadListLines(dm, c, part == 3);
            continue;
        }
        state.PauseTiming();
        if (part == 1)
            rows = ReadListLines(dm, c, true);
        else
            dm.ClearKeptDayLines();
        state.ResumeTiming();
        QList<TDay_Rec>* days = nullptr;
        dm.ExecuteNikeihyo(totals, days);
        printed = 0;
        for (const TDay_Rec& d : *days)
            printed += d.Is_Prt;
        benchmark::DoNotOptimize(printed);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["printed_days"] = printed;
    if ((part >= 1 && rows == 0) || (part <= 1 && printed == 0))
        state.SkipWithError("no slip left to read");
}

// Both printed marks of the 10,000 slips the outputs kept.
void BM_Markings(benchmark::State& state)
{
    TFMQBSTSLIP dm(nullptr);
    int marked = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ResetMarks();
        dm.MoniIds.Ur = gIds;
        dm.NikkeiIds.Ur = gIds;
        state.ResumeTiming();
        if (!dm.UpDateMoni() || !dm.UpDateNikkei())
            state.SkipWithError("marking failed");
        state.PauseTiming();
        marked = MarkedCount();
        state.ResumeTiming();
    }
    state.counters["marked"] = marked;
}

// The plain UPDATE of the same DENPYO_IDs, one statement a slip, each
// column in its own transaction.
void BM_PlainUpdate(benchmark::State& state)
{
    TFDQuery q;
    q.Connection = gConn;
    for (auto _ : state) {
        state.PauseTiming();
        ResetMarks();
        state.ResumeTiming();
        for (const char* col : {"IS_PRT_MONI", "IS_PRT_NIKKEI"}) {
            gConn->StartTransaction();
            q.SQL->Text = QStringLiteral("UPDATE QB_URDENPYO SET %1 = 1 WHERE DENPYO_ID = :DENPYO_ID").arg(QLatin1String(col));
            q.Prepare();
            TParam* p = q.ParamByName(QStringLiteral("DENPYO_ID"));
            for (const QString& id : gIds) {
                p->SetAsString(id);
                q.ExecSQL();
            }
            gConn->Commit();
        }
    }
}

} // namespace

BENCHMARK(BM_PlainReadPass)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PlainClientReadPass)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PrintStartToPdf)->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_DailyTotalsParts)->Unit(benchmark::kMillisecond)->Iterations(2)->DenseRange(0, 3);
BENCHMARK(BM_PlainUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Markings)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillDay))
        return 1;
    gRoot = &root;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    TLK_EXEINFO.WorkYmd = kDay;
    TLK_EXEINFO.UseMenuIdList->Add(QStringLiteral("A2_6"));
    TLK_EXEINFO.OutputMenuIdList->Add(QStringLiteral("A2_6"));
    // A message stops nothing here, but is shown where the figures go.
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message: %s\n", qPrintable(R.Text));
        return TssMDialogModalResult(1);
    });
    TDM_CTRLINFO ctrl(nullptr);
    TDM_MOSINFO mos(nullptr);
    DM_CTRLINFO = &ctrl;
    DM_MOSINFO = &mos;
    try {
        // Processing months from April 2024 on: the day lies in month 60.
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
