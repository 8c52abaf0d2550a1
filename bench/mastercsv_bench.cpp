// The master CSV exchange with 100,000 customers: the export of their file
// against one plain SELECT of the same columns (every value fetched), and
// the import of that file (read, checked and stored row by row with the
// link rows, each row committed) against plain INSERTs of the same customer
// and link rows through statements prepared once, committed per row. The
// goal is at most three times the plain SQL each way. BM_PlainSameWork
// shows what the engine needs for all the statements the import runs.
#include "BenchCompany.h"
#include "BenchPlainFb.h"
#include "SlipBench.h"
#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "core/TDMQB_LOCK.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBDMIMPEXPTEXT.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

TFDConnection* csvBenchConn = nullptr;
QString csvBenchFile;
int csvBenchRows = 100000;

double csvBenchCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

const char* kSelect =
    "SELECT M.* FROM QB_TOKUMSTR M JOIN QB_TOKULINK L ON L.CSTM_CD = M.CSTM_CD WHERE L.LINK_CD = -1 AND M.CSTM_CD <> 999999 "
    "ORDER BY M.CSTM_CD";

// Empties the customers with the balance rows an import books for them, so
// that every run stores new customers; the old versions of the rows are
// collected before the run (a full read of each table).
void csvBenchEmpty()
{
    static const char* const tables[] = {"QB_TOKULINK", "QB_TOKUMSTR", "QB_BLRIREKI", "QB_MTRIREKI", "QB_AGEAMNT", "QB_TOKUAMNT"};
    csvBenchConn->StartTransaction();
    for (const char* t : tables) {
        const QString key = QLatin1String(t) == QLatin1String("QB_BLRIREKI") ? QStringLiteral("BIL_CSTM_CD") : QStringLiteral("CSTM_CD");
        csvBenchConn->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 <> 999999").arg(QLatin1String(t), key));
    }
    csvBenchConn->Commit();
    for (const char* t : tables)
        csvBenchConn->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
}

// A transaction on the company's attachment straight through the client.
struct TCsvBenchTr {
    isc_db_handle Db = 0;
    isc_tr_handle Tr = 0;
    ISC_STATUS_ARRAY Status = {};
    TCsvBenchTr()
    {
        const QVariant h = csvBenchConn->SqlDatabase().driver()->handle();
        Db = *static_cast<const isc_db_handle*>(h.constData());
        Start();
    }
    void Start()
    {
        Tr = 0;
        if (isc_start_transaction(Status, &Tr, 1, &Db, 0, nullptr))
            FDRaiseStatus(Status, QStringLiteral("START TRANSACTION"));
    }
    // Retaining: the same transaction goes on after the commit.
    void Commit(bool Retaining)
    {
        if (Retaining ? isc_commit_retaining(Status, &Tr) : isc_commit_transaction(Status, &Tr))
            FDRaiseStatus(Status, QStringLiteral("COMMIT"));
    }
};

// Plain INSERTs of the customers with their link rows, each committed.
void csvBenchPlainInsert()
{
    TCsvBenchTr t;
    isc_tr_handle& tr = t.Tr;
    {
        TFDStatement toku(t.Db, &tr,
                          QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                                         "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                                         "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, ?)"));
        TFDStatement link(t.Db, &tr, QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD) VALUES (-1, ?)"));
        for (int c = 1; c <= csvBenchRows; ++c) {
            toku.Execute(&tr,
                         {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                          QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), c, c},
                         nullptr);
            link.Execute(&tr, {c}, nullptr);
            t.Commit(true);
        }
    }
    t.Commit(false);
}

