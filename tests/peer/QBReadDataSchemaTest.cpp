// The work tables of peer data: in a new company and in one converted from
// the released schema, each of the nine holds every column of the company
// table it copies with the same type (the fill binds the peer's values by
// name), and the two tables the conversion adds reject a second row of one
// key.
#include "peer/QBReadData.h"

#include "platform/db/DbCreate.h"
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Folders.h"
#include "support/dbtemplate/CompanyTemplate.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Column name -> "type length scale" of Table.
QMap<QString, QString> ColumnTypes(TFDConnection& Conn, const QString& Table)
{
    QMap<QString, QString> m;
    TFDQuery q;
    q.Connection = &Conn;
    // System names are stored in fixed-width CHAR fields padded with blanks, so TRIM is what lets
    // the caller look a column up by its plain name. The last value is the length in characters,
    // null for non-text fields and taken as 0: an INTEGER column gives "8 4 0 0". A table that
    // does not exist gives an empty map and no error.
    q.SQL->SetText(QStringLiteral(
        "SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, F.RDB$FIELD_LENGTH, COALESCE(F.RDB$FIELD_SCALE, 0), "
        "COALESCE(F.RDB$CHARACTER_LENGTH, 0) FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F "
        "ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsString(Table);
    q.Open();
    for (; !q.Eof(); q.Next())
        m.insert(q.Fields(0)->GetAsString(), QStringLiteral("%1 %2 %3 %4")
                                                 .arg(q.Fields(1)->GetAsInteger())
                                                 .arg(q.Fields(2)->GetAsInteger())
                                                 .arg(q.Fields(3)->GetAsInteger())
                                                 .arg(q.Fields(4)->GetAsInteger()));
    return m;
}

} // namespace

class PeerWorkTables : public ::testing::TestWithParam<bool> {
protected:
    // Declared before Conn, so it is destroyed after it: the connection goes first and the folder
    // holding its file is removed last.
    QTemporaryDir Dir{UserTempFolder() + QStringLiteral("/peerwk-XXXXXX")};
    TFDConnection Conn;
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        const QString path = Dir.filePath(QStringLiteral("QB.FDB"));
        CopyCompanyTemplate(path, GetParam() ? QB_SCHEMA_BASE_VERSION : QB_SCHEMA_VERSION);
        Conn.Params->SetDatabase(path);
        Conn.Open();
        if (GetParam()) {
            // Without this the converted case could pass without any conversion having run.
            ASSERT_GT(RunSchemaSteps(Conn), 0);
        }
    }
};

INSTANTIATE_TEST_SUITE_P(NewAndConverted, PeerWorkTables, ::testing::Bool());

TEST_P(PeerWorkTables, EveryWorkTableHoldsItsSourceColumns)
{
    // Paired by position with kPeerWorkTables, so both lists must keep the same order; a swapped
    // pair would compare unrelated tables.
    const char* const sources[9] = {"QB_URDENPYO", "QB_URMEISAI", "QB_SIDENPYO", "QB_SIMEISAI", "QB_ESDENPYO",
                                    "QB_ESMEISAI", "QB_DRFTMSTR", "QB_DVRIREKI", "QB_TKRIREKI"};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(kPeerWorkTables[i]);
        const QMap<QString, QString> src = ColumnTypes(Conn, QString::fromLatin1(sources[i]));
        const QMap<QString, QString> wk = ColumnTypes(Conn, QString::fromLatin1(kPeerWorkTables[i]));
        ASSERT_FALSE(src.isEmpty());
        // The loop below asks only for the source's columns, so a column the work table has on top
        // of them must be checked by name.
        ASSERT_TRUE(wk.contains(QStringLiteral("DATA_SEQ")));
        for (auto it = src.begin(); it != src.end(); ++it) {
            EXPECT_TRUE(wk.contains(it.key())) << it.key().toStdString();
            // A missing column gives an empty string here and fails too. Neither check is fatal,
            // so one run reports all differing columns.
            EXPECT_EQ(wk.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
        }
    }
    EXPECT_TRUE(ColumnTypes(Conn, QStringLiteral("QB_WKTOKURI")).contains(QStringLiteral("REAL_TR_SEQ")));
}

TEST_P(PeerWorkTables, TheNewTablesRejectASecondRowOfOneKey)
{
    struct TCase {
        const char* Insert;
        QVariantList First, Same, Other;
    };
    // Other differs from First in a single key column, DATA_SEQ in the first case (1 to 2) and
    // TR_SEQ in the second (5 to 6), so a key that left that column out would reject it.
    const TCase cases[] = {
        {"INSERT INTO QB_WKDLV (DATA_SEQ, DENPYO_SEQ, MEISAI_NO) VALUES (:D, :S, :M)", {1, 10, 1}, {1, 10, 1}, {2, 10, 1}},
        {"INSERT INTO QB_WKTOKURI (DATA_SEQ, TR_SEQ) VALUES (:D, :T)", {1, 5}, {1, 5}, {1, 6}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Insert);
        const QString sql = QString::fromLatin1(c.Insert);
        Conn.StartTransaction();
        Conn.ExecSQL(sql, c.First);
        EXPECT_ANY_THROW(Conn.ExecSQL(sql, c.Same));
        Conn.Rollback();
        // The accepted row is tried in a fresh transaction with First inserted again, so the
        // statement that failed before has no part in the result.
        Conn.StartTransaction();
        Conn.ExecSQL(sql, c.First);
        EXPECT_NO_THROW(Conn.ExecSQL(sql, c.Other));
        Conn.Rollback();
    }
}
