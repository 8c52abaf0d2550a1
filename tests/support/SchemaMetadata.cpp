/*
 * Turns a Firebird database into sorted lists of text lines, so that two databases can be compared
 * as plain text. The queries run through metaRows, while metaName and metaSource take out what may
 * differ between equal schemas: generated names and whitespace. SchemaMetadata describes the
 * schema, and SchemaMetadataDiff reports the lines that only one of two such lists has. TableRows
 * does the same for stored data, with columns from TableColumns or from the caller. No state is
 * kept between calls.
 */
#include "support/SchemaMetadata.h"

#include "platform/db/FDConnection.h"

#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <algorithm>

namespace {

// The rows of a query, each column as text; Trim for the engine's tables,
// which pad their CHAR names.
QList<QStringList> metaRows(TFDConnection& Conn, const QString& Sql, bool Trim = true)
{
    QSqlQuery q(Conn.SqlDatabase());
    q.setForwardOnly(true);
    if (!q.exec(Sql))
        FDRaiseEngineError(q.lastError(), Sql);
    QList<QStringList> rows;
    while (q.next()) {
        QStringList row;
        // NULL becomes the text <null>, which SchemaMetadata tests for to tell a table from a view
        // and a plain index from a foreign key's. A stored string with that same text looks no
        // different here.
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("<null>")
                                        : Trim ? q.value(i).toString().trimmed() : q.value(i).toString());
        rows << row;
    }
    return rows;
}

// A name the engine made up stands for any name.
QString metaName(const QString& Name)
{
    // The numbers in such names follow the order of creation: RDB$PRIMARY1 in one database may be
    // RDB$PRIMARY7 in another, and both become *. Only the start of the name is tested, so a
    // chosen name beginning with INTEG_ is masked too.
    static const QStringList made = {QStringLiteral("RDB$"), QStringLiteral("INTEG_")};
    for (const QString& p : made)
        if (Name.startsWith(p))
            return QStringLiteral("*");
    return Name;
}

// Runs of whitespace inside string literals shrink as well: 'a  b' and 'a b' count as equal. The
// <null> marker passes through unchanged.
QString metaSource(QString Source)
{
    // Line ends and spacing of a stored source do not count.
    return Source.simplified();
}

} // namespace

