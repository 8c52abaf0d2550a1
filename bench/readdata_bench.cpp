// Reading a peer's data set of 10,000 credit sales of 10 lines (the
// posting benchmarks' slip):
//
//   BM_ReadFill: the read of the set into the work tables with every check
//   (address, schema, version, codes, the slip model's check of each
//   header), against BM_PlainFill, the same rows selected from the peer
//   file and inserted into the work tables through statements prepared once
//   straight on the Firebird client;
//   BM_PostRead: posting the 10,000 work slips as the read-data screen
//   does (in batches of few commits, a savepoint a slip), beside
//   BM_PostReadEachCommitted (a commit a slip) and against BM_PostFrame, the
//   same slips stored through the posting frame as bench/posting_bench.cpp
//   stores them (all after 20 warming posts, which are not timed).
#include "BenchCompany.h"
#include "BenchPlainCopy.h"
#include "BenchRun.h"
#include "BenchStatements.h"
#include "PostingCase.h"
#include "SlipBench.h"

#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "peer/QBMCRDSlip.h"
#include "peer/QBReadData.h"
#include "peer/QB_PtoP.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FDStatement.h"
#include "platform/db/FDUnitBatch.h"
#include "shell/QBFolders.h"
#include "shell/QBMessage.h"
#include "shell/QBSystemIni.h"
#include "slips/TDMQBRNSLIP.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <sys/resource.h>