// The statements an import runs for one new customer (its check, the
// numbers, the row, the opening balance's invoice, ledger, plan and month
// rows, the masters-changed mark and the link rows), prepared once straight
// through the client and committed per row: what the engine itself needs
// for the import's work, so that the import's distance from it is the cost
// of the program's own layers.
void csvBenchPlainSameWork()
{
    TCsvBenchTr t;
    isc_tr_handle& tr = t.Tr;
    {
        auto st = [&](const char* Sql) { return std::make_unique<TFDStatement>(t.Db, &tr, QString::fromLatin1(Sql)); };
        const auto exists = st("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = ?");
        const auto takeId = st("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = COALESCE(LAST_TOKU_ID, 0) + 1 RETURNING LAST_TOKU_ID");
        const auto maxOrder = st("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_TOKUMSTR");
        const auto toku = st("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                             "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, ?)");
        const auto bilCount = st("SELECT COUNT(BIL_SEQ) FROM QB_BLRIREKI WHERE BIL_CSTM_CD = ?");
        const auto bilMax = st("SELECT MAX(BIL_SEQ) FROM QB_BLRIREKI");
        const auto bil = st("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, UPD_DATE, UPD_TIME, BIL_NOW_PRT_GAK, "
                            "IS_LAST_BIL, IS_CAN_CANCEL, KND_NEED_PRT) VALUES (?, ?, 0, 20240401, 120000, 0, 1, 0, 2)");
        const auto motoCount = st("SELECT COUNT(MOTO_SEQ) FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = ?");
        const auto motoMax = st("SELECT MAX(MOTO_SEQ) FROM QB_MTRIREKI");
        const auto moto = st("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, PRT_YMD, TOU_ZAN, KND_NEED_PRT) "
                             "VALUES (?, 1, ?, 0, 20240401, 0, 2)");
        const auto ageCount = st("SELECT COUNT(CSTM_CD) FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = ?");
        const auto age = st("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                            "VALUES (1, ?, 0, 202403, 20240331, 0)");
        const auto amntCount = st("SELECT COUNT(CSTM_CD) FROM QB_TOKUAMNT WHERE CSTM_CD = ?");
        const auto amnt = st("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) VALUES (?, ?, 0)");
        const auto changed = st("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1");
        const auto groups = st("SELECT LINK_CD FROM QB_LINKMSTR WHERE IS_LIMIT_TOKU = 0 ORDER BY LINK_CD");
        const auto links = st("SELECT LINK_CD FROM QB_TOKULINK WHERE CSTM_CD = ? ORDER BY LINK_CD");
        const auto link = st("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, ?, 1)");
        int value = 0;
        const TFDRowSink first = [&value](const TFDFetchedRow& R) { value = R.IsNull(0) ? 0 : int(R.Value(0).toLongLong()); };
        const TFDRowSink none = [](const TFDFetchedRow&) {};
        for (int c = 1; c <= csvBenchRows; ++c) {
            exists->Execute(&tr, {c}, first);
            takeId->Execute(&tr, {}, first);
            const int id = value;
            maxOrder->Execute(&tr, {}, first);
            toku->Execute(&tr,
                          {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                           QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), id, value + 1});
            bilCount->Execute(&tr, {c}, first);
            bilMax->Execute(&tr, {}, first);
            bil->Execute(&tr, {value + 1, c});
            motoCount->Execute(&tr, {c}, first);
            motoMax->Execute(&tr, {}, first);
            moto->Execute(&tr, {value + 1, c});
            ageCount->Execute(&tr, {c}, first);
            age->Execute(&tr, {c});
            amntCount->Execute(&tr, {c}, first);
            for (int ym : {202403, 202404, 202405, 202406})
                amnt->Execute(&tr, {c, ym});
            changed->Execute(&tr, {});
            groups->Execute(&tr, {}, none);
            links->Execute(&tr, {c}, none);
            link->Execute(&tr, {c});
            // A transaction of its own per row, as the import's: one kept
            // open by retaining commits would keep every old version of
            // the control row it updates.
            t.Commit(false);
            t.Start();
        }
    }
    t.Commit(false);
}

