/*
 * Turns a database's system tables into a sorted list of text lines, one for each user object, and
 * tells which lines of one list are absent from another. PeerReadMetadata borrows the handle of an
 * open connection, while PeerReadFileMetadata attaches a file just for the read. Both end in
 * MetadataOf, so the same queries build their lines and these can be compared as plain strings.
 * PeerReadForeignMetadata makes that comparison on the lists alone, with no database.
 */
#include "peer/QBReadDataCheck.h"

#include "platform/db/FDConnection.h"
#include "platform/db/FDStatement.h"
#include "platform/db/FbDirectAttach.h"
#include "platform/vcl/SysUtils.h"

#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <ibase.h>

namespace {

// What makes a database ours: every user object with its definition. The
// sources are compared as the engine keeps them.
const char* const kMetadataQueries[] = {
    "SELECT 'REL ' || TRIM(RDB$RELATION_NAME) || ' ' || COALESCE(RDB$RELATION_TYPE, 0), RDB$VIEW_SOURCE "
    "FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'COL ' || TRIM(RF.RDB$RELATION_NAME) || '.' || TRIM(RF.RDB$FIELD_NAME) || ' ' || F.RDB$FIELD_TYPE || '/' "
    "|| COALESCE(F.RDB$FIELD_SUB_TYPE, 0) || ' ' || F.RDB$FIELD_LENGTH || ' ' || COALESCE(F.RDB$CHARACTER_LENGTH, 0) "
    "|| ' ' || COALESCE(F.RDB$FIELD_PRECISION, 0) || ' ' || COALESCE(F.RDB$FIELD_SCALE, 0) || ' ' "
    "|| COALESCE(F.RDB$CHARACTER_SET_ID, 0), F.RDB$COMPUTED_SOURCE "
    "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
    "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'TRG ' || TRIM(RDB$TRIGGER_NAME) || ' ' || COALESCE(TRIM(RDB$RELATION_NAME), '-') || ' ' "
    "|| COALESCE(RDB$TRIGGER_TYPE, 0) || ' ' || COALESCE(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE "
    "FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'PRC ' || TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'FUN ' || TRIM(RDB$FUNCTION_NAME) || ' ' || COALESCE(TRIM(RDB$MODULE_NAME), '-') || ' ' "
    "|| COALESCE(TRIM(RDB$ENTRYPOINT), '-'), RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
    "SELECT 'GEN ' || TRIM(RDB$GENERATOR_NAME), CAST(NULL AS BLOB SUB_TYPE TEXT) FROM RDB$GENERATORS "
    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0",
};

// All the queries run in one transaction, so the lines describe a single state of the database. A
// failure in any of them drops the lines gathered so far and rethrows.
QStringList MetadataOf(isc_db_handle Db)
{
    ISC_STATUS_ARRAY status = {};
    isc_tr_handle tr = 0;
    // A read-only snapshot of its own, whatever the connection holds open.
    static const char tpb[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_concurrency, isc_tpb_nowait};
    if (isc_start_transaction(status, &tr, 1, &Db, short(sizeof tpb), tpb))
        FDRaiseStatus(status, QStringLiteral("START TRANSACTION"));
    QStringList lines;
    try {
        for (const char* sql : kMetadataQueries) {
            TFDStatement st(Db, &tr, QString::fromLatin1(sql));
            st.Execute(&tr, {}, [&lines](const TFDFetchedRow& Row) {
                // Column 0 identifies the object and column 1 is its source, null for a plain
                // table. simplified() folds each run of white space into one blank, so line breaks
                // alone make no difference: a view V of "SELECT A" and "FROM B" on two lines gives
                // "REL V 1 = SELECT A FROM B".
                QString line = Row.Value(0).toString().trimmed();
                if (!Row.IsNull(1))
                    line += QStringLiteral(" = ") + Row.Value(1).toString().simplified();
                lines << line;
            });
        }
    } catch (...) {
        isc_rollback_transaction(status, &tr);
        throw;
    }
    isc_commit_transaction(status, &tr);
    // The queries have no ORDER BY, so the sort makes the result independent of the order in which
    // rows arrive.
    lines.sort();
    return lines;
}

} // namespace

QStringList PeerReadMetadata(TFDConnection& Conn)
{
    // The variant holds the driver's own attachment handle. It stays the property of Conn and must
    // not be detached here.
    const QVariant h = Conn.SqlDatabase().driver()->handle();
    if (!h.isValid() || !h.constData())
        throw Exception(QStringLiteral("ＤＢの接続に失敗しました。"));
    return MetadataOf(*static_cast<const isc_db_handle*>(h.constData()));
}

QStringList PeerReadFileMetadata(const QString& Path)
{
    // The file's own database triggers (ON CONNECT and kin) never run here.
    isc_db_handle db = FbAttachDirect(Path,
                                      {{char(isc_dpb_lc_ctype), QByteArrayLiteral("UTF8")},
                                       {char(isc_dpb_no_db_triggers), QByteArray(1, char(1))}},
                                      QStringLiteral("ATTACH"));
    // Only read: a detach that fails loses nothing.
    auto detach = [&db] {
        ISC_STATUS_ARRAY status = {};
        isc_detach_database(status, &db);
    };
    QStringList lines;
    try {
        lines = MetadataOf(db);
    } catch (...) {
        detach();
        throw;
    }
    detach();
    return lines;
}

// The test goes one way: objects that only Company has are not reported, so a file with fewer
// tables passes. A column whose length differs, say 40 against 20, gives a different line and
// counts as foreign.
QStringList PeerReadForeignMetadata(const QStringList& Peer, const QStringList& Company, int Max)
{
    const QSet<QString> ours(Company.cbegin(), Company.cend());
    QStringList foreign;
    for (const QString& l : Peer) {
        if (!ours.contains(l)) {
            // The whole line was compared; only the reported text is cut to 200 characters. Max is
            // tested after the append, so an empty result means no mismatch whatever Max is.
            foreign << l.left(200);
            if (foreign.size() >= Max)
                break;
        }
    }
    return foreign;
}
