// Cost of the trade import beside the bare rows: a file of 100,000 lines
// (10,000 credit sales of ten goods lines) read into slips with every field
// checked (BM_ReadTradeCsv), and read and stored, each slip posted under a
// savepoint of its own in batches of few commits (BM_ReadAndStoreTradeCsv),
// against the same head and line rows of the slips read inserted through
// statements prepared once on the database client, committed in the same
// batches (BM_PlainInsertSameRows). Each
// run reads the file once before it measures (warm caches and statements).
#include "BenchCompany.h"
#include "BenchPreparedRows.h"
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
QString tradeBenchFolder;
int tradeBenchRawId = 800000000;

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
        if (EachCommitted) {
            for (int i = 0; i < dm.GetResultCount() && stored; ++i)
                stored = dm.Execute_ReadSlip(i, log) == 0;
        } else {
            stored = dm.Execute_ReadSlips(log, nullptr) == 0;
        }
        if (!stored) {
            state.SkipWithError("a store failed");
            return;
        }
        dm.RestoreSlipList();
        state.counters["cpu_ms"] = tradeBenchCpuMs() - cpu0;
    }
    // Archived, as after a store on the screen, and handed in again: the
    // next run reads the slips as new ones.
    dm.MoveCsvFile();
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

// The slips' rows inserted plainly, one transaction for every Batch slips.
void tradeBenchPlain(benchmark::State& state, int Batch)
{
    TDMQBImpTrade dm(nullptr);
    if (!tradeBenchRead(dm)) {
        state.SkipWithError("the file was not read without errors");
        return;
    }
    for (int i = 0; i < dm.GetResultCount(); ++i)
        dm.Set_BeforeUpdate(dm.GetTradeRec(i));
    std::vector<std::vector<TDMQBRNSLIP::TSlipRowImage>> rows;
    rows.reserve(kTradeBenchSlips);
    for (int i = 0; i < dm.GetCount(); ++i) {
        TSlip_Rec s = dm.GetSlipRec(i);
        StrToFixed(s.DENPYO_ID, 17, QStringLiteral("%1").arg(++tradeBenchRawId, 15, 10, QLatin1Char('0')));
        s.DENPYO_SEQ = tradeBenchRawId;
        rows.push_back(TDMQBRNSLIP::SlipRowImages(s));
    }
    BenchPreparedRows plain(*tradeBenchConn);
    for (auto _ : state) {
        const double cpu0 = tradeBenchCpuMs();
        plain.StoreBatched(rows, Batch);
        state.counters["cpu_ms"] = tradeBenchCpuMs() - cpu0;
    }
    state.SetItemsProcessed(state.iterations() * kTradeBenchSlips);
}

void BM_PlainInsertSameRows(benchmark::State& state)
{
    tradeBenchPlain(state, TFDUnitBatch::kDefaultSize);
}
BENCHMARK(BM_PlainInsertSameRows)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsertEachCommitted(benchmark::State& state)
{
    tradeBenchPlain(state, 1);
}
BENCHMARK(BM_PlainInsertEachCommitted)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [&root](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        PostingCase_Fill(c);
        tradeBenchFolder = root.filePath(QStringLiteral("in"));
        QDir().mkpath(tradeBenchFolder);
        c.ExecSQL(QStringLiteral("INSERT INTO QB_TRADKIND (TRADE_SEQ, TRADE_NO, TRADE_TYPE, TRADE_NM, TRADE_SNM2, KND_SEL_TRADE,"
                                 " KND_TRADE, WTAX) VALUES (9002, 0, 201, '掛売上', '掛売上', 2, 1, '11')"));
        c.ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET OLD_CMTX_YMD = 20191001, OLD_CMTX_RIT1 = 1000, OLD_CMTX_RIT2 = 800,"
                                 " IS_IMPORT_CSV_UR = 1, KND_UR_INP = 1, KND_UR_SLIPNO = 1"));
        c.ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET KND_UR_KAZEI = 1, KND_SI_KAZEI = 1"));
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TLK_EXEINFO.SetComputerName(QStringLiteral("BENCH"));
    TLK_EXEINFO.WorkYmd = 20240415;
    conn.ExecSQL(QStringLiteral("INSERT INTO QB_PCINFO (COMPUTER_NM, IMPORT_TRD_CSV_PATH) VALUES ('BENCH', :P)"),
                 {tradeBenchFolder});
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
    BenchRunAll(argc, argv);
    TSingleton::FreeCICManager();
    SetLockMessageFunc(nullptr);
    tradeBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
