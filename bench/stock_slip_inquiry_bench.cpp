// The stock slip inquiry on 20,000 stock slips of 5 lines with 2 warehouse
// rows each: the search data's slip list (Execute) and detail rows
// (Execute2) with every row's display texts read, each against one plain
// SELECT of the same rows on the same company (the goal: at least half its
// speed), and the detail list run into the page store (the goal: 200 pages
// a second or more).
#include "BenchModules.h"

#include "core/TDMQB_MASTER.h"
#include "inventory/QBPRNSSLIP.h"
#include "inventory/QBSTNyuSyu.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDQuery.h"
#include "shell/QBMessage.h"
#include "shell/TLK_EXEINFO.h"

#include <QApplication>
#include <memory>

namespace {

// At full size this makes 20,000 slips, 100,000 lines and 200,000 warehouse rows.
const int kSlips = BenchSize(20000);
constexpr int kLines = 5;
constexpr int kSokoRows = 2;

// Used by Plain alone; main sets it to its open connection before the benchmarks run.
TFDConnection* gConn = nullptr;

void FillSlips(TFDConnection& C)
{
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (1, '甲商事')"));
    // The link rows carry LINK_CD -1, the same value main puts into TLK_EXEINFO.LinkCd.
    C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 1, 1)"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_SIREMSTR (CSTM_CD, CSTM_NM) VALUES (2, '乙物産')"));
    C.ExecSQL(QStringLiteral("INSERT INTO QB_SIRELINK (LINK_CD, CSTM_CD, IS_DSP) VALUES (-1, 2, 1)"));
    // One transaction spans all the slip inserts, so some 320,000 rows share a single commit.
    C.StartTransaction();
    TFDQuery head;
    head.Connection = &C;
    // The three statements get their text once; the loops below change only parameter values
    // between runs.
    head.SQL->Text = QStringLiteral("INSERT INTO QB_NSDENPYO (DENPYO_ID, DENPYO_SEQ, TRD_YMD, PROC_YM, SLIP_NO, CSTM_CD,"
                                    " CSTM_NM, BRANCH_NM, KND_DENPYO_INP, TANTO_NM, CLSS_NM, DENPYO_OTLN)"
                                    " VALUES (:I, :S, :Y, 202404, :N, :C, :CN, :B, :K, '担当', '部門', '摘要')");
    TFDQuery line;
    line.Connection = &C;
    // The line quantity 20000 equals its two warehouse rows of 10000 each, so a change of
    // kSokoRows needs a new quantity here.
    line.SQL->Text = QStringLiteral("INSERT INTO QB_NSMEISAI (DENPYO_ID, MEISAI_NO, GOODS_SEQ, GOODS_CD, INP_GOODS_CD,"
                                    " GOODS_NM, TRD_SU) VALUES (:I, :M, 1, 'G1', 'G1', '商品', 20000)");
    TFDQuery soko;
    soko.Connection = &C;
    soko.SQL->Text = QStringLiteral("INSERT INTO QB_NSSOKO (DENPYO_ID, MEISAI_NO, SOKO_MEISAI_NO, FRI_SOKO_CD, FRI_SOKO_NM,"
                                    " UKE_SOKO_CD, UKE_SOKO_NM, TRD_SU) VALUES (:I, :M, :R, :F, '倉庫', :U, '倉庫', 10000)");
    for (int s = 1; s <= kSlips; ++s) {
        // Padding to eight digits, such as S00000042 for 42, makes the text order of the ids the
        // same as their number order.
        const QString id = QStringLiteral("S%1").arg(s, 8, 10, QLatin1Char('0'));
        // Issues, receipts and transfers in turn.
        const int kind = s % 3 == 0 ? 12 : s % 3 == 1 ? 13 : 17;
        head.ParamByName(QStringLiteral("I"))->SetAsString(id);
        head.ParamByName(QStringLiteral("S"))->SetAsInteger(s);
        // The days run from 20240401 (s = 28) to 20240428 (s = 27), so every slip falls inside the
        // range AllSlips asks for.
        head.ParamByName(QStringLiteral("Y"))->SetAsInteger(20240401 + (s % 28));
        // The remainder keeps the slip number to six digits at most, whatever kSlips is.
        head.ParamByName(QStringLiteral("N"))->SetAsString(QString::number(s % 1000000));
        // Issues (12) take customer 1 and receipts (13) customer 2, the codes inserted above;
        // transfers (17) have code 0.
        head.ParamByName(QStringLiteral("C"))->SetAsInteger(kind == 12 ? 1 : kind == 13 ? 2 : 0);
        head.ParamByName(QStringLiteral("CN"))->SetAsString(kind == 12 ? QStringLiteral("甲商事") : QStringLiteral("乙物産"));
        head.ParamByName(QStringLiteral("B"))->SetAsString(s % 2 ? QStringLiteral("本店") : QString());
        head.ParamByName(QStringLiteral("K"))->SetAsInteger(kind);
        head.ExecSQL();
        for (int m = 1; m <= kLines; ++m) {
            line.ParamByName(QStringLiteral("I"))->SetAsString(id);
            line.ParamByName(QStringLiteral("M"))->SetAsInteger(m);
            line.ExecSQL();
            for (int r = 1; r <= kSokoRows; ++r) {
                soko.ParamByName(QStringLiteral("I"))->SetAsString(id);
                soko.ParamByName(QStringLiteral("M"))->SetAsInteger(m);
                soko.ParamByName(QStringLiteral("R"))->SetAsInteger(r);
                // Receipts leave this side at 0 and issues the other one; a transfer fills both,
                // with row 1 going from warehouse 1 to 3 and row 2 from 2 to 4.
                soko.ParamByName(QStringLiteral("F"))->SetAsInteger(kind == 13 ? 0 : r);
                soko.ParamByName(QStringLiteral("U"))->SetAsInteger(kind == 12 ? 0 : r + 2);
                soko.ExecSQL();
            }
        }
    }
    C.Commit();
}

