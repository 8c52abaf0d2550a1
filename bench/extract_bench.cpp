// The extractions to files with 100,000 rows: the goods file (every goods
// item, its 28 fields) and the slip file per line ("明細単位", 50,000 credit
// sales of two lines), each built and written as CSV, against one plain
// SELECT of the same columns through a statement prepared once (every value
// fetched). The goal is at most three times the plain SQL.
#include "BenchCompany.h"
#include "BenchPlainFb.h"
#include "BenchRun.h"
#include "SlipBench.h"
#include "core/TDMQB_MASTER.h"
#include "links/QBKRDENPYO_Rows.h"
#include "links/QBKRGOODS.h"
#include "links/aaExportFile.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "platform/rtl/AtomicFile.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"
#include "util/ssCSV.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

// Set by main before exBenchFill, which takes the client handle from it; the plain pass takes only
// the database name.
TFDConnection* exBenchConn = nullptr;
QString exBenchFile;
// Not constant, because main may replace it from the environment. The filling and the row count
// checks all read it at run time, so they stay in step.
int exBenchRows = BenchSize(100000);

// Link and order are written into the text, so no value has to be bound. The sorting by goods code
// is part of what the plain pass costs.
const char* kGoodsSelect =
    "SELECT G.GOODS_CD, G.GOODS_INI, G.GOODS_NM, G.GOODS_TYPE, G.GOODS_UNIT, G.GOODS_GR, G.CSTM_CD, G.KND_UR_KAZEI,"
    " G.IS_UTIZEI, G.KND_SI_KAZEI, G.IS_USE_UR_CMTX_NO, G.UR_CMTX_NO, G.UR_FIX_CMTX_RIT, G.IS_USE_SI_CMTX_NO,"
    " G.SI_CMTX_NO, G.SI_FIX_CMTX_RIT, G.KIND, G.MAX_STOCK_SU, G.HATTYU_STOCK_SU, G.UR_SURYO_KETA, G.SI_SURYO_KETA,"
    " G.ABCRANK, G.INP_YMD, G.UR_TRADE_NO, G.SI_TRADE_NO, G.UR_PRICE_KETA, G.SI_PRICE_KETA, G.SI_NUKI_PRC,"
    " G.SI_KOMI_PRC, G.UR_NUKI_PRC1, G.UR_KOMI_PRC1, G.IS_USE_SPECIAL_PRC, G.IS_USE_WTAX_7SERIES,"
    " G.IS_REVERSE_KAZEI_FUKAZEI FROM QB_GODSMSTR G INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ)"
    " WHERE L.LINK_CD = -1 ORDER BY G.GOODS_CD";

