// Writes tests/core/DemoCompanyV1.h, the demo company's rows as they were
// made on the released schema (version 1): the rows of a new demo company
// that a new company database does not have, as statements. The conversion
// tests of tests/core load them into a database of the released scripts.
// The file is made once, with the schema it belongs to, and not again (the
// demo company of a later program writes other rows); so this runs only
// when QB_WRITE_DEMO_FIXTURE names the file to write.
#include "app/DemoCompany.h"
#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Turns one column value into an SQL literal. fixtureRows builds its statements from these, and
// the test compares the statements as text, so equal values must come out the same each time.
QString fixtureLiteral(const QVariant& V)
{
    // Tested before the type, because a null QVariant still carries one: a null Int would
    // otherwise be written as 0.
    if (V.isNull())
        return QStringLiteral("NULL");
    switch (V.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return V.toString();
    case QMetaType::Double:
        // Seventeen significant digits bring a double back unchanged when it is read again; 0.1
        // becomes 0.10000000000000001.
        return QString::number(V.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QStringLiteral("DATE '%1'").arg(V.toDate().toString(QStringLiteral("yyyy-MM-dd")));
    case QMetaType::QTime:
        return QStringLiteral("TIME '%1'").arg(V.toTime().toString(QStringLiteral("HH:mm:ss.zzz")));
    case QMetaType::QDateTime:
        return QStringLiteral("TIMESTAMP '%1'").arg(V.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
    default: {
        QString s = V.toString();
        // A quote inside the text is doubled so that it does not end the literal: O'Neil becomes
        // 'O''Neil'.
        s.replace(QLatin1Char('\''), QStringLiteral("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// Each table's rows as statements, keyed by the statement.
QMap<QString, QStringList> fixtureRows(TFDConnection& Conn)
{
    // Primary key columns by table, in key order, for the MATCHING clause below. A table without a
    // primary key gets no entry.
    QMap<QString, QStringList> keys;
    QSqlQuery q(Conn.SqlDatabase());
    q.exec(QStringLiteral("SELECT TRIM(C.RDB$RELATION_NAME), TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C "
                          "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME "
                          "WHERE C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY 1, S.RDB$FIELD_POSITION"));
    while (q.next())
        keys[q.value(0).toString()] << q.value(1).toString();
    QStringList tables;
    // User tables only: the system flag leaves out the engine's own tables, and a view is known by
    // its stored definition.
    q.exec(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                          "AND RDB$VIEW_BLR IS NULL ORDER BY 1"));
    while (q.next())
        tables << q.value(0).toString();
    QMap<QString, QStringList> out;
    for (const QString& t : tables) {
        QSqlQuery rows(Conn.SqlDatabase());
        // A failed read throws, which ends the test before the target file is opened, so an
        // existing fixture is not replaced by a partial one.
        if (!rows.exec(QStringLiteral("SELECT * FROM \"%1\"").arg(t)))
            throw std::runtime_error(rows.lastError().text().toStdString());
        while (rows.next()) {
            QStringList cols, values;
            for (int i = 0; i < rows.record().count(); ++i) {
                cols << rows.record().fieldName(i);
                values << fixtureLiteral(rows.value(i));
            }
            // A row whose key the loading database already holds is updated instead of breaking
            // the primary key. If a new company has (1, 'A') and the demo company (1, 'B'), the
            // statement turns row 1 into 'B'. Without a key there is nothing to match, so the row
            // is simply inserted.
            QString sql = keys.contains(t) ? QStringLiteral("UPDATE OR INSERT INTO %1 (%2) VALUES (%3) MATCHING (%4);")
                                                 .arg(t, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")),
                                                      keys[t].join(QStringLiteral(", ")))
                                           : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                                 .arg(t, cols.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            out[t] << sql;
        }
    }
    return out;
}

} // namespace

TEST(DemoCompanyFixture, WritesTheDemoRowsOfTheReleasedSchemaWhenAsked)
{
    const QString target = qEnvironmentVariable("QB_WRITE_DEMO_FIXTURE");
    if (target.isEmpty())
        GTEST_SKIP() << "made once with the released schema; QB_WRITE_DEMO_FIXTURE names the file to write";
    ASSERT_EQ(QB_SCHEMA_VERSION, QB_SCHEMA_BASE_VERSION) << "the demo rows belong to the released schema";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bare = dir.filePath(QStringLiteral("BARE.FDB"));
    const QString demo = dir.filePath(QStringLiteral("DEMO.FDB"));
    // Both databases start from the same template and only the second is filled, so the
    // differences between them are the demo company's doing.
    CopyCompanyTemplate(bare, QB_SCHEMA_BASE_VERSION);
    CopyCompanyTemplate(demo, QB_SCHEMA_BASE_VERSION);
    // A fixed day, the same one the generated header names below; change both together.
    FillDemoCompany(demo, QDate(2025, 4, 1));
    TFDConnection b, d;
    b.Params->SetDatabase(bare);
    b.Open();
    d.Params->SetDatabase(demo);
    d.Open();
    const QMap<QString, QStringList> before = fixtureRows(b);
    const QMap<QString, QStringList> after = fixtureRows(d);
    // Opens a raw string literal that the last append closes. The rows in between need no C++
    // escaping, but none may contain the closing mark itself.
    QString text = QStringLiteral(
        "#pragma once\n"
        "// The demo company's rows on the released schema (version 1), made by\n"
        "// tests/app/DemoCompanyFixtureTest.cpp with the demo company of that\n"
        "// time (opened on 2025-04-01): the rows a new company database does not\n"
        "// have. Kept as they were, like the released schema scripts.\n"
        "inline constexpr const char* kDemoCompanyV1Sql = R\"SQL(\n");
    int count = 0;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        // Whole statements are compared, so a row counts as new when a single column differs. A
        // table with no rows in the bare database gives an empty set, and all its demo rows are
        // written. The comparison runs one way: rows found only in the bare database leave no
        // trace.
        const QSet<QString> had(before.value(it.key()).cbegin(), before.value(it.key()).cend());
        for (const QString& sql : it.value())
            if (!had.contains(sql)) {
                text += sql + QLatin1Char('\n');
                ++count;
            }
    }
    text += QStringLiteral(")SQL\";\n");
    QFile f(target);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
    std::printf("%d rows written to %s\n", count, qPrintable(target));
}