// One line per object or part of one, each starting with its kind. Names are masked only as a line
// is written; the lookups between queries need the real ones, since several constraints would
// share the key *.
QStringList SchemaMetadata(TFDConnection& Conn)
{
    QStringList out;
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$RELATION_NAME, RDB$VIEW_SOURCE FROM RDB$RELATIONS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << (r[1] == QStringLiteral("<null>") ? QStringLiteral("TABLE %1").arg(r[0])
                                                 : QStringLiteral("VIEW %1 AS %2").arg(r[0], metaSource(r[1])));
    // A column's own NOT NULL flag and default win over those of its domain. A type written
    // directly in the column has a generated domain, shown as domain=*. One arg() call takes nine
    // texts here, so the second fills %10 to %16; the default and computed sources go in there,
    // where no later call can take a % in them for a marker.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_POSITION, F.RDB$FIELD_TYPE, "
             "F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, "
             "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID, F.RDB$COLLATION_ID, RF.RDB$COLLATION_ID, "
             "COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
             "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE), F.RDB$COMPUTED_SOURCE, RF.RDB$FIELD_SOURCE "
             "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
             "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("COLUMN %1.%2 pos=%3 type=%4/%5 len=%6 chars=%7 prec=%8 scale=%9 charset=%10 "
                              "collation=%11/%12 notnull=%13 default=%14 computed=%15 domain=%16")
                   .arg(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8])
                   .arg(r[9], r[10], r[11], r[12], metaSource(r[13]), metaSource(r[14]), metaName(r[15]));
    // Generated domains are left out: their names carry no meaning, and their type already stands
    // in the COLUMN line.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE, RDB$FIELD_LENGTH, RDB$CHARACTER_LENGTH, "
             "RDB$FIELD_PRECISION, RDB$FIELD_SCALE, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE, RDB$VALIDATION_SOURCE "
             "FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$'")))
        out << QStringLiteral("DOMAIN %1 type=%2/%3 len=%4 chars=%5 prec=%6 scale=%7 notnull=%8 default=%9 check=%10")
                   .arg(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], metaSource(r[8]))
                   .arg(metaSource(r[9]));
    // Indexes with their columns in order.
    QMap<QString, QStringList> indexFields;
    // Filled before the INDEX and key lines, which both look up their columns here. The ORDER BY
    // matters, since an index on (A, B) is not one on (B, A). An expression index has no segments,
    // so its column list stays empty and expr= describes it.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT S.RDB$INDEX_NAME, S.RDB$FIELD_NAME FROM RDB$INDEX_SEGMENTS S "
             "JOIN RDB$INDICES I ON I.RDB$INDEX_NAME = S.RDB$INDEX_NAME "
             "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION")))
        indexFields[r[0]] << r[1];
    // RDB$FOREIGN_KEY names the index referred to, which may be a generated name, so only its
    // presence is shown. The key itself appears in the FOREIGN KEY line.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$INDEX_NAME, RDB$RELATION_NAME, RDB$UNIQUE_FLAG, RDB$INDEX_TYPE, RDB$INDEX_INACTIVE, "
             "RDB$EXPRESSION_SOURCE, RDB$FOREIGN_KEY FROM RDB$INDICES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("INDEX %1 ON %2(%3) unique=%4 desc=%5 inactive=%6 expr=%7 fk=%8")
                   .arg(metaName(r[0]), r[1], indexFields.value(r[0]).join(QLatin1Char(',')), r[2], r[3], r[4],
                        metaSource(r[5]), r[6] == QStringLiteral("<null>") ? r[6] : QStringLiteral("yes"));
    // Keys: the constraint's table and columns, and for a foreign key the
    // key it refers to and its rules.
    QMap<QString, QString> keyOf; // constraint name -> "TABLE(COLS)"
    const QList<QStringList> constraints = metaRows(Conn, QStringLiteral(
        "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
        "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')"));
    // All keys are collected before any line is written, because a foreign key may come ahead of
    // the key it refers to.
    for (const QStringList& r : constraints)
        keyOf[r[0]] = QStringLiteral("%1(%2)").arg(r[2], indexFields.value(r[3]).join(QLatin1Char(',')));
    QMap<QString, QStringList> refs;
    // After mid(1) the entries are the constraint referred to, the update rule and the delete
    // rule, at 0, 1 and 2.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$CONSTRAINT_NAME, RDB$CONST_NAME_UQ, RDB$UPDATE_RULE, RDB$DELETE_RULE FROM RDB$REF_CONSTRAINTS")))
        refs[r[0]] = r.mid(1);
    for (const QStringList& r : constraints) {
        // An unnamed foreign key from B to A gives, for example, FOREIGN KEY * B(A_ID) -> A(ID)
        // update=RESTRICT delete=CASCADE.
        QString line = QStringLiteral("%1 %2 %3").arg(r[1], metaName(r[0]), keyOf.value(r[0]));
        if (refs.contains(r[0])) {
            const QStringList& ref = refs[r[0]];
            line += QStringLiteral(" -> %1 update=%2 delete=%3").arg(keyOf.value(ref[0]), ref[1], ref[2]);
        }
        out << line;
    }
    // The engine enforces a CHECK with one trigger before insert and another before update, both
    // with the same source. Type 1 is the insert one, so each constraint gives a single line.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT C.RDB$RELATION_NAME, C.RDB$CONSTRAINT_NAME, T.RDB$TRIGGER_SOURCE FROM RDB$RELATION_CONSTRAINTS C "
             "JOIN RDB$CHECK_CONSTRAINTS K ON K.RDB$CONSTRAINT_NAME = C.RDB$CONSTRAINT_NAME "
             "JOIN RDB$TRIGGERS T ON T.RDB$TRIGGER_NAME = K.RDB$TRIGGER_NAME "
             "WHERE C.RDB$CONSTRAINT_TYPE = 'CHECK' AND T.RDB$TRIGGER_TYPE = 1")))
        out << QStringLiteral("CHECK %1 %2 %3").arg(r[0], metaName(r[1]), metaSource(r[2]));
    // The current value is not read, so databases that differ only in how far a generator has run
    // still match.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$GENERATOR_NAME, RDB$INITIAL_VALUE, RDB$GENERATOR_INCREMENT FROM RDB$GENERATORS "
             "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("GENERATOR %1 initial=%2 increment=%3").arg(r[0], r[1], r[2]);
    // The triggers behind CHECK constraints carry a non-zero system flag and so do not show up
    // again here. A database-level trigger has no relation and reads ON <null>.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_TYPE, RDB$TRIGGER_SEQUENCE, "
             "RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("TRIGGER %1 ON %2 type=%3 seq=%4 inactive=%5 %6")
                   .arg(r[0], r[1], r[2], r[3], r[4], metaSource(r[5]));
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("PROCEDURE %1 %2").arg(r[0], metaSource(r[1]));
    // out=0 is an input parameter, out=1 an output one.
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER, "
             "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_SCALE, P.RDB$NULL_FLAG "
             "FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
             "WHERE COALESCE(P.RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("PARAMETER %1.%2 out=%3 no=%4 type=%5/%6 len=%7 scale=%8 notnull=%9")
                   .arg(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$FUNCTION_NAME, RDB$FUNCTION_SOURCE FROM RDB$FUNCTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("FUNCTION %1 %2").arg(r[0], metaSource(r[1]));
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("EXCEPTION %1 %2").arg(r[0], r[1]);
    // Most of the queries have no ORDER BY, so the engine may return their rows in any order.
    out.sort();
    return out;
}