// Fills goods, slips and slip lines in one transaction through the database client, on the
// attachment of exBenchConn but with a transaction handle of its own. It must run once only, as a
// second run would insert the same keys again.
void exBenchFill()
{
    const QVariant h = exBenchConn->SqlDatabase().driver()->handle();
    isc_db_handle db = *static_cast<const isc_db_handle*>(h.constData());
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status = {};
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
        FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
    {
        // The block makes sure that all four statements are gone before the commit.
        TFDStatement goods(db, &tr,
                           QStringLiteral("INSERT INTO QB_GODSMSTR (GOODS_SEQ, GOODS_CD, GOODS_NM, GOODS_TYPE, GOODS_UNIT, GOODS_GR,"
                                          " UR_NUKI_PRC1, UR_KOMI_PRC1, SI_NUKI_PRC, SI_KOMI_PRC, UR_PRICE_KETA, SI_PRICE_KETA,"
                                          " INP_YMD) VALUES (?, ?, ?, 'M10', '個', ?, ?, ?, ?, ?, 2, 2, 20240401)"));
        TFDStatement link(db, &tr, QStringLiteral("INSERT INTO QB_GODSLINK (LINK_CD, GOODS_SEQ) VALUES (-1, ?)"));
        for (int g = 1; g <= exBenchRows; ++g) {
            // Goods 2 gets code G0000002, group 2 and the prices 2460, 2706, 1600 and 1760, the
            // second of each pair being the first plus ten percent. The comma in the name forces
            // the CSV writer to deal with a separator inside a value. The products are computed in
            // 64 bits because 1353 times the number would leave the int range at about 1.6 million
            // goods.
            goods.Execute(&tr,
                          {g, QStringLiteral("G%1").arg(g, 7, 10, QLatin1Char('0')), QStringLiteral("ボルト%1号, 亜鉛").arg(g),
                           g % 1000, qint64(g) * 1230, qint64(g) * 1353, qint64(g) * 800, qint64(g) * 880},
                          nullptr);
            link.Execute(&tr, {g}, nullptr);
        }
        // The amounts of the head, 2000, 2200 and 200, are the sums of its two lines of 1000, 1100
        // and 100.
        TFDStatement head(db, &tr,
                          QStringLiteral("INSERT INTO QB_URDENPYO (DENPYO_ID, DENPYO_SEQ, KND_DENPYO_INP, SLIP_NO, TRD_YMD, PROC_YM,"
                                         " CSTM_CD, BIL_CSTM_CD, CSTM_NM, TRD_GAK, KW_TRD_GAK, CMTX_GAK, KND_CMTX_SHIFT, INP_ID)"
                                         " VALUES (?, ?, 2, ?, 20240410, 202404, 1, 1, '得意先一', 2000, 2200, 200, 1, 'USER1')"));
        TFDStatement line(db, &tr,
                          QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRADE_SEQ, TRADE_TYPE, GOODS_CD, GOODS_NM,"
                                         " GOODS_UNIT, TRD_SU, TRD_PRC1, TRD_GAK, KW_TRD_GAK, CMTX_GAK, CMTX_RIT, QB_WTAX, KND_REC,"
                                         " JIDO_SIWAKE_NO, KND_CMTX_SHIFT) VALUES (?, ?, 0, 201, ?, 'ボルト', '個', 125000, 80000,"
                                         " 1000, 1100, 100, 1000, 1, 1, ?, 1)"));
        // Two lines for each slip give exBenchRows lines in all, which holds only for an even
        // number: 100,000 rows make 50,000 slips.
        for (int s = 1; s <= exBenchRows / 2; ++s) {
            // Slip 7 gets the ID U0000000000000007 and the number 000007. The number is cut to six
            // digits and repeats after a million slips, while the ID stays unique.
            const QString id = QStringLiteral("U%1").arg(s, 16, 10, QLatin1Char('0'));
            head.Execute(&tr, {id, s, QStringLiteral("%1").arg(s % 1000000, 6, 10, QLatin1Char('0'))}, nullptr);
            for (int m = 1; m <= 2; ++m)
                line.Execute(&tr, {id, m, QStringLiteral("G%1").arg(s, 7, 10, QLatin1Char('0')), s}, nullptr);
        }
    }
    if (isc_commit_transaction(status, &tr))
        FDRaiseStatus(status, QStringLiteral("COMMIT"));
}

// Used by the extraction and by the plain SELECT alike, so both work under the same conditions.
// DMQB_MASTER must be set before the call, as it initializes the condition record.
TKRSlipRequest exBenchSlipRequest()
{
    TKRSlipRequest r;
    DMQB_MASTER->InitializeLK_APIPDT(r.Cond);
    QBSetFixed(r.Cond.Menu, QStringLiteral("UR"));
    // Switches on both sales flags, Is_Kakeuri and Is_Genuri.
    r.Cond.Is_Kakeuri = r.Cond.Is_Genuri = true;
    r.Form = ksfLines;
    r.UrSuKeta = 2;
    r.UrPrcKeta = 2;
    return r;
}

