#pragma once
// The plain side of the slip-storing benchmarks: the rows of one slip
// (as the posting module would write them) inserted through statements
// prepared once straight on the database client, one transaction a slip.
#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "slips/TDMQBRNSLIP.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Body in a transaction of its own on the attachment Db, committed after it
// (rolled back when it raises).
template <typename TBody>
void BenchInTransaction(isc_db_handle& Db, TBody Body)
{
    isc_tr_handle tr = 0;
    ISC_STATUS_ARRAY status = {};
    if (isc_start_transaction(status, &tr, 1, &Db, 0, nullptr))
        FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
    try {
        Body(&tr);
    } catch (...) {
        isc_rollback_transaction(status, &tr);
        throw;
    }
    if (isc_commit_transaction(status, &tr))
        FDRaiseStatus(status, QStringLiteral("COMMIT"));
}

// The rows of one slip through statements prepared once (one per table and
// shape of row), straight on the database client, one transaction a slip.
class BenchPreparedRows {
public:
    explicit BenchPreparedRows(TFDConnection& C)
    {
        const QVariant h = C.SqlDatabase().driver()->handle();
        FDb = *static_cast<const isc_db_handle*>(h.constData());
    }
    void Store(const std::vector<TDMQBRNSLIP::TSlipRowImage>& Rows)
    {
        InTransaction([&](isc_tr_handle* Tr) {
            for (const auto& R : Rows)
                Statement(Tr, R).Execute(Tr, R.Values, nullptr);
        });
    }
    // The rows of many slips, one transaction for every Batch slips (the
    // way a bulk import commits).
    void StoreBatched(const std::vector<std::vector<TDMQBRNSLIP::TSlipRowImage>>& Slips, int Batch)
    {
        for (size_t first = 0; first < Slips.size(); first += size_t(Batch))
            InTransaction([&](isc_tr_handle* Tr) {
                for (size_t i = first; i < std::min(Slips.size(), first + size_t(Batch)); ++i)
                    for (const auto& R : Slips[i])
                        Statement(Tr, R).Execute(Tr, R.Values, nullptr);
            });
    }

private:
    isc_db_handle FDb = 0;
    template <typename TBody>
    void InTransaction(TBody Body)
    {
        BenchInTransaction(FDb, Body);
    }
    std::map<std::pair<QString, int>, std::unique_ptr<TFDStatement>> FPrepared;
    TFDStatement& Statement(isc_tr_handle* Tr, const TDMQBRNSLIP::TSlipRowImage& R)
    {
        auto& st = FPrepared[{R.Table, static_cast<int>(R.Names.size())}];
        if (!st) {
            QStringList marks;
            for (qsizetype i = 0; i < R.Names.size(); ++i)
                marks << QStringLiteral("?");
            st = std::make_unique<TFDStatement>(FDb, Tr,
                                                QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                    .arg(R.Table, R.Names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        }
        return *st;
    }
};

