// The bills inquiry's list of 10,000 bills receivable with their display
// texts (kind, due-date notice, era due date, amount, partner code, name and
// branch) against one plain SQL pass over the same rows. The goal is at
// most twice the plain pass.
#include "BenchCompany.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "slips/QBCFDRFT.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

TFDConnection* billsBenchConn = nullptr;
const int billsBenchCount = BenchSize(10000);
// A fixed work date as a yyyymmdd number, so the result does not depend on the day of the run.
constexpr int billsBenchWorkYmd = 20240415;

// Works on the connection passed in, because billsBenchConn is still null while the database is
// being filled.
void BillsBenchFill(TFDConnection& C)
{
    C.StartTransaction();
    // Creates the customers 101 to 150, named 得意先1 to 得意先50.
    for (int c = 1; c <= 50; ++c) {
        C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKUMSTR (CSTM_CD, CSTM_NM) VALUES (:C, :N)"),
                  {c + 100, QStringLiteral("得意先%1").arg(c)});
        // The plain pass joins on link -1, so a customer without this row would lose all its bills
        // there.
        C.ExecSQL(QStringLiteral("INSERT INTO QB_TOKULINK (CSTM_CD, LINK_CD) VALUES (:C, -1)"), {c + 100});
    }
    for (int i = 1; i <= billsBenchCount; ++i) {
        // Months run from 1 to 12 and days from 1 to 28, so each date exists in any month. Bill 13
        // gets 20240101 + 100 + 13 = 20240214.
        const int ymd = 20240101 + (i % 12) * 100 + (i % 28);
        // Code and name follow the same remainder, so they agree with the customer rows: bill 13
        // gets code 114, name 得意先14, number 00000013 and amount 14000. Every third bill has a
        // branch name, every seventh a KND_DRW of 3 and every eleventh a KND_STL of 1.
        C.ExecSQL(QStringLiteral("INSERT INTO QB_DRFTMSTR (DRFT_SEQ, KND_DRFT, DRFT_YMD, DRFT_NO, DRFT_AMNT, CSTM_CD, "
                                 "CSTM_NM, BRANCH_NM, KND_DRW, KND_STL) VALUES (:S, 1, :Y, :NO, :A, :C, :N, :B, :D, :T)"),
                  {i, ymd, QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')), 1000 * (i % 500 + 1), 101 + i % 50,
                   QStringLiteral("得意先%1").arg(i % 50 + 1), i % 3 == 0 ? QStringLiteral("本店") : QString(),
                   i % 7 == 0 ? 3 : 0, i % 11 == 0 ? 1 : 0});
    }
    C.Commit();
}

// The inquiry's rows with their texts.
void BM_ListBillsWithTexts(benchmark::State& state)
{
    for (auto _ : state) {
        // Passes the same date limit and link as the plain pass. All the filled dates lie in 2024,
        // below 20991231.
        const QList<TDrftRow> rows = LoadDrftRows(billsBenchConn, 1, true, 20991231, -1, billsBenchWorkYmd);
        benchmark::DoNotOptimize(rows.size());
        // A list that lost rows would look faster than it is, so the run is marked as failed.
        if (rows.size() != billsBenchCount)
            state.SkipWithError("not every bill was listed");
    }
}
BENCHMARK(BM_ListBillsWithTexts)->Unit(benchmark::kMillisecond);

// One plain pass: the same statement, every column read once.
void BM_PlainSqlPass(benchmark::State& state)
{
    for (auto _ : state) {
        // The query is created anew in each iteration, so its setup and opening are part of the
        // measured time.
        std::unique_ptr<TFDQuery> q(new TFDQuery(nullptr));
        q->Connection = billsBenchConn;
        q->SQL->SetText(QStringLiteral(
            "SELECT D.DRFT_SEQ, D.DRFT_YMD, D.DRFT_NO, D.DRFT_AMNT, D.CSTM_CD, D.CSTM_NM, D.BRANCH_NM, D.KND_DRW, "
            "D.DRW_YMD, D.KND_STL, D.STL_YMD FROM QB_DRFTMSTR D INNER JOIN QB_TOKULINK L ON L.CSTM_CD = D.CSTM_CD "
            "AND L.LINK_CD = :LINK_CD WHERE D.KND_DRFT = 1 AND D.DRFT_YMD <> 0 AND D.DRFT_YMD <= :Y "
            "ORDER BY D.DRFT_YMD, D.DRFT_NO, D.DRFT_SEQ"));
        q->ParamByName(QStringLiteral("LINK_CD"))->AsInteger = -1;
        q->ParamByName(QStringLiteral("Y"))->AsInteger = 20991231;
        q->Open();
        // Adding up the text lengths makes the pass convert every column of every row, and gives
        // DoNotOptimize a result that depends on all of them.
        qint64 sum = 0;
        for (q->First(); !q->Eof(); q->Next())
            for (int f = 0; f < q->FieldCount(); ++f)
                sum += q->Fields(f)->GetAsString().size();
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainSqlPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    if (!BenchOpenCompany(root, conn, true, BillsBenchFill))
        return 1;
    // Set only after the database was opened and filled; both benchmarks read it.
    billsBenchConn = &conn;
    BenchRunAll(argc, argv);
    billsBenchConn = nullptr;
    return 0;
}
