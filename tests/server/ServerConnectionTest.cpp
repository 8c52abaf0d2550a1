// TFDConnection/TFDQuery on a server:
// values, errors, bounded lock waits, the login file and the services.
#include "ServerFixture.h"
#include "platform/db/FDQuery.h"
#include "platform/win/Folders.h"

#include <QDateTime>
#include <QElapsedTimer>

// Checks the database connection and query classes against a running server, from typed values and
// nested transactions to error kinds, lock timeouts, the login file and the backup services. Each
// test starts from a database created in SetUp with one empty table T, whose columns cover the
// types under test. C is the main connection; tests that need a second view or a rival for a row
// open another through Connect. Statements run through C outside StartTransaction are committed on
// their own, which the later steps of several tests rely on.
class ServerConnection : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // A skip or a fatal failure in the base SetUp returns only from that function, so it is
        // asked for here before the server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        CreateFbServerDatabase(Srv().Server, FDatabase, FLogin);
        C = Connect();
        C->ExecSQL(QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, I INTEGER, B BIGINT, "
                                  "N NUMERIC(15,2), D DOUBLE PRECISION, V VARCHAR(40), CH CHAR(5), DT DATE, "
                                  "TS TIMESTAMP, TX BLOB SUB_TYPE TEXT, BN BLOB)"));
    }
    TFDConnection* C = nullptr;
};

TEST_F(ServerConnection, ValuesTravelBothWaysWithTheirTypes)
{
    // These characters are easily lost or swapped in a conversion through a Japanese legacy code
    // page, so they show that the text stays Unicode all the way.
    const QString text = QStringLiteral("髙﨑〜－① 商事");
    // 70000 characters of three UTF-8 bytes each make 210000 bytes, more than one blob segment of
    // at most 65535 bytes can carry, so writing and reading must both work in pieces.
    const QString longText = QString(70000, QChar(u'あ'));
    // The length is given because the data begin with a zero byte, where a plain C string would
    // end: three escaped bytes and the seven of " binary" make 10.
    const QByteArray bytes("\x00\x01\xff binary", 10);
    const QDateTime ts(QDate(2024, 4, 15), QTime(13, 14, 15, 120));
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID, I, B, N, D, V, CH, DT, TS, TX, BN) VALUES "
                              "(:ID, :I, :B, :N, :D, :V, :CH, :DT, :TS, :TX, :BN)"),
               {1, -7, qint64(9000000000LL), 1234.56, 0.125, text, QStringLiteral("ab"), QDate(2024, 2, 29), ts,
                longText, bytes});
    // Only the key is set, so the other columns of row 2 are NULL for the checks after Next.
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));

    TFDQuery q;
    q.Connection = C;
    q.SQL->SetText(QStringLiteral("SELECT * FROM T ORDER BY ID"));
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName(QStringLiteral("I"))->GetAsInteger(), -7);
    EXPECT_EQ(q.FieldByName(QStringLiteral("B"))->GetValue().toLongLong(), 9000000000LL);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("N"))->GetAsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("D"))->GetAsFloat(), 0.125);
    EXPECT_EQ(q.FieldByName(QStringLiteral("V"))->GetAsString(), text);
    EXPECT_EQ(q.FieldByName(QStringLiteral("CH"))->GetAsString(), QStringLiteral("ab")); // padding is no value
    EXPECT_EQ(q.FieldByName(QStringLiteral("DT"))->GetValue().toDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.FieldByName(QStringLiteral("TS"))->GetValue().toDateTime(), ts);
    EXPECT_EQ(q.FieldByName(QStringLiteral("TX"))->GetAsString(), longText);
    EXPECT_EQ(q.FieldByName(QStringLiteral("BN"))->GetValue().toByteArray(), bytes);
    q.Next();
    ASSERT_FALSE(q.Eof());
    for (const char* f : {"I", "B", "N", "V", "DT", "TS", "TX", "BN"})
        EXPECT_TRUE(q.FieldByName(QString::fromLatin1(f))->GetIsNull()) << f;
    q.Next();
    EXPECT_TRUE(q.Eof());

    // A string parameter where the column is numeric converts as a literal;
    // RETURNING answers its one row.
    TFDQuery r;
    r.Connection = C;
    r.SQL->SetText(QStringLiteral("UPDATE T SET I = :I WHERE ID = 1 RETURNING I"));
    r.ParamByName(QStringLiteral("I"))->SetAsString(QStringLiteral("42"));
    r.Open();
    ASSERT_EQ(r.RecordCount(), 1);
    EXPECT_EQ(r.Fields(0)->GetAsInteger(), 42);
}

TEST_F(ServerConnection, TransactionsCommitRollBackAndNest)
{
    C->StartTransaction();
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    // Row 1 belongs to the outer transaction and row 2 to the savepoint. The first Rollback must
    // undo row 2 alone and leave the outer transaction open for Commit.
    C->StartTransaction(); // a savepoint
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (2)"));
    C->Rollback();
    C->Commit();
    C->StartTransaction();
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (3)"));
    C->Rollback();
    // A second connection sees only committed rows. The list would read "1,2" if the inner
    // Rollback did nothing, and would lack 1 if it ended the whole transaction.
    TFDConnection* other = Connect();
    EXPECT_EQ(other->ExecSQLScalar(QStringLiteral("SELECT LIST(ID) FROM T")).toString(), QStringLiteral("1"));
}