namespace {

const int kReadBenchSlips = BenchSize(10000);

QTemporaryDir* readBenchRoot = nullptr;
TFDConnection* readBenchConn = nullptr;
TDMQBPRMSLIP* readBenchModel = nullptr;
QString readBenchPack; // the pristine set: <folder>/QBPC0001.WFB and .INI

QString readBenchCompanyDb() { return readBenchRoot->filePath(QStringLiteral("BENCH.FDB")); }

// The peer's set: the company's masters and 10,000 new slips of the
// posting case, made once.
bool readBenchMakePack()
{
    const QString folder = readBenchRoot->filePath(QStringLiteral("pristine"));
    QDir().mkpath(folder);
    readBenchPack = folder + QStringLiteral("/QBPC0001");
    try {
        CreateCompanyDatabase(readBenchPack + QStringLiteral(".WFB"));
        TFDConnection p;
        p.Params->SetDatabase(readBenchPack + QStringLiteral(".WFB"));
        p.Open();
        p.StartTransaction();
        PostingCase_Fill(p);
        TFDQuery q;
        q.Connection = &p;
        q.ResourceOptions.ParamCreate = false;
        // The numbers of this file only, put into the block's text.
        q.SQL->Text = QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE J INTEGER; "
                          "BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, CSTM_CD, BIL_CSTM_CD, "
                          "DSP_CSTM_CD, TRD_YMD, PROC_YM, KND_MEISAI_INP, TANTO_CD, CLSS_CD, CSTM_CAT, "
                          "RCV_PAY_YOTEI_YMD, KND_KW_CNV, TRD_GAK, KW_TRD_GAK, KND_TEMPDATA) VALUES "
                          "(LPAD(:I, 17, '0'), :I + 1, 2, 10, 10, 10, 20240415, 202404, 1, 999999, 999, 999, "
                          "20240531, 3, 11000, 11000, 1); "
                          "J = 1; WHILE (J <= 10) DO BEGIN "
                          "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_TYPE, GOODS_SEQ, GOODS_CD, "
                          "INP_GOODS_CD, GOODS_GR, KND_CMTX_SHIFT, CMTX_RIT, TRD_SU, TRD_PRC1, TRD_GAK, CMTX_GAK, "
                          "KW_TRD_GAK, KW_CMTX_GAK, ARARI_GAK) VALUES (LPAD(:I, 17, '0'), :J, 201, :J, 'G' || :J, "
                          "'G' || :J, 999, 1, 10, 20000, 5000000, 1000, 100, 1100, 100, 300); J = J + 1; END "
                          "I = I + 1; END END")
                          .arg(kReadBenchSlips);
        q.ExecSQL();
        p.Commit();
        p.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pack: %s\n", e.what());
        return false;
    }
    QFile ini(readBenchPack + QStringLiteral(".INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return false;
    ini.write("[QBPC]\r\nIP=192.168.0.5\r\nUSERNAME=BENCH\r\nPCNAME=PC05\r\n");
    return true;
}

void readBenchEmptyWork()
{
    readBenchConn->StartTransaction();
    for (const char* t : kPeerWorkTables)
        readBenchConn->ExecSQL(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    readBenchConn->Commit();
}

// The set copied into the company data folder, as CopyQBPC leaves it.
void readBenchCopySet()
{
    const QDir data(GetDataFolder());
    for (const QString& ext : {QStringLiteral(".WFB"), QStringLiteral(".INI")}) {
        QFile::remove(data.filePath(QStringLiteral("QBPC0001") + ext));
        QFile::copy(readBenchPack + ext, data.filePath(QStringLiteral("QBPC0001") + ext));
    }
}

void readBenchFill()
{
    TDMQBReadData rd(nullptr);
    int est = 0, den = 0;
    if (!rd.MakeWKDB(est, den, nullptr) || den != kReadBenchSlips)
        throw std::runtime_error("the read failed: " + rd.LastError().toStdString());
}

void BM_ReadFill(benchmark::State& state)
{
    BenchRunWarmed(
        state,
        [] {
            readBenchEmptyWork();
            readBenchCopySet();
        },
        readBenchFill);
    state.counters["rows"] = kReadBenchSlips * 11;
}

void BM_PlainFill(benchmark::State& state)
{
    BenchRunWarmed(
        state,
        [] {
            readBenchEmptyWork();
            readBenchCopySet();
        },
        [] {
            TPlainAttach src(GetDataFolder() + QStringLiteral("/QBPC0001.WFB"));
            TPlainAttach dst(readBenchCompanyDb());
            const int n = PlainCopy(src, dst,
                                    "SELECT M.*, 1 AS DATA_SEQ, 0 AS ERROR_NO, 0 AS IS_DATA_UPDATE, '' AS "
                                    "REAL_DENPYO_ID, 0 AS REAL_DENPYO_SEQ FROM QB_URDENPYO M WHERE M.KND_TEMPDATA <> 0 "
                                    "ORDER BY M.DENPYO_ID",
                                    "QB_WKURDEN");
            PlainCopy(src, dst,
                      "SELECT M.*, 1 AS DATA_SEQ FROM QB_URMEISAI M JOIN QB_URDENPYO D ON D.DENPYO_ID = M.DENPYO_ID "
                      "WHERE D.KND_TEMPDATA <> 0 ORDER BY M.DENPYO_ID, M.MEISAI_NO",
                      "QB_WKURMEI");
            if (n != kReadBenchSlips)
                throw std::runtime_error("plain copy failed");
        });
    state.counters["rows"] = kReadBenchSlips * 11;
}

constexpr int kReadBenchWarm = 20;

// The work slips of the last read not yet posted, in order.
QStringList readBenchWorkIds()
{
    QStringList ids;
    TFDQuery q;
    q.Connection = readBenchConn;
    q.SQL->SetText(QStringLiteral("SELECT DENPYO_ID FROM QB_WKURDEN WHERE IS_DATA_UPDATE = 0 ORDER BY DENPYO_ID"));
    q.ForEachRow([&ids](const TFDFetchedRow& R) { ids << R.Value(0).toString(); });
    return ids;
}

// Posting is timed once over the slips after a warming few (as the posting
// benchmark warms its statements): one pass is minutes of work.
void readBenchTimePosts(benchmark::State& state, const std::function<bool(int)>& Post)
{
    for (int i = 0; i < kReadBenchWarm; ++i)
        if (!Post(i)) {
            state.SkipWithError("a warming post failed");
            return;
        }
    const qint64 runs = readBenchConn->StatementCache().Runs();
    const auto runsByText = BenchRunsByText(*readBenchConn);
    for (auto _ : state) {
        const double cpu0 = BenchProcessCpuMs();
        for (int i = kReadBenchWarm; i < kReadBenchSlips; ++i)
            if (!Post(i)) {
                state.SkipWithError("a post failed");
                return;
            }
        state.counters["cpu_ms"] = BenchProcessCpuMs() - cpu0;
    }
    const double slips = double(state.iterations()) * (kReadBenchSlips - kReadBenchWarm);
    state.counters["slips"] = kReadBenchSlips - kReadBenchWarm;
    state.counters["statements_per_slip"] = double(readBenchConn->StatementCache().Runs() - runs) / slips;
    BenchPrintStatements(*readBenchConn, runsByText, slips);
}

// A fresh read of the set; its work slips in order (empty after a failure).
QStringList readBenchFreshIds(benchmark::State& state)
{
    readBenchConn->ExecSQL(QStringLiteral("DELETE FROM QB_PCREADSLIP"));
    readBenchEmptyWork();
    readBenchCopySet();
    readBenchFill();
    const QStringList ids = readBenchWorkIds();
    if (ids.size() != kReadBenchSlips) {
        state.SkipWithError("no work slips");
        return {};
    }
    return ids;
}

void readBenchPeak(benchmark::State& state)
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    state.counters["peak_rss_mb"] = double(use.ru_maxrss) / 1024.0;
}

// The 10,000 work slips of a read, posted as the read-data screen posts
// them: in batches of few commits, each slip under a savepoint.
void BM_PostRead(benchmark::State& state)
{
    const QStringList ids = readBenchFreshIds(state);
    if (ids.isEmpty())
        return;
    TFMQBMCRDSlip post(nullptr);
    {
        TFDUnitBatch batch(readBenchConn, nullptr);
        readBenchTimePosts(state, [&](int i) {
            const bool ok = batch.Run(i, [&] { return post.Call_ReadSlipRN(1, ids[i], 2); });
            // The last commit is timed with the posts.
            return i + 1 == kReadBenchSlips ? batch.Commit() && ok : ok;
        });
    }
    readBenchPeak(state);
}

// The same slips each posted in a transaction of its own (one commit a
// slip), as the screen posted them before it batched them.
void BM_PostReadEachCommitted(benchmark::State& state)
{
    const QStringList ids = readBenchFreshIds(state);
    if (ids.isEmpty())
        return;
    TFMQBMCRDSlip post(nullptr);
    readBenchTimePosts(state, [&](int i) { return post.Call_ReadSlipRN(1, ids[i], 2); });
    readBenchPeak(state);
}

// The same slips through the posting frame, as bench/posting_bench.cpp
// stores them.
void BM_PostFrame(benchmark::State& state)
{
    readBenchTimePosts(state, [](int) {
        PostingCase_Slip(readBenchModel);
        TDMQBRNSLIP F;
        F.MenuID = QStringLiteral("A2_1");
        return F.ExecuteRN(readBenchModel);
    });
}

} // namespace

BENCHMARK(BM_ReadFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PostRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PostReadEachCommitted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PostFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // In memory where the machine has it: the runs measure the work, not
    // the disk's flushes.
    QTemporaryDir root(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/readbench-XXXXXX")
                                                                  : QDir::tempPath() + QStringLiteral("/readbench-XXXXXX"));
    TFDConnection conn;
    readBenchRoot = &root;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        PostingCase_Fill(c);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    TLK_EXEINFO.CompanyCd = 7;
    TLK_EXEINFO.PcRole = 0;
    SetCompanyIniFolder(root.path());
    SetQBErrorBoxFunc([](const QString& Msg) { std::fprintf(stderr, "store failed: %s\n", qPrintable(Msg)); });
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        std::fprintf(stderr, "message: %s\n", qPrintable(R.Text));
        return dmrOk;
    });
    QDir().mkpath(GetP2PFolder(true));
    {
        QFile f(GetP2PFolder(true) + QStringLiteral("/MSTPC.INI"));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write("[PC]\r\nPC001=192.168.0.5\r\n");
    }
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQBPRMSLIP model(nullptr);
    model.FIsNeedLog = false;
    readBenchModel = &model;
    readBenchConn = &conn;
    if (!readBenchMakePack())
        return 1;
    BenchRunAll(argc, argv);
    readBenchModel = nullptr;
    readBenchConn = nullptr;
    DMQB_MASTER = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
