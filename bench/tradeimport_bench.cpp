// Cost of the trade import beside the bare rows: a file of 100,000 lines
// (10,000 credit sales of ten goods lines) read into slips with every field
// checked (BM_ReadTradeCsv), and read and stored, each slip posted under a
// savepoint of its own in batches of few commits (BM_ReadAndStoreTradeCsv),
// against the same rows written plainly (BM_PlainInsertSameRows): every row
// the store wrote - the slips' heads and lines and what posting writes
// beside them, the partners' and goods' totals, stock, counters - through
// statements prepared once on the database client, committed in the same
// batches, on a second company made the same way. At the end both
// companies hold the same stored rows (compared table by table on stderr;
// the program fails when they differ). Each run reads the file once before
// it measures (warm caches and statements).
#include "BenchCompany.h"
#include "BenchWriteReplay.h"
#include "platform/db/FDUnitBatch.h"
#include "PostingCase.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMImpTrade.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "slips/TDMQBPRMSLIP.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <ctime>
#include <sys/resource.h>

namespace {

const int kTradeBenchSlips = BenchSize(10000);
TFDConnection* tradeBenchConn = nullptr;
// The second company, which the plain side writes.
TFDConnection* tradeBenchPlainConn = nullptr;
QString tradeBenchFolder;
// Which stores ran on our side and on the plain side (batched, each
// committed): the companies are compared when they did alike.
bool tradeBenchStored[2][2] = {};

// The writes of each of our stores, for the plain side.
QString tradeBenchWrites(bool EachCommitted)
{
    return QDir(tradeBenchFolder).filePath(EachCommitted ? QStringLiteral("../writes-each.bin") : QStringLiteral("../writes.bin"));
}

double tradeBenchCpuMs()
{
    timespec ts{};
    // The process's: the embedded engine works on threads of its own.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void tradeBenchWriteFile()
{
    QString text;
    text.reserve(kTradeBenchSlips * kPostingCaseLines * 64);
    for (int s = 0; s < kTradeBenchSlips; ++s)
        for (int n = 1; n <= kPostingCaseLines; ++n)
            text += QStringLiteral("%1,12,20240415,%2,,,1,,,,,掛売上,1,G%3,,,,,,,2,,500,,,10,,,,\r\n")
                        .arg(n == 1 ? QStringLiteral("1") : QString())
                        .arg(kPostingCaseCustomer)
                        .arg(n);
    QFile f(QDir(tradeBenchFolder).filePath(QStringLiteral("bench.csv")));
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QStringEncoder enc("windows-31j");
    f.write(enc.encode(text));
}

bool tradeBenchRead(TDMQBImpTrade& DM)
{
    DM.MakeFileList();
    QString err;
    DM.Execute_ReadCSV(err);
    return err.isEmpty() && DM.GetResultCount() == kTradeBenchSlips && DM.GetTradeRec(0).ERR_NO == 0;
}

void BM_ReadTradeCsv(benchmark::State& state)
{
    TDMQBImpTrade dm(nullptr);
    if (!tradeBenchRead(dm)) {
        state.SkipWithError("the file was not read without errors");
        return;
    }
    for (auto _ : state) {
        const double cpu0 = tradeBenchCpuMs();
        tradeBenchRead(dm);
        state.counters["cpu_ms"] = tradeBenchCpuMs() - cpu0;
    }
    state.SetItemsProcessed(state.iterations() * kTradeBenchSlips * kPostingCaseLines);
}
BENCHMARK(BM_ReadTradeCsv)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Read and stored: in batches (the screen's store), or each slip through
// Execute_ReadSlip in a transaction of its own.
void tradeBenchReadAndStore(benchmark::State& state, bool EachCommitted)
{
    TDMQBImpTrade dm(nullptr);
    if (!tradeBenchRead(dm)) {
        state.SkipWithError("the file was not read without errors");
        return;
    }
    for (auto _ : state) {
        const double cpu0 = tradeBenchCpuMs();
        if (!tradeBenchRead(dm)) {
            state.SkipWithError("the file was not read without errors");
            return;
        }
        for (int i = 0; i < dm.GetResultCount(); ++i)
            dm.Set_BeforeUpdate(dm.GetTradeRec(i));
        dm.BackupSlipList();
        QString log;
        bool stored = true;
        {
            BenchWriteRecorder writes(*tradeBenchConn, tradeBenchWrites(EachCommitted));
            if (EachCommitted) {
                for (int i = 0; i < dm.GetResultCount() && stored; ++i) {
                    stored = dm.Execute_ReadSlip(i, log) == 0;
                    writes.Unit();
                }
            } else {
                stored = dm.Execute_ReadSlips(log, [&writes](int, bool) { writes.Unit(); }) == 0;
            }
            state.counters["noting_writes_ms"] = writes.Ms();
            state.counters["writes_per_slip"] = double(writes.Statements()) / kTradeBenchSlips;
        }
        tradeBenchStored[0][EachCommitted] = true;
        if (!stored) {
            state.SkipWithError("a store failed");
            return;
        }
        dm.RestoreSlipList();
        state.counters["cpu_ms"] = tradeBenchCpuMs() - cpu0;
    }
    // Archived, as after a store on the screen, and handed in again: the
    // next run reads the slips as new ones. What the archiving writes goes
    // to the plain side too, outside its timed loop.
    {
        BenchWriteRecorder writes(*tradeBenchConn, tradeBenchWrites(EachCommitted) + QStringLiteral(".after"));
        dm.MoveCsvFile();
    }
    tradeBenchWriteFile();
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_mb"] = double(use.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * kTradeBenchSlips);
}

void BM_ReadAndStoreTradeCsv(benchmark::State& state)
{
    tradeBenchReadAndStore(state, false);
}
BENCHMARK(BM_ReadAndStoreTradeCsv)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ReadAndStoreEachCommitted(benchmark::State& state)
{
    tradeBenchReadAndStore(state, true);
}
BENCHMARK(BM_ReadAndStoreEachCommitted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The rows our store wrote, written plainly on the second company, one
// transaction for every Batch slips.
void tradeBenchPlain(benchmark::State& state, bool EachCommitted, int Batch)
{
    BenchWriteReplay plain;
    if (!plain.Load(tradeBenchWrites(EachCommitted))) {
        state.SkipWithError("our side's store did not run before");
        return;
    }
    if (!tradeBenchPlainConn->Connected())
        tradeBenchPlainConn->Open();
    plain.Prepare(*tradeBenchPlainConn);
    for (auto _ : state) {
        const double cpu0 = tradeBenchCpuMs();
        tradeBenchStored[1][EachCommitted] = true;
        plain.Run(Batch);
        state.counters["cpu_ms"] = tradeBenchCpuMs() - cpu0;
    }
    BenchWriteReplay after;
    if (after.Load(tradeBenchWrites(EachCommitted) + QStringLiteral(".after"))) {
        after.Prepare(*tradeBenchPlainConn);
        after.Run(1);
    }
    state.SetItemsProcessed(state.iterations() * kTradeBenchSlips);
}

void BM_PlainInsertSameRows(benchmark::State& state)
{
    tradeBenchPlain(state, false, TFDUnitBatch::kDefaultSize);
}
BENCHMARK(BM_PlainInsertSameRows)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsertEachCommitted(benchmark::State& state)
{
    tradeBenchPlain(state, true, 1);
}
BENCHMARK(BM_PlainInsertEachCommitted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// The company's rows, on either side.
void tradeBenchFill(TFDConnection& c)
{
    MakeMosInfoRows(&c, 3, 0, 202404);
    PostingCase_Fill(c);
    c.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, TRADE_SNM2, KND_SEL_TRADE,"
                             " KND_TRADE, WTAX) VALUES (9002, 0, 201, '掛売上', '掛売上', 2, 1, '11')"));
    c.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800,"
                             " IS_IMPORT_CSV_UR = 1, KND_UR_INP = 1, KND_UR_SLIPNO = 1"));
    c.ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, KND_SI_KAZEI = 1"));
    c.ExecSQL(QStringLiteral("INSERT INTO QB_PCINFO (COMPUTER_NM, IMPORT_TRD_CSV_PATH) VALUES ('BENCH', :P)"),
              {tradeBenchFolder});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [&root](TFDConnection& c) {
        tradeBenchFolder = root.filePath(QStringLiteral("in"));
        QDir().mkpath(tradeBenchFolder);
        tradeBenchFill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    // The plain side's company, made the same way.
    TFDConnection plainConn;
    TBenchStoredRows oursMade, plainMade;
    try {
        oursMade = BenchStoredRows(conn);
        const QString path = root.filePath(QStringLiteral("PLAIN.FDB"));
        CreateCompanyDatabase(path);
        plainConn.Params->SetDatabase(path);
        plainConn.Open();
        tradeBenchFill(plainConn);
        plainMade = BenchStoredRows(plainConn);
        // Attached again when the plain side runs: its pages are not kept
        // in memory beside ours while our side is measured.
        plainConn.Close();
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    SlipBench_SetUser();
    TLK_EXEINFO.SetComputerName(QStringLiteral("BENCH"));
    TLK_EXEINFO.WorkYmd = 20240415;
    tradeBenchWriteFile();
    SetQBErrorBoxFunc([](const QString& Msg) { std::fprintf(stderr, "store failed: %s\n", qPrintable(Msg)); });
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message: %s\n", qPrintable(R.Text));
        return dmrCancel;
    });
    SetLockMessageFunc([](TLockMessageKind, const QString& Msg) {
        std::fprintf(stderr, "lock message: %s\n", qPrintable(Msg));
        return false;
    });
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    tradeBenchConn = &conn;
    tradeBenchPlainConn = &plainConn;
    BenchRunAll(argc, argv);
    bool same = true;
    if (!plainConn.Connected())
        plainConn.Open();
    if (tradeBenchStored[0][0] == tradeBenchStored[1][0] && tradeBenchStored[0][1] == tradeBenchStored[1][1])
        same = BenchSameStoredRows(conn, plainConn, oursMade, plainMade);
    else
        std::fprintf(stderr, "stored rows: not compared (only one side of a store ran)\n");
    tradeBenchPlainConn = nullptr;
    TSingleton::FreeCICManager();
    SetLockMessageFunc(nullptr);
    tradeBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return same ? 0 : 1;
}
