#pragma once
// The plain side of the list benchmarks: one SELECT with ":NAME" markers
// prepared once straight on the database client of the connection (as the
// posting benchmarks' prepared rows are), run per pass with its values,
// every value of every row read once from the fetch buffers as the engine
// gives it (numbers as numbers, texts as their bytes): no data set, no
// field objects, no strings.
#include "platform/db/FDConnection.h"
#include "platform/db/FDSQLParams.h"
#include "platform/db/FDStatement.h"

#include <QSqlDatabase>
#include <benchmark/benchmark.h>
#include <QSqlDriver>
#include <QVariant>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class TBenchPlainSelect {
public:
    TBenchPlainSelect(TFDConnection& C, const QString& Sql)
    {
        const QVariant h = C.SqlDatabase().driver()->handle();
        FDb = *static_cast<const isc_db_handle*>(h.constData());
        // A read-only transaction of its own, reading what is committed.
        static char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_nowait};
        ISC_STATUS_ARRAY status = {};
        if (isc_start_transaction(status, &FTr, 1, &FDb, short(sizeof tpb), tpb))
            FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
        const TFDParsedSQL parsed = FDParseSQLParams(Sql);
        FNames = parsed.Names;
        FSt = std::make_unique<TFDStatement>(FDb, &FTr, parsed.Text);
    }
    ~TBenchPlainSelect()
    {
        FSt.reset();
        ISC_STATUS_ARRAY status = {};
        if (FTr)
            isc_commit_transaction(status, &FTr);
    }
    TBenchPlainSelect(const TBenchPlainSelect&) = delete;
    TBenchPlainSelect& operator=(const TBenchPlainSelect&) = delete;

    // The markers' names in order (repeats included): the values of a pass
    // go in this order.
    const QStringList& Names() const { return FNames; }

    // One pass with Values bound to the markers in order: the rows fetched;
    // Sum collects every value read.
    int64_t Pass(const QVariantList& Values, int64_t& Sum)
    {
        int64_t rows = 0;
        FSt->Execute(&FTr, Values, [&rows, &Sum](const TFDFetchedRow& R) {
            ++rows;
            const int n = R.Count();
            for (int c = 0; c < n; ++c) {
                if (R.IsNull(c))
                    continue;
                switch (R.Decode(c)) {
                case TFDDecode::Varying:
                case TFDDecode::Text: Sum += R.Bytes(c).size(); break;
                case TFDDecode::Int32: Sum += R.Int32(c); break;
                case TFDDecode::Int64: Sum += R.Int64(c); break;
                case TFDDecode::Scaled:
                case TFDDecode::Float: Sum += int64_t(R.Double(c)); break;
                case TFDDecode::Other: Sum += R.Value(c).isValid() ? 1 : 0; break;
                }
            }
        });
        return rows;
    }

    // The values of the named parameters Params (name, value) in the
    // markers' order, for Pass.
    template <class TPairs>
    QVariantList ValuesOf(const TPairs& Params) const
    {
        QVariantList v;
        for (const QString& n : FNames)
            for (const auto& p : Params)
                if (p.first.compare(n, Qt::CaseInsensitive) == 0) {
                    v.append(p.second);
                    break;
                }
        return v;
    }

private:
    isc_db_handle FDb = 0;
    isc_tr_handle FTr = 0;
    QStringList FNames;
    std::unique_ptr<TFDStatement> FSt;
};

// The SELECT a piece of work ran, as the engine was handed it (its markers
// "?") with the values bound to them: the plain side of a list runs the
// very statement the list ran, so that the two cannot drift apart.
struct TBenchCapturedSelect {
    QString Text;
    QVariantList Values;
    // The runs of statements whose text began with the head asked for, and
    // whether they were all the same text.
    int Runs = 0;
    bool OneText = true;
    bool Found() const { return Runs > 0 && OneText; }
};

// Runs Work and notes the statements it runs whose text begins with Head
// (the last one's values kept).
inline TBenchCapturedSelect BenchCaptureSelect(const QString& Head, const std::function<void()>& Work)
{
    TBenchCapturedSelect c;
    FDSetRunObserver([&c, &Head](const TFDStatement& S, const QVariantList& Values) {
        if (!S.Text().startsWith(Head))
            return;
        if (c.Runs > 0 && S.Text() != c.Text)
            c.OneText = false;
        c.Text = S.Text();
        c.Values = Values;
        ++c.Runs;
    });
    try {
        Work();
    } catch (...) {
        FDSetRunObserver({});
        throw;
    }
    FDSetRunObserver({});
    return c;
}

// The plain side of a list benchmark: Sql (with ":NAME" markers) prepared
// once on the connection "DB_QB2", run once unmeasured (warmed), then once
// per iteration with its values Params (name, value); the rows fetched go
// to the counter "rows".
inline void BenchPlainPass(benchmark::State& state, const QString& Sql,
                           const QList<QPair<QString, QVariant>>& Params = {})
{
    TBenchPlainSelect plain(*FDManager()->FindConnection(QStringLiteral("DB_QB2")), Sql);
    const QVariantList values = plain.ValuesOf(Params);
    int64_t sum = 0;
    int64_t rows = plain.Pass(values, sum);
    for (auto _ : state)
        rows = plain.Pass(values, sum);
    benchmark::DoNotOptimize(sum);
    state.counters["rows"] = double(rows);
}

// The plan the engine chooses for Sql (":NAME" markers allowed) on the
// connection C, as the engine words it; empty when it cannot prepare it.
inline QString BenchPlanOf(TFDConnection& C, const QString& Sql)
{
    const QVariant h = C.SqlDatabase().driver()->handle();
    isc_db_handle db = *static_cast<const isc_db_handle*>(h.constData());
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
        return QString();
    isc_stmt_handle st = 0;
    QString plan;
    const QByteArray text = FDParseSQLParams(Sql).Text.toUtf8();
    if (!isc_dsql_allocate_statement(status, &db, &st) &&
        !isc_dsql_prepare(status, &tr, &st, 0, text.constData(), 3, nullptr)) {
        const char item = isc_info_sql_get_plan;
        char buf[4096] = {};
        if (!isc_dsql_sql_info(status, &st, 1, &item, sizeof buf, buf) && buf[0] == isc_info_sql_get_plan)
            plan = QString::fromUtf8(buf + 3, isc_vax_integer(buf + 1, 2)).simplified();
    }
    if (st)
        isc_dsql_free_statement(status, &st, DSQL_drop);
    isc_rollback_transaction(status, &tr);
    return plan;
}
