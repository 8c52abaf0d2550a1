/*
 * Checks that an exception is sorted into a kind, an old driver number and the yes/no answers
 * callers ask for, and that a failed store ends in the right message. The DbErrorKinds tests let
 * the engine itself refuse statements, so they also cover the step from engine error to exception.
 * The DbErrorCodes tests mostly build exceptions from a kind, a code and a text, without a
 * database. The last two swap the shared message functions for recorders and put the earlier ones
 * back at the end.
 */
#include "shell/QBDBErrors.h"
#include "platform/db/FDConnection.h"
#include "shell/QBMessage.h"
#include "support/DbFixture.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <vector>

namespace {

// Runs Sql on Conn and answers the engine error it raised (none: nullopt).
std::optional<EFDDBEngineException> dberrCatch(TFDConnection* Conn, const QString& Sql, const QVariantList& Params = {})
{
    // Only the engine's exception type is caught; another type leaves the helper and fails the
    // calling test instead of passing for success.
    try {
        Conn->ExecSQL(Sql, Params);
    } catch (const EFDDBEngineException& e) {
        // The copy keeps the error readable after the handler has ended and the caught object is
        // gone.
        return e;
    }
    return std::nullopt;
}

} // namespace

// Errors raised by the engine on a real company database.
class DbErrorKinds : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so the failure has to
        // be asked for here before the connection is used.
        if (HasFatalFailure())
            return;
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE DBERR_HEAD (ID INTEGER NOT NULL PRIMARY KEY, NM VARCHAR(20))"));
        Conn()->ExecSQL(QStringLiteral("CREATE TABLE DBERR_LINE (ID INTEGER NOT NULL PRIMARY KEY, "
                                       "HEAD_ID INTEGER NOT NULL REFERENCES DBERR_HEAD (ID))"));
        // Row 1 serves as the taken key, as the parent of a line and as the row two clients both
        // update.
        Conn()->ExecSQL(QStringLiteral("INSERT INTO DBERR_HEAD (ID, NM) VALUES (1, 'A')"));
    }
};

TEST_F(DbErrorKinds, DuplicateKeyIs9729)
{
    // ID 1 is taken by the row from SetUp while the name differs, so only the primary key can
    // collide.
    auto e = dberrCatch(Conn(), QStringLiteral("INSERT INTO DBERR_HEAD (ID, NM) VALUES (:ID, :NM)"),
                        {1, QStringLiteral("B")});
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(QBDBErrorKind(*e), dbekUniqueKey);
    EXPECT_EQ(QBDBErrorCode(*e), 9729);
    EXPECT_TRUE(IsDuplicateError(*e));
    EXPECT_TRUE(IsRegisteredError(*e));
    EXPECT_FALSE(IsChangedByOtherError(*e));
}

