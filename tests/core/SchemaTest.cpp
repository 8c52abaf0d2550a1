// The tables of a new company database that the database core reads and
// writes: they exist, their keys refuse duplicates, the columns the core
// code names exist with the storage their readers expect, and a row written
// with its key alone reads back without NULLs.
#include "platform/db/FDConnection.h"
#include "platform/db/FDQuery.h"
#include "support/DbFixture.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Two tests walk this list, the existence check and the key-only check, so a table added here is
// covered by both. The names are compared with Firebird's catalogue as they stand, and the
// catalogue holds unquoted identifiers in upper case, so an entry in lower case would count as
// missing.
const QStringList& SchemaTestTables()
{
    // The list is built on the first call and lives until the program ends, which is why the
    // function can hand out a reference to it.
    static const QStringList tables = {
        // core
        "QB_BANKHIST", "QB_TKRIREKI", "QB_PRINTER", "QB_BACKUP",
        // users and groups
        "QB_PSWDMSTR", "QB_MENUAUTH", "QB_LINKMSTR",
        // slips and totals
        "QB_URDENPYO", "QB_SIDENPYO", "QB_URMEISAI", "QB_SIMEISAI", "QB_URSOKO", "QB_SISOKO",
        "QB_NSDENPYO", "QB_NSMEISAI", "QB_NSSOKO", "QB_ESDENPYO", "QB_ESMEISAI", "QB_DVRIREKI",
        "QB_SLIPFILE", "QB_SOKOAMNT", "QB_GODSAMNT", "QB_MOTHAMNT", "QB_TOKUAMNT", "QB_SIREAMNT",
        "QB_ESTMAMNT", "QB_CSTMTRAD", "QB_MTRIREKI", "QB_AGEAMNT",
        // masters, links, prices
        "QB_TOKUMSTR", "QB_SIREMSTR", "QB_GODSMSTR", "QB_GODSGRUP", "QB_TANTMSTR", "QB_CLSSMSTR",
        "QB_CATEMSTR", "QB_SOKOMSTR", "QB_BANKMSTR", "QB_BANKCPNY", "QB_BANKBROF", "QB_ITEMMSTR",
        "QB_TRADKIND", "QB_DRFTMSTR", "QB_CSTMKOZA", "QB_TOKULINK", "QB_SIRELINK", "QB_GODSLINK",
        "QB_TANTLINK", "QB_CLSSLINK", "QB_CATELINK", "QB_GDGRLINK", "QB_GODSPRCE", "QB_GODSRSVT",
        "QB_GODSRSVU", "QB_GODSPREV",
        // documents
        "QB_BLRIREKI", "QB_BLMEISAI", "QB_BLKOTOKU", "QB_BLSTYLE", "QB_PRTSTYLE", "QB_PRLAYOUT",
        "QB_ESSTYLE", "QB_DVSTYLE",
        // collection and payment plans, transfer data
        "QB_AGMEISAI", "QB_FBRIREKI",
    };
    return tables;
}

// Storage classes as the catalogue gives them.
enum class SchemaTestKind { Integer, BigInt, Amount, Text, Blob };

// What Columns() makes of one catalogue row: the raw Firebird type, scale and length reduced to
// the few distinctions the tests compare.
struct SchemaTestColumn {
    QString Name;
    SchemaTestKind Kind;
    int Length; // characters of a text column, else 0
};

// The helpers work on the fixture's connection. Columns() reads the catalogue and InsertRow()
// writes through bound values; neither catches a database error, so the tests decide whether an
// exception is a failure or the expected refusal.
class CoreSchema : public DbFixture {
protected:
    // The query comes back closed, with its connection and text set. The caller binds the
    // parameters and then opens it, and owns it through the pointer.
    std::unique_ptr<TFDQuery> NewQuery(const QString& sql)
    {
        auto q = std::make_unique<TFDQuery>();
        q->Connection = Conn();
        q->SQL->Text = sql;
        return q;
    }

