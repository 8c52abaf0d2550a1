/*
 * Makes writes to a company database fail and hands each exception to TDMQB_MASTER's
 * Exception_Transaction, then looks at the rows left, the trace file and the text shown. SetUp
 * adds two small tables joined by a foreign key, which serve for a duplicate key and for a missing
 * parent. Store covers errors the engine raises on a statement, while the case table throws its
 * exceptions directly. Each transaction first inserts row 2, so a count of 1 afterwards proves the
 * rollback.
 */
#include "support/CoreDbFixture.h"
#include "shell/QBDBErrors.h"
#include "shell/QBTraceLog.h"
#include "core/TDMQB_MASTER.h"
#include "platform/db/FDConnection.h"
#include "support/TestFiles.h"

#include <QStringDecoder>
#include <gtest/gtest.h>
#include <stdexcept>

// A writer's failure on a real company database: the transaction is rolled
// back, the error goes to the day's trace file beside the database and its
// text is shown.
class ExceptionTransaction : public CoreDbFixture {
protected:
    QStringList Shown;

    void SetUp() override
    {
        CoreDbFixture::SetUp();
        // A fatal failure in the base SetUp only ends that function, not this one. Without the
        // check the lines below would go on with no database behind them.
        if (HasFatalFailure())
            return;
        DMQB_MASTER = new TDMQB_MASTER(nullptr);
        SetQBErrorBoxFunc([this](const QString& m) { Shown << m; });
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE EXTR_HEAD (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(20))"));
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE EXTR_LINE (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "HEAD_ID INTEGER NOT NULL REFERENCES EXTR_HEAD (ID))"));
        // Stored outside a transaction, so it survives the rollbacks. It is the row a duplicate
        // key runs into and the reason why Rows() is 1 after a failure.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO EXTR_HEAD (ID, NM) VALUES (1, 'A')"));
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the data module goes while the database is
        // still there, and the global pointer is cleared so that nobody finds a deleted object.
        delete DMQB_MASTER;
        DMQB_MASTER = nullptr;
        SetQBErrorBoxFunc(nullptr);
        CoreDbFixture::TearDown();
    }
    // Runs a writer that stores row 2 and then the statement Sql in one
    // transaction, handing a failure to Exception_Transaction as the
    // writers do.
    void Store(const QString& Sql, TFDConnection* Given)
    {
        try {
            Conn()->StartTransaction();
            Conn()->ExecSQL(QStringLiteral("INSERT INTO EXTR_HEAD (ID, NM) VALUES (2, 'B')"));
            Conn()->ExecSQL(Sql);
            Conn()->Commit();
        } catch (const Exception& e) {
            DMQB_MASTER->Exception_Transaction(e, Given);
        }
    }
    int Rows() const { return Conn()->ExecSQLScalar(QStringLiteral("SELECT COUNT(*) FROM EXTR_HEAD")).toInt(); }
    QString TraceText() const
    {
        // The trace file is in the Japanese Windows code page, so its bytes are decoded before the
        // text is searched.
        QStringDecoder decode("windows-31j");
        return decode(ReadTestFile(TraceLogFileName()));
    }
};

TEST_F(ExceptionTransaction, DuplicateKeyRollsBackTracesAndShowsRegistered)
{
    EXPECT_EQ(QFileInfo(TraceLogFileName()).absolutePath(), QFileInfo(DbPath()).absolutePath());
    Store(QStringLiteral("INSERT INTO EXTR_HEAD (ID, NM) VALUES (1, 'DUP')"), Conn());
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Rows(), 1); // row 2 of the failed store is gone
    EXPECT_EQ(Shown, QStringList{QStringLiteral("すでに登録されています。")});
    const QString trace = TraceText();
    // The line breaks on both sides make the pattern match a whole line, so a longer number that
    // merely contains these digits would not pass.
    EXPECT_TRUE(trace.contains(QLatin1String("\r\nCODE=9729\r\n"))) << trace.toStdString();
    EXPECT_TRUE(trace.contains(QLatin1String("\r\nClassName=EFDDBEngineException\r\n")));
    EXPECT_TRUE(trace.contains(QLatin1String("\r\nOBJECT=TDMQB_MASTER")));
}

