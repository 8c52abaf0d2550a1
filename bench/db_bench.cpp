// Costs of the data access layer on an embedded database: opening and
// reading a result (every row is fetched into memory), inserting in one
// transaction (beside the same insert through Qt's driver alone), and
// turning named parameters into positional ones.
#include "BenchCompany.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Null until main has filled the table; the filling step uses its own parameter instead.
TFDConnection* benchConn = nullptr;
const int benchRows = BenchSize(10000);

void BM_OpenAndReadRows(benchmark::State& state)
{
    // The stored IDs run from 1 without gaps, so the condition ID <= rows returns exactly this
    // many rows.
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Creating the query, setting its text and binding are inside the loop and count towards
        // each iteration.
        TFDQuery q;
        q.Connection = benchConn;
        q.SQL->Text = QStringLiteral("SELECT ID, NAME, AMT FROM B_ITEM WHERE ID <= :N ORDER BY ID");
        q.ParamByName(QStringLiteral("N"))->AsInteger = rows;
        q.Open();
        Currency sum;
        for (q.First(); !q.Eof(); q.Next()) {
            // Both fields are looked up by name on each row, so the cost of the look-up is
            // measured along with the reading.
            sum += q.FieldByName(QStringLiteral("AMT"))->AsCurrency;
            benchmark::DoNotOptimize(q.FieldByName(QStringLiteral("NAME"))->AsString());
        }
        benchmark::DoNotOptimize(sum);
    }
    // Counts rows rather than iterations, which makes the rates of the small and the large result
    // comparable.
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_OpenAndReadRows)->Arg(BenchSize(100))->Arg(benchRows)->Unit(benchmark::kMillisecond);

// Each iteration ends in a rollback, so the table keeps only its original rows. The next iteration
// can then insert the same IDs again, and the reading benchmark finds the table unchanged.
void BM_InsertRowsInOneTransaction(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchConn->StartTransaction();
        TFDQuery q;
        q.Connection = benchConn;
        q.SQL->Text = QStringLiteral("INSERT INTO B_ITEM (ID, NAME, AMT) VALUES (:ID, :NAME, :AMT)");
        for (int i = 0; i < rows; ++i) {
            // Starts behind the filled rows to avoid the primary key: with 10,000 rows the first
            // new ID is 10001.
            q.ParamByName(QStringLiteral("ID"))->AsInteger = benchRows + 1 + i;
            q.ParamByName(QStringLiteral("NAME"))->AsString = QStringLiteral("商品%1").arg(i);
            q.ParamByName(QStringLiteral("AMT"))->AsCurrency = Currency::FromRaw(i * 12345);
            q.ExecSQL();
        }
        benchConn->Rollback();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_InsertRowsInOneTransaction)->Arg(BenchSize(1000))->Unit(benchmark::kMillisecond);

// The yardstick of the layer's insert: the same rows through Qt's Firebird
// driver alone, one statement prepared once, on the same attachment.
void BM_QtDriverPreparedInsert(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    // Copies of a QSqlDatabase share one connection, so this runs on the attachment of benchConn.
    // The transaction is begun and rolled back through Qt here, not through the layer.
    QSqlDatabase db = benchConn->SqlDatabase();
    for (auto _ : state) {
        if (!db.transaction()) {
            state.SkipWithError("no transaction");
            return;
        }
        QSqlQuery q(db);
        if (!q.prepare(QStringLiteral("INSERT INTO B_ITEM (ID, NAME, AMT) VALUES (?, ?, ?)"))) {
            // The transaction is already open at this point, so it has to be rolled back before
            // leaving.
            state.SkipWithError("prepare failed");
            db.rollback();
            return;
        }
        for (int i = 0; i < rows; ++i) {
            q.bindValue(0, benchRows + 1 + i);
            q.bindValue(1, QStringLiteral("商品%1").arg(i));
            // Qt's driver does not know the Currency type, so the amount is bound as a double.
            q.bindValue(2, Currency::FromRaw(i * 12345).ToDouble());
            if (!q.exec()) {
                // The break leaves only the row loop, so the statement is still finished and the
                // transaction rolled back below.
                state.SkipWithError("insert failed");
                break;
            }
        }
        // Releases the active statement before the rollback ends its transaction.
        q.finish();
        db.rollback();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_QtDriverPreparedInsert)->Arg(BenchSize(1000))->Unit(benchmark::kMillisecond);

void BM_ParseNamedParams(benchmark::State& state)
{
    // The text holds what a parser can trip over: a comment that ends at the line break, a colon
    // inside a quoted string that is no parameter, and repeated names. Its five placeholders use
    // three names, as :CUST occurs three times.
    const QString sql = QStringLiteral(
        "SELECT H.SLIP_NO, H.SLIP_DATE, L.GOODS_CODE, L.QTY, L.PRICE -- list of a slip\n"
        "FROM SLIP_HEAD H JOIN SLIP_LINE L ON L.SLIP_NO = H.SLIP_NO\n"
        "WHERE H.SLIP_DATE BETWEEN :DATE_FROM AND :DATE_TO AND H.CUST_CODE = :CUST\n"
        "  AND L.NOTE <> 'n/a: none' AND (:CUST = '' OR H.CUST_CODE = :CUST)\n"
        "ORDER BY H.SLIP_NO, L.LINE_NO");
    for (auto _ : state)
        benchmark::DoNotOptimize(FDParseSQLParams(sql));
}
BENCHMARK(BM_ParseNamedParams);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir root;
    TFDConnection conn;
    const bool ok = BenchOpenCompany(root, conn, false, [](TFDConnection& c) {
        // The table is created before the transaction starts, so it is in place when the rows are
        // inserted.
        c.ExecSQL(QStringLiteral("CREATE TABLE B_ITEM (ID INTEGER NOT NULL PRIMARY KEY, NAME VARCHAR(100), "
                                 "AMT NUMERIC(18,4))"));
        c.StartTransaction();
        // Amounts grow by 1.5 per row, so row 3 holds 4.5, a value with decimals.
        for (int i = 1; i <= benchRows; ++i)
            c.ExecSQL(QStringLiteral("INSERT INTO B_ITEM (ID, NAME, AMT) VALUES (:ID, :NAME, :AMT)"),
                      {i, QStringLiteral("商品%1").arg(i), i * 1.5});
        c.Commit();
    });
    if (!ok)
        return 1;
    benchConn = &conn;
    BenchRunAll(argc, argv);
    return 0;
}