// The plain statements repeat these two dates as literals; both must change together, or the two
// sides no longer read the same slips.
TLK_APNSIPDT AllSlips()
{
    return NsDefaultConditions(20240401, 20240430);
}

// Runs a statement with a new query in each iteration, so setting up and opening it are timed
// along with the reading. Display texts are not asked for here (false), whereas the search data
// benchmarks do ask for them.
void Plain(benchmark::State& state, const TQBSqlText& Sql)
{
    for (auto _ : state) {
        TFDQuery q;
        q.Connection = gConn;
        q.SQL->Text = Sql.Text;
        Sql.BindTo(&q);
        q.Open();
        benchmark::DoNotOptimize(BenchReadAll(&q, false));
    }
}

void BM_Execute(benchmark::State& state)
{
    // Made once outside the loop, so building the module is not timed and each iteration runs the
    // search again on the same object.
    TFMQBSTNyuSyu dm;
    std::size_t rows = 0;
    for (auto _ : state) {
        dm.Execute(AllSlips());
        rows = static_cast<std::size_t>(dm.qryDen->RecordCount());
        benchmark::DoNotOptimize(BenchReadAll(dm.qryDen, true));
    }
    state.counters["rows"] = double(rows);
}

void BM_PlainExecute(benchmark::State& state)
{
    // The same rows and columns, no conditions but the date range.
    TQBSqlText s;
    // This select list is written by hand, unlike the one in BM_PlainExecute2, so it does not
    // follow a change of the columns Execute reads.
    s.Text = QStringLiteral("SELECT D.DENPYO_ID, D.CSTM_NM, D.SLIP_NO, D.DENPYO_OTLN, D.TRD_YMD, D.KND_DENPYO_INP,"
                            " D.IS_MUKO, D.BRANCH_NM, D.FRI_SOKO_NM, D.UKE_SOKO_NM FROM QB_NSDENPYO D"
                            " WHERE D.TRD_YMD BETWEEN 20240401 AND 20240430 ORDER BY D.TRD_YMD, D.DENPYO_ID");
    Plain(state, s);
}

void BM_Execute2(benchmark::State& state)
{
    TFMQBSTNyuSyu dm;
    std::size_t rows = 0;
    for (auto _ : state) {
        dm.Execute2(AllSlips());
        rows = static_cast<std::size_t>(dm.qryDen2->RecordCount());
        benchmark::DoNotOptimize(BenchReadAll(dm.qryDen2, true));
    }
    state.counters["rows"] = double(rows);
}

void BM_PlainExecute2(benchmark::State& state)
{
    // Keeps the select list and the order of the real detail statement and replaces everything
    // between them with a plain join. The aliases D, M and S must stay those the select list uses,
    // and the cut at the first " FROM " relies on no column expression containing one.
    TQBSqlText s = TFMQBSTNyuSyu::Den2Sql(AllSlips());
    const int from = s.Text.indexOf(QStringLiteral(" FROM "));
    const int order = s.Text.indexOf(QStringLiteral(" ORDER BY "));
    s.Text = s.Text.left(from)
        + QStringLiteral(" FROM QB_NSDENPYO D INNER JOIN QB_NSMEISAI M ON (D.DENPYO_ID = M.DENPYO_ID)"
                         " LEFT OUTER JOIN QB_NSSOKO S ON (M.DENPYO_ID = S.DENPYO_ID AND M.MEISAI_NO = S.MEISAI_NO)"
                         " WHERE D.TRD_YMD BETWEEN 20240401 AND 20240430")
        + s.Text.mid(order);
    // The new condition holds its dates as literals, so the values meant for the replaced
    // conditions have no markers left to bind to.
    s.Params.clear();
    Plain(state, s);
}

void BM_DetailListPages(benchmark::State& state)
{
    TFMQBSTNyuSyu dm;
    std::int64_t pages = 0;
    int last = 0;
    for (auto _ : state) {
        // A new report for each iteration, freed at the end of it, so that no pages carry over
        // from one run to the next.
        std::unique_ptr<TFMQBPRNSSLIP> r(TFMQBPR_001::Create<TFMQBPRNSSLIP>(nullptr));
        if (!r->Start({TPrtKbn::prtNyuslip, TPrtKbn::prtSyuslip, TPrtKbn::prtFrislip}, false, &dm, AllSlips()))
            break;
        r->qrpBase->Prepare();
        // Read after Prepare has run the list, when the page number stands at the last page and so
        // gives the count.
        last = r->qrpBase->PageNumber();
        pages += last;
    }
    state.counters["pages"] = last;
    // kIsRate divides the pages of all iterations by the measured time: 500 pages in 2 seconds
    // show as 250. The counter above is the page count of the last run alone.
    state.counters["pages_per_s"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(BM_Execute)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainExecute)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Execute2)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainExecute2)->Unit(benchmark::kMillisecond)->Iterations(3);
// The iteration counts are fixed, so the library does not repeat these long runs to reach its
// minimum time.
BENCHMARK(BM_DetailListPages)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Must come before the QApplication is built, because Qt chooses its platform plugin there.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, FillSlips))
        return 1;
    gConn = &conn;
    TLK_EXEINFO.LinkCd = -1;
    TDMQB_MASTER master(nullptr);
    DMQB_MASTER = &master;
    // Answers every message box at once, so that a run without a user does not stop and wait for a
    // click.
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    BenchRunAll(argc, argv);
    // master is a local of main, so the global pointer is cleared before it is destroyed.
    DMQB_MASTER = nullptr;
    return 0;
}
