/*
 * Prepares the statement with the database client's own calls on the open Qt connection's handle,
 * in a separate transaction that is rolled back; the statement is never executed, so parameters
 * need no values.
 */
#include "EnginePlan.h"

#include "platform/db/FDConnection.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <ibase.h>

QString EnginePlan(TFDConnection& Conn, const QString& Sql)
{
    const QVariant h = Conn.SqlDatabase().driver()->handle();
    isc_db_handle db = *static_cast<const isc_db_handle*>(h.constData());
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    isc_stmt_handle st = 0;
    QString plan;
    if (isc_start_transaction(status, &tr, 1, &db, 0, nullptr))
        return QStringLiteral("no transaction");
    const QByteArray text = Sql.toUtf8();
    if (!isc_dsql_allocate_statement(status, &db, &st) &&
        !isc_dsql_prepare(status, &tr, &st, 0, text.constData(), 3, nullptr)) {
        const char item = isc_info_sql_get_plan;
        char buf[2048] = {};
        if (!isc_dsql_sql_info(status, &st, 1, &item, sizeof buf, buf) && buf[0] == isc_info_sql_get_plan) {
            // The reply is the item code, a two-byte length with the low byte first, then the
            // text: bytes 40 and 1 mean 40 + 256 = 296 bytes from buf + 3.
            const int len = isc_vax_integer(buf + 1, 2);
            plan = QString::fromUtf8(buf + 3, len).simplified();
        }
    } else {
        plan = QStringLiteral("not prepared");
    }
    // A refused statement still has its handle allocated.
    if (st)
        isc_dsql_free_statement(status, &st, DSQL_drop);
    isc_rollback_transaction(status, &tr);
    return plan;
}