TEST_F(ServerConnection, EngineErrorsKeepTheirKindAndCode)
{
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
    try {
        C->ExecSQL(QStringLiteral("INSERT INTO T (ID) VALUES (1)"));
        FAIL() << "duplicate key accepted";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekUKViolated);
        // -803 is Firebird's SQL code for a duplicate value in a unique index or key.
        EXPECT_EQ(e.ErrorCode(), -803);
    }
    try {
        C->ExecSQL(QStringLiteral("SELECT * FROM NO_SUCH_TABLE"));
        FAIL() << "unknown table accepted";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(e.Kind(), ekObjNotExists);
    }
}

// A row another workstation holds is waited for only as long as the
// connection's lock timeout, then refused as locked; without wait at once.
TEST_F(ServerConnection, LockWaitsAreBounded)
{
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID, I) VALUES (1, 0)"));
    // This transaction stays open until after the loop, so its uncommitted update holds row 1
    // against both rivals.
    C->StartTransaction();
    C->ExecSQL(QStringLiteral("UPDATE T SET I = 1 WHERE ID = 1"));
    struct Case {
        int Timeout;
        qint64 MinMs, MaxMs;
    };
    // The timeout is in seconds and the bounds in milliseconds: 2 must wait at least 1000 and less
    // than 6000, while 0 must be refused within 900. The wide margins allow for a slow machine.
    for (const Case& k : {Case{2, 1000, 6000}, Case{0, 0, 900}}) {
        TFDConnection* w = Connect(k.Timeout);
        w->StartTransaction();
        QElapsedTimer t;
        t.start();
        try {
            w->ExecSQL(QStringLiteral("UPDATE T SET I = 2 WHERE ID = 1"));
            // Unlike FAIL, this does not leave the test, so the rival's Rollback and the second
            // case still run.
            ADD_FAILURE() << "a held row was updated, timeout " << k.Timeout;
        } catch (const EFDDBEngineException& e) {
            EXPECT_EQ(e.Kind(), ekRecordLocked) << e.Message().toStdString();
        }
        EXPECT_GE(t.elapsed(), k.MinMs) << "timeout " << k.Timeout;
        EXPECT_LT(t.elapsed(), k.MaxMs) << "timeout " << k.Timeout;
        // The refused update leaves the rival's transaction open, so it is ended here.
        w->Rollback();
    }
    C->Commit();
}

TEST_F(ServerConnection, LoginFileMustBeTheUsersAloneAndNameTheServer)
{
    const QString file = FbServerLoginFile();
    TFbServerLogin login;
    QString why;
    // No login is on file for this address, and the reason has to name the server that was asked
    // for.
    EXPECT_FALSE(ReadFbServerLogin(QStringLiteral("192.0.2.1/1"), login, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("192.0.2.1/1"))) << why.toStdString();

    const auto keep = QFile::permissions(file);
    // Adds read permission for other users and keeps the rest, so the refusal can come only from
    // that one bit.
    QFile::setPermissions(file, keep | QFileDevice::ReadOther);
    EXPECT_FALSE(ReadFbServerLogin(Srv().Server, login, &why));
    // No user name or password is set, so Open depends on the login file and must fail along with
    // it.
    TFDConnection c;
    c.Params->SetServer(Srv().Server);
    c.Params->SetDatabase(FDatabase);
    EXPECT_THROW(c.Open(), EFDDBEngineException);
    // The checks above are EXPECTs, which go on after a failure, so the permissions are put back
    // even then.
    QFile::setPermissions(file, keep);
    EXPECT_TRUE(ReadFbServerLogin(Srv().Server, login, &why)) << why.toStdString();
    EXPECT_FALSE(login.Password.isEmpty());
}

TEST_F(ServerConnection, ServicesValidateBackUpAndRestore)
{
    C->ExecSQL(QStringLiteral("INSERT INTO T (ID, V) VALUES (1, :V)"), {QStringLiteral("控え")});
    EXPECT_NO_THROW(FbServiceValidate(Srv().Server, FDatabase, FLogin));
    const QString backup = Srv().Folder + QStringLiteral("/driver_test.fbk");
    const QString restored = Srv().Folder + QStringLiteral("/driver_test_restored.fdb");
    // Leftovers of an earlier run would make the first restore fail, as it is told not to
    // overwrite.
    QFile::remove(backup);
    QFile::remove(restored);
    FbServiceBackup(Srv().Server, FDatabase, backup, FLogin);
    EXPECT_TRUE(QFile::exists(backup));
    FbServiceRestore(Srv().Server, backup, restored, FLogin, false);
    {
        TFDConnection r;
        r.Params->SetServer(Srv().Server);
        r.Params->SetDatabase(restored);
        r.Open();
        EXPECT_EQ(r.ExecSQLScalar(QStringLiteral("SELECT V FROM T WHERE ID = 1")).toString(), QStringLiteral("控え"));
    }
    // An existing database is not overwritten without being told to.
    EXPECT_THROW(FbServiceRestore(Srv().Server, backup, restored, FLogin, false), EFDDBEngineException);
    // A path outside the server's database folder is refused by the server.
    EXPECT_THROW(FbServiceBackup(Srv().Server, QStringLiteral("/etc/passwd"), backup, FLogin), EFDDBEngineException);
    // The restored database is dropped through the server, while the backup is an ordinary file
    // that the test can remove itself.
    DropFbServerDatabase(Srv().Server, restored, FLogin);
    QFile::remove(backup);
}