TEST_F(ExceptionTransaction, ForeignKeyShowsRegisteredAndTheCompanyConnectionIsTheDefault)
{
    // No row 99 exists in EXTR_HEAD, so the reference fails. With null passed, the rollback has to
    // find the company connection by itself. The text shown is the same as for a duplicate key;
    // only the code in the trace, 9733 against 9729, tells the two apart.
    Store(QStringLiteral("INSERT INTO EXTR_LINE (ID, HEAD_ID) VALUES (1, 99)"), nullptr);
    EXPECT_FALSE(Conn()->InTransaction());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Shown, QStringList{QStringLiteral("すでに登録されています。")});
    EXPECT_TRUE(TraceText().contains(QLatin1String("\r\nCODE=9733\r\n")));
}

TEST_F(ExceptionTransaction, ChangedByAnotherClientAndOtherErrorsShowTheirTexts)
{
    struct Case {
        std::function<void()> Raise;
        QString Expect;
    };
    // Three different errors lead to the same text: a changed row, the kind ekRecordLocked, and
    // code 10260, which counts even though its kind is ekOther. The last two cases show their own
    // message unchanged.
    const Case cases[] = {
        {[] { RaiseRowChangedError(); }, QStringLiteral("すでに他のクライアントで修正／削除されています。")},
        {[] { throw EFDDBEngineException(ekRecordLocked, -901, QStringLiteral("lock conflict on no wait transaction")); },
         QStringLiteral("すでに他のクライアントで修正／削除されています。")},
        {[] { throw EFDDBEngineException(ekOther, 10260, QStringLiteral("locked")); },
         QStringLiteral("すでに他のクライアントで修正／削除されています。")},
        {[] { throw Exception(QStringLiteral("伝票番号が重複しています")); }, QStringLiteral("伝票番号が重複しています")},
        {[] { throw std::runtime_error("out of range"); }, QStringLiteral("out of range")},
    };
    for (const Case& c : cases) {
        Shown.clear();
        try {
            Conn()->StartTransaction();
            Conn()->ExecSQL(QStringLiteral("INSERT INTO EXTR_HEAD (ID, NM) VALUES (2, 'B')"));
            // The exception is raised through a function so that it occurs inside the open
            // transaction, after row 2 was inserted.
            c.Raise();
        } catch (const std::exception& e) {
            DMQB_MASTER->Exception_Transaction(e, Conn());
        }
        EXPECT_FALSE(Conn()->InTransaction()) << c.Expect.toStdString();
        EXPECT_EQ(Rows(), 1) << c.Expect.toStdString();
        EXPECT_EQ(Shown, QStringList{c.Expect});
    }
    // the engine's own text for an engine error of no special kind
    Shown.clear();
    Store(QStringLiteral("INSERT INTO EXTR_NO_SUCH (ID) VALUES (1)"), Conn());
    // Exactly one message must be there before Shown[0] is read. Only the table's name is looked
    // for, as the rest of the wording is the engine's.
    ASSERT_EQ(Shown.size(), 1);
    EXPECT_TRUE(Shown[0].contains(QLatin1String("EXTR_NO_SUCH"), Qt::CaseInsensitive)) << Shown[0].toStdString();
    EXPECT_FALSE(Conn()->InTransaction());
}

TEST_F(ExceptionTransaction, OutsideATransactionOrWithoutAConnectionItStillReports)
{
    // With the name emptied, the call with null finds no connection at all, while the next one has
    // a connection but no open transaction. Neither may throw, and both texts must still be shown.
    Conn()->SetConnectionName(QString()); // no company connection to fall back on
    EXPECT_NO_THROW(DMQB_MASTER->Exception_Transaction(Exception(QStringLiteral("x")), nullptr));
    EXPECT_NO_THROW(DMQB_MASTER->Exception_Transaction(Exception(QStringLiteral("y")), Conn()));
    EXPECT_EQ(Shown, (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    // The EXPECT checks above let the test run on after a failure, so the name is put back either
    // way.
    Conn()->SetConnectionName(QStringLiteral("DB_QB2"));
}