void exBenchWrite(const TssCSVData& Rows)
{
    // A failed write throws, so that a run without a file is not taken for a result.
    if (!WriteFileAtomically(exBenchFile, ExportCsvBytes(Rows)))
        throw Exception(QStringLiteral("the file was not written"));
}

void exBenchGoods()
{
    TssCSVData rows;
    KRBuildGoodsRows(TKRGoodsCond{}, rows);
    // The built data has one line more than there are goods: 100,000 goods must give 100,001
    // lines. Any other count means that the comparison with the plain pass would not be fair.
    if (rows.LineStrings()->Count() != exBenchRows + 1)
        throw Exception(QStringLiteral("another goods count"));
    exBenchWrite(rows);
}

void exBenchSlips()
{
    TssCSVData rows;
    KRBuildSlipRows(exBenchSlipRequest(), rows);
    // Here a row is a slip line, not a slip, so the count is again exBenchRows + 1.
    if (rows.LineStrings()->Count() != exBenchRows + 1)
        throw Exception(QStringLiteral("another line count"));
    exBenchWrite(rows);
}

void exBenchPlain(const QByteArray& Sql)
{
    // The reader is given the database name rather than the open connection, and is created inside
    // the timed work on each pass.
    TBenchPlainFb plain(exBenchConn->Params->Database(), Sql.constData());
    int64_t sum = 0;
    // Pass returns the number of rows and hands back a sum; the count proves that the pass covered
    // as many rows as the extraction.
    if (plain.Pass(sum) != exBenchRows)
        throw Exception(QStringLiteral("the plain pass found another row count"));
    benchmark::DoNotOptimize(sum);
}

// No preparation step is passed: the work only reads the database and writes the same file again,
// so there is nothing to reset between passes.
void exBenchRun(benchmark::State& state, const std::function<void()>& Work)
{
    BenchRunWarmed(state, {}, Work);
}

void BM_GoodsFile(benchmark::State& state)
{
    exBenchRun(state, exBenchGoods);
}
BENCHMARK(BM_GoodsFile)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_GoodsPlainSelect(benchmark::State& state)
{
    // Reads the stored goods without building rows or writing a file, which is the difference to
    // be measured.
    exBenchRun(state, [] { exBenchPlain(QByteArray(kGoodsSelect)); });
}
BENCHMARK(BM_GoodsPlainSelect)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SlipLinesFile(benchmark::State& state)
{
    exBenchRun(state, exBenchSlips);
}
BENCHMARK(BM_SlipLinesFile)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SlipLinesPlainSelect(benchmark::State& state)
{
    // The same statement (no value to bind for these conditions).
    const QByteArray sql = KRSlipSelect(exBenchSlipRequest()).Text.toUtf8();
    // The statement text is built once outside the measured work and captured by value, so only
    // its execution is timed.
    exBenchRun(state, [sql] { exBenchPlain(sql); });
}
BENCHMARK(BM_SlipLinesPlainSelect)->Iterations(2)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Rounds down to an even number, since each slip has two lines: 7 becomes 6. Text that is no
    // number gives 0. This must come before exBenchFill, which takes its row count from here.
    if (const QByteArray n = qgetenv("QB_BENCH_ROWS"); !n.isEmpty())
        exBenchRows = n.toInt() / 2 * 2;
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
    // Answers every message at once, so no dialog can hold up the run.
    SetMessageDialogHook([](const TQBMessageRequest&) { return dmrOk; });
    exBenchConn = &conn;
    exBenchFile = root.filePath(QStringLiteral("extract.csv"));
    // Has to exist before the benchmarks, because the slip request goes through DMQB_MASTER. The
    // global is cleared before this local object is destroyed.
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    // Called after the company is open and exBenchConn is set, and outside the benchmarks, so the
    // filling is not timed.
    exBenchFill();
    BenchRunAll(argc, argv);
    DMQB_MASTER = nullptr;
    exBenchConn = nullptr;
    SlipBench_CloseCaches();
    return 0;
}