TEST_F(DbErrorKinds, ForeignKeyCountsAsRegisteredButNotDuplicate)
{
    // No head 99 exists and DBERR_LINE is still empty, so the foreign key alone can refuse this
    // row. The refused insert leaves ID 1 free for the accepted one below.
    auto e = dberrCatch(Conn(), QStringLiteral("INSERT INTO DBERR_LINE (ID, HEAD_ID) VALUES (1, 99)"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(QBDBErrorKind(*e), dbekForeignKey);
    EXPECT_EQ(QBDBErrorCode(*e), QBDB_ERR_FOREIGNKEY);
    EXPECT_FALSE(IsDuplicateError(*e));
    EXPECT_TRUE(IsRegisteredError(*e));
    EXPECT_FALSE(IsChangedByOtherError(*e));

    // Deleting a master row that lines still point at is the same kind.
    Conn()->ExecSQL(QStringLiteral("INSERT INTO DBERR_LINE (ID, HEAD_ID) VALUES (1, 1)"));
    auto del = dberrCatch(Conn(), QStringLiteral("DELETE FROM DBERR_HEAD WHERE ID = 1"));
    ASSERT_TRUE(del.has_value());
    EXPECT_TRUE(IsRegisteredError(*del));
}

TEST_F(DbErrorKinds, UpdateOfARowChangedSinceTheTransactionBeganIsChangedByAnother)
{
    // This client reads in its transaction; another commits a change of the
    // row; this client's update then meets the newer version.
    TFDConnection other;
    // The rival update needs a connection of its own; on Conn() it would belong to the same
    // transaction and meet no conflict.
    other.Params->SetDatabase(DbPath());
    other.Open();
    // The transaction has to be open before the other client writes. Begun afterwards, it would
    // see 'OTHER' as the current version and its update would go through.
    Conn()->StartTransaction();
    EXPECT_EQ(Conn()->ExecSQLScalar(QStringLiteral("SELECT NM FROM DBERR_HEAD WHERE ID = 1")).toString(),
              QStringLiteral("A"));
    other.ExecSQL(QStringLiteral("UPDATE DBERR_HEAD SET NM = 'OTHER' WHERE ID = 1"));
    auto e = dberrCatch(Conn(), QStringLiteral("UPDATE DBERR_HEAD SET NM = 'MINE' WHERE ID = 1"));
    // Rolled back before the assertions, because a failed ASSERT_TRUE leaves the test at once and
    // would leave the transaction open.
    Conn()->Rollback();
    ASSERT_TRUE(e.has_value()) << "the update went through: the transaction does not see a snapshot";
    EXPECT_EQ(QBDBErrorKind(*e), dbekLocked) << e->Message().toStdString();
    EXPECT_TRUE(IsChangedByOtherError(*e));
    EXPECT_EQ(QBDBErrorCode(*e), 10259);
}

TEST_F(DbErrorKinds, OtherEngineErrorsKeepTheEnginesCode)
{
    auto e = dberrCatch(Conn(), QStringLiteral("SELECT * FROM DBERR_NO_SUCH_TABLE"));
    ASSERT_TRUE(e.has_value());
    EXPECT_EQ(QBDBErrorKind(*e), dbekOther);
    // An error outside the known kinds passes its code through unchanged. It must not be 0, the
    // answer for exceptions that are not the engine's.
    EXPECT_EQ(QBDBErrorCode(*e), e->ErrorCode());
    EXPECT_NE(QBDBErrorCode(*e), 0);
    EXPECT_FALSE(IsRegisteredError(*e));
    EXPECT_FALSE(IsChangedByOtherError(*e));
}

// Errors as the layer builds them from the engine's texts and codes.
TEST(DbErrorCodes, KindAndOldNumberOfEachCase)
{
    struct Case {
        TFDCommandExceptionKind Kind;
        int Code;
        const char* Text;
        TQBDBErrorKind Expect;
        int ExpectCode;
    };
    // Neither kind nor code settles the result alone. All three ekRecordLocked rows are
    // dbekLocked, but the update conflict gives 10259 and the two lock waits give 10260. Under
    // ekOther the code decides: 9729 becomes dbekUniqueKey, while -204 stays dbekOther and keeps
    // its number.
    const Case cases[] = {
        {ekUKViolated, -803, "violation of PRIMARY or UNIQUE KEY constraint", dbekUniqueKey, 9729},
        {ekFKViolated, -530, "violation of FOREIGN KEY constraint", dbekForeignKey, 9733},
        {ekRecordLocked, -913, "deadlock\nupdate conflicts with concurrent update", dbekLocked, 10259},
        {ekRecordLocked, -901, "lock conflict on no wait transaction", dbekLocked, 10260},
        {ekRecordLocked, -901, "lock time-out on wait transaction", dbekLocked, 10260},
        // numbers of the old driver raised on purpose keep their meaning
        {ekOther, 8708, "record deleted", dbekLocked, 8708},
        {ekOther, 9729, "key violation", dbekUniqueKey, 9729},
        {ekOther, -204, "Table unknown", dbekOther, -204},
    };
    for (const Case& c : cases) {
        const EFDDBEngineException e(c.Kind, c.Code, QString::fromUtf8(c.Text));
        EXPECT_EQ(QBDBErrorKind(e), c.Expect) << c.Text;
        EXPECT_EQ(QBDBErrorCode(e), c.ExpectCode) << c.Text;
    }
}

TEST(DbErrorCodes, RowChangedIs400AndNonEngineErrorsHaveNoCode)
{
    try {
        RaiseRowChangedError(QStringLiteral("UPDATE X SET A = :A WHERE ID = :ID"));
        FAIL() << "no exception";
    } catch (const EFDDBEngineException& e) {
        EXPECT_EQ(QBDBErrorCode(e), 400);
        EXPECT_TRUE(IsChangedByOtherError(e));
        EXPECT_EQ(e.SQL(), QStringLiteral("UPDATE X SET A = :A WHERE ID = :ID"));
    }
    // The text equals the message shown for a duplicate, yet the kind is dbekNone: wording does
    // not make a plain exception an engine error.
    const Exception plain(QStringLiteral("すでに登録されています。"));
    EXPECT_EQ(QBDBErrorKind(plain), dbekNone);
    EXPECT_EQ(QBDBErrorCode(plain), 0);
    EXPECT_FALSE(IsRegisteredError(plain));
    // A variable called std does not hide the namespace, since a name before :: is looked up among
    // namespaces and types only.
    const std::runtime_error std(std::string("boom"));
    EXPECT_EQ(QBDBErrorCode(std), 0);
    EXPECT_FALSE(IsChangedByOtherError(std));
}

TEST(DbErrorCodes, ErrorBoxCanBeReplacedAndRestored)
{
    QStringList shown;
    TQBErrorBoxFunc before = SetQBErrorBoxFunc([&shown](const QString& m) { shown << m; });
    QBErrorBox(QStringLiteral("一"));
    // Setting a function hands back the one it replaces, so this call both restores the earlier
    // box and returns the recorder. The recorder refers to the local list and must not stay
    // installed after the test.
    TQBErrorBoxFunc mine = SetQBErrorBoxFunc(before);
    EXPECT_EQ(shown, QStringList{QStringLiteral("一")});
    EXPECT_TRUE(static_cast<bool>(mine));
}

// A failed store's message by the kind of error, the kind of key violation
// that counts as "registered" and the help numbers (-1: not singled out).
TEST(DbErrorCodes, StoreErrorMessageByKindAndHelp)
{
    // One record for both routes: a message dialog stores its ErrorCode as Help, the plain error
    // box stores -2. No case uses -2 as a help number, so Help also tells which route was taken.
    struct Shown {
        QString Text;
        int Help = 0;
    };
    std::vector<Shown> shown;
    TQBMessageDialogHook before = SetMessageDialogHook([&shown](const TQBMessageRequest& r) {
        shown.push_back({r.Text, r.ErrorCode});
        return dmrOk;
    });
    TQBErrorBoxFunc beforeBox = SetQBErrorBoxFunc([&shown](const QString& m) { shown.push_back({m, -2}); });

    const EFDDBEngineException dup(ekUKViolated, -803, QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint"));
    const EFDDBEngineException fk(ekFKViolated, -530, QStringLiteral("violation of FOREIGN KEY constraint"));
    const EFDDBEngineException locked(ekRecordLocked, -913, QStringLiteral("update conflicts with concurrent update"));
    const Exception plain(QStringLiteral("ディスクがいっぱいです。"));
    const QString registered = QStringLiteral("すでに登録されています。");
    const QString changed = QStringLiteral("すでに他のクライアントで修正／削除されています。");
    struct Case {
        const char* Name;
        const std::exception* E;
        TKeyViolations Keys;
        int DupHelp, ChangedHelp;
        QString ExpectText;  // empty: the error's own text in the error box
        int ExpectHelp;
    };
    // With the same foreign key error, Unique leads to the error box with the error's own text and
    // -2, while UniqueOrForeign gives the registered message with help 10. Only -1 switches a
    // message off; 0 is a valid help number, so the locked error with 0, 0 still gets its own
    // message.
    const Case cases[] = {
        {"duplicate", &dup, TKeyViolations::Unique, 10, 11, registered, 10},
        {"foreign key, unique only", &fk, TKeyViolations::Unique, 10, 11, {}, -2},
        {"foreign key counted", &fk, TKeyViolations::UniqueOrForeign, 10, 11, registered, 10},
        {"changed by another", &locked, TKeyViolations::Unique, 10, 11, changed, 11},
        {"help 0 still singled out", &locked, TKeyViolations::Unique, 0, 0, changed, 0},
        {"duplicate not singled out", &dup, TKeyViolations::UniqueOrForeign, -1, 11, {}, -2},
        {"changed not singled out", &locked, TKeyViolations::UniqueOrForeign, 10, -1, {}, -2},
        {"not an engine error", &plain, TKeyViolations::UniqueOrForeign, 10, 11, plain.Message(), -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        shown.clear();
        TellStoreError(nullptr, *c.E, c.Keys, c.DupHelp, c.ChangedHelp, false);
        // Both recorders fill the same list, so a size of 1 also rules out a dialog followed by a
        // box.
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].Help, c.ExpectHelp);
        EXPECT_EQ(shown[0].Text, c.ExpectText.isEmpty() ? ExceptionText(*c.E) : c.ExpectText);
    }
    SetQBErrorBoxFunc(beforeBox);
    SetMessageDialogHook(before);
}
