// The stocktaking count entry on 10,000 goods items in 5 own warehouses with
// four processing months of stock rows, counting the first open month:
// - its list (the query and the records its grid shows), for one warehouse
//   and company-wide, against one plain pass over the same rows and columns
//   prepared once on the client, both warmed, the CPU the process's; the
//   goal: the list within twice its pass (for one warehouse also against
//   the plain pass that reads the access group and month rows the list's
//   rows depend on, BM_PlainSameRules);
// - 1,000 counts stored the way the row exit stores them (each in its own
//   transaction under the lock row: the warehouse months, the stock values,
//   the master-updated flag, the goods' current stock and the operation
//   log) against the same writes as plain statements, one transaction per
//   count; the goal: within three times the plain statements' time.
#include "BenchPlainSelect.h"
#include "StockBench.h"

#include "admin/QBDMInternalControl.h"
#include "admin/ssCmnInternalCtrl.h"
#include "shell/QBDBErrors.h"
#include "core/TDMQB_LOCK.h"
#include "inventory/QBDMSTOCK.h"
#include "inventory/QBRCTANAOROSI.h"
#include "platform/db/DataSource.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/vcl/SysUtils.h"
#include "shell/QBMessage.h"
#include "shell/TObj_List.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const TStockBenchCompany kCompany;
constexpr int kYm = TStockBenchCompany::kMonths[1];
constexpr int kCountSoko = 3;
const int kCounts = BenchSize(1000);
const QString kMenu = QStringLiteral("B3_2");

// The entry on its conditions: one warehouse (Soko > 0) or company-wide.
void SetConditions(TFMQBRCTANAOROSI& E, int Soko)
{
    E.SetMenuString(kMenu);
    E.FIsCanUpdate = true;
    E.LK_PROC_YM = kYm;
    E.LK_KANRI = Soko > 0 ? 2 : 0;
    E.LK_SOKO_CD = Soko > 0 ? Soko : -1;
}

void BM_CountList(benchmark::State& state, int Soko)
{
    TFMQBRCTANAOROSI e(nullptr);
    SetConditions(e, Soko);
    e.ReadList();
    for (auto _ : state) {
        e.ReadList();
        benchmark::DoNotOptimize(e.lstTanaorosi->Count());
    }
    state.counters["rows"] = double(e.lstTanaorosi->Count());
}