// The same work with the statements folded as far as the engine allows:
// each count, largest number and insert of a balance row in one INSERT ...
// SELECT, the four month rows in one, the number and the masters-changed
// mark in one update. What the import could reach if it folded likewise.
void csvBenchPlainFolded()
{
    TCsvBenchTr t;
    isc_tr_handle& tr = t.Tr;
    {
        auto st = [&](const char* Sql) { return std::make_unique<TFDStatement>(t.Db, &tr, QString::fromLatin1(Sql)); };
        const auto exists = st("SELECT COUNT(*) FROM QB_TOKUMSTR WHERE CSTM_CD = ?");
        const auto takeId =
            st("UPDATE QB_CTRLINFO SET LAST_TOKU_ID = COALESCE(LAST_TOKU_ID, 0) + 1, IS_MASTER_UPDATE = 1 RETURNING LAST_TOKU_ID");
        const auto maxOrder = st("SELECT COALESCE(MAX(DSP_ORDER), 0) FROM QB_TOKUMSTR");
        const auto toku = st("INSERT INTO QB_TOKUMSTR (CSTM_CD, BIL_CSTM_CD, CSTM_NM, CSTM_KANA, POSTNO, ADDRESS1, PHONENO, "
                             "BIL_DAY1, RCV_PAY_DAY1, SIGHT1, KND_RCV1, KND_RCV2, RCV_1112_RIT, PRC_RIT, TOKU_ID, DSP_ORDER) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, 20, 10, 1, 2, 2, 10000, 10000, ?, ?)");
        const auto bil = st("INSERT INTO QB_BLRIREKI (BIL_SEQ, BIL_CSTM_CD, BIL_PRT_YMD, UPD_DATE, UPD_TIME, BIL_NOW_PRT_GAK, "
                            "IS_LAST_BIL, IS_CAN_CANCEL, KND_NEED_PRT) SELECT COALESCE(MAX(BIL_SEQ), 0) + 1, CAST(? AS INTEGER), 0, "
                            "20240401, 120000, 0, 1, 0, 2 FROM QB_BLRIREKI "
                            "HAVING NOT EXISTS (SELECT 1 FROM QB_BLRIREKI WHERE BIL_CSTM_CD = CAST(? AS INTEGER))");
        const auto moto = st("INSERT INTO QB_MTRIREKI (MOTO_SEQ, IS_TOKUISAKI, CSTM_CD, CLOSE_YMD, PRT_YMD, TOU_ZAN, KND_NEED_PRT) "
                             "SELECT COALESCE(MAX(MOTO_SEQ), 0) + 1, 1, CAST(? AS INTEGER), 0, 20240401, 0, 2 FROM QB_MTRIREKI "
                             "HAVING NOT EXISTS (SELECT 1 FROM QB_MTRIREKI WHERE IS_TOKUISAKI = 1 AND CSTM_CD = CAST(? AS INTEGER))");
        const auto age = st("INSERT INTO QB_AGEAMNT (IS_TOKUISAKI, CSTM_CD, IS_KAISHU, PROC_YM, PROC_YMD, TRD_GAK) "
                            "SELECT 1, CAST(? AS INTEGER), 0, 202403, 20240331, 0 FROM RDB$DATABASE "
                            "WHERE NOT EXISTS (SELECT 1 FROM QB_AGEAMNT WHERE IS_TOKUISAKI = 1 AND CSTM_CD = CAST(? AS INTEGER))");
        const auto amnt = st("INSERT INTO QB_TOKUAMNT (CSTM_CD, PROC_YM, URK_TOU_ZAN) SELECT CAST(? AS INTEGER), PROC_YM, 0 "
                             "FROM QB_MOSINFO WHERE PROC_IDX BETWEEN 59 AND 62 "
                             "AND NOT EXISTS (SELECT 1 FROM QB_TOKUAMNT WHERE CSTM_CD = CAST(? AS INTEGER))");
        const auto groups = st("SELECT LINK_CD FROM QB_LINKMSTR WHERE IS_LIMIT_TOKU = 0 ORDER BY LINK_CD");
        const auto links = st("SELECT LINK_CD FROM QB_TOKULINK WHERE CSTM_CD = ? ORDER BY LINK_CD");
        const auto link = st("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, ?, 1)");
        int value = 0;
        const TFDRowSink first = [&value](const TFDFetchedRow& R) { value = R.IsNull(0) ? 0 : int(R.Value(0).toLongLong()); };
        const TFDRowSink none = [](const TFDFetchedRow&) {};
        for (int c = 1; c <= csvBenchRows; ++c) {
            exists->Execute(&tr, {c}, first);
            takeId->Execute(&tr, {}, first);
            const int id = value;
            maxOrder->Execute(&tr, {}, first);
            toku->Execute(&tr,
                          {c, c, QStringLiteral("得意先%1株式会社").arg(c), QStringLiteral("ﾄｸｲｻｷ"), QStringLiteral("100-0001"),
                           QStringLiteral("東京都千代田区%1").arg(c), QStringLiteral("03-1234-5678"), id, value + 1});
            bil->Execute(&tr, {c, c});
            moto->Execute(&tr, {c, c});
            age->Execute(&tr, {c, c});
            amnt->Execute(&tr, {c, c});
            groups->Execute(&tr, {}, none);
            links->Execute(&tr, {c}, none);
            link->Execute(&tr, {c});
            t.Commit(false);
            t.Start();
        }
    }
    t.Commit(false);
}