    // The columns of a table in catalogue order; with keyOnly the columns
    // of its primary key in key order.
    std::vector<SchemaTestColumn> Columns(const QString& table, bool keyOnly = false)
    {
        // A column's type is not held with the column: RDB$RELATION_FIELDS names a field source,
        // and RDB$FIELDS holds type, scale and length under that name. The key variant starts from
        // the constraint, goes through its index to the index segments, and from there to the same
        // two tables. Catalogue names may be padded with blanks, so they are trimmed before the
        // tests compare them or build SQL from them. The joins are inner ones: a table without a
        // primary key gives no rows, not an error.
        const QString sql = keyOnly
            ? QStringLiteral(
                  "SELECT TRIM(S.RDB$FIELD_NAME) AS COL, F.RDB$FIELD_TYPE AS FT, F.RDB$FIELD_SCALE AS FS, "
                  "F.RDB$CHARACTER_LENGTH AS CL "
                  "FROM RDB$RELATION_CONSTRAINTS RC "
                  "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                  "JOIN RDB$RELATION_FIELDS RF ON RF.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
                  "AND RF.RDB$FIELD_NAME = S.RDB$FIELD_NAME "
                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                  "WHERE RC.RDB$RELATION_NAME = :T AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' "
                  "ORDER BY S.RDB$FIELD_POSITION")
            : QStringLiteral(
                  "SELECT TRIM(RF.RDB$FIELD_NAME) AS COL, F.RDB$FIELD_TYPE AS FT, F.RDB$FIELD_SCALE AS FS, "
                  "F.RDB$CHARACTER_LENGTH AS CL "
                  "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                  "WHERE RF.RDB$RELATION_NAME = :T ORDER BY RF.RDB$FIELD_POSITION");
        auto q = NewQuery(sql);
        // An unknown table name also ends in an empty result here, so callers have to test for
        // emptiness or for the column they want.
        q->ParamByName(QStringLiteral("T"))->AsString = table;
        q->Open();
        std::vector<SchemaTestColumn> result;
        for (q->First(); !q->Eof(); q->Next()) {
            const int type = q->FieldByName(QStringLiteral("FT"))->AsInteger;
            const int scale = q->FieldByName(QStringLiteral("FS"))->AsInteger;
            // Integer is the fallback for every type the branches below do not name, so it stands
            // for more than the plain integer types: a date or floating-point column would be
            // reported as Integer too.
            SchemaTestKind kind = SchemaTestKind::Integer;
            // The order of these tests matters. Firebird keeps a NUMERIC as an integer with a
            // negative scale, so an amount held in 64 bits has type 16 just as a quantity has.
            // With type 16 and scale -4 the scale test comes first and gives Amount; with type 16
            // and scale 0 it falls through to BigInt. Asking for type 16 first would turn such
            // amounts into BigInt. Types 37 and 14 are VARCHAR and CHAR, 261 is a blob.
            if (type == 37 || type == 14)
                kind = SchemaTestKind::Text;
            else if (type == 261)
                kind = SchemaTestKind::Blob;
            else if (scale < 0)
                kind = SchemaTestKind::Amount;
            else if (type == 16)
                kind = SchemaTestKind::BigInt;
            // The length is taken in characters, not bytes, so a limit of 16 means 16 characters
            // whatever the character set needs to store them.
            result.push_back({q->FieldByName(QStringLiteral("COL"))->AsString, kind,
                              kind == SchemaTestKind::Text ? q->FieldByName(QStringLiteral("CL"))->AsInteger : 0});
        }
        return result;
    }

    // Inserts one row naming only the given columns; values are bound.
    void InsertRow(const QString& table, const QStringList& cols, const QVariantList& values)
    {
        // One placeholder is made per column, numbered from 0. For GOODS_SEQ and GOODS_CD the
        // statement ends in "(GOODS_SEQ, GOODS_CD) VALUES (:P0, :P1)". The values are matched by
        // position, so they must have the same count and order as the columns. Table and column
        // names are put into the text because SQL cannot bind identifiers.
        QStringList params;
        for (int i = 0; i < cols.size(); ++i)
            params << QStringLiteral(":P%1").arg(i);
        Conn()->ExecSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(table, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
                        values);
    }
};

TEST_F(CoreSchema, EveryCoreTableExists)
{
    // COUNT(*) gives a row even when nothing matches, so a missing table reads as 0 and needs no
    // check for an empty result. A NULL system flag is taken as 0, that is, as a user table.
    auto q = NewQuery(QStringLiteral("SELECT COUNT(*) AS CNT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T "
                                     "AND COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
    for (const QString& table : SchemaTestTables()) {
        // One query serves the whole list; it is closed before the next name is bound so that Open
        // runs it again.
        q->Close();
        q->ParamByName(QStringLiteral("T"))->AsString = table;
        q->Open();
        // A failed expectation lets the loop go on, so one run names all the missing tables.
        EXPECT_EQ(q->FieldByName(QStringLiteral("CNT"))->AsInteger, 1) << table.toStdString();
    }
}

// Every table has a primary key, and a row that names its key alone is
// complete: the other columns take defaults, so readers never meet NULL
// (blobs excepted, which stand empty as NULL).
TEST_F(CoreSchema, KeyOnlyRowsReadBackWithoutNulls)
{
    for (const QString& table : SchemaTestTables()) {
        SCOPED_TRACE(table.toStdString());
        // The key columns come from the catalogue, not from a list in the test, so a changed key
        // is followed without touching this code. The assertions in this loop end the whole test
        // at the first table that fails them; the trace above tells which one it was.
        const auto key = Columns(table, true);
        ASSERT_FALSE(key.empty()) << "no primary key";
        QStringList cols;
        QVariantList values;
        for (const auto& c : key) {
            cols << c.Name;
            // One character fits a text key of any width, and since the table holds no other row,
            // the value 1 cannot clash.
            values << (c.Kind == SchemaTestKind::Text ? QVariant(QStringLiteral("1")) : QVariant(1));
        }
        // Tables the schema seeds (layouts, styles) are emptied first.
        Conn()->ExecSQL(QStringLiteral("DELETE FROM %1").arg(table));
        // This is where a NOT NULL column without a default shows itself, as a refused insert. A
        // nullable column without a default gets past this point and is caught by the IsNull check
        // below.
        ASSERT_NO_THROW(InsertRow(table, cols, values));
        auto q = NewQuery(QStringLiteral("SELECT * FROM %1").arg(table));
        q->Open();
        // The row count confirms that the row read is the one just written; the fields below are
        // then taken from it without moving the cursor.
        ASSERT_EQ(q->RecordCount(), 1);
        const auto all = Columns(table);
        for (const auto& c : all) {
            if (c.Kind == SchemaTestKind::Blob)
                continue;
            EXPECT_FALSE(q->FieldByName(c.Name)->IsNull) << c.Name.toStdString();
        }
    }
}

// One trial of a key. The three value lists follow the order of Cols.
struct SchemaTestKeyCase {
    const char* Table;
    QStringList Cols;
    QVariantList First;
    QVariantList Clash;     // same key (or same unique value) as First
    QVariantList Neighbour; // differs from First in one key column only
};

// Each case inserts First, expects Clash to be refused as a duplicate and Neighbour to be
// accepted. The refusal shows that the key is narrow enough, the acceptance that it is not
// narrower than meant: in QB_TOKUAMNT the same CSTM_CD goes in again with PROC_YM 202402 beside
// 202401.
TEST_F(CoreSchema, KeysRefuseDuplicatesAndAcceptNeighbours)
{
    // Rows of earlier cases stay in the table, so two cases on one table need separate values. In
    // QB_GODSMSTR the number and the code are each unique alone: {2, "0001"} fails on the code and
    // {10, "Y"} on the number, so the neighbours change both. "Y" is still free for {11, "Y"}
    // because the row that tried it was refused. "001" beside "0001" shows that leading zeros
    // count.
    const std::vector<SchemaTestKeyCase> cases = {
        {"QB_TOKUMSTR", {"CSTM_CD"}, {1}, {1}, {2}},
        {"QB_SIREMSTR", {"CSTM_CD"}, {5}, {5}, {999999}},
        {"QB_GODSMSTR", {"GOODS_SEQ", "GOODS_CD"}, {1, "0001"}, {2, "0001"}, {3, "001"}},
        {"QB_GODSMSTR", {"GOODS_SEQ", "GOODS_CD"}, {10, "X"}, {10, "Y"}, {11, "Y"}},
        {"QB_PSWDMSTR", {"USER_SEQ", "USER_ID"}, {1, "USER1"}, {2, "USER1"}, {3, "USER2"}},
        {"QB_TOKULINK", {"LINK_CD", "CSTM_CD"}, {-1, 1}, {-1, 1}, {2, 1}},
        {"QB_GODSLINK", {"LINK_CD", "GOODS_SEQ"}, {-1, 7}, {-1, 7}, {-1, 8}},
        {"QB_SOKOAMNT", {"GOODS_SEQ", "SOKO_CD", "PROC_YM"}, {1, 1, 202401}, {1, 1, 202401}, {1, 1, 202402}},
        {"QB_TOKUAMNT", {"CSTM_CD", "PROC_YM"}, {1, 202401}, {1, 202401}, {1, 202402}},
        {"QB_ESTMAMNT", {"PROC_YM", "KND_REC", "KEY_CD"}, {202401, 1, 5}, {202401, 1, 5}, {202401, 2, 5}},
        {"QB_MOTHAMNT",
         {"IS_TOKUISAKI", "CSTM_CD", "TANTO_CD", "CLSS_CD", "CSTM_CAT", "GOODS_SEQ", "GOODS_GR", "PROC_YM"},
         {1, 1, 999999, 999, 999, 0, 999, 202401},
         {1, 1, 999999, 999, 999, 0, 999, 202401},
         {0, 1, 999999, 999, 999, 0, 999, 202401}},
        {"QB_PRINTER", {"COMPUTER_NM", "KND_FORM", "LAYOUT_SEQ"}, {"PC01", 2, 1}, {"PC01", 2, 1}, {"PC02", 2, 1}},
        {"QB_TKRIREKI", {"TR_SEQ", "CSTM_CD"}, {1, 1}, {1, 2}, {2, 1}},
        {"QB_BANKHIST", {"BANK_HIST_SEQ"}, {1}, {1}, {2}},
        {"QB_URDENPYO", {"DENPYO_ID"}, {"000000000000001"}, {"000000000000001"}, {"000000000000002"}},
        {"QB_URMEISAI", {"DENPYO_ID", "MEISAI_NO"}, {"000000000000001", 1}, {"000000000000001", 1},
         {"000000000000001", 2}},
        {"QB_DVRIREKI", {"DENPYO_SEQ", "MEISAI_NO"}, {1, 0}, {1, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Table);
        const QString table = QString::fromLatin1(c.Table);
        // Without this first row the clash below would prove nothing, so a failure here ends the
        // test.
        ASSERT_NO_THROW(InsertRow(table, c.Cols, c.First));
        // A try block is used instead of EXPECT_THROW because the kind of the error has to be
        // looked at, not just its type.
        try {
            InsertRow(table, c.Cols, c.Clash);
            ADD_FAILURE() << "duplicate accepted";
        } catch (const EFDDBEngineException& e) {
            // The kind separates a real key violation from another refusal, such as a misspelt
            // column, which would otherwise pass as a duplicate.
            EXPECT_EQ(e.Kind(), ekUKViolated) << e.Message().toStdString();
        }
        // The neighbour goes in after the refused statement, so this also needs the connection to
        // stay usable after an error.
        EXPECT_NO_THROW(InsertRow(table, c.Cols, c.Neighbour));
    }
}

// Columns the database core reads or writes, with the storage their readers
// rely on: codes and dates as integers, goods codes and ids as text,
// quantities and prices scaled to integers, amounts with four decimals.
TEST_F(CoreSchema, ColumnsTheCoreUsesExistWithTheirStorage)
{
    using K = SchemaTestKind;
    // One expected column. The kind must match exactly; the length is compared only where it
    // matters to readers.
    struct Want {
        const char* Table;
        const char* Column;
        K Kind;
        int Length; // 0 = not checked
    };
    // Entries of one table stand together because the loop below rereads the catalogue whenever
    // the table name changes. An entry placed elsewhere is still checked correctly, at the cost of
    // another read.
    const std::vector<Want> wants = {
        {"QB_URDENPYO", "CSTM_CD", K::Integer, 0},
        {"QB_URDENPYO", "BIL_CSTM_CD", K::Integer, 0},
        {"QB_URDENPYO", "TRD_YMD", K::Integer, 0},
        {"QB_URDENPYO", "KND_DENPYO_INP", K::Integer, 0},
        {"QB_URDENPYO", "KND_CMTX_SHIFT", K::Integer, 0},
        {"QB_URDENPYO", "BIL_PRT_YOTEI_YMD", K::Integer, 0},
        {"QB_URDENPYO", "BIL_PRT_YMD", K::Integer, 0},
        {"QB_URDENPYO", "KND_KW_CNV", K::Integer, 0},
        {"QB_URDENPYO", "IS_MUKO", K::Integer, 0},
        {"QB_URDENPYO", "KND_PRT_DLV", K::Integer, 0},
        {"QB_URDENPYO", "KND_TEMPDATA", K::Integer, 0},
        {"QB_URDENPYO", "DENPYO_ID", K::Text, 17},
        {"QB_URDENPYO", "TRD_GAK", K::Amount, 0},
        {"QB_SIDENPYO", "BANK_HIST_SEQ", K::Integer, 0},
        {"QB_SIDENPYO", "DSP_TANTO_CD", K::Integer, 0},
        {"QB_URMEISAI", "GOODS_CD", K::Text, 16},
        {"QB_URMEISAI", "TRD_SU", K::BigInt, 0},
        {"QB_URMEISAI", "TRD_PRC1", K::BigInt, 0},
        {"QB_URMEISAI", "CMTX_RIT", K::Integer, 0},
        {"QB_URMEISAI", "JIDO_SIWAKE_NO", K::Integer, 0},
        {"QB_SIMEISAI", "GOODS_GR", K::Integer, 0},
        {"QB_ESMEISAI", "GOODS_CD", K::Text, 16},
        {"QB_NSMEISAI", "GOODS_SEQ", K::Integer, 0},
        {"QB_URSOKO", "FRI_SOKO_CD", K::Integer, 0},
        {"QB_SISOKO", "UKE_SOKO_CD", K::Integer, 0},
        {"QB_NSSOKO", "FRI_SOKO_CD", K::Integer, 0},
        {"QB_NSDENPYO", "AZU_SOKO_CD", K::Integer, 0},
        {"QB_NSDENPYO", "UKE_SOKO_CD", K::Integer, 0},
        {"QB_ESDENPYO", "EST_YMD", K::Integer, 0},
        {"QB_ESDENPYO", "DSP_CLSS_CD", K::Integer, 0},
        {"QB_DVRIREKI", "IS_TEISEI_SAKUJO", K::Integer, 0},
        {"QB_DVRIREKI", "BIL_TR_SEQ", K::Integer, 0},
        {"QB_SLIPFILE", "RENDO_FILE", K::Blob, 0},
        {"QB_SLIPFILE", "IS_REMAKE", K::Integer, 0},
        {"QB_SLIPFILE", "MAKE_TIME", K::Integer, 0},
        {"QB_SOKOAMNT", "STOCK_SU", K::BigInt, 0},
        {"QB_SOKOAMNT", "LOSS_SU", K::BigInt, 0},
        {"QB_MOTHAMNT", "JUN_GAK", K::Amount, 0},
        {"QB_TOKUAMNT", "URK_TOU_ZAN", K::Amount, 0},
        {"QB_SIREAMNT", "KAK_TOU_ZAN", K::Amount, 0},
        {"QB_CSTMTRAD", "TRD_GAK12", K::Amount, 0},
        {"QB_CSTMTRAD", "TRD_CNT12", K::Integer, 0},
        {"QB_AGEAMNT", "WITHDROW_GAK", K::Amount, 0},
        {"QB_AGEAMNT", "ADMIT_USER_ID", K::Text, 0},
        {"QB_AGEAMNT", "UPD_SEQNO", K::Integer, 0},
        {"QB_AGMEISAI", "FB_SEQ", K::Integer, 0},
        {"QB_AGMEISAI", "YOTEI_YMD", K::Integer, 0},
        {"QB_FBRIREKI", "IS_DEL_SIRE", K::Integer, 0},
        {"QB_TOKUMSTR", "TODAY_ZAN", K::Amount, 0},
        {"QB_TOKUMSTR", "TODAY_DRF_ZAN", K::Amount, 0},
        {"QB_TOKUMSTR", "CSTM_NM", K::Text, 32},
        {"QB_TOKUMSTR", "IS_USE_CSTM_PRC", K::Integer, 0},
        {"QB_SIREMSTR", "SIIRE_ID", K::Integer, 0},
        {"QB_SIREMSTR", "PAY_MAX_GAK", K::Amount, 0},
        {"QB_SIREMSTR", "PAY_DRFT_RIT", K::Integer, 0},
        {"QB_SIREMSTR", "PAY_OVERPAYSELKND", K::Integer, 0},
        {"QB_GODSMSTR", "GOODS_CD", K::Text, 16},
        {"QB_GODSMSTR", "JI_STOCK_SU", K::BigInt, 0},
        {"QB_GODSMSTR", "UR_PRC_CMTX", K::BigInt, 0},
        {"QB_GODSMSTR", "UR_HONTAI_PRC", K::BigInt, 0},
        {"QB_CATEMSTR", "CSTM_CAT_NM", K::Text, 0},
        {"QB_SOKOMSTR", "KND_SOKO", K::Integer, 0},
        {"QB_TANTMSTR", "TANTO_ID", K::Integer, 0},
        {"QB_LINKMSTR", "IS_LIMIT_GOODSGR", K::Integer, 0},
        {"QB_PSWDMSTR", "QB2_INI", K::Blob, 0},
        {"QB_PSWDMSTR", "LOCK_MENU", K::Text, 0},
        {"QB_MENUAUTH", "IS_CAN_OUTPUT", K::Integer, 0},
        {"QB_BANKHIST", "KOUZA_KANA", K::Text, 0},
        {"QB_BANKMSTR", "BANK_HIST_SEQ", K::Integer, 0},
        {"QB_TKRIREKI", "IS_LAST", K::Integer, 0},
        {"QB_TKRIREKI", "DAIHYO_BIRTH_YMD", K::Integer, 0},
        {"QB_PRINTER", "SOFU_PRINTER", K::Text, 64},
        {"QB_PRINTER", "STRETCH_V", K::Integer, 0},
        {"QB_PRLAYOUT", "IS_PRT_OVERLAY_HIKAE", K::Integer, 0},
        {"QB_PRTSTYLE", "FURI_POSITION_X", K::Integer, 0},
        {"QB_PRTSTYLE", "HARA_JISYA_NM2", K::Text, 0},
        {"QB_BLSTYLE", "BANK_HIST_SEQ3", K::Integer, 0},
        {"QB_BLRIREKI", "IS_PRT_BIL_SOFU", K::Integer, 0},
        {"QB_ESSTYLE", "EST_TITLE4", K::Text, 0},
        {"QB_DRFTMSTR", "KND_DRFT", K::Integer, 0},
        {"QB_DRFTMSTR", "DRFT_AMNT", K::Amount, 0},
        {"QB_GODSRSVT", "IS_KEEP_NUKI_PRC", K::Integer, 0},
        {"QB_GODSPRCE", "NUKI_PRC", K::BigInt, 0},
        {"QB_BACKUP", "DATA_VERSION", K::Integer, 0},
    };
    QString lastTable;
    std::vector<SchemaTestColumn> cols;
    for (const auto& w : wants) {
        const QString table = QString::fromLatin1(w.Table);
        const QString column = QString::fromLatin1(w.Column);
        SCOPED_TRACE((table + QLatin1Char('.') + column).toStdString());
        // The columns are kept from one entry to the next, so the many QB_URDENPYO entries cost a
        // single catalogue query.
        if (table != lastTable) {
            cols = Columns(table);
            lastTable = table;
        }
        const auto it = std::find_if(cols.begin(), cols.end(), [&](const auto& c) { return c.Name == column; });
        // The iterator is dereferenced below, so a missing column has to end the test here. A
        // wrong kind or length only records a failure and the loop goes on.
        ASSERT_NE(it, cols.end()) << "column missing";
        // The casts make a failure print plain numbers, the positions in the enum: Integer 0,
        // BigInt 1, Amount 2, Text 3, Blob 4.
        EXPECT_EQ(static_cast<int>(it->Kind), static_cast<int>(w.Kind));
        if (w.Length > 0) {
            EXPECT_EQ(it->Length, w.Length);
        }
    }
}

// Amounts keep four decimals and quantities stored times 10,000 keep
// values beyond 32 bits; Japanese text of the full width fits.
TEST_F(CoreSchema, ValuesRoundTrip)
{
    // The quantity 123456789012 stands for 12,345,678.9012 units and is far above the 32-bit limit
    // of 2,147,483,647. The name is 40 characters long, each taking three bytes in UTF-8, so a
    // column measured in bytes would be too short for it.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO QB_URMEISAI (DENPYO_ID, MEISAI_NO, TRD_SU, TRD_GAK, GOODS_NM) "
                                   "VALUES (:ID, :NO, :SU, :GAK, :NM)"),
                    {QStringLiteral("000000000000001"), 1, QVariant(qlonglong(123456789012LL)), 1234.5678,
                     QString(40, QChar(0x8CA8))});
    // There is no WHERE clause, so the checks rely on the inserted row being the only one in the
    // table.
    auto q = NewQuery(QStringLiteral("SELECT TRD_SU, TRD_GAK, GOODS_NM FROM QB_URMEISAI"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("TRD_SU"))->AsLargeInt, 123456789012LL);
    // The comparison is made on the raw count of ten-thousandths: 1234.5678 must come back as
    // exactly 12345678, with no rounding tolerance.
    EXPECT_EQ(q->FieldByName(QStringLiteral("TRD_GAK"))->AsCurrency, Currency::FromRaw(12345678));
    EXPECT_EQ(q->FieldByName(QStringLiteral("GOODS_NM"))->AsString, QString(40, QChar(0x8CA8)));
}

// Style rows are added with their key alone and printed from at once: the
// defaults are the standard font and sizes, and "none" codes where a code
// stands for nothing.
TEST_F(CoreSchema, RowsAddedByKeyCarryTheStandardValues)
{
    // The two letters are full-width characters; a default spelt with ASCII letters would not
    // compare equal.
    const QString gothic = QStringLiteral("ＭＳ ゴシック");
    // Key is the single column named when the row is added, and Value is what Column must then
    // hold. The type stored in Value also selects how the two are compared.
    struct Want {
        const char* Table;
        const char* Key;
        const char* Column;
        QVariant Value;
    };
    // Naming one column is enough even where the key is wider: QB_TOKULINK accepts the same
    // CSTM_CD under two values of LINK_CD, and here LINK_CD is left to its default.
    const std::vector<Want> wants = {
        {"QB_BLSTYLE", "BIL_SEQ", "BIL_FONT", gothic},
        {"QB_BLSTYLE", "BIL_SEQ", "NUM_FONT_SIZE", 10},
        {"QB_BLSTYLE", "BIL_SEQ", "DSP_NM_URI", QStringLiteral("売上")},
        {"QB_BLSTYLE", "BIL_SEQ", "TANTO_CD", 999999},
        {"QB_DVSTYLE", "DENPYO_SEQ", "DLV_FONT", gothic},
        {"QB_DVSTYLE", "DENPYO_SEQ", "SURYO_FONT_SIZE", 9},
        {"QB_ESSTYLE", "EST_SEQ", "EST_FONT", gothic},
        {"QB_ESSTYLE", "EST_SEQ", "EST_MEISAI_OTLN_FONT_SIZE", 7},
        {"QB_TOKUMSTR", "CSTM_CD", "TANTO_CD", 999999},
        {"QB_TOKUMSTR", "CSTM_CD", "CSTM_CAT", 999},
        {"QB_TOKUMSTR", "CSTM_CD", "IS_JAPAN", 1},
        {"QB_GODSMSTR", "GOODS_SEQ", "GOODS_GR", 999},
        {"QB_GODSMSTR", "GOODS_SEQ", "UR_FIX_CMTX_RIT", 10000},
        {"QB_TANTMSTR", "TANTO_CD", "CLSS_CD", 999},
        {"QB_TOKULINK", "CSTM_CD", "IS_DSP", 1},
    };
    const int key = 1;
    QStringList added;
    for (const auto& w : wants) {
        const QString table = QString::fromLatin1(w.Table);
        const QString column = QString::fromLatin1(w.Column);
        SCOPED_TRACE((table + QLatin1Char('.') + column).toStdString());
        if (!added.contains(table)) { // one row per table, named by its key alone
            // A table the schema seeds (the delivery-note styles) gives up its
            // row of that key first.
            Conn()->ExecSQL(QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(table, QString::fromLatin1(w.Key)), {key});
            // The columns read below depend on this row, so a refused insert ends the test.
            ASSERT_NO_THROW(InsertRow(table, {QString::fromLatin1(w.Key)}, {key}));
            added << table;
        }
        // Each value is read by its own statement, so entries for the same table share the row but
        // not a result set.
        const QVariant got = Conn()->ExecSQLScalar(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :K").arg(column, table, QString::fromLatin1(w.Key)), {key});
        // The expected value decides between text and number, so the integer width the database
        // returns does not matter. A NULL would convert to an empty text or to 0 and fail, since
        // the list expects neither.
        if (w.Value.typeId() == QMetaType::QString)
            EXPECT_EQ(got.toString(), w.Value.toString());
        else
            EXPECT_EQ(got.toLongLong(), w.Value.toLongLong());
    }
}

} // namespace