// The list's query alone, to see where the time goes.
void BM_CountQuery(benchmark::State& state, int Soko)
{
    TFMQBRCTANAOROSI e(nullptr);
    SetConditions(e, Soko);
    TDMQBDMSTOCK dm;
    dm.CountColumnsOnly = true;
    TFDQuery* q = nullptr;
    for (auto _ : state) {
        dm.Execute(e.LK_ORDER, QString(), QString(), -1, -1, 1, QString(), kYm, 0, e.LK_KANRI, e.LK_SOKO_CD, -2, false, q);
        std::size_t n = 0;
        for (q->First(); !q->Eof(); q->Next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

// The list's own statement as the plain pass runs one: what the engine
// takes of the list.
void BM_PlainCountStatement(benchmark::State& state, int Soko)
{
    TFMQBRCTANAOROSI e(nullptr);
    SetConditions(e, Soko);
    e.ReadList();
    BenchPlainPass(state, e.LK_Qry->SQL->Text,
                   {{QStringLiteral("ST_LINK"), TLK_EXEINFO.LinkCd}, {QStringLiteral("ST_SK"), Soko}, {QStringLiteral("ST_SK_COL"), Soko},
                    {QStringLiteral("ST_SK_EXISTS"), Soko}, {QStringLiteral("ST_YM"), kYm}});
}

// The list's columns over a plain join of the same rows (no access group
// or kana conditions), every value read once as it comes.
QString PlainListSql(int Soko)
{
    const QString cols = QStringLiteral("G.GOODS_SEQ, G.SI_SURYO_KETA, G.UR_SURYO_KETA, G.GOODS_GR, G.GOODS_CD, G.GOODS_INI,"
                                        " G.GOODS_NM, G.GOODS_TYPE, G.LAST_TRADE_YMD");
    const QString join = QStringLiteral(" FROM QB_GODSMSTR G INNER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ AND"
                                        " S.PROC_YM = %1)")
                             .arg(kYm);
    if (Soko > 0)
        return QStringLiteral("SELECT ") + cols + QStringLiteral(", S.STOCK_SU") + join
            + QStringLiteral(" WHERE S.SOKO_CD = %1 AND G.IS_STOCK_SU = 1 ORDER BY G.GOODS_CD").arg(Soko);
    return QStringLiteral("SELECT ") + cols + QStringLiteral(", SUM(S.STOCK_SU) AS STOCK_SU") + join
        + QStringLiteral(" WHERE G.IS_STOCK_SU = 1 GROUP BY ") + cols + QStringLiteral(" ORDER BY G.GOODS_CD");
}

// The one-warehouse list's columns by the list's own rules, the plain way:
// the goods of the access group that have the month's goods row, with the
// warehouse's stock row of the month or none. (The join above leaves the
// access group and the month rows unread: it gives the same rows here only
// because every goods item of this company has both.)
QString PlainSameRulesSql(int Soko)
{
    return QStringLiteral("SELECT G.GOODS_SEQ, G.SI_SURYO_KETA, G.UR_SURYO_KETA, G.GOODS_GR, G.GOODS_CD, G.GOODS_INI,"
                          " G.GOODS_NM, G.GOODS_TYPE, G.LAST_TRADE_YMD, S.STOCK_SU FROM QB_GODSMSTR G"
                          " INNER JOIN QB_GODSLINK L ON (L.GOODS_SEQ = G.GOODS_SEQ AND L.LINK_CD = %1)"
                          " INNER JOIN QB_GODSAMNT A ON (A.GOODS_SEQ = G.GOODS_SEQ AND A.PROC_YM = %2)"
                          " LEFT OUTER JOIN QB_SOKOAMNT S ON (S.GOODS_SEQ = G.GOODS_SEQ AND S.PROC_YM = %2 AND"
                          " S.SOKO_CD = %3) WHERE G.GOODS_SEQ > 0 AND G.IS_STOCK_SU = 1 ORDER BY G.GOODS_CD")
        .arg(TLK_EXEINFO.LinkCd)
        .arg(kYm)
        .arg(Soko);
}

// The goods and stock of every row of Sql in its order, read through the
// program's data layer, to see that two statements give the same rows.
QList<QPair<int, qint64>> RowsOf(TFDConnection& C, const QString& Sql)
{
    TFDQuery q(nullptr);
    q.Connection = &C;
    q.SQL->SetText(Sql);
    q.Open();
    QList<QPair<int, qint64>> rows;
    for (; !q.Eof(); q.Next()) {
        TField* f = q.FieldByName(QStringLiteral("STOCK_SU"));
        rows.append({q.FieldByName(QStringLiteral("GOODS_SEQ"))->GetAsInteger(), f->GetIsNull() ? -1 : f->GetAsLargeInt()});
    }
    q.Close();
    return rows;
}

void BM_PlainSameRules(benchmark::State& state, int Soko)
{
    BenchPlainPass(state, PlainSameRulesSql(Soko));
}

void BM_PlainList(benchmark::State& state, int Soko)
{
    TBenchPlainSelect plain(*FDManager()->FindConnection(QStringLiteral("DB_QB2")), PlainListSql(Soko));
    int64_t sum = 0;
    int64_t rows = plain.Pass({}, sum);
    for (auto _ : state)
        rows = plain.Pass({}, sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = double(rows);
}

// The quantity counted for the i-th goods item in pass Pass: it differs
// from the stored one on every pass.
Currency CountOf(int I, int Pass)
{
    return Currency(double((I * 7 + Pass) % 900 + 1));
}

void BM_StoreCounts(benchmark::State& state)
{
    TFMQBRCTANAOROSI e(nullptr);
    SetConditions(e, kCountSoko);
    e.ReadList();
    if (e.lstTanaorosi->Count() < kCounts) {
        state.SkipWithError("too few goods listed");
        return;
    }
    int pass = 0;
    for (auto _ : state) {
        ++pass;
        for (int i = 0; i < kCounts; ++i)
            if (!e.StoreCount(e.lstTanaorosi->Item<TFMQBRCTANAOROSI::TDisp_Rec>(i), CountOf(i, pass))) {
                state.SkipWithError("a count was not stored");
                return;
            }
    }
    state.counters["counts"] = double(kCounts);
}

// The same writes as the store makes, as plain statements with their
// values known beforehand: the lock row, the warehouse's three months from
// the counted one, the goods values of those months, the master-updated
// flag, the goods' current stock and the log line with its user and
// computer rows; one transaction per count.
void BM_PlainCounts(benchmark::State& state)
{
    TFDConnection* c = FDManager()->FindConnection(QStringLiteral("DB_QB2"));
    const QList<QVariant> months{TStockBenchCompany::kMonths[1], TStockBenchCompany::kMonths[2],
                                 TStockBenchCompany::kMonths[3]};
    const QString computer = TLK_EXEINFO.ComputerName().left(20);
    const QString user = TLK_EXEINFO.UserID;
    int pass = 0;
    for (auto _ : state) {
        ++pass;
        qint64 logSeq = c->ExecSQLScalar(QStringLiteral("SELECT COALESCE(MAX(LOG_SEQ), 0) FROM QB_LOGINFO"), {}).toLongLong();
        for (int i = 0; i < kCounts; ++i) {
            const int seq = i + 1;
            const qint64 qty = CountOf(i, pass).Raw();
            c->StartTransaction();
            c->ExecSQL(QStringLiteral("UPDATE QB_LOCKDUMY SET COMPUTER_NM = :C, USER_ID = :U, MENU_ID = :M WHERE REC_NO = 1"),
                       {computer, user, kMenu});
            for (const QVariant& ym : months)
                c->ExecSQL(QStringLiteral("UPDATE QB_SOKOAMNT SET STOCK_SU = :Q, LOSS_SU = :L WHERE GOODS_SEQ = :G"
                                          " AND PROC_YM = :M AND SOKO_CD = :S"),
                           {qty, qint64(10000), seq, ym, kCountSoko});
            for (const QVariant& ym : months)
                c->ExecSQL(QStringLiteral("UPDATE QB_GODSAMNT SET STOCK_GAK_NUKI = :GN, STOCK_GAK_KOMI = :GK"
                                          " WHERE GOODS_SEQ = :G AND PROC_YM = :M"),
                           {double(qty), double(qty), seq, ym});
            c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET IS_MASTER_UPDATE = 1"));
            c->ExecSQL(QStringLiteral("UPDATE QB_GODSMSTR SET JI_STOCK_SU = (SELECT COALESCE(SUM(A.STOCK_SU), 0) FROM"
                                      " QB_SOKOAMNT A JOIN QB_SOKOMSTR S ON S.SOKO_CD = A.SOKO_CD WHERE A.GOODS_SEQ ="
                                      " :G AND S.KND_SOKO = 1 AND A.PROC_YM = :M) WHERE GOODS_SEQ = :G2"),
                       {seq, TStockBenchCompany::kMonths[3], seq});
            c->ExecSQL(QStringLiteral("UPDATE QB_CTRLINFO SET MAX_LOG_SEQ = COALESCE(MAX_LOG_SEQ, 0) + 1"));
            c->ExecSQL(QStringLiteral("INSERT INTO QB_LOGINFO (LOG_SEQ, KND_EXEC_SYSTEM, PROC_DATE, PROC_TIME, COMPUTER_NM,"
                                      " USER_SEQ, USER_ID, MENU_SEQ, MENU_NO, MENU_NM, KND_PROC, LOG_OTLN) VALUES (:S, 1,"
                                      " 20240415, 120000, :C, 0, :U, 0, 0, '', 7, '')"),
                       {++logSeq, computer, user});
            c->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_USERLOG (USER_ID, LAST_PROC_DATE, LAST_PROC_TIME)"
                                      " VALUES (:U, 20240415, 120000) MATCHING (USER_ID)"),
                       {user});
            c->ExecSQL(QStringLiteral("UPDATE OR INSERT INTO QB_COMPLOG (COMPUTER_NM, LAST_PROC_DATE, LAST_PROC_TIME)"
                                      " VALUES (:C, 20240415, 120000) MATCHING (COMPUTER_NM)"),
                       {computer});
            c->Commit();
        }
    }
    state.counters["counts"] = double(kCounts);
}

TDMInternalControl* gInternalControl = nullptr;

// The company with the lock row in use and the operation log written, and
// one untimed list of each case so that the first timed pass does not pay
// for reading the pages from disk.
void FillAndWarm(TFDConnection& C)
{
    FillStockBenchCompany(C, kCompany);
    TLK_EXEINFO.Edition = 4;
    TLK_EXEINFO.PcRole = 2;
    TLK_EXEINFO.UserID = QStringLiteral("USER1");
    DMQB_LOCK = new TDMQB_LOCK(nullptr);
    gInternalControl = new TDMInternalControl(nullptr);
    DMInternalControl = gInternalControl;
    TSingleton::FreeCICManager();
    TFMQBRCTANAOROSI e(nullptr);
    for (int soko : {kCountSoko, -1}) {
        SetConditions(e, soko);
        e.ReadList();
    }
    // The engine's plans of the one-warehouse list and its plain pass, to
    // see where the time goes.
    SetConditions(e, kCountSoko);
    e.ReadList();
    fprintf(stderr, "list plan: %s\nplain plan: %s\nsame rules plan: %s\n", qPrintable(BenchPlanOf(C, e.LK_Qry->SQL->Text)),
            qPrintable(BenchPlanOf(C, PlainListSql(kCountSoko))), qPrintable(BenchPlanOf(C, PlainSameRulesSql(kCountSoko))));
    // Both plain statements and the list give the same goods in the same
    // order with the same stock.
    const auto plainRows = RowsOf(C, PlainListSql(kCountSoko));
    const auto ruleRows = RowsOf(C, PlainSameRulesSql(kCountSoko));
    bool same = plainRows == ruleRows && plainRows.size() == e.lstTanaorosi->Count();
    for (int i = 0; same && i < e.lstTanaorosi->Count(); ++i)
        same = e.lstTanaorosi->Item<TFMQBRCTANAOROSI::TDisp_Rec>(i).GoodsSeq == plainRows.at(i).first;
    fprintf(stderr, "one warehouse: %lld rows, the list's and both plain statements' the same: %s\n",
            static_cast<long long>(plainRows.size()), same ? "yes" : "NO");
}

} // namespace

BENCHMARK_CAPTURE(BM_PlainList, OneWarehouse, kCountSoko)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_PlainSameRules, OneWarehouse, kCountSoko)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_CountList, OneWarehouse, kCountSoko)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_PlainCountStatement, OneWarehouse, kCountSoko)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_CountQuery, OneWarehouse, kCountSoko)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_PlainList, Company, -1)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(BM_CountList, Company, -1)->Unit(benchmark::kMillisecond)->Iterations(3)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_PlainCounts)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_StoreCounts)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    SetMessageDialogHook([](const TQBMessageRequest&) { return TssMDialogModalResult(1); });
    // A count that fails says why on the console (the run is then marked
    // as an error) instead of waiting for a dialog.
    SetQBErrorBoxFunc([](const QString& Msg) { fprintf(stderr, "%s\n", qPrintable(Msg)); });
    const int r = BenchMainWithModules(argc, argv, FillAndWarm);
    TSingleton::FreeCICManager();
    DMInternalControl = nullptr;
    delete gInternalControl;
    delete DMQB_LOCK;
    DMQB_LOCK = nullptr;
    return r;
}