void csvBenchExport()
{
    TDMIMPEXPTEXT dm;
    dm.DBTOCSV(mckToku, csvBenchFile);
}

void csvBenchSelect()
{
    TBenchPlainFb plain(csvBenchConn->Params->Database(), kSelect);
    int64_t sum = 0;
    if (plain.Pass(sum) != csvBenchRows)
        throw Exception(QStringLiteral("the plain pass found another row count"));
    benchmark::DoNotOptimize(sum);
}

void csvBenchImport()
{
    TDMIMPEXPTEXT dm;
    QString err;
    if (!dm.CSVTOGRID(mckToku, csvBenchFile, err))
        throw Exception(err);
    dm.CreateDM(mckToku);
    for (int r = 1; r < dm.TorikomiGrid.size(); ++r)
        dm.GRIDTODB(mckToku, r, false);
    dm.FreeDM(mckToku);
    if (!dm.Status(dm.TorikomiGrid.size() - 1).startsWith(QStringLiteral("取り込み済")))
        throw Exception(QStringLiteral("the last row was not stored: ") + dm.Status(dm.TorikomiGrid.size() - 1));
}

void csvBenchRun(benchmark::State& state, void (*Prepare)(), void (*Work)())
{
    // Warmed: one run before the measured ones.
    Prepare();
    Work();
    for (auto _ : state) {
        state.PauseTiming();
        Prepare();
        state.ResumeTiming();
        const double cpu0 = csvBenchCpuMs();
        try {
            Work();
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.counters["cpu_ms"] = csvBenchCpuMs() - cpu0;
    }
}

void csvBenchFilled()
{
    csvBenchEmpty();
    csvBenchPlainInsert();
}

void BM_Export(benchmark::State& state)
{
    csvBenchRun(state, [] {}, csvBenchExport);
}
BENCHMARK(BM_Export)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainSelect(benchmark::State& state)
{
    csvBenchRun(state, [] {}, csvBenchSelect);
}
BENCHMARK(BM_PlainSelect)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_Import(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchImport);
}
BENCHMARK(BM_Import)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainInsert(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainInsert);
}
BENCHMARK(BM_PlainInsert)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainSameWork(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainSameWork);
}
BENCHMARK(BM_PlainSameWork)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PlainFolded(benchmark::State& state)
{
    csvBenchRun(state, csvBenchEmpty, csvBenchPlainFolded);
}
BENCHMARK(BM_PlainFolded)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (const QByteArray n = qgetenv("QB_BENCH_ROWS"); !n.isEmpty())
        csvBenchRows = n.toInt();
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, true, [](TFDConnection& c) {
        MakeMosInfoRows(&c, 3, 0, 202404);
        SlipBench_OpenCaches();
    });
    if (!ok)
        return 1;
    SlipBench_SetUser();
    SetMessageDialogHook([](const TQBMessageRequest& R) {
        if (R.ErrorCode)
            std::fprintf(stderr, "message %d: %s\n", R.ErrorCode, qPrintable(R.Text));
        return dmrYes;
    });
    csvBenchConn = &conn;
    csvBenchFile = root.filePath(QStringLiteral("tokui.csv"));
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    TDMQB_LOCK lock(nullptr);
    DMQB_LOCK = &lock;
    TDMInternalControl ic(nullptr);
    DMInternalControl = &ic;
    // The file the import reads: the export of the filled company.
    csvBenchFilled();
    csvBenchExport();
    BenchRunAll(argc, argv);
    TSingleton::FreeCICManager();
    DMInternalControl = nullptr;
    DMQB_LOCK = nullptr;
    DMQB_MASTER = nullptr;
    csvBenchConn = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