// Lines only in A come first with "- ", then those only in B with "+ ", so one changed column
// gives two lines. Counts are not compared: a line twice in A and once in B gives no difference.
QStringList SchemaMetadataDiff(const QStringList& A, const QStringList& B)
{
    const QSet<QString> a(A.cbegin(), A.cend());
    const QSet<QString> b(B.cbegin(), B.cend());
    QStringList diff;
    for (const QString& l : A)
        if (!b.contains(l))
            diff << QStringLiteral("- ") + l;
    for (const QString& l : B)
        if (!a.contains(l))
            diff << QStringLiteral("+ ") + l;
    return diff;
}

// Gives TABLE.COLUMN entries in column order, the form TableRows takes apart again. Views are left
// out because they store no rows of their own.
QStringList TableColumns(TFDConnection& Conn)
{
    QStringList out;
    for (const QStringList& r : metaRows(Conn, QStringLiteral(
             "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
             "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
             "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND R.RDB$VIEW_BLR IS NULL "
             "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION")))
        out << r[0] + QLatin1Char('.') + r[1];
    return out;
}

QStringList TableRows(TFDConnection& Conn)
{
    return TableRows(Conn, TableColumns(Conn));
}

// A line looks like T|ID=1|NAME=ab. Columns appear in the order they have in Columns, so two
// databases must be read with the same list for their lines to match. Equal rows stay as separate
// lines, and a table with no column in the list is not read.
QStringList TableRows(TFDConnection& Conn, const QStringList& Columns)
{
    // Table and column names come from the engine's own lists.
    QMap<QString, QStringList> byTable;
    for (const QString& c : Columns) {
        // The first dot splits the entry, so a column name may contain a dot but a table name may
        // not.
        const qsizetype dot = c.indexOf(QLatin1Char('.'));
        byTable[c.left(dot)] << c.mid(dot + 1);
    }
    QStringList out;
    for (auto it = byTable.cbegin(); it != byTable.cend(); ++it) {
        QStringList quoted;
        // Quoting keeps names in lower case and reserved words usable.
        for (const QString& col : it.value())
            quoted << QLatin1Char('"') + col + QLatin1Char('"');
        const QString sql =
            QStringLiteral("SELECT %1 FROM \"%2\"").arg(quoted.join(QStringLiteral(", ")), it.key());
        // Untrimmed, because spaces at the ends of stored values are data here and must count as a
        // difference.
        for (const QStringList& r : metaRows(Conn, sql, false)) {
            QString line = it.key();
            for (int i = 0; i < r.size(); ++i)
                line += QLatin1Char('|') + it.value().at(i) + QLatin1Char('=') + r.at(i);
            out << line;
        }
    }
    out.sort();
    return out;
}
