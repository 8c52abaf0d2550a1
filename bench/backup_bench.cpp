// Backup and restore of a company against a plain copy of the same
// database file (read, write, fsync into the same target folder):
//   Backup              the engine's backup of the database into a set
//   Verification        the scratch restore and check of that backup
//   WriteBackupSet      both, with the swap of the set (what a backup costs)
//   RestoreWithCheck    the restore of a set into the company, staged and
//                       checked, and the swap
//   CheckOnly           the read-only validation of the database
// The company holds BENCH_LINES sales slip lines (default 1,000,000).
#include "BenchCompany.h"

#include "peer/QBBackupSet.h"
#include "platform/db/FDQuery.h"
#include "platform/db/FbServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir* gRoot = nullptr;
QString gDb;      // the company database (in DATA001)
QString gTarget;  // the folder every pass writes into

int benchLines()
{
    const QByteArray v = qgetenv("BENCH_LINES");
    return v.isEmpty() ? BenchSize(1000000) : v.toInt();
}

TBackupSetSource benchSource()
{
    TBackupSetSource s;
    s.CompanyCd = 1;
    s.DataFolder = QFileInfo(gDb).absolutePath();
    s.DatabaseFile = gDb;
    s.P2PFolder = gRoot->filePath(QStringLiteral("P2P/DATA001"));
    return s;
}

// The plain side: the file read and written in 1 MiB blocks and synced.
void plainCopy(const QString& From, const QString& To)
{
    QFile in(From), out(To);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QByteArray buf(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n <= 0)
            break;
        out.write(buf.constData(), n);
    }
    out.flush();
    ::fsync(out.handle());
}

void BM_PlainCopy(benchmark::State& state)
{
    const QString to = gTarget + QStringLiteral("/copy.fdb");
    for (auto _ : state)
        plainCopy(gDb, to);
    QFile::remove(to);
}

void BM_Backup(benchmark::State& state)
{
    const QString fbk = gTarget + QStringLiteral("/WGNDT001.FBK");
    for (auto _ : state) {
        QFile::remove(fbk);
        FbServiceBackup(QString(), gDb, fbk, FbEmbeddedLogin());
    }
}

void BM_Verification(benchmark::State& state)
{
    const QString fbk = gTarget + QStringLiteral("/WGNDT001.FBK");
    QFile::remove(fbk);
    FbServiceBackup(QString(), gDb, fbk, FbEmbeddedLogin());
    const QString scratch = gTarget + QStringLiteral("/scratch.fdb");
    for (auto _ : state) {
        QFile::remove(scratch);
        FbServiceRestore(QString(), fbk, scratch, FbEmbeddedLogin(), false);
        FbServiceRepairValidate(QString(), scratch, FbEmbeddedLogin(), true);
        benchmark::DoNotOptimize(DataVersionOfFile(scratch));
    }
    QFile::remove(scratch);
}

void BM_WriteBackupSet(benchmark::State& state)
{
    const QString set = gTarget + QStringLiteral("/WGN_Q2DT/DATA001");
    for (auto _ : state) {
        const QString why = WriteBackupSet(benchSource(), set);
        if (!why.isEmpty())
            state.SkipWithError(why.toStdString().c_str());
    }
}

void BM_RestoreWithCheck(benchmark::State& state)
{
    const QString set = gTarget + QStringLiteral("/WGN_Q2DT/DATA001");
    WriteBackupSet(benchSource(), set);
    for (auto _ : state) {
        const QString why = RestoreBackupSet(set, benchSource());
        if (!why.isEmpty())
            state.SkipWithError(why.toStdString().c_str());
        CommitRestoredCompany(benchSource());
    }
}

void BM_CheckOnly(benchmark::State& state)
{
    for (auto _ : state)
        FbServiceRepairValidate(QString(), gDb, FbEmbeddedLogin(), true);
}

// Each measured step is seconds long: a few passes, wall time.
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_Verification)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_WriteBackupSet)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_RestoreWithCheck)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    gRoot = &root;
    TFDConnection conn;
    const int lines = benchLines();
    if (!BenchOpenCompany(root, conn, false, [lines](TFDConnection& c) {
            // The lines are made by the engine itself: a million rows
            // through the client would take longer than the benchmark.
            TFDQuery q;
            q.Connection = &c;
            q.ResourceOptions.ParamCreate = false;
            q.SQL->Text = (QStringLiteral(
                          "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                          "INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, GOODS_NM, GOODS_CD, TRD_SU, TRD_PRC1, TRD_GAK) "
                          "VALUES (LPAD(CAST(:I / 5 AS VARCHAR(12)), 12, '0'), MOD(:I, 5) + 1, "
                          "'BENCH GOODS ' || MOD(:I, 997), 'G' || MOD(:I, 5000), 10000 + MOD(:I, 7), 120000, 1200.0); "
                          "I = I + 1; END END")
                          .arg(lines));
            q.ExecSQL();
        }))
        return 1;
    conn.Close();
    // The database in a company data folder of its own.
    QDir().mkpath(root.filePath(QStringLiteral("DATA001")));
    QDir().mkpath(root.filePath(QStringLiteral("P2P/DATA001")));
    gDb = root.filePath(QStringLiteral("DATA001/WGNDT001.WFB"));
    QFile::rename(root.filePath(QStringLiteral("BENCH.FDB")), gDb);
    gTarget = root.filePath(QStringLiteral("target"));
    QDir().mkpath(gTarget);
    std::fprintf(stderr, "company: %d slip lines, database %lld bytes\n", lines,
                 static_cast<long long>(QFileInfo(gDb).size()));
    BenchRunAll(argc, argv);
    return 0;
}
